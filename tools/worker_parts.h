#pragma once

#include <string>
#include <vector>

#include "tools/card_piece.h"

namespace foldwick {

// One sprite of the figure: its card pieces in its own units (logic pixels, y down, origin at the point
// that sits on its bone; the figure faces right).
struct WorkerPart {
    std::string name;
    std::vector<CardPiece> pieces;
};

// The mimble's parts and tools as cut card: a big magenta stocking cap, a round face, a yellow tunic,
// magenta sleeves with cream mittens (they read against face and tunic alike), indigo legs. Tools are drawn
// upright, held at the origin.
class WorkerParts {
public:
    // Every part, the "cap" among them.
    static std::vector<WorkerPart> all();
};

}  // namespace foldwick
