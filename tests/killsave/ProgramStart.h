#pragma once
// A program of the installation started as its user starts it, offscreen, in a folder of
// its own: its home, profile and data there, its own session, "work" its working folder,
// and a font cache of its own: fontconfig rewrites a system cache that other processes
// found stale, so the program's count of renames and links (the killed-save tests kill
// it before the nth) would depend on what else runs on the machine.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vt::killsave {

// extra: variables set besides (a display for a program shown on one, XDG_RUNTIME_DIR for
// a login of its own).
inline void StartInFolder(QProcess& process, const QString& folder, const QString& session, const QString& program,
                          const QStringList& arguments, const QProcessEnvironment& extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    const QString fonts = QDir(folder).filePath(QStringLiteral("fontconfig"));
    if (QDir().mkpath(fonts + QStringLiteral("/cache")) && !QFile::exists(fonts + QStringLiteral("/fonts.conf"))) {
        QFile conf(fonts + QStringLiteral("/fonts.conf"));
        if (conf.open(QIODevice::WriteOnly))
            conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                       "  <dir>/usr/share/fonts</dir>\n  <dir>/usr/local/share/fonts</dir>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n  <cachedir>"
                       + QFile::encodeName(fonts) + "/cache</cachedir>\n</fontconfig>\n");
    }
    env.insert(QStringLiteral("FONTCONFIG_FILE"), fonts + QStringLiteral("/fonts.conf"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), QDir(folder).filePath(QStringLiteral("system")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(folder).filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_SESSION_ID"), session);
    env.insert(QStringLiteral("USER"), QStringLiteral("tester"));
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir(folder).filePath(QStringLiteral("work")));
    process.start(program, arguments);
}

} // namespace vt::killsave
