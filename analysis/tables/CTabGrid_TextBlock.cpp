// Measurements built from a measurement text block of analysis software: the block's
// lines are read by fixed line numbers, one measurement after the other.
#include "analysis/tables/CTabGrid.h"

#include <cmath>

#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/ValueLimits.h"
#include "analysis/tables/ITabGridHost.h"
#include "analysis/tables/TableStrings.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QPowerData.h"

namespace {
constexpr int kLineTime = 8;
constexpr int kLineTitle = 15;
constexpr int kLineFilter = 22;
constexpr int kLineLower = 24;
constexpr int kLineUpper = 25;
constexpr int kLineValues = 28;
constexpr int kMaxMeasurements = 250;
constexpr qsizetype kMaxTitleChars = 255;

// One line read field by field from a cursor; fields end with a tab.
struct FieldLine {
    QString text;
    qsizetype pos = 0;

    bool HasTab() const { return text.indexOf(QLatin1Char('\t'), pos) >= 0; }
    // The field at the cursor (up to its tab or the end of the line).
    QString Field() const
    {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), pos);
        return text.mid(pos, tab < 0 ? -1 : tab - pos);
    }
    // Moves past the next tab; false when none is left.
    bool Skip()
    {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), pos);
        if (tab < 0)
            return false;
        pos = tab + 1;
        return true;
    }
    void SkipBlanks()
    {
        while (pos < text.size() && text[pos].isSpace())
            ++pos;
    }
    QString Rest() const { return text.mid(pos); }
};

// The number a field starts with ("1.25 kHz" is 1.25; '.' or ',' as its separator);
// false when it starts with none.
bool LeadingNumber(const QString& field, double* value)
{
    const QString t = field.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    const qsizetype start = i;
    bool separator = false;
    int digits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9')
            ++digits;
        else if (!separator && (c == QLatin1Char('.') || c == QLatin1Char(',')))
            separator = true;
        else
            break;
    }
    if (!digits || i - start > 32)
        return false;
    QString number = t.left(i);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *value = number.toDouble(&ok);
    return ok && std::isfinite(*value);
}

// The 1/3-octave band of a frequency field; -1 for none on the scale.
int BandOf(const QString& field)
{
    double f = 0.0;
    if (!LeadingNumber(field, &f) || f < 1.0)
        return -1;
    if (field.contains(QStringLiteral("kHz")))
        f *= 1000.0;
    const double band = std::floor(10.0 * std::log10(f) + 0.5);
    return band >= 0 && band < BandTable::NumBands13 ? int(band) : -1;
}

int TwoDigits(const QString& line, int at)
{
    bool ok = false;
    const int v = line.mid(at, 2).trimmed().toInt(&ok);
    return ok ? v : -1;
}

// "dd.mm.yyyy hh:mm:ss" or "dd.mm.yy hh:mm:ss"; an invalid time when the field is neither.
CTime TimeOf(const QString& field)
{
    const int day = TwoDigits(field, 0);
    const int month = TwoDigits(field, 3);
    bool ok = false;
    int year = field.mid(6, 4).trimmed().toInt(&ok);
    int at = 11;
    if (!ok || year < 1000) {
        year = TwoDigits(field, 6);
        if (year < 0)
            return CTime();
        year += 2000;
        at = 9;
    }
    const QDate date(year, month, day);
    const QTime time(TwoDigits(field, at), TwoDigits(field, at + 3), TwoDigits(field, at + 6));
    return date.isValid() && time.isValid() ? CTime(date, time) : CTime();
}

// A paste refused warns, as every refusal does.
void Refuse(UINT nID) { AfxMessageBox(LoadString(nID), MB_OK | MB_ICONEXCLAMATION); }
} // namespace

void CTabGrid::InsertTextMeasurements(const QString&, QStringList* pLines)
{
    ITabGridHost* host = GetHost();
    CVantoraDoc* doc = GetDoc();
    CPowerDataList* list = host ? host->GetList() : nullptr;
    if (!pLines || !list || !doc)
        return;
    if (pLines->size() <= kLineValues) {
        Refuse(TableStrings::IDS_INVALID_FORMAT);
        return;
    }
    const int n = int(pLines->at(kLineFilter).count(QStringLiteral("\t3")));
    // Only 1/3-octave measurements are read, and only into a 1/3-octave table.
    if (n == 0 || GetBandFilter() != QSpectrum::FILTER_THIRD) {
        Refuse(TableStrings::IDS_OCTAVE_BLOCK);
        return;
    }
    if (n > kMaxMeasurements) {
        Refuse(TableStrings::IDS_INVALID_FORMAT);
        return;
    }
    const bool reverb = GetDlgCtrlID() == UINT(CVantoraDoc::LIST_REVERB);

    // The label field in front of the measurements' fields.
    FieldLine time{pLines->at(kLineTime)}, title{pLines->at(kLineTitle)}, lowerLine{pLines->at(kLineLower)},
        upperLine{pLines->at(kLineUpper)}, values{pLines->at(kLineValues)};
    FieldLine* consumed[] = {&time, &title, &lowerLine, &upperLine, &values};
    for (FieldLine* line : consumed)
        line->Skip();
    pLines->clear();

    int layout = 3; // 1: one value per band; 2 and 3: two
    for (int i = 0; i < n; ++i) {
        if (layout == 2) {
            title.SkipBlanks();
            lowerLine.SkipBlanks();
            upperLine.SkipBlanks();
        }
        const int lower = BandOf(lowerLine.Field());
        if (lower < 0) {
            AfxMessageBox(QStringLiteral("Lower freq error."), MB_OK | MB_ICONEXCLAMATION);
            break;
        }
        const int upper = BandOf(upperLine.Field());
        if (upper < lower) {
            AfxMessageBox(QStringLiteral("Upper freq error."), MB_OK | MB_ICONEXCLAMATION);
            break;
        }
        const int bands = upper - lower + 1;
        if (i == 0) {
            const qsizetype p = lowerLine.text.indexOf(QStringLiteral("Hz"), std::min<qsizetype>(8, lowerLine.text.size()));
            const qsizetype c = 1 + values.text.mid(2).count(QLatin1Char('\t'));
            if (c - 2 - n > qsizetype(upper - lower) * n)
                layout = p <= 2 * (upper - lower) ? 3 : 2;
            else
                layout = 1;
        }

        QString name = title.Field().trimmed().left(kMaxTitleChars);
        if (name.isEmpty())
            name = QStringLiteral("Quellmark");
        const qsizetype count = list->GetCount();
        AddMeasurement(name, true, false);
        if (list->GetCount() != count + 1)
            break; // the project took no measurement: nothing to fill
        QPowerData& data = list->GetAt(list->GetTailPosition());

        FieldLine read = values;
        for (int band = lower; band <= upper && read.HasTab(); ++band) {
            double v = NO_VALUE;
            const QString field = read.Field().trimmed();
            // A field that is no value of the table's kind stores none.
            if (!field.isEmpty() && LeadingNumber(field, &v)) {
                using ValueLimits::Quantity;
                if (!ValueLimits::Of(reverb ? Quantity::ReverbTime : Quantity::Level).Holds(v))
                    v = NO_VALUE;
            } else {
                v = NO_VALUE;
            }
            if (HasValue(v))
                data.m_Spectrum.InsertSpecLine(band, v, 1, QSpectrum::MS_MEASURED);
            else
                data.m_Spectrum.InsertSpecLine(band, NO_VALUE, 0, QSpectrum::MS_NOVALUE);
            read.Skip();
        }
        const CTime measured = TimeOf(time.Field());
        if (measured.isValid())
            data.m_Time = measured;

        CMeasSetup& setup = data.m_MeasSetup;
        const int description = setup.GetDescription(1);
        setup.ResetInstrumentValues();
        setup.SetDescription(description, 1);
        setup.SetActivateChannel(1);
        setup.SetInstrumentType(CMeasSetup::INSTR_TEXTIMPORT, 1);
        setup.SetInstrumentType(CMeasSetup::INSTR_MANUAL, 2);
        setup.SetLowerFreq(lower);
        setup.SetUpperFreq(upper);

        // The fields of this measurement.
        bool more = true;
        for (int k = 0; k < bands && more; ++k)
            for (FieldLine* line : consumed)
                if (!(more = line->Skip()))
                    break;
        if (layout != 1)
            for (int k = 0; k < bands && values.Skip(); ++k) {
            }
    }
    doc->Recalc(int(GetDlgCtrlID()));
    if (GetNumberCols() >= 2)
        GotoCell(GetNumberCols() - 2, 0);
}
