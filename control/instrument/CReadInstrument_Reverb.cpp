// Reverberation parameters and decay profiles of every band and channel.
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <chrono>

#include "control/instrument/CInstrumentCommand.h"
#include "control/instrument/CReadInstrument.h"
#include "control/instrument/CReverbParamParser.h"
#include "control/instrument/CReverbProfileFile.h"
#include "control/shell/ControlStrings.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/prompts/CPromptService.h"

namespace mirelda {

namespace {
// The wait cursor for as long as it lives (none without a window system).
class CWaitCursor {
public:
    // The cast gives null for a plain QCoreApplication and for no application at all, and the
    // cursor is then left alone.
    CWaitCursor() : m_bShown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_bShown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CWaitCursor()
    {
        // Qt keeps override cursors on a stack, so each set needs exactly one restore. The flag
        // from the constructor keeps the two paired.
        if (m_bShown)
            QGuiApplication::restoreOverrideCursor();
    }
    // Not copyable, because a copy would restore the cursor a second time.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_bShown;
};
} // namespace

int CReadInstrument::ParseReverbParameters(int channel, const QString& reply, QVector<CReverbProfileInfo>& records)
{
    m_sLastParseError.clear();
    return CReverbParamParser::Parse(*m_pSetup, channel, reply, records, &m_sLastParseError) ? 0 : -1;
}

// Fails in two ways. Content that the reader refuses gives -1 with the reason in m_sLastParseError
// and no message here; a CFileException is also shown to the user before the -1.
int CReadInstrument::ReadProfileFile(int channel, QVector<CReverbProfileInfo>& records)
{
    m_sLastParseError.clear();
    try {
        // Gone before any message: the box wants the arrow.
        const CWaitCursor wait;
        return CReverbProfileFile::Read(ProfileFolder(channel), *m_pSetup, channel, records, &m_sLastParseError) ? 0 : -1;
    } catch (const CFileException& e) {
        m_sLastParseError = e.GetErrorMessage();
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
        return -1;
    }
}

// Fetches the parameters first, then the profile files, and merges both into one copy of the
// records. *records must already hold at least RecordCount() entries, or the parameter parser
// refuses it. It is replaced only when every channel went through both stages.
int CReadInstrument::GetReverbProfiles(QVector<CReverbProfileInfo>* records)
{
    if (m_nStatus != 0 || !records)
        return -1;
    std::unique_lock lock(m_Mutex, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(commandTimeoutMs())))
        return -1;

    // "T20" becomes 1 and any other name 2, so a primary of "T20" with another secondary asks for
    // {FRQ_RT(1),FRQ_RT(2)}.
    const int p = m_pSetup->GetCalcPrimary() == QStringLiteral("T20") ? 1 : 2;
    const int s = m_pSetup->GetCalcSecondary() == QStringLiteral("T20") ? 1 : 2;
    const QString request = QStringLiteral("GetReverbParameters {FRQ_RT(%1),FRQ_RT(%2)}").arg(p).arg(s);
    const QVector<int> channels = ruleS();

    ShowWaitBox();
    QStringList replies;
    if (runSame(channels, CInstrumentCommand::REVERB_PARAMS, request, &replies) != 0) {
        HideWaitBox();
        return -1;
    }
    QVector<CReverbProfileInfo> out = *records;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        if (ParseReverbParameters(channels[i], replies[i], out) != 0) {
            // The wait box is taken down before the message on this path; each way out after
            // ShowWaitBox() has to hide it.
            HideWaitBox();
            AfxMessageBox(IDS_CORRUPT_DATA, MB_OK);
            return -1;
        }
    }
    QStringList folders;
    for (int ch : channels) {
        folders.append(ProfileFolder(ch));
        // The folder must exist before the PROFILE command, which is given it as the place for the
        // files.
        QDir().mkpath(folders.last());
    }
    const int fetched = run(channels, CInstrumentCommand::PROFILE, folders);
    HideWaitBox();
    if (fetched != 0)
        return -1;
    for (int ch : channels) {
        if (ReadProfileFile(ch, out) != 0) {
            AfxMessageBox(IDS_CORRUPT_PROFILE, MB_OK);
            return -1;
        }
    }
    // Clears both channels' folders, whichever were read. The files go first because rmdir removes
    // only an empty folder. A failed read returns earlier and leaves its files in place.
    for (int ch : {1, 2}) {
        const QString folder = ProfileFolder(ch);
        QFile::remove(folder + QStringLiteral("/Profile.dat"));
        QFile::remove(folder + QStringLiteral("/Profile.qzv"));
        QDir().rmdir(folder);
    }
    *records = out;
    return 0;
}

} // namespace mirelda
