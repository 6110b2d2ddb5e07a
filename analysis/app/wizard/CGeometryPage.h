#pragma once
// Third page of the new-project wizard, "Geometry Setup": the reference box, d0, the
// radius, distance or cylinder height, the surface area S and "Direct input". The logic
// is CGeometryPageValues; a field goes there when the focus leaves it. Enter in a field
// does nothing.
#include <QWizardPage>

#include "analysis/app/wizard/CGeometryPageValues.h"

class CStandardPageValues;
class CSurfacePageValues;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class CGeometryPage : public QWizardPage {
    Q_OBJECT
public:
    CGeometryPage(const CStandardPageValues& standard, const CSurfacePageValues& surface, QWidget* pParent = nullptr);

    void Activate();
    // Finish: the fields into the values, then the checks.
    bool validatePage() override;
    // Back: the fields into the values, without checks.
    void cleanupPage() override;

    // A number of a field as the user's locale writes it; 2 decimals.
    static QString FieldText(double dValue);

    QLineEdit* L1Edit() const { return m_pL1; }
    QLineEdit* L2Edit() const { return m_pL2; }
    QLineEdit* L3Edit() const { return m_pL3; }
    QLineEdit* D0Edit() const { return m_pD0; }
    QLineEdit* DimensionEdit() const { return m_pDimension; }
    QLineEdit* HeightEdit() const { return m_pHeight; }
    QLineEdit* AreaEdit() const { return m_pArea; }
    QCheckBox* DirectInputBox() const { return m_pDirect; }
    QLabel* DimensionLabel() const { return m_pDimensionLabel; }
    QLabel* HeadLabel() const { return m_pHead; }
    QLabel* ShapeLabel() const { return m_pShape; }
    QGroupBox* ReferenceBox() const { return m_pRefBox; }

    CGeometryPageValues m_values;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    QLineEdit* addEdit();
    // The field's number into *pValue when the user changed its text: a number of the
    // field's range, with the user's separator or '.'; any other text is refused with
    // a message, and the value stays.
    bool readField(QLineEdit* pEdit, double* pValue);
    QString fieldName(const QLineEdit* pEdit) const;
    void readFields();
    void showValues();
    void onReferenceEdited();
    void onD0Edited();
    void onDimensionEdited();
    void onDirectInput();

    const CStandardPageValues& m_standard;
    const CSurfacePageValues& m_surface;
    QLabel* m_pPicture = nullptr;
    QLabel* m_pHead = nullptr;
    QLabel* m_pShape = nullptr;
    QGroupBox* m_pRefBox = nullptr;
    QLineEdit* m_pL1 = nullptr;
    QLineEdit* m_pL2 = nullptr;
    QLineEdit* m_pL3 = nullptr;
    QLineEdit* m_pD0 = nullptr;
    QCheckBox* m_pDirect = nullptr;
    QLabel* m_pDimensionLabel = nullptr;
    QLineEdit* m_pDimension = nullptr;
    QLineEdit* m_pHeight = nullptr;
    QLineEdit* m_pArea = nullptr;
    bool m_bRefused = false; // a field's text was refused since validatePage began
};
