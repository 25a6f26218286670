/*
 * Turns a command line into one command, runs it and prints the result. Arguments are parsed
 * first, the root is set next, and a command function then returns an outcome holding an exit
 * code, JSON output and an error text. Command functions print nothing themselves: the entry
 * function alone writes the JSON to the output stream and messages to the error stream, so both
 * follow one format.
 */
#include "tools/level_tool.h"

#include <nlohmann/json.hpp>

#include "main/campaign.h"
#include "main/progress.h"
#include "main/save_file.h"
#include "tools/level_checks.h"
#include "tools/level_picture.h"
#include "tools/sim_json.h"
#include "tools/sim_run.h"
#include "tools/tool_arguments.h"

namespace foldwick {
namespace {

constexpr const char* USAGE =
    "usage: foldwick-tool sim LEVEL [--commands FILE] [--ticks N]\n"
    "       foldwick-tool validate LEVEL...\n"
    "       foldwick-tool measure LEVEL [--literal] [--jobs N]\n"
    "       foldwick-tool check [--jobs N]\n"
    "       foldwick-tool render LEVEL --out FILE.png [--commands FILE --ticks N] [--scale K]\n"
    "       foldwick-tool save-check FILE\n"
    "       foldwick-tool --help\n"
    "options: --root DIR reads levels/ and assets/ below DIR instead of the packaged ones\n"
    "         --jobs N measures on N threads, all cores by default\n";

// More threads than this are surely a typo.
constexpr int MAX_JOBS = 256;

// For mistakes in the command line itself, so the usage text follows the message.
ToolOutcome usage_error(const std::string& message) {
    return {ToolOutcome::EXIT_USAGE, {}, message + "\n" + USAGE};
}

// Returns the same exit code as a usage error but leaves the usage text out, as the command was
// well formed and only a file stood in the way.
ToolOutcome file_error(const std::string& message) { return {ToolOutcome::EXIT_USAGE, {}, message}; }

// The run a sim or render command asks for, or a usage error.
std::optional<SimRunRequest> sim_request(const ToolArguments& args, std::optional<int> default_ticks,
                                         std::string& error) {
    // Keeps a malformed number apart from an absent one: only the first is an error, the second
    // falls back to `default_ticks`. `args.files` must hold at least one name here.
    bool ticks_ok = true;
    SimRunRequest request{args.files[0], std::nullopt, args.non_negative_integer("ticks", ticks_ok)};
    if (!ticks_ok) {
        error = "--ticks needs a whole number of ticks, 0 or more";
        return std::nullopt;
    }
    // The default may be empty too, as it is for `sim`; the request then carries no tick count.
    if (!request.ticks) request.ticks = default_ticks;
    if (const auto commands = args.value("commands")) request.commands = *commands;
    return request;
}

// The threads --jobs asks for, all cores without it; none when malformed.
std::optional<int> job_count(const ToolArguments& args) {
    bool ok = true;
    const std::optional<int> jobs = args.non_negative_integer("jobs", ok);
    // Zero is refused although it parses as a non-negative number; 1 and 256 are accepted, 257 is
    // not.
    if (!ok || (jobs && (*jobs < 1 || *jobs > MAX_JOBS))) return std::nullopt;
    return jobs.value_or(JobPool::all_cores());
}

// Serves both commands that need a pool. `check` returns before `args.files` is read, since it
// takes its levels from the root and not from the command line.
ToolOutcome run_measurement(const ToolArguments& args) {
    const std::optional<int> jobs = job_count(args);
    if (!jobs) {
        return usage_error("--jobs needs a whole number of threads from 1 to " + std::to_string(MAX_JOBS));
    }
    JobPool pool(*jobs);
    if (args.command == "check") return LevelChecks::check(Campaign::root(), pool);
    const auto method =
        args.has_flag("literal") ? LevelDifficulty::Method::LITERAL : LevelDifficulty::Method::FAST;
    return LevelChecks::measure(args.files[0], method, pool);
}

ToolOutcome run_sim(const ToolArguments& args) {
    std::string error;
    const std::optional<SimRunRequest> request = sim_request(args, std::nullopt, error);
    if (!request) return usage_error(error);
    SimRunResult run = SimRun::run(*request);
    // No replay means the run could not be set up. An error inside an existing replay is another
    // matter: it goes into the output as `replay_error` and the exit code stays OK.
    if (!run.replay) return file_error(run.error);
    nlohmann::json output = SimJson::state(run.replay->sim());
    output["replay_error"] = run.replay->error();
    output["digest"] = Progress::digest(run.replay->sim());
    // Moved, not copied; `run.events` must not be read after this.
    output["events"] = std::move(run.events);
    return {ToolOutcome::EXIT_OK, std::move(output), ""};
}

// Checks the options before the level is run, and the picture's size before the image is
// allocated.
ToolOutcome run_render(const ToolArguments& args) {
    const std::optional<std::string> out = args.value("out");
    if (!out) return usage_error("render needs --out FILE.png");
    bool scale_ok = true;
    // A missing `--scale` becomes 1, while a malformed one is caught by `scale_ok` on the next
    // line whatever value it yields.
    const int scale = args.non_negative_integer("scale", scale_ok).value_or(1);
    if (!scale_ok || scale < 1 || scale > 16) return usage_error("--scale needs a whole number from 1 to 16");
    std::string error;
    // Without --ticks the picture shows the level as it starts.
    const std::optional<SimRunRequest> request = sim_request(args, 0, error);
    if (!request) return usage_error(error);
    SimRunResult run = SimRun::run(*request);
    if (!run.replay) return file_error(run.error);
    const int width = run.replay->sim().mask().width() * scale;
    const int height = run.replay->sim().mask().height() * scale;
    // Can be tested only now, as the level's size is known once it is loaded. A level 1600 wide
    // passes at scale 10 with 16000 pixels but is refused at 16, which would need 25600.
    if (width > LevelPicture::MAX_SIDE || height > LevelPicture::MAX_SIDE) {
        return file_error("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                          " px is larger than " + std::to_string(LevelPicture::MAX_SIDE) +
                          " px per side; use a smaller --scale");
    }
    const RgbaImage image = LevelPicture::render(run.replay->sim(), scale);
    if (!image.write_png(*out)) return file_error(*out + ": cannot write the picture");
    nlohmann::json output = {{"file", *out},
                             {"width", image.width()},
                             {"height", image.height()},
                             {"tick_count", run.replay->sim().tick_count()},
                             {"replay_error", run.replay->error()}};
    return {ToolOutcome::EXIT_OK, std::move(output), ""};
}

// Reads a save file as the game would; only a main file that passes counts as fine.
ToolOutcome run_save_check(const ToolArguments& args) {
    SaveFile::ReadResult read = SaveFile::read(args.files[0]);
    // Any status other than OK gives the problems exit code, yet the report is still printed with
    // the status, format and data that were read.
    const int exit_code =
        read.status == SaveFile::Status::OK ? ToolOutcome::EXIT_OK : ToolOutcome::EXIT_PROBLEMS;
    nlohmann::json output = {{"status", SaveFile::status_name(read.status)},
                             {"format", read.format},
                             {"data", std::move(read.data)}};
    return {exit_code, std::move(output), ""};
}

ToolOutcome run_command(const ToolArguments& args) {
    // Has to come before the dispatch, because commands take their files from the campaign root
    // while they run.
    if (const auto root = args.value("root")) Campaign::set_root(*root);
    if (args.command == "sim") return run_sim(args);
    if (args.command == "render") return run_render(args);
    if (args.command == "validate") return LevelChecks::validate(args.files);
    if (args.command == "save-check") return run_save_check(args);
    // Takes every name not matched above, and `run_measurement` treats whatever is not `check` as
    // `measure`. A new command therefore needs its own line before this one.
    return run_measurement(args);
}

}  // namespace

int LevelTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is recognised only as the sole argument; next to others it goes to the parser like the
    // rest.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return ToolOutcome::EXIT_OK;
    }
    std::string error;
    const std::optional<ToolArguments> parsed = ToolArguments::parse(args, error);
    // A failed parse becomes an ordinary outcome, so it is reported and flushed in the same way as
    // a command's own errors.
    const ToolOutcome outcome = parsed ? run_command(*parsed) : usage_error(error);
    if (!outcome.error.empty()) err << "foldwick-tool: " << outcome.error << "\n";
    // Names of files come from the command line and need not be UTF-8.
    if (!outcome.output.is_null()) out << SaveFile::compact_text(outcome.output) << "\n";
    // A full disk behind the output must not pass for a finished run.
    if (!out.flush()) {
        err << "foldwick-tool: cannot write the output\n";
        // Replaces the command's own exit code, even one that reported problems, since the caller
        // cannot rely on output that was not fully written.
        return ToolOutcome::EXIT_USAGE;
    }
    return outcome.exit_code;
}

}  // namespace foldwick
