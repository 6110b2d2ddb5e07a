#pragma once
// Instrument servers of this user's that answer wrongly, run by perl: each connection in a
// process of its own, which reads each command and answers as the mode says ("silent"
// takes connections and reads nothing, "half" sends half a frame, "huge" a length of
// 0xFFFFFFF0, "garbage" a line of text).
#include <QString>
#include <QtEndian>

#include <vector>

namespace vt::test {

inline QString BrokenServerScript()
{
    return QStringLiteral(
        "use strict; use IO::Socket::UNIX; use IO::Handle; my ($path, $mode) = @ARGV; $SIG{CHLD} = 'IGNORE';"
        "my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $path, Listen => 20) or die \"$!\";"
        "if ($mode eq 'silent') { sleep 1000 while 1; }"
        "while (my $c = $s->accept) { next if fork(); $c->autoflush(1);"
        "  while (read($c, my $head, 4) == 4) { read($c, my $cmd, unpack('N', $head));"
        "    if ($mode eq 'half') { print $c pack('N', 10) . \"\\x01OK\"; }"
        "    elsif ($mode eq 'huge') { print $c pack('N', 0xFFFFFFF0) . \"\\x01OK\"; }"
        "    else { print $c \"garbage\\n\"; } }"
        "  exit 0; }");
}

struct BrokenServer {
    const char* mode;
    QString what; // what the connection says of it
};

// The four, where a request is given seconds; end follows each text (a message's full stop).
inline std::vector<BrokenServer> BrokenServers(int seconds, const QString& end = QString())
{
    const QString late = QStringLiteral("did not answer within %1 s").arg(seconds) + end;
    const QString malformed = QStringLiteral("sent a malformed answer (a frame of %1 bytes, above the 16777216 allowed)") + end;
    return {
        {"silent", late},
        {"half", late},
        {"huge", malformed.arg(4294967280u)},
        {"garbage", malformed.arg(qFromBigEndian<quint32>("garb"))},
    };
}

} // namespace vt::test
