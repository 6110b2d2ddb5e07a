#pragma once
// A program that reads a named pipe (FIFO) the test makes: it opens the pipe before the
// write starts, so that the writer finds a reader, and takes everything written into it
// until the writer closes it (or a minute passes).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt::test {

class PipeReader {
public:
    // Makes the pipe at path when there is none.
    explicit PipeReader(const QString& path)
    {
        const QByteArray native = QFile::encodeName(path);
        ::mkfifo(native.constData(), 0600);
        m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd >= 0)
            m_thread = std::thread([this] { drain(); });
    }
    ~PipeReader() { Bytes(); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Everything written, once the writer has closed the pipe.
    const QByteArray& Bytes()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_bytes;
    }

private:
    void drain()
    {
        for (;;) {
            // Until a writer came and went, the pipe tells no end.
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0)
                break;
            char block[65536];
            const ssize_t n = ::read(m_fd, block, sizeof block);
            if (n > 0)
                m_bytes.append(block, qsizetype(n));
            else if (n == 0 || errno != EAGAIN)
                break;
        }
        ::close(m_fd);
    }

    int m_fd = -1;
    QByteArray m_bytes;
    std::thread m_thread;
};

} // namespace vt::test
