#include "line_end_scan.h"

#include "text_rules.h"

namespace {

using textrules::FirstLineEnd;
using textrules::IsFinalCtrlZ;
using textrules::IsLineEnd;
using textrules::LineEndRule;
using textrules::PairsWith;
using textrules::TAB;

// The file's code units as the Text layout reads them, bytes or UTF-16 units
// at even offsets, read a buffer at a time, up to the file's end or a limit.
class Units {
public:
    Units(ViewedFile* file, FileOffset limit, std::uint32_t flags, unsigned char* buffer,
          std::int32_t size)
        : file_(file), limit_(limit), buffer_(buffer), size_(size) {
        const int code = UnicodeCodeOf(flags);
        unit_ = code == kCodeUtf16Le || code == kCodeUtf16Be ? 2 : 1;
        bigEndian_ = code == kCodeUtf16Be;
        rule_ = textrules::LineEndRuleOf(flags);
    }
    std::int32_t unit() const { return unit_; }
    bool IsEnd(unsigned value) const { return IsLineEnd(value, rule_); }
    bool Pairs(unsigned first, unsigned next) const { return PairsWith(first, next, rule_); }
    FileOffset end() const { return file_->length < limit_ ? file_->length : limit_; }
    StatusWord status() const { return status_; }
    // The first unit boundary at or after x.
    FileOffset Boundary(FileOffset x) const { return unit_ == 2 ? x + (x & 1) : x; }

    // The unit at offset x: false past the end, or when it could not be read.
    bool At(FileOffset x, unsigned* value) {
        if (!Hold(x)) return false;
        const unsigned char* p = buffer_ + (x - start_);
        *value = unit_ == 1 ? p[0] : bigEndian_ ? (unsigned{p[0]} << 8) | p[1]
                                                : (unsigned{p[1]} << 8) | p[0];
        return true;
    }

    // The first line end unit at or after the boundary x and before `bound`,
    // or `bound` (the end, when that is nearer). *shown tells whether a unit
    // that takes a column (not a tab that is expanded) lies before it.
    FileOffset FindLineEnd(FileOffset x, FileOffset bound, bool expandTabs, bool* shown) {
        if (bound > end()) bound = end();
        while (x < bound && Hold(x)) {
            const FileOffset held = start_ + held_ < bound ? start_ + held_ : bound;
            const std::int32_t from = static_cast<std::int32_t>(x - start_);
            const std::int32_t to = static_cast<std::int32_t>(held - start_);
            std::int32_t i = from;
            if (unit_ == 1) {
                i = FirstLineEnd(buffer_, from, to, rule_);
            } else {
                unsigned value = 0;
                while (i + 2 <= to && At(start_ + i, &value) && !IsEnd(value)) i += 2;
                if (i + 2 > to) i = to;
            }
            for (std::int32_t k = from; k < i && !*shown; k += unit_) {
                unsigned value = 0;
                At(start_ + k, &value);
                *shown = !(value == TAB && expandTabs);
            }
            if (i < to) return start_ + i;
            x = held;
        }
        return bound;
    }

    // The last line end unit before the boundary x, going back as far as it
    // takes: the offset after it, or 0 when none lies before x.
    FileOffset LineStartBefore(FileOffset x, FileOffset bound) {
        if (bound < 0) bound = 0;
        if (unit_ == 2 && (bound & 1)) ++bound;
        while (x > bound) {
            if (status_ & ST_ERROR) return 0;
            file_->offset = x;
            const FileBlock request{buffer_, size_, size_};
            FileBlock block{};
            status_ = ReadBlock(file_, &request, &block);
            if (status_ & ST_ERROR) return 0;
            start_ = x - block.anchor;
            held_ = block.size;
            FileOffset low = start_ > bound ? start_ : bound;
            if (unit_ == 2 && (low & 1)) ++low;
            for (FileOffset k = x - unit_; k >= low; k -= unit_) {
                unsigned value = 0;
                const unsigned char* p = buffer_ + (k - start_);
                value = unit_ == 1 ? p[0] : bigEndian_ ? (unsigned{p[0]} << 8) | p[1]
                                                       : (unsigned{p[1]} << 8) | p[0];
                if (IsEnd(value)) return k + unit_;
            }
            if (low >= x) return bound;  // nothing was read before x
            x = low;
        }
        return bound;
    }

private:
    // Makes the unit at x held; false past the end or on a failed read.
    bool Hold(FileOffset x) {
        if (x + unit_ > end()) return false;
        if (x >= start_ && x + unit_ <= start_ + held_) return true;
        if (status_ & ST_ERROR) return false;
        file_->offset = x;
        const FileBlock request{buffer_, size_, 0};
        FileBlock block{};
        status_ = ReadBlock(file_, &request, &block);
        if (status_ & ST_ERROR) return false;
        start_ = x - block.anchor;
        held_ = block.size;
        // A unit is never held in part: the held bytes end on a boundary.
        if (unit_ == 2 && ((start_ + held_) & 1)) --held_;
        return x + unit_ <= end() && x + unit_ <= start_ + held_;
    }

    ViewedFile* file_;
    FileOffset limit_;
    unsigned char* buffer_;
    std::int32_t size_;
    std::int32_t unit_ = 1;
    bool bigEndian_ = false;
    LineEndRule rule_ = textrules::kPlainLineEnds;
    FileOffset start_ = 0;
    std::int32_t held_ = 0;
    StatusWord status_ = 0;
};

}  // namespace

StatusWord ScanToLineEnd(ViewedFile* file, FileOffset from, FileOffset limit, std::uint32_t flags,
                         unsigned char* buffer, std::int32_t size, LineEndFound* found) {
    Units units(file, limit, flags, buffer, size);
    const std::int32_t u = units.unit();
    found->ended = false;
    found->shownSkipped = false;
    FileOffset x = units.FindLineEnd(units.Boundary(from), units.end(),
                                     (flags & DF_EXPAND_TABS) != 0, &found->shownSkipped);
    unsigned value = 0;
    if (units.status() & ST_ERROR) return units.status();
    if (!units.At(x, &value)) {
        found->end = units.end();
        return units.status() & ST_ERROR;
    }
    found->ended = true;
    // A pair of different line ends is one line end; a Ctrl+Z that is the
    // file's last unit after it is passed over.
    const unsigned first = value;
    x += u;
    if (units.At(x, &value) && units.Pairs(first, value)) x += u;
    if (units.At(x, &value) && IsFinalCtrlZ(value, x, u, units.end())) x += u;
    found->end = x;
    return units.status() & ST_ERROR;
}

FileOffset NextLineStart(ViewedFile* file, FileOffset from, FileOffset bound, FileOffset limit,
                         std::uint32_t flags, unsigned char* buffer, std::int32_t size,
                         StatusWord* status) {
    Units units(file, limit, flags, buffer, size);
    const std::int32_t u = units.unit();
    FileOffset x = units.Boundary(from);
    *status = 0;
    if (x == 0) return 0;
    if (bound > units.end()) bound = units.end();
    unsigned value = 0;
    if (x >= bound) return bound;
    if (!(units.At(x - u, &value) && units.IsEnd(value) && units.At(x, &value) &&
          !units.IsEnd(value))) {
        bool shown = false;
        x = units.FindLineEnd(x, bound, false, &shown);
        // After a run of line ends, which pairs up from its first one.
        while (x < units.end() && units.At(x, &value) && units.IsEnd(value)) x += u;
    }
    // A Ctrl+Z that is the file's last unit goes with the line end before it.
    if (units.At(x, &value) && IsFinalCtrlZ(value, x, u, units.end())) x += u;
    *status = units.status() & ST_ERROR;
    return x < bound ? x : bound;
}

FileOffset LineStartBefore(ViewedFile* file, FileOffset from, FileOffset bound,
                           std::uint32_t flags, unsigned char* buffer, std::int32_t size,
                           StatusWord* status) {
    Units units(file, kOffsetSentinel, flags, buffer, size);
    const FileOffset x = units.unit() == 2 ? from - (from & 1) : from;
    const FileOffset start = units.LineStartBefore(x, bound);
    *status = units.status() & ST_ERROR;
    return start;
}
