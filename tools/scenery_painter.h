#pragma once

#include <cstdint>
#include <vector>

#include "tools/card_canvas.h"
#include "tools/card_style.h"
#include "tools/paper_noise.h"
#include "tools/scenery_ridge.h"

namespace foldwick {

// Cuts the elements of a backdrop layer (hill strips, trees, rocks, crystals,
// a volcano, lanterns) out of card and lays them onto a canvas, each element
// one piece so that it shadows what was laid before it. Sizes are image pixels.
class SceneryPainter {
public:
    SceneryPainter(CardCanvas& canvas, std::uint32_t seed);

    // A strip of land from the line down to the image's bottom.
    void strip(const SceneryRidge& top, const CardStyle& style);
    // A strip hanging from the image's top down to the line: a cave ceiling.
    void hanging(const SceneryRidge& bottom, const CardStyle& style);
    // Snow or light on the crests: the part of the strip under `top` that lies above about row `line`.
    void caps(const SceneryRidge& top, double line, const CardStyle& style);
    // Pointed firs standing on the line, `low` to `high` tall.
    void conifers(const SceneryRidge& ground, int count, double low, double high, const CardStyle& style);
    // Round-crowned trees; `lean` bends them to the right, as in a gale.
    void broadleaves(const SceneryRidge& ground, int count, double low, double high, double lean,
                     const CardStyle& crown, const CardStyle& trunk);
    // Slim pale birch trunks with their dark marks and small crowns.
    void birches(const SceneryRidge& ground, int count, double low, double high, const CardStyle& bark,
                 const CardStyle& marks, const CardStyle& crown);
    // Ferns of arching fronds.
    void ferns(const SceneryRidge& ground, int count, double size, const CardStyle& style);
    // One fern rooted at `foot`.
    void fern(SheetPoint foot, double size, const CardStyle& style);
    // Narrow spikes, `low` to `high` long: rising from the line, or hanging from it when `hanging`.
    void spikes(const SceneryRidge& line, int count, double low, double high, double width, bool hanging,
                const CardStyle& style);
    // Clusters of crystals on the line, each with a lighter facet.
    void crystals(const SceneryRidge& ground, int count, double size, const CardStyle& face,
                  const CardStyle& facet);
    // Lanterns hanging on cords from the top down to the given points, with warm light.
    void lanterns(const std::vector<SheetPoint>& lamps, double size, const CardStyle& cord,
                  const CardStyle& body, const PaperColour& light);
    // A volcano's cone with its crater at `peak`, glowing lava runs and a plume of smoke.
    void volcano(SheetPoint peak, double width, double base_row, const CardStyle& rock, const CardStyle& lava,
                 const CardStyle& smoke);
    // Soft banks of mist or cloud along the line.
    void banks(const SceneryRidge& top, double thickness, const CardStyle& style);

private:
    CardCanvas& _canvas;
    PaperNoise _noise;

    double place(int index, int count);
    void add_fronds(SheetPoint foot, double size, std::vector<CardShape>& fronds);
    CardShape cut(const CardShape& outline, double amplitude = 1.4, double wavelength = 9.0) const;
};

}  // namespace foldwick
