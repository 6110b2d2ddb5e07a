// Typing into the value fields of Vantora's test report as its user starts it: a number
// of the field's range goes into the project as typed, with the user's separator or '.';
// any other text is refused with a message that gives the range, and the field keeps
// its value.
#include <QKeyEvent>

#include "platform/grid/CUGCtrl.h" // before the views, whose getters need it
#include "platform/grid/CUGEdit.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "analysis/reports/testreport/CReportView.h"
#include "platform/meastool/ValueRounding.h"
#include "tests/analysis/app/ProgramFixture.h"

namespace vt::programtest {
namespace {

class ProgramReportTypingTest : public ProgramTest {
protected:
    static int qtKey(QChar c)
    {
        if (c.isDigit())
            return Qt::Key_0 + (c.unicode() - '0');
        if (c.isLetter())
            return Qt::Key_A + (c.toUpper().unicode() - 'A');
        return c == QLatin1Char('-') ? Qt::Key_Minus : c == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_Period;
    }
    static void key(CUGCtrl* grid, int k, const QString& text = QString())
    {
        QWidget* target = grid->IsEditing() ? static_cast<QWidget*>(grid->GetEditCtrl()) : grid;
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
    // Types text into the current cell, which opens its editor at the first key.
    static void type(CUGCtrl* grid, const QString& text)
    {
        for (QChar c : text)
            key(grid, qtKey(c), QString(c));
    }

    // An ISO 3744 project over a box in a room, with its report open.
    CReportGrid* openReport()
    {
        CReportInfo& defaults = app().ReportInfo();
        defaults.m_nShape = SurfaceShape::Box1;
        defaults.m_bDirectInput = false;
        defaults.m_dTemperature = 20.0;
        defaults.m_dHumidity = 50.0;
        defaults.m_dVolume = 200.0;
        defaults.m_dRefBox_l1 = 1.0;
        m_doc = &newProject(1, 1);
        auto* view = dynamic_cast<CReportView*>(open(*m_doc, CVantoraDoc::VIEW_TESTREPORT));
        return view ? view->GetGrid() : nullptr;
    }

    CVantoraDoc* m_doc = nullptr;
};

// The value fields of the ISO 3744 report and where the project keeps them.
struct ReportField {
    const char* name;
    int col;
    long row;
    double CReportInfo::*member;
};
const ReportField kVolume{"room volume", 13, 15, &CReportInfo::m_dVolume};
const ReportField kTemperature{"temperature", 13, 16, &CReportInfo::m_dTemperature};
const ReportField kHumidity{"humidity", 13, 17, &CReportInfo::m_dHumidity};
const ReportField kL1{"L1", 36, 17, &CReportInfo::m_dRefBox_l1};

TEST_F(ProgramReportTypingTest, ANumberOfTheRangeIsStoredAsTypedAndAnyOtherTextIsRefusedWithTheRange)
{
    CReportGrid* grid = openReport();
    ASSERT_NE(grid, nullptr);
    const struct {
        const ReportField& field;
        const char* typed;
        double stored;     // what the project holds afterwards
        const char* shown; // what the field shows afterwards
        const char* refusal; // the message, or nullptr
    } cases[] = {
        // Tests outdoors run below 0 °C.
        {kTemperature, "-5", -5.0, "-5.0", nullptr},
        {kTemperature, "-12.5", -12.5, "-12.5", nullptr},
        {kTemperature, "-300", -12.5, "-12.5",
         "Temperature: \"-300\" is refused: the values of this field lie from -50.0 °C to 60.0 °C. "
         "The field keeps its value."},
        {kTemperature, "60.5", -12.5, "-12.5", "60.0 °C"},
        // ',' is no decimal separator where the field shows '.': not 20.0.
        {kTemperature, "20,5", -12.5, "-12.5", "\"20,5\" is refused"},
        {kTemperature, "21.5", 21.5, "21.5", nullptr},
        {kHumidity, "150", 50.0, "50.0", "Relative humidity: \"150\" is refused: the values of this field lie from 0.0 % to 100.0 %."},
        {kHumidity, "100", 100.0, "100.0", nullptr},
        // Not 1.0, which then fails with "K2 too high".
        {kVolume, "1e3", 1000.0, "1000.0", nullptr},
        {kVolume, "-200", 1000.0, "1000.0", "Room volume: \"-200\" is refused: the values of this field lie above 0.0 m³ to 1000000.0 m³."},
        // 0 removes the value of a field that reads 0 as none.
        {kVolume, "0", NO_VALUE, "", nullptr},
        {kL1, "0", 1.0, "1.00", "above 0.0 m"},
        {kL1, "-0.5", 1.0, "1.00", "\"-0.5\" is refused: the values of this field lie above 0.0 m to 1000.0 m."},
        {kL1, "abc", 1.0, "1.00", "\"abc\" is refused"},
        {kL1, "2.25", 2.25, "2.25", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field.name << " '" << c.typed << "'");
        m_prompt->Clear();
        grid->GotoCell(c.field.col, c.field.row);
        type(grid, QString::fromUtf8(c.typed));
        ASSERT_TRUE(grid->IsEditing());
        EXPECT_EQ(grid->GetEditCtrl()->GetWindowText(), QString::fromUtf8(c.typed)) << "the editor takes every key";
        key(grid, Qt::Key_Return);
        grid->GotoCell(0, 0);
        QApplication::processEvents();
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_DOUBLE_EQ(m_doc->m_ReportInfo.*c.field.member, c.stored);
        EXPECT_EQ(grid->QuickGetText(c.field.col, c.field.row), QString::fromUtf8(c.shown));
        if (c.refusal) {
            ASSERT_EQ(m_prompt->Texts().size(), 1);
            EXPECT_TRUE(m_prompt->Texts().first().contains(QString::fromUtf8(c.refusal))) << m_prompt->Texts().first().toStdString();
        } else {
            EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().value(0).toStdString();
        }
    }
}

TEST_F(ProgramReportTypingTest, TheUsersSeparatorAndThePointAreBothDecimalSeparators)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    CReportGrid* grid = openReport();
    ASSERT_NE(grid, nullptr);
    for (const char* typed : {"-3,5", "-3.5"}) {
        SCOPED_TRACE(typed);
        m_doc->m_ReportInfo.m_dTemperature = 20.0;
        grid->Refresh();
        grid->GotoCell(kTemperature.col, kTemperature.row);
        type(grid, QString::fromLatin1(typed));
        key(grid, Qt::Key_Return);
        grid->GotoCell(0, 0);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(m_doc->m_ReportInfo.m_dTemperature, -3.5);
        EXPECT_EQ(grid->QuickGetText(kTemperature.col, kTemperature.row), QStringLiteral("-3,5"));
    }
    EXPECT_TRUE(m_prompt->Texts().isEmpty());
}

// Under ',' a German writes one thousand five hundred "1.500": the room volume refuses
// such a text saying how to type either number, where it took 1,5 m³ before; a point
// that can only be a decimal point is taken.
TEST_F(ProgramReportTypingTest, UnderACommaAPointThatMaySeparateThousandsIsRefusedSayingHowToTypeTheNumber)
{
    vt::test::LocaleGuard comma(vt::test::commaLocale());
    CReportGrid* grid = openReport();
    ASSERT_NE(grid, nullptr);
    const struct {
        const char* typed;
        double stored;
        const char* shown;
        const char* refusal;
    } cases[] = {
        {"1.500", 200.0, "200,0",
         "Room volume: \"1.500\" is refused: it may be read two ways, as a point before three digits may separate "
         "thousands where the decimal separator is the comma: type the decimal with a comma, such as 1,500, and "
         "thousands without a separator, such as 1500. The field keeps its value."},
        {"12.345", 200.0, "200,0", "such as 12,345, and thousands without a separator, such as 12345"},
        {"1500", 1500.0, "1500,0", nullptr},
        {"0.500", 0.5, "0,5", nullptr},
        {"21.55", 21.55, "21,6", nullptr},
        {"1,5", 1.5, "1,5", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_prompt->Clear();
        grid->GotoCell(kVolume.col, kVolume.row);
        type(grid, QString::fromLatin1(c.typed));
        key(grid, Qt::Key_Return);
        grid->GotoCell(0, 0);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(m_doc->m_ReportInfo.m_dVolume, c.stored);
        EXPECT_EQ(grid->QuickGetText(kVolume.col, kVolume.row), QString::fromLatin1(c.shown));
        if (c.refusal) {
            ASSERT_EQ(m_prompt->Texts().size(), 1);
            EXPECT_TRUE(m_prompt->Texts().first().contains(QString::fromLatin1(c.refusal)))
                << m_prompt->Texts().first().toStdString();
        } else {
            EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().value(0).toStdString();
        }
    }
}

TEST_F(ProgramReportTypingTest, LeavingTheReportWithARefusedTextTellsOnceAndKeepsTheValue)
{
    CReportGrid* grid = openReport();
    ASSERT_NE(grid, nullptr);
    m_doc->SetModifiedFlag(false);
    grid->GotoCell(kHumidity.col, kHumidity.row);
    type(grid, QStringLiteral("150"));
    ASSERT_TRUE(grid->IsEditing());
    tree().setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(grid->IsEditing());
    ASSERT_EQ(m_prompt->Texts().size(), 1) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_prompt->Texts().first().contains(QStringLiteral("from 0.0 % to 100.0 %")));
    EXPECT_EQ(grid->QuickGetText(kHumidity.col, kHumidity.row), QStringLiteral("50.0"));
    EXPECT_DOUBLE_EQ(m_doc->m_ReportInfo.m_dHumidity, 50.0);
    EXPECT_FALSE(m_doc->IsModified()) << "a refused text changes nothing";
}

} // namespace
} // namespace vt::programtest
