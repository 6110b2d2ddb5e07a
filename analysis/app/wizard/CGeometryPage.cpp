/*
 * Shows the geometry values in edit fields and moves them between those fields and m_values, which
 * does the computing. The edit handlers run the same three steps: readFields takes changed texts
 * into m_values, one CGeometryPageValues call recomputes what depends on them, and showValues
 * writes the result back. Activate must run each time the page is shown, since it fetches shape,
 * standard, lower band and filter from the other two pages. validatePage reads the fields once
 * more before it checks, and m_bRefused tells it whether a text was turned down on the way.
 */
#include "analysis/app/wizard/CGeometryPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "analysis/app/wizard/CStandardPageValues.h"
#include "analysis/app/wizard/CSurfacePageValues.h"
#include "analysis/app/wizard/CSurfacePictures.h"
#include "analysis/model/document/ValueLimits.h"
#include "platform/framework/strings/CNumberText.h"
#include "platform/framework/prompts/CPromptService.h"

// The page keeps references to the other pages' values, so both objects must outlive it; in return
// Activate sees what the user last chose there.
CGeometryPage::CGeometryPage(const CStandardPageValues& standard, const CSurfacePageValues& surface, QWidget* pParent)
    : QWizardPage(pParent), m_standard(standard), m_surface(surface)
{
    setTitle(QStringLiteral("Geometry Setup"));

    auto* surfaceBox = new QGroupBox(QStringLiteral("Surface"), this);
    m_pPicture = new QLabel(surfaceBox);
    m_pHead = new QLabel(QStringLiteral("1 reflecting plane"), surfaceBox);
    m_pShape = new QLabel(QStringLiteral("Hemisphere 1/2"), surfaceBox);
    auto* surfaceLayout = new QVBoxLayout(surfaceBox);
    surfaceLayout->addWidget(m_pPicture);
    surfaceLayout->addWidget(m_pHead);
    surfaceLayout->addWidget(m_pShape);

    m_pRefBox = new QGroupBox(QStringLiteral("Reference box"), this);
    m_pL1 = addEdit();
    m_pL2 = addEdit();
    m_pL3 = addEdit();
    m_pD0 = addEdit();
    auto* refLayout = new QGridLayout(m_pRefBox);
    const char* labels[] = {"L1 (Length):", "L2 (Width):", "L3 (Height):", "d0:"};
    QLineEdit* edits[] = {m_pL1, m_pL2, m_pL3, m_pD0};
    for (int i = 0; i < 4; ++i) {
        refLayout->addWidget(new QLabel(QString::fromLatin1(labels[i]), m_pRefBox), i, 0);
        refLayout->addWidget(edits[i], i, 1);
        refLayout->addWidget(new QLabel(QStringLiteral("m"), m_pRefBox), i, 2);
    }

    m_pDirect = new QCheckBox(QStringLiteral("Direct input"), this);

    auto* dimensionBox = new QGroupBox(QStringLiteral("Dimension"), this);
    m_pDimensionLabel = new QLabel(QStringLiteral("Radius:"), dimensionBox);
    m_pDimension = addEdit();
    m_pHeight = addEdit();
    m_pArea = addEdit();
    auto* dimLayout = new QGridLayout(dimensionBox);
    dimLayout->addWidget(m_pDimensionLabel, 0, 0);
    dimLayout->addWidget(m_pDimension, 0, 1);
    dimLayout->addWidget(new QLabel(QStringLiteral("m"), dimensionBox), 0, 2);
    dimLayout->addWidget(new QLabel(QStringLiteral("Height:"), dimensionBox), 1, 0);
    dimLayout->addWidget(m_pHeight, 1, 1);
    dimLayout->addWidget(new QLabel(QStringLiteral("m"), dimensionBox), 1, 2);
    dimLayout->addWidget(new QLabel(QStringLiteral("Surface area: "), dimensionBox), 2, 0);
    dimLayout->addWidget(m_pArea, 2, 1);
    dimLayout->addWidget(new QLabel(QStringLiteral("m²"), dimensionBox), 2, 2);

    auto* layout = new QGridLayout(this);
    layout->addWidget(surfaceBox, 0, 0);
    layout->addWidget(m_pRefBox, 0, 1);
    layout->addWidget(m_pDirect, 1, 1);
    layout->addWidget(dimensionBox, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);

    // showValues can rewrite the fields and the check box without starting these handlers again:
    // setText does not emit editingFinished, and setChecked does not emit clicked.
    for (QLineEdit* edit : {m_pL1, m_pL2, m_pL3})
        connect(edit, &QLineEdit::editingFinished, this, &CGeometryPage::onReferenceEdited);
    connect(m_pD0, &QLineEdit::editingFinished, this, &CGeometryPage::onD0Edited);
    connect(m_pDimension, &QLineEdit::editingFinished, this, &CGeometryPage::onDimensionEdited);
    connect(m_pHeight, &QLineEdit::editingFinished, this, &CGeometryPage::onDimensionEdited);
    connect(m_pDirect, &QCheckBox::clicked, this, &CGeometryPage::onDirectInput);
}

QLineEdit* CGeometryPage::addEdit()
{
    auto* edit = new QLineEdit(this);
    // No validator: one that drops a typed sign, separator or digit changes the value
    // without a word; readField judges the whole text against the field's range.
    edit->installEventFilter(this);
    return edit;
}

bool CGeometryPage::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // Swallowing the key here keeps it from the line edit, which would emit editingFinished, and
    // from the wizard, where it would press the default button.
    if (pEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(pEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWizardPage::eventFilter(pObject, pEvent);
}

QString CGeometryPage::FieldText(double dValue) { return CNumberText::ToDisplay(dValue, 2); }

bool CGeometryPage::readField(QLineEdit* pEdit, double* pValue)
{
    const QString text = pEdit->text().trimmed();
    // The comparison is with the rounded text: a value of 1.118 shown as 1.12 stays 1.118 until
    // the text differs, so merely leaving a field loses no decimals.
    if (text == FieldText(*pValue))
        return false; // unchanged: keep the value unrounded
    const bool bArea = pEdit == m_pArea;
    const ValueLimits::Range& range =
        ValueLimits::Of(bArea ? ValueLimits::Quantity::Area : ValueLimits::Quantity::Length);
    // An empty field holds no size: it is refused as a number outside the range.
    ValueLimits::TypedValue value = ValueLimits::ReadTyped(text, range, false);
    if (value.kind == ValueLimits::TypedValue::NoValue)
        value.kind = ValueLimits::TypedValue::Outside;
    if (value.Refused()) {
        // Refused: showValues writes the value back into the field.
        m_bRefused = true;
        AfxMessageBox(ValueLimits::FieldRefusal(fieldName(pEdit), text, value, range), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    *pValue = value.value;
    return true;
}

QString CGeometryPage::fieldName(const QLineEdit* pEdit) const
{
    if (pEdit == m_pL1)
        return QStringLiteral("L1 (Length)");
    if (pEdit == m_pL2)
        return QStringLiteral("L2 (Width)");
    if (pEdit == m_pL3)
        return QStringLiteral("L3 (Height)");
    if (pEdit == m_pD0)
        return QStringLiteral("d0");
    // The label follows the shape, and so does the name in the message: "Distance: " becomes
    // "Distance".
    if (pEdit == m_pDimension)
        return m_pDimensionLabel->text().trimmed().remove(QLatin1Char(':'));
    if (pEdit == m_pHeight)
        return QStringLiteral("Height");
    return QStringLiteral("Surface area");
}

// Reads more than the field being left; untouched ones still show what showValues wrote, so
// readField leaves their values alone.
void CGeometryPage::readFields()
{
    CGeometryPageValues& v = m_values;
    readField(m_pL1, &v.m_dL1);
    readField(m_pL2, &v.m_dL2);
    readField(m_pL3, &v.m_dL3);
    readField(m_pD0, &v.m_dD0);
    readField(m_pArea, &v.m_dAreaS);
    // The field stands for the distance or the radius, depending on the shape, so it is read into
    // a copy and SetDimension picks the member. An unchanged text skips that step.
    double dimension = v.Dimension();
    if (readField(m_pDimension, &dimension))
        v.SetDimension(dimension);
    if (CGeometryPageValues::IsCylinder(v.m_nShape))
        readField(m_pHeight, &v.m_dHeight);
}

void CGeometryPage::showValues()
{
    const CGeometryPageValues& v = m_values;
    m_pL1->setText(FieldText(v.m_dL1));
    m_pL2->setText(FieldText(v.m_dL2));
    m_pL3->setText(FieldText(v.m_dL3));
    m_pD0->setText(FieldText(v.m_dD0));
    m_pArea->setText(FieldText(v.m_dAreaS));
    m_pDimension->setText(FieldText(v.Dimension()));
    m_pHeight->setText(FieldText(v.m_dHeight));
    m_pDimensionLabel->setText(v.DimensionLabel());
    m_pDirect->setChecked(v.m_bDirectInput);

    // Direct input swaps the typed and the computed fields: with it d0 and S are open, without it
    // the box sides and the radius or distance. The height also needs a cylinder.
    const bool direct = v.m_bDirectInput;
    m_pD0->setEnabled(direct);
    m_pArea->setEnabled(direct);
    for (QLineEdit* edit : {m_pL1, m_pL2, m_pL3, m_pDimension})
        edit->setEnabled(!direct);
    m_pHeight->setEnabled(v.IsHeightEnabled());
}

void CGeometryPage::Activate()
{
    // Without direct input this proposes the dimensions anew, so a radius or distance typed on an
    // earlier visit is replaced; with it, d0, S and the dimensions stay.
    m_values.Activate(m_surface.m_nShape, m_standard.m_nStandard, m_standard.m_range.m_nLower,
                      m_standard.m_range.m_nFilter);
    m_pRefBox->setVisible(m_values.IsReferenceBoxShown());
    m_pPicture->setPixmap(CSurfacePictures::Picture(m_values.m_nPicture));
    m_pHead->setText(m_values.m_sHead);
    m_pShape->setText(m_values.m_sShapeName);
    showValues();
}

void CGeometryPage::onReferenceEdited()
{
    readFields();
    m_values.UpdateD0();
    showValues();
}

void CGeometryPage::onD0Edited()
{
    readFields();
    // The d0 field is open only with direct input, and there ProposeDimensions returns at once:
    // the typed d0 is kept and nothing else moves.
    m_values.ProposeDimensions();
    showValues();
}

void CGeometryPage::onDimensionEdited()
{
    readFields();
    // Only S is recomputed; UpdateD0 would put the proposal over the dimension just typed.
    m_values.UpdateArea();
    showValues();
}

void CGeometryPage::onDirectInput()
{
    // The texts are taken before the mode changes, since switching direct input off recomputes d0
    // and showValues then rewrites the fields.
    readFields();
    m_values.SetDirectInput(m_pDirect->isChecked());
    showValues();
}

bool CGeometryPage::validatePage()
{
    // The edit handlers can leave the flag set and do not clear it; without this line a refusal
    // already reported would go on blocking the page.
    m_bRefused = false;
    readFields();
    showValues();
    // A refused text keeps the page, with the field's value back in it.
    if (m_bRefused)
        return false;
    const CGeometryPageValues::Check check = m_values.CheckFinish();
    switch (check.kind) {
    case CGeometryPageValues::Check::ok: return true;
    case CGeometryPageValues::Check::refusal: AfxMessageBox(check.sText, MB_OK | MB_ICONEXCLAMATION); return false;
    case CGeometryPageValues::Check::question:
        return AfxMessageBox(check.sText, MB_YESNO | MB_ICONINFORMATION) == IDYES;
    }
    return false;
}

// A refused text still brings its message here, but Back goes ahead and the old value stays.
void CGeometryPage::cleanupPage() { readFields(); }
