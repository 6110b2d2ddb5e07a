#pragma once
// One measured data set of one channel as a sound-power project keeps it: set-up, level
// spectrum, correction spectrum, signal-to-noise spectrum, a text list, the measurement
// time and the curve settings of the comparison graph.
#include <QString>
#include <QStringList>

#include "platform/framework/archive/CObject.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/MeasTime.h"
#include "platform/meastool/QSpectrum.h"

class CArchive;
class QMeasCtrlData;

class QPowerData : public CObject {
    DECLARE_SERIAL(QPowerData)
public:
    // Project lists a data set can join.
    static constexpr int LIST_NONE = 0;
    static constexpr int LIST_SURFACE = 122;
    static constexpr int LIST_RSS = 123;
    static constexpr int LIST_REVERB = 124;
    static constexpr int LIST_BACKGROUND = 125;
    static constexpr int LIST_WORKSTATION = 126;
    // Reverberation import choices.
    static constexpr int REVERB_PRIMARY = 0;
    static constexpr int REVERB_SECONDARY = 1;
    static constexpr int REVERB_AUTO = 2;
    // Ranges of the curve settings.
    static constexpr int MaxLineStyle = 4;
    static constexpr int MaxLineWidth = 4;
    static constexpr int MaxLineColor = 15;

    // An empty data set on the band scale filter (0 1/3 octave, other values octave).
    explicit QPowerData(int filter = QSpectrum::FILTER_THIRD);
    QPowerData(const QPowerData&) = default;
    QPowerData& operator=(const QPowerData&) = default;
    QPowerData(QPowerData&&) noexcept = default;
    QPowerData& operator=(QPowerData&&) noexcept = default;
    ~QPowerData() override = default;

    // Loading validates and leaves the data set unchanged when it throws.
    void Serialize(CArchive& ar) override;
    // What of it the archive's reader refuses ("its measured spectrum holds the value inf
    // in the 500 Hz band"); empty when it stores as it is.
    QString UnstorableText() const;

    // Replaces this data set by channel 1 or 2 of a control-program data set: the set-up
    // (with that channel as the active channel), the time, the channel's spectrum title
    // (the data set's title when it has none) and its spectrum: Leq for a level set-up;
    // for reverberation times by reverbImport: 0 primary (else secondary), 1 secondary
    // (else primary), 2 and any other value primary with bands the primary lacks taken
    // from the secondary. Correction and signal-to-noise spectra are empty on the
    // spectrum's band scale. Returns 0; -1 for another channel, or when the channel
    // holds no spectrum (this data set then stays unchanged).
    int Import(const QMeasCtrlData& data, int channel, int reverbImport);

    // List for a measurement mode and description: 7 -> 122, 8 -> 123, 3 or 4 only with
    // description 3 -> 124, 5 -> 125, 9 -> 126, anything else LIST_NONE.
    static int ListIdFor(int mode, int description);
    // Description used for the list: of channel 2 when channel 2 is activated, else of
    // channel 1.
    int GetListDescription() const;
    int GetListId() const;

    // Title, time, set-up block, then the level, correction and signal-to-noise spectra
    // (TextExport.md).
    QString ExportText(const QString& sep) const;

    // A graph window of this data set over the bands lower..upper, through the installed
    // IGraphWindows; bMeasurement is false for a list's "Average".
    void ShowGraph(const QString& title, int lower, int upper, bool bMeasurement) const;

    CMeasSetup m_MeasSetup;
    QSpectrum m_Spectrum;
    QSpectrum m_CorrSpectrum;
    QSpectrum m_SNSpectrum;
    QStringList m_aText;
    CTime m_Time;
    int m_nLineStyle = 0;
    int m_nLineWidth = 0;
    int m_nLineColor = 0;
};
