// A control-program document (.mqd) or drag-and-drop file imported into a new project,
// as File > Import and a drop hand it over (CImportDispatcher::ImportFiles): the first
// byte picks the project (ISO 3744 in 1/3 octaves or in octaves, ISO 3741, a comparison)
// and the file's kind, the conversion to octaves is agreed to. Every project an import
// builds is stored as a member and read back to the same project: a project that does
// not open again loses its measurements at the next open.
#include <QFile>

#include "analysis/app/import/CImportDispatcher.h"
#include "analysis/app/import/IImportSelection.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/model/appcontext/CAppSettings.h"
#include "platform/framework/archive/CArchive.h"
#include "platform/framework/archive/CException.h"
#include "tests/analysis/app/NoWindowsHost.h"
#include "tests/fuzz/FuzzArchive.h"
#include "tests/fuzz/FuzzPaste.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class ImportSelection : public IImportSelection {
public:
    explicit ImportSelection(CVantoraDoc* pDoc) : m_pDoc(pDoc) {}
    CVantoraDoc* GetSelectedProject() override { return m_pDoc; }
    int GetSelectedItemValue() override { return 0; }
    void SetProjectText(CVantoraDoc*, const QString&) override {}

private:
    CVantoraDoc* m_pDoc;
};

struct Project {
    int standard;
    int filter;
    int lower;
    int upper;
};
constexpr Project kProjects[] = {{1, 0, 20, 40}, {1, 1, 5, 14}, {3, 0, 17, 40}, {20, 0, 13, 43}};

} // namespace

VT_FUZZ_TARGET(import)
{
    if (size < 1)
        return 0;
    vt::fuzz::PasteContextOnce();
    static vt::fuzz::PasteTree tree;
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm answers(prompt);
    for (int i = 0; i < 4; ++i)
        prompt->QueueAnswer(IDYES);

    const Project& p = kProjects[data[0] % 4];
    const bool bDragDrop = data[0] / 4 % 2 == 1;
    CVantoraDoc::SetProjectCounter(0);
    CVantoraDoc doc;
    doc.m_ReportInfo.m_nStandard = StandardCode::FromStored(p.standard);
    doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
    doc.m_ReportInfo.m_nFilter = BandScale::FromStored(p.filter);
    doc.m_ReportInfo.m_nLowerFreq = p.lower;
    doc.m_ReportInfo.m_nUpperFreq = p.upper;
    doc.m_pTree = &tree;
    doc.NewProject();

    const QString path = vt::fuzz::ScratchFile(bDragDrop ? "~DragDrop.tmp" : "fuzz.mqd", data + 1, size - 1);
    vt::test::NoWindowsHost host;
    CWorkspace workspace(host);
    CAppSettings settings;
    ImportSelection selection(&doc);
    CImportDispatcher(workspace, settings, selection).ImportFiles({path});

    // Stored, the project reads back to itself; its member opens again.
    QByteArray bytes;
    try {
        bytes = vt::fuzz::Stored(doc);
    } catch (const CException& e) {
        std::fprintf(stderr, "an imported project is not stored: %s\n", qPrintable(e.GetErrorMessage()));
        VT_FUZZ_CHECK(false);
    }
    CVantoraDoc back;
    try {
        CArchive in(bytes, QStringLiteral("fuzz.vqa.001"));
        back.Serialize(in);
        VT_FUZZ_CHECK(in.atEnd());
    } catch (const CException& e) {
        std::fprintf(stderr, "an imported project does not read back: %s\n", qPrintable(e.GetErrorMessage()));
        VT_FUZZ_CHECK(false);
    }
    VT_FUZZ_CHECK(vt::fuzz::Stored(back) == bytes);
    const QString member = vt::fuzz::ScratchPath("fuzz.vqa.001");
    doc.SaveToFile(member);
    CVantoraDoc opened;
    opened.LoadFromFile(member);
    VT_FUZZ_CHECK(vt::fuzz::Stored(opened) == bytes);
    return 0;
}
