// RegexWalk: reads the file forward in blocks, cuts them at the Text
// layout's line ends and matches every line as a subject of its own. Lines
// without a byte of the pattern's filter are passed over in one vector
// search, never handed to PCRE2. A line's part at a block's end moves to the
// buffer's start and the read goes on after it; a line longer than the block
// goes through windows that overlap (see RegexScanSize in regex.h).
#include <cstring>
#include <memory>
#include <new>

#include "regex_match.h"
#include "viewer/engine/file_io.h"
#include "viewer/engine/text_rules.h"
#include "viewer/search/line_count.h"

namespace {

using textrules::FirstLineEnd;
using textrules::IsLineEnd;
using textrules::PairsWith;

struct MatchDataFree {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};
struct MatchContextFree {
    void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};
struct JitStackFree {
    void operator()(pcre2_jit_stack* s) const { pcre2_jit_stack_free(s); }
};

// Reads until `want` bytes came, the file ended or a read failed.
std::int32_t ReadUpTo(ReadOnlyFile* f, unsigned char* to, std::int32_t want, bool* failed) {
    std::int32_t got = 0;
    while (got < want) {
        const std::int32_t n = f->Read(to + got, want - got);
        if (n < 0) *failed = true;
        if (n <= 0) break;
        got += n;
    }
    return got;
}

// Where the text of n bytes read at `at` ends: before a final Ctrl+Z.
std::int32_t TextEnd(const unsigned char* data, std::int32_t n, FileOffset at, bool eof) {
    return eof && n > 0 && textrules::IsFinalCtrlZ(data[n - 1], at + n - 1, 1, at + n) ? n - 1 : n;
}

// The lines that end in data[from, to), both line starts.
std::int64_t LinesIn(const unsigned char* data, std::int32_t from, std::int32_t to) {
    LineEndState s{0, 0};
    CountLineEnds(data + from, to - from, &s, INT64_MAX, textrules::kPlainLineEnds);
    return s.ends;
}

// Where the line end after `at` lies, when it comes before `before`: then
// *next gets where the walk goes on, as LongLine's. Else *next is -1.
int LineEndBefore(ReadOnlyFile* f, FileOffset at, FileOffset before, FileOffset end,
                  unsigned char* buffer, std::int32_t size, FileOffset* next, bool* afterEnd) {
    *next = -1;
    while (at < before) {
        const FileOffset left = end - at;
        const std::int32_t want = left < size ? static_cast<std::int32_t>(left) : size;
        bool failed = false;
        if (!f->Seek(at)) return static_cast<int>(RX_READ_FAILED);
        const std::int32_t n = ReadUpTo(f, buffer, want, &failed);
        if (failed) return static_cast<int>(RX_READ_FAILED);
        if (n == 0) break;
        const bool eof = n < want || at + n >= end;
        const FileOffset span = before - at;
        const std::int32_t stop = span < n ? static_cast<std::int32_t>(span) : n;
        const std::int32_t j = FirstLineEnd(buffer, 0, stop);
        if (j < stop) {
            if (j + 1 < n) *next = at + j + 1 + (PairsWith(buffer[j], buffer[j + 1]) ? 1 : 0);
            else if (eof) *next = at + n;
            else {
                *next = at + j;
                *afterEnd = true;
            }
            return 0;
        }
        if (eof && stop == n) {
            *next = end;
            return 0;
        }
        at += stop;
    }
    return 0;
}

// A line longer than the block, from `lineStart`, known to hold no line end
// before `known`: windows of size.block bytes. *next gets where the walk
// goes on; *afterEnd tells that it is the first unit of this line's line
// end, whose partner was not read yet.
int LongLine(Walker* w, ReadOnlyFile* f, FileOffset lineStart, FileOffset known, FileOffset end,
             unsigned char* buffer, const RegexScanSize& size, FileOffset* next, bool* afterEnd) {
    *afterEnd = false;
    w->lineStart = lineStart;
    FileOffset from = w->from > lineStart ? w->from : lineStart;  // the first start not tried
    if (from > known) {
        // The walk starts further on: does the line go on as far?
        const int rc = LineEndBefore(f, known, from, end, buffer, size.block, next, afterEnd);
        if (rc != 0 || *next >= 0) return rc;
    }
    bool done = false;  // the line's first match was taken: only its end is looked for
    for (;;) {
        const FileOffset ahead = from - lineStart;
        const std::int32_t back =
            done ? 0 : ahead < size.lookbehind ? static_cast<std::int32_t>(ahead) : size.lookbehind;
        const FileOffset at = from - back;
        const FileOffset left = end - at;
        const std::int32_t want = left < size.block ? static_cast<std::int32_t>(left) : size.block;
        bool failed = false;
        if (!f->Seek(at)) return static_cast<int>(RX_READ_FAILED);
        const std::int32_t n = ReadUpTo(f, buffer, want, &failed);
        if (failed) return static_cast<int>(RX_READ_FAILED);
        if (n <= back) {
            *next = end;
            return 0;
        }
        const bool eof = n < want || at + n >= end;
        const std::int32_t tn = TextEnd(buffer, n, at, eof);
        const std::int32_t j = FirstLineEnd(buffer, back, tn);
        const std::uint32_t notBol = at > lineStart ? PCRE2_NOTBOL : 0;
        std::int32_t lastEnd;
        w->work += n - back;
        if (j < tn || eof) {
            if (!done) {
                const int rc = MatchRange(w, buffer, j, StartAt(*w, buffer, back, j), j + 1,
                                          notBol, at, &lastEnd);
                if (rc == kStopped || rc < 0) return rc;
            }
            if (j >= tn || (j + 1 >= n && eof)) *next = at + n;
            else if (j + 1 < n) *next = at + j + 1 + (PairsWith(buffer[j], buffer[j + 1]) ? 1 : 0);
            else {
                *next = at + j;
                *afterEnd = true;
            }
            return Tick(w, *next);
        }
        if (done) {
            from = at + n;
        } else {
            // Starts from `limit` on are left to the next window, which holds
            // `overlap` bytes after each of them.
            std::int32_t limit = n - size.overlap;
            if (w->rx->utf8)
                while (limit > back + 1 && (buffer[limit] & 0xC0) == 0x80) --limit;
            const int rc = MatchRange(w, buffer, n, StartAt(*w, buffer, back, n), limit,
                                      notBol | PCRE2_NOTEOL, at, &lastEnd);
            if (rc == kStopped || rc < 0) return rc;
            done = rc == kLineDone;
            from = done ? at + n : at + (lastEnd > limit ? lastEnd : limit);
        }
        const int tick = Tick(w, from);
        if (tick != 0) return tick;
    }
}

bool SaneSize(const RegexScanSize& size) {
    return size.overlap > 0 && size.lookbehind >= 0 &&
           size.block > size.overlap + size.lookbehind + 4;
}

// The result of a walk for a code of the loop.
FileOffset Result(int rc) { return rc == kStopped || rc == kLineDone || rc > 0 ? 0 : rc; }

}  // namespace

FileOffset RegexWalk(const RegexCode* code, const ViewedFile* file, const RegexWalkRange* range,
                     RegexHitVisitor visit, void* context, ScanProgress progress,
                     void* progressContext, RegexFailure* failure, RegexScanSize size) {
    if (code == nullptr || range->lineStart < 0 || range->from < range->lineStart)
        return RX_MATCH_ERROR;
    if (!SaneSize(size)) size = kRegexScan;
    if (code->wide)
        return RegexWalkWide(code, file, range, visit, context, progress, progressContext,
                             failure, size);
    const FileOffset end = file->length;
    const FileOffset to = range->to < end ? range->to : end;
    if (range->lineStart >= to || code->filter.never) return 0;

    // Reads land on a cache-line boundary, where the copy out of the page
    // cache runs fastest.
    std::unique_ptr<unsigned char[]> owner(new (std::nothrow) unsigned char[size.block + 64]);
    std::unique_ptr<pcre2_match_data, MatchDataFree> data(
        pcre2_match_data_create_from_pattern(code->code, nullptr));
    std::unique_ptr<pcre2_match_context, MatchContextFree> matchContext(
        pcre2_match_context_copy(code->context));
    if (!owner || !data || !matchContext) return RX_NO_MEMORY;
    unsigned char* const buf =
        owner.get() + (64 - reinterpret_cast<std::uintptr_t>(owner.get()) % 64) % 64;
    // The JIT's default stack of 32 KiB is small for nested groups.
    std::unique_ptr<pcre2_jit_stack, JitStackFree> stack;
    if (code->jit) {
        stack.reset(pcre2_jit_stack_create(32 * 1024, 8 * 1024 * 1024, nullptr));
        if (stack) pcre2_jit_stack_assign(matchContext.get(), nullptr, stack.get());
    }
    Walker w{code,     data.get(), matchContext.get(), visit, context, failure,
             progress, progressContext, range->lineStart, to - range->lineStart, range->from,
             range->firstPerLine, 0, range->lineStart, range->line};
    const ByteFilter& filter = code->filter;
    const bool counting = range->line > 0;

    ReadOnlyFile f;
    if (!f.Open(file->path)) return RX_OPEN_FAILED;
    if (!f.Seek(range->lineStart)) return RX_READ_FAILED;
    FileOffset base = range->lineStart;  // file offset of buf[0]
    std::int32_t n = 0;                  // bytes held
    std::int32_t i = 0;                  // where the next line starts
    bool afterEnd = false;  // buf[i] is the first unit of a line end whose line was walked
    for (;;) {
        // The line not finished yet moves to the start; the read goes on after it.
        if (i > 0) {
            std::memmove(buf, buf + i, static_cast<size_t>(n - i));
            base += i;
            n -= i;
            i = 0;
        }
        const FileOffset left = end - (base + n);
        const std::int32_t want =
            left < size.block - n ? static_cast<std::int32_t>(left) : size.block - n;
        bool failed = false;
        const std::int32_t got = ReadUpTo(&f, buf + n, want, &failed);
        if (failed) return RX_READ_FAILED;
        n += got;
        if (n == 0) return 0;
        const bool eof = got < want || base + n >= end;
        const std::int32_t tn = TextEnd(buf, n, base, eof);
        for (;;) {
            if (afterEnd) {
                if (i + 1 >= n && !eof) break;  // its partner comes with the next read
                i += (i + 1 < n && PairsWith(buf[i], buf[i + 1])) ? 2 : 1;
                afterEnd = false;
                if (counting) ++w.line;
            }
            if (i >= tn) {
                if (eof) return 0;
                break;
            }
            if (base + i >= to) return 0;
            if (filter.count > 0) {
                const FileOffset skip = w.from - base;
                const std::int32_t lo = skip <= i ? i : skip >= tn ? tn : static_cast<std::int32_t>(skip);
                const std::int32_t c = FindFilterByte(&filter, buf, lo, tn);
                if (c >= tn) {
                    if (eof) return 0;
                    // No line left here can match: on to the last line's start.
                    const std::int32_t k = textrules::LastLineEndBefore(buf, i, n);
                    if (k == i) {  // the line at i goes on past the read
                        if (i > 0) break;
                        w.work += n;
                    } else {
                        std::int32_t r = k - 1;  // the run of line ends before the last line
                        while (r > i && IsLineEnd(buf[r - 1])) --r;
                        if (counting) w.line += LinesIn(buf, i, r);
                        // Pairs from the run's first unit; each ends a line.
                        w.work += r - i;
                        i = r;
                        while (i < k) {
                            if (i + 1 >= n) {
                                afterEnd = true;
                                break;
                            }
                            i += PairsWith(buf[i], buf[i + 1]) && i + 1 < k ? 2 : 1;
                            if (counting) ++w.line;
                        }
                        if (afterEnd) break;
                        const int tick = Tick(&w, base + i);
                        if (tick != 0) return tick;
                        continue;
                    }
                } else {
                    // The candidate's line starts after the last line end before it.
                    const std::int32_t l = textrules::LastLineEndBefore(buf, i, c);
                    if (counting && l > i) w.line += LinesIn(buf, i, l);
                    w.work += l - i;
                    i = l;
                    if (base + i >= to) return 0;
                }
            }
            const std::int32_t j = FirstLineEnd(buf, i, tn);
            if (j >= tn && !eof) {
                if (i > 0) break;  // the line's rest comes with the next read
                FileOffset next = end;
                const int rc = LongLine(&w, &f, base, base + n, end, buf, size, &next, &afterEnd);
                if (rc != 0) return Result(rc);
                if (!afterEnd && next < end && counting) ++w.line;
                if (!f.Seek(next)) return RX_READ_FAILED;
                base = next;
                n = 0;
                i = 0;
                break;
            }
            w.lineStart = base + i;
            const FileOffset skip = w.from - w.lineStart;
            if (skip <= j - i) {
                std::int32_t lastEnd;
                const std::int32_t start =
                    skip <= 0 ? 0 : StartAt(w, buf + i, static_cast<std::int32_t>(skip), j - i);
                const int rc = MatchRange(&w, buf + i, j - i, start, j - i + 1, 0, base + i, &lastEnd);
                if (rc == kStopped || rc < 0) return Result(rc);
            }
            w.work += j - i;
            if (j >= tn) return 0;  // the last line, without a line end
            if (j + 1 < n) {
                i = j + 1 + (PairsWith(buf[j], buf[j + 1]) ? 1 : 0);
                if (counting) ++w.line;
            } else if (eof) {
                return 0;
            } else {
                i = j;
                afterEnd = true;
                break;
            }
            const int tick = Tick(&w, base + i);
            if (tick != 0) return tick;
        }
        const int tick = Tick(&w, base + i);
        if (tick != 0) return tick;
    }
}

namespace {

struct Plain {
    RegexVisitor visit;
    void* context;
};

bool VisitPlain(void* context, const RegexHit* hit) {
    const auto* p = static_cast<const Plain*>(context);
    return p->visit(p->context, hit->offset, hit->length);
}

}  // namespace

FileOffset RegexForEachMatch(const RegexCode* code, const ViewedFile* file, RegexVisitor visit,
                             void* context, RegexFailure* failure, RegexScanSize size) {
    if (file->offset < 0) return RX_MATCH_ERROR;
    Plain plain{visit, context};
    const RegexWalkRange range{file->offset, file->offset, kOffsetSentinel, 0, false};
    return RegexWalk(code, file, &range, VisitPlain, &plain, nullptr, nullptr, failure, size);
}
