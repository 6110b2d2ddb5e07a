#include "analysis/tables/pictures/CQelMetaFile.h"
#include "platform/framework/files/FileBytes.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

// A length of the document ("120mm", "4in", "300", "300px") in hundredths of a
// millimetre; false for a relative length or one that is no number.
bool ParseLength(const QString& text, double* value)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\\s*([a-z]*)\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const double number = m.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(number) || number <= 0.0)
        return false;
    const QString unit = m.captured(2);
    double factor = 0.0;
    if (unit == QLatin1String("mm"))
        factor = 100.0;
    else if (unit == QLatin1String("cm"))
        factor = 1000.0;
    else if (unit == QLatin1String("in"))
        factor = 2540.0;
    else if (unit == QLatin1String("pt"))
        factor = 2540.0 / 72.0;
    else if (unit == QLatin1String("pc"))
        factor = 2540.0 / 6.0;
    else if (unit.isEmpty() || unit == QLatin1String("px"))
        factor = 2540.0 / 96.0;
    else
        return false;
    *value = number * factor;
    return *value < 1e9;
}

} // namespace

CQelMetaFile::CQelMetaFile() : m_screen(PrimaryScreen()) {}

CQelMetaFile::~CQelMetaFile() = default;

CQelMetaFile::ScreenMetrics CQelMetaFile::PrimaryScreen()
{
    ScreenMetrics m{254.0, 190.5, 960, 720}; // 96 dpi
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (screen) {
        // The size at the screen's logical resolution, the one pictures and the report
        // graph are drawn for: a picture of n pixels shows with n pixels.
        const QSize px = screen->size();
        const double dpiX = screen->logicalDotsPerInchX(), dpiY = screen->logicalDotsPerInchY();
        if (dpiX > 0 && dpiY > 0 && px.width() > 0 && px.height() > 0)
            m = {px.width() * 25.4 / dpiX, px.height() * 25.4 / dpiY, px.width(), px.height()};
    }
    return m;
}

namespace {
// Pixels of a length, rounded to the nearest once from the exact value, so that a
// picture measured in pixels keeps them.
int RoundPixels(double px)
{
    constexpr double kMax = 1 << 24;
    return int(std::lround(std::clamp(px, 0.0, kMax)));
}
} // namespace

int CQelMetaFile::ToPixelsX(double f) const { return RoundPixels(f * m_screen.widthPx / (m_screen.widthMM * 100.0)); }

int CQelMetaFile::ToPixelsY(double f) const
{
    return RoundPixels(f * m_screen.heightPx / (m_screen.heightMM * 100.0));
}

bool CQelMetaFile::NaturalSize(const QByteArray& bytes, double* width, double* height)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("svg"))
        return false;
    const QXmlStreamAttributes a = xml.attributes();
    if (ParseLength(a.value(QLatin1String("width")).toString(), width)
        && ParseLength(a.value(QLatin1String("height")).toString(), height))
        return true;
    const QStringList box = a.value(QLatin1String("viewBox"))
                                .toString()
                                .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (box.size() == 4)
        return ParseLength(box[2], width) && ParseLength(box[3], height);
    return false;
}

const CQelPicture* CQelMetaFile::Load(const QString& path)
{
    m_sPath = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return nullptr;
    QByteArray bytes;
    if (FileBytes::ReadAll(file, kMaxFileSize, &bytes) != FileBytes::Result::ok)
        return nullptr;
    file.close();
    return Convert(bytes);
}

const CQelPicture* CQelMetaFile::Convert(const QByteArray& bytes)
{
    // The previous picture goes before the new one is made.
    m_hEmf.reset();
    m_rcDisplay = QRect();
    std::unique_ptr<CQelPicture> picture = CQelPicture::FromBytes(bytes);
    if (!picture)
        return nullptr;
    double width = 0.0, height = 0.0;
    if (NaturalSize(bytes, &width, &height))
        m_rcDisplay = QRect(0, 0, ToPixelsX(width), ToPixelsY(height));
    else
        m_rcDisplay = QRect(0, 0, m_screen.widthPx, m_screen.heightPx);
    m_hEmf = std::move(picture);
    return m_hEmf.get();
}
