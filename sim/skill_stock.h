#pragma once

#include <utility>
#include <vector>

#include "sim/mimble.h"

namespace foldwick {

// Remaining count per skill. Keeps the order in which skills were first set,
// because stored digests write the stock as text in that order.
class SkillStock {
public:
    using Entry = std::pair<Skill, int>;

    SkillStock() = default;
    SkillStock(std::initializer_list<Entry> entries);

    // The count of a skill; a skill that was never set counts as 0.
    int count(Skill skill) const;
    // Sets a count, appending the skill at the end if it is new.
    void set(Skill skill, int value);
    const std::vector<Entry>& entries() const { return _entries; }
    // Sum of all counts.
    int total() const;

    bool operator==(const SkillStock&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace foldwick
