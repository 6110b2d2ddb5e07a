// The file commands of the one document: New, Open, Save, Save As, recent files, the
// save question, Print Setup.
#include <QPrinter>
#include <QPrinterInfo>

#include "control/shell/CMainFrame.h"
#include "control/shell/CMireldaApp.h"
#include "control/document/CMireldaDoc.h"
#include "control/shell/ControlStrings.h"
#include "control/shell/IFileDialogs.h"
#include "platform/framework/files/CDialogFolder.h"
#include "platform/framework/prompts/CPromptService.h"
#include "platform/framework/strings/CStringTable.h"
#include "platform/framework/gui/CPrinterSetupDlg.h"

namespace mirelda {

namespace {
const QString kDocFilter = QStringLiteral("Mirelda Files (*.mqd)|*.mqd|All Files (*.*)|*.*|");
} // namespace

bool CMireldaApp::SaveModified()
{
    if (!m_pDoc || !m_pDoc->IsModified())
        return true;
    const QString name = m_pDoc->GetPathName().isEmpty() ? m_pDoc->GetTitle() : m_pDoc->GetPathName();
    switch (AfxMessageBox(CStringTable::Format(IDP_ASK_TO_SAVE, name), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        // The result of the save is the answer for Yes, so a cancelled file dialog or a failed
        // write stops New or Open just as Cancel does, and the unsaved data stays.
        return OnFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CMireldaApp::OnFileNew()
{
    if (!m_pDoc || !SaveModified())
        return;
    m_pDoc->OnNewDocument();
    documentReplaced();
}

void CMireldaApp::OnFileOpen()
{
    if (!m_pFileDialogs)
        return;
    const QString path = m_pFileDialogs->GetOpenFileName(m_pMainFrame.get(), QStringLiteral("Open"), kDocFilter);
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CMireldaApp::OpenDocumentFile(const QString& path)
{
    if (!m_pDoc || !SaveModified())
        return false;
    // A file that cannot be read is reported and leaves the document as it was.
    if (!m_pDoc->OnOpenDocument(path))
        return false;
    // Only a file that was really read reaches the recent files and sets the dialog folder; the
    // frame is then updated for the new contents.
    noteFile(path);
    documentReplaced();
    return true;
}

void CMireldaApp::readRecentFiles()
{
    // Reads through m_pProfile directly, without the fallback in Profile(), so InitInstance must
    // have created the profile first.
    m_RecentFiles.ReadList(*m_pProfile);
    // File dialogs start where the user last opened or saved a document.
    CDialogFolder::NoteFile(m_RecentFiles.At(0));
}

void CMireldaApp::noteFile(const QString& path)
{
    m_RecentFiles.Add(path);
    CDialogFolder::NoteFile(path);
}

// index counts from 0, as the offset from ID_FILE_MRU_FILE1: that command itself gives 0, the next
// one 1.
void CMireldaApp::OnOpenRecentFile(int index)
{
    const QString path = m_RecentFiles.At(index);
    if (path.isEmpty() || !m_pDoc || !SaveModified())
        return;
    if (!m_pDoc->OnOpenDocument(path)) {
        m_RecentFiles.Remove(index);
        return;
    }
    noteFile(path);
    documentReplaced();
}

bool CMireldaApp::OnFileSave() { return doSave(false); }

bool CMireldaApp::OnFileSaveAs() { return doSave(true); }

// Asks for a path when bSaveAs is set or the document has none yet, so a plain Save of a new
// document also opens the dialog. Returns false when the document was not saved, which
// SaveModified relies on.
bool CMireldaApp::doSave(bool bSaveAs)
{
    if (!m_pDoc)
        return false;
    QString path = m_pDoc->GetPathName();
    if (bSaveAs || path.isEmpty()) {
        if (!m_pFileDialogs)
            return false;
        // With the title Data1 and no path the dialog proposes Data1.mqd; a document that has a
        // path proposes that path.
        const QString proposal = path.isEmpty() ? m_pDoc->GetTitle() + QStringLiteral(".mqd") : path;
        path = m_pFileDialogs->GetSaveFileName(m_pMainFrame.get(), QStringLiteral("Save As"), kDocFilter, proposal,
                                               QStringLiteral("mqd"));
        if (path.isEmpty())
            return false;
    }
    if (!m_pDoc->OnSaveDocument(path))
        return false;
    noteFile(path);
    if (m_pMainFrame)
        m_pMainFrame->UpdateCommandUI();
    return true;
}

void CMireldaApp::OnFilePrintSetup()
{
    // The print command asks for a PDF file itself when no printer is installed.
    const QStringList printers =
        CPrinterSetupDlg::DefaultFirst(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
    CPrinterSetupDlg dialog(printers, false, m_pMainFrame.get());
    // The same QPrinter the view gets through SetPrinter, made on the first call, so the choices
    // below hold for later printing in this run.
    QPrinter* printer = Printer();
    dialog.SetPrinterName(printer->printerName());
    dialog.SetPageSize(printer->pageLayout().pageSize());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An empty name is skipped because QPrinter would take it as a switch to PDF output.
    if (!dialog.PrinterName().isEmpty())
        printer->setPrinterName(dialog.PrinterName());
    printer->setPageSize(dialog.PageSize());
}

} // namespace mirelda
