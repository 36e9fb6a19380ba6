// The spirewand swing's per-frame callback in lockstep against guest code
// written from its steps, in both floating-point modes: sound and shot
// requests alone and together, with and without shots left, the wrong item
// (asserted, then on) and no item. Stand-ins log their arguments, CR bit 6
// (the variadic effect spawn) and f1 (the shot's facing) and LR.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, since the same line inside the namespaces below would name a different
// function.
const korv::testing::GuestCode& guest_code_ft_spirewand_swing_frame();

namespace korv::game::ft_spirewand_swing_lockstep_test {
namespace ft_spirewand_swing_lockstep {
namespace {

constexpr u32 kFrame = 0x800CD914;
constexpr u32 kItemKind = 0x8026B300, kAssert = 0x80388220, kOutOfShots = 0x8026B594, kSound = 0x80088148;
constexpr u32 kOffset = 0x80292394, kJointPoint = 0x8000B1CC, kEffect = 0x800676F0, kShot = 0x802923BC;
constexpr u32 kLog = 0x80900000, kKindAnswer = 0x80910000, kShotsAnswer = 0x80910004;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kItem = 0x80A40000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs before it answers, because r3 holds the argument until the answer overwrites it. The
// addresses are template parameters so that each instance is a plain function without captures.
template <u32 Target, u32 Answer>
void answered(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 1);
  c.regs.gpr[3] = rt::read32(c, Answer);
}

void effect(rt::Cpu& c) { testing::log_guest_call(c, kLog, kEffect, 5, false, true); }

struct SpirewandLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SpirewandLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_spirewand_swing_frame());
    bench.register_unit("vantor/ft/ftspirewandswing");
    bench.register_port(kItemKind, answered<kItemKind, kKindAnswer>, rt::return_kind::r3);
    bench.register_port(kOutOfShots, answered<kOutOfShots, kShotsAnswer>, rt::return_kind::r3);
    bench.register_port(kAssert, testing::logged_call<kLog, kAssert, 3>, rt::return_kind::none);
    bench.register_port(kSound, testing::logged_call<kLog, kSound, 4>, rt::return_kind::none);
    bench.register_port(kOffset, testing::logged_call<kLog, kOffset, 2>, rt::return_kind::none);
    bench.register_port(kJointPoint, testing::logged_call<kLog, kJointPoint, 3>, rt::return_kind::none);
    bench.register_port(kEffect, effect, rt::return_kind::none);
    bench.register_port(kShot, testing::logged_call<kLog, kShot, 3, true>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804DF9E0 - 0x6000, bits(0.0f));
    rt::write32(c, kGObj + 0x2C, kFighter);
    // Start of the pointer chain to the joint: this block's word at +8 leads to the byte at
    // 0x80A50110, which holds index 5. The table at fighter +0x5E8 has 16-byte entries, so entry 5
    // is at 0x80A60050 and holds the joint 0x80A70000.
    rt::write32(c, kFighter + 0x10C, 0x80A50000);
    rt::write32(c, 0x80A50008, 0x80A50100);
    rt::write8(c, 0x80A50110, 5);
    rt::write32(c, kFighter + 0x5E8, 0x80A60000);
    rt::write32(c, 0x80A60000 + 5 * 16, 0x80A70000);
    rt::write32(c, kFighter + 0x2C, bits(-1.0f));
    rt::write32(c, kFighter + 0x2204, 0x1234);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(SpirewandLockstep, SoundsAndShots) {
  struct Case {
    u32 item, kind, sound;
    u8 flags;  // +0x2210
    u32 out_of_shots;
  };
  const Case cases[] = {
      {kItem, 22, 540000, 0x00, 0}, {kItem, 22, 77, 0x00, 0}, {kItem, 22, 77, 0x00, 1}, {kItem, 22, 540000, 0x80, 0},
      {kItem, 22, 77, 0xC1, 1},     {kItem, 22, 77, 0x81, 0}, {kItem, 23, 77, 0x80, 0}, {0, 22, 77, 0x80, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("item {:08X} kind {} sound {} flags {:02X} out {}", k.item, k.kind, k.sound, k.flags,
                             k.out_of_shots));
    rt::Cpu& c = cpu();
    // Every input is written again for each case, so nothing the callback changed in an earlier
    // case carries over.
    rt::write32(c, kFighter + 0x1974, k.item);
    rt::write32(c, kKindAnswer, k.kind);
    rt::write32(c, kFighter + 0x2200, k.sound);
    rt::write8(c, kFighter + 0x2210, k.flags);
    rt::write32(c, kShotsAnswer, k.out_of_shots);
    testing::expect_clean_check(bench, checked, "", kFrame, {kGObj});
  }
  // Agreement between the two sides would also hold if neither did anything, so the totals prove
  // that the branches were reached. Flag 0x80 is set in five cases; the one without an item spawns
  // nothing, which leaves four effects, and one of those is out of shots, which leaves three
  // shots.
  u32 effects = 0, shots = 0;
  // The log is cleared only in the constructor, so it covers all the cases. Word 0 of an entry is
  // the callee's address.
  for (u32 k = 0; k < rt::read32(cpu(), kLog); ++k) {
    effects += testing::logged_word(cpu(), kLog, k, 0) == kEffect;
    shots += testing::logged_word(cpu(), kLog, k, 0) == kShot;
  }
  EXPECT_EQ(effects, 4u);
  EXPECT_EQ(shots, 3u);
}

INSTANTIATE_TEST_SUITE_P(FpModes, SpirewandLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace ft_spirewand_swing_lockstep
}  // namespace korv::game::ft_spirewand_swing_lockstep_test
