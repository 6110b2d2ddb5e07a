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

QString QMeasCtrlData::GetSpecTitle(int channel) const
{
    return validChannel(channel) ? m_aChannel[channel - 1].title : QString();
}

void QMeasCtrlData::SetSpecTitle(const QString& title, int channel)
{
    if (!validChannel(channel))
        return;
    Channel& c = m_aChannel[channel - 1];
    c.title = title;
    c.leq.SetTitle(title);
    c.max.SetTitle(title);
    c.prim.SetTitle(title);
    c.sec.SetTitle(title);
}

QSpectrum QMeasCtrlData::GetSpecLeq(int channel) const
{
    return validChannel(channel) ? m_aChannel[channel - 1].leq : QSpectrum();
}

QSpectrum QMeasCtrlData::GetSpecMax(int channel) const
{
    return validChannel(channel) ? m_aChannel[channel - 1].max : QSpectrum();
}

QSpectrum QMeasCtrlData::GetSpecPrim(int channel) const
{
    return validChannel(channel) ? m_aChannel[channel - 1].prim : QSpectrum(QSpectrum::TYPE_REVERB);
}

QSpectrum QMeasCtrlData::GetSpecSec(int channel) const
{
    return validChannel(channel) ? m_aChannel[channel - 1].sec : QSpectrum(QSpectrum::TYPE_REVERB);
}

bool QMeasCtrlData::SetSpecLeq(const QSpectrum& spectrum, int channel)
{
    if (!validChannel(channel))
        return false;
    m_aChannel[channel - 1].leq = spectrum;
    return true;
}

bool QMeasCtrlData::SetSpecMax(const QSpectrum& spectrum, int channel)
{
    if (!validChannel(channel))
        return false;
    m_aChannel[channel - 1].max = spectrum;
    return true;
}

bool QMeasCtrlData::SetSpecPrim(const QSpectrum& spectrum, int channel)
{
    if (!validChannel(channel))
        return false;
    m_aChannel[channel - 1].prim = spectrum;
    return true;
}

bool QMeasCtrlData::SetSpecSec(const QSpectrum& spectrum, int channel)
{
    if (!validChannel(channel))
        return false;
    m_aChannel[channel - 1].sec = spectrum;
    return true;
}

QString QMeasCtrlData::ExportText(const QString& sep) const
{
    return exportText(sep, QLocale().decimalPoint());
}

int QMeasCtrlData::ExportFile(const QString& path, const QString& sep) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return -1;
    const QByteArray bytes = Cp1252::encode(exportText(sep, QStringLiteral(".")));
    if (file.write(bytes) != bytes.size())
        return -1;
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
        if (!m_MeasSetup.IsChannelActivated(ch))
            continue;
        const Channel& c = m_aChannel[ch - 1];
        const QString suffix = QStringLiteral(" CH%1").arg(ch);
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
        ar.WriteCount(static_cast<DWORD>(m_aEquipment.size()));
        for (const QString& line : m_aEquipment)
            ar << line;
        WriteTime(ar, m_Time);
        ar << m_sTitle;
        m_DispInfo.Serialize(ar);
        m_DispInfoDiffGraph.Serialize(ar);
        m_DispInfoLtGraph.Serialize(ar);
        ar << static_cast<LONG>(m_nActivePage);
        for (Channel& c : m_aChannel) {
            ar << c.title;
            c.leq.Serialize(ar);
            c.max.Serialize(ar);
            c.prim.Serialize(ar);
            c.sec.Serialize(ar);
        }
        return;
    }

    QMeasCtrlData d;
    d.LoadInPlace(ar);
    *this = std::move(d);
}

void QMeasCtrlData::LoadInPlace(CArchive& ar)
{
    WORD schema = 0;
    ar >> schema;
    if (schema != kMeasCtrlDataSchema)
        ar.ThrowSchema(QStringLiteral("QMeasCtrlData"), schema);
    m_MeasSetup.Serialize(ar);
    m_MuxSetup.Serialize(ar);
    const DWORD lines = ar.ReadCount(1);
    QStringList equipment;
    for (DWORD i = 0; i < lines; ++i) {
        QString line;
        ar >> line;
        equipment.append(std::move(line));
    }
    m_aEquipment = std::move(equipment);
    m_Time = ReadTime(ar);
    ar >> m_sTitle;
    m_DispInfo.Serialize(ar);
    m_DispInfoDiffGraph.Serialize(ar);
    m_DispInfoLtGraph.Serialize(ar);
    LONG page = 0;
    ar >> page;
    m_nActivePage = page;
    for (Channel& c : m_aChannel) {
        ar >> c.title;
        c.leq.Serialize(ar);
        c.max.Serialize(ar);
        c.prim.Serialize(ar);
        c.sec.Serialize(ar);
    }
}

int QMeasCtrlData::ShowPowTable(bool bView, QWidget* pParent)
{
    return CMeasToolWindows::Form()->ShowPowTable(pParent, *this, bView);
}
