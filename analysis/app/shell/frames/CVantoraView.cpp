#include "analysis/app/shell/frames/CVantoraView.h"

#include "analysis/reports/printing/CViewPrinting.h"
#include "analysis/reports/printing/IPrintHost.h"
#include "analysis/reports/ViewCommands.h"

const CRuntimeClass CVantoraView::classCVantoraView = {"CVantoraView", 0, nullptr, &CView::classCView};

CVantoraView::CVantoraView(CCmdTarget* pApplication, QWidget* pParent) : QWidget(pParent), m_pApplication(pApplication)
{
    setObjectName(QStringLiteral("VantoraView"));
    MapCommand(ID_FILE_MULTIPLE_PRINT, [this] { OnFileMultiplePrint(); });
    // The view shows no content and holds no embedded item: its print, direct print and
    // preview take the command and print nothing, where a print of the view would ask
    // for a printer and put out a blank page.
    for (UINT nID : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
        MapCommand(nID, [] {});
}

void CVantoraView::OnFileMultiplePrint()
{
    // The application's Multiple Print, through the print host the program installed.
    if (GetPrintHost()->CanMultiplePrint())
        CViewPrinting::ForwardMultiplePrint();
    else if (m_pApplication)
        m_pApplication->OnCmdMsg(ID_FILE_MULTIPLE_PRINT, CN_COMMAND, nullptr);
}
