/*
 * Feeds recorded commands into a simulation by tick: apply_due() moves the cursor past those that
 * are due and notes whom to focus, and focus() reads that note. The commands must be in ascending
 * tick order, as the loop stops at the first one not yet due.
 */
#include "main/demo_playback.h"

#include "sim/level_sim.h"

namespace foldwick {

void DemoPlayback::start(std::vector<CommandRecord> commands) {
    _running = true;
    _commands = std::move(commands);
    _cursor = 0;
    _focus = -1;
    _focus_until = 0;
}

void DemoPlayback::stop() {
    start({});
    // start() has just set the flag, so it is cleared last.
    _running = false;
}

std::optional<CommandRecord> DemoPlayback::apply_due(LevelSim& sim) {
    std::optional<CommandRecord> shown;
    while (_running && _cursor < _commands.size() && _commands[_cursor].tick <= sim.tick_count()) {
        const CommandRecord& command = _commands[_cursor++];
        if (!sim.apply_command(command.kind, command.target, command.value)) continue;
        if (command.kind != LevelSim::ASSIGN_SKILL) continue;
        shown = command;
        _focus = command.target;
        // An assignment at tick 100 keeps the focus up to and including tick 116.
        _focus_until = sim.tick_count() + FOCUS_TICKS;
    }
    return shown;
}

int DemoPlayback::focus(const LevelSim& sim) const {
    if (_focus < 0 || sim.tick_count() >= _focus_until) return -1;
    const auto& mimbles = sim.mimbles();
    const auto index = static_cast<std::size_t>(_focus);
    return index < mimbles.size() && !mimbles[index].removed ? _focus : -1;
}

}  // namespace foldwick
