/*
 * Turns the cause of a failed file access into a sentence that names the file, or says "the file"
 * when no name was given.
 */
#include "platform/framework/CFileException.h"

QString CFileException::GetErrorMessage() const
{
    const QString name = m_strFileName.isEmpty() ? QStringLiteral("the file") : m_strFileName;
    QString text;
    switch (m_cause) {
    case fileNotFound:
        text = QStringLiteral("%1 was not found.").arg(name);
        break;
    case badPath:
        text = QStringLiteral("%1 contains an invalid path.").arg(name);
        break;
    case accessDenied:
        text = QStringLiteral("%1 could not be accessed.").arg(name);
        break;
    case invalidFile:
        text = QStringLiteral("%1 is not a valid file.").arg(name);
        break;
    case diskFull:
        text = QStringLiteral("There is not enough space on the disk for %1.").arg(name);
        break;
    case endOfFile:
        text = QStringLiteral("Unexpected end of file while reading %1.").arg(name);
        break;
    default:
        text = QStringLiteral("An unexpected error occurred while accessing %1.").arg(name);
        break;
    }
    // The detail follows the full stop in brackets, as in "a.dat was not found. (No such file or
    // directory)"; without a detail the sentence stands alone.
    if (!m_strDetail.isEmpty())
        text += QStringLiteral(" (%1)").arg(m_strDetail);
    return text;
}
