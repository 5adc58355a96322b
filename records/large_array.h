#pragma once

#include <cstddef>

// Readies a large array that is about to be filled from its start. Touching
// the arrays of a big record set page by page costs more than reading the
// file, so the array is backed by huge pages wherever they fit, and the
// small pages before the first of them are filled in one step.
// Only a hint to the system: where it is not supported nothing changes.
void PrepareLargeArray(const void* data, std::size_t bytes);

// Brings the pages of a large array into memory, ready for writing, now
// rather than one fault at a time as it fills: run on several threads for
// stretches of one array, the system clears the fresh pages side by side.
// Only a hint to the system, like the above.
void TouchLargeArray(const void* data, std::size_t bytes);
