#pragma once
// Texts of the test report view.
#include "platform/framework/archive/WinTypes.h"

class CReportViewStrings {
public:
    static constexpr UINT IDS_TEST_REPORT = 138;  // "Test report"
    static constexpr UINT IDS_RESULT_CHART = 140; // "Result chart"

    static const char* const kGraphFailed; // "Create m_Graph failed"

    // Registers the texts above; repeatable.
    static void Register();
};
