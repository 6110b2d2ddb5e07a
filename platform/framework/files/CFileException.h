#pragma once
#include "platform/framework/archive/CException.h"

class QFileDevice;

// A file that cannot be opened, read, written or removed.
class CFileException : public CException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
        // A folder, or a device, FIFO or socket, where a file was meant: told as what it is.
        isFolder = 15,
        notRegularFile = 16,
    };

    explicit CFileException(int cause = none, const QString& fileName = QString(),
                            const QString& detail = QString())
        : m_cause(cause), m_strFileName(fileName), m_strDetail(detail) {}

    QString GetErrorMessage() const override;
    // The cause in a few words that follow a file's name in other texts ("it is a
    // folder"); "" where the system's own text says more.
    static QString CauseText(int cause);

    // The failure of a system call on the file at path: the cause of the error number,
    // the system's own text as the detail. For a write (bWriting) a missing folder is
    // badPath, not fileNotFound.
    static CFileException FromErrno(int err, const QString& path, bool bWriting);
    // A file that could not be opened or read through file: missing, a folder, not a
    // regular file, not readable, or the device's own error.
    static CFileException OfRead(const QFileDevice& file, const QString& path);

    int m_cause;
    QString m_strFileName;
    QString m_strDetail; // the system's own words, where there are any
};
