// The formulas of a saved workbook store the values they give.
#include "platform/workbook/CXlsxWorkbook.h"

#include "tests/platform/workbook/WorkbookFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace {

using namespace vt::test;

// The type and stored value of a cell of a saved sheet part: "str:ISO Pump", "n:20",
// "none" without a stored value.
std::string StoredValue(const QByteArray& part, const char* ref)
{
    pugi::xml_document doc;
    doc.load_buffer(part.constData(), size_t(part.size()));
    const pugi::xml_node cell = doc.select_node((std::string("//*[local-name()='c'][@r='") + ref + "']").c_str()).node();
    const pugi::xml_node v = cell.child("v");
    if (!v)
        return "none";
    const std::string type = cell.attribute("t") ? cell.attribute("t").value() : "n";
    return type + ":" + v.text().get();
}

class CalculationFixture : public ::testing::Test
{
protected:
    QString Save(const PartList& parts, CXlsxWorkbook* book)
    {
        const QString in = m_dir.filePath(QStringLiteral("in.xlsx"));
        const QString out = m_dir.filePath(QStringLiteral("out.xlsx"));
        EXPECT_TRUE(WriteBytes(in, ZipOf(parts)));
        QString error;
        EXPECT_TRUE(book->Load(in, &error)) << error.toStdString();
        EXPECT_TRUE(book->Save(out, &error)) << error.toStdString();
        return out;
    }
    QTemporaryDir m_dir;
};

TEST_F(CalculationFixture, EveryFormulaStoresItsValueAndTheOthersAreNamed)
{
    const QString sheet1 = QStringLiteral(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\"><v>2</v></c>"
        "<c r=\"C1\" s=\"3\"><f>B1*10</f><v>0</v></c>"
        "<c r=\"D1\"><f>Sheet2!A1&amp;\" \"&amp;A1</f><v>0</v></c></row>"
        // A shared formula: its first cell holds the text, the others move it to their place.
        "<row r=\"2\"><c r=\"A2\"><f t=\"shared\" ref=\"A2:C2\" si=\"0\">B1+1</f><v>0</v></c>"
        "<c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>0</v></c><c r=\"C2\"><f t=\"shared\" si=\"0\"/></c>"
        "<c r=\"D2\"><f>1/0</f><v>0</v></c><c r=\"E2\"><f>B1&gt;1</f><v>0</v></c>"
        "<c r=\"F2\"><f>IF(G2=\"\",\"\",G2)</f><v>0</v></c></row>"
        // Beyond the formulas covered, what reads them, and a formula that reads itself.
        "<row r=\"3\"><c r=\"A3\"><f>VLOOKUP(1,B1:C1,2)</f><v>5</v></c><c r=\"B3\"><f>A3+1</f><v>0</v></c>"
        "<c r=\"C3\"><f>C3+1</f><v>0</v></c><c r=\"D3\"><f>E3</f><v>0</v></c><c r=\"E3\"><f>\"later\"</f></c>"
        "<c r=\"F3\"><f>SUM(B1:C1,A2:B2)</f><v>0</v></c></row>");
    const QString sheet2 = QStringLiteral(
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ISO</t></is></c><c r=\"B1\"><f>sheet1!C1+1</f><v>0</v></c>"
        "<c r=\"C1\"><f>Nowhere!A1</f><v>0</v></c></row>");
    PartList parts = WorkbookParts({sheet1, sheet2});
    parts = Edited(parts, QStringLiteral("xl/_rels/workbook.xml.rels"), "</Relationships>",
                   "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                   "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    parts.append({QStringLiteral("xl/sharedStrings.xml"),
                  "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>Fan</t></si>"
                  "<si><r><t>Pu</t></r><r><t>mp</t></r><rPh><t>x</t></rPh></si></sst>"});

    CXlsxWorkbook book;
    const QString out = Save(parts, &book);
    const QByteArray first = PartOf(out, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray second = PartOf(out, QStringLiteral("xl/worksheets/sheet2.xml"));
    const struct
    {
        const QByteArray* m_pPart;
        const char* m_pszCell;
        const char* m_pszStored;
    } cases[] = {
        {&first, "C1", "n:20"},          {&first, "D1", "str:ISO Pump"}, {&first, "A2", "n:3"},
        {&first, "B2", "n:21"},          {&first, "C2", "e:#VALUE!"},    {&first, "D2", "e:#DIV/0!"},
        {&first, "E2", "b:1"},           {&first, "F2", "str:"},         {&first, "A3", "none"},
        {&first, "B3", "none"},          {&first, "C3", "none"},         {&first, "D3", "str:later"},
        {&first, "E3", "str:later"},     {&first, "F3", "n:46"},         {&first, "A1", "s:1"},
        {&second, "B1", "n:21"},         {&second, "C1", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredValue(*c.m_pPart, c.m_pszCell), c.m_pszStored) << c.m_pszCell;
    EXPECT_TRUE(first.contains("<c r=\"C1\" s=\"3\"><f>B1*10</f><v>20</v></c>")) << first.constData();
    EXPECT_EQ(book.UncalculatedCells(), QStringList({QStringLiteral("Sheet1!A3"), QStringLiteral("Sheet1!B3"),
                                                     QStringLiteral("Sheet1!C3"), QStringLiteral("Sheet2!C1")}));

    // A value written into the workbook reaches the formulas that read it.
    QString error;
    book.Sheet(0, &error)->WriteNumber(1, 2, 4.5);
    ASSERT_TRUE(book.Save(out, &error)) << error.toStdString();
    EXPECT_EQ(StoredValue(PartOf(out, QStringLiteral("xl/worksheets/sheet1.xml")), "C1"), "n:45");
    EXPECT_EQ(StoredValue(PartOf(out, QStringLiteral("xl/worksheets/sheet2.xml")), "B1"), "n:46");
}

// Formulas that each read the one below, deeper than the calculation nests: the cells
// it can reach hold their right values, the others none, and the save succeeds.
TEST_F(CalculationFixture, AChainOfFormulasDeeperThanTheCalculationNestsStoresNoWrongValue)
{
    const int kRows = 1500;
    QString rows;
    for (int row = 1; row < kRows; ++row)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><f>A%2+1</f><v>0</v></c></row>").arg(row).arg(row + 1);
    rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><f>1</f></c></row>").arg(kRows);
    CXlsxWorkbook book;
    const QString out = Save(WorkbookParts({rows}), &book);
    const QByteArray part = PartOf(out, QStringLiteral("xl/worksheets/sheet1.xml"));
    int stored = 0;
    for (int row = 1; row <= kRows; ++row) {
        const std::string ref = "A" + std::to_string(row);
        const std::string value = StoredValue(part, ref.c_str());
        if (value != "none") {
            EXPECT_EQ(value, "n:" + std::to_string(kRows + 1 - row)) << ref;
            ++stored;
        }
    }
    EXPECT_GT(stored, 0);
    EXPECT_EQ(stored + book.UncalculatedCells().size(), kRows);
}

// A text that grows four times a cell stores each value up to what a cell holds, and
// #VALUE! from there on, as a spreadsheet program works it out; a workbook whose
// formulas together build more text than one calculation may leaves the cells past that
// uncalculated and names them.
TEST_F(CalculationFixture, TextsThatGrowFromCellToCellStopAtWhatACellAndTheCalculationHold)
{
    QStringList lines{QStringLiteral("=\"xxxxxxxxxxxxxxxx\"")};
    for (int k = 1; k < 24; ++k)
        lines.append(QStringLiteral("=%1%2&%1%2&%1%2&%1%2").arg(QChar('A' + (k - 1) % 4)).arg((k - 1) / 4 + 1));
    CXlsxWorkbook book;
    QString out = Save(WorkbookParts({QString::fromUtf8(CellLinesSheetData(lines))}), &book);
    QByteArray part = PartOf(out, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(StoredValue(part, "B2").size(), std::string("str:").size() + 16384); // 16 * 4^5
    for (const char* ref : {"C2", "D2", "D6"})
        EXPECT_EQ(StoredValue(part, ref), "e:#VALUE!") << ref;
    EXPECT_TRUE(book.UncalculatedCells().isEmpty());

    // 2200 cells that each join a text of 16 000 characters twice (and store its length):
    // 32 000 bytes a cell, 2097 cells within the 64 MB.
    QString rows = QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>%1</t></is></c></row>")
                       .arg(QString(16000, QLatin1Char('y')));
    for (int row = 2; row <= 2201; ++row)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"B%1\"><f>LEN($A$1&amp;$A$1)</f></c></row>").arg(row);
    CXlsxWorkbook large;
    out = Save(WorkbookParts({rows}), &large);
    const QStringList uncalculated = large.UncalculatedCells();
    ASSERT_EQ(uncalculated.size(), 2200 - 2097);
    EXPECT_EQ(uncalculated.first(), QStringLiteral("Sheet1!B2099"));
    EXPECT_EQ(uncalculated.last(), QStringLiteral("Sheet1!B2201"));
    part = PartOf(out, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(StoredValue(part, "B2098"), "n:32000");
    EXPECT_EQ(StoredValue(part, "B2099"), "none");
}

TEST_F(CalculationFixture, ASheetWhoseFormulasStoreTheirValuesAlreadyIsSavedAsItWas)
{
    const QString sheet = QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>2</v></c><c r=\"B1\"><f>A1*2</f><v>4</v></c>"
                                         "<c r=\"C1\" t=\"str\"><f>\"a\"&amp;A1</f><v>a2</v></c></row>");
    const PartList parts = WorkbookParts({sheet, QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")});
    CXlsxWorkbook book;
    const QString out = Save(parts, &book);
    for (const auto& part : parts)
        if (part.first.startsWith(QLatin1String("xl/worksheets/"))) {
            EXPECT_EQ(PartOf(out, part.first), part.second) << part.first.toStdString();
        }
    EXPECT_TRUE(book.UncalculatedCells().isEmpty());
}

} // namespace
