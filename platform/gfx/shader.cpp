/*
 * Builds GLSL programs from source bodies and holds their named parameters until a draw needs
 * them. Each way of building ends in from_sources(), which puts the dialect's prologue before both
 * bodies, compiles, links, and gathers the driver's messages under the caller's name. The setters
 * only record values and raise the revision; bind() is what sends a parameter list to GL. A failed
 * build leaves program 0, and on such a shader the setters do nothing. The methods that call GL
 * need a current context.
 */
#include "platform/gfx/shader.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>

#include <epoxy/gl.h>

#include "platform/gfx/texture.h"

namespace foldwick {

namespace {

// The colour is premultiplied per vertex, before interpolation: (1, 0.5, 0, 0.5) goes on as (0.5,
// 0.25, 0, 0.5).
constexpr std::string_view DEFAULT_VERTEX_BODY = R"(layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_texcoord;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_projection;
out vec2 v_texcoord;
out vec4 v_colour;
void main() {
    v_texcoord = a_texcoord;
    v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// A premultiplied sample times a premultiplied colour is again premultiplied, so no further
// multiplication by alpha belongs here.
constexpr std::string_view DEFAULT_FRAGMENT_BODY = R"(uniform sampler2D u_texture;
in vec2 v_texcoord;
in vec4 v_colour;
layout(location = 0) out vec4 frag_colour;
void main() {
    frag_colour = texture(u_texture, v_texcoord) * v_colour;
}
)";

// Info logs say "0:12(5): error: ..." (Mesa), "0(12) : error ..." or "ERROR: 0:12: ...".
std::string located_log(const std::string& log, const std::string& name) {
    // Group 1 is the line number and group 2 the message; the source string number and any column
    // are dropped. For the name a.frag, "0:12(5): error: x" becomes "a.frag:12: error: x".
    static const std::regex located(R"(^(?:ERROR:\s*)?\d+[:(](\d+)\)?(?:\(\d+\))?\s*:\s*(.*)$)");
    std::istringstream lines(log);
    std::string line;
    std::string result;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::smatch match;
        if (std::regex_match(line, match, located)) {
            result += name + ":" + match[1].str() + ": " + match[2].str() + "\n";
        } else {
            // Lines in another form, such as summaries, keep their full text behind the name.
            result += name + ": " + line + "\n";
        }
    }
    // An empty error() stands for a successful build, so a silent driver must still yield some
    // text.
    return result.empty() ? name + ": failed without a message\n" : result;
}

std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero, and is 0 when there is no log. At least one byte is
    // kept, and returning through c_str() cuts the text at the terminator.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

std::string program_log(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.c_str();
}

// Compiles one stage; 0 and the located log when it fails.
GLuint compile_stage(GLenum stage, std::string_view body, const std::string& name, Shader::Dialect dialect,
                     std::string& error) {
    const std::string source = Shader::prologue(dialect) + std::string(body);
    // This points into source, which must live until glShaderSource has copied the text.
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    // Appended rather than assigned, so that errors from both stages can gather in one string.
    error += located_log(shader_log(shader), name);
    glDeleteShader(shader);
    return 0;
}

GLuint link_program(GLuint vertex, GLuint fragment, const std::string& name, std::string& error) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Detached whether or not the link worked: GL frees a deleted shader only once no program
    // holds it, and from_sources() deletes both stages right after this.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    error += located_log(program_log(program), name + " (link)");
    glDeleteProgram(program);
    return 0;
}

// Only a file that cannot be opened gives nullopt; an empty one gives an empty string, which goes
// on to the compiler.
std::optional<std::string> read_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

// Looks up the two built-in uniforms once per program. A body that does not use one gets -1, which
// GL ignores when the uniform is set.
Shader::Shader(unsigned int program, std::string error) : _program(program), _error(std::move(error)) {
    if (_program == 0) return;
    _projection_location = glGetUniformLocation(_program, "u_projection");
    _texture_location = glGetUniformLocation(_program, "u_texture");
}

Shader::~Shader() { release(); }

// The source keeps program 0, so its destructor deletes nothing. The revision moves one past the
// source's.
Shader::Shader(Shader&& other) noexcept
    : _program(std::exchange(other._program, 0)),
      _error(std::move(other._error)),
      _projection_location(other._projection_location),
      _texture_location(other._texture_location),
      _parameters(std::move(other._parameters)),
      _parameter_indices(std::move(other._parameter_indices)),
      _revision(other._revision + 1) {}

Shader& Shader::operator=(Shader&& other) noexcept {
    if (this != &other) {
        release();
        _program = std::exchange(other._program, 0);
        _error = std::move(other._error);
        _projection_location = other._projection_location;
        _texture_location = other._texture_location;
        _parameters = std::move(other._parameters);
        _parameter_indices = std::move(other._parameter_indices);
        // Ends above both old counts, so the number never repeats one this object has shown: 7
        // here and 3 there give 8.
        _revision = std::max(_revision, other._revision) + 1;
    }
    return *this;
}

Shader Shader::from_sources(std::string_view vertex_body, std::string_view fragment_body,
                            const std::string& name, Dialect dialect) {
    std::string error;
    const GLuint vertex = compile_stage(GL_VERTEX_SHADER, vertex_body, name, dialect, error);
    // Compiled even when the vertex stage failed, so one attempt reports the errors of both.
    const GLuint fragment = compile_stage(GL_FRAGMENT_SHADER, fragment_body, name, dialect, error);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) program = link_program(vertex, fragment, name, error);
    // A linked program no longer needs its stages, and a stage whose partner failed must be freed
    // as well.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return Shader(program, std::move(error));
}

Shader Shader::from_fragment(std::string_view fragment_body, const std::string& name, Dialect dialect) {
    return from_sources(DEFAULT_VERTEX_BODY, fragment_body, name, dialect);
}

Shader Shader::load(const std::string& fragment_path, Dialect dialect) {
    const std::optional<std::string> fragment = read_text(fragment_path);
    if (!fragment) return Shader(0, fragment_path + ": cannot be read\n");
    return from_fragment(*fragment, fragment_path, dialect);
}

Shader Shader::load(const std::string& vertex_path, const std::string& fragment_path, Dialect dialect) {
    const std::optional<std::string> vertex = read_text(vertex_path);
    if (!vertex) return Shader(0, vertex_path + ": cannot be read\n");
    const std::optional<std::string> fragment = read_text(fragment_path);
    if (!fragment) return Shader(0, fragment_path + ": cannot be read\n");
    // Both stages report under the joined name, as link errors concern the two together.
    return from_sources(*vertex, *fragment, vertex_path + " + " + fragment_path, dialect);
}

Shader::Dialect Shader::context_dialect() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // GLES version strings begin with these words. A null string, as when the query fails, falls
    // back to the desktop dialect.
    const bool is_es = version != nullptr && std::string_view(version).starts_with("OpenGL ES");
    return is_es ? Dialect::GLES_300 : Dialect::GL_330_CORE;
}

std::string Shader::prologue(Dialect dialect) {
    if (dialect == Dialect::GL_330_CORE) return "#version 330 core\n#line 1\n";
    // Fragment stages get highp too: texture coordinates in large atlases need it, and GLES 3.0 has it.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 1\n";
}

std::string_view Shader::default_vertex_body() { return DEFAULT_VERTEX_BODY; }

std::string_view Shader::default_fragment_body() { return DEFAULT_FRAGMENT_BODY; }

// The count picks the GL call made in bind(); the zeros only fill the unused slots.
void Shader::set_real(const std::string& name, float value) { set_floats(name, 1, value, 0, 0, 0); }

void Shader::set_vec2(const std::string& name, Vec2 value) { set_floats(name, 2, value.x, value.y, 0, 0); }

void Shader::set_vec3(const std::string& name, float x, float y, float z) { set_floats(name, 3, x, y, z, 0); }

void Shader::set_vec4(const std::string& name, float x, float y, float z, float w) {
    set_floats(name, 4, x, y, z, w);
}

// The colour is passed on as it is, not premultiplied; a body that needs it premultiplied must do
// that itself.
void Shader::set_colour(const std::string& name, Colour colour) {
    set_floats(name, 4, colour.r, colour.g, colour.b, colour.a);
}

void Shader::set_texture(const std::string& name, const Texture& texture) {
    Parameter* target = parameter(name);
    if (target == nullptr) return;
    target->size = 0;
    // Only the address is kept, and bind() asks it for the GL name at draw time.
    target->texture = &texture;
    ++_revision;
}

void Shader::set_floats(const std::string& name, int size, float x, float y, float z, float w) {
    Parameter* target = parameter(name);
    if (target == nullptr) return;
    target->size = size;
    // bind() looks at the texture before the size, so a name that held a texture must drop it for
    // the floats to count.
    target->texture = nullptr;
    target->values[0] = x;
    target->values[1] = y;
    target->values[2] = z;
    target->values[3] = w;
    // Raised even when the value is the same as before, since nothing is compared.
    ++_revision;
}

// Finds a parameter by name or adds it at first use; null when there is no program. The pointer
// leads into the vector and holds only until another name is added, so the setters use it at once.
Shader::Parameter* Shader::parameter(const std::string& name) {
    if (_program == 0) return nullptr;
    auto found = _parameter_indices.find(name);
    if (found == _parameter_indices.end()) {
        // The compiler drops unused uniforms; keeping them at -1 makes setting them harmless.
        found = _parameter_indices.emplace(name, _parameters.size()).first;
        // Must follow the emplace, which took the vector's size as the index of this new slot.
        // Indices stay right when the vector grows, where pointers would not.
        _parameters.push_back(Parameter{.location = glGetUniformLocation(_program, name.c_str())});
    }
    return &_parameters[found->second];
}

void Shader::bind(const float projection[16], const std::vector<Parameter>& parameters) const {
    // Comes first because the glUniform calls below write to the program in use.
    glUseProgram(_program);
    glUniformMatrix4fv(_projection_location, 1, GL_FALSE, projection);
    glUniform1i(_texture_location, 0);
    // Unit 0 is the batch's texture; parameters take the units after it.
    GLint unit = 1;
    for (const Parameter& parameter : parameters) {
        // Skipped before a unit is taken, so unused samplers leave no gaps in the numbering.
        if (parameter.location < 0) continue;
        if (parameter.texture != nullptr) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, parameter.texture->gl_name());
            // Only textures advance the unit: texture, float, texture take units 1 and 2.
            glUniform1i(parameter.location, unit++);
            continue;
        }
        switch (parameter.size) {
            case 1:
                glUniform1fv(parameter.location, 1, parameter.values);
                break;
            case 2:
                glUniform2fv(parameter.location, 1, parameter.values);
                break;
            case 3:
                glUniform3fv(parameter.location, 1, parameter.values);
                break;
            default:
                glUniform4fv(parameter.location, 1, parameter.values);
                break;
        }
    }
    // Leaves unit 0 active, so a texture bound next lands where u_texture samples and not on the
    // last parameter's unit.
    glActiveTexture(GL_TEXTURE0);
}

void Shader::release() {
    if (_program != 0) glDeleteProgram(_program);
    // Zeroing makes a second release harmless, as when the destructor runs after a move.
    _program = 0;
}

}  // namespace foldwick
