#include "platform/gfx/stream_buffer.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>

namespace foldwick {

namespace {

// Offsets stay aligned for any attribute or index type.
constexpr std::size_t ALIGNMENT = 16;

}  // namespace

StreamBuffer::StreamBuffer(unsigned int target, std::size_t capacity) : _target(target), _capacity(capacity) {
    glGenBuffers(1, &_name);
    bind();
    glBufferData(_target, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
}

StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &_name); }

void StreamBuffer::bind() const { glBindBuffer(_target, _name); }

std::size_t StreamBuffer::append(const void* data, std::size_t bytes) {
    bind();
    std::size_t start = (_used + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
    if (start + bytes > _capacity) {
        // Fresh storage: what the GPU still reads from the old one stays intact.
        _capacity = std::max(_capacity, bytes * 2);
        glBufferData(_target, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
        start = 0;
    }
    // Earlier batches never overlap this range, so there is nothing to wait for.
    void* range =
        glMapBufferRange(_target, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(bytes),
                         GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (range != nullptr) {
        std::memcpy(range, data, bytes);
        glUnmapBuffer(_target);
    }
    _used = start + bytes;
    return start;
}

}  // namespace foldwick
