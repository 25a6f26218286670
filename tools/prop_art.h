#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/card_piece.h"
#include "tools/prop_card_painter.h"

namespace foldwick {

// One generated prop image: its file name without ".png", the frame it fills (logic point (0, 0) is
// the prop's position, so the anchor is (-left, -top)), its pieces in laying order and its seed.
struct PropArt {
    std::string name;
    PropCardPainter::Frame frame;
    std::vector<CardPiece> pieces;
    std::uint32_t seed = 1;
};

}  // namespace foldwick
