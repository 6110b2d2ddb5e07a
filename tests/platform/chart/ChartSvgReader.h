#pragma once
// What a chart's SVG picture holds, read back with a strict XML reader: the bars (blue
// rectangles), the curves (polylines in a colour other than black, the colour of the
// annotation's lines) and the texts, in document order.
#include <QFile>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QXmlStreamReader>

namespace vt::charttest {

struct SvgContent {
    QList<QRectF> blueRects;
    int polylines = 0; // curves
    QStringList texts;
    QString error;
};

// Reads the file with a strict XML reader; fills follow the enclosing groups.
inline SvgContent readSvg(const QString& path)
{
    SvgContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        content.error = file.errorString();
        return content;
    }
    QXmlStreamReader xml(&file);
    QStringList fills{QStringLiteral("none")};
    QStringList strokes{QStringLiteral("none")};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            const QString fill = a.hasAttribute(QLatin1String("fill")) ? a.value(QLatin1String("fill")).toString()
                                                                        : fills.last();
            const QString stroke = a.hasAttribute(QLatin1String("stroke"))
                                       ? a.value(QLatin1String("stroke")).toString()
                                       : strokes.last();
            fills.append(fill);
            strokes.append(stroke);
            if (xml.name() == QLatin1String("rect") && fill == QLatin1String("#0000ff"))
                content.blueRects.append(QRectF(a.value(QLatin1String("x")).toDouble(),
                                                a.value(QLatin1String("y")).toDouble(),
                                                a.value(QLatin1String("width")).toDouble(),
                                                a.value(QLatin1String("height")).toDouble()));
            else if (xml.name() == QLatin1String("polyline") && fill == QLatin1String("none") &&
                     stroke != QLatin1String("#000000"))
                ++content.polylines;
            else if (xml.name() == QLatin1String("text")) {
                content.texts.append(xml.readElementText().trimmed());
                fills.removeLast(); // the reader has passed the end of the element
                strokes.removeLast();
            }
        } else if (xml.isEndElement()) {
            fills.removeLast();
            strokes.removeLast();
        }
    }
    if (xml.hasError())
        content.error = xml.errorString();
    return content;
}


} // namespace vt::charttest
