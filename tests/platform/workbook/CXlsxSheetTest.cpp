/*
 * Loads worksheet XML into one CXlsxSheet, writes numbers and text by row and column, both counted
 * from 1, and checks the XML that comes out. The fixture puts given rows into a minimal worksheet
 * and keeps the sheet and the re-parsed result as members. Assertions on cells serialize the sheet
 * and parse it afresh, so they see what would be saved and not the state in memory. Tests that
 * need an unusual root or no sheetData build the whole part themselves.
 */
#include "platform/workbook/CXlsxSheet.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const char* const kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A worksheet under test and what it writes back.
class SheetFixture : public ::testing::Test
{
protected:
    // The parameters before and after become siblings of sheetData, such as dimension or cols.
    // ASSERT_TRUE needs a void function and leaves only this helper, so after a failed load the
    // test body still runs on.
    void Load(const std::string& sheetData, const std::string& before = "", const std::string& after = "")
    {
        const std::string xml = std::string("<worksheet xmlns=\"") + kMain + "\">" + before + "<sheetData>" + sheetData
            + "</sheetData>" + after + "</worksheet>";
        QString error;
        ASSERT_TRUE(m_sheet.Load(QByteArray::fromStdString(xml), QStringLiteral("sheet1.xml"), &error))
            << error.toStdString();
    }
    // The saved sheet, parsed again.
    const pugi::xml_document& Saved()
    {
        const QByteArray bytes = m_sheet.Serialize();
        // load_buffer copies the bytes, so the local array may go away. It also replaces the
        // previous document: a node taken from an earlier call must not be used after the next
        // one.
        m_saved.load_buffer(bytes.constData(), size_t(bytes.size()));
        return m_saved;
    }
    // Finds a cell by its written r attribute, so a cell with an implied position is not found. A
    // miss gives an empty node, which tests as false. Each call goes through Saved() and ends the
    // life of nodes returned before.
    pugi::xml_node Cell(const char* name)
    {
        return Saved().select_node((std::string("//c[@r='") + name + "']").c_str()).node();
    }
    // The cell positions of the saved sheet in document order: "A1 B1 | A2".
    std::string Layout()
    {
        std::string layout;
        for (pugi::xml_node row : Saved().document_element().child("sheetData").children("row")) {
            if (!layout.empty())
                layout += " | ";
            // The row's own number comes first, so a row without cells still shows, as in "5:".
            layout += std::string(row.attribute("r").value()) + ":";
            for (pugi::xml_node c : row.children("c"))
                layout += std::string(" ") + c.attribute("r").value();
        }
        return layout;
    }

    CXlsxSheet m_sheet;
    pugi::xml_document m_saved;
};

TEST_F(SheetFixture, ReplacesWhateverACellHeldAndKeepsItsStyle)
{
    // Each case has style 8 but different content to clear away. The text formula also carries cm,
    // which must go along with the formula.
    const struct
    {
        const char* m_pszWhat;
        const char* m_pszCell;
    } cases[] = {
        {"empty", "<c r=\"B9\" s=\"8\"/>"},
        {"number", "<c r=\"B9\" s=\"8\"><v>12</v></c>"},
        {"shared string", "<c r=\"B9\" s=\"8\" t=\"s\"><v>3</v></c>"},
        {"formula", "<c r=\"B9\" s=\"8\"><f>A9*2</f><v>4</v></c>"},
        {"text formula", "<c r=\"B9\" s=\"8\" t=\"str\" cm=\"1\"><f>\"a\"</f><v>a</v></c>"},
        {"inline text", "<c r=\"B9\" s=\"8\" t=\"inlineStr\"><is><t>old</t></is></c>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszWhat);
        Load(std::string("<row r=\"9\">") + c.m_pszCell + "</row>");
        ASSERT_TRUE(m_sheet.WriteNumber(9, 2, 87.3));
        pugi::xml_node cell = Cell("B9");
        EXPECT_STREQ(cell.attribute("s").value(), "8");
        EXPECT_FALSE(cell.attribute("t"));
        EXPECT_FALSE(cell.attribute("cm"));
        EXPECT_FALSE(cell.child("f"));
        EXPECT_FALSE(cell.child("is"));
        EXPECT_STREQ(cell.child_value("v"), "87.3");

        // Loaded again so that the text meets the original content and not the number just
        // written.
        Load(std::string("<row r=\"9\">") + c.m_pszCell + "</row>");
        ASSERT_TRUE(m_sheet.WriteText(9, 2, QStringLiteral("first\nsecond")));
        cell = Cell("B9");
        EXPECT_STREQ(cell.attribute("s").value(), "8");
        // The text is held in the cell itself, so no shared string has to be added for it.
        EXPECT_STREQ(cell.attribute("t").value(), "inlineStr");
        EXPECT_FALSE(cell.child("f"));
        EXPECT_FALSE(cell.child("v"));
        EXPECT_STREQ(cell.child("is").child_value("t"), "first\nsecond");
    }
}

TEST_F(SheetFixture, ReportsWhetherAFormulaWasReplaced)
{
    Load("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f>A1</f></c></row>");
    m_sheet.WriteNumber(1, 1, 2);
    EXPECT_TRUE(m_sheet.IsModified());
    // A1 held a plain value, so replacing it counts as a modification but not as a lost formula.
    // B1 (row 1, column 2) is the one that sets the flag.
    EXPECT_FALSE(m_sheet.HasDroppedFormula());
    m_sheet.WriteNumber(1, 2, 2);
    EXPECT_TRUE(m_sheet.HasDroppedFormula());
}

TEST_F(SheetFixture, NumbersKeepAllTheirDigits)
{
    const vt::test::LocaleGuard comma(vt::test::commaLocale()); // numbers in files always use '.'
    Load("");
    // The text must be the shortest that reads back as the same double: 0.1 + 0.2 needs 17 digits,
    // while 87.3 printed with 17 would become 87.299999999999997.
    const struct
    {
        double m_dValue;
        const char* m_pszText;
    } cases[] = {{87.3, "87.3"}, {-999.0, "-999"}, {0.1 + 0.2, "0.30000000000000004"}, {1e-7, "1e-07"}, {0, "0"}};
    int row = 1;
    for (const auto& c : cases) {
        ASSERT_TRUE(m_sheet.WriteNumber(row, 1, c.m_dValue));
        EXPECT_STREQ(Cell(("A" + std::to_string(row)).c_str()).child_value("v"), c.m_pszText);
        ++row;
    }
    // After five cases row is 6. A refused value must not leave an empty A6 behind, which the last
    // check looks for.
    EXPECT_FALSE(m_sheet.WriteNumber(row, 1, std::nan("")));
    EXPECT_FALSE(m_sheet.WriteNumber(row, 1, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Cell(("A" + std::to_string(row)).c_str()));
}

TEST_F(SheetFixture, CreatesRowsAndCellsInOrder)
{
    // Rows 2 and 9 leave gaps before, between and after them, and the writes come in no sorted
    // order. The dimension and the spans start out too small for what is added.
    Load("<row r=\"2\" spans=\"2:3\"><c r=\"B2\"/><c r=\"C2\"/></row><row r=\"9\"><c r=\"D9\"/></row>",
         "<dimension ref=\"B2:D9\"/>");
    m_sheet.WriteNumber(5, 1, 1);  // a row between two
    m_sheet.WriteNumber(1, 5, 1);  // a row before all
    m_sheet.WriteNumber(12, 2, 1); // a row after all
    m_sheet.WriteNumber(2, 1, 1);  // a cell before all
    m_sheet.WriteNumber(9, 16, 1); // a cell after all
    m_sheet.WriteNumber(9, 3, 1);  // a cell before one
    m_sheet.WriteNumber(2, 3, 5);  // an existing cell
    EXPECT_EQ(Layout(), "1: E1 | 2: A2 B2 C2 | 5: A5 | 9: C9 D9 P9 | 12: B12");
    // E1 brings in row 1, A5 column A, P9 column 16 and B12 row 12, so B2:D9 grows to A1:P12.
    EXPECT_STREQ(Saved().document_element().child("dimension").attribute("ref").value(), "A1:P12");
    // A2 widens the span from columns 2:3 to 1:3. Writing to C2 adds nothing, as that cell exists.
    EXPECT_STREQ(Saved().select_node("//row[@r='2']").node().attribute("spans").value(), "1:3");
}

TEST_F(SheetFixture, FindsRowsAndCellsThatLeaveOutTheirPosition)
{
    // Positions may be implied: these are rows 1, 2 and 3, and cells A, B and D.
    Load("<row><c><v>1</v></c></row><row><c><v>2</v></c><c><v>3</v></c><c r=\"D2\"><v>4</v></c></row><row/>");
    m_sheet.WriteNumber(2, 2, 30);
    // C2 is a real gap: it has to land after the implied B2 and before the explicit D2.
    m_sheet.WriteNumber(2, 3, 40);
    m_sheet.WriteNumber(3, 1, 50);
    // The loaded rows carry no r, so the second row is reached by its order and not through
    // Cell().
    const pugi::xml_node row2 = Saved().document_element().child("sheetData").child("row").next_sibling("row");
    std::string values;
    for (pugi::xml_node c : row2.children("c"))
        values += std::string(c.child_value("v")) + " ";
    EXPECT_EQ(values, "2 30 40 4 ");
    EXPECT_STREQ(Saved().document_element().child("sheetData").last_child().child("c").child_value("v"), "50");
}

TEST_F(SheetFixture, ANewCellTakesTheStyleTheEmptyCellShowed)
{
    // Row 3 has customFormat and so its style 4 applies; row 4 has a style without it. The cols
    // entry gives style 6 to columns B and C only, so E5 finds neither a row nor a column format.
    Load("<row r=\"3\" s=\"4\" customFormat=\"1\"/><row r=\"4\" s=\"9\"/>", "<cols><col min=\"2\" max=\"3\" width=\"9\" style=\"6\"/></cols>");
    m_sheet.WriteNumber(3, 1, 1); // the row's format
    m_sheet.WriteNumber(4, 3, 1); // the column's format: the row's is not in use
    m_sheet.WriteNumber(5, 5, 1); // none
    EXPECT_STREQ(Cell("A3").attribute("s").value(), "4");
    EXPECT_STREQ(Cell("C4").attribute("s").value(), "6");
    EXPECT_FALSE(Cell("E5").attribute("s"));
}

TEST_F(SheetFixture, WritesOutsideTheSheetAreNotDone)
{
    Load("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Frequency</t></is></c></row>");
    EXPECT_FALSE(m_sheet.WriteNumber(0, 1, 1));
    EXPECT_FALSE(m_sheet.WriteNumber(1, 0, 1));
    EXPECT_FALSE(m_sheet.WriteText(-5, 1, QStringLiteral("x")));
    // The last valid position is row 1048576, column 16384; these two writes are one beyond it.
    EXPECT_FALSE(m_sheet.WriteNumber(1048577, 1, 1));
    EXPECT_FALSE(m_sheet.WriteNumber(1, 16385, 1));
    EXPECT_FALSE(m_sheet.IsModified());
    EXPECT_STREQ(Cell("A1").child("is").child_value("t"), "Frequency");
}

TEST_F(SheetFixture, ASharedFormulaMovesOnWhenItsFirstCellIsReplaced)
{
    // Only the first cell of a shared formula holds the text and the range; the others refer to it
    // by si. Overwriting F2 alone would leave F3 and F4 with nothing to refer to.
    Load("<row r=\"2\"><c r=\"F2\"><f t=\"shared\" ref=\"F2:F4\" si=\"0\">B2-H2</f><v>1</v></c></row>"
         "<row r=\"3\"><c r=\"F3\"><f t=\"shared\" si=\"0\"/><v>1</v></c></row>"
         "<row r=\"4\"><c r=\"F4\"><f t=\"shared\" si=\"0\"/><v>1</v></c></row>");
    m_sheet.WriteNumber(2, 6, 70.5);
    pugi::xml_node f3 = Cell("F3").child("f");
    // One row down, B2-H2 becomes B3-H3, and the range shrinks from F2:F4 to F3:F4. F4 stays a
    // mere reference with no text.
    EXPECT_STREQ(f3.child_value(), "B3-H3");
    EXPECT_STREQ(f3.attribute("ref").value(), "F3:F4");
    EXPECT_STREQ(f3.attribute("si").value(), "0");
    EXPECT_STREQ(Cell("F4").child("f").child_value(), "");

    // The formula that was moved must be able to move again, down to a range of one cell.
    m_sheet.WriteNumber(3, 6, 71.5);
    EXPECT_STREQ(Cell("F4").child("f").child_value(), "B4-H4");
    EXPECT_STREQ(Cell("F4").child("f").attribute("ref").value(), "F4");
}

TEST_F(SheetFixture, PrefixedPartsGetPrefixedElements)
{
    const std::string xml = std::string("<x:worksheet xmlns:x=\"") + kMain
        + "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" s=\"2\"><x:v>1</x:v></x:c></x:row></x:sheetData></x:worksheet>";
    QString error;
    ASSERT_TRUE(m_sheet.Load(QByteArray::fromStdString(xml), QStringLiteral("sheet1.xml"), &error));
    m_sheet.WriteText(1, 1, QStringLiteral("a"));
    m_sheet.WriteNumber(2, 2, 3);
    const QByteArray saved = m_sheet.Serialize();
    // Compared as raw bytes, because the prefix itself matters: without x: the new elements would
    // be in no namespace. xml:space keeps blanks at the ends of the text.
    EXPECT_TRUE(saved.contains("<x:c r=\"A1\" s=\"2\" t=\"inlineStr\"><x:is><x:t xml:space=\"preserve\">a</x:t></x:is></x:c>"))
        << saved.constData();
    EXPECT_TRUE(saved.contains("<x:row r=\"2\"><x:c r=\"B2\"><x:v>3</x:v></x:c></x:row>")) << saved.constData();
}

TEST_F(SheetFixture, AWorksheetWithoutSheetDataGetsOneInItsPlace)
{
    const std::string xml = std::string("<worksheet xmlns=\"") + kMain
        + "\"><dimension ref=\"A1\"/><cols><col min=\"1\" max=\"1\" width=\"5\"/></cols><pageMargins/></worksheet>";
    QString error;
    ASSERT_TRUE(m_sheet.Load(QByteArray::fromStdString(xml), QStringLiteral("sheet1.xml"), &error));
    m_sheet.WriteNumber(1, 1, 1);
    const pugi::xml_node data = Saved().document_element().child("sheetData");
    ASSERT_TRUE(data);
    // The schema fixes the order of a worksheet's children, so the new element has to go between
    // cols and pageMargins and not at the end.
    EXPECT_STREQ(data.previous_sibling().name(), "cols");
    EXPECT_STREQ(data.next_sibling().name(), "pageMargins");
}

TEST(CXlsxSheet, LoadRefusesPartsThatAreNoWorksheet)
{
    CXlsxSheet sheet;
    QString error;
    EXPECT_FALSE(sheet.Load("<chartsheet/>", QStringLiteral("xl/chartsheets/sheet1.xml"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("xl/chartsheets/sheet1.xml")));
    // The root is named worksheet here, yet a part with a document type declaration is refused.
    EXPECT_FALSE(sheet.Load("<!DOCTYPE w [<!ENTITY e \"1\">]><worksheet>&e;</worksheet>", QStringLiteral("s.xml"), &error));
}

} // namespace
