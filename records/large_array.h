#pragma once

#include <cstddef>

// Readies a large array that is about to be filled from its start. Touching
// the arrays of a big record set page by page costs more than reading the
// file, so the array is backed by huge pages wherever they fit, and the
// small pages before the first of them are filled in one step.
// Only a hint to the system: where it is not supported nothing changes.
void PrepareLargeArray(const void* data, std::size_t bytes);

// Readies an array that is about to be filled whole on this thread: every
// page is brought in by one call to the system instead of a fault per page,
// which costs several times as much on a virtual machine. Huge pages
// where they fit, and only a hint, as above.
void PopulateArray(const void* data, std::size_t bytes);
