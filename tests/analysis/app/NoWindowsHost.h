#pragma once
// A workspace without windows: a job's or a child process's, which shows nothing.
#include "analysis/app/workspace/core/IWorkspaceHost.h"

namespace vt::test {

class NoWindowsHost : public IWorkspaceHost {
public:
    void ShowTitleCaption(const QString&) override {}
    void SetTreeRootText(const QString&) override {}
    void ClearTree() override {}
    IWorkspaceTree* GetWorkspaceTree() const override { return nullptr; }
    bool HasWindows() const override { return false; }
    void AddToRecentFileList(const QString&) override {}
};

} // namespace vt::test
