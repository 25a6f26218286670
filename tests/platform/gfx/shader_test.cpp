/*
 * Builds shaders from fragment bodies, sets their parameters by name and reads back what the
 * canvas draws with them. A body carries no version line; a prologue chosen by dialect goes in
 * front, and error messages still count lines from the start of the body. The canvas uses a shader
 * from set_shader until it is replaced, and falls back to its built-in one for null or for a
 * shader that failed to build.
 */
#include "platform/gfx/shader.h"

#include <fstream>
#include <string_view>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/gfx/texture.h"
#include "support/gl_fixture.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

using test::is_near;

constexpr Colour RED{1, 0, 0, 1};
constexpr Colour GREEN{0, 1, 0, 1};

// Every kind of parameter feeds the output, so a lost one shows in the colour.
constexpr std::string_view PARAMETERS_BODY = R"(uniform vec4 u_tint;
uniform float u_gain;
uniform vec2 u_offset;
uniform vec3 u_extra;
in vec4 v_colour;
layout(location = 0) out vec4 frag_colour;
void main() {
    vec3 colour = u_tint.rgb * u_gain + vec3(u_offset, 0.0) + vec3(0.0, 0.0, u_extra.z);
    frag_colour = vec4(colour, 1.0) * u_tint.a * v_colour.a;
}
)";

// Colour comes from u_pattern and only alpha from u_texture, so mixing up the two samplers changes
// the visible result.
constexpr std::string_view TEXTURE_BODY = R"(uniform sampler2D u_texture;
uniform sampler2D u_pattern;
in vec2 v_texcoord;
in vec4 v_colour;
layout(location = 0) out vec4 frag_colour;
void main() {
    frag_colour = texture(u_pattern, v_texcoord) * texture(u_texture, v_texcoord).a * v_colour;
}
)";

// The third line names a variable nobody declared.
constexpr std::string_view BROKEN_BODY = R"(in vec4 v_colour;
layout(location = 0) out vec4 frag_colour;
void main() { frag_colour = v_colour * missing_value; }
)";

using ShaderTest = test::GlCanvasFixture;

TEST_F(ShaderTest, ParametersSetByNameReachTheProgram) {
    Shader shader = Shader::from_fragment(PARAMETERS_BODY, "parameters.frag");
    ASSERT_TRUE(shader.is_valid()) << shader.error();
    shader.set_colour("u_tint", RED);
    shader.set_real("u_gain", 0.5f);
    shader.set_vec2("u_offset", {0, 0.25f});
    shader.set_vec3("u_extra", 0, 0, 0.75f);
    // The body declares no such uniform. Setting it must be harmless and leave the other
    // parameters as they were.
    shader.set_vec4("u_unknown", 1, 2, 3, 4);
    begin();
    canvas->set_shader(&shader);
    canvas->fill_rect({0, 0, 32, 64}, Colour{});
    // The first rectangle may still wait in the batch here. It has to be drawn with the old gain,
    // so the change must flush it first.
    shader.set_real("u_gain", 1);
    canvas->fill_rect({32, 0, 32, 64}, Colour{});
    canvas->set_shader(nullptr);
    canvas->fill_rect({0, 56, 64, 8}, GREEN);
    const Image image = pixels();
    // Red tint times gain 0.5 gives 0.5 in red, the offset adds 0.25 to green and u_extra.z adds
    // 0.75 to blue. With gain 1 only red changes, to 1.
    EXPECT_TRUE(is_near(image.pixel(16, 16), Colour{0.5f, 0.25f, 0.75f, 1}));
    EXPECT_TRUE(is_near(image.pixel(48, 16), Colour{1, 0.25f, 0.75f, 1})) << "a change between primitives";
    EXPECT_TRUE(is_near(image.pixel(16, 60), GREEN)) << "back to the built-in shader";
    // One draw call each for the two gains and one for the built-in shader.
    EXPECT_EQ(canvas->draw_calls(), 3) << "a parameter change ends the batch, and so does the shader change";
}

TEST_F(ShaderTest, TextureParametersTakeTheirOwnUnits) {
    Shader shader = Shader::from_fragment(TEXTURE_BODY, "texture.frag");
    ASSERT_TRUE(shader.is_valid()) << shader.error();
    const Texture pattern(Image(2, 2, GREEN));
    const Texture mask(Image(2, 2, Colour{1, 1, 1, 1}));
    // Only u_pattern is set by hand; u_texture is the texture passed to draw_texture.
    shader.set_texture("u_pattern", pattern);
    begin();
    canvas->set_shader(&shader);
    canvas->draw_texture(mask, {0, 0, 32, 32});
    const Image image = pixels();
    // The mask is white, so a pattern sampler reading the mask's unit would show white instead of
    // green.
    EXPECT_TRUE(is_near(image.pixel(16, 16), GREEN));
    EXPECT_TRUE(is_near(image.pixel(48, 48), Colour{0, 0, 0, 0}));
}

TEST_F(ShaderTest, BrokenShaderNamesFileAndLineAndTheCanvasDrawsWithoutIt) {
    const Shader broken = Shader::from_fragment(BROKEN_BODY, "broken.frag");
    EXPECT_FALSE(broken.is_valid());
    EXPECT_NE(broken.error().find("broken.frag:3:"), std::string::npos) << "got: " << broken.error();
    EXPECT_NE(broken.error().find("missing_value"), std::string::npos) << "got: " << broken.error();
    begin();
    canvas->set_shader(&broken);
    canvas->fill_rect({0, 0, 32, 32}, RED);
    const Image image = pixels();
    EXPECT_TRUE(is_near(image.pixel(16, 16), RED)) << "the built-in shader stands in";
    EXPECT_TRUE(is_near(image.pixel(48, 48), Colour{0, 0, 0, 0}));
}

TEST_F(ShaderTest, LoadsBodiesFromFilesAndNamesThemInErrors) {
    const test::TempFolder folder;
    const std::string good = (folder / "good.frag").string();
    const std::string bad = (folder / "bad.frag").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // shader is loaded.
    std::ofstream(good) << PARAMETERS_BODY;
    std::ofstream(bad) << BROKEN_BODY;
    EXPECT_TRUE(Shader::load(good).is_valid()) << Shader::load(good).error();
    EXPECT_NE(Shader::load(bad).error().find(bad + ":3:"), std::string::npos) << Shader::load(bad).error();
    const std::string missing = (folder / "missing.frag").string();
    // A file that cannot be read reports its path without a line number, unlike a compile error.
    EXPECT_EQ(Shader::load(missing).error(), missing + ": cannot be read\n");
    EXPECT_FALSE(Shader::load(missing).is_valid());
}

// Every body must build as desktop GL 3.3 core and, where the driver takes it here, as GLES 3.0.
struct BodyCase {
    const char* name;
    std::string_view vertex;
    std::string_view fragment;
};

TEST_F(ShaderTest, BodiesBuildWithBothPrologues) {
    const BodyCase bodies[]{
        {"built-in", Shader::default_vertex_body(), Shader::default_fragment_body()},
        {"parameters", Shader::default_vertex_body(), PARAMETERS_BODY},
        {"texture", Shader::default_vertex_body(), TEXTURE_BODY},
    };
    std::vector<Shader::Dialect> dialects{Shader::Dialect::GL_330_CORE};
    // Desktop drivers accept GLES 3.0 source only with this extension; without it the second
    // dialect would fail for reasons unrelated to the bodies.
    if (epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) dialects.push_back(Shader::Dialect::GLES_300);
    for (const BodyCase& body : bodies) {
        for (const Shader::Dialect dialect : dialects) {
            const Shader shader = Shader::from_sources(body.vertex, body.fragment, body.name, dialect);
            EXPECT_TRUE(shader.is_valid())
                << "case " << body.name << " as "
                << (dialect == Shader::Dialect::GLES_300 ? "GLES 3.0" : "GL 3.3") << ": " << shader.error();
        }
    }
    // The skip comes last, after the GL 3.3 builds were checked. A failure recorded above still
    // counts, since googletest ranks it over a skip.
    if (dialects.size() == 1) GTEST_SKIP() << "this driver compiles no GLES 3.0 shaders; checked GL 3.3 only";
}

// The prologue is plain text, so this test does without the canvas fixture. The version directive
// has to come first in the source, and the closing #line makes the body's first line number 1.
TEST(ShaderPrologueTest, GlesPrologueSetsPrecisionAndKeepsLineNumbers) {
    const std::string gles = Shader::prologue(Shader::Dialect::GLES_300);
    EXPECT_TRUE(gles.starts_with("#version 300 es\n"));
    EXPECT_NE(gles.find("precision highp float;"), std::string::npos);
    EXPECT_TRUE(gles.ends_with("#line 1\n"));
    EXPECT_EQ(Shader::prologue(Shader::Dialect::GL_330_CORE), "#version 330 core\n#line 1\n");
}

}  // namespace
}  // namespace foldwick
