#pragma once
// One measurement as the control program produces it: set-up, multiplexer set-up,
// equipment lines, time, title, display settings, and per channel (1, 2) the Leq,
// maximum, primary and secondary spectra. Its archive form is the element format of the
// control program's document and of the drag-and-drop file.
#include <array>
#include <memory>

#include <QString>
#include <QStringList>

#include "platform/framework/archive/CObject.h"
#include "platform/meastool/CDispInfo.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "platform/meastool/MeasTime.h"
#include "platform/meastool/QSpectrum.h"

class CArchive;
class QWidget;

class QMeasCtrlData : public CObject {
    DECLARE_SERIAL(QMeasCtrlData)
public:
    static constexpr int NumChannels = 2;

    QMeasCtrlData() = default;
    QMeasCtrlData(const QMeasCtrlData&) = default;
    QMeasCtrlData& operator=(const QMeasCtrlData&) = default;
    QMeasCtrlData(QMeasCtrlData&&) noexcept = default;
    QMeasCtrlData& operator=(QMeasCtrlData&&) noexcept = default;
    ~QMeasCtrlData() override = default;

    // Loading validates and leaves the data set unchanged when it throws.
    void Serialize(CArchive& ar) override;
    // Loading in place, for a data set that is dropped when it throws (it then holds a
    // part of the element): every member is set, without Serialize's copy.
    void LoadInPlace(CArchive& ar);

    // The data-set window of the installed form (CMeasToolWindows): band table and
    // graph per channel. With bView a viewer that the user closes (1); else for
    // acceptance: 1 when accepted, else 0. Display settings changed there stay.
    int ShowPowTable(bool bView, QWidget* pParent);

    CMeasSetup GetMeasSetup() const { return m_MeasSetup; }
    const CMeasSetup& MeasSetup() const { return m_MeasSetup; }
    void SetMeasSetup(const CMeasSetup& setup) { m_MeasSetup = setup; }
    CMuxSetup GetMuxSetup() const { return m_MuxSetup; }
    void SetMuxSetup(const CMuxSetup& setup) { m_MuxSetup = setup; }
    QStringList GetEquipmentArray() const { return m_aEquipment; }
    void GetEquipmentArray(QStringList& lines) const { lines = m_aEquipment; }
    void SetEquipmentArray(const QStringList& lines) { m_aEquipment = lines; }
    CTime GetTime() const { return m_Time; }
    void SetTime(const CTime& time) { m_Time = time; }
    QString GetTitle() const { return m_sTitle; }
    void SetTitle(const QString& title) { m_sTitle = title; }

    // Spectrum title of channel 1 or 2; setting it titles all four spectra of the channel.
    QString GetSpecTitle(int channel) const;
    void SetSpecTitle(const QString& title, int channel);
    // Whether SetSpecTitle(title, channel) would change nothing.
    bool HasSpecTitle(QStringView title, int channel) const;

    // Spectra of channel 1 or 2. Another channel reads an empty spectrum and the setters
    // return false without storing.
    QSpectrum GetSpecLeq(int channel) const;
    QSpectrum GetSpecMax(int channel) const;
    QSpectrum GetSpecPrim(int channel) const;
    QSpectrum GetSpecSec(int channel) const;
    bool SetSpecLeq(const QSpectrum& spectrum, int channel);
    bool SetSpecMax(const QSpectrum& spectrum, int channel);
    bool SetSpecPrim(const QSpectrum& spectrum, int channel);
    bool SetSpecSec(const QSpectrum& spectrum, int channel);

    CDispInfo GetDisplayInfo() const { return m_DispInfo; }
    void SetDisplayInfo(const CDispInfo& info) { m_DispInfo = info; }
    CDispInfo GetDispInfoDiffGraph() const { return m_DispInfoDiffGraph; }
    void SetDispInfoDiffGraph(const CDispInfo& info) { m_DispInfoDiffGraph = info; }
    CDispInfo GetDispInfoLtGraph() const { return m_DispInfoLtGraph; }
    void SetDispInfoLtGraph(const CDispInfo& info) { m_DispInfoLtGraph = info; }
    int GetActivePage() const { return m_nActivePage; }
    void SetActivePage(int page) { m_nActivePage = page; }

    // Text of the data set: title, time, the set-up block ("Measurement Setup\r\n
    // Instrument type..."), the equipment lines, then per activated channel the spectra
    // ("Spectrum Leq CH1", "Spectrum Max CH1" for levels, "Spectrum Primary CH1",
    // "Spectrum Secondary CH1" for reverberation times). Numbers with the user's
    // decimal separator. Lines end with CR LF (TextExport.md).
    QString ExportText(const QString& sep) const;
    // Appends the same text, numbers with '.', to the file; 0, or -1 when the file
    // cannot be written.
    int ExportFile(const QString& path, const QString& sep) const;

private:
    struct Channel {
        QSpectrum leq;
        QSpectrum max;
        QSpectrum prim{QSpectrum::TYPE_REVERB};
        QSpectrum sec{QSpectrum::TYPE_REVERB};
        QString title;

        // As a new one with title given to it and its spectra: stores the same bytes.
        bool IsAsNew() const;
        static Channel Unused(const QString& title);
        // Title and spectra, each set only when it was read whole.
        void Load(CArchive& ar);
    };
    // Channel 1 in place, channel 2 only while it holds more than a title: most data sets
    // are measured on one channel, and an unused one took some 4 KB of each in memory.
    class Channels {
    public:
        Channels() = default;
        Channels(const Channels& other);
        Channels& operator=(const Channels& other);
        Channels(Channels&&) noexcept = default;
        Channels& operator=(Channels&&) noexcept = default;
        ~Channels() = default;

        // index 0 or 1. nullptr for a channel not held.
        const Channel* Find(int index) const;
        Channel* Find(int index);
        // The channel as it reads, made for one not held.
        Channel Copy(int index) const;
        QString Title(int index) const;
        QSpectrum Spectrum(int index, QSpectrum Channel::*which) const;
        // Titles the channel and its spectra.
        void SetTitle(int index, const QString& title);
        // Whether the channel and each of its spectra have the title.
        bool HasTitle(int index, QStringView title) const;
        // Made when not held.
        Channel& Edit(int index);
        // Reads the second channel, held only when it is more than as new but for its title.
        void LoadSecond(CArchive& ar);

    private:
        Channel m_first;
        std::unique_ptr<Channel> m_pSecond;
        QString m_sSecondTitle; // while the second is not held
    };
    static bool validChannel(int channel) { return channel == 1 || channel == 2; }
    QString exportText(const QString& sep, const QString& decimalPoint) const;

    CMeasSetup m_MeasSetup;
    CMuxSetup m_MuxSetup;
    QStringList m_aEquipment;
    CTime m_Time;
    QString m_sTitle;
    CDispInfo m_DispInfo;
    CDispInfo m_DispInfoDiffGraph;
    CDispInfo m_DispInfoLtGraph;
    int m_nActivePage = 0;
    Channels m_aChannel;
};
