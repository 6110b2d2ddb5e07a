#pragma once
// Test report of the precision methods in anechoic and hemi-anechoic rooms (ISO 3745):
// the climate with barometric pressure, the dimensions of the test room, the sphere or
// hemisphere whose area follows from its radius, and the result line with up to two
// warnings.
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/testreport/CReportGridStd.h"

class CReportGrid_3745 : public CReportGridStd {
    Q_OBJECT
public:
    explicit CReportGrid_3745(QWidget* parent = nullptr);

    void JoinFields() override;
    void SetResult() override;

    virtual void FillTestRoom();
    virtual void FillSurfaceBlock();

    virtual void SetTestRoomLength(double dValue);
    virtual void SetTestRoomWidth(double dValue);
    virtual void SetTestRoomHeight(double dValue);
    virtual void SetAreaS(double dValue);
    virtual void SetRadius(double dValue);
    virtual double GetTestRoomLength();
    virtual double GetTestRoomWidth();
    virtual double GetTestRoomHeight();
    virtual double GetAreaS();
    virtual double GetRadius();
    // S of the sphere (shape 9) or hemisphere (shape 10) from the radius field.
    virtual void CalcAreaS();

    static QString SurfaceText(SurfaceShape::Code nShape);

protected:
    void LoadValues() override;
    void StoreValues() override;
    void BuildBlocks() override;
    QList<FieldPos> ValueCells() const override;
    void OnFieldLeft(int col, long row) override;

private:
    bool isDirect() const { return m_ReportInfo.m_bDirectInput; }
};
