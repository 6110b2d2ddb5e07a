#pragma once
// printf-style formatting of the string-table texts ("%s", "%d", "%ld", "%.1f", "%03d",
// "%1d" ...) with QString arguments. Format gives numbers the user's decimal separator,
// FormatStorage always '.'.
//
// Arguments that do not fit their conversion are converted, never misread: a double for
// %d is truncated toward zero, an integer for %f is widened, a number for %s becomes its
// text, a text for a number conversion is put in as it is. A conversion without an
// argument, and one the formatter does not know (such as %n or %p), stays in the result
// as written; arguments left over are ignored.
#include <QList>
#include <QString>

#include "platform/framework/strings/CFormatArg.h"

class CStringFormat {
public:
    template <typename... Args>
    static QString Format(const QString& format, const Args&... args)
    {
        return FormatList(format, QList<CFormatArg>{CFormatArg(args)...}, true);
    }
    template <typename... Args>
    static QString FormatStorage(const QString& format, const Args&... args)
    {
        return FormatList(format, QList<CFormatArg>{CFormatArg(args)...}, false);
    }

    // displaySeparator: numbers with the user's decimal separator, else with '.'.
    static QString FormatList(const QString& format, const QList<CFormatArg>& args,
                              bool displaySeparator);
};
