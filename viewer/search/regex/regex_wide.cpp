// RegexWalkWide: the walk of RegexWalk for a UTF-16 file. The bytes read
// become units (swapped for BE) in a buffer of its own, lines end at the
// units CR and LF as the Text layout reads them at even offsets, and each
// line goes to PCRE2's 16-bit library. Offsets stay byte offsets: unit k of
// a read at `base` lies at base + 2k. No filter: every line is matched.
#include <cstdio>
#include <memory>
#include <new>

#include "regex_code.h"
#include "viewer/engine/file_io.h"
#include "viewer/engine/text_rules.h"

namespace {

using textrules::IsLineEnd;
using textrules::PairsWith;
using Unit = PCRE2_UCHAR16;

constexpr int kStopped = 1;
constexpr int kLineDone = 2;
constexpr std::int64_t kProgressEvery = 256 * 1024;
constexpr std::int64_t kCallWork = kProgressEvery / 64;

struct MatchDataFree {
    void operator()(pcre2_match_data_16* d) const { pcre2_match_data_free_16(d); }
};
struct MatchContextFree {
    void operator()(pcre2_match_context_16* c) const { pcre2_match_context_free_16(c); }
};
struct JitStackFree {
    void operator()(pcre2_jit_stack_16* s) const { pcre2_jit_stack_free_16(s); }
};

struct Wide {
    const RegexCode* rx;
    pcre2_match_data_16* data;
    pcre2_match_context_16* context;
    RegexHitVisitor visit;
    void* visitContext;
    RegexFailure* failure;
    ScanProgress progress;
    void* progressContext;
    FileOffset first;
    FileOffset total;
    FileOffset from;
    bool firstPerLine;
    std::int64_t work;
    FileOffset lineStart;
    std::int64_t line;
};

int Tick(Wide* w, FileOffset at) {
    if (w->work < kProgressEvery) return 0;
    w->work = 0;
    if (w->progress != nullptr && !w->progress(w->progressContext, at - w->first, w->total))
        return static_cast<int>(SR_CANCELLED);
    return 0;
}

bool IsLow(Unit u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The first start at or after p that does not split a surrogate pair.
std::int32_t StartAt(const Unit* s, std::int32_t p, std::int32_t end) {
    if (p > 0 && p < end && IsLow(s[p]) && s[p - 1] >= 0xD800 && s[p - 1] <= 0xDBFF) ++p;
    return p;
}

int Fail(Wide* w, int rc) {
    if (w->failure != nullptr) {
        w->failure->line = w->lineStart;
        PCRE2_UCHAR16 text[sizeof w->failure->message];
        size_t k = 0;
        if (pcre2_get_error_message_16(rc, text, sizeof w->failure->message) >= 0)
            for (; k + 1 < sizeof w->failure->message && text[k] != 0; ++k)
                w->failure->message[k] = text[k] < 0x80 ? static_cast<char>(text[k]) : '?';
        w->failure->message[k] = 0;
    }
    const bool limit = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
                       rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
    return limit ? static_cast<int>(RX_LIMIT) : static_cast<int>(RX_MATCH_ERROR);
}

// As MatchRange in regex_match.h, on units; `base` is the byte offset of s[0].
int MatchUnits(Wide* w, const Unit* s, std::int32_t end, std::int32_t from,
               std::int32_t reportBefore, std::uint32_t options, FileOffset base,
               std::int32_t* lastEnd) {
    *lastEnd = from;
    std::int32_t p = from;
    while (p <= end) {
        const int rc = w->rx->jit
                           ? pcre2_jit_match_16(w->rx->code16, s, static_cast<PCRE2_SIZE>(end),
                                                static_cast<PCRE2_SIZE>(p), options, w->data,
                                                w->context)
                           : pcre2_match_16(w->rx->code16, s, static_cast<PCRE2_SIZE>(end),
                                            static_cast<PCRE2_SIZE>(p), options, w->data,
                                            w->context);
        if (rc == PCRE2_ERROR_NOMATCH) {
            w->work += 2 * (end - p) + kCallWork;
            return 0;
        }
        if (rc < 0) return Fail(w, rc);
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer_16(w->data);
        const auto start = static_cast<std::int32_t>(ov[0]);
        const std::int32_t stop = ov[1] < ov[0] ? start : static_cast<std::int32_t>(ov[1]);
        if (start >= reportBefore) return 0;
        const RegexHit hit{base + 2 * FileOffset{start}, 2 * std::int64_t{stop - start},
                           w->lineStart, w->line};
        if (!w->visit(w->visitContext, &hit)) return kStopped;
        *lastEnd = stop;
        if (w->firstPerLine) return kLineDone;
        w->work += 2 * (stop - p) + kCallWork;
        p = stop > start ? stop : StartAt(s, start + 1, end);
        const int tick = Tick(w, base + 2 * FileOffset{p});
        if (tick != 0) return tick;
    }
    return 0;
}

std::int32_t FirstEnd(const Unit* s, std::int32_t i, std::int32_t n) {
    while (i < n && !IsLineEnd(s[i])) ++i;
    return i;
}

// Reads up to `want` units at byte offset `at` into `units`, through `raw`.
bool ReadUnits(ReadOnlyFile* f, const RegexCode& rx, FileOffset at, std::int32_t want,
               unsigned char* raw, Unit* units, std::int32_t* got) {
    *got = 0;
    if (!f->Seek(at)) return false;
    std::int32_t bytes = 0;
    while (bytes < 2 * want) {
        const std::int32_t n = f->Read(raw + bytes, 2 * want - bytes);
        if (n < 0) return false;
        if (n == 0) break;
        bytes += n;
    }
    *got = bytes / 2;  // an odd last byte is no unit
    for (std::int32_t k = 0; k < *got; ++k)
        units[k] = rx.bigEndian ? static_cast<Unit>((raw[2 * k] << 8) | raw[2 * k + 1])
                                : static_cast<Unit>((raw[2 * k + 1] << 8) | raw[2 * k]);
    return true;
}

// The units of the file from `at` (even) to its end: as many whole units as
// it holds, less a final Ctrl+Z.
std::int32_t TextEnd(const Unit* s, std::int32_t n, FileOffset at, FileOffset units_end) {
    return n > 0 && textrules::IsFinalCtrlZ(s[n - 1], at + 2 * (n - 1), 2, units_end) ? n - 1 : n;
}

}  // namespace

FileOffset RegexWalkWide(const RegexCode* code, const ViewedFile* file,
                         const RegexWalkRange* range, RegexHitVisitor visit, void* context,
                         ScanProgress progress, void* progressContext, RegexFailure* failure,
                         RegexScanSize size) {
    // Units, all: the block and the windows count units here.
    const FileOffset end = file->length - (file->length & 1);  // the end of the last whole unit
    const FileOffset to = range->to < end ? range->to : end;
    FileOffset lineStart = range->lineStart + (range->lineStart & 1);
    const FileOffset from = range->from + (range->from & 1);
    if (lineStart >= to) return 0;
    const std::int32_t block = size.block / 2;
    const std::int32_t overlap = size.overlap / 2 > 0 ? size.overlap / 2 : 1;
    const std::int32_t lookbehind = size.lookbehind / 2;

    std::unique_ptr<unsigned char[]> raw(new (std::nothrow) unsigned char[2 * static_cast<size_t>(block)]);
    std::unique_ptr<Unit[]> units(new (std::nothrow) Unit[static_cast<size_t>(block)]);
    std::unique_ptr<pcre2_match_data_16, MatchDataFree> data(
        pcre2_match_data_create_from_pattern_16(code->code16, nullptr));
    std::unique_ptr<pcre2_match_context_16, MatchContextFree> matchContext(
        pcre2_match_context_copy_16(code->context16));
    if (!raw || !units || !data || !matchContext) return RX_NO_MEMORY;
    std::unique_ptr<pcre2_jit_stack_16, JitStackFree> stack;
    if (code->jit) {
        stack.reset(pcre2_jit_stack_create_16(32 * 1024, 8 * 1024 * 1024, nullptr));
        if (stack) pcre2_jit_stack_assign_16(matchContext.get(), nullptr, stack.get());
    }
    Wide w{code,     data.get(),      matchContext.get(), visit, context, failure,
           progress, progressContext, lineStart,          to - lineStart, from,
           range->firstPerLine, 0, lineStart, range->line};
    const bool counting = range->line > 0;
    Unit* const s = units.get();

    ReadOnlyFile f;
    if (!f.Open(file->path)) return RX_OPEN_FAILED;
    // Each read starts at a line start (or at the line end of a line walked,
    // `afterEnd`), so a line is read again when it runs past the read.
    bool afterEnd = false;
    for (FileOffset base = lineStart; base < end;) {
        const FileOffset left = (end - base) / 2;
        const std::int32_t want = left < block ? static_cast<std::int32_t>(left) : block;
        std::int32_t n = 0;
        if (!ReadUnits(&f, *code, base, want, raw.get(), s, &n)) return RX_READ_FAILED;
        if (n == 0) return 0;
        const bool eof = n < want || base + 2 * n >= end;
        const std::int32_t tn = eof ? TextEnd(s, n, base, base + 2 * n) : n;
        std::int32_t i = 0;
        FileOffset next = -1;  // where the next read starts
        while (next < 0) {
            if (afterEnd) {
                if (i + 1 >= n && !eof) {
                    next = base + 2 * i;
                    break;
                }
                i += (i + 1 < n && PairsWith(s[i], s[i + 1])) ? 2 : 1;
                afterEnd = false;
                if (counting) ++w.line;
            }
            if (i >= tn) {
                if (eof) return 0;
                next = base + 2 * i;
                break;
            }
            if (base + 2 * i >= to) return 0;
            const std::int32_t j = FirstEnd(s, i, tn);
            w.lineStart = base + 2 * i;
            if (j >= tn && !eof) {
                if (i > 0) {
                    next = base + 2 * i;
                    break;
                }
                // A line longer than the block: windows of `block` units,
                // from where the walk starts. When that lies past the units
                // read, the line's end is looked for up to there first.
                const FileOffset begin = from > w.lineStart ? from : w.lineStart;
                bool seeking = begin > base + 2 * n;
                FileOffset at0 = seeking ? base + 2 * n : begin;
                bool done = false;
                for (;;) {
                    const FileOffset ahead = (at0 - w.lineStart) / 2;
                    const std::int32_t back = done || seeking ? 0
                                              : ahead < lookbehind ? static_cast<std::int32_t>(ahead)
                                                                   : lookbehind;
                    const FileOffset at = at0 - 2 * back;
                    const FileOffset wleft = (end - at) / 2;
                    const std::int32_t wwant = wleft < block ? static_cast<std::int32_t>(wleft) : block;
                    std::int32_t m = 0;
                    if (!ReadUnits(&f, *code, at, wwant, raw.get(), s, &m)) return RX_READ_FAILED;
                    if (m <= back) return 0;
                    const bool weof = m < wwant || at + 2 * m >= end;
                    const std::int32_t wtn = weof ? TextEnd(s, m, at, at + 2 * m) : m;
                    // Units before `at0` were looked at for a line end already,
                    // unless the walk starts past them: then from the line's start.
                    std::int32_t k = FirstEnd(s, back, wtn);
                    const std::uint32_t notBol = at > w.lineStart ? PCRE2_NOTBOL : 0;
                    std::int32_t lastEnd;
                    w.work += 2 * (m - back);
                    if (seeking) {
                        const FileOffset before = (begin - at) / 2;  // units before `begin`
                        if (k >= before && before <= m) {
                            // The line goes on to `begin`: the windows start there.
                            seeking = false;
                            at0 = begin;
                            continue;
                        }
                        if (k >= wtn && !weof) {
                            at0 = at + 2 * m;
                            continue;
                        }
                        done = true;  // it ends before `begin`: nothing to match in it
                    }
                    if (k < wtn || weof) {
                        if (!done) {
                            const int rc = MatchUnits(&w, s, k, StartAt(s, back, k), k + 1, notBol,
                                                      at, &lastEnd);
                            if (rc == kStopped) return 0;
                            if (rc < 0) return rc;
                        }
                        if (k >= wtn || (k + 1 >= m && weof)) return 0;
                        if (k + 1 < m) {
                            next = at + 2 * (k + 1 + (PairsWith(s[k], s[k + 1]) ? 1 : 0));
                            if (counting) ++w.line;
                        } else {
                            next = at + 2 * k;
                            afterEnd = true;
                        }
                        break;
                    }
                    if (done) {
                        at0 = at + 2 * m;
                    } else {
                        std::int32_t limit = m - overlap;
                        if (IsLow(s[limit]) && limit > back + 1) --limit;
                        const int rc = MatchUnits(&w, s, m, StartAt(s, back, m), limit,
                                                  notBol | PCRE2_NOTEOL, at, &lastEnd);
                        if (rc == kStopped) return 0;
                        if (rc < 0) return rc;
                        done = rc == kLineDone;
                        at0 = done ? at + 2 * m : at + 2 * (lastEnd > limit ? lastEnd : limit);
                    }
                    const int tick = Tick(&w, at0);
                    if (tick != 0) return tick;
                }
                break;
            }
            const FileOffset skip = (from - w.lineStart) / 2;
            if (skip <= j - i) {
                std::int32_t lastEnd;
                const std::int32_t start =
                    skip <= 0 ? 0 : StartAt(s + i, static_cast<std::int32_t>(skip), j - i);
                const int rc = MatchUnits(&w, s + i, j - i, start, j - i + 1, 0, w.lineStart, &lastEnd);
                if (rc == kStopped) return 0;
                if (rc < 0) return rc;
            }
            w.work += 2 * (j - i);
            if (j >= tn) return 0;
            if (j + 1 < n) {
                i = j + 1 + (PairsWith(s[j], s[j + 1]) ? 1 : 0);
                if (counting) ++w.line;
            } else if (eof) {
                return 0;
            } else {
                afterEnd = true;
                next = base + 2 * j;
                break;
            }
            const int tick = Tick(&w, base + 2 * i);
            if (tick != 0) return tick;
        }
        base = next;
    }
    return 0;
}
