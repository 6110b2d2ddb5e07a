/*
 * Keeps the set-ups, equipment, time, title and spectra of one measurement, and turns them into
 * export text or an archive. The first channel is held at all times, while the second exists as an
 * object only once something is written to it or loaded with content; until then just its title is
 * kept. Reading functions therefore go through Title, Copy or Spectrum, which make up an unused
 * channel on the fly, and writing ones through Edit, which creates it. Public functions count
 * channels from 1, Channels counts from 0.
 */
#include "platform/meastool/QMeasCtrlData.h"

#include "platform/meastool/CMeasToolWindows.h"

#include <QFile>
#include <QLocale>

#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/Cp1252.h"

IMPLEMENT_SERIAL(QMeasCtrlData, CObject, CRuntimeClass::VERSIONABLE_SCHEMA | 1)

namespace {
constexpr WORD kMeasCtrlDataSchema = 1;
}

static_assert(QMeasCtrlData::NumChannels == 2, "Channels holds a first and a second channel");

// Tells whether the channel holds nothing that Unused could not rebuild from the title alone. That
// is why each spectrum is tested against the channel's title as well as its type: a differing
// title would be lost on letting the channel go.
bool QMeasCtrlData::Channel::IsAsNew() const
{
    return leq.IsAsNew(QSpectrum::TYPE_LEVEL, title) && max.IsAsNew(QSpectrum::TYPE_LEVEL, title)
           && prim.IsAsNew(QSpectrum::TYPE_REVERB, title) && sec.IsAsNew(QSpectrum::TYPE_REVERB, title);
}

QMeasCtrlData::Channel QMeasCtrlData::Channel::Unused(const QString& title)
{
    Channel c;
    c.title = title;
    for (QSpectrum* s : {&c.leq, &c.max, &c.prim, &c.sec})
        s->SetTitle(title);
    return c;
}

// The second channel is copied as an object of its own, so that a change to one data set does not
// reach the other.
QMeasCtrlData::Channels::Channels(const Channels& other)
    : m_first(other.m_first),
      m_pSecond(other.m_pSecond ? std::make_unique<Channel>(*other.m_pSecond) : nullptr),
      m_sSecondTitle(other.m_sSecondTitle)
{
}

QMeasCtrlData::Channels& QMeasCtrlData::Channels::operator=(const Channels& other)
{
    if (this != &other) {
        // Copied before any member changes, so a failure to allocate it leaves this object as it
        // was.
        auto second = other.m_pSecond ? std::make_unique<Channel>(*other.m_pSecond) : nullptr;
        m_first = other.m_first;
        m_pSecond = std::move(second);
        m_sSecondTitle = other.m_sSecondTitle;
    }
    return *this;
}

// Index 0 is the first channel and any other index means the second, so callers check the range
// beforehand. Null means that the second channel is unused and m_sSecondTitle holds its title.
const QMeasCtrlData::Channel* QMeasCtrlData::Channels::Find(int index) const
{
    return index == 0 ? &m_first : m_pSecond.get();
}

QMeasCtrlData::Channel* QMeasCtrlData::Channels::Find(int index)
{
    return index == 0 ? &m_first : m_pSecond.get();
}

QMeasCtrlData::Channel QMeasCtrlData::Channels::Copy(int index) const
{
    const Channel* held = Find(index);
    return held ? *held : Channel::Unused(m_sSecondTitle);
}

QString QMeasCtrlData::Channels::Title(int index) const
{
    const Channel* held = Find(index);
    return held ? held->title : m_sSecondTitle;
}

// Returns one spectrum without building a whole unused channel for it.
QSpectrum QMeasCtrlData::Channels::Spectrum(int index, QSpectrum Channel::*which) const
{
    if (const Channel* held = Find(index))
        return held->*which;
    // The member asked for decides the type: prim and sec are reverberation spectra, leq and max
    // level spectra.
    QSpectrum s(which == &Channel::prim || which == &Channel::sec ? QSpectrum::TYPE_REVERB : QSpectrum::TYPE_LEVEL);
    s.SetTitle(m_sSecondTitle);
    return s;
}

// A title alone does not create the second channel; it is noted in m_sSecondTitle, from where Edit
// takes it later.
void QMeasCtrlData::Channels::SetTitle(int index, const QString& title)
{
    Channel* held = Find(index);
    if (!held) {
        m_sSecondTitle = title;
        return;
    }
    held->title = title;
    for (QSpectrum* s : {&held->leq, &held->max, &held->prim, &held->sec})
        s->SetTitle(title);
}

// For a held channel the four spectra must carry the title too, as one stored through SetSpecLeq
// or its siblings can bring a different one.
bool QMeasCtrlData::Channels::HasTitle(int index, QStringView title) const
{
    const Channel* held = Find(index);
    if (!held)
        return m_sSecondTitle == title;
    return held->title == title && held->leq.GetTitle() == title && held->max.GetTitle() == title
           && held->prim.GetTitle() == title && held->sec.GetTitle() == title;
}

// Gives write access and creates the second channel when it is missing, so it should not be used
// for mere reading.
QMeasCtrlData::Channel& QMeasCtrlData::Channels::Edit(int index)
{
    if (Channel* held = Find(index))
        return *held;
    m_pSecond = std::make_unique<Channel>(Channel::Unused(m_sSecondTitle));
    // The title now lives in the channel object; the separate text counts only while there is
    // none.
    m_sSecondTitle.clear();
    return *m_pSecond;
}

// The order must match the store lambda in Serialize.
void QMeasCtrlData::Channel::Load(CArchive& ar)
{
    ar >> title;
    leq.Serialize(ar);
    max.Serialize(ar);
    prim.Serialize(ar);
    sec.Serialize(ar);
}

// Reads the second channel and keeps an object for it only when it differs from an unused one.
// Otherwise the title is all that remains, as before a first Edit.
void QMeasCtrlData::Channels::LoadSecond(CArchive& ar)
{
    if (m_pSecond) {
        m_pSecond->Load(ar);
        if (m_pSecond->IsAsNew()) {
            // The title has to be taken out before reset destroys the channel that holds it.
            m_sSecondTitle = std::move(m_pSecond->title);
            m_pSecond.reset();
        }
        return;
    }
    // Read over one kept for it: most are let go again, and every field is read anew.
    thread_local Channel scratch;
    scratch.Load(ar);
    if (scratch.IsAsNew()) {
        m_sSecondTitle = scratch.title;
        return;
    }
    // Moving from scratch is fine because the next Load reads its fields again before they are
    // used.
    m_pSecond = std::make_unique<Channel>(std::move(scratch));
    m_sSecondTitle.clear();
}

QString QMeasCtrlData::GetSpecTitle(int channel) const
{
    return validChannel(channel) ? m_aChannel.Title(channel - 1) : QString();
}

void QMeasCtrlData::SetSpecTitle(const QString& title, int channel)
{
    if (!validChannel(channel))
        return;
    m_aChannel.SetTitle(channel - 1, title);
}

// An invalid channel answers true, in line with SetSpecTitle, which changes nothing for it.
bool QMeasCtrlData::HasSpecTitle(QStringView title, int channel) const
{
    return !validChannel(channel) || m_aChannel.HasTitle(channel - 1, title);
}

QSpectrum QMeasCtrlData::GetSpecLeq(int channel) const
{
    return validChannel(channel) ? m_aChannel.Spectrum(channel - 1, &Channel::leq) : QSpectrum();
}

QSpectrum QMeasCtrlData::GetSpecMax(int channel) const
{
    return validChannel(channel) ? m_aChannel.Spectrum(channel - 1, &Channel::max) : QSpectrum();
}

QSpectrum QMeasCtrlData::GetSpecPrim(int channel) const
{
    // The fallback for an invalid channel is still of the reverberation type, as a default-built
    // spectrum would not say so.
    return validChannel(channel) ? m_aChannel.Spectrum(channel - 1, &Channel::prim)
                                 : QSpectrum(QSpectrum::TYPE_REVERB);
}

QSpectrum QMeasCtrlData::GetSpecSec(int channel) const
{
    return validChannel(channel) ? m_aChannel.Spectrum(channel - 1, &Channel::sec)
                                 : QSpectrum(QSpectrum::TYPE_REVERB);
}

// Writing to channel 2 for the first time creates it through Edit, with the title noted so far. An
// invalid channel changes nothing and gives false.
bool QMeasCtrlData::SetSpecLeq(const QSpectrum& spectrum, int channel)
{
    if (!validChannel(channel))
        return false;
    m_aChannel.Edit(channel - 1).leq = spectrum;
    return true;
}

bool QMeasCtrlData::SetSpecMax(const QSpectrum& spectrum, int channel)
{
    if (!validChannel(channel))
        return false;
    m_aChannel.Edit(channel - 1).max = spectrum;
    return true;
}

bool QMeasCtrlData::SetSpecPrim(const QSpectrum& spectrum, int channel)
{
    if (!validChannel(channel))
        return false;
    m_aChannel.Edit(channel - 1).prim = spectrum;
    return true;
}

bool QMeasCtrlData::SetSpecSec(const QSpectrum& spectrum, int channel)
{
    if (!validChannel(channel))
        return false;
    m_aChannel.Edit(channel - 1).sec = spectrum;
    return true;
}

// Uses the decimal point of the current locale, whereas ExportFile writes "." whatever the locale.
QString QMeasCtrlData::ExportText(const QString& sep) const
{
    return exportText(sep, QLocale().decimalPoint());
}

// Appends to an existing file, so several data sets can follow one another in it. Gives -1 when
// opening, writing or flushing fails; a part already written is not taken back.
int QMeasCtrlData::ExportFile(const QString& path, const QString& sep) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return -1;
    const QByteArray bytes = Cp1252::encode(exportText(sep, QStringLiteral(".")));
    if (file.write(bytes) != bytes.size())
        return -1;
    // Writes are buffered, so an error such as a full disk may show only here; closing in the
    // destructor would not report it.
    return file.flush() ? 0 : -1;
}

QString QMeasCtrlData::exportText(const QString& sep, const QString& decimalPoint) const
{
    const QString eol = QStringLiteral("\r\n");
    QString t = QStringLiteral("Measurement") + sep + m_sTitle + eol;
    t += QStringLiteral("Time") + sep + DateToStr(m_Time, true) + eol;
    t += m_MeasSetup.ExportText(sep);
    t += QStringLiteral("Equipment") + eol;
    for (const QString& line : m_aEquipment)
        t += line + eol;
    t += eol;
    for (int ch = 1; ch <= NumChannels; ++ch) {
        // Channels that are not activated are left out, even when they hold spectra.
        if (!m_MeasSetup.IsChannelActivated(ch))
            continue;
        // Copy also serves an activated second channel that is not held, which is then exported
        // with unused spectra.
        const Channel c = m_aChannel.Copy(ch - 1);
        const QString suffix = QStringLiteral(" CH%1").arg(ch);
        // The measurement mode picks the pair: channel 2 gives "Primary CH2" and "Secondary CH2"
        // with reverberation, else "Leq CH2" and "Max CH2".
        if (m_MeasSetup.IsReverb()) {
            t += c.prim.ExportText(QStringLiteral("Primary") + suffix, sep, decimalPoint);
            t += c.sec.ExportText(QStringLiteral("Secondary") + suffix, sep, decimalPoint);
        } else {
            t += c.leq.ExportText(QStringLiteral("Leq") + suffix, sep, decimalPoint);
            t += c.max.ExportText(QStringLiteral("Max") + suffix, sep, decimalPoint);
        }
    }
    return t;
}

void QMeasCtrlData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kMeasCtrlDataSchema;
        m_MeasSetup.Serialize(ar);
        m_MuxSetup.Serialize(ar);
        ar.WriteTexts(m_aEquipment);
        WriteTime(ar, m_Time);
        ar << m_sTitle;
        m_DispInfo.Serialize(ar);
        m_DispInfoDiffGraph.Serialize(ar);
        m_DispInfoLtGraph.Serialize(ar);
        ar << static_cast<LONG>(m_nActivePage);
        const auto store = [&ar](Channel& c) {
            ar << c.title;
            c.leq.Serialize(ar);
            c.max.Serialize(ar);
            c.prim.Serialize(ar);
            c.sec.Serialize(ar);
        };
        for (int i = 0; i < NumChannels; ++i) {
            if (Channel* held = m_aChannel.Find(i)) {
                store(*held);
            } else {
                // An unused channel is written out in full, so the archive has the same layout
                // whether or not it is held; LoadSecond reduces it to its title again.
                Channel unused = m_aChannel.Copy(i);
                store(unused);
            }
        }
        return;
    }

    // Loaded into a separate object and moved over at the end, so an exception while reading
    // leaves this data set untouched.
    QMeasCtrlData d;
    d.LoadInPlace(ar);
    *this = std::move(d);
}

// Reads straight into this object and saves the move made by Serialize. An exception leaves it
// partly read, so it suits an object that is thrown away in that case. The order of the reads must
// match the storing branch of Serialize.
void QMeasCtrlData::LoadInPlace(CArchive& ar)
{
    WORD schema = 0;
    ar >> schema;
    if (schema != kMeasCtrlDataSchema)
        ar.ThrowSchema(QStringLiteral("QMeasCtrlData"), schema);
    m_MeasSetup.Serialize(ar);
    m_MuxSetup.Serialize(ar);
    m_aEquipment = ar.ReadTexts();
    m_Time = ReadTime(ar);
    ar >> m_sTitle;
    m_DispInfo.Serialize(ar);
    m_DispInfoDiffGraph.Serialize(ar);
    m_DispInfoLtGraph.Serialize(ar);
    LONG page = 0;
    ar >> page;
    m_nActivePage = page;
    // The first channel is held at all times, so Edit creates nothing here; the second goes
    // through LoadSecond, which may let it go again.
    m_aChannel.Edit(0).Load(ar);
    m_aChannel.LoadSecond(ar);
}

int QMeasCtrlData::ShowPowTable(bool bView, QWidget* pParent)
{
    return CMeasToolWindows::Form()->ShowPowTable(pParent, *this, bView);
}
