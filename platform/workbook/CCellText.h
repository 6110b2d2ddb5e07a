#pragma once
// Text as a cell stores it: UTF-8, line feeds kept, carriage returns folded into
// line feeds, other control characters in the format's _xHHHH_ escape.
#include <QString>
#include <string>

class CCellText
{
public:
    static std::string Encode(const QString& text);
    // The stored text read back: each _xHHHH_ escape made its character again.
    static std::string Decode(const char* stored);
};
