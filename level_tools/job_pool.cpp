/*
 * Spreads a batch of jobs over the calling thread and the pool's workers. A caller lists its
 * batch, which lives on its own stack, works on it beside the workers and waits for the last job
 * to return. One mutex guards the list, the batch counters and the stop flag, and is let go while
 * a job runs.
 */
#include "level_tools/job_pool.h"

#include <algorithm>

namespace foldwick {

JobPool::JobPool(int threads) {
    // Counts from 1 because the caller is a thread too: 4 threads make 3 workers.
    for (int i = 1; i < threads; ++i) _workers.emplace_back([this] { work(); });
}

JobPool::~JobPool() {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _job_added.notify_all();
    for (std::thread& worker : _workers) worker.join();
}

int JobPool::all_cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

JobPool& JobPool::caller_only() {
    static JobPool pool(1);
    return pool;
}

void JobPool::run(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (_workers.empty()) {
        for (std::size_t i = 0; i < count; ++i) job(i);
        return;
    }
    // An empty batch would stay listed, since only taking a last job removes it.
    if (count == 0) return;
    Batch batch{&job, count};
    std::unique_lock<std::mutex> lock(_mutex);
    _open.push_back(&batch);
    _job_added.notify_all();
    while (batch.next < batch.count) run_next(batch, lock);
    _job_done.wait(lock, [&batch] { return batch.done == batch.count; });
}

void JobPool::run_next(Batch& batch, std::unique_lock<std::mutex>& lock) {
    const std::size_t index = batch.next++;
    if (batch.next == batch.count) _open.erase(std::find(_open.begin(), _open.end(), &batch));
    lock.unlock();
    (*batch.job)(index);
    lock.lock();
    if (++batch.done == batch.count) _job_done.notify_all();
}

void JobPool::work() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _job_added.wait(lock, [this] { return _stopping || !_open.empty(); });
        if (_stopping) return;
        run_next(*_open.front(), lock);
    }
}

}  // namespace foldwick
