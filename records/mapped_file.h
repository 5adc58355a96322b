#pragma once

#include <QString>
#include <string_view>

// A regular file mapped into memory for reading, so that its bytes are
// parsed where the page cache holds them instead of being copied first.
// Only the size the file had when opened is mapped; files that cannot be
// mapped (pipes, special files, empty files) leave bytes() empty and
// mapped() false, for the block reader to take instead.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    bool map(const QString& path);
    bool mapped() const { return data_ != nullptr; }
    std::string_view bytes() const { return std::string_view(data_, size_); }

    // Drops the pages of bytes [begin, end) that are read and done with
    // from this process's memory (the system's file cache keeps them), so
    // that a big file does not add its size to the resident memory.
    void release(const char* begin, const char* end) const;

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
};
