#pragma once
// The values and rules of the Page Setup dialog, apart from its window: the nine values
// of one record while the dialog is open, whether the "Print legend" box is offered,
// the spin steps of the margins and the range check of OK.
#include <QString>

#include "analysis/model/appcontext/CPageSetup.h"

class CPageSetupForm {
public:
    static constexpr int kMinMargin = 0;
    static constexpr int kMaxMargin = 50;
    // The margin fields of Validate.
    enum Field { fieldNone = -1, fieldTop = 0, fieldLeft = 1 };

    // Margins 0, texts empty, the legend value on and not offered.
    CPageSetupForm();

    // The values of record; bHandlesLegend: the view prints a legend and the box shows
    // the record's value (offered or not), else the value stays as constructed.
    void Load(const CPageSetup& record, bool bOfferLegend, bool bHandlesLegend);
    // record with the dialog's margins and texts, and its legend value where the view
    // handles the legend.
    CPageSetup Store(const CPageSetup& record, bool bHandlesLegend) const;

    // One spin step (+1 up, -1 down) from nValue, wrapping above 50 to 0 and below 0 to 50.
    static int Step(int nValue, int nDelta);
    // Both margins within 0 to 50; else the message of the first field that is not, and
    // that field.
    bool Validate(QString* pMessage, Field* pField) const;
    static QString RangeMessage();

    CPageSetup m_values;
    bool m_bOfferLegend = false;
};
