/*
 * Anchors the virtual destructor through which forms are deleted as CPromptForm.
 */
#include "platform/framework/prompts/CPromptForm.h"

CPromptForm::~CPromptForm() = default;
