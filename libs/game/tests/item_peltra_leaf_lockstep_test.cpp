// The leaf-throwing creature and its leaf in lockstep against guest code
// written from their steps, in both floating-point modes: the creature's own
// capped gravity in both creature states (sign tests of the gravity and the
// speed, the magnitude against the terminal speed, ground reset); the leaf
// hook and the throw with its launch point (a fused multiply-add, then the
// height added), its speed and descriptor, and the sound only for a leaf
// made; and the leaf's lifetime step, which tests before it counts.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_peltra_leaf();

namespace korv::game::item_peltra_leaf_lockstep_test {
namespace item_peltra_leaf_lockstep_test {
namespace {

constexpr u32 kGravity0 = 0x802C9798, kGravity1 = 0x802C9970, kHook = 0x802C989C, kThrow = 0x802C9B20;
constexpr u32 kLeafLife = 0x802C9CE8;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommon = 0x80A22000, kOwner = 0x80A24000, kNew = 0x80A25000;
constexpr u32 kMiddle = 0x80A30000, kCreated = 0x80A30010;
constexpr u32 kCopies = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// Besides logging, it writes three words through r4, as the throw needs a point in its descriptor.
// The words come from guest memory, so both sides get the same point.
void middle_point(rt::Cpu& c) {
  testing::logged_stand_in<1, 2, false>(c);
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[4] + 4 * w, rt::read32(c, kMiddle + 4 * w));
}
// The fields of the descriptor the throw writes.
void create(rt::Cpu& c) {
  // The descriptor belongs to the caller, so its fields are copied to a fixed address while the
  // call is still running. Words 3 and 4 are skipped, which keeps leftovers in them out of the
  // comparison.
  const u32 desc = c.regs.gpr[3];
  u32 out = kCopies;
  for (const u32 w : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 16u}) {
    rt::write32(c, out, rt::read32(c, desc + 4 * w));
    out += 4;
  }
  // Only the upper half of word 15 and the top bit of the byte at 0x44 count, so the rest is
  // masked off. With the 14 words before them the copies take 0x40 bytes, inside the 0x48 that the
  // throw test clears.
  rt::write32(c, out, rt::read16(c, desc + 0x3C));
  rt::write32(c, out + 4, rt::read8(c, desc + 0x44) & 0x80);
  c.regs.gpr[3] = rt::read32(c, kCreated);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_peltra_leaf());
    bench.register_unit("vantor/it/kinds/itpeltra");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x8027A344, testing::logged_stand_in<2, 1, false>, none);
    bench.register_port(0x8026BB88, middle_point, none);
    bench.register_port(0x80268B18, create, r3);
    bench.register_port(0x8026AE84, testing::logged_stand_in<3, 4, false>, none);
    rt::Cpu& c = bench.cpu();
    put(c, kSda2Base + 0x700, 0.0f);
    put(c, kSda2Base + 0x704, 1.0f);
    // The steps start from the object alone and reach the rest through these pointers: the item at
    // +0x2C, its kind data at +0xC4 and from there the attributes at +4. Gravity and terminal
    // speed come from the block at +0xCC.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommon);
    rt::write32(c, kItem + 0x518, kOwner);
    put(c, kMiddle, 5.5f);
    put(c, kMiddle + 4, -6.25f);
    put(c, kMiddle + 8, 0.125f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(PeltraLeafLockstep, OwnCappedGravity) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 air;
    f32 gravity, terminal, speed;
  };
  // 0x101 has the same low byte as 1, so a test of that byte alone would take it for the air
  // state. At -2.95 one step of 0.1 crosses the cap of 3.0. A value that is not a number makes
  // ordered comparisons false, which shows which way round each test is written.
  const Case cases[] = {
      {"on the ground", 0, 0.1f, 3.0f, -2.0f},
      {"an air state that is not exactly one", 0x101, 0.1f, 3.0f, -2.0f},
      {"falling from rest", 1, 0.1f, 3.0f, 0.0f},
      {"rising, gravity pulls down", 1, 0.1f, 3.0f, 1.7f},
      {"falling below the terminal speed", 1, 0.1f, 3.0f, -2.95f},
      {"falling at the terminal speed", 1, 0.1f, 3.0f, -3.0f},
      {"falling beyond the terminal speed", 1, 0.1f, 3.0f, -7.0f},
      {"negative gravity, falling speed", 1, -0.1f, 3.0f, -1.3f},
      {"negative gravity, rising at the cap", 1, -0.1f, 3.0f, 3.0f},
      {"negative gravity, rising below the cap", 1, -0.1f, 3.0f, 2.9f},
      {"zero gravity", 1, 0.0f, 0.0f, -1.0f},
      {"negative zero speed", 1, 0.1f, 3.0f, -0.0f},
      {"a speed that is not a number", 1, 0.1f, 3.0f, kNaN},
      {"a gravity that is not a number", 1, kNaN, 3.0f, -1.0f},
      {"a terminal speed that is not a number", 1, 0.1f, kNaN, -1.0f},
      {"an infinite fall", 1, 0.1f, kInf, -kInf},
      {"an odd gravity", 1, 0.0333f, 2.71f, -0.7f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 step : {kGravity0, kGravity1}) {
      // The step writes the speed back, so the inputs are set again for each of the two functions.
      rt::write32(c, kItem + 0xC0, k.air);
      put(c, kCommon + 0x10, k.gravity);
      put(c, kCommon + 0x14, k.terminal);
      put(c, kItem + 0xE38, k.speed);
      put(c, kItem + 0x44, 42.0f);
      rt::write32(c, testing::kStandInLog, 0);
      // Exception bits in the FPSCR are sticky; without the reset, a case with a NaN could leave
      // its flags to the next one.
      c.regs.fpscr = 0;
      c.regs.cr = 0x2468ACE1;
      testing::expect_clean_check(b.bench, b.counts, k.what, step, {kGObj});
    }
  });
}

TEST(PeltraLeafLockstep, LeafHookAndThrow) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u8 mark;
    f32 facing;
    u32 created;
  };
  // 0xFF and 0x81 carry other bits beside the top one, so clearing the whole byte and clearing one
  // bit give different results. With a facing of 0.7 the product with 1.1 is inexact, and rounding
  // once or twice can give a different launch point.
  const Case cases[] = {
      {"a mark facing right", 0x80, 1.0f, kNew},
      {"a mark facing left", 0xFF, -1.0f, kNew},
      {"a mark, no leaf made", 0x81, 1.0f, 0},
      {"an odd facing, fused", 0x80, 0.7f, kNew},
      {"a facing that is not a number", 0x80, kNaN, kNew},
      {"no mark", 0x7F, 1.0f, kNew},
      {"no bit at all", 0x00, -1.0f, kNew},
  };
  put(c, kItem + 0x4C, 12.3f);
  put(c, kItem + 0x50, -4.56f);
  put(c, kItem + 0x54, 7.89f);
  put(c, kAttrs + 0x08, 1.1f);
  put(c, kAttrs + 0x0C, 2.2f);
  put(c, kAttrs + 0x10, 9.7f);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0x2C, k.facing);
    rt::write32(c, kCreated, k.created);
    // Without a mark the hook makes no leaf, and an old descriptor from the case before would
    // otherwise still lie here.
    for (u32 a = 0; a < 0x48; a += 4) rt::write32(c, kCopies + a, 0);
    rt::write8(c, kItem + 0xDBC, k.mark);
    rt::write8(c, kItem + 0xDBD, 0x9A);
    rt::write32(c, testing::kStandInLog, 0);
    c.regs.fpscr = 0;
    c.regs.cr = 0x2468ACE1;
    testing::expect_clean_check(b.bench, b.counts, k.what, kHook, {kGObj});
    // The throw is also run on its own, whatever the mark says, and the log is emptied so that it
    // holds the throw's calls alone.
    rt::write32(c, testing::kStandInLog, 0);
    testing::expect_clean_check(b.bench, b.counts, k.what, kThrow, {kGObj});
  });
}

TEST(PeltraLeafLockstep, LeafLifetimeTestsBeforeItCounts) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 life;
  };
  // 3e7 is above 2^24, where neighbouring singles are 2 apart, so taking 1 away rounds back to 3e7
  // and the life does not go down.
  const Case cases[] = {
      {"long to go", 300.0f},   {"one frame", 1.0f},          {"half a frame", 0.5f}, {"out", 0.0f},
      {"negative zero", -0.0f}, {"below zero", -2.0f},        {"tiny", 1e-45f},       {"not a number", kNaN},
      {"infinite", kInf},       {"too large to count", 3e7f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0xD44, k.life);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, k.what, kLeafLife, {kGObj});
    // The life is not written again, so this step goes on from what the first one left: 1.0 has
    // become 0.0 and the leaf is now out.
    testing::expect_clean_check(b.bench, b.counts, k.what, kLeafLife, {kGObj});
  });
}

}  // namespace
}  // namespace item_peltra_leaf_lockstep_test
}  // namespace korv::game::item_peltra_leaf_lockstep_test
