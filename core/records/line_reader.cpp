#include "records/line_reader.h"

#include "records/regular_file.h"

#include <algorithm>
#include <cstring>

LineReader::LineReader(qsizetype blockSize) : blockSize_(std::max<qsizetype>(blockSize, 1)) {}

bool LineReader::open(const QString& path)
{
    file_.close();
    begin_ = scan_ = end_ = 0;
    readTotal_ = 0;
    dropLineFeed_ = atEnd_ = failed_ = false;

    // Unbuffered: the blocks go straight into our own buffer.
    if (!openRegularFile(file_, path, fileSize_)) {
        failed_ = true;
        return false;
    }
    // A small file needs no more room than it holds (and one byte, so that
    // the buffer need not grow before the end is seen).
    buffer_.resize(static_cast<size_t>(std::min(blockSize_, fileSize_ + 1)));
    return true;
}

bool LineReader::next(std::string_view& line)
{
    for (;;) {
        if (failed_)
            return false;
        // The line feed of a CR LF may arrive with the next block, so it is
        // dropped here rather than when the carriage return is found.
        if (dropLineFeed_ && begin_ < end_) {
            dropLineFeed_ = false;
            if (buffer_[begin_] == '\n')
                scan_ = std::max(scan_, ++begin_);
        }
        if (!dropLineFeed_ && scan_ < end_) {
            const char* data = buffer_.data();
            const auto* cr =
                static_cast<const char*>(std::memchr(data + scan_, '\r', end_ - scan_));
            if (cr) {
                const auto crAt = static_cast<size_t>(cr - data);
                line = std::string_view(data + begin_, crAt - begin_);
                begin_ = scan_ = crAt + 1;
                dropLineFeed_ = true;
                return true;
            }
            scan_ = end_;
        }
        if (atEnd_) {
            dropLineFeed_ = false;
            if (begin_ == end_)
                return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = scan_ = end_;
            return true;
        }
        if (!readBlock())
            return false;
    }
}

bool LineReader::readBlock()
{
    // Keep the unfinished line at the front; a line longer than the buffer
    // makes the buffer grow.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        scan_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2);

    // Bytes added after the file was opened wait for the next reading.
    const qint64 wanted =
        std::min(static_cast<qint64>(buffer_.size() - end_), fileSize_ - readTotal_);
    const qint64 count = wanted > 0 ? file_.read(buffer_.data() + end_, wanted) : 0;
    if (count < 0) {
        failed_ = true;
        file_.close();
        return false;
    }
    if (count == 0) {
        atEnd_ = true;
        file_.close();
    }
    end_ += static_cast<size_t>(count);
    readTotal_ += count;
    return true;
}
