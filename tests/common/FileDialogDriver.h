#pragma once
// Drives the file dialogs a command opens, as their user does: notes the folder a dialog
// starts in and the name it proposes, then types a path into its file name field and
// presses Open or Save, or cancels.
#include <QAbstractButton>
#include <QPushButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <string>

namespace vt::test {

// Types sPath into the dialog's file name field and presses its Open or Save button;
// false when the dialog has no such field or the button is not offered. QFileDialog's
// selectFile() leaves the field as it is once the field has the focus, which the dialog
// gives it as soon as its window is active: a driver that selects the file then accepts
// the name the program proposed, depending on how quickly the window came up.
inline bool typeFileName(QFileDialog& dialog, const QString& sPath)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!edit || !buttons)
        return false;
    // A row the list selected for the proposed name would count before the typed text.
    if (auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView")))
        list->clearSelection();
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(sPath);
    QAbstractButton* button = buttons->button(QDialogButtonBox::Open);
    if (!button)
        button = buttons->button(QDialogButtonBox::Save);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

struct SeenFileDialog {
    bool shown = false;
    std::string folder; // the folder it started in
    std::string name;   // the file name it proposed
};

// Runs command() while the dialog it opens is looked at and given sChoose ("" cancels).
inline SeenFileDialog driveFileDialog(const std::function<void()>& command, const QString& sChoose = QString())
{
    SeenFileDialog seen;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        seen.shown = true;
        seen.folder = dlg->directory().absolutePath().toStdString();
        const QStringList selected = dlg->selectedFiles();
        seen.name = selected.isEmpty() ? std::string() : QFileInfo(selected.first()).fileName().toStdString();
        if (sChoose.isEmpty() || !typeFileName(*dlg, sChoose))
            dlg->reject();
    });
    command();
    return seen;
}

} // namespace vt::test
