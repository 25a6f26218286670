#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/colour.h"
#include "platform/gfx/vec2.h"

namespace foldwick {

class Texture;

// A GLSL program for the canvas with parameters set by name; owns its GL program.
//
// Sources are bodies without a #version line: a prologue for desktop GL 3.3 core or GLES 3.0 is put in
// front at run time (with precision qualifiers for GLES), so bodies keep to the subset both accept.
// The canvas feeds every program: attributes `a_position` (location 0), `a_texcoord` (1), `a_colour` (2),
// `uniform mat4 u_projection` (pixels to clip space) and `uniform sampler2D u_texture` (unit 0, the batch's
// texture). Colours are premultiplied by their alpha from here on: textures are stored so, the default vertex
// body passes `v_texcoord` and `v_colour` (premultiplied) on, and fragment bodies write a premultiplied
// `layout(location = 0) out vec4 frag_colour`. A program that fails to build is invalid, keeps the error text
// (file:line: message) and draws as the built-in one.
class Shader {
public:
    // Which GLSL prologue the bodies get.
    enum class Dialect { GL_330_CORE, GLES_300 };

    // An invalid shader with no error.
    Shader() = default;
    ~Shader();
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Builds a program from two bodies; `name` stands for the file in error texts.
    static Shader from_sources(std::string_view vertex_body, std::string_view fragment_body,
                               const std::string& name, Dialect dialect = context_dialect());
    // Builds a program from a fragment body and the default vertex body.
    static Shader from_fragment(std::string_view fragment_body, const std::string& name,
                                Dialect dialect = context_dialect());
    // Builds a program from a fragment body file and the default vertex body; an unreadable file is an error.
    static Shader load(const std::string& fragment_path, Dialect dialect = context_dialect());
    // Builds a program from a vertex body file and a fragment body file.
    static Shader load(const std::string& vertex_path, const std::string& fragment_path,
                       Dialect dialect = context_dialect());

    // The dialect the current GL context speaks.
    static Dialect context_dialect();
    // The lines put in front of every body (ending with `#line 1` so error lines match the body).
    static std::string prologue(Dialect dialect);
    // The built-in vertex body.
    static std::string_view default_vertex_body();
    // The built-in fragment body: texture sample times vertex colour.
    static std::string_view default_fragment_body();

    // True when the program compiled and linked.
    bool is_valid() const { return _program != 0; }
    // Why the program failed to build, as "file:line: message" lines; empty when it built.
    const std::string& error() const { return _error; }

    // Sets a float parameter.
    void set_real(const std::string& name, float value);
    // Sets a vec2 parameter.
    void set_vec2(const std::string& name, Vec2 value);
    // Sets a vec3 parameter.
    void set_vec3(const std::string& name, float x, float y, float z);
    // Sets a vec4 parameter.
    void set_vec4(const std::string& name, float x, float y, float z, float w);
    // Sets a vec4 parameter from a colour.
    void set_colour(const std::string& name, Colour colour);
    // Binds `texture` to a sampler2D parameter; the texture must outlive the draws that use it.
    void set_texture(const std::string& name, const Texture& texture);
    // Rises whenever a parameter changes, so a canvas knows to end a batch.
    unsigned int revision() const { return _revision; }

    // One parameter's value as the program gets it: `size` floats, or a texture when `size` is 0.
    struct Parameter {
        int location = -1;
        int size = 0;
        float values[4] = {0, 0, 0, 0};
        const Texture* texture = nullptr;
    };

    // The parameters as they are now; the canvas keeps a copy per batch, so later changes wait for later
    // draws.
    const std::vector<Parameter>& parameters() const { return _parameters; }
    // Makes the program current with `parameters` (a copy of parameters()) set; for the canvas.
    void bind(const float projection[16], const std::vector<Parameter>& parameters) const;

private:
    Shader(unsigned int program, std::string error);
    Parameter* parameter(const std::string& name);
    void set_floats(const std::string& name, int size, float x, float y, float z, float w);
    void release();

    unsigned int _program = 0;
    std::string _error;
    int _projection_location = -1;
    int _texture_location = -1;
    std::vector<Parameter> _parameters;
    std::map<std::string, std::size_t, std::less<>> _parameter_indices;
    unsigned int _revision = 0;
};

}  // namespace foldwick
