// Bounded reading of whole files: the bound refuses, and only what the file holds is
// allocated.
#include <gtest/gtest.h>

#include <QIODevice>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include "platform/framework/files/FileBytes.h"

namespace {

TEST(FileBytes, ReadsTheWholeFileUpToTheBound)
{
    QTemporaryDir dir;
    // The limit is inclusive: 100 bytes under a limit of 100 are read, 101 are refused. The pair
    // around 300000 repeats this for a larger file.
    const struct {
        qsizetype size;
        qint64 limit;
        FileBytes::Result result;
    } cases[] = {
        {0, 100, FileBytes::Result::ok},
        {10, 256LL * 1024 * 1024, FileBytes::Result::ok},
        {100, 100, FileBytes::Result::ok},
        {101, 100, FileBytes::Result::tooLarge},
        {300000, 300000, FileBytes::Result::ok},
        {300001, 300000, FileBytes::Result::tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        QByteArray content(c.size, '\0');
        // The low byte of i * 7 repeats only after 256 bytes, so a part read twice or shifted by
        // fewer bytes shows in the comparison.
        for (qsizetype i = 0; i < c.size; ++i)
            content[i] = char(i * 7);
        QFile file(dir.filePath(QStringLiteral("f")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Starts with text so that both outcomes are visible: success must replace it, even with
        // nothing for the empty file, and a refusal must leave it as it was.
        QByteArray out("unchanged");
        EXPECT_EQ(FileBytes::ReadAll(file, c.limit, &out), c.result);
        // For the 10-byte file with the 256 MiB limit, the capacity must stay below 10 + 65536 =
        // 65546 bytes.
        if (c.result == FileBytes::Result::ok) {
            EXPECT_EQ(out, content);
            // A large bound is not allocated for a small file.
            EXPECT_LT(out.capacity(), c.size + 64 * 1024);
        } else {
            EXPECT_EQ(out, QByteArray("unchanged"));
        }
    }
}

TEST(FileBytes, ASequentialDeviceIsBoundedWhileItIsRead)
{
    // A device that reports no size: the bound is checked as the bytes come.
    class Stream : public QIODevice {
    public:
        explicit Stream(const QByteArray& data) : m_data(data) {}
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char* out, qint64 max) override
        {
            // Caps each read at what is left, and gives 0 once m_at reaches the end of the data.
            const qint64 n = qMin<qint64>(max, m_data.size() - m_at);
            std::memcpy(out, m_data.constData() + m_at, size_t(n));
            m_at += n;
            return n;
        }
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        QByteArray m_data;
        qint64 m_at = 0;
    };
    QByteArray data(200000, 'x');
    // One byte too few, then exactly enough for the 200000 bytes.
    for (const qint64 limit : {199999LL, 200000LL}) {
        // A new device for each limit, since m_at only moves forward.
        Stream device(data);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QByteArray out;
        EXPECT_EQ(FileBytes::ReadAll(device, limit, &out),
                  limit < data.size() ? FileBytes::Result::tooLarge : FileBytes::Result::ok);
        // A refusal found midway hands out none of the bytes already read: out stays empty.
        EXPECT_EQ(out.size(), limit < data.size() ? 0 : data.size());
    }
}

} // namespace
