#pragma once
// The file dialogs the program asks for paths with; tests put in their own answers.
// Filters are written as the string table holds them: "Text files (*.txt)|*.txt|...|".
#include <QString>

class QWidget;

namespace mirelda {

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // "" when cancelled.
    virtual QString GetOpenFileName(QWidget* pParent, const QString& title, const QString& filter) = 0;
    // Asks before replacing a file; defaultExt is appended to a name without extension.
    virtual QString GetSaveFileName(QWidget* pParent, const QString& title, const QString& filter,
                                    const QString& defaultName, const QString& defaultExt) = 0;
};

} // namespace mirelda
