// Tools > Mirelda and Tools > Driftel: other programs of the installation, started as
// their own processes.
#include <QDir>

#include "analysis/app/shell/commands/CAppCommands.h"
#include "analysis/app/shell/desktop/CComError.h"
#include "analysis/app/shell/desktop/CExternalProgram.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "platform/framework/profile/CProfile.h"

namespace {
const char* const kMirelda = "Mirelda";
const char* const kViewer = "Larchview";
} // namespace

QString CAppCommands::appDir() const
{
    // The start folder wins whenever it is set; GetAppDir is only the fallback. Both programs are
    // looked up here, and their not-found messages name this folder.
    return m_app.StartAppDir().isEmpty() ? m_app.GetAppDir() : m_app.StartAppDir();
}

QString CAppCommands::MireldaPath() const { return CExternalProgram::Find(appDir(), QString::fromLatin1(kMirelda)); }

QString CAppCommands::ViewerPath() const
{
    const QString sNamed = m_app.Profile().GetProfileString(QStringLiteral("Settings"), QString::fromLatin1(kViewerEntry));
    // A profile entry is returned without checking that the file exists, so a wrong entry does not
    // fall back to Larchview. Start tests the path later and answers missing for it.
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
    const QString sPath = ViewerPath();
    QString sError;
    // Start is used instead of Launch because a failed start is reported here in the layout of a
    // COM error, while Launch would show its own plain message.
    switch (CExternalProgram::Start(&m_launcher, sPath, {QString::fromLatin1(kViewerModule), QStringLiteral("x")},
                                    &sError)) {
    case CExternalProgram::started: return;
    case CExternalProgram::missing:
        CExternalProgram::ReportMissing(QStringLiteral("The data viewer Larchview is not available."),
                                        sPath.isEmpty() ? appDir() + QLatin1Char('/') + QString::fromLatin1(kViewer)
                                                        : sPath);
        return;
    case CExternalProgram::failed: break;
    }
    // The viewer's start failed: reported as its COM start was, with the process's reason.
    CComError error;
    // The code is fixed, whatever the cause was. The meaning line still shows the real reason,
    // since Start fills sError on every failure and ComErrorMeaning prefers a system text to the
    // code.
    error.m_hr = kViewerStartFailed;
    error.m_sSystemText = sError;
    error.m_sSource = QDir::toNativeSeparators(sPath);
    error.m_sDescription = QStringLiteral("The data viewer could not be started.");
    DumpComError(error);
}
