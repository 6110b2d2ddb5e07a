#pragma once
// The string table: ids to texts, per language ("E" English, "D" German). Every layer
// has a header of ids and one function that registers its texts, for example
//
//     void RegisterModelStrings()
//     {
//         CStringTable::Register({{244, "Invalid data format."}, {214, "Error code:"}});
//     }
//
// called by the program's start-up and by the layer's tests. Registration is explicit
// on purpose: a registering object in a static library is dropped by the linker when
// nothing else refers to its file. Registering is thread-safe and may be repeated.
#include <QString>

#include <cstddef>
#include <initializer_list>

#include "platform/framework/strings/CStringFormat.h"
#include "platform/framework/archive/WinTypes.h"

struct CStringEntry {
    UINT nID;
    const char* pszText; // UTF-8
};

class CStringTable {
public:
    // Adds texts to a language. An id that already has a different text keeps its first
    // text and makes the call return false (the other entries are still added).
    static bool Register(std::initializer_list<CStringEntry> entries,
                         const QString& language = QStringLiteral("E"));
    static bool Register(const CStringEntry* entries, std::size_t count,
                         const QString& language = QStringLiteral("E"));

    // The text of the current language, else the English one; "" for an unknown id.
    static QString LoadString(UINT nID);
    static bool Contains(UINT nID);

    // The language LoadString uses ("E" unless set); codes are compared verbatim.
    static void SetLanguage(const QString& language);
    static QString Language();

    // LoadString(nID) formatted with CStringFormat::Format.
    template <typename... Args>
    static QString Format(UINT nID, const Args&... args)
    {
        return CStringFormat::Format(LoadString(nID), args...);
    }
};

// Short form for the callers: LoadString(244).
inline QString LoadString(UINT nID) { return CStringTable::LoadString(nID); }
