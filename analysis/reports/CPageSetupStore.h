#pragma once
// The two page set-up records as printing and the page set-up read and write them: the
// margins in the application's settings (which the tables read in their set-up), the
// legend switch and the texts in the print host.
#include "analysis/reports/CPageSetup.h"

class CPageSetupStore {
public:
    static CPageSetup Get(int nRecord);
    static void Set(int nRecord, const CPageSetup& record);
    // The margins of a first start: 30 and 12 mm (measurement tables), 18 and 13 mm.
    static CPageSetup Defaults(int nRecord);
};
