#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/signal.h"
#include "platform/ui/layer.h"

namespace foldwick {
class LevelSim;
}  // namespace foldwick

namespace foldwick::ui {
class Button;
class Control;
class Label;
}  // namespace foldwick::ui

namespace foldwick {

// The end of a mission: its title, the stars this run earned, the saved count, notes on records,
// unlocks, the next star and help after repeated losses, and the way on (the next mission, again,
// the mission list). A demo's end has its own wording and no stars. Dims the game and takes every
// pointer event while it shows; hidden when built, shown until the next level load.
class ResultScreen : public ui::Layer {
public:
    // What the screen is given besides the finished simulation: the result record and the level's help.
    struct Facts {
        // The result record: "demo", "new_best", "unlocked_next", "best_saved", "best_ticks",
        // "thresholds", "stars", "stars_before", "fails", "next_title", "demo_seen"; all optional.
        nlohmann::ordered_json info = nlohmann::ordered_json::object();
        // The level's tips.
        std::vector<std::string> hints;
        // Whether the level's solution can be shown.
        bool can_demo = false;
    };

    // How the run ended, as the notes read it.
    struct Outcome {
        int saved = 0;
        int mimbles = 0;
        bool won = false;
    };

    // A hidden result screen.
    ResultScreen();

    // Shows the outcome of the finished `sim`.
    void show(const LevelSim& sim, const Facts& facts);

    // The notes for a finished mission, in the order shown; a demo's end has its own single note.
    static std::vector<std::string> notes(const Outcome& outcome, const Facts& facts);
    // Stars earned by `saved` against three thresholds; none for any other count of thresholds.
    static int earned_stars(const nlohmann::ordered_json& thresholds, int saved);

    // The title and the text, one per line, while it shows; else empty.
    std::string text() const;
    // The notes shown, one per line; empty when none show.
    std::string notes_text() const;
    // Filled stars shown, or -1 when the stars are hidden.
    int stars_shown() const { return _stars_shown; }
    // The next-mission button's caption, or empty while it is hidden.
    std::string next_text() const;
    // The again button's caption.
    const std::string& again_text() const;

    // A button asked for "next" or "levels".
    Signal<std::string> action;
    // The again button was pressed.
    Signal<> again_pressed;

protected:
    std::string_view default_kind() const override { return "ResultScreen"; }

private:
    void show_demo(const LevelSim& sim);
    void show_stars(const nlohmann::ordered_json& thresholds, int saved);

    ui::Label* _title = nullptr;
    ui::Control* _stars = nullptr;
    ui::Label* _body = nullptr;
    ui::Label* _notes = nullptr;
    ui::Button* _next = nullptr;
    ui::Button* _again = nullptr;
    int _stars_shown = -1;
};

}  // namespace foldwick
