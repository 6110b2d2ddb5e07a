// The hash a save writes into its commit record: the same bytes as QCryptographicHash's
// SHA-256 for every length and every way the bytes are handed over.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <random>

#include "platform/framework/files/Sha256.h"

namespace {

// The fixed seed gives the same bytes in each run, so a failing length can be repeated. The array
// starts uninitialized and the loop fills every byte.
QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random());
    return bytes;
}

QByteArray reference(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

TEST(Sha256, KnownHashes)
{
    // These digests are written out, so this test does not lean on Qt's hash. The third text is 56
    // bytes long, the shortest whose padding no longer fits into its own 64-byte block.
    const struct {
        QByteArray text;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : cases) {
        Sha256 hash;
        hash.addData(c.text);
        EXPECT_EQ(hash.result().toHex(), QByteArray(c.hex)) << c.text.constData();
    }
}

TEST(Sha256, EveryLengthAsQCryptographicHash)
{
    // Every length around the block and padding boundaries, whole and in uneven pieces.
    const QByteArray all = randomBytes(1000, 7);
    // Length 0 adds no pieces at all, so result() is also checked without any addData() before it.
    for (qsizetype size = 0; size <= 300; ++size) {
        const QByteArray bytes = all.first(size);
        Sha256 whole;
        whole.addData(bytes);
        EXPECT_EQ(whole.result(), reference(bytes)) << "length " << size;
        Sha256 pieces;
        // The pieces are 1, 14, 27, 40, 53, 66, 79, 22 bytes and so on, some shorter and some
        // longer than a 64-byte block; std::min cuts the last one to what is left.
        for (qsizetype at = 0, piece = 1; at < size; at += piece, piece = piece % 70 + 13)
            pieces.addData(QByteArrayView(bytes).sliced(at, std::min(piece, size - at)));
        EXPECT_EQ(pieces.result(), reference(bytes)) << "length " << size << " in pieces";
    }
}

TEST(Sha256, LargeFileInBlocksAsQCryptographicHash)
{
    const QByteArray bytes = randomBytes(3 * 1024 * 1024 + 17, 11);
    Sha256 hash;
    // 48 full blocks and a last one of 17 bytes.
    for (qsizetype at = 0; at < bytes.size(); at += 64 * 1024)
        hash.addData(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(64 * 1024, bytes.size() - at)));
    EXPECT_EQ(hash.result(), reference(bytes));
}

} // namespace
