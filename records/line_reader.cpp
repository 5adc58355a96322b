#include "records/line_reader.h"

#include <algorithm>
#include <cstring>

LineReader::LineReader(qsizetype blockSize) : blockSize_(std::max<qsizetype>(blockSize, 1)) {}

bool LineReader::open(const QString& path)
{
    file_.close();
    begin_ = scan_ = end_ = 0;
    readTotal_ = 0;
    dropLineFeed_ = atEnd_ = failed_ = false;

    file_.setFileName(path);
    // Unbuffered: the blocks go straight into our own buffer.
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        failed_ = true;
        fileSize_ = 0;
        return false;
    }
    fileSize_ = file_.size();
    buffer_.resize(static_cast<size_t>(blockSize_));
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

    const qint64 count =
        file_.read(buffer_.data() + end_, static_cast<qint64>(buffer_.size() - end_));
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
