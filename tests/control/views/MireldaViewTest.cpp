// The form view: cursor band, band range, full scale and range, the live block, the
// channel arrangement, Copy and the printed page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPrinterInfo>
#include <QFile>
#include <QSpinBox>
#include <QTest>

#include <functional>

#include "control/views/CLiveGraph.h"
#include "control/views/CMireldaView.h"
#include "control/shell/MireldaCommands.h"
#include "tests/common/TestSupport.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace {

// Works the form view through its fields, handlers and live blocks and reads the result back from
// the document's cursor band, the application's display settings and the two graphs. These places
// hold the same state, so a change often has to be checked in more than one. On the x axis band n
// reaches from n to n + 1, which puts its cursor at n + 0.5. Live levels pass through OnLiveData()
// into m_Live1 and m_Live2, indexed by band, where -999 means no value.
class MireldaViewTest : public ct::MireldaFrameFixture {
protected:
    CMireldaView* view() const { return frame()->GetFormView(); }
};

TEST_F(MireldaViewTest, StartsFromTheSettings)
{
    app->SetLiveCursorBand(25);
    app->SetLiveFullScale(1, 110);
    app->SetLiveRange(1, 60);
    // The view takes over the settings in its initial update, so they have to be set before this
    // call.
    view()->OnInitialUpdate();
    EXPECT_EQ(doc()->m_nCursorBand, 25);
    EXPECT_DOUBLE_EQ(view()->m_Graph1->MainCursorX(), 25.5);
    // The lower end is full scale less range: 110 - 60 = 50.
    EXPECT_DOUBLE_EQ(view()->m_Graph1->YMin(), 50.0);
    EXPECT_DOUBLE_EQ(view()->m_Graph1->YMax(), 110.0);
    // At -10 the full-scale cursor lies below the axis, which runs from 50 to 110 here, so it is
    // out of view.
    EXPECT_DOUBLE_EQ(view()->m_Graph1->FsCursorY(), -10.0);
    EXPECT_EQ(view()->ScaleText(1), QStringLiteral("110 dB"));
    // The number is padded to three places, so that 60 lines up with 110.
    EXPECT_EQ(view()->RangeText(1), QStringLiteral(" 60 dB"));
    EXPECT_EQ(view()->LevelText(1), CMireldaView::DashesText());
    // The set-up's band range 13 to 40.
    EXPECT_DOUBLE_EQ(view()->m_Graph2->XMin(), 13.0);
    // The upper end is 41 because band 40 reaches from 40 to 41.
    EXPECT_DOUBLE_EQ(view()->m_Graph2->XMax(), 41.0);
}

TEST_F(MireldaViewTest, CursorBandIsRefusedOutsideTheScale)
{
    // The call returns 0 for a band it takes and -1 for one it refuses. The checks below show that
    // a refused band leaves the earlier one standing, in the document and in the settings.
    EXPECT_EQ(view()->SetCursorBand(31), 0);
    EXPECT_EQ(view()->SetCursorBand(-1), -1);
    EXPECT_EQ(view()->SetCursorBand(44), -1);
    EXPECT_EQ(doc()->m_nCursorBand, 31);
    EXPECT_EQ(app->GetDispSpl().m_nCursor, 31);
}

struct FrequencyCase {
    int band;
    const char* text;
};

class FrequencyTexts : public ::testing::TestWithParam<FrequencyCase> {};

// A band number is ten times the decimal logarithm of its frequency, rounded to the nominal value:
// band 31 gives about 1259 Hz, shown as 1.25 kHz. From band 30 on the unit is kHz. A second
// decimal appears only where it is needed.
TEST_P(FrequencyTexts, KiloHertzWithOneOrTwoDecimals)
{
    // The decimal separator comes from the locale, so it is pinned to the point here; otherwise
    // the result would hang on the machine.
    vt::test::LocaleGuard locale(vt::test::pointLocale());
    EXPECT_EQ(CMireldaView::FrequencyText(GetParam().band), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(MireldaView, FrequencyTexts,
                         ::testing::Values(FrequencyCase{31, "1.25 kHz"}, FrequencyCase{30, "1.0 kHz"},
                                           FrequencyCase{35, "3.15 kHz"}, FrequencyCase{41, "12.5 kHz"},
                                           FrequencyCase{15, "31.5 Hz"}, FrequencyCase{29, "800.0 Hz"},
                                           FrequencyCase{43, "20.0 kHz"}),
                         [](const ::testing::TestParamInfo<FrequencyCase>& info) {
                             return "Band" + std::to_string(info.param.band);
                         });

TEST_F(MireldaViewTest, TheFrequencyFollowsTheUsersDecimalSeparator)
{
    // The text is made when the cursor is set, so the locale has to be in place before that.
    vt::test::LocaleGuard locale(vt::test::commaLocale());
    view()->SetCursorBand(31);
    EXPECT_EQ(view()->m_FreqEdit->text(), QStringLiteral("1,25 kHz"));
}

TEST_F(MireldaViewTest, ABandRangeMovesACursorOutsideItToTheLowerBand)
{
    view()->SetCursorBand(10);
    view()->SetBandRange(13, 40);
    EXPECT_EQ(doc()->m_nCursorBand, 13);
    // Right on the upper band wraps to the lower one, left on the lower to the upper.
    view()->SetCursorBand(40);
    view()->OnGraphKey(Qt::Key_Right);
    EXPECT_EQ(doc()->m_nCursorBand, 13);
    view()->OnGraphKey(Qt::Key_Left);
    EXPECT_EQ(doc()->m_nCursorBand, 40);
    view()->OnBandSpin(false);
    EXPECT_EQ(doc()->m_nCursorBand, 39);
    // A dragged cursor stays within the range.
    view()->OnCursorChanged(42.7);
    // The position is cut down to its band and then held within the range: 42.7 is band 42 and
    // becomes 40, while 20.9 stays in band 20 and is not rounded up.
    EXPECT_EQ(doc()->m_nCursorBand, 40);
    view()->OnCursorChanged(20.9);
    EXPECT_EQ(doc()->m_nCursorBand, 20);
}

TEST_F(MireldaViewTest, ArrowKeysOnAGraphMoveTheCursor)
{
    view()->SetBandRange(13, 40);
    view()->SetCursorBand(20);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // The event goes to the graph widget, so this also covers the way from the widget to the view,
    // which direct calls of OnGraphKey() leave out.
    QApplication::sendEvent(view()->m_Graph2, &right);
    EXPECT_EQ(doc()->m_nCursorBand, 21);
}

TEST_F(MireldaViewTest, FullScaleAndRangeBoundEachOther)
{
    // The full scale goes first, because it is the upper bound of the range field.
    view()->m_Fullscale1Edit->setValue(120);
    view()->m_Range1Edit->setValue(80);
    EXPECT_DOUBLE_EQ(view()->m_Graph1->YMin(), 40.0);
    EXPECT_DOUBLE_EQ(view()->m_Graph1->YMax(), 120.0);
    view()->m_Range1Edit->setValue(60);
    EXPECT_DOUBLE_EQ(view()->m_Graph1->YMin(), 60.0);
    // The range is the least full scale and the full scale the greatest range, so the lower end of
    // the axis cannot fall below 0 dB.
    EXPECT_EQ(view()->m_Fullscale1Edit->minimum(), 60);
    EXPECT_EQ(view()->m_Range1Edit->maximum(), 120);
    EXPECT_EQ(app->GetDispSpl().m_nRange1, 60);
    view()->m_Fullscale1Edit->setValue(100);
    // A new full scale keeps the range of 60 and moves the lower end along: 100 - 60 = 40.
    EXPECT_DOUBLE_EQ(view()->m_Graph1->YMin(), 40.0);
    EXPECT_EQ(app->GetDispSpl().m_nFullScale1, 100);
    // Graph 2 is apart.
    EXPECT_DOUBLE_EQ(view()->m_Graph2->YMax(), 120.0);
}

// A scale typed key by key and ended with Enter or by leaving the field: a whole number of
// its bounds is taken, any other text is refused with its reason and the scale stays,
// where the field dropped each key that is no digit ("2.5" was 25 dB, "1e3" 13 dB).
TEST_F(MireldaViewTest, ATypedScaleIsTakenWholeOrRefusedWithItsReason)
{
    // This local object hides the fixture's prompts; the messages of this test are read from it.
    ct::ScriptedPrompts prompts;
    view()->m_Fullscale1Edit->setValue(120);
    view()->m_Range1Edit->setValue(80);
    // The cases run in order on the same field. The refused ones come first and so all expect the
    // starting value 80; a new case has to expect what the one before it left.
    const struct {
        const char* typed;
        bool tab; // the focus leaves, else Enter
        int range; // the range of graph 1 afterwards
        const char* message;
    } cases[] = {
        {"2.5", false, 80,
         "Range of graph 1: \"2.5\" is refused: the field takes whole numbers only, in digits without a separator; "
         "its values lie 1 dB to 120 dB. The field keeps its value."},
        {"1e3", false, 80,
         "Range of graph 1: \"1e3\" is refused: the values of this field lie 1 dB to 120 dB. The field keeps its "
         "value."},
        {"-5", true, 80,
         "Range of graph 1: \"-5\" is refused: the values of this field lie 1 dB to 120 dB. The field keeps its "
         "value."},
        {"6O", true, 80,
         "Range of graph 1: \"6O\" is refused: it is not a number. The field keeps its value."},
        {"60", false, 60, nullptr},
        {"50", true, 50, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.Clear();
        QSpinBox* range = view()->m_Range1Edit;
        range->setFocus(Qt::TabFocusReason);
        // Selects the old content, so that the typed keys replace it instead of being added to it.
        QTest::keyClick(range, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(range, QString::fromLatin1(c.typed));
        EXPECT_EQ(range->cleanText(), QString::fromLatin1(c.typed)) << "the field takes every key";
        if (c.tab) {
            // What the window sends the field when Tab takes the focus on.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            // The event is sent by hand, so the field sees the focus leave without another widget
            // having to take it.
            QApplication::sendEvent(range, &out);
        } else
            QTest::keyClick(range, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(range->value(), c.range);
        EXPECT_EQ(range->cleanText(), QString::number(c.range));
        EXPECT_EQ(app->GetDispSpl().m_nRange1, c.range);
        // With full scale fixed at 120, a refused entry leaves the lower end at 40, and the
        // accepted 60 moves it to 60.
        EXPECT_DOUBLE_EQ(view()->m_Graph1->YMin(), 120.0 - c.range);
        if (c.message) {
            EXPECT_EQ(prompts.Texts(), QStringList{QString::fromLatin1(c.message)});
        } else {
            EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(" | ").toStdString();
        }
    }
}

// The level arrays of a block count from its lower band, not from band 0: with a lower band of 13,
// m_dLevel1[1] belongs to band 14, and with 8, m_dLevel2[1] belongs to band 9. A channel count of
// 0 fills both channels here.
TEST_F(MireldaViewTest, TheLiveBlockFillsItsBandsOnly)
{
    LiveLevelData block;
    block.m_nChannels = 0;
    block.m_nLower1 = 13;
    block.m_nUpper1 = 15;
    block.m_nLower2 = 8;
    block.m_nUpper2 = 9;
    block.m_dLevel1[0] = 61.0;
    block.m_dLevel1[1] = 62.0;
    block.m_dLevel1[2] = 63.0;
    block.m_dLevel2[0] = 71.0;
    block.m_dLevel2[1] = 72.0;
    block.m_bOverload2 = true;
    block.m_bNewData = true;
    view()->SetCursorBand(14);
    view()->m_Live1[30] = 55.0f; // outside the block: kept
    EXPECT_EQ(view()->OnLiveData(block), 0);
    // OnLiveData() changes the block it is given: it clears the flag once the data is taken.
    EXPECT_FALSE(block.m_bNewData);
    EXPECT_FLOAT_EQ(view()->m_Live1[14], 62.0f);
    EXPECT_FLOAT_EQ(view()->m_Live1[30], 55.0f);
    EXPECT_FLOAT_EQ(view()->m_Live2[9], 72.0f);
    EXPECT_FALSE(view()->IsOverloadOn(1));
    EXPECT_TRUE(view()->IsOverloadOn(2));

    // A block of channel 1 only leaves channel 2 alone.
    block.m_nChannels = 1;
    // A value unlike the stored 72, so that it would show if the block still reached channel 2.
    block.m_dLevel2[1] = 10.0;
    view()->OnLiveData(block);
    EXPECT_FLOAT_EQ(view()->m_Live2[9], 72.0f);
}

TEST_F(MireldaViewTest, ANoValueAtTheCursorShowsDashesAndNoOverload)
{
    LiveLevelData block;
    block.m_nLower1 = 13;
    block.m_nUpper1 = 40;
    block.m_dLevel1.fill(70.0);
    // Index 17 is band 30, as the array starts at band 13.
    block.m_dLevel1[30 - 13] = -999.0;
    block.m_bOverload1 = true;
    view()->OnLiveData(block);
    view()->SetCursorBand(30);
    EXPECT_EQ(view()->LevelText(1), CMireldaView::DashesText());
    // The block does report an overload, but the lamp stays off as long as the cursor's band has
    // no value.
    EXPECT_FALSE(view()->IsOverloadOn(1));
    // Moving the cursor is enough to get the new text, since it is read from the stored levels
    // without another block.
    view()->SetCursorBand(29);
    EXPECT_EQ(view()->LevelText(1), QStringLiteral("70"));
}

// Paints what waits to be painted.
void settle()
{
    // Handling one round of events can post further ones, such as a repaint after a layout, so a
    // single pass may leave some waiting.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Counts the paint events of one widget.
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }
};

TEST_F(MireldaViewTest, AGraphRepaintsWhenWhatItShowsChangesAndOnlyThen)
{
    // A hidden widget gets no paint events, and the counts would stay at 0.
    frame()->show();
    CLiveGraph* graph = view()->m_Graph1;
    PaintCount count;
    graph->installEventFilter(&count);
    QVector<float> levels(graph->PlottedY().size(), 60.0f);
    const QVector<double> reference(10, 70.0);
    // The set function runs twice for each step: the first call must change what is shown and
    // repaint, the second brings the same values and must not.
    struct Step {
        const char* what;
        std::function<void()> set;
        std::function<bool()> shown;
    };
    // The steps work on one graph in turn, so each value has to differ from what the earlier steps
    // left, or its first call would rightly paint nothing.
    const Step steps[] = {
        {"x range", [&] { graph->SetXRange(10, 30); }, [&] { return graph->XMin() == 10 && graph->XMax() == 30; }},
        {"y range", [&] { graph->SetYRange(30, 100); }, [&] { return graph->YMin() == 30 && graph->YMax() == 100; }},
        {"y minimum", [&] { graph->SetYMinimum(35); }, [&] { return graph->YMin() == 35; }},
        {"main cursor", [&] { graph->SetMainCursor(20.5, 50); }, [&] { return graph->MainCursorX() == 20.5; }},
        {"full-scale cursor", [&] { graph->SetFsCursor(0, 95); }, [&] { return graph->FsCursorY() == 95; }},
        {"levels", [&] { graph->PlotY(levels); }, [&] { return graph->PlottedY() == levels; }},
        {"reference", [&] { graph->SetReference(reference, QStringLiteral("#01 Pump")); },
         [&] { return graph->Reference() == reference && graph->ReferenceTitle() == QStringLiteral("#01 Pump"); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Paints still waiting from the step before are used up first, so that they do not count
        // for this one.
        settle();
        count.paints = 0;
        step.set();
        settle();
        EXPECT_TRUE(step.shown());
        EXPECT_GT(count.paints, 0);
        count.paints = 0;
        step.set();
        settle();
        EXPECT_EQ(count.paints, 0);
    }
    // A level changed in place, in a vector that shared the plotted one, is a change.
    levels[3] = 61.0f;
    count.paints = 0;
    // Writing to levels gave it a buffer of its own, so the graph still holds 60 at index 3 and
    // can see the difference from 61.
    graph->PlotY(levels);
    settle();
    EXPECT_EQ(graph->PlottedY()[3], 61.0f);
    EXPECT_GT(count.paints, 0);
}

TEST_F(MireldaViewTest, TheOverloadLampLooksAsItsStateAtEveryChange)
{
    LiveLevelData block;
    block.m_nLower1 = 13;
    block.m_nUpper1 = 40;
    block.m_dLevel1.fill(70.0);
    const QString off = view()->m_Overload1->styleSheet();
    // The order covers switching on, staying on, switching off, staying off and switching on
    // again.
    for (bool on : {true, true, false, false, true}) {
        block.m_bOverload1 = on;
        view()->OnLiveData(block);
        EXPECT_EQ(view()->IsOverloadOn(1), on);
        EXPECT_EQ(view()->m_Overload1->styleSheet().contains(QStringLiteral("#d03020")), on);
        if (!on) {
            // Off must bring back exactly the first style sheet, so nothing may pile up from one
            // change to the next.
            EXPECT_EQ(view()->m_Overload1->styleSheet(), off);
        }
    }
}

// The setup is changed directly, and ArrangeGraphs() then brings the view in line with it. The
// levels are filled with 50 first, so that the emptying to -999 can be seen.
TEST_F(MireldaViewTest, ChannelTwoOnlyEmptiesTheUpperGraph)
{
    CMeasSetup& s = *doc()->m_pMeasSetup;
    s.SetActivateChannel(2);
    s.SetFullScale(110, 2);
    view()->m_Live1.fill(50.0f);
    view()->ArrangeGraphs();
    EXPECT_FLOAT_EQ(view()->m_Live1[20], -999.0f);
    EXPECT_EQ(view()->m_Graph1->PlottedY(), view()->m_Live1);
    // The full scale of 110 was set for channel 2 only, so graph 2 shows its cursor there and that
    // of graph 1 stays out of view at -10.
    EXPECT_DOUBLE_EQ(view()->m_Graph1->FsCursorY(), -10.0);
    EXPECT_DOUBLE_EQ(view()->m_Graph2->FsCursorY(), 110.0);
    EXPECT_EQ(view()->LevelText(1), CMireldaView::DashesText());
}

TEST_F(MireldaViewTest, CopyPutsTheGraphLastClickedOnTheClipboard)
{
    view()->m_Live2.fill(80.0f);
    view()->m_Graph2->PlotY(view()->m_Live2);
    // Copy takes the graph of the last click, so the click has to come before it.
    view()->OnGraphClicked(2);
    view()->OnEditCopy();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->data(QStringLiteral("image/svg+xml")).startsWith("<?xml"));
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    ASSERT_FALSE(image.isNull());
    // The graph is drawn again at the size found on the clipboard, so the test does not depend on
    // the size Copy chooses.
    EXPECT_EQ(image, view()->m_Graph2->ToImage(image.size()));
}

TEST_F(MireldaViewTest, ThePrintedPageHoldsBothGraphs)
{
    view()->m_Live1.fill(80.0f);
    view()->m_Graph1->PlotY(view()->m_Live1);
    QImage page(QSize(472, 496), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the page needs its white before the checks for
    // unpainted places mean anything.
    page.fill(Qt::white);
    QPainter painter(&page);
    view()->PrintPage(painter, QRectF(0, 0, 472, 496));
    // The painter has to finish before the page is saved and its pixels are read.
    painter.end();
    page.save(vt::test::artifactDir() + QStringLiteral("/mirelda-print.png"));
    // Both graph places are painted, the margin between them is not.
    EXPECT_NE(page.pixelColor(200, 150), QColor(Qt::white));
    EXPECT_NE(page.pixelColor(200, 360), QColor(Qt::white));
    // Row 259 lies in the gap between the two graphs, and column 10 to the left of them.
    EXPECT_EQ(page.pixelColor(200, 259), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(10, 150), QColor(Qt::white));
}

TEST_F(MireldaViewTest, WithoutAPrinterPrintWritesOnePdfFile)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed: printing would ask with the print dialog";
    const QString path = dir.filePath(QStringLiteral("graphs.pdf"));
    dialogs->answers = {path};
    // The tree is made the active view, so the print command has to reach the graphs from there
    // too.
    frame()->SetActiveView(frame()->GetLeftView());
    EXPECT_TRUE(frame()->ExecuteCommand(ID_FILE_PRINT));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // Cancelled: nothing is printed.
    dialogs->answers = {QString()};
    const QString other = dir.filePath(QStringLiteral("none.pdf"));
    frame()->ExecuteCommand(ID_FILE_PRINT);
    EXPECT_FALSE(QFile::exists(other));
}

} // namespace
