// Lockstep of the fighter's coin spheres and of its item knock-loose and heal
// start against guest code written from their steps, in both floating-point
// modes: the spheres' setup and placement, the frame parity, the owner test
// and the collection of a touched coin; the weight and protection tests, the
// rolls and the releases of the held and attached items; the healing time.
// Every callee is a stand-in that logs its arguments and return address.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "game/records/fighter.h"
#include "sub24f_lock.h"
#include "testing/guest_code.h"

// Checks five fighter functions by running the port and the guest code in lockstep on a small
// hand-built world: one fighter, two coin spheres and three linked items. For each case, run_cases
// clears the shared answers() table, calls set_up for the default memory and answers, applies the
// case's own changes over them, makes one call, and compares the logged callees with the case's
// list. A case therefore states just its difference from the default path. The branches taken
// depend mostly on the scripted answers, which are used up in call order.
const korv::testing::GuestCode& guest_code_sub24f_lock_coins();
const korv::testing::GuestCode& guest_code_sub24f_lock_items();

namespace korv::game::sub24f {
namespace {

constexpr u32 kCoinSetUp = 0x8007C630, kCoinPlace = 0x8007C6DC, kCoinTest = 0x8007C77C, kKnockLoose = 0x8006CDA4,
              kHealStart = 0x8006CF5C;
// Each callee address is also the key of its answers and the first word of its log records, so the
// expected call lists below are written with these same constants.
constexpr u32 kCoinMode = 0x8016B0B4, kFrameWord = 0x801A4BB8, kInPlay = 0x8007B868, kIsSamePlayer = 0x80086FD4,
              kSpheresTouch = 0x80007B78, kCoinValue = 0x802E5EF4, kGetCoins = 0x80033D60, kSetCoins = 0x80033DD0,
              kGetTotal = 0x80033E4C, kSetTotal = 0x80033EBC, kSound = 0x80023870, kEffect = 0x8005FDDC,
              kRemoveItem = 0x8026A8EC;
constexpr u32 kIsHeavy = 0x8026B2B4, kProtected = 0x8008E984, kRandi = 0x80380580, kCategory = 0x8026B30C,
              kUsedUp = 0x8026B594, kRelease = 0x8026ABD8, kDetach = 0x8007F8E8, kReattach = 0x8007F9B4,
              kColourAnim = 0x800BFFD0, kRumble = 0x8007EBAC;
// The blocks lie at least 0x10000 apart and end below kTrace (0x80900000); the highest record is
// item(2) at 0x808C8000, so the test data cannot overlap the call log.
constexpr u32 kFighter = 0x80800000, kGObj = 0x80810000, kCommon = 0x80830000, kKindData = 0x80860000,
              kParts = 0x80870000, kJoint = 0x80880000;
constexpr u32 kLinkHeads = 0x80890000, kItems = 0x808A0000;  // item n: GObj at +0x10000 n, record at +0x8000
constexpr u32 item_gobj(u32 n) { return kItems + 0x10000 * n; }
constexpr u32 item(u32 n) { return item_gobj(n) + 0x8000; }
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace f = fighter;

void effect(rt::Cpu& c) {
  stand_in<kEffect, 4, 0, true>(c);
  // The log holds just the pointer in r6; the word behind it is noted as well, so that a wrong
  // value there shows too.
  note_words(c, c.regs.gpr[6], 1);
}
void release(rt::Cpu& c) {
  stand_in<kRelease, 2, 1>(c);
  // r4 points to three words, noted for the same reason; stand_in changes no register but r3 and
  // f1, so r4 is still the caller's here.
  note_words(c, c.regs.gpr[4], 3);
}

struct CoinsLockstep : FpModes {
  // Static because run_cases takes a plain function pointer. It runs before r3 is loaded and
  // before the case's settings, so a value in r3 set here would be lost, and all other values are
  // defaults a case may replace.
  static void set_up(testing::LockstepBench& b) {
    b.load(guest_code_sub24f_lock_coins());
    b.load(guest_code_sub24f_lock_items());
    b.register_unit("vantor/ft/ft_07C6");
    b.register_unit("vantor/ft/fighter");
    // The template numbers say how many integer and float arguments are logged; the remaining
    // slots are written as 0, so leftovers in registers the callee does not take cannot cause a
    // mismatch.
    stub<kCoinMode, 0>(b, rt::return_kind::r3);
    stub<kFrameWord, 0>(b, rt::return_kind::r3);
    stub<kInPlay, 1>(b, rt::return_kind::r3);
    stub<kIsSamePlayer, 2>(b, rt::return_kind::r3);
    stub<kSpheresTouch, 2, 2>(b, rt::return_kind::r3);
    stub<kCoinValue, 1>(b, rt::return_kind::r3);
    stub<kGetCoins, 1>(b, rt::return_kind::r3);
    stub<kSetCoins, 2>(b);
    stub<kGetTotal, 1>(b, rt::return_kind::r3);
    stub<kSetTotal, 2>(b);
    // No answer is set for this target, so r3 comes back holding the first argument.
    stub<kSound, 4>(b, rt::return_kind::r3);
    stub<kRemoveItem, 1>(b);
    stub<kIsHeavy, 1>(b, rt::return_kind::r3);
    stub<kProtected, 1>(b, rt::return_kind::r3);
    stub<kRandi, 1>(b, rt::return_kind::r3);
    stub<kCategory, 1>(b, rt::return_kind::r3);
    stub<kUsedUp, 1>(b, rt::return_kind::r3);
    stub<kDetach, 1>(b);
    stub<kReattach, 1>(b);
    stub<kColourAnim, 3>(b);
    stub<kRumble, 3>(b);
    // These three need ports of their own: two also note words behind a pointer, and the joint one
    // must write a position for its caller to read.
    b.register_port(kEffect, effect, rt::return_kind::none);
    b.register_port(kRelease, release, rt::return_kind::none);
    b.register_port(kJointWorldPos, joint_world_pos, rt::return_kind::none);
    rt::Cpu& c = b.cpu();
    Poke fr{c, kFighter};
    set_f32(c, 0x804D8254, 0.0f);
    set_f32(c, 0x804D8250, 1.0f);
    rt::write32(c, 0x804D6554, kCommon);
    // word_at and its like take absolute addresses even though fr has a base, hence the kFighter
    // written out in the lines below.
    fr.word_at(kCommon + 0x418, 100);
    fr.word_at(kCommon + 0x41C, 7);
    rt::write32(c, 0x804D782C, kLinkHeads);
    fr.word_at(kLinkHeads + 0x24, item_gobj(0));
    fr.word_at(kGObj + 0x2C, kFighter);
    fr.word_at(kFighter + f::gobj, kGObj);
    fr.byte_at(kFighter + f::player_slot, 3);
    fr.f32_at(kFighter + 0x38, 1.25f);
    fr.word_at(kFighter + 0x10C, kKindData);
    fr.word_at(kFighter + 0x5E8, kParts);
    fr.word_at(kKindData + 0x38, kKindData + 0x100);
    // Fills two 20-byte sphere descriptions and what they lead to. For i = 1 the entry at
    // kKindData + 0x114 names part 3, whose slot kParts + 48 holds the joint at kJoint + 0x100
    // with translation (-0.5, 0.5, 1.5); the fighter's sphere record at +0x1640 gets that joint
    // and the position (10, 11, 12).
    for (u32 i = 0; i < 2; ++i) {
      const u32 d = kKindData + 0x100 + 20 * i;
      fr.word_at(d, 2 + i);
      fr.f32_at(d + 4, 0.5f + f32(i));
      fr.f32_at(d + 8, -1.0f);
      fr.f32_at(d + 12, 0.25f * f32(i));
      fr.f32_at(d + 16, 3.5f - f32(i));
      fr.word_at(kParts + 16 * (2 + i), kJoint + 0x100 * i);
      for (u32 k = 0; k < 3; ++k) fr.f32_at(kJoint + 0x100 * i + 0x38 + 4 * k, f32(k) - 0.5f * f32(i));
      const u32 s = kFighter + 0x1614 + 0x2C * i;
      fr.word_at(s + 4, kJoint + 0x100 * i);
      for (u32 k = 0; k < 3; ++k) fr.f32_at(s + 8 + 4 * k, 10.0f * f32(i) + f32(k));
    }
    // Three items: a coin of another player, an item of another kind, a coin of this player.
    for (const auto& [n, kind, flags] : {std::tuple{0u, 158u, u8(0x80)}, {1u, 20u, u8(0xC0)}, {2u, 158u, u8(0x40)}}) {
      fr.word_at(item_gobj(n) + 0x2C, item(n));
      // The items form a list through +0x08, ended by 0 at item 2.
      fr.word_at(item_gobj(n) + 0x08, n < 2 ? item_gobj(n + 1) : 0);
      fr.word_at(item(n) + 0x04, item_gobj(n));
      fr.word_at(item(n) + 0x10, kind);
      fr.word_at(item(n) + 0x518, 0x80870000 + n);
      // Item 1 has both owner bits set, so its kind (20, not 158) is what keeps it from being
      // collected.
      fr.byte_at(item(n) + 0xDEC, flags);
      fr.f32_at(item(n) + 0x38, 0.75f + f32(n));
    }
    fr.r3(kCoinMode, {1});
    // Odd, like the player slot 3, so the frame test passes by default.
    fr.r3(kFrameWord, {0x12345679});
    fr.r3(kInPlay, {0});
    // Answers go by call, not by item: item 1 asks nothing, so the second answer, 1, belongs to
    // item 2.
    fr.r3(kIsSamePlayer, {0, 1});
    // Item 0 misses with the first sphere and touches with the second; the last answer repeats, so
    // item 2 touches at once.
    fr.r3(kSpheresTouch, {0, 1});
    fr.r3(kCoinValue, {5});
    fr.r3(kGetCoins, {40});
    // One below the signed maximum: adding the coin value 5 gives 0x80000003.
    fr.r3(kGetTotal, {0x7FFFFFFE});
    fr.r3(kIsHeavy, {0});
    fr.r3(kProtected, {0});
    fr.r3(kRandi, {30});
    fr.r3(kCategory, {3});
    fr.r3(kUsedUp, {1});
    fr.word_at(kFighter + 0x1974, item_gobj(0));
    fr.word_at(kFighter + 0x1978, item_gobj(1));
    fr.word_at(kFighter + 0x197C, item_gobj(2));
    fr.word_at(kFighter + f::motion_state_id, 14);
    // The bit patterns of 0.5, -1 and 3, all different so that swapped components show.
    fr.word_at(0x803B7494, 0x3F000000);
    fr.word_at(0x803B7498, 0xBF800000);
    fr.word_at(0x803B749C, 0x40400000);
    rt::write32(c, kTrace, 0);
    rt::write32(c, kNotes, 0);
  }

  // The chance value of the knock-loose is 50 unless a case sets r4.
  static void run(u32 function, const std::vector<LockCase>& cases) {
    // These two functions take the fighter record itself in r3; the coin functions take the GObj,
    // which leads to the record through +0x2C.
    const bool record = function == kKnockLoose || function == kHealStart;
    run_cases(function, kFighter, record ? kFighter : kGObj, record ? set_up_record : set_up, cases);
  }
  static void set_up_record(testing::LockstepBench& b) {
    set_up(b);
    b.cpu().regs.gpr[4] = 50;
  }
};

TEST_P(CoinsLockstep, CoinSpheres) {
  // An empty call list pins no order; the lockstep comparison still applies. To demand that no
  // callee runs, a case must give {kNothing}.
  run(kCoinSetUp, {{"set up", [](Poke&) {}}});
  run(kCoinPlace, {
                      {"coin mode", [](Poke&) {}, {kCoinMode, kJointWorldPos, kJointWorldPos}},
                      {"no coin mode", [](Poke& fr) { fr.r3(kCoinMode, {0}); }, {kCoinMode}},
                  });
}

TEST_P(CoinsLockstep, CoinCollection) {
  // The calls made for one collected coin, in order.
  const std::vector<u32> collect = {kCoinValue, kGetCoins, kSetCoins, kGetTotal, kSetTotal, kSound, kEffect,
                                    kRemoveItem};
  const auto then = [&](std::vector<u32> head) {
    head.insert(head.end(), collect.begin(), collect.end());
    return head;
  };
  // Frame parity must match the slot's: slot 3 passes on ...79 and stops after kFrameWord on
  // ...78, while slot 2 is tried on an even word. In the wrap case a coin value of 0xFFFFFFFF acts
  // as -1, so 40 becomes 39, and item 2 also carries a NaN at +0x38.
  run(kCoinTest,
      {
          {"an other player's coin by the second sphere, then the own coin",
           [](Poke&) {},
           [&] {
             // 24 calls in all: six up to the second sphere's touch, eight to collect item 0, none
             // for item 1, then two tests and eight more for item 2.
             std::vector<u32> out = then({kCoinMode, kFrameWord, kInPlay, kIsSamePlayer, kSpheresTouch, kSpheresTouch});
             for (const u32 t : then({kIsSamePlayer, kSpheresTouch})) out.push_back(t);
             return out;
           }()},
          {"first sphere collects", [](Poke& fr) { fr.r3(kSpheresTouch, {1}); }, {}},
          {"no touch", [](Poke& fr) { fr.r3(kSpheresTouch, {0}); }, {}},
          {"owner bits clear",
           [](Poke& fr) {
             // Swaps the owner bits: another player's coin needs 0x80 and the own coin 0x40, so
             // both items stop after kIsSamePlayer and no sphere is tested.
             fr.byte_at(item(0) + 0xDEC, 0x40);
             fr.byte_at(item(2) + 0xDEC, 0x80);
           },
           {kCoinMode, kFrameWord, kInPlay, kIsSamePlayer, kIsSamePlayer}},
          {"not this frame", [](Poke& fr) { fr.r3(kFrameWord, {0x12345678}); }, {kCoinMode, kFrameWord}},
          {"even slot on an even frame",
           [](Poke& fr) { fr.byte_at(kFighter + f::player_slot, 2); fr.r3(kFrameWord, {0xFFFFFFFE}); fr.byte_at(kFighter + 0x2229, 0xFF); },
           {}},
          {"out of play", [](Poke& fr) { fr.r3(kInPlay, {2}); }, {kCoinMode, kFrameWord, kInPlay}},
          {"no coin mode", [](Poke& fr) { fr.r3(kCoinMode, {0}); fr.byte_at(kFighter + 0x2229, 0x08); }, {kCoinMode}},
          {"no items", [](Poke& fr) { fr.word_at(kLinkHeads + 0x24, 0); }, {kCoinMode, kFrameWord, kInPlay}},
          {"coin sums wrap", [](Poke& fr) { fr.r3(kCoinValue, {0xFFFFFFFF}); fr.f32_at(item(2) + 0x38, kNaN); }, {}},
      });
}

TEST_P(CoinsLockstep, ItemKnockLoose) {
  // kRandi's answers are the rolls in call order, against a chance of 50. With {60, 0, 70} the
  // first roll fails, so category and used-up are asked; the 0 then releases the held items, and
  // 70 leaves the attached item alone. The default 30 succeeds both times and skips the used-up
  // path. Rolls of exactly 50 try the boundary. Heavy, protected or guarded cases skip the held
  // items' roll but still roll for the attached one, whose release sits between kDetach and
  // kReattach.
  run(kKnockLoose,
      {
          {"both rolls succeed", [](Poke&) {},
           {kIsHeavy, kProtected, kRandi, kRelease, kRelease, kRandi, kDetach, kRelease, kReattach}},
          {"rolls fail, used-up item drops",
           [](Poke& fr) { fr.r3(kRandi, {60, 0, 70}); },
           {kIsHeavy, kProtected, kRandi, kCategory, kUsedUp, kRandi, kRelease, kRelease, kRandi}},
          {"used-up roll fails", [](Poke& fr) { fr.r3(kRandi, {60, 1, 50}); }, {}},
          {"other category", [](Poke& fr) { fr.r3(kRandi, {50}); fr.r3(kCategory, {4}); }, {}},
          {"not used up", [](Poke& fr) { fr.r3(kRandi, {99}); fr.r3(kUsedUp, {0}); }, {}},
          {"heavy item", [](Poke& fr) { fr.r3(kIsHeavy, {1}); }, {kIsHeavy, kProtected, kRandi, kDetach, kRelease, kReattach}},
          {"protected", [](Poke& fr) { fr.r3(kProtected, {7}); }, {}},
          {"guarded a", [](Poke& fr) { fr.byte_at(kFighter + 0x2220, 0x10); }, {kIsHeavy, kRandi, kDetach, kRelease, kReattach}},
          {"guarded b", [](Poke& fr) { fr.byte_at(kFighter + 0x2220, 0xF7 | 0x08); }, {}},
          {"no held item", [](Poke& fr) { fr.word_at(kFighter + 0x1974, 0); }, {kProtected, kRandi, kDetach, kRelease, kReattach}},
          {"no second item", [](Poke& fr) { fr.word_at(kFighter + 0x1978, 0); }, {}},
          {"no attached item", [](Poke& fr) { fr.word_at(kFighter + 0x197C, 0); }, {}},
          {"state 325", [](Poke& fr) { fr.word_at(kFighter + f::motion_state_id, 325); }, {kIsHeavy, kProtected}},
          {"state 291", [](Poke& fr) { fr.word_at(kFighter + f::motion_state_id, 291); }, {}},
          {"state 292", [](Poke& fr) { fr.word_at(kFighter + f::motion_state_id, 292); }, {}},
          {"attribute 10", [](Poke& fr) { fr.word_at(kFighter + f::hit_attribute, 10); }, {}},
          {"no knock-loose", [](Poke& fr) { fr.byte_at(kFighter + 0x2226, 0x20); }, {}},
          {"chance zero", [](Poke& fr) { fr.c.regs.gpr[4] = 0; fr.r3(kRandi, {0}); }, {}},
          {"chance negative", [](Poke& fr) { fr.c.regs.gpr[4] = u32(-5); fr.r3(kRandi, {u32(-6)}); }, {}},
      });
}

TEST_P(CoinsLockstep, HealStart) {
  run(kHealStart, {
                      {"heals", [](Poke& fr) { fr.word_at(kFighter + 0x18F0, 0x7FFFFFF0); }, {kColourAnim, kRumble}},
                      {"controller off", [](Poke& fr) { fr.byte_at(kFighter + 0x2224, 0x20); }, {kNothing}},
                  });
}

// The fixture's constructor sets the mode given here and its destructor goes back to console
// semantics, so the host mode does not leak into later tests.
INSTANTIATE_TEST_SUITE_P(FpModes, CoinsLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24f
