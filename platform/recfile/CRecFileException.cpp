/*
 * Turns the code, file name and detail carried by the exception into one message for the user.
 */
#include "platform/recfile/CRecFileException.h"

QString CRecFileException::GetErrorMessage() const
{
    // Without a file name the sentence still needs a subject.
    const QString name = m_strFileName.isEmpty() ? QStringLiteral("The file") : m_strFileName;
    QString text;
    switch (m_nCode) {
    case RecFile::cannotOpen:
        text = QStringLiteral("%1 cannot be opened.").arg(name);
        break;
    case RecFile::notMeasFile:
        text = QStringLiteral("%1 is not a measurement file.").arg(name);
        break;
    case RecFile::newerVersion:
        text = QStringLiteral("%1 was written by a newer instrument version and cannot be read.").arg(name);
        break;
    case RecFile::damaged:
        text = QStringLiteral("%1 is damaged or incomplete.").arg(name);
        break;
    case RecFile::tooLarge:
        text = QStringLiteral("%1 is too large for a measurement file.").arg(name);
        break;
    case RecFile::bandRange:
        text = QStringLiteral("%1 holds bands outside the band scale.").arg(name);
        break;
    // A code with no text of its own is shown by its number.
    default:
        text = QStringLiteral("%1 cannot be read (error %2).").arg(name).arg(m_nCode);
        break;
    }
    // The detail follows the full stop, as in "x is damaged or incomplete. (the checksum does not
    // match)".
    if (!m_strDetail.isEmpty())
        text += QStringLiteral(" (%1)").arg(m_strDetail);
    return text;
}
