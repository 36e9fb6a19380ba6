#pragma once
// Memory-card settings: CARD_REMOVE and CARD_REMOVE_B pull a slot's card
// out at one field and put it back at another; CARD_REMOVE_STEP pulls slot
// A's card at a chosen step of the game's memory-card library, CARD_STEPS
// printing every step.
#include <cstdint>
#include <optional>
#include <string_view>

namespace korv::rt {
struct Cpu;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// Reads CARD_REMOVE, CARD_REMOVE_B, CARD_STEPS and CARD_REMOVE_STEP, in this
// order, and schedules or installs what they ask for.
void apply_card_settings(rt::Cpu& cpu, sdk::Sdk& sdk);

struct CardPullPlan {
  std::uint64_t step = 0;                      // the counted step that pulls the card
  std::optional<std::uint64_t> reinsert_field;  // when the card goes back in
};

// "N[,G]": N the text before the first comma, G all the text after it.
// Fatal "CARD_REMOVE_STEP=N[,G]: {parse error}".
CardPullPlan parse_card_pull(std::string_view text);

// Wraps the console services' hook on the card library's step function with
// the counting of steps; fatal "CARD_REMOVE_STEP needs a card in slot A"
// when slot A holds no card.
void install_card_pull(rt::Cpu& cpu, const sdk::Sdk& sdk, CardPullPlan plan, bool print_steps);

}  // namespace korv::run
