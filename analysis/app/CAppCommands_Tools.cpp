// Tools > Mirelda and Tools > Driftel: other programs of the installation, started as
// their own processes.
#include <QDir>

#include "analysis/app/CAppCommands.h"
#include "analysis/app/CExternalProgram.h"
#include "analysis/app/CVantoraApp.h"
#include "platform/framework/CProfile.h"

namespace {
const char* const kMirelda = "Mirelda";
const char* const kViewer = "Larchview";
} // namespace

// A folder set in m_sAppDir takes precedence; only when it is empty is the application asked for
// its own.
QString CAppCommands::appDir() const { return m_app.m_sAppDir.isEmpty() ? m_app.GetAppDir() : m_app.m_sAppDir; }

QString CAppCommands::MireldaPath() const { return CExternalProgram::Find(appDir(), QString::fromLatin1(kMirelda)); }

QString CAppCommands::ViewerPath() const
{
    const QString sNamed = m_app.Profile().GetProfileString(QStringLiteral("Settings"), QString::fromLatin1(kViewerEntry));
    // A path set in the profile wins over the search and is returned without a look at the disk,
    // so an entry that points nowhere does not fall back to the Larchview in the application
    // folder. Launch then reports the missing program.
    if (!sNamed.isEmpty())
        return QDir::fromNativeSeparators(sNamed);
    return CExternalProgram::Find(appDir(), QString::fromLatin1(kViewer));
}

void CAppCommands::OnToolsMirelda()
{
    // The program is given nothing; a second instance is Mirelda's own business.
    CExternalProgram::Launch(&m_launcher, MireldaPath(), {}, QStringLiteral("The program Mirelda is not installed."),
                             appDir() + QLatin1Char('/') + QString::fromLatin1(kMirelda));
}

void CAppCommands::OnToolsDriftel()
{
    // The viewer gets two arguments, the module name and "x". The last parameter is not started;
    // it only tells the user which path was looked for.
    CExternalProgram::Launch(&m_launcher, ViewerPath(), {QString::fromLatin1(kViewerModule), QStringLiteral("x")},
                             QStringLiteral("The data viewer Larchview is not available."),
                             appDir() + QLatin1Char('/') + QString::fromLatin1(kViewer));
}
