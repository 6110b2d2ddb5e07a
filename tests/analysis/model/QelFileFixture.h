#pragma once
// Measurement files for the reader's tests, built with the file layer's writer, and the
// application context and prompts the reader sees.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "tests/analysis/model/FakeAppContext.h"
#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/appcontext/IAppContext.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "platform/recfile/CRecFileWriter.h"

namespace qeltest {

using CTestAppContext = vt::test::FakeAppContext;

// Level of band b on channel c as the fixtures store it: 40 + b + c/10 dB.
inline float levelOf(int band, int channel) { return 40.0f + band + 0.1f * channel; }
// The level a data set shows for it, to 0.1 dB.
inline double levelShown(int band, int channel) { return std::round((40.0 + band + 0.1 * channel) * 10) / 10; }

// Set-up values every fixture channel carries.
inline void fillSetup(CRecChannel& c)
{
    c.m_nMIM = 0;
    c.m_fSensitivity = 50.1f;
    c.m_fFullscale = 110.0f;
    c.m_Duration = {0, 1, 30};
    c.m_nLowerFrq = 13;
    c.m_nUpperFrq = 43;
    c.m_TrigTime = {2024, 3, 5, 14, 7, 9};
}

// A level channel: object 0 with the level function (2, 0, 2) over the whole scale of
// the bandwidth, one record of levelOf values and status words with averages.
inline CRecChannel& addLevelChannel(CRecFileWriter& w, int channel, int mode, bool octave = false, qint16 averages = 4)
{
    CRecChannel& c = w.AddChannel(channel, octave ? CRecChannel::bwOctave : CRecChannel::bwThirdOctave);
    fillSetup(c);
    c.m_nMeasMode = mode;
    const int bands = octave ? 15 : 44;
    CRecObject& o = CRecFileWriter::AddObject(c, CRecObject::objLevels, 0, bands);
    CRecFunction& f = CRecFileWriter::AddFunction(o, CFunction(2, 0, 2));
    QVector<float> values;
    for (int b = 0; b < bands; ++b)
        values.append(levelOf(b, channel));
    CRecFileWriter::AddRecord(o, f, values, CRecRecord::StatusWord(0, averages));
    return c;
}

// Instrument type 3 (kind 0, level mode 1) with the channels given.
inline CRecFileWriter levelFile(std::initializer_list<int> channels, bool octave = false)
{
    CRecFileWriter w;
    w.Data().m_nInstrumentType = 3;
    w.Data().m_aVersion = {3, 12};
    for (int c : channels)
        addLevelChannel(w, c, 1, octave);
    return w;
}

// A reverberation object on the 1/3-octave bands 13 to 43 with one function per
// descriptor; every record of function k holds seconds(k, record) in every band.
inline float seconds(int function, int record) { return 1.0f + function + 0.1f * record; }
// The time a data set shows for it, to 0.01 s.
inline double secondsShown(int function, int record) { return std::round((1.0 + function + 0.1 * record) * 100) / 100; }

inline CRecObject& addReverbObject(CRecChannel& c, const QList<CFunction>& functions, int records,
                                   const QVector<float>& rtPars)
{
    CRecObject& o = CRecFileWriter::AddObject(c, CRecObject::objReverb, 13, 31);
    o.m_aRtPars = rtPars;
    for (int k = 0; k < functions.size(); ++k) {
        CRecFunction& f = CRecFileWriter::AddFunction(o, functions[k]);
        for (int r = 0; r < records; ++r)
            CRecFileWriter::AddRecord(o, f, QVector<float>(31, seconds(k, r)), CRecRecord::StatusWord(0, 3));
    }
    return o;
}

class QelFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetAppContext(&m_context);
        m_prompt = std::make_shared<CScriptedPrompt>();
        m_form = std::make_unique<CPromptService::CScopedForm>(m_prompt);
    }
    void TearDown() override
    {
        m_form.reset();
        SetAppContext(m_previous);
    }
    void setReverbImport(int setting) { m_context.m_settings.m_nReverbImport = setting; }

    // Saves into the test's folder; sub-folders in name are created.
    QString save(const CRecFileWriter& w, const QString& name = QStringLiteral("m.qzk"))
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        EXPECT_TRUE(w.Save(path, &error)) << error.toStdString();
        return path;
    }

    QTemporaryDir m_dir;
    CTestAppContext m_context;
    IAppContext* m_previous = nullptr;
    std::shared_ptr<CScriptedPrompt> m_prompt;
    std::unique_ptr<CPromptService::CScopedForm> m_form;
    CReportInfo m_info;
};

} // namespace qeltest
