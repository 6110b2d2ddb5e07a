#pragma once
// A program of the installation started as its user starts it, offscreen, in a folder of
// its own: its home, profile and data there, its own session, "work" its working folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vt::killsave {

// The system's fonts with a font cache of the folder's own, read before the system's: a
// program killed while it wrote the system's cache, or other programs writing it at the
// same time, leave the font calls of these programs the same in every run.
inline QString FontConfigIn(const QString& folder)
{
    const QString conf = QDir(folder).filePath(QStringLiteral("fonts.conf"));
    if (!QFileInfo::exists(conf)) {
        QFile f(conf);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                   "<fontconfig>\n  <dir>/usr/share/fonts</dir>\n  <dir>/usr/local/share/fonts</dir>\n"
                                   "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                   "  <cachedir>%1</cachedir>\n  <cachedir>/var/cache/fontconfig</cachedir>\n</fontconfig>\n")
                        .arg(QDir(folder).filePath(QStringLiteral("fontcache")))
                        .toUtf8());
    }
    return conf;
}

inline void StartInFolder(QProcess& process, const QString& folder, const QString& session, const QString& program,
                          const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), FontConfigIn(folder));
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
