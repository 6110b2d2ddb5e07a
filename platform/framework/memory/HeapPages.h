#pragma once
// The pages of the C library's heap. A long list of small blocks (a project's
// measurements, their texts, times and tree items) takes its memory a page at a time,
// and every new page faults; in huge pages it faults once per 2 MB.
namespace HeapPages {

// Blocks below 32 MB come from the heap, and up to 64 MB stay at its top: the highest
// thresholds glibc sets on its own once a program has freed a block of 32 MB. For a
// program that frees and takes large blocks again and again.
void KeepLargeBlocks();

// Once, at the start of a program that reads long lists: KeepLargeBlocks, the heap grows
// in steps of 32 MB, and what it grows by is taken in huge pages where the system gives
// them, as glibc's own tunable glibc.malloc.hugetlb=1 has it.
void UseHugePages();

// Marks what the heap grew by since the last call for huge pages, while it is still
// untouched. Loops that allocate much call it now and then; it costs next to nothing
// when the heap has not grown, and nothing without UseHugePages.
void AdviseGrown();

} // namespace HeapPages
