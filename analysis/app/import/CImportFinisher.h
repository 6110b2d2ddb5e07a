#pragma once
// The last steps of every data set an import brings into a project: the band scale
// (octave data refused for a 1/3-octave project, 1/3-octave data converted for an
// octave project once the user agreed), the user's correction spectra of the data
// set's channel, the check that the project can hold its values, and adding it to the
// project. One finisher serves one file: it counts
// the data sets it was given and, per reason, those it left out, and names them all in
// one message at the end, so that no measured data set goes missing without a word.
#include <QString>
#include <QStringList>

#include <array>

class CImportContext;
class CVantoraDoc;
class QPowerData;
struct CAppSettings;

class CImportFinisher {
public:
    // Why a data set was left out.
    enum Reason {
        reasonOctave,       // octave bands in a 1/3-octave project
        reasonNotConverted, // 1/3-octave bands for an octave project, conversion declined
        reasonNoList,       // a measurement mode that no list of the project takes
        reasonListFull,     // a comparison list that holds its ten curves
        reasonNoSpectrum,   // an activated channel without a spectrum
        reasonNoChannel,    // a data set whose set-up activates neither channel
        reasonBeyondLimits, // a level beyond the tables' limits, or a band no member file stores
        kReasons
    };

    explicit CImportFinisher(const CImportContext& context);

    // A channel read from a measurement file or a control-program data set: added with
    // the duplicate test (a duplicate counts as in the project). False when it was left
    // out; the import goes on with the next.
    bool AddChannel(CVantoraDoc& doc, QPowerData data, int nChannel);
    // A reverberation period: no correction, added without the duplicate test.
    bool AddPeriod(CVantoraDoc& doc, QPowerData data);

    // Data sets of the file that the reader could not make into a project's data set:
    // counted as given and left out for the reason.
    void CountLeftOut(Reason reason, int nCount);

    // Data sets given to AddChannel and AddPeriod, and those left out (for one reason).
    int Given() const { return m_nGiven; }
    int LeftOut() const;
    int LeftOut(Reason reason) const { return m_aLeftOut[reason]; }
    // Data sets added to lists that the project's tree does not show.
    int KeptUnshown() const;
    // Shows the one message on the data sets of sPath that were left out, when any
    // were; true then. Data sets kept in lists that the tree does not show are told in
    // it too, or, when none was left out, in a message of information (false then).
    bool ReportLeftOut(const QString& sPath) const;
    // That message: string 247 first where octave data was left out, string 277 where
    // the comparison list was full, then the file with the counts of each reason, then
    // the counts of each list that the tree does not show.
    QString LeftOutText(const QString& sPath) const;

    // Brings data to the project's band scale; false when it cannot or may not, after
    // the message on octave data or on a converted band no member file stores (paste,
    // which stops there).
    // bFold: a converted level spectrum takes its correction spectrum in first.
    bool FitBandScale(CVantoraDoc& doc, QPowerData& data, bool bFold) const;
    // Adds the user correction spectra selected for nChannel (1 or 2) on the band scale
    // nFilter to the correction spectrum of a level data set; a band without a
    // correction yet takes the user's value as it is.
    static void AddUserCorrections(QPowerData& data, int nChannel, const CAppSettings& settings, int nFilter);

private:
    QString unshownText(const QString& sPath) const;

    enum class Fit { fits, octave, declined, unstorable };
    // The band-scale step without a message; bAsk false takes a declined conversion as
    // the answer without asking again. unstorable: the converted data holds a band that
    // no member file stores (*pWhat names it).
    Fit fitBandScale(CVantoraDoc& doc, QPowerData& data, bool bFold, bool bAsk, QString* pWhat) const;
    bool fitOrCount(CVantoraDoc& doc, QPowerData& data, bool bFold);
    // Counts data as left out for what it holds beyond the limits.
    bool leaveOutBeyond(const QPowerData& data, const QString& sWhat);
    bool add(CVantoraDoc& doc, QPowerData&& data, bool bCheckDuplicate);

    const CImportContext& m_context;
    int m_nGiven = 0;
    std::array<int, kReasons> m_aLeftOut{};
    // Per list id (122 to 127, from 122): data sets kept where the tree shows no table.
    std::array<int, 6> m_aUnshown{};
    // The data sets left out beyond the limits, each with its value.
    QStringList m_aBeyond;
    // The user declined converting this file's data: the question is not asked again.
    bool m_bDeclined = false;
};
