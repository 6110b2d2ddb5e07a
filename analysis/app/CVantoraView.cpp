/*
 * Forwards the multiple-print command to the application: the constructor maps the id to a
 * handler, which sends the same id on through OnCmdMsg, or does nothing without an application.
 */
#include "analysis/app/CVantoraView.h"

#include "analysis/reports/ViewCommands.h"

const CRuntimeClass CVantoraView::classCVantoraView = {"CVantoraView", 0, nullptr, &CView::classCView};

CVantoraView::CVantoraView(CCmdTarget* pApplication, QWidget* pParent) : QWidget(pParent), m_pApplication(pApplication)
{
    setObjectName(QStringLiteral("VantoraView"));
    MapCommand(ID_FILE_MULTIPLE_PRINT, [this] { OnFileMultiplePrint(); });
}

void CVantoraView::OnFileMultiplePrint()
{
    if (m_pApplication)
        m_pApplication->OnCmdMsg(ID_FILE_MULTIPLE_PRINT, CN_COMMAND, nullptr);
}
