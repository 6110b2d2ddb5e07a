#pragma once
// Measurement time of data sets, its text and its archive form.
#include <QDateTime>
#include <QString>

class CArchive;

using CTime = QDateTime;

// Date text: "yyyy-MM-dd", with bWithTime "yyyy-MM-dd hh:mm:ss"; empty for an
// invalid time.
QString DateToStr(const CTime& time, bool bWithTime);

// Stored as a BYTE (1 valid, 0 invalid) and, when valid, milliseconds since 1970 UTC
// (two DWORDs, low first). Loading refuses another flag with CArchiveException.
void WriteTime(CArchive& ar, const CTime& time);
CTime ReadTime(CArchive& ar);
