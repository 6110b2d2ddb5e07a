/*
 * Decodes a whole measurement file once and answers later calls from memory. Calls narrow a
 * selection from channel to object to function, and choosing at one level drops the levels below,
 * so they must run in that order. The object is held as a pointer into m_data, which therefore
 * must stay unchanged. Loads of band data also need a band window, m_nFirstFrq and Set_nFrqs,
 * which outlives selection changes; checkLoad tests all of this before copyRecordBands fills the
 * caller's buffer.
 */
#include "platform/recfile/FileInterface_T.h"

#include <QFile>

#include "platform/recfile/CRecFileException.h"
#include "platform/recfile/CRecFileFormat.h"
#include "platform/framework/files/FileBytes.h"

namespace {

QByteArray readBounded(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CRecFileException(RecFile::cannotOpen, path, file.errorString());
    QByteArray bytes;
    // The form's size limit goes into the read, so an oversized file is refused before Decode
    // runs; a failed read shares cannotOpen with a failed open.
    switch (FileBytes::ReadAll(file, CRecFileFormat::kMaxFileSize, &bytes)) {
    case FileBytes::Result::tooLarge: throw CRecFileException(RecFile::tooLarge, path);
    case FileBytes::Result::readError: throw CRecFileException(RecFile::cannotOpen, path, file.errorString());
    case FileBytes::Result::ok: break;
    }
    return bytes;
}

} // namespace

FileInterface_T::FileInterface_T(const QString& path, void* hParent, bool bShowErrors)
    : m_sPath(path), m_data(CRecFileFormat::Decode(readBounded(path), path))
{
}

FileInterface_T::~FileInterface_T() = default;

int FileInterface_T::GetInstrumentType(int& nType) const
{
    nType = m_data.m_nInstrumentType;
    return RecFile::ok;
}

int FileInterface_T::GetInstrumentVersion(QVector<int>& aVersion) const
{
    aVersion.clear();
    for (LONG v : m_data.m_aVersion)
        aVersion.append(v);
    return RecFile::ok;
}

int FileInterface_T::SetChannel(int nChannel)
{
    if (nChannel < 1 || nChannel > CRecFileFormat::kMaxChannels)
        return RecFile::badArgument;
    m_nChannel = nChannel;
    // The pointer belongs to the former channel; kept, it would let loads return that channel's
    // data under the new number.
    m_pObject = nullptr;
    m_nFunction = -1;
    return RecFile::ok;
}

int FileInterface_T::GetMeasA_Objs(QVector<CA_Obj>& aObjs) const
{
    aObjs.clear();
    const CRecChannel* c = channel();
    if (!c)
        return RecFile::noChannel;
    for (const CRecObject& o : c->m_aObjects)
        aObjs.append(CA_Obj{o.m_nObject, o.m_nMeasured});
    return RecFile::ok;
}

namespace {

// Copies one set-up value of the selected channel.
template <typename T, typename Get>
int channelValue(const CRecChannel* c, T& out, Get get)
{
    if (!c)
        return RecFile::noChannel;
    out = static_cast<T>(get(*c));
    return RecFile::ok;
}

} // namespace

int FileInterface_T::GetMeasBandwidth(char& n) const { return channelValue(channel(), n, [](const CRecChannel& c) { return c.m_nBandwidth; }); }
int FileInterface_T::GetMeasMode(int& n) const { return channelValue(channel(), n, [](const CRecChannel& c) { return c.m_nMeasMode; }); }
int FileInterface_T::GetMeasMIM(int& n) const { return channelValue(channel(), n, [](const CRecChannel& c) { return c.m_nMIM; }); }
int FileInterface_T::GetMeasSens(float& f) const { return channelValue(channel(), f, [](const CRecChannel& c) { return c.m_fSensitivity; }); }
int FileInterface_T::GetMeasFullscale(float& f) const { return channelValue(channel(), f, [](const CRecChannel& c) { return c.m_fFullscale; }); }
int FileInterface_T::GetMeasDuration(dur_t& d) const { return channelValue(channel(), d, [](const CRecChannel& c) { return c.m_Duration; }); }
int FileInterface_T::GetMeasLowerFrq(long& n) const { return channelValue(channel(), n, [](const CRecChannel& c) { return c.m_nLowerFrq; }); }
int FileInterface_T::GetMeasUpperFrq(long& n) const { return channelValue(channel(), n, [](const CRecChannel& c) { return c.m_nUpperFrq; }); }
int FileInterface_T::GetMeasTrigTime(qel_time_t& t, bool) const { return channelValue(channel(), t, [](const CRecChannel& c) { return c.m_TrigTime; }); }

int FileInterface_T::SetA_Obj(int nObject, int nSub, bool bReload)
{
    // Cleared before the lookup, so a failed call leaves no object selected and later loads report
    // noObjectSelected.
    m_pObject = nullptr;
    m_nFunction = -1;
    const CRecChannel* c = channel();
    if (!c)
        return RecFile::noChannel;
    m_pObject = c->FindObject(nObject);
    return m_pObject ? RecFile::ok : RecFile::noObject;
}

int FileInterface_T::GetMeas_nFunctions(int& nFunctions) const
{
    if (!m_pObject)
        return RecFile::noObjectSelected;
    nFunctions = static_cast<int>(m_pObject->m_aFunctions.size());
    return RecFile::ok;
}

int FileInterface_T::GetMeas_nPrds(long& nRecords) const
{
    if (!m_pObject)
        return RecFile::noObjectSelected;
    // This is the largest count among the functions: with 10 and 12 records it gives 12, yet
    // loading record 11 of the shorter one returns noRecord.
    nRecords = m_pObject->RecordCount();
    return RecFile::ok;
}

int FileInterface_T::GetMeasBA_RT_Pars(QVector<float>& aPars) const
{
    if (!m_pObject)
        return RecFile::noObjectSelected;
    aPars = m_pObject->m_aRtPars;
    return RecFile::ok;
}

int FileInterface_T::GetMeasFunction(CFunction& function, int nIndex) const
{
    if (!m_pObject)
        return RecFile::noObjectSelected;
    if (nIndex < 0 || nIndex >= m_pObject->m_aFunctions.size())
        return RecFile::noFunction;
    function = m_pObject->m_aFunctions[nIndex].m_Function;
    // Replaces the stored index with the position, which lets SetFunction tell apart functions
    // that share a descriptor.
    function.m_nIndex = nIndex;
    return RecFile::ok;
}

int FileInterface_T::SetFunction(const CFunction& function)
{
    if (!m_pObject)
        return RecFile::noObjectSelected;
    const auto& functions = m_pObject->m_aFunctions;
    // The position counts only if the descriptor there matches, since it may come from another
    // object. With descriptors A, B, A, index 2 selects the third function, while index -1 falls
    // through to the search and selects the first.
    if (function.m_nIndex >= 0 && function.m_nIndex < functions.size()
        && functions[function.m_nIndex].m_Function.SameDescriptor(function)) {
        m_nFunction = function.m_nIndex;
        return RecFile::ok;
    }
    for (int i = 0; i < functions.size(); ++i) {
        if (functions[i].m_Function.SameDescriptor(function)) {
            m_nFunction = i;
            return RecFile::ok;
        }
    }
    m_nFunction = -1;
    return RecFile::noFunction;
}

bool FileInterface_T::IsFunctionMeasured(const CFunction& function, int& nIndex) const
{
    nIndex = -1;
    if (!m_pObject)
        return false;
    const auto& functions = m_pObject->m_aFunctions;
    for (int i = 0; i < functions.size(); ++i) {
        // Unmeasured functions are passed over, so the position can differ from SetFunction's:
        // with the same descriptor unmeasured at 0 and measured at 3, this gives 3, while a
        // SetFunction search gives 0.
        if (functions[i].m_bMeasured && functions[i].m_Function.SameDescriptor(function)) {
            nIndex = i;
            return true;
        }
    }
    return false;
}

int FileInterface_T::Set_nFrqs(int nFrqs)
{
    if (nFrqs < 1 || nFrqs > CRecFileFormat::kMaxBands) {
        // Zero makes later loads fail with noBandLayout instead of using the former width.
        m_nFrqs = 0;
        return RecFile::badArgument;
    }
    m_nFrqs = nFrqs;
    return RecFile::ok;
}

const CRecFunction* FileInterface_T::selectedFunction() const
{
    if (!m_pObject || m_nFunction < 0 || m_nFunction >= m_pObject->m_aFunctions.size())
        return nullptr;
    return &m_pObject->m_aFunctions[m_nFunction];
}

int FileInterface_T::checkLoad(long nRecord, int nRecords, int nBytes, const CRecFunction** function) const
{
    if (!m_pObject)
        return RecFile::noObjectSelected;
    *function = selectedFunction();
    if (!*function)
        return RecFile::noFunction;
    if (m_nFrqs < 1 || m_nFirstFrq < 0)
        return RecFile::noBandLayout;
    if (nRecords < 1 || nBytes < 0)
        return RecFile::badArgument;
    const long nHeld = static_cast<long>((*function)->m_aRecords.size());
    // Subtracting instead of adding avoids overflow, and the earlier tests keep the difference
    // positive: with 10 records held, a load from record 8 may take at most 2.
    if (nRecord < 0 || nRecord >= nHeld || nRecords > nHeld - nRecord)
        return RecFile::noRecord;
    // Floats and status words both take 4 bytes, so 3 records of 21 bands need 252. The product is
    // formed in 64 bits.
    if (qint64(nRecords) * m_nFrqs * 4 > nBytes)
        return RecFile::bufferTooSmall;
    return RecFile::ok;
}

namespace {
// The bands nFirst.. (nFrqs of them) of the given records, record by record; a band a
// record does not hold gets missing. nFirst counts from the object's first band.
template <class T, class Held>
void copyRecordBands(const CRecFunction& f, long nRecord, int nRecords, qint64 nFirst, int nFrqs, T* out, Held held,
                     T missing)
{
    for (int r = 0; r < nRecords; ++r) {
        const auto& values = held(f.m_aRecords[nRecord + r]);
        for (int i = 0; i < nFrqs; ++i) {
            // The start is negative when the window begins below the object's bands: with the
            // object from band 5 and the window from 3 it is -2, so the first two outputs get
            // missing and the third gets values[0].
            const qint64 pos = nFirst + i;
            out[r * nFrqs + i] = (pos >= 0 && pos < values.size()) ? T(values[pos]) : missing;
        }
    }
}
} // namespace

int FileInterface_T::LoadNativeData(long nRecord, int nRecords, float* pValues, int nBytes) const
{
    const CRecFunction* f = nullptr;
    const int rc = checkLoad(nRecord, nRecords, nBytes, &f);
    if (rc != RecFile::ok)
        return rc;
    // Turns the absolute band number into a position within the record, widened first so that the
    // subtraction cannot overflow.
    copyRecordBands(*f, nRecord, nRecords, qint64(m_nFirstFrq) - m_pObject->m_nFirstBand, m_nFrqs, pValues,
                    [](const CRecRecord& rec) -> const QVector<float>& { return rec.m_aValues; }, -999.0f);
    return RecFile::ok;
}

int FileInterface_T::LoadStatusBits(long nRecord, int nRecords, int* pWords, int nBytes) const
{
    const CRecFunction* f = nullptr;
    const int rc = checkLoad(nRecord, nRecords, nBytes, &f);
    if (rc != RecFile::ok)
        return rc;
    // Word 0 may also belong to a held band with no flags and no averages, so it does not by
    // itself mark a missing band.
    copyRecordBands(*f, nRecord, nRecords, qint64(m_nFirstFrq) - m_pObject->m_nFirstBand, m_nFrqs, pWords,
                    [](const CRecRecord& rec) -> const QVector<LONG>& { return rec.m_aStatus; }, 0);
    return RecFile::ok;
}

int FileInterface_T::LoadMarker(long nRecord, int nFrom, int nKind, int nGroup, QList<CMarker*>& markers) const
{
    if (!m_pObject)
        return RecFile::noObjectSelected;
    const CRecFunction* f = selectedFunction();
    if (!f)
        return RecFile::noFunction;
    if (nRecord < 0 || nRecord >= f->m_aRecords.size())
        return RecFile::noRecord;
    if (nFrom < 0)
        return RecFile::badArgument;
    int n = 0;
    for (const CMarker& m : f->m_aRecords[nRecord].m_aMarkers) {
        if (m.m_nKind != nKind || m.m_nGroup != nGroup)
            continue;
        // The count runs over matching markers, not positions in the record: with matches at 0, 2
        // and 5, nFrom 1 appends those at 2 and 5. A start past the last match appends nothing and
        // still returns ok.
        if (n++ >= nFrom)
            markers.append(new CMarker(m));
    }
    return RecFile::ok;
}
