#pragma once
// What the unattended job asks of the main frame besides its commands: selecting a
// project in the workspace tree, the tree's import and closing the program.
#include <QStringList>

class CVantoraDoc;

class IAutoJobHost {
public:
    virtual ~IAutoJobHost() = default;

    // Gives the workspace tree the focus and selects the project's node.
    virtual void SelectProject(CVantoraDoc* pDoc) = 0;
    // Hands the file names to the import dispatcher of the selected project; false leaves
    // the import to the job (CJobImport into the project selected last).
    virtual bool ImportFiles(const QStringList& files) = 0;
    // Closes the main window as on the user's request, after the job has returned.
    virtual void PostClose() = 0;
};
