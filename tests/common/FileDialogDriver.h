#pragma once
// Drives the next file dialog a command opens: notes the folder it starts in and the
// name it proposes, then chooses a path or cancels.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <functional>
#include <string>

namespace vt::test {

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
        if (sChoose.isEmpty()) {
            dlg->reject();
        } else {
            dlg->selectFile(sChoose);
            QMetaObject::invokeMethod(dlg, "accept");
        }
    });
    command();
    return seen;
}

} // namespace vt::test
