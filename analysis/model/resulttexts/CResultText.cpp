#include "analysis/model/resulttexts/CResultText.h"

#include <iterator>

#include "analysis/model/resulttexts/CSurfaceStrings.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QSpectrum.h"
#include "platform/meastool/ValueRounding.h"

QString CResultText::LevelA(double dLWA, bool bExactRating)
{
    if (!HasValue(dLWA))
        return QStringLiteral(" ");
    return QSpectrum::FloatToString(dLWA, bExactRating ? 1 : 0);
}

QString CResultText::ShapeText(int nShape)
{
    using S = CSurfaceStrings;
    S::Register();
    struct Shape {
        UINT name;
        int planes;
    };
    static const Shape shapes[] = {
        {S::IDS_HEMISPHERE, 0},    {S::IDS_HEMISPHERE_2, 1},  {S::IDS_HEMISPHERE_4, 2},
        {S::IDS_PARALLELPIPED, 0}, {S::IDS_PARALLELPIPED, 1}, {S::IDS_PARALLELPIPED, 2},
        {S::IDS_CYLINDER, 0},      {S::IDS_CYLINDER_2, 1},    {S::IDS_CYLINDER_4, 2},
    };
    const Shape shape =
        nShape >= 0 && nShape < int(std::size(shapes)) ? shapes[nShape] : Shape{S::IDS_PARALLELPIPED, 0};
    return LoadString(shape.name) + QChar(',') + LoadString(S::IDS_PLANES_1 + UINT(shape.planes));
}
