#pragma once
// The job file of an unattended measurement ("/AUTO:<path>"): the instrument, the
// multiplexer, the boom, the equipment lines, the two run switches and the document to
// write (missing keys, empty values and a missing file give the defaults below; texts
// default to one blank and are cut at 510 characters). Every number is read whole and
// within what the set-up's wizard and dialogs take: a mode among 7, 8, 9, 5 and 3, a
// band range on the 1/3-octave scale, 1 to 3600 s, 1 to 99 measurements, ports 1 to 99,
// the dialogs' baud rates and types, multiplexer channels 1 to 16, 0 to 99 equipment
// lines; any other value is named in Refusals().
//
//   MeasSetup  m_nInstrumentType 9, m_nInstrumentType2 4, m_Com 1, m_Baud 115200,
//              m_nMeasurementMode 7, m_nLowerFreq 13, m_nUpperFreq 40,
//              m_nMeasurementTime 15, m_nNbrsOfMeas 1, m_nActivateChannel 1,
//              m_nDescription1 5
//   MuxSetup   m_nType 10, m_nCom 1, m_nBaud 57600, m_nChannel1 1,
//              m_nType2 4, m_nCom2 2, m_nBaud2 9600, m_nChannel2 1
//   BoomSetup  m_nType 4, m_nType2 4
//   Equipment  NumOfItems 0, Line01, Line02, ...
//   Settings   m_bDisplayDialog 0, m_bAutoSaving 1 (only 1 is on), m_sSaveFile " ",
//              m_bShowMinimized 1
#include <QString>
#include <QStringList>

#include "platform/framework/profile/CJobFile.h"

class CBoomSetup;
class CMeasSetup;
class CMuxSetup;

namespace mirelda {

class CMeasJobFile {
public:
    static constexpr const char* kSecondPort = "none.com1,{9600,dtr/dsr,channel=1}";

    explicit CMeasJobFile(const QString& path);
    explicit CMeasJobFile(const CJobFile& job);

    // The file was found and read.
    bool IsOpen() const { return m_bOpen; }
    // Why it could not be read ("" when it was).
    const QString& ErrorString() const { return m_sError; }
    // The file names a document to write (m_sSaveFile present and not blank).
    bool HasSaveFile() const { return !m_sSaveFile.trimmed().isEmpty(); }

    // The values that are not one whole number or that the set-up does not take, each
    // with its line and why ("line 3: m_nMeasurementTime=abc: not a number; ..."); such a
    // value keeps its default, and the job is refused. Empty when there were none.
    const QStringList& Refusals() const { return m_aRefusals; }
    // The file's names against the job's (CJobFile::CheckNames): misspelt ones refuse
    // the job, other sections are ignored.
    const CJobFile::NameCheck& Names() const { return m_names; }

    // The port texts of the two instruments.
    QString PortText1() const;
    static QString PortText2() { return QString::fromLatin1(kSecondPort); }

    // The set-up members the job names, set directly; the two channel labels become
    // "A" and "B".
    void Apply(CMeasSetup& meas, CMuxSetup& mux, CBoomSetup& boom) const;

    // Defaults from CMeasSetup::SetJobDefaults.
    int m_nInstrumentType = 0;
    int m_nInstrumentType2 = 0;
    int m_Com = 0;
    int m_Baud = 0;
    int m_nMeasurementMode = 0;
    int m_nLowerFreq = 0;
    int m_nUpperFreq = 0;
    int m_nMeasurementTime = 0;
    int m_nNbrsOfMeas = 0;
    int m_nActivateChannel = 0;
    int m_nDescription1 = 0;

    int m_nMuxType = 10;
    int m_nMuxCom = 1;
    int m_nMuxBaud = 57600;
    int m_nMuxChannel1 = 1;
    int m_nMuxType2 = 4;
    int m_nMuxCom2 = 2;
    int m_nMuxBaud2 = 9600;
    int m_nMuxChannel2 = 1;

    int m_nBoomType = 4;
    int m_nBoomType2 = 4;

    QStringList m_aEquipment;
    int m_bDisplayDialog = 0;
    int m_bAutoSaving = 1;
    QString m_sSaveFile = QStringLiteral(" ");
    int m_bShowMinimized = 1;

private:
    void read(const CJobFile& job);

    bool m_bOpen = false;
    QString m_sError;
    QStringList m_aRefusals;
    CJobFile::NameCheck m_names;
};

} // namespace mirelda
