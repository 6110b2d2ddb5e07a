// Legend of the per-position K1 tables by standard code and table.
#include "analysis/tables/corrections/CBgnPosLayout.h"

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "platform/framework/strings/CStringTable.h"

// The legend is a fixed frame of texts with four places that depend on the standard and the table.
QString CBgnPosLayout::GetLegendText(StandardCode::Code nStandard, unsigned int nCtrlId)
{
    CCorrTableStrings::Register();
    const bool rss = nCtrlId == CVantoraDoc::VIEW_K1RSS;
    // Not initialised, so each branch of the switch has to call set.
    UINT group[4];
    auto set = [&](UINT a, UINT b, UINT c, UINT d) {
        group[0] = a;
        group[1] = b;
        group[2] = c;
        group[3] = d;
    };
    switch (nStandard) {
    case StandardCode::Iso3743_1_1994:
        rss ? set(421, 422, 423, 424) : set(417, 418, 419, 420);
        break;
    case StandardCode::Iso3741_2010:
    case StandardCode::Iso3743_1_2010:
    case StandardCode::Iso3747_2000:
    case StandardCode::Iso3747_2010:
        rss ? set(413, 414, 415, 416) : set(409, 410, 411, 412);
        break;
    // The remaining codes, ISO 3745 among them, share one group for both tables; rss has no effect
    // here.
    default:
        set(381, 382, 385, 386);
        break;
    }
    // This is the reading order, not the numeric one: 389 comes before 388.
    const UINT order[] = {CCorrTableStrings::IDS_LEGEND, group[0], group[1], 383, 384, group[2], group[3], 387,
                          389, 388};
    QString text;
    for (UINT id : order)
        text += LoadString(id);
    return text;
}
