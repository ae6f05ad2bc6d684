// The build of the list of matching lines: a worker thread walks the file
// (on copies of the query and of ViewedFile; the file is opened anew for
// every read, so the viewer's own reads go on meanwhile) and hands the hits
// over in batches: the first as soon as a screenful is found, then a few
// times a second, or sooner when many are found (so that few wait, 32
// bytes each, before the window packs them). A hand-over posts the window a
// message unless one is on its way; the window takes the hits on its thread. Stopping sets a flag the walk's
// progress call looks at every 256 KiB, so it ends in moments; the owner
// joins the thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "viewer/search/hits/hit_resume.h"
#include "viewer/search/hits/hit_store.h"
#include "viewer/search/query/query.h"

// What one walk is to do.
struct BuildRequest {
    SearchQuery query;
    ViewedFile file;          // its length: where the walk ends
    std::uint32_t displayFlags;
    bool resume;              // go on from a walk over the file's first walkedTo bytes
    FileOffset walkedTo;
    LineAnchor anchor;        // resume: a line start at or before the last hit, with its number
    QueryLineHit last;        // resume: the last hit listed
    bool hasLast;
};

// How it ended.
struct BuildResult {
    FileOffset status;      // 0, or the walk's SR_ code
    bool stopped;           // Stop or RequestStop ended it
    QueryFailure failure;   // with SR_REGEX_LIMIT and SR_REGEX_ERROR
    FileOffset walkedTo;    // the file's first bytes that were walked (when not stopped)
    LineAnchor anchor;      // the line the walk started from, with its number
};

class MatchBuild {
public:
    MatchBuild() = default;
    ~MatchBuild() { Stop(); }
    MatchBuild(const MatchBuild&) = delete;
    MatchBuild& operator=(const MatchBuild&) = delete;

    // Starts a walk (after stopping the one that runs); `message` goes to
    // `window` whenever hits or progress are to be taken.
    bool Start(HWND window, UINT message, const BuildRequest& request);
    // Stops the walk and waits for its thread.
    void Stop();
    // Asks the walk to stop; the window learns of its end by its message.
    void RequestStop() { stop_ = true; }
    bool running() const { return thread_.joinable(); }

    // On the window thread, on its message: moves the hits handed over into
    // `store`; true once when the walk has ended, with *result filled (the
    // thread is then joined).
    bool Take(HitStore* store, BuildResult* result);
    void Progress(FileOffset* done, FileOffset* total);
    // The store refused a hit for want of memory (the walk was stopped).
    bool storeFull() const { return storeFull_; }

    // Worker threads alive in the process (for the tests).
    static int Alive();

private:
    void Run();
    static bool Visit(void* context, const QueryLineHit* hit);
    static bool OnProgress(void* context, FileOffset done, FileOffset total);
    void HandOver(bool force);

    std::thread thread_;
    std::mutex lock_;
    std::condition_variable drained_;
    // Guarded by lock_:
    std::vector<QueryLineHit> pending_;
    bool posted_ = false;    // a message is on its way
    bool ended_ = false;
    bool reported_ = false;
    BuildResult result_{};
    FileOffset done_ = 0, total_ = 0;
    std::atomic<bool> stop_{false};  // set by any thread, read by the worker
    // The worker's own:
    BuildRequest request_{};
    HitResume resume_{};
    std::vector<QueryLineHit> batch_;
    HWND window_ = nullptr;
    UINT message_ = 0;
    ULONGLONG started_ = 0, lastHandOver_ = 0;
    bool firstHandedOver_ = false;
    bool storeFull_ = false;  // the window thread's
};
