/*
 * Gives the destructor of CPromptForm its one definition.
 */
#include "platform/framework/CPromptForm.h"

CPromptForm::~CPromptForm() = default;
