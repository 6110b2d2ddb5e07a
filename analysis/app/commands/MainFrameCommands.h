#pragma once
// Command ids of the main frame's menu, toolbar, keys and tree bar, besides those of the
// application (AppCommands.h) and of the views (ViewCommands.h). The shell and the
// workspace tree bar, which routes and shows them too, both take them from here.
#include "analysis/app/commands/AppCommands.h"
#include "analysis/reports/ViewCommands.h"

constexpr UINT ID_ESCAPE = 32768;
constexpr UINT ID_VIEW_TREEBAR = 32771; // also the tree bar's control id
constexpr UINT ID_CORRECTIONS_SETUP = 32783;
constexpr UINT ID_OPTIONS = 32784;
constexpr UINT ID_FILE_IMPORT = 32786;
constexpr UINT ID_FILE_EXPORT = 32809;
constexpr UINT ID_OPEN_WINDOW = 32814;
constexpr UINT ID_RENAME = 32815;
constexpr UINT ID_HIDDEN_TOOL = 32818; // Ctrl+Alt+F8, Ctrl+Shift+F8
constexpr UINT ID_FREQ_RANGE = 32824;
constexpr UINT ID_REF_SOURCE_THIRD = 32825;
constexpr UINT ID_REF_SOURCE_OCTAVE = 32826;
constexpr UINT ID_FILE_EXPORT_ALL = 32827;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
