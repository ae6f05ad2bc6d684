#include "viewer/window/matches/match_build.h"

#include <system_error>

namespace {

constexpr size_t kFirstScreen = 100;        // hits that fill the list's first screen
constexpr ULONGLONG kFirstWaitMs = 20;      // ... or what is found by then
constexpr ULONGLONG kEveryMs = 200;         // then a hand-over a fifth of a second,
constexpr size_t kBatchMost = 16384;        // or sooner once this many wait (512 KiB)
constexpr size_t kMostPending = 256 * 1024;  // hits a busy window leaves waiting (8 MiB)

std::atomic<int> g_alive{0};

}  // namespace

int MatchBuild::Alive() { return g_alive.load(); }

bool MatchBuild::Start(HWND window, UINT message, const BuildRequest& request) {
    Stop();
    {
        std::lock_guard<std::mutex> hold(lock_);
        pending_.clear();
        posted_ = ended_ = reported_ = false;
        result_ = BuildResult{};
        done_ = 0;
        total_ = request.file.length;
    }
    stop_ = false;
    request_ = request;
    batch_.clear();
    window_ = window;
    message_ = message;
    started_ = lastHandOver_ = GetTickCount64();
    firstHandedOver_ = false;
    storeFull_ = false;
    try {
        thread_ = std::thread(&MatchBuild::Run, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void MatchBuild::Stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    drained_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> hold(lock_);
    pending_.clear();
    pending_.shrink_to_fit();
    reported_ = true;  // a stopped walk reports nothing more
}

void MatchBuild::Run() {
    ++g_alive;
    BuildResult r{};
    resume_ = HitResume{{0, 1}, -1};
    FileOffset status = 0;
    if (request_.resume)
        status = PlanResume(&request_.file, request_.walkedTo, request_.anchor,
                            request_.hasLast ? &request_.last : nullptr, request_.displayFlags,
                            &resume_, OnProgress, this);
    if (status == 0) {
        const QueryWalk walk{resume_.from.start, kOffsetSentinel,
                             request_.resume ? resume_.from.line : 0, true};
        status = QueryForEachHit(&request_.query, &request_.file, &walk, Visit, this, OnProgress,
                                 this, &r.failure);
    }
    r.stopped = stop_;
    r.status = status == SR_CANCELLED ? 0 : status;
    r.walkedTo = request_.file.length;
    r.anchor = resume_.from;
    bool post = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        pending_.insert(pending_.end(), batch_.begin(), batch_.end());
        ended_ = true;
        result_ = r;
        post = !posted_;
        posted_ = true;
    }
    batch_.clear();
    if (post) PostMessageW(window_, message_, 0, 0);
    --g_alive;
}

bool MatchBuild::Visit(void* context, const QueryLineHit* hit) {
    auto* b = static_cast<MatchBuild*>(context);
    if (b->request_.resume && ListedBefore(b->resume_, *hit)) return !b->stop_;
    b->batch_.push_back(*hit);
    // The clock is read for each hit of the first screen, then every 64th.
    if (!b->firstHandedOver_ || b->batch_.size() % 64 == 0) b->HandOver(false);
    return !b->stop_;
}

bool MatchBuild::OnProgress(void* context, FileOffset done, FileOffset total) {
    auto* b = static_cast<MatchBuild*>(context);
    {
        std::lock_guard<std::mutex> hold(b->lock_);
        b->done_ = done;
        b->total_ = total;
    }
    b->HandOver(false);
    return !b->stop_;
}

// Hands the batch over when it is due: the first screenful at once, then a
// few times a second (with the progress alone when nothing was found).
void MatchBuild::HandOver(bool force) {
    const ULONGLONG now = GetTickCount64();
    const bool firstScreen = !firstHandedOver_ && !batch_.empty() &&
                             (batch_.size() >= kFirstScreen || now - started_ >= kFirstWaitMs);
    if (!force && !firstScreen && batch_.size() < kBatchMost && now - lastHandOver_ < kEveryMs)
        return;
    bool post = false;
    {
        std::unique_lock<std::mutex> hold(lock_);
        // A window that is busy elsewhere takes its hits later: wait rather
        // than hold every hit twice.
        drained_.wait(hold, [this] { return pending_.size() < kMostPending || stop_; });
        pending_.insert(pending_.end(), batch_.begin(), batch_.end());
        post = !posted_;
        posted_ = true;
    }
    if (!batch_.empty()) firstHandedOver_ = true;
    batch_.clear();
    lastHandOver_ = now;
    if (post) PostMessageW(window_, message_, 0, 0);
}

bool MatchBuild::Take(HitStore* store, BuildResult* result) {
    std::vector<QueryLineHit> got;
    bool ended = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        got.swap(pending_);
        posted_ = false;
        if (ended_ && !reported_) {
            ended = reported_ = true;
            *result = result_;
        }
    }
    drained_.notify_all();
    for (const QueryLineHit& h : got)
        if (!store->Append(h)) {
            stop_ = true;
            storeFull_ = true;
            break;
        }
    if (ended && thread_.joinable()) thread_.join();
    return ended;
}

void MatchBuild::Progress(FileOffset* done, FileOffset* total) {
    std::lock_guard<std::mutex> hold(lock_);
    *done = done_;
    *total = total_;
}
