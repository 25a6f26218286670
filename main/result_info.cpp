/*
 * Turns an attempt's result into JSON; the ordered type keeps the keys as listed.
 */
#include "main/result_info.h"

namespace foldwick {

nlohmann::ordered_json ResultInfo::to_dict() const {
    return {{"first_win", first_win},       {"new_best", new_best}, {"unlocked_next", unlocked_next},
            {"stars_before", stars_before}, {"stars", stars},       {"fails", fails}};
}

}  // namespace foldwick
