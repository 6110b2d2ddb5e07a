/*
 * Reads and writes the project index, an archive holding the suffixes of the member files, a class
 * record and the workspace title. Storing and loading must keep that same order, as nothing in the
 * archive names the parts. The file functions and the byte functions share this one pair, and a
 * suffix is checked on loading before it is taken over.
 */
#include "analysis/app/workspace/core/CProjectIndex.h"

#include <QFile>
#include <QFileInfo>

#include "platform/framework/archive/CArchive.h"
#include "platform/framework/docview/CCmdTarget.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileBytes.h"
#include "platform/framework/files/FileWrite.h"

namespace {
// Ten digits hold the largest 32-bit int, 2147483647, so a suffix made from any positive project
// number stays within the limit.
constexpr int kMaxSuffixDigits = 10;
} // namespace

// Not creatable: the index only names the class.
const CRuntimeClass CProjectIndex::classCVantoraApp = {"CVantoraApp", 1, nullptr, &CCmdTarget::classCCmdTarget};
static const CClassRegistration s_registerIndexApp(&CProjectIndex::classCVantoraApp);

bool CProjectIndex::IsValidSuffix(const QString& sSuffix)
{
    // The length counts the dot, so 4 to 11 characters mean three to ten digits: ".007" passes,
    // ".07" does not.
    if (sSuffix.size() < 4 || sSuffix.size() > 1 + kMaxSuffixDigits || sSuffix.at(0) != QLatin1Char('.'))
        return false;
    // Compared with '0' to '9' directly, because QChar::isDigit also accepts the digits of other
    // scripts.
    for (qsizetype i = 1; i < sSuffix.size(); ++i)
        if (sSuffix.at(i) < QLatin1Char('0') || sSuffix.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

QString CProjectIndex::SuffixOf(int nProjectNo)
{
    // Three is a minimum width: 7 gives ".007" and 1234 gives ".1234".
    return QStringLiteral(".%1").arg(nProjectNo, 3, 10, QLatin1Char('0'));
}

void CProjectIndex::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        store(ar);
    else
        load(ar);
}

void CProjectIndex::store(CArchive& ar) const
{
    ar.WriteCount(DWORD(m_aSuffixes.size()));
    for (const QString& suffix : m_aSuffixes)
        ar << suffix;
    ar.WriteClass(&classCVantoraApp);
    ar << m_sTitle;
}

void CProjectIndex::load(CArchive& ar)
{
    QStringList suffixes;
    try {
        const DWORD n = ar.ReadCount(1);
        for (DWORD i = 0; i < n; ++i) {
            QString suffix;
            ar >> suffix;
            if (!IsValidSuffix(suffix))
                ar.ThrowArchive(CArchiveException::badIndex);
            suffixes.append(suffix);
        }
    } catch (const CArchiveException&) {
        // An archive error in the count or the suffixes is reported as a bad index with the file's
        // name; errors in the class record and the title, read after this block, keep their own
        // cause.
        throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
    }
    UINT schema = 0;
    ar.ReadClassAnySchema(&classCVantoraApp, &schema);
    if (schema != 1)
        ar.ThrowSchema(QString::fromLatin1(classCVantoraApp.m_lpszClassName), schema);
    QString title;
    ar >> title;
    // The index is the whole file: bytes after the title are damage, not data.
    if (!ar.atEnd())
        ar.ThrowArchive(CArchiveException::badIndex);
    // Assigned only after the last check, so a load that throws leaves the object as it was.
    m_aSuffixes = suffixes;
    m_sTitle = title;
}

QByteArray CProjectIndex::ToBytes() const
{
    CArchive ar(CArchive::store);
    store(ar);
    return ar.data();
}

CProjectIndex CProjectIndex::FromBytes(const QByteArray& bytes, const QString& sFileName)
{
    CArchive ar(bytes, sFileName);
    CProjectIndex index;
    index.Serialize(ar);
    return index;
}

CProjectIndex CProjectIndex::ReadFile(const QString& sPath)
{
    CProjectIndex index;
    LoadFile(sPath, [&index](CArchive& ar) { index.Serialize(ar); });
    return index;
}

void CProjectIndex::LoadFile(const QString& sPath, const std::function<void(CArchive&)>& load)
{
    QFile file(sPath);
    if (!QFileInfo(sPath).isFile() || !file.open(QIODevice::ReadOnly))
        throw CFileException::OfRead(file, sPath);
    // No cap on the size: an index that the program wrote opens again, and a file that
    // is none fails at its first count or suffix, before much is read.
    CArchive ar(qsizetype(file.size()), FileBytes::ExactReader(file, sPath), sPath);
    // Runs while the file is still open, because the archive draws its bytes through the reader;
    // the archive must not be kept beyond the callback.
    load(ar);
}

// The bytes are complete in memory before the file is touched.
void CProjectIndex::WriteFile(const QString& sPath) const { WriteFileBytes(sPath, ToBytes()); }

void CProjectIndex::WriteFileBytes(const QString& sPath, const QByteArray& bytes) { FileWrite::Replace(sPath, bytes); }
