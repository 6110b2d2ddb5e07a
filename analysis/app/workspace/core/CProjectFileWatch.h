#pragma once
// What the workspace last knew of its project file on disk: the index's size, time and a
// hash of its bytes, and the size and time of each member file beside it (listed or not),
// as read or written here. A save
// compares them with the disk before it replaces anything, so that what another program
// saved there meanwhile is not lost without a word.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/framework/files/CFileStamp.h"

class CProjectFileWatch {
public:
    // A file as it lies on disk (the hash of the index only).
    using Stamp = CFileStamp;
    static Stamp StampOf(const QString& sPath, bool bHash) { return CFileStamp::Of(sPath, bHash); }

    // The project file at sPath and the members of aSuffixes as they are now. bHeld: the
    // workspace was read from them or written to them; else they were only seen (the
    // target of a job, which the job's first save replaces).
    // pIndex: the index's stamp taken before it was read, so that a save made between
    // the stamp and the read is still told of.
    void Note(const QString& sPath, const QStringList& aSuffixes, bool bHeld = true, const Stamp* pIndex = nullptr);
    // These files of the noted project file again, after this program wrote them.
    void NoteFiles(const QStringList& aPaths);
    void Forget();

    // Whether the workspace was read from or written to the project file at sPath.
    bool Holds(const QString& sPath) const { return m_bHeld && sPath == m_sPath; }
    // One line for each file that differs from what was noted: the project file at sPath
    // and those of aPaths that were noted. Empty when nothing changed or sPath was not
    // noted. aSuffixes: what the save would list, to name the members that another
    // program added to the index.
    QStringList Changes(const QString& sPath, const QStringList& aSuffixes, const QStringList& aPaths) const;

private:
    QString m_sPath;
    bool m_bHeld = false;
    Stamp m_index;
    QHash<QString, Stamp> m_members;
};
