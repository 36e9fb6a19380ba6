// The bounce response of an item that hit the stage and its contact effect
// in lockstep against guest code written from their steps, in both
// floating-point modes: the calls in site order with the bounce factor in
// f1, the early return when the nudge moved the item, and the ECB point of
// the touched side (the later side wins) or the zero vector.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_core35_bounce_response();
const korv::testing::GuestCode& guest_code_item_core35_contact_effect();

namespace korv::game::item_core35_bounce_response_lockstep_test {
namespace {
namespace bounce_response {

constexpr u32 kResponse = 0x80276FC4, kEffectAt = 0x80277C40;
constexpr u32 kBounce = 0x8027781C, kNudge = 0x80276D9C, kSound = 0x8027321C, kRescale = 0x80275640;
constexpr u32 kSpawn = 0x80278800;
constexpr u32 kZero = 0x804DE300;
constexpr u32 kLog = 0x80900000, kNudged = 0x80910000, kSeen = 0x80910010;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kAttr = 0x80A20000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void nudge(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kNudge, 2);
  c.regs.gpr[3] = rt::read32(c, kNudged);
}
// Logs the effect's registers and keeps the two vectors it is handed.
void spawn(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kSpawn, 5, true);
  for (u32 o = 0; o < 12; o += 4) {
    rt::write32(c, kSeen + o, rt::read32(c, c.regs.gpr[6] + o));
    rt::write32(c, kSeen + 12 + o, rt::read32(c, c.regs.gpr[7] + o));
  }
  rt::write32(c, kSeen + 24, c.regs.gpr[8]);
}

rt::Cpu& bench_with(testing::LockstepBench& bench) {
  bench.load(guest_code_item_core35_bounce_response());
  bench.load(guest_code_item_core35_contact_effect());
  bench.register_unit("vantor/it/itmaplib");
  bench.register_port(kBounce, testing::logged_call<kLog, kBounce, 1>, rt::return_kind::r3);
  bench.register_port(kNudge, nudge, rt::return_kind::r3);
  bench.register_port(kSound, testing::logged_call<kLog, kSound, 1>, rt::return_kind::none);
  bench.register_port(kRescale, testing::logged_call<kLog, kRescale, 1, true>, rt::return_kind::none);
  bench.register_port(kSpawn, spawn, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kZero, bits(0.0f));
  rt::write32(c, kLog, 0);
  rt::write32(c, kGObj + 0x2C, kItem);
  rt::write32(c, kItem + 0xCC, kAttr);
  rt::write32(c, kAttr + 0x58, bits(0.6180339f));
  // The ECB's top, bottom, right and left points, each of its own.
  for (u32 k = 0; k < 8; ++k) rt::write32(c, kItem + 0x41C + 4 * k, bits(1.25f * f32(k + 1) - 3.0f));
  for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  return c;
}

struct BounceResponseLockstep : ::testing::TestWithParam<u8> {};

TEST_P(BounceResponseLockstep, TheNudgeDecidesTheRest) {
  for (const u32 nudged : {0u, 1u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(fmt::format("nudge answers {:#x}", nudged));
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    rt::Cpu& c = bench_with(bench);
    bench.register_port(kEffectAt, testing::logged_call<kLog, kEffectAt, 2>, rt::return_kind::none);
    rt::write32(c, kNudged, nudged);
    testing::expect_clean_check(bench, checked, "", kResponse, {kGObj, 0x9});
    EXPECT_EQ(rt::read32(c, kLog), nudged ? 5u : 2u);
    if (nudged) {
      EXPECT_EQ(testing::logged_word(c, kLog, 3, 8), 0x9u);  // the mask handed to the contact effect
    }
  }
}

TEST_P(BounceResponseLockstep, TheContactEffectAtTheTouchedSide) {
  struct Case {
    u32 mask;
    u8 no_effect;  // the byte at +0xDCF
    u32 point;     // Item offset of the point passed, 0 for the zero vector
  };
  for (const Case k : {Case{0, 0x00, 0}, Case{1, 0x7F, 0x424}, Case{2, 0x00, 0x41C}, Case{4, 0x00, 0x434},
                       Case{8, 0x00, 0x42C}, Case{9, 0x00, 0x424}, Case{0xC, 0x00, 0x434}, Case{0xF, 0x80, 0},
                       Case{0xFFFFFFF0, 0x00, 0}}) {
    SCOPED_TRACE(fmt::format("mask {:#x} byte {:#x}", k.mask, k.no_effect));
    ppc::set_fp_mode(GetParam());
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    rt::Cpu& c = bench_with(bench);
    rt::write8(c, kItem + 0xDCF, k.no_effect);
    for (u32 o = 0; o < 28; o += 4) rt::write32(c, kSeen + o, 0xDEAD0000 + o);
    testing::expect_clean_check(bench, checked, "", kEffectAt, {kGObj, k.mask});
    if (k.no_effect & 0x80) {
      EXPECT_EQ(rt::read32(c, kLog), 0u);
      continue;
    }
    ASSERT_EQ(rt::read32(c, kLog), 1u);
    EXPECT_EQ(testing::logged_word(c, kLog, 0, 8), 0x405u);
    EXPECT_EQ(rt::read32(c, kSeen), k.point ? rt::read32(c, kItem + k.point) : 0u);
    EXPECT_EQ(rt::read32(c, kSeen + 4), k.point ? rt::read32(c, kItem + k.point + 4) : 0u);
    EXPECT_EQ(rt::read32(c, kSeen + 8), 0u);
    EXPECT_EQ(rt::read32(c, kSeen + 12), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, BounceResponseLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace bounce_response
}  // namespace
}  // namespace korv::game::item_core35_bounce_response_lockstep_test
