#include "platform/meastool/gui/CMeasToolWidgetWindows.h"

#include <QRect>

#include "platform/framework/prompts/PromptTypes.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/gui/CBoomSetupDlg.h"
#include "platform/meastool/gui/CConnectionDlg.h"
#include "platform/meastool/gui/CMuxSetupDlg.h"
#include "platform/meastool/gui/CPowTableWnd.h"
#include "platform/meastool/gui/CPowerWizard.h"

int CMeasToolWidgetWindows::DoPowerWizard(QWidget* pParent, CMeasSetup& setup, int page)
{
    CPowerWizard wizard(setup, page, pParent);
    if (wizard.exec() != QDialog::Accepted)
        return 1;
    setup = wizard.Result();
    return 0;
}

int CMeasToolWidgetWindows::DoConnection(QWidget* pParent, CMeasSetup& setup, CBoomSetup& boom, CMuxSetup& mux)
{
    CConnectionDlg dialog(setup, boom, mux, pParent);
    if (dialog.exec() != QDialog::Accepted)
        return 1;
    dialog.Apply(setup, boom, mux);
    return 0;
}

int CMeasToolWidgetWindows::ShowBoomSetup(QWidget* pParent, CBoomSetup& boom)
{
    CBoomSetupDlg dialog(boom, pParent);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    dialog.Apply(boom);
    return IDOK;
}

namespace {
// The outermost window above a widget: the program's main window.
QWidget* mainWindowAbove(QWidget* pWidget)
{
    QWidget* top = pWidget ? pWidget->window() : nullptr;
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    return top;
}
} // namespace

int CMeasToolWidgetWindows::ShowMuxSetup(QWidget* pParent, CMuxSetup& mux)
{
    CMuxSetupDlg dialog(mux, pParent);
    // Centred over the main window: a running measurement asks from its own small dialog
    // at the main window's left edge, where the set-up would open half off the screen.
    QWidget* main = mainWindowAbove(pParent);
    if (main && main != pParent->window()) {
        dialog.adjustSize();
        QRect place(QPoint(), dialog.size());
        place.moveCenter(main->frameGeometry().center());
        dialog.move(place.topLeft());
    }
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    dialog.Apply(mux);
    return IDOK;
}

int CMeasToolWidgetWindows::ShowPowTable(QWidget* pParent, QMeasCtrlData& data, bool bView)
{
    CPowTableWnd window(data, bView, pParent);
    const int result = window.exec();
    // Display settings changed in the window stay, whatever the answer.
    window.ApplyDisplay(data);
    return bView ? 1 : (result == QDialog::Accepted ? 1 : 0);
}
