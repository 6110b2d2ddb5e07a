#pragma once
// The instrument server program's reading of one connection's requests (frames of
// CSocketServer.h), apart from its sockets, so that the program and the tests read alike.
#include <QByteArray>

class IInstrumentServer;

namespace ServerRequests {
// Takes every whole request frame off the front of buffer, in order, and answers each
// through server: its reply frame is appended to replies. What is left in buffer is the
// start of a request still coming. False when a request frame is refused (longer than
// SocketFrame::kMaxFrame): the program then drops the connection.
bool Answer(QByteArray& buffer, IInstrumentServer& server, QByteArray& replies);
} // namespace ServerRequests
