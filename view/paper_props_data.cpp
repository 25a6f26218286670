/*
 * Turns the text of the props file into a PaperPropsData, or into an error message with empty
 * data. The text is first built into a JSON tree, which one reader then walks section by section,
 * writing straight into the result. Its helpers return false on a fault and are chained with &&,
 * so the first fault ends the walk, and its message waits in the shared JsonFields until parse
 * hands it on. Once the data is filled, a theme name selects one of its plant lists.
 */
#include "view/paper_props_data.h"

#include <nlohmann/json.hpp>

#include "level_tools/json_fields.h"
#include "level_tools/json_tree_builder.h"

namespace foldwick {

namespace {

// Reads the props file's objects field by field; the first fault stops it.
class PropsReader {
public:
    // "theme_plants" is the one key here that may be absent: themes looks it up itself, while the
    // other sections go through member, which records a fault for a missing key.
    bool read(const nlohmann::json& root, PaperPropsData& out) {
        return _fields.check_object(root, "root", {"plants", "theme_plants", "hatch", "trap", "exit"},
                                    "the props file") &&
               plants(root, "plants", "root", out.plants) && themes(root, out) && hatch(root, out.hatch) &&
               trap(root, out.trap) && exit(root, out.exit);
    }
    const std::string& error() const { return _fields.error(); }

private:
    JsonFields _fields;

    // Returns null once the fault is recorded, so callers must test the result before
    // dereferencing it. The place passed in is the path of the enclosing object and serves only
    // for the message.
    const nlohmann::json* member(const nlohmann::json& object, std::string_view key,
                                 const std::string& place) {
        const nlohmann::json* value = JsonFields::find(object, key);
        if (value == nullptr) _fields.fail(JsonFields::member(place, key), "missing");
        return value;
    }

    // Writes `out` only after the whole point has been read, so a fault leaves the old value in
    // place. The null test has to stay first in the condition, since the second half dereferences
    // the pointer.
    bool point(const nlohmann::json& object, std::string_view key, const std::string& place, Vec2& out) {
        const nlohmann::json* value = member(object, key, place);
        RealPoint read;
        if (value == nullptr || !_fields.read_real_point(*value, JsonFields::member(place, key), read))
            return false;
        out = {static_cast<float>(read.x), static_cast<float>(read.y)};
        return true;
    }

    bool real(const nlohmann::json& object, std::string_view key, const std::string& place, float& out) {
        const nlohmann::json* value = member(object, key, place);
        double read = 0.0;
        if (value == nullptr || !_fields.read_real(*value, JsonFields::member(place, key), read))
            return false;
        out = static_cast<float>(read);
        return true;
    }

    // The check runs on the value already narrowed to float, so a positive number too small for a
    // float, such as 1e-60, becomes 0 and is refused like 0 itself.
    bool scale(const nlohmann::json& object, const std::string& place, float& out) {
        if (!real(object, "scale", place, out)) return false;
        return out > 0.0f || _fields.fail(JsonFields::member(place, "scale"), "must be above 0");
    }

    // `out` may be used only when this returns true: it can be null after a missing key, or point
    // at a value that failed the object check.
    bool section(const nlohmann::json& root, std::string_view key,
                 const std::vector<std::string_view>& allowed, const nlohmann::json*& out) {
        out = member(root, key, "root");
        return out != nullptr && _fields.check_object(*out, JsonFields::member("root", key), allowed, key);
    }

    // Reads the default list as well as each theme's list, appending to `out`, which is expected
    // to start empty. An empty list is a fault, so a list that was read successfully has at least
    // one plant.
    bool plants(const nlohmann::json& object, std::string_view key, const std::string& place,
                std::vector<PaperPropsData::Plant>& out) {
        const nlohmann::json* list = member(object, key, place);
        const std::string here = JsonFields::member(place, key);
        if (list == nullptr || !_fields.check_array(*list, here)) return false;
        if (list->empty()) return _fields.fail(here, "needs at least one plant");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& item = (*list)[i];
            const std::string at = JsonFields::item(here, i);
            PaperPropsData::Plant plant;
            const nlohmann::json* texture = nullptr;
            // The object check comes first because the lookups after it need an object. The
            // texture pointer is assigned inside the chain so that it is tested for null before
            // read_string uses it.
            if (!_fields.check_object(item, at, {"texture", "anchor"}, "a plant") ||
                (texture = member(item, "texture", at)) == nullptr ||
                !_fields.read_string(*texture, JsonFields::member(at, "texture"), plant.texture) ||
                !point(item, "anchor", at, plant.anchor)) {
                return false;
            }
            out.push_back(std::move(plant));
        }
        return true;
    }

    bool themes(const nlohmann::json& root, PaperPropsData& out) {
        const nlohmann::json* themes = JsonFields::find(root, "theme_plants");
        if (themes == nullptr) return true;
        if (!themes->is_object()) return _fields.fail("root.theme_plants", "must be an object");
        for (const auto& theme : themes->items()) {
            // Indexing the map creates the theme's entry before its plants are read. A fault can
            // therefore leave a partial list behind, which does no harm because parse then returns
            // empty data instead.
            if (!plants(*themes, theme.key(), "root.theme_plants", out.theme_plants[theme.key()]))
                return false;
        }
        return true;
    }

    bool hatch(const nlohmann::json& root, PaperPropsData::Hatch& out) {
        const nlohmann::json* hatch = nullptr;
        const std::string place = "root.hatch";
        if (!section(root, "hatch", {"scale", "anchor", "posts", "ladder_x"}, hatch) ||
            !scale(*hatch, place, out.scale) || !point(*hatch, "anchor", place, out.anchor) ||
            !real(*hatch, "ladder_x", place, out.ladder_x)) {
            return false;
        }
        // Unlike the plants, the posts may be an empty list: the loop then does not run and the
        // hatch simply has none. The key itself is still required.
        const nlohmann::json* posts = member(*hatch, "posts", place);
        if (posts == nullptr || !_fields.check_array(*posts, place + ".posts")) return false;
        for (std::size_t i = 0; i < posts->size(); ++i) {
            RealPoint post;
            if (!_fields.read_real_point((*posts)[i], JsonFields::item(place + ".posts", i), post))
                return false;
            out.posts.push_back({static_cast<float>(post.x), static_cast<float>(post.y)});
        }
        return true;
    }

    // section must stay first in the chain, because it sets the pointer that the later reads
    // dereference.
    bool trap(const nlohmann::json& root, PaperPropsData::Trap& out) {
        const nlohmann::json* trap = nullptr;
        const std::string place = "root.trap";
        return section(root, "trap", {"scale", "anchor", "hinge", "lobe_pivot"}, trap) &&
               scale(*trap, place, out.scale) && point(*trap, "anchor", place, out.anchor) &&
               point(*trap, "hinge", place, out.hinge) && point(*trap, "lobe_pivot", place, out.lobe_pivot);
    }

    bool exit(const nlohmann::json& root, PaperPropsData::Exit& out) {
        const nlohmann::json* exit = nullptr;
        const std::string place = "root.exit";
        if (!section(root, "exit", {"scale", "anchor", "flag"}, exit) || !scale(*exit, place, out.scale) ||
            !point(*exit, "anchor", place, out.anchor)) {
            return false;
        }
        // The flag is a nested object in the file, but its one value is stored directly in the
        // exit.
        const nlohmann::json* flag = member(*exit, "flag", place);
        return flag != nullptr && _fields.check_object(*flag, place + ".flag", {"pole_top"}, "the flag") &&
               point(*flag, "pole_top", place + ".flag", out.pole_top);
    }
};

}  // namespace

// The reference points into this object, so it must not outlive it or a change to its lists. Data
// from a failed parse has no plants, and the result is then empty too.
const std::vector<PaperPropsData::Plant>& PaperPropsData::plants_of(const std::string& theme) const {
    const auto found = theme_plants.find(theme);
    return found != theme_plants.end() ? found->second : plants;
}

// `error` is written only on failure, so a caller that tests it must pass it in empty.
PaperPropsData PaperPropsData::parse(std::string_view text, std::string& error) {
    JsonTreeBuilder::Result parsed = JsonTreeBuilder::parse(text);
    if (!parsed.value) {
        error = parsed.error;
        return {};
    }
    PaperPropsData data;
    PropsReader reader;
    if (reader.read(*parsed.value, data)) return data;
    error = reader.error();
    return {};
}

}  // namespace foldwick
