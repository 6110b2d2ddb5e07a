#pragma once
// The file dialogs as windows (QFileDialog).
#include "control/shell/IFileDialogs.h"

namespace mirelda {

class CWidgetFileDialogs : public IFileDialogs {
public:
    QString GetOpenFileName(QWidget* pParent, const QString& title, const QString& filter) override;
    QString GetSaveFileName(QWidget* pParent, const QString& title, const QString& filter,
                            const QString& defaultName, const QString& defaultExt) override;

    // "Text files (*.txt)|*.txt|All files (*.*)|*.*|" gives "Text files (*.txt);;All files (*.*)";
    // a filter without '|' stays as it is.
    static QString QtFilter(const QString& filter);
};

} // namespace mirelda
