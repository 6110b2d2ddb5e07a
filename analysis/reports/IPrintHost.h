#pragma once
// What printing needs of the application beyond its settings: the legend switches and
// header and footer texts of the two page set-up records (their margins are the
// settings' m_PageSetup_MeasTab and m_PageSetup_Result) and the project file's path and
// title for the header codes. The program installs its implementation; without one a
// default keeps the texts in memory.
#include <QString>

#include "analysis/reports/CPageSetup.h"

class IPrintHost {
public:
    virtual ~IPrintHost() = default;

    // The legend switch and the six texts of a record; the margins are left 0.
    virtual CPageSetup GetPageTexts(int nRecord) const = 0;
    // Stores the legend switch and the six texts of texts; its margins are not read.
    virtual void SetPageTexts(int nRecord, const CPageSetup& texts) = 0;

    // The project file's full path ("" before it was saved or opened), and its title as
    // the main window shows it after "Vantora - ".
    virtual QString GetProjectPath() const = 0;
    virtual QString GetProjectTitle() const = 0;
};

// The installed host, else the built-in default; never nullptr.
IPrintHost* GetPrintHost();
// Installs host (nullptr: the default again) and returns the one installed before
// (nullptr when that was the default).
IPrintHost* SetPrintHost(IPrintHost* host);
