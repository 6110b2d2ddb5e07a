/*
 * Asks for a path with a freshly built QFileDialog and gives back one string. Both methods turn
 * the table's filter text into Qt's form, let CFileDialogStart prepare the dialog and then run it.
 * When Run returns false the result is an empty string.
 */
#include "control/shell/CWidgetFileDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/framework/gui/CFileDialogStart.h"

namespace mirelda {

QString CWidgetFileDialogs::QtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList names;
    // Parts come in pairs of name and pattern, and only the names are kept, as Qt reads the
    // patterns from their brackets. A filter ending in '|' leaves an empty last part without a
    // partner, which the bound skips: with 5 parts, i is 0 and 2.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i].isEmpty())
            names.append(parts[i]);
    }
    return names.join(QStringLiteral(";;"));
}

QString CWidgetFileDialogs::GetOpenFileName(QWidget* pParent, const QString& title, const QString& filter)
{
    QFileDialog dialog(pParent, title, QString(), QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    CFileDialogStart::Prepare(dialog, QString());
    QStringList paths;
    return CFileDialogStart::Run(dialog, &paths) ? paths.constFirst() : QString();
}

QString CWidgetFileDialogs::GetSaveFileName(QWidget* pParent, const QString& title, const QString& filter,
                                            const QString& defaultName, const QString& defaultExt)
{
    QFileDialog dialog(pParent, title, QString(), QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's suffix goes in without the dot: ".mqd" becomes "mqd".
    dialog.setDefaultSuffix(defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt);
    CFileDialogStart::Prepare(dialog, defaultName);
    QStringList paths;
    return CFileDialogStart::Run(dialog, &paths) ? paths.constFirst() : QString();
}

} // namespace mirelda
