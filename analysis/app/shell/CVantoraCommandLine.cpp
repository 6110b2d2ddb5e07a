/*
 * Parses the arguments once, in the constructor. Switches are matched argument by argument, while
 * "/AUTO:" is looked for in the joined line, so a path split at its blanks comes together again.
 */
#include "analysis/app/shell/CVantoraCommandLine.h"

namespace {
bool isSwitch(const QString& upperArg, const char* word)
{
    return upperArg.size() > 1 && (upperArg.front() == QLatin1Char('/') || upperArg.front() == QLatin1Char('-'))
        && upperArg.mid(1) == QLatin1String(word);
}
} // namespace

CVantoraCommandLine::CVantoraCommandLine(const QStringList& arguments)
{
    m_sLine = arguments.join(QLatin1Char(' ')).toUpper();
    const QString autoSwitch = QStringLiteral("/AUTO:");
    for (const QString& arg : arguments) {
        const QString upper = arg.toUpper();
        // A word inside a path ("/jobs/regserver/a.ini") is no switch.
        m_bUnregister |= isSwitch(upper, "UNREGSERVER");
        m_bRegister |= isSwitch(upper, "REGSERVER");
        m_bEmbedding |= isSwitch(upper, "EMBEDDING") || isSwitch(upper, "AUTOMATION");
    }
    if (m_bUnregister)
        m_bRegister = false;
    // The arguments "/auto:c:\my" and "jobs\a.ini" give "C:\MY JOBS\A.INI".
    if (m_sLine.contains(autoSwitch)) {
        m_sAutoFile = m_sLine;
        m_sAutoFile.remove(autoSwitch);
    }
}
