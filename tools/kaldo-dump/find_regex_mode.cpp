// --find-regex PATTERN: the offset of every match of a regular expression,
// one per line, as --find prints them; exit status 1 when there is none or
// a line ran into the match limits, 2 for a pattern PCRE2 refuses.
//
// The file is cut into chunks of whole lines, walked on two threads at once
// through the search layer and printed in order, so the offsets still come
// in increasing order and a failure ends the output where a single walk
// would have ended it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/kaldo-dump/modes.h"
#include "tools/kaldo-dump/output.h"
#include "viewer/engine/file_io.h"
#include "viewer/search/query/query.h"

namespace {

constexpr FileOffset kChunk = 8 * 1024 * 1024;
constexpr int kThreads = 2;
constexpr std::int64_t kAhead = 8;  // chunks walked before the one being printed

// One chunk's result.
struct Piece {
    std::string text;  // its offsets, one per line
    std::int64_t hits = 0;
    FileOffset status = 0;
    QueryFailure failure{};
    bool done = false;
};

struct Shared {
    const SearchQuery* query;
    const ViewedFile* file;
    FileOffset first;  // where the walk begins, taken as a line start
    std::int64_t chunks;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Piece> pieces;   // from `printed` on
    std::int64_t printed = 0;   // chunks handed to the output
    std::int64_t next = 0;      // the next chunk a thread takes
    bool stop = false;
};

bool AddHit(void* context, const QueryLineHit* hit) {
    auto* p = static_cast<Piece*>(context);
    // Digits from the end, without the cost of a formatted print per hit.
    char digits[24];
    char* at = digits + sizeof digits;
    *--at = '\n';
    auto v = static_cast<std::uint64_t>(hit->offset);
    do {
        *--at = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    p->text.append(at, static_cast<size_t>(digits + sizeof digits - at));
    ++p->hits;
    return true;
}

// Where chunk k begins: the start of the line its first byte falls in.
FileOffset ChunkStart(const Shared& s, std::int64_t k) {
    if (k <= 0) return s.first;
    if (k >= s.chunks) return s.file->length;
    const FileOffset at = QueryLineStart(s.file, s.first + k * kChunk, s.query->fileCode);
    return at < s.first ? s.first : at;
}

void Work(Shared* s) {
    for (;;) {
        std::int64_t k;
        {
            std::unique_lock<std::mutex> hold(s->lock);
            s->changed.wait(hold, [s] { return s->stop || s->next < s->printed + kAhead; });
            if (s->stop || s->next >= s->chunks) return;
            k = s->next++;
        }
        Piece piece;
        const FileOffset from = ChunkStart(*s, k), to = ChunkStart(*s, k + 1);
        if (from < 0 || to < 0) {
            piece.status = from < 0 ? from : to;
        } else if (from < to) {
            // Matches from `from` on in the lines that start before `to`.
            const QueryWalk walk{from, to, 0, false};
            ViewedFile file = *s->file;
            piece.status = QueryForEachHit(s->query, &file, &walk, AddHit, &piece, nullptr,
                                           nullptr, &piece.failure);
        }
        piece.done = true;
        std::lock_guard<std::mutex> hold(s->lock);
        s->pieces[static_cast<size_t>(k - s->printed)] = std::move(piece);
        s->changed.notify_all();
    }
}

}  // namespace

int RunFindRegex(const DumpOptions& o) {
    SearchSpec spec{};
    if (o.findRegex.size() > static_cast<size_t>(kExpressionMax)) {
        std::fprintf(stderr, "kaldo-dump: a regular expression holds at most %d bytes\n",
                     static_cast<int>(kExpressionMax));
        return 2;
    }
    std::memcpy(spec.expression, o.findRegex.data(), o.findRegex.size());
    spec.expressionLength = static_cast<std::int32_t>(o.findRegex.size());
    spec.flags = SF_ACTIVE | SF_REGEX | (o.matchCase ? SF_MATCH_CASE : 0);
    const std::uint32_t codes[] = {0, DF_CODE_ASCII, DF_CODE_EBCDIC, DF_CODE_UTF8,
                                   DF_CODE_UTF16LE, DF_CODE_UTF16BE};
    const std::uint32_t code = o.code >= 0 && o.code <= 5 ? codes[o.code] : 0;
    SearchQuery query{};
    QueryError error{};
    if (!PrepareQuery(&spec, code, &query, &error)) {
        if (error.offset >= 0)
            std::fprintf(stderr, "kaldo-dump: bad regular expression at offset %lld: %s\n",
                         static_cast<long long>(error.offset), error.message);
        else
            std::fprintf(stderr, "kaldo-dump: %s\n", error.message);
        return 2;
    }
    ViewedFile file{};
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    ReadOnlyFile f;
    if (!f.Open(file.path) || !f.Size(&file.length)) {
        std::fprintf(stderr, "kaldo-dump: cannot read %s\n", o.file.c_str());
        return 2;
    }
    file.offset = 0;

    Shared s;
    s.query = &query;
    s.file = &file;
    s.first = o.offset < 0 ? 0 : o.offset;
    s.chunks = s.first >= file.length ? 0 : (file.length - s.first + kChunk - 1) / kChunk;
    s.pieces.resize(static_cast<size_t>(kAhead));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(Work, &s);

    Output out;
    std::int64_t hits = 0;
    FileOffset status = 0;
    QueryFailure failure{};
    for (std::int64_t k = 0; k < s.chunks; ++k) {
        Piece piece;
        {
            std::unique_lock<std::mutex> hold(s.lock);
            s.changed.wait(hold, [&s] { return s.pieces.front().done; });
            piece = std::move(s.pieces.front());
            s.pieces.pop_front();
            s.pieces.emplace_back();
            ++s.printed;
            s.changed.notify_all();
        }
        out.Raw(piece.text);
        hits += piece.hits;
        if (piece.status < 0) {
            status = piece.status;
            failure = piece.failure;
            break;
        }
    }
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.stop = true;
        s.changed.notify_all();
    }
    for (std::thread& t : threads) t.join();
    const bool written = out.Flush();
    if (status == SR_REGEX_LIMIT || status == SR_REGEX_ERROR) {
        std::fprintf(stderr, "kaldo-dump: the regular expression stopped on the line at offset %lld: %s\n",
                     static_cast<long long>(failure.line), failure.message);
        return status == SR_REGEX_LIMIT ? 1 : 2;
    }
    if (status < 0) {
        std::fprintf(stderr, "kaldo-dump: %s %s\n",
                     status == SR_READ_FAILED ? "read error in" : "cannot search", o.file.c_str());
        return status == SR_READ_FAILED ? 1 : 2;
    }
    if (!written) return 1;
    return hits > 0 ? 0 : 1;
}
