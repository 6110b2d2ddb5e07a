#pragma once
// The page set-up record of one family of printouts: the top and left print margins in
// mm, the legend switch and the three header and three footer texts, which may hold the
// codes &D, &P, &F, &V and &T. The right and bottom margins are always 0.
#include <QString>

struct CPageSetup {
    // The program's two records: the measurement and comparison tables, and the result
    // views and test reports.
    enum Record { recMeasTab = 0, recResult = 1 };

    int m_nTopMargin = 0;
    int m_nLeftMargin = 0;
    bool m_bPrintLegend = false;
    QString m_sHeaderRight;
    QString m_sHeaderLeft;
    QString m_sHeaderCenter;
    QString m_sFooterRight;
    QString m_sFooterLeft;
    QString m_sFooterCenter;

    bool operator==(const CPageSetup&) const = default;

    // A record with these margins, no legend page and empty texts.
    static CPageSetup Margins(int nTop, int nLeft)
    {
        CPageSetup page;
        page.m_nTopMargin = nTop;
        page.m_nLeftMargin = nLeft;
        return page;
    }
};
