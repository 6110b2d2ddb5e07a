#pragma once
// The one place where both programs' file dialogs take their start folder and note
// the file the user chose (CDialogFolder).
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace CFileDialogStart {
// Opens the dialog in the start folder for the proposed name (or path), with the name
// filled in.
void Prepare(QFileDialog& dialog, const QString& sProposed);
// Runs the dialog; true with the chosen files, the first of which is noted.
bool Run(QFileDialog& dialog, QStringList* pPaths);
// The folder dialog, starting in sFolder while it exists, else in the start folder;
// "" when cancelled.
QString ChooseFolder(QWidget* pParent, const QString& sTitle, const QString& sFolder);
} // namespace CFileDialogStart
