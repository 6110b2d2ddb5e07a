#pragma once
// The imports of an unattended job: its data, reverberation and background files go
// through the import dispatcher into the job's project, each into the list the job
// names it for (surface data, reverberation time, background noise), as if that
// list's node were selected. Names are read as the job file gives them ('\' as
// separator, any case); a blank name is no file. A file that is missing or fits no
// list, a folder or another entry that is no regular file, and every failure of a
// reader (a data set left out included), is reported as an error, so the job fails.
#include <QString>
#include <QStringList>

#include "analysis/app/import/IImportSelection.h"
#include "analysis/app/import/IMeasAssignPrompt.h"
#include "platform/framework/archive/WinTypes.h"

struct CAppSettings;
class CVantoraDoc;
class CWorkspace;

class CJobImport : private IImportSelection, private IMeasAssignPrompt {
public:
    CJobImport(CWorkspace& workspace, CAppSettings& settings, CVantoraDoc* pProject);

    // files: the job's "m_sDataFile", "m_sReverbFile" and "m_sBackgroundFile", in this
    // order. 0 after the imports and the recalculation (also when no file was named),
    // -1 without a project.
    int Import(const QStringList& files);

    // The existing entry (file, folder, pipe, ...) a job names: '\' read as '/', found
    // without regard to case; "" when there is none.
    static QString LocalPath(const QString& sName);
    // The string id of the refusal of such a path ("" missing, a folder, not a regular
    // file), 0 for a regular file.
    static UINT RefusalText(const QString& sPath);

private:
    CVantoraDoc* GetSelectedProject() override { return m_pProject; }
    int GetSelectedItemValue() override { return 0; }
    void SetProjectText(CVantoraDoc*, const QString&) override {}
    // Nobody can answer the dialog: the file is reported and left out.
    bool DoModal(CMeasAssignChoice& choice) override;

    CWorkspace& m_workspace;
    CAppSettings& m_settings;
    CVantoraDoc* m_pProject;
};
