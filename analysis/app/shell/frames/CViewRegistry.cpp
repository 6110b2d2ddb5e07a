/*
 * Opens and closes the MDI windows of a project. A hash maps each view template to a factory;
 * OpenFrame runs the factory inside a new CChildFrame, puts the frame into the area and then lets
 * the view load. Closing works the other way round, from a document's views up to the frames that
 * hold them, or from the area's windows down to views left without a document.
 */
#include "analysis/app/shell/frames/CViewRegistry.h"

#include <QApplication>
#include <QMdiArea>

#include "analysis/app/shell/frames/CChildFrame.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/appcontext/IFileDialogs.h"
// The grids before the views, whose getters need them complete.
#include "analysis/reports/comparison/CMultiplotReportGrid.h"
#include "analysis/reports/testreport/CReportGrid.h"
#include "platform/grid/CUGCtrl.h"
#include "analysis/reports/results/CResultView.h"
#include "analysis/reports/comparison/CMultiplotSetupDlg.h"
#include "analysis/reports/comparison/CMultiplotTabView.h"
#include "analysis/reports/testreport/CReportView.h"
#include "analysis/reports/tableview/CTabView.h"

namespace {
// The view joins the project before Create runs, so it is already among the project's views while
// it builds itself. A result other than 0 means failure.
template <typename View>
QWidget* makeView(CVantoraDoc& doc, QWidget* pFrame)
{
    auto* view = new View;
    doc.AddView(view);
    if (view->Create(pFrame) != 0) {
        delete view;
        return nullptr;
    }
    return view;
}
} // namespace

CViewRegistry::CViewRegistry(QMdiArea& area, CShellSettings& shell) : m_area(area), m_shell(shell)
{
    SetViewFactory(tmplTable, &makeView<CTabView>);
    SetViewFactory(tmplMultiplotTable, &makeView<CMultiplotTabView>);
    SetViewFactory(tmplTestReport, &makeView<CReportView>);
    SetViewFactory(tmplResult, &makeView<CResultView>);
    SetMultiplotSetup(&CMultiplotSetupDlg::Run);
}

void CViewRegistry::SetViewFactory(ViewTemplate tmpl, ViewFactory factory) { m_factories.insert(int(tmpl), std::move(factory)); }

bool CViewRegistry::OpenFrame(CVantoraDoc& doc, ViewTemplate tmpl, bool bShow)
{
    // A template without a factory yields an empty function, which tests false.
    const ViewFactory factory = m_factories.value(int(tmpl));
    if (!factory)
        return false;
    auto* frame = new CChildFrame(m_shell);
    QWidget* view = factory(doc, frame);
    if (!view) {
        // The frame is not in the area yet, so nothing else would delete it.
        delete frame;
        return false;
    }
    frame->SetView(view);
    m_area.addSubWindow(frame);
    if (CView* cview = frame->GetView())
        cview->OnInitialUpdate();
    if (bShow)
        frame->ActivateFrame();
    else
        frame->hide();
    return true;
}

bool CViewRegistry::RunMultiplotSetup(CMultiplotSetupValues& values) { return m_setup && m_setup(values); }

bool CViewRegistry::BrowseForFolder(const QString& sTitle, QString* pPath)
{
    IFileDialogs* dialogs = GetFileDialogs();
    return dialogs && pPath && dialogs->BrowseForFolder(sTitle, pPath);
}

void CViewRegistry::Beep(int, int)
{
    // The desktop has one warning sound; pitch and length are not ours to choose.
    ++m_nBeeps;
    QApplication::beep();
}

// The search starts at the widget itself, so a frame passed in is returned as its own frame.
CChildFrame* CViewRegistry::FrameOf(QWidget* pView)
{
    for (QWidget* w = pView; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CChildFrame*>(w))
            return frame;
    return nullptr;
}

void CViewRegistry::CloseFramesOf(CDocument& doc)
{
    // The loop runs over a copy, because deleting a frame changes the document's list. If one
    // frame holds two views, the second has gone with the first; its pointer is only compared with
    // the current list, not followed.
    const QList<CView*> views = doc.GetViews();
    for (CView* view : views) {
        if (!doc.GetViews().contains(view))
            continue; // went with a frame deleted before
        if (CChildFrame* frame = FrameOf(dynamic_cast<QWidget*>(view)))
            delete frame;
    }
}

// Frames are deleted at once, so this must not be called from a handler of such a frame.
void CViewRegistry::CloseOrphanFrames()
{
    const QList<QMdiSubWindow*> windows = m_area.subWindowList();
    for (QMdiSubWindow* window : windows) {
        auto* frame = qobject_cast<CChildFrame*>(window);
        if (frame && (!frame->GetView() || !frame->GetView()->GetDocument()))
            delete frame;
    }
}
