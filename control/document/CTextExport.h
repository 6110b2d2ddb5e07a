#pragma once
// File > Export: the data sets of the document in one text file, every level data set
// first and then every reverberation data set, each in the measurement library's text
// form with a tab between columns and '.' as decimal separator whatever the locale.
// The file is replaced as a whole: a failed export leaves the previous file as it was.
#include <QList>
#include <QString>

#include "platform/meastool/QMeasCtrlData.h"

namespace mirelda {

class CTextExport {
public:
    // The document path with ".txt" in place of the file name's extension (appended
    // when the file name has none); ".txt" for an unsaved document.
    static QString DefaultFileName(const QString& docPath);

    // false, with *error saying why, when the file could not be written.
    static bool Export(const QList<QMeasCtrlData>& dataSets, const QString& path, QString* error = nullptr);
};

} // namespace mirelda
