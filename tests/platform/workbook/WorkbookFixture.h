#pragma once
// Small workbooks built in the tests, and the templates of the build.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace vt::test {

// A package of the given parts, in the given order.
QByteArray ZipOf(const QList<QPair<QString, QByteArray>>& parts);


// A workbook of one or more worksheets; each text is the content of <sheetData>,
// or the whole worksheet part when it holds a worksheet element itself.
using PartList = QList<QPair<QString, QByteArray>>;
PartList WorkbookParts(const QStringList& sheetXml, const QByteArray& workbookExtra = {});
QByteArray MinimalWorkbook(const QStringList& sheetXml, const QByteArray& workbookExtra = {});
// The parts with one text replaced in the named part.
PartList Edited(PartList parts, const QString& part, const QByteArray& from, const QByteArray& to);

// The <sheetData> of cells given one a line: line k goes to row k/4+1 and column k%4+1;
// a line that starts with '=' is a formula, one that reads as a number a number, any
// other an inline text.
QByteArray CellLinesSheetData(const QStringList& lines);
// A package with the <sheetData> of one worksheet part in place of its own.
QByteArray WithSheetData(const QByteArray& package, const QString& part, const QByteArray& sheetData);

bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

// A part of a saved package, unpacked.
QByteArray PartOf(const QString& path, const QString& part);

// The folder of the generated templates.
QString TemplateDir();

} // namespace vt::test
