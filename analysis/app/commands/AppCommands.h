#pragma once
// Command ids of the application's own command map.
#include "platform/framework/archive/WinTypes.h"

constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE_WORKSPACE = 32801;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_MRU_FILE1 = 57616; // to ID_FILE_MRU_FILE1 + 3
constexpr UINT ID_TOOLS_DRIFTEL = 32772;
constexpr UINT ID_TOOLS_MIRELDA = 32775;
constexpr UINT ID_HELP_CONTENTS = 32816;
constexpr UINT ID_APP_ABOUT = 57664;
