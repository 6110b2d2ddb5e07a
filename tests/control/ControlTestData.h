#pragma once
// Builders and fixtures shared by the control tests.
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "platform/framework/prompts/CPromptService.h"
#include "tests/support/CScriptedPrompt.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace ct {

// A data set of the given mode measured on channel 1 (and 2 when both), with levels
// or reverberation times in bands 13 to 40.
inline QMeasCtrlData dataSet(int mode, int activeChannel = 1, double base = 60.0)
{
    QMeasCtrlData d;
    CMeasSetup setup;
    setup.SetMeasurementMode(mode);
    setup.SetActivateChannel(activeChannel);
    setup.SetInstrumentType(9, 1);
    setup.SetInstrumentType(9, 2);
    d.SetMeasSetup(setup);
    d.SetTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    d.SetEquipmentArray({QStringLiteral("Analyser SIM-360 SN 1234"), QStringLiteral("Calibrator 94 dB")});
    const bool reverb = setup.IsReverb();
    for (int ch = 1; ch <= 2; ++ch) {
        QSpectrum one(reverb ? 1 : 0), two(reverb ? 1 : 0);
        for (int b = 13; b <= 40; ++b) {
            const double v = reverb ? 1.0 + 0.01 * b + 0.25 * ch : base + 0.5 * b + ch;
            one.InsertSpecLine(b, v, 1, QSpectrum::MS_MEASURED);
            two.InsertSpecLine(b, v + (reverb ? 0.1 : 5.0), 1, QSpectrum::MS_MEASURED);
        }
        if (reverb) {
            d.SetSpecPrim(one, ch);
            d.SetSpecSec(two, ch);
        } else {
            d.SetSpecLeq(one, ch);
            d.SetSpecMax(two, ch);
        }
    }
    return d;
}

// Message boxes are recorded for the lifetime of the object.
// An environment variable set for the object's lifetime ("" removes it), then put back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value) : m_name(name), m_saved(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    ~ScopedEnv()
    {
        if (m_saved.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_saved);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    QByteArray m_saved;
};

class ScriptedPrompts {
public:
    ScriptedPrompts() : m_prompt(std::make_shared<CScriptedPrompt>()), m_scope(m_prompt) {}
    QStringList Texts() const { return m_prompt->Texts(); }
    QList<CScriptedPrompt::CShown> Shown() const { return m_prompt->Shown(); }
    void Queue(int answer) { m_prompt->QueueAnswer(answer); }
    void Clear() { m_prompt->Clear(); }

private:
    std::shared_ptr<CScriptedPrompt> m_prompt;
    CPromptService::CScopedForm m_scope;
};

} // namespace ct
