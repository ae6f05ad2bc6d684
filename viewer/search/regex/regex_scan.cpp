// RegexForEachMatch: reads the file forward in blocks (ReadBlock), cuts
// each block at the Text layout's line ends and matches every line as a
// subject of its own. A line longer than the block goes through windows
// that overlap (see RegexScanSize in regex.h).
#include <cstdio>
#include <memory>
#include <new>

#include "regex_code.h"
#include "viewer/engine/text_rules.h"

namespace {

struct MatchDataFree {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};
struct MatchContextFree {
    void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};
struct JitStackFree {
    void operator()(pcre2_jit_stack* s) const { pcre2_jit_stack_free(s); }
};

constexpr int kStopped = 1;  // the visitor asked to stop

struct Scan {
    const RegexCode* rx;
    pcre2_match_data* data;
    pcre2_match_context* context;
    RegexVisitor visit;
    void* visitContext;
    RegexFailure* failure;
};

// Offset of the character after the one at p, in UTF-8 mode past its
// continuation bytes.
std::int32_t NextChar(const Scan& s, const unsigned char* subject, std::int32_t p,
                      std::int32_t end) {
    ++p;
    if (s.rx->utf8)
        while (p < end && (subject[p] & 0xC0) == 0x80) ++p;
    return p;
}

bool IsLimit(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
           rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

// Matches subject[0, end) from `from` and visits the matches that start
// before `reportBefore` (subject[0] lies at file offset `base`). *lastEnd
// gets the end of the last match visited, or `from`. Returns 0, kStopped
// or an RX_ code.
int MatchRange(const Scan& s, const unsigned char* subject, std::int32_t end, std::int32_t from,
               std::int32_t reportBefore, std::uint32_t options, FileOffset base,
               FileOffset lineStart, std::int32_t* lastEnd) {
    *lastEnd = from;
    std::int32_t p = from;
    while (p <= end) {
        const int rc = pcre2_match(s.rx->code, subject, static_cast<PCRE2_SIZE>(end),
                                   static_cast<PCRE2_SIZE>(p), options, s.data, s.context);
        if (rc == PCRE2_ERROR_NOMATCH) return 0;
        if (rc < 0) {
            if (s.failure != nullptr) {
                s.failure->line = lineStart;
                PCRE2_UCHAR text[sizeof s.failure->message];
                if (pcre2_get_error_message(rc, text, sizeof text) < 0)
                    std::snprintf(reinterpret_cast<char*>(text), sizeof text, "error %d", rc);
                std::snprintf(s.failure->message, sizeof s.failure->message, "%s",
                              reinterpret_cast<const char*>(text));
            }
            return IsLimit(rc) ? static_cast<int>(RX_LIMIT) : static_cast<int>(RX_MATCH_ERROR);
        }
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(s.data);
        const auto start = static_cast<std::int32_t>(ov[0]);
        // \K may put the start after the end.
        const std::int32_t stop = ov[1] < ov[0] ? start : static_cast<std::int32_t>(ov[1]);
        if (start >= reportBefore) return 0;
        if (!s.visit(s.visitContext, base + start, stop - start)) return kStopped;
        *lastEnd = stop;
        p = stop > start ? stop : NextChar(s, subject, start, end);
    }
    return 0;
}

// One read: up to `want` bytes at `at`. *got is 0 past the end.
bool Read(ViewedFile* f, FileOffset at, std::int32_t want, unsigned char* buffer,
          const unsigned char** data, std::int32_t* got) {
    f->offset = at;
    const FileBlock request{buffer, want, 0};
    FileBlock result{};
    if (ReadBlock(f, &request, &result) & ST_ERROR) return false;
    // A file that shrank under us gives a block ending before `at`.
    *data = result.data + result.anchor;
    *got = result.anchor >= result.size ? 0 : result.size - result.anchor;
    return true;
}

std::int32_t Want(const ViewedFile& f, FileOffset at, std::int32_t block) {
    const FileOffset left = f.length - at;
    return left < block ? static_cast<std::int32_t>(left) : block;
}

// Where the next line starts after the line end at data[j] of n bytes at
// file offset `base`, or, when its partner is not read yet, that line end
// with *atLineEnd set.
FileOffset AfterLineEnd(const unsigned char* data, std::int32_t j, std::int32_t n, bool eof,
                        FileOffset base, bool* atLineEnd) {
    *atLineEnd = false;
    if (j + 1 < n) return base + j + 1 + (textrules::PairsWith(data[j], data[j + 1]) ? 1 : 0);
    if (eof) return base + n;
    *atLineEnd = true;
    return base + j;
}

// A line that starts at `lineStart` and runs past a whole block: windows of
// size.block bytes. Sets *next to where the scan goes on.
int LongLine(const Scan& s, ViewedFile* f, FileOffset lineStart, unsigned char* buffer,
             const RegexScanSize& size, FileOffset* next, bool* atLineEnd) {
    FileOffset from = lineStart;  // the first start not tried yet
    for (;;) {
        const std::int32_t back = from - lineStart < size.lookbehind
                                      ? static_cast<std::int32_t>(from - lineStart)
                                      : size.lookbehind;
        const FileOffset at = from - back;
        const unsigned char* data;
        std::int32_t n;
        if (!Read(f, at, Want(*f, at, size.block), buffer, &data, &n)) return RX_READ_FAILED;
        if (n <= back) {
            *next = f->length;
            return 0;
        }
        const bool eof = at + n >= f->length;
        const std::int32_t j = textrules::FirstLineEnd(data, back, n);
        const std::uint32_t notBol = at > lineStart ? PCRE2_NOTBOL : 0;
        std::int32_t lastEnd;
        if (j < n || eof) {
            const int rc = MatchRange(s, data, j, back, j + 1, notBol, at, lineStart, &lastEnd);
            if (rc != 0) return rc;
            *next = j < n ? AfterLineEnd(data, j, n, eof, at, atLineEnd) : at + n;
            return 0;
        }
        // Starts from `limit` on are left to the next window, which holds
        // `overlap` bytes after each of them.
        std::int32_t limit = n - size.overlap;
        if (s.rx->utf8)
            while (limit > back + 1 && (data[limit] & 0xC0) == 0x80) --limit;
        const int rc =
            MatchRange(s, data, n, back, limit, notBol | PCRE2_NOTEOL, at, lineStart, &lastEnd);
        if (rc != 0) return rc;
        from = at + (lastEnd > limit ? lastEnd : limit);
    }
}

bool SaneSize(const RegexScanSize& size) {
    return size.overlap > 0 && size.lookbehind >= 0 &&
           size.block > size.overlap + size.lookbehind + 4;
}

}  // namespace

FileOffset RegexForEachMatch(const RegexCode* code, const ViewedFile* file, RegexVisitor visit,
                             void* context, RegexFailure* failure, RegexScanSize size) {
    if (code == nullptr || file->offset < 0) return RX_MATCH_ERROR;
    if (!SaneSize(size)) size = kRegexScan;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size.block]);
    std::unique_ptr<pcre2_match_data, MatchDataFree> data(
        pcre2_match_data_create_from_pattern(code->code, nullptr));
    std::unique_ptr<pcre2_match_context, MatchContextFree> matchContext(
        pcre2_match_context_copy(code->context));
    if (!buffer || !data || !matchContext) return RX_NO_MEMORY;
    // The JIT's default stack of 32 KiB is small for nested groups.
    std::unique_ptr<pcre2_jit_stack, JitStackFree> stack;
    if (code->jit) {
        stack.reset(pcre2_jit_stack_create(32 * 1024, 8 * 1024 * 1024, nullptr));
        if (stack) pcre2_jit_stack_assign(matchContext.get(), nullptr, stack.get());
    }
    const Scan s{code, data.get(), matchContext.get(), visit, context, failure};

    ViewedFile f = *file;
    FileOffset pos = file->offset;
    bool atLineEnd = false;  // the block starts with the line end of a line already matched
    std::int32_t lastEnd;
    for (;;) {
        if (pos >= f.length) return 0;
        const unsigned char* block;
        std::int32_t n;
        if (!Read(&f, pos, Want(f, pos, size.block), buffer.get(), &block, &n))
            return RX_READ_FAILED;
        if (n == 0) return 0;
        const bool eof = pos + n >= f.length;
        std::int32_t i = 0;
        if (atLineEnd) {
            i = (n > 1 && textrules::PairsWith(block[0], block[1])) ? 2 : 1;
            atLineEnd = false;
        }
        for (;;) {
            const std::int32_t j = textrules::FirstLineEnd(block, i, n);
            if (j < n) {
                const int rc = MatchRange(s, block + i, j - i, 0, j - i + 1, 0, pos + i, pos + i,
                                          &lastEnd);
                if (rc != 0) return rc == kStopped ? 0 : rc;
                const FileOffset after = AfterLineEnd(block, j, n, eof, pos, &atLineEnd);
                if (atLineEnd) {
                    pos = after;
                    break;
                }
                i = static_cast<std::int32_t>(after - pos);
                if (i >= n) {
                    pos = after;
                    break;
                }
                continue;
            }
            if (eof) {
                if (i < n) {
                    const int rc = MatchRange(s, block + i, n - i, 0, n - i + 1, 0, pos + i,
                                              pos + i, &lastEnd);
                    if (rc != 0) return rc == kStopped ? 0 : rc;
                }
                return 0;
            }
            if (i > 0) {  // the line's rest is in the next block
                pos += i;
                break;
            }
            const int rc = LongLine(s, &f, pos, buffer.get(), size, &pos, &atLineEnd);
            if (rc != 0) return rc == kStopped ? 0 : rc;
            break;
        }
    }
}
