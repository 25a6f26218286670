/*
 * Kills a saving process at random moments and checks that its file still reads as one whole
 * store. A forked child saves ever higher generations and reports each finished one through a
 * pipe; the parent kills it, reaps it, then drains the pipe and reads the file. The generation
 * read back starts the next round, so all rounds work on the same file and its backup.
 */
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "main/save_file.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr unsigned SEED = 2026;
constexpr int KILLS = 1000;
// Long enough for a few saves, short enough that most kills land inside one.
constexpr int LONGEST_LIFE_MICROSECONDS = 4000;

// The store of one generation: it grows with every save and wraps round
// now and then, so files of many sizes are cut short.
json store(int generation) {
    // Generation 50 gives 50 % 48 = 2 missions and a note of 50 * 37 % 6000 = 1850 characters. The
    // result depends on the generation alone, so the parent can rebuild what the child wrote.
    json missions = json::object();
    for (int i = 0; i < generation % 48; ++i) {
        missions["mise_" + std::to_string(i)] = {
            {"plays", generation}, {"wins", i}, {"completed", i % 2 == 0}};
    }
    return {{"generation", generation},
            {"missions", missions},
            {"note", std::string(static_cast<std::size_t>(generation * 37 % 6000), 'x')}};
}

// Tells the parent through `done` each generation whose save returned.
[[noreturn]] void save_until_killed(const fs::path& path, int first_generation, int done) {
    for (int generation = first_generation;; ++generation) {
        if (SaveFile::write(path, store(generation), 1) == SaveFile::Error::OK) {
            ::write(done, &generation, sizeof generation);
        }
    }
}

// The last generation reported through `done`, or `none` when nothing came.
int last_reported(int done, int none) {
    int last = none;
    int generation = 0;
    // The loop ends at end of file, which comes only once every write end is closed: the parent
    // closes its own, and the kill closes the child's.
    while (::read(done, &generation, sizeof generation) == static_cast<ssize_t>(sizeof generation)) {
        last = generation;
    }
    return last;
}

TEST(SaveFileCrashTest, KilledAtAnyMomentTheLastSavedStoreSurvives) {
    test::TempFolder folder;
    const fs::path path = folder / "progress.json";
    ASSERT_EQ(SaveFile::write(path, store(0), 1), SaveFile::Error::OK);
    std::mt19937 random(SEED);
    std::uniform_int_distribution<int> life(0, LONGEST_LIFE_MICROSECONDS);
    int generation = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("seed " + std::to_string(SEED) + ", kill " + std::to_string(kill));
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            ::close(done[0]);
            save_until_killed(path, generation + 1, done[1]);
        }
        ::close(done[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(life(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended by itself";
        // With no report, the generation read in the previous round remains the lower bound.
        const int completed = last_reported(done[0], generation);
        ::close(done[0]);

        const SaveFile::ReadResult result = SaveFile::read(path);
        ASSERT_TRUE(result.status == SaveFile::Status::OK || result.status == SaveFile::Status::BACKUP)
            << "status " << SaveFile::status_name(result.status);
        ASSERT_EQ(result.format, 1);
        const int read_generation = result.data.value("generation", -1);
        ASSERT_GE(read_generation, completed) << "a completed save was lost";
        // The kill may fall between the replaced file and the report: with 7 reported, 8 may
        // already be in place.
        ASSERT_LE(read_generation, completed + 1) << "a store from the future";
        ASSERT_EQ(result.data, store(read_generation)) << "not a store that was written";
        generation = read_generation;
    }
    // A read copies a damaged main file to this name, so its absence shows that no kill left a
    // half-written one.
    EXPECT_FALSE(fs::exists(folder / "progress.json.corrupt"));
    EXPECT_GT(generation, 0) << "the saver never completed a save";
}

}  // namespace
}  // namespace foldwick
