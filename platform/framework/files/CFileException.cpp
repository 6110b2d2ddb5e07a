/*
 * Turns failures into causes, and causes into text for the user. FromErrno goes by a system error
 * number alone, while OfRead looks at the path first and at the device's error last. Both return
 * the exception by value, so throwing it is left to the caller, and GetErrorMessage builds the
 * sentence later from the stored cause, name and detail.
 */
#include "platform/framework/files/CFileException.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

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
    case tooManyOpenFiles:
        text = QStringLiteral("Too many files are open to access %1.").arg(name);
        break;
    case accessDenied:
        text = QStringLiteral("Access to %1 was denied.").arg(name);
        break;
    case invalidFile:
        text = QStringLiteral("%1 is not a valid file.").arg(name);
        break;
    case hardIO:
        text = QStringLiteral("A hardware I/O error occurred while accessing %1.").arg(name);
        break;
    case diskFull:
        text = QStringLiteral("There is not enough space on the disk for %1.").arg(name);
        break;
    case endOfFile:
        text = QStringLiteral("Unexpected end of file while reading %1.").arg(name);
        break;
    case isFolder:
        text = QStringLiteral("%1 is a folder, not a file.").arg(name);
        break;
    case notRegularFile:
        text = QStringLiteral("%1 is not a regular file (it is a device, a FIFO or a socket).").arg(name);
        break;
    // Causes without a case of their own, such as sharingViolation, get this general sentence, and
    // the detail has to say what happened.
    default:
        text = QStringLiteral("An unexpected error occurred while accessing %1.").arg(name);
        break;
    }
    // The detail is formatted apart from the name, so a "%1" inside a file name is not taken for
    // its place.
    if (!m_strDetail.isEmpty())
        text += QStringLiteral(" (%1)").arg(m_strDetail);
    return text;
}

QString CFileException::CauseText(int cause)
{
    switch (cause) {
    case isFolder: return QStringLiteral("it is a folder, not a file");
    case notRegularFile: return QStringLiteral("it is not a regular file (it is a device, a FIFO or a socket)");
    default: return QString();
    }
}

CFileException CFileException::FromErrno(int err, const QString& path, bool bWriting)
{
    int cause = genericException;
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: cause = accessDenied; break;
    case EISDIR: cause = isFolder; break;
    case ENOSPC:
    case EDQUOT: cause = diskFull; break;
    case ENOENT: cause = bWriting ? badPath : fileNotFound; break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: cause = badPath; break;
    case EMFILE:
    case ENFILE: cause = tooManyOpenFiles; break;
    case EIO: cause = hardIO; break;
    // An unlisted number stays genericException, but the system's text for it still goes along as
    // the detail.
    default: break;
    }
    return CFileException(cause, path, qt_error_string(err));
}

CFileException CFileException::OfRead(const QFileDevice& file, const QString& path)
{
    // Looks at the path as it is now, which may differ from the moment the read failed. Links are
    // followed, so a link that leads nowhere counts as missing.
    const QFileInfo info(path);
    if (!info.exists())
        return FromErrno(ENOENT, path, false);
    if (info.isDir())
        return CFileException(isFolder, path);
    // A FIFO or a device is never opened for reading (it could block or never end).
    if (!info.isFile())
        return CFileException(notRegularFile, path);
    const QString detail = file.errorString();
    // A plain OpenError can count as accessDenied here because a missing file, a folder and a
    // device have been ruled out above.
    switch (file.error()) {
    case QFileDevice::ReadError: return CFileException(hardIO, path, detail);
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError: return CFileException(accessDenied, path, detail);
    default: return CFileException(genericException, path, detail);
    }
}
