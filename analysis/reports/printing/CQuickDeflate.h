#pragma once
// Qt's PDF engine deflates every page it finishes at zlib's default level, which is a
// third of the time of a long print. For the life of a CQuickDeflate the default level
// of this thread's zlib streams is the quicker level 3 (a printed table grows by some
// 8 %); a stream that asks for a level of its own keeps it. The scope wraps only calls
// that finish pages (no events are handled within them), so no other writer sees it.
//
// The level is set in the program's own deflateInit_, which the PDF engine's calls reach
// before zlib's; where they do not (a Qt with its own zlib), pages keep the default.
class CQuickDeflate {
public:
    CQuickDeflate();
    ~CQuickDeflate();
    CQuickDeflate(const CQuickDeflate&) = delete;
    CQuickDeflate& operator=(const CQuickDeflate&) = delete;

    // The level a default-level stream of this thread gets now.
    static int DefaultLevel();

private:
    bool m_bPrevious;
};
