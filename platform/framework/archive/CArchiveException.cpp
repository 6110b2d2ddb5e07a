/*
 * Turns a failed archive read or write into a sentence for the user, and lets a caller that knows
 * the path put it into a copy of the exception.
 */
#include "platform/framework/archive/CArchiveException.h"

QString CArchiveException::GetErrorMessage() const
{
    // With no archive file, or the same text in both fields, m_strFileName is taken as the file:
    // "a.dat" alone gives "a.dat", while "CFoo" with archive file "a.dat" gives "a.dat" as the
    // name and CFoo as the class.
    const bool bNamesClass = !m_strArchiveFile.isEmpty() && m_strArchiveFile != m_strFileName;
    const QString name = bNamesClass ? m_strArchiveFile
                                     : (m_strFileName.isEmpty() ? QStringLiteral("the file") : m_strFileName);
    if (bNamesClass && m_cause == badSchema) {
        if (m_nSchema >= 0)
            return QStringLiteral("%1 contains an incorrect version of the object %2 (schema %3).")
                .arg(name, m_strFileName)
                .arg(m_nSchema);
        return QStringLiteral("%1 contains an incorrect version of the object %2.").arg(name, m_strFileName);
    }
    // Causes other than badSchema leave the class name out, even when one is held.
    switch (m_cause) {
    case readOnly:
        return QStringLiteral("Tried to write to %1, which is open for reading only.").arg(name);
    case endOfFile:
        return QStringLiteral("Unexpected end of file while reading %1.").arg(name);
    case writeOnly:
        return QStringLiteral("Tried to read from %1, which is open for writing only.").arg(name);
    case badIndex:
        return QStringLiteral("%1 has an invalid format.").arg(name);
    case badClass:
        return QStringLiteral("%1 contains an unexpected object.").arg(name);
    case badSchema:
        return QStringLiteral("%1 contains an incorrect version of the object.").arg(name);
    // Also takes none, genericException and numbers outside the enum, since m_cause is a plain
    // int.
    default:
        return QStringLiteral("An unexpected error occurred while reading or writing %1.").arg(name);
    }
}

CArchiveException CArchiveException::NamingFile(const QString& path) const
{
    // The copy keeps cause and schema; this object stays as it was.
    CArchiveException e = *this;
    if (e.m_strArchiveFile.isEmpty())
        e.m_strFileName = path;
    else
        e.m_strArchiveFile = path;
    return e;
}
