// What the instrument server program sends Mirelda over its local socket: frames read
// by Mirelda's end of the connection (CSocketServer::SendCommand, the server object of
// CSocketServerFactory), call after call, until the connection counts as broken. The
// server has sent the input and closed its side, so no call waits for more.
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/framework/system/CLocalSocket.h"
#include "platform/instrument/CSocketServer.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(instrument_socket)
{
    // More than the socket's buffer would block the server's write.
    if (size > 64 * 1024)
        return 0;
    int fds[2];
    VT_FUZZ_CHECK(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0);
    for (size_t at = 0; at < size;) {
        const ssize_t n = ::write(fds[1], data + at, size - at);
        VT_FUZZ_CHECK(n > 0);
        at += size_t(n);
    }
    ::shutdown(fds[1], SHUT_WR);
    {
        CSocketServer server(std::make_unique<CLocalConnection>(fds[0]), 5000);
        QString reply;
        // Each call takes one frame of at least five bytes; a frame empty, too long or
        // cut off breaks the connection, and a broken one fails every later call at once.
        size_t answered = 0;
        for (int call = 0; call < 16; ++call)
            if (server.SendCommand(QStringLiteral("GetStatus"), reply))
                ++answered;
        VT_FUZZ_CHECK(answered * 5 <= size);
    }
    ::close(fds[1]);
    return 0;
}
