/*
 * Pins down the save container from the outside: the bytes a write produces, the files a read
 * accepts, and what remains on disk after success or failure. Most tests use a fixture with a
 * folder of its own, where the main file stands beside neighbours ending in .bak, .tmp and
 * .corrupt. They prepare these files by hand or by saving, call SaveFile, then compare both its
 * result and the files. The longer tests run through tables of cases in one folder, so each round
 * first clears or overwrites what the round before could have left.
 */
#include "main/save_file.h"

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "level_tools/whole_file.h"
#include "main/sha256.h"
#include "support/finishes_within.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Status = SaveFile::Status;
using Error = SaveFile::Error;

}  // namespace

// Readable gtest output for the container's results.
void PrintTo(SaveFile::Status status, std::ostream* os) { *os << SaveFile::status_name(status); }
// Both overloads stand outside the unnamed namespace because gtest finds them through the
// namespace of the argument's type, and that lookup does not go into unnamed ones.
void PrintTo(SaveFile::Error error, std::ostream* os) { *os << "error " << static_cast<int>(error); }

namespace {

// A file that cannot be read gives an empty string, the same as an empty file, so tests that care
// about the difference also ask fs::exists.
std::string contents(const fs::path& path) { return WholeFile::read(path).value_or(""); }

// The stream is a temporary, so it is flushed and closed by the end of the statement and the next
// call sees the whole text. Binary mode keeps every byte as given.
void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Pastes `format` in as raw JSON, so a case can pass 1.0, 1e30 or a quoted string. `digested` need
// not be the body that follows, which is how cases get a wrong digest, and `extra` must bring its
// own leading comma.
std::string header_line(const std::string& format, const std::string& digested,
                        const std::string& extra = "") {
    return R"({"format":)" + format + R"(,"game":"zerarov-2026","sha256":")" + Sha256::hex_digest(digested) +
           "\"" + extra + "}";
}

// The digest covers the body without its final line feed. It is right for any body, even one that
// is not valid JSON, so such a file can only be refused for its content.
std::string good_file(const std::string& body, const std::string& format = "1") {
    return header_line(format, body) + "\n" + body + "\n";
}

// gtest builds a new fixture object for each test, so no test sees the files of another.
class SaveFileTest : public ::testing::Test {
protected:
    // An empty suffix gives the main file; ".bak" gives progress.json.bak in the same folder.
    fs::path file(const std::string& suffix = "") const {
        return SaveFile::with_suffix(_folder / "progress.json", suffix);
    }

    test::TempFolder _folder;
};

TEST_F(SaveFileTest, WritesTheContainerByteForByte) {
    // In this brace form a list of pairs that each start with a string becomes an object, while
    // {1, "é"} becomes an array. The keys are given as b, a and y, x to show that the output is
    // sorted.
    const json data = {{"b", 1}, {"a", {{"y", {1, "é"}}, {"x", "\"\\\n"}}}};
    ASSERT_EQ(SaveFile::write(file(), data, 1), Error::OK);
    // The digest is spelled out rather than computed, so a change to the hashing or to the compact
    // text fails here even if writer and reader still agree with each other.
    EXPECT_EQ(contents(file()),
              "{\"format\":1,\"game\":\"zerarov-2026\",\"sha256\":"
              "\"0664c281175a937fb88013ab7eadfdb6c7817dc9f380ee9abac98405dc914504\"}\n"
              "{\"a\":{\"x\":\"\\\"\\\\\\n\",\"y\":[1,\"é\"]},\"b\":1}\n");
    EXPECT_FALSE(fs::exists(file(".tmp")));
    // There was no earlier main file, so there is nothing to back up.
    EXPECT_FALSE(fs::exists(file(".bak")));
}

TEST(SaveFileText, SortsKeysByCodePointAtEveryLevelAndKeepsPlainUtf8) {
    // U+FF5A and U+1F600 differ in their first byte as they do in code point; é sorts after z.
    const json data = {{"😀", 1}, {"ｚ", 2}, {"é", {{"é", 0}, {"z", 0}, {"A", 0}}},
                       {"z", 3}, {"a", 4},  {"A", 5}};
    // Sorting by UTF-16 units would put 😀 (first unit D83D) before ｚ (FF5A). By bytes the order is
    // EF before F0, which agrees with the code points.
    EXPECT_EQ(SaveFile::compact_text(data), R"({"A":5,"a":4,"z":3,"é":{"A":0,"z":0,"é":0},"ｚ":2,"😀":1})");
}

TEST(SaveFileText, EscapesOnlyQuotesBackslashesAndControlCharacters) {
    const json data = {{"t", std::string("a\tb\x01/č\"\\")}};
    EXPECT_EQ(SaveFile::compact_text(data), R"({"t":"a\tb\u0001/č\"\\"})");
}

// The bytes of one main file and what reading it must give. A corrupt file is expected to give
// format 0 and an empty object, never part of its content.
struct CheckCase {
    const char* name;
    std::string text;
    Status status;
    int format;
    json data;
};

// Several cases rely on this exact text: four characters of it leave an object cut off after its
// key, and 2 turned into 3 differs by a single bit.
const std::string BODY = R"({"k":2})";
// A zero byte, which the JSON parser would take for the end of the text, and bytes after it.
const std::string ZERO_AND_MORE("\0{\"k\":3}", 8);

// An object holding arrays, `depth` levels deep in all.
std::string nested(int depth) {
    // The object itself is one level, so nested(3) is {"a":[[]]}. `depth` must be at least 1,
    // since 0 would turn into a huge unsigned count here.
    const std::size_t arrays = static_cast<std::size_t>(depth - 1);
    return R"({"a":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

std::vector<CheckCase> check_cases() {
    const json k = {{"k", 2}};
    const json none = json::object();
    // A read drops only one final line feed. The case that hashes this text and adds another line
    // feed is therefore good, while a second line feed that the digest does not cover makes the
    // file corrupt.
    const std::string body_lf = BODY + "\n";
    // Most cases break one rule and keep the rest intact, so good_file("[1]") passes the digest
    // and fails for not being an object. Real formats are cut towards zero: 2.9 gives 2, -1.5
    // gives -1, and 1e30 is held at INT_MAX. Nesting is allowed to 128 levels and refused at 129;
    // the 200000 levels must end in a status too, not in an exhausted stack.
    return {
        {"plain", good_file(BODY), Status::OK, 1, k},
        {"no_final_line_feed", header_line("1", BODY) + "\n" + BODY, Status::OK, 1, k},
        {"header_without_line_feed", header_line("1", BODY), Status::CORRUPT, 0, none},
        {"empty_file", "", Status::CORRUPT, 0, none},
        {"two_final_line_feeds", good_file(BODY) + "\n", Status::CORRUPT, 0, none},
        {"digest_over_body_with_line_feed", header_line("1", body_lf) + "\n" + body_lf + "\n", Status::OK, 1,
         k},
        {"crlf_lines", header_line("1", BODY) + "\r\n" + BODY + "\r\n", Status::CORRUPT, 0, none},
        {"extra_header_key", header_line("1", BODY, R"(,"note":"x")") + "\n" + BODY + "\n", Status::OK, 1, k},
        {"header_keys_in_other_order",
         R"({"sha256":")" + Sha256::hex_digest(BODY) +
             R"(","game":"zerarov-2026","format":4})"
             "\n" +
             BODY + "\n",
         Status::OK, 4, k},
        {"real_format", good_file(BODY, "1.0"), Status::OK, 1, k},
        {"real_format_truncated", good_file(BODY, "2.9"), Status::OK, 2, k},
        {"negative_real_format_truncated", good_file(BODY, "-1.5"), Status::OK, -1, k},
        {"huge_format_held_at_the_end", good_file(BODY, "1e30"), Status::OK, INT_MAX, k},
        {"string_format", good_file(BODY, "\"1\""), Status::CORRUPT, 0, none},
        {"missing_format",
         R"({"game":"zerarov-2026","sha256":")" + Sha256::hex_digest(BODY) + "\"}\n" + BODY + "\n",
         Status::CORRUPT, 0, none},
        {"upper_case_digest",
         R"({"format":1,"game":"zerarov-2026","sha256":")" +
             [] {
                 std::string digest = Sha256::hex_digest(BODY);
                 // The cast matters because toupper is undefined for negative values other than
                 // EOF, which a plain char can hold.
                 for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                 return digest;
             }() +
             "\"}\n" + BODY + "\n",
         Status::CORRUPT, 0, none},
        {"other_game",
         R"({"format":1,"game":"zerarov-2025","sha256":")" + Sha256::hex_digest(BODY) + "\"}\n" + BODY + "\n",
         Status::CORRUPT, 0, none},
        {"header_array", "[1]\n" + BODY + "\n", Status::CORRUPT, 0, none},
        {"header_unparsable", "{\"format\":1\n" + BODY + "\n", Status::CORRUPT, 0, none},
        {"body_array", good_file("[1]"), Status::CORRUPT, 0, none},
        {"body_null", good_file("null"), Status::CORRUPT, 0, none},
        {"body_empty_object", good_file("{}"), Status::OK, 1, none},
        {"body_unparsable", good_file("{\"k\":"), Status::CORRUPT, 0, none},
        {"body_truncated", header_line("1", BODY) + "\n" + BODY.substr(0, 4), Status::CORRUPT, 0, none},
        {"nested_as_deep_as_allowed", good_file(nested(128)), Status::OK, 1, json::parse(nested(128))},
        {"nested_too_deeply", good_file(nested(129)), Status::CORRUPT, 0, none},
        {"nested_far_too_deeply", good_file(nested(200000)), Status::CORRUPT, 0, none},
        {"header_nested_too_deeply",
         header_line("1", BODY, R"(,"note":)" + nested(200000)) + "\n" + BODY + "\n", Status::CORRUPT, 0,
         none},
        {"body_bit_flipped", header_line("1", BODY) + "\n" + R"({"k":3})" + "\n", Status::CORRUPT, 0, none},
        {"header_with_bytes_after_a_zero", header_line("1", BODY) + ZERO_AND_MORE + "\n" + BODY + "\n",
         Status::CORRUPT, 0, none},
        {"body_with_bytes_after_a_zero", good_file(BODY + ZERO_AND_MORE), Status::CORRUPT, 0, none},
    };
}

TEST_F(SaveFileTest, ChecksEachFileAsDescribed) {
    for (const CheckCase& c : check_cases()) {
        // Without this, the copy made for one corrupt case would still be there when the next good
        // case checks that none exists.
        fs::remove(file(".corrupt"));
        // No backup is ever placed here, so a damaged main file shows up as CORRUPT and not as
        // BACKUP.
        put(file(), c.text);
        const SaveFile::ReadResult result = SaveFile::read(file());
        EXPECT_EQ(result.status, c.status) << "case " << c.name;
        EXPECT_EQ(result.format, c.format) << "case " << c.name;
        EXPECT_EQ(result.data, c.data) << "case " << c.name;
        EXPECT_EQ(contents(file()), c.text) << "case " << c.name << ": reading changed the main file";
        EXPECT_EQ(fs::exists(file(".corrupt")), c.status == Status::CORRUPT) << "case " << c.name;
    }
}

// The state in which a file is put on disk before the read.
enum class Kept { GOOD, DAMAGED, ABSENT };

// One pairing of main file and backup, with the status and the origin of the data a read must
// report.
struct FallbackCase {
    const char* name;
    Kept main;
    Kept backup;
    Status status;
    const char* source;  // whose data is read, or nullptr for an empty object
};

// All nine pairings of the three states. CORRUPT is about the main file: a damaged backup with no
// main file beside it still counts as MISSING.
const FallbackCase FALLBACK_CASES[] = {
    {"both_good", Kept::GOOD, Kept::GOOD, Status::OK, "main"},
    {"main_good_backup_damaged", Kept::GOOD, Kept::DAMAGED, Status::OK, "main"},
    {"main_good_no_backup", Kept::GOOD, Kept::ABSENT, Status::OK, "main"},
    {"main_damaged_backup_good", Kept::DAMAGED, Kept::GOOD, Status::BACKUP, "backup"},
    {"both_damaged", Kept::DAMAGED, Kept::DAMAGED, Status::CORRUPT, nullptr},
    {"main_damaged_no_backup", Kept::DAMAGED, Kept::ABSENT, Status::CORRUPT, nullptr},
    {"no_main_backup_good", Kept::ABSENT, Kept::GOOD, Status::BACKUP, "backup"},
    {"no_main_backup_damaged", Kept::ABSENT, Kept::DAMAGED, Status::MISSING, nullptr},
    {"neither", Kept::ABSENT, Kept::ABSENT, Status::MISSING, nullptr},
};

TEST_F(SaveFileTest, FallsBackToTheBackupAndKeepsTheDamagedMainFile) {
    // The data names the file it was put in, so the result itself shows which file was read.
    const auto body_of = [](const std::string& source) { return json{{"from", source}}; };
    const auto place = [&](const fs::path& path, Kept kept, const std::string& source, int format) {
        // An ABSENT file must really be gone, since the previous case may have left one here.
        fs::remove(path);
        const std::string text = good_file(SaveFile::compact_text(body_of(source)), std::to_string(format));
        if (kept == Kept::GOOD) put(path, text);
        // The last three bytes are the closing quote, the brace and the line feed, so the body is
        // cut short and no longer matches its digest.
        if (kept == Kept::DAMAGED) put(path, text.substr(0, text.size() - 3));
    };
    for (const FallbackCase& c : FALLBACK_CASES) {
        place(file(), c.main, "main", 1);
        place(file(".bak"), c.backup, "backup", 2);
        // The temporary file is never read, however good it is.
        place(file(".tmp"), Kept::GOOD, "tmp", 3);
        // Shows whether the read made a copy: a damaged main file must overwrite this text, and in
        // every other case it must stay.
        put(file(".corrupt"), "older copy");
        const std::string main_before = contents(file());
        const std::string backup_before = contents(file(".bak"));

        const SaveFile::ReadResult result = SaveFile::read(file());

        EXPECT_EQ(result.status, c.status) << "case " << c.name;
        EXPECT_EQ(result.data, c.source ? body_of(c.source) : json::object()) << "case " << c.name;
        // The formats differ by file (1 main, 2 backup, 3 temporary), so a format taken from the
        // wrong file is noticed even when the data is right.
        const int format = c.source ? (std::string(c.source) == "main" ? 1 : 2) : 0;
        EXPECT_EQ(result.format, format) << "case " << c.name;
        EXPECT_EQ(contents(file(".corrupt")), c.main == Kept::DAMAGED ? main_before : "older copy")
            << "case " << c.name;
        EXPECT_EQ(fs::exists(file()), c.main != Kept::ABSENT) << "case " << c.name;
        // Reading may add the .corrupt copy but must leave the main file and the backup as they
        // were, even when the backup supplied the data.
        EXPECT_EQ(contents(file()), main_before) << "case " << c.name;
        EXPECT_EQ(contents(file(".bak")), backup_before) << "case " << c.name;
        EXPECT_TRUE(fs::exists(file(".tmp"))) << "case " << c.name;
    }
}

TEST_F(SaveFileTest, SameStoreTwiceGivesIdenticalFilesAndTheFirstBecomesTheBackup) {
    const json data = {{"missions", {{"m2", {{"wins", 1}}}, {"m1", {{"wins", 0}}}}}, {"last_mission", "m2"}};
    ASSERT_EQ(SaveFile::write(file(), data, 1), Error::OK);
    const std::string first = contents(file());
    ASSERT_EQ(SaveFile::write(file(), data, 1), Error::OK);
    // Equal bytes mean that nothing in the container varies between saves, such as a time or a
    // counter.
    EXPECT_EQ(contents(file()), first);
    EXPECT_EQ(contents(file(".bak")), first);
    const SaveFile::ReadResult result = SaveFile::read(file());
    EXPECT_EQ(result.status, Status::OK);
    EXPECT_EQ(result.format, 1);
    EXPECT_EQ(result.data, data);
}

TEST_F(SaveFileTest, BackupHoldsThePreviousVersion) {
    ASSERT_EQ(SaveFile::write(file(), {{"v", 1}}, 1), Error::OK);
    const std::string first = contents(file());
    ASSERT_EQ(SaveFile::write(file(), {{"v", 2}}, 1), Error::OK);
    // Compares whole files, so the backup must be the previous file itself, header included.
    EXPECT_EQ(contents(file(".bak")), first);
    EXPECT_EQ(SaveFile::read(file()).data, json({{"v", 2}}));
}

TEST_F(SaveFileTest, DamagedMainFileNeverReplacesTheBackup) {
    ASSERT_EQ(SaveFile::write(file(), {{"v", 1}}, 1), Error::OK);
    ASSERT_EQ(SaveFile::write(file(), {{"v", 2}}, 1), Error::OK);
    // After two saves the backup holds {"v":1}, the only good store left once the main file is
    // damaged below.
    const std::string last_good_backup = contents(file(".bak"));
    put(file(), "damaged");

    const SaveFile::ReadResult result = SaveFile::read(file());
    EXPECT_EQ(result.status, Status::BACKUP);
    EXPECT_EQ(result.data, json({{"v", 1}}));
    EXPECT_EQ(contents(file(".corrupt")), "damaged");

    // If this save moved the damaged main file to .bak as it does with a good one, the last good
    // backup would be lost.
    ASSERT_EQ(SaveFile::write(file(), {{"v", 3}}, 1), Error::OK);
    EXPECT_EQ(SaveFile::read(file()).data, json({{"v", 3}}));
    EXPECT_EQ(contents(file(".bak")), last_good_backup);
}

TEST_F(SaveFileTest, BytesThatAreNotUtf8AreReplacedRatherThanLosingTheSave) {
    ASSERT_EQ(SaveFile::write(file(), {{"name", std::string("a\xff")}}, 1), Error::OK);
    // The lone byte FF cannot occur in UTF-8 and comes back as U+FFFD, whose bytes are EF BF BD.
    EXPECT_EQ(SaveFile::read(file()).data, json({{"name", "a\xEF\xBF\xBD"}}));
}

// One way for a write to fail. `arrange` runs after a good main file and backup are in place and
// puts the obstacle in the way; `leaves_temporary` tells whether something named .tmp remains
// afterwards.
struct FailureCase {
    const char* name;
    std::function<void(const fs::path& main)> arrange;
    json data;
    Error error;
    bool leaves_temporary;
};

// Only a temporary file the write did not make itself stays behind.
TEST_F(SaveFileTest, TellsTheWriteFailuresApartAndKeepsWhatWasThere) {
    const json good = {{"v", 1}};
    // Each obstacle stops the write at another point: a folder or a pipe at the temporary path
    // fails the opening, /dev/full opens but refuses the bytes, and an array is written but then
    // fails the check because a body must be an object.
    const std::vector<FailureCase> cases = {
        {"temporary_cannot_be_opened",
         [](const fs::path& main) { fs::create_directory(main.string() + ".tmp"); }, good, Error::OPEN_FAILED,
         true},
        {"temporary_cannot_be_written",
         [](const fs::path& main) { fs::create_symlink("/dev/full", main.string() + ".tmp"); }, good,
         Error::WRITE_FAILED, false},
        {"temporary_fails_the_check", [](const fs::path&) {}, json::array({1}), Error::FILE_CORRUPT, false},
        {"main_file_cannot_be_replaced",
         [](const fs::path& main) {
             fs::remove(main);
             // The folder must not be empty. An empty one would be removed by the write's fallback
             // and the save would succeed, as the test of that fallback shows.
             fs::create_directories(main / "inside");
         },
         good, Error::RENAME_FAILED, false},
        {"temporary_is_a_pipe",
         [](const fs::path& main) { ::mkfifo((main.string() + ".tmp").c_str(), 0600); }, good,
         Error::OPEN_FAILED, true},
    };
    for (const FailureCase& c : cases) {
        // A case can leave a folder with something in it at this path, which plain fs::remove
        // would refuse to delete.
        fs::remove_all(file());
        fs::remove_all(file(".tmp"));
        put(file(), good_file(R"({"v":"main"})"));
        put(file(".bak"), good_file(R"({"v":"backup"})"));
        c.arrange(file());
        // One case turns the main file into a folder, which has no contents to compare; there only
        // its kind is checked.
        const bool main_is_file = fs::is_regular_file(file());
        const std::string main_before = main_is_file ? contents(file()) : "";

        EXPECT_EQ(SaveFile::write(file(), c.data, 1), c.error) << "case " << c.name;

        EXPECT_EQ(fs::is_regular_file(file()), main_is_file) << "case " << c.name;
        if (main_is_file) {
            EXPECT_EQ(contents(file()), main_before) << "case " << c.name;
        }
        // The main file is good here, so a write that made its backup before it was sure of
        // success would show up as a changed .bak.
        EXPECT_EQ(contents(file(".bak")), good_file(R"({"v":"backup"})")) << "case " << c.name;
        // symlink_status looks at the link itself; following it would report /dev/full, which
        // exists whether or not the link was removed.
        EXPECT_EQ(fs::exists(fs::symlink_status(file(".tmp"))), c.leaves_temporary) << "case " << c.name;
    }
}

TEST_F(SaveFileTest, AFullDiskLeavesNoTemporaryFileAndKeepsTheSave) {
    ASSERT_EQ(SaveFile::write(file(), {{"v", 1}}, 1), Error::OK);
    const std::string saved = contents(file());
    // A limit on the size of files written stands in for a full disk: a write past it fails alike.
    EXPECT_TRUE(test::finishes_within(std::chrono::seconds(10), [this] {
        ::signal(SIGXFSZ, SIG_IGN);
        // By default SIGXFSZ ends the process. With the signal ignored, the write past the limit
        // returns an error that SaveFile can report.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. The store of 10000 characters is certain to pass 4096
        // bytes.
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return SaveFile::write(file(), {{"v", std::string(10000, 'x')}}, 1) == Error::WRITE_FAILED;
    }));
    EXPECT_FALSE(fs::exists(file(".tmp")));
    EXPECT_EQ(contents(file()), saved);
    // The first save had nothing to back up, so a .bak could only come from the failed one.
    EXPECT_FALSE(fs::exists(file(".bak")));
}

TEST_F(SaveFileTest, WritesThroughALinkAndKeepsItsFilesBesideTheTarget) {
    const fs::path target = _folder / "elsewhere" / "real.json";
    fs::create_directory(target.parent_path());
    // A relative link is resolved from the folder that holds it. Its target does not exist yet, so
    // the first save must also work through a dangling link.
    fs::create_symlink("elsewhere/real.json", file());
    ASSERT_EQ(SaveFile::write(file(), {{"v", 1}}, 1), Error::OK);
    ASSERT_EQ(SaveFile::write(file(), {{"v", 2}}, 1), Error::OK);
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(SaveFile::read(target).data, json({{"v", 2}}));
    EXPECT_EQ(SaveFile::read(SaveFile::with_suffix(target, ".bak")).data, json({{"v", 1}}));
    // Looks for the names themselves, so even a dangling link beside the main link would count.
    for (const char* suffix : {".bak", ".tmp"}) EXPECT_FALSE(fs::exists(fs::symlink_status(file(suffix))));

    // Damages the target behind the link: the read through the link must find the backup beside
    // the target and put the .corrupt copy there too.
    put(target, "damaged");
    const SaveFile::ReadResult result = SaveFile::read(file());
    EXPECT_EQ(result.status, Status::BACKUP);
    EXPECT_EQ(result.data, json({{"v", 1}}));
    EXPECT_EQ(contents(SaveFile::with_suffix(target, ".corrupt")), "damaged");

    SaveFile::erase(file());
    EXPECT_TRUE(fs::is_symlink(file())) << "the link stays for the next write";
    EXPECT_FALSE(fs::exists(target));
    // Works only because erase left both the link and the target's folder in place.
    ASSERT_EQ(SaveFile::write(file(), {{"v", 3}}, 1), Error::OK);
    EXPECT_EQ(SaveFile::read(target).data, json({{"v", 3}}));
}

TEST_F(SaveFileTest, ALinkToSomethingElseThanAFileIsReplacedByTheStore) {
    fs::create_symlink("/dev/null", file());
    // The device is not a regular file and there is no backup, hence CORRUPT and not MISSING.
    EXPECT_EQ(SaveFile::read(file()).status, Status::CORRUPT);
    ASSERT_EQ(SaveFile::write(file(), {{"v", 1}}, 1), Error::OK);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    // The link must be replaced, not the device it leads to.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(SaveFile::read(file()).data, json({{"v", 1}}));
}

// Puts something at the main path that a simple read would hang on or load in full.
struct HostileMainCase {
    const char* name;
    std::function<void(const fs::path& main)> make;
};

TEST_F(SaveFileTest, AMainFileThatIsNoFileOrFarTooLargeCountsAsDamaged) {
    const HostileMainCase cases[] = {
        {"a named pipe", [](const fs::path& main) { ::mkfifo(main.c_str(), 0600); }},
        {"a link to an endless device", [](const fs::path& main) { fs::create_symlink("/dev/zero", main); }},
        {"a sparse file of 64 GiB",
         [](const fs::path& main) {
             put(main, "");
             // Growing a file this way normally takes no disk space. The 64 must be widened before
             // the shift, because 64 << 30 does not fit in a 32-bit int.
             fs::resize_file(main, std::uintmax_t{64} << 30);
         }},
        {"a good save past the size limit",
         [](const fs::path& main) {
             // The text alone fills the limit, so the header and braces push the file over it. Its
             // digest is right, which leaves size as the only reason to refuse it.
             put(main, good_file(SaveFile::compact_text({{"v", std::string(SaveFile::LARGEST_FILE, 'x')}})));
         }},
    };
    for (const HostileMainCase& c : cases) {
        // The save at the end of each round leaves a regular main file, which must go before the
        // next obstacle can be made.
        for (const char* suffix : {"", ".bak", ".corrupt"}) fs::remove(file(suffix));
        c.make(file());
        put(file(".bak"), good_file(BODY));
        // The time limit is part of the check: opening a pipe for reading can block until a writer
        // comes, and /dev/zero never reaches an end.
        EXPECT_TRUE(test::finishes_within(
            std::chrono::seconds(10),
            [this] {
                const SaveFile::ReadResult result = SaveFile::read(file());
                return result.status == Status::BACKUP && result.data == json({{"k", 2}});
            }))
            << "case " << c.name;
        EXPECT_FALSE(fs::exists(file(".corrupt"))) << "case " << c.name << ": nothing worth a copy";
        // Saving meets the same obstacle at the main path and must replace it.
        ASSERT_EQ(SaveFile::write(file(), {{"v", 1}}, 1), Error::OK) << "case " << c.name;
        EXPECT_EQ(SaveFile::read(file()).status, Status::OK) << "case " << c.name;
    }
}

TEST_F(SaveFileTest, ALimitOfItsOwnMakesALargerFileDamaged) {
    const std::string body = SaveFile::compact_text({{"v", std::string(2000, 'x')}});
    SaveFile::WriteOptions small;
    small.largest_file = 1000;
    // The limit in the options applies to the write's own check of its temporary file, so a store
    // that could not be read back under that limit is refused before it replaces anything.
    EXPECT_EQ(SaveFile::write(file(), json::parse(body), 1, small), Error::FILE_CORRUPT);
    EXPECT_FALSE(fs::exists(file(".tmp")));
    put(file(), good_file(body));
    // The same file is damaged under a limit of 1000 and good under the default one, so the limit
    // belongs to the call and not to the file.
    EXPECT_EQ(SaveFile::read(file(), 1000).status, Status::CORRUPT);
    EXPECT_EQ(SaveFile::read(file()).status, Status::OK);
}

// Each of two writers saves again and again and looks for the main file after each save. Before one
// data folder had one writer, a rename that found the shared temporary file gone made the fallback
// delete the main file.
TEST_F(SaveFileTest, TwoWritersAtOnceNeverLeaveTheStoreWithoutItsMainFile) {
    // The main file must exist before the fork, or a writer could miss it simply because nothing
    // had been saved yet.
    ASSERT_EQ(SaveFile::write(file(), {{"writer", -1}}, 1), Error::OK);
    const auto save_and_look = [this](int writer) {
        SaveFile::WriteOptions fast;
        fast.sync = false;
        bool always_there = true;
        for (int save = 0; save < 1000; ++save) {
            // The result is ignored on purpose: the writers share one temporary path and may spoil
            // each other's saves. Only the presence of the main file counts.
            SaveFile::write(file(), {{"writer", writer}, {"save", save}}, 1, fast);
            always_there = always_there && fs::exists(file());
        }
        return always_there;
    };
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // _exit skips destructors and the rest of the gtest run, so the child does not clean up the
    // shared folder. Its finding travels in the exit code because the parent cannot see its
    // variables.
    if (other == 0) ::_exit(save_and_look(1) ? 0 : 1);
    const bool always_there = save_and_look(0);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(always_there);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer found no main file";
    const Status last = SaveFile::read(file()).status;
    // A clash may leave a damaged main file, but then a good backup must stand in for it.
    EXPECT_TRUE(last == Status::OK || last == Status::BACKUP) << SaveFile::status_name(last);
}

TEST_F(SaveFileTest, OpenFailsInAFolderThatDoesNotExist) {
    // Nothing exists at file() either, so this also shows that a write does not create parent
    // folders.
    EXPECT_EQ(SaveFile::write(file() / "missing" / "progress.json", {{"v", 1}}, 1), Error::OPEN_FAILED);
}

TEST_F(SaveFileTest, RenameFallbackRemovesWhatBlocksTheMainFile) {
    // A file cannot be renamed onto a folder, so the first attempt fails; being empty, the folder
    // can be removed and the save then goes through.
    fs::create_directory(file());
    ASSERT_EQ(SaveFile::write(file(), {{"v", 1}}, 1), Error::OK);
    EXPECT_EQ(SaveFile::read(file()).status, Status::OK);
    EXPECT_FALSE(fs::exists(file(".tmp")));
}

TEST_F(SaveFileTest, KeepCopyCopiesOnlyAnExistingFile) {
    // With no main file this must do nothing, neither fail nor leave an empty copy.
    SaveFile::keep_copy(file(), ".v2");
    EXPECT_FALSE(fs::exists(file(".v2")));
    ASSERT_EQ(SaveFile::write(file(), {{"v", 1}}, 2), Error::OK);
    SaveFile::keep_copy(file(), ".v2");
    EXPECT_EQ(contents(file(".v2")), contents(file()));
}

TEST_F(SaveFileTest, EraseRemovesMainBackupAndTemporaryButKeepsTheCopies) {
    ASSERT_EQ(SaveFile::write(file(), {{"v", 1}}, 1), Error::OK);
    ASSERT_EQ(SaveFile::write(file(), {{"v", 2}}, 1), Error::OK);
    // A successful save leaves no temporary file, so one is put here by hand for erase to remove.
    put(file(".tmp"), "left over");
    put(file(".corrupt"), "damaged");
    SaveFile::keep_copy(file(), ".v2");

    SaveFile::erase(file());

    for (const char* suffix : {"", ".bak", ".tmp"}) EXPECT_FALSE(fs::exists(file(suffix))) << suffix;
    for (const char* suffix : {".corrupt", ".v2"}) EXPECT_TRUE(fs::exists(file(suffix))) << suffix;
    // With the backup gone as well, the read must not bring the old store back, and the copies
    // that stay are not used as a source.
    EXPECT_EQ(SaveFile::read(file()).status, Status::MISSING);
    // Erasing when the files are already gone must pass quietly; an exception here would fail the
    // test.
    SaveFile::erase(file());
}

}  // namespace
}  // namespace foldwick
