#pragma once
// Bounds on what a workbook file may claim; a template is outside input.
#include <QtGlobal>

struct CWorkbookLimits
{
    static constexpr qint64 kMaxFileSize = 64ll * 1024 * 1024;   // the .xlsx file itself
    static constexpr qint64 kMaxPartSize = 64ll * 1024 * 1024;   // one unpacked part
    static constexpr qint64 kMaxTotalSize = 256ll * 1024 * 1024; // all unpacked parts
    static constexpr int kMaxParts = 10000;
    static constexpr int kMaxNameLength = 1024;
    static constexpr int kMaxRows = 1048576; // the format's own sheet size
    static constexpr int kMaxColumns = 16384;
    static constexpr int kMaxCellText = 32767; // characters (UTF-16 units) of a cell's text
    // Bytes of text the formulas of one workbook may build (& and CONCATENATE) in one
    // calculation; the cells beyond are left to the spreadsheet program.
    static constexpr qint64 kMaxBuiltText = 64ll * 1024 * 1024;
};
