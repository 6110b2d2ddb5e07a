#pragma once
// What the import asks of the workspace tree: the project of the selected item, the
// value of that item and the text of a project's node. The tree bar implements it; the
// unattended job has its own.
#include <QString>

class CVantoraDoc;

class IImportSelection {
public:
    virtual ~IImportSelection() = default;

    // The project the selected item belongs to; nullptr when nothing is selected.
    virtual CVantoraDoc* GetSelectedProject() = 0;
    // The value of the selected item: 122 to 127 for a list's table node; 0 when none.
    virtual int GetSelectedItemValue() = 0;
    // Gives the project's node the text sText.
    virtual void SetProjectText(CVantoraDoc* pDoc, const QString& sText) = 0;
};
