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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "tests/common/TestSupport.h"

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

// An X server of its own, and xdotool to find and work the program's window.
class XServer {
public:
    XServer()
    {
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (m_xdotool.isEmpty() || xvfb.isEmpty())
            return;
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1600x1000x24")});
        // The server writes its display number once it takes clients.
        const QDeadlineTimer ready(20000);
        QByteArray number;
        while (!number.contains('\n') && !ready.hasExpired()
               && m_server.waitForReadyRead(int(qMax<qint64>(1, ready.remainingTime()))))
            number += m_server.readAllStandardOutput();
        if (number.contains('\n'))
            m_sName = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    }
    ~XServer()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
    bool IsValid() const { return !m_sName.isEmpty(); }
    const QString& Name() const { return m_sName; }

    // xdotool's output, trimmed; empty when it failed.
    QString Xdotool(const QStringList& arguments) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_sName);
        p.setProcessEnvironment(env);
        p.start(m_xdotool, arguments);
        if (!vt::test::waitForEnd(p, 20000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return vt::test::exitCodeOf(p) == 0 ? QString::fromLatin1(p.readAllStandardOutput()).trimmed() : QString();
    }

    // Whether the server still runs, and what it said, for a failure's message.
    QString Described()
    {
        return vt::test::describeEnd(m_server) + QStringLiteral(", said: ")
               + QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
    }
    // The windows shown on the display (menus among them).
    QStringList VisibleIds() const
    {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral(".")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int VisibleCount() const { return int(VisibleIds().size()); }
    // Their names, for a failure's message.
    QString VisibleWindows() const
    {
        QStringList names;
        for (const QString& id : VisibleIds())
            names.append(QLatin1Char('"') + Xdotool({QStringLiteral("getwindowname"), id}) + QLatin1Char('"'));
        return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
    }

private:
    QString m_xdotool;
    QProcess m_server;
    QString m_sName;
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
        struct Ender {
            QProcess& p;
            ~Ender()
            {
                if (p.state() != QProcess::NotRunning) {
                    p.kill();
                    p.waitForFinished(5000);
                }
            }
        } ender{vantora};
        QString window;
        QElapsedTimer waited;
        waited.start();
        const QDeadlineTimer shown(60000);
        // The pause between looks is a wait for the program's end: a program that ended
        // at its start is told at once, not after the whole bound.
        while (window.isEmpty() && vantora.state() == QProcess::Running && !shown.hasExpired()) {
            window = display.Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral("^Vantora")})
                         .section(QLatin1Char('\n'), 0, 0);
            if (window.isEmpty())
                vantora.waitForFinished(200);
        }
        ASSERT_FALSE(window.isEmpty()) << "no window after " << waited.elapsed() << " ms: "
                                       << "the program: " << vt::test::describeEnd(vantora).toStdString() << "; the display's visible windows: "
                                       << display.VisibleWindows().toStdString() << "; the X server "
                                       << display.Name().toStdString() << ": " << display.Described().toStdString()
                                       << "; standard error: "
                                       << QString::fromLocal8Bit(vantora.readAllStandardError()).toStdString();
        ASSERT_EQ(vantora.state(), QProcess::Running);
        const QString atStart = profileText();
        EXPECT_FALSE(atStart.contains(QStringLiteral("LayoutRestoring="))) << atStart.toStdString();
        if (c.goneAtStart) {
            EXPECT_FALSE(atStart.contains(QLatin1String(c.goneAtStart))) << atStart.toStdString();
        }

        // File > Exit, by its keys: Alt+F, and X once the menu shows (a window of its own).
        display.Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        const int before = display.VisibleCount();
        display.Xdotool({QStringLiteral("key"), QStringLiteral("alt+f")});
        const QDeadlineTimer menu(30000);
        while (display.VisibleCount() <= before && !menu.hasExpired())
            QThread::msleep(50);
        display.Xdotool({QStringLiteral("key"), QStringLiteral("x")});
        ASSERT_TRUE(vt::test::waitForEnd(vantora, 60000)) << "File > Exit did not end the program";
        EXPECT_EQ(vt::test::exitCodeOf(vantora), 0) << vt::test::describeEnd(vantora).toStdString();
        const QString atEnd = profileText();
        for (const char* entry : {"TreeBarArea=Left", "ToolBarArea=Top", "ToolBarShown=1", "StatusBarShown=1"})
            EXPECT_TRUE(atEnd.contains(QLatin1String(entry))) << entry << "\n" << atEnd.toStdString();
        for (const char* entry : {"State=", "LayoutCheck=", "LayoutRestoring="})
            EXPECT_FALSE(atEnd.contains(QLatin1String(entry))) << entry << "\n" << atEnd.toStdString();
    }
}

} // namespace
