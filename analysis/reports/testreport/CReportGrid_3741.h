#pragma once
// Test report of the precision methods in a reverberation test room (ISO 3741): the
// climate with barometric pressure, the dimensions of the test room with the room
// volume and surface derived from them, and the result line.
#include "analysis/reports/testreport/CReportGridStd.h"

class CReportGrid_3741 : public CReportGridStd {
    Q_OBJECT
public:
    explicit CReportGrid_3741(QWidget* parent = nullptr);

    void JoinFields() override;

    virtual void FillTestRoom();

    virtual void SetTestRoomLength(double dValue);
    virtual void SetTestRoomWidth(double dValue);
    virtual void SetTestRoomHeight(double dValue);
    virtual void SetRoomVolume(double dValue);
    virtual void SetRoomSurface(double dValue);
    virtual double GetTestRoomLength();
    virtual double GetTestRoomWidth();
    virtual double GetTestRoomHeight();
    virtual double GetRoomVolume();
    virtual double GetRoomSurface();

protected:
    void LoadValues() override;
    void StoreValues() override;
    void BuildBlocks() override { FillTestRoom(); }
    QList<FieldPos> ValueCells() const override;
    bool HasRssK1() const override { return true; }
    void OnFieldLeft(int col, long row) override;
};
