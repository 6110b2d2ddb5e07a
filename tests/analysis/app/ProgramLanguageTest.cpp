// Language "D": the program's German texts come from a translation beside it when there
// is one; without it the English texts stay.
#include "tests/analysis/app/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QtEndian>

#include "platform/framework/CStringTable.h"
#include "platform/meastool/MeasToolLanguage.h"

namespace vt::programtest {
namespace {

// Checks the German start of the program by building a one-message Qt translation in memory
// instead of shipping a file. The byte helpers build that file, and the fixture ends the running
// program, writes the machine profile and, if wanted, the translation, then starts the program
// anew. The order matters, since both files must be complete on disk before the new program
// starts. The language is process-wide state, so it is put back after the test.
void appendBigEndian(QByteArray& bytes, quint32 value)
{
    char b[4];
    qToBigEndian(value, b);
    bytes.append(b, 4);
}

// A translation file in Qt's binary form with one message.
QByteArray translationFile(const QByteArray& context, const QByteArray& source, const QString& translation)
{
    static const unsigned char magic[16] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                            0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};
    QByteArray message;
    QByteArray text;
    // Text goes in as UTF-16, high byte first, and its length counts bytes: the six characters of
    // "&Datei" give 12.
    for (QChar c : translation) {
        text.append(char(c.unicode() >> 8));
        text.append(char(c.unicode() & 0xFF));
    }
    message.append(char(3)); // translation
    appendBigEndian(message, quint32(text.size()));
    message.append(text);
    message.append(char(6)); // source text
    appendBigEndian(message, quint32(source.size()));
    message.append(source);
    message.append(char(7)); // context
    appendBigEndian(message, quint32(context.size()));
    message.append(context);
    message.append(char(1)); // end
    // Qt finds a message by this ELF hash of its source text, so another formula would leave the
    // text untranslated. "&File" gives 0x2AD025; the top four bits stay clear, so nothing is
    // folded back. The uchar cast keeps bytes above 0x7F from being sign-extended.
    quint32 hash = 0;
    for (char c : source) {
        hash = (hash << 4) + uchar(c);
        const quint32 g = hash & 0xF0000000u;
        if (g)
            hash ^= g >> 24;
        hash &= ~g;
    }
    if (!hash)
        hash = 1;
    QByteArray hashes;
    appendBigEndian(hashes, hash);
    // Offset of the message within the messages block: 0, as it is the only one.
    appendBigEndian(hashes, 0);

    QByteArray file(reinterpret_cast<const char*>(magic), sizeof magic);
    file.append(char(0x42)); // hashes
    appendBigEndian(file, quint32(hashes.size()));
    file.append(hashes);
    file.append(char(0x69)); // messages
    appendBigEndian(file, quint32(message.size()));
    file.append(message);
    return file;
}

class ProgramLanguageTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // The program ends first, then the language it left at "D" goes back to English for later
        // tests.
        ProgramTest::TearDown();
        CStringTable::SetLanguage(QStringLiteral("E"));
        SetMeasToolLanguage(QString());
    }
    // Starts the program again with the machine values of a German installation.
    void restartGerman(bool bWithTranslation)
    {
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
        // A second call in the same test would otherwise find the translation of the first.
        QFile::remove(bin + QStringLiteral("/VantoraGer.qm"));
        // Leaving this block closes the file, which flushes it before Start().
        if (bWithTranslation) {
            QFile qm(bin + QStringLiteral("/VantoraGer.qm"));
            ASSERT_TRUE(qm.open(QIODevice::WriteOnly));
            qm.write(translationFile("CMainFrame", "&File", QStringLiteral("&Datei")));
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
    ASSERT_NE(m_program->Translator(), nullptr);
    EXPECT_EQ(firstMenu(), QStringLiteral("&Datei"));
    EXPECT_EQ(frame().GetMenu(QStringLiteral("Edit"))->title(), QStringLiteral("&Edit")) << "untranslated texts stay";

    restartGerman(false);
    EXPECT_EQ(m_program->Translator(), nullptr);
    EXPECT_EQ(firstMenu(), QStringLiteral("&File")) << "the English texts stay";
    // The language is still "D", so the English menu comes from the absent translation and not
    // from a fallback to "E".
    EXPECT_EQ(CStringTable::Language(), QStringLiteral("D"));
}

} // namespace
} // namespace vt::programtest
