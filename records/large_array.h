#pragma once

#include <cstddef>

// Asks the system to back a large array with huge pages. Touching the
// arrays of a big record set page by page costs more than reading the
// file; with huge pages the set fills hundreds of times fewer faults.
// Only a hint: where it is not supported nothing changes.
void AdviseHugePages(const void* data, std::size_t bytes);
