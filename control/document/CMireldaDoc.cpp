#include "control/document/CMireldaDoc.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <initializer_list>

#include "control/shell/ControlStrings.h"
#include "platform/framework/files/CPathName.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/strings/FrameworkStrings.h"

namespace mirelda {

IMPLEMENT_SERIAL(CMireldaDoc, CDocument, 1)

namespace {
QString slotText(int n) { return QStringLiteral("#%1").arg(n, 2, 10, QLatin1Char('0')); }

QString prefixOf(const QString& docTitle, const CMeasSetup& setup)
{
    return docTitle + QLatin1Char(' ') + CMireldaDoc::KindText(setup) + QLatin1Char(' ')
           + CMireldaDoc::ModeText(setup) + QLatin1Char(' ');
}
} // namespace

CMireldaDoc::CMireldaDoc()
    : m_pMeasSetup(std::make_unique<CMeasSetup>()), m_pBoomSetup(std::make_unique<CBoomSetup>()),
      m_pMuxSetup(std::make_unique<CMuxSetup>())
{
    RegisterControlStrings();
    m_aStoredSetupOutOfLimits = m_pMeasSetup->ReadRegistry();
    m_pBoomSetup->ReadRegistry();
    m_pMuxSetup->ReadRegistry();
    CDocument::SetTitle(LoadString(AFX_IDS_UNTITLED));
}

CMireldaDoc::~CMireldaDoc() = default;

QString CMireldaDoc::KindText(const CMeasSetup& setup)
{
    return LoadString(setup.IsLevel() ? IDS_MEAS_LEVEL : IDS_MEAS_REVERB);
}

QString CMireldaDoc::ModeText(const CMeasSetup& setup)
{
    return ModeText(setup.GetMeasurementMode());
}

QString CMireldaDoc::ModeText(int mode)
{
    switch (mode) {
    case CMeasSetup::MODE_SURFACE:
        return LoadString(IDS_MODE_SURFACE);
    case CMeasSetup::MODE_REFSOURCE:
        return LoadString(IDS_MODE_REFSOURCE);
    case CMeasSetup::MODE_WORKSTATION:
        return LoadString(IDS_MODE_WORKSTATION);
    case CMeasSetup::MODE_BACKGROUND:
        return LoadString(IDS_MODE_BACKGROUND);
    case CMeasSetup::MODE_REVERB:
        return QStringLiteral("Normal");
    default:
        return QStringLiteral("MLS");
    }
}

int CMireldaDoc::AddMeasurement(QMeasCtrlData data)
{
    const int n = GetSlotCount() + 1;
    const CMeasSetup setup = data.GetMeasSetup();
    data.SetTitle(prefixOf(GetTitle(), setup) + slotText(n));
    const QString specTitle = slotText(n) + QLatin1Char(' ') + GetTitle();
    data.SetSpecTitle(specTitle, 1);
    data.SetSpecTitle(specTitle, 2);
    // Vantora takes a data set with the start time of one it already holds for the same
    // measurement and adds it once: runs started within one millisecond (short timers,
    // a busy machine) would lose data sets there. Each start time is the document's own.
    if (data.GetTime().isValid()) {
        CTime time = data.GetTime();
        const auto taken = [this, &time] {
            return std::any_of(m_MeasList.begin(), m_MeasList.end(),
                               [&time](const QMeasCtrlData& d) { return d.GetTime() == time; });
        };
        while (taken())
            time = time.addMSecs(1);
        data.SetTime(time);
    }
    m_MeasList.push_back(std::move(data));
    m_aSlots.append(&m_MeasList.back());
    m_aUnkept.append(int(m_aSlots.size()) - 1);
    SetModifiedFlag(true);
    UpdateAllViews(nullptr);
    return 0;
}

int CMireldaDoc::RemoveMeasurement(int nSlot)
{
    QMeasCtrlData* data = GetSlot(nSlot);
    if (!data)
        return -1;
    m_MeasList.remove_if([data](const QMeasCtrlData& d) { return &d == data; });
    m_aSlots[nSlot] = nullptr;
    // The file on disk still holds the data set: closing must ask to save.
    SetModifiedFlag(true);
    return 0;
}

QMeasCtrlData* CMireldaDoc::GetSlot(int nSlot) const
{
    return nSlot >= 0 && nSlot < m_aSlots.size() ? m_aSlots[nSlot] : nullptr;
}

QList<QMeasCtrlData> CMireldaDoc::GetDataSets() const
{
    return QList<QMeasCtrlData>(m_MeasList.begin(), m_MeasList.end());
}

void CMireldaDoc::retitle(QMeasCtrlData& data, const QString& docTitle, QHash<int, QString>& prefixes)
{
    // The prefix follows from the measurement mode alone.
    const CMeasSetup& setup = data.MeasSetup();
    auto prefix = prefixes.constFind(setup.GetMeasurementMode());
    if (prefix == prefixes.constEnd())
        prefix = prefixes.insert(setup.GetMeasurementMode(), prefixOf(docTitle, setup));
    const QString current = data.GetTitle();
    const qsizetype hash = current.lastIndexOf(QLatin1Char('#'));
    const QStringView tail = hash < 0 ? QStringView(current) : QStringView(current).mid(hash);
    // A text is made only where it changes: a document opened under the name it was saved
    // with keeps every title it has.
    const auto joins = [](QStringView text, std::initializer_list<QStringView> parts) {
        for (QStringView part : parts) {
            if (!text.startsWith(part))
                return false;
            text = text.sliced(part.size());
        }
        return text.isEmpty();
    };
    if (!joins(current, {*prefix, tail})) {
        QString title;
        title.reserve(prefix->size() + tail.size());
        title.append(*prefix).append(tail);
        data.SetTitle(title);
    }
    const QString channelTitle = data.GetSpecTitle(1);
    if (!joins(channelTitle, {tail, u" ", docTitle}) || !data.HasSpecTitle(channelTitle, 1)
        || !data.HasSpecTitle(channelTitle, 2)) {
        QString specTitle;
        specTitle.reserve(tail.size() + 1 + docTitle.size());
        specTitle.append(tail).append(QLatin1Char(' ')).append(docTitle);
        data.SetSpecTitle(specTitle, 1);
        data.SetSpecTitle(specTitle, 2);
    }
}

void CMireldaDoc::SetTitle(const QString& title)
{
    CDocument::SetTitle(title);
    if (!m_bTitled) {
        QHash<int, QString> prefixes;
        for (QMeasCtrlData& data : m_MeasList)
            retitle(data, title, prefixes);
    }
    if (!m_bOpening)
        UpdateAllViews(nullptr);
}

QString CMireldaDoc::titleOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

void CMireldaDoc::SetPathName(const QString& path)
{
    {
        // The base titles the document with the whole file name first; retitling the data
        // sets after that too would put both names into a title without '#'.
        const QScopedValueRollback<bool> titled(m_bTitled, true);
        CDocument::SetPathName(path);
    }
    SetTitle(titleOf(CPathName::FileName(path)));
}

bool CMireldaDoc::OnNewDocument()
{
    m_MeasList.clear();
    m_aSlots.clear();
    m_aUnkept.clear();
    m_sRescuePath.clear();
    m_sDiskPath.clear();
    m_DiskStamp = CFileStamp();
    SetPathName(QString());
    SetTitle(LoadString(AFX_IDS_UNTITLED));
    SetModifiedFlag(false);
    return true;
}

} // namespace mirelda
