#pragma once
#include "platform/framework/archive/CException.h"

// A stored header, count, class or schema that does not match what the reader expects.
class CArchiveException : public CException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    explicit CArchiveException(int cause = none, const QString& fileName = QString(),
                               const QString& archiveFile = QString())
        : m_cause(cause), m_strFileName(fileName), m_strArchiveFile(archiveFile) {}

    QString GetErrorMessage() const override;
    // The same failure, told of the file at path (a class name it holds is kept).
    CArchiveException NamingFile(const QString& path) const;

    int m_cause;
    // The file, or for badSchema the class whose version was refused.
    QString m_strFileName;
    // The file of the archive where m_strFileName names a class; the text names both.
    QString m_strArchiveFile;
    // For badSchema, the version the file holds where it is known, else -1.
    qint64 m_nSchema = -1;
};
