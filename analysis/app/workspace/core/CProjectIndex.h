#pragma once
// The project file's index: the member suffixes (".001" ...) in workspace order, the
// class record named "CVantoraApp" (schema 1) and the workspace title, in one archive.
// Reading checks everything before anything is kept: a damaged member list is
// badIndex naming the file, a record of another class badClass, another schema
// badSchema naming the class, a file ending after the list endOfFile, bytes after the
// title badIndex.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/framework/archive/CRuntimeClass.h"

class CArchive;

class CProjectIndex {
public:
    // The class record the index names: the application's, "CVantoraApp" with schema 1,
    // registered here so that the index reads and writes it without the application.
    static const CRuntimeClass classCVantoraApp;

    QStringList m_aSuffixes;
    QString m_sTitle;

    void Serialize(CArchive& ar);

    // The bytes of the index.
    QByteArray ToBytes() const;
    // Throws CArchiveException or CFileException.
    static CProjectIndex FromBytes(const QByteArray& bytes, const QString& sFileName);
    static CProjectIndex ReadFile(const QString& sPath);
    // Reads an index file a block at a time: load gets a loading archive over the whole
    // file, whatever its size (every count is checked against the bytes left). Throws
    // CFileException when the file cannot be read, or what load throws.
    static void LoadFile(const QString& sPath, const std::function<void(CArchive&)>& load);
    // Written through FileWrite::Replace: a failure leaves the previous file whole.
    void WriteFile(const QString& sPath) const;
    static void WriteFileBytes(const QString& sPath, const QByteArray& bytes);

    // A member suffix: a point and at least three digits (".001", ".1000"). Suffixes are
    // appended to the project file's path, so anything else could name another file.
    static bool IsValidSuffix(const QString& sSuffix);
    // ".%03d" of the project number.
    static QString SuffixOf(int nProjectNo);

private:
    void store(CArchive& ar) const;
    void load(CArchive& ar);
};
