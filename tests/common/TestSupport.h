#pragma once
// Small helpers shared by every test executable.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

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

// A locale whose decimal separator is ',' (German).
QLocale commaLocale();
// A locale whose decimal separator is '.' (English, US).
QLocale pointLocale();

// Folder under the build tree for files a test writes and wants to keep (images, PDFs).
QString artifactDir();

// Bytes from a string of hex digits; spaces are ignored ("FF FE 01").
QByteArray hex(const char* digits);

// A translation file in Qt's binary form (.qm) holding one message.
QByteArray translationFile(const QByteArray& context, const QByteArray& source, const QString& translation);

// Runs python3 with a script and arguments; returns the exit code, stdout in *out.
int runPython(const QString& script, const QStringList& args, QString* out = nullptr);

} // namespace vt::test
