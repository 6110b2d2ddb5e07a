// Mirelda as its user walks it, against the simulated laboratory of a fresh profile:
//   mirelda_road <document.mqd>
// Measurement > Auto-Saving switched off; Configuration > Surface Mode with 10
// measurements (the ten positions of the room's hemisphere) of 1 s between 100 Hz and 10 kHz and no noise generator, Measurement >
// Start, each data set accepted in its window; Configuration > Background Mode with one
// measurement, Start, accepted; Configuration > Reverb. Mode as the wizard offers it,
// Start, the reverberation data set looked at and accepted; File > Save As. Every
// window is the program's own, answered by its widgets. Exit status 0 when every data
// set was stored and saved; what went wrong goes to stderr.
#include <QApplication>
#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUuid>
#include <QWizard>

#include <cstdio>

#include "control/document/CMireldaDoc.h"
#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/shell/CMireldaProgram.h"
#include "platform/framework/files/CAppFolders.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/gui/CGraphView.h"
#include "tests/system/RoadDriver.h"

using namespace mirelda;

namespace {

QStringList g_failures;

void fail(const QString& what) { g_failures.append(what); }

bool isWizardOn(QWidget* w, int page)
{
    auto* wizard = qobject_cast<QWizard*>(w);
    return wizard && w->objectName() == QLatin1String("CPowerWizard") && wizard->currentId() == page;
}

// The measurement set-up page of Surface or Background Mode: the fields a user sets.
road::ModalWatch::Handler measurementPage(int mode, int measurements)
{
    return [mode, measurements](QWidget* w) {
        if (!isWizardOn(w, 2))
            return false;
        if (road::child<QComboBox>(w, "mode")->currentData().toInt() != mode)
            fail(QStringLiteral("the mode command did not preset mode %1").arg(mode));
        bool ok = road::pick(w, "lowerBand", 20) && road::pick(w, "upperBand", 40) && road::pick(w, "noiseType", 3);
        auto* time = road::child<QSpinBox>(w, "measTime");
        auto* count = road::child<QSpinBox>(w, "repetitions");
        ok = ok && time && count;
        if (!ok) {
            fail(QStringLiteral("the measurement set-up page lacks a field"));
            return false;
        }
        time->setValue(1);
        count->setValue(measurements);
        road::clickLater(qobject_cast<QWizard*>(w)->button(QWizard::FinishButton));
        return true;
    };
}

// Reverb. Mode: the reverberation page finished as it stands (T30 and T20).
bool reverbPage(QWidget* w)
{
    if (!isWizardOn(w, 1))
        return false;
    road::clickLater(qobject_cast<QWizard*>(w)->button(QWizard::FinishButton));
    return true;
}

// The running dialog runs by itself.
bool runningDialog(QWidget* w) { return QLatin1String(w->metaObject()->className()).startsWith(QLatin1String("mirelda::CMeasRunning")); }

int g_accepted = 0;
int g_reverbWindows = 0;

// The accept window of a data set: a reverberation data set must show its times on the
// graph's axis; then Accept.
bool acceptWindow(QWidget* w)
{
    if (w->objectName() != QLatin1String("CPowTableWnd"))
        return false;
    for (CGraphView* graph : w->findChildren<CGraphView*>()) {
        const CGraphContent& c = graph->Content();
        if (c.Unit() != QLatin1String("s"))
            continue;
        ++g_reverbWindows;
        int shown = 0;
        for (const CGraphContent::Curve& curve : c.m_curves)
            for (double v : curve.m_values) {
                if (v <= -499.5)
                    continue;
                if (v < c.m_dAxisMin || v > c.m_dAxisMax)
                    fail(QStringLiteral("a reverberation time of %1 s lies off the axis %2 .. %3 s")
                             .arg(v)
                             .arg(c.m_dAxisMin)
                             .arg(c.m_dAxisMax));
                else
                    ++shown;
            }
        if (shown == 0)
            fail(QStringLiteral("the reverberation data set's graph shows no time"));
    }
    if (!road::press(w, "accept")) {
        fail(QStringLiteral("the data set's window has no Accept button"));
        return false;
    }
    ++g_accepted;
    return true;
}

bool step(CMainFrame& frame, const QString& menu, const QString& item)
{
    if (road::choose(frame, menu, item))
        return true;
    fail(menu + QStringLiteral(" > ") + item + QStringLiteral(" is not offered"));
    return false;
}

int report(road::ModalWatch& watch)
{
    for (const QString& t : watch.Unexpected())
        g_failures.append(QStringLiteral("window nobody expected: ") + t);
    for (const QString& f : g_failures)
        std::fprintf(stderr, "mirelda_road: %s\n", qPrintable(f));
    return g_failures.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless told otherwise (on a display the road can be watched).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirelda_road <document.mqd>\n");
        return 2;
    }
    const QString document = QString::fromLocal8Bit(argv[1]);
    road::Deadline deadline(240, "mirelda_road");
    QTemporaryDir root;
    CAppFolders::SetRoot(root.path());

    road::ModalWatch watch;
    watch.Always(runningDialog);
    watch.Always(acceptWindow);
    int status = 0;
    {
        CMireldaProgram program;
        program.App().m_sInstanceName = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The pauses between connections, shortened; the measurements take their time.
        program.App().m_FrameTuning.nReaderPauseMs = 0;
        program.App().m_FrameTuning.nReconnectPauseMs = 0;
        if (!program.Start({})) {
            std::fprintf(stderr, "mirelda_road: the program did not start\n");
            return 1;
        }
        CMainFrame& frame = *program.Frame();
        frame.show();
        CMireldaDoc& doc = *program.Document();
        // The commands that reach the instrument are there once the server answered.
        road::waitUntil([&] { return !frame.IsProbing(); }, 20000);

        if (!step(frame, QStringLiteral("Measurement"), QStringLiteral("Auto-Saving")))
            return report(watch);

        const struct {
            const char* item;
            road::ModalWatch::Handler page;
            int stored;
        } runs[] = {
            {"Surface Mode", measurementPage(CMeasSetup::MODE_SURFACE, 10), 10},
            {"Background Mode", measurementPage(CMeasSetup::MODE_BACKGROUND, 1), 11},
            {"Reverb. Mode", reverbPage, 12},
        };
        for (const auto& run : runs) {
            watch.Once(run.page);
            if (!step(frame, QStringLiteral("Configuration"), QString::fromLatin1(run.item)))
                return report(watch);
            if (!frame.IsConnected()) {
                fail(QStringLiteral("not connected after ") + QString::fromLatin1(run.item));
                return report(watch);
            }
            if (!step(frame, QStringLiteral("Measurement"), QStringLiteral("Start")))
                return report(watch);
            if (doc.GetCount() != run.stored) {
                fail(QStringLiteral("%1 data sets stored after %2, not %3")
                         .arg(doc.GetCount())
                         .arg(QString::fromLatin1(run.item))
                         .arg(run.stored));
                return report(watch);
            }
        }
        if (g_accepted != 12)
            fail(QStringLiteral("%1 data sets accepted, not 12").arg(g_accepted));
        if (g_reverbWindows == 0)
            fail(QStringLiteral("no accept window showed reverberation times"));

        watch.Once(road::fileDialog(document));
        if (!step(frame, QStringLiteral("File"), QStringLiteral("Save As")))
            return report(watch);
        road::waitUntil([&] { return !doc.IsModified(); }, 10000);
        if (doc.IsModified())
            fail(QStringLiteral("the document was not saved"));
        else if (!QFileInfo::exists(document))
            fail(QStringLiteral("the document was saved, but not as ") + document);
        status = program.Quit();
    }
    if (status != 0)
        fail(QStringLiteral("the program ended with %1").arg(status));
    return report(watch);
}
