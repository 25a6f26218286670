#include <filesystem>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/gfx/shader.h"
#include "support/gl_fixture.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

using PaperShadersTest = test::GlCanvasFixture;

// Every fragment body in view/shaders, with its own vertex body where one sits beside it, must build as
// desktop GL 3.3 core and, where the driver takes it here, as GLES 3.0.
TEST_F(PaperShadersTest, EveryShaderBuildsWithBothPrologues) {
    std::vector<fs::path> fragments;
    for (const fs::directory_entry& entry : fs::directory_iterator("view/shaders"))
        if (entry.path().extension() == ".frag") fragments.push_back(entry.path());
    ASSERT_FALSE(fragments.empty()) << "no shaders found in view/shaders";
    std::vector<Shader::Dialect> dialects{Shader::Dialect::GL_330_CORE};
    if (epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) dialects.push_back(Shader::Dialect::GLES_300);
    for (const fs::path& fragment : fragments) {
        fs::path vertex = fragment;
        vertex.replace_extension(".vert");
        for (const Shader::Dialect dialect : dialects) {
            const Shader shader = fs::exists(vertex)
                                      ? Shader::load(vertex.string(), fragment.string(), dialect)
                                      : Shader::load(fragment.string(), dialect);
            EXPECT_TRUE(shader.is_valid())
                << fragment << " as " << (dialect == Shader::Dialect::GLES_300 ? "GLES 3.0" : "GL 3.3")
                << ": " << shader.error();
        }
    }
    if (dialects.size() == 1) GTEST_SKIP() << "this driver compiles no GLES 3.0 shaders; checked GL 3.3 only";
}

}  // namespace
}  // namespace foldwick
