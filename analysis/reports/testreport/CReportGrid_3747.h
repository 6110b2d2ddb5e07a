#pragma once
// Test report of the comparison method in situ (ISO 3747:2000 and ISO 3747:2010): the
// climate with barometric pressure, the measurement uncertainty (delta Lf, standard
// deviation, grade of accuracy), the reference box with the measurement distance (kept
// in the report information's m_dRefBox_d0), and a result line that for the 2010
// edition adds the expanded uncertainty and its explanation.
#include "analysis/reports/testreport/CReportGridStd.h"

class CReportGrid_3747 : public CReportGridStd {
    Q_OBJECT
public:
    explicit CReportGrid_3747(QWidget* parent = nullptr);

    void JoinFields() override;
    void SetResult() override;

    virtual void FillUncertainty();
    virtual void FillReferenceBox();

    virtual void SetDeltaLf(double dValue);
    virtual void SetStdDeviation(double dValue);
    virtual void SetGrade(int nGrade);
    virtual void SetRefBoxL1(double dValue);
    virtual void SetRefBoxL2(double dValue);
    virtual void SetRefBoxL3(double dValue);
    virtual void SetRefBoxD0(double dValue);
    virtual double GetDeltaLf();
    virtual double GetStdDeviation();
    virtual double GetGrade();
    virtual double GetRefBoxL1();
    virtual double GetRefBoxL2();
    virtual double GetRefBoxL3();
    virtual double GetRefBoxD0();

protected:
    void LoadValues() override;
    void StoreValues() override;
    void BuildBlocks() override;
    QList<FieldPos> ValueCells() const override;
    QList<FieldPos> CompanionCells() const override;
    QString ResultValueText() const override;
    // The row under the result line holds the explanation of U: the remark goes above.
    long TotalRemarkRow() const override { return kResultRow - 1; }
    bool HasRssK1() const override { return true; }
    void OnFieldLeft(int col, long row) override;

private:
    // The 2010 edition (standard code 9) of the project.
    bool is2010() const;
};
