/*
 * Turns the cause of an archive failure into a sentence that names the file, or says "the file"
 * when no name was given.
 */
#include "platform/framework/CArchiveException.h"

QString CArchiveException::GetErrorMessage() const
{
    const QString name = m_strFileName.isEmpty() ? QStringLiteral("the file") : m_strFileName;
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
    // Reached by none, genericException and any number outside the enumeration, which the
    // constructor accepts because it takes the cause as an int.
    default:
        return QStringLiteral("An unexpected error occurred while reading or writing %1.").arg(name);
    }
}
