// A project file whose project stands at the highest number a member holds, through the
// program's menus: File > New refuses, naming the project file, and writes nothing; Save
// As then writes a project file that opens again as it was.
#include "tests/analysis/app/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QWizard>

#include "analysis/app/commands/AppCommands.h"
#include "analysis/model/document/ValueLimits.h"
#include "tests/common/ModalWatch.h"

namespace vt::programtest {
namespace project_number_limit_test {

using testsupport::ModalWatch;

class ProjectNumberLimitTest : public ProgramTest {
protected:
    void byMenu(UINT nID, const QString& path)
    {
        m_dialogs.m_answers << path;
        ASSERT_TRUE(run(nID));
    }
    // Every file of the test's folder with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        const QDir dir(m_dir.path());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
            QFile f(dir.filePath(name));
            all.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return all;
    }
};

TEST_F(ProjectNumberLimitTest, FileNewRefusesThereAndSaveAsWritesWhatOpensAgain)
{
    constexpr int kHighest = ValueLimits::kHighestProjectNo;
    CVantoraDoc& made = newProject();
    made.m_nProjectNo = kHighest;
    CVantoraDoc::SetProjectCounter(DWORD(kHighest));
    const QString file = Path(QStringLiteral("limit.vqa"));
    byMenu(ID_FILE_SAVE_AS, file);
    ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
    byMenu(ID_FILE_OPEN, file);
    ASSERT_EQ(app().GetProjects().size(), 1);
    ASSERT_EQ(app().GetProjects().first()->m_nProjectNo, kHighest);
    m_prompt->Clear();

    const QMap<QString, QByteArray> before = files();
    bool finished = false;
    ModalWatch watch([&](QWidget* w) {
        if (auto* wizard = qobject_cast<QWizard*>(w)) {
            wizard->accept();
            finished = true;
        }
    });
    ASSERT_TRUE(run(ID_FILE_NEW));
    ASSERT_TRUE(finished) << "the wizard did not show";
    ASSERT_EQ(m_prompt->Texts().size(), 1);
    EXPECT_TRUE(m_prompt->Texts()[0].contains(file)) << m_prompt->Texts()[0].toStdString();
    EXPECT_TRUE(m_prompt->Texts()[0].contains(QStringLiteral("no project can be added"))) << m_prompt->Texts()[0].toStdString();
    EXPECT_EQ(app().GetProjects().size(), 1);
    EXPECT_EQ(CVantoraDoc::GetProjectCounter(), DWORD(kHighest));
    EXPECT_TRUE(files() == before);

    // Save As writes the project as it opened; it opens again without a word.
    m_prompt->Clear();
    const QString copy = Path(QStringLiteral("copy.vqa"));
    byMenu(ID_FILE_SAVE_AS, copy);
    ASSERT_TRUE(run(ID_FILE_CLOSE_WORKSPACE));
    byMenu(ID_FILE_OPEN, copy);
    EXPECT_TRUE(m_prompt->Texts().isEmpty()) << m_prompt->Texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(app().GetProjects().size(), 1);
    EXPECT_EQ(app().GetProjects().first()->m_nProjectNo, kHighest);
}

} // namespace project_number_limit_test
} // namespace vt::programtest
