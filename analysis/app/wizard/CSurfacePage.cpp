/*
 * Presents the surface shapes as a grid of pictures and radio buttons. Activate takes the current
 * standard from the first page, lets m_values correct the shape, lays out the cells and checks the
 * matching button. Clicks change just the buttons; the shape code is written on leaving, by Next
 * or by Back.
 */
#include "analysis/app/wizard/CSurfacePage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "analysis/app/wizard/CNewProjectSheet.h"
#include "analysis/app/wizard/CStandardPageValues.h"
#include "analysis/app/wizard/CSurfacePictures.h"

// The first page's values are kept by reference, so Activate sees the standard chosen last. They
// must outlive this page.
CSurfacePage::CSurfacePage(const CStandardPageValues& standard, QWidget* pParent)
    : QWizardPage(pParent), m_standard(standard)
{
    setTitle(QStringLiteral("Surface Setup"));
    m_pGroup = new QButtonGroup(this);
    m_pGroup->setExclusive(true);
    auto* layout = new QGridLayout(this);
    for (int c = 0; c < CSurfacePageValues::kColumns; ++c) {
        m_aHeads[c] = new QLabel(this);
        layout->addWidget(m_aHeads[c], 0, c);
    }
    for (int cell = 0; cell < CSurfacePageValues::kCells; ++cell) {
        // Each grid row of cells takes two layout rows below the heads. Cell 5 is row 1, column 2:
        // its picture goes to layout row 3 and its radio button to row 4.
        const int row = cell / CSurfacePageValues::kColumns;
        const int column = cell % CSurfacePageValues::kColumns;
        auto* picture = new QToolButton(this);
        picture->setIconSize(QSize(CSurfacePictures::kWidth, CSurfacePictures::kHeight));
        picture->setFocusPolicy(Qt::StrongFocus);
        auto* radio = new QRadioButton(this);
        m_pGroup->addButton(radio, cell);
        m_aPictures[cell] = picture;
        m_aRadios[cell] = radio;
        layout->addWidget(picture, 1 + 2 * row, column);
        layout->addWidget(radio, 2 + 2 * row, column);
        // Checking the radio button from code does not emit its clicked signal, so the two
        // connections do not call each other.
        connect(picture, &QToolButton::clicked, radio, [radio] { radio->setChecked(true); });
        connect(radio, &QRadioButton::clicked, picture, [picture] { picture->setFocus(); });
    }
    layout->setRowStretch(7, 1);
}

void CSurfacePage::Activate()
{
    // Has to come before the button is checked below: it replaces a shape the standard does not
    // offer, so CellOfShape leads to a visible cell.
    m_values.Activate(m_standard.m_nStandard);
    const auto layout = CSurfacePageValues::LayoutOf(m_standard.m_nStandard);
    for (int c = 0; c < CSurfacePageValues::kColumns; ++c) {
        m_aHeads[c]->setText(layout.aHeads[c]);
        m_aHeads[c]->setVisible(!layout.aHeads[c].isEmpty());
    }
    for (int cell = 0; cell < CSurfacePageValues::kCells; ++cell) {
        m_aPictures[cell]->setIcon(QIcon(CSurfacePictures::Picture(layout.aPictures[cell])));
        m_aRadios[cell]->setText(layout.aTexts[cell]);
        m_aPictures[cell]->setVisible(layout.aVisible[cell]);
        m_aRadios[cell]->setVisible(layout.aVisible[cell]);
    }
    m_aRadios[CSurfacePageValues::CellOfShape(m_values.m_nShape)]->setChecked(true);
    // Once the page is on screen, as a posted message would.
    QTimer::singleShot(0, this, &CSurfacePage::focusShape);
}

void CSurfacePage::focusShape()
{
    // Next pressed again before this ran: the focus stays on the page now shown, not on
    // a picture out of sight, where typed keys would go nowhere.
    if (!isVisible())
        return;
    const int cell = CSurfacePageValues::CellOfShape(m_values.m_nShape);
    m_aRadios[cell]->setChecked(true);
    m_aPictures[cell]->setFocus();
}

int CSurfacePage::nextId() const { return CNewProjectSheet::pageGeometry; }

int CSurfacePage::CheckedCell() const { return m_pGroup->checkedId(); }

bool CSurfacePage::validatePage()
{
    m_values.OnLeave(m_standard.m_nStandard, CheckedCell());
    return true;
}

// QWizard calls this on Back, where validatePage does not run; without it the choice would be lost
// when the page is shown again.
void CSurfacePage::cleanupPage() { m_values.OnLeave(m_standard.m_nStandard, CheckedCell()); }
