// The gildwater sinking blocks' per-frame states in lockstep against guest
// code written from their steps, in both floating-point modes: every state at
// once in the 17 blocks, over parameter blocks with zero and minus-one
// periods, no, wide, saturated and NaN shake ranges, and a camera bottom at
// a fallen block's height.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_gildwater_blocks_lockstep();

namespace korv::game::stage_gildwater_blocks_lockstep_test {
namespace stage_gildwater_blocks_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kStep = 0x80200C04;
constexpr u32 kMain = 0x80A00000, kBlocks = 0x80A10000, kJoints = 0x80A20000, kParams = 0x80A30000;
constexpr u32 kParamGlobal = 0x804D6A10, kBottomAt = 0x80A40000;
constexpr u32 kDraw = 1;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Entries are 24 bytes: the state and flicker bytes, a halfword at 2, the timer at 4, the contacts
// at 8, the rest height at 0xC, the falling speed at 0x10 and the joint pointer at 0x14.
constexpr u32 block(u32 i) { return kBlocks + 24 * i; }
constexpr u32 joint(u32 i) { return kJoints + 0x100 * i; }

// The camera's bottom is kept in guest memory so that each case can set it; the answer goes into
// both halves of f1.
void bottom(rt::Cpu& c) {
  lk::stand_in<0x80224A98, 0>(c);
  const f64 b = f64(std::bit_cast<f32>(rt::read32(c, kBottomAt)));
  c.regs.fpr[1] = {b, b};
}

// One block as a frame finds it.
struct Block {
  u8 state, flicker;
  u32 timer, contacts;
  f32 fall, y;
  u32 flags;
};
// Timers sit on and beside the limits the cases set: 30 ends the press, 40 the shaking, 20 the
// absence and 12 the flicker, and 33 against 34 tells a multiple of the period 3 from its
// neighbour. State 9 stands for a state without steps of its own.
const Block kBlockStates[17] = {
    {0, 0x00, 0, 3, 0.0f, 1.0f, 0},          {1, 0x00, 5, 2, 0.0f, 1.0f, 0},
    {1, 0x00, 30, 1, 0.0f, 1.0f, 0},         {1, 0x55, 12, 0, 0.0f, 1.0f, 0},
    {2, 0x00, 33, 0, 4.0f, 1.0f, 0},         {2, 0x00, 34, 1, 4.0f, 1.0f, 0x40},
    {2, 0x00, 40, 0, 4.0f, 1.0f, 0x00800040}, {3, 0x00, 9, 0, -1.0f, 10.0f, 0},
    {3, 0x00, 9, 0, -2.8f, 10.0f, 0x40},     {3, 0x00, 9, 0, 5.0f, 10.0f, 0x02000000},
    {3, 0x00, 9, 0, -1.0f, -98.5f, 0},       {4, 0xFF, 19, 0, 0.0f, -200.0f, 0},
    {4, 0xFF, 20, 4, 0.0f, -200.0f, 0},      {5, 0x7F, 4, 0, 0.0f, 1.0f, 0},
    {5, 0xFF, 8, 0, 0.0f, 1.0f, 0},          {5, 0x00, 12, 0, 0.0f, 1.0f, 0},
    {9, 0x12, 3, 5, 0.0f, 1.0f, 0},
};

struct GildwaterBlocksLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  GildwaterBlocksLockstep() {
    bench.load(guest_code_stage_gildwater_blocks_lockstep());
    bench.register_unit("vantor/gr/grgildwater");
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x80224A98, bottom, rk::f1);
    bench.register_port(0x80201B60, lk::stand_in<0x80201B60, 2>, rk::none);
    for (const u32 t : {0x80057BC0u, 0x80055E9Cu, 0x80057424u, 0x80057638u})
      bench.register_port(t, lk::stand_in<0, 1>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kMain + 0x2C, kMain + 0x100);
    // The array is found in two steps, from the object to its ground block at 0x2C and from there
    // to the entries at 0x130.
    rt::write32(c, kMain + 0x100 + 0x130, kBlocks);
    // One draw serves all the cases; what varies is the range handed to the random routine.
    lk::set_answer(c, kDraw, 7);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(GildwaterBlocksLockstep, EveryStateInOneFrame) {
  struct Case {
    std::string what;
    u32 shake_period;
    f32 shake_min, shake_max;
    u32 flicker_period;
    f32 bottom;
  };
  // That range is the shake bounds' distance times 100: 0.25 gives 25, while 6e7 gives 6e9, too
  // large for a signed word. Periods of 0 and -1 try the remainder at its edges.
  const std::vector<Case> cases = {
      {"ordinary parameters", 3, 0.5f, 0.75f, 4, -99.0f},
      {"zero periods", 0, 0.5f, 0.75f, 0, -99.0f},
      {"minus one periods", 0xFFFFFFFF, 0.5f, 0.75f, 0xFFFFFFFF, -99.0f},
      {"no shake range", 3, 0.25f, 0.25f, 4, -99.0f},
      {"a wide shake range", 3, -3.7f, 12.1f, 2, -99.0f},
      {"a saturated shake range", 3, -3e7f, 3e7f, 4, -99.0f},
      {"a NaN shake bound", 3, 0.5f, kNaN, 4, -99.0f},
      {"the bottom at the block", 3, 0.5f, 0.75f, 4, -99.5f},
      {"the bottom above everything", 1, 0.5f, 0.75f, 3, 1e6f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    rt::write32(c, kParams + 0x20, 30);
    rt::write32(c, kParams + 0x24, 40);
    rt::write32(c, kParams + 0x28, k.shake_period);
    put(kParams + 0x2C, k.shake_min);
    put(kParams + 0x30, k.shake_max);
    put(kParams + 0x34, 0.5f);
    put(kParams + 0x38, 3.0f);
    rt::write32(c, kParams + 0x3C, 20);
    rt::write32(c, kParams + 0x40, 12);
    rt::write32(c, kParams + 0x44, k.flicker_period);
    put(kBottomAt, k.bottom);
    // The step changes states, timers, speeds and heights, so the blocks are laid out again before
    // each run.
    for (u32 i = 0; i < 17; ++i) {
      const Block& b = kBlockStates[i];
      const u32 e = block(i);
      rt::write8(c, e, b.state);
      rt::write8(c, e + 1, b.flicker);
      // Negative as a signed halfword for blocks 0 to 15, which shows the sign extension; for
      // block 16 the sum wraps to 0.
      rt::write16(c, e + 2, u16(0xFFF0 + i));
      rt::write32(c, e + 4, b.timer);
      rt::write32(c, e + 8, b.contacts);
      // A different rest height for each block, so a value taken from the wrong entry is noticed.
      put(e + 0xC, 2.5f + f32(i));
      put(e + 0x10, b.fall);
      rt::write32(c, e + 0x14, joint(i));
      put(joint(i) + 0x3C, b.y);
      rt::write32(c, joint(i) + 0x14, b.flags);
    }
    lk::clear_log(c);
    testing::expect_clean_check(bench, checked, k.what, kStep, {kMain});
  });
}

}  // namespace
}  // namespace stage_gildwater_blocks_lockstep_test
}  // namespace korv::game::stage_gildwater_blocks_lockstep_test
