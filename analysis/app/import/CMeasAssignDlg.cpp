/*
 * Builds the two columns of radio buttons from a choice object and copies the user's answer back
 * into it. The dialog holds the caller's choice by reference and reads it once, in the
 * constructor; accept() is the one place that writes to it. Each button's id in its group is the
 * row number of the choice, which lets both directions work without a translation table.
 */
#include "analysis/app/import/CMeasAssignDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/app/import/CMeasAssignChoice.h"

CMeasAssignDlg::CMeasAssignDlg(CMeasAssignChoice& choice, QWidget* pParent) : QDialog(pParent), m_choice(choice)
{
    setWindowTitle(QStringLiteral("Measurement Assignment"));
    auto* question = new QLabel(QStringLiteral("In which table should the measurement be stored:"), this);
    auto* file = new QLabel(m_choice.GetFileName(), this);
    file->setObjectName(QStringLiteral("1071"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Chn-1"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Table"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Chn-2"), this), 0, 2);
    const QString rows[CMeasAssignChoice::kRows] = {QStringLiteral("Surface data"), QStringLiteral("Workstation"),
                                                    QStringLiteral("Background noise"), m_choice.GetFourthRowText(),
                                                    QStringLiteral("None")};
    // Each column needs its own group: the buttons share one parent, and Qt would otherwise treat
    // them all as one exclusive set, so checking channel 2 would clear channel 1.
    for (int c = 0; c < 2; ++c) {
        m_aGroup[c] = new QButtonGroup(this);
        m_aGroup[c]->setExclusive(true);
    }
    for (int row = 0; row < CMeasAssignChoice::kRows; ++row) {
        grid->addWidget(new QLabel(rows[row], this), row + 1, 1);
        for (int c = 0; c < 2; ++c) {
            auto* radio = new QRadioButton(this);
            // The name is the column's first id plus the row: the fourth row, index 3, is "1017"
            // for channel 1 and "1023" for channel 2.
            radio->setObjectName(QString::number((c == 0 ? kFirstChannel1 : kFirstChannel2) + row));
            radio->setEnabled(m_choice.IsRowEnabled(c + 1, row));
            // A channel without data reports -1, which matches no row, so its column opens with
            // nothing checked.
            radio->setChecked(m_choice.GetCheckedRow(c + 1) == row);
            m_aGroup[c]->addButton(radio, row);
            grid->addWidget(radio, row + 1, c == 0 ? 0 : 2);
        }
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMeasAssignDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(file);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void CMeasAssignDlg::accept()
{
    // checkedId() is -1 while nothing is checked. The rows are stored before the dialog closes, so
    // the caller finds them when exec() returns; Cancel goes to reject() and leaves the choice as
    // it was.
    for (int c = 0; c < 2; ++c)
        if (m_choice.HasChannel(c + 1) && m_aGroup[c]->checkedId() >= 0)
            m_choice.Check(c + 1, m_aGroup[c]->checkedId());
    QDialog::accept();
}
