#pragma once
// The frame of one project window in the main frame's MDI area. It holds the view and
// remembers, in the window settings, whether the user last maximised a project window
// (m_nWindowSize 2) or restored one (0); minimising changes nothing. Only the user's
// own maximise and restore in the windowed layout count, not the tabbed layout's.
#include <QMdiSubWindow>

struct CShellSettings;
class CView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(CShellSettings& shell, QWidget* pParent = nullptr);
    ~CChildFrame() override;

    // Makes the view the frame's widget; pView is also a CView.
    void SetView(QWidget* pView);
    CView* GetView() const { return m_pView; }
    QWidget* GetViewWidget() const { return widget(); }

    // While one lives, the MDI area rearranges its windows: their state changes are not
    // the user's.
    class CLayoutChange {
    public:
        CLayoutChange() { ++s_nLayoutChanges; }
        ~CLayoutChange() { --s_nLayoutChanges; }
        CLayoutChange(const CLayoutChange&) = delete;
        CLayoutChange& operator=(const CLayoutChange&) = delete;
    };

    // Shows the frame as a new project window: maximised in the windowed layout when a
    // project window was last maximised.
    void ActivateFrame();

protected:
    void changeEvent(QEvent* event) override;
    // A frame brought to the top of the area becomes its active window (its tab).
    bool event(QEvent* event) override;

private:
    bool isWindowedLayout() const;

    CShellSettings& m_shell;
    CView* m_pView = nullptr;
    static int s_nLayoutChanges;
};
