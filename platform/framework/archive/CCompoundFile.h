#pragma once
// OLE2 compound files whose stream "Contents" holds an archive.
#include <QByteArray>
#include <QString>

#include <functional>

class CArchive;

class CCompoundFile {
public:
    // Appends bytes to the stream being written.
    using StreamSink = std::function<void(const char* bytes, qsizetype size)>;

    // True when the bytes start with the compound-file signature.
    static bool HasSignature(const QByteArray& head);

    // A compound file holding one stream, as file bytes.
    static QByteArray Build(const QByteArray& contents, const QString& streamName = QStringLiteral("Contents"));
    // The named stream of compound-file bytes; bytes that are not a compound file are
    // returned as they are (a bare archive). fileName only names the file in errors.
    // Throws CArchiveException when a compound file is damaged or lacks the stream.
    static QByteArray Extract(const QByteArray& file, const QString& fileName,
                              const QString& streamName = QStringLiteral("Contents"));

    // Writes a compound file atomically: a failed write leaves the previous file whole.
    // Throws CFileException.
    static void WriteFile(const QString& path, const QByteArray& contents,
                          const QString& streamName = QStringLiteral("Contents"));
    // The same for a stream that produce writes through the sink it is given, straight
    // into the file: no copy of the whole file is held.
    static void WriteFileFrom(const QString& path, const std::function<void(const StreamSink&)>& produce,
                              const QString& streamName = QStringLiteral("Contents"));
    // Files of any size are read: what the writers wrote opens again, and the readers check
    // every count and length against the bytes left.
    // Reads the stream of a compound file or a bare archive file. Throws CFileException
    // when the file cannot be read, CArchiveException when it is damaged.
    static QByteArray ReadFile(const QString& path, const QString& streamName = QStringLiteral("Contents"));
    // Reads the same a block at a time: load gets a loading archive over the stream, and
    // what it leaves is read after it. Throws as ReadFile, or what load throws.
    static void LoadFile(const QString& path, const std::function<void(CArchive&)>& load,
                         const QString& streamName = QStringLiteral("Contents"));
};
