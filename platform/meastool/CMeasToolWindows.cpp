/*
 * Hands out the installed windows, or a built-in form that cancels everything, so that callers get
 * a usable pointer without a null test.
 */
#include "platform/meastool/CMeasToolWindows.h"

#include <mutex>

#include "platform/framework/prompts/PromptTypes.h"

namespace {
class CCancellingWindows : public IMeasToolWindows {
public:
    int DoPowerWizard(QWidget*, CMeasSetup&, int) override { return 1; }
    int DoConnection(QWidget*, CMeasSetup&, CBoomSetup&, CMuxSetup&) override { return 1; }
    int ShowBoomSetup(QWidget*, CBoomSetup&) override { return IDCANCEL; }
    int ShowMuxSetup(QWidget*, CMuxSetup&) override { return IDCANCEL; }
    int ShowPowTable(QWidget*, QMeasCtrlData&, bool) override { return 0; }
};

std::mutex g_mutex;
std::shared_ptr<IMeasToolWindows> g_form;

IMeasToolWindows* cancelling()
{
    static CCancellingWindows form;
    return &form;
}
} // namespace

IMeasToolWindows* CMeasToolWindows::Form()
{
    // The lock covers the lookup alone. The pointer returned does not own the form, which must
    // stay installed while it is in use.
    std::lock_guard lock(g_mutex);
    return g_form ? g_form.get() : cancelling();
}

std::shared_ptr<IMeasToolWindows> CMeasToolWindows::SetForm(std::shared_ptr<IMeasToolWindows> form)
{
    std::lock_guard lock(g_mutex);
    // After the swap the parameter holds the former form, so its release is left to the caller,
    // outside the lock.
    std::swap(g_form, form);
    return form;
}
