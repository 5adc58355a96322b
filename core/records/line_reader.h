#pragma once

#include <QFile>
#include <QString>
#include <string_view>
#include <vector>

// Reads a text file line by line in large blocks, by the record file's line
// rule: a carriage return ends a line and a line feed right after it
// belongs to that end; a line feed anywhere else stays in the line's text.
// The last line counts even without an end; a file that ends with a line
// end has no empty line after it.
//
//     LineReader reader;
//     if (!reader.open(path)) ...;
//     std::string_view line;
//     while (reader.next(line)) ...;
//     if (reader.failed()) ...;
class LineReader {
public:
    static constexpr qsizetype DefaultBlockSize = qsizetype(1) << 20;

    explicit LineReader(qsizetype blockSize = DefaultBlockSize);

    // False when the file cannot be opened for reading or is no regular
    // file (see openRegularFile). Reading ends at the size the file had
    // when it was opened.
    bool open(const QString& path);

    // The next line, without its end. The bytes stay valid until the next
    // call. False at the end of the file or on a read error.
    bool next(std::string_view& line);

    // The file could not be opened or a read failed; lines already given
    // were read correctly, but the file was not read to its end.
    bool failed() const { return failed_; }

    // Size of the file in bytes when it was opened, and how many of them the lines given
    // so far have taken up (for estimating what the rest holds).
    qint64 fileSize() const { return fileSize_; }
    qint64 position() const { return readTotal_ - static_cast<qint64>(end_ - begin_); }

private:
    bool readBlock();

    QFile file_;
    qsizetype blockSize_;
    std::vector<char> buffer_;
    size_t begin_ = 0; // first byte not yet given out
    size_t scan_ = 0;  // bytes before this one hold no carriage return
    size_t end_ = 0;   // end of the bytes read into the buffer
    qint64 fileSize_ = 0;
    qint64 readTotal_ = 0;
    bool dropLineFeed_ = false; // the last line ended at a carriage return
    bool atEnd_ = true;         // nothing to read before open()
    bool failed_ = false;
};
