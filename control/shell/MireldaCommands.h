/*
 * Gives menus, keys and handlers one common number for each command. CLeftView, for example, ties
 * ID_VIEW_MEASDATA to a handler and to an update function, and its context menu runs and greys the
 * entry by that same number, so two commands must not share one.
 */
#pragma once
// Command ids of Mirelda's menus, toolbar and keys: the framework's standard ids and
// the program's own.
#include "platform/framework/archive/WinTypes.h"

namespace mirelda {

// Framework commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
// The ids from here to ID_FILE_MRU_FILE4 are one unbroken run, 57616 to 57619, with room for four
// recent files.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_FILE4 = 57619;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;

// Mirelda's commands.
constexpr UINT ID_CANCEL_EDIT_SRVR = 32769; // Escape while edited in place
// The program's own ids lie between 32768 (0x8000) and 57343 (0xDFFF); the numbers from 57344 are
// the framework's.
constexpr UINT ID_CONFIG_ASSISTANT = 32773;
constexpr UINT ID_MEASUREMENT_START = 32774;
constexpr UINT ID_NOISE_ON = 32775;
constexpr UINT ID_NOISE_OFF = 32776;
constexpr UINT ID_AUTORANGING = 32777;
constexpr UINT ID_CALIBRATION = 32778;
constexpr UINT ID_CHANNEL_SETUP = 32780;
constexpr UINT ID_MEASUREMENT_SETUP = 32781;
constexpr UINT ID_REVERB_EXTRA_SETUP = 32783;
constexpr UINT ID_MEASUREMENT_MODE = 32785;
constexpr UINT ID_CONNECTION_SETUP = 32787;
constexpr UINT ID_FILE_EXPORT = 32789;
constexpr UINT ID_DISPLAY_DIALOG = 32790;
constexpr UINT ID_VIEW_MEASDATA = 32791;
constexpr UINT ID_REVERB_MODE = 32793;
constexpr UINT ID_EDIT_DELETE_ITEM = 32798;
constexpr UINT ID_AUTO_SAVING = 32800;
constexpr UINT ID_DISCONNECT = 32810;
constexpr UINT ID_BACKGROUND_MODE = 32813;
constexpr UINT ID_RADIO_LINK_TEST = 32815;
constexpr UINT ID_HELP_CONTENTS = 32819;
constexpr UINT ID_SURFACE_MODE = 32820;
constexpr UINT ID_REFSOURCE_MODE = 32821;
constexpr UINT ID_WORKSTATION_MODE = 32822;
constexpr UINT ID_BOOM_SETUP = 32831;
constexpr UINT ID_MUX_SETUP = 32832;

} // namespace mirelda
