#pragma once
// What the paste targets share: a new project of a standard with measured data sets in
// one list, a workspace tree that gives every list a node, a view that hosts a table
// (offscreen), the message boxes answered, and the clipboard holding the input's text.
#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

#include "analysis/model/appcontext/IAppContext.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/document/IWorkspaceTree.h"
#include "analysis/model/document/ValueLimits.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/QPowerData.h"
#include "tests/analysis/model/FakeAppContext.h"
#include "tests/fuzz/FuzzArchive.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/CScriptedPrompt.h"

namespace vt::fuzz {

// Every list of the project has a node, so pasted measurements reach their list.
class PasteTree : public IWorkspaceTree {
public:
    void AddProject(CVantoraDoc* pDoc) override
    {
        pDoc->m_hProjectItem = reinterpret_cast<HTREEITEM>(quintptr(16));
        for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_MULTIPLOT; ++id)
            *pDoc->GetListItem(id) = reinterpret_cast<HTREEITEM>(quintptr(id) * 16);
    }
    void InsertMeasurement(HTREEITEM, int, POSITION, const QString&) override {}
    void RemoveMeasurement(HTREEITEM, POSITION) override {}
    void SetMeasurementText(HTREEITEM, POSITION, const QString&) override {}
};

// The view of one list, as the table's parent. It keeps what the table asks it to write
// (the project's data sets stay as they are), for the checks below.
class PasteHost : public QWidget, public ITabGridHost {
public:
    struct Written {
        int nCol;
        double dValue;
        int nBand;
    };

    PasteHost(CVantoraDoc* pDoc, int nListId) : m_pDoc(pDoc), m_nListId(nListId) { resize(900, 1100); }
    CVantoraDoc* GetDocument() const override { return m_pDoc; }
    CPowerDataList* GetList() const override { return m_pDoc->GetList(m_nListId); }
    void SetMeasValue(int nCol, double dValue, int nBand, bool, bool) override { m_values.append({nCol, dValue, nBand}); }
    void SetMeasTitle(int nCol, const QString&) override { m_titleCols.append(nCol); }
    void SetMeasStatus(int, BYTE) override {}

    QList<Written> m_values;
    QList<int> m_titleCols;

private:
    CVantoraDoc* m_pDoc;
    int m_nListId;
};

// The lines of a pasted text as the tables split it.
inline QStringList PastedLines(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(QLatin1Char('\n'));
}

// A pasted line that takes a band's value away: empty, or zero in any of its forms
// ("0", "0.0", "-0,00").
inline bool RemovesValue(const QString& line)
{
    QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    if (t.isEmpty())
        return line.trimmed().isEmpty();
    int separators = 0;
    for (const QChar c : t) {
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            ++separators;
        else if (c != QLatin1Char('0'))
            return false;
    }
    return separators <= 1 && t.size() > separators;
}

// Each value the table wrote lies in the pasted column (nCol), on the band of its line
// (the first line on nFirstBand), and is inside its column's limits, the band's old
// value, or no value where its line takes the value away.
inline void CheckPastedValues(const PasteHost& host, const QStringList& lines, int nCol, int nFirstBand,
                              const ValueLimits::Range& limits, const std::function<double(int)>& oldValue)
{
    for (const PasteHost::Written& w : host.m_values) {
        VT_FUZZ_CHECK(w.nCol == nCol);
        const int line = w.nBand - nFirstBand;
        VT_FUZZ_CHECK(line >= 0 && line < lines.size());
        const bool removed = !HasValue(w.dValue);
        VT_FUZZ_CHECK(removed ? RemovesValue(lines[line]) || !HasValue(oldValue(w.nBand))
                              : limits.Holds(w.dValue) || w.dValue == oldValue(w.nBand));
    }
}

// The stored form of every measurement of a list (its "Average" head left out, which
// each recalculation makes anew), to show that a paste changed none of them.
inline QList<QByteArray> StoredMeasurements(const CPowerDataList& list, bool bHead)
{
    QList<QByteArray> stored;
    qsizetype n = 0;
    for (const QPowerData& data : list) {
        if (n++ == 0 && bHead)
            continue;
        stored.append(Stored(const_cast<QPowerData&>(data)));
    }
    return stored;
}

// The measurements a paste added after the first `before`: every level or time inside
// its kind's limits.
inline void CheckAddedMeasurements(const CPowerDataList& list, qsizetype before)
{
    qsizetype n = 0;
    for (const QPowerData& data : list) {
        if (n++ < before)
            continue;
        const QSpectrum& s = data.m_Spectrum;
        const ValueLimits::Range& limits = ValueLimits::Of(
            s.GetType() == QSpectrum::TYPE_REVERB ? ValueLimits::Quantity::ReverbTime : ValueLimits::Quantity::Level);
        for (int b = 0; b < s.GetNumOfFreq(); ++b)
            VT_FUZZ_CHECK(!s.HasValue(b) || limits.Holds(s.GetSpecLine(b)));
    }
}

// Every cell text of a grid, by column and row.
template <typename Grid> QList<QStringList> CellTexts(const Grid& grid)
{
    QList<QStringList> texts;
    for (int c = 0; c < grid.GetNumberCols(); ++c) {
        QStringList column;
        for (long r = 0; r < grid.GetNumberRows(); ++r)
            column.append(grid.QuickGetText(c, r));
        texts.append(column);
    }
    return texts;
}

// The cells whose text changed between two snapshots, each as the first cell of its join.
template <typename Grid> QList<QPair<int, long>> ChangedCells(const Grid& grid, const QList<QStringList>& before)
{
    const QList<QStringList> after = CellTexts(grid);
    QList<QPair<int, long>> changed;
    for (int c = 0; c < std::min(before.size(), after.size()); ++c)
        for (long r = 0; r < std::min(before[c].size(), after[c].size()); ++r)
            if (before[c][r] != after[c][r]) {
                int jc = c;
                long jr = r;
                grid.GetJoinStartCell(&jc, &jr);
                changed.append({jc, jr});
            }
    return changed;
}

// The values of the report information with their limits: each one after a paste is its
// old value or inside its limits.
inline void CheckReportValues(const CReportInfo& before, const CReportInfo& after)
{
    using Q = ValueLimits::Quantity;
    const struct {
        double CReportInfo::*member;
        Q quantity;
    } values[] = {
        {&CReportInfo::m_dTemperature, Q::Temperature}, {&CReportInfo::m_dHumidity, Q::Humidity},
        {&CReportInfo::m_dBaroPressure, Q::Pressure},   {&CReportInfo::m_dVolume, Q::Volume},
        {&CReportInfo::m_dRoomArea, Q::Area},           {&CReportInfo::m_dAreaS, Q::Area},
        {&CReportInfo::m_dRefBox_l1, Q::Length},        {&CReportInfo::m_dRefBox_l2, Q::Length},
        {&CReportInfo::m_dRefBox_l3, Q::Length},        {&CReportInfo::m_dTestRoom_Length, Q::Length},
        {&CReportInfo::m_dTestRoom_Width, Q::Length},   {&CReportInfo::m_dTestRoom_Height, Q::Length},
        {&CReportInfo::m_dRefBox_d0, Q::Length},        {&CReportInfo::m_dRadius, Q::Length},
        {&CReportInfo::m_dHeight, Q::Length},           {&CReportInfo::m_dDistance, Q::Length},
        {&CReportInfo::m_dDeltaLf, Q::LevelDifference},
    };
    for (const auto& v : values) {
        const double now = after.*v.member;
        VT_FUZZ_CHECK(now == before.*v.member || ValueLimits::Of(v.quantity).Holds(now));
    }
}

// The application context, once for the process.
inline void PasteContextOnce()
{
    static vt::test::FakeAppContext app;
    static const bool installed = [] {
        SetAppContext(&app);
        return true;
    }();
    (void)installed;
}

// A measured level data set over bands 13 to 43 for the list.
inline QPowerData PasteMeasured(int nListId, int n)
{
    QPowerData measured;
    static const int kModes[] = {CMeasSetup::MODE_SURFACE, CMeasSetup::MODE_REFSOURCE, CMeasSetup::MODE_SURFACE,
                                 CMeasSetup::MODE_BACKGROUND, CMeasSetup::MODE_WORKSTATION, CMeasSetup::MODE_SURFACE};
    measured.m_MeasSetup.SetMeasurementMode(kModes[(nListId - CVantoraDoc::LIST_SURFACE) % 6]);
    measured.m_MeasSetup.SetActivateChannel(1);
    measured.m_MeasSetup.SetDescription(1, 1);
    for (int b = 13; b <= 43; ++b)
        measured.m_Spectrum.InsertSpecLine(b, 60.0 + n + 0.1 * b, 1, QSpectrum::MS_MEASURED);
    measured.m_Spectrum.SetTitle(QStringLiteral("M %1").arg(n + 1));
    return measured;
}

// A new project of the standard with two measured data sets in the list.
inline void PasteProject(CVantoraDoc& doc, int nStandard, int nListId)
{
    static PasteTree tree;
    doc.m_ReportInfo.m_nStandard = StandardCode::FromStored(nStandard);
    doc.m_pTree = &tree;
    doc.NewProject();
    for (int n = 0; n < 2; ++n) {
        QPowerData measured = PasteMeasured(nListId, n);
        measured.m_Time = QDateTime::fromMSecsSinceEpoch(1700000000000LL + n * 1000, Qt::UTC);
        doc.AddMeasurement(measured, false);
    }
}

// A project of a standard with measured data sets in the surface list, recalculated,
// with the view that holds its form, for the result table and the test report.
struct PasteFormProject {
    explicit PasteFormProject(int nStandard) : host(&doc, CVantoraDoc::LIST_SURFACE)
    {
        PasteProject(doc, nStandard, CVantoraDoc::LIST_SURFACE);
        doc.Recalc(0);
    }
    bool context = (PasteContextOnce(), true);
    CPromptService::CScopedForm answers{std::make_shared<CScriptedPrompt>()};
    CVantoraDoc doc;
    PasteHost host;
};

inline void SetClipboardText(const uint8_t* data, size_t size)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
}

} // namespace vt::fuzz
