#pragma once
// Writes measurement files in the form of CRecFileFormat.h: fill Data(), then Save.
// The data are written as given (so damaged files can be made on purpose); call Check
// first to know whether a reader will accept them.
#include <QByteArray>
#include <QString>

#include "platform/recfile/CRecFileData.h"

class CRecFileWriter {
public:
    CRecFileWriter() = default;
    explicit CRecFileWriter(const CRecFileData& data) : m_data(data) {}

    CRecFileData& Data() { return m_data; }
    const CRecFileData& Data() const { return m_data; }

    // Adds a channel (set-up defaults of CRecChannel) and returns it.
    CRecChannel& AddChannel(int nChannel, BYTE nBandwidth = CRecChannel::bwThirdOctave);
    // Adds an object to a channel; the band layout covers nBands bands from nFirstBand.
    static CRecObject& AddObject(CRecChannel& channel, int nObject, int nFirstBand, int nBands);
    // Adds a measured function to an object and returns it.
    static CRecFunction& AddFunction(CRecObject& object, const CFunction& function);
    // Adds a record with the values and one status word for every band.
    static CRecRecord& AddRecord(CRecObject& object, CRecFunction& function,
                                 const QVector<float>& values, LONG statusWord);

    // RecFile::ok or the code with which a reader would refuse the data.
    int Check(QString* detail = nullptr) const;
    // The file's bytes; empty with *error set when the form cannot hold the data.
    QByteArray ToBytes(QString* error = nullptr) const;
    // Writes the file through FileWrite::Replace: a failed or killed save leaves a
    // previous file whole and no temporary file beside it.
    bool Save(const QString& path, QString* error = nullptr) const;

private:
    CRecFileData m_data;
};
