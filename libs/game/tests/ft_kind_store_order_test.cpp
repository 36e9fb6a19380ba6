// Bellun's and Rovard's moves on the port fixture where the order of their
// stores is part of their contract (entries, resets, the move set-up, the
// landing), the two guest paths that read a register no path sets (the menu
// fighter's unknown motion ids, the kick toggle outside the two kicks), and
// the up-special physics that Quessa's up special shares with Bellun's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_kind_store_order {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttrs = 0x80640000;
constexpr u32 kAnimFirstFrame = 0x8006EBA4, kBone = 0x8007500C, kGetKind = 0x800872A4, kEffect = 0x8005FDDC;

// The offsets in the fighter record of the last run's stores, in order.
std::vector<u32> store_offsets(const ft_state_test::FighterStateFixture& t) {
  std::vector<u32> out;
  // strtoul stops at the colon after the address, so the stored bytes are ignored and the
  // difference from kFighter is the field's offset.
  for (const std::string& s : t.fighter_stores()) out.push_back(u32(std::strtoul(s.c_str(), nullptr, 16)) - kFighter);
  return out;
}
// The stores at the offsets named, in the order they were made (others
// dropped), so that the expected order reads as the move's steps do.
std::vector<u32> only(const std::vector<u32>& stores, const std::vector<u32>& offsets) {
  // Repeats are kept: a field stored twice appears twice, so a dropped or doubled store to a
  // listed offset changes the result, while stores to other offsets do not.
  std::vector<u32> out;
  for (const u32 s : stores)
    if (std::find(offsets.begin(), offsets.end(), s) != offsets.end()) out.push_back(s);
  return out;
}

struct StoreOrder : ft_state_test::FighterStateFixture {
  StoreOrder() {
    for (const char* u : {"vantor/ft/kinds/ftBellun/ftbellun", "vantor/ft/kinds/ftBellun/ftbellunspecials",
                          "vantor/ft/kinds/ftBellun/ftbellunspeciallw", "vantor/ft/kinds/ftRovard/ftrovard",
                          "vantor/ft/kinds/ftRovard/ftrovardspecialn", "vantor/ft/kinds/ftRovard/ftrovardspecials",
                          "vantor/ft/kinds/ftRovard/ftrovardspeciallw", "vantor/ft/kinds/ftRovard/ftrovardspecialhi",
                          "vantor/ft/kinds/ftQuessa/ftquessaspecialhi"})
      f.register_unit(u);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, 0x80650000);
    f.set_u32(kGObj + 0x28, 0x80660000);
  }
  // GoogleTest's pure virtual TestBody has to be defined before the fixture can be built as a
  // local object, one for each case.
  void TestBody() override {}
};

struct Case {
  const char* what;
  u32 fn;
  // The calls in the order of the function's sites. A callee that is called twice is listed twice,
  // such as kBone in the cape case.
  std::vector<u32> callees;
  std::function<void(StoreOrder&)> setup;
  // Serves both as the filter handed to only() and as the result expected from it.
  std::vector<u32> order;
};

TEST(KindStoreOrder, StoresFollowTheMovesSteps) {
  // An offset listed twice must be stored twice: the down special entry writes 0x21D4 and 0x21D8
  // as a pair two times over, and the rise set-up ends with two stores to 0x2342. Other rows, such
  // as the spawn's 0x2230 before 0x222C, fix a plain order.
  const Case cases[] = {
      {"side special entry",
       0x800E1450,
       {kChangeMotionState, kAnimFirstFrame},
       nullptr,
       {0x84, 0x2208, 0x2204, 0x2200, 0x2340, 0x21BC}},
      {"cape made",
       0x800E1248,
       {kBone, 0x8000B1CC, kBone, 0x802B2560},
       [](StoreOrder& t) { t.answer(0x802B2560, 0x80670000); },
       {0x2208, 0x223C, 0x1984, 0x21E4, 0x21DC, 0x21D4, 0x21D8, 0x21BC}},
      {"cape removed",
       0x800E1368,
       {0x802B2674, 0x800E13F8},
       [](StoreOrder& t) {
         // The record starts out holding the same address that the spawner answers in the case
         // above, so the removal has an item to work on.
         t.f.set_u32(kFighter + 0x223C, 0x80670000);
         t.stand_in(0x802B26E0);
       },
       {0x223C, 0x21E4, 0x21DC}},
      {"down special entry",
       0x800E207C,
       {kChangeMotionState, kAnimFirstFrame, 0x8007D440, kEffect},
       nullptr,
       {0x2208, 0x84, 0x2200, 0x2204, 0x2340, 0x2344, 0x234C, 0x21DC, 0x21E4, 0x2219, 0x21D4, 0x21D8, 0x21D4, 0x21D8}},
      {"down special landing",
       0x800E2778,
       {0x800824A0, 0x8007D7FC, kChangeMotionState, 0x8007CC78, 0x8007592C},
       [](StoreOrder& t) { t.answer(0x800824A0, 1); },
       {0x2208, 0x84, 0x2234, 0x21D4, 0x21D8, 0x234C}},
      {"Rovard spawn", 0x800E2888, {0x80074A4C}, nullptr, {0x2230, 0x222C}},
      {"Rovard effects removed", 0x800E3278, {0x8005B880}, nullptr, {0x2230, 0x222C}},
      {"neutral special entry",
       0x800E2B80,
       {kChangeMotionState, kAnimFirstFrame},
       nullptr,
       {0x2204, 0x2200, 0x2210, 0x21D4, 0x21D8}},
      {"dash entry",
       0x800E32B0,
       {0x8007D7FC, kChangeMotionState, kAnimFirstFrame, kGetKind, kEffect, kEffect},
       [](StoreOrder& t) { t.answer(kGetKind, 2); },
       {0x220C, 0x2208, 0x2204, 0x2200, 0x21DC, 0x21E4, 0x222C, 0x2230, 0x21D4, 0x21D8, 0x21F4, 0x88, 0x84, 0x80,
        0xEC}},
      {"air dash entry",
       0x800E33E0,
       {kChangeMotionState, kAnimFirstFrame, kGetKind, kEffect, kEffect, 0x8007D60C},
       [](StoreOrder& t) { t.answer(kGetKind, 25); },
       {0x220C, 0x2208, 0x2204, 0x2200, 0x21DC, 0x21E4, 0x222C, 0x2230, 0x21D4, 0x21D8, 0x21F4, 0x88, 0x84, 0x80,
        0x2340}},
      {"kick entry",
       0x800E4040,
       {kChangeMotionState, kAnimFirstFrame},
       nullptr,
       {0x2208, 0x2204, 0x2200, 0x2210, 0x2340, 0x2344, 0x21C0, 0x21D4, 0x21D8}},
      {"kick landing",
       0x800E48BC,
       {0x80081D0C, 0x8007D7FC, kChangeMotionState},
       [](StoreOrder& t) { t.answer(0x80081D0C, 1); },
       {0x2208, 0x2204, 0x2200, 0x2210}},
      {"rise set-up",
       0x800E49FC,
       {0x803228C0},
       [](StoreOrder& t) { t.answer(0x803228C0, 7); },
       {0x1968, 0x2340, 0x2200, 0x2204, 0x2344, 0x2348, 0x2342, 0x2342}},
      {"rise entry", 0x800E4A78, {kChangeMotionState, 0x8007E2D0, kAnimFirstFrame}, nullptr, {0x21EC}},
      {"release",
       0x800E526C,
       {kChangeMotionState, 0x8007E2F4, 0x800DE2A8, 0x800DE7C0},
       [](StoreOrder& t) { t.f.set_u32(kFighter + 0x1A58, 0x80680000); },
       {0x2200, 0x2342, 0x2344, 0x2348}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreOrder t;
    t.plant(c.fn, c.callees);
    // Runs after plant() so that its answers and field values are in place for the run; rows with
    // nullptr give an empty function, which tests false.
    if (c.setup) c.setup(t);
    t.run(c.fn);
    // For the row {0x2230, 0x222C}, a run storing 0x2230, 0x2210, 0x222C passes, since 0x2210 is
    // filtered out, but 0x222C before 0x2230 fails.
    EXPECT_EQ(only(store_offsets(t), c.order), c.order);
  }
}

TEST(KindStoreOrder, StrictModeStopsWhereTheGuestReadsAnUnsetRegister) {
  {
    SCOPED_TRACE("menu fighter motion id outside 9 and 10");
    // 8 and 11 are the neighbours of the two known ids and 0 is far from them, so a range that is
    // one too wide at either end would be caught.
    for (const u32 id : {8u, 11u, 0u}) {
      StoreOrder t;
      constexpr u32 kFn = 0x800E0CE0, kTable = 0x80401230;
      // Writes three instructions by hand: lis r4, addi r4 and blr, here 3C808040, 38841230 and
      // 4E800020. addi sign-extends its half, so a table address whose low half is 0x8000 or more
      // would need 1 added to the high half; 0x1230 does not.
      t.f.set_u32(kFn, 0x3C800000u | (kTable >> 16));
      t.f.set_u32(kFn + 4, 0x38840000u | (kTable & 0xFFFF));
      t.f.set_u32(kFn + 8, 0x4E800020);
      // With strict set, reading a register that nothing has set ends in a fatal error, whose text
      // is what the test compares.
      t.f.cpu().strict = 1;
      EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(kFn, id); }), "read a register no one set") << id;
    }
  }
  {
    SCOPED_TRACE("kick toggle outside the two kicks");
    StoreOrder t;
    constexpr u32 kFn = 0x800E3EAC;
    t.plant(kFn, {0x8007DB24, kBone, kBone, kGetKind, 0x800676F0});
    t.answer(kGetKind, 2);
    t.f.set_u8(kFighter + 0x2210, 0x40);
    // The state must be neither of the two kicks, as that is the path on which the register stays
    // unset.
    t.f.set_u32(kFighter + 0x10, 358);
    t.f.cpu().strict = 1;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(kFn); }), "read a register no one set");
  }
}

TEST(KindStoreOrder, QuessasStartPhysicsGoesByTheAirborneWordAlone) {
  constexpr u32 kQuessa = 0x8011DCC0, kAirMotion = 0x80085154, kGroundMotion = 0x80084FA8;
  // Just the value 1 counts as airborne. 2 and 0xFFFFFFFF must take the ground call, which a plain
  // test for nonzero would get wrong.
  for (const u32 airborne : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    StoreOrder t;
    t.plant(kQuessa, {kAirMotion, kGroundMotion});
    t.f.set_u32(kFighter + 0xE0, airborne);
    // An arbitrary state, there to show that the choice does not depend on it.
    t.f.set_u32(kFighter + 0x10, 0x1234);
    t.run(kQuessa);
    const u32 expected = airborne == 1 ? kAirMotion : kGroundMotion;
    // Exactly one of the two calls may be made. This is an ASSERT because the lines below read
    // element 0 of the call list.
    ASSERT_EQ(t.order(), std::vector<u32>{expected}) << airborne;
    EXPECT_EQ(t.f.calls_to(expected)[0].arg(3), kGObj);
    // Site 0 is the air call and site 1 the ground call, the order in which they were planted
    // above.
    EXPECT_EQ(t.f.calls_to(expected)[0].lr, t.site(kQuessa, airborne == 1 ? 0 : 1));
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_kind_store_order
