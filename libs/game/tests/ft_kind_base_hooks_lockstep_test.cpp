// The kind base-unit hooks in lockstep against guest code written from their
// steps: each kind's held-item hide and drop hooks with its groups and frame
// (Dovrel's drop on 32 bytes, as the callees see the frame) over heavy
// answers and drop flags on each side of the sign bit, Dovrel's idle guard,
// Zoffi's death reset over costume bytes, and Obrask's motion-file lookup. Then, on the port fixture, CR0 as the hooks'
// signed compares leave it (the lockstep bench leaves CR0 to the callees).
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_kind_base_hooks_lockstep();

namespace korv::game::ft_kind_base_hooks_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kItem = 0x80A60000;
constexpr u32 kAnswers = 0x80980000;
constexpr u32 kIsHeavy = 0x8026B2B4, kHide = 0x80070CC4, kPose = 0x80070FB4, kModelPart = 0x80074A4C;
constexpr u32 kZoffiDeath = 0x80149EAC, kMotionFile = 0x8014F9A4, kIdleGuard = 0x8014919C;
constexpr u32 kGuardArea = 0x8007B1B8, kLive = 0x80A30000;

const char* const kUnits[] = {
    "vantor/ft/kinds/ftZoffi/ftzoffi",     "vantor/ft/kinds/ftYelkBoy/ftboy",     "vantor/ft/kinds/ftYelkGirl/ftgirl",
    "vantor/ft/kinds/ftMorvath/ftmorvath", "vantor/ft/kinds/ftPirrow/ftpirrow",   "vantor/ft/kinds/ftAurenz/ftaurenz",
    "vantor/ft/kinds/ftObrask/ftobrask",   "vantor/ft/kinds/ftFerrund/ftferrund", "vantor/ft/kinds/ftDovrel/ftdovrel",
};

struct Hooks {
  const char* kind;
  u32 hide, drop, drop_frame = 24;
};
const Hooks kHooks[] = {
    {"Zoffi", 0x8014A0C4, 0x8014A154},   {"YelkBoy", 0x8014F2F8, 0x8014F388}, {"YelkGirl", 0x8014F540, 0x8014F5D0},
    {"Morvath", 0x8014ED38, 0x8014EDC8}, {"Pirrow", 0x80149BE0, 0x80149C70},  {"Aurenz", 0x8014F040, 0x8014F0D0},
    {"Obrask", 0x8014F800, 0x8014F890},  {"Ferrund", 0x80149640, 0x801496D0}, {"Dovrel", 0x80148E34, 0x80149018, 32},
};

enum Slot : u32 { kHeavy, kNone };

template <u32 Target, u32 Slot, u32 Ints, u32 Floats>
constexpr rt::HostFn stand_in = testing::answering_stand_in<Target, kAnswers, Slot, Ints, Floats>;

// Per call, the caller's frame as the callee sees it: its size (from the back
// chain) and the two words at its top, where the hooks save r31 and r30.
constexpr u32 kFrames = 0x80940000;
template <u32 Target, u32 Slot, u32 Ints>
void frame_noting(rt::Cpu& c) {
  const u32 at = kFrames + 12 * rt::read32(c, testing::kDamageCallLog);
  const u32 sp = c.regs.gpr[1], back = rt::read32(c, sp);
  rt::write32(c, at, back - sp);
  rt::write32(c, at + 4, rt::read32(c, back - 4));
  rt::write32(c, at + 8, rt::read32(c, back - 8));
  testing::answering_stand_in<Target, kAnswers, Slot, Ints, 0>(c);
}

struct KindBaseHooksLockstep : ::testing::TestWithParam<u8> {
  KindBaseHooksLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_kind_base_hooks_lockstep());
    for (const char* unit : kUnits) bench.register_unit(unit);
    using namespace rt::return_kind;
    bench.register_port(kIsHeavy, frame_noting<kIsHeavy, kHeavy, 1>, r3);
    bench.register_port(kHide, frame_noting<kHide, kNone, 2>, none);
    bench.register_port(kPose, frame_noting<kPose, kNone, 3>, none);
    bench.register_port(kModelPart, stand_in<kModelPart, kNone, 3, 0>, none);
    bench.register_port(kGuardArea, frame_noting<kGuardArea, kNone, 4>, none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x1974, kItem);
    rt::write32(c, kFighter + 0x2D4, kLive);
    c.regs.gpr[29] = 0x29292929;
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
  }
  ~KindBaseHooksLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  u32 check(u32 addr, const std::string& what, u32 r3, u32 r4 = 0) {
    rt::write32(bench.cpu(), testing::kDamageCallLog, 0);
    bench.cpu().regs.fpscr = 0;
    return testing::expect_clean_check(bench, checked, what, addr, {r3, r4});
  }
  u32 calls() { return rt::read32(bench.cpu(), testing::kDamageCallLog); }
  u32 logged(u32 k, u32 offset) { return testing::damage_logged(bench.cpu(), k, offset); }

  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

INSTANTIATE_TEST_SUITE_P(BothModes, KindBaseHooksLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(KindBaseHooksLockstep, HideAndDropHooksRunOnTheGuestFrame) {
  for (const Hooks& h : kHooks) {
    for (const u32 heavy : {0u, 1u, 0x80u, 0x80000000u}) {
      const std::string what = fmt::format("{} hide, heavy {:#x}", h.kind, heavy);
      SCOPED_TRACE(what);
      rt::write32(bench.cpu(), kAnswers + 8 * kHeavy, heavy);
      check(h.hide, what, kGObj);
      EXPECT_EQ(calls(), heavy == 0 ? 2u : 1u);
      EXPECT_EQ(logged(0, 4), kItem);
      EXPECT_EQ(rt::read32(bench.cpu(), kFrames), 24u);
      EXPECT_EQ(rt::read32(bench.cpu(), kFrames + 4), 0x31313131u);
    }
    for (const u32 flag : {0u, 1u, 0x80u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
      const std::string what = fmt::format("{} drop, flag {:#x}", h.kind, flag);
      SCOPED_TRACE(what);
      check(h.drop, what, kGObj, flag);
      EXPECT_EQ(calls(), flag == 0 ? 1u : 2u);
      EXPECT_EQ(logged(0, 12), 0xFFFFFFFFu);
      EXPECT_EQ(rt::read32(bench.cpu(), kFrames), h.drop_frame);
      EXPECT_EQ(rt::read32(bench.cpu(), kFrames + 4), 0x31313131u);
      EXPECT_EQ(rt::read32(bench.cpu(), kFrames + 8), 0x30303030u);
    }
  }
}

TEST_P(KindBaseHooksLockstep, ZoffiDeathSetsTheCostumesGroups) {
  for (const u32 costume : {0u, 1u, 2u, 3u, 4u, 0x7Fu, 0x80u, 0xFFu}) {
    const std::string what = fmt::format("costume {:#x}", costume);
    SCOPED_TRACE(what);
    rt::write8(bench.cpu(), kFighter + 0x619, u8(costume));
    check(kZoffiDeath, what, kGObj);
    EXPECT_EQ(calls(), costume <= 3 ? 4u : 1u);
  }
}

TEST_P(KindBaseHooksLockstep, DovrelIdleGuardOnItsFrame) {
  rt::Cpu& c = bench.cpu();
  for (const u8 shown : {u8(0), u8(1), u8(0x80), u8(0xFF)}) {
    const std::string what = fmt::format("group 2 shows {:#x}", shown);
    SCOPED_TRACE(what);
    rt::write8(c, kFighter + 0x5F8, shown);
    rt::write8(c, kFighter + 0x221B, 0x81);
    check(kIdleGuard, what, kGObj);
    EXPECT_EQ(calls(), shown == 0 ? 1u : 0u);
    if (shown == 0) {
      EXPECT_EQ(rt::read32(c, kFrames), 32u);
      EXPECT_EQ(rt::read32(c, kFrames + 4), 0x31313131u);
      EXPECT_EQ(logged(0, 12), 0x80149114u);
      EXPECT_EQ(rt::read8(c, kFighter + 0x221B), 0xB9);
    }
  }
}

TEST_P(KindBaseHooksLockstep, ObraskMotionFileForIdFifteen) {
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x803D3984, 0x80C0FFEE);
  EXPECT_EQ(check(kMotionFile, "id 15", 15), 0x80C0FFEEu);
}

// CR0 after the hooks whose last compare runs before a callee that leaves
// CR alone: the compares are signed, so a word with the sign bit set reads
// as less than 0.
struct SignedCompares : ft_state_test::FighterStateFixture {
  SignedCompares() {
    for (const char* unit : kUnits) f.register_unit(unit);
    f.set_u32(ft_state_test::kFighter + 0x1974, kItem);
  }
  u32 cr0_after(u32 addr, u32 r3, u32 r4 = 0) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[4] = r4;
    c.regs.cr = 0;
    run(addr, r3);
    return c.regs.cr >> 28;
  }
};

TEST_F(SignedCompares, HideAndDropSetCr0AsSignedCompares) {
  for (const Hooks& h : kHooks) {
    SCOPED_TRACE(h.kind);
    const struct {
      u32 value, cr0;
    } cases[] = {{0, 0x2}, {1, 0x4}, {0x7FFFFFFF, 0x4}, {0x80000000, 0x8}, {0xFFFFFFFF, 0x8}};
    for (const auto& k : cases) {
      SCOPED_TRACE(k.value);
      if (k.value != 0) {
        plant(h.hide, {kIsHeavy, kHide});
        answer(kIsHeavy, k.value);
        EXPECT_EQ(cr0_after(h.hide, ft_state_test::kGObj), k.cr0);
      }
      plant(h.drop, {kPose, kHide});
      EXPECT_EQ(cr0_after(h.drop, ft_state_test::kGObj, k.value), k.cr0);
    }
  }
}

TEST_F(SignedCompares, MotionFileComparesTheIdSigned) {
  f.set_u32(0x803D3984, 0x80C0FFEE);
  EXPECT_EQ(cr0_after(kMotionFile, 15), 0x2u);
  EXPECT_EQ(f.cpu().regs.gpr[0], 56u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80C0FFEEu);
  // Any other id keeps r0 as it came: 3 reads the word 12 bytes past the
  // table's base less 0x38.
  f.set_u32(0x803D3984 - 0x38 + 12, 0x80ABCDEF);
  for (const u32 id : {16u, 14u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(id);
    f.cpu().regs.gpr[0] = 3;
    const u32 expected = id == 16 ? 0x4 : 0x8;
    EXPECT_EQ(cr0_after(kMotionFile, id), expected);
    EXPECT_EQ(f.cpu().regs.gpr[0], 12u);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80ABCDEFu);
  }
}

}  // namespace
}  // namespace korv::game::ft_kind_base_hooks_lockstep_test
