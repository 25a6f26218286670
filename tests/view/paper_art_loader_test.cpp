/*
 * Writes a good and a corrupt picture into a temporary folder, asks one PaperArtLoader for those
 * and for an absent one, and compares what comes back and which warnings were recorded.
 */
#include "view/paper_art_loader.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/recording_log.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

TEST(PaperArtLoaderTest, ReadsPicturesAndWarnsOncePerMissingFile) {
    const test::TempFolder folder;
    std::filesystem::create_directories(folder / "layers");
    ASSERT_TRUE(Image(3, 2, Colour{1, 0, 0, 1}).write_png((folder / "layers/near.png").string()));
    std::ofstream(folder / "layers/broken.png") << "not a picture";
    test::RecordingLog log;
    PaperArtLoader loader(log, folder.path());

    const std::optional<Image> near = loader.image("layers/near.png");
    ASSERT_TRUE(near.has_value());
    EXPECT_EQ(near->width(), 3);
    EXPECT_EQ(near->pixel(2, 1), (Colour{1, 0, 0, 1}));
    const std::shared_ptr<const Texture> texture = loader.texture("layers/near.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->height(), 2) << "the size is known even without GL";
    EXPECT_TRUE(log.warnings.empty());

    // The absent path is asked for twice, through image() and texture(), yet gives one warning, so
    // both calls must share the record of paths already reported. The warnings are compared in
    // order of first request.
    EXPECT_FALSE(loader.image("layers/missing.png").has_value());
    EXPECT_EQ(loader.texture("layers/missing.png"), nullptr);
    EXPECT_FALSE(loader.image("layers/broken.png").has_value());
    EXPECT_EQ(log.warnings, (std::vector<std::string>{"Chybí obrázek: layers/missing.png",
                                                      "Chybí obrázek: layers/broken.png"}));
}

}  // namespace
}  // namespace foldwick
