/*
 * Turns the configured server name into the factory that connections are made on, and fills a bare
 * set-up so that it suits the simulated instrument. Create and IsSimulated both rely on
 * SocketName, whose non-empty answer marks a socket choice. A name that fits no known choice still
 * yields a factory: its CreateServer gives nullptr and its FailureText names the choice. No state
 * is kept between calls.
 */
#include "control/instrument/CInstrumentServerChoice.h"

#include <QCoreApplication>

#include "platform/instrument/CSimulatedInstrument.h"
#include "platform/instrument/CSocketServer.h"
#include "platform/meastool/CMeasSetup.h"

namespace mirelda {

namespace {
// A server this machine does not have: connecting names the choice and says so.
class CUnavailableServer : public IInstrumentServerFactory {
public:
    explicit CUnavailableServer(const QString& name) : m_sName(name) {}
    std::unique_ptr<IInstrumentServer> CreateServer() override { return nullptr; }
    QString FailureText() const override
    {
        // %4 stands twice, so four arguments fill five places. They are put in with one arg call,
        // so a name that itself contains "%2" stays as typed.
        return QStringLiteral("The instrument server \"%1\" (%2 in the section \"Settings\") is not installed on "
                              "this machine: it knows \"%3\", \"%4\" and \"%4:<path>\".")
            .arg(m_sName, QLatin1String(CInstrumentServerChoice::kEntry), QLatin1String(CInstrumentServerChoice::kSimulated),
                 QLatin1String(CInstrumentServerChoice::kSocket));
    }
    QString Description() const override { return QStringLiteral("the instrument server \"%1\"").arg(m_sName); }

private:
    QString m_sName;
};
} // namespace

QString CInstrumentServerChoice::DefaultSocketPath(QString* pProblem)
{
    return CSocketServerFactory::SocketPath(QString::fromLatin1(kDefaultSocketName), pProblem);
}

QString CInstrumentServerChoice::SocketName(const QString& name)
{
    const QString socket = QString::fromLatin1(kSocket);
    if (name.compare(socket, Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(kDefaultSocketName);
    // The prefix is matched in any case, but the name keeps its own: "Socket:Lab" gives "Lab". A
    // bare "socket:" fails the size test (7 is not above 6 + 1), gives an empty name and ends in
    // Create as an unavailable server.
    if (name.startsWith(socket + QLatin1Char(':'), Qt::CaseInsensitive) && name.size() > socket.size() + 1)
        return name.mid(socket.size() + 1);
    return QString();
}

bool CInstrumentServerChoice::IsSimulated(const QString& name)
{
    return name.isEmpty() || name.compare(QLatin1String(kSimulated), Qt::CaseInsensitive) == 0
           || !SocketName(name).isEmpty();
}

std::shared_ptr<IInstrumentServerFactory> CInstrumentServerChoice::Create(const QString& name, const QString& program)
{
    const QString socket = SocketName(name);
    if (!socket.isEmpty()) {
        CSocketServerFactory::Options options;
        options.name = socket;
        options.program = program.isEmpty()
                              ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kServerProgram)
                              : program;
        return std::make_shared<CSocketServerFactory>(options);
    }
    // Socket names have returned above, so only an empty name or "simulated" gets here, although
    // IsSimulated accepts socket names too.
    if (IsSimulated(name))
        return CSimulatedInstrument::Laboratory(kSimulatedCallDelayMs);
    return std::make_shared<CUnavailableServer>(name);
}

void CInstrumentServerChoice::PrepareSetup(const QString& name, CMeasSetup& setup)
{
    // Only channel 1 is looked at: a port there leaves the whole set-up alone, its mode included.
    if (!IsSimulated(name) || !setup.GetPortInstrument(1).isEmpty())
        return;
    setup.SetPortInstrument(QString::fromLatin1(kSimulatedPort), 1);
    setup.SetInstrumentType(9, 1);
    setup.SetNameInstrument(QStringLiteral("Simulated instrument"), 1);
    if (setup.GetMeasurementMode() == CMeasSetup::NONE)
        setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
}

} // namespace mirelda
