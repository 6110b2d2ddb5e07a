// What Mirelda sends the instrument server program over its local socket: request
// frames as the program reads them off one connection (ServerRequests::Answer, which
// its connection loop calls on every arrival), answered by the simulated instrument
// without its call delay (a decay profile it is asked to write goes into a scratch
// folder). The first byte cuts the rest into arrivals of 1 to 256 bytes.
// Every whole request gets one whole reply frame; a refused frame ends the connection.
#include <memory>

#include "platform/instrument/CServerRequests.h"
#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/instrument/CSimulatedServer.h"
#include "platform/instrument/CSocketServer.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
// The simulated instrument writes a decay profile into the folder a request names: here
// always into a folder of the process's own.
class ScratchProfiles : public IInstrumentServer {
public:
    explicit ScratchProfiles(IInstrumentServer& inner) : m_inner(inner) {}
    bool SendCommand(const QString& command, QString& reply) override
    {
        static const QString verb = QStringLiteral("GetCurrentprofile ");
        static const QString suffix = QStringLiteral(",overwrite");
        if (command.startsWith(verb) && command.endsWith(suffix))
            return m_inner.SendCommand(verb + vt::fuzz::ScratchPath("profiles") + suffix, reply);
        return m_inner.SendCommand(command, reply);
    }

private:
    IInstrumentServer& m_inner;
};
} // namespace

VT_FUZZ_TARGET(instrument_request)
{
    if (size < 1 || size > 256 * 1024)
        return 0;
    const size_t piece = size_t(data[0]) + 1;
    const QByteArray input = vt::fuzz::Bytes(data + 1, size - 1);
    auto instrument = CSimulatedInstrument::Laboratory(0);
    instrument->SetRealTimeStatus(false);
    CSimulatedServer simulated(instrument);
    ScratchProfiles server(simulated);

    // The requests the input holds, as whole frames, before the first refused one.
    qsizetype requests = 0;
    bool refused = false;
    {
        QByteArray rest = input;
        QByteArray payload;
        while (SocketFrame::Take(rest, payload, refused))
            ++requests;
    }

    QByteArray buffer;
    QByteArray replies;
    bool open = true;
    for (qsizetype at = 0; open && at < input.size(); at += qsizetype(piece)) {
        buffer += input.mid(at, qsizetype(piece));
        open = ServerRequests::Answer(buffer, server, replies);
    }
    VT_FUZZ_CHECK(open == !refused);
    qsizetype answered = 0;
    QByteArray payload;
    bool bad = false;
    while (SocketFrame::Take(replies, payload, bad)) {
        VT_FUZZ_CHECK(!payload.isEmpty() && (payload[0] == 0 || payload[0] == 1));
        ++answered;
    }
    VT_FUZZ_CHECK(!bad && replies.isEmpty() && answered == requests);
    return 0;
}
