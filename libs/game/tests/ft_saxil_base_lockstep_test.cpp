// Saxil's base unit in lockstep against guest code written from its steps,
// in both floating-point modes: the load's 136-byte copy, flag bits and item
// registrations; the reload's copy and its scaling that a scale of exactly
// 1.0 skips; the death hook's five cleared words; the clean-ups' order; the
// full-charge flash's single-precision test; the knockback hooks' slots.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the ported hooks against the guest code that this function supplies, with the same
// memory, registers and logged callees for each check. The fixture fills memory with recognisable
// patterns, each test varies the few inputs that decide a branch, and check() then clears the call
// log and compares one routine. The hooks are started with the object pointer alone, so whatever
// else they need must be reachable from it.
const korv::testing::GuestCode& guest_code_ft_saxil_base_lockstep();

namespace korv::game::ft_saxil_base_lockstep_test {
namespace {

using puvel_lockstep::kLog;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kKindData = 0x80A30000, kTemplate = 0x80A31000;
constexpr u32 kBuffer = 0x80A32000, kItems = 0x80A33000, kParts = 0x80A40000;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kOnDeath = 0x80144DFC, kOnLoad = 0x80144E48, kOnDeath2 = 0x80144EE4, kOnTakeDamage = 0x80144F18;
constexpr u32 kFlash = 0x80144F58, kReload = 0x80144FB4, kKnockbackEnter = 0x80145018;
constexpr u32 kKnockbackExit = 0x8014505C;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct SaxilBaseLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SaxilBaseLockstep() {
    // The mode comes from the test parameter and is set before the code is loaded or any routine
    // runs.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_saxil_base_lockstep());
    bench.register_unit("vantor/ft/kinds/ftSaxil/ftsaxil");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80074A4C, logged<0x80074A4C, 3>, rt::return_kind::none},
        {0x8026B3F8, logged<0x8026B3F8, 2>, rt::return_kind::none},
        {0x801461A8, logged<0x801461A8, 1>, rt::return_kind::none},
        {0x80146E30, logged<0x80146E30, 1>, rt::return_kind::none},
        {0x80146ED0, logged<0x80146ED0, 1>, rt::return_kind::none},
        {0x800BFFD0, logged<0x800BFFD0, 3>, rt::return_kind::none},
        {0x800704F0, logged<0x800704F0, 2, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF8, 3.0f);
    // As a double this is 2^52 + 2^31, the usual constant for turning a signed word into floating
    // point. The word's sign bit is flipped and it is placed under 0x43300000, and then this is
    // subtracted: 4 becomes 0x80000004 and comes out as 4.0.
    rt::write64(c, kSda2 - 0x6FE0, 0x4330000080000000ull);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 4, kTemplate);
    rt::write32(c, kKindData + 0x48, kItems);
    rt::write32(c, kItems, 0x80A00000);
    rt::write32(c, kItems + 4, 0x80A00100);
    rt::write32(c, kFighter + 0x2D8, kBuffer);
    // The attribute pointer starts at a third block, neither template nor buffer, so a load that
    // fails to move it is noticed.
    rt::write32(c, kFighter + 0x2D4, 0x80A34000);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // bytes at and above 0x80 in the block and around it, so a short or long
    // copy shows
    for (u32 i = 0; i < 0x90; ++i) rt::write8(c, kTemplate + i, u8(0x80 + i));
    for (u32 i = 0; i < 0x90; ++i) rt::write8(c, kBuffer + i, 0x5A);
    for (u32 i = 0; i < 0x90; ++i) rt::write8(c, 0x80A34000 + i, 0x3C);
    set(kTemplate + 0x80, 1.5f);
    set(kTemplate + 0x84, -0.3f);
    set(kTemplate, 4.0f);
    // The filler makes both kinds of mistake visible: a word that should have been cleared, and a
    // neighbour that should have been left alone.
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    // The two halves of each register differ from one another and from the other registers, so a
    // disturbed or swapped half can be told apart.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn) {
    // Emptying the log keeps calls from an earlier check out of this one.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(SaxilBaseLockstep, LoadCopiesMarksAndRegisters) {
  // The values cover no bits, all bits but the one being set, and that bit alone. ORing 0x08 gives
  // 0x08, 0xFF and 0x08, so a plain store or a toggle would show.
  for (const u8 parts : {u8(0), u8(0xF7), u8(0x08)}) {
    for (const u8 flags : {u8(0), u8(0xDF), u8(0x20)}) {
      rt::write8(cpu(), kParts + 0x18, parts);
      rt::write8(cpu(), kFighter + 0x2221, flags);
      // Load replaces this pointer, so it is put back for each combination.
      rt::write32(cpu(), kFighter + 0x2D4, 0x80A34000);
      check(fmt::format("parts byte {:#x} flags {:#x}", parts, flags), kOnLoad);
    }
  }
}

TEST_P(SaxilBaseLockstep, ReloadScalesTheOffsetsUnlessTheScaleIsOne) {
  // 1.0000001 is the next single above 1.0 and must still be scaled, so a comparison with a
  // tolerance would fail. NaN equals nothing, so it also takes the scaling path.
  for (const f32 scale : {1.0f, 2.0f, 0.7f, kNaN, -1.0f, 1.0000001f, 0.0f}) {
    // 3e38 times 2.0 is too large for a single, which brings the overflow to infinity into the
    // comparison.
    for (const f32 x : {1.5f, kNaN, 3e38f}) {
      set(kTemplate + 0x80, x);
      set(kFighter + 0x38, scale);
      check(fmt::format("scale {} x {}", scale, x), kReload);
    }
  }
}

TEST_P(SaxilBaseLockstep, DeathCleanUpsFlashAndKnockback) {
  check("death", kOnDeath);
  check("KO clean-up", kOnDeath2);
  check("interrupt clean-up", kOnTakeDamage);
  // 0xFFFFFFFC is -4 as a signed word and matches the full charge of -4.0, while read as unsigned
  // it would be 4294967292.
  for (const u32 charge : {4u, 3u, 0u, 0x80000004u, 0xFFFFFFFCu}) {
    // 4.5 must not match a charge of 4, which it would if the full charge were cut to an integer.
    // NaN matches no charge at all, and 0.0 matches the charge of zero.
    for (const f32 full : {4.0f, 4.5f, -4.0f, kNaN, 0.0f}) {
      rt::write32(cpu(), kFighter + 0x2234, charge);
      set(kBuffer, full);
      // The flash reads the full charge through this pointer, so it has to point to the block that
      // was just written.
      rt::write32(cpu(), kFighter + 0x2D4, kBuffer);
      check(fmt::format("charge {:#x} full {}", charge, full), kFlash);
    }
  }
  check("knockback enter", kKnockbackEnter);
  check("knockback exit", kKnockbackExit);
  for (const u32 fn : {0x80144EE0u, 0x80144F4Cu, 0x80144F50u, 0x80144F54u})
    check(fmt::format("item hook {:#x}", fn), fn);
}

// Each test above runs once per mode, so a difference that appears in just one floating-point mode
// is still caught.
INSTANTIATE_TEST_SUITE_P(FpModes, SaxilBaseLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_saxil_base_lockstep_test
