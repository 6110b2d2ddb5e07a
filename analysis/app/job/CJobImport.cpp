/*
 * Brings the files of an unattended job into one project through the import dispatcher. Import
 * pairs each name with a target list by its position, reports and drops the names it cannot use,
 * and hands the rest over in one call. The object passes itself to the dispatcher as selection and
 * as prompt, so questions meant for a user are answered by the job.
 */
#include "analysis/app/job/CJobImport.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

#include "analysis/app/import/CImportDispatcher.h"
#include "analysis/app/import/CMeasAssignChoice.h"
#include "analysis/app/import/ImportStrings.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"

namespace {
struct JobRole {
    const char* key;
    int list;
};
// The position is the link to the file names: this order must match CAutoJobValues::ImportFiles,
// or a file lands in the wrong list.
constexpr JobRole kRoles[] = {
    {"m_sDataFile", CVantoraDoc::LIST_SURFACE},
    {"m_sReverbFile", CVantoraDoc::LIST_REVERB},
    {"m_sBackgroundFile", CVantoraDoc::LIST_BACKGROUND},
};
} // namespace

CJobImport::CJobImport(CWorkspace& workspace, CAppSettings& settings, CVantoraDoc* pProject)
    : m_workspace(workspace), m_settings(settings), m_pProject(pProject)
{
    ImportStrings::Register();
}

QString CJobImport::LocalPath(const QString& sName)
{
    const QString path = CPathName::Normalized(sName.trimmed());
    if (path.isEmpty())
        return QString();
    // The path as written wins; the search without regard to case runs only when that path does
    // not exist.
    if (QFileInfo(path).exists())
        return path;
    const QString found = CPathName::Resolve(path);
    return QFileInfo(found).exists() ? found : QString();
}

UINT CJobImport::RefusalText(const QString& sPath)
{
    // A missing file, a folder and anything else that is no regular file (a pipe, a
    // device) each have their own text.
    if (sPath.isEmpty())
        return ImportStrings::IDS_JOB_FILE_MISSING;
    const QFileInfo info(sPath);
    if (info.isDir())
        return ImportStrings::IDS_JOB_FILE_FOLDER;
    return info.isFile() ? 0 : ImportStrings::IDS_JOB_FILE_NOT_REGULAR;
}

bool CJobImport::DoModal(CMeasAssignChoice& choice)
{
    AfxMessageBox(CStringTable::Format(ImportStrings::IDS_JOB_NO_FIT, choice.GetPath()), MB_OK | MB_ICONERROR);
    return false;
}

int CJobImport::Import(const QStringList& files)
{
    const qsizetype n = std::min(files.size(), qsizetype(std::size(kRoles)));
    // Without a project the named files are reported together in one message. If all names are
    // blank there is no message, but the result is still -1.
    if (!m_pProject) {
        QStringList named;
        for (qsizetype i = 0; i < n; ++i)
            if (!files[i].trimmed().isEmpty())
                named.append(files[i].trimmed());
        if (!named.isEmpty())
            AfxMessageBox(CStringTable::Format(ImportStrings::IDS_JOB_NO_PROJECT, named.join(QLatin1Char('\n'))),
                          MB_OK | MB_ICONERROR);
        return -1;
    }
    // The two lists run in parallel. A skipped file enters neither, so a reverberation file given
    // alone still goes to LIST_REVERB.
    QStringList paths;
    QList<int> lists;
    for (qsizetype i = 0; i < n; ++i) {
        const QString name = files[i].trimmed();
        if (name.isEmpty())
            continue;
        const QString path = LocalPath(name);
        if (const UINT refusal = RefusalText(path)) {
            AfxMessageBox(CStringTable::Format(refusal, name, kRoles[i].key), MB_OK | MB_ICONERROR);
            continue;
        }
        paths.append(path);
        lists.append(kRoles[i].list);
    }
    if (paths.isEmpty())
        return 0;
    CImportDispatcher dispatcher(m_workspace, m_settings, *this, this);
    dispatcher.SetFailureIcon(MB_ICONERROR);
    return dispatcher.ImportFiles(paths, lists);
}
