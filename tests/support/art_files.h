#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>

#include "level_tools/whole_file.h"

namespace foldwick::test {

// Reading and comparing what an art generator writes, for the art tests. No instances.
struct ArtFiles {
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

    // The PNG at `path` as a cairo image; its status tells when it could not be read.
    static Surface load_png(const std::filesystem::path& path) {
        return Surface(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    }

    // The premultiplied ARGB pixel at (x, y).
    static std::uint32_t pixel_at(cairo_surface_t* image, int x, int y) {
        const unsigned char* row =
            cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

    // The file's bytes; empty when it cannot be read.
    static std::string read_bytes(const std::filesystem::path& path) {
        return WholeFile::read(path).value_or("");
    }

    // Runs the generator `program` with `folder` as its output; false when it fails.
    static bool generate(const std::string& program, const std::filesystem::path& folder) {
        const std::string command = "\"" + program + "\" \"" + folder.string() + "\"";
        return std::system(command.c_str()) == 0;
    }

    // Every file below `folder`, relative to it.
    static std::set<std::filesystem::path> files_below(const std::filesystem::path& folder) {
        std::set<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), folder));
        }
        return files;
    }

    // Whether both images read and hold the same pixels.
    static bool same_pixels(cairo_surface_t* a, cairo_surface_t* b) {
        if (cairo_surface_status(a) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_status(b) != CAIRO_STATUS_SUCCESS)
            return false;
        const int height = cairo_image_surface_get_height(a);
        const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(a)) * height;
        return cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
               cairo_image_surface_get_height(b) == height &&
               std::equal(cairo_image_surface_get_data(a), cairo_image_surface_get_data(a) + bytes,
                          cairo_image_surface_get_data(b));
    }

    // The files below `made` whose copy below `committed` differs: texts byte for byte, pictures pixel
    // for pixel (another PNG compressor may pack the same pixels differently).
    static std::vector<std::string> stale_files(const std::filesystem::path& made,
                                                const std::filesystem::path& committed) {
        std::vector<std::string> stale;
        for (const std::filesystem::path& file : files_below(made)) {
            const bool same = file.extension() == ".png"
                                  ? same_pixels(load_png(made / file).get(), load_png(committed / file).get())
                                  : read_bytes(made / file) == read_bytes(committed / file);
            if (!same) stale.push_back(file.string());
        }
        return stale;
    }

    // The files below `first` whose bytes differ from their copy below `second`.
    static std::vector<std::string> differing_files(const std::filesystem::path& first,
                                                    const std::filesystem::path& second) {
        std::vector<std::string> differing;
        for (const std::filesystem::path& file : files_below(first)) {
            if (read_bytes(first / file) != read_bytes(second / file)) differing.push_back(file.string());
        }
        return differing;
    }
};

}  // namespace foldwick::test
