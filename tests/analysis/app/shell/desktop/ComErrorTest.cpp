// The report of a failed COM call of the data viewer's launch.
#include <gtest/gtest.h>

#include <memory>

#include "analysis/app/shell/desktop/CComError.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"

namespace {

// Each row feeds ComErrorMeaning a code and the system's text for it, and the text wins when there
// is one. Without it, a code above 0x80040200 in that block is named by its distance from there:
// 0x8004FFFF gives 0xFFFF - 0x200 = 65023. 0x80040200 itself falls outside and reads as unknown,
// its hex digits unpadded as in 0xA. The line end closing a system text goes, one inside it stays.
TEST(ComErrorTest, MeaningOfTheCode)
{
    const struct {
        DWORD hr;
        const char* system;
        const char* meaning;
    } cases[] = {
        {0x80040205u, "", "IDispatch error #5"},
        {0x80040201u, "", "IDispatch error #1"},
        {0x8004FFFFu, "", "IDispatch error #65023"},
        {0x80040200u, "", "Unknown error 0x80040200"},
        {0x80070005u, "", "Unknown error 0x80070005"},
        {0x0000000Au, "", "Unknown error 0xA"},
        {0x80070005u, "Access is denied.\r\n", "Access is denied."},
        {0x80070002u, "Not found.\n", "Not found."},
        {0x80070002u, "Two lines\r\nhere\r\n", "Two lines\r\nhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        CComError e;
        e.m_hr = c.hr;
        e.m_sSystemText = QString::fromUtf8(c.system);
        EXPECT_EQ(ComErrorMeaning(e), QString::fromUtf8(c.meaning));
    }
}

// The source carries a %1 on purpose: it has to reach the box as it stands, not be taken as a
// place for the description.
TEST(ComErrorTest, TheBoxShowsCodeMeaningSourceAndDescription)
{
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm form(prompt);
    CComError e;
    e.m_hr = 0x80040205u;
    e.m_sSource = QStringLiteral("Driftel.Application %1");
    e.m_sDescription = QStringLiteral("Server busy");
    DumpComError(e);
    ASSERT_EQ(prompt->Shown().size(), 1);
    EXPECT_EQ(prompt->Shown()[0].m_message.m_nType, MB_OK);
    EXPECT_EQ(prompt->Texts()[0], QStringLiteral("Error:\n\tCode = 80040205\n\tCode meaning = IDispatch error #5\n"
                                                 "\tSource = Driftel.Application %1\n\tDescription = Server busy\n"));
    // The code line pads to eight hex digits, so 5 reads 00000005, unlike the unpadded form in the
    // meaning of an unknown code.
    e.m_hr = 5;
    EXPECT_TRUE(ComErrorText(e).startsWith(QStringLiteral("Error:\n\tCode = 00000005\n")));
}

} // namespace
