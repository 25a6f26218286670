/*
 * Reads the properties of the campaign's levels and the playground from their files and answers
 * questions about missions, chapters and stars. The records are read on first use and kept in one
 * cache, together with the root folder they came from; set_root() replaces all of it. Mission
 * indices are positions in SCENES, and the cached list keeps the same order and length.
 */
#include "main/campaign.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "level_tools/level_file.h"
#include "platform/core/packaged_data.h"

namespace foldwick {

namespace {

// The two caches of the run and the folder they were read from.
struct CampaignCache {
    // Asked for when the cache is first used, not at program start.
    std::filesystem::path root = PackagedData::root();
    std::optional<std::vector<MissionInfo>> missions;
    std::optional<MissionInfo> playground;
};

CampaignCache& cache() {
    static CampaignCache instance;
    return instance;
}

// `read.properties` must hold a value; read_mission() checks that first.
MissionInfo info_from(const PropertiesResult& read, std::string_view scene) {
    const LevelProperties& properties = *read.properties;
    MissionInfo info;
    info.id = properties.level_id;
    // A new level's title default is the editor's, not the mission list's.
    if (read.stored.count("title")) info.title = properties.title;
    info.scene = std::string(scene);
    info.mimbles = properties.mimble_count;
    info.required = properties.save_required;
    info.master = properties.master_saved;
    info.difficulty = properties.difficulty_index;
    info.introduces = properties.introduces;
    return info;
}

}  // namespace

const std::filesystem::path& Campaign::root() { return cache().root; }

// Dropping both records makes the next call read them from the new folder. References from
// missions(), mission(), playground() and root() must not be kept across this call: the records
// they point to are destroyed, and the root changes its value.
void Campaign::set_root(std::filesystem::path root) {
    cache() = CampaignCache{.root = std::move(root), .missions = {}, .playground = {}};
}

std::filesystem::path Campaign::level_path(std::string_view scene) {
    // The ending is appended, not replaced, so a dot in the scene name survives: "a.b" becomes
    // "a.b.json".
    return root() / (std::string(scene) + ".json");
}

// An unreadable level still gives a usable record, with default values and its scene set, next to
// the error text.
Campaign::MissionRead Campaign::read_mission(std::string_view scene) {
    PropertiesResult read = LevelFile::read_properties(level_path(scene));
    if (!read.properties) {
        MissionInfo defaults;
        defaults.scene = std::string(scene);
        return {std::move(defaults), std::move(read.error)};
    }
    return {info_from(read, scene), ""};
}

const std::vector<MissionInfo>& Campaign::missions() {
    std::optional<std::vector<MissionInfo>>& missions = cache().missions;
    if (!missions) {
        missions.emplace();
        // A level that cannot be read keeps its place with default values. Skipping it would shift
        // the later missions away from their SCENES index. The error text is dropped here, and the
        // file is not tried again until set_root().
        for (std::string_view scene : SCENES) missions->push_back(read_mission(scene).info);
    }
    return *missions;
}

const MissionInfo& Campaign::playground() {
    std::optional<MissionInfo>& playground = cache().playground;
    if (!playground) playground = read_mission(PLAYGROUND).info;
    return *playground;
}

// Taken from the fixed list, so it reads no files.
int Campaign::count() { return static_cast<int>(SCENES.size()); }

const MissionInfo& Campaign::mission(int index) {
    // Outside the list a caller gets a harmless record rather than undefined behaviour.
    static const MissionInfo NONE;
    if (index < 0 || index >= count()) return NONE;
    return missions()[static_cast<std::size_t>(index)];
}

// Loads all the missions on first use. If two share an id, the first one is found.
int Campaign::index_of(std::string_view id) {
    const std::vector<MissionInfo>& list = missions();
    auto found =
        std::find_if(list.begin(), list.end(), [id](const MissionInfo& info) { return info.id == id; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Compares scene names with the fixed list and so needs no level files, unlike index_of().
int Campaign::index_of_scene(std::string_view scene) {
    auto found = std::find(SCENES.begin(), SCENES.end(), scene);
    return found == SCENES.end() ? -1 : static_cast<int>(found - SCENES.begin());
}

// Campaign missions are numbered from 1, so index 4 is shown as "5 · " and its title. The
// playground has a title without a number, and an unknown id is returned unchanged.
std::string Campaign::display_title(std::string_view id) {
    int index = index_of(id);
    if (index >= 0) return std::to_string(index + 1) + " · " + mission(index).title;
    if (id == playground().id) return playground().title;
    return std::string(id);
}

int Campaign::chapter_of(int index) {
    for (std::size_t chapter = 0; chapter < CHAPTERS.size(); ++chapter) {
        const Chapter& row = CHAPTERS[chapter];
        // The end is exclusive: a chapter with first 6 and count 6 covers the indices 6 to 11.
        if (index >= row.first && index < row.first + row.count) return static_cast<int>(chapter);
    }
    return -1;
}

std::string Campaign::chapter_title(int chapter) {
    if (chapter < 0 || chapter >= static_cast<int>(CHAPTERS.size())) return "";
    const Chapter& row = CHAPTERS[static_cast<std::size_t>(chapter)];
    return std::string(row.numeral) + ". " + std::string(row.name);
}

std::vector<int> Campaign::chapter_indices(int chapter) {
    if (chapter < 0 || chapter >= static_cast<int>(CHAPTERS.size())) return {};
    const Chapter& row = CHAPTERS[static_cast<std::size_t>(chapter)];
    std::vector<int> indices;
    for (int index = row.first; index < row.first + row.count; ++index) indices.push_back(index);
    return indices;
}

// Gives the saved counts for one, two and three stars, in rising order. Required 10 and master 15
// differ by 5, half of which rounds up to 3, so the result is 10, 13 and 15.
std::array<int, 3> Campaign::star_thresholds(const MissionInfo& info) {
    int required = info.required;
    // A master count below the required one is raised to it; all three thresholds are then equal.
    int master = std::max(info.master, required);
    // In reals, so that stored counts far apart cannot overflow the difference.
    double half = std::ceil((static_cast<double>(master) - required) / 2.0);
    // The middle value lies between the other two, so it fits an int again.
    return {required, static_cast<int>(required + half), master};
}

// As the thresholds rise, the number of those reached is the number of stars: with 10, 13 and 15,
// saving 13 gives two. With equal thresholds the result is none or three.
int Campaign::stars_for(const MissionInfo& info, int saved) {
    std::array<int, 3> thresholds = star_thresholds(info);
    return static_cast<int>(std::count_if(thresholds.begin(), thresholds.end(),
                                          [saved](int threshold) { return saved >= threshold; }));
}

}  // namespace foldwick
