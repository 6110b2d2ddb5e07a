// Help > Contents: the file opens when it is there; else a box names where it was looked
// for, and a file that no program opened is named in a box too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "platform/framework/files/CHelpFile.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"

namespace {

TEST(HelpFile, OpensAPresentFileAndNamesTheMissingOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm form(prompt);
    const QString present = dir.filePath(QStringLiteral("Vantora.chm"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("help");
    file.close();

    QStringList opened;
    auto open = [&opened](const QString& path) {
        opened << path;
        return true;
    };
    EXPECT_TRUE(HelpFile::Open(present, open));
    EXPECT_EQ(opened, QStringList{present});
    EXPECT_TRUE(prompt->Shown().isEmpty());

    // No program took it (no launcher installed): the user is told, not only standard error.
    EXPECT_FALSE(HelpFile::Open(present, [](const QString&) { return false; }));
    ASSERT_EQ(prompt->Shown().size(), 1);
    EXPECT_EQ(prompt->Shown()[0].m_message.m_sText, HelpFile::NotOpenedText(present));
    EXPECT_TRUE(HelpFile::NotOpenedText(present).contains(QDir::toNativeSeparators(present)));

    // Missing, a folder in its place, or no path at all: a box and nothing opened.
    const QString missing = dir.filePath(QStringLiteral("MireldaGer.chm"));
    QDir(dir.path()).mkdir(QStringLiteral("Folder.chm"));
    const QString folder = dir.filePath(QStringLiteral("Folder.chm"));
    for (const QString& path : {missing, folder, QString()}) {
        opened.clear();
        const qsizetype before = prompt->Shown().size();
        EXPECT_FALSE(HelpFile::Open(path, open)) << path.toStdString();
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(prompt->Shown().size(), before + 1);
        const CPromptMessage& box = prompt->Shown().last().m_message;
        EXPECT_TRUE(box.m_sText.contains(QStringLiteral("help file is missing"))) << box.m_sText.toStdString();
        EXPECT_TRUE(box.m_sText.endsWith(QDir::toNativeSeparators(path))) << box.m_sText.toStdString();
        EXPECT_EQ(box.Icon(), UINT(MB_ICONINFORMATION));
    }
    EXPECT_FALSE(CPromptService::JobFailed()) << "an information box fails no job";
}

} // namespace
