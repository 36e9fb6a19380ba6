// The copier's charged ball in lockstep against guest code written from its
// steps, in both floating-point modes: the button callbacks' separate
// state-change and removal sites, the loop animation's signed counters, its
// single-precision charge test over NaN and rounding and its ball spawn
// before the full-charge effect, the clean-ups' two effect teardowns, the
// fire's angle, unsigned charge and recoil products, and the charging
// sounds' thresholds.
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

const korv::testing::GuestCode& guest_code_ft_puvel_charged_ball_lockstep();

namespace korv::game::ft_puvel_charged_ball_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000, kRolled = kAnswers, kSpawned = kAnswers + 4;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kBall = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kKoCleanUp = 0x8010709C, kInterruptCleanUp = 0x80107130, kFire = 0x801071FC;
constexpr u32 kChargingSound = 0x80107410, kLoopAnim = 0x80107884;
constexpr u32 kLoopIasa = 0x80108044, kLoopFullIasa = 0x801081F8, kAirLoopIasa = 0x801083A0;
constexpr u32 kAirLoopFullIasa = 0x80108504;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The joint's point: logged with the offset it was handed, and a position
// written that a dropped store of z would keep.
void joint_point(rt::Cpu& c) {
  logged<0x8000B1CC, 3, 0, 4>(c);
  rt::write32(c, c.regs.gpr[5], bits(12.75f));
  rt::write32(c, c.regs.gpr[5] + 4, bits(-3.5f));
  rt::write32(c, c.regs.gpr[5] + 8, bits(kNaN));
}

struct ChargedBallLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  // GoogleTest builds a new fixture for each test and parameter, so this map gathers over the
  // checks of one test in one mode and then starts empty again.
  std::map<u32, u64> checked;
  ChargedBallLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_charged_ball_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialsaxil");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8009917C, answers_r3<0x8009917C, 1, kRolled>, rt::return_kind::r3},
        {0x802C573C, logged<0x802C573C, 1>, rt::return_kind::none},
        {0x8005B880, logged<0x8005B880, 1>, rt::return_kind::none},
        {0x800BFFAC, logged<0x800BFFAC, 1>, rt::return_kind::none},
        {0x8000B1CC, joint_point, rt::return_kind::none},
        {0x802C5000, answers_r3<0x802C5000, 4, kSpawned>, rt::return_kind::r3},
        {0x802C53F0, logged_then_stores<0x802C53F0, 2, 3, kFighter + 0x1974, 0x12345678>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x80088510, logged<0x80088510, 4>, rt::return_kind::none},
        {0x8007EBAC, logged<0x8007EBAC, 3>, rt::return_kind::none},
        {0x8005FDDC, logged<0x8005FDDC, 3, 0, 5>, rt::return_kind::none},
        {0x800BFFD0, logged<0x800BFFD0, 3>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF8, 2.0f);
    // This is single-precision pi by its bit pattern, the launch angle when the fighter does not
    // face 1.0. The next word is 0.0001 in single precision, the level stored after the first
    // charging sound.
    rt::write32(c, kSda2 - 0x6FF4, 0x40490FDB);
    rt::write32(c, kSda2 - 0x6FF0, 0x38D1B717);
    set(kSda2 - 0x6FEC, 0.25f);
    set(kSda2 - 0x6FE8, 0.5f);
    set(kSda2 - 0x6FE4, 0.75f);
    // PowerPC code turns an integer into a double by placing it under the high word 0x43300000 and
    // subtracting a bias. The signed form flips the top bit first: 3 becomes 0x80000003, and
    // taking away 2^52 + 2^31 leaves 3.0. The unsigned form uses the next constant, 2^52 alone.
    rt::write64(c, kSda2 - 0x6FE0, 0x4330000080000000ull);
    rt::write64(c, kSda2 - 0x6FD8, 0x4330000000000000ull);
    for (u32 k = 0; k < 3; ++k) set(0x803B7570 + 4 * k, 1.25f - f32(k));
    for (u32 k = 0; k < 4; ++k) rt::write32(c, 0x803CB828 + 4 * k, 0x80031000 + k);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts, 0x80C00000);
    // Joint entries are 16 bytes apart, so 0x270 is entry 39, the joint where the ball is held;
    // entry 0 serves the full-charge effect.
    rt::write32(c, kParts + 0x270, 0x80C10000);
    set(kAttrs + 0x384, 4.0f);
    set(kAttrs + 0x388, 1.0f / 3.0f);
    set(kAttrs + 0x38C, 0.7f);
    rt::write32(c, kAttrs + 0x390, 5);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x80, 4.5f);
    set(kFighter + 0xEC, 5.5f);
    set(kFighter + 0x894, 17.625f);
    // The charged ball's own words start as a pattern that is neither zero nor a small count, so a
    // clear or store that one side leaves out remains visible.
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    // Both halves of each register get their own value, so a routine that reads a register it
    // never set gives a result that depends on which one it was.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void check(const std::string& what, u32 fn) {
    // Clearing the log's first word lets each case start without the calls of the one before.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(ChargedBallLockstep, ButtonsUseTheirOwnSites) {
  // The last value has every bit set except 0x80000000, 0x200 and 0x100, so no button test may
  // match it.
  const u32 presses[] = {0, 0x100, 0x200, 0x300, 0x80000000, 0x80000100, 0x80000200, 0x7FFFFCFF};
  for (const u32 fn : {kLoopIasa, kLoopFullIasa, kAirLoopIasa, kAirLoopFullIasa}) {
    for (const u32 pressed : presses) {
      for (const u32 delay : {0u, 3u, 0xFFFFFFFFu, 0x80000000u}) {
        // The reply 0x80000000 is nonzero but negative, with a low byte of zero, so it parts a
        // test against zero from a test for a positive number or for one byte.
        for (const u32 rolled : {0u, 0x80000000u}) {
          for (const u32 ball : {kBall, 0u}) {
            word(0x668, pressed);
            word(0x234C, delay);
            word(0x22C4, ball);
            rt::write32(cpu(), kRolled, rolled);
            check(fmt::format("{:#x} pressed {:#x} delay {:#x} rolled {:#x} ball {:#x}", fn, pressed, delay, rolled,
                              ball),
                  fn);
          }
        }
      }
    }
  }
}

TEST_P(ChargedBallLockstep, LoopCountsAndSpawnsTheBallBeforeTheEffect) {
  // A delay of 1 runs out in this call and lets charging begin, 5 merely drops to 4, and
  // 0x80000000 wraps to 0x7FFFFFFF and goes on waiting.
  for (const u32 delay : {1u, 5u, 0x80000000u}) {
    for (const u32 steps : {4u, 5u, 0x7FFFFFFFu}) {
      // With five steps to a level, a charge of 3 can rise to 4 and 0x7FFFFFFF can wrap to
      // 0x80000000. As a signed number 0x80000004 is -2147483644, which rounds to -2147483648.0 in
      // single precision.
      for (const u32 charge : {3u, 4u, 0x80000004u, 0x7FFFFFFFu}) {
        for (const f32 full : {4.0f, 4.5f, kNaN, -2147483648.0f, 5.0f}) {
          for (const u32 ball : {0u, kBall}) {
            for (const u32 done : {0u, 1u}) {
              word(0x234C, delay);
              word(0x2344, steps);
              word(0x22C8, charge);
              word(0x2348, done);
              word(0x22C4, ball);
              word(0x220C, 1);
              word(0x2208, 0);
              // When a ball is already held the spawn would answer 0, so a spawn made by mistake
              // would wipe the ball word instead of passing unnoticed.
              rt::write32(cpu(), kSpawned, ball ? 0 : kBall);
              set(kAttrs + 0x384, full);
              check(fmt::format("delay {:#x} steps {:#x} charge {:#x} full {} ball {:#x} done {}", delay, steps, charge,
                                full, ball, done),
                    kLoopAnim);
            }
          }
        }
      }
    }
  }
}

TEST_P(ChargedBallLockstep, CleanUpsTearDownTwice) {
  for (const u32 fn : {kKoCleanUp, kInterruptCleanUp}) {
    // The interrupt clean-up keeps a charge that equals the full one. The pairs 3 and 3.0, 4 and
    // 4.0, 0 and 0.0, and 0x80000004 and -2147483648.0 reach that branch, while NaN equals
    // nothing.
    for (const u32 charge : {0u, 3u, 4u, 0x80000004u}) {
      for (const f32 full : {3.0f, 4.0f, kNaN, -2147483648.0f, 0.0f}) {
        for (const u32 ball : {kBall, 0u}) {
          word(0x22C8, charge);
          word(0x22C4, ball);
          set(kAttrs + 0x384, full);
          check(fmt::format("{:#x} charge {:#x} full {} ball {:#x}", fn, charge, full, ball), fn);
        }
      }
    }
  }
}

TEST_P(ChargedBallLockstep, FireAimsChargesAndRecoils) {
  for (const u32 trigger : {1u, 2u}) {
    for (const f32 facing : {1.0f, -1.0f, 0.5f, kNaN, -0.0f}) {
      for (const u32 state : {504u, 509u, 501u}) {
        for (const u32 airborne : {0u, 1u, 2u}) {
          // Read as unsigned, 0xFFFFFFFF is over four billion; read as signed it is -1. 0x01000001
          // is 16777217, which single precision cannot hold and rounds to 16777216.
          for (const u32 charge : {3u, 0x80000000u, 0xFFFFFFFFu, 0x01000001u}) {
            for (const f32 full : {4.0f, 0.0f, -0.0f}) {
              word(0x2204, trigger);
              word(0x22C4, kBall);
              field(0x2C, facing);
              word(0x10, state);
              word(0xE0, airborne);
              word(0x22C8, charge);
              word(0x1974, 0x80AB0000);
              field(0x80, 4.5f);
              field(0xEC, 5.5f);
              set(kAttrs + 0x384, full);
              check(fmt::format("trigger {} facing {} state {} airborne {} charge {:#x} full {}", trigger, facing,
                                state, airborne, charge, full),
                    kFire);
            }
          }
        }
      }
    }
  }
  word(0x2204, 1);
  word(0x22C4, 0);
  check("no ball", kFire);
}

TEST_P(ChargedBallLockstep, ChargingSoundsCrossTheirThresholds) {
  for (const u32 on : {0u, 1u}) {
    for (const u32 charge : {0u, 1u, 2u, 3u, 4u, 0x80000001u}) {
      // The levels lie on both sides of the quarters, with 0.25 exactly on one; zero of either
      // sign, a negative level and NaN all lead to the first sound.
      for (const f32 level : {0.0f, -0.0f, 0.3f, 0.6f, 0.8f, kNaN, -1.0f, 0.25f}) {
        for (const f32 full : {4.0f, 0.0f, kNaN, 3.0f}) {
          word(0x2208, on);
          word(0x22C8, charge);
          field(0x2350, level);
          set(kAttrs + 0x384, full);
          check(fmt::format("on {} charge {:#x} level {} full {}", on, charge, level, full), kChargingSound);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ChargedBallLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_charged_ball_lockstep_test
