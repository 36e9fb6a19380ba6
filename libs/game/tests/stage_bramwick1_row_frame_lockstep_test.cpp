// The bramwick1 block row's per-frame step in lockstep against guest code
// written from its steps: the cool-down, the all-blocks pick and its window,
// the two timed picks with their redraws, and every block state over several
// frames (respawn, occupied spot, reappearing with and without a marker, the
// marker kept hidden, standing), each callee at its own call site.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_bramwick1_row_frame_lockstep();

namespace korv::game::stage_bramwick1_row_frame_lockstep_test {
namespace stage_bramwick1_row_frame_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kBlocks = 0x80A30000;
constexpr u32 kJoints = 0x80A40000, kDObjs = 0x80A50000, kMarkers = 0x80A60000, kDraws = 0x80B50000;
constexpr u32 kParamGlobal = 0x804D69F8;
constexpr u32 kRowFrame = 0x801FB3F0;
constexpr u32 kOccupied = 1;

constexpr u32 block(u32 i) { return kBlocks + 36 * i; }
// Joints 1 to 19 are the blocks' own; row() gives joint(40 + i) to marker i, so the two sets stay
// apart.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// Draws in turn from a list in guest memory (count, next, values).
void draw(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 next = rt::read32(c, kDraws + 4);
  // The position wraps round, so with {7, 8} a third draw gives 7 again. The list must not be
  // empty, since its length is the divisor.
  c.regs.gpr[3] = rt::read32(c, kDraws + 8 + 4 * (next % rt::read32(c, kDraws)));
  rt::write32(c, kDraws + 4, next + 1);
}
void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  // The joint's address serves as the first coordinate, so blocks have different spots; the other
  // two are 50 and -1 for all.
  rt::write32(c, out, j);
  rt::write32(c, out + 4, 0x42480000);
  rt::write32(c, out + 8, 0xBF800000);
}
// A joint's first display object and flags, read from the joint.
void first_dobj(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x80371BEC, 1>(c);
  // A null joint answers that there is no display object instead of being read through.
  c.regs.gpr[3] = j == 0 ? 0 : rt::read32(c, j + 0x18);
}
void flags(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x80371CE8, 1>(c);
  // Reads through the joint without a null test, so callers must pass a real one.
  c.regs.gpr[3] = rt::read32(c, j + 0x14);
}

struct Bramwick1RowFrameLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  Bramwick1RowFrameLockstep() {
    bench.load(guest_code_stage_bramwick1_row_frame_lockstep());
    bench.register_unit("vantor/gr/grbramwick1");
    bench.register_port(0x801FBAA0, lk::stand_in<0x801FBAA0, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80380580, draw, rk::r3);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x801C9EE8, lk::stand_in<0x801C9EE8, 1, kOccupied, 1, false, 3>, rk::r3);
    bench.register_port(0x801C8E08, lk::stand_in<0x801C8E08, 1>, rk::none);
    bench.register_port(0x80371BEC, first_dobj, rk::r3);
    bench.register_port(0x80371CE8, flags, rk::r3);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x8035DDB8, lk::stand_in<0x8035DDB8, 2>, rk::none);
    bench.register_port(0x8035DDD0, lk::stand_in<0x8035DDD0, 2>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xDC, kBlocks);
    rt::write16(cpu(), kParams + 0x14, 5);
    // Copied to a block's halfword at 0x22 when it reappears. 0x0104 has both bytes set, so a
    // byte-wide copy would show.
    rt::write16(cpu(), kParams + 0x18, 0x0104);
    draws({3});
    row();
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void draws(const std::vector<u32>& values) {
    rt::write32(cpu(), kDraws, u32(values.size()));
    // Back to the first value, so a case does not depend on how many draws the case before used
    // up.
    rt::write32(cpu(), kDraws + 4, 0);
    for (u32 i = 0; i < values.size(); ++i) rt::write32(cpu(), kDraws + 8 + 4 * i, values[i]);
  }
  // Standing blocks; joint i + 1 has i % 4 display objects.
  void row() {
    for (u32 i = 0; i < 19; ++i) {
      rt::write16(cpu(), block(i), 0);
      rt::write16(cpu(), block(i) + 2, 2);
      rt::write16(cpu(), block(i) + 4, 0);
      rt::write32(cpu(), block(i) + 0x14, joint(i + 1));
      rt::write32(cpu(), block(i) + 0x18, 0);
      rt::write32(cpu(), block(i) + 0x1C, 0x80A70000 + i);
      rt::write16(cpu(), block(i) + 0x20, 0x2222);
      rt::write16(cpu(), block(i) + 0x22, 0);
      const u32 j = joint(i + 1), d = kDObjs + 0x100 * i;
      const u32 n = i % 4;
      rt::write32(cpu(), j + 0x18, n == 0 ? 0 : d);
      // Objects are 0x10 apart and linked at offset 4. For i = 6, n is 2: d links to d + 0x10,
      // whose link is 0. Chains of no, one, two and three objects thus all occur.
      for (u32 k = 0; k < n; ++k) rt::write32(cpu(), d + 0x10 * k + 4, k + 1 == n ? 0 : d + 0x10 * (k + 1));
      // The marker's own joint hangs at 0x28. The block does not point to its marker yet; its word
      // at 0x18 stays 0 until a case sets it.
      rt::write32(cpu(), kMarkers + 0x100 * i + 0x28, joint(40 + i));
      rt::write32(cpu(), joint(40 + i) + 0x14, 0);
    }
  }
  // k1 and k2 count down to the picks of kind 1 and kind 2, and are halfwords: 0xFFFF is -1 and
  // 0x8000 is -32768. The cool-down is a full word.
  void timers(u16 k1, u16 k2, u32 cooldown) {
    rt::write16(cpu(), kGround + 0xC6, k1);
    rt::write16(cpu(), kGround + 0xC8, k2);
    rt::write32(cpu(), kGround + 0xD8, cooldown);
  }
  void check(const std::string& what) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, kRowFrame, {kGObj});
  }
};

TEST_F(Bramwick1RowFrameLockstep, PicksAndTheAllBlocksPick) {
  struct Case {
    std::string what;
    u16 k1, k2, window;
    u32 cooldown;
    std::vector<u32> draws;
  };
  // With a window of 5, another timer at 3 is inside it, 5 is on its edge and 0 is stopped. In the
  // redraw cases the last picks are 4 and 9 and block 6 is taken: {4, 6, 6, 12} is refused three
  // times before 12 stands, and {9, 9, 4} is refused twice for kind 2, since 4 is only kind 1's
  // last pick.
  const std::vector<Case> cases = {
      {"kind 1 at 1, kind 2 close", 1, 3, 5, 0, {7}},
      {"kind 2 at 1, kind 1 close", 4, 1, 5, 0, {7}},
      {"kind 1 at 1, kind 2 at the window", 1, 5, 5, 0, {7, 8}},
      {"kind 1 at 1, kind 2 stopped", 1, 0, 5, 0, {7}},
      {"both at 1, window 2", 1, 1, 2, 0, {7, 8}},
      {"both at 1, window 1", 1, 1, 1, 0, {7, 8}},
      {"both at 1, cool-down running", 1, 1, 5, 3, {7, 8}},
      {"both at 1, cool-down at 1", 1, 1, 5, 1, {7, 8}},
      {"both at 1, negative cool-down", 1, 1, 5, 0xFFFFFFFE, {7, 8}},
      {"redraws past the last and a picked block", 1, 0, 5, 2, {4, 6, 6, 12}},
      {"kind 2 redraws past its last", 0, 1, 5, 2, {9, 9, 4}},
      {"negative timers", 0xFFFF, 0x8000, 5, 0, {7}},
      {"timers counting", 300, 0x7FFF, 5, 0, {7}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    row();
    rt::write16(cpu(), kParams + 0x14, k.window);
    rt::write16(cpu(), kGround + 0xCA, 4);
    rt::write16(cpu(), kGround + 0xCC, 9);
    // Block 6 is already picked as kind 2, so a draw of 6 has to be repeated.
    rt::write16(cpu(), block(6), 2);
    timers(k.k1, k.k2, k.cooldown);
    draws(k.draws);
    check(k.what);
  });
}

TEST_F(Bramwick1RowFrameLockstep, BlockStatesOverFrames) {
  struct Case {
    std::string what;
    u32 occupied, marker_flags;
  };
  // The answers 2 and 0x80000000 separate a test against zero from a comparison with 1 or a look
  // at the sign.
  const std::vector<Case> cases = {{"free spots", 0, 0}, {"occupied spots", 1, 0},
                                   {"occupied spots, answered 2", 2, 0},
                                   {"occupied spots, the sign bit", 0x80000000, 0},
                                   {"markers hidden", 0, 0x10}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    row();
    // Both pick timers are stopped, so no new pick disturbs the block states during the six
    // frames.
    timers(0, 0, 0);
    lk::set_answer(cpu(), kOccupied, k.occupied);
    // The fields are not in guest order: state goes to offset 0x02, timer to 0x20, flicker to 0x22
    // and cooldown to 0x04.
    struct Block {
      u16 state, timer, flicker, cooldown;
      bool marker;
    };
    // State 0 is broken, 1 reappearing and 2 standing; 3, 4 and 0xFFFF lie outside these. Timers
    // of 2, 1 and 0 let broken blocks come due in different frames, and 0xFFFF and 0x8000 are
    // negative counts.
    const Block blocks[] = {
        {0, 2, 0, 0, false}, {0, 0, 0, 0, false}, {0, 0, 0, 0, true},  {0, 1, 0, 0, true},
        {1, 0, 0, 0, false}, {1, 0, 3, 0, true},  {1, 0, 2, 0, true},  {1, 0, 4, 0, false},
        {1, 0, 5, 0, false}, {2, 0, 0, 3, false}, {2, 0, 0, 0, false}, {3, 0, 0, 7, true},
        {0xFFFF, 0, 0, 7, false}, {1, 0, 0xFFFF, 5, false}, {0, 0xFFFF, 0, 0, false}, {2, 0, 0, 0x8000, false},
        {4, 0, 1, 1, true}, {1, 0, 1, 0, true}, {0, 0, 0, 0, false},
    };
    for (u32 i = 0; i < 19; ++i) {
      rt::write16(cpu(), block(i) + 2, blocks[i].state);
      rt::write16(cpu(), block(i) + 0x20, blocks[i].timer);
      rt::write16(cpu(), block(i) + 0x22, blocks[i].flicker);
      rt::write16(cpu(), block(i) + 4, blocks[i].cooldown);
      rt::write32(cpu(), block(i) + 0x18, blocks[i].marker ? kMarkers + 0x100 * i : 0);
      // Odd blocks' markers carry the hidden flag 0x10 in all cases, so both settings occur
      // together even when marker_flags is 0.
      rt::write32(cpu(), joint(40 + i) + 0x14, k.marker_flags | (i & 1 ? 0x10 : 0));
    }
    // row() is not called between frames, so each frame goes on from what the one before left.
    for (int frame = 0; frame < 6; ++frame) check(k.what + ", frame " + std::to_string(frame));
  });
}

}  // namespace
}  // namespace stage_bramwick1_row_frame_lockstep_test
}  // namespace korv::game::stage_bramwick1_row_frame_lockstep_test
