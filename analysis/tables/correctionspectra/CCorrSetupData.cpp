/*
 * Converts the user correction spectra between the application's numbers and the texts the dialog
 * edits. FromSettings turns band values into texts with the user's separator, and StoreInto reads
 * them back and writes a 1/3-octave and an octave spectrum for each column. Both directions use
 * the rules of CValueCellRules::UserCorrection, and NO_VALUE on the number side matches an empty
 * text on the other. Channels travel as numbers in the settings and as list texts here, so their
 * order in the string table matters.
 */
#include "analysis/tables/correctionspectra/CCorrSetupData.h"

#include "analysis/model/appcontext/CAppSettings.h"
#include "analysis/tables/CCorrTableStrings.h"
#include "analysis/tables/CValueCellRules.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/meastool/ValueRounding.h"

// The lists are filled with kBands empty texts at once, because FromSettings and the grid assign
// by index and do not append.
CCorrSetupData::CCorrSetupData()
{
    for (Column& c : m_aColumn) {
        c.channel = ChannelText(0);
        for (int i = 0; i < kBands; ++i)
            c.values.append(QString());
    }
}

QStringList CCorrSetupData::ChannelChoices()
{
    // Registered on every call, so that the choices can be read before a grid has been created.
    CCorrTableStrings::Register();
    return LoadString(CCorrTableStrings::IDS_CHANNEL_CHOICES).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The first choice is channel 1 and the second channel 2; any other number, or a list too short,
// gives the text for no channel.
QString CCorrSetupData::ChannelText(UINT channel)
{
    const QStringList choices = ChannelChoices();
    if (channel == 1 && choices.size() > 0)
        return choices.at(0);
    if (channel == 2 && choices.size() > 1)
        return choices.at(1);
    return LoadString(CCorrTableStrings::IDS_CHANNEL_NONE);
}

// The reverse of ChannelText. The comparison is exact, so a text that differs from the first two
// choices in any character counts as channel 0.
UINT CCorrSetupData::ChannelFromText(const QString& text)
{
    const QStringList choices = ChannelChoices();
    if (choices.size() > 0 && text == choices.at(0))
        return 1;
    if (choices.size() > 1 && text == choices.at(1))
        return 2;
    return 0;
}

QString CCorrSetupData::ValueText(double value, QChar decimal)
{
    return HasValue(value) ? CValueCellRules::UserCorrection().Format(value, decimal) : QString();
}

QString CCorrSetupData::ShownText(const QString& valueText, QChar decimal)
{
    const double value = TextValue(valueText);
    if (!HasValue(value))
        return QString();
    // RoundValue settles the last digit before the number is printed, as in 1.25 to 1.3.
    // QString::number writes a point whatever the locale, hence the replacement.
    return QString::number(RoundValue(value, CValueCellRules::UserCorrection().Decimals()), 'f',
                           CValueCellRules::UserCorrection().Decimals())
        .replace(QLatin1Char('.'), decimal);
}

double CCorrSetupData::TextValue(const QString& text)
{
    const ValueLimits::TypedValue typed = CValueCellRules::UserCorrection().Read(text);
    return typed.kind == ValueLimits::TypedValue::Value ? typed.value : NO_VALUE;
}

CCorrSetupData CCorrSetupData::FromSettings(const CAppSettings& settings, QChar decimal)
{
    CCorrSetupData data;
    for (int i = 0; i < kSpectra; ++i) {
        Column& c = data.m_aColumn[i];
        const QSpectrum& spectrum = settings.m_aCorrSpec[i];
        c.title = spectrum.GetTitle();
        c.channel = ChannelText(settings.m_aCorrChannel[i]);
        // Band 17 goes to index 0 and band 40 to index 23.
        for (int b = kFirstBand; b <= kLastBand; ++b)
            c.values[b - kFirstBand] = ValueText(spectrum.GetSpecLine(b), decimal);
    }
    return data;
}

void CCorrSetupData::StoreInto(CAppSettings& settings) const
{
    // An index outside the list yields an empty text and so NO_VALUE, not a failed access.
    auto value = [&](const Column& c, int band) { return TextValue(c.values.value(band - kFirstBand)); };
    for (int i = 0; i < kSpectra; ++i) {
        const Column& c = m_aColumn[i];
        // Starts from the stored spectrum so that bands outside 17 to 40 survive. One on another
        // band scale cannot be kept and is replaced by an empty 1/3-octave spectrum.
        QSpectrum third = settings.m_aCorrSpec[i];
        if (third.GetFilter() != QSpectrum::FILTER_THIRD)
            third = QSpectrum(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_THIRD);
        for (int b = kFirstBand; b <= kLastBand; ++b)
            third.InsertSpecLine(b, value(c, b), 1, QSpectrum::MS_MEASURED);
        third.SetTitle(c.title);
        settings.m_aCorrSpec[i] = third;
        settings.m_aCorrChannel[i] = ChannelFromText(c.channel);

        // Octave band k is centred on the 1/3-octave band 3k.
        QSpectrum octave(QSpectrum::TYPE_LEVEL, QSpectrum::FILTER_OCTAVE);
        // k = 6 takes band 18 (63 Hz) and k = 13 takes band 39 (8 kHz), both within the edited
        // range. The centre band's value is used as it stands; the neighbouring bands are not
        // averaged in.
        for (int k = 6; k <= 13; ++k)
            octave.InsertSpecLine(k, value(c, 3 * k), 1, QSpectrum::MS_MEASURED);
        octave.SetTitle(c.title);
        settings.m_aCorrSpecOct[i] = octave;
    }
}
