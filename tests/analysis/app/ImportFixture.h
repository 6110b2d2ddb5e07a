#pragma once
// The import of files into a project of the application in a temporary folder: a
// selection of the workspace tree and a Measurement Assignment dialog that record what
// they were asked, and builders of measurement files and control-program lists.
#include <QDateTime>
#include <QRegularExpression>

#include <functional>
#include <memory>

#include "analysis/app/import/CImportDispatcher.h"
#include "analysis/app/import/CMeasAssignChoice.h"
#include "analysis/app/import/IImportSelection.h"
#include "analysis/app/import/IMeasAssignPrompt.h"
#include "platform/framework/archive/CArchive.h"
#include "analysis/model/document/ProjectCodes.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/SerializeElements.h"
#include "platform/recfile/CRecFileWriter.h"
#include "tests/analysis/app/AppFixture.h"

namespace vt::importtest {

class FakeSelection : public IImportSelection {
public:
    CVantoraDoc* GetSelectedProject() override { return m_pDoc; }
    int GetSelectedItemValue() override { return m_nValue; }
    void SetProjectText(CVantoraDoc* pDoc, const QString& sText) override { m_texts.append({pDoc, sText}); }

    CVantoraDoc* m_pDoc = nullptr;
    int m_nValue = 0; // the project node
    QList<QPair<CVantoraDoc*, QString>> m_texts;
};

// What the dialog showed when it was asked.
struct AssignShown {
    QString fileName;
    QString fourthRow;
    bool channel[2];
    int checked[2];
    QList<int> enabled[2];
};

// Answers with the rows as the dialog opens, unless m_answer checks others or cancels.
class ScriptedAssign : public IMeasAssignPrompt {
public:
    bool DoModal(CMeasAssignChoice& choice) override
    {
        AssignShown s{choice.GetFileName(), choice.GetFourthRowText(), {}, {}, {}};
        for (int c = 0; c < 2; ++c) {
            s.channel[c] = choice.HasChannel(c + 1);
            s.checked[c] = choice.GetCheckedRow(c + 1);
            for (int row = 0; row < CMeasAssignChoice::kRows; ++row)
                if (choice.IsRowEnabled(c + 1, row))
                    s.enabled[c].append(row);
        }
        m_shown.append(s);
        return m_answer ? m_answer(choice) : true;
    }

    std::function<bool(CMeasAssignChoice&)> m_answer;
    QList<AssignShown> m_shown;
};

// A level file (instrument type 3, level mode 1) with one record per channel: band b
// of channel c holds base + c / 10 + (b % 5) / 10 dB.
inline float levelAt(double base, int band, int channel) { return float(base + 0.1 * channel + 0.1 * (band % 5)); }

inline void fillChannel(CRecChannel& c, int mode)
{
    c.m_nMIM = 0;
    c.m_fSensitivity = 50.1f;
    c.m_fFullscale = 110.0f;
    c.m_Duration = {0, 1, 30};
    c.m_nLowerFrq = 13;
    c.m_nUpperFrq = 43;
    c.m_TrigTime = {2024, 3, 5, 14, 7, 9};
    c.m_nMeasMode = mode;
}

inline CRecFileWriter levelRecFile(std::initializer_list<int> channels, double base = 60.0, bool octave = false)
{
    CRecFileWriter w;
    w.Data().m_nInstrumentType = 3;
    w.Data().m_aVersion = {3, 12};
    for (int channel : channels) {
        CRecChannel& c = w.AddChannel(channel, octave ? CRecChannel::bwOctave : CRecChannel::bwThirdOctave);
        fillChannel(c, 1);
        const int bands = octave ? 15 : 44;
        CRecObject& o = CRecFileWriter::AddObject(c, CRecObject::objLevels, 0, bands);
        CRecFunction& f = CRecFileWriter::AddFunction(o, CFunction(2, 0, 2));
        QVector<float> values;
        for (int b = 0; b < bands; ++b)
            values.append(levelAt(base, b, channel));
        CRecFileWriter::AddRecord(o, f, values, CRecRecord::StatusWord(0, 4));
    }
    return w;
}

// An analyser project with a decay measurement: channel 2 holds `records` records of
// T30 (2.0 s + record / 10) and T20; records 2 onwards are the periods.
inline CRecFileWriter periodRecFile(int records)
{
    CRecFileWriter w = levelRecFile({1});
    w.Data().m_aChannels[0].m_nMeasMode = 2; // the decay mode of instrument type 3
    CRecChannel& c = w.AddChannel(2);
    fillChannel(c, 2);
    CRecObject& o = CRecFileWriter::AddObject(c, CRecObject::objReverb, 13, 31);
    o.m_aRtPars = {30.0f, 20.0f};
    for (const CFunction& fn : {CFunction(2, 0, 23), CFunction(2, 0, 24)}) {
        CRecFunction& f = CRecFileWriter::AddFunction(o, fn);
        for (int r = 0; r < records; ++r)
            CRecFileWriter::AddRecord(o, f, QVector<float>(31, 2.0f + 0.1f * r), CRecRecord::StatusWord(0, 3));
    }
    return w;
}

// A control-program data set: mode, activated channels (0 both), and on channel c the
// level base + c in bands 13 to 43 (octave 5 to 14); reverberation modes get base + c
// seconds as primary result. second: the time's seconds, which tell data sets apart.
inline QMeasCtrlData ctrlData(int mode, int activate, double base, int second = 0, int filter = 0, int description = 0)
{
    QMeasCtrlData d;
    CMeasSetup s;
    s.SetMeasurementMode(mode);
    s.SetActivateChannel(activate);
    s.SetDescription(description, 1);
    s.SetDescription(description, 2);
    d.SetMeasSetup(s);
    d.SetTime(QDateTime(QDate(2024, 6, 3), QTime(9, 30, second), Qt::UTC));
    d.SetTitle(QStringLiteral("Set %1").arg(second));
    const bool reverb = mode == CMeasSetup::MODE_REVERB || mode == CMeasSetup::MODE_REVERB_MIM;
    for (int c = 1; c <= 2; ++c) {
        QSpectrum spectrum(reverb ? QSpectrum::TYPE_REVERB : QSpectrum::TYPE_LEVEL, filter);
        const int first = filter == 0 ? 13 : 5;
        const int last = filter == 0 ? 43 : 14;
        for (int b = first; b <= last; ++b)
            spectrum.InsertSpecLine(b, base + c, 1, QSpectrum::MS_MEASURED);
        if (reverb)
            d.SetSpecPrim(spectrum, c);
        else
            d.SetSpecLeq(spectrum, c);
        d.SetSpecTitle(QStringLiteral("#%1 ch%2").arg(second).arg(c), c);
    }
    return d;
}

// The bytes of a Mirelda document (bDocument: magic, version, list, slot table) or of
// a drag-and-drop file (the list alone).
inline QByteArray ctrlListBytes(QList<QMeasCtrlData> list, bool bDocument)
{
    CArchive ar(CArchive::store);
    if (bDocument)
        ar << QStringLiteral("Mirelda.Document") << DWORD(1);
    ar.WriteCount(DWORD(list.size()));
    for (QMeasCtrlData& d : list)
        SerializeElements(ar, &d, 1);
    if (bDocument) {
        ar.WriteCount(DWORD(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i)
            ar << DWORD(i + 1);
    }
    return ar.data();
}

// Documents that a project takes only in part, as a lab meets them: (a) data sets of one
// instant and channel with other levels, (b) modes that no list takes, (c) octave data
// sets among 1/3-octave ones, (d) more curves than a comparison project keeps.
struct PartialDocument {
    const char* name;  // file name
    int standard;      // of the project
    QList<QMeasCtrlData> sets;
    int in;            // measurements the project takes
    int named;         // measurements the message names as left out
    QString firstLine; // of the message; empty: no message
    int envCorr = 1;   // the project's environmental correction
    int unshown = 0;   // measurements that the message names as kept where the tree shows no table
};

inline QList<PartialDocument> partialDocuments()
{
    QList<PartialDocument> docs;
    // (a) A clock set back: nine data sets at one instant on channel 1, then nine more
    // of another document at the same instants.
    QList<QMeasCtrlData> instant, reset;
    for (int i = 0; i < 9; ++i) {
        instant.append(ctrlData(CMeasSetup::MODE_SURFACE, 1, 60.0 + i, 0));
        reset.append(ctrlData(CMeasSetup::MODE_SURFACE, 1, 70.0 + i, i));
    }
    QList<QMeasCtrlData> both = instant;
    both.append(reset);
    docs.append({"OneInstant.mqd", 1, both, 18, 0, QString()});
    // (b) Two data sets of a mode that no list takes.
    QList<QMeasCtrlData> modes;
    for (int i = 0; i < 9; ++i)
        modes.append(ctrlData(i % 4 == 1 ? CMeasSetup::MODE_LEVEL_MIM : CMeasSetup::MODE_SURFACE, 1, 60.0 + i, i));
    docs.append({"Modes.mqd", 1, modes, 7, 2, QString()});
    // (c) The octave data sets 2, 5 and 8 of nine.
    QList<QMeasCtrlData> octave;
    for (int i = 0; i < 9; ++i)
        octave.append(ctrlData(CMeasSetup::MODE_SURFACE, 1, 60.0 + i, i, i % 3 == 1 ? 1 : 0));
    docs.append({"Octave.mqd", 1, octave, 6, 3, QStringLiteral("Octave band measurements are not processed.")});
    // (d) Fifteen curves for a comparison project.
    QList<QMeasCtrlData> curves;
    for (int i = 0; i < 15; ++i)
        curves.append(ctrlData(CMeasSetup::MODE_SURFACE, 1, 60.0 + i, i));
    docs.append({"Curves.mqd", 20, curves, 10, 5, QStringLiteral("Multiplot table has reached its limit.")});
    // (e) Ten data sets: the second's channel holds no spectrum, the fourth's set-up
    // activates no channel, the sixth and ninth are of a mode that no list takes.
    QList<QMeasCtrlData> mixed;
    for (int i = 0; i < 10; ++i) {
        QMeasCtrlData d = ctrlData(i == 5 || i == 8 ? CMeasSetup::MODE_LEVEL_MIM : CMeasSetup::MODE_SURFACE, 1,
                                   60.0 + i, i);
        if (i == 1)
            d.SetSpecLeq(QSpectrum(QSpectrum::TYPE_LEVEL, 0), 1);
        if (i == 3) {
            CMeasSetup setup = d.MeasSetup();
            setup.SetActivateChannel(3);
            d.SetMeasSetup(setup);
        }
        mixed.append(d);
    }
    docs.append({"Mixed.mqd", 1, mixed, 6, 4, QString()});
    // (f) A reverberation data set for an ISO 3744 project with a reference source: its
    // list is kept, the tree shows no table of it.
    QList<QMeasCtrlData> unshown;
    for (int i = 0; i < 9; ++i)
        unshown.append(ctrlData(CMeasSetup::MODE_SURFACE, 1, 60.0 + i, i));
    unshown.append(ctrlData(CMeasSetup::MODE_REVERB, 1, 0.8, 9, 0, 3));
    docs.append({"Unshown.mqd", 1, unshown, 10, 0, QString(), StoredOf(EnvCorrMethod::ReferenceSource), 1});
    return docs;
}

// The count of measurements of sPath that a message names as kept in lists that the
// project's tree does not show; 0 when it names none.
inline int namedUnshown(const QString& sText, const QString& sPath)
{
    const QRegularExpression re(QStringLiteral("(\\d+) of the (\\d+) measurements of ") + QRegularExpression::escape(sPath)
                                + QStringLiteral(" are kept in the project in lists that its tree does not show"));
    const QRegularExpressionMatch m = re.match(sText);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The measurements of every list, without the "Average" heads.
inline int measurementCount(const CVantoraDoc& doc)
{
    int n = 0;
    for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_MULTIPLOT; ++id) {
        const qsizetype count = doc.GetList(id)->GetCount();
        n += int(id == CVantoraDoc::LIST_MULTIPLOT ? count : qMax<qsizetype>(0, count - 1));
    }
    return n;
}

// The count of measurements of sPath that a message names as left out; 0 when it names none.
inline int namedLeftOut(const QString& sText, const QString& sPath)
{
    const QRegularExpression re(QStringLiteral("(\\d+) of the (\\d+) measurements of ")
                                + QRegularExpression::escape(sPath) + QStringLiteral(" were not imported:"));
    const QRegularExpressionMatch m = re.match(sText);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class ImportTest : public vt::apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_app->GetSettings().m_nPopupWindow = 0;
    }
    void TearDown() override
    {
        m_views.clear();
        AppTest::TearDown();
    }

    // A new project of the workspace, selected, with a view that hears its updates.
    CVantoraDoc& project(int nStandard = 1, int nEnvCorr = 1, int nFilter = 0)
    {
        CReportInfo& r = m_app->ReportInfo();
        r.m_nStandard = StandardCode::FromStored(nStandard);
        r.m_nEnvCorrType = EnvCorrMethod::FromStored(nEnvCorr);
        r.m_nFilter = BandScale::FromStored(nFilter);
        r.m_nLowerFreq = nFilter == 0 ? 20 : 5;
        r.m_nUpperFreq = nFilter == 0 ? 40 : 14;
        CVantoraDoc* doc = m_app->CreateProject();
        m_views.push_back(std::make_unique<vt::doctest::FakeView>(0));
        doc->AddView(m_views.back().get());
        m_sel.m_pDoc = doc;
        return *doc;
    }
    // Recalculations of everything that the project's view heard.
    int recalcs(const CVantoraDoc& doc) const
    {
        for (const auto& v : m_views)
            if (v->GetDocument() == &doc)
                return int(v->m_hints.count(0));
        return -1;
    }
    int import(const QStringList& paths)
    {
        CImportDispatcher dispatcher(m_app->Workspace(), m_app->GetSettings(), m_sel, &m_assign);
        return dispatcher.ImportFiles(paths);
    }

    QString saveRec(const CRecFileWriter& w, const QString& name)
    {
        const QString path = Path(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        EXPECT_TRUE(w.Save(path, &error)) << error.toStdString();
        return path;
    }
    QString saveBytes(const QByteArray& bytes, const QString& name)
    {
        const QString path = Path(name);
        EXPECT_TRUE(writeAll(path, bytes));
        return path;
    }

    // Measurements of a list, without its "Average" head.
    static QList<QPowerData> measurements(const CVantoraDoc& doc, int nListId)
    {
        QList<QPowerData> out;
        const CPowerDataList* list = const_cast<CVantoraDoc&>(doc).GetList(nListId);
        bool head = nListId != CVantoraDoc::LIST_MULTIPLOT;
        for (const QPowerData& d : *list) {
            if (head) {
                head = false;
                continue;
            }
            out.append(d);
        }
        return out;
    }
    static int count(const CVantoraDoc& doc, int nListId) { return int(measurements(doc, nListId).size()); }
    static int total(const CVantoraDoc& doc)
    {
        int n = 0;
        for (int id = CVantoraDoc::LIST_SURFACE; id <= CVantoraDoc::LIST_MULTIPLOT; ++id)
            n += count(doc, id);
        return n;
    }

    QStringList prompts() const { return m_prompt->Texts(); }

    FakeSelection m_sel;
    ScriptedAssign m_assign;
    std::vector<std::unique_ptr<vt::doctest::FakeView>> m_views;
};

} // namespace vt::importtest
