#pragma once
// The page set-up of one kind of printout besides its margins, which the model reads
// from CAppSettings: the legend switch and the six header and footer texts.
#include <QString>

struct SPageSetup {
    bool m_bPrintLegend = false;
    QString m_sHeaderRight;
    QString m_sHeaderLeft;
    QString m_sHeaderCenter;
    QString m_sFooterRight;
    QString m_sFooterLeft;
    QString m_sFooterCenter;
};
