#pragma once
// A project file read as File > Open reads it, in the test process.
#include <QStringList>

#include <memory>

#include "analysis/app/workspace/core/CWorkspace.h"
#include "analysis/model/document/CVantoraDoc.h"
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

} // namespace vt::killsave
