#pragma once
// String ids of Vantora's application layer and the function that registers its texts
// (the workspace's own ids come with it).
#include <QString>

#include "analysis/app/workspace/core/WorkspaceStrings.h"

// The project template: "\nVantra\nVantora\nVantora Files (*.vqa)\n.vqa\n..." (parts below).
constexpr UINT IDR_VANTORATYPE = 129;
constexpr UINT IDS_CAL_REF_SOURCE = 134;  // "Calibrated reference sound source"
constexpr UINT IDS_WEB_ADDRESS = 265;     // the maker's web address
constexpr UINT IDS_MAIL_ADDRESS = 267;    // the maker's e-mail address

// Texts of the application layer without an id of their own elsewhere.
constexpr UINT IDS_REFSOURCE_MISSING = 0xEF10;
constexpr UINT IDS_REFSOURCE_EDIT_TITLE = 0xEF11;
constexpr UINT IDS_ABOUT_CREDIT = 0xEF14;

// The application's name; the project file's name parts are the workspace's.
inline constexpr const char* kAppName = "Vantora";

// Also registers the workspace's texts.
void RegisterAppStrings();
