/*
 * Turns buffered request bytes into server calls and framed replies.
 */
#include "platform/instrument/CServerRequests.h"

#include <QString>

#include "platform/instrument/CSocketServer.h"
#include "platform/instrument/IInstrumentServer.h"

bool ServerRequests::Answer(QByteArray& buffer, IInstrumentServer& server, QByteArray& replies)
{
    QByteArray payload;
    bool bad = false;
    while (SocketFrame::Take(buffer, payload, bad)) {
        QString reply;
        const bool ok = server.SendCommand(QString::fromUtf8(payload), reply);
        // One status byte, 1 or 0, precedes the UTF-8 text, so a failed call still gets a reply
        // frame.
        replies += SocketFrame::Encode(QByteArray(1, ok ? 1 : 0) + reply.toUtf8());
    }
    return !bad;
}
