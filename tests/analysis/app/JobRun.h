#pragma once
// A real unattended analysis: the vantora program with "/AUTO:<job>" as a process of its
// own, offscreen, in a folder of its own with its own home, profile and job.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStringList>

#include "tests/common/TestSupport.h"

namespace vt::jobtest {

// One folder per run: its own home, profile and job.
class JobRun {
public:
    explicit JobRun(const QString& root) : m_root(root)
    {
        QDir().mkpath(path(QStringLiteral("config/Quellmark")));
        QDir().mkpath(path(QStringLiteral("out")));
        write(profilePath(), "[Settings]\nm_sTemplateDir=" VT_BINARY_DIR "/templates\nm_nPopupWindow=0\nJobPauseScale=0\n");
    }

    QString path(const QString& name) const { return m_root + QLatin1Char('/') + name; }
    QString profilePath() const { return path(QStringLiteral("config/Quellmark/Vantora.ini")); }
    static bool write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every file and folder under the run's folder with its bytes ("/" for a folder),
    // but the data folder, which start-up makes for every run.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(m_root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(m_root).relativeFilePath(info.filePath());
            if (name == QLatin1String("data") || name.startsWith(QLatin1String("data/")))
                continue;
            all.insert(name, info.isDir() ? QByteArray("/") : read(info.filePath()));
        }
        return all;
    }

    // extra: variables that take the place of the run's own (another platform, PATH).
    void start(const QString& job, const QString& jobSwitch = QStringLiteral("/AUTO:"),
               const QProcessEnvironment& extra = QProcessEnvironment())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_root);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("system")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        env.insert(extra);
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_root);
        const QString program = QStringLiteral(VT_BINARY_DIR "/analysis/app/main/vantora");
        if (m_limits.isEmpty()) {
            m_process.start(program, {jobSwitch + job});
            return;
        }
        QString script;
        for (const QString& limit : m_limits)
            script += QStringLiteral("ulimit %1 && ").arg(limit);
        m_process.start(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), script + QStringLiteral("exec \"$0\" \"$1\""), program, jobSwitch + job});
    }
    // The resource limits the program runs under, each a switch of the shell's ulimit
    // with its value ("-v 2000000").
    void setLimits(const QStringList& limits) { m_limits = limits; }
    // The exit status, or -1 when the program did not end by the deadline, did not start
    // or crashed (the reason then ends the errors). A program that ended while a test's
    // event loop ran has its status too.
    int wait(const QDeadlineTimer& deadline)
    {
        if (!vt::test::waitForEnd(m_process, int(qMax<qint64>(1, deadline.remainingTime())))) {
            m_process.kill();
            m_process.waitForFinished(5000);
            m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
            m_errors += QStringLiteral("\n(the program did not end by the deadline)");
            return -1;
        }
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        const int status = vt::test::exitCodeOf(m_process);
        if (status < 0)
            m_errors += QStringLiteral("\n(the program ") + vt::test::describeEnd(m_process) + QLatin1Char(')');
        return status;
    }
    // Whether the running program wrote text to standard error by the deadline.
    bool waitForError(const QString& text, const QDeadlineTimer& deadline)
    {
        m_process.setReadChannel(QProcess::StandardError);
        // What the event loop already read waits in the process's buffer.
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        while (!m_errors.contains(text)) {
            if (deadline.hasExpired() || !m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
                m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
                return m_errors.contains(text);
            }
            m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        }
        return true;
    }
    qint64 pid() const { return m_process.processId(); }
    const QString& errors() const { return m_errors; }

private:
    QString m_root;
    QStringList m_limits;
    QProcess m_process;
    QString m_errors;
};

} // namespace vt::jobtest
