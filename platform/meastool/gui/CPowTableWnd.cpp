/*
 * Shows a data set as a table and a graph per activated channel and lets the user change the
 * graphs' scale and cursor. The constructor appends to m_channels, m_tables, m_graphs and
 * m_contents together with each tab, so one index serves all four lists and the tab widget. A
 * change in the display fields goes through displayChanged into m_Disp, from which updateGraph
 * sets up the graphs again. The data set itself stays as it was until ApplyDisplay.
 */
#include "platform/meastool/gui/CPowTableWnd.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/meastool/BandTable.h"
#include "platform/meastool/MeasTime.h"
#include "platform/meastool/QMeasCtrlData.h"
#include "platform/meastool/ValueRounding.h"
#include "platform/meastool/gui/CGraphView.h"
#include "platform/meastool/gui/FormFields.h"

namespace {
// Shown after the one rounding rule, with the user's decimal separator.
QString cell(double v, int decimals)
{
    // A value at or below -499.5 leaves its cell empty instead of showing a number.
    return v <= -499.5 ? QString() : CNumberText::ToDisplay(RoundValue(v, decimals), decimals);
}
} // namespace

CPowTableWnd::CPowTableWnd(const QMeasCtrlData& data, bool bView, QWidget* pParent)
    : QDialog(pParent), m_bView(bView)
{
    setObjectName(QStringLiteral("CPowTableWnd"));
    setWindowTitle(data.GetTitle().isEmpty() ? QStringLiteral("Measurement Data") : data.GetTitle());
    const CMeasSetup setup = data.GetMeasSetup();
    m_bReverb = setup.IsReverb();
    // The data set's own display: for reverberation times in seconds, for levels in dB.
    m_Disp = data.GetDisplayInfo();
    // Without a valid band range the window covers the whole band table. Both ends are included,
    // so bands 13 to 40 give 40 - 13 + 1 = 28 rows.
    const int first = setup.HasValidBandRange() ? setup.GetLowerFreq() : 0;
    const int last = setup.HasValidBandRange() ? setup.GetUpperFreq() : BandTable::NumBands13 - 1;
    const int decimals = m_bReverb ? 2 : 1;

    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("%1   %2").arg(data.GetTitle(), DateToStr(data.GetTime(), true)));
    info->setObjectName(QStringLiteral("info"));
    layout->addWidget(info);
    m_pTabs = new QTabWidget;
    m_pTabs->setObjectName(QStringLiteral("tabs"));
    for (int ch = 1; ch <= QMeasCtrlData::NumChannels; ++ch) {
        if (!setup.IsChannelActivated(ch))
            continue;
        QSpectrum one = m_bReverb ? data.GetSpecPrim(ch) : data.GetSpecLeq(ch);
        QSpectrum two = m_bReverb ? data.GetSpecSec(ch) : data.GetSpecMax(ch);
        one.SetTitle(m_bReverb ? setup.GetCalcPrimary() : QStringLiteral("Leq"));
        two.SetTitle(m_bReverb ? setup.GetCalcSecondary() : QStringLiteral("Max"));
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        auto* table = new QTableWidget(last - first + 1, 3);
        table->setObjectName(QStringLiteral("table%1").arg(ch));
        const QString unit = m_bReverb ? QStringLiteral(" [s]") : QStringLiteral(" [dB]");
        table->setHorizontalHeaderLabels({QStringLiteral("Band [Hz]"), one.GetTitle() + unit, two.GetTitle() + unit});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The arrows move between the cells; Tab goes on to the display fields and buttons.
        table->setTabKeyNavigation(false);
        // Rows count from 0 but bands from first: with first = 13, band 15 goes into row 2.
        for (int b = first; b <= last; ++b) {
            const double v1 = one.GetSpecLine(b);
            const double v2 = two.GetSpecLine(b);
            table->setItem(b - first, 0, new QTableWidgetItem(BandTable::Label(b, 0)));
            table->setItem(b - first, 1, new QTableWidgetItem(cell(v1, decimals)));
            table->setItem(b - first, 2, new QTableWidgetItem(cell(v2, decimals)));
        }
        table->resizeColumnsToContents();
        table->setMinimumWidth(230);
        CGraphContent content = CGraphContent::Make(first, last, {one, two});
        content.m_bFirstAsBars = true;
        auto* graph = new CGraphView(content);
        graph->setObjectName(QStringLiteral("graph%1").arg(ch));
        row->addWidget(table);
        row->addWidget(graph, 1);
        m_pTabs->addTab(page, QStringLiteral("Channel %1").arg(ch));
        m_channels.append(ch);
        m_tables.append(table);
        m_graphs.append(graph);
        // Kept as the template for updateGraph, which copies it and adds axis and cursor to the
        // copy, so an earlier scale is not carried along.
        m_contents.append(content);
    }
    layout->addWidget(m_pTabs, 1);

    auto* display = new QFormLayout;
    m_pCursor = FormFields::Bands(QStringLiteral("cursor"), m_Disp.m_nCursor);
    const QString scaleUnit = m_bReverb ? QStringLiteral(" s") : QStringLiteral(" dB");
    // These numbers are just starting values; the tabChanged call below replaces them with the
    // scale of the channel shown, provided there is a tab.
    m_pFullScale = FormFields::Number(QStringLiteral("fullScale"), -50, 200, 120, 120, scaleUnit);
    m_pRange = FormFields::Number(QStringLiteral("range"), 1, 200, 80, 80, scaleUnit);
    display->addRow(QStringLiteral("Cursor:"), m_pCursor);
    display->addRow(QStringLiteral("Full scale:"), m_pFullScale);
    display->addRow(QStringLiteral("Range:"), m_pRange);
    layout->addLayout(display);

    auto* buttons = new QDialogButtonBox;
    if (!bView) {
        QPushButton* accept = buttons->addButton(QStringLiteral("Accept"), QDialogButtonBox::AcceptRole);
        accept->setObjectName(QStringLiteral("accept"));
        accept->setDefault(true);
        QPushButton* discard = buttons->addButton(QStringLiteral("Discard"), QDialogButtonBox::RejectRole);
        discard->setObjectName(QStringLiteral("discard"));
    } else {
        QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
        close->setObjectName(QStringLiteral("close"));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Discard and Close end the window at once; only Escape and the close box ask.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { QDialog::reject(); });
    layout->addWidget(buttons);

    // The stored page is limited to the tabs that exist: with one activated channel, a stored 1
    // becomes 0. The inner max keeps the upper limit at 0 when there is no tab, because std::clamp
    // needs an upper limit not below the lower one.
    const int page = std::clamp(data.GetActivePage(), 0, std::max(0, int(m_channels.size()) - 1));
    m_pTabs->setCurrentIndex(page);
    // Called directly because the signal is connected only afterwards, and it would not fire
    // anyway if this page were already current.
    tabChanged(page);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CPowTableWnd::tabChanged);
    connect(m_pCursor, &QComboBox::currentIndexChanged, this, &CPowTableWnd::displayChanged);
    connect(m_pFullScale, &QSpinBox::valueChanged, this, &CPowTableWnd::displayChanged);
    connect(m_pRange, &QSpinBox::valueChanged, this, &CPowTableWnd::displayChanged);
    for (int i = 0; i < m_graphs.size(); ++i)
        updateGraph(i);
    resize(900, 620);
}

// QDialog sends both Escape and the close box through this virtual method, and returning without
// the base call keeps the window open. The second button, No, is the default, so a hasty Enter
// keeps the measurement.
void CPowTableWnd::reject()
{
    // A user who presses Escape to close the window would lose the measurement of that
    // position without a word.
    if (!m_bView
        && AfxMessageBox(QString::fromLatin1(kDiscardQuestion), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    QDialog::reject();
}

QTableWidget* CPowTableWnd::Table(int channel) const
{
    // The channel number is not the index: with only channel 2 activated, its table is at index 0.
    // A channel without a tab gives -1 and so nullptr.
    const int i = m_channels.indexOf(channel);
    return i >= 0 ? m_tables[i] : nullptr;
}

CGraphView* CPowTableWnd::Graph(int channel) const
{
    const int i = m_channels.indexOf(channel);
    return i >= 0 ? m_graphs[i] : nullptr;
}

void CPowTableWnd::updateGraph(int index)
{
    // The scale goes by channel number, not by tab: when channel 2 has the only tab, index 0 must
    // still take the second set of values.
    const bool second = m_channels[index] == 2;
    const double fullScale = second ? m_Disp.m_nFullScale2 : m_Disp.m_nFullScale1;
    // A range of at least 1 keeps the axis from collapsing. Full scale 120 with range 80 gives an
    // axis from 40 to 120; a stored range of 0 gives 119 to 120.
    const double range = std::max(1, second ? m_Disp.m_nRange2 : m_Disp.m_nRange1);
    CGraphContent content = m_contents[index];
    content.FixAxis(fullScale - range, fullScale);
    content.m_nCursor = m_Disp.m_nCursor;
    m_graphs[index]->SetContent(content);
}

void CPowTableWnd::tabChanged(int index)
{
    if (index < 0 || index >= m_channels.size())
        return;
    const bool second = m_channels[index] == 2;
    // Each setValue can emit valueChanged. Without this flag, displayChanged would run after the
    // first call and store the range still shown for the previous tab as that of the new channel.
    m_bUpdating = true;
    m_pFullScale->setValue(second ? m_Disp.m_nFullScale2 : m_Disp.m_nFullScale1);
    m_pRange->setValue(second ? m_Disp.m_nRange2 : m_Disp.m_nRange1);
    m_bUpdating = false;
}

void CPowTableWnd::displayChanged()
{
    if (m_bUpdating)
        return;
    m_Disp.m_nCursor = FormFields::Value(m_pCursor);
    const int index = m_pTabs->currentIndex();
    if (index >= 0 && index < m_channels.size()) {
        const bool second = m_channels[index] == 2;
        (second ? m_Disp.m_nFullScale2 : m_Disp.m_nFullScale1) = m_pFullScale->value();
        (second ? m_Disp.m_nRange2 : m_Disp.m_nRange1) = m_pRange->value();
    }
    // The cursor is common to all channels, so every graph is set up again, although a new scale
    // concerns only the channel of the tab shown.
    for (int i = 0; i < m_graphs.size(); ++i)
        updateGraph(i);
}

void CPowTableWnd::ApplyDisplay(QMeasCtrlData& data) const
{
    // The level-time display of a reverberation data set is not shown here: it stays.
    data.SetDisplayInfo(m_Disp);
    // currentIndex is -1 when there are no tabs; that is stored as page 0.
    data.SetActivePage(std::max(0, m_pTabs->currentIndex()));
}
