#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/render_target.h"
#include "platform/text/font.h"
#include "platform/text/text_renderer.h"
#include "sim/level_sim.h"
#include "support/gl_fixture.h"
#include "view/plain_world.h"

namespace foldwick::test {

// The showcase level run by a simulation and drawn by the plain presentation into a 1280 x 720 target
// under a hidden window, the way a mission scene layers it: backdrop, markers, terrain, figures, dust.
// Skips (or fails, when a display is required) without a display.
class PlainScene : public GlFixture<1280, 720> {
public:
    static constexpr Colour BACKDROP = PlainWorld::BACKDROP;

protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (canvas == nullptr || HasFatalFailure()) return;
        font = Font::load({"assets/fonts/Nunito.ttf"});
        ASSERT_NE(font, nullptr);
        text = std::make_unique<TextRenderer>(*font);
        LevelFileResult file = LevelFile::load("tests/fixtures/levels/showcase.json");
        ASSERT_TRUE(file.level.has_value()) << file.error;
        load_level(std::move(*file.level));
    }

    // Starts `definition` afresh, the way a mission sets up its presentation at a level load.
    void load_level(LevelDefinition definition) {
        level = std::move(definition);
        sim = std::make_unique<LevelSim>(LevelLoader::build_spec(level), LevelLoader::build_mask(level));
        camera.set_viewport({static_cast<float>(WIDTH), static_cast<float>(HEIGHT)});
        camera.top_padding = 72.0f;
        camera.bottom_padding = 160.0f;
        world.setup(level, *sim);
    }

    void TearDown() override {
        text.reset();
        terrain = TerrainView();
        GlFixture::TearDown();
    }

    // One frame: the terrain brought up to date unless told not to, then everything drawn; what the
    // target holds afterwards.
    Image draw_frame(bool update_terrain = true) {
        if (update_terrain) terrain.update();
        canvas->begin_frame(WIDTH, HEIGHT);
        canvas->begin_target(*target);
        world.draw(*canvas, text.get());
        Image image = canvas->read_pixels();
        canvas->end_target();
        canvas->end_frame();
        return image;
    }

    // Where a logic point lands in the target, rounded down to a pixel.
    std::pair<int, int> pixel_of(Vec2 logic) const {
        const Vec2 screen = camera.logic_to_screen(logic);
        return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }

    // Writes `image` for a person to look at; the path goes to the test's output.
    static void save(const Image& image, const std::string& name) {
        const std::string path = ::testing::TempDir() + name;
        if (image.write_png(path)) std::cout << "screenshot: " << path << "\n";
    }

    std::unique_ptr<Font> font;
    std::unique_ptr<TextRenderer> text;
    LevelDefinition level;
    std::unique_ptr<LevelSim> sim;
    PlainWorld world;
    MarkerView& markers = world.markers;
    TerrainView& terrain = world.terrain;
    MimblesView& mimbles = world.mimbles;
    FxView& fx = world.fx;
    GameCamera& camera = world.camera;
};

}  // namespace foldwick::test
