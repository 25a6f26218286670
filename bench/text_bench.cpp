/*
 * Measures the wrapping of a 600-character Czech paragraph with a font loaded from two files. The
 * fonts and the text are prepared before the timed loop, so neither file reading nor decoding for
 * the paragraph's construction counts.
 */
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/packaged_data.h"
#include "platform/text/font.h"
#include "platform/text/utf8.h"

namespace foldwick {
namespace {

// A briefing-like paragraph of 600 characters.
std::string czech_paragraph() {
    const std::string sentences =
        "Mimblové vycházejí z líhně jeden po druhém a jdou, kam je nohy nesou. Přiděl jim dovednosti, "
        "ať dojdou do východu: stavitel postaví schody přes propast, horník prorazí skálu šikmo dolů, "
        "kopáč se provrtá k jeskyni a blokař zastaví ty, kteří by spadli do vody. Když se všechno "
        "pokazí, odpal je a zkus to znovu. Žluťoučký kůň úpěl ďábelské ódy. ";
    std::string paragraph;
    // Length is counted in decoded characters, because accented letters take more than one byte in
    // UTF-8 and a byte count would stop too early.
    while (Utf8::decode(paragraph).size() < 600) {
        paragraph += sentences;
    }
    // Cutting the decoded text cannot split a letter's bytes; the kept characters are then encoded
    // again into the emptied string.
    std::u32string characters = Utf8::decode(paragraph).substr(0, 600);
    paragraph.clear();
    for (const char32_t character : characters) {
        Utf8::append(paragraph, character);
    }
    return paragraph;
}

void BM_TextLayout(benchmark::State& state) {
    const std::string fonts = (PackagedData::root() / "assets/fonts").string() + "/";
    const std::unique_ptr<Font> font = Font::load({fonts + "Nunito.ttf", fonts + "DejaVuSans.ttf"});
    if (!font) {
        state.SkipWithError("the fonts in assets/fonts did not load");
        return;
    }
    const std::string paragraph = czech_paragraph();
    for (auto _ : state) {
        benchmark::DoNotOptimize(font->wrap(paragraph, 22.0f, 480.0f));
    }
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace foldwick
