#include "analysis/app/shell/application/CVantoraCommandLine.h"

namespace {
// The upper-cased word of a switch, "" for any other argument.
QString switchWord(const QString& arg)
{
    if (arg.size() < 2 || (arg.front() != QLatin1Char('/') && arg.front() != QLatin1Char('-')))
        return QString();
    return arg.mid(1).toUpper();
}
} // namespace

CVantoraCommandLine::CVantoraCommandLine(const QStringList& arguments)
{
    const QLatin1String autoSwitch("AUTO:");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Only the switch is upper-cased: on a file system that tells "Job.ini" from
        // "JOB.INI" the job runs the file it was given. A word inside a path
        // ("/jobs/regserver/a.ini") is no switch.
        const QString word = switchWord(arg);
        m_bUnregister |= word == QLatin1String("UNREGSERVER");
        m_bRegister |= word == QLatin1String("REGSERVER");
        m_bEmbedding |= word == QLatin1String("EMBEDDING") || word == QLatin1String("AUTOMATION");
        if (word.startsWith(autoSwitch)) {
            m_sAutoFile = arg.mid(1 + autoSwitch.size());
            if (m_sAutoFile.isEmpty() && i + 1 < arguments.size())
                m_sAutoFile = arguments[++i];
        }
    }
    if (m_bUnregister)
        m_bRegister = false;
}
