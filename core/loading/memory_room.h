#pragma once

#include <QtGlobal>
#include <optional>
#include <string_view>

// How much more memory the program can take before a load runs out, from
// what the system tells: the smallest of the memory available, the room
// left under the control group's limit and under the address-space limit.

// Bytes the records of a record file of `fileBytes` take once read: each
// record holds about 1.4 times its line's bytes (values, time stamp,
// label and summaries).
quint64 recordMemoryNeed(qint64 fileBytes);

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
