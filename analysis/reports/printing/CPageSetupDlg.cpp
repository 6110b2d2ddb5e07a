/*
 * Shows a CPageSetupForm in widgets and writes it back on OK. The constructor builds the widgets
 * and then has OnInitDialog fill them; accept closes the dialog only after OnOK has read the
 * widgets into a copy of the form, checked it and assigned it back. The form is held by reference,
 * so it must outlive the dialog, and Cancel leaves it as it was. Run is the modal entry, which
 * hands the form to an installed runner instead when there is one.
 */
#include "analysis/reports/printing/CPageSetupDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/gui/CCheckedSpinBox.h"
#include "platform/framework/gui/CDialogUnits.h"

namespace {
// One runner for the whole program, created at the first call; Run and SetRunner both reach it
// through this function.
CPageSetupDlg::Runner& runner()
{
    static CPageSetupDlg::Runner r;
    return r;
}

// A margin field whose arrows step the dialog's stored margin by one, wrapping within 0
// to 50, and show the stored margins in both fields in place of numbers typed and not
// yet taken; typed whole numbers up to 999 are taken and checked at OK, any other text is
// refused when the entry ends.
class WrapSpin : public CCheckedSpinBox {
public:
    WrapSpin(const QString& name, QWidget* parent) : CCheckedSpinBox(parent)
    {
        // Wider than the 0 to 50 that Validate accepts, so that value() can hold a typed 75 and
        // OnOK can answer it with the range message.
        setRange(0, 999);
        SetFieldName(name);
        SetRangeText(QStringLiteral("0 mm to 50 mm"));
    }
    // The stored margin, shown.
    void SetStored(int nValue)
    {
        m_stored = nValue;
        ShowStored();
    }
    // The other margin's field, which an arrow here shows stored too.
    void SetPartner(WrapSpin* pOther) { m_partner = pOther; }
    void stepBy(int steps) override
    {
        // Steps from the stored margin, not from the text: with 12 stored and 20 typed, the up
        // arrow gives 13. A larger step wraps to the end as well, so 45 with +10 gives 0.
        m_stored = CPageSetupForm::Step(m_stored, steps);
        // An arrow shows both stored margins: a number typed into either field and not
        // yet taken goes, as it does in this one.
        if (m_partner)
            m_partner->ShowStored();
        ShowStored();
        selectAll();
    }

protected:
    // Without this the spin box would switch the down arrow off at 0, the minimum of its range,
    // and the wrap from 0 to 50 could not be reached.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    void ShowStored()
    {
        setValue(m_stored);
        lineEdit()->setText(textFromValue(m_stored)); // also when the typed number equals it
    }

    // The margin last loaded or stepped to; typing does not change it.
    int m_stored = 0;
    // Not owned. The constructor links the two fields to each other, and both are children of the
    // same group box.
    WrapSpin* m_partner = nullptr;
};

// Fills edits[0] to edits[2] with the left, center and right edits. The widgets belong to their Qt
// parents; the array only points to them.
QGroupBox* textGroup(const QString& title, QLineEdit* edits[3], QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    const char* labels[3] = {"Left:", "Center: ", "Right: "};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), box), 0, i);
        edits[i] = new QLineEdit(box);
        grid->addWidget(edits[i], 1, i);
    }
    return box;
}
} // namespace

CPageSetupDlg::CPageSetupDlg(CPageSetupForm& form, QWidget* pParent) : QDialog(pParent), m_form(form)
{
    setWindowTitle(QStringLiteral("Page Setup"));
    auto* layout = new QVBoxLayout(this);
    // Each call fills three neighbouring entries from the given index, 0 to 2 here and 3 to 5 for
    // the footer, so the Text enumerators must keep their order left, center, right.
    layout->addWidget(textGroup(QStringLiteral("Header"), &m_aEdits[headerLeft], this));
    layout->addWidget(textGroup(QStringLiteral("Footer"), &m_aEdits[footerLeft], this));

    auto* row = new QHBoxLayout;
    auto* margins = new QGroupBox(QStringLiteral("Page margin"), this);
    auto* mgrid = new QGridLayout(margins);
    auto* top = new WrapSpin(QStringLiteral("Top margin"), margins);
    auto* left = new WrapSpin(QStringLiteral("Left margin"), margins);
    top->SetPartner(left);
    left->SetPartner(top);
    // Kept as plain QSpinBox pointers because WrapSpin is local to this source; OnInitDialog casts
    // them back.
    m_pTop = top;
    m_pLeft = left;
    mgrid->addWidget(new QLabel(QStringLiteral("Top: "), margins), 0, 0);
    mgrid->addWidget(new QLabel(QStringLiteral("Left: "), margins), 0, 2);
    mgrid->addWidget(m_pTop, 1, 0);
    mgrid->addWidget(new QLabel(QStringLiteral("mm"), margins), 1, 1);
    mgrid->addWidget(m_pLeft, 1, 2);
    mgrid->addWidget(new QLabel(QStringLiteral("mm"), margins), 1, 3);
    row->addWidget(margins);

    auto* codes = new QGroupBox(QStringLiteral("Header/Footer legend"), this);
    auto* cgrid = new QGridLayout(codes);
    // These letters must match the cases in CPrintHeader::Expand. The labels have no buddy, so
    // QLabel shows the & as written instead of making a shortcut of it.
    cgrid->addWidget(new QLabel(QStringLiteral("&D: Date"), codes), 0, 0);
    cgrid->addWidget(new QLabel(QStringLiteral("&P: Path"), codes), 1, 0);
    cgrid->addWidget(new QLabel(QStringLiteral("&T: Window title"), codes), 0, 1);
    cgrid->addWidget(new QLabel(QStringLiteral("&V: Vantora version"), codes), 1, 1);
    cgrid->addWidget(new QLabel(QStringLiteral("&F: File"), codes), 0, 2);
    row->addWidget(codes);
    layout->addLayout(row);

    auto* bottom = new QHBoxLayout;
    m_pLegend = new QCheckBox(QStringLiteral("Print legend"), this);
    bottom->addWidget(m_pLegend);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPageSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // Comes after all widgets are built, because it uses every one of them.
    OnInitDialog();
    CDialogUnits::SetSize(*this, 360, 207);
}

// Any field other than fieldTop gives the left spin, fieldNone included.
QSpinBox* CPageSetupDlg::MarginSpin(CPageSetupForm::Field field) const
{
    return field == CPageSetupForm::fieldTop ? m_pTop : m_pLeft;
}

void CPageSetupDlg::OnInitDialog()
{
    const CPageSetup& v = m_form.m_values;
    // The cast holds because the constructor creates both margin fields as WrapSpin. SetStored is
    // needed rather than setValue, or the arrows would step from an old margin.
    static_cast<WrapSpin*>(m_pTop)->SetStored(v.m_nTopMargin);
    static_cast<WrapSpin*>(m_pLeft)->SetStored(v.m_nLeftMargin);
    m_pLegend->setVisible(m_form.m_bOfferLegend);
    m_pLegend->setChecked(v.m_bPrintLegend);
    m_aEdits[headerLeft]->setText(v.m_sHeaderLeft);
    m_aEdits[headerCenter]->setText(v.m_sHeaderCenter);
    m_aEdits[headerRight]->setText(v.m_sHeaderRight);
    m_aEdits[footerLeft]->setText(v.m_sFooterLeft);
    m_aEdits[footerCenter]->setText(v.m_sFooterCenter);
    m_aEdits[footerRight]->setText(v.m_sFooterRight);
}

bool CPageSetupDlg::OnOK()
{
    // Works on a copy, so a refused entry leaves the caller's form untouched; the copy also
    // carries m_bOfferLegend through the final assignment.
    CPageSetupForm values = m_form;
    CPageSetup& v = values.m_values;
    v.m_bPrintLegend = m_pLegend->isChecked();
    v.m_sHeaderLeft = m_aEdits[headerLeft]->text();
    v.m_sHeaderCenter = m_aEdits[headerCenter]->text();
    v.m_sHeaderRight = m_aEdits[headerRight]->text();
    v.m_sFooterLeft = m_aEdits[footerLeft]->text();
    v.m_sFooterCenter = m_aEdits[footerCenter]->text();
    v.m_sFooterRight = m_aEdits[footerRight]->text();
    // Must come before interpretText, which may replace text that is no number with a valid value
    // and so hide the wrong entry.
    if (!CCheckedSpinBox::CheckAll(this))
        return false;
    // Turns text still being edited into the value, so that value() below returns what the user
    // sees.
    m_pTop->interpretText();
    m_pLeft->interpretText();
    v.m_nTopMargin = m_pTop->value();
    v.m_nLeftMargin = m_pLeft->value();
    QString message;
    CPageSetupForm::Field field = CPageSetupForm::fieldNone;
    if (!values.Validate(&message, &field)) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        // Validate has set field to the top or left margin here. With 60 and 70 entered the top
        // one gets the focus, as it is tested first.
        MarginSpin(field)->setFocus();
        MarginSpin(field)->selectAll();
        return false;
    }
    m_form = values;
    return true;
}

void CPageSetupDlg::accept()
{
    if (OnOK())
        QDialog::accept();
}

bool CPageSetupDlg::Run(CPageSetupForm& form, QWidget* pParent)
{
    // The runner's result stands for OK or Cancel; no dialog is created and pParent goes unused.
    if (runner())
        return runner()(form);
    CPageSetupDlg dialog(form, pParent);
    return dialog.exec() == QDialog::Accepted;
}

CPageSetupDlg::Runner CPageSetupDlg::SetRunner(Runner r)
{
    // The old runner is moved out before the new one takes its place, so a caller can keep the
    // result and install it again later.
    Runner previous = std::move(runner());
    runner() = std::move(r);
    return previous;
}
