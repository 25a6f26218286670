/*
 * Shows two pieces of information over the running game: a tag above a targeted mimble and a timed
 * notice above the bottom bar. Both panels are built hidden in the constructor and ignore the
 * pointer. show_target() refreshes, measures and places the tag on each call, while show_notice()
 * starts a countdown that update() must be fed to fade and end. The static text functions put
 * states and refusals into words and touch no widget.
 */
#include "ui/play_info.h"

#include <algorithm>
#include <string>

#include "platform/ui/column.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/texture_style_box.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

constexpr float TAG_MARGIN = 8.0f;
constexpr float TAG_TITLE_SIZE = 18.0f;
constexpr float TAG_REASON_SIZE = 15.0f;
// The tag's two lines overlap this much.
constexpr float TAG_LINE_OVERLAP = 2.0f;
// The tag keeps this far from the side edges.
constexpr float TAG_EDGE_GAP = 4.0f;

constexpr float NOTICE_MARGIN = 12.0f;
constexpr float NOTICE_WIDTH = 600.0f;
constexpr float NOTICE_HEIGHT = 50.0f;
constexpr float NOTICE_FONT_SIZE = 20.0f;
// Gap between the notice's bottom edge and the bottom bar.
constexpr float NOTICE_BAR_GAP = 16.0f;

ui::Label& add_label(ui::Control& parent, float font_size, Colour colour) {
    ui::Label& label = parent.make<ui::Label>();
    label.set_font_size(font_size);
    label.set_colour(colour);
    label.set_pointer_filter(ui::PointerFilter::IGNORE);
    return label;
}

ui::Panel& add_frame_panel(ui::Control& parent, std::shared_ptr<ui::TextureStyleBox> frame) {
    ui::Panel& panel = parent.make<ui::Panel>();
    panel.set_style(std::move(frame));
    panel.set_pointer_filter(ui::PointerFilter::IGNORE);
    panel.set_visible(false);
    return panel;
}

// A value outside the name table gives an empty name instead of reading past the array.
std::string_view state_name(State state) {
    const int value = static_cast<int>(state);
    return value >= 0 && value < STATE_COUNT ? PlayInfo::STATE_NAMES[value] : std::string_view{};
}

}  // namespace

// The bar heights are set before the body runs because build_notice() reads one of them.
// `paper_label` is called twice, once per panel, and is not kept.
PlayInfo::PlayInfo(float top_bar_height, float bottom_bar_height, const FrameMaker& paper_label)
    : _top_bar_height(top_bar_height), _bottom_bar_height(bottom_bar_height) {
    set_pointer_filter(ui::PointerFilter::IGNORE);
    fill_parent();
    _tag = &build_tag(paper_label);
    _notice = &build_notice(paper_label);
}

std::shared_ptr<ui::TextureStyleBox> PlayInfo::paper_label_frame(float content_margin) {
    return PaperUi::paper("label", content_margin);
}

ui::Panel& PlayInfo::build_tag(const FrameMaker& paper_label) {
    ui::Panel& tag = add_frame_panel(*this, paper_label(TAG_MARGIN));
    // The negative separation pulls the two lines together.
    auto& lines = tag.make<ui::Column>(-TAG_LINE_OVERLAP);
    lines.set_pointer_filter(ui::PointerFilter::IGNORE);
    _title = &add_label(lines, TAG_TITLE_SIZE, PaperUi::INK);
    _reason = &add_label(lines, TAG_REASON_SIZE, REASON_COLOUR);
    _reason->set_visible(false);
    return tag;
}

ui::Panel& PlayInfo::build_notice(const FrameMaker& paper_label) {
    // Kept as a member as well as handed to the panel, so that set_notice_opacity() can tint it
    // later. It has to be a different object from the tag's frame, or the tag would fade along
    // with the notice.
    _notice_frame = paper_label(NOTICE_MARGIN);
    ui::Panel& notice = add_frame_panel(*this, _notice_frame);
    // Offsets count from the layer's bottom edge, so upward is negative: a bar 80 high puts the
    // notice's bottom at -96 and its top at -146.
    const float bottom = -(_bottom_bar_height + NOTICE_BAR_GAP);
    notice.place({0.5f, 1.0f, 0.5f, 1.0f},
                 {-NOTICE_WIDTH / 2.0f, bottom - NOTICE_HEIGHT, NOTICE_WIDTH / 2.0f, bottom});
    // A line of text with its margins may need a little more than the height; it grows upward, off the bar.
    notice.set_grow(ui::Control::Grow::BOTH, ui::Control::Grow::BEGIN);
    _notice_label = &add_label(notice, NOTICE_FONT_SIZE, PaperUi::INK);
    _notice_label->set_wrap(true);
    _notice_label->set_text_align(ui::Label::TextAlign::CENTRE, ui::Label::TextAlign::CENTRE);
    return notice;
}

void PlayInfo::show_target(const Mimble* mimble, Vec2 screen_at, int crowd, std::string_view reason) {
    // No target only hides the tag; its last texts stay and can still be read through
    // target_title() and target_reason().
    if (mimble == nullptr) {
        _tag->set_visible(false);
        return;
    }
    const std::string title = title_for(*mimble, crowd);
    // Texts are set only when they differ, as this may be called again and again for the same
    // target.
    if (_title->text() != title) _title->set_text(title);
    if (_reason->text() != reason) _reason->set_text(std::string(reason));
    _reason->set_visible(!reason.empty());
    // Placing comes after the texts because the tag's size depends on them. The division turns
    // screen units into layout units: at scale 2, x 300 becomes 150.
    place_tag(screen_at * (1.0f / ui_scale()));
    _tag->set_visible(true);
}

bool PlayInfo::target_visible() const { return _tag->is_visible(); }

const std::string& PlayInfo::target_title() const { return _title->text(); }

const std::string& PlayInfo::target_reason() const { return _reason->text(); }

std::string PlayInfo::title_for(const Mimble& mimble, int crowd) {
    std::string title = std::string(state_name(mimble.state)) + (mimble.dir > 0 ? " →" : " ←");
    if (mimble.can_climb) title += " · lezec";
    if (mimble.has_floater) title += " · padák";
    // A negative count means no bomb; 0 still counts as one.
    if (mimble.bomb_ticks >= 0) title += " · bomba";
    // A lone mimble gets no crowd note; a crowd of 3 adds " · 3 v davu".
    if (crowd > 1) title += " · " + std::to_string(crowd) + " v davu";
    return title;
}

// The tag's bottom centre sits on the head, clear of the side edges, the top bar and the bottom edge.
void PlayInfo::place_tag(Vec2 at) {
    // The layer's size must be current, also on the first frame and after a resize.
    if (root() != nullptr) root()->layout();
    // The texts may just have changed, so the minimum size is recomputed before it is read.
    _tag->update_min_sizes();
    const Vec2 size = _tag->combined_min_size();
    const FloatRect layer = rect();
    // In a layer 800 wide, a tag 100 wide aimed at x 790 would start at 740 and is moved to 696.
    // The inner max keeps the upper limit from falling below the lower one when the tag is wider
    // than the layer, which std::clamp does not allow.
    const float x = std::clamp(at.x - size.x / 2.0f, TAG_EDGE_GAP,
                               std::max(layer.w - size.x - TAG_EDGE_GAP, TAG_EDGE_GAP));
    const float y = std::clamp(at.y - size.y, _top_bar_height, std::max(layer.h - size.y, _top_bar_height));
    _tag_rect = {x, y, size.x, size.y};
    _tag->place({}, {x, y, x + size.x, y + size.y});
}

// Outside a widget tree there is no scale to ask for, so 1 is used.
float PlayInfo::ui_scale() const { return root() != nullptr ? root()->scale() : 1.0f; }

void PlayInfo::show_notice(std::string text) {
    // An empty text leaves a running notice alone, so the empty result of refusal_text() can be
    // passed straight in.
    if (text.empty()) return;
    _notice_label->set_text(std::move(text));
    // A new notice replaces the current one and gets the full time and opacity again, even in the
    // middle of a fade.
    _notice_left = NOTICE_SECONDS;
    set_notice_opacity(1.0f);
    _notice->set_visible(true);
}

std::string PlayInfo::notice_text() const {
    return _notice->is_visible() ? _notice_label->text() : std::string{};
}

void PlayInfo::update(float delta) {
    if (!_notice->is_visible()) return;
    _notice_left -= delta;
    // The quotient stays above 1 until NOTICE_FADE is left, so the clamp holds full opacity until
    // then; with half of NOTICE_FADE left it is 0.5.
    set_notice_opacity(std::clamp(_notice_left / NOTICE_FADE, 0.0f, 1.0f));
    if (_notice_left <= 0.0f) _notice->set_visible(false);
}

void PlayInfo::set_notice_opacity(float opacity) {
    _notice_opacity = opacity;
    // Text and paper are faded separately, one through its colour's alpha and the other through
    // the frame's tint.
    _notice_label->set_colour(PaperUi::INK.with_alpha(opacity));
    if (_notice_frame) _notice_frame->modulate.a = opacity;
}

std::string_view PlayInfo::work_name(State state) {
    switch (state) {
        case State::BUILDER:
            return "staví";
        case State::BASHER:
            return "razí";
        case State::DIGGER:
            return "kope";
        case State::MINER:
            return "kope šikmo";
        default:
            return {};
    }
}

std::string PlayInfo::refusal_text(SkillRules::Refusal refusal, Skill skill, const Mimble* mimble) {
    using Refusal = SkillRules::Refusal;
    // `mimble` may be null; every state test then fails and the general sentence of each case is
    // used.
    const auto is_in = [mimble](State state) { return mimble != nullptr && mimble->state == state; };
    switch (refusal) {
        case Refusal::NO_SKILL:
            return std::string(skill_name(skill)) + ": už nezbývá žádný.";
        case Refusal::DYING:
            return is_in(State::EXITING) ? "Tenhle mimbl už je doma." : "Tomuhle mimblovi už nic nepomůže.";
        case Refusal::ALREADY:
            if (skill == Skill::CLIMBER) return "Tenhle mimbl už umí lézt.";
            if (skill == Skill::FLOATER) return "Tenhle mimbl už má padák.";
            // Reached for every skill other than climber and floater, so a further skill that can
            // be refused this way needs its own line above.
            return "Tenhle mimbl už má bombu.";
        case Refusal::NOT_WORKING:
            if (is_in(State::BLOCKER)) return "Blokař se už nehne – dát mu jde jen bomba, lezec nebo padák.";
            if (is_in(State::CLIMBER)) return "Na stěně jde dát jen padák nebo bomba.";
            return "Ve vzduchu jde dát jen lezec, padák nebo bomba.";
        case Refusal::SAME_WORK: {
            const std::string_view verb = mimble != nullptr ? work_name(mimble->state) : std::string_view{};
            // A state without a verb in work_name(), or no mimble at all, falls back to "pracuje".
            return "Tenhle mimbl už " + std::string(verb.empty() ? "pracuje" : verb) + ".";
        }
        default:
            return {};
    }
}

}  // namespace foldwick
