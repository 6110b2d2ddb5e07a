// The About and Version Details dialogs show the texts of this build.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "analysis/app/shell/about/CAboutDlg.h"
#include "analysis/app/shell/about/CAboutText.h"
#include "platform/framework/gui/CDetailsDlg.h"
#include "analysis/app/shell/about/CVersionResource.h"

namespace {

// The dialogs are built but never shown; their texts are read from the public members and from
// child widgets found by object name, and must agree with each other and with CAboutText.
TEST(AboutDlgTest, TheDialogsShowTheVersionTexts)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Vantora"));
    EXPECT_TRUE(about.m_sVersion.startsWith(QStringLiteral("Vantora Version ")));
    auto* version = about.findChild<QLabel*>(QStringLiteral("version"));
    // Asserted because the next line dereferences the pointer; renaming the label's object name
    // ends the test here.
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), about.m_sVersion);
    ASSERT_NE(about.findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(about.findChild<QGroupBox*>()->title(), QStringLiteral("Contact information"));

    CDetailsDlg details(CAboutText::Details());
    EXPECT_EQ(details.windowTitle(), QStringLiteral("Version Details"));
    EXPECT_EQ(details.m_sText, CAboutText::Details());
    auto* edit = details.findChild<QPlainTextEdit*>(QStringLiteral("text"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    // The edit control returns its line breaks as a single \n, although the text from CAboutText
    // has \r\n.
    EXPECT_TRUE(edit->toPlainText().startsWith(QStringLiteral("Version information:\n   ") + CVersionResource::BuildVersion()));
}

} // namespace
