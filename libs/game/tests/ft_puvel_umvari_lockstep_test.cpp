// The copier's egg move in lockstep against guest code written from its
// steps, in both floating-point modes: the attribute accessors (the egg's
// launch speed against the facing over signed zeros, NaNs and overflow, the
// accessors through the kind data whatever r3 holds, the damage ratio's
// divide by zero), and the victim's capture callback (the facing flipped, the
// byte's two bits cleared apart, the calls in order), its empty held-state
// callbacks and the hand-over's bit.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

// The accessors and the victim's callbacks belong to two units, each with guest code of its own;
// the constructor loads both before it registers their ports.
const korv::testing::GuestCode& guest_code_ft_puvel_umvari_lockstep();
const korv::testing::GuestCode& guest_code_ft_puvel_umvari_victim_lockstep();

namespace korv::game::ft_puvel_umvari_lockstep_test {
namespace {

using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kKindData = 0x80A50000;
constexpr u32 kKindAttrs = 0x80A58000, kHat = 0x80A5C000, kOut = 0x80A6F000;
// The catcher's object works out at 0x80A88000 and has its own fighter record, so a write meant
// for the victim cannot land in the catcher's fields unnoticed.
constexpr u32 kCatcherGObj = 0x80A80000 + 0x8000, kCatcher = 0x80A90000;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Runs the port and the guest code of both units over one set of records: a fighter with its
// attribute block, the kind's block, the hat record and a separate catcher. Each check names a
// function and the arguments it starts with.
struct UmvariLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  UmvariLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_umvari_lockstep());
    bench.load(guest_code_ft_puvel_umvari_victim_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialumvari");
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelcaptureumvari");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8007DB58, logged<0x8007DB58, 1>, rt::return_kind::none},
        {0x8009750C, logged<0x8009750C, 1>, rt::return_kind::none},
        {0x800DD168, logged<0x800DD168, 1>, rt::return_kind::none},
        {0x800DB368, logged<0x800DB368, 2>, rt::return_kind::none},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8007D5D4, logged<0x8007D5D4, 1>, rt::return_kind::none},
        {0x8007E2F4, logged<0x8007E2F4, 2>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8007E2FC, logged<0x8007E2FC, 1>, rt::return_kind::none},
        {0x8007B62C, logged<0x8007B62C, 2>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    // Sets up the chain that the accessors without a fighter follow: slot to kind data, then
    // offset 4 to the attribute block.
    rt::write32(c, 0x804598C8, kKindData);
    rt::write32(c, kKindData + 4, kKindAttrs);
    rt::write32(c, 0x80459BC0, kHat);
    rt::write32(c, kHat + 0x0C, 0x80ABCDEF);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kCatcherGObj + 0x2C, kCatcher);
    rt::write32(c, kCatcher, kCatcherGObj);
    // The fighter's block is filled with positive values and the kind's with negative ones, so a
    // read from the wrong block shows at once. At 0x3B4 they are 0.5 + 8 / 8 = 1.5 and -1.25 - 8 /
    // 16 = -1.75.
    for (u32 off = 0x3AC; off <= 0x3E0; off += 4) {
      set(kAttrs + off, 0.5f + f32(off - 0x3AC) / 8.0f);
      set(kKindAttrs + off, -1.25f - f32(off - 0x3AC) / 16.0f);
    }
    // Must follow the loop, which also fills 0x3D4. That field is read as an integer, here with
    // its top bit set.
    rt::write32(c, kKindAttrs + 0x3D4, 0x80000007);
    set(kFighter + 0x2C, 1.0f);
    // A recognisable pattern in the output vector makes a component that was never written stand
    // out.
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kOut + 4 * i, 0xDEADBEEF);
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), puvel_lockstep::kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(UmvariLockstep, EggLaunchSpeedRunsAgainstTheFacing) {
  // The sign of zero matters because the facing is negated: +0.0 times a positive speed gives
  // -0.0, and -0.0 gives +0.0. With facing -1.0 and speed 2.5 the first component is 2.5 and the
  // second, which ignores the facing, is -2.5.
  for (const f32 facing : {1.0f, -1.0f, 0.0f, -0.0f, kNaN}) {
    for (const f32 speed : {2.5f, -2.5f, -0.0f, 3.0e38f, kNaN, kInf}) {
      set(kFighter + 0x2C, facing);
      set(kAttrs + 0x3AC, speed);
      set(kAttrs + 0x3B0, -speed);
      check(fmt::format("facing {} speed {}", facing, speed), 0x80109260, {kGObj, kOut});
    }
  }
}

TEST_P(UmvariLockstep, AccessorsReadTheirFields) {
  for (const f32 facing : {1.0f, -0.0f, kNaN}) {
    set(kFighter + 0x2C, facing);
    for (const u32 fn : {0x80109290u, 0x8010929Cu, 0x801092ACu, 0x801092BCu, 0x801092CCu})
      check(fmt::format("{:#x} facing {}", fn, facing), fn, {kGObj});
  }
  // The accessors through the kind data take no fighter: r3 is anything.
  for (const u32 r3 : {kGObj, 0u, 0xFFFFFFFFu}) {
    for (const u32 fn : {0x801092DCu, 0x801092F4u, 0x8010930Cu, 0x80109324u, 0x8010933Cu, 0x80109380u, 0x801093A0u})
      check(fmt::format("{:#x} r3 {:#x}", fn, r3), fn, {r3});
  }
  check("escape velocity", 0x80109354, {kOut});
  // In order, the pairs give infinity, NaN, infinity again from two negative signs, an inexact
  // quotient, a NaN passed through, and a quotient too large for single precision.
  for (const auto& [dividend, divisor] : {std::pair{3.0f, 0.0f}, std::pair{0.0f, 0.0f}, std::pair{-3.0f, -0.0f},
                                          std::pair{1.0f, 3.0f}, std::pair{kNaN, 2.0f}, std::pair{3.0e38f, 1.0e-38f}}) {
    set(kKindAttrs + 0x3E0, dividend);
    set(kKindAttrs + 0x3B4, divisor);
    check(fmt::format("ratio {} / {}", dividend, divisor), 0x80109380, {0});
  }
}

TEST_P(UmvariLockstep, CaptureTurnsTheVictimAgainstTheCatcher) {
  // Victim and catcher start each case with the same facing, so the flip has to change the
  // victim's field: 1.0 must become -1.0.
  for (const f32 facing : {1.0f, -1.0f, -0.0f, kNaN}) {
    // 0x05 and 0xFA are complements, so between them every bit of the byte is seen both set and
    // clear, which catches a bit cleared or kept by mistake.
    for (const u8 flags : {u8(0xFF), u8(0x05), u8(0x00), u8(0xFA), u8(0x84)}) {
      set(kCatcher + 0x2C, facing);
      set(kFighter + 0x2C, facing);
      rt::write8(cpu(), kFighter + 0x221B, flags);
      rt::write32(cpu(), kFighter + 0x21B0, 0);
      check(fmt::format("catcher facing {} flags {:#x}", facing, flags), 0x8010A930, {kGObj, kCatcherGObj});
    }
  }
  // The values form two pairs that differ only in bit 0x80: 0x00 with 0x80, and 0x7F with 0xFF.
  for (const u8 flags : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
    rt::write8(cpu(), kFighter + 0x221E, flags);
    check(fmt::format("hand-over flags {:#x}", flags), 0x8010AA2C, {kGObj});
  }
  // These entries lie four bytes apart, room for a single PowerPC instruction each, so there is
  // nothing in them but the return.
  for (const u32 fn : {0x8010AA1Cu, 0x8010AA20u, 0x8010AA24u, 0x8010AA28u})
    check(fmt::format("held state {:#x}", fn), fn, {kGObj});
}

// Each test runs once per mode, and the constructor passes the value on to set_fp_mode.
INSTANTIATE_TEST_SUITE_P(FpModes, UmvariLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_umvari_lockstep_test
