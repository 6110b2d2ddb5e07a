#include "analysis/app/workspace/core/WorkspaceStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void RegisterWorkspaceStrings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        CStringTable::Register({
            {AFX_IDS_SAVEFILE, "Save As"},
            {AFX_IDS_OPENFILE, "Open"},
            {AFX_IDS_ALLFILTER, "All Files (*.*)"},
            {AFX_IDP_ASK_TO_SAVE, "Save changes to %s?"},
            {IDS_MEMBERS_NOT_OPENED, "These projects of %s could not be opened:\n%s\n"
                                     "They stay in the project file: saving keeps their files as they are."},
            {IDS_PROJECT_FILE_CHANGED, "%s was changed on disk since this workspace was opened or saved, perhaps by "
                                       "another program:\n%s\nReplacing it loses what was saved there. Replace it?"},
            {IDS_NO_PROJECT_NUMBER_LEFT, "The projects of %s have used up the project numbers: no project can be "
                                         "added to it.\nStart a new project file (File > Close, then File > New)."},
        });
    });
}

QString ProjectFileFilter()
{
    RegisterWorkspaceStrings();
    return QStringLiteral("%1|*%2|%3|*.*|")
        .arg(QString::fromLatin1(kProjectFilterName), QString::fromLatin1(kProjectExtension), LoadString(AFX_IDS_ALLFILTER));
}
