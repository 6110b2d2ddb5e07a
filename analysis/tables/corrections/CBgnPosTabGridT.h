#pragma once
// The per-position K1 table on the band scale of its base (CTabGrid: 1/3 octave,
// COctTabGrid: octave), for the standards that correct every microphone position for
// background noise on its own (ISO 3741, ISO 3745, ISO 3743-1:1994, ISO 3747): the
// corrected and uncorrected averages, K1(Tot) and N, then per included measurement its
// level, the paired background level, K1i and a status character. Control id 105 shows
// the source, 108 the reference sound source. Read-only; every OnSetup rebuilds it.
// CBgnCorrGrid_3745 and COctBgnCorrGrid_3745 are the two instances.
#include "analysis/tables/CReadOnlyTabGridT.h"
#include "platform/grid/CQelMultiFontType.h"

template <class TBase, int nFilter>
class CBgnPosTabGridT : public CReadOnlyTabGridT<TBase> {
public:
    explicit CBgnPosTabGridT(QWidget* parent = nullptr);

    QString GetLegendText() const;
    void FillPositionColumns(const QString& title, int group, int position);

    void OnSetup() override;
    int ShowBandRange(int nLower, int nUpper) override;
    void ClearCell(int, long, bool) override {}

    CQelMultiFontType m_MultiFont;
    bool m_bShowK1 = false;
};
