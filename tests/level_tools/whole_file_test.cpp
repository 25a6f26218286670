/*
 * Checks reading a file into memory whole, with an upper limit on its size. Each test makes its
 * files in a temporary folder and looks at the bytes or at the reason for refusal. Sources that
 * could block or go on without end are read under a time limit, so that a reader that waits on
 * them fails the test.
 */
#include "level_tools/whole_file.h"

#include <chrono>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/finishes_within.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using Failure = WholeFile::Failure;

TEST(WholeFileTest, ReadsEveryByteAsStored) {
    test::TempFolder folder;
    // The length is given because the string holds a zero byte, where a plain C string would end.
    // The line ends and the 0xff byte would reveal any text conversion.
    const std::string bytes("line\r\nzero \0 byte\n\xff", 20);
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before it is read.
    std::ofstream(folder / "bytes", std::ios::binary) << bytes;
    std::ofstream(folder / "empty", std::ios::binary);
    EXPECT_EQ(WholeFile::read(folder / "bytes"), bytes);
    EXPECT_EQ(WholeFile::read(folder / "empty"), "") << "an empty file is read, not refused";
}

TEST(WholeFileTest, ReadsUpToTheLimitAndRefusesOneByteMore) {
    test::TempFolder folder;
    const std::string bytes(100'000, 'x');
    std::ofstream(folder / "file", std::ios::binary) << bytes;
    EXPECT_EQ(WholeFile::load(folder / "file", bytes.size()).bytes, bytes);
    // The limit is inclusive: 100,000 bytes pass with a limit of 100,000 and are refused with
    // 99,999. No part of the file is handed back in that case.
    const WholeFile::Contents over = WholeFile::load(folder / "file", bytes.size() - 1);
    EXPECT_EQ(over.bytes, std::nullopt);
    EXPECT_EQ(over.failure, Failure::TOO_LARGE);
}

TEST(WholeFileTest, AHugeFileIsRefusedWithoutReadingIt) {
    test::TempFolder folder;
    // Creates the file, since resize_file needs an existing one.
    std::ofstream(folder / "huge", std::ios::binary);
    // Sparse: it takes no room on the disk, but reads as 64 GiB of zeros.
    fs::resize_file(folder / "huge", std::uintmax_t{64} << 30);
    // The size is far over the 1 MiB limit, so the refusal can come from the size alone. Reading
    // all the zeros first would run into the five seconds.
    EXPECT_TRUE(test::finishes_within(std::chrono::seconds(5), [&folder] {
        return WholeFile::load(folder / "huge", std::size_t{1} << 20).failure == Failure::TOO_LARGE;
    }));
}

struct SpecialCase {
    const char* name;
    // Creates the special file in the given folder, where one is needed, and returns the path to
    // read.
    std::function<fs::path(const test::TempFolder& folder)> make;
    Failure failure;
};

TEST(WholeFileTest, RefusesWhatIsNoRegularFileWithoutWaitingForIt) {
    const SpecialCase cases[] = {
        {"a missing file", [](const test::TempFolder& folder) { return folder / "none"; }, Failure::MISSING},
        {"a folder, which would read as empty", [](const test::TempFolder& folder) { return folder.path(); },
         Failure::NOT_REGULAR},
        {"a named pipe nobody writes to",
         [](const test::TempFolder& folder) {
             ::mkfifo((folder / "pipe").c_str(), 0600);
             // Opening a pipe for reading normally waits until somebody opens it for writing,
             // which does not happen here.
             return folder / "pipe";
         },
         Failure::NOT_REGULAR},
        {"a link to an endless device",
         [](const test::TempFolder& folder) {
             // The link has to be judged by what it leads to: /dev/zero delivers zeros without
             // end, so reading up to its end would not finish.
             fs::create_symlink("/dev/zero", folder / "zero");
             return folder / "zero";
         },
         Failure::NOT_REGULAR},
    };
    for (const SpecialCase& c : cases) {
        // Each case has its own folder, which must outlive the read below.
        test::TempFolder folder;
        const fs::path path = c.make(folder);
        EXPECT_TRUE(test::finishes_within(std::chrono::seconds(5),
                                          [&] {
                                              const WholeFile::Contents contents =
                                                  WholeFile::load(path, WholeFile::DEFAULT_LIMIT);
                                              // The right reason is not enough; there must be no
                                              // bytes either.
                                              return !contents.bytes && contents.failure == c.failure;
                                          }))
            << "case " << c.name;
    }
}

}  // namespace
}  // namespace foldwick
