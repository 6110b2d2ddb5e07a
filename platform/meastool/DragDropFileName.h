#pragma once
// The name of the drag-and-drop file in the shared data folder: the control program
// writes the data sets it copies or drags into it, Vantora reads them from there.
inline constexpr const char* kDragDropFileName = "~DragDrop.tmp";
