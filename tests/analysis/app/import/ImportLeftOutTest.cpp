// File > Import and a drop on the workspace tree as a user walks them (a comparison
// project takes files only by a drop), with documents that a project takes only in part:
// every data set of the file is in the project or named in the one message at the end,
// and importing a document again adds nothing.
#include <QUrl>

#include "tests/analysis/app/ImportFixture.h"
#include "tests/analysis/app/TransferFixture.h"

// A namespace of its own: the test files of one executable compile in batches.
namespace vt::frametest::import_left_out_test {
namespace {

using vt::importtest::ctrlListBytes;
using vt::importtest::measurementCount;
using vt::importtest::namedLeftOut;
using vt::importtest::PartialDocument;

class ImportLeftOutTest : public TransferTest {
protected:
    // File > Import of sPath with the project node of doc selected, or for a comparison
    // project a drop of the file on that node; the messages shown.
    QStringList importAsAUser(const CVantoraDoc& doc, const QString& sPath)
    {
        m_prompt->Clear();
        if (doc.IsMultiplot()) {
            QMimeData files;
            files.setUrls({QUrl::fromLocalFile(sPath)});
            EXPECT_TRUE(dropOn(node(doc.m_hProjectItem), files));
        } else {
            m_dialogs.m_answers << sPath;
            select(node(doc.m_hProjectItem));
            EXPECT_TRUE(m_pFrame->ExecuteCommand(ID_FILE_IMPORT));
        }
        return m_prompt->Texts();
    }
};

TEST_F(ImportLeftOutTest, EveryDataSetOfADocumentIsInTheProjectOrNamed)
{
    for (const PartialDocument& d : vt::importtest::partialDocuments()) {
        SCOPED_TRACE(d.name);
        const QString path = Path(QString::fromLatin1(d.name));
        ASSERT_TRUE(writeAll(path, ctrlListBytes(d.sets, true)));
        CVantoraDoc& doc = newProject(d.standard);
        const QStringList shown = importAsAUser(doc, path);

        const int in = measurementCount(doc);
        EXPECT_EQ(in, d.in);
        if (d.named == 0) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
        } else {
            ASSERT_EQ(shown.size(), 1) << "one message for the file";
            EXPECT_EQ(namedLeftOut(shown[0], path), d.named) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].startsWith(d.firstLine)) << shown[0].toStdString();
        }
        EXPECT_EQ(in + (shown.isEmpty() ? 0 : namedLeftOut(shown[0], path)), d.sets.size())
            << "a data set went missing without a word";

        // The same document again adds nothing to a project that took it whole.
        if (d.named == 0) {
            EXPECT_TRUE(importAsAUser(doc, path).isEmpty());
            EXPECT_EQ(measurementCount(doc), d.in);
        }
    }
}

TEST_F(ImportLeftOutTest, TheMessageNamesTheFileAndTheCountOfEachReason)
{
    // A comparison project with octave and 1/3-octave curves: 247 first, 277 after it.
    QList<QMeasCtrlData> sets;
    for (int i = 0; i < 14; ++i)
        sets.append(vt::importtest::ctrlData(CMeasSetup::MODE_SURFACE, 1, 60.0 + i, i, i < 2 ? 1 : 0));
    const QString path = Path(QStringLiteral("Mixed curves.mqd"));
    ASSERT_TRUE(writeAll(path, ctrlListBytes(sets, true)));
    CVantoraDoc& doc = newProject(CVantoraDoc::STANDARD_MULTIPLOT);
    EXPECT_EQ(importAsAUser(doc, path),
              QStringList{QStringLiteral("Octave band measurements are not processed.\n"
                                         "Multiplot table has reached its limit.\n"
                                         "Not all measurements could be added.\n"
                                         "4 of the 14 measurements of %1 were not imported:\n"
                                         "2 with octave bands, which a 1/3 octave project does not take\n"
                                         "2 beyond the 10 curves that a comparison list holds")
                              .arg(path)});
    EXPECT_EQ(doc.m_lstMultiplot.GetCount(), 10);
    EXPECT_EQ(m_prompt->Shown()[0].m_message.Icon(), UINT(MB_ICONINFORMATION)) << "in the window, no error";
}

} // namespace
} // namespace vt::frametest::import_left_out_test
