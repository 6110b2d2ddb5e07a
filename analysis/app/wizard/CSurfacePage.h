#pragma once
// Second page of the new-project wizard, "Surface Setup": the shape of the measurement
// surface, chosen by its picture or its radio button in a grid of three rows (box,
// hemisphere, cylinder) by three columns (1, 2, 3 reflecting planes). It offers what
// the standard of the first page allows; the logic is CSurfacePageValues.
#include <QWizardPage>

#include "analysis/app/wizard/CSurfacePageValues.h"

class CStandardPageValues;
class QButtonGroup;
class QLabel;
class QRadioButton;
class QToolButton;

class CSurfacePage : public QWizardPage {
    Q_OBJECT
public:
    CSurfacePage(const CStandardPageValues& standard, QWidget* pParent = nullptr);

    void Activate();
    int nextId() const override;
    // Next and Back: the checked button into the shape code.
    bool validatePage() override;
    void cleanupPage() override;

    QToolButton* Picture(int nCell) const { return m_aPictures[nCell]; }
    QRadioButton* Radio(int nCell) const { return m_aRadios[nCell]; }
    QLabel* Head(int nColumn) const { return m_aHeads[nColumn]; }
    // The checked cell, -1 for none.
    int CheckedCell() const;

    CSurfacePageValues m_values;

private:
    // Checks the button of the shape again and gives its picture the focus.
    void focusShape();

    const CStandardPageValues& m_standard;
    QToolButton* m_aPictures[CSurfacePageValues::kCells] = {};
    QRadioButton* m_aRadios[CSurfacePageValues::kCells] = {};
    QLabel* m_aHeads[CSurfacePageValues::kColumns] = {};
    QButtonGroup* m_pGroup = nullptr;
};
