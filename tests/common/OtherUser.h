#pragma once
// Another user on the machine, for tests of what one user may do to another's files:
// user nobody, reached by root through setpriv.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace vt::test {

constexpr uid_t kOtherUser = 65534;

// Why no command can run as the other user here ("" when one can).
inline QString NoOtherUser()
{
    if (::geteuid() != 0)
        return QStringLiteral("not root: no second user can be had");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("no setpriv");
    return QString();
}

// Runs program with args as the other user; "" when it ended with 0, else what went wrong.
inline QString RunAsOtherUser(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=%1").arg(kOtherUser),
                                                   QStringLiteral("--regid=%1").arg(kOtherUser),
                                                   QStringLiteral("--clear-groups"), program} +
                                           args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 as user %2: %3").arg(program).arg(kOtherUser).arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString();
}

// A link at link to to, made by the other user.
inline QString LinkAsOtherUser(const QString& to, const QString& link)
{
    return RunAsOtherUser(QStringLiteral("ln"), {QStringLiteral("-s"), to, link});
}

} // namespace vt::test
