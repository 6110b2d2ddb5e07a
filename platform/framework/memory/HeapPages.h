#pragma once
// The C library heap's thresholds for large blocks.
namespace HeapPages {

// Blocks below 32 MB come from the heap, and up to 64 MB stay at its top: the highest
// thresholds glibc sets on its own once a program has freed a block of 32 MB. For a
// program that frees and takes large blocks again and again.
void KeepLargeBlocks();

} // namespace HeapPages
