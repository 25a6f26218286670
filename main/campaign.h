#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "main/mission_info.h"

namespace foldwick {

// The fixed list of missions, its chapters and the star rule. No instances:
// the mission records are read from the level files on first use and kept for
// the rest of the run (until the root folder changes), so callers share them
// and must not change them.
class Campaign {
public:
    // One chapter of the list: its numeral, name and range of missions.
    struct Chapter {
        std::string_view numeral;
        std::string_view name;
        int first = 0;
        int count = 0;
    };

    // One record read afresh from a level file, with why it could not be read.
    struct MissionRead {
        MissionInfo info;
        // The level file's read error; empty when the file was read.
        std::string error;
    };

    // The missions' level resources in list order.
    static constexpr std::array<std::string_view, 24> SCENES = {
        "levels/level_dira_v_louce",
        "levels/level_schody_na_terasu",
        "levels/level_miner",
        "levels/level_hlidka_u_srazu",
        "levels/level_dulni_patra",
        "levels/level_climb_float",
        "levels/level_01",
        "levels/level_propadlo",
        "levels/level_ocelove_koreny",
        "levels/level_bomber",
        "levels/level_mraveniste",
        "levels/level_dlouha_lavka",
        "levels/level_mlynsky_spech",
        "levels/level_hladova_kytka",
        "levels/level_sipky_v_utesu",
        "levels/level_brod",
        "levels/level_podzemni_vodopad",
        "levels/level_hazards",
        "levels/level_pod_sopkou",
        "levels/level_dve_lihne",
        "levels/level_hluboka_sachta",
        "levels/level_lavova_lavka",
        "levels/level_velky_sestup",
        "levels/level_origami_finale",
    };
    // The free level, kept apart from the list.
    static constexpr std::string_view PLAYGROUND = "levels/level_playground";
    // The four chapters, covering the list without gaps.
    static constexpr std::array<Chapter, 4> CHAPTERS = {{
        {"I", "Papírová louka", 0, 7},
        {"II", "Skalní les", 7, 6},
        {"III", "Voda a oheň", 13, 6},
        {"IV", "Bouřková hora", 19, 5},
    }};

    // The folder holding levels/; by default the game's packaged data (PackagedData::root()).
    static const std::filesystem::path& root();
    // Reads levels below another folder from now on; forgets the records read so far.
    static void set_root(std::filesystem::path root);
    // The file of a level resource: "levels/level_01" is <root>/levels/level_01.json.
    static std::filesystem::path level_path(std::string_view scene);
    // Reads one level's record without caching; a missing or bad file gives the defaults.
    static MissionRead read_mission(std::string_view scene);

    // The 24 records in list order.
    static const std::vector<MissionInfo>& missions();
    // The playground's record.
    static const MissionInfo& playground();
    // The number of missions.
    static int count();
    // The record at `index`; outside the list, a record with the defaults and no scene.
    static const MissionInfo& mission(int index);
    // The index of the first mission with this id, or -1.
    static int index_of(std::string_view id);
    // The position of a level resource in SCENES, or -1.
    static int index_of_scene(std::string_view scene);
    // "14 · title" for a mission, the playground's title for its id, else the id itself.
    static std::string display_title(std::string_view id);

    // The chapter holding `index`, or -1.
    static int chapter_of(int index);
    // "I. Papírová louka"; empty for an unknown chapter.
    static std::string chapter_title(int chapter);
    // The chapter's mission indices, ascending; empty for an unknown chapter.
    static std::vector<int> chapter_indices(int chapter);

    // Saves needed for one, two and three stars; only "required" and "master" count.
    static std::array<int, 3> star_thresholds(const MissionInfo& info);
    // Stars earned by saving `saved` mimbles, 0 to 3.
    static int stars_for(const MissionInfo& info, int saved);
};

}  // namespace foldwick
