/*
 * Looks skills up by linear search over a vector of pairs, so the order of first setting survives
 * in the entries. The constructor goes through set, so a skill listed twice keeps its first
 * position and takes the later count.
 */
#include "sim/skill_stock.h"

#include <algorithm>

namespace foldwick {

SkillStock::SkillStock(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) set(entry.first, entry.second);
}

int SkillStock::count(Skill skill) const {
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [skill](const Entry& entry) { return entry.first == skill; });
    return found == _entries.end() ? 0 : found->second;
}

void SkillStock::set(Skill skill, int value) {
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [skill](const Entry& entry) { return entry.first == skill; });
    // Overwriting in place leaves the skill's position alone, even when the count drops to 0;
    // entries are not removed.
    if (found == _entries.end()) {
        _entries.emplace_back(skill, value);
    } else {
        found->second = value;
    }
}

int SkillStock::total() const {
    int sum = 0;
    for (const Entry& entry : _entries) sum += entry.second;
    return sum;
}

}  // namespace foldwick
