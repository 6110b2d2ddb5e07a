#include "analysis/reports/printing/CQuickDeflate.h"

#include <zlib.h>

namespace {
thread_local bool t_quick = false;
constexpr int kQuickLevel = 3;
// zlib's own choice for deflateInit (DEF_MEM_LEVEL of its deflate.c).
constexpr int kMemLevel = 8;
} // namespace

CQuickDeflate::CQuickDeflate() : m_bPrevious(t_quick) { t_quick = true; }

CQuickDeflate::~CQuickDeflate() { t_quick = m_bPrevious; }

int CQuickDeflate::DefaultLevel() { return t_quick ? kQuickLevel : Z_DEFAULT_COMPRESSION; }

// zlib's deflateInit_ is deflateInit2_ with these defaults; only the default level may
// differ (see the header).
extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int stream_size)
{
    if (level == Z_DEFAULT_COMPRESSION)
        level = CQuickDeflate::DefaultLevel();
    return deflateInit2_(strm, level, Z_DEFLATED, MAX_WBITS, kMemLevel, Z_DEFAULT_STRATEGY, version, stream_size);
}
