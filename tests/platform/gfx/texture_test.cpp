/*
 * Uploads tiny images as textures, draws them enlarged or shrunk and compares single pixels. Most
 * textures here use nearest sampling without mipmaps, so each texel shows as a flat block and a
 * probe inside it gives an exact colour. Further tests cover partial updates, sampling options,
 * gradients and textures whose channels hold data, which must not be multiplied by alpha.
 */
#include "platform/gfx/texture.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/shader.h"
#include "support/gl_fixture.h"

namespace foldwick {
namespace {

using test::is_near;

constexpr Colour RED{1, 0, 0, 1};
constexpr Colour GREEN{0, 1, 0, 1};
constexpr Colour BLUE{0, 0, 1, 1};
constexpr Colour WHITE{1, 1, 1, 1};
constexpr Colour BLACK{0, 0, 0, 1};
// Premultiplication is left at its default, which the data texture test below relies on being on.
constexpr TextureOptions NEAREST{.linear = false, .mipmaps = false, .repeat = false};

// Red, green / blue, white.
Image four_colours() {
    Image image(2, 2);
    image.set_pixel(0, 0, RED);
    image.set_pixel(1, 0, GREEN);
    image.set_pixel(0, 1, BLUE);
    image.set_pixel(1, 1, WHITE);
    return image;
}

using TextureTest = test::GlCanvasFixture;

// A source region of the four-colour texture, a modulating colour and what the drawn rectangle shows.
struct RegionCase {
    const char* name;
    FloatRect source;
    Colour modulate;
    Colour expected;
};

// Source regions are x, y, width and height in texels with the origin at the top left. The last
// case expects straight alpha: red stays 1 while opacity is 0.5.
const RegionCase REGIONS[]{
    {"top right texel", {1, 0, 1, 1}, WHITE, GREEN},
    {"bottom left texel", {0, 1, 1, 1}, WHITE, BLUE},
    {"white modulated to orange", {1, 1, 1, 1}, Colour{1, 0.5f, 0, 1}, Colour{1, 0.5f, 0, 1}},
    {"red at half opacity", {0, 0, 1, 1}, Colour{1, 1, 1, 0.5f}, Colour{1, 0, 0, 0.5f}},
};

TEST_F(TextureTest, DrawsSourceRegionsModulatedByTheColour) {
    const Texture texture(four_colours(), NEAREST);
    for (const RegionCase& region : REGIONS) {
        // Each case needs an emptied canvas. Half-opaque red drawn over the orange of the case
        // before would read back opaque.
        begin();
        canvas->draw_texture(texture, {8, 8, 32, 32}, region.source, region.modulate);
        const Image image = pixels();
        EXPECT_TRUE(is_near(image.pixel(24, 24), region.expected)) << "case " << region.name;
        // The rectangle spans 8 to 40 on both axes, so 4 and 44 fall just outside.
        EXPECT_TRUE(is_near(image.pixel(4, 24), Colour{0, 0, 0, 0})) << "case " << region.name << ": outside";
        EXPECT_TRUE(is_near(image.pixel(44, 44), Colour{0, 0, 0, 0}))
            << "case " << region.name << ": outside";
    }
}

TEST_F(TextureTest, UpdatesASubRectangleInPlace) {
    Texture texture(Image(4, 4, RED), NEAREST);
    EXPECT_TRUE(texture.update(Image(2, 2, BLUE), 2, 2));
    // Column 3 plus width 2 reaches 5, past the texture's 4. The whole patch is refused, not
    // clipped.
    EXPECT_FALSE(texture.update(Image(2, 2, GREEN), 3, 0)) << "a patch reaching past the edge is refused";
    EXPECT_FALSE(texture.update(Image(1, 1, GREEN), -1, 0));
    begin();
    canvas->draw_texture(texture, {0, 0, 64, 64});
    const Image image = pixels();
    EXPECT_TRUE(is_near(image.pixel(16, 16), RED));
    // Each texel covers 16 pixels, so this is texel (3, 1), which a clipped version of the refused
    // patch would have turned green.
    EXPECT_TRUE(is_near(image.pixel(48, 16), RED)) << "the refused patch left the texture alone";
    EXPECT_TRUE(is_near(image.pixel(48, 48), BLUE));
}

TEST_F(TextureTest, UpdatesOnlyTheGivenRowsOfAnImageOfItsSize) {
    Texture texture(Image(4, 4, RED), NEAREST);
    const Image blue(4, 4, BLUE);
    // The image has the full size of the texture, but only its rows 1 and 2 may be copied.
    EXPECT_TRUE(texture.update_rows(blue, 1, 2));
    EXPECT_FALSE(texture.update_rows(Image(4, 2, GREEN), 0, 1)) << "an image of another size is refused";
    EXPECT_FALSE(texture.update_rows(Image(4, 4, GREEN), 3, 4)) << "rows past the bottom are refused";
    begin();
    canvas->draw_texture(texture, {0, 0, 64, 64});
    const Image image = pixels();
    // At 16 pixels per row, these heights hit the middle of rows 0 to 3.
    for (const auto& [y, expected] : {std::pair{8, RED}, {24, BLUE}, {40, BLUE}, {56, RED}})
        EXPECT_TRUE(is_near(image.pixel(32, y), expected)) << "row at " << y;
}

// Sampling options and what a 2x1 black and white texture, stretched, shows at pixel x of row 8.
struct SamplingCase {
    const char* name;
    TextureOptions options;
    FloatRect source;
    int x;
    Colour expected;
};

// With a source 2 texels wide each texel covers 32 pixels; pixel 30 is still black, and 31 lies
// almost midway between the texel centres, so linear gives about 0.48. With a source 4 wide, pixel
// 40 falls on texel 2, which repeat wraps to the black texel 0 and clamp holds at the white texel
// 1.
const SamplingCase SAMPLINGS[]{
    {"nearest keeps texels hard", NEAREST, {0, 0, 2, 1}, 30, BLACK},
    {"linear blends them",
     {.linear = true, .mipmaps = false, .repeat = false},
     {0, 0, 2, 1},
     31,
     Colour{0.5f, 0.5f, 0.5f, 1}},
    {"repeat starts over past the edge",
     {.linear = false, .mipmaps = false, .repeat = true},
     {0, 0, 4, 1},
     40,
     BLACK},
    {"clamp stretches the edge texel", NEAREST, {0, 0, 4, 1}, 40, WHITE},
};

TEST_F(TextureTest, SamplesAsItsOptionsSay) {
    Image image(2, 1, BLACK);
    image.set_pixel(1, 0, WHITE);
    for (const SamplingCase& sampling : SAMPLINGS) {
        const Texture texture(image, sampling.options);
        begin();
        canvas->draw_texture(texture, {0, 0, 64, 16}, sampling.source);
        EXPECT_TRUE(is_near(pixels().pixel(sampling.x, 8), sampling.expected, 12))
            << "case " << sampling.name;
    }
}

TEST_F(TextureTest, MipmapsAverageWhenShrunk) {
    Image checker(64, 64, BLACK);
    for (int y = 0; y < 64; ++y) {
        // The starting column alternates with the row, so every 2x2 block holds two white and two
        // black texels and each smaller mip level averages to mid grey.
        for (int x = (y % 2); x < 64; x += 2) checker.set_pixel(x, y, WHITE);
    }
    const Texture texture(checker, {.linear = true, .mipmaps = true, .repeat = false});
    begin();
    // Each drawn pixel stands for a block of 16 by 16 texels.
    canvas->draw_texture(texture, {0, 0, 4, 4});
    const Image image = pixels();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_TRUE(is_near(image.pixel(x, y), Colour{0.5f, 0.5f, 0.5f, 1}, 16))
                << "at " << x << ", " << y;
        }
    }
}

TEST_F(TextureTest, VerticalGradientRunsFromTopToBottom) {
    const Texture gradient = Texture::vertical_gradient({{0, RED}, {1, BLUE}}, 64);
    ASSERT_TRUE(gradient.is_valid());
    begin();
    // The gradient has 64 rows and is drawn 64 pixels high, one row per pixel. The end rows are
    // sampled slightly inside the stops, hence the wider tolerance.
    canvas->draw_texture(gradient, {0, 0, 64, 64});
    const Image image = pixels();
    EXPECT_TRUE(is_near(image.pixel(10, 0), RED, 8));
    EXPECT_TRUE(is_near(image.pixel(10, 63), BLUE, 8));
    EXPECT_TRUE(is_near(image.pixel(10, 32), Colour{0.5f, 0, 0.5f, 1}, 8));
}

// A data texture keeps its colour channels whatever its alpha holds; a shader reads them as they are.
TEST_F(TextureTest, DataTexturesKeepTheirBytes) {
    // Writing alpha 1 keeps blending from altering the colour, so the target shows exactly what
    // the sampler returned.
    const Shader opaque = Shader::from_fragment(R"(uniform sampler2D u_texture;
in vec2 v_texcoord;
layout(location = 0) out vec4 frag_colour;
void main() { frag_colour = vec4(texture(u_texture, v_texcoord).rgb, 1.0); }
)",
                                                "opaque.frag");
    ASSERT_TRUE(opaque.is_valid()) << opaque.error();
    const Image cells(1, 1, Colour::from_rgba8(255, 128, 0, 3));
    const Texture data(cells, TextureOptions{.linear = false, .premultiply = false});
    const Texture picture(cells, NEAREST);
    begin();
    canvas->set_shader(&opaque);
    canvas->draw_texture(data, {0, 0, 32, 32});
    canvas->draw_texture(picture, {32, 0, 32, 32});
    const Image image = pixels();
    EXPECT_TRUE(is_near(image.pixel(16, 16), Colour::from_rgba8(255, 128, 0)));
    // With alpha 3 of 255, red becomes 255 * 3 / 255 = 3 and green 128 * 3 / 255, about 2. Data
    // stored this way would be lost.
    EXPECT_TRUE(is_near(image.pixel(48, 16), Colour::from_rgba8(3, 2, 0))) << "a picture is premultiplied";
}

TEST(TextureGradientTest, StopsAreSortedAndHeldBeyondTheEnds) {
    // The stops are passed in reverse order on purpose.
    const Image image = Texture::gradient_image({{0.75f, BLUE}, {0.25f, RED}}, 4);
    ASSERT_EQ(image.width(), 1);
    ASSERT_EQ(image.height(), 4);
    EXPECT_EQ(image.pixel(0, 0), RED) << "above the first stop";
    // Rows are sampled at their centres: 0.125, 0.375, 0.625 and 0.875. Row 1 is a quarter of the
    // way from 0.25 to 0.75, so it mixes 0.75 red with 0.25 blue; rows 0 and 3 lie outside the
    // stops.
    EXPECT_TRUE(is_near(image.pixel(0, 1), Colour{0.75f, 0, 0.25f, 1}));
    EXPECT_TRUE(is_near(image.pixel(0, 2), Colour{0.25f, 0, 0.75f, 1}));
    EXPECT_EQ(image.pixel(0, 3), BLUE) << "below the last stop";
    EXPECT_EQ(Texture::gradient_image({}, 2).pixel(0, 1), (Colour{0, 0, 0, 0})) << "no stops, no colour";
}

}  // namespace
}  // namespace foldwick
