// The fighter side of Lattik's held props on the port fixture, for the
// props of the ground attacks and the aerials: each Setup's spawn arguments
// (the part, the vector in its own frame, the facing), its stores in order
// with free, taken and failed cases, the Retargets, the Detach members
// (which of them clear the removal hooks), the Destroy members, the hitlag
// forwarding and the state checks over unsigned ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_lattik_props_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;
using testing::kStackTop;

// The routine that the Setups store in both removal hooks, 0x21E4 and 0x21DC. The last test runs
// this same address as the routine that destroys every prop.
constexpr u32 kOnDamage = 0x8014A4CC, kJointPosition = 0x8000B1CC;
// The three item addresses differ so that a logged argument or store shows which item was meant: a
// fresh prop, another prop, or the ordinary item in the fighter's hands.
constexpr u32 kParts = 0x80644000, kProp = 0x80A10080, kOther = 0x80A20080, kHeld = 0x80A30080;
constexpr u32 kElse = 0x80123454;  // a removal hook installed by something else
// 0.1 has no exact single-precision form, so comparing the logged float with this value widened to
// double catches a facing that was rebuilt or taken from elsewhere rather than loaded from 0x2C.
constexpr f32 kFacing = 0.1f;

// Formats a store as absolute address and value, the text that fighter_stores() is compared
// against. Comparing whole vectors of these checks the order of the stores as well as their
// values.
std::string at(u32 offset, u32 value) { return fmt::format("{:08X}: {:08X}", kFighter + offset, value); }

// The members that follow the torch's pattern.
struct PatternProp {
  const char* name;
  const char* unit;
  // The first number is an offset into the fighter, where the prop's pointer is kept. The others
  // are guest addresses of the routines under test.
  u32 word, setup, detach, destroy, enter, exit;
  u32 spawn, removal, item_enter, item_exit;
};
constexpr PatternProp kTorch{"torch",    "vantor/ft/kinds/ftLattik/ftlattikattacks4",
                             0x2254,     0x8014A848,
                             0x8014A904, 0x8014A938,
                             0x8014A990, 0x8014A9C0,
                             0x802C68F8, 0x802C6A2C,
                             0x802C6A78, 0x802C6A98};
constexpr PatternProp kJab{"jab",      "vantor/ft/kinds/ftLattik/ftlattikattack11",
                           0x224C,     0x8014BDB0,
                           0x8014BF48, 0x8014BF7C,
                           0x8014BFD4, 0x8014C004,
                           0x802C61F4, 0x802C6328,
                           0x802C6374, 0x802C6394};
constexpr PatternProp kDrunnel{"down tilt", "vantor/ft/kinds/ftLattik/ftlattikattacklw3",
                               0x2250,      0x8014AB48,
                               0x8014AC40,  0x8014ACB0,
                               0x8014AD38,  0x8014AD68,
                               0x802C65E4,  0x802C6718,
                               0x802C6764,  0x802C6784};
constexpr u32 kJabRetarget = 0x8014BE84;
// Indexed by fighter state minus 341, so state 343 picks entry 2, 0x802C6480.
constexpr u32 kJabStates[] = {0x802C6430, 0x802C6458, 0x802C6480, 0x802C64A8};
// Called on the ordinary held item when the down tilt sets it aside, in this order. The three on
// the next line are their counterparts when the item is given back.
constexpr u32 kHide = 0x8026BB44, kFreeze = 0x8026B724, kLetGo = 0x8007E6DC;
constexpr u32 kShow = 0x8026BB20, kThaw = 0x8026B73C, kTakeBack = 0x80094818;

// Unlike PatternProp this has no enter and exit of its own: the three aerial props share one
// hitlag pair, which walks all three words.
struct AerialProp {
  u32 word, setup, on_land, detach, destroy, part, spawn, removal, landing_item, item_enter, item_exit;
};
// The order matters: it is the order of the words from 0x2258 upward and the order in which the
// shared hitlag routines forward to the props.
constexpr AerialProp kAerials[] = {
    {0x2258, 0x8014AFC0, 0x8014B074, 0x8014B0F0, 0x8014B12C, 1, 0x802C6C38, 0x802C6D6C, 0x802C6E50, 0x802C6DB8,
     0x802C6DD8},
    {0x225C, 0x8014B1B4, 0x8014B268, 0x8014B2E4, 0x8014B320, 17, 0x802C6F40, 0x802C7074, 0x802C7158, 0x802C70C0,
     0x802C70E0},
    {0x2260, 0x8014B3A8, 0x8014B45C, 0x8014B4D8, 0x8014B514, 21, 0x802C720C, 0x802C7340, 0x802C7424, 0x802C738C,
     0x802C73AC},
};
constexpr u32 kAerialEnter = 0x8014B574, kAerialExit = 0x8014B5CC;

struct LattikProps : ft_state_test::FighterStateFixture {
  LattikProps() {
    for (const char* unit : {kTorch.unit, kJab.unit, kDrunnel.unit, "vantor/ft/kinds/ftLattik/ftlattikattackair"})
      f.register_unit(unit);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Each 16-byte part entry starts with a distinct joint pointer, so a wrong part index shows in
    // r3. Part 32 sits at kParts + 0x200 and holds 0x80C02000. Forty entries cover the highest
    // part used here, 32.
    for (u32 p = 0; p < 40; ++p) f.set_u32(kParts + 16 * p, 0x80C00000 + 0x100 * p);
    set_field(0x2C, kFacing);
    for (const PatternProp* p : {&kTorch, &kJab, &kDrunnel}) {
      plant(p->enter, {p->item_enter});
      plant(p->exit, {p->item_exit});
    }
    // One routine makes three calls, so all three targets go into a single list, in the order of
    // the words they serve.
    plant(kAerialEnter, {kAerials[0].item_enter, kAerials[1].item_enter, kAerials[2].item_enter});
    plant(kAerialExit, {kAerials[0].item_exit, kAerials[1].item_exit, kAerials[2].item_exit});
  }
  // The part-position and spawn calls of a Setup with a 40-byte frame.
  void expect_spawned_at(u32 spawn, u32 part) {
    // Looks at the first logged call, so a test that runs several cases has to clear the calls
    // between them or it would check an earlier run.
    const auto position = f.calls_to(kJointPosition).at(0);
    EXPECT_EQ(position.arg(3), 0x80C00000 + 0x100 * part);
    EXPECT_EQ(position.arg(4), 0u);
    EXPECT_EQ(position.sp, kStackTop - 40);
    // The position callee writes its result at the address in r5, and the spawn must get that same
    // address in r4. Both are tied to the Setup's own frame at sp + 0x10, so a vector left
    // anywhere else fails.
    EXPECT_EQ(position.arg(5), position.sp + 0x10);
    const auto made = f.calls_to(spawn).at(0);
    EXPECT_EQ(made.arg(3), kGObj);
    EXPECT_EQ(made.arg(4), position.sp + 0x10);
    EXPECT_EQ(made.arg(5), part);
    EXPECT_EQ(made.farg(1), f64(kFacing));
  }
  // Takes the 0x21DC value first and the 0x21E4 value second, the reverse of the order in which
  // the Setups store them. hooks(0, kElse) therefore leaves 0x21DC free and 0x21E4 taken.
  void hooks(u32 interrupt, u32 ko) {
    f.set_u32(kFighter + 0x21DC, interrupt);
    f.set_u32(kFighter + 0x21E4, ko);
  }
};

// These Setups fill a removal hook only if it is zero, but write the hitlag pair unconditionally
// once the spawn succeeds.
TEST_F(LattikProps, PatternSetupsKeepHooksThatAreTakenAndInstallTheirHitlagPair) {
  for (const PatternProp* p : {&kTorch, &kJab, &kDrunnel}) {
    SCOPED_TRACE(p->name);
    plant(p->setup, {kJointPosition, p->spawn});
    for (const u32 taken : {0u, kElse}) {
      f.clear_calls();
      answer(p->spawn, kProp);
      f.set_u32(kFighter + p->word, 0);
      // No ordinary item is held, so the down tilt has nothing to set aside and its stores match
      // those of the other two.
      f.set_u32(kFighter + 0x1974, 0);
      hooks(taken, taken);
      f.set_u32(kFighter + 0x21BC, p->setup);
      run(p->setup);
      expect_spawned_at(p->spawn, 32);
      std::vector<std::string> stores{at(p->word, kProp)};
      // With free hooks six stores are expected: the word, 0x21E4, 0x21DC, the hitlag pair and the
      // cleared slot. With taken hooks the middle two drop out and four remain.
      if (!taken) stores.insert(stores.end(), {at(0x21E4, kOnDamage), at(0x21DC, kOnDamage)});
      stores.insert(stores.end(), {at(0x21D4, p->enter), at(0x21D8, p->exit), at(0x21BC, 0)});
      EXPECT_EQ(fighter_stores(), stores) << taken;
    }
  }
}

// The torch and the down tilt still install their hitlag pair over a zero word. Those routines
// test the word before forwarding, so with no prop they call nothing.
TEST_F(LattikProps, AFailedSpawnInstallsNoHooksAndOnlyTheJabSkipsTheHitlagPair) {
  for (const PatternProp* p : {&kTorch, &kJab, &kDrunnel}) {
    SCOPED_TRACE(p->name);
    plant(p->setup, {kJointPosition, p->spawn});
    answer(p->spawn, 0);
    f.set_u32(kFighter + p->word, 0);
    f.set_u32(kFighter + 0x1974, 0);
    hooks(0, 0);
    run(p->setup);
    std::vector<std::string> stores{at(p->word, 0)};
    // Compares addresses, which works because the loop runs over pointers to the constants
    // themselves and not over copies.
    if (p != &kJab) stores.insert(stores.end(), {at(0x21D4, p->enter), at(0x21D8, p->exit)});
    // The slot at 0x21BC is cleared on failure too, so the Setup does not stay armed for another
    // try.
    stores.push_back(at(0x21BC, 0));
    EXPECT_EQ(fighter_stores(), stores);
  }
}

// The torch's Setup does not look at its word first: the old pointer is replaced by the new prop,
// with no call on the old one. The jab and the down tilt do check theirs.
TEST_F(LattikProps, ARepeatedTorchSpawnsAgainOverTheWord) {
  plant(kTorch.setup, {kJointPosition, kTorch.spawn});
  answer(kTorch.spawn, kOther);
  f.set_u32(kFighter + kTorch.word, kProp);
  // A hook that already holds kOnDamage counts as taken like any other nonzero value, so neither
  // hook is stored again.
  hooks(kOnDamage, kOnDamage);
  run(kTorch.setup);
  expect_spawned_at(kTorch.spawn, 32);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x2254, kOther), at(0x21D4, kTorch.enter),
                                                        at(0x21D8, kTorch.exit), at(0x21BC, 0)}));
}

TEST_F(LattikProps, AJabWithItsPropRetargetsInsteadOfSpawning) {
  plant(kJab.setup, {kJointPosition, kJab.spawn, kJabRetarget});
  f.set_u32(kFighter + kJab.word, kProp);
  run(kJab.setup);
  EXPECT_EQ(order(), (std::vector<u32>{kJabRetarget}));
  EXPECT_EQ(f.calls_to(kJabRetarget).at(0).arg(3), kGObj);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x21BC, 0)}));
}

TEST_F(LattikProps, JabRetargetSendsThePropToTheStatesItemState) {
  plant(kJabRetarget, {kJabStates[0], kJabStates[1], kJabStates[2], kJabStates[3]});
  // An item_state of -1 means no item call. 340 and 345 sit just outside the range, and 0x80000155
  // is 341 with the top bit set, which fails if the state is narrowed before the comparison.
  const struct {
    u32 state;
    int item_state;
  } cases[] = {{341, 0}, {342, 1}, {343, 2}, {344, 3}, {340, -1}, {345, -1}, {0x80000155, -1}};
  for (const auto& c : cases) {
    for (const u32 taken : {0u, kElse}) {
      f.clear_calls();
      f.set_u32(kFighter + 0x10, c.state);
      f.set_u32(kFighter + kJab.word, kProp);
      hooks(taken, taken);
      run(kJabRetarget);
      const std::string what = fmt::format("state {:#x} hooks {:#x}", c.state, taken);
      if (c.item_state < 0) {
        EXPECT_TRUE(order().empty()) << what;
      } else {
        EXPECT_EQ(order(), (std::vector<u32>{kJabStates[c.item_state]})) << what;
        EXPECT_EQ(f.calls()[0].arg(3), kProp);
      }
      // The hooks and the hitlag pair are installed even when the state matches no item state; the
      // state decides only whether the item is called.
      std::vector<std::string> stores;
      if (!taken) stores = {at(0x21E4, kOnDamage), at(0x21DC, kOnDamage)};
      stores.insert(stores.end(), {at(0x21D4, kJab.enter), at(0x21D8, kJab.exit), at(0x21BC, 0)});
      EXPECT_EQ(fighter_stores(), stores) << what;
    }
  }
  // No prop: nothing at all, the one-shot slot stays.
  f.clear_calls();
  f.set_u32(kFighter + kJab.word, 0);
  f.set_u32(kFighter + 0x10, 341);
  run(kJabRetarget);
  EXPECT_TRUE(order().empty());
  EXPECT_TRUE(fighter_stores().empty());
}

// Each routine reads the word when it runs and passes the prop, not the fighter, to the item side.
// Neither stores anything in the fighter.
TEST_F(LattikProps, PatternHitlagForwardsOnlyAHeldProp) {
  for (const PatternProp* p : {&kTorch, &kJab, &kDrunnel}) {
    SCOPED_TRACE(p->name);
    f.clear_calls();
    f.set_u32(kFighter + p->word, 0);
    run(p->enter);
    run(p->exit);
    EXPECT_TRUE(order().empty());
    f.set_u32(kFighter + p->word, kProp);
    run(p->enter);
    run(p->exit);
    EXPECT_EQ(order(), (std::vector<u32>{p->item_enter, p->item_exit}));
    for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kProp);
    EXPECT_TRUE(fighter_stores().empty());
  }
}

// Both removal hooks keep kOnDamage after the Detach, unlike the aerial Detach members, which
// clear them.
TEST_F(LattikProps, TorchAndJabDetachClearOnlyTheirWord) {
  for (const PatternProp* p : {&kTorch, &kJab}) {
    SCOPED_TRACE(p->name);
    plant_sites(p->detach, {p->exit});
    // With no prop held the item is not called, yet the word is still written with zero.
    for (const u32 held : {kProp, 0u}) {
      f.clear_calls();
      f.set_u32(kFighter + p->word, held);
      hooks(kOnDamage, kOnDamage);
      run(p->detach);
      EXPECT_EQ(order(), (held ? std::vector<u32>{p->item_exit} : std::vector<u32>{}));
      if (held) {
        // The exit routine finds the prop through the word, so it has to run before the word is
        // cleared. In the other order it would read zero and the item would never be told to leave
        // hitlag.
        EXPECT_EQ(f.calls()[0].arg(3), kProp);
      }
      EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(p->word, 0)}));
      EXPECT_EQ(word(0x21E4), kOnDamage);
      EXPECT_EQ(word(0x21DC), kOnDamage);
    }
  }
}

TEST_F(LattikProps, TorchAndJabDestroyRemoveThenLeaveHitlag) {
  for (const PatternProp* p : {&kTorch, &kJab}) {
    SCOPED_TRACE(p->name);
    plant_sites(p->destroy, {p->removal, p->exit});
    stand_in(p->removal);
    f.clear_calls();
    // Here a zero word ends the Destroy before any store, whereas the Detach stores its zero
    // regardless.
    f.set_u32(kFighter + p->word, 0);
    run(p->destroy);
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(fighter_stores().empty());
    f.set_u32(kFighter + p->word, kProp);
    hooks(kOnDamage, kOnDamage);
    run(p->destroy);
    // The removal gets the prop while the word still holds it, then the hitlag exit reads that
    // same word, and the clearing comes last.
    EXPECT_EQ(order(), (std::vector<u32>{p->removal, p->item_exit}));
    EXPECT_EQ(f.calls()[0].arg(3), kProp);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(p->word, 0)}));
  }
}

TEST_F(LattikProps, DownTiltSetsTheHeldItemAsideBeforeSpawning) {
  plant(kDrunnel.setup, {kJointPosition, kHide, kFreeze, kLetGo, kDrunnel.spawn});
  // Clears the held-item word as part of letting go. The Setup must have copied the pointer to
  // 0x2248 by then, or it would save zero and the Detach would have nothing to give back.
  stand_in(kLetGo, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x1974, 0); });
  answer(kDrunnel.spawn, kProp);
  f.set_u32(kFighter + kDrunnel.word, 0);
  f.set_u32(kFighter + 0x1974, kHeld);
  // One hook free and one taken shows that each is tested on its own: below, 0x21DC is stored and
  // 0x21E4 is not.
  hooks(0, kElse);
  run(kDrunnel.setup);
  EXPECT_EQ(order(), (std::vector<u32>{kJointPosition, kHide, kFreeze, kLetGo, kDrunnel.spawn}));
  expect_spawned_at(kDrunnel.spawn, 32);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kHeld);
  EXPECT_EQ(f.calls_to(kFreeze).at(0).arg(3), kHeld);
  const auto let_go = f.calls_to(kLetGo).at(0);
  EXPECT_EQ(let_go.arg(3), kGObj);
  EXPECT_EQ(let_go.arg(4), kHeld);
  EXPECT_EQ(let_go.arg(5), 1u);
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{at(0x2248, kHeld), at(0x1974, 0), at(0x2250, kProp), at(0x21DC, kOnDamage),
                                      at(0x21D4, kDrunnel.enter), at(0x21D8, kDrunnel.exit), at(0x21BC, 0)}));
}

// With the word already set the Setup skips the position, the setting aside and the spawn, so the
// ordinary item stays at 0x1974. What follows the spawn still runs, and there is no Retarget as
// with the jab.
TEST_F(LattikProps, DownTiltWithItsPropStillOutSpawnsNothingButInstallsTheHooks) {
  plant(kDrunnel.setup, {kJointPosition, kHide, kFreeze, kLetGo, kDrunnel.spawn});
  for (const u32 taken : {0u, kElse}) {
    f.clear_calls();
    f.set_u32(kFighter + kDrunnel.word, kProp);
    f.set_u32(kFighter + 0x1974, kHeld);
    hooks(taken, taken);
    run(kDrunnel.setup);
    EXPECT_TRUE(order().empty());
    std::vector<std::string> stores;
    if (!taken) stores = {at(0x21E4, kOnDamage), at(0x21DC, kOnDamage)};
    stores.insert(stores.end(), {at(0x21D4, kDrunnel.enter), at(0x21D8, kDrunnel.exit), at(0x21BC, 0)});
    EXPECT_EQ(fighter_stores(), stores) << taken;
  }
}

TEST_F(LattikProps, DownTiltDetachGivesTheSetAsideItemBack) {
  // The exit routine also appears in the second list because it runs for real here: the log shows
  // the item's own exit call rather than the routine's address.
  plant(kDrunnel.detach, {kDrunnel.exit, kShow, kThaw, kTakeBack}, {kDrunnel.exit});
  for (const u32 aside : {kHeld, 0u}) {
    f.clear_calls();
    f.set_u32(kFighter + kDrunnel.word, kProp);
    f.set_u32(kFighter + 0x2248, aside);
    f.set_u32(kFighter + 0x1974, 0);
    hooks(kOnDamage, kOnDamage);
    run(kDrunnel.detach);
    if (aside) {
      EXPECT_EQ(order(), (std::vector<u32>{kDrunnel.item_exit, kShow, kThaw, kTakeBack}));
      EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), kHeld);
      EXPECT_EQ(f.calls_to(kThaw).at(0).arg(3), kHeld);
      EXPECT_EQ(f.calls_to(kTakeBack).at(0).arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kTakeBack).at(0).arg(4), 1u);
      // The pointer goes back to 0x1974 before 0x2248 is cleared. The removal hooks are not
      // touched, and if nothing was set aside, 0x1974 is not written either.
      EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x2250, 0), at(0x1974, kHeld), at(0x2248, 0)}));
    } else {
      EXPECT_EQ(order(), (std::vector<u32>{kDrunnel.item_exit}));
      EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x2250, 0)}));
    }
    EXPECT_EQ(f.calls_to(kDrunnel.item_exit).at(0).arg(3), kProp);
  }
}

TEST_F(LattikProps, DownTiltDestroyRemovesThenRepeatsTheDetach) {
  plant(kDrunnel.destroy, {kDrunnel.removal, kDrunnel.exit, kShow, kThaw, kTakeBack}, {kDrunnel.exit});
  f.set_u32(kFighter + kDrunnel.word, 0);
  // An item is set aside although the prop word is zero. The Destroy tests the prop word first, so
  // it returns without giving the item back, and 0x2248 still holds the item for the second run
  // below.
  f.set_u32(kFighter + 0x2248, kHeld);
  run(kDrunnel.destroy);
  EXPECT_TRUE(order().empty());
  EXPECT_TRUE(fighter_stores().empty());
  f.set_u32(kFighter + kDrunnel.word, kProp);
  run(kDrunnel.destroy);
  EXPECT_EQ(order(), (std::vector<u32>{kDrunnel.removal, kDrunnel.item_exit, kShow, kThaw, kTakeBack}));
  EXPECT_EQ(f.calls()[0].arg(3), kProp);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x2250, 0), at(0x1974, kHeld), at(0x2248, 0)}));
}

TEST_F(LattikProps, ChecksAnswerOneOutsideTheirStatesTakenUnsigned) {
  const struct {
    // Each check covers count states starting at first. The three aerial ranges overlap: 347 to
    // 350, 348 to 351 and 349 to 352.
    u32 check, first, count;
  } checks[] = {{0x8014A9F0, 346, 1}, {0x8014AD98, 345, 1}, {0x8014C034, 341, 4}, {0x8014C05C, 341, 1},
                {0x8014B18C, 347, 4}, {0x8014B380, 348, 4}, {0x8014B624, 349, 4}};
  for (const auto& c : checks) {
    for (const u32 state :
         {0u, 340u, 341u, 344u, 345u, 346u, 347u, 348u, 349u, 350u, 351u, 352u, 353u, 0x80000155u, 0xFFFFFFFFu}) {
      f.set_u32(kFighter + 0x10, state);
      // Set before every run because the answer comes back in the same register and overwrites the
      // argument.
      f.cpu().regs.gpr[3] = kGObj;
      run(c.check);
      // One unsigned comparison covers both ends. For first 341 and count 4, state 344 gives 3 >
      // 3, so 0; 345 gives 4 > 3, so 1; and 340 wraps to 0xFFFFFFFF, so 1. A signed comparison
      // would take 340 as inside.
      const u32 outside = state - c.first > c.count - 1 ? 1u : 0u;
      EXPECT_EQ(f.cpu().regs.gpr[3], outside) << fmt::format("{:#x} state {}", c.check, state);
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(LattikProps, AerialSetupsSpawnAtTheirPartAndOverwriteTheHooks) {
  for (const AerialProp& p : kAerials) {
    SCOPED_TRACE(p.part);
    plant(p.setup, {kJointPosition, p.spawn, p.on_land});
    f.clear_calls();
    answer(p.spawn, kProp);
    f.set_u32(kFighter + p.word, 0);
    // Both hooks start out taken by something else, and the aerial Setups replace them anyway,
    // where the pattern Setups would leave them.
    hooks(kElse, kElse);
    run(p.setup);
    expect_spawned_at(p.spawn, p.part);
    EXPECT_EQ(fighter_stores(),
              (std::vector<std::string>{at(p.word, kProp), at(0x21E4, kOnDamage), at(0x21DC, kOnDamage),
                                        at(0x21D4, kAerialEnter), at(0x21D8, kAerialExit), at(0x21BC, 0)}));
    // A failed spawn installs nothing.
    f.clear_calls();
    answer(p.spawn, 0);
    f.set_u32(kFighter + p.word, 0);
    // Unlike the torch and the down tilt, a failed aerial spawn leaves the hitlag pair alone as
    // well.
    run(p.setup);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(p.word, 0), at(0x21BC, 0)}));
    // A held prop lands instead.
    f.clear_calls();
    f.set_u32(kFighter + p.word, kOther);
    run(p.setup);
    EXPECT_EQ(order(), (std::vector<u32>{p.on_land}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x21BC, 0)}));
  }
}

TEST_F(LattikProps, AerialRetargetsLandTheItemOnlyInTheNeutralLanding) {
  for (const AerialProp& p : kAerials) {
    plant(p.on_land, {kAerialExit, p.landing_item}, {kAerialExit});
    // 0x8000015E is 350 with the top bit set and must not count as 350.
    for (const u32 state : {350u, 351u, 352u, 347u, 0x8000015Eu}) {
      SCOPED_TRACE(fmt::format("part {} state {:#x}", p.part, state));
      f.clear_calls();
      // The shared exit routine runs for real and forwards to each nonzero word, so a prop left
      // over from an earlier pass would add calls to the log.
      for (const AerialProp& q : kAerials) f.set_u32(kFighter + q.word, 0);
      f.set_u32(kFighter + p.word, kProp);
      f.set_u32(kFighter + 0x10, state);
      hooks(kElse, kElse);
      run(p.on_land);
      // The prop leaves hitlag in every state; the landing call follows it in state 350 alone.
      std::vector<u32> calls{p.item_exit};
      if (state == 350) calls.push_back(p.landing_item);
      EXPECT_EQ(order(), calls);
      for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kProp);
      EXPECT_EQ(fighter_stores(),
                (std::vector<std::string>{at(0x21E4, kOnDamage), at(0x21DC, kOnDamage), at(0x21D4, kAerialEnter),
                                          at(0x21D8, kAerialExit), at(0x21BC, 0)}));
    }
    f.clear_calls();
    f.set_u32(kFighter + p.word, 0);
    // Even in the landing state, a zero word means no call and no store, so 0x21BC keeps its
    // value.
    f.set_u32(kFighter + 0x10, 350);
    run(p.on_land);
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(fighter_stores().empty());
  }
}

TEST_F(LattikProps, AerialHitlagForwardsEveryHeldPropInOrder) {
  // The gap in the middle shows that an empty word is skipped without ending the walk over the
  // remaining props.
  const u32 held[] = {kProp, 0, kOther};
  for (u32 i = 0; i < 3; ++i) f.set_u32(kFighter + kAerials[i].word, held[i]);
  run(kAerialEnter);
  run(kAerialExit);
  EXPECT_EQ(order(), (std::vector<u32>{kAerials[0].item_enter, kAerials[2].item_enter, kAerials[0].item_exit,
                                       kAerials[2].item_exit}));
  EXPECT_EQ(f.calls()[0].arg(3), kProp);
  EXPECT_EQ(f.calls()[1].arg(3), kOther);
  for (u32 i = 0; i < 3; ++i) f.set_u32(kFighter + kAerials[i].word, 0);
  f.clear_calls();
  run(kAerialEnter);
  run(kAerialExit);
  EXPECT_TRUE(order().empty());
  // All three, each from its own site.
  for (u32 i = 0; i < 3; ++i) f.set_u32(kFighter + kAerials[i].word, kProp + 0x10 * i);
  run(kAerialExit);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(f.calls_to(kAerials[i].item_exit).at(0).arg(3), kProp + 0x10 * i);
    // A PowerPC call returns to the instruction after it, four bytes on, so the call sites at
    // offsets 0, 4 and 8 give return offsets 4, 8 and 12. This tells three separate calls from one
    // site used repeatedly.
    EXPECT_EQ(testing::return_offsets(f, kAerialExit, kAerials[i].item_exit), (std::vector<u32>{4 * i + 4}));
  }
}

TEST_F(LattikProps, AerialDetachAndDestroyClearTheWordAndBothHooks) {
  for (const AerialProp& p : kAerials) {
    SCOPED_TRACE(p.part);
    plant_sites(p.detach, {kAerialExit});
    plant_sites(p.destroy, {p.removal, kAerialExit});
    stand_in(p.removal);
    // The exit routine walks all three words, so the other two must be empty for the log to show
    // this prop alone.
    for (const AerialProp& q : kAerials) f.set_u32(kFighter + q.word, 0);
    for (const u32 held : {kProp, 0u}) {
      f.clear_calls();
      f.set_u32(kFighter + p.word, held);
      hooks(kElse, kElse);
      run(p.detach);
      EXPECT_EQ(order(), (held ? std::vector<u32>{p.item_exit} : std::vector<u32>{}));
      // Both hooks are zeroed whether or not a prop was held, and even if something else had
      // installed them.
      EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(p.word, 0), at(0x21E4, 0), at(0x21DC, 0)}));
    }
    f.clear_calls();
    f.set_u32(kFighter + p.word, 0);
    hooks(kElse, kElse);
    run(p.destroy);
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(fighter_stores().empty());
    f.set_u32(kFighter + p.word, kProp);
    // Relies on the hooks still holding kElse from the empty run just before, which stored
    // nothing.
    run(p.destroy);
    EXPECT_EQ(order(), (std::vector<u32>{p.removal, p.item_exit}));
    EXPECT_EQ(f.calls()[0].arg(3), kProp);
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(p.word, 0), at(0x21E4, 0), at(0x21DC, 0)}));
  }
}

TEST_F(LattikProps, RemovalOfEveryPropRunsTheRealDestroys) {
  f.register_unit("vantor/ft/kinds/ftLattik/ftlattik");
  constexpr u32 kRemoveAll = kOnDamage, kSpecialDestroys[] = {0x8014C5CC, 0x8014CCD8, 0x8014DFFC};
  plant(
      kRemoveAll,
      {kJab.destroy, kDrunnel.destroy, kTorch.destroy, kAerials[0].destroy, kAerials[1].destroy, kAerials[2].destroy,
       kSpecialDestroys[0], kSpecialDestroys[1], kSpecialDestroys[2]},
      {kJab.destroy, kDrunnel.destroy, kTorch.destroy, kAerials[0].destroy, kAerials[1].destroy, kAerials[2].destroy});
  // Each Destroy that runs for real needs its own call sites planted too, with the hitlag exit
  // real so that the log reaches the item side.
  for (const PatternProp* p : {&kJab, &kTorch}) plant(p->destroy, {p->removal, p->exit}, {p->exit});
  plant(kDrunnel.destroy, {kDrunnel.removal, kDrunnel.exit, kShow, kThaw, kTakeBack}, {kDrunnel.exit});
  for (const AerialProp& p : kAerials) plant(p.destroy, {p.removal, kAerialExit}, {kAerialExit});
  // Only the torch and the back-aerial prop are out.
  for (const u32 w : {0x224Cu, 0x2250u, 0x2254u, 0x2258u, 0x225Cu, 0x2260u}) f.set_u32(kFighter + w, 0);
  f.set_u32(kFighter + kTorch.word, kProp);
  f.set_u32(kFighter + kAerials[1].word, kOther);
  hooks(kOnDamage, kOnDamage);
  run(kRemoveAll);
  // The four Destroys with a zero word leave no trace. The three special ones are called
  // regardless of the prop words.
  EXPECT_EQ(order(), (std::vector<u32>{kTorch.removal, kTorch.item_exit, kAerials[1].removal, kAerials[1].item_exit,
                                       kSpecialDestroys[0], kSpecialDestroys[1], kSpecialDestroys[2]}));
  EXPECT_EQ(f.calls_to(kTorch.removal).at(0).arg(3), kProp);
  EXPECT_EQ(f.calls_to(kAerials[1].removal).at(0).arg(3), kOther);
  // The two hook clears come from the aerial prop's Destroy, after its word. The torch's Destroy
  // clears its word and leaves the hooks as they are.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{at(kTorch.word, 0), at(kAerials[1].word, 0), at(0x21E4, 0), at(0x21DC, 0)}));
}

}  // namespace
}  // namespace korv::game::ft_lattik_props_test
