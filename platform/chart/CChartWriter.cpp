/*
 * Renders a chart into memory as SVG or PNG and hands the finished bytes to the file writer.
 * Nothing touches the target path until the picture is complete, and failures come back as false
 * with a message.
 */
#include "platform/chart/CChartWriter.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/chart/CChart.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"

QByteArray CChartWriter::Svg(CChart& chart)
{
    const QSize size = chart.Geometry().size();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // A view box equal to the size makes one SVG unit one picture pixel.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("Spectrum graph"));
    QPainter painter(&generator);
    chart.Render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The generator completes the document when painting ends, so the buffer must not be read
    // before this.
    painter.end();
    return buffer.data();
}

QByteArray CChartWriter::Png(CChart& chart)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    chart.RenderImage().save(&buffer, "PNG");
    return buffer.data();
}

bool CChartWriter::Write(CChart& chart, const QString& sPath, QString* pError)
{
    // Fills in the message if the caller wants one and returns false, so that error paths can
    // return its result directly.
    auto fail = [&](const QString& reason) {
        if (pError)
            *pError = QStringLiteral("The graph could not be written to %1: %2")
                          .arg(sPath, reason);
        return false;
    };
    if (sPath.isEmpty())
        return fail(QStringLiteral("no file name"));
    const QByteArray bytes = sPath.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? Png(chart) : Svg(chart);
    if (bytes.isEmpty())
        return fail(QStringLiteral("the picture could not be drawn"));
    // The exception stops here; callers see only the return value and the message.
    try {
        FileWrite::Replace(sPath, bytes);
    } catch (const CFileException& e) {
        // fail() names the file; the cause follows in the system's words.
        return fail(e.m_strDetail.isEmpty() ? e.GetErrorMessage() : e.m_strDetail);
    }
    // Clears the message of an earlier failed write.
    if (pError)
        pError->clear();
    return true;
}
