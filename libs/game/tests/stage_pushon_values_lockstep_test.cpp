// The push-on stage's contact flag and reported values in lockstep against
// guest code written from their steps: contacts over owner and contact kinds
// (signed and odd bytes), pairs with halves that sign-extend, keys found
// first, last, after the end mark or never, and collision lines of every
// joint and kind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Each test writes its inputs straight into guest memory, clears the call log and hands one guest
// address with its arguments to the shared lockstep check. The fixture's constructor loads the
// guest code, registers the unit and the ports it calls, and points the parameter global at a
// block the tests refill case by case. Inputs must be in place before the check, since the
// compared routine takes them from that memory.
const korv::testing::GuestCode& guest_code_stage_pushon_values_lockstep();

namespace korv::game::stage_pushon_values_lockstep_test {
namespace stage_pushon_values_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGround = 0x80A00000, kColl = 0x80A10000, kParams = 0x80A20000, kOut = 0x80A30000;
constexpr u32 kParamGlobal = 0x804D6AB8;
constexpr u32 kContact = 0x802190A0, kPair = 0x80219204, kValue = 0x80219230, kLine = 0x80219458;

struct PushOnValuesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // One map serves every check within a test; the framework builds a fresh fixture, and so an
  // empty map, for the next test.
  std::map<u32, u64> checked;
  PushOnValuesLockstep() {
    bench.load(guest_code_stage_pushon_values_lockstep());
    bench.register_unit("vantor/gr/grpushon");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80056B6C, lk::stand_in<0x80056B6C, 1, 1>, rk::r3);
    bench.register_port(0x80054C6C, lk::stand_in<0x80054C6C, 1, 2>, rk::r3);
    rt::write32(cpu(), kParamGlobal, kParams);
    // Six distinct words, 0x80000100 to 0x80000105, so a read from the wrong slot gives a
    // different value.
    for (u32 w = 0; w < 6; ++w) rt::write32(cpu(), kParams + 4 * w, 0x80000100 + w);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(PushOnValuesLockstep, Contact) {
  // Bits 3 to 6 of these bytes hold 1, 1, 1, 0, 9, 15, 0 and 14; the bits around them vary, so a
  // wrong mask or shift shows up.
  for (const u8 coll : {0x08, 0x0F, 0x88, 0x87, 0x48, 0x78, 0x00, 0xF7})
    for (const u32 contact : {0u, 1u, 2u, 3u, 0xFFFFFFFFu, 0x80000002u}) {
      rt::write8(cpu(), kGround + 0xC4, 0x3E);
      rt::write8(cpu(), kColl + 0x34, coll);
      lk::clear_log(cpu());
      testing::expect_clean_check(bench, checked, "byte " + std::to_string(coll) + " contact " + std::to_string(contact),
                                  kContact, {kGround, 5, kColl, 0xFFFFFFFF, contact});
    }
}

TEST_F(PushOnValuesLockstep, Pair) {
  struct Case {
    std::string what;
    u32 key;
    u16 half;
  };
  const std::vector<Case> cases = {{"positive half", 150, 0x7FFF}, {"negative half", 151, 0x8000}, {"all ones", 200, 0xFFFF}};
  for (const Case& k : cases) {
    // Pairs are eight bytes apart and the key is biased: key 150 gives 1200 - 1196, so its word is
    // at offset 4 and its half at 8. Key 149 would fall before the block.
    const u32 at = kParams + 8 * k.key - 0x4AC;
    rt::write32(cpu(), at, 0xCAFE0000 + k.key);
    rt::write16(cpu(), at + 4, k.half);
    // Both outputs start from a known pattern, so a skipped or partial store stays visible.
    rt::write32(cpu(), kOut, 0xEEEEEEEE);
    rt::write32(cpu(), kOut + 0x10, 0xEEEEEEEE);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kPair, {k.key, kOut, kOut + 0x10});
  }
}

TEST_F(PushOnValuesLockstep, ValueOfAKey) {
  struct Case {
    std::string what;
    u32 key;
    u32 end_at;  // the entry holding -1, 33 for none
  };
  const std::vector<Case> cases = {{"first entry", 0x80000000, 33}, {"last entry", 0x80000020, 33},
                                   {"never there", 5, 33},         {"after the end mark", 0x80000004, 3},
                                   {"the end mark itself", 0xFFFFFFFF, 3}, {"before the end mark", 0x80000002, 3}};
  for (const Case& k : cases) {
    for (u32 i = 0; i < 34; ++i) {
      // Entries 0 to 32 are the searchable ones; an end_at of 33 puts the mark just behind them.
      // With the mark in entry 3, key 0x80000004 sits in entry 4, behind it.
      rt::write32(cpu(), kParams + 0x10C + 8 * i, i == k.end_at ? 0xFFFFFFFF : 0x80000000 + i);
      rt::write32(cpu(), kParams + 0x110 + 8 * i, 0xFFFF0000 + i);
    }
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kValue, {k.key});
  }
}

TEST_F(PushOnValuesLockstep, LineValues) {
  struct Case {
    std::string what;
    u32 line, joint, kind;
  };
  const std::vector<Case> cases = {{"no line", 0xFFFFFFFF, 1, 1}, {"joint 1", 7, 1, 0},   {"joint 2 kind 1", 7, 2, 1},
                                   {"joint 2 kind 2", 7, 2, 2},   {"joint 2 kind 4", 7, 2, 4}, {"joint 2 kind 8", 7, 2, 8},
                                   {"joint 2 kind 3", 7, 2, 3},   {"joint 2 all kinds", 0, 2, 0xFFFFFFFF},
                                   {"no joint", 9, 0xFFFFFFFF, 1}, {"joint 3", 9, 3, 1}};
  for (const Case& k : cases) {
    // The answers are set before the check because the two ports returning in r3 supply the joint
    // and the kind.
    lk::set_answer(cpu(), 1, k.joint);
    lk::set_answer(cpu(), 2, k.kind);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kLine, {k.line});
  }
}

}  // namespace
}  // namespace stage_pushon_values_lockstep_test
}  // namespace korv::game::stage_pushon_values_lockstep_test
