#pragma once
// Result table of ISO 3747 (2000 and 2010 editions), the comparison method in situ: the
// band table of ISO 3743-1, the result line in the number format of the edition, for
// the 2010 edition the expanded uncertainty and its explanation, the measurement
// uncertainty block and the reference box with the measurement distance.
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/results/CResultTabGrid.h"

class CResultTabGrid_3747 : public CResultTabGrid {
    Q_OBJECT
public:
    explicit CResultTabGrid_3747(QWidget* parent = nullptr) : CResultTabGrid(parent) {}

    void JoinFields() override;
    void FillBandTable() override;
    void SetResult() override;
    void FillConditions() override;
    virtual void FillRefBoxBlock();
    virtual void FillUncertaintyBlock();

private:
    bool isEdition2010() const { return m_ReportInfo.m_nStandard == StandardCode::Iso3747_2010; }
};
