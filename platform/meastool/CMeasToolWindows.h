#pragma once
// The form of the library's windows in use (see IMeasToolWindows). Without one
// installed, every window counts as cancelled: the wizard and the connection dialog
// return 1, the set-up dialogs IDCANCEL, the data-set window 0.
#include <memory>

#include "platform/meastool/IMeasToolWindows.h"

class CMeasToolWindows {
public:
    static IMeasToolWindows* Form();
    // Installs a form (nullptr: the cancelling one); returns the previous one.
    static std::shared_ptr<IMeasToolWindows> SetForm(std::shared_ptr<IMeasToolWindows> form);

    // Installs a form for the lifetime of the object and puts the previous one back.
    class CScopedForm {
    public:
        explicit CScopedForm(std::shared_ptr<IMeasToolWindows> form) : m_previous(SetForm(std::move(form))) {}
        ~CScopedForm() { SetForm(m_previous); }
        CScopedForm(const CScopedForm&) = delete;
        CScopedForm& operator=(const CScopedForm&) = delete;

    private:
        std::shared_ptr<IMeasToolWindows> m_previous;
    };
};
