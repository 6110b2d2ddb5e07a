/*
 * Computes SHA-256 through libcrypto functions that are reached by way of one shared lazy library
 * object rather than called directly. A hash is built either in steps, with a context that lives
 * from constructor to destructor, or in one call that needs no context. Both ways open the library
 * first and turn a failed call into a CFileException.
 */
#include "platform/framework/files/Sha256.h"

#include <openssl/evp.h>

#include "platform/framework/files/CFileException.h"
#include "platform/framework/system/CLazyLibrary.h"

// libcrypto is opened at the first hash; the build gives its soname.
namespace {
CLazyLibrary& cryptoLibrary()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together.
    static CLazyLibrary library(VT_CRYPTO_SONAME, {
        "EVP_Digest", "EVP_DigestFinal_ex", "EVP_DigestInit_ex",
        "EVP_DigestUpdate", "EVP_MD_CTX_free", "EVP_MD_CTX_new",
        "EVP_sha256"});
    return library;
}

void open()
{
    QString missing;
    if (!cryptoLibrary().Open(&missing))
        throw CFileException(CFileException::genericException, QString(), missing);
}

[[noreturn]] void failed(const char* what)
{
    throw CFileException(CFileException::genericException, QString(),
                         QStringLiteral("The library %1 failed in %2").arg(QLatin1String(VT_CRYPTO_SONAME), QLatin1String(what)));
}
} // namespace
// From here on a plain EVP_ call expands to one through cryptoLibrary(); a further function needs
// both a macro here and its name in the list above.
#define EVP_Digest(...) VT_LAZY_CALL(cryptoLibrary(), EVP_Digest)(__VA_ARGS__)
#define EVP_DigestFinal_ex(...) VT_LAZY_CALL(cryptoLibrary(), EVP_DigestFinal_ex)(__VA_ARGS__)
#define EVP_DigestInit_ex(...) VT_LAZY_CALL(cryptoLibrary(), EVP_DigestInit_ex)(__VA_ARGS__)
#define EVP_DigestUpdate(...) VT_LAZY_CALL(cryptoLibrary(), EVP_DigestUpdate)(__VA_ARGS__)
#define EVP_MD_CTX_free(...) VT_LAZY_CALL(cryptoLibrary(), EVP_MD_CTX_free)(__VA_ARGS__)
#define EVP_MD_CTX_new(...) VT_LAZY_CALL(cryptoLibrary(), EVP_MD_CTX_new)(__VA_ARGS__)
#define EVP_sha256(...) VT_LAZY_CALL(cryptoLibrary(), EVP_sha256)(__VA_ARGS__)

bool Sha256::LibraryLoads(QString* error) { return cryptoLibrary().Open(error); }

Sha256::Sha256()
{
    open();
    m_context = EVP_MD_CTX_new();
    if (!m_context || EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1)
        failed("EVP_DigestInit_ex");
}

Sha256::~Sha256()
{
    if (m_context)
        EVP_MD_CTX_free(m_context);
}

void Sha256::addData(QByteArrayView bytes)
{
    // An empty view adds nothing to the hash, so its data pointer, which may be null, is never
    // passed on.
    if (!bytes.isEmpty() && EVP_DigestUpdate(m_context, bytes.data(), size_t(bytes.size())) != 1)
        failed("EVP_DigestUpdate");
}

QByteArray Sha256::result()
{
    QByteArray out(32, Qt::Uninitialized);
    unsigned int size = 0;
    // out starts uninitialized, so it is returned only once the call reports all 32 bytes written.
    if (EVP_DigestFinal_ex(m_context, reinterpret_cast<unsigned char*>(out.data()), &size) != 1 || size != 32)
        failed("EVP_DigestFinal_ex");
    return out;
}

QByteArray Sha256::Of(QByteArrayView bytes)
{
    // No constructor has run for this static call, so it opens the library itself.
    open();
    QByteArray out(32, Qt::Uninitialized);
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), size_t(bytes.size()), reinterpret_cast<unsigned char*>(out.data()), &size, EVP_sha256(),
                   nullptr) != 1 || size != 32)
        failed("EVP_Digest");
    return out;
}
