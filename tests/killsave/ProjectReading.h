#pragma once
// Project files of the killed-save tests: one read as File > Open reads it, in the test
// process, and one written for a job to import.
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "analysis/app/workspace/core/CProjectIndex.h"
#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/model/document/CVantoraDoc.h"
#include "analysis/model/export/CExcelExport.h"
#include "platform/framework/prompts/CPromptService.h"
#include "tests/analysis/app/NoWindowsHost.h"
#include "tests/support/CScriptedPrompt.h"

namespace vt::killsave {

// What a reading found: the clients of its projects in order, and the lines it said.
struct Reading {
    QStringList projects;
    QString said;
};

inline Reading openAsTheWindowDoes(const QString& path)
{
    auto prompt = std::make_shared<CScriptedPrompt>();
    CPromptService::CScopedForm form(prompt);
    vt::test::NoWindowsHost host;
    CWorkspace workspace(host);
    CVantoraDoc::SetProjectCounter(0);
    Reading r;
    if (workspace.Open(path) == CWorkspace::openDone)
        for (const CVantoraDoc* doc : workspace.Projects().Documents())
            r.projects.append(doc->m_ReportInfo.m_sClient);
    r.said = prompt->Texts().join(QLatin1Char('\n'));
    return r;
}

// A project file of three ISO 3744 projects whose clients are "Source <v> <k>", the data
// file of a job that imports it.
inline void WriteSourceProject(const QString& source, int v)
{
    CProjectIndex index;
    index.m_sTitle = QFileInfo(source).fileName();
    for (int k = 1; k <= 3; ++k) {
        CVantoraDoc doc;
        doc.m_nProjectNo = k;
        doc.m_ReportInfo.m_nStandard = StandardCode::Iso3744_2010;
        doc.m_ReportInfo.m_nEnvCorrType = EnvCorrMethod::RoomAbsorption;
        doc.m_ReportInfo.m_sClient = QStringLiteral("Source %1 %2").arg(v).arg(k);
        doc.m_ReportInfo.m_sTemplate = CExcelExport::TemplateName(doc.m_ReportInfo.m_nStandard, doc.m_ReportInfo.m_nFilter,
                                                                 doc.m_ReportInfo.m_nEnvCorrType);
        ASSERT_TRUE(doc.OnSaveDocument(source + CProjectIndex::SuffixOf(k)));
        index.m_aSuffixes.append(CProjectIndex::SuffixOf(k));
    }
    index.WriteFile(source);
}

} // namespace vt::killsave
