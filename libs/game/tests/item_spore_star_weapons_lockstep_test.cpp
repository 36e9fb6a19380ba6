// The lipstick and the star wand in lockstep against guest code written from
// their steps, in both floating-point modes: the spawn's use count, the use
// over counts at and around 0 with the facing handed on as it came, the
// rest, the held arming, the flights over uses and floor results, the
// lipstick's thrown contact over contact masks, arming and settling, and the
// hit reaction over states. Stand-ins log what they are handed in guest
// memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_spore_star_weapons_lipstick();
const korv::testing::GuestCode& guest_code_item_spore_star_weapons_wand();

namespace korv::game::item_spore_star_weapons_lockstep_test {
namespace item_spore_star_weapons_lockstep_test {
namespace {

// The initialisers below are positional, so a new field must go at the same place in the struct
// and in both tables.
struct Kind {
  const char* name;
  const char* unit;
  const korv::testing::GuestCode& (*code)();
  u32 spawned, use, rest, fall, coll4, coll3, dmg_dealt, projectile;
  bool lipstick;
};
const Kind kLipstick{"lipstick",
                     "vantor/it/kinds/itlipstick",
                     guest_code_item_spore_star_weapons_lipstick,
                     0x8029570C,
                     0x80295770,
                     0x802957AC,
                     0x8029583C,
                     0x80295930,
                     0x802959E8,
                     0x80295ACC,
                     0x8029A114,
                     true};
const Kind kWand{"wand",
                 "vantor/it/kinds/itspirewand",
                 guest_code_item_spore_star_weapons_wand,
                 0x80292360,
                 0x802923BC,
                 0x802923F8,
                 0x80292488,
                 0x80292570,
                 0x80292628,
                 0x8029266C,
                 0x802988E4,
                 false};
// Pointers keep the loops on the two shared tables instead of copying them.
const Kind* const kKinds[] = {&kLipstick, &kWand};
// This stands outside the table because only the lipstick's held animation is checked here.
constexpr u32 kHeldAnim = 0x802958F0;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A30000, kAttrs = 0x80A31000;
constexpr u32 kOwner = 0x80A40000, kVector = 0x80A50000;
constexpr u32 kAnswers = 0x80B7E000;  // the floor result, the contact mask, the settle result
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Guest memory is written as words, so floats go in by bit pattern, which also keeps a NaN's
// payload intact.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Fixes the address and argument counts as template arguments, which yields the plain function
// that registration takes.
template <u32 Target, u32 Ints, bool TakesFloat = false>
void logged(rt::Cpu& c) {
  testing::logged_stand_in<Target, Ints, TakesFloat>(c);
}
// The argument has to be logged first, because the answer then overwrites r3, the register the
// argument came in. The answer is read from guest memory since a plain function cannot capture a
// case's values.
template <u32 Target, u32 Answer>
void answering(rt::Cpu& c) {
  testing::logged_stand_in<Target, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + Answer);
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Bench(u8 mode, const Kind& k) {
    ppc::set_fp_mode(mode);
    bench.load(k.code());
    bench.register_unit(k.unit);
    const rt::ReturnKind none = rt::return_kind::none;
    // The fall belongs to the unit itself but is replaced here, so a call to it is logged and not
    // carried out. A template argument must be a compile-time constant, which is why the address
    // is chosen between two literals and not taken from the table.
    bench.register_port(k.fall, k.lipstick ? logged<0x8029583C, 1> : logged<0x80292488, 1>, none);
    bench.register_port(0x8029A114, logged<0x8029A114, 3, true>, none);
    bench.register_port(0x802988E4, logged<0x802988E4, 3, true>, none);
    bench.register_port(0x8029A218, logged<0x8029A218, 3, true>, none);
    bench.register_port(0x8026B390, logged<0x8026B390, 1>, none);
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x8026E15C, logged<0x8026E15C, 2>, none);
    bench.register_port(0x80276FC4, logged<0x80276FC4, 2>, none);
    bench.register_port(0x80272DB0, logged<0x80272DB0, 1>, none);
    bench.register_port(0x8026DF34, answering<0x8026DF34, 0>, rt::return_kind::r3);
    bench.register_port(0x8026DAA8, answering<0x8026DAA8, 4>, rt::return_kind::r3);
    bench.register_port(0x8026DBC8, answering<0x8026DBC8, 8>, rt::return_kind::r3);
    rt::Cpu& c = cpu();
    rt::write32(c, testing::kStandInLog, 0);
    rt::write32(c, kSda2Base + 0x770, 0);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0x518, kOwner);
    // The top bit is set in this use count, so the spawn has to copy the full word.
    rt::write32(c, kAttrs, 0x80000005);
    rt::write32(c, kItem + 0x2C, bits(-1.0f));
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kItem + 0x40 + 4 * i, bits(1.25f + f32(i)));
    // 0x77 is neither 0 nor 1, so both arming and disarming change the word.
    rt::write32(c, kItem + 0xDAC, 0x77);
    rt::write32(c, kItem + 0xD4C, 2);
    answer(0, 1);
    answer(4, 1);
    answer(8, 1);
    // PowerPC functions must preserve r28 to r31, so each gets a pattern of its own, such as
    // 0x1C007 for r28.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), kAnswers + at, v); }
  void word(u32 field, u32 v) { rt::write32(cpu(), kItem + field, v); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

struct SporeStarWeaponsLockstep : ::testing::TestWithParam<u8> {};

TEST_P(SporeStarWeaponsLockstep, SpawnUseAndRest) {
  for (const Kind* k : kKinds) {
    {
      Bench b(GetParam(), *k);
      b.check(fmt::format("{} spawned", k->name), k->spawned, {kGObj});
    }
    // The count is signed and drops only while above zero: 0x7FFFFFFF becomes 0x7FFFFFFE, while
    // 0xFFFFFFFF is -1 and stays. An unsigned test would wrongly count 0x80000000 down.
    for (const u32 uses : {5u, 1u, 0u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu}) {
      // 0.1 has no exact single-precision form, so rounding the facing on its way to the
      // projectile would change its bits.
      for (const f64 facing : {-1.0, 0.1, f64(kNaN)}) {
        Bench b(GetParam(), *k);
        b.word(0xD4C, uses);
        b.cpu().regs.fpr[1] = {facing, facing};
        b.check(fmt::format("{} uses {:#x} facing {}", k->name, uses, facing), k->use, {kGObj, kVector, 0x80000002});
      }
    }
    Bench b(GetParam(), *k);
    b.check(fmt::format("{} rest", k->name), k->rest, {kGObj});
  }
  Bench b(GetParam(), kLipstick);
  b.check("held lipstick", kHeldAnim, {kGObj});
}

TEST_P(SporeStarWeaponsLockstep, FlightsOverUsesAndFloorResults) {
  for (const Kind* k : kKinds) {
    std::vector<u32> flights = {k->coll4};
    // The thrown lipstick reacts to a contact mask and has its own test below, while the wand's
    // thrown flight follows the same steps as its dropped one.
    if (!k->lipstick) flights.push_back(k->coll3);
    for (const u32 fn : flights) {
      for (const u32 uses : {0u, 3u, 0xFFFFFFFFu}) {
        // A floor result of 7 tells an answer passed on unchanged from one reduced to 0 or 1.
        for (const u32 floor : {0u, 1u, 7u}) {
          Bench b(GetParam(), *k);
          b.word(0xD4C, uses);
          b.answer(0, floor);
          b.check(fmt::format("{} {:#x} uses {:#x} floor {}", k->name, fn, uses, floor), fn, {kGObj});
        }
      }
    }
  }
}

TEST_P(SporeStarWeaponsLockstep, ThrownLipstickContact) {
  for (const u32 uses : {0u, 2u}) {
    // 0x1, 0x2 and 0x8 set single low bits and 0xF all four. 0x10 and 0xFFFFFFF0 leave those four
    // clear, so they tell a masked test from a plain test against zero.
    for (const u32 mask : {0x0u, 0x1u, 0x2u, 0x8u, 0xFu, 0x10u, 0xFFFFFFF0u, 0x80000001u}) {
      // 0x80000000 is nonzero only in its top bit, so testing just the low bit or byte would take
      // the lipstick for unarmed.
      for (const u32 armed : {0u, 1u, 0x80000000u}) {
        for (const u32 settles : {0u, 1u}) {
          Bench b(GetParam(), kLipstick);
          b.word(0xD4C, uses);
          b.word(0xDAC, armed);
          b.answer(4, mask);
          b.answer(8, settles);
          b.check(fmt::format("uses {} mask {:#x} armed {:#x} settles {}", uses, mask, armed, settles), kLipstick.coll3,
                  {kGObj});
        }
      }
    }
  }
  // The bench starts with two uses and a contact mask of 1. Armed as well, the lipstick reaches
  // the spore call, which takes the facing stored in the item.
  for (const f32 facing : {1.0f, 0.3f, kNaN}) {
    Bench b(GetParam(), kLipstick);
    b.word(0xDAC, 1);
    b.word(0x2C, bits(facing));
    b.check(fmt::format("facing {}", facing), kLipstick.coll3, {kGObj});
  }
}

TEST_P(SporeStarWeaponsLockstep, HitReactionOverStates) {
  for (const Kind* k : kKinds) {
    // 3 and 4 are the states that react, 2 and 5 lie just outside them, and 0x80000003 would match
    // only if the upper bits were dropped.
    for (const u32 state : {0u, 2u, 3u, 4u, 5u, 0xFFFFFFFFu, 0x80000003u}) {
      Bench b(GetParam(), *k);
      b.word(0x24, state);
      b.check(fmt::format("{} state {:#x}", k->name, state), k->dmg_dealt, {kGObj});
    }
  }
}

// The parameter goes to the bench constructor, which sets the mode before anything else, so every
// test above runs once per mode.
INSTANTIATE_TEST_SUITE_P(Modes, SporeStarWeaponsLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_spore_star_weapons_lockstep_test
}  // namespace korv::game::item_spore_star_weapons_lockstep_test
