#pragma once
// The version texts of the About and Version Details dialogs, from the build's version
// number: the program's file version ("1.0.0"), its short form and the build details.
#include <QString>

namespace mirelda {

class CMireldaVersion {
public:
    static QString FileVersion();
    // "3.0.12 (test)" gives "3.0 (test)", "1.0.0" gives "1.0 ": the text cut before its
    // last "." (also one in the parentheses), then a blank and the part from the last "(".
    static QString ShortForm(const QString& version);
    // The file version with the build kind and platform.
    static QString Details();
    static QString Copyright();
    // "Mirelda Version <short form>".
    static QString AboutLine();
    // "Version information:\r\n   <details>\r\n   QelMeasTool.dll: <library version>".
    static QString DetailsText();
};

} // namespace mirelda
