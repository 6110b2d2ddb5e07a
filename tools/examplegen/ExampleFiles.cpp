/*
 * Produces a set of example files under one folder: a job file for unattended analysis, a Mirelda
 * document and a saved Vantora project. The project is built from the job file read back from
 * disk, so WriteJobFile has to run before WriteProject, and the single measurement files must
 * already lie in the measurement folder. The Mirelda document is only named in the job text; the
 * project imports the single files instead. The writers return false on failure and put the reason
 * into *pError, which they set without a null check and leave alone on success.
 */
#include "tools/examplegen/ExampleFiles.h"

#include <QDir>
#include <QFileInfo>

#include "analysis/app/job/CAutoJobValues.h"
#include "analysis/app/job/CJobImport.h"
#include "analysis/app/shell/application/CVantoraApp.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "control/document/CMireldaDoc.h"
#include "platform/framework/archive/CException.h"
#include "platform/framework/files/CFileException.h"
#include "platform/framework/files/FileWrite.h"
#include "platform/framework/profile/CJobFile.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tools/examplegen/ExampleMeasurements.h"

namespace ExampleFiles {
namespace {

QString pathIn(const QString& sFolder, const char* name) { return QDir(sFolder).filePath(QString::fromLatin1(name)); }

// Joins in two steps, folder/kMeasurementFolder/sName. Both joins only build text, so a missing
// file shows up later, at the import.
QString measurementPath(const QString& sFolder, const QString& sName)
{
    return QDir(pathIn(sFolder, kMeasurementFolder)).filePath(sName);
}

// Turns the exception of a failed write into the bool and message the callers pass on. UTF-8 keeps
// folder names with characters outside Latin-1 intact in the job file.
bool writeText(const QString& sPath, const QString& sText, QString* pError)
{
    try {
        FileWrite::Replace(sPath, sText.toUtf8());
        return true;
    } catch (const CFileException& e) {
        *pError = e.GetErrorMessage();
        return false;
    }
}

// The import and save calls below hand back no result that is checked, so their failure is read
// from the prompt service's job flag. sWhat names the step in the message.
bool noErrorShown(const QString& sWhat, QString* pError)
{
    if (!CPromptService::JobFailed())
        return true;
    *pError = sWhat + QStringLiteral(": an error was reported (see above)");
    return false;
}

} // namespace

QString JobText(const QString& sFolder)
{
    const QString data = pathIn(sFolder, kMireldaDocument);
    const QString reverb = measurementPath(sFolder, QString::fromLatin1(ExampleMeasurements::kReverbFile));
    const QString background = measurementPath(sFolder, QString::fromLatin1(ExampleMeasurements::kBackgroundFile));
    const QString save = QDir(pathIn(sFolder, kJobOutputFolder)).filePath(QString::fromLatin1(kJobProject));
    // The bands are numbers, not hertz: 10^(20/10) = 100 Hz up to 10^(40/10) = 10000 Hz. The four
    // paths go in through one arg() call, which replaces all markers in a single pass; with
    // chained calls, a folder name containing "%2" would itself be filled in.
    return QStringLiteral(
               "; Unattended analysis of the example pump: imports the nine positions of the\n"
               "; Mirelda document, the hall's decay and its background noise into an ISO 3744\n"
               "; project, saves it and exports its results beside it (.vqa.xlsx).\n"
               "; Start it with: bash scripts/run-vantora /AUTO:<this file>\n"
               "[Settings]\n"
               "m_bShowMinimized=1\n"
               "m_nPopupWindow=0\n"
               "m_bLaunchExcel=0\n"
               "m_bBgnCorrection=0\n"
               "m_sDataFile=%1\n"
               "m_sReverbFile=%2\n"
               "m_sBackgroundFile=%3\n"
               "m_sSaveFile=%4\n"
               "[Report]\n"
               "m_nStandard=1\n"
               "m_nFilter=0\n"
               "m_nLowerFreq=20\n"
               "m_nUpperFreq=40\n"
               "m_nEnvCorrType=1\n"
               "m_nShape=3\n"
               "m_dRefBox_l1=1.2\n"
               "m_dRefBox_l2=0.8\n"
               "m_dRefBox_l3=0.9\n"
               "m_dDistance=1.0\n"
               "m_dTestRoom_Length=15.0\n"
               "m_dTestRoom_Width=10.0\n"
               "m_dTestRoom_Height=6.0\n"
               "m_dTemperature=21.5\n"
               "m_dBaroPressure=100.8\n"
               "m_dHumidity=45.0\n"
               "m_sFirm=Acoustics Laboratory North\n"
               "m_sClient=Hydro Pumps Ltd.\n"
               "m_sTestDate=2026-03-10\n"
               "; The test object, the two conditions and the report number, beside their captions.\n"
               "m_sObject=Centrifugal pump P-40 with 7.5 kW motor\n"
               "m_sDescription=On the floor of the test hall, on its own rubber feet\n"
               "m_sDescription2=2900 rpm, 40 m3/h at 3.5 bar, water at 20 degrees C\n"
               "m_sNoOfRep=EX-2026-014\n"
               "m_sRemarks=Remarks: example measurement, made-up levels of a plausible pump in a plausible hall\n")
        .arg(data, reverb, background, save);
}

bool WriteJobFile(const QString& sFolder, QString* pError)
{
    // The job saves its project into this folder, so it is made along with the job file. mkpath
    // also succeeds when the folder is already there, which lets the generator run again.
    const QString output = pathIn(sFolder, kJobOutputFolder);
    if (!QDir().mkpath(output)) {
        *pError = output + QStringLiteral(": the folder cannot be made");
        return false;
    }
    return writeText(pathIn(sFolder, kJobFile), JobText(sFolder), pError);
}

bool WriteMireldaDocument(const QString& sFolder, QString* pError)
{
    const QString path = pathIn(sFolder, kMireldaDocument);
    try {
        mirelda::CMireldaDoc doc;
        doc.OnNewDocument();
        doc.SetPathName(path);
        // Positions count from 1 to kPositions inclusive, as in the import loop of WriteProject.
        for (int p = 1; p <= ExampleMeasurements::kPositions; ++p)
            doc.AddMeasurement(ExampleMeasurements::CtrlData(p));
        doc.SaveToFile(path);
    } catch (const CException& e) {
        *pError = e.GetErrorMessage();
        return false;
    }
    return true;
}

// The project as a user would make it: File > New with the job's report values, the
// instrument's files imported one by one, the report fields the job does not carry
// (date, signature and the project's name) filled in, File > Save.
bool WriteProject(const QString& sFolder, QString* pError)
{
    const QString jobPath = pathIn(sFolder, kJobFile);
    const CJobFile job(jobPath);
    if (!job.IsOpen()) {
        *pError = job.ErrorString();
        return false;
    }
    const CAutoJobValues values = CAutoJobValues::Read(job);

    CVantoraApp app;
    // Takes the report defaults without the wizard.
    app.SetAutoFile(jobPath);
    app.GetSettings().m_sFirm = values.m_sFirm;
    // The captions as a new installation has them; the job fills the texts beside them.
    const CReportInfo labels(true);
    // The captions have to be set before ApplyReport, which adds the job's texts to them, and both
    // before OnFileNew, which makes the project from these defaults.
    app.ReportInfo().m_sObject = labels.m_sObject;
    app.ReportInfo().m_sDescription = labels.m_sDescription;
    app.ReportInfo().m_sDescription2 = labels.m_sDescription2;
    app.ReportInfo().m_sNoOfRep = labels.m_sNoOfRep;
    values.ApplyReport(app.ReportInfo());
    app.OnFileNew();
    const QList<CVantoraDoc*> projects = app.GetProjects();
    // The application object is new, so exactly one project is expected after the command.
    if (projects.size() != 1) {
        *pError = QStringLiteral("File > New made no project");
        return false;
    }
    CVantoraDoc* doc = projects.first();

    // Import takes three paths in fixed order: surface, reverberation, background. A single space
    // fills a slot that has no file in that call.
    const QString blank = QStringLiteral(" ");
    for (int p = 1; p <= ExampleMeasurements::kPositions; ++p)
        CJobImport(app.Workspace(), app.GetSettings(), doc).Import({measurementPath(sFolder, ExampleMeasurements::PositionFile(p)), blank, blank});
    CJobImport(app.Workspace(), app.GetSettings(), doc).Import({blank, measurementPath(sFolder, QString::fromLatin1(ExampleMeasurements::kReverbFile)),
                                 measurementPath(sFolder, QString::fromLatin1(ExampleMeasurements::kBackgroundFile))});
    // Asked once after all the imports, so a failing position does not keep the later ones from
    // being tried.
    if (!noErrorShown(QStringLiteral("import"), pError))
        return false;

    CReportInfo& info = doc->m_ReportInfo;
    info.m_sDate = QStringLiteral("2026-03-12");
    info.m_sSignature = QStringLiteral("J. Weber");
    doc->m_sProjectName = QStringLiteral("Pump P-40");
    info.m_sCaption = doc->m_sProjectName;
    // Recalculates after the fields were set directly on the document, and before it is saved.
    doc->Recalc(CVantoraDoc::HINT_ALL);

    // The path is set first so that the save command has a target.
    app.Workspace().SetProjectPath(pathIn(sFolder, kProject));
    app.OnFileSave();
    if (!noErrorShown(QStringLiteral("save"), pError))
        return false;
    // Existence alone would also be met by a project left from an earlier run; the modified flag
    // shows whether this save went through.
    if (!QFileInfo::exists(app.Workspace().ProjectPath()) || app.IsProjectModified()) {
        *pError = app.Workspace().ProjectPath() + QStringLiteral(": not saved");
        return false;
    }
    return true;
}

} // namespace ExampleFiles
