/*
 * Pins the lookup from a mission to the look of its paper backdrop. A scenery name and a chapter
 * number go through for_mission to a theme name; that name then leads through data to a record of
 * colours, light and weather, and through layer_dir to an image folder. An unknown name ends at
 * louka in both of these last lookups, so a wrong name still yields a record and a folder. The
 * tests share no state. One reads the campaign's level files, the others compare with values
 * written out here.
 */
#include "view/paper_theme.h"

#include <string>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "main/campaign.h"

namespace foldwick {
namespace {

// Takes 0xRRGGBB and lets the narrowing casts cut out the channels: 0x8fc3d6 shifted by 16 leaves
// 0x8f, shifted by 8 leaves 0x8fc3, whose low byte is 0xc3, and unshifted keeps 0xd6.
constexpr Colour hex(std::uint32_t rgb) {
    return Colour::from_rgba8(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                              static_cast<std::uint8_t>(rgb));
}

TEST(PaperThemeTest, ChaptersAndScenerySettingsPickTheirThemes) {
    struct Case {
        const char* scenery;
        int chapter;
        const char* theme;
    };
    // A scenery that exactly matches a theme wins over the chapter: bourka in chapter 1 stays
    // bourka, though chapter 1 alone gives les. Otherwise the chapter decides, so Les with a
    // capital letter falls through to sopka in chapter 2. Chapters outside 0 to 3, such as -1, 4
    // and 7, give louka.
    const Case cases[] = {
        {"", 0, "louka"},        {"", 1, "les"},          {"", 2, "sopka"},    {"", 3, "bourka"},
        {"", 4, "louka"},        {"", -1, "louka"},       {"", 7, "louka"},    {"podzemi", 0, "podzemi"},
        {"bourka", 1, "bourka"}, {"jeskyne", 7, "louka"}, {"Les", 2, "sopka"}, {"sopka", -1, "sopka"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaperTheme::for_mission(c.scenery, c.chapter), c.theme)
            << "scenery \"" << c.scenery << "\" in chapter " << c.chapter;
    }
    EXPECT_EQ(PaperTheme::for_chapter(2), "sopka");
    EXPECT_EQ(PaperTheme::for_chapter(-1), "louka");
}

TEST(PaperThemeTest, EveryCampaignLevelGetsItsTheme) {
    // Entries stand in campaign order. None of the chapters tried above yields podzemi, so at
    // indices 16 and 20 it has to come from the level's own scenery setting.
    const char* const expected[] = {
        "louka",   "louka", "louka", "louka",  "louka",   "louka",  "louka",  "les",
        "les",     "les",   "les",   "les",    "les",     "sopka",  "sopka",  "sopka",
        "podzemi", "sopka", "sopka", "bourka", "podzemi", "bourka", "bourka", "bourka",
    };
    // Guards expected[index] below: a level added to SCENES without an entry here ends the test
    // before the loop can run past the array.
    ASSERT_EQ(std::size(expected), Campaign::SCENES.size());
    for (int index = 0; index < Campaign::count(); ++index) {
        const std::string_view scene = Campaign::SCENES[static_cast<std::size_t>(index)];
        const PropertiesResult read = LevelFile::read_properties(Campaign::level_path(scene));
        // ASSERT rather than EXPECT, because the next check dereferences the optional.
        ASSERT_TRUE(read.properties.has_value()) << read.error;
        EXPECT_EQ(PaperTheme::for_mission(read.properties->scenery, Campaign::chapter_of(index)),
                  expected[index])
            << scene;
    }
}

TEST(PaperThemeTest, ThemesAreAsTabled) {
    struct Row {
        const char* name;
        const char* dir;
        std::array<Colour, 3> sky;
        bool caves;
        PaperTheme::Light light;
        bool lightning;
        const char* weather;
        Colour terra;
        Colour cave;
        Colour grass_light;
    };
    // The comparison below adds no tolerance, so a colour is written here in the form that gives
    // the exact value: louka's 0.745 has no 8-bit equal, since 190 / 255 is about 0.7451.
    const Row rows[] = {
        {"louka",
         "",
         {hex(0x8fc3d6), hex(0xb4d3d8), hex(0xe6e4d2)},
         true,
         {{1.0f, 0.82f, 0.52f}, 0.085f, 0.03f},
         false,
         "petals",
         {0.745f, 0.318f, 0.192f},
         {0.42f, 0.235f, 0.165f},
         hex(0xd8cf7e)},
        {"les",
         "les",
         {hex(0x9cc0c8), hex(0xc0d4d0), hex(0xe4e3d2)},
         true,
         {{0.92f, 0.96f, 0.85f}, 0.07f, 0.05f},
         false,
         "petals",
         hex(0x8f5a3a),
         hex(0x3f2a1f),
         hex(0xb4bd78)},
        {"sopka",
         "sopka",
         {hex(0x5f5f8c), hex(0xd4917a), hex(0xf3c58a)},
         true,
         {{1.0f, 0.62f, 0.38f}, 0.13f, 0.015f},
         false,
         "embers",
         hex(0x7e3a2c),
         hex(0x2a1714),
         hex(0xc7a866)},
        {"bourka",
         "bourka",
         {hex(0x4c5b69), hex(0x7a8994), hex(0xb5bdb9)},
         true,
         {{0.78f, 0.86f, 1.0f}, 0.04f, 0.0f},
         true,
         "rain",
         hex(0x8c5c4a),
         hex(0x2c2729),
         hex(0xa7b48e)},
        {"podzemi",
         "podzemi",
         {hex(0x2c252b), hex(0x3a3340), hex(0x4d423f)},
         false,
         {{1.0f, 0.8f, 0.55f}, 0.1f, 0.0f},
         false,
         "motes",
         hex(0x7a5e50),
         hex(0x241c1f),
         hex(0x8fae8a)},
    };
    // The loop visits only the rows above, so without this check a newly added theme would go
    // untested.
    EXPECT_EQ(PaperTheme::THEMES.size(), std::size(rows));
    for (const Row& row : rows) {
        const PaperTheme::Record& theme = PaperTheme::data(row.name);
        EXPECT_EQ(theme.dir, row.dir) << row.name;
        EXPECT_EQ(theme.sky, row.sky) << row.name;
        EXPECT_EQ(theme.caves, row.caves) << row.name;
        EXPECT_EQ(theme.light.warm, row.light.warm) << row.name;
        EXPECT_EQ(theme.light.glow, row.light.glow) << row.name;
        EXPECT_EQ(theme.light.rays, row.light.rays) << row.name;
        EXPECT_EQ(theme.lightning, row.lightning) << row.name;
        EXPECT_EQ(theme.weather, row.weather) << row.name;
        EXPECT_EQ(theme.terrain.size(), 12u) << row.name;
        EXPECT_EQ(theme.terrain.at("TERRA"), row.terra) << row.name;
        EXPECT_EQ(theme.terrain.at("CAVE"), row.cave) << row.name;
        EXPECT_EQ(theme.grass_light, row.grass_light) << row.name;
    }
    EXPECT_EQ(PaperTheme::data("bourka").weather_colors.size(), 2u);
    EXPECT_EQ(PaperTheme::data("sopka").scraps[4], hex(0xb98b66));
    EXPECT_EQ(PaperTheme::data("les").grass[3], hex(0x7e9a4c));
    EXPECT_EQ(PaperTheme::data("podzemi").terrain.at("GRASS_DARK"), hex(0x3d5c52));
    // Compares addresses, so the fallback has to be louka's own record and not a copy with equal
    // values.
    EXPECT_EQ(&PaperTheme::data("nic"), &PaperTheme::data("louka")) << "an unknown name gives louka";
}

TEST(PaperThemeTest, LayerFoldersEndWithASlash) {
    // louka has an empty dir, so its path stops at the base folder, with no second slash after it.
    EXPECT_EQ(PaperTheme::layer_dir("louka"), "assets/origami/layers/");
    EXPECT_EQ(PaperTheme::layer_dir("sopka"), "assets/origami/layers/sopka/");
    EXPECT_EQ(PaperTheme::layer_dir("podzemi"), "assets/origami/layers/podzemi/");
    EXPECT_EQ(PaperTheme::layer_dir("nic"), PaperTheme::layer_dir("louka"));
}

TEST(PaperThemeTest, LightningFlashesTwiceEvery290Ticks) {
    // The first flash starts at 1.0 on tick 193 and fades to 0 by 196, passing 0.5 halfway at
    // 194.5; the second starts at 0.6 on tick 200 and is gone by 202. Tick 483 is 193 + 290, the
    // same point one period on. Negative ticks must wrap upwards: -97 + 290 and -387 + 580 both
    // give 193, which a plain fmod would miss by keeping the sign.
    const std::pair<double, float> cases[] = {
        {193.0, 1.0f}, {194.5, 0.5f}, {196.0, 0.0f}, {200.0, 0.6f}, {201.0, 0.3f},
        {202.0, 0.0f}, {483.0, 1.0f}, {0.0, 0.0f},   {-97.0, 1.0f}, {-387.0, 1.0f},
    };
    for (const auto& [ticks, brightness] : cases) {
        EXPECT_NEAR(PaperTheme::lightning(ticks), brightness, 1e-5) << "at tick " << ticks;
    }
}

}  // namespace
}  // namespace foldwick
