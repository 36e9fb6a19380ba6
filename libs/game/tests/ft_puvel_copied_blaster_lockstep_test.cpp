// The copier's copied blaster in lockstep against guest code written from
// its steps, in both floating-point modes: the two register-level entries
// over every copy kind (the attribute word they leave unset outside the two
// kinds) and a blaster that cannot be made, the shot's mirrored angle and
// sound over odd facings, the start and loop states' changes with the one
// mode call after either branch of the loop, and the ends with the air
// end's value that the two kinds choose and the others leave unset.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_copied_blaster_lockstep();

namespace korv::game::ft_puvel_copied_blaster_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kMade = kAnswers + 4;
// Bases for r2 and r13; the constants are reached by negative offsets. For example, kSda2 - 0x6590
// is 0x804D9450, and the four words at 0x804D3DB8 start at kSda - 0x78E8.
constexpr u32 kSda2 = 0x804DF9E0, kSda = 0x804DB6A0;
constexpr u32 kBlaster = 0x80A50000;
constexpr u32 kShotFn = 0x800FDF30, kAccessory = 0x800FE0E0, kEnter = 0x800FE100, kAirEnter = 0x800FE240;
constexpr u32 kStartAnim = 0x800FE360, kLoopAnim = 0x800FE450, kEndAnim = 0x800FE5C8;
constexpr u32 kAirStartAnim = 0x800FE688, kAirLoopAnim = 0x800FE778, kAirEndAnim = 0x800FE928;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// 0, 21 and 23 are neighbours of 1 and 22, so a range test or a compare that is off by one gives a
// different result. 0x80000000 is negative when read as signed, which tells signed from unsigned
// compares.
const u32 kCopyKinds[] = {1, 22, 5, 0, 21, 23, 0x80000000u};

// Copies the bit pattern instead of converting the value, so NaN and the sign of -0.0 reach guest
// memory intact.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The joint position lands at an odd point, so that the shot's point shows.
void joint_position(rt::Cpu& c) {
  // Logging comes first, and the writes below still need r5 to hold the output pointer after it.
  logged<0x8000B1CC, 3, 0, 4>(c);
  rt::write32(c, c.regs.gpr[5], bits(-7.75f));
  // 3.0e38 is close to the largest finite f32, about 3.4e38, so adding a value of similar size to
  // it overflows to infinity.
  rt::write32(c, c.regs.gpr[5] + 4, bits(3.0e38f));
  rt::write32(c, c.regs.gpr[5] + 8, bits(kNaN));
}

// GoogleTest builds a new fixture for every test and parameter, so the memory set up here never
// carries over from one test to the next. Within a test the same bench and the same checked map
// serve all the checks.
struct CopiedBlasterLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CopiedBlasterLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_copied_blaster_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialquenti");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x80094818, logged<0x80094818, 2>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x80096900, logged<0x80096900, 4, 2>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x8000B1CC, joint_position, rt::return_kind::none},
        {0x803456A8, logged<0x803456A8, 1>, rt::return_kind::none},
        {0x80388220, logged<0x80388220, 3>, rt::return_kind::none},
        {0x802AE8A8, answers_r3<0x802AE8A8, 4, kMade>, rt::return_kind::r3},
        {0x802ADDD0, logged<0x802ADDD0, 2>, rt::return_kind::none},
        {0x802AE538, logged<0x802AE538, 1>, rt::return_kind::none},
        {0x802AE608, logged<0x802AE608, 1>, rt::return_kind::none},
        {0x802AE1D0, logged<0x802AE1D0, 1>, rt::return_kind::none},
        {0x8029C6A4, logged<0x8029C6A4, 3, 2, 4>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = kSda;
    // K0 and K1 come from the disc: odd values show a folded constant.
    set(kSda2 - 0x6590, 0.375f);
    set(kSda2 - 0x6580, 1.125f);
    rt::write32(c, kSda2 - 0x6540, 0x00000000);
    rt::write32(c, kSda2 - 0x653C, 0x3FB9999A);
    rt::write32(c, kSda2 - 0x6538, 0x40A08312);
    set(kSda2 - 0x6534, 1.0f);
    set(kSda2 - 0x6530, -1.0f);
    rt::write64(c, kSda2 - 0x6528, 0x400921FB54442D18ull);
    for (u32 i = 0; i < 4; ++i) rt::write32(c, 0x804D3DB8 + 4 * i, 0x3F000 + i);
    // The links run both ways: the object at +0x2C to the fighter, and the fighter's first word
    // back to the object. The checked functions receive only kGObj, so the fighter has to be
    // reachable from it.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 0x2C0, 0x80C00000);
    // Every word gets its own value, so a read from the wrong offset shows: 0x230 is 560, giving
    // 0.5 + 4.375 = 4.875, and 0x234 gives 4.90625. The four integer words below overwrite part of
    // this range and must come after the loop.
    for (u32 off = 0x230; off < 0x268; off += 4) set(kAttrs + off, 0.5f + f32(off) / 128.0f);
    rt::write32(c, kAttrs + 0x23C, 0x1234);
    rt::write32(c, kAttrs + 0x240, 0x80001111);
    rt::write32(c, kAttrs + 0x260, 0x5678);
    rt::write32(c, kAttrs + 0x264, 0x80002222);
    // A recognisable fill for 81 words, the last at 0x2340, so that a word the code leaves alone
    // can be told from one it clears. It covers 0x22DC, which is why the blaster pointer is stored
    // after it.
    for (u32 off = 0x2200; off < 0x2344; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    // Nonzero starting values, so that clearing any of these four floats is visible.
    for (u32 off : {0x80u, 0x84u, 0x88u, 0xECu}) set(kFighter + off, 4.5f);
    rt::write32(c, kFighter + 0x22DC, kBlaster);
    set(kFighter + 0x2C, 1.0f);
    answer(kMade, kBlaster);
    // What the callers leave in the registers the entries and the air end
    // read unset outside the two kinds.
    c.regs.gpr[28] = 0xC0DE0028;
    // Both halves of the register pair are set. The loop below does the same for f0 to f7 with
    // different halves, so f3 holds 3.5 and -3.0 and a mix-up of register or half shows.
    c.regs.fpr[31] = {2.5, 2.5};
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  // Zeroing the word at kLog before each run gives every check the same log start. The text in
  // what has to name all the loop inputs, since it is what identifies a failing combination.
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

// NaN fails every ordered compare, -0.0 equals zero but carries a sign bit, and 0.5 is positive
// without being 1. Together they separate a sign test, a compare with zero and a multiplication by
// the facing.
const f32 kFacings[] = {1.0f, -1.0f, kNaN, -0.0f, 0.5f};

TEST_P(CopiedBlasterLockstep, EntriesOverEveryCopyKindAndAFailedBlaster) {
  for (const u32 kind : kCopyKinds) {
    for (const u32 made : {kBlaster, 0u}) {
      for (const u32 fn : {kEnter, kAirEnter}) {
        word(0x2238, kind);
        answer(kMade, made);
        for (u32 off = 0x2200; off < 0x2344; off += 4) word(off, 0xA5A5A5A5);
        check(fmt::format("{:#x} kind {:#x} made {:#x}", fn, kind, made), fn);
      }
    }
  }
}

TEST_P(CopiedBlasterLockstep, ShotMirrorsTheAngleAndPicksTheSound) {
  for (const u32 kind : kCopyKinds) {
    // 0x80000000 is nonzero only in its top bit, so a test against zero and a test of the low bit
    // disagree on it.
    for (const u32 asked : {0u, 1u, 0x80000000u}) {
      for (const f32 facing : kFacings) {
        // The same angle goes to 0x230 and 0x254, which lie 0x24 apart, so the case holds
        // whichever of the two words the copy kind selects. 1.0e-30 disappears when added to a
        // value of ordinary size, while -0.0 shows whether a negation or an addition was used.
        for (const f32 angle : {0.75f, -0.0f, kNaN, 3.0e38f, 1.0e-30f}) {
          word(0x2238, kind);
          word(0x2208, asked);
          field(0x2C, facing);
          set(kAttrs + 0x230, angle);
          set(kAttrs + 0x254, angle);
          for (const u32 fn : {kShotFn, kAccessory})
            check(fmt::format("{:#x} kind {:#x} asked {:#x} facing {} angle {}", fn, kind, asked, facing, angle), fn);
        }
      }
    }
  }
}

TEST_P(CopiedBlasterLockstep, StartAndLoopStatesChangeAndCallTheModeOnce) {
  for (const u32 kind : kCopyKinds) {
    for (const u32 left : {0u, 1u}) {
      for (const u32 repeat : {0u, 1u, 2u}) {
        for (const u32 command : {0u, 1u, 2u}) {
          for (const u32 blaster : {kBlaster, 0u}) {
            for (const u32 fn : {kStartAnim, kLoopAnim, kAirStartAnim, kAirLoopAnim}) {
              word(0x2238, kind);
              answer(kFramesLeft, left);
              word(0x2340, repeat);
              word(0x220C, command);
              word(0x22DC, blaster);
              // This word follows command as well, so 0x2208 and 0x220C always hold equal values
              // here and are not varied independently.
              word(0x2208, command);
              check(fmt::format("{:#x} kind {:#x} left {} repeat {} command {} blaster {:#x}", fn, kind, left, repeat,
                                command, blaster),
                    fn);
            }
          }
        }
      }
    }
  }
}

TEST_P(CopiedBlasterLockstep, EndsPutTheBlasterAwayAndLandOrFall) {
  for (const u32 kind : kCopyKinds) {
    for (const u32 left : {0u, 1u}) {
      for (const u32 mode : {0u, 1u, 2u}) {
        for (const u32 blaster : {kBlaster, 0u}) {
          // 0.375 is also the value the constructor stores at r2 - 0x6590, so a compare with that
          // constant meets its equal case; the others fall below it or, for NaN, are unordered.
          for (const f32 value : {0.375f, 0.0f, kNaN, -0.375f}) {
            for (const u32 fn : {kEndAnim, kAirEndAnim}) {
              word(0x2238, kind);
              answer(kFramesLeft, left);
              word(0x2204, mode);
              word(0x220C, mode);
              word(0x22DC, blaster);
              set(kAttrs + 0x238, value);
              set(kAttrs + 0x25C, value);
              // f31 gets the value that both attribute words hold, so the air end sees each of the
              // four values even when it reads the register without setting it first. This
              // replaces the constructor's 2.5.
              cpu().regs.fpr[31] = {f64(value), f64(value)};
              check(fmt::format("{:#x} kind {:#x} left {} mode {} blaster {:#x} value {}", fn, kind, left, mode,
                                blaster, value),
                    fn);
            }
          }
        }
      }
    }
  }
}

// The parameter goes straight to set_fp_mode, so each of the four tests runs once per mode.
INSTANTIATE_TEST_SUITE_P(FpModes, CopiedBlasterLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_copied_blaster_lockstep_test
