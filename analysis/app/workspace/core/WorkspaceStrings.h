#pragma once
// String ids of the workspace's prompts and file dialogs, the project file's name parts,
// and the function that registers their texts.
#include <QString>

#include "platform/framework/strings/FrameworkStrings.h"
#include "platform/framework/archive/WinTypes.h"

// Texts of the framework's dialogs and prompts as this program words them.
constexpr UINT AFX_IDS_SAVEFILE = 0xEF01;    // title of the save dialog
constexpr UINT AFX_IDS_OPENFILE = 0xEF02;    // title of the open dialog
constexpr UINT AFX_IDS_ALLFILTER = 0xEF03;   // "All Files (*.*)"
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xEF04; // "Save changes to %s?"

// After an open: "%s" the project file, then the reasons, one a line.
constexpr UINT IDS_MEMBERS_NOT_OPENED = 0xEF20;
// Before a save replaces a project file that changed on disk: "%s" the project file, then
// what changed, one file a line.
constexpr UINT IDS_PROJECT_FILE_CHANGED = 0xEF26;
// Before a project file is read or saved, a save of it that was killed before it ended:
// "%s" the project file, for the record also the record's path and why it was not used.
constexpr UINT IDS_SAVE_COMPLETED = 0xEF27;
constexpr UINT IDS_SAVE_UNDONE = 0xEF28;
constexpr UINT IDS_SAVE_RECORD_UNUSABLE = 0xEF2A;
constexpr UINT IDS_SAVE_RECORD_BUSY = 0xEF2B;
constexpr UINT IDS_SAVE_RECORD_IN_THE_WAY = 0xEF2C;
// A project file whose projects used up the numbers: "%s" the project file.
constexpr UINT IDS_NO_PROJECT_NUMBER_LEFT = 0xEF2E;

// The parts of the project template's document string that name the project file.
inline constexpr const char* kProjectExtension = ".vqa";
inline constexpr const char* kProjectFilterName = "Vantora Files (*.vqa)";

void RegisterWorkspaceStrings();

// "Vantora Files (*.vqa)|*.vqa|All Files (*.*)|*.*|" for the file dialogs.
QString ProjectFileFilter();
