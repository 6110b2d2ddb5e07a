#pragma once
// The project file that the program saved before the workspace had a class of its own:
// data/golden.vqa and its member, written by an unattended job (ISO 3744, no
// measurement). Opened and saved again it must be the same bytes; only the time of the
// lists' heads changes, as every open recalculates them: the stored times can be put back.
#include <QDir>
#include <QFile>

#include <iterator>
#include <memory>
#include <vector>

#include "analysis/model/document/CVantoraDoc.h"

namespace vt::workspacetest {

class GoldenProjectFile {
public:
    static constexpr const char* kName = "golden.vqa";

    // Reads the heads' times of the member: before the open, as the read sets the
    // project counter.
    GoldenProjectFile()
    {
        const std::unique_ptr<CVantoraDoc> stored = CVantoraDoc::OpenMember(path(QStringLiteral(".001")));
        for (int id : kLists)
            m_headTimes.push_back(stored->GetList(id)->IsEmpty() ? CTime() : stored->GetList(id)->GetHead().m_Time);
    }

    // The index (suffix "") or the member (".001") as the program saved it.
    static QByteArray Bytes(const QString& suffix)
    {
        QFile f(path(suffix));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The files copied into sFolder; the index's path, "" when they could not be copied.
    static QString CopyTo(const QString& sFolder)
    {
        const QString target = sFolder + QLatin1Char('/') + QLatin1String(kName);
        if (!QDir().mkpath(sFolder))
            return QString();
        for (const QString& suffix : {QString(), QStringLiteral(".001")})
            if (!QFile::copy(path(suffix), target + suffix))
                return QString();
        return target;
    }
    // The opened project with the stored heads' times: the content of the golden file.
    void RestoreHeadTimes(CVantoraDoc& doc) const
    {
        for (size_t i = 0; i < std::size(kLists); ++i)
            if (!doc.GetList(kLists[i])->IsEmpty())
                doc.GetList(kLists[i])->GetHead().m_Time = m_headTimes[i];
    }

private:
    static QString path(const QString& suffix)
    {
        return QStringLiteral(VT_SOURCE_DIR "/tests/analysis/app/workspace/core/data/") + QLatin1String(kName) + suffix;
    }
    static constexpr int kLists[] = {CVantoraDoc::LIST_SURFACE, CVantoraDoc::LIST_RSS, CVantoraDoc::LIST_BACKGROUND,
                                     CVantoraDoc::LIST_WORKSTATION, CVantoraDoc::LIST_REVERB};
    std::vector<CTime> m_headTimes;
};

} // namespace vt::workspacetest
