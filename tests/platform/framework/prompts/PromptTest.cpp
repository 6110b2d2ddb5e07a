/*
 * Checks how message boxes are answered when no user is there. A call to AfxMessageBox or
 * CPromptService::MessageBox goes to the form that a CPromptService::CScopedForm has installed,
 * and the form's answer comes back through the service, which replaces one the box has no button
 * for. One form replays queued answers and records what was shown; the other picks the default
 * button, writes a line and remembers errors. The installed form and the default caption are
 * shared state, so the tests hold forms in scopes and the fixture sets and clears the caption.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"

namespace {

class PromptTest : public ::testing::Test {
protected:
    // The caption is used by each box that brings none of its own, and it starts the lines of the
    // unattended form.
    void SetUp() override { CPromptService::SetDefaultCaption(QStringLiteral("Vantora")); }
    void TearDown() override { CPromptService::SetDefaultCaption(QString()); }
};

TEST_F(PromptTest, ScriptedFormRecordsTextsAndReturnsQueuedAnswers)
{
    auto script = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm scope(script);
    // Answers are used in the order in which they are queued: the first box gets No, the second
    // Cancel.
    script->QueueAnswer(IDNO);
    script->QueueAnswer(IDCANCEL);

    EXPECT_EQ(AfxMessageBox(QStringLiteral("Are you sure you want to delete the selected measurement?"),
                            MB_YESNO | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(CPromptService::MessageBox(QStringLiteral("Save changes?"), QStringLiteral("Confirm"), MB_YESNOCANCEL),
              IDCANCEL);
    // Nothing queued: the default button answers, and the record says so.
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Replace?"), MB_YESNO | MB_DEFBUTTON2), IDNO);

    const QList<CScriptedPrompt::CShown> shown = script->Shown();
    // Stops the test on a wrong count, because the checks below index into the list.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(script->Texts(), (QStringList{"Are you sure you want to delete the selected measurement?",
                                            "Save changes?", "Replace?"}));
    EXPECT_EQ(shown[0].m_message.m_sCaption, QStringLiteral("Vantora"));
    EXPECT_EQ(shown[1].m_message.m_sCaption, QStringLiteral("Confirm"));
    EXPECT_EQ(shown[0].m_message.Icon(), MB_ICONQUESTION);
    // The mark separates a queued answer from one the form chose itself, so a test can notice a
    // box it did not expect.
    EXPECT_FALSE(shown[1].m_bDefaulted);
    EXPECT_TRUE(shown[2].m_bDefaulted);
    EXPECT_EQ(script->PendingAnswers(), 0);
}

TEST_F(PromptTest, ScriptedAnswerTheBoxHasNoButtonForIsAMismatch)
{
    auto script = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm scope(script);
    // The box below has only an OK button. The queued Yes is not passed on: the caller gets OK,
    // and the record is marked as a mismatch.
    script->QueueAnswer(IDYES);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Invalid data format."), MB_OK | MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(script->Shown().size(), 1);
    EXPECT_TRUE(script->Shown()[0].m_bMismatch);
}

TEST_F(PromptTest, StringTableIdsGiveTheText)
{
    CStringTable::Register({{910244, "Invalid data format."}});
    auto script = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm scope(script);
    // The unsigned number selects the call that takes a string id, and the form receives the text
    // registered for it.
    AfxMessageBox(910244u, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(script->Texts(), QStringList{"Invalid data format."});
}

TEST_F(PromptTest, UnattendedFormAnswersTheDefaultAndFailsOnlyOnErrors)
{
    // The answer is the button the type marks as default, or the first one if the mark lies past
    // the last button. The line names the button in brackets only when there was a choice, so
    // boxes with OK alone have none. Only the error icon fails the job; MB_ICONSTOP is another
    // name for it. A warning does not.
    const struct {
        UINT type;
        int answer;
        bool fails;
        const char* line;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, IDOK, false, "Vantora: information: text\n"},
        {MB_OK, IDOK, false, "Vantora: text\n"},
        {MB_OKCANCEL | MB_ICONWARNING, IDOK, false, "Vantora: warning: text [OK]\n"},
        {MB_YESNO | MB_ICONQUESTION, IDYES, false, "Vantora: question: text [Yes]\n"},
        {MB_YESNO | MB_DEFBUTTON2, IDNO, false, "Vantora: text [No]\n"},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, false, "Vantora: text [Cancel]\n"},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK, false, "Vantora: text [OK]\n"}, // past the last button
        {MB_OK | MB_ICONERROR, IDOK, true, "Vantora: error: text\n"},
        {MB_YESNO | MB_ICONSTOP, IDYES, true, "Vantora: error: text [Yes]\n"},
    };
    for (const auto& c : cases) {
        QString written;
        // Each case gets a new form, so its error count starts at zero and a failure does not
        // carry over to the next case.
        auto form = std::make_shared<CUnattendedPrompt>([&written](const QString& s) { written += s; });
        CPromptService::CScopedForm scope(form);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("text"), c.type), c.answer) << c.line;
        EXPECT_EQ(written, QString::fromLatin1(c.line));
        // The service answers this from the form that is installed at the moment.
        EXPECT_EQ(CPromptService::JobFailed(), c.fails) << c.line;
        EXPECT_EQ(form->ErrorCount(), c.fails ? 1 : 0) << c.line;
    }
}

TEST_F(PromptTest, UnattendedFormNeverWaits)
{
    auto form = std::make_shared<CUnattendedPrompt>([](const QString&) {});
    CPromptService::CScopedForm scope(form);
    // A stuck box would hold the future; every box answers at once, even from a thread.
    auto result = std::async(std::launch::async, [] {
        int sum = 0;
        for (int i = 0; i < 1000; ++i)
            sum += AfxMessageBox(QStringLiteral("Not implemented yet."), MB_YESNOCANCEL | MB_ICONERROR);
        return sum;
    });
    // The time limit only bounds a hang; the thousand boxes need no waiting.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // Yes is the first button and so the default. The sum comes out right only if each of the 1000
    // boxes gave that answer.
    EXPECT_EQ(result.get(), 1000 * IDYES);
    EXPECT_TRUE(form->JobFailed());
    // Reset clears the failure left by the error boxes, and MarkFailed then sets it again without
    // a box being shown.
    form->Reset();
    EXPECT_FALSE(form->JobFailed());
    form->MarkFailed();
    EXPECT_TRUE(form->JobFailed());
}

// Returns a number that belongs to no button, to show what the service does with a faulty form.
class BadForm : public CPromptForm {
public:
    int Show(const CPromptMessage&) override { return 12345; }
};

TEST_F(PromptTest, ServiceReplacesAnswersTheBoxCannotGive)
{
    CPromptService::CScopedForm scope(std::make_shared<BadForm>());
    // The caller gets the default button, here the second one, No, and never sees 12345.
    EXPECT_EQ(AfxMessageBox(QStringLiteral("x"), MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST_F(PromptTest, ScopedFormPutsThePreviousBack)
{
    auto outer = std::make_shared<CScriptedPrompt>();
    // Scopes nest: the inner one takes over the boxes, and its end gives them back to the outer
    // form. The outer form therefore records only the second text.
    CPromptService::CScopedForm outerScope(outer);
    {
        auto inner = std::make_shared<CScriptedPrompt>();
        CPromptService::CScopedForm innerScope(inner);
        AfxMessageBox(QStringLiteral("inner"));
        EXPECT_EQ(inner->Texts(), QStringList{"inner"});
    }
    AfxMessageBox(QStringLiteral("outer"));
    EXPECT_EQ(outer->Texts(), QStringList{"outer"});
}

// Does without the fixture, which would set a caption. Only with an empty caption does the service
// take the registered string instead.
TEST(PromptMessageTest, DefaultCaptionFallsBackToTheAppTitle)
{
    CPromptService::SetDefaultCaption(QString());
    CStringTable::Register({{57344, "Vantora"}});
    EXPECT_EQ(CPromptService::DefaultCaption(), QStringLiteral("Vantora"));
}

} // namespace
