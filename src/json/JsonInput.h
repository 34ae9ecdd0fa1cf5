#pragma once

#include "InputStream.h"

#include <QString>

#include <cstddef>
#include <memory>

namespace tpconf {

// The JSON that tpd import reads, from a file or standard input, as a RapidJSON input
// stream. It is read in pieces while it is parsed, so a large document is never held
// whole and a pipe is parsed as it arrives. A read that fails ends the stream early and
// keeps the system's reason, so that the caller can tell it from a document that is not
// JSON.
//
// Each piece is checked to be UTF-8 before the parser sees it, in one pass over the
// bytes, which is much faster than the parser's check of every character. The stream
// ends before the first byte that is not UTF-8.
class JsonInput {
public:
    using Ch = char;

    JsonInput();
    ~JsonInput();
    JsonInput(const JsonInput&) = delete;
    JsonInput& operator=(const JsonInput&) = delete;

    // Opens the file at `path`, or takes standard input when `path` is empty. False, with
    // errorString() set, when the file cannot be opened.
    bool open(const QString& path);

    // Whether opening or a read failed, and the system's reason.
    bool failed() const { return failed_; }
    QString errorString() const { return stream_.errorString(); }
    // Whether the stream ended at a byte that is not UTF-8, and that byte's offset.
    bool notUtf8() const { return notUtf8_; }
    std::size_t notUtf8Offset() const {
        return taken_ + static_cast<std::size_t>(last_ - buffer_.get());
    }
    // True once every byte has been taken and the input ended cleanly.
    bool atEnd() const { return ended_ && !failed_ && !notUtf8_ && current_ == last_; }

    // How many bytes at the start of [data, data + size) are whole UTF-8 sequences.
    static std::size_t utf8Prefix(const char* data, std::size_t size);

    // RapidJSON's stream interface. A NUL stands for the end.
    Ch Peek() const { return *current_; }
    Ch Take() {
        const Ch c = *current_;
        if (current_ < last_) {
            ++current_;
        }
        if (current_ == last_ && !ended_) {
            refill();
        }
        return c;
    }
    std::size_t Tell() const { return taken_ + static_cast<std::size_t>(current_ - buffer_.get()); }

    // Output side of the interface, never used on an input.
    void Put(Ch) {}
    void Flush() {}
    Ch* PutBegin() { return nullptr; }
    std::size_t PutEnd(Ch*) { return 0; }

private:
    void refill();

    InputStream stream_;
    std::unique_ptr<char[]> buffer_;
    // [buffer_, last_) holds the bytes handed to the parser from the last piece; *last_ is
    // always a NUL. The bytes of a UTF-8 sequence cut by the end of a piece wait in tail_
    // for the rest.
    char* current_;
    char* last_;
    char tail_[4] = {};
    std::size_t tailSize_ = 0;
    std::size_t taken_ = 0; // bytes handed over in the pieces before the current one
    bool ended_ = true;
    bool notUtf8_ = false;
    bool failed_ = false;
};

} // namespace tpconf
