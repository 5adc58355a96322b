/*
 * Estimates the bytes a load needs from its file size, and the bytes the program can still take.
 * The parsers work on text handed to them and touch no file; memoryRoomNow() reads the system's
 * files, passes their text through the parsers and folds the answers together with keepSmaller().
 * A source that cannot be read or parsed gives no value and drops out, so it is never mistaken for
 * a room of 0.
 */
#include "loading/memory_room.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace {

// The number after `key` on the line that starts with it, up to the blank
// or unit that follows.
std::optional<quint64> numberAfter(std::string_view text, std::string_view key)
{
    size_t at = 0;
    while (at < text.size()) {
        // A last line without its newline ends at the text's size; `at` then moves past it and the
        // loop stops.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        // The first line that matches decides. An empty key matches the first line, which is how
        // controlGroupRoomOf() reads its bare numbers.
        if (line.starts_with(key)) {
            std::string_view rest = line.substr(key.size());
            const size_t digits = rest.find_first_not_of(" \t");
            if (digits == std::string_view::npos)
                return std::nullopt;
            rest = rest.substr(digits);
            quint64 value = 0;
            const auto [stop, error] =
                std::from_chars(rest.data(), rest.data() + rest.size(), value);
            // A word such as "max" and a number too big for 64 bits both end here as no value.
            if (error != std::errc() || stop == rest.data())
                return std::nullopt;
            return value;
        }
        at = end + 1;
    }
    return std::nullopt;
}

std::optional<quint64> kilobytesAfter(std::string_view text, std::string_view key)
{
    const std::optional<quint64> kilobytes = numberAfter(text, key);
    // Larger values would wrap when multiplied by 1024.
    if (!kilobytes || *kilobytes > std::numeric_limits<quint64>::max() / 1024)
        return std::nullopt;
    return *kilobytes * 1024;
}

std::string contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Files of /proc and /sys tell no size; a few kilobytes hold them.
    return file.read(64 << 10).toStdString();
}

void keepSmaller(std::optional<quint64>& room, std::optional<quint64> other)
{
    // No value means unknown and leaves `room` alone, while a known 0 is kept as the smallest.
    if (other)
        room = room ? std::min(*room, *other) : *other;
}

} // namespace

quint64 recordMemoryNeed(qint64 fileBytes)
{
    return static_cast<quint64>(std::max<qint64>(fileBytes, 0)) / 3;
}

quint64 joinMemoryNeed(qint64 fileBytes)
{
    // Dividing first keeps the product within 64 bits for every file size: 1000 bytes give 200 * 7
    // = 1400.
    return static_cast<quint64>(std::max<qint64>(fileBytes, 0)) / 5 * 7;
}

std::optional<quint64> availableMemoryOf(std::string_view meminfo)
{
    return kilobytesAfter(meminfo, "MemAvailable:");
}

std::optional<quint64> controlGroupRoomOf(std::string_view limit, std::string_view used)
{
    const std::optional<quint64> most = numberAfter(limit, "");
    const std::optional<quint64> taken = numberAfter(used, "");
    if (!most || !taken)
        return std::nullopt;
    // Usage can stand above the limit, where an unsigned difference would wrap to a huge room.
    return *most > *taken ? *most - *taken : 0;
}

std::optional<quint64> addressSpaceUsedOf(std::string_view status)
{
    return kilobytesAfter(status, "VmSize:");
}

std::optional<std::string_view> controlGroupPathOf(std::string_view cgroups)
{
    size_t at = 0;
    while (at < cgroups.size()) {
        const size_t end = std::min(cgroups.find('\n', at), cgroups.size());
        const std::string_view line = cgroups.substr(at, end - at);
        // The result is a view into `cgroups`, so the caller must keep that text alive.
        if (line.starts_with("0::"))
            return line.substr(3);
        at = end + 1;
    }
    return std::nullopt;
}

std::optional<quint64> memoryRoomNow()
{
    std::optional<quint64> room;
#ifdef Q_OS_LINUX
    keepSmaller(room, availableMemoryOf(contentsOf(QStringLiteral("/proc/meminfo"))));

    // Held in a named string because `group` points into it.
    const std::string cgroups = contentsOf(QStringLiteral("/proc/self/cgroup"));
    if (const auto group = controlGroupPathOf(cgroups)) {
        const QString folder = QStringLiteral("/sys/fs/cgroup") +
                               QString::fromUtf8(group->data(), qsizetype(group->size()));
        keepSmaller(room,
                    controlGroupRoomOf(contentsOf(folder + QStringLiteral("/memory.max")),
                                       contentsOf(folder + QStringLiteral("/memory.current"))));
    }

    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        if (const auto used = addressSpaceUsedOf(contentsOf(QStringLiteral("/proc/self/status"))))
            keepSmaller(room, limit.rlim_cur > *used ? limit.rlim_cur - *used : 0);
    }
#endif
    // With no value RecordLoader reads without comparing the need.
    return room;
}
