/*
 * Sets up a QPrinter for printing or preview and remembers the user's choice of printer. Choose,
 * Setup and Preview all start from the one record behind Choice(); a confirmed dialog in Choose or
 * Setup writes it back, and a cancelled one leaves it alone. Unattended is asked before any
 * dialog, and Choose then falls back to a PDF file. Callers reach the object through
 * GetPrintDestination, so an installed replacement takes over all of this.
 */
#include "analysis/reports/printing/CPrintDestination.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <memory>

#include "analysis/model/appcontext/IAppContext.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/prompts/CUnattendedPrompt.h"
#include "platform/framework/gui/CPrinterSetupDlg.h"

namespace {
// Not owned: an installed destination must live until another one, or nullptr, is set.
CPrintDestination* g_destination = nullptr;

QPageSize localePaper()
{
    // Only the US system counts as inches here; a locale with the UK imperial system gets A4.
    const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize(inches ? QPageSize::Letter : QPageSize::A4);
}
} // namespace

CPrintDestination* GetPrintDestination()
{
    static CPrintDestination fallback;
    return g_destination ? g_destination : &fallback;
}

CPrintDestination* SetPrintDestination(CPrintDestination* destination)
{
    CPrintDestination* previous = g_destination;
    g_destination = destination;
    return previous;
}

void CPrinterChoice::ApplyTo(QPrinter& printer) const
{
    if (!bChosen)
        return;
    // A named printer that the print system no longer knows leaves everything as it is, paper,
    // colour and duplex included.
    if (!sPrinterName.isEmpty() && QPrinterInfo::printerInfo(sPrinterName).isNull())
        return;
    // An empty name stands for PDF output: format and name are left to the caller, while paper,
    // colour and duplex below still apply.
    if (!sPrinterName.isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(sPrinterName);
    }
    if (pageSize.isValid())
        printer.setPageSize(pageSize);
    printer.setColorMode(colorMode);
    printer.setDuplex(duplex);
}

CPrinterChoice CPrinterChoice::Of(const QPrinter& printer)
{
    CPrinterChoice choice;
    choice.bChosen = true;
    // Any output other than a native printer is stored with an empty name, which Choose reads as
    // the wish for a PDF file.
    choice.sPrinterName = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    choice.pageSize = printer.pageLayout().pageSize();
    choice.colorMode = printer.colorMode();
    choice.duplex = printer.duplex();
    return choice;
}

CPrinterChoice& CPrintDestination::Choice()
{
    static CPrinterChoice choice;
    return choice;
}

bool CPrintDestination::Unattended()
{
    // A job is recognised by the type of the installed prompt form. Without a QApplication no
    // widget can be shown, so that case, or no application object at all, counts as unattended
    // too.
    const bool job = std::dynamic_pointer_cast<CUnattendedPrompt>(CPromptService::Form()) != nullptr;
    return job || !qobject_cast<QApplication*>(QCoreApplication::instance());
}

int CPrintDestination::ExecDialog(QDialog& dialog) { return dialog.exec(); }

void CPrintDestination::SetUpPdf(QPrinter& printer, const QString& sPath)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(sPath);
    const CPrinterChoice& choice = Choice();
    printer.setPageSize(choice.bChosen && choice.pageSize.isValid() ? choice.pageSize : localePaper());
    SetPdfMargins(printer);
}

void CPrintDestination::SetPdfMargins(QPrinter& printer)
{
    // A page without unprintable margins would put the header 0.7 mm below the paper's
    // top and the footer on its bottom edge, which a printer cuts off.
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin), QPageLayout::Millimeter);
}

QString CPrintDestination::NextPdfPath()
{
    const IAppContext* app = GetAppContext();
    QString folder = app ? app->StartDataDir() : QString();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir dir(folder + QStringLiteral("/Prints"));
    // Creates the "Prints" folder itself, with its parents where needed.
    dir.mkpath(QStringLiteral("."));
    // The time is written with dots because Windows file names cannot contain colons.
    const QString stem =
        QStringLiteral("Vantora ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString path = dir.filePath(stem + QStringLiteral(".pdf"));
    // The stem only changes once a second, so a second print within it gets " (2)" and a third "
    // (3)". The name is only found free here; no file is created.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(stem + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

bool CPrintDestination::Choose(QPrinter& printer, bool bDialog, int nMaxPage, CPrintRange* pRange, QWidget* pParent)
{
    const bool job = Unattended();
    const CPrinterChoice& choice = Choice();
    // PDF is used in an unattended job, without any installed printer, or when the last confirmed
    // choice was PDF, which is a choice with an empty name.
    const bool pdf = job || QPrinterInfo::availablePrinters().isEmpty()
                     || (choice.bChosen && choice.sPrinterName.isEmpty());
    if (pdf)
        SetUpPdf(printer, NextPdfPath());
    else
        choice.ApplyTo(printer);
    // A job returns here even when bDialog is set, with the PDF file already set up.
    if (!bDialog || job)
        return true;
    // A page count of 0 still gives the valid range 1 to 1.
    const int last = std::max(1, nMaxPage);
    printer.setFromTo(1, last);
    QPrintDialog dialog(&printer, pParent);
    dialog.setMinMax(1, last);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return false;
    // Written only when the user picked a page range; otherwise pRange keeps the caller's values,
    // so HasRange stays false for a fresh one.
    if (pRange && printer.printRange() == QPrinter::PageRange) {
        pRange->nFrom = printer.fromPage();
        pRange->nTo = printer.toPage();
    }
    // The dialog may have changed the output or the paper, so the PDF margins are set again.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        SetPdfMargins(printer);
    // Reached only after a confirmed dialog; the next print command starts from this.
    Choice() = CPrinterChoice::Of(printer);
    return true;
}

bool CPrintDestination::Setup(QWidget* pParent)
{
    if (Unattended())
        return false;
    CPrinterChoice& choice = Choice();
    // Print Setup: our printer set-up on the printers of the print system.
    const QStringList printers =
        CPrinterSetupDlg::DefaultFirst(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
    CPrinterSetupDlg dialog(printers, true, pParent);
    // A confirmed choice shows its own name, even the empty one for PDF. Otherwise the first
    // printer is shown, and the empty check keeps constFirst from being called on an empty list.
    dialog.SetPrinterName(choice.bChosen || printers.isEmpty() ? choice.sPrinterName : printers.constFirst());
    // The paper is the chosen one, else the default paper of the first printer, else the locale's.
    QPageSize paper = localePaper();
    if (choice.bChosen && choice.pageSize.isValid())
        paper = choice.pageSize;
    else if (!printers.isEmpty())
        paper = QPrinterInfo::printerInfo(printers.constFirst()).defaultPageSize();
    dialog.SetPageSize(paper);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return false;
    // choice refers to the shared record, so this changes it for the program. Colour and duplex
    // are not taken from this dialog and keep their earlier values.
    choice.bChosen = true;
    choice.sPrinterName = dialog.PrinterName();
    choice.pageSize = dialog.PageSize();
    return true;
}

void CPrintDestination::Preview(const std::function<void(QPrinter*)>& paint, QWidget* pParent)
{
    if (Unattended())
        return;
    QPrinter printer(QPrinter::HighResolution);
    Choice().ApplyTo(printer);
    const CPrinterChoice& choice = Choice();
    // The name is empty both for a PDF choice and when nothing has been chosen; either way the
    // preview gets the PDF page.
    if (QPrinterInfo::availablePrinters().isEmpty() || choice.sPrinterName.isEmpty()) {
        printer.setPageSize(choice.bChosen && choice.pageSize.isValid() ? choice.pageSize : localePaper());
        SetPdfMargins(printer);
    }
    QPrintPreviewDialog dialog(&printer, pParent);
    // The dialog asks for the pages whenever it has to build the preview anew, so paint may run
    // several times and must draw the complete output each time.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    ExecDialog(dialog);
}
