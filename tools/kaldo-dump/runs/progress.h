// How far one side of a dump has come, for the threads that wait on it:
// the batches made, the chunks written. Work is done in order of its
// number, so a count says it all; Stop ends the waits for good (the last
// item was made, or a write failed). A waiter is woken only when the count
// it waits for is reached: a wake costs about as much as a batch.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

class Progress {
public:
    // Waits until `count` items are done or the work stopped; true when
    // they are done and it has not stopped.
    bool WaitFor(std::int64_t count) {
        std::unique_lock<std::mutex> hold(lock_);
        if (done_ < count && !stopped_) {
            ++waiters_;
            if (wanted_ > count || waiters_ == 1) wanted_ = count;
            changed_.wait(hold, [&] { return done_ >= count || stopped_; });
            --waiters_;
        }
        return done_ >= count && !stopped_;
    }

    // `count` items are done.
    void Reach(std::int64_t count) {
        std::lock_guard<std::mutex> hold(lock_);
        done_ = count;
        if (waiters_ > 0 && done_ >= wanted_) changed_.notify_all();
    }

    void Stop() {
        std::lock_guard<std::mutex> hold(lock_);
        stopped_ = true;
        changed_.notify_all();
    }

    std::int64_t done() {
        std::lock_guard<std::mutex> hold(lock_);
        return done_;
    }

    bool stopped() {
        std::lock_guard<std::mutex> hold(lock_);
        return stopped_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::int64_t done_ = 0;
    std::int64_t wanted_ = 0;  // the smallest count a waiter waits for
    int waiters_ = 0;
    bool stopped_ = false;
};
