#pragma once
// A program of the installation started as its user starts it, offscreen, in a folder of
// its own: its home, profile and data there, its own session, "work" its working folder.
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vt::killsave {

inline void StartInFolder(QProcess& process, const QString& folder, const QString& session, const QString& program,
                          const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), QDir(folder).filePath(QStringLiteral("system")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(folder).filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_SESSION_ID"), session);
    env.insert(QStringLiteral("USER"), QStringLiteral("tester"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir(folder).filePath(QStringLiteral("work")));
    process.start(program, arguments);
}

} // namespace vt::killsave
