#pragma once
// Test report of the comparison method in a hard-walled test room (ISO 3743-1, both
// editions): the climate with barometric pressure, the dimensions and volume of the
// test room, the sides and volume of the reference box, and the result line. The box
// volume is kept in the report information's m_dRefBox_d0.
#include "analysis/reports/testreport/CReportGridStd.h"

class CReportGrid_3743_1 : public CReportGridStd {
    Q_OBJECT
public:
    explicit CReportGrid_3743_1(QWidget* parent = nullptr);

    void JoinFields() override;

    virtual void FillTestRoom();
    virtual void FillReferenceBox();

    virtual void SetTestRoomLength(double dValue);
    virtual void SetTestRoomWidth(double dValue);
    virtual void SetTestRoomHeight(double dValue);
    virtual void SetRefBoxL1(double dValue);
    virtual void SetRefBoxL2(double dValue);
    virtual void SetRefBoxL3(double dValue);
    virtual void SetRoomVolume(double dValue);
    virtual void SetRefBoxD0(double dValue);
    virtual double GetTestRoomLength();
    virtual double GetTestRoomWidth();
    virtual double GetTestRoomHeight();
    virtual double GetRefBoxL1();
    virtual double GetRefBoxL2();
    virtual double GetRefBoxL3();
    virtual double GetRoomVolume();
    virtual double GetRefBoxD0();

protected:
    void LoadValues() override;
    void StoreValues() override;
    void BuildBlocks() override;
    QList<FieldPos> ValueCells() const override;
    bool HasRssK1() const override { return true; }
    void OnFieldLeft(int col, long row) override;
};
