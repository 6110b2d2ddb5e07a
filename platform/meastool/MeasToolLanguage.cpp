/*
 * Holds the name of the language library, against which the German test compares without regard to
 * case.
 */
#include "platform/meastool/MeasToolLanguage.h"

namespace {
QString& languageLibrary()
{
    static QString name;
    return name;
}
} // namespace

void SetMeasToolLanguage(const QString& dllName)
{
    languageLibrary() = dllName;
}

QString GetMeasToolLanguage()
{
    return languageLibrary();
}

bool IsMeasToolGerman()
{
    return languageLibrary().compare(QStringLiteral("QelMeasToolGer.DLL"), Qt::CaseInsensitive) == 0;
}
