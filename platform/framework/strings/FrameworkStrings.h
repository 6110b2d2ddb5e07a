#pragma once
// String ids of the framework itself. Each layer keeps its ids in one header like this
// and registers its texts with CStringTable at start-up (see CStringTable.h).
#include "platform/framework/archive/WinTypes.h"

// The program's name; registered by each program ("Vantora", "Mirelda").
constexpr UINT AFX_IDS_APP_TITLE = 57344;
// The name of a document that has no name yet; built into the table.
constexpr UINT AFX_IDS_UNTITLED = 57345;
