/*
 * Turns a command code into at most one request to the instrument and judges the reply. The
 * parameter text serves both ways: for some codes it is the command to send, and for codes that
 * return data the reply overwrites it. A caller that repeats such a command has to set the text
 * anew.
 */
#include "control/instrument/CInstrumentCommand.h"

#include "platform/instrument/CQelInstrument.h"

namespace mirelda {

namespace {
const QString kError = QStringLiteral("ERROR");

// "ERROR" or no valid reply fails; the reply goes to param on success, and param is
// emptied on failure when asked.
int replyInto(const QString& reply, bool ok, QString& param, bool emptyOnFailure)
{
    if (!ok || reply == kError) {
        if (emptyOnFailure)
            param.clear();
        return -1;
    }
    param = reply;
    return 0;
}

// For codes whose reply carries no data: the caller's param stays as it was, whether the command
// succeeds or fails.
int okUnlessError(const QString& reply, bool ok) { return ok && reply != kError ? 0 : -1; }
} // namespace

int CInstrumentCommand::Run(CQelInstrument& instrument, int code, QString& param)
{
    bool ok = false;
    switch (code) {
    case SEND:
    case NOISE:
    case SENSITIVITY_SET: {
        const QString reply = instrument.Send(param, &ok);
        return okUnlessError(reply, ok);
    }
    case STOP: {
        const QString reply = instrument.SendWithoutErrors(QStringLiteral("Stop"), &ok);
        return okUnlessError(reply, ok);
    }
    case STATUS: {
        const QString reply = instrument.Send(QStringLiteral("GetStatus"), &ok);
        if (!ok || reply == kError) {
            param = QStringLiteral("-");
            return -1;
        }
        // Callers see one letter only, and a reply beginning with "S" reaches them as "E". An
        // empty reply leaves param empty and still counts as success.
        param = reply.left(1);
        if (param == QStringLiteral("S"))
            param = QStringLiteral("E");
        return 0;
    }
    case INSTANT: {
        const QString reply = instrument.SendWithoutErrors(QStringLiteral("GetReportInstantData Global,FRQ_F_SPL"), &ok);
        if (!ok || reply == QStringLiteral("CANCELED")) {
            param.clear();
            return -1;
        }
        param = reply;
        return 0;
    }
    case APPLY_SETUP: {
        const QString reply = instrument.Send(QStringLiteral("ApplySetup {filename=") + param + QStringLiteral(",novalidation}"), &ok);
        return okUnlessError(reply, ok);
    }
    case VERSION: {
        const QString reply = instrument.Send(QStringLiteral("GetVer"), &ok);
        // With false a failed request leaves the earlier text in param, unlike the other codes
        // that go through replyInto, which empty it.
        return replyInto(reply, ok, param, false);
    }
    case DISCONNECT:
        // Neither the reply nor its validity is looked at, which is why this code cannot fail.
        instrument.Send(QStringLiteral("disconnect"));
        return 0;
    case CONNECT: {
        const QString reply = instrument.Send(param, &ok);
        // Only the exact reply "OK" connects; an empty reply, which the other codes accept, fails
        // here.
        return ok && reply == QStringLiteral("OK") ? 0 : -1;
    }
    case REPORT:
    case REVERB_PARAMS:
    case QUERY: {
        const QString reply = instrument.Send(param, &ok);
        return replyInto(reply, ok, param, true);
    }
    case SENSITIVITY_GET: {
        const QString reply = instrument.Send(QStringLiteral("GetSensitivity"), &ok);
        return replyInto(reply, ok, param, true);
    }
    case PROFILE: {
        // The backslashes are doubled in a copy, so param never holds the doubled form: D:\jobs
        // goes out as D:\\jobs.
        QString folder = param;
        folder.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        const QString reply = instrument.Send(QStringLiteral("GetCurrentprofile ") + folder + QStringLiteral(",overwrite"), &ok);
        return replyInto(reply, ok, param, true);
    }
    case MODE: {
        const QString reply = instrument.SendWithoutErrors(param, &ok);
        return okUnlessError(reply, ok);
    }
    // An unknown code leaves param alone and still returns 0, so 0 by itself does not prove that a
    // command was sent.
    default:
        return 0;
    }
}

} // namespace mirelda
