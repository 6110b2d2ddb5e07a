// Print as a user meets it in the program's windows: the PDF's header and footer inside
// the printable area of an office printer; a print that cannot be written (full disk,
// read-only folder, a folder that is a file) reported with the file's name and the cause,
// the file before it kept; the progress window, whose Cancel stops a print or a Multiple
// Print and keeps the file before it; and a job, which prints without that window and
// fails on a print that fails.
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "analysis/reports/printing/CMultiplePrintDlg.h"
#include "analysis/reports/printing/CPrintProgressDlg.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"
#include "platform/meastool/CMeasSetup.h"
#include "tests/analysis/app/ProgramFixture.h"
#include "tests/analysis/reports/PdfFixture.h"
#include "tests/common/FaultyFolders.h"

using namespace vt::printtest;

namespace vt::programtest {
namespace {

constexpr double kPdfPointsPerMm = 72 / 25.4;
const QByteArray kEarlierPrint = "%PDF-1.4 the print made before\n";

QByteArray printedBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void writeEarlierPrint(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A left click on the button, as the mouse gives it.
void clickButton(QPushButton* button)
{
    const QPointF at = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

// Counts the progress windows shown while it lives.
class ProgressShows : public QObject {
public:
    ProgressShows() { qApp->installEventFilter(this); }
    ~ProgressShows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<CPrintProgressDlg*>(object))
            ++m_nShown;
        return false;
    }
    int m_nShown = 0;
};

// Presses Cancel in the progress window once it shows page nPage, and keeps the page
// texts it showed and its other texts at that page. The window takes its events between
// two pages, when the timer looks.
class CancelAtPage {
public:
    explicit CancelAtPage(int nPage) : m_sPage(QStringLiteral("Now printing page %1").arg(nPage))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }
    QStringList m_pages;
    QStringList m_labels;
    // The whole text that a label keeps in its tooltip, and the text it shows.
    QMap<QString, QString> m_shortened;
    bool m_bPressed = false;

private:
    void look()
    {
        auto* dialog = qobject_cast<CPrintProgressDlg*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || m_bPressed)
            return;
        if (!m_pages.contains(dialog->PageText()))
            m_pages.append(dialog->PageText());
        if (dialog->PageText() != m_sPage)
            return;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            m_labels.append(label->text());
            if (!label->toolTip().isEmpty())
                m_shortened.insert(label->toolTip(), label->text());
        }
        m_bPressed = true;
        m_timer.stop();
        clickButton(dialog->CancelButton());
    }
    QString m_sPage;
    QTimer m_timer;
};

// Whether shown is whole, or whole's start and end around an ellipsis in its middle (the
// ellipsis character, or three dots in a font without it).
bool showsWithItsMiddleLeftOut(const QString& shown, const QString& whole)
{
    if (shown == whole)
        return true;
    for (const QString& ellipsis : {QString(QChar(0x2026)), QStringLiteral("...")}) {
        const qsizetype at = shown.indexOf(ellipsis);
        if (at < 0)
            continue;
        const QString head = shown.left(at);
        const QString tail = shown.mid(at + ellipsis.size());
        return !tail.isEmpty() && head.size() + tail.size() < whole.size() && whole.startsWith(head)
               && whole.endsWith(tail);
    }
    return false;
}

class PrintOutputTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_destination.m_sPath = Path(QStringLiteral("print.pdf"));
    }
    const QString& pdf() const { return m_destination.m_sPath; }

    // A project whose level table of twelve measurements prints on three landscape pages
    // and the legend page.
    CVantoraDoc& project(const QString& sTitle)
    {
        CVantoraDoc& doc = newProject(1, 2);
        doc.SetTitle(sTitle);
        for (int i = 0; i < 12; ++i)
            doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 80.0 + i), false);
        doc.Recalc(0);
        app().GetSettings().m_PageSetup_MeasTab.m_bPrintLegend = true;
        return doc;
    }
    // That project's table as the active window.
    void openTable() { ASSERT_NE(open(project(QStringLiteral("Pump A")), CVantoraDoc::LIST_SURFACE, 1), nullptr); }

    PdfDestination m_destination;
    // Installed before the program starts and removed after it has gone.
    ScopedPrintDestination m_installed{&m_destination};
};

TEST_F(PrintOutputTest, HeaderAndFooterPrintInsideAnOfficePrintersArea)
{
    openTable();
    CPageSetup& record = app().GetSettings().m_PageSetup_MeasTab;
    record.m_sHeaderLeft = QStringLiteral("HEADLEFT");
    record.m_sHeaderRight = QStringLiteral("HEADRIGHT");
    record.m_sFooterLeft = QStringLiteral("FOOTLEFT");
    record.m_sFooterRight = QStringLiteral("FOOTRIGHT");
    ASSERT_TRUE(run(ID_FILE_PRINT));
    ASSERT_EQ(PdfPages(pdf()), 4);

    const double edge = CPrintDestination::kPdfMargin * kPdfPointsPerMm;
    const double left = record.m_nLeftMargin * kPdfPointsPerMm;
    for (int page = 1; page <= 4; ++page) {
        const QSize paper = PdfPageSize(pdf(), page);
        const QRectF headLeft = PdfWordBox(pdf(), page, QStringLiteral("HEADLEFT"));
        const QRectF headRight = PdfWordBox(pdf(), page, QStringLiteral("HEADRIGHT"));
        const QRectF footLeft = PdfWordBox(pdf(), page, QStringLiteral("FOOTLEFT"));
        const QRectF footRight = PdfWordBox(pdf(), page, QStringLiteral("FOOTRIGHT"));
        for (const QRectF& box : {headLeft, headRight, footLeft, footRight})
            ASSERT_FALSE(box.isEmpty()) << page;
        // The header's line 35 device units (0.7 mm) below the area's top, the footer's
        // standing on its bottom edge: both 5 mm inside the paper, where a printer prints.
        EXPECT_NEAR(headLeft.top(), edge + 0.74 * kPdfPointsPerMm, 1.0) << page;
        EXPECT_NEAR(footLeft.bottom(), paper.height() - edge, 1.0) << page;
        EXPECT_NEAR(headLeft.left(), edge + left, 1.0) << page;
        EXPECT_NEAR(footLeft.left(), edge + left, 1.0) << page;
        EXPECT_NEAR(headRight.right(), paper.width() - edge - 2 * kPdfPointsPerMm, 1.5) << page;
        EXPECT_NEAR(footRight.right(), paper.width() - edge - 2 * kPdfPointsPerMm, 1.5) << page;
    }
}

TEST_F(PrintOutputTest, AFailedWriteKeepsTheFileBeforeAndNamesTheFileAndTheCause)
{
    openTable();
    vt::test::FaultyFolders faulty;
    struct Case {
        QString path;
        QString cause;
        bool bBefore; // a file stands there before
    };
    QList<Case> cases;
    // Without root the full disk is /dev/full, written in place.
    cases.append({faulty.FullDisk(QStringLiteral("print.pdf")), QStringLiteral("not enough space"), faulty.Mounted()});
    if (const QString ro = faulty.ReadOnly(QStringLiteral("print.pdf")); !ro.isEmpty())
        cases.append({ro, QStringLiteral("Access to"), false});
    cases.append({faulty.UnderAFile(QStringLiteral("print.pdf")), QStringLiteral("invalid path"), false});
    for (const Case& c : cases) {
        if (c.bBefore) {
            faulty.Free(4096);
            writeEarlierPrint(c.path, kEarlierPrint);
            faulty.Fill();
        }
        const QStringList folder = QDir(QFileInfo(c.path).path()).entryList(QDir::Files | QDir::Hidden);
        m_destination.m_sPath = c.path;
        m_prompt->Clear();
        ASSERT_TRUE(run(ID_FILE_PRINT));
        const auto shown = m_prompt->Shown();
        ASSERT_EQ(shown.size(), 1) << "one message for the command, not one per chunk: " << c.path.toStdString();
        const QString text = shown[0].m_message.m_sText;
        EXPECT_TRUE(shown[0].m_message.IsError());
        EXPECT_TRUE(text.contains(c.path)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.cause)) << text.toStdString();
        if (c.bBefore) {
            EXPECT_EQ(printedBytes(c.path), kEarlierPrint) << "the print before stays whole";
            EXPECT_EQ(QDir(QFileInfo(c.path).path()).entryList(QDir::Files | QDir::Hidden), folder)
                << "and nothing is left beside it";
        }
    }
}

TEST_F(PrintOutputTest, CancelInTheProgressWindowStopsThePrintAndKeepsTheFileBefore)
{
    openTable();
    writeEarlierPrint(pdf(), kEarlierPrint);
    ProgressShows shows;
    CancelAtPage cancel(2);
    ASSERT_TRUE(run(ID_FILE_PRINT));
    ASSERT_TRUE(cancel.m_bPressed);
    EXPECT_EQ(cancel.m_pages, (QStringList{QStringLiteral("Now printing page 1"), QStringLiteral("Now printing page 2")}));
    const QStringList& labels = cancel.m_labels;
    EXPECT_TRUE(labels.contains(QStringLiteral("Pump A - Surface data"))) << labels.join(QLatin1Char('|')).toStdString();
    // The file printed into, its middle left out where it is longer than the window is wide.
    ASSERT_TRUE(cancel.m_shortened.contains(pdf())) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(showsWithItsMiddleLeftOut(cancel.m_shortened.value(pdf()), pdf()))
        << cancel.m_shortened.value(pdf()).toStdString();
    EXPECT_EQ(printedBytes(pdf()), kEarlierPrint) << "a cancelled print leaves the file before it";
    EXPECT_TRUE(m_prompt->Shown().isEmpty()) << "Cancel is no failure";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window has gone";
    EXPECT_EQ(m_destination.m_nChoices, 1) << "no later chunk or the legend page asks again";

    // The next print runs whole.
    ASSERT_TRUE(run(ID_FILE_PRINT));
    EXPECT_EQ(PdfPages(pdf()), 4);
    EXPECT_EQ(shows.m_nShown, 2);
}

// Multiple Print prints every view into one document under one progress window; its
// Cancel ends the whole command, and the windows open before come back.
TEST_F(PrintOutputTest, CancelEndsAMultiplePrintAndTheWindowsComeBack)
{
    CVantoraDoc& pump = project(QStringLiteral("Pump A"));
    CVantoraDoc& fan = project(QStringLiteral("Fan B"));
    ASSERT_NE(open(fan, CVantoraDoc::VIEW_RESULT), nullptr);
    ASSERT_NE(open(pump, CVantoraDoc::LIST_SURFACE, 1), nullptr);
    const QMap<UINT, bool> pumpBefore = windowsOf(pump);
    const QMap<UINT, bool> fanBefore = windowsOf(fan);
    writeEarlierPrint(pdf(), kEarlierPrint);
    const CMultiplePrintDlg::Runner previous = CMultiplePrintDlg::SetRunner([](int* pSelection) {
        *pSelection = 1 << 0 | 1 << 6; // the test report and the surface data
        return true;
    });
    ProgressShows shows;
    CancelAtPage cancel(3); // the second page of Pump A's table
    ASSERT_TRUE(run(ID_FILE_MULTIPLE_PRINT));
    CMultiplePrintDlg::SetRunner(previous);

    ASSERT_TRUE(cancel.m_bPressed);
    EXPECT_TRUE(cancel.m_labels.contains(QStringLiteral("Pump A - Surface data")));
    EXPECT_EQ(shows.m_nShown, 1) << "one window for the command";
    EXPECT_EQ(printedBytes(pdf()), kEarlierPrint);
    EXPECT_TRUE(m_prompt->Shown().isEmpty());
    EXPECT_EQ(m_destination.m_nChoices, 1) << "Fan B's views do not print";
    EXPECT_EQ(windowsOf(pump), pumpBefore);
    EXPECT_EQ(windowsOf(fan), fanBefore);
}

TEST_F(PrintOutputTest, AJobPrintsWithoutTheProgressWindowAndAFailedPrintFailsIt)
{
    openTable();
    vt::test::FaultyFolders faulty;
    ProgressShows shows;
    QStringList lines;
    auto job = std::make_shared<CUnattendedPrompt>([&](const QString& line) { lines.append(line); });
    CPromptService::CScopedForm form(job);

    ASSERT_TRUE(run(ID_FILE_PRINT));
    EXPECT_EQ(PdfPages(pdf()), 4);
    EXPECT_FALSE(CPromptService::JobFailed());

    m_destination.m_sPath = faulty.FullDisk(QStringLiteral("print.pdf"));
    ASSERT_TRUE(run(ID_FILE_PRINT));
    EXPECT_TRUE(CPromptService::JobFailed()) << "the job ends with status 1";
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(m_destination.m_sPath)) << lines[0].toStdString();
    EXPECT_EQ(shows.m_nShown, 0) << "a job prints without a window";

    // The same print in the window shows it.
    m_destination.m_sPath = Path(QStringLiteral("print.pdf"));
    {
        CPromptService::CScopedForm window(m_prompt);
        ASSERT_TRUE(run(ID_FILE_PRINT));
    }
    EXPECT_EQ(shows.m_nShown, 1) << "one window for the command's four pages";
}

} // namespace
} // namespace vt::programtest
