#pragma once
// Path names taken from outside data (split at '\' and '/') and file look-up without
// regard to case, where the stored names came from a case-insensitive file system.
#include <QString>

class CPathName {
public:
    // The last component: "C:\data\a/b.qzk" gives "b.qzk"; a trailing separator gives "".
    static QString FileName(const QString& path);
    // Everything before the last component, without its separator ("" when none).
    static QString Folder(const QString& path);
    // Whether the path holds a folder separator at all.
    static bool HasSeparator(const QString& path);
    // The file name's part after its last '.', without the dot ("" when none).
    static QString Extension(const QString& path);
    // Every '\' turned into '/'.
    static QString Normalized(const QString& path);

    // The path of the entry of folder named name without regard to case: the exact
    // spelling when it exists, else the first match in name order; "" when none.
    static QString FindInFolder(const QString& folder, const QString& name);
    // The existing path whose every component matches path without regard to case
    // ('\' counts as '/'); "" when no such path exists.
    static QString Resolve(const QString& path);
    // The path of a file to write, named by outside data: '\' read as '/', an existing
    // folder found without regard to case; "" for a name that is blank.
    static QString WritablePath(const QString& path);
};
