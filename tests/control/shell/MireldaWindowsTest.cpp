// Mirelda's windows at their sizes and on the screen, as its assembly builds them
// offscreen: the dialogs at their sizes in dialog units with whole captions, the running
// dialog at the frame's left edge and vertical middle, the window state kept when a
// second start brings the program forward, and Print Setup confirming a printer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QLocalSocket>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QWizard>

#include <atomic>
#include <functional>
#include <thread>

#include "control/measure/CMeasRunningDlg.h"
#include "control/shell/CInstanceGuard.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/shell/CMireldaProgram.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/MireldaCommands.h"
#include "control/views/CMireldaView.h"
#include "control/views/CWaitBoxDlg.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/framework/gui/CDialogUnits.h"
#include "platform/framework/gui/CPrinterSetupDlg.h"
#include "platform/instrument/CSocketServer.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "tests/control/ControlTestData.h"
#include "tests/common/ModalWatch.h"
#include "tests/control/MireldaFrameFixture.h"

using namespace mirelda;

namespace {

using testsupport::ModalWatch;

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type, int* pCount) : m_type(type), m_pCount(pCount)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++*m_pCount;
        return false;
    }

private:
    QEvent::Type m_type;
    int* m_pCount;
};

// At least cx x cy dialog units of the window's font, as far as the screen holds them,
// and wide enough for the caption.
void expectSize(const QWidget& w, int cx, int cy, const QString& caption = QString())
{
    const QSize room = w.screen()->availableGeometry().size() - QSize(8, 40);
    const QSize want = CDialogUnits::ToPixels(w.font(), cx, cy).boundedTo(room);
    EXPECT_GE(w.width(), want.width()) << w.windowTitle().toStdString();
    EXPECT_GE(w.height(), want.height()) << w.windowTitle().toStdString();
    EXPECT_GE(w.width(), CDialogUnits::CaptionWidth(w, caption)) << "whole caption " << w.windowTitle().toStdString();
}

// Mirelda's assembly started with a profile that names the instrument server listening on
// the socket path, the frame's pauses at 0 (a request time-out in ms where one is given).
std::unique_ptr<CMireldaProgram> startOnSocket(const QString& path, int requestTimeoutMs = 0)
{
    QFile profile(CAppFolders::UserProfileFile(QStringLiteral("Mirelda")));
    if (!QDir().mkpath(QFileInfo(profile).path()) || !profile.open(QIODevice::WriteOnly))
        return nullptr;
    profile.write("[Settings]\nm_sInstrumentServer=socket:" + QFile::encodeName(path) + "\n");
    profile.close();
    auto program = std::make_unique<CMireldaProgram>();
    program->App().m_sInstanceName = QUuid::createUuid().toString(QUuid::WithoutBraces);
    MainFrameTuning& t = program->App().m_FrameTuning;
    t.nReaderPauseMs = 0;
    t.nReconnectPauseMs = 0;
    if (requestTimeoutMs > 0)
        t.nRequestTimeoutMs = requestTimeoutMs;
    return program->Start({}) ? std::move(program) : nullptr;
}

class MireldaWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CAppFolders::SetRoot(dir.path());
        program = std::make_unique<CMireldaProgram>();
        program->App().m_sInstanceName = QUuid::createUuid().toString(QUuid::WithoutBraces);
        MainFrameTuning& t = program->App().m_FrameTuning;
        t.nReaderPauseMs = 0;
        t.nReconnectPauseMs = 0;
        t.nRequestTimeoutMs = 3000;
        ASSERT_TRUE(program->Start({}));
        frame = program->Frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(ct::waitUntil([this] { return !frame->IsProbing(); }));
    }
    void TearDown() override
    {
        if (program) {
            EXPECT_EQ(program->Quit(), 0);
        }
        program.reset();
        CAppFolders::SetRoot(QString());
    }
    // A second start of the program asks this one to come forward; back when the
    // request was handled and what it left queued has run.
    void secondStart()
    {
        CInstanceGuard* guard = program->App().InstanceGuard();
        ASSERT_NE(guard, nullptr);
        int handled = 0;
        // Connected after the program's own handler, so it runs after that.
        const QMetaObject::Connection seen =
            QObject::connect(guard, &CInstanceGuard::requestReceived, [&](const QString&) { ++handled; });
        std::atomic<bool> done{false};
        bool answered = false;
        std::thread later([&] {
            answered = CInstanceGuard::SendRequest(program->App().m_sInstanceName, QStringLiteral("show"), 10000);
            done = true;
        });
        const bool received = ct::waitUntil([&] { return done.load() && handled > 0; }, 20000);
        later.join();
        QObject::disconnect(seen);
        ASSERT_TRUE(answered);
        ASSERT_TRUE(received) << "the running program never had the request";
        // The window system's answers to the handler first, then what it queued.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    std::unique_ptr<CMireldaProgram> program;
    CMainFrame* frame = nullptr;
};

TEST_F(MireldaWindowsTest, DialogsOpenAtTheirSizesInDialogUnitsWithWholeCaptions)
{
    ct::ScriptedPrompts prompts;
    // The reader's box, as its first showing makes it.
    expectSize(frame->WaitBox(), 112, 34);

    {
        ModalWatch watch([](QWidget* w) { expectSize(*w, 220, 121); });
        EXPECT_TRUE(frame->ExecuteCommand(ID_RADIO_LINK_TEST));
        EXPECT_TRUE(watch.Seen()) << "Radio Link Test Panel";
    }
    {
        // Connected through the set-up assistant, finished as it stands.
        ModalWatch watch([](QWidget* w) { qobject_cast<QWizard*>(w)->button(QWizard::FinishButton)->click(); });
        EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_SETUP));
        ASSERT_TRUE(frame->IsConnected()) << prompts.Texts().join(" | ").toStdString();
    }
    {
        ModalWatch watch([](QWidget* w) { expectSize(*w, 219, 81); });
        EXPECT_TRUE(frame->ExecuteCommand(ID_CALIBRATION));
        EXPECT_TRUE(watch.Seen()) << "Microphone Sensitivity";
    }

    // The running dialog, with the caption each start gives it, at the frame's left edge
    // and vertical middle.
    frame->showNormal();
    frame->move(40, 30);
    QApplication::processEvents();
    ModalWatch watch([&](QWidget* w) {
        ASSERT_NE(qobject_cast<CMeasRunningDlg*>(w), nullptr);
        expectSize(*w, CMeasRunningDlg::kWidthDlu, CMeasRunningDlg::kHeightDlu,
                   QStringLiteral("Measurement running  88/88"));
        const QRect outer = frame->frameGeometry();
        EXPECT_EQ(w->pos(), QPoint(outer.left(), (outer.top() + outer.bottom()) / 2));
    });
    EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_START));
    EXPECT_TRUE(watch.Seen()) << "Measurement running";
}

// A second start brings Mirelda forward as it was: restored only from minimised, to the
// state it had before; in its normal state it stays where it is while whole on the
// screen, and comes back onto the screen otherwise.
TEST_F(MireldaWindowsTest, ASecondStartKeepsTheWindowStateAndTheWindowOnTheScreen)
{
    const QRect avail = frame->screen()->availableGeometry();
    struct Case {
        const char* name;
        std::function<void()> before;
        bool maximised;
    };
    const Case cases[] = {
        {"maximised", [&] { frame->showMaximized(); }, true},
        {"minimised from maximised",
         [&] {
             frame->showMaximized();
             frame->showMinimized();
         },
         true},
        {"minimised from normal",
         [&] {
             frame->showNormal();
             frame->showMinimized();
         },
         false},
        {"normal", [&] { frame->showNormal(); }, false},
        {"normal, above the screen",
         [&] {
             frame->showNormal();
             frame->move(avail.left() + 10, avail.top() - 60);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        QApplication::processEvents();
        const QPoint placed = frame->pos();
        secondStart();
        EXPECT_FALSE(frame->isMinimized());
        EXPECT_EQ(frame->isMaximized(), c.maximised);
        EXPECT_TRUE(frame->isVisible());
        if (!c.maximised) {
            const QRect outer = frame->frameGeometry();
            EXPECT_TRUE(avail.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                               << outer.height();
            if (avail.contains(QRect(placed, frame->frameGeometry().size()))) {
                EXPECT_EQ(frame->pos(), placed) << "a window on the screen stays where it is";
            }
        }
    }
}

// A server that takes the connection and never answers. While the program waits for it,
// at its start (the probe) and in Surface Mode, the wait box names it with the request's
// time-out and counts the seconds, and the window behind keeps painting; a close meanwhile
// waits for the end. Each wait ends with a message that names the server and its silence.
TEST(MireldaSilentServerTest, TheWaitBoxNamesTheServerAndTheWindowKeepsPainting)
{
    QTemporaryDir dir(QStringLiteral("/tmp/ms-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    CAppFolders::SetRoot(dir.path());
    // It takes every connection and reads nothing.
    const QString path = dir.filePath(QStringLiteral("silent"));
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(path));
    auto program = startOnSocket(path, 3000); // a request time-out in place of 120 s
    ASSERT_NE(program, nullptr);
    CMainFrame* frame = program->Frame();
    const QString named = QStringLiteral("Waiting for the instrument server on %1.\nEach request is given 3 s to be answered.")
                              .arg(path);

    EXPECT_TRUE(frame->IsProbing());
    EXPECT_FALSE(frame->IsCommandEnabled(ID_SURFACE_MODE));
    // The box is made when it is first shown.
    CWaitBoxDlg* box = nullptr;
    ASSERT_TRUE(ct::waitUntil(
        [&] {
            box = frame->findChild<CWaitBoxDlg*>();
            return (box && box->isVisible()) || !frame->IsProbing();
        },
        10000));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->Text(), named);
    // The probe's end says that the server did not answer.
    const QString late = QStringLiteral("The instrument server on %1 did not answer within 3 s.").arg(path);
    QStringList probeMessages;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            probeMessages.append(message->text());
            message->accept();
        }
    });
    answer.start();
    ASSERT_TRUE(ct::waitUntil([&] { return !frame->IsProbing() && !probeMessages.isEmpty(); }, 20000));
    answer.stop();
    EXPECT_EQ(probeMessages, QStringList({late}));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(frame->IsCommandEnabled(ID_SURFACE_MODE));

    // Surface Mode: the wizard finished as it stands, then the connect waits.
    struct Sample {
        QString text;
        QString waited;
        int paints;
    };
    QList<Sample> samples;
    QStringList messages;
    int paints = 0;
    bool closeAsked = false;
    bool stillOpen = false;
    const EventCounter counter(frame->GetFormView(), QEvent::Paint, &paints);
    QTimer look;
    look.setInterval(100);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* wizard = qobject_cast<QWizard*>(modal)) {
            wizard->button(QWizard::FinishButton)->click();
        } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
            messages.append(message->text());
            message->accept();
        } else if (box->isVisible()) {
            samples.append({box->Text(), box->Waited(), paints});
            frame->GetFormView()->update();
            if (samples.size() == 5) {
                closeAsked = true;
                frame->close();
                stillOpen = frame->isVisible();
            }
        }
    });
    look.start();
    EXPECT_TRUE(frame->ExecuteCommand(ID_SURFACE_MODE));
    look.stop();

    ASSERT_GE(samples.size(), 5) << "the window stood still while it waited";
    EXPECT_EQ(samples.first().text, named);
    QStringList waited;
    for (const Sample& sample : samples)
        if (!waited.contains(sample.waited))
            waited.append(sample.waited);
    EXPECT_GE(waited.size(), 2) << qPrintable(waited.join(" | "));
    EXPECT_GT(samples.last().paints, samples.first().paints);
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("Connection failed.\nCheck power supply, cabling, baud rate, etc.\n and try again.\n")
                           + late}));
    EXPECT_FALSE(frame->IsConnected());
    EXPECT_TRUE(closeAsked);
    EXPECT_TRUE(stillOpen);
    // The close asked for meanwhile comes now.
    EXPECT_TRUE(ct::waitUntil([&] { return !frame->isVisible(); }));
    silent.close();
    EXPECT_EQ(program->Quit(), 0);
    program.reset();
    CAppFolders::SetRoot(QString());
}

// File > Print Setup: the printer set-up of the printers the print system knows; OK
// sets the program's printer to the choice, Cancel keeps it.
TEST_F(MireldaWindowsTest, PrintSetupConfirmsThePrinterChoice)
{
    QPrinter* printer = program->App().Printer();
    printer->setPageSize(QPageSize(QPageSize::A4));
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ModalWatch watch([&](QWidget* w) {
            ASSERT_NE(dynamic_cast<CPrinterSetupDlg*>(w), nullptr);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Setup"));
            auto* box = w->findChild<QDialogButtonBox*>();
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->button(QDialogButtonBox::Ok), nullptr);
            auto* paper = w->findChild<QComboBox*>(QStringLiteral("paper"));
            ASSERT_NE(paper, nullptr);
            paper->setCurrentIndex(paper->findData(ok ? int(QPageSize::Letter) : int(QPageSize::A5)));
            box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_PRINT_SETUP));
        EXPECT_TRUE(watch.Seen());
        EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::Letter);
    }
}

// The instrument server (its own program) ends while a run started with Measurement >
// Start measures: the running dialog closed without a word. The run's end names the
// server and what it did.
TEST(MireldaServerEndTest, ARunWhoseServerEndsNamesTheServer)
{
    QTemporaryDir dir(QStringLiteral("/tmp/ms-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    CAppFolders::SetRoot(dir.path());
    const QString path = dir.filePath(QStringLiteral("instrument"));
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // "R" to every status request: the run measures until the server is gone.
    server.start(QStringLiteral(MIRELDA_INSTRUMENT_SERVER),
                 {QStringLiteral("--name"), path, QStringLiteral("--status-polls"), QString::number(1 << 30),
                  QStringLiteral("--delay"), QStringLiteral("0")});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(ct::waitUntil([&] {
        QLocalSocket probe;
        probe.connectToServer(CSocketServerFactory::SocketPath(path));
        return probe.waitForConnected(200);
    }, 20000));
    auto program = startOnSocket(path);
    ASSERT_NE(program, nullptr);
    CMainFrame* frame = program->Frame();
    ASSERT_TRUE(ct::waitUntil([&] { return !frame->IsProbing(); }, 30000));
    QStringList messages;
    bool killed = false;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* wizard = qobject_cast<QWizard*>(modal)) {
            wizard->button(QWizard::FinishButton)->click();
        } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
            messages.append(message->text());
            message->accept();
        } else if (auto* run = qobject_cast<CMeasRunningDlg*>(modal);
                   run && !killed && run->GetState() == CMeasRunningDlg::State::Measuring) {
            killed = true;
            server.kill();
            server.waitForFinished(5000);
        }
    });
    look.start();
    // Connected through the set-up assistant, finished as it stands; one measurement of
    // a second, no multiplexer.
    EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_SETUP));
    ASSERT_TRUE(frame->IsConnected()) << qPrintable(messages.join(" | "));
    program->Document()->m_pMeasSetup->SetMeasurementTime(1);
    program->Document()->m_pMeasSetup->SetNbrsOfMeas(1);
    program->Document()->m_pMuxSetup->m_nType = CMuxSetup::TYPE_NONE;
    program->Document()->m_pMuxSetup->m_nType2 = CMuxSetup::TYPE_NONE;
    EXPECT_TRUE(frame->ExecuteCommand(ID_MEASUREMENT_START));
    look.stop();
    EXPECT_TRUE(killed);
    EXPECT_EQ(messages, QStringList({QStringLiteral("The measurement ended without a measured data set.\n"
                                                    "The instrument server on %1 ended the connection.")
                                         .arg(path)}));
    EXPECT_EQ(program->Document()->GetCount(), 0);
    QFile::remove(path);
    program->Document()->SetModifiedFlag(false);
    EXPECT_EQ(program->Quit(), 0);
    program.reset();
    CAppFolders::SetRoot(QString());
}

} // namespace
