#pragma once
// A measurement file that cannot be opened or is not a usable measurement file.
#include "platform/framework/archive/CException.h"
#include "platform/recfile/RecFileCodes.h"

class CRecFileException : public CException {
public:
    CRecFileException(int nCode, const QString& fileName, const QString& detail = QString())
        : m_nCode(nCode), m_strFileName(fileName), m_strDetail(detail) {}

    // Names the file and says what is wrong with it.
    QString GetErrorMessage() const override;

    int m_nCode; // a RecFile::Code
    QString m_strFileName;
    QString m_strDetail;
};
