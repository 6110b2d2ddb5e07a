#pragma once
// The readers of the instruments' files for the project selected in the workspace tree:
// .qzk measurement files (channel 1), .sdf files and .qzr analyser projects (each
// channel that holds data, or the reverberation periods of a decay measurement). The
// list each data set joins comes from the selected table node when it fits, else from
// the Measurement Assignment dialog. Each call reads one file and shows its own failures.
#include <QString>

class CImportContext;
class CMeasAssignChoice;
class CReadQelFile;
class CVantoraDoc;
class QPowerData;

class CQelFileImport {
public:
    explicit CQelFileImport(const CImportContext& context);

    // 0 when the file's data sets are in the project (duplicates are skipped), -1 when
    // the import stopped or left data sets out (named in one message).
    int ImportMeasurementFile(const QString& sPath);
    int ImportSdfFile(const QString& sPath);
    int ImportAnalyserFile(const QString& sPath);

    // Mode and description that put a data set of channel nChannel into the list.
    static void SetList(QPowerData& data, int nListId, int nChannel);
    // Whether the selected node's list takes data of that spectrum type.
    static bool ListFits(int nListId, int nSpectrumType);

private:
    enum Kind { kindMeasurement, kindSdf, kindAnalyser };
    int import(const QString& sPath, Kind kind);
    int importPeriods(CVantoraDoc& doc, CReadQelFile& reader, const QString& sPath);
    // The reader's own words after the message, naming the file.
    void reportInvalid(const CReadQelFile& reader, int nCode, bool bWithCode) const;

    const CImportContext& m_context;
};
