#pragma once

#include <string_view>
#include <type_traits>

// Reading the bytes of a mapped file that another process cut short since
// it was mapped raises SIGBUS on the pages past the file's new end. While
// GuardMappedRead() runs its work on this thread, such a fault on the
// guarded bytes makes it return false instead of ending the program; a
// SIGBUS anywhere else acts as it would without the guard.
//
// The fault leaves the work where it stood, so the work must be plain
// reading and writing: no object between the guard and the fault may need
// its destructor run, no lock may be held.
bool GuardMappedRead(std::string_view bytes, void (*work)(void*), void* context);

template <typename Work> bool GuardMappedRead(std::string_view bytes, Work& work)
{
    using Plain = std::remove_reference_t<Work>;
    return GuardMappedRead(
        bytes, [](void* context) { (*static_cast<Plain*>(context))(); },
        const_cast<void*>(static_cast<const void*>(&work)));
}
