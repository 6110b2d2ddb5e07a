#include "analysis/app/shell/frames/CHiddenFrame.h"

#include "analysis/app/shell/frames/CVantoraView.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/docview/CDocument.h"

CHiddenFrame::CHiddenFrame(CDocument& doc, CCmdTarget* pApplication)
{
    setObjectName(QStringLiteral("HiddenFrame"));
    // Even a show asked for by mistake puts nothing on the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    m_pView = new CVantoraView(pApplication, this);
    doc.AddView(m_pView);
}

CHiddenFrame::~CHiddenFrame()
{
    // The view leaves its project before the widgets go.
    delete m_pView;
}

void CHiddenFrame::ActivateFrame() { hide(); }

std::unique_ptr<IProjectFrame> CHiddenFrameFactory::CreateFrame(CVantoraDoc& doc)
{
    return std::make_unique<CHiddenFrame>(doc, m_pApplication);
}
