#pragma once
// The header and footer of a printed page: the six texts of a page set-up record with
// their codes replaced, in Arial 3 mm, placed from the printable area and the left
// margin. Positions are worked out in tenths of a millimetre, as on paper.
#include <QString>

#include "analysis/model/appcontext/CPageSetup.h"

class QPainter;

class CPrintHeader {
public:
    // What the codes insert.
    struct Codes {
        QString sDate;        // &D
        QString sPath;        // &P: the project file's path
        QString sFile;        // &F: the project file's title
        QString sVersion;     // &V: "Vantora Version " and the short file version
        QString sWindowTitle; // &T: the caption of the view's frame
    };

    // Today's date, the print host's project file, the program's version and the caption.
    static Codes CurrentCodes(const QString& sWindowTitle);

    // An empty text becomes " "; every "&" and the letter after it are replaced by what
    // that code inserts (nothing for another letter, a lower-case one included); a
    // closing "&" alone is dropped.
    static QString Expand(const QString& sText, const Codes& codes);

    // Draws header centre, left, right, then footer centre, left, right on the page of
    // dc, whose device is the printable area; nWeight 400 or 500. dc's state is kept.
    static void Draw(QPainter* dc, const CPageSetup& record, int nWeight, const Codes& codes);

    // x of a text cx wide (all in 0.1 mm) in a printable area nRight wide, with the left
    // margin m (mm): 0 left, 1 centre, 2 right.
    static int TextX(int nPlace, int nRight, int nLeftMargin, int cx);

    static constexpr int kFontHeight = 30; // 0.1 mm
    static constexpr int kHeaderTop = 35;  // device units below the printable area's top
};
