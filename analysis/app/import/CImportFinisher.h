#pragma once
// The last steps of every data set an import brings into a project: the band scale
// (octave data refused for a 1/3-octave project, 1/3-octave data converted for an
// octave project once the user agreed), the user's correction spectra of the data
// set's channel, and adding it to the project.
class CImportContext;
class CVantoraDoc;
class QPowerData;
struct CAppSettings;

class CImportFinisher {
public:
    explicit CImportFinisher(const CImportContext& context);

    // A channel read from a measurement file or a control-program data set: added with
    // the duplicate test. False when the band-scale step stops the import.
    bool AddChannel(CVantoraDoc& doc, QPowerData data, int nChannel) const;
    // A reverberation period: no correction, added without the duplicate test.
    bool AddPeriod(CVantoraDoc& doc, QPowerData data) const;

    // Brings data to the project's band scale; false when it cannot or may not.
    // bFold: a converted level spectrum takes its correction spectrum in first.
    bool FitBandScale(CVantoraDoc& doc, QPowerData& data, bool bFold) const;
    // Adds the user correction spectra selected for nChannel (1 or 2) on the band scale
    // nFilter to the correction spectrum of a level data set; a band without a
    // correction yet takes the user's value as it is.
    static void AddUserCorrections(QPowerData& data, int nChannel, const CAppSettings& settings, int nFilter);

private:
    const CImportContext& m_context;
};
