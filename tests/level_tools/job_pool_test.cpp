/*
 * Checks that a JobPool gives each result at its job's index, keeps to the calling thread when it
 * has one thread, and lets a job wait for a batch on the same pool without deadlock or extra
 * threads.
 */
#include "level_tools/job_pool.h"

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

TEST(JobPool, MapGivesEveryResultAtItsIndex) {
    for (const int threads : {1, 4}) {
        JobPool pool(threads);
        const std::vector<std::size_t> squares =
            pool.map<std::size_t>(500, [](std::size_t i) { return i * i; });
        ASSERT_EQ(squares.size(), 500u) << threads << " threads";
        for (std::size_t i = 0; i < squares.size(); ++i)
            EXPECT_EQ(squares[i], i * i) << threads << " threads";
    }
}

TEST(JobPool, OneThreadRunsEveryJobOnTheCaller) {
    JobPool pool(1);
    const std::thread::id caller = std::this_thread::get_id();
    int others = 0;
    // A plain int is enough here: with one thread the jobs run one after another on the caller, so
    // nothing else writes to it.
    pool.run(50, [&](std::size_t) { others += std::this_thread::get_id() != caller ? 1 : 0; });
    EXPECT_EQ(others, 0);
    EXPECT_EQ(pool.threads(), 1);
}

// Every outer job waits for a batch of its own on the same pool; all of them
// finish, and no more jobs run at once than the pool has threads.
TEST(JobPool, NestedBatchesFinishWithinThePoolsThreads) {
    constexpr int THREADS = 3;
    JobPool pool(THREADS);
    std::atomic<int> running{0};
    std::atomic<int> most_running{0};
    // Raises most_running to now by compare-and-swap: a failed exchange reloads most, and the loop
    // ends once the stored value is at least as high.
    const auto count_in = [&] {
        const int now = ++running;
        int most = most_running.load();
        while (now > most && !most_running.compare_exchange_weak(most, now)) {
        }
    };
    const std::vector<int> sums = pool.map<int>(8, [&](std::size_t outer) {
        const std::vector<int> parts = pool.map<int>(40, [&](std::size_t inner) {
            // Only the inner jobs are counted; an outer job waiting for its batch is not.
            count_in();
            std::this_thread::yield();
            --running;
            return static_cast<int>(outer * inner);
        });
        int sum = 0;
        for (const int part : parts) sum += part;
        return sum;
    });
    for (std::size_t outer = 0; outer < sums.size(); ++outer) {
        // The inner indices 0 to 39 add up to 780, so outer job 2 gives 1560.
        EXPECT_EQ(sums[outer], static_cast<int>(outer) * 39 * 40 / 2) << "outer job " << outer;
    }
    EXPECT_LE(most_running.load(), THREADS);
    EXPECT_GE(most_running.load(), 1);
}

}  // namespace
}  // namespace foldwick
