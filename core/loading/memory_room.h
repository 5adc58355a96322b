#pragma once

#include <QtGlobal>
#include <optional>
#include <string_view>

// How much more memory the program can take before a load runs out, from
// what the system tells: the smallest of the memory available, the room
// left under the control group's limit and under the address-space limit.

// Bytes the records of a record file of `fileBytes` take at the least once
// read: a record of the recorder's own form holds about a third of its
// line's bytes (values in 16-bit columns, a time stamp of 4 bytes, its
// share of the summaries). The reader foretells a file's need more nearly
// from its first block, and does not read a file that exceeds the room.
quint64 recordMemoryNeed(qint64 fileBytes);
// Bytes a join of record files of `fileBytes` in all takes at its peak: the
// files are read one by one and copied in, so that the joined records are
// held about twice, and no file's first block is foretold: 1.4 times the
// bytes, room for records of every form.
quint64 joinMemoryNeed(qint64 fileBytes);

// "MemAvailable:" of /proc/meminfo, in bytes.
std::optional<quint64> availableMemoryOf(std::string_view meminfo);
// A control group's memory.max less its memory.current; none for "max".
std::optional<quint64> controlGroupRoomOf(std::string_view limit, std::string_view used);
// "VmSize:" of /proc/self/status, in bytes.
std::optional<quint64> addressSpaceUsedOf(std::string_view status);
// The control group of this process from /proc/self/cgroup (cgroup v2's
// "0::/path" line), or none.
std::optional<std::string_view> controlGroupPathOf(std::string_view cgroups);

// The room now, the smallest of the three that the system tells; none when
// it tells nothing (another system than Linux).
std::optional<quint64> memoryRoomNow();
