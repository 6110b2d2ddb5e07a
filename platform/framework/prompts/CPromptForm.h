#pragma once
// A way of showing message boxes: widgets, unattended or scripted. CPromptService
// hands every box to the form in use.
#include "platform/framework/prompts/CPromptMessage.h"

class CPromptForm {
public:
    virtual ~CPromptForm();
    // Shows the box and returns the answer, one of message.Answers().
    virtual int Show(const CPromptMessage& message) = 0;
    // True once the form has seen a failure that should fail an unattended job.
    virtual bool JobFailed() const { return false; }
};
