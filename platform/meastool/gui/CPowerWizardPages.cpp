/*
 * Supplies the wizard's three forms, which all work on the same CMeasSetup by reference. The
 * constructors only build the fields. initializePage fills them from the set-up when QWizard moves
 * forward onto the page, with defaults where the set-up holds NONE, and validatePage checks them
 * and writes them back on Next or Finish. Each validatePage finishes its checks before the first
 * setter, so a refused page leaves the set-up as it was; a conflict between fields is explained in
 * the red label.
 */
#include "platform/meastool/gui/CPowerWizardPages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/gui/CPowerWizard.h"
#include "platform/meastool/gui/FormFields.h"

namespace {
// Returned without a parent; adding it to the page's form makes the page its owner.
QLabel* errorLabel()
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("error"));
    label->setStyleSheet(QStringLiteral("color: #b00000"));
    label->setWordWrap(true);
    return label;
}

// Selects by the item's stored value, not by its position. A value the list does not offer is
// added as a bare number, so that the page can show an unusual setting instead of silently
// switching to another. A mode missing from kModes, such as MODE_REVERB_MIM, turns up this way.
void select(QComboBox* box, int value)
{
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(QString::number(value), value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// Puts the fallback in place of NONE, so the marker itself is not shown as a number. Once the page
// validates, the fallback becomes the stored value: an unset full scale is saved as 120.
void setNumber(QSpinBox* box, int value, int fallback) { box->setValue(value == CMeasSetup::NONE ? fallback : value); }

// In these lists the number is the value held in the set-up and the text is what the user sees.
// Entries are found by number, so their order may change freely, but a new number would no longer
// match set-ups that hold the old one.
const std::initializer_list<std::pair<int, const char*>> kInstruments = {
    {9, "Qel 360 sound level meter"},  {1, "Qel 310 sound level meter"}, {0, "Qel 9350 building acoustics analyser"},
    {CMeasSetup::INSTR_QEL586, "Qel 586 two-channel analyser"}, {CMeasSetup::INSTR_MANUAL, "None (manual input)"}};
const std::initializer_list<std::pair<int, const char*>> kDescriptions = {
    {0, "Microphone with noise source"}, {1, "Microphone, noise source when alone"}, {2, "Microphone"},
    {5, "Microphone on the measurement surface"}};
// Offered only while the set-up holds it: a reverberation set-up gives it by itself.
constexpr const char* kDecayUse = "Microphone for the room's decay";
const std::initializer_list<std::pair<int, const char*>> kModes = {
    {CMeasSetup::MODE_SURFACE, "Surface"},         {CMeasSetup::MODE_REFSOURCE, "Reference Source"},
    {CMeasSetup::MODE_WORKSTATION, "Workstation"}, {CMeasSetup::MODE_BACKGROUND, "Background"},
    {CMeasSetup::MODE_REVERB, "Reverberation time"}};
const std::initializer_list<std::pair<int, const char*>> kNoise = {
    {1, "Pink noise"}, {2, "White noise"}, {3, "No noise generator"}, {4, "Pink noise band by band"}};
// Unlike the other lists, this one is stored by its text: the reverberation page saves currentText
// and looks it up again with findText. A reworded entry would no longer be found for a set-up that
// holds the old wording.
const std::initializer_list<std::pair<int, const char*>> kQuantities = {
    {0, "T30"}, {1, "T20"}, {2, "T15"}, {3, "EDT"}};
const std::initializer_list<std::pair<int, const char*>> kExcitation = {{0, "Interrupted noise"}, {1, "Impulse"}};
} // namespace

// ---- channel set-up

CPowerWizardChannelPage::CPowerWizardChannelPage(CMeasSetup& setup) : m_Setup(setup)
{
    setTitle(QStringLiteral("Channel Set-up"));
    setSubTitle(QStringLiteral("The instruments on the two channels and the channels that measure."));
    auto* form = new QFormLayout(this);
    for (int c = 0; c < 2; ++c) {
        const QString n = QString::number(c + 1);
        m_pType[c] = FormFields::Choice(QStringLiteral("instrType") + n, kInstruments, CMeasSetup::INSTR_MANUAL);
        m_pDescription[c] = FormFields::Choice(QStringLiteral("description") + n, kDescriptions, 2);
        m_pFullScale[c] = FormFields::Number(QStringLiteral("fullScale") + n, 60, 160, 120, 120, QStringLiteral(" dB"));
        form->addRow(QStringLiteral("Instrument of channel %1:").arg(n), m_pType[c]);
        form->addRow(QStringLiteral("Use of channel %1:").arg(n), m_pDescription[c]);
        form->addRow(QStringLiteral("Full scale of channel %1:").arg(n), m_pFullScale[c]);
    }
    m_pActive = FormFields::Choice(QStringLiteral("activeChannel"),
                                   {{1, "Channel 1"}, {2, "Channel 2"}, {CMeasSetup::CHANNEL_BOTH, "Both channels"}}, 1);
    form->addRow(QStringLiteral("Measuring channels:"), m_pActive);
    m_pError = errorLabel();
    form->addRow(m_pError);
}

void CPowerWizardChannelPage::initializePage()
{
    // Index c stands for channel c + 1 throughout this page, since the set-up counts its channels
    // from 1.
    for (int c = 0; c < 2; ++c) {
        const int type = m_Setup.GetInstrumentType(c + 1);
        // An unset channel 1 starts with the first instrument of the list and an unset channel 2
        // with manual input, which validatePage refuses as soon as channel 2 is to measure.
        select(m_pType[c], type == CMeasSetup::NONE ? (c == 0 ? 9 : CMeasSetup::INSTR_MANUAL) : type);
        const int description = m_Setup.GetDescription(c + 1);
        QComboBox* use = m_pDescription[c];
        const int decay = use->findData(CPowerWizard::kDecayUse);
        // The page can be entered more than once. Without this removal a second visit could list
        // the decay use twice, or still offer it after the channel's use has changed.
        if (decay >= 0)
            use->removeItem(decay);
        // Has to come before select, which would otherwise add the missing use as a bare 3.
        if (description == CPowerWizard::kDecayUse)
            use->addItem(QString::fromLatin1(kDecayUse), CPowerWizard::kDecayUse);
        select(use, description == CMeasSetup::NONE ? 2 : description);
        setNumber(m_pFullScale[c], m_Setup.GetFullScale(c + 1), 120);
    }
    select(m_pActive, m_Setup.GetActivateChannel());
    m_pError->clear();
}

bool CPowerWizardChannelPage::validatePage()
{
    if (!FormFields::CheckNumbers(this))
        return false;
    const int active = FormFields::Value(m_pActive);
    const int type1 = FormFields::Value(m_pType[0]);
    const int type2 = FormFields::Value(m_pType[1]);
    // Manual input counts as having no instrument, so such a channel cannot be chosen to measure.
    auto measures = [](int type) { return type != CMeasSetup::INSTR_MANUAL; };
    QString problem;
    // A value of 0 requires an instrument on both channels. If both lack one, only channel 1 is
    // reported, and channel 2 follows at the next try.
    if ((active == 1 || active == 0) && !measures(type1))
        problem = QStringLiteral("Channel 1 measures but has no instrument.");
    else if ((active == 2 || active == 0) && !measures(type2))
        problem = QStringLiteral("Channel 2 measures but has no instrument.");
    // Set even when there is no problem, which clears the message of an earlier try.
    m_pError->setText(problem);
    if (!problem.isEmpty())
        return false;
    // Read before the setters below overwrite the types, because the port step has to know whether
    // a model changed.
    const int before[2] = {m_Setup.GetInstrumentType(1), m_Setup.GetInstrumentType(2)};
    m_Setup.SetInstrumentType(type1, 1);
    m_Setup.SetInstrumentType(type2, 2);
    m_Setup.SetActivateChannel(active);
    for (int c = 0; c < 2; ++c) {
        m_Setup.SetDescription(FormFields::Value(m_pDescription[c]), c + 1);
        m_Setup.SetFullScale(m_pFullScale[c]->value(), c + 1);
    }
    // A channel without a port, or whose model changed on one of the models' ports, gets
    // the port text of its model; other ports (a server's own) stay.
    for (int ch = 1; ch <= 2; ++ch) {
        const QString port = m_Setup.GetPortInstrument(ch);
        const bool modelPort = port.startsWith(QLatin1String("qel"), Qt::CaseInsensitive);
        // Take a channel whose port text begins with "qel": changing its type from 9 to 1 renews
        // the text, while leaving the type at 9 keeps it. An empty port is filled in either case,
        // and a channel without an instrument is passed over.
        if (!m_Setup.HasInstrument(ch) || !(port.isEmpty() || (modelPort && before[ch - 1] != m_Setup.GetInstrumentType(ch))))
            continue;
        const int com = ch == 1 ? m_Setup.m_Com : m_Setup.m_Com2;
        const int baud = ch == 1 ? m_Setup.m_Baud : m_Setup.m_Baud2;
        m_Setup.SetPortInstrument(CMeasSetup::PortText(m_Setup.GetInstrumentType(ch), com, baud, ch), ch);
    }
    return true;
}

// ---- measurement set-up

CPowerWizardMeasPage::CPowerWizardMeasPage(CMeasSetup& setup) : m_Setup(setup)
{
    setTitle(QStringLiteral("Measurement Set-up"));
    setSubTitle(QStringLiteral("What is measured, over which bands, how long and how often."));
    auto* form = new QFormLayout(this);
    m_pMode = FormFields::Choice(QStringLiteral("mode"), kModes, CMeasSetup::MODE_SURFACE);
    m_pLower = FormFields::Bands(QStringLiteral("lowerBand"), 13);
    m_pUpper = FormFields::Bands(QStringLiteral("upperBand"), 40);
    m_pTime = FormFields::Number(QStringLiteral("measTime"), CMeasSetup::kMinMeasTime, CMeasSetup::kMaxMeasTime, 15, 15,
                                 QStringLiteral(" s"));
    m_pRepetitions = FormFields::Number(QStringLiteral("repetitions"), 1, 99, 1, 1);
    m_pNoiseType = FormFields::Choice(QStringLiteral("noiseType"), kNoise, 3);
    m_pNoiseLevel = FormFields::Number(QStringLiteral("noiseLevel"), 40, 130, 90, 90, QStringLiteral(" dB"));
    m_pDelay = FormFields::Number(QStringLiteral("delay"), CMeasSetup::kMinDelay, CMeasSetup::kMaxDelay, 0, 0,
                                  QStringLiteral(" s"));
    form->addRow(QStringLiteral("Measurement:"), m_pMode);
    form->addRow(QStringLiteral("Lowest band:"), m_pLower);
    form->addRow(QStringLiteral("Highest band:"), m_pUpper);
    form->addRow(QStringLiteral("Measurement time:"), m_pTime);
    form->addRow(QStringLiteral("Number of measurements:"), m_pRepetitions);
    form->addRow(QStringLiteral("Noise:"), m_pNoiseType);
    form->addRow(QStringLiteral("Noise level:"), m_pNoiseLevel);
    form->addRow(QStringLiteral("Delay before measuring:"), m_pDelay);
    m_pError = errorLabel();
    form->addRow(m_pError);
    // Whether the reverberation page follows depends on the mode: Next or Finish follow
    // the choice (setting the page's final mark again makes the wizard ask nextId).
    connect(m_pMode, &QComboBox::currentIndexChanged, this, [this] { setFinalPage(false); });
}

void CPowerWizardMeasPage::initializePage()
{
    const int mode = m_Setup.GetMeasurementMode();
    select(m_pMode, mode == CMeasSetup::NONE ? CMeasSetup::MODE_SURFACE : mode);
    // Both ends fall back together, so a stored limit is not paired with a default one: an invalid
    // range shows bands 13 to 40.
    select(m_pLower, m_Setup.HasValidBandRange() ? m_Setup.GetLowerFreq() : 13);
    select(m_pUpper, m_Setup.HasValidBandRange() ? m_Setup.GetUpperFreq() : 40);
    setNumber(m_pTime, m_Setup.GetMeasurementTime(), 15);
    m_pRepetitions->setValue(m_Setup.GetNbrsOfMeas());
    select(m_pNoiseType, m_Setup.GetNoiseType() == CMeasSetup::NONE ? 3 : m_Setup.GetNoiseType());
    setNumber(m_pNoiseLevel, m_Setup.GetNoiseLevel(), 90);
    setNumber(m_pDelay, m_Setup.GetDelay(), 0);
    m_pError->clear();
}

// Reads the field and not the set-up, because nextId asks while the user is still choosing and the
// set-up receives the mode only in validatePage. MODE_REVERB_MIM counts too, although kModes does
// not offer it.
bool CPowerWizardMeasPage::ChosenModeIsReverb() const
{
    const int mode = FormFields::Value(m_pMode);
    return mode == CMeasSetup::MODE_REVERB || mode == CMeasSetup::MODE_REVERB_MIM;
}

bool CPowerWizardMeasPage::validatePage()
{
    if (!FormFields::CheckNumbers(this))
        return false;
    const int lower = FormFields::Value(m_pLower);
    const int upper = FormFields::Value(m_pUpper);
    // Equal bands are allowed and mean a single band. A lower band of 20 with an upper band of 15
    // is refused.
    if (lower > upper) {
        m_pError->setText(QStringLiteral("The lowest band lies above the highest band."));
        return false;
    }
    m_pError->clear();
    // The mode stored here is what the wizard's done() later reads through IsReverb to settle the
    // channel uses.
    m_Setup.SetMeasurementMode(FormFields::Value(m_pMode));
    m_Setup.SetLowerFreq(lower);
    m_Setup.SetUpperFreq(upper);
    m_Setup.SetMeasurementTime(m_pTime->value());
    m_Setup.SetNbrsOfMeas(m_pRepetitions->value());
    m_Setup.SetNoiseType(FormFields::Value(m_pNoiseType));
    m_Setup.SetNoiseLevel(m_pNoiseLevel->value());
    m_Setup.SetDelay(m_pDelay->value());
    return true;
}

// ---- reverberation extra set-up

CPowerWizardReverbPage::CPowerWizardReverbPage(CMeasSetup& setup) : m_Setup(setup)
{
    setTitle(QStringLiteral("Reverberation Extra Set-up"));
    setSubTitle(QStringLiteral("The reverberation times read from the instrument and how they are excited."));
    auto* form = new QFormLayout(this);
    m_pPrimary = FormFields::Choice(QStringLiteral("calcPrimary"), kQuantities, 0);
    m_pSecondary = FormFields::Choice(QStringLiteral("calcSecondary"), kQuantities, 1);
    m_pAverages = FormFields::Number(QStringLiteral("averages"), 1, 64, 1, 1);
    m_pExcitation = FormFields::Choice(QStringLiteral("excitation"), kExcitation, 0);
    m_pReverbTime = FormFields::Number(QStringLiteral("reverbTime"), 1, 30, 2, 2, QStringLiteral(" s"));
    form->addRow(QStringLiteral("Primary quantity:"), m_pPrimary);
    form->addRow(QStringLiteral("Secondary quantity:"), m_pSecondary);
    form->addRow(QStringLiteral("Decays averaged:"), m_pAverages);
    form->addRow(QStringLiteral("Excitation:"), m_pExcitation);
    form->addRow(QStringLiteral("Longest reverberation time expected:"), m_pReverbTime);
    m_pError = errorLabel();
    form->addRow(m_pError);
}

void CPowerWizardReverbPage::initializePage()
{
    // The lookup compares whole texts. If neither stored quantity is in the list, the page shows
    // T30 and T20, which differ and so pass validatePage. If only the secondary is unknown and the
    // primary is T20, both boxes show T20 and the user has to change one.
    const int primary = m_pPrimary->findText(m_Setup.GetCalcPrimary());
    m_pPrimary->setCurrentIndex(primary >= 0 ? primary : 0);
    const int secondary = m_pSecondary->findText(m_Setup.GetCalcSecondary());
    m_pSecondary->setCurrentIndex(secondary >= 0 ? secondary : 1);
    setNumber(m_pAverages, m_Setup.GetNumbersOfAverages(), 1);
    select(m_pExcitation, m_Setup.GetExcitation() == CMeasSetup::NONE ? 0 : m_Setup.GetExcitation());
    setNumber(m_pReverbTime, m_Setup.GetReverbTime(), 2);
    m_pError->clear();
}

bool CPowerWizardReverbPage::validatePage()
{
    if (!FormFields::CheckNumbers(this))
        return false;
    // Both boxes are filled from kQuantities, so equal texts mean the same quantity chosen twice.
    if (m_pPrimary->currentText() == m_pSecondary->currentText()) {
        m_pError->setText(QStringLiteral("The secondary quantity must differ from the primary one."));
        return false;
    }
    m_pError->clear();
    // Stored as text because the data-set window uses it directly as a title: "T20" becomes the
    // column heading "T20 [s]".
    m_Setup.SetCalcPrimary(m_pPrimary->currentText());
    m_Setup.SetCalcSecondary(m_pSecondary->currentText());
    m_Setup.SetNumbersOfAverages(m_pAverages->value());
    m_Setup.SetExcitation(FormFields::Value(m_pExcitation));
    m_Setup.SetReverbTime(m_pReverbTime->value());
    return true;
}
