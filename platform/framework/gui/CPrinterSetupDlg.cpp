/*
 * The dialog keeps its whole state in two combo boxes, whose items carry a visible text and
 * separate data. The setters select an item by its data and the getters read the data of the
 * current item, so the shown names can change without touching the callers. Setters are meant to
 * be called before the dialog runs; the getters work at any time.
 */
#include "platform/framework/gui/CPrinterSetupDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/framework/gui/CDialogUnits.h"

namespace {
const QString kPdfName = QStringLiteral("PDF file");

const QPageSize::PageSizeId kPapers[] = {QPageSize::A4,     QPageSize::A3,    QPageSize::A5,
                                         QPageSize::Letter, QPageSize::Legal, QPageSize::Executive};
} // namespace

CPrinterSetupDlg::CPrinterSetupDlg(const QStringList& printers, bool bPdfAfterPrinters, QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(QStringLiteral("Print Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Printer"), this);
    auto* form = new QFormLayout(group);
    m_pPrinter = new QComboBox(group);
    m_pPrinter->setObjectName(QStringLiteral("printer"));
    for (const QString& name : printers)
        m_pPrinter->addItem(name, name);
    // The empty string stored here is what PrinterName returns for PDF output. With no printers
    // this is the only item, so the box is never empty.
    if (printers.isEmpty() || bPdfAfterPrinters)
        m_pPrinter->addItem(kPdfName, QString());
    form->addRow(QStringLiteral("&Name:"), m_pPrinter);
    layout->addWidget(group);

    auto* paperGroup = new QGroupBox(QStringLiteral("Paper"), this);
    auto* paperForm = new QFormLayout(paperGroup);
    m_pPaper = new QComboBox(paperGroup);
    m_pPaper->setObjectName(QStringLiteral("paper"));
    for (QPageSize::PageSizeId id : kPapers)
        m_pPaper->addItem(QPageSize::name(id), int(id));
    paperForm->addRow(QStringLiteral("Si&ze:"), m_pPaper);
    layout->addWidget(paperGroup);
    layout->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    CDialogUnits::SetSize(*this, 263, 120);
}

QStringList CPrinterSetupDlg::DefaultFirst(QStringList printers, const QString& sDefault)
{
    // A default that is not in the list is not added, and repeated ones shrink to one: B, A, A
    // with default A gives A, B.
    if (printers.removeAll(sDefault) > 0)
        printers.prepend(sDefault);
    return printers;
}

void CPrinterSetupDlg::SetPrinterName(const QString& sName)
{
    const int index = m_pPrinter->findData(sName);
    // An unknown name selects the first item.
    m_pPrinter->setCurrentIndex(index >= 0 ? index : 0);
}

QString CPrinterSetupDlg::PrinterName() const { return m_pPrinter->currentData().toString(); }

void CPrinterSetupDlg::SetPageSize(const QPageSize& size)
{
    // An invalid size leaves the current choice as it was.
    if (!size.isValid())
        return;
    int index = m_pPaper->findData(int(size.id()));
    if (index < 0) {
        // A paper of the printer's own: offered as it is.
        m_pPaper->addItem(size.name(), int(size.id()));
        // The whole size goes into a second data role, because an id alone cannot give back the
        // dimensions of a custom paper.
        m_pPaper->setItemData(m_pPaper->count() - 1, QVariant::fromValue(size), Qt::UserRole + 1);
        index = m_pPaper->count() - 1;
    }
    m_pPaper->setCurrentIndex(index);
}

QPageSize CPrinterSetupDlg::PageSize() const
{
    // Papers from kPapers have nothing in this role, so they fall through and are rebuilt from
    // their id.
    const QVariant own = m_pPaper->currentData(Qt::UserRole + 1);
    if (own.canConvert<QPageSize>() && own.value<QPageSize>().isValid())
        return own.value<QPageSize>();
    return QPageSize(QPageSize::PageSizeId(m_pPaper->currentData().toInt()));
}
