/*
 * Builds small xlsx packages in memory for the tests and takes saved ones apart again.
 * WorkbookParts makes the list of named parts, Edited may change one of them, and ZipOf packs the
 * list; MinimalWorkbook does the first and last step at once. CellLinesSheetData writes cell
 * markup that can go into WorkbookParts or, through WithSheetData, into an existing package. The
 * reading helpers report failure as an empty byte array, so a caller cannot tell a missing part
 * from an empty one.
 */
#include "tests/platform/workbook/WorkbookFixture.h"

#include "platform/workbook/CZipPackage.h"

#include <QFile>

namespace vt::test {

// Checks neither names nor contents, so tests can also pack parts that make no workbook.
QByteArray ZipOf(const QList<QPair<QString, QByteArray>>& parts)
{
    CZipPackage package;
    for (const auto& part : parts)
        package.Append(part.first, part.second);
    QByteArray bytes;
    QString error;
    package.Write(&bytes, &error);
    return bytes;
}

QByteArray MinimalWorkbook(const QStringList& sheetXml, const QByteArray& workbookExtra)
{
    return ZipOf(WorkbookParts(sheetXml, workbookExtra));
}

// Works on its own copy of the list, so the caller's parts stay as they were. Every occurrence of
// the text is replaced, but the part name must match in case too. If the name or the text is not
// found, the parts come back unchanged without any sign of it.
PartList Edited(PartList parts, const QString& part, const QByteArray& from, const QByteArray& to)
{
    for (auto& p : parts)
        if (p.first == part)
            p.second.replace(from, to);
    return parts;
}

PartList WorkbookParts(const QStringList& sheetXml, const QByteArray& workbookExtra)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    QByteArray sheets, rels;
    QList<QPair<QString, QByteArray>> sheetParts;
    for (int i = 0; i < sheetXml.size(); ++i) {
        // One number ties together the part name, the sheet id and the relationship id: the first
        // sheet is sheet1.xml, sheetId 1 and rId1. If they drift apart, the workbook points at a
        // part that is not there.
        const QByteArray n = QByteArray::number(i + 1);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n
            + ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        sheets += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        QByteArray xml = sheetXml[i].toUtf8();
        // Looks for the bare word anywhere in the text, so cell content that holds it is taken for
        // a complete part and not wrapped.
        if (!xml.contains("worksheet"))
            xml = "<worksheet xmlns=\"" + main + "\"><sheetData>" + xml + "</sheetData></worksheet>";
        sheetParts.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), xml});
    }
    types += "</Types>";
    const QByteArray rootRels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                "</Relationships>";
    // The extra markup goes after the sheets element, where the schema expects such elements as
    // definedNames.
    const QByteArray workbook = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets>" + sheets + "</sheets>"
        + workbookExtra + "</workbook>";
    const QByteArray workbookRels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        + rels + "</Relationships>";
    QList<QPair<QString, QByteArray>> parts = {{QStringLiteral("[Content_Types].xml"), types},
                                               {QStringLiteral("_rels/.rels"), rootRels},
                                               {QStringLiteral("xl/workbook.xml"), workbook},
                                               {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels}};
    // Four fixed parts come first, so the worksheet with loop index i lands at position 4 + i.
    parts += sheetParts;
    return parts;
}

QByteArray CellLinesSheetData(const QStringList& lines)
{
    auto escaped = [](const QString& text) {
        // Escapes only the ampersand, the angle brackets and the double quote, into entities that
        // XML knows as well.
        return text.toHtmlEscaped().toUtf8();
    };
    QByteArray xml;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QByteArray row = QByteArray::number(k / 4 + 1);
        // Each fourth line closes the row before it, except at the start; the last row is closed
        // by the return, which adds nothing for an empty list.
        if (k % 4 == 0)
            xml += (k > 0 ? "</row>" : "") + QByteArray("<row r=\"") + row + "\">";
        const QByteArray ref = QByteArray(1, char('A' + k % 4)) + row;
        const QString& line = lines[k];
        bool number = false;
        // Reads in the C locale whatever the system uses: 1.5 becomes a number, 1,5 a text. An
        // empty line is no number either and gives an empty text cell.
        line.toDouble(&number);
        if (line.startsWith(QLatin1Char('=')))
            xml += "<c r=\"" + ref + "\"><f>" + escaped(line.mid(1)) + "</f></c>";
        else if (number)
            xml += "<c r=\"" + ref + "\"><v>" + line.toUtf8() + "</v></c>";
        else
            xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + escaped(line) + "</t></is></c>";
    }
    return lines.isEmpty() ? xml : xml + "</row>";
}

QByteArray WithSheetData(const QByteArray& bytes, const QString& part, const QByteArray& sheetData)
{
    CZipPackage package;
    QString error;
    // An unreadable package and an unknown part both end up as -1 and give an empty result.
    const int index = package.Read(bytes, &error) ? package.Find(part) : -1;
    if (index < 0)
        return {};
    QByteArray xml = package.At(index).m_data;
    const qsizetype from = xml.indexOf("<sheetData");
    const qsizetype to = xml.indexOf("</sheetData>");
    // A self-closed sheetData has no end tag, so it is turned down here as well.
    if (from < 0 || to < from)
        return {};
    // sizeof counts the closing zero of the literal, hence the - 1, which leaves 12 characters.
    // With the start at 50 and the end tag at 80, 80 + 12 - 50 = 42 bytes are replaced, both tags
    // included.
    xml.replace(from, to + qsizetype(sizeof "</sheetData>") - 1 - from, "<sheetData>" + sheetData + "</sheetData>");
    package.SetData(index, xml);
    QByteArray out;
    return package.Write(&out, &error) ? out : QByteArray();
}

// Replaces an existing file, and succeeds only when write took the full number of bytes.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray PartOf(const QString& path, const QString& part)
{
    CZipPackage package;
    QString error;
    if (!package.Read(ReadBytes(path), &error))
        return {};
    const int index = package.Find(part);
    return index < 0 ? QByteArray() : package.At(index).m_data;
}

QString TemplateDir()
{
#ifdef VT_TEMPLATE_DIR
    // A folder set at compile time wins over the one in the build tree.
    return QStringLiteral(VT_TEMPLATE_DIR);
#else
    return QStringLiteral(VT_BINARY_DIR "/templates");
#endif
}

} // namespace vt::test
