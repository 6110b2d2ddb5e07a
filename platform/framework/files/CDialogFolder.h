#pragma once
// Where the program's file dialogs start: in the folder of the file last opened or
// saved, else in the user's documents folder (the home folder when there is none),
// never in the program's own folder. One record per program.
#include <QString>

class CDialogFolder {
public:
    // Notes the file last opened or saved (a relative path counts from the current
    // folder); an empty path forgets it.
    static void NoteFile(const QString& sPath);
    // The folder of the noted file while that folder exists, else the documents folder.
    static QString StartFolder();
    // The path a dialog starts with for a proposed name: a path into an existing folder
    // stays, a bare name (or a path into a folder that is gone) goes into StartFolder(),
    // and no name gives StartFolder() itself.
    static QString StartPath(const QString& sProposed);
    // The user's documents folder, else the home folder.
    static QString DocumentsFolder();
};
