#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/signal.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/layer.h"

namespace foldwick::ui {
class Column;
class ScrollArea;
}  // namespace foldwick::ui

namespace foldwick {

// The card a mission opens with: its title, difficulty, chapter, what it brings new, the briefing, the
// goal, the skills on hand, the star thresholds with the stars earned, and the button that starts it.
// Dims the game and takes every pointer event while it shows; hidden when built.
class BriefingCard : public ui::Layer {
public:
    // A hidden card.
    BriefingCard();

    // Builds the card afresh from a briefing record and shows it. Keys, all optional: "title", "goal",
    // "introduces", "briefing", "skills" (pairs [skill, count]), "chapter", "tier", "thresholds", "stars".
    void open(const nlohmann::ordered_json& data);
    // Hides the card and emits `closed`; nothing when it is hidden.
    void close();
    // Lets the middle of the card scroll when the whole card would not fit `room`, in HUD units.
    void fit(Vec2 room);
    // The record the card was last built from.
    const nlohmann::ordered_json& data() const { return _data; }

    // The card was closed.
    Signal<> closed;

protected:
    std::string_view default_kind() const override { return "BriefingCard"; }

private:
    void add_head(const nlohmann::ordered_json& data);
    void add_texts(ui::Column& body, const nlohmann::ordered_json& data);
    void add_skills(ui::Column& body, const nlohmann::ordered_json& skills);
    void add_stars(ui::Column& body, const nlohmann::ordered_json& data);

    ui::Column* _items = nullptr;
    // The part between the title and the button, which scrolls in a short window.
    ui::ScrollArea* _scroll = nullptr;
    ui::Column* _body = nullptr;
    Vec2 _room;
    nlohmann::ordered_json _data;
};

}  // namespace foldwick
