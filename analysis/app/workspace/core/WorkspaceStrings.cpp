/*
 * Puts the workspace's prompt and dialog texts into the shared string table under their ids, and
 * builds the file dialogs' filter from one of them. Registration runs at most once to completion
 * per process, however many callers ask for it. The filter function triggers it itself; other code
 * that loads one of these ids needs the registration to have run first.
 */
#include "analysis/app/workspace/core/WorkspaceStrings.h"

#include <mutex>

#include "platform/framework/strings/CStringTable.h"

void RegisterWorkspaceStrings()
{
    // Concurrent first callers wait here until the table is filled; if registering throws, the
    // flag stays unset and the next call tries again.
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
            {IDS_SAVE_COMPLETED, "A save of %s was interrupted before it ended: it has now been completed, and "
                                 "the project file holds all the projects that save wrote."},
            {IDS_SAVE_UNDONE, "A save of %s was interrupted before it ended and its new files are gone: it has "
                              "been undone, and the project file holds the projects it held before that save."},
            {IDS_SAVE_RECORD_UNUSABLE, "%s may hold a save that was interrupted, but its record %s was left alone "
                                       "(%s): the files are read as they are."},
            {IDS_SAVE_RECORD_IN_THE_WAY, "%s was not saved: the record of its save goes to %s, and what lies there "
                                         "is no record of a save that can be used (%s). Move it away and save again."},
            {IDS_SAVE_RECORD_BUSY, "%s is being saved by another program (%s): try again when that save has ended."},
            {IDS_NO_PROJECT_NUMBER_LEFT, "The projects of %s have used up the project numbers: no project can be "
                                         "added to it.\nStart a new project file (File > Close, then File > New)."},
        });
    });
}

QString ProjectFileFilter()
{
    // The text for all files is loaded below, so it must be in the table by then.
    RegisterWorkspaceStrings();
    // The extension brings its own dot, so "*%2" with ".vqa" gives "*.vqa".
    return QStringLiteral("%1|*%2|%3|*.*|")
        .arg(QString::fromLatin1(kProjectFilterName), QString::fromLatin1(kProjectExtension), LoadString(AFX_IDS_ALLFILTER));
}
