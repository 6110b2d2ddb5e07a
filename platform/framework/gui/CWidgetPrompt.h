#pragma once
// Message boxes as windows (QMessageBox), modal to the active window. A box asked for
// from another thread is shown by the user-interface thread while the caller waits.
#include "platform/framework/prompts/CPromptForm.h"

class CWidgetPrompt : public CPromptForm {
public:
    int Show(const CPromptMessage& message) override;

private:
    static int showHere(const CPromptMessage& message);
};
