/*
 * Sorts the arguments into three flags and two paths in a single pass, matching switches on an
 * upper-cased copy so that their case does not matter.
 */
#include "control/shell/CMireldaCommandLine.h"

namespace mirelda {

namespace {
bool isSwitch(const QString& arg) { return arg.size() > 1 && (arg[0] == QLatin1Char('-') || arg[0] == QLatin1Char('/')); }
} // namespace

CMireldaCommandLine::CMireldaCommandLine(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const QString word = isSwitch(arg) ? arg.mid(1).toUpper() : QString();
        if (word == QLatin1String("UNREGSERVER") || word == QLatin1String("UNREGISTER")) {
            m_bUnregister = true;
        } else if (word == QLatin1String("REGSERVER")) {
            m_bRegister = true;
        } else if (word == QLatin1String("EMBEDDING") || word == QLatin1String("AUTOMATION")) {
            m_bEmbedding = true;
        } else if (word.startsWith(QLatin1String("AUTO:"))) {
            // Cut from arg and not from word, which keeps the path's own case; 6 skips the switch
            // sign and "AUTO:", so "/AUTO:a.job" gives "a.job".
            m_sAutoFile = arg.mid(6);
            if (m_sAutoFile.isEmpty() && i + 1 < arguments.size())
                m_sAutoFile = arguments[++i];
        } else if (m_sFileName.isEmpty() && !arg.isEmpty()) {
            m_sFileName = arg;
        }
    }
}

} // namespace mirelda
