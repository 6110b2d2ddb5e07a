#pragma once
// String ids of Vantora's application layer and the function that registers its texts.
#include <QString>

#include "platform/framework/strings/FrameworkStrings.h"
#include "platform/framework/archive/WinTypes.h"

// The project template: "\nVantra\nVantora\nVantora Files (*.vqa)\n.vqa\n..." (parts below).
constexpr UINT IDR_VANTORATYPE = 129;
constexpr UINT IDS_CAL_REF_SOURCE = 134;  // "Calibrated reference sound source"
constexpr UINT IDS_WEB_ADDRESS = 265;     // the maker's web address
constexpr UINT IDS_MAIL_ADDRESS = 267;    // the maker's e-mail address

// Texts of the framework's dialogs and prompts as this program words them.
constexpr UINT AFX_IDS_SAVEFILE = 0xEF01;    // title of the save dialog
constexpr UINT AFX_IDS_OPENFILE = 0xEF02;    // title of the open dialog
constexpr UINT AFX_IDS_ALLFILTER = 0xEF03;   // "All Files (*.*)"
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xEF04; // "Save changes to %s?"

// Texts of the application layer without an id of their own elsewhere.
constexpr UINT IDS_REFSOURCE_MISSING = 0xEF10;
constexpr UINT IDS_REFSOURCE_EDIT_TITLE = 0xEF11;
constexpr UINT IDS_ABOUT_CREDIT = 0xEF14;
// After an open: "%s" the project file, then the reasons, one a line.
constexpr UINT IDS_MEMBERS_NOT_OPENED = 0xEF20;
// Before a save replaces a project file that changed on disk: "%s" the project file, then
// what changed, one file a line.
constexpr UINT IDS_PROJECT_FILE_CHANGED = 0xEF26;
// A project file whose projects used up the numbers: "%s" the project file.
constexpr UINT IDS_NO_PROJECT_NUMBER_LEFT = 0xEF2E;

// The application's name and the parts of the project template's document string.
inline constexpr const char* kAppName = "Vantora";
inline constexpr const char* kProjectExtension = ".vqa";
inline constexpr const char* kProjectFilterName = "Vantora Files (*.vqa)";

void RegisterAppStrings();

// "Vantora Files (*.vqa)|*.vqa|All Files (*.*)|*.*|" for the file dialogs.
QString ProjectFileFilter();
