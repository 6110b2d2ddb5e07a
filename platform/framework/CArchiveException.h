#pragma once
#include "platform/framework/CException.h"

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

    explicit CArchiveException(int cause = none, const QString& fileName = QString())
        : m_cause(cause), m_strFileName(fileName) {}

    QString GetErrorMessage() const override;

    int m_cause;
    QString m_strFileName;
};
