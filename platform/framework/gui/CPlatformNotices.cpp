/*
 * A message handler that drops two kinds of warning is installed while at least one object of the
 * class lives. The objects share a counter: the first one puts the handler in and remembers the
 * previous one, the last one puts that back.
 */
#include "platform/framework/gui/CPlatformNotices.h"

#include <QString>

#include <cstdio>

namespace {
int g_nNoticeFilters = 0;
QtMessageHandler g_noticePrevious = nullptr;

void filterNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The same text at another message level is passed on.
    if (type == QtWarningMsg
        && (CPlatformNotices::IsFeatureNotice(message) || CPlatformNotices::IsNoLauncherNotice(message)))
        return;
    if (g_noticePrevious)
        g_noticePrevious(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

CPlatformNotices::CPlatformNotices()
{
    // Only the step from 0 to 1 installs. A second, nested object would otherwise store
    // filterNotice as its own predecessor, and the filter would call itself without end.
    if (g_nNoticeFilters++ == 0)
        g_noticePrevious = qInstallMessageHandler(filterNotice);
}

CPlatformNotices::~CPlatformNotices()
{
    if (--g_nNoticeFilters == 0)
        qInstallMessageHandler(g_noticePrevious);
}

bool CPlatformNotices::IsFeatureNotice(const QString& message)
{
    return message.startsWith(QLatin1String("This plugin does not support "));
}

bool CPlatformNotices::IsNoLauncherNotice(const QString& message)
{
    // Printed on every export that opens its workbook where no xdg-open is installed.
    return message.startsWith(QLatin1String("Unable to detect a launcher for "));
}
