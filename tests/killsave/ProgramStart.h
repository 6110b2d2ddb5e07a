#pragma once
// A program of the installation started as its user starts it, offscreen, in a folder of
// its own: its home, profile and data there, its own session, "work" its working folder.
#include <QDir>
#include <QFile>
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
    // A font cache of its own: the machine's is shared with every other program, and the
    // locks that killed programs leave there change how many links each start makes.
    const QString fonts = QDir(folder).filePath(QStringLiteral("fonts.conf"));
    if (!QFile::exists(fonts)) {
        QFile conf(fonts);
        if (conf.open(QIODevice::WriteOnly))
            conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n<cachedir>%1</cachedir>\n"
                                      "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n")
                           .arg(QDir(folder).filePath(QStringLiteral("fontcache")).toHtmlEscaped())
                           .toUtf8());
    }
    env.insert(QStringLiteral("FONTCONFIG_FILE"), fonts);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir(folder).filePath(QStringLiteral("work")));
    process.start(program, arguments);
}

} // namespace vt::killsave
