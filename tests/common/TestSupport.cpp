/*
 * Test helpers that change process-wide state, run child processes and build byte data. The
 * locale, home and message-handler objects save the old state when constructed and put it back
 * when destroyed, so nested ones have to end in reverse order. ProcessFolders instead points the
 * environment at its temporary folder and does not put it back, so it has to outlive every use of
 * those folders. The Python runner relies on the wait and exit-code helpers, which judge a process
 * by its state.
 */
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtEndian>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace vt::test {

LocaleGuard::LocaleGuard(const QLocale& locale) : m_previous(QLocale())
{
    QLocale::setDefault(locale);
}

LocaleGuard::~LocaleGuard() { QLocale::setDefault(m_previous); }

// The flag is kept because qgetenv gives an empty array both for an unset variable and for one set
// to nothing.
HomeGuard::HomeGuard(const QString& sHome)
    : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")),
      m_bHadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("HOME", QFile::encodeName(sHome));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sHome + QStringLiteral("/.config")));
}

HomeGuard::~HomeGuard()
{
    qputenv("HOME", m_home);
    if (m_bHadConfig)
        qputenv("XDG_CONFIG_HOME", m_config);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

namespace {
// Innermost living catcher, head of a list linked through m_pOuter; the static handler has no
// object of its own and finds the catchers here.
QtMessageCatcher* g_catcher = nullptr;
} // namespace

QtMessageCatcher::QtMessageCatcher(const QString& sPrefix) : m_sPrefix(sPrefix), m_pOuter(g_catcher)
{
    // Registered before the handler goes in, so that the first message handled already finds this
    // catcher.
    g_catcher = this;
    m_previous = qInstallMessageHandler(&QtMessageCatcher::handle);
}

QtMessageCatcher::~QtMessageCatcher()
{
    qInstallMessageHandler(m_previous);
    g_catcher = m_pOuter;
}

void QtMessageCatcher::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Nested catchers: the innermost whose prefix fits keeps it, else the handler before them.
    QtMessageHandler next = nullptr;
    // A nested catcher's m_previous is handle itself. The walk goes on to the outermost catcher,
    // whose m_previous is the handler from before them all, so passing a message on does not call
    // back into this function.
    for (QtMessageCatcher* c = g_catcher; c; c = c->m_pOuter) {
        if (message.startsWith(c->m_sPrefix)) {
            c->m_caught.append(message);
            return;
        }
        next = c->m_previous;
    }
    if (next)
        next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool isOffscreenLimit(const QString& message)
{
    return message.startsWith(QLatin1String("This plugin does not support "));
}

void forwardStandardError(const QByteArray& text)
{
    // Text ending in a newline splits into a last empty part, which is dropped along with blank
    // lines.
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty() && !isOffscreenLimit(QString::fromLocal8Bit(line)))
            std::fprintf(stderr, "%s\n", line.constData());
}

ProcessFolders::ProcessFolders() : m_dir(QDir::tempPath() + QStringLiteral("/vt-test-XXXXXX"))
{
    // Without a temporary folder the environment and the settings paths stay as they were.
    if (!m_dir.isValid())
        return;
    const QString home = m_dir.filePath(QStringLiteral("home"));
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(home);
    // Qt takes only a folder of the user's own that nobody else may enter.
    ::mkdir(QFile::encodeName(runtime).constData(), 0700);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    // Qt keeps the folder of its settings from their first use on; a test's own home
    // (HomeGuard) comes and goes.
    const QString config = home + QStringLiteral("/.config");
    // Qt keeps a separate path for each format, so both are set.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
}

QLocale commaLocale() { return QLocale(QLocale::German, QLocale::Germany); }
QLocale pointLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }

QString artifactDir()
{
    // A whole-executable run beside ctest's runs of the same suites writes elsewhere.
    const QString other = qEnvironmentVariable("VT_TEST_ARTIFACTS");
    // A variable set to nothing counts as unset.
    const QString dir = other.isEmpty() ? QStringLiteral(VT_BINARY_DIR "/test-artifacts") : other;
    QDir().mkpath(dir);
    return dir;
}

QByteArray hex(const char* digits)
{
    QByteArray clean;
    for (const char* p = digits; *p; ++p)
        if (*p != ' ' && *p != '\n')
            clean.append(*p);
    return QByteArray::fromHex(clean);
}

bool waitForEnd(QProcess& process, int msecs)
{
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(msecs);
    return process.state() == QProcess::NotRunning;
}

int exitCodeOf(const QProcess& process)
{
    // A process that failed to start also reports a normal exit with code 0, so without the error
    // check it would pass for a success.
    if (process.state() != QProcess::NotRunning || process.error() == QProcess::FailedToStart
        || process.exitStatus() == QProcess::CrashExit)
        return -1;
    return process.exitCode();
}

QString describeEnd(const QProcess& process)
{
    if (process.state() != QProcess::NotRunning)
        return QStringLiteral("still running");
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("did not start: ") + process.errorString();
    // On Unix a crashed process's exit code is the signal that ended it.
    if (process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("crashed (signal %1)").arg(process.exitCode());
    return QStringLiteral("exit code %1").arg(process.exitCode());
}

int runPython(const QString& script, const QStringList& args, QString* out)
{
    QProcess p;
    // Debian's interpreter: the one the test packages are installed for.
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    // On a timeout the child is killed and reaped before p is destroyed, and *out stays untouched.
    if (!waitForEnd(p, 60000)) {
        p.kill();
        p.waitForFinished(5000);
        return -1;
    }
    // Standard error follows standard output, so a Python traceback reaches the caller too.
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return exitCodeOf(p);
}

namespace {
void appendBigEndian(QByteArray& bytes, quint32 value)
{
    char b[4];
    qToBigEndian(value, b);
    bytes.append(b, 4);
}
} // namespace

// Layout: magic, a hash section, then a message section, each section a tag byte, a big-endian
// byte length and its data. With context "C", source "Ab" and translation "Xy" the message takes 9
// + 7 + 6 + 1 = 23 bytes.
QByteArray translationFile(const QByteArray& context, const QByteArray& source, const QString& translation)
{
    static const unsigned char magic[16] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                            0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};
    QByteArray message;
    QByteArray text;
    // UTF-16, high byte first: U+00E4 becomes 00 E4. The length written below counts bytes, two
    // per unit.
    for (QChar c : translation) {
        text.append(char(c.unicode() >> 8));
        text.append(char(c.unicode() & 0xFF));
    }
    message.append(char(3)); // translation
    appendBigEndian(message, quint32(text.size()));
    message.append(text);
    message.append(char(6)); // source text
    appendBigEndian(message, quint32(source.size()));
    message.append(source);
    message.append(char(7)); // context
    appendBigEndian(message, quint32(context.size()));
    message.append(context);
    message.append(char(1)); // end
    // The ELF hash of the source text, by which Qt looks a message up. "Ab" gives 0x41, then 0x410
    // + 0x62 = 0x472. The top four bits are folded into the low byte and cleared, so the next
    // shift loses nothing.
    quint32 hash = 0;
    for (char c : source) {
        hash = (hash << 4) + uchar(c);
        const quint32 g = hash & 0xF0000000u;
        if (g)
            hash ^= g >> 24;
        hash &= ~g;
    }
    // Qt's lookup replaces a zero hash by 1 as well; an empty source ends here.
    if (!hash)
        hash = 1;
    QByteArray hashes;
    appendBigEndian(hashes, hash);
    // Offset of the message within the message section: 0, as the only one starts it.
    appendBigEndian(hashes, 0);

    QByteArray file(reinterpret_cast<const char*>(magic), sizeof magic);
    file.append(char(0x42)); // hashes
    appendBigEndian(file, quint32(hashes.size()));
    file.append(hashes);
    file.append(char(0x69)); // messages
    appendBigEndian(file, quint32(message.size()));
    file.append(message);
    return file;
}

} // namespace vt::test
