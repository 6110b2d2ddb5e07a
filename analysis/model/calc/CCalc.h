#pragma once
// Calculation results of one project, and the engine that computes them: the steps of
// each standard are members (one source file per standard, CCalc_3744.cpp ...) that read
// the project through m_pDoc and write the members below.
#include <QList>

#include <functional>

#include "platform/framework/archive/CObject.h"
#include "platform/meastool/QSpectrum.h"

class CArchive;
class CVantoraDoc;

class CCalc : public CObject {
    DECLARE_SERIAL(CCalc)
public:
    // Verdicts in the status words.
    static constexpr int STATUS_NONE = 0;
    static constexpr int STATUS_MET = 1;       // m_nK1Status: limited bands change L(A) < 0.5 dB
    static constexpr int STATUS_FAILED = 2;
    static constexpr int STATUS_CORRECTED = 16; // m_nK1Status: K1 of the A-weighted levels applied

    CCalc();
    CCalc(const CCalc&) = default;
    // Copies everything, the document pointer included; each array ends up holding
    // exactly the source's elements.
    CCalc& operator=(const CCalc&) = default;
    ~CCalc() override = default;

    // Class record (schema 2), six scalars, four status words, eight spectra, five
    // arrays. Loads schemas 1 (without m_K1Rss and m_aK1Rss) and 2; a record that cannot
    // be read leaves this object as it was.
    void Serialize(CArchive& ar) override;
    // The result whose spectrum the archive's reader refuses ("the result K2 holds the
    // value inf in the 500 Hz band"); empty when every one stores.
    QString UnstorableText() const;

    // Every scalar without value, every status word 0, spectra and arrays emptied.
    void Reset();
    // The four status words back to 0. Run at the start of every calculation, so that a
    // verdict of an earlier run (or of another standard) never survives a step that
    // does not reach its verdict.
    void ResetStatus();

    // Rounds x to d decimals, halves away from zero; NaN, infinities and values below
    // -499.5 give -999.0.
    static double RoundValue(double x, int d);

    // --- Calculation steps (declared here, defined in CCalc_<standard>.cpp) ---

    // ISO 3744 / ISO 3746 steps
    int CalcK1_3744();
    int CalcK1Meas_3744();
    int CalcK2_3744();
    int CalcDI_3744();
    int CalcLW_3744();
    int CheckPositions_3744();
    int CalcK1_3746();
    int CalcK2_3746();
    int CalcLW_3746();
    int CheckPositions_3746();
    int CalcRange();

    // ISO 3741 / 3745 / 3747 steps
    int CalcLW_3741();
    int CalcK1_3745();
    int CalcDI_3745();
    int CalcLW_3745();
    int CheckPositions_3745();
    int CalcLW_3747_2000();
    int CalcLW_3747_2010();

    // Paired K1 steps: K1 per measurement pair (list 122 or 123 with list 125)
    int CalcK1_3743_1_1994();
    int CalcK1Rss_3743_1_1994();
    int CalcK1_3741();
    int CalcK1Rss_3741();
    int CalcK1_3747();
    int CalcK1Rss_3747();

    // ISO 3743-1 steps
    int CalcK1_3743_1();
    int CalcK1Rss_3743_1();
    int CalcLW_3743_1();

    // Calls fn(m, Y(m), A(m)) for every included measurement in turn: its index among
    // them, Y(m) (CalcRules::ForEachIncludedLevel, alive only for the call) and its
    // A-weighted level over the project's bands. Between BeginRun and EndRun, while the
    // project does not change, the A-weighted levels and the extremes CalcRange needs
    // are worked out once, on the first pass; otherwise on every call.
    void VisitLevels(const std::function<void(qsizetype, const QSpectrum&, double)>& fn);
    void BeginRun();
    void EndRun();
    // CalcRules::IncludedCount, known without a look at the project after the first
    // pass over the levels in a run.
    int IncludedCount() const;

    CVantoraDoc* m_pDoc = nullptr; // not owned, not archived

    QSpectrum m_LW;
    QSpectrum m_Range;
    QSpectrum m_K1;
    QSpectrum m_K2;
    QSpectrum m_K1Rss;
    QSpectrum m_LWRss;
    QSpectrum m_DIMax;
    QSpectrum m_VI;

    QList<QSpectrum> m_aDI;
    QList<double> m_aDIA;
    QList<QSpectrum> m_aQ;
    QList<QSpectrum> m_aK1;
    QList<QSpectrum> m_aK1Rss;

    double m_dLWA = NO_VALUE;
    double m_dRangeA = NO_VALUE;
    double m_dK1A = NO_VALUE;
    double m_dK2 = NO_VALUE;
    double m_dDIMaxA = NO_VALUE;
    double m_dVIA = NO_VALUE;

    int m_nPosStatus = STATUS_NONE;
    int m_nK1Status = STATUS_NONE;
    int m_nK2Status = STATUS_NONE;
    int m_nDIStatus = STATUS_NONE;

private:
    void store(CArchive& ar);
    void load(CArchive& ar, UINT schema);

    // What a pass of VisitLevels learns besides handing the levels out: their band-wise
    // and A-weighted extremes, as CalcRange takes them.
    struct LevelExtremes {
        QSpectrum max;
        QSpectrum min;
        bool bFirst = true;
        bool bHaveA = false;
        double dMaxA = NO_VALUE;
        double dMinA = NO_VALUE;
        void Reset(int filter);
        void Add(const QSpectrum& y, double dLA);
    };

    // The A-weighted levels and extremes of VisitLevels in the current run; not archived.
    QList<double> m_runLevelsA;
    LevelExtremes m_runExtremes;
    bool m_bInRun = false;
    bool m_bRunLevelsA = false;
};
