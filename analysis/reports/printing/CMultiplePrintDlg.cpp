/*
 * Lets the user tick reports and tables and hands the choice back as a bit mask. One table ties
 * each box position to its label and window number, and the same position is the bit in the mask.
 * Run loads the caller's mask, ticks the boxes and copies the result back on OK; an installed
 * runner replaces the dialog altogether.
 */
#include "analysis/reports/printing/CMultiplePrintDlg.h"
#include "platform/framework/gui/CDialogUnits.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
struct Box {
    const char* label;
    UINT window;
};
// Moving a row changes what an existing mask selects. Reverberation, at index 10, is bit value
// 1024, although its window 124 is numbered below the 125 at index 8.
constexpr Box kBoxTable[CMultiplePrintDlg::kBoxes] = {
    {"Test report", 102},
    {"Result table", 103},
    {"K1 - Background noise correction table", 105},
    {"K1(RSS) - Background noise correction table", 108},
    {"K2 - Environmental correction table", 106},
    {"DI* - Apparent Directivity index table", 107},
    {"Surface data", 122},
    {"Reference source", 123},
    {"Background noise", 125},
    {"Workstation", 126},
    {"Reverberation", 124},
    {"Multiplot", 127},
};

CMultiplePrintDlg::Runner& runnerMultiplePrintDlg()
{
    // Created on first use and empty until SetRunner fills it; empty means that the real dialog is
    // shown.
    static CMultiplePrintDlg::Runner r;
    return r;
}
} // namespace

// The index is not checked: nBox must be 0 to 11, here and in BoxWindow.
QString CMultiplePrintDlg::BoxLabel(int nBox) { return QString::fromLatin1(kBoxTable[nBox].label); }

UINT CMultiplePrintDlg::BoxWindow(int nBox) { return kBoxTable[nBox].window; }

CMultiplePrintDlg::CMultiplePrintDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Multiple Print"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The selected report or table of each project will be printed out."), this));
    auto* group = new QGroupBox(QStringLiteral("Select the report/table"), this);
    auto* boxes = new QVBoxLayout(group);
    for (int n = 0; n < kBoxes; ++n) {
        m_aBoxes[n] = new QCheckBox(BoxLabel(n), group);
        boxes->addWidget(m_aBoxes[n]);
    }
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes through the override, which collects the ticks before closing. Cancel goes straight
    // to reject and leaves m_nSelection as it was.
    connect(buttons, &QDialogButtonBox::accepted, this, &CMultiplePrintDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    CDialogUnits::SetSize(*this, 225, 254);
}

void CMultiplePrintDlg::OnInitDialog()
{
    // A mask of 2049 (1 + 2048) ticks box 0 and box 11 and unticks the others.
    for (int n = 0; n < kBoxes; ++n)
        m_aBoxes[n]->setChecked((m_nSelection >> n) & 1);
}

void CMultiplePrintDlg::OnOK()
{
    // Built from zero, so bits above 11 in the earlier mask are dropped.
    int selection = 0;
    for (int n = 0; n < kBoxes; ++n)
        if (m_aBoxes[n]->isChecked())
            selection |= 1 << n;
    m_nSelection = selection;
}

void CMultiplePrintDlg::accept()
{
    OnOK();
    QDialog::accept();
}

bool CMultiplePrintDlg::Run(int* pSelection, QWidget* pParent)
{
    if (runnerMultiplePrintDlg())
        return runnerMultiplePrintDlg()(pSelection);
    CMultiplePrintDlg dialog(pParent);
    dialog.m_nSelection = *pSelection;
    // Has to follow the assignment of the mask, which it reads to tick the boxes.
    dialog.OnInitDialog();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *pSelection = dialog.m_nSelection;
    return true;
}

CMultiplePrintDlg::Runner CMultiplePrintDlg::SetRunner(Runner r)
{
    Runner previous = std::move(runnerMultiplePrintDlg());
    runnerMultiplePrintDlg() = std::move(r);
    return previous;
}
