#include "tests/common/TestSupport.h"

#include <QDir>
#include <QProcess>

namespace vt::test {

LocaleGuard::LocaleGuard(const QLocale& locale) : m_previous(QLocale())
{
    QLocale::setDefault(locale);
}

LocaleGuard::~LocaleGuard() { QLocale::setDefault(m_previous); }

QLocale commaLocale() { return QLocale(QLocale::German, QLocale::Germany); }
QLocale pointLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }

QString artifactDir()
{
    const QString dir = QStringLiteral(VT_BINARY_DIR "/test-artifacts");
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

int runPython(const QString& script, const QStringList& args, QString* out)
{
    QProcess p;
    // Debian's interpreter: the one the test packages are installed for.
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        return -1;
    }
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace vt::test
