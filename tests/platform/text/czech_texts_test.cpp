/*
 * Gathers texts from source code and level files, then checks that the game's fonts can draw every
 * printable character in them. A small scanner pulls string literals out of C++ code, keeping
 * those with non-ASCII bytes, while level texts come from fixed JSON properties. The fixture loads
 * the font and fills one list of texts before each test, and each entry keeps its source for the
 * failure message. Paths are relative, so the tests must run from the project folder.
 */
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level_tools/whole_file.h"
#include "platform/text/font.h"
#include "platform/text/utf8.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

// Folders whose code holds texts the player sees; those not written yet are skipped.
const char* const CODE_FOLDERS[] = {"sim", "level_tools", "main", "ui", "view"};

// A text the game shows and where it was found.
struct ShownText {
    std::string source;
    std::string text;
};

// A file that cannot be read counts as empty and contributes no texts.
std::string read_file(const fs::path& path) { return WholeFile::read(path).value_or(""); }

bool has_non_ascii(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

// Returns the position just after `end`, or the end of the code when it is not found, so an
// unclosed comment finishes the scan.
std::size_t skip_to(const std::string& code, std::size_t pos, const char* end) {
    const std::size_t found = code.find(end, pos);
    return found == std::string::npos ? code.size() : found + std::char_traits<char>::length(end);
}

// Reads the quoted literal starting at `pos` (at its opening quote) into `literal`, escapes
// of quotes and backslashes resolved; returns the position after the closing quote.
std::size_t read_quoted(const std::string& code, std::size_t pos, char quote, std::string& literal) {
    for (++pos; pos < code.size() && code[pos] != quote; ++pos) {
        // The character after a backslash is taken as it is, so \" adds a quote to the literal
        // instead of closing it.
        if (code[pos] == '\\' && pos + 1 < code.size()) {
            ++pos;
        }
        literal.push_back(code[pos]);
    }
    return pos + 1;
}

// The string literals of C++ code outside comments and character literals.
std::vector<std::string> string_literals(const std::string& code) {
    std::vector<std::string> literals;
    std::size_t pos = 0;
    while (pos < code.size()) {
        // In 1'000 the apostrophe follows a digit and separates digits. Taken as an opening quote,
        // it would swallow the code up to the next apostrophe.
        const bool is_digit_separator = code[pos] == '\'' && pos > 0 && std::isdigit(code[pos - 1]) != 0;
        // Comments and literals are each consumed whole. An apostrophe in a comment therefore
        // opens nothing, and // inside a string, as in a URL, starts no comment.
        if (code.compare(pos, 2, "//") == 0) {
            pos = skip_to(code, pos, "\n");
        } else if (code.compare(pos, 2, "/*") == 0) {
            pos = skip_to(code, pos + 2, "*/");
        } else if (code[pos] == '\'' && !is_digit_separator) {
            // Character literals are read only to get past them; otherwise '"' would seem to open
            // a string.
            std::string ignored;
            pos = read_quoted(code, pos, '\'', ignored);
        } else if (code[pos] == '"') {
            std::string literal;
            pos = read_quoted(code, pos, '"', literal);
            literals.push_back(literal);
        } else {
            ++pos;
        }
    }
    return literals;
}

void collect_code_texts(std::vector<ShownText>& texts) {
    for (const char* folder : CODE_FOLDERS) {
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") {
                continue;
            }
            for (const std::string& literal : string_literals(read_file(entry.path()))) {
                // Only literals with non-ASCII bytes are kept, which leaves out identifiers, paths
                // and other plain ASCII strings.
                if (has_non_ascii(literal)) {
                    texts.push_back({entry.path().string(), literal});
                }
            }
        }
    }
}

void collect_level_texts(std::vector<ShownText>& texts) {
    // Unlike the code folders, this one has to exist: the iterator throws when it cannot open it.
    for (const fs::directory_entry& entry : fs::directory_iterator("levels")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // With exceptions turned off, broken JSON gives a discarded value. That is no object, so
        // the file falls back to empty properties and adds nothing.
        const nlohmann::json level = nlohmann::json::parse(read_file(entry.path()), nullptr, false);
        const nlohmann::json properties =
            level.is_object()
                ? level.value("root", nlohmann::json::object()).value("properties", nlohmann::json::object())
                : nlohmann::json::object();
        // A missing title or briefing becomes null here and is dropped by the string check below.
        std::vector<nlohmann::json> shown = {properties.value("title", nlohmann::json()),
                                             properties.value("briefing", nlohmann::json())};
        for (const nlohmann::json& hint : properties.value("hints", nlohmann::json::array())) {
            shown.push_back(hint);
        }
        for (const nlohmann::json& text : shown) {
            if (text.is_string()) {
                texts.push_back({entry.path().string(), text.get<std::string>()});
            }
        }
    }
}

std::string code_point(char32_t character) {
    std::ostringstream text;
    // Pads to four digits, so ř prints as U+0159.
    text << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
         << static_cast<unsigned>(character);
    return text.str();
}

class CzechTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Order decides the face numbers: the first file is face 0, the main one, and the second
        // fills in for characters it lacks.
        font = Font::load({"assets/fonts/Nunito.ttf", "assets/fonts/DejaVuSans.ttf"});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
        // without checking it.
        ASSERT_NE(font, nullptr) << "the fonts in assets/fonts did not load (run from the project folder)";
        collect_code_texts(texts);
        collect_level_texts(texts);
    }

    bool contains(const std::string& text) const {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const ShownText& shown) { return shown.text == text; });
    }

    std::unique_ptr<Font> font;
    std::vector<ShownText> texts;
};

// Guards the other two tests, which would pass without checking anything if the scan found no
// texts. One known text from each source proves that both collectors work.
TEST_F(CzechTextsTest, FindsTheTextsOfCodeAndLevels) {
    EXPECT_TRUE(contains("Neznámé nastavení: ")) << "a warning in main/game_settings.h";
    EXPECT_TRUE(contains("Zkouška na louce")) << "the title of levels/level_01.json";
}

TEST_F(CzechTextsTest, EveryCharacterHasAGlyph) {
    for (const ShownText& shown : texts) {
        for (const char32_t character : Utf8::decode(shown.text)) {
            // Control characters such as newlines are not drawn and need no glyph.
            if (character >= U' ') {
                EXPECT_TRUE(font->has_glyph(character)) << code_point(character) << " has no glyph, in \""
                                                        << shown.text << "\" of " << shown.source;
            }
        }
    }
}

TEST_F(CzechTextsTest, LettersComeFromTheMainFace) {
    for (const ShownText& shown : texts) {
        for (const char32_t character : Utf8::decode(shown.text)) {
            // The range below U+0250 holds the Latin letters, Czech ones included. Symbols above
            // it, such as arrows, may come from the fallback face.
            if (character >= U' ' && character < 0x0250) {
                EXPECT_EQ(font->glyph_for(character).face, 0) << code_point(character) << " falls back, in \""
                                                              << shown.text << "\" of " << shown.source;
            }
        }
    }
}

}  // namespace
}  // namespace foldwick
