/*
 * Takes the title from the framework's string table under AFX_IDS_UNTITLED, not from a literal
 * here.
 */
#include "analysis/reports/printing/CPrintHostDefault.h"

#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/strings/FrameworkStrings.h"

QString CPrintHostDefault::GetProjectTitle() const { return LoadString(AFX_IDS_UNTITLED); }
