#include "run/env_card_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rt/access.h"
#include "rt/cpu.h"
#include "base/payloads.h"
#include "rt/hooks.h"
#include "run/environment.h"
#include "run/field_time.h"
#include "run/settings.h"
#include "run/utf8_text.h"
#include "sdk/events.h"
#include "sdk/exi.h"
#include "sdk/guest_symbols.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

constexpr std::string_view kCardPullSyntax = "CARD_REMOVE_STEP=N[,G]";
constexpr std::uint32_t kSlotA = 0;

// The event that puts a slot's card in or takes it out.
struct CardPresence {
  std::uint32_t slot;
  bool inserted;
  void operator()(rt::Cpu& cpu) const { sdk::set_card_present(cpu, *sdk::get_sdk(cpu), slot, inserted); }
};

// The card library's state that tells a step, read after each entry of its
// step function.
struct CardLibrarySymbols {
  korv::u32 layer = sdk::guest_symbol_address("tul_804D799C");
  korv::u32 request_index = sdk::guest_symbol_address("tul_804D7990");
  korv::u32 request_end = sdk::guest_symbol_address("tul_804D7994");
  korv::u32 requests = sdk::guest_symbol_address("requests");
  korv::u32 commands = sdk::guest_symbol_address("commands");
  korv::u32 current_command = sdk::guest_symbol_address("curr_head");
};

constexpr korv::u32 kRequestSize = 24;
constexpr korv::u32 kCommandSize = 36;

class CardPullAtStep {
 public:
  CardPullAtStep(CardPullPlan plan, bool print_steps, rt::Hook wrapped)
      : plan_(plan), print_steps_(print_steps), wrapped_(std::move(wrapped)) {}

  void operator()(rt::Cpu& cpu) {
    (*wrapped_)(cpu);
    const korv::u32 layer = rt::read32(cpu, symbols_.layer);
    const korv::u32 index = rt::read32(cpu, symbols_.request_index);
    const korv::u32 end = rt::read32(cpu, symbols_.request_end);
    bool step = layer == 0 || layer == 2;
    if (index == end) {
      // At the end of the request queue, layer 2 counts only while its request word is set.
      const korv::u32 request = rt::read32(cpu, symbols_.requests + kRequestSize * index);
      step = layer == 0 || (layer == 2 && request != 0);
    }
    if (!step) return;
    ++steps_;
    const std::shared_ptr<sdk::Sdk> sdk = sdk::get_sdk(cpu);
    if (print_steps_) {
      const korv::u32 command = rt::read32(cpu, symbols_.current_command);
      const korv::u32 next = rt::read32(cpu, symbols_.commands + kCommandSize * command);
      fmt::print(stderr, "card step {}: field {}, layer {}, next command {}\n", steps_, sdk->hw.field_count, layer,
                 next);
    }
    if (steps_ != plan_.step) return;
    fmt::print(stderr, "CARD_REMOVE_STEP: card pulled at step {} (field {})\n", steps_, sdk->hw.field_count);
    sdk::set_card_present(cpu, *sdk, kSlotA, false);
    if (plan_.reinsert_field) {
      const std::uint64_t due = std::max(field_tick(*plan_.reinsert_field), cpu.regs.timebase);
      sdk::schedule_event(*sdk, due, CardPresence{kSlotA, true});
    }
  }

 private:
  CardPullPlan plan_;
  bool print_steps_;
  rt::Hook wrapped_;
  CardLibrarySymbols symbols_;
  std::uint64_t steps_ = 0;
};

// A slot's card comes out at the first item that is a field and goes back
// in at the second; other items are skipped.
void schedule_card_removal(sdk::Sdk& sdk, std::uint32_t slot, const char* setting) {
  const std::vector<std::uint64_t> fields = valid_u64_items(setting, 2);
  for (std::size_t i = 0; i < fields.size(); ++i)
    sdk::schedule_event(sdk, field_tick(fields[i]), CardPresence{slot, i == 1});
}

}  // namespace

CardPullPlan parse_card_pull(std::string_view text) {
  CardPullPlan plan;
  const std::size_t comma = text.find(',');
  plan.step = checked_decimal<std::uint64_t>(trim_white_space(text.substr(0, comma)), kCardPullSyntax);
  if (comma != std::string_view::npos)
    plan.reinsert_field = checked_decimal<std::uint64_t>(trim_white_space(text.substr(comma + 1)), kCardPullSyntax);
  return plan;
}

void install_card_pull(rt::Cpu& cpu, const sdk::Sdk& sdk, CardPullPlan plan, bool print_steps) {
  const korv::u32 step_function = sdk::guest_symbol_address("tul_803AAA48");
  rt::Hook wrapped = rt::hooks_at(cpu, step_function).hook;
  // A card in slot B alone puts the console services' hook there too, but
  // the pull takes slot A's card.
  if (!sdk.hw.cards[kSlotA] || !wrapped) vozaz("CARD_REMOVE_STEP needs a card in slot A");
  rt::add_hook(cpu, step_function, rt::make_hook(CardPullAtStep(plan, print_steps, std::move(wrapped))));
}

void apply_card_settings(rt::Cpu& cpu, sdk::Sdk& sdk) {
  schedule_card_removal(sdk, 0, "CARD_REMOVE");
  schedule_card_removal(sdk, 1, "CARD_REMOVE_B");
  const bool print_steps = switch_setting("CARD_STEPS");
  if (const std::optional<std::string> pull = env_text("CARD_REMOVE_STEP"))
    install_card_pull(cpu, sdk, parse_card_pull(*pull), print_steps);
}

}  // namespace korv::run
