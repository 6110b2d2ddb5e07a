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
        CVantoraDoc& doc = newProject(d.standard, d.envCorr);
        const QStringList shown = importAsAUser(doc, path);

        const int in = measurementCount(doc);
        EXPECT_EQ(in, d.in);
        if (d.named == 0 && d.unshown == 0) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
        } else {
            ASSERT_EQ(shown.size(), 1) << "one message for the file";
            EXPECT_EQ(namedLeftOut(shown[0], path), d.named) << shown[0].toStdString();
            EXPECT_EQ(vt::importtest::namedUnshown(shown[0], path), d.unshown) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].startsWith(d.firstLine)) << shown[0].toStdString();
        }
        EXPECT_EQ(in + (shown.isEmpty() ? 0 : namedLeftOut(shown[0], path)), d.sets.size())
            << "a data set went missing without a word";

        // The same document again adds nothing to a project that took it whole.
        if (d.named == 0) {
            EXPECT_EQ(importAsAUser(doc, path).size(), d.unshown > 0 ? 1 : 0);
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
    CVantoraDoc& doc = newProject(StoredOf(CVantoraDoc::STANDARD_MULTIPLOT));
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

// A data set without a spectrum, one without a channel and one of a mode that no list
// takes are each a reason; a reverberation data set that an ISO 3744 project with a
// reference source keeps out of its tree is told where it is.
TEST_F(ImportLeftOutTest, DataSetsWithoutASpectrumOrAChannelAndThoseKeptOutOfSightAreCounted)
{
    QList<QMeasCtrlData> sets;
    for (int i = 0; i < 6; ++i)
        sets.append(vt::importtest::ctrlData(i == 5 ? CMeasSetup::MODE_LEVEL_MIM : CMeasSetup::MODE_SURFACE, 1, 60.0 + i, i));
    sets[1].SetSpecLeq(QSpectrum(QSpectrum::TYPE_LEVEL, 0), 1);
    CMeasSetup none = sets[2].MeasSetup();
    none.SetActivateChannel(3);
    sets[2].SetMeasSetup(none);
    sets.append(vt::importtest::ctrlData(CMeasSetup::MODE_REVERB, 1, 0.8, 6, 0, 3));
    const QString path = Path(QStringLiteral("Mixed kinds.mqd"));
    ASSERT_TRUE(writeAll(path, ctrlListBytes(sets, true)));
    CVantoraDoc& doc = newProject(StoredOf(StandardCode::Iso3744_2010), StoredOf(EnvCorrMethod::ReferenceSource));
    EXPECT_EQ(importAsAUser(doc, path),
              QStringList{QStringLiteral("3 of the 7 measurements of %1 were not imported:\n"
                                         "1 of a measurement mode that no list of the project takes\n"
                                         "1 whose activated channel holds no spectrum\n"
                                         "1 whose set-up activates neither channel\n"
                                         "1 of the 7 measurements of %1 are kept in the project in lists that its "
                                         "tree does not show with this standard and environmental correction:\n"
                                         "1 in \"Reverberation\"")
                              .arg(path)});
    EXPECT_EQ(doc.m_lstReverb.GetCount(), 2) << "the average and the data set, as before";

    // Nothing left out: the data set kept out of sight is told as information.
    const QString reverb = Path(QStringLiteral("Decay.mqd"));
    ASSERT_TRUE(writeAll(reverb, ctrlListBytes({vt::importtest::ctrlData(CMeasSetup::MODE_REVERB, 1, 0.9, 7, 0, 3)}, true)));
    EXPECT_EQ(importAsAUser(doc, reverb),
              QStringList{QStringLiteral("1 of the 1 measurements of %1 are kept in the project in lists that its "
                                         "tree does not show with this standard and environmental correction:\n"
                                         "1 in \"Reverberation\"")
                              .arg(reverb)});
    ASSERT_EQ(m_prompt->Shown().size(), 1);
    EXPECT_EQ(m_prompt->Shown()[0].m_message.Icon(), UINT(MB_ICONINFORMATION));
    EXPECT_EQ(doc.m_lstReverb.GetCount(), 3);
}

} // namespace
} // namespace vt::frametest::import_left_out_test
