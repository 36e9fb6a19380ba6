// Saxil's down and side specials in lockstep against guest code written
// from their steps, in both floating-point modes: the projectile's fused
// offset along the facing, its callbacks only when an item was made, its
// removal and the switches that keep it; the side special's catch armed
// per form, the pending release, the once-per-airborne-period lift, the
// reflector switched on, off and re-armed across situation changes.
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
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_saxil_down_side_lockstep();

namespace korv::game::ft_saxil_down_side_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000, kFramesLeft = kAnswers, kSpawned = kAnswers + 4;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kItem = 0x80A90000, kVictim = 0x80AA0000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kClear = 0x80146198, kRemove = 0x801461A8, kLwEnter = 0x801461F0, kAirLwEnter = 0x80146264;
constexpr u32 kLwAnim = 0x801462DC, kAirLwAnim = 0x80146338, kAirLwPhys = 0x801463BC, kLwToAir = 0x80146410;
constexpr u32 kAirLwToGround = 0x801464B0, kLwColl = 0x80146544, kAirLwColl = 0x8014656C;
constexpr u32 kCreate = 0x80146594;
constexpr u32 kSetFlags = 0x8014665C, kSEnter = 0x801466C4, kAirSEnter = 0x8014677C, kSAnim = 0x80146858;
constexpr u32 kAirSAnim = 0x801468EC, kSPhys = 0x80146988, kAirSPhys = 0x801469BC, kSToAir = 0x801469F0;
constexpr u32 kAirSToGround = 0x80146AD4, kSColl = 0x80146BB8, kAirSColl = 0x80146BE0, kReflect = 0x80146C08;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Answers through the pointer in r5, not in a register. z is NaN, so a caller that keeps or uses
// this z instead of storing its own shows it in the result.
void joint_point(rt::Cpu& c) {
  logged<0x8000B1CC, 3>(c);
  rt::write32(c, c.regs.gpr[5], bits(12.75f));
  rt::write32(c, c.regs.gpr[5] + 4, bits(-3.5f));
  rt::write32(c, c.regs.gpr[5] + 8, bits(kNaN));
}

// An answer of 0 plays the case where no item was made; the test picks it through the kSpawned
// cell.
void spawn_projectile(rt::Cpu& c) {
  logged<0x802C4A40, 2, 1, 4>(c);
  c.regs.gpr[3] = rt::read32(c, kSpawned);
}

// The reflect area switched on as the collision code does it: bit 0x10 set,
// bit 0x08 cleared, the callback stored.
void reflect_hit(rt::Cpu& c) {
  logged<0x8007B23C, 3>(c);
  // The complement is computed as an int, so the cast brings the result back to one byte: 0x18
  // becomes 0x10 and 0xE7 becomes 0xF7.
  rt::write8(c, kFighter + 0x2218, u8((rt::read8(c, kFighter + 0x2218) | 0x10) & ~0x08));
  rt::write32(c, kFighter + 0x21C8, c.regs.gpr[5]);
}

struct SaxilDownSideLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SaxilDownSideLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_saxil_down_side_lockstep());
    bench.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspeciallw");
    bench.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspecials");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x802C49E0, logged<0x802C49E0, 1>, rt::return_kind::none},
        {0x802C4A40, spawn_projectile, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x8007D494, logged<0x8007D494, 1, 2>, rt::return_kind::none},
        {0x8007CE94, logged<0x8007CE94, 1, 1>, rt::return_kind::none},
        {0x8007D5D4, logged<0x8007D5D4, 1>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x8007D468, logged<0x8007D468, 1>, rt::return_kind::none},
        {0x8008403C, logged<0x8008403C, 2>, rt::return_kind::none},
        {0x80082C74, logged<0x80082C74, 2>, rt::return_kind::none},
        {0x8000B1CC, joint_point, rt::return_kind::none},
        {0x8007E2F4, logged<0x8007E2F4, 2>, rt::return_kind::none},
        {0x8007E2FC, logged<0x8007E2FC, 1>, rt::return_kind::none},
        {0x8007E2D0, logged<0x8007E2D0, 5>, rt::return_kind::none},
        {0x800DE2A8, logged<0x800DE2A8, 2>, rt::return_kind::none},
        {0x80090780, logged<0x80090780, 1>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x80084EEC, logged<0x80084EEC, 1>, rt::return_kind::none},
        {0x8007AEF8, logged<0x8007AEF8, 1>, rt::return_kind::none},
        {0x8007B23C, reflect_hit, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data bases of the PowerPC embedded ABI. Guest code loads its float
    // constants relative to r2, which is why 0.0 and 1.0 are stored at negative offsets from
    // kSda2.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    // check() passes only kGObj, so the routines reach the fighter, and from it the attributes and
    // parts, through these links.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 0x1B0, 0x80C10000);
    set(kAttrs + 0x18, 2.75f);
    set(kAttrs + 0x78, 0.09f);
    set(kAttrs + 0x7C, 1.8f);
    set(kAttrs + 0x80, 1.0f / 3.0f);
    set(kAttrs + 0x84, 0.6f);
    field(0x2C, 1.0f);
    field(0x84, -1.7f);
    field(0x180, 0.013f);
    field(0x894, 17.625f);
    // Fills the fighter's variables with a nonzero pattern, so a store of zero can be told from no
    // store. A field that a test leaves unset therefore reads as 0xA5A5A5A5, not 0.
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    // Gives each register two different halves, for example 3.5 and -3.0 in f3, so an operation
    // that takes or overwrites the wrong half is visible.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void byte(u32 off, u8 v) { rt::write8(cpu(), kFighter + off, v); }
  // Clears the head of the call log first, so calls made for an earlier case don't count towards
  // this one. The text names the case when a check fails.
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(SaxilDownSideLockstep, ProjectileSpawnsAlongTheFacing) {
  for (const u32 request : {0u, 1u, 0x80000000u}) {
    for (const f32 facing : {1.0f, -1.0f, kNaN}) {
      for (const u32 spawned : {kItem, 0u}) {
        // 3e38 is close to the largest single, about 3.4e38, and NaN has to pass through the
        // arithmetic unchanged in kind.
        for (const f32 dx : {1.0f / 3.0f, 3e38f, kNaN}) {
          word(0x2200, request);
          // The field starts with an address other than kItem, so storing the new item, storing
          // null and leaving the field alone give three different results.
          word(0x222C, 0x80AB0000);
          field(0x2C, facing);
          set(kAttrs + 0x80, dx);
          rt::write32(cpu(), kSpawned, spawned);
          check(fmt::format("request {:#x} facing {} spawned {:#x} dx {}", request, facing, spawned, dx), kCreate);
        }
      }
    }
  }
}

TEST_P(SaxilDownSideLockstep, ProjectileEntriesRemovalAndSwitches) {
  for (const u32 item : {kItem, 0u}) {
    for (const u32 left : {0u, 1u}) {
      word(0x222C, item);
      rt::write32(cpu(), kFramesLeft, left);
      for (const u32 fn : {kClear, kRemove, kLwEnter, kAirLwEnter, kLwAnim, kAirLwAnim, kAirLwPhys, kLwToAir,
                           kAirLwToGround, kLwColl, kAirLwColl}) {
        // Set again for each routine, because one earlier in the list may have cleared the field
        // and would otherwise decide what the next one sees.
        word(0x222C, item);
        check(fmt::format("{:#x} item {:#x} frames left {}", fn, item, left), fn);
      }
    }
  }
}

TEST_P(SaxilDownSideLockstep, CatchIsArmedPerFormAndReleasedWhenAsked) {
  for (const u32 caught : {0u, kVictim}) {
    for (const u32 lifted : {0u, 1u, 0x80000000u}) {
      for (const u8 state_byte : {u8(0), u8(0xFF), u8(0x80)}) {
        // 0x18 holds just the two bits that reflect_hit changes and 0xE7 is its complement, so
        // changes to those bits and to their neighbours show up separately.
        for (const u8 reflect : {u8(0), u8(0xE7), u8(0x18)}) {
          word(0x1A58, caught);
          word(0x223C, lifted);
          byte(0x2340, state_byte);
          byte(0x2218, reflect);
          field(0x84, -1.7f);
          // The inputs are written once for all four routines; nothing is put back between them,
          // so their order is part of the case.
          for (const u32 fn : {kSEnter, kAirSEnter, kSToAir, kAirSToGround}) {
            check(fmt::format("{:#x} caught {:#x} lifted {:#x} state byte {:#x} reflect {:#x}", fn, caught, lifted,
                              state_byte, reflect),
                  fn);
          }
        }
      }
    }
  }
  for (const u32 release : {0u, 1u, 0x80000000u}) {
    for (const u32 caught : {0u, kVictim}) {
      for (const u32 left : {0u, 1u}) {
        for (const u32 fn : {kSAnim, kAirSAnim}) {
          word(0x2200, release);
          word(0x1A58, caught);
          rt::write32(cpu(), kFramesLeft, left);
          check(fmt::format("{:#x} release {:#x} caught {:#x} left {}", fn, release, caught, left), fn);
        }
      }
    }
  }
  for (const u8 flags : {u8(0), u8(0xFF), u8(0x02)}) {
    byte(0x221E, flags);
    // The second byte gets the complement of the first, 0xFD for 0x02, so mixing up the two bytes
    // cannot go unnoticed.
    byte(0x2222, u8(~flags));
    check(fmt::format("caught, flags {:#x}", flags), kSetFlags);
  }
  for (const u32 fn : {kSPhys, kAirSPhys, kSColl, kAirSColl, 0x8014639Cu}) check(fmt::format("{:#x}", fn), fn);
  for (const u32 fn : {0x80146394u, 0x80146398u, 0x80146980u, 0x80146984u, 0x80146CC8u})
    check(fmt::format("empty callback {:#x}", fn), fn);
}

TEST_P(SaxilDownSideLockstep, ReflectorSwitchesOnAndOff) {
  // 0xFFFFFFFF and 0x80000001 are negative as signed words, and the latter ends in the same byte
  // as 1, so a comparison on less than the whole word would confuse them.
  for (const u32 request : {0u, 1u, 2u, 3u, 0xFFFFFFFFu, 0x80000001u}) {
    for (const u8 state_byte : {u8(0), u8(0x80), u8(0x7F), u8(0xFF)}) {
      for (const u8 reflect : {u8(0), u8(0x18), u8(0xFF), u8(0xE7)}) {
        word(0x2204, request);
        byte(0x2340, state_byte);
        byte(0x2218, reflect);
        // reflect_hit replaces this with the callback from r5; if it is not called, the preset
        // stays in place.
        word(0x21C8, 0x80146CC8);
        check(fmt::format("request {:#x} state byte {:#x} reflect {:#x}", request, state_byte, reflect), kReflect);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SaxilDownSideLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_saxil_down_side_lockstep_test
