#include "platform/framework/gui/CFileDialogStart.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

#include "platform/framework/files/CDialogFolder.h"
#include "platform/framework/gui/CDialogUnits.h"

#include <algorithm>
#include <iterator>

namespace {
// The detail columns wide enough for their longest usual entries, and the dialog wide
// enough for the columns beside its side bar. A dialog of the desktop has no columns
// of ours.
void fitColumns(QFileDialog& dialog)
{
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView* header = tree->header();
    const QFontMetrics metrics(tree->font());
    const int padding = 2 * metrics.height(); // margins and the sort arrow
    const QString date =
        QLocale::system().toString(QDateTime(QDate(2026, 12, 28), QTime(22, 58)), QLocale::ShortFormat);
    const QString samples[] = {QString(), QStringLiteral("888.88 KiB"), QStringLiteral("Folder File"), date};
    int columns = 0;
    for (int section = 0; section < header->count(); ++section) {
        int width = header->sectionSizeHint(section);
        if (section < int(std::size(samples)))
            width = std::max(width, metrics.horizontalAdvance(samples[section]) + padding);
        header->resizeSection(section, std::max(width, header->sectionSize(section)));
        columns += header->sectionSize(section);
    }
    // Beside the side bar, with room for the scroll bar and the margins.
    const int width = columns + 12 * metrics.height();
    const int height = 28 * metrics.height();
    CDialogUnits::Resize(dialog, dialog.size().expandedTo(QSize(width, height)));
}
} // namespace

void CFileDialogStart::Prepare(QFileDialog& dialog, const QString& sProposed)
{
    fitColumns(dialog);
    if (sProposed.isEmpty()) {
        dialog.setDirectory(CDialogFolder::StartFolder());
        return;
    }
    const QFileInfo start(CDialogFolder::StartPath(sProposed));
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
}

bool CFileDialogStart::Run(QFileDialog& dialog, QStringList* pPaths)
{
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return false;
    CDialogFolder::NoteFile(chosen.constFirst());
    if (pPaths)
        *pPaths = chosen;
    return true;
}

QString CFileDialogStart::ChooseFolder(QWidget* pParent, const QString& sTitle, const QString& sFolder)
{
    const QString start = !sFolder.isEmpty() && QFileInfo(sFolder).isDir() ? sFolder : CDialogFolder::StartFolder();
    return QFileDialog::getExistingDirectory(pParent, sTitle, start);
}
