#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace foldwick {

// Runs batches of independent jobs on a fixed number of threads, for the level
// tool's long measurements; the game never uses it. A job may run a batch of
// its own on the same pool: the caller of a batch works on it too, so nested
// batches always finish and never use more threads than the pool has. Jobs
// must not throw.
class JobPool {
public:
    // A pool that runs at most `threads` jobs at once, the caller's thread
    // included; 1 (or less) runs every job on the caller's thread.
    explicit JobPool(int threads);
    ~JobPool();
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    // The number of hardware threads, at least 1.
    static int all_cores();
    // A shared pool that runs every job on the caller's thread.
    static JobPool& caller_only();

    // Calls `job(i)` once for every i below `count`, in no particular order and
    // on any of the pool's threads, and returns when all calls have returned.
    void run(std::size_t count, const std::function<void(std::size_t)>& job);

    // The results of `job(i)` for every i below `count`, in index order.
    template <class Result, class Job>
    std::vector<Result> map(std::size_t count, const Job& job) {
        std::vector<Result> results(count);
        run(count, [&results, &job](std::size_t i) { results[i] = job(i); });
        return results;
    }

    // Most jobs that run at once.
    int threads() const { return static_cast<int>(_workers.size()) + 1; }

private:
    struct Batch {
        const std::function<void(std::size_t)>* job;
        std::size_t count;
        std::size_t next = 0;
        std::size_t done = 0;
    };

    void work();
    // Runs the next job of `batch`, which has one left; the lock is held on entry and on return.
    void run_next(Batch& batch, std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::condition_variable _job_added;
    std::condition_variable _job_done;
    // Batches with jobs not yet started, the oldest first. Taking from it first
    // keeps a helper on the outer batch (a new level) while there is one, rather
    // than on a shifted replay that a loss already found may make needless.
    std::vector<Batch*> _open;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace foldwick
