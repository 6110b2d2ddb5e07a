// Vantora's windows at their sizes and on the screen: the dialogs open at their sizes in
// dialog units with their captions whole, Escape closes Corrections Set-up as Cancel
// does, Print Setup confirms a printer choice, a graph window lies on the screen and the
// file dialogs show their columns whole.
#include "tests/analysis/app/ProgramFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QWizard>

#include <algorithm>
#include <functional>

#include "analysis/app/options/COptionsSheet.h"
#include "analysis/app/shell/desktop/CQtFileDialogs.h"
#include "analysis/reports/ViewCommands.h"
#include "analysis/reports/printing/CPrintDestination.h"
#include "analysis/tables/correctionspectra/CCorrDialog.h"
#include "platform/grid/CUGEdit.h"
#include "platform/framework/gui/CDialogUnits.h"
#include "platform/framework/gui/CPrinterSetupDlg.h"
#include "platform/meastool/gui/CGraphWindow.h"
#include "platform/meastool/gui/CGraphWindows.h"
#include "tests/common/ModalWatch.h"
#include "tests/common/TestSupport.h"

namespace vt::programtest {
namespace {

using testsupport::ModalWatch;
using vt::doctest::levelSet;

// What a window of cx x cy dialog units must at least measure: its size, as far as the
// available screen holds it.
QSize least(const QWidget& w, int cx, int cy)
{
    const QSize units = CDialogUnits::ToPixels(w.font(), cx, cy);
    return units.boundedTo(w.screen()->availableGeometry().size() - QSize(8, 40));
}

class ProgramWindowsTest : public ProgramTest {};

TEST_F(ProgramWindowsTest, DialogsOpenAtTheirSizesInDialogUnitsWithWholeCaptions)
{
    CVantoraDoc& doc = newProject();
    CVantoraDoc& multiplot = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
    struct Case {
        const char* name;
        int cx, cy;
        std::function<void()> command;
        bool page; // a page of the window, not the window itself
    };
    const Case cases[] = {
        {"Corrections", 618, 365, [&] { EXPECT_TRUE(run(ID_CORRECTIONS_SETUP)); }, false},
        // Multiple Print and Page Setup are the commands of a view in front.
        {"Multiple Print", 225, 254,
         [&] {
             open(doc, CVantoraDoc::VIEW_TESTREPORT);
             EXPECT_TRUE(run(ID_FILE_MULTIPLE_PRINT));
         },
         false},
        {"Page Setup", 360, 207, [&] { EXPECT_TRUE(run(ID_FILE_PAGE_SETUP)); }, false},
        {"Frequency Range", 222, 121,
         [&] {
             select(at(doc, {}));
             EXPECT_TRUE(run(ID_FREQ_RANGE));
         },
         false},
        {"Multiplot Setup", 450, 375, [&] { multiplot.ShowView(CVantoraDoc::VIEW_SETTINGS, 0, true); }, false},
        {"Print Setup", 0, 0, [&] { EXPECT_TRUE(run(ID_FILE_PRINT_SETUP)); }, false},
        {"Options", 256, 101, [&] { EXPECT_TRUE(run(ID_OPTIONS)); }, true},
        {"Standard Setup", 300, 250, [&] { run(ID_FILE_NEW); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalWatch watch([&](QWidget* w) {
            QWidget* part = w;
            if (auto* sheet = qobject_cast<COptionsSheet*>(w))
                part = sheet->Tabs()->currentWidget();
            else if (auto* wizard = qobject_cast<QWizard*>(w))
                part = wizard->currentPage();
            ASSERT_NE(part, nullptr);
            const QSize want = least(*part, c.cx, c.cy);
            EXPECT_GE(part->width(), want.width());
            EXPECT_GE(part->height(), want.height());
            if (c.page) {
                EXPECT_GE(part->width(), CDialogUnits::ToPixels(part->font(), c.cx, 0).width() - 1);
            }
            if (!w->windowTitle().isEmpty()) {
                EXPECT_GE(w->width(), CDialogUnits::CaptionWidth(*w)) << "the caption is whole";
            }
            EXPECT_LE(w->width(), w->screen()->availableGeometry().width());
            EXPECT_LE(w->height(), w->screen()->availableGeometry().height());
        });
        c.command();
        EXPECT_TRUE(watch.Seen()) << c.name << " opened no window";
        EXPECT_FALSE(watch.TimedOut()) << c.name << " left a window open";
    }
}

// Escape in the correction table closes the dialog as Cancel does; inside an edit it
// only ends the edit.
TEST_F(ProgramWindowsTest, EscapeClosesCorrectionsSetUpAsCancelDoes)
{
    const QSpectrum before = app().GetSettings().m_aCorrSpec[0];
    auto key = [](CCorrGrid& grid, int qtKey, const QString& text = QString()) {
        QWidget* target = grid.IsEditing() ? static_cast<QWidget*>(static_cast<QPlainTextEdit*>(grid.GetEditCtrl()))
                                           : static_cast<QWidget*>(&grid);
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    };
    bool openAfterEditEscape = false;
    bool closedByEscape = false;
    ModalWatch watch([&](QWidget* w) {
        auto* dialog = qobject_cast<CCorrDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        CCorrGrid& grid = dialog->GetGrid();
        grid.GotoCell(1, 3);
        key(grid, Qt::Key_5, QStringLiteral("5"));
        ASSERT_TRUE(grid.IsEditing());
        key(grid, Qt::Key_Escape);
        openAfterEditEscape = dialog->isVisible() && !grid.IsEditing();
        key(grid, Qt::Key_5, QStringLiteral("5"));
        key(grid, Qt::Key_Down);
        key(grid, Qt::Key_Escape);
        closedByEscape = !dialog->isVisible() && dialog->result() == QDialog::Rejected;
    });
    EXPECT_TRUE(run(ID_CORRECTIONS_SETUP));
    EXPECT_TRUE(watch.Seen());
    EXPECT_TRUE(openAfterEditEscape);
    EXPECT_TRUE(closedByEscape);
    EXPECT_EQ(app().GetSettings().m_aCorrSpec[0].GetSpecLine(17), before.GetSpecLine(17)) << "nothing stored";
}

// File > Print Setup: a printer set-up of the printers the print system knows, whose OK
// makes the choice of later prints; Cancel keeps the choice.
TEST_F(ProgramWindowsTest, PrintSetupConfirmsThePrinterChoice)
{
    SetPrintDestination(nullptr);
    CPrintDestination::Choice() = CPrinterChoice();
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ModalWatch watch([&](QWidget* w) {
            auto* setup = dynamic_cast<CPrinterSetupDlg*>(w);
            ASSERT_NE(setup, nullptr);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Setup"));
            auto* box = w->findChild<QDialogButtonBox*>();
            ASSERT_NE(box, nullptr);
            QStringList texts;
            for (QAbstractButton* b : box->buttons())
                texts.append(b->text().remove(QLatin1Char('&')));
            EXPECT_TRUE(texts.contains(QStringLiteral("OK"))) << texts.join(',').toStdString();
            EXPECT_FALSE(texts.contains(QStringLiteral("Print")));
            auto* printer = w->findChild<QComboBox*>(QStringLiteral("printer"));
            ASSERT_NE(printer, nullptr);
            EXPECT_EQ(printer->count(), QPrinterInfo::availablePrinterNames().size() + 1) << "and the PDF file";
            auto* paper = w->findChild<QComboBox*>(QStringLiteral("paper"));
            ASSERT_NE(paper, nullptr);
            paper->setCurrentIndex(paper->findData(ok ? int(QPageSize::Letter) : int(QPageSize::A5)));
            box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        EXPECT_TRUE(run(ID_FILE_PRINT_SETUP));
        EXPECT_TRUE(watch.Seen());
        EXPECT_TRUE(CPrintDestination::Choice().bChosen);
        EXPECT_EQ(CPrintDestination::Choice().pageSize.id(), QPageSize::Letter);
    }
    CPrintDestination::Choice() = CPrinterChoice();
}

// A graph window opens over the middle of the main window, and when that stands low on
// the screen or by its edge, still whole on the available screen.
TEST_F(ProgramWindowsTest, AGraphWindowLiesOnTheScreen)
{
    const QRect avail = frame().screen()->availableGeometry();
    CVantoraDoc& doc = newProject();
    doc.AddMeasurement(levelSet(CMeasSetup::MODE_SURFACE, 60.0), false);
    doc.Recalc(CVantoraDoc::HINT_ALL);
    ASSERT_NE(open(doc, CVantoraDoc::LIST_SURFACE, 1), nullptr);
    // Where the main window stands; the graph window is wider, so by an edge it cannot
    // stand over the middle and moves only as far as the screen asks.
    const struct {
        const char* name;
        QRect frame;
    } cases[] = {
        {"low in the middle", QRect(avail.center().x() - 300, avail.bottom() - 200, 600, 150)},
        {"low by the left edge", QRect(avail.left() + 20, avail.bottom() - 200, 600, 150)},
        {"high by the right edge", QRect(avail.right() - 320, avail.top() + 10, 300, 150)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame().showNormal();
        frame().setGeometry(c.frame);
        QApplication::processEvents();
        ASSERT_TRUE(run(ID_PROPERTIES));
        const QList<CGraphWindow*> windows = m_program->GraphWindows().OpenWindows();
        ASSERT_EQ(windows.size(), 1);
        const QRect placed = windows.first()->frameGeometry();
        EXPECT_TRUE(avail.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                            << placed.height() << " on " << avail.width() << "x" << avail.height();
        const int centred = frame().frameGeometry().center().x() - placed.width() / 2;
        const int allowed = std::clamp(centred, avail.left(), avail.right() + 1 - placed.width());
        // A few pixels for the frame guessed before the window is shown.
        EXPECT_NEAR(placed.left(), allowed, 8) << "over the main window, as far as the screen lets it";
        m_program->GraphWindows().CloseAll();
    }
}

// The program's file dialogs open wide enough for their size and date columns.
TEST_F(ProgramWindowsTest, FileDialogsShowTheirColumnsWhole)
{
    QFile file(Path(QStringLiteral("Pump.vqa")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(86000, 'x'));
    file.close();
    CQtFileDialogs dialogs;
    SetFileDialogs(&dialogs);
    ModalWatch watch([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(m_dir.path());
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(tree, nullptr);
        dialog->setViewMode(QFileDialog::Detail);
        QHeaderView* header = tree->header();
        const QFontMetrics fm(tree->font());
        const QString size = QLocale::system().formattedDataSize(86000, 1, QLocale::DataSizeTraditionalFormat);
        EXPECT_GE(header->sectionSize(1), fm.horizontalAdvance(size) + fm.horizontalAdvance(QLatin1Char(' ')) * 2);
        const QString date = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        EXPECT_GE(header->sectionSize(3), fm.horizontalAdvance(date));
        int columns = 0;
        for (int s = 0; s < header->count(); ++s)
            columns += header->sectionSize(s);
        const int room = w->screen()->availableGeometry().width() - 40;
        EXPECT_TRUE(tree->viewport()->width() >= columns || w->width() >= room)
            << "every column in view, or the dialog as wide as the screen: " << w->width();
    });
    EXPECT_TRUE(run(ID_FILE_OPEN));
    EXPECT_TRUE(watch.Seen());
    SetFileDialogs(&m_dialogs);
}

} // namespace
} // namespace vt::programtest
