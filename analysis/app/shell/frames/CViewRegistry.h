#pragma once
// The project windows as the project document opens them: each view template makes its
// view in a new CChildFrame of the main frame's MDI area: the measurement tables, the
// comparison table, the test report (and comparison report) and the result tables; the
// comparison's Settings node runs the Multiplot Setup dialog. Tests may replace them.
#include <QHash>
#include <QPointer>

#include <functional>

#include "analysis/model/document/IViewRegistry.h"

class CChildFrame;
class CDocument;
class QMdiArea;
class QWidget;
struct CShellSettings;

class CViewRegistry : public IViewRegistry {
public:
    // Makes the view of a template for the project as a child of pFrame and joins it
    // to the project; the widget is also a CView. nullptr when it cannot be made.
    using ViewFactory = std::function<QWidget*(CVantoraDoc& doc, QWidget* pFrame)>;
    using SetupDialog = std::function<bool(CMultiplotSetupValues& values)>;

    CViewRegistry(QMdiArea& area, CShellSettings& shell);

    void SetViewFactory(ViewTemplate tmpl, ViewFactory factory);
    void SetMultiplotSetup(SetupDialog dialog) { m_setup = std::move(dialog); }

    bool OpenFrame(CVantoraDoc& doc, ViewTemplate tmpl, bool bShow) override;
    bool RunMultiplotSetup(CMultiplotSetupValues& values) override;
    bool BrowseForFolder(const QString& sTitle, QString* pPath) override;
    void Beep(int nFrequency, int nDuration) override;
    int GetBeepCount() const { return m_nBeeps; }

    // Closes every window of the document, before the document goes.
    static void CloseFramesOf(CDocument& doc);
    // Closes the windows whose project has gone.
    void CloseOrphanFrames();
    // The frame that holds the view widget, or nullptr.
    static CChildFrame* FrameOf(QWidget* pView);

private:
    QMdiArea& m_area;
    CShellSettings& m_shell;
    QHash<int, ViewFactory> m_factories;
    SetupDialog m_setup;
    int m_nBeeps = 0;
};
