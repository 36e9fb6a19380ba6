/*
 * Drives install_card_pull, which counts steps of the guest's card library and takes slot A's card
 * out at a chosen step. The fixture fills slot A first, then a test installs the pull, writes the
 * library's state words into guest memory and runs the hooks on the step function as one entry.
 * Results show in stderr, in card_inserted and in the event list, whose actions are run by hand.
 * The last two tests cover the empty-slot failure and the parsing of a plan.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "bare_sdk.h"
#include "rt/access.h"
#include "rt/hooks.h"
#include "run/env_card_settings.h"
#include "sdk/card_slot.h"
#include "sdk/guest_symbols.h"
#include "sdk/wait_points.h"
#include "testing/fatal_text.h"

namespace korv::run {
namespace {

// Timebase ticks in one field, so field 100 falls at 67,567,500.
constexpr std::uint64_t kField = 675'675;

using sdk::guest_symbol_address;

// Slot A holds a card, and a stand-in for the console services' own hook on
// the card library's step function counts its runs.
class CardPullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The card must be in place before a test installs the pull, which stops with a fatal text
    // when slot A is empty.
    bare_.sdk->hw.cards[0] = std::get<std::shared_ptr<sdk::CardSlot>>(sdk::open_memory_card(std::nullopt));
    // Added ahead of the pull's own hook, so the count also shows that installing the pull leaves
    // earlier hooks on this address running.
    rt::add_hook(cpu(), step_function_, rt::make_hook([this](rt::Cpu&) { ++library_steps_; }));
  }

  rt::Cpu& cpu() { return *bare_.cpu; }

  // The library's state as the step function leaves it.
  void set_state(korv::u32 layer, korv::u32 index, korv::u32 end, korv::u32 request_word) {
    rt::write32(cpu(), guest_symbol_address("tul_804D799C"), layer);
    rt::write32(cpu(), guest_symbol_address("tul_804D7990"), index);
    rt::write32(cpu(), guest_symbol_address("tul_804D7994"), end);
    // Queue entries are 24 bytes apart and the request word comes first in its entry: index 4
    // writes at offset 96.
    rt::write32(cpu(), guest_symbol_address("requests") + 24 * index, request_word);
  }

  // One entry of the step function; what it printed.
  std::string enter() {
    ::testing::internal::CaptureStderr();
    rt::run_hooks(cpu(), step_function_);
    return ::testing::internal::GetCapturedStderr();
  }

  BareSdk bare_;
  const korv::u32 step_function_ = guest_symbol_address("tul_803AAA48");
  int library_steps_ = 0;
};

TEST_F(CardPullTest, CountsTheLibrarysStepsAndPrintsThemWithCARD_STEPS) {
  // Step 1000 is far beyond the eight entries below, so this plan only counts and the card is
  // still in at the end.
  install_card_pull(cpu(), *bare_.sdk, CardPullPlan{1000, std::nullopt}, true);
  bare_.sdk->hw.field_count = 9;
  // The current head picks the command entry, 36 bytes each, so 77 goes to offset 108 and is
  // printed as the next command.
  rt::write32(cpu(), guest_symbol_address("curr_head"), 3);
  rt::write32(cpu(), guest_symbol_address("commands") + 36 * 3, 77);
  const struct {
    korv::u32 layer, index, end, request;
    bool counts;
  } cases[] = {
      // At the end of the request queue layer 2 needs its request word set.
      {0, 1, 1, 0, true},
      {2, 1, 1, 5, true},
      {2, 1, 1, 0, false},
      {1, 1, 1, 5, false},
      // Otherwise layers 0 and 2 count.
      {0, 1, 2, 0, true},
      {2, 1, 2, 0, true},
      {1, 0, 2, 9, false},
      {3, 0, 2, 9, false},
  };
  int steps = 0;
  int entries = 0;
  for (const auto& c : cases) {
    set_state(c.layer, c.index, c.end, c.request);
    const std::string printed = enter();
    ++entries;
    // Skipped entries don't use up a number: the fifth row comes after two counted and two skipped
    // ones and prints step 3.
    if (c.counts) ++steps;
    EXPECT_EQ(printed, c.counts ? fmt::format("card step {}: field 9, layer {}, next command 77\n", steps, c.layer) : "")
        << c.layer << " " << c.index << " " << c.end << " " << c.request;
    EXPECT_EQ(library_steps_, entries);
  }
  EXPECT_TRUE(bare_.sdk->hw.card_inserted[0]);
}

TEST_F(CardPullTest, PullsTheCardAtTheNthStepAndPutsItBackAtItsField) {
  install_card_pull(cpu(), *bare_.sdk, CardPullPlan{3, 100}, false);
  // Layer 0 counts even at the end of the queue with no request word, so each entry below is one
  // step.
  set_state(0, 0, 0, 0);
  EXPECT_EQ(enter(), "");
  EXPECT_EQ(enter(), "");
  // Changed just before the third entry, so the 42 in the message is the field at the pull, not at
  // the install.
  bare_.sdk->hw.field_count = 42;
  EXPECT_EQ(enter(), "CARD_REMOVE_STEP: card pulled at step 3 (field 42)\n");
  EXPECT_FALSE(bare_.sdk->hw.card_inserted[0]);
  EXPECT_EQ(enter(), "");  // only once
  ASSERT_EQ(bare_.events().size(), 1u);
  // The plan's field is absolute: the card is due back at field 100, not 100 fields after the
  // pull.
  EXPECT_EQ(bare_.events()[0].due, 100 * kField);
  bare_.events()[0].action(cpu());
  EXPECT_TRUE(bare_.sdk->hw.card_inserted[0]);
}

TEST_F(CardPullTest, PutsTheCardBackAtOnceWhenItsFieldHasPassed) {
  install_card_pull(cpu(), *bare_.sdk, CardPullPlan{1, 100}, false);
  // Field 100 is already behind this time, so the due time becomes the current timebase instead of
  // a moment in the past.
  cpu().regs.timebase = 200 * kField + 5;
  // Index 4 is short of end 5, so layer 2 counts here without a request word.
  set_state(2, 4, 5, 0);
  enter();
  ASSERT_EQ(bare_.events().size(), 1u);
  EXPECT_EQ(bare_.events()[0].due, 200 * kField + 5);
}

TEST_F(CardPullTest, WithoutAFieldTheCardStaysOut) {
  install_card_pull(cpu(), *bare_.sdk, CardPullPlan{1, std::nullopt}, false);
  set_state(0, 0, 0, 0);
  enter();
  EXPECT_FALSE(bare_.sdk->hw.card_inserted[0]);
  EXPECT_TRUE(bare_.events().empty());
}

// The console services hook the step function for a card in either slot;
// the pull takes slot A's card, so it needs one there.
TEST(CardPullSlotsTest, NeedsACardInSlotAWhicheverSlotsHoldOne) {
  const struct {
    bool card_a, card_b;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "slot A " << c.card_a << ", slot B " << c.card_b);
    BareSdk bare;
    for (const auto& [slot, filled] : {std::pair{0, c.card_a}, std::pair{1, c.card_b}})
      if (filled) bare.sdk->hw.cards[slot] = std::get<std::shared_ptr<sdk::CardSlot>>(sdk::open_memory_card(std::nullopt));
    sdk::install_wait_points(*bare.cpu, c.card_a || c.card_b);
    const auto install = [&] { install_card_pull(*bare.cpu, *bare.sdk, CardPullPlan{5, std::nullopt}, false); };
    if (c.card_a) {
      EXPECT_NO_THROW(install());
    } else {
      EXPECT_EQ(korv::testing::fatal_text_of(install), "CARD_REMOVE_STEP needs a card in slot A");
    }
  }
}

TEST(CardPullPlanTest, StepAndOptionalField) {
  const CardPullPlan plain = parse_card_pull("5");
  EXPECT_EQ(plain.step, 5u);
  EXPECT_EQ(plain.reinsert_field, std::nullopt);
  // Spaces around either number and a leading plus are accepted.
  const CardPullPlan both = parse_card_pull(" +5 , 100 ");
  EXPECT_EQ(both.step, 5u);
  EXPECT_EQ(both.reinsert_field, 100u);
}

}  // namespace
}  // namespace korv::run
