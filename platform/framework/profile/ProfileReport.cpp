/*
 * Turns a failed load or store of the profile into a message for the user. Both functions leave
 * the wording's delivery to tellProfile, which writes to standard error and then shows a box.
 */
#include "platform/framework/profile/ProfileReport.h"

#include <cstdio>

#include "platform/framework/profile/CProfile.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"

namespace {
void tellProfile(const QString& text, UINT nIcon)
{
    // The unattended form writes its boxes to standard error itself.
    if (!dynamic_cast<CUnattendedPrompt*>(CPromptService::Form().get())) {
        const QByteArray line = (text + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }
    // The box comes last: a widget form may wait for the user, and the line is already flushed by
    // then.
    AfxMessageBox(text, MB_OK | nIcon);
}
} // namespace

void ProfileReport::AfterLoad(const CProfile& profile)
{
    const QString error = profile.LoadError();
    if (!error.isEmpty())
        tellProfile(QStringLiteral("The settings were not read: %1\nThe default settings are used.").arg(error),
                    MB_ICONWARNING);
}

bool ProfileReport::AfterStore(const CProfile& profile, bool stored)
{
    if (!stored) {
        // A failed store may leave no error text; the message then names the user file instead.
        const QString error = profile.LastError();
        tellProfile(QStringLiteral("The settings were not stored: %1")
                        .arg(error.isEmpty() ? QStringLiteral("the profile %1 cannot be written.").arg(profile.UserFile())
                                             : error),
                    MB_ICONERROR);
    }
    // Handing stored back lets a caller report and return the result in one expression.
    return stored;
}
