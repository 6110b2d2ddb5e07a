#include "analysis/model/resulttexts/CResultText.h"

#include "platform/meastool/QSpectrum.h"
#include "platform/meastool/ValueRounding.h"

QString CResultText::LevelA(double dLWA, bool bExactRating)
{
    if (!HasValue(dLWA))
        return QStringLiteral(" ");
    return QSpectrum::FloatToString(dLWA, bExactRating ? 1 : 0);
}
