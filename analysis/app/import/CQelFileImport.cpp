/*
 * Reads an instrument file, finds the list for each data set and hands the sets to
 * CImportFinisher. The three public calls differ only in the kind they pass to import(), which
 * reads the wanted channels, takes the list from the selected node or from the assignment
 * question, and stamps it on the data with SetList. Analyser files with a decay measurement branch
 * off to importPeriods. Both paths read and assign everything first and add to the project last,
 * so a read failure or a cancelled question leaves the project without any of the file's data
 * sets.
 */
#include "analysis/app/import/CQelFileImport.h"

#include <QList>

#include <array>

#include "analysis/app/import/CImportContext.h"
#include "analysis/app/import/CImportFinisher.h"
#include "analysis/app/import/CMeasAssignChoice.h"
#include "analysis/app/import/ImportStrings.h"
#include "analysis/model/readers/CReadQelFile.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/QPowerData.h"

namespace {
constexpr EnvCorrMethod::Code kRoomAbsorption = EnvCorrMethod::RoomAbsorption;

// The environmental correction as the new-project wizard names it.
QString correctionName(EnvCorrMethod::Code nEnvCorrType)
{
    switch (nEnvCorrType) {
    case EnvCorrMethod::ReferenceSource: return QStringLiteral("\"Reference source\"");
    case kRoomAbsorption: return QStringLiteral("\"Room absorption\"");
    case EnvCorrMethod::FreeField: return QStringLiteral("\"Freefield (K2 = 0)\"");
    default: return QStringLiteral("not set");
    }
}
} // namespace

CQelFileImport::CQelFileImport(const CImportContext& context) : m_context(context)
{
    ImportStrings::Register();
}

int CQelFileImport::ImportMeasurementFile(const QString& sPath) { return import(sPath, kindMeasurement); }
int CQelFileImport::ImportSdfFile(const QString& sPath) { return import(sPath, kindSdf); }
int CQelFileImport::ImportAnalyserFile(const QString& sPath) { return import(sPath, kindAnalyser); }

// The list is expressed through measurement mode and description rather than stored as an id. The
// reverberation list sets the description alone and leaves the mode as it was; an unknown id
// changes nothing.
void CQelFileImport::SetList(QPowerData& data, int nListId, int nChannel)
{
    CMeasSetup& s = data.m_MeasSetup;
    switch (nListId) {
    case CVantoraDoc::LIST_SURFACE: s.SetMeasurementMode(CMeasSetup::MODE_SURFACE); s.SetDescription(5, nChannel); break;
    case CVantoraDoc::LIST_RSS: s.SetMeasurementMode(CMeasSetup::MODE_REFSOURCE); s.SetDescription(6, nChannel); break;
    case CVantoraDoc::LIST_REVERB: s.SetDescription(3, nChannel); break;
    case CVantoraDoc::LIST_BACKGROUND: s.SetMeasurementMode(CMeasSetup::MODE_BACKGROUND); s.SetDescription(2, nChannel); break;
    case CVantoraDoc::LIST_WORKSTATION: s.SetMeasurementMode(CMeasSetup::MODE_WORKSTATION); s.SetDescription(7, nChannel); break;
    default: break;
    }
}

// Tests for the one type a list excludes, not for the one it wants. Any other id, such as 0 when
// nothing is selected, does not fit and so leads to the assignment question.
bool CQelFileImport::ListFits(int nListId, int nSpectrumType)
{
    switch (nListId) {
    case CVantoraDoc::LIST_SURFACE:
    case CVantoraDoc::LIST_RSS:
    case CVantoraDoc::LIST_BACKGROUND:
    case CVantoraDoc::LIST_WORKSTATION:
        return nSpectrumType != QSpectrum::TYPE_REVERB;
    case CVantoraDoc::LIST_REVERB:
        return nSpectrumType != QSpectrum::TYPE_LEVEL;
    default:
        return false;
    }
}

void CQelFileImport::reportInvalid(const CReadQelFile& reader, int nCode, bool bWithCode) const
{
    QString text = LoadString(ImportStrings::IDS_INVALID_FORMAT);
    // Code 7, for example, adds the line "Error code: 7". Callers that have no code from Open pass
    // false to leave that line out.
    if (bWithCode)
        text += QLatin1Char('\n') + CStringFormat::Format(QStringLiteral("%s %1d"), LoadString(ImportStrings::IDS_ERROR_CODE), nCode);
    if (!reader.GetErrorText().isEmpty())
        text += QLatin1Char('\n') + reader.GetErrorText();
    m_context.ReportFailure(text);
}

int CQelFileImport::import(const QString& sPath, Kind kind)
{
    CVantoraDoc* doc = m_context.Project();
    if (!doc)
        return -1;
    CReadQelFile reader;
    const int rc = reader.Open(sPath);
    if (rc != 0) {
        reportInvalid(reader, rc, true);
        return -1;
    }
    if (!reader.HasLevels()) {
        reportInvalid(reader, 0, false);
        return -1;
    }
    // Only the analyser kind takes this branch; the other kinds go on with the channel levels even
    // if the reader reports a decay.
    if (kind == kindAnalyser && reader.HasDecay())
        return importPeriods(*doc, reader, sPath);

    // Index 0 channel 1, index 1 channel 2.
    std::array<QPowerData, 2> data;
    // A measurement file is read as channel 1 without asking the reader for its channel.
    std::array<bool, 2> read{kind == kindMeasurement, false};
    if (kind != kindMeasurement) {
        const int channels = reader.GetChannel();
        // Channel 0 stands for both: 0 gives {true, true}, 1 gives {true, false} and 2 gives
        // {false, true}.
        read = {channels == 1 || channels == 0, channels == 2 || channels == 0};
    }
    int type = QSpectrum::TYPE_LEVEL;
    for (int c = 0; c < 2; ++c) {
        if (!read[c])
            continue;
        // A failure on channel 2 also drops channel 1, which has been read but not yet added to
        // the project.
        if (reader.ReadLevels(&data[c], c + 1, &doc->m_ReportInfo) != 0) {
            reportInvalid(reader, 0, false);
            return -1;
        }
        // With two channels read, the type left here for the fit test is that of channel 2.
        type = data[c].m_Spectrum.GetType();
    }

    const int selected = m_context.SelectedValue();
    if (ListFits(selected, type)) {
        for (int c = 0; c < 2; ++c)
            if (read[c])
                SetList(data[c], selected, c + 1);
    } else {
        // The choice points into data, so both live in this function until the lists have been
        // stamped. A channel that was not read is passed as nullptr and gets no rows.
        CMeasAssignChoice choice(sPath, read[0] ? &data[0] : nullptr, read[1] ? &data[1] : nullptr, &doc->m_ReportInfo);
        if (!m_context.AskAssignment(choice))
            return -1;
        for (int c = 0; c < 2; ++c) {
            if (!read[c])
                continue;
            const int list = choice.Table(c + 1);
            // kNoTable is -1 and lies below the range, so None for one channel that was read ends
            // the import for both, before anything is added.
            if (list < CVantoraDoc::LIST_SURFACE || list > CVantoraDoc::LIST_WORKSTATION)
                return -1;
            SetList(data[c], list, c + 1);
        }
    }

    // Channel 2 goes on after channel 1 was left out; the message names both.
    CImportFinisher finisher(m_context);
    for (int c = 0; c < 2; ++c)
        if (read[c])
            finisher.AddChannel(*doc, data[c], c + 1);
    // -1 here does not mean that nothing was imported: the other channel may be in the project
    // already.
    return finisher.ReportLeftOut(sPath) ? -1 : 0;
}

int CQelFileImport::importPeriods(CVantoraDoc& doc, CReadQelFile& reader, const QString& sPath)
{
    // Checked before the periods are read, since only a room absorption project takes
    // reverberation times; the message names the file and the project's method.
    if (doc.m_ReportInfo.m_nEnvCorrType != kRoomAbsorption) {
        // The conflict alone named neither the file nor the project's method.
        m_context.ReportFailure(LoadString(ImportStrings::IDS_KIND_CONFLICT) + QLatin1Char('\n')
                                + CStringTable::Format(ImportStrings::IDS_DECAY_FOR_METHOD, sPath,
                                                       correctionName(doc.m_ReportInfo.m_nEnvCorrType)));
        return -1;
    }
    QList<QPowerData> periods;
    if (reader.ReadPeriods(&periods, CVantoraDoc::LIST_REVERB, &doc.m_ReportInfo) != 0) {
        reportInvalid(reader, 0, false);
        return -1;
    }
    if (periods.isEmpty()) {
        m_context.ReportFailure(LoadString(ImportStrings::IDS_NO_REVERB_DATA));
        return -1;
    }
    if (m_context.SelectedValue() != CVantoraDoc::LIST_REVERB) {
        // One question stands for the whole file: the first period represents all of them, shown
        // as channel 1.
        CMeasAssignChoice choice(sPath, &periods.first(), nullptr, &doc.m_ReportInfo);
        // Any answer but the reverberation list, None included, stops the import without a further
        // message.
        if (!m_context.AskAssignment(choice) || choice.Table(1) != CVantoraDoc::LIST_REVERB)
            return -1;
    }
    CImportFinisher finisher(m_context);
    {
        // The inner block ends the batch once the last period is added and before ReportLeftOut
        // may show its message.
        const CVantoraDoc::TreeBatch batch(doc);
        for (const QPowerData& period : periods)
            finisher.AddPeriod(doc, period);
    }
    return finisher.ReportLeftOut(sPath) ? -1 : 0;
}
