#pragma once
// Mirelda's document: the measured data sets in the order of measuring, a slot table
// that gives every data set a number for its whole life in the document, and the
// current set-up objects. It titles the data sets after the document and saves and
// opens the Mirelda document file (.mqd):
//
//   string "Mirelda.Document", DWORD version 1, count + data sets (each in the
//   measurement library's element form), count + one DWORD per slot (0 deleted).
//
// The embedded form is the class record of CMireldaDoc (schema 1) and the same body.
// The file is read and written by CMeasListFile, which Vantora reads it with too: a
// damaged file raises a CArchiveException and leaves the document as it was.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <list>
#include <memory>

#include "platform/framework/docview/CDocument.h"
#include "platform/framework/files/CFileStamp.h"
#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace mirelda {

class CMireldaDoc : public CDocument {
    DECLARE_SERIAL(CMireldaDoc)
public:
    static constexpr const char* kMagic = CMeasListFile::kDocumentMagic;
    static constexpr DWORD kVersion = CMeasListFile::kDocumentVersion;

    CMireldaDoc();
    ~CMireldaDoc() override;

    // Titles the data set "<doc> <kind> <mode> #nn" and its spectra "#nn <doc>", appends
    // it and gives it the next slot. A start time another data set of the document has
    // moves on by a millisecond until it is its own. Marks the document modified and
    // updates the views.
    int AddMeasurement(QMeasCtrlData data);
    // Removes the data set of slot nSlot (counted from 0) and marks the document
    // modified; -1 and nothing changes when that slot holds none.
    int RemoveMeasurement(int nSlot);

    // The document title; retitles every data set after it and updates the views.
    void SetTitle(const QString& title) override;
    // The path, and as title its file name without the extension ("Hall B" for
    // ".../Hall B.mqd").
    void SetPathName(const QString& path) override;

    bool OnNewDocument();
    // With the framework's report on failure (the document then stays as it was). On
    // success the path and title are set, which retitles the data sets; the views are
    // left to the caller (CMainFrame::InitialUpdateFrame).
    bool OnOpenDocument(const QString& path);
    // A failed save of a document that holds data sets no file holds yet writes the whole
    // document to a rescue document in the rescue folder (see RescuePath); the report
    // names it, or, when that fails too, names each data set that is unsaved. The
    // document stays modified either way.
    // A file at path that has changed since this document was read from it or written
    // to it (or since NoteDiskFile) is replaced only when the user agrees (Yes, default
    // No: a job answers No); else it stays, the save fails, and unsaved data sets go to
    // the rescue document as above.
    // Through a link of the user's own the file it leads to is replaced, in its folder; the
    // document keeps path as its name. Another user's link is refused with the file
    // layer's text, and nothing is written there.
    bool OnSaveDocument(const QString& path);
    // The file at path as it lies now (or as pStamp gives it): a later save there asks
    // first when it has changed. The open, the saves and a job's first look note it.
    void NoteDiskFile(const QString& path, const CFileStamp* pStamp = nullptr);
    // The file a save to path works on (FileWrite::SaveTarget): through a link of the
    // user's own the file it leads to, where the document and what goes with it (its
    // backups) lie. Throws CFileException for another user's link, naming it and its owner.
    static QString SaveTarget(const QString& path);
    // Where rescue documents go (Mirelda's data folder); "": none is written.
    void SetRescueFolder(const QString& folder) { m_sRescueFolder = folder; }
    // The rescue document of this document: "<folder>/<name> <yyyy-MM-dd HH-mm-ss>.mqd",
    // named after the document's file (or title) when it is first needed; "" before.
    const QString& RescuePath() const { return m_sRescuePath; }
    // The data sets measured since the document was last written to a file ("title,
    // start time" each, in the order of measuring).
    QStringList UnkeptDataSets() const;
    // The same without the report: CFileException or CArchiveException on failure.
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path);

    // The embedded form.
    void Serialize(CArchive& ar) override;

    // Data sets in list order (a copy of the list).
    QList<QMeasCtrlData> GetDataSets() const;
    int GetCount() const { return static_cast<int>(m_MeasList.size()); }
    int GetSlotCount() const { return static_cast<int>(m_aSlots.size()); }
    // The data set of a slot; nullptr for a deleted or unknown slot.
    QMeasCtrlData* GetSlot(int nSlot) const;

    // "Level" or "Reverb. Time"; the mode's text ("Surface" ... "Normal", "MLS").
    static QString KindText(const CMeasSetup& setup);
    static QString ModeText(const CMeasSetup& setup);
    static QString ModeText(int mode);

    int m_nCursorBand = 30;
    // The current set-ups, read from the current profile at construction.
    std::unique_ptr<CMeasSetup> m_pMeasSetup;
    std::unique_ptr<CBoomSetup> m_pBoomSetup;
    std::unique_ptr<CMuxSetup> m_pMuxSetup;
    // The stored set-up's values beyond its limits, which the construction kept out
    // (CMeasSetup::ReadRegistry); the program's start names them.
    QStringList m_aStoredSetupOutOfLimits;
    // Entry n: the data set of slot number n + 1, nullptr when it was deleted. The non-null
    // entries refer to the elements of m_MeasList in list order, one to one.
    QVector<QMeasCtrlData*> m_aSlots;
    CMeasListFile::DataSetList m_MeasList;

private:
    // The titles SetTitle(docTitle) gives a data set; prefixes holds those of each mode.
    static void retitle(QMeasCtrlData& data, const QString& docTitle, QHash<int, QString>& prefixes);
    // A file name without its extension.
    static QString titleOf(const QString& fileName);
    CMeasListFile::Contents contents() const;
    void takeContents(CMeasListFile::ListContents& contents);

    // Writes the document to its rescue document; the report's text either way.
    QString rescue();
    // False when the file at path changed since it was noted and the user keeps it;
    // *pSeen: the file as it lay when asked, the one the save may replace.
    bool mayReplace(const QString& path, CFileStamp* pSeen);

    // Set while the data sets already carry the titles SetTitle would give them.
    bool m_bTitled = false;
    // Set while a file is opened: its caller shows it in every view afresh.
    bool m_bOpening = false;
    // Slots (counted from 0) of the data sets added since a file last took the document.
    QVector<int> m_aUnkept;
    QString m_sRescueFolder;
    QString m_sRescuePath;
    // The file this document was last read from or written to, as it lay then.
    QString m_sDiskPath;
    CFileStamp m_DiskStamp;
};

} // namespace mirelda
