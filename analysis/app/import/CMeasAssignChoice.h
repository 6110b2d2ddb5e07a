#pragma once
// The state of the Measurement Assignment dialog without its widgets: the file name
// shown, per channel the rows offered and the row checked, and the list each checked
// row stands for. Rows: surface data, workstation, background noise, the fourth row
// (reverberation, or the reference source in a reference-source project) and none.
#include <QString>

#include <array>

#include "analysis/model/document/ProjectCodes.h"

class CReportInfo;
class QPowerData;

class CMeasAssignChoice {
public:
    enum Row { rowSurface, rowWorkstation, rowBackground, rowFourth, rowNone, kRows };
    static constexpr int kNoTable = -1;

    // Data sets of channel 1 and 2 (nullptr for a channel the file lacks) and the
    // target project's report information; sets the rows as the dialog opens.
    CMeasAssignChoice(const QString& sPath, const QPowerData* pData1, const QPowerData* pData2,
                      const CReportInfo* pReportInfo);

    // The path given, and the part shown: after its last '\' or '/'.
    const QString& GetPath() const { return m_sPath; }
    QString GetFileName() const;
    // "Reverberation", or "Reference source" when the project measures against one.
    QString GetFourthRowText() const;

    bool HasChannel(int nChannel) const;
    const QPowerData* GetData(int nChannel) const;
    bool IsRowEnabled(int nChannel, int nRow) const;
    // The checked row, -1 when none.
    int GetCheckedRow(int nChannel) const;
    // Checks an enabled row; false (nothing changes) for a row that is not offered.
    bool Check(int nChannel, int nRow);

    // The list chosen for the channel: 122, 126, 125, 124 or 123; kNoTable for None,
    // nothing checked or a channel without data.
    int Table(int nChannel) const;

private:
    struct Group {
        const QPowerData* pData = nullptr;
        std::array<bool, kRows> aEnabled{};
        int nChecked = -1;
    };
    void initGroup(Group& g) const;
    const Group* group(int nChannel) const;

    QString m_sPath;
    EnvCorrMethod::Code m_nEnvCorrType = EnvCorrMethod::None;
    bool m_bHasReportInfo = false;
    std::array<Group, 2> m_aGroup;
};
