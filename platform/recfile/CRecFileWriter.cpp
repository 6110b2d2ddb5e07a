/*
 * Builds a measurement in memory from channel down to record and turns it into file bytes through
 * CRecFileFormat::Encode. The add calls append to the parent's vector and return a reference to
 * the new element for further filling. That reference holds only until its vector, or one that
 * contains it, grows, so finish one branch before adding a sibling. Save does not run Check
 * itself.
 */
#include "platform/recfile/CRecFileWriter.h"

#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/recfile/CRecFileFormat.h"

CRecChannel& CRecFileWriter::AddChannel(int nChannel, BYTE nBandwidth)
{
    CRecChannel c;
    c.m_nChannel = nChannel;
    c.m_nBandwidth = nBandwidth;
    m_data.m_aChannels.append(c);
    return m_data.m_aChannels.last();
}

CRecObject& CRecFileWriter::AddObject(CRecChannel& channel, int nObject, int nFirstBand, int nBands)
{
    CRecObject o;
    o.m_nObject = nObject;
    o.m_nFirstBand = nFirstBand;
    o.m_nBands = static_cast<WORD>(nBands);
    channel.m_aObjects.append(o);
    return channel.m_aObjects.last();
}

CRecFunction& CRecFileWriter::AddFunction(CRecObject& object, const CFunction& function)
{
    CRecFunction f;
    f.m_Function = function;
    f.m_Function.m_nIndex = -1;
    object.m_aFunctions.append(f);
    return object.m_aFunctions.last();
}

CRecRecord& CRecFileWriter::AddRecord(CRecObject& object, CRecFunction& function,
                                      const QVector<float>& values, LONG statusWord)
{
    CRecRecord r;
    r.m_aValues = values;
    // Encode demands exactly one value per band: with 5 bands, 3 values gain two -999.0 entries
    // and 7 values lose the last two.
    r.m_aValues.resize(object.m_nBands, -999.0f);
    r.m_aStatus = QVector<LONG>(object.m_nBands, statusWord);
    function.m_aRecords.append(r);
    return function.m_aRecords.last();
}

int CRecFileWriter::Check(QString* detail) const { return CRecFileFormat::Check(m_data, detail); }

QByteArray CRecFileWriter::ToBytes(QString* error) const
{
    QByteArray bytes;
    QString detail;
    if (!CRecFileFormat::Encode(m_data, &bytes, &detail)) {
        if (error)
            *error = QStringLiteral("The measurement cannot be written: %1.").arg(detail);
        return QByteArray();
    }
    return bytes;
}

bool CRecFileWriter::Save(const QString& path, QString* error) const
{
    const QByteArray bytes = ToBytes(error);
    // An encoded file has at least its header and trailer, so empty bytes mean failure, and
    // ToBytes has already set the error.
    if (bytes.isEmpty())
        return false;
    try {
        FileWrite::Replace(path, bytes);
    } catch (const CFileException& e) {
        if (error)
            *error = e.GetErrorMessage();
        return false;
    }
    return true;
}
