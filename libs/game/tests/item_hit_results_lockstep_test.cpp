// Item hit results and hit-pause in lockstep against guest code written
// from their steps, in both floating-point modes: the hit-result process over
// the order of its results, the damage clamp, the callbacks that destroy, the
// fixed and damage-based pause lengths and the pause requests; the start and
// end of the pause passed to the item named by the detection; the two hold
// releases. Stand-ins log their arguments and LR in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hit_results();

namespace korv::game::item_hit_results_lockstep_test {
namespace {

constexpr u32 kReleaseA = 0x8026A0A0, kReleaseB = 0x8026A0FC, kStart = 0x8026A158, kEnd = 0x8026A1E8,
              kHitResults = 0x8026A294;
constexpr u32 kLog = 0x80900000;     // count, then target, r3, LR per call
constexpr u32 kAnswer = 0x80920000;  // r3 answers by callee; the pause length (f64) at +0x40
constexpr u32 kGObj = 0x80A10000, kItem = 0x80A20000, kGObj2 = 0x80A11000, kItem2 = 0x80A28000,
              kLogic = 0x80A30000, kCallback = 0x80C00000;
// Word indices into kAnswer: shield_answer is read at +4 and records_answer at +12. The enum is
// unscoped so that its names convert to u32 as template arguments and in address arithmetic.
enum Slot : u32 { callbacks, shield_answer, takeover_answer, records_answer };

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void log_call(rt::Cpu& c, u32 target) {
  testing::log_guest_call(c, kLog, target, 1);
}
template <u32 Target>
void logged(rt::Cpu& c) {
  log_call(c, Target);
}
// The argument arrives in r3, where the answer also goes, so logging must come first or the log
// would record the answer. Target and S are template parameters because a port takes a plain
// function with no state of its own.
template <u32 Target, u32 S>
void answers(rt::Cpu& c) {
  log_call(c, Target);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * S);
}
// The two items get different nonzero words. 0x80000000 is negative as a signed number and 2 has
// its lowest bit clear, so a caller that tests for 1, for a positive value or for the lowest bit
// goes wrong. Other addresses, such as 0x80B00000, get 0.
void is_item(rt::Cpu& c) {
  log_call(c, 0x80272D1C);
  // An item answers with any nonzero word.
  c.regs.gpr[3] = c.regs.gpr[3] == kGObj ? 0x80000000u : c.regs.gpr[3] == kGObj2 ? 2u : 0u;
}
void pause_length(rt::Cpu& c) {
  log_call(c, 0x8026B424);
  // The answer is a full double in f1. Both halves of the paired register get it, so ps1 holds no
  // leftover value.
  c.regs.fpr[1].ps0 = std::bit_cast<f64>(rt::read64(c, kAnswer + 0x40));
  c.regs.fpr[1].ps1 = c.regs.fpr[1].ps0;
}
// Callback n of the logic table or the record at kCallback + 0x100n.
template <u32 N>
void callback(rt::Cpu& c) {
  log_call(c, kCallback + 0x100 * N);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * callbacks);
}

// Holds two items, kItem under kGObj and kItem2 under kGObj2. The constructor writes only what the
// tests share, and fields such as +0xD04 must be set by the test before a check.
struct ItemHitResultLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemHitResultLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_hit_results());
    bench.register_unit("vantor/it/item");
    bench.register_port(0x80272D1C, is_item, rt::return_kind::r3);
    bench.register_port(0x80269DC8, answers<0x80269DC8, shield_answer>, rt::return_kind::r3);
    bench.register_port(0x80269F14, answers<0x80269F14, takeover_answer>, rt::return_kind::r3);
    bench.register_port(0x80274C78, answers<0x80274C78, records_answer>, rt::return_kind::r3);
    bench.register_port(0x8026B424, pause_length, rt::return_kind::f1);
    bench.register_port(0x80269CC4, logged<0x80269CC4>, rt::return_kind::none);
    bench.register_port(0x8026A8EC, logged<0x8026A8EC>, rt::return_kind::none);
    const rt::HostFn cbs[] = {callback<0>, callback<1>, callback<2>, callback<3>,
                              callback<4>, callback<5>, callback<6>, callback<7>};
    for (u32 n = 0; n < 8; ++n) bench.register_port(kCallback + 0x100 * n, cbs[n], rt::return_kind::r3);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804DF9E0 - 0x7F00, bits(0.0f));
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kGObj2 + 0x2C, kItem2);
    for (const u32 item : {kItem, kItem2}) {
      rt::write32(c, item + 0xB8, kLogic);
      // The low bits of these three pointers are set on purpose. A PowerPC branch through a
      // register ignores the lowest two bits, so 0x401, 0x502 and 0x603 reach the callbacks
      // registered at 0x400, 0x500 and 0x600.
      rt::write32(c, item + 0xD24, kCallback + 0x401);
      rt::write32(c, item + 0xD28, kCallback + 0x502);
      rt::write32(c, item + 0xD2C, kCallback + 0x603);
    }
    rt::write32(c, kLogic + 0x18, kCallback + 0x000);
    rt::write32(c, kLogic + 0x1C, kCallback + 0x100);
    rt::write32(c, kLogic + 0x28, kCallback + 0x200);
    rt::write32(c, kLogic + 0x2C, kCallback + 0x300);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void expect_clean(u32 addr, u32 gobj) { testing::expect_clean_check(bench, checked, "", addr, {gobj}); }
  void answer(Slot s, u32 v) { rt::write32(cpu(), kAnswer + 4 * s, v); }
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// One row of inputs, filled by position and not in guest memory order. answer feeds the callback,
// shield and takeover slots together, while the records answer comes from bit 0x08 of dc9.
// detected is the GObj address written to +0xD04, or 0.
struct Results {
  f32 strength;
  u32 sum, total, shield, clank, dealt, dealt_flag, attacker, absorber;
  u8 dce, dc8, dc9;
  f32 fixed, frames;
  u32 pause_damage, answer, detected;
};

TEST_P(ItemHitResultLockstep, HitResultsInTheirOrder) {
  // Several rows set a result together with later ones, which makes the order visible: shield 1
  // stands beside clank 9 and dealt 9, and clank 12 beside dealt 7. As signed words, the sum
  // 0xFFFFFFF0 is -16, and adding the total of 1 to 0x7FFFFFFF leaves the signed range. Flag bytes
  // also come with their complements, such as 0x02 and 0xFD or 0x18 and 0xE7, to catch a test of
  // the wrong bits.
  const Results cases[] = {
      // damage: clamp, NaN strength with no sum, -0.0 with no sum, negative sum
      {1.0f, 20, 990, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0.0f, 0.0f, 0, 0, 0},
      {kNaN, 0, 5, 1, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0.0f, 0.0f, 0, 0, 0},
      {-0.0f, 0, 5, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0.0f, 0.0f, 0, 0, 0},
      {0.0f, 0xFFFFFFF0, 5, 1, 0, 0, 0, 0, 0, 0x00, 0x00, 0x04, 3.0f, 1.0f, 0, 0, 0},
      {0.0f, 0x7FFFFFFF, 1, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0.0f, 0.0f, 0, 1, 0},  // destroyed
      // shield, clank, dealt, takeover, absorb, the no-hit callback
      {0.0f, 0, 0, 1, 9, 9, 0, 0, 0, 0x00, 0x00, 0x00, 0.0f, 0.0f, 0, 0, 0},
      {0.0f, 0, 0, 1, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0.0f, 0.0f, 0, 1, 0},
      {0.0f, 0, 0, 0, 12, 7, 0, 0, 0, 0x00, 0x00, 0x00, 0.0f, 0.0f, 3, 0, 0},
      {0.0f, 0, 0, 0, 12, 7, 0, 0, 0, 0x00, 0x00, 0x08, 0.0f, 0.0f, 3, 1, 0},
      {0.0f, 0, 0, 0, 0, 7, 0, 0, 0, 0x00, 0x00, 0x00, 0.0f, 2.0f, 3, 0, 0},
      {0.0f, 0, 0, 0, 0, 0, 1, 0, 0, 0x00, 0x00, 0x00, 0.0f, 2.0f, 3, 1, 0},
      {0.0f, 0, 0, 0, 0, 0, 0, kGObj2, 1, 0x02, 0x00, 0x00, 0.0f, 0.0f, 0, 0, 0},
      {0.0f, 0, 0, 0, 0, 0, 0, kGObj2, 1, 0x02, 0x00, 0x00, 0.0f, 0.0f, 0, 1, 0},
      {0.0f, 0, 0, 0, 0, 0, 0, 0, 1, 0x02, 0x00, 0x00, 0.0f, 0.0f, 0, 1, 0},
      {0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0x00, 0.0f, 0.0f, 0, 1, 0},
      {0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0xFD, 0x00, 0x00, 0.0f, 0.0f, 4, 1, 0},
      // pause lengths: fixed, fixed 0.0 falls back to damage, shorter keeps the running one
      {2.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x04, 7.5f, 1.0f, 0, 0, kGObj2},
      {2.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x04, 0.0f, 1.0f, 0, 0, kGObj2},
      {2.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x40, kNaN, 100.0f, 0, 0, kGObj},
      {0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0xC4, -1.0f, kNaN, 9, 0, 0x80B00000},
      // pause requests
      {0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x08, 0x00, 0.0f, 0.0f, 0, 0, kGObj2},
      {0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10, 0x00, 0.0f, 0.0f, 0, 0, 0},
      {0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x18, 0x40, 0.0f, 0.0f, 0, 0, 0},
      {0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xE7, 0x3B, 0.0f, 0.0f, 0, 0, 0},
  };
  rt::Cpu& c = cpu();
  rt::write64(c, kAnswer + 0x40, std::bit_cast<u64>(5.000000001));
  for (const Results& k : cases) {
    // The flag bytes are cast to int because a stream would print a u8 as a character.
    SCOPED_TRACE(::testing::Message() << k.strength << " " << k.sum << " " << k.shield << " " << k.clank << " "
                                      << k.dealt << " " << k.attacker << " " << k.absorber << " " << int(k.dce)
                                      << " " << int(k.dc8) << " " << int(k.dc9) << " " << k.fixed << " "
                                      << k.frames << " " << k.answer);
    rt::write32(c, kItem + 0xCC8, bits(k.strength));
    rt::write32(c, kItem + 0xCA0, k.sum);
    rt::write32(c, kItem + 0xC9C, k.total);
    rt::write32(c, kItem + 0xC50, k.shield);
    rt::write32(c, kItem + 0xC48, k.clank);
    rt::write32(c, kItem + 0xC34, k.dealt);
    rt::write32(c, kItem + 0xC4C, k.dealt_flag);
    rt::write32(c, kItem + 0xC64, k.attacker);
    rt::write32(c, kItem + 0xC90, k.absorber);
    rt::write8(c, kItem + 0xDCE, k.dce);
    rt::write8(c, kItem + 0xDC8, k.dc8);
    rt::write8(c, kItem + 0xDC9, k.dc9);
    // Cleared for each case, since a pause passed on to the second item in an earlier case could
    // leave its flags set.
    rt::write8(c, kItem2 + 0xDC9, 0x00);
    rt::write32(c, kItem + 0xCC0, bits(k.fixed));
    rt::write32(c, kItem + 0xCBC, bits(k.frames));
    rt::write32(c, kItem + 0xCA8, k.pause_damage);
    rt::write32(c, kItem + 0xD04, k.detected);
    // The second item names the first, so when detected is kGObj2 the two point at each other.
    rt::write32(c, kItem2 + 0xD04, kGObj);
    rt::write32(c, kItem + 0xD60, 4);
    answer(callbacks, k.answer);
    answer(shield_answer, k.answer);
    answer(takeover_answer, k.answer);
    // Yields 8 or 0, not 1 or 0, so a caller must accept any nonzero word. Of the cases, only the
    // one with dc9 0x08 gets a nonzero answer here.
    answer(records_answer, k.dc9 & 0x08);
    expect_clean(kHitResults, kGObj);
  }
}

TEST_P(ItemHitResultLockstep, PausePassedOnAndReleased) {
  rt::Cpu& c = cpu();
  struct Case {
    u8 dc8, dc9, other_dc8, other_dc9;
    u32 detected, enter_cb;
  };
  // Bits 0x01 of dc8 and 0x80 of dc9 appear alone and also as the only clear bits of their bytes,
  // in 0xFE and 0x7F. The detected address is the second item in six cases, then an address that
  // is_item rejects, then null.
  const Case cases[] = {
      {0x00, 0x00, 0x00, 0x00, kGObj2, kCallback + 0x502}, {0x00, 0x80, 0x00, 0x00, kGObj2, 0},
      {0x00, 0x00, 0x00, 0x80, kGObj2, 0},                 {0x01, 0x00, 0x01, 0x80, kGObj2, 0},
      {0x00, 0x20, 0x00, 0xA0, kGObj2, 0},                 {0xFE, 0x7F, 0xFE, 0x80, kGObj2, kCallback + 0x502},
      {0x01, 0x80, 0x00, 0x00, 0x80B00000, 0},              {0xFF, 0xFF, 0xFF, 0xFF, 0, 0},
  };
  for (const Case& k : cases) {
    // The item state is written inside this loop, so each of the four functions starts from the
    // case's values and not from what the one before it left.
    for (const u32 fn : {kStart, kEnd, kReleaseA, kReleaseB}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << int(k.dc8) << " " << int(k.dc9) << " "
                                        << int(k.other_dc8) << " " << int(k.other_dc9) << " " << k.detected);
      rt::write8(c, kItem + 0xDC8, k.dc8);
      rt::write8(c, kItem + 0xDC9, k.dc9);
      rt::write8(c, kItem2 + 0xDC8, k.other_dc8);
      rt::write8(c, kItem2 + 0xDC9, k.other_dc9);
      rt::write32(c, kItem + 0xD04, k.detected);
      rt::write32(c, kItem2 + 0xD04, kGObj);
      rt::write32(c, kItem + 0xD28, k.enter_cb);
      // Follows enter_cb, so the first item has both callbacks or neither. The second item keeps
      // the pointers from the constructor in every case.
      rt::write32(c, kItem + 0xD2C, k.enter_cb ? kCallback + 0x603 : 0);
      expect_clean(fn, kGObj);
    }
  }
}

// The parameter reaches ppc::set_fp_mode in the constructor, before the guest code is loaded, so
// both tests run once in each mode.
INSTANTIATE_TEST_SUITE_P(FpModes, ItemHitResultLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_hit_results_lockstep_test
