/*
 * Sends the connection text, if there is any, through the freshly built base class.
 */
#include "platform/instrument/CQelInstrument.h"

CQelInstrument::CQelInstrument(const QString& connection, std::shared_ptr<IInstrumentServerFactory> factory)
    : CQelCOM(std::move(factory))
{
    if (!connection.isEmpty())
        Send(QStringLiteral("SetConnection ") + connection);
}
