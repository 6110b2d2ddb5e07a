#pragma once
// Writes one template workbook.
#include "TemplateInfo.h"

#include <string>

// Returns an empty string on success, else what went wrong.
std::string WriteTemplate(const TemplateInfo& info, const std::string& folder);
