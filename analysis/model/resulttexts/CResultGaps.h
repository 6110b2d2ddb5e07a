#pragma once
// What a project's result lacks, as the result tables and the export name it: the bands
// of the range that have no sound power level and the value each lacks, how many bands
// the A-weighted sound power level sums, and the value an empty total lacks. It follows
// the inputs the calculation of the project's standard reads, in the order it reads them.
#include <QList>
#include <QString>

#include "platform/framework/archive/WinTypes.h"
#include "platform/meastool/QSpectrum.h"

class CVantoraDoc;

class CResultGaps {
public:
    // The values a result may lack.
    enum class Lack {
        None,
        SoundPressure,   // the source's mean level of the band (or its A-weighted sum)
        ReverbTime,      // the band's reverberation time
        ReverbTime1k,    // the reverberation time at 1 kHz, for the single K2
        RssLevel,        // the reference source's mean level
        RssPower,        // the calibrated sound power of the reference source
        Background,      // the background noise, for K1 of the A-weighted levels
        RoomVolume,
        SurfaceArea,     // the measurement surface
        RoomSurface,     // the surface of the test room (ISO 3741)
        Pressure,        // the barometric pressure
        Temperature,     // a temperature inside the standard's range
        EnvMethod,       // the environmental correction method
        Pairs,           // measurements that pair list by list
        Levels,          // none of the above could be named
        SmallTotal,      // the bands sum to 0.01 dB or less
    };

    // Reads the project's report information, lists and calculation (m_Calc) once; a
    // comparison project has no gaps.
    explicit CResultGaps(const CVantoraDoc& doc);

    // Bands of the project's range, and how many of them the A-weighted sound power
    // level sums (0 without a total).
    int RangeBands() const { return m_nRange; }
    int SummedBands() const { return m_nSummed; }
    // The total has a value but sums fewer bands than the range.
    bool IsPartial() const { return m_nSummed > 0 && m_nSummed < m_nRange; }
    // What band b lacks; None when it has a sound power level or lies outside the range.
    Lack BandLacks(int nBand) const;
    // What an empty total lacks, each value once in the order of the bands; empty when
    // the total has a value.
    const QList<Lack>& TotalLacks() const { return m_totalLacks; }

    // "Missing: reverberation time" for a band without a level, else empty; empty too
    // when every band of the range lacks the same value: the total's remark names it.
    QString BandRemark(int nBand) const;
    // "Sum of 20 of the 21 bands" for a partial total, "Missing: room volume" for an
    // empty one, else empty.
    QString TotalRemark() const;
    // The name of a value ("room volume"; the temperature with the standard's range).
    QString Name(Lack lack) const;
    // sRemark joined to the failure text sFailed of the same cell ("Failed: ...; ...").
    static QString Joined(const QString& sFailed, const QString& sRemark);

    static constexpr UINT IDS_MISSING = 2920;       // "Missing: "
    static constexpr UINT IDS_PARTIAL_SUM = 2921;   // "Sum of %d of the %d bands"
    static constexpr UINT IDS_SMALL_TOTAL = 2922;   // the sum of the bands is 0.01 dB or less
    static constexpr UINT IDS_NAME_FIRST = 2930;    // names of the values, in the order of Lack
    static void Register();

private:
    Lack projectLack() const;
    Lack bandLack(int nBand) const;
    Lack totalLack3746() const;

    const CVantoraDoc& m_doc;
    // The heads of the lists the calculations read.
    QSpectrum m_source;
    QSpectrum m_rss;
    QSpectrum m_reverb;
    int m_nFirst = 0;
    int m_nLast = -1;
    int m_nRange = 0;
    int m_nSummed = 0;
    Lack m_project = Lack::None;
    bool m_bOneLackForAll = false;
    QList<Lack> m_totalLacks;
};
