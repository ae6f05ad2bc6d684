/*
 * Collects output as a list of pieces, each pointing at a caller's bytes or at a range of own_,
 * and writes them in the order they were added. Add and Line lengthen the last piece when the new
 * bytes follow it directly, so long runs cost one entry. Flush turns the list into iovecs and
 * empties it.
 */
#include "gathered_output.h"

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>

namespace {

// The walk writes what it gathered once it holds this much of its own, or
// this many pieces.
constexpr size_t kOwnLimit = size_t{4} << 20;
constexpr size_t kPieceLimit = 4096;
constexpr int kPiecesPerWrite = 512;  // within every system's IOV_MAX

}  // namespace

void GatheredOutput::Add(const char* data, size_t size) {
    if (size == 0) return;
    // Only a borrowed piece can be lengthened here; a null data marks one in own_.
    if (!pieces_.empty() && pieces_.back().data != nullptr &&
        pieces_.back().data + pieces_.back().size == data) {
        pieces_.back().size += size;
        return;
    }
    pieces_.push_back({data, 0, size});
}

void GatheredOutput::Line(const unsigned char* text, size_t length) {
    const size_t at = own_.size();
    own_.Line(text, length);
    const size_t size = own_.size() - at;
    if (!pieces_.empty() && pieces_.back().data == nullptr &&
        pieces_.back().offset + pieces_.back().size == at) {
        pieces_.back().size += size;
        return;
    }
    pieces_.push_back({nullptr, at, size});
}

bool GatheredOutput::Full() const { return pieces_.size() > kPieceLimit || own_.size() > kOwnLimit; }

int GatheredOutput::Flush() {
    std::vector<iovec> io;
    io.reserve(pieces_.size());
    for (const Piece& p : pieces_) {
        // Pieces in own_ are kept as offsets and become pointers only now, when no more lines are
        // being added.
        const char* data = p.data != nullptr ? p.data : own_.data() + p.offset;
        io.push_back({const_cast<char*>(data), p.size});
    }
    pieces_.clear();
    own_.Clear();
    size_t first = 0;
    while (first < io.size()) {
        const int count = static_cast<int>(std::min<size_t>(io.size() - first, kPiecesPerWrite));
        const ssize_t n = writev(fd_, io.data() + first, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        size_t done = static_cast<size_t>(n);
        while (first < io.size() && done >= io[first].iov_len) done -= io[first++].iov_len;
        // A short write may stop inside a piece: after 70 bytes of pieces of 50 and 40, the second
        // goes on from its byte 20.
        if (done > 0) {
            io[first].iov_base = static_cast<char*>(io[first].iov_base) + done;
            io[first].iov_len -= done;
        }
    }
    return 0;
}
