// The vantora program started offscreen: an unattended job that saves a project ends
// with status 0 after its pauses, one whose job file cannot be read with another status.
// Started by the user on a display of its own, it shows its window whatever layout its profile holds.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"

namespace {

class MainFrameSmokeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(program())) << "build the vantora target: " << program().toStdString();
        // The exported spreadsheet needs the generated templates.
        ASSERT_TRUE(QDir().mkpath(path("config/Quellmark")));
        write(path("config/Quellmark/Vantora.ini"),
              "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\n");
    }

    static QString program() { return QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora"); }
    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    static void write(const QString& file, const QByteArray& text)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), path("system"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        return env;
    }

    // Runs the program in the folder with its own profile; the exit status, or -1.
    int run(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(m_dir.path());
        process.start(program(), arguments);
        if (!vt::test::waitForEnd(process, 120000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        m_stderr = QString::fromLocal8Bit(process.readAllStandardError());
        return vt::test::exitCodeOf(process);
    }

    QString profileText() const
    {
        QFile f(path("config/Quellmark/Vantora.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_dir;
    QString m_stderr;
};

// Kills the program at the end of its scope when it still runs (a failed assertion).
struct Ender {
    QProcess& p;
    ~Ender()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
};

// An X server of its own, and xdotool to find and work the program's window.
class XServer {
public:
    XServer()
    {
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (!m_xdotool.isEmpty())
            m_display.emplace(QStringList{QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24")});
    }
    bool IsValid() const { return m_display && m_display->IsValid(); }
    bool Failed() const { return m_display && m_display->Failed(); }
    QString Refused() const { return m_display ? m_display->Refused() : QString(); }
    QString Name() const { return m_display ? m_display->Name() : QString(); }

    // xdotool's output, trimmed; empty when it failed.
    QString Xdotool(const QStringList& arguments) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), Name());
        p.setProcessEnvironment(env);
        p.start(m_xdotool, arguments);
        if (!vt::test::waitForEnd(p, 20000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return vt::test::exitCodeOf(p) == 0 ? QString::fromLatin1(p.readAllStandardOutput()).trimmed() : QString();
    }

    // The first shown window whose title matches the pattern, while program runs. The
    // pause between looks is a wait for the program's end: a program that ended at its
    // start is told at once, not after the whole bound.
    QString FindWindow(const QString& pattern, QProcess& program) const
    {
        QString window;
        const QDeadlineTimer shown(60000);
        while (window.isEmpty() && program.state() == QProcess::Running && !shown.hasExpired()) {
            window = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
                         .section(QLatin1Char('\n'), 0, 0);
            if (window.isEmpty())
                program.waitForFinished(200);
        }
        return window;
    }
    // Why no window was found, for a failure's message: the program's state, the
    // display's windows, the server's state and what the program wrote.
    QString NoWindow(QProcess& program)
    {
        return QStringLiteral("the program: ") + vt::test::describeEnd(program) + QStringLiteral("; the display's windows: ")
               + VisibleWindows() + QStringLiteral("; the X server ") + Name() + QStringLiteral(": ")
               + vt::test::describeEnd(m_display->Server()) + QStringLiteral(", said: ")
               + QString::fromLocal8Bit(m_display->Server().readAllStandardError()).trimmed() + QStringLiteral("; standard error: ")
               + QString::fromLocal8Bit(program.readAllStandardError());
    }
    // File > Exit, by its keys: Alt+F, and X once the menu shows (a window of its own).
    // The pause between looks is a wait for the program's end, as in FindWindow.
    void Exit(const QString& window, QProcess& program) const
    {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        const qsizetype before = VisibleIds().size();
        Xdotool({QStringLiteral("key"), QStringLiteral("alt+f")});
        const QDeadlineTimer menu(30000);
        while (VisibleIds().size() <= before && program.state() == QProcess::Running && !menu.hasExpired())
            program.waitForFinished(50);
        Xdotool({QStringLiteral("key"), QStringLiteral("x")});
    }
    // The windows shown on the display (menus among them).
    QStringList VisibleIds() const
    {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral(".")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Their names.
    QString VisibleWindows() const
    {
        QStringList names;
        for (const QString& id : VisibleIds())
            names.append(QLatin1Char('"') + Xdotool({QStringLiteral("getwindowname"), id}) + QLatin1Char('"'));
        return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
    }

private:
    QString m_xdotool;
    std::optional<vt::test::XvfbDisplay> m_display;
};

TEST_F(MainFrameSmokeTest, AJobSavesItsProjectAndEndsWithStatusZero)
{
    const QString save = path("Jobs/Pump.vqa");
    ASSERT_TRUE(QDir().mkpath(path("Jobs")));
    write(path("job.ini"), QStringLiteral("[Settings]\nm_sSaveFile=%1\n[Report]\nm_sClient=Pumpen AG\n").arg(save).toUtf8());

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run({QStringLiteral("/AUTO:") + path("job.ini")}), 0) << m_stderr.toStdString();
    // A profile that does not scale them keeps the job's three pauses of 2 s.
    EXPECT_GE(clock.elapsed(), 3 * 2000);
    EXPECT_TRUE(QFileInfo::exists(save));
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral(".001")));
    EXPECT_TRUE(QFileInfo::exists(save + QStringLiteral(".xlsx")));
    // The settings were written back at the end, with the layout of the windows: a job
    // only skips its restore.
    QFile profile(path("config/Quellmark/Vantora.ini"));
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    const QByteArray text = profile.readAll();
    EXPECT_TRUE(text.contains("m_bExactRating=1"));
    EXPECT_TRUE(text.contains("[Workspace]"));
    EXPECT_TRUE(text.contains("Geometry="));
}

TEST_F(MainFrameSmokeTest, AJobFileThatCannotBeReadFailsTheRun)
{
    EXPECT_NE(run({QStringLiteral("/AUTO:") + path("missing.ini")}), 0);
    EXPECT_TRUE(m_stderr.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << m_stderr.toStdString();
}

TEST_F(MainFrameSmokeTest, TheRegistrationSwitchEndsWithoutAWindow)
{
    EXPECT_EQ(run({QStringLiteral("/RegServer")}), 0) << m_stderr.toStdString();
}

// A profile whose layout no frame can take, or one whose last start ended while it was
// restoring the layout: started by the user, the program shows its window with the
// default layout, and File > Exit writes the layout it leaves as named values.
//  - the layout of an earlier version: Qt's state bytes with the check value that version
//    wrote for them, a dock position out of range that crashed every start;
//  - the mark of a start that ended while restoring: the layout it names is dropped at
//    once, before the window shows.
TEST_F(MainFrameSmokeTest, AStartedProgramShowsItsWindowWhateverLayoutItsProfileHolds)
{
    XServer display;
    ASSERT_FALSE(display.Failed()) << display.Refused().toStdString();
    if (!display.IsValid())
        GTEST_SKIP() << "needs Xvfb and xdotool for a display";
    QFile earlier(QStringLiteral(VT_SOURCE_DIR "/tests/analysis/app/shell/frames/dock-position-out-of-range.ini"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const struct {
        const char* name;
        QByteArray workspace;
        const char* goneAtStart; // an entry the start removed before the window showed
    } cases[] = {
        {"a layout of an earlier version", earlier.readAll(), nullptr},
        {"a start that ended while restoring",
         "[Workspace]\nTreeBarArea=Right\nToolBarShown=0\nLayoutRestoring=4242\n", "TreeBarArea="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(path("config/Quellmark/Vantora.ini"),
              "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\n" + c.workspace);
        QProcess vantora;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.Name());
        vantora.setProcessEnvironment(env);
        vantora.setWorkingDirectory(m_dir.path());
        vantora.start(program(), {});
        ASSERT_TRUE(vantora.waitForStarted(10000));
        const Ender ender{vantora};
        QElapsedTimer waited;
        waited.start();
        const QString window = display.FindWindow(QStringLiteral("^Vantora"), vantora);
        ASSERT_FALSE(window.isEmpty()) << "no window after " << waited.elapsed() << " ms: " << display.NoWindow(vantora).toStdString();
        ASSERT_EQ(vantora.state(), QProcess::Running);
        const QString atStart = profileText();
        EXPECT_FALSE(atStart.contains(QStringLiteral("LayoutRestoring="))) << atStart.toStdString();
        if (c.goneAtStart) {
            EXPECT_FALSE(atStart.contains(QLatin1String(c.goneAtStart))) << atStart.toStdString();
        }

        display.Exit(window, vantora);
        ASSERT_TRUE(vt::test::waitForEnd(vantora, 60000)) << "File > Exit did not end the program";
        EXPECT_EQ(vt::test::exitCodeOf(vantora), 0) << vt::test::describeEnd(vantora).toStdString();
        const QString atEnd = profileText();
        for (const char* entry : {"TreeBarArea=Left", "ToolBarArea=Top", "ToolBarShown=1", "StatusBarShown=1"})
            EXPECT_TRUE(atEnd.contains(QLatin1String(entry))) << entry << "\n" << atEnd.toStdString();
        for (const char* entry : {"State=", "LayoutCheck=", "LayoutRestoring="})
            EXPECT_FALSE(atEnd.contains(QLatin1String(entry))) << entry << "\n" << atEnd.toStdString();
    }
}

// The program started through python, which reports the peak memory of its child on the
// last line of its output ("maxrss <KB>").
const char* const kPeakScript = "import resource, subprocess, sys\n"
                                "rc = subprocess.call(sys.argv[1:])\n"
                                "sys.stdout.write('\\nmaxrss %d\\n' % resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n"
                                "sys.exit(rc)\n";

qint64 peakOf(QProcess& p)
{
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    const QString last = out.section(QLatin1Char('\n'), -1);
    return last.startsWith(QLatin1String("maxrss ")) ? last.mid(7).toLongLong() : -1;
}

// A floating tree bar stored at 20000 x 20000 with its title off the screen: every start
// took 1.6 GB for the bar's window, which could not be dragged back. The start stays
// within twice the peak memory of a start with the default layout, offscreen and on a
// display, and there the bar lies on the screen with its title.
TEST_F(MainFrameSmokeTest, AFloatingBarStoredBeyondTheScreenIsHeldToIt)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    ASSERT_FALSE(python.isEmpty());
    const QString firstWindow = QStringLiteral(VT_BINARY_DIR "/tools/startmeter/libvt_first_window.so");
    ASSERT_TRUE(QFileInfo::exists(firstWindow)) << "build the vt_first_window target";
    const QByteArray huge = "[Workspace]\nTreeBarArea=Floating\nTreeBarFloat=-720,-976,20000,20000\nTreeBarShown=1\n";
    XServer display;
    ASSERT_FALSE(display.Failed()) << display.Refused().toStdString();
    for (const bool bDisplay : {false, true}) {
        SCOPED_TRACE(bDisplay ? "on a display of 1600 x 1000" : "offscreen");
        if (bDisplay && !display.IsValid()) {
            std::printf("no Xvfb and xdotool: the start on a display is not tried\n");
            continue;
        }
        qint64 peak[2] = {-1, -1};
        for (int i = 0; i < 2; ++i) {
            write(path("config/Quellmark/Vantora.ini"),
                  "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\n" + (i == 1 ? huge : QByteArray()));
            QProcess vantora;
            QProcessEnvironment env = environment();
            if (bDisplay) {
                env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
                env.insert(QStringLiteral("DISPLAY"), display.Name());
            } else {
                // Offscreen nobody closes the window: the program ends once each window
                // it shows has painted.
                env.insert(QStringLiteral("LD_PRELOAD"), firstWindow);
                env.insert(QStringLiteral("VT_FIRST_WINDOW_ALL"), QStringLiteral("1"));
            }
            vantora.setProcessEnvironment(env);
            vantora.setWorkingDirectory(m_dir.path());
            vantora.start(python, {QStringLiteral("-c"), QString::fromLatin1(kPeakScript), program()});
            ASSERT_TRUE(vantora.waitForStarted(10000));
            const Ender ender{vantora};
            if (bDisplay) {
                const QString window = display.FindWindow(QStringLiteral("^Vantora"), vantora);
                ASSERT_FALSE(window.isEmpty()) << display.NoWindow(vantora).toStdString();
                if (i == 1) {
                    const QString bar = display.FindWindow(QStringLiteral("^My Workspace$"), vantora);
                    ASSERT_FALSE(bar.isEmpty());
                    // "Position: x,y (screen: 0)" and "Geometry: wxh"
                    const QString geometry = display.Xdotool({QStringLiteral("getwindowgeometry"), bar});
                    const QRegularExpressionMatch m =
                        QRegularExpression(QStringLiteral("Position: (-?\\d+),(-?\\d+).*Geometry: (\\d+)x(\\d+)"),
                                           QRegularExpression::DotMatchesEverythingOption)
                            .match(geometry);
                    ASSERT_TRUE(m.hasMatch()) << geometry.toStdString();
                    const QRect placed(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                       m.captured(4).toInt());
                    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(placed)) << geometry.toStdString();
                }
                display.Exit(window, vantora);
            }
            ASSERT_TRUE(vt::test::waitForEnd(vantora, 60000));
            EXPECT_EQ(vt::test::exitCodeOf(vantora), 0) << QString::fromLocal8Bit(vantora.readAllStandardError()).toStdString();
            peak[i] = peakOf(vantora);
            ASSERT_GT(peak[i], 0);
        }
        std::printf("peak memory of a start %s: %lld KB with the default layout, %lld KB with the stored bar\n",
                    bDisplay ? "on a display" : "offscreen", peak[0], peak[1]);
        EXPECT_LE(peak[1], 2 * peak[0]);
    }
}

} // namespace
