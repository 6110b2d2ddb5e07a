#pragma once
// SHA-256 of a run of bytes. On a processor with the SHA instructions the blocks go
// through them (some seven times the speed of QCryptographicHash, which serves the others):
// a save hashes every file it puts in place.
#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

#include <array>
#include <cstdint>
#include <optional>

class Sha256 {
public:
    Sha256();
    void addData(QByteArrayView bytes);
    // The 32 bytes of the hash; the object is done with then.
    QByteArray result();

    // Whether the blocks go through the processor's SHA instructions.
    static bool UsesShaInstructions();

private:
    std::optional<QCryptographicHash> m_portable;
    std::array<std::uint32_t, 8> m_state{};
    std::array<unsigned char, 64> m_pending{};
    std::size_t m_pendingSize = 0;
    std::uint64_t m_total = 0;
};
