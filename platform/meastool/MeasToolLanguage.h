#pragma once
// Language of the measurement library's texts. The caller names the resource library of
// its language ("QelMeasToolGer.DLL" for German) or an empty text for English.
// Exported texts and file formats keep their English markers in every language.
#include <QString>

void SetMeasToolLanguage(const QString& dllName);
QString GetMeasToolLanguage();
// True when the named library is the German one.
bool IsMeasToolGerman();
