#pragma once

#include <cstddef>

// Arrays of this many bytes or more get a mapping of their own.
inline constexpr std::size_t LargeArrayBytes = std::size_t(256) << 10;

// The size from which arrays get a mapping of their own: LargeArrayBytes,
// unless a test lowered it.
std::size_t largeArrayBytes();
// Test seam: lowers the size from which arrays get a mapping of their own,
// so that small inputs reach the large-array paths (the fuzz targets).
// Only before the first array is made: each is freed the way it was made.
void setLargeArrayBytesForTests(std::size_t bytes);

// Memory for a large array in a mapping of its own. A record set's arrays
// come and go whole with each file: freed, such memory goes straight back
// to the system instead of staying with the allocator among other blocks.
// Its contents start as zeros. Throws std::bad_alloc when the
// system has no room.
void* allocateLargeArray(std::size_t bytes);
// For tests of what running out of memory does: from now on, arrays of
// `bytes` or more are refused as if the system had no room (SIZE_MAX: none).
void refuseLargeArraysFrom(std::size_t bytes);
// Gives back what allocateLargeArray(bytes) gave.
void freeLargeArray(void* data, std::size_t bytes) noexcept;

// Gives back the whole pages of an array of `capacity` bytes from `used`
// bytes on, written but no longer needed: the array keeps its room, and a
// page written again is brought in afresh. Only for arrays made by
// allocateLargeArray; others are left as they are.
void releaseArrayPages(void* data, std::size_t used, std::size_t capacity);

// Readies an array that is about to be filled whole: the pages of a large
// array under 2 MiB are brought in by one call to the system instead of a
// fault each, which costs several times as much on a virtual machine.
// Larger arrays are left to the filling, so that the threads filling parts
// of the array share that cost. Only a hint:
// where it is not supported nothing changes.
void populateArray(void* data, std::size_t bytes);
