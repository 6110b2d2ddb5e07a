#pragma once
// Test report of the enveloping-surface methods over a reflecting plane (ISO 3744 and
// ISO 3746, all editions, and every standard without a report of its own): the room
// volume in the climate rows, the reference box with its characteristic distance d0,
// the measurement surface whose area S follows from its shape, and the result line with
// up to three warnings.
#include "analysis/model/document/ProjectCodes.h"
#include "analysis/reports/testreport/CReportGridStd.h"

class CReportGrid_3744 : public CReportGridStd {
    Q_OBJECT
public:
    explicit CReportGrid_3744(QWidget* parent = nullptr);

    void JoinFields() override;
    void SetResult() override;

    virtual void FillReferenceBox();
    virtual void FillSurfaceBlock();

    virtual void SetRoomVolume(double dValue);
    virtual void SetRefBoxD0(double dValue);
    virtual void SetRefBoxL1(double dValue);
    virtual void SetRefBoxL2(double dValue);
    virtual void SetRefBoxL3(double dValue);
    virtual void SetAreaS(double dValue);
    virtual void SetDistanceOrRadius(double dValue);
    virtual void SetHeight(double dValue);
    virtual double GetRoomVolume();
    virtual double GetRefBoxD0();
    virtual double GetRefBoxL1();
    virtual double GetRefBoxL2();
    virtual double GetRefBoxL3();
    virtual double GetAreaS();
    virtual double GetDistanceOrRadius();
    virtual double GetHeight();

    // Characteristic distance and surface areas over 1, 2 or 3 reflecting planes
    // (another number of planes gives -1.0; negative dimensions count as 0).
    virtual double CalcRefBoxD0(double l1, double l2, double l3, int planes);
    virtual double CalcHemisphereArea(double r, int planes);
    virtual double CalcBoxArea(double d, double l1, double l2, double l3, int planes);
    virtual double CalcCylinderArea(double r, double h, int planes);
    // S from the fields of the form, unless d0 and S are typed directly.
    virtual void CalcAreaS();

    // "Hemisphere 1/2, 2 reflecting planes" and the like.
    static QString ShapeText(SurfaceShape::Code nShape);

    int m_nPlanes = 1;

protected:
    void LoadValues() override;
    void StoreValues() override;
    void BuildBlocks() override;
    QList<FieldPos> ValueCells() const override;
    QList<FieldPos> CompanionCells() const override;
    void SetClimateLabels() override;
    bool IsClimateEditable(long row) const override;
    void UpdateFromCopy() override;
    void OnFieldLeft(int col, long row) override;

private:
    bool isFreeField() const { return m_ReportInfo.m_nEnvCorrType == EnvCorrMethod::FreeField; }
    bool isCylinder() const { return SurfaceShape::IsCylinder(m_ReportInfo.m_nShape); }
    bool isBox() const { return SurfaceShape::IsBox(m_ReportInfo.m_nShape); }
    bool isDirect() const { return m_ReportInfo.m_bDirectInput; }
    void setRoomVolumeRow();
};
