// The dialog's controls, the data exchange and OK.
#include "analysis/reports/comparison/CMultiplotSetupDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/reports/comparison/CMultiplotSetupGrid.h"
#include "platform/framework/gui/CDialogUnits.h"

namespace {
constexpr unsigned kGridId = 1005;
constexpr int kGridWidth = 570;  // 378 dialog units
constexpr int kGridHeight = 270; // 166 dialog units

// The id serves twice: as the object name, by which the button can be found, and as the group id
// that GetRadio looks up.
QRadioButton* AddRadio(QButtonGroup* group, QBoxLayout* layout, const QString& text, int id)
{
    auto* radio = new QRadioButton(text);
    radio->setObjectName(QString::number(id));
    group->addButton(radio, id);
    layout->addWidget(radio);
    return radio;
}
} // namespace

CMultiplotSetupDlg::CMultiplotSetupDlg(QWidget* parent) : QDialog(parent)
{
    // Curves are numbered from 1 for display, so k = 0 starts out as "#1".
    for (int k = 0; k < kCurves; ++k)
        m_aLineTitle[k] = QStringLiteral("#%1").arg(k + 1);
    BuildControls();
    CDialogUnits::SetSize(*this, 450, 375);
}

CMultiplotSetupDlg::~CMultiplotSetupDlg() = default;

// Creates and connects the controls only. Their contents come later from OnInitDialog, after
// SetValues has filled the members.
void CMultiplotSetupDlg::BuildControls()
{
    setWindowTitle(QStringLiteral("Multiplot Setup"));
    auto* top = new QVBoxLayout(this);

    auto* types = new QHBoxLayout;
    auto* graphBox = new QGroupBox(QStringLiteral("Graph Type"));
    auto* graphLayout = new QVBoxLayout(graphBox);
    // Graph type and line type each have a group of their own, so choosing in one pair leaves the
    // other alone.
    m_pGraphType = new QButtonGroup(this);
    AddRadio(m_pGraphType, graphLayout, QStringLiteral("Level "), IDC_LEVEL);
    AddRadio(m_pGraphType, graphLayout, QStringLiteral("Reverberation"), IDC_REVERBERATION);
    auto* lineBox = new QGroupBox(QStringLiteral("Graph Line"));
    auto* lineLayout = new QVBoxLayout(lineBox);
    m_pLineType = new QButtonGroup(this);
    AddRadio(m_pLineType, lineLayout, QStringLiteral("Thickness"), IDC_THICKNESS);
    AddRadio(m_pLineType, lineLayout, QStringLiteral("Pattern"), IDC_PATTERN);
    types->addWidget(graphBox);
    types->addWidget(lineBox);
    top->addLayout(types);

    m_pGrid = new CMultiplotSetupGrid;
    m_pGrid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(), this, kGridId);
    m_pGrid->setMinimumSize(kGridWidth, kGridHeight);
    top->addWidget(m_pGrid);

    auto* lower = new QHBoxLayout;
    auto* scaleBox = new QGroupBox(QStringLiteral("Graph Scale"));
    auto* scale = new QGridLayout(scaleBox);
    m_pAutoscale = new QCheckBox(QStringLiteral("Autoscale"));
    m_pAutoscale->setObjectName(QString::number(IDC_AUTOSCALE));
    m_pMax = new QComboBox;
    m_pMax->setObjectName(QString::number(IDC_MAX));
    m_pRange = new QComboBox;
    m_pRange->setObjectName(QString::number(IDC_RANGE));
    scale->addWidget(m_pAutoscale, 0, 0, 1, 2);
    scale->addWidget(new QLabel(QStringLiteral("Max. Value")), 1, 0);
    scale->addWidget(m_pMax, 1, 1);
    scale->addWidget(new QLabel(QStringLiteral("Range")), 2, 0);
    scale->addWidget(m_pRange, 2, 1);
    auto* textBox = new QGroupBox(QStringLiteral("Graph Text"));
    auto* text = new QGridLayout(textBox);
    m_pTitle = new QLineEdit;
    m_pTitle->setObjectName(QString::number(IDC_TITLE));
    m_pAxis = new QLineEdit;
    m_pAxis->setObjectName(QString::number(IDC_YAXIS));
    text->addWidget(new QLabel(QStringLiteral("Title")), 0, 0);
    text->addWidget(m_pTitle, 0, 1);
    text->addWidget(new QLabel(QStringLiteral("Y-Axis")), 1, 0);
    text->addWidget(m_pAxis, 1, 1);
    lower->addWidget(scaleBox);
    lower->addWidget(textBox, 1);
    top->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* apply = new QPushButton(QStringLiteral("Apply"));
    ok->setDefault(true);
    for (QPushButton* b : {ok, cancel, apply})
        buttons->addWidget(b);
    top->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
    // The signals used here come from user actions alone. Filling the lists or calling setChecked
    // from code emits neither activated nor clicked, so loading the dialog does not set off these
    // handlers.
    connect(m_pMax, &QComboBox::activated, this, [this] { OnSelchangeMax(); });
    connect(m_pRange, &QComboBox::activated, this, [this] { OnSelchangeRange(); });
    connect(m_pAutoscale, &QCheckBox::clicked, this, [this] { OnAutoscale(); });
    connect(GetRadio(IDC_REVERBERATION), &QRadioButton::clicked, this, [this] { OnReverberation(); });
    connect(GetRadio(IDC_LEVEL), &QRadioButton::clicked, this, [this] { OnLevel(); });
    connect(GetRadio(IDC_THICKNESS), &QRadioButton::clicked, this, [this] { OnThickness(); });
    connect(GetRadio(IDC_PATTERN), &QRadioButton::clicked, this, [this] { OnPattern(); });
}

QRadioButton* CMultiplotSetupDlg::GetRadio(int nId) const
{
    // Each id other than the two graph types is looked up among the line types; one that belongs
    // to no button there gives nullptr.
    QButtonGroup* group = nId == IDC_LEVEL || nId == IDC_REVERBERATION ? m_pGraphType : m_pLineType;
    return qobject_cast<QRadioButton*>(group->button(nId));
}

// Fills the members without touching the controls, so OnInitDialog has to follow before the values
// can be seen.
void CMultiplotSetupDlg::SetValues(const CMultiplotSetupValues& v)
{
    m_pDoc = v.m_pDoc;
    m_nMultiplotGraphType = v.m_nGraphType;
    m_nMultiplotLineType = v.m_nLineType;
    m_bMultiplotAutoScale = v.m_bAutoScale;
    m_dMultiplotMax = v.m_dMax;
    m_dMultiplotRange = v.m_dRange;
    m_sGraphTitle = v.m_sGraphTitle;
    m_sAxisTitle = v.m_sAxisTitle;
    m_aLineColor = v.m_aLineColor;
    m_aLineStyle = v.m_aLineStyle;
    m_aLineSize = v.m_aLineSize;
    // An untitled curve gets its number as title, for example "#3" for k = 2. GetValues returns
    // that text like any other title, so it reaches the caller unless it is edited.
    for (int k = 0; k < kCurves; ++k)
        m_aLineTitle[k] = v.m_aTitle[k].isEmpty() ? QStringLiteral("#%1").arg(k + 1) : v.m_aTitle[k];
}

// Reads the members, not the controls. What the user entered is included only after OnOK has moved
// it into them.
CMultiplotSetupValues CMultiplotSetupDlg::GetValues() const
{
    CMultiplotSetupValues v;
    v.m_pDoc = m_pDoc;
    v.m_nGraphType = m_nMultiplotGraphType;
    v.m_nLineType = m_nMultiplotLineType;
    v.m_bAutoScale = m_bMultiplotAutoScale;
    v.m_dMax = m_dMultiplotMax;
    v.m_dRange = m_dMultiplotRange;
    v.m_sGraphTitle = m_sGraphTitle;
    v.m_sAxisTitle = m_sAxisTitle;
    v.m_aLineColor = m_aLineColor;
    v.m_aLineStyle = m_aLineStyle;
    v.m_aLineSize = m_aLineSize;
    v.m_aTitle = m_aLineTitle;
    return v;
}

// The caller's values are replaced only when the dialog was accepted; after Cancel they are as
// they were, and the result is false.
bool CMultiplotSetupDlg::Run(CMultiplotSetupValues& values)
{
    CMultiplotSetupDlg dlg;
    dlg.SetValues(values);
    // Qt's exec() does not call this function, so it is called by hand, after SetValues, whose
    // members it shows.
    dlg.OnInitDialog();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    values = dlg.GetValues();
    return true;
}

void CMultiplotSetupDlg::OnInitDialog()
{
    DoDataExchange(false);
    CMultiplotSetupGrid& grid = *m_pGrid;
    // The grid is given its own members to work on; edits come back to the dialog only through
    // StoreGrid. They are set before LoadSettings is called on the grid.
    grid.m_aLineColor = m_aLineColor;
    grid.m_aLineTitle = m_aLineTitle;
    grid.m_nMultiplotLineType = m_nMultiplotLineType;
    LoadGridLines();
    grid.LoadSettings();
    // Only the value 1 selects Reverberation or Pattern; any other number shows as Level or
    // Thickness.
    GetRadio(m_nMultiplotGraphType == 1 ? IDC_REVERBERATION : IDC_LEVEL)->setChecked(true);
    GetRadio(m_nMultiplotLineType == 1 ? IDC_PATTERN : IDC_THICKNESS)->setChecked(true);
    UpdateScaleLists();
}

// With bSave false the members go to the controls, with true the other way. It covers the
// autoscale box and the two texts only: OnOK reads the radio buttons, StoreGrid the curve lines,
// and the maximum and range are not read here.
void CMultiplotSetupDlg::DoDataExchange(bool bSave)
{
    if (bSave) {
        m_bMultiplotAutoScale = m_pAutoscale->isChecked();
        m_sGraphTitle = m_pTitle->text();
        m_sAxisTitle = m_pAxis->text();
        return;
    }
    m_pAutoscale->setChecked(m_bMultiplotAutoScale);
    m_pTitle->setText(m_sGraphTitle);
    m_pAxis->setText(m_sAxisTitle);
}

// Passes on only the array the current line type uses. The other one stays in the dialog
// unchanged, so thicknesses are still there after patterns were edited.
void CMultiplotSetupDlg::LoadGridLines()
{
    if (m_nMultiplotLineType == 1)
        m_pGrid->m_aLineStyle = m_aLineStyle;
    else
        m_pGrid->m_aLineSize = m_aLineSize;
}

void CMultiplotSetupDlg::StoreGrid()
{
    // Comes first, so that the arrays copied below are read after the grid has stored its
    // settings.
    m_pGrid->StoreSettings();
    m_aLineColor = m_pGrid->m_aLineColor;
    m_aLineTitle = m_pGrid->m_aLineTitle;
    // Must see the same line type as LoadGridLines did when it filled the grid, or the array that
    // was not edited would be overwritten.
    if (m_nMultiplotLineType == 1)
        m_aLineStyle = m_pGrid->m_aLineStyle;
    else
        m_aLineSize = m_pGrid->m_aLineSize;
}

void CMultiplotSetupDlg::OnOK()
{
    m_nMultiplotGraphType = GetRadio(IDC_REVERBERATION)->isChecked() ? 1 : 0;
    // The line type is set before StoreGrid, which uses it to choose the target array. With
    // Pattern checked it is 1, so m_aLineStyle takes the grid's values and m_aLineSize keeps its
    // own.
    m_nMultiplotLineType = GetRadio(IDC_PATTERN)->isChecked() ? 1 : 0;
    StoreGrid();
    DoDataExchange(true);
    // Closing comes last: exec() then returns Accepted, and Run reads the members that the steps
    // above have filled.
    accept();
}
