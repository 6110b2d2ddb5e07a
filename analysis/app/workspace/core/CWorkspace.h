#pragma once
// The workspace: the open projects, the project file they were read from or are saved to
// (its path, title and member list), the members that could not be opened and those
// removed since the last save, what the project file was on disk, and the copy buffers
// of the tree's Copy and Paste. It opens, saves, imports and closes project files; its
// prompts and file dialogs go through the prompt service and IFileDialogs, what it
// shows through IWorkspaceHost. No widgets: the shell hands it the projects' frames.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "analysis/app/workspace/core/CProjectFileWatch.h"
#include "analysis/app/workspace/core/CProjectList.h"
#include "analysis/model/calc/CCalc.h"
#include "analysis/model/document/CPowerDataList.h"
#include "analysis/model/document/CReportInfo.h"
#include "platform/framework/archive/WinTypes.h"
#include "platform/framework/files/FileWrite.h"

class CException;

class CArchive;
class CVantoraDoc;
namespace FileWrite {
class Batch;
}
class IWorkspaceHost;

class CWorkspace {
public:
    // pFrames: makes the projects' frames; nullptr for projects without one.
    explicit CWorkspace(IWorkspaceHost& host, IProjectFrameFactory* pFrames = nullptr);
    ~CWorkspace();
    CWorkspace(const CWorkspace&) = delete;
    CWorkspace& operator=(const CWorkspace&) = delete;

    CProjectList& Projects() { return m_Projects; }
    const CProjectList& Projects() const { return m_Projects; }

    // --- The project file ---
    // "" until the workspace was read from or saved to a project file.
    const QString& ProjectPath() const { return m_sProjectPath; }
    void SetProjectPath(const QString& sPath) { m_sProjectPath = sPath; }
    // The project file's name once saved or opened, else the index's title or "Untitled".
    const QString& Title() const { return m_sProjectTitle; }
    void SetTitle(const QString& sTitle) { m_sProjectTitle = sTitle; }
    // The member list as the index was last read or written.
    const QStringList& MemberSuffixes() const { return m_aMemberSuffixes; }
    // Member files of removed projects, deleted by the next Save.
    const QStringList& RemovedMembers() const { return m_aRemovedMembers; }
    void AddRemovedMember(const QString& sPath) { m_aRemovedMembers.append(sPath); }
    // Members of the open project file that could not be opened: each stays in the
    // member list before the opened project that followed it in the index (m_pNext,
    // nullptr at the end), so that Save writes its suffix back and never touches its
    // file; Save As copies the file beside the new project file.
    struct CKeptMember {
        QString m_sSuffix;
        const CVantoraDoc* m_pNext = nullptr;
    };
    const QList<CKeptMember>& KeptMembers() const { return m_aKeptMembers; }
    // The project file and its members as the workspace last read or wrote them.
    CProjectFileWatch& Watch() { return m_Watch; }
    const CProjectFileWatch& Watch() const { return m_Watch; }
    bool IsModified() const { return m_bProjectModified; }
    void SetModified(bool bModified = true) { m_bProjectModified = bModified; }
    // No project file: untitled, no members, not modified.
    void ForgetFile();

    // --- Open (CWorkspace_Open.cpp) ---
    enum OpenResult { openDone, openSamePath, openRefused, openUnreadable };
    // Opens the project file at sPath in place of the workspace. Done once the index was
    // read, also when none of its members could be opened; otherwise nothing was opened:
    // the project file already open, a refused save prompt, an unreadable index.
    OpenResult Open(const QString& sPath);
    // Asks for a project file and opens it.
    void OpenFromDialog();
    // Adds the projects of another project file to the workspace, numbered on from the
    // workspace's counter.
    void ImportProjectFile(const QString& sPath);

    // --- Save (CWorkspace_Save.cpp) ---
    // File > Save and Save As; true when the index and every member were written.
    bool Save();
    bool SaveAs();
    // Whether the last Save wrote the index and every member file.
    bool LastSaveWritten() const { return m_bLastSaveWritten; }
    // Whether the last Save left alone a project file that another program wrote there
    // meanwhile (its replace was refused): what lies beside it is that program's too.
    bool LastSaveKeptOthersFile() const { return m_bLastSaveKeptOthers; }
    // True when the caller may go on: nothing to save, No, or Yes and a complete save.
    bool SaveModified();
    // The project file a job saves to, as it lies on disk now: the job's save asks before
    // it replaces what another program wrote there meanwhile.
    void NoteSaveTarget(const QString& sPath);
    // Completes or undoes what the commit record beside the project file sPath tells of,
    // as far as the files show it to be a save of that project file; no prompt.
    static FileWrite::Resolution ResolveRecordOf(const QString& sPath);
    // The index of the project file. Loading takes the member list and the title and
    // marks the workspace as read from the archive's file; storing only writes.
    void Serialize(CArchive& ar);

    // --- Projects and closing (CWorkspace.cpp) ---
    // The save prompt, then Reset; false when the user kept the workspace.
    bool Close();
    // Closes every project and forgets the project file.
    void Reset();
    // Removes the project from the workspace; its member file is deleted by the next
    // Save when the workspace has a project file.
    void RemoveProject(CVantoraDoc* pDoc);
    // A new project from the report information: tree, name, heads, recalculation.
    CVantoraDoc* CreateProject(const CReportInfo& info);
    // Whether one more project after nCounter gets a number a member can hold; when
    // not, says so, naming the workspace's project file.
    bool ProjectNumberLeft(DWORD nCounter, const QString& sProjectFile) const;
    // "Untitled".
    static QString Untitled();

    // Copy buffers of the workspace tree's Copy and Paste.
    CPowerDataList m_CopyList;
    CReportInfo m_CopyReportInfo;
    CCalc m_CopyCalc;

private:
    bool doSave(bool bSaveAs);
    bool askSavePath(bool bSaveAs, QString* pPath) const;
    // Save As, and the first save of the workspace to sPath: all files or none; true
    // when all were written.
    bool saveAsWhole(const QString& sPath);
    // Whether the save may replace the project file at sPath: yes when it did not change
    // on disk since it was noted, else the user's answer. aSuffixes: what the save
    // lists; aMembers: the member files it replaces or deletes.
    // A yes notes them as they are now.
    bool mayReplace(const QString& sPath, const QStringList& aSuffixes, const QStringList& aMembers);
    // The saved title in the tree's root, the caption and the project windows.
    void showSavedTitle();
    // Reads an index through Serialize; false after a reported failure, the workspace
    // then unchanged.
    bool readIndex(const QString& sPath);
    // Writes the index listing aSuffixes into batch and commits the batch; false after a
    // reported failure, the member list then unchanged.
    bool writeIndex(const QString& sPath, const QStringList& aSuffixes, FileWrite::Batch& batch);
    // Sets the batch's check that the project file and aMembers are still as they are now
    // (called before mayReplace looks at them), and the watch's note of the files this
    // save put in place, taken while its lock still holds them: the commit's caller takes
    // it over into m_Watch.
    std::shared_ptr<CProjectFileWatch> checkUnchanged(FileWrite::Batch& batch, const QString& sPath, const QStringList& aSuffixes,
                                                      const QStringList& aMembers);
    // After a failed commit: another program's save won (seen at the commit, or holding it).
    void noteLostTo(const CException& e);
    // A save of the project file at sPath that was killed before it ended is completed,
    // or undone where its new files are gone, and said so in one line, before the file is
    // read or written again. False, after saying so, while another program's save of it
    // still runs, and for bSaving while something that is no usable record lies in the
    // record's place.
    bool resolveInterruptedSave(const QString& sPath, bool bSaving = false);
    // After an index was written or read: not modified, the path, the recent-file list.
    void indexDone(const QString& sPath);
    // A member file opened through the project document, or nullptr after its report;
    // with pError the report is left to the caller and its text put there.
    std::unique_ptr<CVantoraDoc> openMember(const QString& sPath, QString* pError = nullptr) const;
    // After an open: numbers apart from each other and from the kept members, the
    // counter above them all; then the projects join the workspace.
    void addOpenedProjects(std::vector<std::unique_ptr<CVantoraDoc>> docs, DWORD nCounter);
    // The member list of a save: the projects' suffixes with the kept members between.
    QStringList memberSuffixes() const;
    // Save As: the kept members' files beside the new project file; false after a report.
    bool copyKeptMembers(const QString& sFrom, const QString& sTo) const;
    void joinWorkspace(CVantoraDoc* pDoc, const QString& sTitle);

    IWorkspaceHost& m_host;
    CProjectList m_Projects;
    bool m_bProjectModified = false;
    QString m_sProjectPath;
    QString m_sProjectTitle;
    QStringList m_aMemberSuffixes;
    QStringList m_aRemovedMembers;
    QList<CKeptMember> m_aKeptMembers;
    CProjectFileWatch m_Watch;
    bool m_bLastSaveWritten = false;
    bool m_bLastSaveKeptOthers = false;
};
