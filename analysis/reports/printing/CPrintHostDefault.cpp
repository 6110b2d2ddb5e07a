#include "analysis/reports/printing/CPrintHostDefault.h"

#include "platform/framework/CStringTable.h"
#include "platform/framework/FrameworkStrings.h"

QString CPrintHostDefault::GetProjectTitle() const { return LoadString(AFX_IDS_UNTITLED); }
