#pragma once
// The shared layer of the per-standard test reports: the object, mounting and operating
// texts (captions editable too), the climate rows, the middle and right condition
// blocks, the result box with the sound power level line, the numeric value fields and
// the rules for storing and recalculating. Each standard adds its blocks.
#include <QHash>
#include <QPair>

#include <optional>

#include "analysis/model/document/ValueLimits.h"
#include "analysis/reports/testreport/CReportGrid.h"

class CReportGridStd : public CReportGrid {
    Q_OBJECT
public:
    // Rows of the climate block and the result box.
    static constexpr long kClimateRow = 15;
    static constexpr int kClimateValueCol = 13;
    static constexpr long kResultRow = 54;
    static constexpr int kResultCol = 25;
    static constexpr int kCompanionCol = 44;
    // Columns of the middle and the right block.
    static constexpr int kMiddleCol = 25;
    static constexpr int kMiddleValueCol = 36;
    static constexpr int kMiddleUnitCol = 40;
    static constexpr int kRightCol = 48;
    static constexpr int kRightValueCol = 61;
    static constexpr int kRightUnitCol = 65;

    explicit CReportGridStd(QWidget* parent = nullptr);

    void OnSetup() override;
    void InitFieldPositions() override;
    void JoinFields() override;
    void SetBorders() override;
    void SetupHeader() override;
    // The band table, then the blocks again from the copy just taken from the project.
    void FillTable() override;
    void LoadFields() override;
    void StoreFields() override;
    void SetEditMode(bool bEdit) override;
    bool IsEditableField(int col, long row) const override;
    void SetResult() override;
    // A typed value field's text is checked first: a text that is no number of the
    // field's range is refused with a message, and the field keeps its value.
    int OnEditFinish(int col, long row, CUGEdit* edit, const QString& string, int cancelFlag) override;

    virtual void SetDescription(const QString& sText);
    virtual void SetDescriptionText(const QString& sText);
    virtual void SetDescription2(const QString& sText);
    virtual void SetDescription2Text(const QString& sText);
    virtual void SetObject(const QString& sText);
    virtual void SetObjectText(const QString& sText);
    virtual QString GetDescription() const;
    virtual QString GetDescriptionText() const;
    virtual QString GetDescription2() const;
    virtual QString GetDescription2Text() const;
    virtual QString GetObject() const;
    virtual QString GetObjectText() const;

    virtual void SetBaroPressure(double dValue);
    virtual void SetTemperature(double dValue);
    virtual void SetHumidity(double dValue);
    virtual double GetBaroPressure();
    // A temperature of 0 °C is a temperature: only an empty field has no value.
    virtual double GetTemperature();
    virtual double GetHumidity();

protected:
    // --- what each standard adds ---
    virtual void LoadValues() = 0;
    virtual void StoreValues() = 0;
    // The block builders: labels, editable cells and derived values.
    virtual void BuildBlocks() = 0;
    // The standard's value cells that SetEditMode colours (besides the climate values).
    virtual QList<FieldPos> ValueCells() const = 0;
    // The cells of the result box besides the result line that draw markup.
    virtual QList<FieldPos> CompanionCells() const;
    // Labels and units of the climate rows.
    virtual void SetClimateLabels();
    virtual bool IsClimateEditable(long row) const;
    // After the copy was taken from the project (the reflecting planes of ISO 3744).
    virtual void UpdateFromCopy() {}
    void OnFieldLeft(int col, long row) override;

    // --- the value fields ---
    // The range a typed text is checked against (none for computed values), decimals and
    // the value, or the empty text when the value is missing or bBlank says so.
    void SetValue(int col, long row, std::optional<ValueLimits::Quantity> limits, int nDecimals, double dValue,
                  bool bBlank = false);
    // The number of the field; no value when it is empty or no number, and with
    // bZeroIsNone when it is 0.
    double GetValue(int col, long row, int nDecimals, bool bZeroIsNone);
    // The number in a field, 0 when it is empty or no number.
    double CellNumber(int col, long row) const;
    // Editable and grey, or read-only and white.
    void SetValueEditable(int col, long row, bool bEditable);
    bool IsClimateValue(int col, long row) const;
    bool IsCell(const QList<FieldPos>& cells, int col, long row) const;
    // Label, value (right-aligned) and unit (left-aligned) of one line of a block.
    void JoinLine(long row, int labelCol, int valueCol, int unitCol, int endCol);
    void SetLine(long row, int labelCol, const QString& sLabel, int unitCol, const QString& sUnit);

    // --- blocks of several standards ---
    // Pressure, temperature and humidity of the climate rows from and into the project.
    void LoadClimate(const CReportInfo& ri);
    void StoreClimate(CReportInfo& ri);
    // The test room's heading over the middle block and its length, width and height
    // lines from nFirstRow on, in metres, their values editable in nValueCol.
    void FillTestRoomLines(long nFirstRow, int nValueCol);

    // --- result ---
    // The A-weighted level as the result line shows it.
    virtual QString ResultValueText() const;
    void SetResultLine(const QString& sValue);
    // What the A-weighted level sums or lacks ("Sum of 20 of the 21 bands", "Missing: room
    // volume") in the result box's row TotalRemarkRow; empty for a whole result.
    void SetTotalRemark();
    virtual long TotalRemarkRow() const { return kResultRow + 1; }

    // Stores the fields; when that changed a value of the calculation, the project is
    // recalculated once the current event is done, so the form never shows values that
    // the shown result was not calculated with.
    void StoreDerived();

    FieldPos m_posObjectCaption, m_posObject;
    FieldPos m_posDescription, m_posDescriptionText;
    FieldPos m_posDescription2, m_posDescription2Text;
    FieldPos m_posResult;
    int m_nRightHeadingEnd = 67;
    bool m_bEditMode = true;

private:
    // A typed text goes into the field (true), or is refused with a message (false).
    bool acceptTyped(int col, long row, const QString& sText);
    // The label beside a value field, without markup and colon.
    QString valueName(int col, long row) const;
    QList<FieldPos> textFields() const;
    void colorFields(bool bEdit);
    void scheduleRecalc();
    bool m_bRecalcPending = false;
    // The range of every value field SetValue wrote (top-left cells).
    QHash<QPair<int, long>, std::optional<ValueLimits::Quantity>> m_valueLimits;
    // The value fields whose getter reads 0 as no value (GetValue notes them).
    QSet<QPair<int, long>> m_zeroIsNone;
};
