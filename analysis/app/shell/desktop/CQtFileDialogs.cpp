/*
 * Turns a file dialog request into a QFileDialog, runs it and hands back the chosen paths. The
 * save and open methods differ only in the accept and file modes they pass to run, which builds
 * the dialog with makeDialog and leaves its execution to CFileDialogStart. Output parameters are
 * written by the single-path methods only after a choice, so a cancelled dialog leaves the
 * caller's value alone.
 */
#include "analysis/app/shell/desktop/CQtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

#include <memory>

#include "platform/framework/gui/CFileDialogStart.h"

namespace {
QFileDialog* makeDialog(const CFileDialogRequest& request, QFileDialog::AcceptMode mode, QFileDialog::FileMode files)
{
    auto* dialog = new QFileDialog(QApplication::activeWindow(), request.m_sTitle);
    // The dialog belongs to the unique_ptr in run; if closing deleted it as well, it would be
    // destroyed twice.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(files);
    dialog->setNameFilter(CQtFileDialogs::ToQtFilter(request.m_sFilter));
    if (!request.m_sDefExt.isEmpty())
        dialog->setDefaultSuffix(request.m_sDefExt);
    CFileDialogStart::Prepare(*dialog, request.m_sFileName);
    dialog->setOption(QFileDialog::ReadOnly, false);
    // The request states whether to ask before overwriting, the Qt option whether not to, hence
    // the negation.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.m_bOverwritePrompt);
    return dialog;
}

bool run(const CFileDialogRequest& request, QFileDialog::AcceptMode mode, QFileDialog::FileMode files,
         QStringList* pPaths)
{
    std::unique_ptr<QFileDialog> dialog(makeDialog(request, mode, files));
    return CFileDialogStart::Run(*dialog, pPaths);
}
} // namespace

QString CQtFileDialogs::ToQtFilter(const QString& sFilter)
{
    const QStringList parts = sFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs of text and patterns; a last part without a partner, as a closing
    // "|" leaves, is ignored. "Text|*.txt;*.csv|" splits into three parts and yields "Text (*.txt
    // *.csv)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        if (text.isEmpty())
            continue;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        const QString joined = patterns.join(QLatin1Char(' '));
        // QFileDialog reads the patterns from the text's last parentheses.
        static const QRegularExpression tail(QStringLiteral("\\(([^()]*)\\)$"));
        const QRegularExpressionMatch m = tail.match(text);
        // A text that already ends in the same patterns in the same order, such as "Text (*.txt)"
        // with "*.txt", is kept, so the patterns are not shown twice.
        if (m.hasMatch() && m.captured(1).split(QRegularExpression(QStringLiteral("[ ;]")), Qt::SkipEmptyParts) == patterns)
            filters.append(text);
        else
            filters.append(text + QStringLiteral(" (") + joined + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

bool CQtFileDialogs::GetSaveFileName(const CFileDialogRequest& request, QString* pPath)
{
    QStringList paths;
    // Taking the first path requires that run returns true only with at least one path in the
    // list.
    if (!pPath || !run(request, QFileDialog::AcceptSave, QFileDialog::AnyFile, &paths))
        return false;
    *pPath = paths.first();
    return true;
}

bool CQtFileDialogs::GetOpenFileName(const CFileDialogRequest& request, QString* pPath)
{
    QStringList paths;
    if (!pPath || !run(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, &paths))
        return false;
    *pPath = paths.first();
    return true;
}

bool CQtFileDialogs::GetOpenFileNames(const CFileDialogRequest& request, QStringList* pPaths)
{
    return pPaths && run(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, pPaths);
}

bool CQtFileDialogs::BrowseForFolder(const QString& sTitle, QString* pPath)
{
    if (!pPath)
        return false;
    // *pPath is read as well as written: its value on entry goes to the folder dialog, and it is
    // replaced only when a folder was chosen.
    const QString folder = CFileDialogStart::ChooseFolder(QApplication::activeWindow(), sTitle, *pPath);
    if (folder.isEmpty())
        return false;
    *pPath = folder;
    return true;
}

bool CQtFileDialogs::GetOpenFileNames(IFileDialogs* pDialogs, const CFileDialogRequest& request, QStringList* pPaths)
{
    if (!pDialogs || !pPaths)
        return false;
    // IFileDialogs itself is only asked for one file here, so the cast finds out whether the
    // installed object can offer several.
    if (auto* qt = dynamic_cast<CQtFileDialogs*>(pDialogs))
        return qt->GetOpenFileNames(request, pPaths);
    QString path;
    // An empty path counts as cancelled, so true always comes with a path that is not empty.
    if (!pDialogs->GetOpenFileName(request, &path) || path.isEmpty())
        return false;
    *pPaths = QStringList{path};
    return true;
}
