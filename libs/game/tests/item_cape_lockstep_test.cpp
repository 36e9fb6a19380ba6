// The cape in lockstep against guest code written from its steps: the
// spawn into the hand (a position whose z stays, no item made), the
// Destroyed callback and the removal with and without an owner or a
// record, the hitlag forwarders, the pick-up for each ground/air word, and
// the state 1 animation for each pair of effect requests, a missing owner,
// an owner still in the move and one that has left it.
#include <gtest/gtest.h>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_cape();

namespace korv::game::item_cape_lockstep_test {
namespace item_cape_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::create;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSpawn = 0x802B2560, kDestroyed = 0x802B2644, kRemove = 0x802B2674, kEnterHitlag = 0x802B26C0;
constexpr u32 kLeaveHitlag = 0x802B26E0, kPickedUp = 0x802B2700, kAnim = 0x802B2788, kEvtUnk = 0x802B2870;
constexpr u32 kBones = 0x80A50800;

enum Slot : u32 { kCreateSlot, kAirSlot, kLeftSlot, kMiscSlot };

struct Cape : Bench {
  Cape() : Bench(guest_code_item_cape(), {"vantor/it/kinds/itbelluncape"}) {
    port(0x800676F0, stand_in<0x800676F0, kMiscSlot, 5>, none);
    port(0x800865CC, stand_in<0x800865CC, kAirSlot, 1>, r3);
    port(0x800E132C, stand_in<0x800E132C, kMiscSlot, 1>, none);
    port(0x800E1428, stand_in<0x800E1428, kLeftSlot, 1>, r3);
    port(0x80225DD8, stand_in<0x80225DD8, kMiscSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kMiscSlot, 3>, none);
    port(0x802694CC, stand_in<0x802694CC, kMiscSlot, 1>, none);
    port(0x8026A8EC, stand_in<0x8026A8EC, kMiscSlot, 1>, none);
    port(0x8026AB54, stand_in<0x8026AB54, kMiscSlot, 3>, none);
    port(0x8026B724, stand_in<0x8026B724, kMiscSlot, 1>, none);
    port(0x8026B73C, stand_in<0x8026B73C, kMiscSlot, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, kMiscSlot, 2>, r3);
    port(0x80274574, stand_in<0x80274574, kMiscSlot, 1>, none);
    // Item + 0xBBC leads to the bone table. The words at + 0x18 and + 0x40 differ, so swapping the
    // two bones would change an argument.
    word(kItem + 0xBBC, kBones);
    word(kBones + 0x18, 0x80A50906);
    word(kBones + 0x40, 0x80A50916);
  }
};

TEST(CapeLockstep, SpawnIntoTheHand) {
  Cape b;
  struct Case {
    const char* what;
    u32 made;
    f32 facing;
  };
  // A zero answer is a creation that made nothing, so there is no item to put in the hand.
  const Case cases[] = {{"made", kMade, -1.0f}, {"none made", 0, 1.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.answers(kCreateSlot, {k.made});
    b.put_vec(kPos, 3.5f, -8.25f, 6.0f);
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    // The last two words have their top bit set, so narrowing either one on the way would change
    // it.
    b.check("spawn", kSpawn, {kOwner, kPos, 0x80000031, 0x80000071});
  });
}

TEST(CapeLockstep, PickUpRemovalAndForwarders) {
  Cape b;
  struct Case {
    const char* what;
    u32 owner, air;
  };
  // 0x101 has a low byte of 1 but is not 1, so a test of that byte alone would take it for the
  // air.
  const Case cases[] = {
      {"in the air", kOwner, 1}, {"on the ground", kOwner, 0}, {"another word", kOwner, 0x101}, {"no owner", 0, 1}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x518, k.owner);
    b.word(kItem + 0xDAC, 5);
    b.word(kItem + 0xDB0, 6);
    b.answers(kAirSlot, {k.air});
    b.check("pick-up", kPickedUp, {kGObj});
    // No reset comes in between: both removals run on the item as the pick-up left it.
    b.check("destroyed", kDestroyed, {kGObj});
    b.check("removal", kRemove, {kGObj});
    // A zero at + 0x2C makes kMade an object without a record. The word is filled again after this
    // one check.
    b.word(kMade + 0x2C, 0);
    b.check("removal without a record", kRemove, {kMade});
    b.word(kMade + 0x2C, kItem);
    b.check("enter hitlag", kEnterHitlag, {kGObj});
    b.check("leave hitlag", kLeaveHitlag, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
  });
}

TEST(CapeLockstep, StateOneStartsEffectsAndEnds) {
  Cape b;
  struct Case {
    const char* what;
    u32 first, second, owner, left;
  };
  // The values 3 and 0x80000000 tell a nonzero test from equality with 1 and from a signed
  // greater-than-zero test. 0xFFFFFFFF does the same for the answer about the move.
  const Case cases[] = {
      {"both requests", 1, 0x80000000, kOwner, 0},
      {"the first", 3, 0, kOwner, 0},
      {"the second", 0, 1, kOwner, 0},
      {"none, the owner left", 0, 0, kOwner, 1},
      {"no owner", 1, 1, 0, 0},
      {"another answer", 0, 0, kOwner, 0xFFFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0xDAC, k.first);
    b.word(kItem + 0xDB0, k.second);
    b.word(kItem + 0x518, k.owner);
    b.answers(kLeftSlot, {k.left});
    b.check("state 1", kAnim, {kGObj});
  });
}

}  // namespace
}  // namespace item_cape_lockstep_test
}  // namespace korv::game::item_cape_lockstep_test
