#pragma once
// The two page set-up records as printing and the page set-up read and write them: the
// application's settings m_PageSetup_MeasTab and m_PageSetup_Result, which the program
// loads from the profile at start-up and saves at exit, and from which the tables take
// their print margins. Without an application the records of a first start are kept
// here in memory.
#include "analysis/model/appcontext/CPageSetup.h"

class CPageSetupStore {
public:
    static CPageSetup Get(int nRecord);
    static void Set(int nRecord, const CPageSetup& record);
    // A first start: margins 30 and 12 mm (measurement tables), 18 and 13 mm (results),
    // no legend page, all texts empty.
    static CPageSetup Defaults(int nRecord);
};
