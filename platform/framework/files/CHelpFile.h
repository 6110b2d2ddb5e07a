#pragma once
// Help > Contents and F1 of both programs: the help file is opened when it is there;
// otherwise a box says that it is missing and where it was looked for, and one says so
// when no program opened it.
#include <QString>

#include <functional>

namespace HelpFile {

// The text of the box for a help file missing at path.
QString MissingText(const QString& path);

// The text of the box for a help file at path that no program opened.
QString NotOpenedText(const QString& path);

// Opens path with open when the file exists and returns true; else shows MissingText
// (information icon, OK) and returns false. open returns false when no program took
// the file: then NotOpenedText is shown and the result is false.
bool Open(const QString& path, const std::function<bool(const QString&)>& open);

} // namespace HelpFile
