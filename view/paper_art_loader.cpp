/*
 * Turns load failures into an empty optional or a null pointer; texture() goes through image() and
 * so shares its warning.
 */
#include "view/paper_art_loader.h"

#include "main/interfaces/log.h"

namespace foldwick {

PaperArtLoader::PaperArtLoader(Log& log, std::filesystem::path root) : _log(log), _root(std::move(root)) {}

std::optional<Image> PaperArtLoader::image(const std::string& path) {
    std::optional<Image> loaded = Image::load((_root / path).string());
    if (loaded && !loaded->is_empty()) return loaded;
    // insert() tells whether the path was new, so asking again for a missing picture adds no
    // second warning.
    if (_warned.insert(path).second) _log.warning("Chybí obrázek: " + path);
    return std::nullopt;
}

std::shared_ptr<const Texture> PaperArtLoader::texture(const std::string& path, TextureOptions options) {
    const std::optional<Image> loaded = image(path);
    if (!loaded) return nullptr;
    return std::make_shared<const Texture>(*loaded, options);
}

}  // namespace foldwick
