/*
 * Shows Qt's file dialogs for callers that use bar-separated filters. Both dialogs convert the
 * filter through QtFilter and return an empty string when the user cancels.
 */
#include "control/CWidgetFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

QString CWidgetFileDialogs::QtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList names;
    // Parts come in pairs of name and pattern, and only the name is kept, as Qt reads the pattern
    // from its parentheses. "Text files (*.txt)|*.txt|All files (*.*)|*.*|" splits into five
    // parts; the empty last one has no partner, and the result is "Text files (*.txt);;All files
    // (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i].isEmpty())
            names.append(parts[i]);
    }
    return names.join(QStringLiteral(";;"));
}

QString CWidgetFileDialogs::GetOpenFileName(QWidget* pParent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(pParent, title, QString(), QtFilter(filter));
}

QString CWidgetFileDialogs::GetSaveFileName(QWidget* pParent, const QString& title, const QString& filter,
                                            const QString& defaultName, const QString& defaultExt)
{
    QFileDialog dialog(pParent, title, QString(), QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt);
    if (!defaultName.isEmpty()) {
        const QFileInfo info(defaultName);
        // Only an absolute default name sets the folder; of a relative one just the file name is
        // used.
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
