// Start-up showing, the saved layout and the orderly close of the program.
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "analysis/app/shell/frames/CMainFrame.h"
#include "analysis/app/workspace/CTreeDlg.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "platform/framework/profile/CProfile.h"

namespace {
const QString kGeometry = QStringLiteral("Geometry");
const QString kState = QStringLiteral("State");
const QString kTreeBarWidth = QStringLiteral("TreeBarWidth");
const QString kLayoutCheck = QStringLiteral("LayoutCheck");
QString section() { return QString::fromLatin1(CMainFrame::kLayoutSection); }

// Qt's readers of a window state trust its numbers (a damaged dock position in the state
// writes far outside its table), so only a layout whose check this program wrote with
// it is restored; a damaged or hand-edited one gives the default layout.
QString layoutCheck(const QByteArray& geometry, const QByteArray& state)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(geometry.size()));
    hash.addData(geometry);
    hash.addData(state);
    return QString::fromLatin1(hash.result().toHex().left(32));
}
} // namespace

void CMainFrame::ShowAtStartup()
{
    switch (m_app.GetShowMode()) {
    case CVantoraApp::showNormal:
        // Only a start by the user brings back the layout the user left.
        RestoreLayout();
        show();
        break;
    case CVantoraApp::showJobNormal:
        show();
        break;
    case CVantoraApp::showJobMinimized:
        setAttribute(Qt::WA_ShowWithoutActivating);
        showMinimized();
        break;
    }
}

void CMainFrame::SaveLayout()
{
    CProfile& profile = m_app.Profile();
    profile.BeginBatch();
    const QByteArray geometry = saveGeometry();
    const QByteArray state = saveState();
    profile.WriteProfileString(section(), kGeometry, QString::fromLatin1(geometry.toBase64()));
    profile.WriteProfileString(section(), kState, QString::fromLatin1(state.toBase64()));
    profile.WriteProfileString(section(), kLayoutCheck, layoutCheck(geometry, state));
    profile.WriteProfileInt(section(), kTreeBarWidth, m_wndTreeBar->GetBarWidth());
    profile.EndBatch();
}

bool CMainFrame::RestoreLayout()
{
    const CProfile& profile = m_app.Profile();
    const QByteArray geometry = QByteArray::fromBase64(profile.GetProfileString(section(), kGeometry).toLatin1());
    const QByteArray state = QByteArray::fromBase64(profile.GetProfileString(section(), kState).toLatin1());
    bool ok = false;
    const bool checked = profile.GetProfileString(section(), kLayoutCheck) == layoutCheck(geometry, state);
    if (checked && !geometry.isEmpty())
        ok = restoreGeometry(geometry);
    if (checked && !state.isEmpty())
        ok = restoreState(state) && ok;
    m_wndTreeBar->SetBarWidth(profile.GetProfileInt(section(), kTreeBarWidth, CTreeDlg::kDefaultWidth));
    return ok;
}

bool CMainFrame::OnClose()
{
    if (m_bClosed)
        return true;
    // A job asks nobody: it has saved what it could, and its close saves nothing more.
    if (!m_app.HasAutoJob() && !m_app.SaveModified())
        return false;
    // Also after a job, which only skipped its restore; a refused job writes nothing.
    if (!m_app.IsJobRefused())
        SaveLayout();
    hide();
    // The windows go before their projects.
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList())
        delete window;
    m_app.Projects().CloseAll();
    m_wndTreeBar->ClearTree();
    m_bClosed = true;
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (OnClose())
        event->accept();
    else
        event->ignore();
}
