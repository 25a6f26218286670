#pragma once

#include <cstddef>

namespace foldwick {

// A GL buffer that takes each batch's data after the previous batch's, without waiting for the GPU to finish
// with that, and starts afresh in new storage when full; owns its GL name. Needs a current GL context.
class StreamBuffer {
public:
    // A buffer for `target` (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER) that first holds `capacity` bytes.
    StreamBuffer(unsigned int target, std::size_t capacity);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Binds the buffer (GL_ELEMENT_ARRAY_BUFFER binds into the current vertex array).
    void bind() const;
    // Binds the buffer, copies `bytes` bytes into it and returns where they start.
    std::size_t append(const void* data, std::size_t bytes);

private:
    unsigned int _target;
    unsigned int _name = 0;
    std::size_t _capacity;
    std::size_t _used = 0;
};

}  // namespace foldwick
