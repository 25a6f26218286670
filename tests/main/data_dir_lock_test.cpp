/*
 * Checks that one data folder has one holder at a time, both inside a process and between two, and
 * that the claim ends when the holder is replaced or killed. A claim can be moved, and the object
 * moved from then no longer owns it.
 */
#include "main/data_dir_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace foldwick {
namespace {

TEST(DataDirLockTest, OneFolderHasOneHolderUntilItLetsGo) {
    test::TempFolder folder;
    test::TempFolder other_folder;
    std::optional<DataDirLock> first = DataDirLock::claim(folder.path());
    EXPECT_FALSE(first->taken_by_another());
    EXPECT_TRUE(DataDirLock::claim(folder.path()).taken_by_another());
    EXPECT_FALSE(DataDirLock::claim(other_folder.path()).taken_by_another()) << "another folder is free";
    DataDirLock moved = std::move(*first);
    // Destroys the object that was moved from; were it still an owner, this would free the folder.
    first.reset();
    EXPECT_TRUE(DataDirLock::claim(folder.path()).taken_by_another()) << "a moved claim still holds";
    // Assigning an empty lock drops the claim held so far.
    moved = DataDirLock();
    EXPECT_FALSE(DataDirLock::claim(folder.path()).taken_by_another());
}

TEST(DataDirLockTest, AGameKilledMidRunLetsItsFolderGo) {
    test::TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const DataDirLock lock = DataDirLock::claim(folder.path());
        const char held = lock.taken_by_another() ? 'n' : 'y';
        ::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    // Waits until the child has made its claim; without this the checks below could run first.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(DataDirLock::claim(folder.path()).taken_by_another());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The kill left the holder no chance to tidy up, and waiting for its end rules out a race.
    EXPECT_FALSE(DataDirLock::claim(folder.path()).taken_by_another());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataDirLockTest, WhereNoLockFileCanBeMadeTheClaimIsGranted) {
    test::TempFolder folder;
    EXPECT_FALSE(DataDirLock::claim(folder / "missing").taken_by_another());
}

TEST(DataDirLockTest, TheTextNamesTheFolder) {
    EXPECT_EQ(DataDirLock::in_use_text("/data"),
              "Složku /data už používá jiná spuštěná hra; tato hra nic neuloží.");
}

}  // namespace
}  // namespace foldwick
