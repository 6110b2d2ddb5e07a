/*
 * Joins a page set-up record from two places and splits it again on writing: the margins belong to
 * the application settings, the other fields to the print host. Get starts from the host's record
 * and overwrites both margins, so margins returned by a host never count.
 */
#include "analysis/reports/CPageSetupStore.h"

#include "analysis/model/IAppContext.h"
#include "analysis/reports/IPrintHost.h"

namespace {
CAppSettings::PageMargins* margins(int nRecord)
{
    IAppContext* app = GetAppContext();
    // Without an application context Get falls back to the default margins and Set stores none.
    if (!app)
        return nullptr;
    CAppSettings& s = app->GetSettings();
    return nRecord == CPageSetup::recResult ? &s.m_PageSetup_Result : &s.m_PageSetup_MeasTab;
}
} // namespace

CPageSetup CPageSetupStore::Defaults(int nRecord)
{
    // A newly constructed CAppSettings holds the first-start margins, so they are not repeated
    // here.
    const CAppSettings defaults;
    const CAppSettings::PageMargins& m =
        nRecord == CPageSetup::recResult ? defaults.m_PageSetup_Result : defaults.m_PageSetup_MeasTab;
    CPageSetup record;
    record.m_nTopMargin = m.m_nTopMargin;
    record.m_nLeftMargin = m.m_nLeftMargin;
    return record;
}

CPageSetup CPageSetupStore::Get(int nRecord)
{
    CPageSetup record = GetPrintHost()->GetPageTexts(nRecord);
    const CPageSetup defaults = Defaults(nRecord);
    const CAppSettings::PageMargins* m = margins(nRecord);
    record.m_nTopMargin = m ? m->m_nTopMargin : defaults.m_nTopMargin;
    record.m_nLeftMargin = m ? m->m_nLeftMargin : defaults.m_nLeftMargin;
    return record;
}

void CPageSetupStore::Set(int nRecord, const CPageSetup& record)
{
    if (CAppSettings::PageMargins* m = margins(nRecord)) {
        m->m_nTopMargin = record.m_nTopMargin;
        m->m_nLeftMargin = record.m_nLeftMargin;
    }
    GetPrintHost()->SetPageTexts(nRecord, record);
}
