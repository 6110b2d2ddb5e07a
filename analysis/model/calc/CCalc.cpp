/*
 * Clears, archives and checks the results of a calculation, and feeds the project's included
 * levels to the calculation steps. Storing and loading walk the members in the same fixed order,
 * which is the record format. Between BeginRun and EndRun, VisitLevels keeps the A-weighted levels
 * and extremes of its first pass; IncludedCount and CalcRange then rely on them, so the project
 * must stay unchanged during a run.
 */
#include "analysis/model/calc/CCalc.h"

#include <cmath>
#include <utility>

#include "analysis/model/calc/CalcRules.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/meastool/SerializeElements.h"
#include "platform/meastool/ValueRounding.h"

IMPLEMENT_SERIAL(CCalc, CObject, 2 | CRuntimeClass::VERSIONABLE_SCHEMA)

namespace {

// A stored result that is no number counts as no value.
double finiteOrNoValue(double v) { return std::isfinite(v) ? v : NO_VALUE; }

void storeDoubles(CArchive& ar, const QList<double>& values)
{
    ar.WriteCount(static_cast<DWORD>(values.size()));
    for (double v : values)
        ar << v;
}

// Mirrors storeDoubles: a count, then that many doubles, with NaN and infinities turned into
// NO_VALUE.
QList<double> loadDoubles(CArchive& ar)
{
    const DWORD count = ar.ReadCount(sizeof(double));
    QList<double> values;
    values.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        double v = 0.0;
        ar >> v;
        values.append(finiteOrNoValue(v));
    }
    return values;
}

} // namespace

CCalc::CCalc() { Reset(); }

// Leaves m_pDoc and the run state alone, so a reset within a run keeps the levels already worked
// out.
void CCalc::Reset()
{
    m_dLWA = m_dRangeA = m_dK1A = m_dK2 = m_dDIMaxA = m_dVIA = NO_VALUE;
    ResetStatus();
    for (QSpectrum* spectrum : {&m_LW, &m_Range, &m_K1, &m_K2, &m_K1Rss, &m_LWRss, &m_DIMax, &m_VI})
        spectrum->RemoveAll();
    m_aDI.clear();
    m_aDIA.clear();
    m_aQ.clear();
    m_aK1.clear();
    m_aK1Rss.clear();
}

void CCalc::ResetStatus()
{
    m_nPosStatus = m_nK1Status = m_nK2Status = m_nDIStatus = STATUS_NONE;
}

double CCalc::RoundValue(double x, int d) { return ::RoundValue(x, d); }

void CCalc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteClass(RUNTIME_CLASS(CCalc));
        store(ar);
        return;
    }
    UINT schema = 0;
    ar.ReadClassAnySchema(RUNTIME_CLASS(CCalc), &schema);
    if (schema != 1 && schema != 2)
        ar.ThrowSchema(QStringLiteral("CCalc"), schema);
    // Read into a copy, so a damaged record leaves this one as it was.
    CCalc read(*this);
    // The copy also carries m_pDoc and the run state, which the record lacks, so assigning it back
    // preserves them.
    read.load(ar, schema);
    *this = read;
}

// Returns the first problem found, counting positions from 1. The scalars and m_aDIA are not
// checked, because load turns a non-finite number there into NO_VALUE.
QString CCalc::UnstorableText() const
{
    const std::pair<const QSpectrum*, const char*> spectra[] = {
        {&m_LW, "LW"}, {&m_Range, "range"}, {&m_K1, "K1"},        {&m_K2, "K2"},
        {&m_K1Rss, "K1 of the reference source"}, {&m_LWRss, "LW of the reference source"},
        {&m_DIMax, "DI max"}, {&m_VI, "VI"}};
    for (const auto& [spectrum, name] : spectra)
        if (const QString what = spectrum->UnstorableText(); !what.isEmpty())
            return QStringLiteral("the result %1 holds %2").arg(QLatin1String(name), what);
    const std::pair<const QList<QSpectrum>*, const char*> lists[] = {
        {&m_aDI, "DI"}, {&m_aQ, "Q"}, {&m_aK1, "K1"}, {&m_aK1Rss, "K1 of the reference source"}};
    for (const auto& [list, name] : lists)
        for (qsizetype i = 0; i < list->size(); ++i)
            if (const QString what = list->at(i).UnstorableText(); !what.isEmpty())
                return QStringLiteral("the result %1 of position %2 holds %3").arg(QLatin1String(name)).arg(i + 1).arg(what);
    return QString();
}

void CCalc::store(CArchive& ar)
{
    ar << m_dLWA << m_dRangeA << m_dK1A << m_dK2 << m_dDIMaxA << m_dVIA;
    ar << LONG(m_nPosStatus) << LONG(m_nK1Status) << LONG(m_nK2Status) << LONG(m_nDIStatus);
    for (QSpectrum* spectrum : {&m_LW, &m_Range, &m_K1, &m_K2, &m_K1Rss, &m_LWRss, &m_DIMax, &m_VI})
        spectrum->Serialize(ar);
    SerializeList(ar, m_aDI);
    storeDoubles(ar, m_aDIA);
    SerializeList(ar, m_aQ);
    SerializeList(ar, m_aK1);
    SerializeList(ar, m_aK1Rss);
}

void CCalc::load(CArchive& ar, UINT schema)
{
    for (double* v : {&m_dLWA, &m_dRangeA, &m_dK1A, &m_dK2, &m_dDIMaxA, &m_dVIA}) {
        ar >> *v;
        *v = finiteOrNoValue(*v);
    }
    for (int* status : {&m_nPosStatus, &m_nK1Status, &m_nK2Status, &m_nDIStatus}) {
        LONG v = 0;
        ar >> v;
        *status = v;
    }
    const bool withRss = schema >= 2;
    for (QSpectrum* spectrum : {&m_LW, &m_Range, &m_K1, &m_K2, &m_K1Rss, &m_LWRss, &m_DIMax, &m_VI}) {
        // Schema 1 goes from m_K2 straight to m_LWRss; reading m_K1Rss here would consume the next
        // spectrum's record and shift all that follow.
        if (spectrum == &m_K1Rss && !withRss)
            continue;
        spectrum->Serialize(ar);
    }
    SerializeList(ar, m_aDI);
    m_aDIA = loadDoubles(ar);
    SerializeList(ar, m_aQ);
    SerializeList(ar, m_aK1);
    if (withRss)
        SerializeList(ar, m_aK1Rss);
}

void CCalc::VisitLevels(const std::function<void(qsizetype, const QSpectrum&, double)>& fn)
{
    if (!m_pDoc)
        return;
    const bool bKnown = m_bInRun && m_bRunLevelsA;
    const CalcRules::ProjectBands p = CalcRules::BandsOf(*m_pDoc);
    if (!bKnown) {
        m_runLevelsA.clear();
        m_runExtremes.Reset(p.filter);
    }
    qsizetype m = 0;
    CalcRules::ForEachIncludedLevel(*m_pDoc, [&](const QSpectrum& y) {
        // On a first pass m equals the list's size, so each level is appended just before it is
        // read below; later passes in the run only read.
        if (!bKnown || m >= m_runLevelsA.size()) {
            m_runLevelsA.append(y.GetASum(p.first, p.count));
            m_runExtremes.Add(y, m_runLevelsA.back());
        }
        fn(m, y, m_runLevelsA[m]);
        ++m;
    });
    // Set after the whole pass, so an IncludedCount call from within fn cannot take a half-filled
    // list for the full count. Outside a run it stays false and the next call starts afresh.
    m_bRunLevelsA = m_bInRun;
}

void CCalc::LevelExtremes::Reset(int filter)
{
    max = min = QSpectrum(QSpectrum::TYPE_LEVEL, filter);
    bFirst = true;
    bHaveA = false;
    dMaxA = dMinA = NO_VALUE;
}

// bHaveA is separate from bFirst because the first measurement may lack an A-weighted level; the
// first one that has it then starts both A extremes.
void CCalc::LevelExtremes::Add(const QSpectrum& y, double dLA)
{
    if (bFirst) {
        max = min = y;
        bFirst = false;
    } else {
        max.MaxWith(y);
        min.MinWith(y);
    }
    if (!HasValue(dLA))
        return;
    if (!bHaveA) {
        dMaxA = dMinA = dLA;
        bHaveA = true;
    } else {
        // Differences within 0.00001 dB do not move an extreme: after 80.0, a level of 80.000005
        // leaves dMaxA at 80.0.
        if (dLA > dMaxA + 0.00001)
            dMaxA = dLA;
        if (dLA < dMinA - 0.00001)
            dMinA = dLA;
    }
}

int CCalc::IncludedCount() const
{
    if (m_bInRun && m_bRunLevelsA)
        return int(m_runLevelsA.size());
    return m_pDoc ? CalcRules::IncludedCount(*m_pDoc) : 0;
}

void CCalc::BeginRun()
{
    m_bInRun = true;
    m_bRunLevelsA = false;
}

// m_runExtremes may keep old values, since VisitLevels resets them before CalcRange reads them
// again.
void CCalc::EndRun()
{
    m_bInRun = m_bRunLevelsA = false;
    m_runLevelsA.clear();
}
