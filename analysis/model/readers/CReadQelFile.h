#pragma once
// Reads one of the instruments' files (.qzk measurement files, .sdf files, .qzr analyser
// projects) into data sets: the level spectrum of a channel, or one reverberation data
// set per measurement period. Used on the user-interface thread; create one per file.
//
//     CReadQelFile reader;
//     if (reader.Open(path) == 0 && reader.HasLevels())
//         reader.ReadLevels(&data, 1, &info);
//
// No call shows an error: results are codes, and GetErrorText says what went wrong,
// naming the file. The only boxes are the two of ReadPeriods when a file lacks the
// reverberation result the settings ask for.
#include <QList>
#include <QString>

#include <memory>

#include "platform/framework/archive/CObject.h"

class CMeasSetup;
class CReportInfo;
class FileInterface_T;
class QPowerData;
class QSpectrum;

class CReadQelFile : public CObject {
public:
    CReadQelFile();
    ~CReadQelFile() override;
    CReadQelFile(const CReadQelFile&) = delete;
    CReadQelFile& operator=(const CReadQelFile&) = delete;

    // Opens and classifies the file. 0 when it can be read; otherwise the file layer's
    // code (RecFile::Code), -116 for instrument type 2, -999 for an unknown instrument
    // type or no measured channel, -99 for a measurement mode that is neither levels nor
    // decay, or the failing call's code. May be called again; the previous file is closed.
    int Open(const QString& path);

    // Measured channels: 1 channel 1 only, 2 channel 2 only, 0 both, -999 none.
    int GetChannel() const { return m_nChannel == -1 ? -999 : m_nChannel; }
    bool HasLevels() const { return m_bHasLevels; }
    bool HasDecay() const { return m_bHasDecay; }

    // Replaces *pData by the data set of channel 2 (nChannel 2) or channel 1 (any other
    // value): levels, or for a decay file the reverberation times chosen by the
    // application's reverberation-import setting. 0 on success, -1 on failure.
    int ReadLevels(QPowerData* pData, int nChannel, CReportInfo* pInfo);

    // Appends one reverberation data set per measurement period of channel 2 (records 2
    // onwards) for the list id 124; another list id reads nothing. 0 on success, also
    // when the file has no periods; -1 on failure, with the periods read before it kept.
    int ReadPeriods(QList<QPowerData>* pList, int nListId, CReportInfo* pInfo);

    // What the last failing call found wrong, naming the file; empty after success.
    const QString& GetErrorText() const { return m_sError; }

    QString m_sPath;
    std::unique_ptr<FileInterface_T> m_pFile;
    int m_nChannel = -1;
    int m_nInstrumentType = -1;
    bool m_bHasLevels = false;
    bool m_bHasDecay = false;
    bool m_bOctave = false;

private:
    int fail(const QString& text, int code = -1);
    int reverbImportSetting() const;
    int setBandLayout();
    int readBandRecord(QSpectrum& target, long nRecord, double dLow, double dHigh,
                       bool bFileCounts, CMeasSetup* pCounts);
    int readDecayLevels(QPowerData& data, int nChannel);
    int finishSetup(QPowerData& data);
    int readBandLimits(CMeasSetup& setup);
    int readStartTime(QPowerData& data);
    int readVersion(CMeasSetup& setup);
    int readSensitivity(CMeasSetup& setup);
    int readFullScale(CMeasSetup& setup);
    QString fileName() const;

    QString m_sError;
};
