// Language "D": the program's German texts come from a translation beside it when there
// is one; without it the English texts stay.
#include "tests/analysis/app/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/MeasToolLanguage.h"
#include "tests/common/TestSupport.h"

namespace vt::programtest {
namespace {

// Each test runs the program twice more inside one process. The language settings live outside the
// program object, so the fixture has to put them back itself.
class ProgramLanguageTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // The program goes down first. The string table and the measuring tool then return to
        // their default language, so a later test in the same process does not start with "D".
        ProgramTest::TearDown();
        CStringTable::SetLanguage(QStringLiteral("E"));
        SetMeasToolLanguage(QString());
    }
    // Starts the program again with the machine values of a German installation.
    void restartGerman(bool bWithTranslation)
    {
        // The running program is finished and destroyed before the machine profile is rewritten,
        // so the next one reads the new values when it starts.
        m_program->Finish(0);
        m_program.reset();
        const QString bin = Path(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        const QString machine = CAppFolders::MachineProfileFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(machine).absolutePath()));
        QFile values(machine);
        ASSERT_TRUE(values.open(QIODevice::WriteOnly | QIODevice::Truncate));
        values.write(QStringLiteral("[Software\\Quellmark\\Vantora]\nm_sAppDir=%1\nm_sLanguage=D\n").arg(bin).toUtf8());
        values.close();
        // An earlier call in the same test may have left a translation here. Without the removal,
        // restartGerman(false) would still find it.
        QFile::remove(bin + QStringLiteral("/VantoraGer.qm"));
        if (bWithTranslation) {
            // The file object closes at the end of this block, so the translation is completely
            // written before Start looks for it.
            QFile qm(bin + QStringLiteral("/VantoraGer.qm"));
            ASSERT_TRUE(qm.open(QIODevice::WriteOnly));
            qm.write(vt::test::translationFile("CMainFrame", "&File", QStringLiteral("&Datei")));
        }
        m_program = std::make_unique<CVantoraProgram>(QStringList{}, false);
        ASSERT_TRUE(m_program->Start());
    }
    QString firstMenu() const { return frame().menuBar()->actions().value(0)->text(); }
};

TEST_F(ProgramLanguageTest, GermanTextsComeFromTheTranslationBesideTheProgram)
{
    EXPECT_EQ(firstMenu(), QStringLiteral("&File"));

    restartGerman(true);
    // The translation holds a single text, "&File" of CMainFrame. One menu therefore changes,
    // while "&Edit" shows the fallback to English.
    ASSERT_NE(m_program->Translator(), nullptr);
    EXPECT_EQ(firstMenu(), QStringLiteral("&Datei"));
    EXPECT_EQ(frame().GetMenu(QStringLiteral("Edit"))->title(), QStringLiteral("&Edit")) << "untranslated texts stay";

    restartGerman(false);
    EXPECT_EQ(m_program->Translator(), nullptr);
    EXPECT_EQ(firstMenu(), QStringLiteral("&File")) << "the English texts stay";
    // The language stays "D" even though no translator was loaded: the setting and the presence of
    // a translation are independent.
    EXPECT_EQ(CStringTable::Language(), QStringLiteral("D"));
}

} // namespace
} // namespace vt::programtest
