/*
 * Decides where the output of a print command goes: into a PDF file, to the printer as passed in,
 * or to what the user picks in the print dialog. Choose does the PDF set-up before the dialog, so
 * the dialog starts from it. The installed destination is a plain pointer that is not owned here;
 * it must stay alive until another one replaces it.
 */
#include "analysis/reports/CPrintDestination.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <memory>

#include "analysis/model/IAppContext.h"
#include "platform/framework/CPromptService.h"
#include "platform/framework/CUnattendedPrompt.h"

namespace {
CPrintDestination* g_destination = nullptr;

bool unattended() { return std::dynamic_pointer_cast<CUnattendedPrompt>(CPromptService::Form()) != nullptr; }
bool widgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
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

void CPrintDestination::SetUpPdf(QPrinter& printer, const QString& sPath)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(sPath);
    const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    printer.setPageSize(QPageSize(inches ? QPageSize::Letter : QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString CPrintDestination::NextPdfPath()
{
    const IAppContext* app = GetAppContext();
    QString folder = app ? app->GetDataDir() : QString();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir dir(folder + QStringLiteral("/Prints"));
    dir.mkpath(QStringLiteral("."));
    const QString stem =
        QStringLiteral("Vantora ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString path = dir.filePath(stem + QStringLiteral(".pdf"));
    // Counts up from 2 until the name is free: if the plain name and "(2)" exist, the result ends
    // in "(3).pdf".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(stem + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

bool CPrintDestination::Choose(QPrinter& printer, bool bDialog, int nMaxPage, CPrintRange* pRange, QWidget* pParent)
{
    // A job has nobody to answer a dialog, or no QApplication to show one. It prints into a PDF
    // file even with printers installed, and ignores bDialog.
    const bool job = unattended() || !widgets();
    if (job || QPrinterInfo::availablePrinters().isEmpty())
        SetUpPdf(printer, NextPdfPath());
    if (!bDialog || job)
        return true;
    // At least 1, so a page count of 0 still gives the dialog the valid range 1 to 1.
    const int last = std::max(1, nMaxPage);
    printer.setFromTo(1, last);
    QPrintDialog dialog(&printer, pParent);
    dialog.setMinMax(1, last);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // For any other choice pRange keeps the caller's values; in a fresh CPrintRange the -1 then
    // means no range.
    if (pRange && printer.printRange() == QPrinter::PageRange) {
        pRange->nFrom = printer.fromPage();
        pRange->nTo = printer.toPage();
    }
    // The dialog can change the output format and page layout, so the zero margins are set once
    // more.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return true;
}
