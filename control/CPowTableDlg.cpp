/*
 * Builds the whole window in the constructor: it collects the spectra as columns, picks the bands
 * worth a row, fills the table and lays it out under a heading. The table is filled once from the
 * data set, and no reference to the data set is kept.
 */
#include "control/CPowTableDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "control/BandTables.h"
#include "platform/meastool/QMeasCtrlData.h"

CPowTableDlg::CPowTableDlg(const QMeasCtrlData& data, QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(data.GetTitle());
    const CMeasSetup setup = data.GetMeasSetup();
    const bool level = setup.IsLevel();
    // Levels are shown with one decimal, times in seconds with two.
    const int decimals = level ? 1 : 2;

    struct Column {
        QString heading;
        QSpectrum spectrum;
    };
    // Up to four columns: two for each active channel. Without an active channel the list stays
    // empty, and so do the bands and the table's rows.
    QList<Column> columns;
    for (int ch = 1; ch <= 2; ++ch) {
        if (!setup.IsChannelActivated(ch))
            continue;
        const QString suffix = QStringLiteral(" CH%1").arg(ch);
        if (level) {
            columns.append({QStringLiteral("Leq") + suffix, data.GetSpecLeq(ch)});
            columns.append({QStringLiteral("Max") + suffix, data.GetSpecMax(ch)});
        } else {
            columns.append({QStringLiteral("Primary") + suffix, data.GetSpecPrim(ch)});
            columns.append({QStringLiteral("Secondary") + suffix, data.GetSpecSec(ch)});
        }
    }
    // Maps table rows to band indices, leaving out bands without a value in any column. If only
    // bands 3 and 5 have values, bands is {3, 5} and row 1 shows band 5.
    QList<int> bands;
    for (int b = 0; b < kNumBandsCtrl; ++b) {
        for (const Column& c : columns) {
            if (c.spectrum.HasValue(b)) {
                bands.append(b);
                // One value is enough; going on would list the band once per column.
                break;
            }
        }
    }
    // The additional column at the left holds the band labels, which is why spectrum col goes into
    // table column col + 1 below.
    m_pTable = new QTableWidget(int(bands.size()), int(columns.size()) + 1, this);
    QStringList headings{level ? QStringLiteral("Hz / dB") : QStringLiteral("Hz / s")};
    for (const Column& c : columns)
        headings.append(c.heading);
    m_pTable->setHorizontalHeaderLabels(headings);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < bands.size(); ++row) {
        m_pTable->setItem(row, 0, new QTableWidgetItem(BandLabelCtrl(bands[row])));
        for (int col = 0; col < columns.size(); ++col) {
            auto* cell = new QTableWidgetItem(columns[col].spectrum.GetSpecLineStr(bands[row], decimals));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of its items, so they are not deleted here.
            m_pTable->setItem(row, col + 1, cell);
        }
    }

    auto* layout = new QVBoxLayout(this);
    QString head = DateToStr(data.GetTime(), true);
    for (const QString& line : data.GetEquipmentArray())
        head += QLatin1Char('\n') + line;
    layout->addWidget(new QLabel(head, this));
    layout->addWidget(m_pTable);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so the box emits rejected and not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 560);
}
