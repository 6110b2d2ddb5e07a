#pragma once
// SHA-256 of a run of bytes, by libcrypto, which is opened at the first hash (a program
// that never saves through a commit record never loads it). A save hashes every file it
// puts in place.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct evp_md_ctx_st;

class Sha256 {
public:
    // Throws CFileException naming the library when libcrypto cannot be loaded.
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void addData(QByteArrayView bytes);
    // The 32 bytes of the hash; the object is done with then.
    QByteArray result();

    // The 32 bytes of the hash of bytes. Throws as the constructor.
    static QByteArray Of(QByteArrayView bytes);

    // Whether libcrypto loads: false, with the library and the loader's reason in *error.
    static bool LibraryLoads(QString* error);

private:
    evp_md_ctx_st* m_context = nullptr;
};
