/*
 * Prints the header and footer texts of one page. CurrentCodes collects what the codes stand for,
 * and Draw expands each text, measures it in device pixels, converts the width to tenths of a
 * millimetre, has TextX place it and converts the position back for drawing. The painter's device
 * supplies both the resolution and the size of the printable area.
 */
#include "analysis/reports/printing/CPrintHeader.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/reports/printing/IPrintHost.h"
#include "platform/meastool/MeasTime.h"

namespace {
constexpr double kUnitsPerInch = 254.0; // 0.1 mm

// The font of 3 mm line height on the device.
QFont headerFont(const QPaintDevice* device, int nWeight)
{
    // At 600 dpi this is 30 * 600 / 254 = 70.9, rounded to 71 pixels; at least 1, since a pixel
    // size of 0 is not valid.
    const int height = std::max(1, int(std::lround(CPrintHeader::kFontHeight * device->logicalDpiY() / kUnitsPerInch)));
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Weight(nWeight));
    font.setPixelSize(height);
    const qreal line = QFontMetricsF(font, device).height();
    // The line height of a font is usually more than its pixel size, so the size is reduced in
    // proportion: with 71 wanted and a line of 82, it becomes 71 * 71 / 82, rounded to 61.
    if (line > height)
        font.setPixelSize(std::max(1, int(std::lround(height * height / line))));
    return font;
}
} // namespace

CPrintHeader::Codes CPrintHeader::CurrentCodes(const QString& sWindowTitle)
{
    Codes codes;
    codes.sDate = DateToStr(QDateTime::currentDateTime(), false);
    const IPrintHost* host = GetPrintHost();
    codes.sPath = host->GetProjectPath();
    codes.sFile = host->GetProjectTitle();
    const IAppContext* app = GetAppContext();
    codes.sVersion = QStringLiteral("Vantora Version ") + (app ? app->GetVersionText() : QString());
    codes.sWindowTitle = sWindowTitle;
    return codes;
}

QString CPrintHeader::Expand(const QString& sText, const Codes& codes)
{
    // Only a text that is empty from the start becomes a space; one whose codes insert nothing may
    // come out empty.
    if (sText.isEmpty())
        return QStringLiteral(" ");
    QString result;
    for (qsizetype i = 0; i < sText.size(); ++i) {
        if (sText[i] != QLatin1Char('&')) {
            result += sText[i];
            continue;
        }
        // Moves on to the letter after the "&", which is thereby used up: "&&D" gives "D", not the
        // date. Inserted text is not scanned again, so an "&" in a path stays.
        if (++i >= sText.size())
            break;
        switch (sText[i].unicode()) {
        case 'D': result += codes.sDate; break;
        case 'P': result += codes.sPath; break;
        case 'F': result += codes.sFile; break;
        case 'V': result += codes.sVersion; break;
        case 'T': result += codes.sWindowTitle; break;
        default: break;
        }
    }
    return result;
}

int CPrintHeader::TextX(int nPlace, int nRight, int nLeftMargin, int cx)
{
    switch (nPlace) {
    case 0: return 10 * nLeftMargin;
    case 1: return nRight / 2 + 5 * (nLeftMargin - 2) - cx / 2;
    default: return nRight - 20 - cx;
    }
}

void CPrintHeader::Draw(QPainter* dc, const CPageSetup& record, int nWeight, const Codes& codes)
{
    const QPaintDevice* device = dc ? dc->device() : nullptr;
    // Without a device or a resolution nothing is drawn; the conversions below divide by the dpi.
    // The return comes before save, so save and restore stay paired.
    if (!device || device->logicalDpiX() <= 0 || device->logicalDpiY() <= 0)
        return;
    const double dpiX = device->logicalDpiX();
    const double dpiY = device->logicalDpiY();
    auto toUnitsX = [&](double px) { return int(std::lround(px * kUnitsPerInch / dpiX)); };
    auto toUnitsY = [&](double px) { return int(std::lround(px * kUnitsPerInch / dpiY)); };
    auto toDeviceX = [&](int units) { return units * dpiX / kUnitsPerInch; };
    auto toDeviceY = [&](int units) { return units * dpiY / kUnitsPerInch; };

    dc->save();
    const QFont font = headerFont(device, nWeight);
    dc->setFont(font);
    dc->setPen(Qt::black);
    const QFontMetricsF fm(font, device);
    // Width and height are in pixels: 4724 at 600 dpi become 2000 units, or 200 mm.
    const int right = toUnitsX(device->width());
    const int bottom = toUnitsY(device->height());
    const int cy = toUnitsY(fm.height());

    const QString texts[6] = {record.m_sHeaderCenter, record.m_sHeaderLeft, record.m_sHeaderRight,
                              record.m_sFooterCenter, record.m_sFooterLeft, record.m_sFooterRight};
    // Goes in step with texts: centre, left, right for each group. The first three must be the
    // headers, because the loop takes i < 3 as the top of the page.
    const int places[6] = {1, 0, 2, 1, 0, 2};
    for (int i = 0; i < 6; ++i) {
        const QString text = Expand(texts[i], codes);
        const int cx = toUnitsX(fm.horizontalAdvance(text));
        const double x = toDeviceX(TextX(places[i], right, record.m_nLeftMargin, cx));
        // Headers 35 device units below the top; footers standing on the bottom edge.
        const double top = i < 3 ? kHeaderTop : toDeviceY(bottom - cy);
        // drawText expects the baseline, so the ascent is added to the top of the line. The
        // header's 35 is already in device units and is not converted: about 1.5 mm at 600 dpi, 3
        // mm at 300.
        dc->drawText(QPointF(x, top + fm.ascent()), text);
    }
    dc->restore();
}
