#pragma once
// The imports of an unattended job: its data, reverberation and background files go
// through the import dispatcher into the job's project, each into the list the job
// names it for (surface data, reverberation time, background noise), as if that
// list's node were selected. Names are read as the job file gives them ('\' as
// separator, any case); a blank name is no file. A file that is missing or fits no
// list, and every failure of a reader, is reported as an error, so the job fails.
#include <QString>
#include <QStringList>

#include "analysis/app/import/IImportSelection.h"
#include "analysis/app/import/IMeasAssignPrompt.h"

class CVantoraApp;
class CVantoraDoc;

class CJobImport : private IImportSelection, private IMeasAssignPrompt {
public:
    CJobImport(CVantoraApp& app, CVantoraDoc* pProject);

    // files: the job's "m_sDataFile", "m_sReverbFile" and "m_sBackgroundFile", in this
    // order. 0 after the imports and the recalculation (also when no file was named),
    // -1 without a project.
    int Import(const QStringList& files);

    // The existing file a job names: '\' read as '/', found without regard to case;
    // "" when there is none.
    static QString LocalPath(const QString& sName);

private:
    CVantoraDoc* GetSelectedProject() override { return m_pProject; }
    int GetSelectedItemValue() override { return 0; }
    void SetProjectText(CVantoraDoc*, const QString&) override {}
    // Nobody can answer the dialog: the file is reported and left out.
    bool DoModal(CMeasAssignChoice& choice) override;

    CVantoraApp& m_app;
    CVantoraDoc* m_pProject;
};
