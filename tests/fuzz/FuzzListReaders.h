#pragma once
// The control program's files of data sets read by every reader the programs use, for
// the targets of the document and the drag-and-drop file.
#include <cstddef>
#include <cstdint>

#include "platform/meastool/CMeasListFile.h"

namespace vt::fuzz {

// Reads the bytes as a file of kind named fileName: from memory (Parse), and from a file
// as the programs do (Read, ReadList as Mirelda opens a document, ReadEach as Vantora
// imports one). They must all refuse with the same failure, or all give the same data
// sets and slots; the two that hand out each data set as it is read see the same ones,
// also before a fault. True with *contents when the file was read.
bool ReadByEveryReader(const uint8_t* data, size_t size, CMeasListFile::Kind kind, const char* fileName,
                       CMeasListFile::Contents* contents);

} // namespace vt::fuzz
