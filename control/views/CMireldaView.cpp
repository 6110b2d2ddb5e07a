// The form view: layout, cursor band, band range, full scale and range, live levels.
#include "control/views/CMireldaView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "control/instrument/BandTables.h"
#include "control/views/CLiveGraph.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/CMireldaSettings.h"
#include "control/shell/MireldaCommands.h"
#include "platform/framework/gui/CCheckedSpinBox.h"

namespace mirelda {

namespace {
constexpr int kMaxBand = kNumBandsCtrl - 1;
constexpr int kScaleMax = 200;

QLineEdit* display(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // Without focus, a click on a readout leaves the arrow keys with the graph.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(110);
    return edit;
}

// A typed scale is taken whole when the entry ends, or refused and the scale kept.
QSpinBox* scaleEdit(QWidget* parent, const QString& name, const QString& fieldName)
{
    auto* spin = new CCheckedSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(1, kScaleMax);
    spin->setSuffix(QStringLiteral(" dB"));
    spin->SetFieldName(fieldName);
    return spin;
}
} // namespace

// Builds two equal rows, the graph on the left and its readouts and scale boxes on the right, then
// wires them with lambdas that carry the graph number n, 1 or 2. The live arrays start at the
// no-value level, so no bar shows until OnLiveData fills them.
CMireldaView::CMireldaView(QWidget* pParent)
    : QWidget(pParent), m_Live1(kLiveBands, float(LiveLevelData::kNoValue)), m_Live2(kLiveBands, float(LiveLevelData::kNoValue))
{
    setObjectName(QStringLiteral("CMireldaView"));
    m_Graph1 = new CLiveGraph(QStringLiteral("Graph1"), this);
    m_Graph2 = new CLiveGraph(QStringLiteral("Graph2"), this);
    m_FreqEdit = display(this, QStringLiteral("FreqEdit"));
    m_Level1Edit = display(this, QStringLiteral("Level1Edit"));
    m_Level2Edit = display(this, QStringLiteral("Level2Edit"));
    m_Fullscale1Edit = scaleEdit(this, QStringLiteral("Fullscale1Edit"), QStringLiteral("Fullscale of graph 1"));
    m_Fullscale2Edit = scaleEdit(this, QStringLiteral("Fullscale2Edit"), QStringLiteral("Fullscale of graph 2"));
    m_Range1Edit = scaleEdit(this, QStringLiteral("Range1Edit"), QStringLiteral("Range of graph 1"));
    m_Range2Edit = scaleEdit(this, QStringLiteral("Range2Edit"), QStringLiteral("Range of graph 2"));
    m_Fullscale1Edit->setRange(0, kScaleMax);
    m_Fullscale2Edit->setRange(0, kScaleMax);
    m_Overload1 = new QLabel(QStringLiteral("Overload"), this);
    m_Overload2 = new QLabel(QStringLiteral("Overload"), this);
    m_pDataSetLabel = new QLabel(this);
    m_pDataSetLabel->setObjectName(QStringLiteral("DataSetLabel"));

    m_BandSpin = new QWidget(this);
    auto* prev = new QToolButton(m_BandSpin);
    prev->setArrowType(Qt::LeftArrow);
    prev->setObjectName(QStringLiteral("BandDown"));
    auto* next = new QToolButton(m_BandSpin);
    next->setArrowType(Qt::RightArrow);
    next->setObjectName(QStringLiteral("BandUp"));
    auto* spinLayout = new QHBoxLayout(m_BandSpin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->addWidget(prev);
    spinLayout->addWidget(next);

    auto* grid = new QGridLayout(this);
    for (int n = 1; n <= 2; ++n) {
        auto* panel = new QVBoxLayout;
        panel->addWidget(new QLabel(QStringLiteral("Display"), this));
        panel->addWidget(n == 1 ? m_Level1Edit : m_Level2Edit);
        panel->addWidget(n == 1 ? m_Overload1 : m_Overload2);
        panel->addWidget(new QLabel(QStringLiteral("Fullscale"), this));
        panel->addWidget(fullScaleEdit(n));
        panel->addWidget(new QLabel(QStringLiteral("Range"), this));
        panel->addWidget(rangeEdit(n));
        m_pScaleText[n - 1] = new QLabel(n == 1 ? QStringLiteral("100 dB") : QStringLiteral("100 dB"), this);
        m_pRangeText[n - 1] = new QLabel(QStringLiteral("80 dB"), this);
        panel->addWidget(m_pScaleText[n - 1]);
        panel->addWidget(m_pRangeText[n - 1]);
        panel->addStretch(1);
        grid->addWidget(graph(n), n - 1, 0);
        grid->addLayout(panel, n - 1, 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_FreqEdit);
    bottom->addWidget(m_BandSpin);
    bottom->addWidget(m_pDataSetLabel, 1);
    grid->addLayout(bottom, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    // Connected only after the loop above has made the scale and range labels: the handlers write
    // to them through refreshScaleTexts, and the earlier setRange calls can already change a
    // value.
    for (int n = 1; n <= 2; ++n) {
        setOverload(n, false);
        connect(fullScaleEdit(n), &QSpinBox::valueChanged, this, [this, n](int v) { OnFullScaleChanged(n, v); });
        connect(rangeEdit(n), &QSpinBox::valueChanged, this, [this, n](int v) { OnRangeChanged(n, v); });
        connect(graph(n), &CLiveGraph::cursorChanged, this, &CMireldaView::OnCursorChanged);
        connect(graph(n), &CLiveGraph::keyDown, this, &CMireldaView::OnGraphKey);
        connect(graph(n), &CLiveGraph::clicked, this, [this, n] { OnGraphClicked(n); });
    }
    connect(prev, &QToolButton::clicked, this, [this] { OnBandSpin(false); });
    connect(next, &QToolButton::clicked, this, [this] { OnBandSpin(true); });
    m_Graph1->PlotY(m_Live1);
    m_Graph2->PlotY(m_Live2);

    MapCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(false); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(true); });
}

CMireldaView::~CMireldaView() = default;

CMireldaDoc* CMireldaView::GetDocument() const { return static_cast<CMireldaDoc*>(CView::GetDocument()); }

const CMeasSetup* CMireldaView::setup() const
{
    const CMireldaDoc* doc = GetDocument();
    return doc ? doc->m_pMeasSetup.get() : nullptr;
}

int CMireldaView::cursorBand() const
{
    const CMireldaDoc* doc = GetDocument();
    return doc ? doc->m_nCursorBand : 30;
}

void CMireldaView::setCursorBandSetting(int band)
{
    if (CMireldaDoc* doc = GetDocument())
        doc->m_nCursorBand = band;
    if (m_pSettings)
        m_pSettings->SetLiveCursorBand(band);
}

void CMireldaView::OnInitialUpdate()
{
    // The saved band goes into the document first, because SetBandRange asks cursorBand whether
    // the cursor still lies on the axis and moves it to the lower band if not.
    setCursorBandSetting(m_pSettings ? m_pSettings->GetDispSpl().m_nCursor : 30);
    SetCursorBand(cursorBand());
    if (const CMeasSetup* s = setup())
        SetBandRange(s->GetLowerFreq(), s->GetUpperFreq());
    // A mark at -10 lies under the axis, whose minimum the coupled full scale and range hold at 0
    // or above, so the graph clips the dashed line away.
    SetFullScaleMark(1, -10.0);
    SetFullScaleMark(2, -10.0);
    setOverload(1, false);
    setOverload(2, false);
    setLevelDashes(1, true);
    setLevelDashes(2, true);
    if (m_pSettings) {
        // The ranges first, so that no full scale is bounded by a range still to come.
        const CDispInfo spl = m_pSettings->GetDispSpl();
        // Taken out before the boxes change, because their handlers write each new value back to
        // m_pSettings.
        const int fs1 = spl.m_nFullScale1, fs2 = spl.m_nFullScale2;
        const int r1 = spl.m_nRange1, r2 = spl.m_nRange2;
        // Lifts the limits the handlers left behind: after a range of 80 the full scale could not
        // go under 80, and a saved 70 would end as 80.
        for (QSpinBox* spin : {m_Fullscale1Edit, m_Fullscale2Edit})
            spin->setRange(0, kScaleMax);
        for (QSpinBox* spin : {m_Range1Edit, m_Range2Edit})
            spin->setRange(1, kScaleMax);
        // Each full scale caps its range. With 70 over an old range of 80, the range drops to 70
        // and the axis starts at 0; a saved range of 60 then raises the start to 10. A saved range
        // above its full scale is cut to it.
        m_Fullscale1Edit->setValue(fs1);
        m_Fullscale2Edit->setValue(fs2);
        m_Range1Edit->setValue(r1);
        m_Range2Edit->setValue(r2);
        // The handlers ran only for values that changed: bring both axes in line.
        for (int n = 1; n <= 2; ++n) {
            OnFullScaleChanged(n, fullScaleEdit(n)->value());
            OnRangeChanged(n, rangeEdit(n)->value());
        }
    }
    m_Graph1->PlotY(m_Live1);
    m_Graph2->PlotY(m_Live2);
}

int CMireldaView::SetBandRange(int lower, int upper)
{
    // Limited in this order so that a reversed range still gives one band: 25 to 10 becomes 25 to
    // 25.
    lower = std::clamp(lower, 0, kMaxBand);
    upper = std::clamp(upper, lower, kMaxBand);
    // Band b fills b to b + 1 on the axis, so bands 17 to 37 need an axis of 17 to 38.
    m_Graph1->SetXRange(lower, upper + 1);
    m_Graph2->SetXRange(lower, upper + 1);
    m_nLowerBand = lower;
    m_nUpperBand = upper;
    const int band = cursorBand();
    if (band < lower || band > upper)
        SetCursorBand(lower);
    return 0;
}

// Dragging, arrow keys, band buttons and a changed range all move the cursor through here. An
// index outside the bands returns -1 with nothing changed.
int CMireldaView::SetCursorBand(int band)
{
    if (band < 0 || band > kMaxBand)
        return -1;
    m_Graph2->SetMainCursor(band + 0.5, 50.0);
    m_Graph1->SetMainCursor(band + 0.5, 50.0);
    m_FreqEdit->setText(FrequencyText(band));
    // Stored before the loop: showLevel reads the band through cursorBand and would otherwise show
    // the old band's level.
    setCursorBandSetting(band);
    for (int ch = 1; ch <= 2; ++ch) {
        const double value = live(ch)[band];
        if (value < -100.0) {
            setOverload(ch, false);
            setLevelDashes(ch, true);
        } else {
            setLevelDashes(ch, false);
        }
    }
    return 0;
}

int CMireldaView::SetFullScaleMark(int channel, double level)
{
    graph(channel == 1 ? 1 : 2)->SetFsCursor(0.0, level);
    return 0;
}

// Brings axis, marks and readouts in line with the setup's active channel: 1 or 2 alone, 0 for
// both. A channel left out loses its live levels, lamp and mark, while an active one keeps its
// levels until new data replace them. Without a setup nothing changes.
void CMireldaView::ArrangeGraphs()
{
    const CMeasSetup* s = setup();
    if (!s)
        return;
    SetBandRange(s->GetLowerFreq(), s->GetUpperFreq());
    switch (s->GetActivateChannel()) {
    case 1:
        // The fill detaches the array from the copy the graph shares, so PlotY below finds a
        // difference and repaints.
        m_Live2.fill(float(LiveLevelData::kNoValue));
        setOverload(2, false);
        setLevelDashes(2, true);
        setLevelDashes(1, false);
        SetFullScaleMark(1, s->GetFullScale(1));
        SetFullScaleMark(2, -10.0);
        m_Graph2->PlotY(m_Live2);
        break;
    case 2:
        m_Live1.fill(float(LiveLevelData::kNoValue));
        setOverload(1, false);
        setLevelDashes(1, true);
        setLevelDashes(2, false);
        SetFullScaleMark(1, -10.0);
        SetFullScaleMark(2, s->GetFullScale(2));
        m_Graph1->PlotY(m_Live1);
        break;
    case 0:
        setLevelDashes(1, false);
        setLevelDashes(2, false);
        SetFullScaleMark(1, s->GetFullScale(1));
        SetFullScaleMark(2, s->GetFullScale(2));
        break;
    default:
        break;
    }
}

QVector<float> CMireldaView::GetLiveSpectrum(int channel) const { return channel == 2 ? m_Live2 : m_Live1; }

// Stores a block's levels in the live arrays first and shows them in a second loop. m_nChannels is
// 1 or 2 for one channel and 0 for both; with any other number nothing is taken and m_bNewData
// stays as it was.
int CMireldaView::OnLiveData(LiveLevelData& block)
{
    bool updated[2] = {false, false};
    for (int ch = 1; ch <= 2; ++ch) {
        if (block.m_nChannels != ch && block.m_nChannels != 0)
            continue;
        const int lower = ch == 1 ? block.m_nLower1 : block.m_nLower2;
        const int upper = ch == 1 ? block.m_nUpper1 : block.m_nUpper2;
        const auto& levels = ch == 1 ? block.m_dLevel1 : block.m_dLevel2;
        QVector<float>& target = live(ch);
        const int count = LiveLevelData::BandCount(lower, upper);
        for (int i = 0; i < count; ++i) {
            // levels counts from the block's lower band, target from band 0: with lower = 20,
            // levels[3] goes to target[23]. Bands outside the block keep their former level, and a
            // band beyond the array is dropped.
            const int band = lower + i;
            if (band >= 0 && band < target.size())
                target[band] = float(levels[i]);
        }
        setOverload(ch, ch == 1 ? block.m_bOverload1 : block.m_bOverload2);
        block.m_bNewData = false;
        updated[ch - 1] = true;
    }
    for (int ch = 1; ch <= 2; ++ch) {
        if (!updated[ch - 1])
            continue;
        // New data do not lift the dashes: while m_bDashes is set, the readout stays dashed
        // although the bars are drawn.
        showLevel(ch);
        graph(ch)->PlotY(live(ch));
    }
    return 0;
}

// The full scale is the top of the axis and the range its height: 100 with a range of 80 shows 20
// to 100. The range may then go up to 100 at most, which keeps the minimum from falling under 0.
// Lowering that limit can change the range and so run OnRangeChanged inside this call.
void CMireldaView::OnFullScaleChanged(int n, double v)
{
    const double range = rangeEdit(n)->value();
    graph(n)->SetYRange(v - range, v);
    rangeEdit(n)->setMaximum(int(v));
    refreshScaleTexts(n);
    if (m_pSettings)
        m_pSettings->SetLiveFullScale(n, fullScaleEdit(n)->value());
}

// Only the bottom of the axis moves: full scale 100 and range 60 give a minimum of 40, and the
// full scale can then not go under 60. This is the other half of the coupling in
// OnFullScaleChanged.
void CMireldaView::OnRangeChanged(int n, double v)
{
    const double fullScale = fullScaleEdit(n)->value();
    graph(n)->SetYMinimum(fullScale - v);
    fullScaleEdit(n)->setMinimum(int(v));
    refreshScaleTexts(n);
    if (m_pSettings)
        m_pSettings->SetLiveRange(n, rangeEdit(n)->value());
}

void CMireldaView::refreshScaleTexts(int n)
{
    m_pScaleText[n - 1]->setText(QStringLiteral("%1 dB").arg(fullScaleEdit(n)->value(), 3));
    m_pRangeText[n - 1]->setText(QStringLiteral("%1 dB").arg(rangeEdit(n)->value(), 3));
}

QString CMireldaView::ScaleText(int graph) const { return m_pScaleText[graph == 2 ? 1 : 0]->text(); }

QString CMireldaView::RangeText(int graph) const { return m_pRangeText[graph == 2 ? 1 : 0]->text(); }

// A drag may leave the plot area: on bands 17 to 37, x = 27.5 gives band 27, and x = 38.4 is held
// at 37. Rounding down keeps the whole unit for its band.
void CMireldaView::OnCursorChanged(double x)
{
    // Within the band range shown.
    const int band = std::clamp(int(std::floor(x)), m_nLowerBand, m_nUpperBand);
    SetCursorBand(band);
}

// Steps wrap round within the range shown: on 17 to 37, Left from 17 goes to 37 and Right from 37
// to 17.
void CMireldaView::OnGraphKey(int key)
{
    const int band = cursorBand();
    if (key == Qt::Key_Left)
        SetCursorBand(band <= m_nLowerBand ? m_nUpperBand : band - 1);
    else if (key == Qt::Key_Right)
        SetCursorBand(band >= m_nUpperBand ? m_nLowerBand : band + 1);
}

void CMireldaView::OnGraphClicked(int graph) { m_nActiveGraph = graph == 2 ? 2 : 1; }

void CMireldaView::OnBandSpin(bool bIncrement) { OnGraphKey(bIncrement ? Qt::Key_Right : Qt::Key_Left); }

// In an English locale 500 Hz reads "500.0 Hz" and 2000 Hz "2.0 kHz"; in kHz, bands 31 and 35
// alone get a second decimal.
QString CMireldaView::FrequencyText(int band)
{
    const double f = BandFrequency(band);
    const QLocale locale;
    if (f >= 1000.0)
        return locale.toString(f / 1000.0, 'f', band == 31 || band == 35 ? 2 : 1) + QStringLiteral(" kHz");
    return locale.toString(f, 'f', 1) + QStringLiteral(" Hz");
}

void CMireldaView::setOverload(int channel, bool on)
{
    m_bOverload[channel == 2 ? 1 : 0] = on;
    QLabel* lamp = channel == 2 ? m_Overload2 : m_Overload1;
    const QString sheet = on ? QStringLiteral("QLabel { background: #d03020; color: white; padding: 2px; }")
                             : QStringLiteral("QLabel { background: #404448; color: #a0a4a8; padding: 2px; }");
    // A new sheet, even the same one, polishes the lamp again.
    if (lamp->styleSheet() != sheet)
        lamp->setStyleSheet(sheet);
}

// The flag can only hide a level: with it off, showLevel still writes dashes for a missing value.
void CMireldaView::setLevelDashes(int channel, bool dashes)
{
    m_bDashes[channel == 2 ? 1 : 0] = dashes;
    showLevel(channel);
}

// Reads the live array afresh at the cursor band and rounds to whole decibels, so 84.6 shows as
// "85".
void CMireldaView::showLevel(int channel)
{
    QLineEdit* edit = channel == 2 ? m_Level2Edit : m_Level1Edit;
    const int band = cursorBand();
    const double value = band >= 0 && band < kLiveBands ? live(channel)[band] : LiveLevelData::kNoValue;
    // A missing level never shows as a number.
    if (m_bDashes[channel == 2 ? 1 : 0] || value < -100.0)
        edit->setText(DashesText());
    else
        edit->setText(QLocale().toString(value, 'f', 0));
}

QString CMireldaView::LevelText(int channel) const { return (channel == 2 ? m_Level2Edit : m_Level1Edit)->text(); }

void CMireldaView::keyPressEvent(QKeyEvent* event)
{
    // The graphs handle only Left and Right themselves, so Escape pressed on one of them arrives
    // here.
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // swallowed: Escape must not close anything here
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace mirelda
