#pragma once
// Small helpers shared by every test executable.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <QTemporaryDir>

class QProcess;

namespace vt::test {

// Sets the default locale for the lifetime of the object ("." or ",").
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale);
    ~LocaleGuard();
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;
private:
    QLocale m_previous;
};

// Makes a folder the user's home (HOME, and its .config for the user's folder
// settings) for the lifetime of the object.
class HomeGuard {
public:
    explicit HomeGuard(const QString& sHome);
    ~HomeGuard();
    HomeGuard(const HomeGuard&) = delete;
    HomeGuard& operator=(const HomeGuard&) = delete;
private:
    QByteArray m_home, m_config;
    bool m_bHadConfig = false;
};

// Keeps Qt's messages that start with sPrefix off standard error for the lifetime of the
// object, for a test that provokes them (a paint on a file that cannot be written); the
// others go on as before.
class QtMessageCatcher {
public:
    explicit QtMessageCatcher(const QString& sPrefix);
    ~QtMessageCatcher();
    QtMessageCatcher(const QtMessageCatcher&) = delete;
    QtMessageCatcher& operator=(const QtMessageCatcher&) = delete;
    const QStringList& Caught() const { return m_caught; }
private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QString m_sPrefix;
    QStringList m_caught;
    QtMessageHandler m_previous = nullptr;
    QtMessageCatcher* m_pOuter = nullptr;
};

// The offscreen platform's notes of the window-system features it lacks ("This plugin does
// not support raise()"): they say nothing of the code under test.
bool isOffscreenLimit(const QString& message);
// What a program run offscreen wrote to standard error, without those notes; a test
// passes it on to its own standard error, where a real complaint still shows.
void forwardStandardError(const QByteArray& text);

// The user's folders of one test process and of the programs it starts, made before
// anything reads them and removed at its end: a home of its own (HOME, with the XDG
// folder variables unset so that they follow it, and Qt's own settings in it) and a
// session folder private to the user (XDG_RUNTIME_DIR, without which Qt warns on
// standard error). What a test writes into the user's folders without naming its own
// (the file dialog's history, the programs' data folder, the lock of a program it
// starts) stays there, never among the real user's files or another test process's.
class ProcessFolders {
public:
    ProcessFolders();
    ProcessFolders(const ProcessFolders&) = delete;
    ProcessFolders& operator=(const ProcessFolders&) = delete;
private:
    QTemporaryDir m_dir;
};

// A locale whose decimal separator is ',' (German).
QLocale commaLocale();
// A locale whose decimal separator is '.' (English, US).
QLocale pointLocale();

// Folder under the build tree for files a test writes and wants to keep (images, PDFs);
// the environment's VT_TEST_ARTIFACTS names another.
QString artifactDir();

// Bytes from a string of hex digits; spaces are ignored ("FF FE 01").
QByteArray hex(const char* digits);

// A translation file in Qt's binary form (.qm) holding one message.
QByteArray translationFile(const QByteArray& context, const QByteArray& source, const QString& translation);

// Waits at most msecs for the process to end; whether it is not running afterwards. A
// process that ended before (reaped while an event loop ran, where waitForFinished says
// false) has ended; one that never started is not running either: exitCodeOf tells.
bool waitForEnd(QProcess& process, int msecs);
// The exit code of an ended process; -1 while it runs, when it did not start or crashed.
int exitCodeOf(const QProcess& process);
// How the process ended, for a failure message: "exit code 3", "crashed (signal 9)",
// "did not start: <reason>" or "still running".
QString describeEnd(const QProcess& process);

// Runs python3 with a script and arguments; returns the exit code, stdout in *out.
int runPython(const QString& script, const QStringList& args, QString* out = nullptr);

} // namespace vt::test
