// The instruments' measurement files (.qzk, .qzr, .sdf): decoded from their bytes, and
// read from the file as File > Import and a dropped file read it (CQelFileImport::import:
// CReadQelFile::Open, then ReadLevels of each channel the kind of file takes, or
// ReadPeriods of a decay measurement), with every message answered.
#include <QList>

#include <memory>

#include "analysis/model/document/CReportInfo.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/readers/CReadQelFile.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/meastool/QPowerData.h"
#include "platform/recfile/CRecFileException.h"
#include "platform/recfile/CRecFileFormat.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/CScriptedPrompt.h"

VT_FUZZ_TARGET(measurement_file)
{
    bool decoded = false;
    try {
        const CRecFileData parsed = CRecFileFormat::Decode(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.qzk"));
        // What Decode accepts passes its own checks.
        VT_FUZZ_CHECK(CRecFileFormat::Check(parsed) == RecFile::ok);
        decoded = true;
    } catch (const CRecFileException&) {
    }

    CPromptService::CScopedForm answers(std::make_shared<CScriptedPrompt>());
    const QString path = vt::fuzz::ScratchFile("fuzz.qzr", data, size);
    CReadQelFile reader;
    if (reader.Open(path) != 0) {
        VT_FUZZ_CHECK(!reader.GetErrorText().isEmpty() || !decoded);
        return 0;
    }
    VT_FUZZ_CHECK(decoded);
    if (!reader.HasLevels())
        return 0;
    CReportInfo info;
    if (reader.HasDecay()) {
        QList<QPowerData> periods;
        (void)reader.ReadPeriods(&periods, CVantoraDoc::LIST_REVERB, &info);
    }
    // A measurement file gives channel 1; the others each channel that holds data.
    const int channels = reader.GetChannel();
    for (int channel : {1, 2}) {
        if (channel == 2 && channels != 0 && channels != 2)
            continue;
        QPowerData levels;
        // What was read is shown and exported as the tables do.
        if (reader.ReadLevels(&levels, channel, &info) == 0)
            (void)levels.m_Spectrum.ExportText(QStringLiteral("fuzz"), QStringLiteral("\t"));
    }
    return 0;
}
