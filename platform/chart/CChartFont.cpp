/*
 * Builds the chart's fonts from a face name and a size, loading the default family from font files
 * the first time it is asked for and not installed.
 */
#include "platform/chart/CChartFont.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>
#include <mutex>

namespace {

const char* const kFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

void ensureLoaded()
{
    // The check and the loading run once per process, even with several threads asking.
    static std::once_flag once;
    std::call_once(once, [] {
        if (QFontDatabase::families().contains(QLatin1String(CChartFont::kFamily)))
            return;
        // The result is not checked, so a path that does not exist is simply passed over.
        for (const char* file : kFiles)
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    });
}

} // namespace

QString CChartFont::Family(const QString& sFace)
{
    const QString face = sFace.trimmed();
    if (face.isEmpty() || face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) {
        ensureLoaded();
        return QString::fromLatin1(kFamily);
    }
    return face;
}

int CChartFont::PixelSize(int nTenthsPt)
{
    // 80 tenths are 8 points: 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    const long px = std::lround(nTenthsPt / 10.0 * 96.0 / 72.0);
    return px < 1 ? 1 : (px > 1000 ? 1000 : int(px));
}

QFont CChartFont::Font(const QString& sFace, int nTenthsPt, bool bBold)
{
    QFont font(Family(sFace));
    font.setPixelSize(PixelSize(nTenthsPt));
    font.setWeight(bBold ? QFont::Bold : QFont::Normal);
    // Kerning, hinting and borrowed glyphs from other fonts would all change text widths between
    // machines.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
