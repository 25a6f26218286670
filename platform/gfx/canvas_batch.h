#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gfx/vertex.h"

namespace foldwick {

// The vertices and indices of one draw call being recorded. Its arrays only grow, and what was added is
// counted apart, so that adding a sprite neither initialises memory twice nor checks capacity per element.
class CanvasBatch {
public:
    // Room for `count` new vertices, to be written in full; index first_vertex() before the call names the
    // first.
    Vertex* add_vertices(std::size_t count) {
        if (_vertex_count + count > _vertices.size())
            _vertices.resize(grown(_vertices.size(), _vertex_count + count));
        Vertex* room = _vertices.data() + _vertex_count;
        _vertex_count += count;
        return room;
    }
    // Room for `count` new indices, to be written in full.
    std::uint32_t* add_indices(std::size_t count) {
        if (_index_count + count > _indices.size())
            _indices.resize(grown(_indices.size(), _index_count + count));
        std::uint32_t* room = _indices.data() + _index_count;
        _index_count += count;
        return room;
    }
    // The index the next added vertex will have.
    std::uint32_t next_vertex() const { return static_cast<std::uint32_t>(_vertex_count); }
    // True when nothing was added since the last clear.
    bool is_empty() const { return _index_count == 0; }
    // Forgets what was added, keeping the memory.
    void clear() {
        _vertex_count = 0;
        _index_count = 0;
    }
    // The vertices added.
    const Vertex* vertices() const { return _vertices.data(); }
    // How many vertices were added.
    std::size_t vertex_count() const { return _vertex_count; }
    // The indices added.
    const std::uint32_t* indices() const { return _indices.data(); }
    // How many indices were added.
    std::size_t index_count() const { return _index_count; }

private:
    static std::size_t grown(std::size_t size, std::size_t needed) { return std::max(size * 2, needed); }

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::size_t _vertex_count = 0;
    std::size_t _index_count = 0;
};

}  // namespace foldwick
