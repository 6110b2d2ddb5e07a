/*
 * Keeps the records in an array of two, slot 1 for recResult and slot 0 for any other number.
 * Margins are zeroed on reading, since CPageSetupStore takes them from the settings.
 */
#include "analysis/reports/CPrintHostDefault.h"

#include "platform/framework/CStringTable.h"
#include "platform/framework/FrameworkStrings.h"

namespace {
int index(int nRecord) { return nRecord == CPageSetup::recResult ? 1 : 0; }
} // namespace

CPageSetup CPrintHostDefault::GetPageTexts(int nRecord) const
{
    CPageSetup texts = m_texts[index(nRecord)];
    texts.m_nTopMargin = texts.m_nLeftMargin = 0;
    return texts;
}

void CPrintHostDefault::SetPageTexts(int nRecord, const CPageSetup& texts) { m_texts[index(nRecord)] = texts; }

QString CPrintHostDefault::GetProjectTitle() const { return LoadString(AFX_IDS_UNTITLED); }
