// Saxil's neutral special in lockstep against guest code written from its
// steps, in both floating-point modes: the start animation's shot change
// before its loop change, the input callbacks' cancel site before their one
// shot site, the loop's signed counters, its single-precision full-charge
// test and its ball spawn before the full-charge effect, the clean-ups'
// conditional effect teardown, the release's angle, unsigned charge and
// recoil products, the charge sounds' quarter marks and the forward-throw
// shot's aim and truncated full charge.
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

const korv::testing::GuestCode& guest_code_ft_saxil_neutral_lockstep();

namespace korv::game::ft_saxil_neutral_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::arc_tangent;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000, kRolled = kAnswers, kSpawned = kAnswers + 4, kFramesLeft = kAnswers + 8;
constexpr u32 kGround = kAnswers + 12, kOut = 0x80A60000;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kBall = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kKoCleanUp = 0x80146E30, kHitCleanUp = 0x80146ED0, kRelease = 0x80146FA8, kSounds = 0x801471C8;
constexpr u32 kStartAnim = 0x801474C0, kLoopAnim = 0x8014764C, kAirStartAnim = 0x80147954;
constexpr u32 kLoopIasa = 0x80147E34, kLoopFullIasa = 0x8014800C, kAirLoopIasa = 0x801481D8;
constexpr u32 kAirLoopFullIasa = 0x80148354, kShoot = 0x80148B78;
constexpr u32 kChargeLevel = 0x80146CCC, kRemoveQuery = 0x80146D24, kCancelQuery = 0x80146D74, kSetNull = 0x80146DC8;
constexpr u32 kEnter = 0x80147320, kAirEnter = 0x801473F4, kLoopFullAnim = 0x80147850, kCancelAnim = 0x80147880;
constexpr u32 kEndAnim = 0x80147910, kAirLoopAnim = 0x80147AEC, kAirLoopFullAnim = 0x80147CF0;
constexpr u32 kAirCancelAnim = 0x80147D20, kAirEndAnim = 0x80147DB0;
constexpr u32 kColls[] = {0x80148600, 0x8014868C, 0x80148718, 0x801487A4, 0x80148830,
                          0x801488BC, 0x80148948, 0x801489D4, 0x80148A60, 0x80148AEC};
// These are offsets into the fighter, for use with word(); kBall_ is where the ball pointer lives,
// while kBall is the pointer value stored there.
constexpr u32 kBall_ = 0x2230, kCharge = 0x2234, kGlow = 0x2238;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The joint's point: logged with the offset it was handed, and a position
// written that a dropped store of z would keep; the second joint of the
// shot answers another point.
void joint_point(rt::Cpu& c) {
  // The offset in r4 can be null, and only a non-null one is logged together with the registers.
  if (c.regs.gpr[4] != 0) {
    logged<0x8000B1CC, 3, 0, 4>(c);
  } else {
    logged<0x8000B1CC, 3>(c);
  }
  // The joint at 0x80C20000 gets a point of its own. The two points differ by 9.65 in x and -10.8
  // in y, so swapped coordinates or a reversed subtraction change the resulting angle.
  const bool hand = c.regs.gpr[3] != 0x80C20000;
  rt::write32(c, c.regs.gpr[5], bits(hand ? 12.75f : 3.1f));
  rt::write32(c, c.regs.gpr[5] + 4, bits(hand ? -3.5f : 7.3f));
  rt::write32(c, c.regs.gpr[5] + 8, bits(kNaN));
}

struct SaxilNeutralLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SaxilNeutralLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_saxil_neutral_lockstep());
    bench.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspecialn");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8009917C, answers_r3<0x8009917C, 1, kRolled>, rt::return_kind::r3},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x802C573C, logged<0x802C573C, 1>, rt::return_kind::none},
        {0x8005B880, logged<0x8005B880, 1>, rt::return_kind::none},
        {0x800BFFAC, logged<0x800BFFAC, 1>, rt::return_kind::none},
        {0x8000B1CC, joint_point, rt::return_kind::none},
        {0x802C5000, answers_r3<0x802C5000, 4, kSpawned>, rt::return_kind::r3},
        {0x802C53F0, logged_then_stores<0x802C53F0, 2, 3, kFighter + 0x1974, 0x12345678>, rt::return_kind::none},
        {0x802C519C, logged<0x802C519C, 4, 2, 4>, rt::return_kind::none},
        {0x80022C30, arc_tangent, rt::return_kind::f1},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x80088510, logged<0x80088510, 4>, rt::return_kind::none},
        {0x8007EBAC, logged<0x8007EBAC, 3>, rt::return_kind::none},
        {0x8005FDDC, logged<0x8005FDDC, 3, 0, 5>, rt::return_kind::none},
        {0x800BFFD0, logged<0x800BFFD0, 3>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x8007D5D4, logged<0x8007D5D4, 1>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x80096900, logged<0x80096900, 4, 2>, rt::return_kind::none},
        {0x80082708, answers_r3<0x80082708, 1, kGround>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kGround>, rt::return_kind::r3},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x80084EEC, logged<0x80084EEC, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF8, 2.0f);
    rt::write32(c, kSda2 - 0x6FF4, 0x40490FDB);
    rt::write32(c, kSda2 - 0x6FF0, 0x38D1B717);
    set(kSda2 - 0x6FEC, 0.25f);
    set(kSda2 - 0x6FE8, 0.5f);
    set(kSda2 - 0x6FE4, 0.75f);
    // Bias constants of the usual PowerPC integer-to-float conversion: the integer becomes the low
    // word of a double whose high word is 0x43300000, and the bias is subtracted. The first, 2^52
    // + 2^31, goes with signed integers whose top bit was flipped; the second, 2^52, goes with
    // unsigned ones.
    rt::write64(c, kSda2 - 0x6FE0, 0x4330000080000000ull);
    rt::write64(c, kSda2 - 0x6FD8, 0x4330000000000000ull);
    set(kSda2 - 0x6FD0, 7.0f);
    set(kSda2 - 0x6FCC, 0.5f);
    // Four different ids, so the logged argument tells which table entry the charge sound took.
    for (u32 k = 0; k < 4; ++k) rt::write32(c, 0x803D0F90 + 4 * k, 0x80031000 + k);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 4, 16);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts, 0x80C00000);
    rt::write32(c, kParts + 0x230, 0x80C10000);
    // joint_point recognises this pointer and answers with its second point; the joints at +0 and
    // +0x230 share the first.
    rt::write32(c, kParts + 0x200, 0x80C20000);
    set(kAttrs + 0x00, 4.0f);
    set(kAttrs + 0x04, 1.0f / 3.0f);
    set(kAttrs + 0x08, 0.7f);
    // These two attributes are integers among floats: a step length of 5 and a delay of 9. The
    // loop tests place their step counter around that 5.
    rt::write32(c, kAttrs + 0x0C, 5);
    rt::write32(c, kAttrs + 0x10, 9);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x80, 4.5f);
    set(kFighter + 0xEC, 5.5f);
    set(kFighter + 0x894, 17.625f);
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  // The object defaults to the linked fighter; passing 0 runs a routine's null path.
  void check(const std::string& what, u32 fn, u32 gobj = kGObj) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {gobj});
  }
  // Queries take two output pointers besides the object. Both words are reset to a pattern first,
  // so a query that leaves early without writing differs from one that writes 0.
  u32 check_query(const std::string& what, u32 fn, u32 gobj) {
    rt::write32(cpu(), kLog, 0);
    rt::write32(cpu(), kOut, 0x5A5A5A5A);
    rt::write32(cpu(), kOut + 4, 0x5A5A5A5A);
    return testing::expect_clean_check(bench, checked, what, fn, {gobj, kOut, kOut + 4});
  }
};

TEST_P(SaxilNeutralLockstep, InputsCancelBeforeTheirOneShotSite) {
  // 0x80000100 and 0x80000200 press cancel and shoot together, which shows the order in which they
  // are tested. 0x7FFFFCFF is the complement of 0x80000300: it sets every bit except the three
  // that the other entries use, so nothing should react to it.
  const u32 presses[] = {0, 0x100, 0x200, 0x300, 0x80000000, 0x80000100, 0x80000200, 0x7FFFFCFF};
  for (const u32 fn : {kLoopIasa, kLoopFullIasa, kAirLoopIasa, kAirLoopFullIasa}) {
    for (const u32 pressed : presses) {
      // The last two delays are negative as signed words, so a test for zero, a signed comparison
      // and an unsigned one part ways here.
      for (const u32 delay : {0u, 1u, 3u, 0xFFFFFFFFu, 0x80000000u}) {
        for (const u32 rolled : {0u, 0x80000000u}) {
          for (const u32 ball : {kBall, 0u}) {
            for (const u32 glow : {0u, 0x80u}) {
              // Written in the innermost loop because a cancel clears the ball field, and the next
              // case must not start without its ball.
              word(0x668, pressed);
              word(0x234C, delay);
              word(kBall_, ball);
              word(kGlow, glow);
              rt::write32(cpu(), kRolled, rolled);
              check(fmt::format("{:#x} pressed {:#x} delay {:#x} rolled {:#x} ball {:#x} glow {:#x}", fn, pressed,
                                delay, rolled, ball, glow),
                    fn);
            }
          }
        }
      }
    }
  }
}

TEST_P(SaxilNeutralLockstep, StartGoesToTheShotBeforeTheLoop) {
  for (const u32 fn : {kStartAnim, kAirStartAnim}) {
    for (const u32 left : {0u, 1u}) {
      for (const u32 at_start : {0u, 1u, 2u}) {
        for (const u32 charge : {0u, 4u, 0x80000004u}) {
          // The last value pairs with charge 0x80000004, which is -2147483644 as a signed word.
          // Singles near 2^31 are at least 128 apart, so the charge rounds to -2147483648 and
          // counts as full; a comparison in double precision would find them 4 apart. 4.5 is never
          // met by a charge of 4, and NaN compares as neither equal nor ordered.
          for (const f32 full : {4.0f, 4.5f, kNaN, -2147483648.0f}) {
            // 0x101 ends in the byte 1 but is not 1, so it separates a whole-word comparison from
            // one on the low byte.
            for (const u32 request : {1u, 0u, 0x101u}) {
              for (const u32 ball : {0u, kBall}) {
                for (const u32 spawned : {kBall, 0u}) {
                  word(0x2340, at_start);
                  word(kCharge, charge);
                  word(0x220C, request);
                  word(kBall_, ball);
                  rt::write32(cpu(), kFramesLeft, left);
                  rt::write32(cpu(), kSpawned, spawned);
                  set(kAttrs, full);
                  check(fmt::format("{:#x} left {} at start {} charge {:#x} full {} request {:#x} ball {:#x} "
                                    "spawned {:#x}",
                                    fn, left, at_start, charge, full, request, ball, spawned),
                        fn);
                }
              }
            }
          }
        }
      }
    }
  }
}

TEST_P(SaxilNeutralLockstep, LoopCountsAndSpawnsTheBallBeforeTheEffect) {
  for (const u32 delay : {0u, 1u, 2u, 0x80000000u}) {
    // With the step length of 5, these lie just below it, on it, and at the largest signed value,
    // which turns negative when one is added.
    for (const u32 steps : {4u, 5u, 0x7FFFFFFFu}) {
      for (const u32 charge : {3u, 4u, 0x80000004u, 0x7FFFFFFFu}) {
        // The charge can rise by one before it is compared: 3 becomes 4 and meets 4.0, and 4
        // becomes 5 and meets 4.5 and 5.0. The same values without a step cover the cases just
        // short of full.
        for (const f32 full : {4.0f, 4.5f, kNaN, -2147483648.0f, 5.0f}) {
          for (const u32 ball : {0u, kBall}) {
            for (const u32 done : {0u, 1u}) {
              word(0x234C, delay);
              word(0x2344, steps);
              word(kCharge, charge);
              word(0x2348, done);
              word(kBall_, ball);
              word(0x220C, 1);
              word(0x2208, 0);
              // The answer is the reverse of the ball field: when a ball is already held the spawn
              // would answer 0, so an unwanted second spawn would wipe the pointer and show.
              rt::write32(cpu(), kSpawned, ball ? 0 : kBall);
              set(kAttrs, full);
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

// The two clean-ups part at full charge: after a hit a charge that has reached the full value is
// kept, while after a KO it goes back to 0. Charge 4 against 4.0 and 3 against 4.0 fall on either
// side of that test.
TEST_P(SaxilNeutralLockstep, CleanUpsKeepOrEndTheCharge) {
  for (const u32 fn : {kKoCleanUp, kHitCleanUp}) {
    for (const u32 charge : {0u, 3u, 4u, 0x80000004u}) {
      for (const f32 full : {3.0f, 4.0f, kNaN, -2147483648.0f, 0.0f}) {
        for (const u32 ball : {kBall, 0u}) {
          for (const u32 glow : {0u, 1u, 0x80000000u}) {
            word(kCharge, charge);
            word(kBall_, ball);
            word(kGlow, glow);
            set(kAttrs, full);
            check(fmt::format("{:#x} charge {:#x} full {} ball {:#x} glow {:#x}", fn, charge, full, ball, glow), fn);
          }
        }
      }
    }
    check(fmt::format("{:#x} without a fighter", fn), fn, 0);
  }
}

TEST_P(SaxilNeutralLockstep, ReleaseAimsChargesAndRecoils) {
  // A release turns the trigger from 1 to 2, so 2 stands for one already done, and 0x80000001
  // shares only its low bits with 1.
  for (const u32 trigger : {1u, 2u, 0x80000001u}) {
    for (const f32 facing : {1.0f, -1.0f, 0.5f, kNaN, -0.0f}) {
      // 345 and 350 are the ground and air shot states; 342, the charging loop, is the contrast.
      for (const u32 state : {345u, 350u, 342u}) {
        for (const u32 airborne : {0u, 1u, 2u}) {
          // 0x80000000 and 0xFFFFFFFF come out large and positive if converted as unsigned, but
          // negative if signed. 0x01000001 is 2^24 + 1, one more than a single can hold exactly at
          // that size, so it exposes where the rounding happens.
          for (const u32 charge : {3u, 0x80000000u, 0xFFFFFFFFu, 0x01000001u}) {
            for (const f32 full : {4.0f, 0.0f, -0.0f}) {
              for (const u32 glow : {0u, 2u}) {
                word(0x2204, trigger);
                word(kBall_, kBall);
                word(kGlow, glow);
                field(0x2C, facing);
                word(0x10, state);
                word(0xE0, airborne);
                word(kCharge, charge);
                word(0x1974, 0x80AB0000);
                // Recoil changes the speeds, so both are reset; otherwise results would build up
                // from case to case.
                field(0x80, 4.5f);
                field(0xEC, 5.5f);
                set(kAttrs, full);
                check(fmt::format("trigger {:#x} facing {} state {} airborne {} charge {:#x} full {} glow {}", trigger,
                                  facing, state, airborne, charge, full, glow),
                      kRelease);
              }
            }
          }
        }
      }
    }
  }
  // The trigger is set but there is no ball to let go; the other fields keep what the last case
  // left.
  word(0x2204, 1);
  word(kBall_, 0);
  check("no ball", kRelease);
}

TEST_P(SaxilNeutralLockstep, ChargeSoundsCrossTheirQuarterMarks) {
  for (const u32 on : {0u, 1u}) {
    for (const u32 charge : {0u, 1u, 2u, 3u, 4u, 0x80000001u}) {
      // With a full charge of 4, charges 1, 2 and 3 give exactly 0.25, 0.5 and 0.75. The stored
      // levels lie on two of those marks, just past each of them, at zero of either sign and
      // outside the range, so both sides of each crossing are run.
      for (const f32 level : {0.0f, -0.0f, 0.3f, 0.6f, 0.8f, kNaN, -1.0f, 0.25f, 0.75f}) {
        for (const f32 full : {4.0f, 0.0f, kNaN, 3.0f}) {
          word(0x2208, on);
          word(kCharge, charge);
          field(0x2350, level);
          set(kAttrs, full);
          check(fmt::format("on {} charge {:#x} level {} full {}", on, charge, level, full), kSounds);
        }
      }
    }
  }
}

TEST_P(SaxilNeutralLockstep, ThrowShotAimsFromTheElbowToTheHand) {
  for (const u32 kind : {16u, 15u, 0x10000010u}) {
    for (const u32 request : {1u, 0u, 2u}) {
      // Conversion to an integer drops the fraction, so 4.75 gives 4 and -3.5 gives -3. 3e9 and
      // -3e9 exceed 32 bits, where the PowerPC conversion saturates to 0x7FFFFFFF and 0x80000000;
      // NaN also gives 0x80000000.
      for (const f32 full : {4.0f, 4.75f, -3.5f, kNaN, 3e9f, -3e9f}) {
        for (const f32 facing : {1.0f, -1.0f}) {
          rt::write32(cpu(), kFighter + 4, kind);
          word(0x220C, request);
          field(0x2C, facing);
          set(kAttrs, full);
          check(fmt::format("kind {:#x} request {} full {} facing {}", kind, request, full, facing), kShoot);
        }
      }
    }
  }
}

// The charge query hands back the charge and the truncated full charge through its pointers, and
// answers -1 when there is no ball or no fighter. The other two queries judge by state number and
// one flag bit.
TEST_P(SaxilNeutralLockstep, BallQueriesAnswerFromTheStateAndTheCharge) {
  for (const u32 gobj : {kGObj, 0u}) {
    for (const u32 ball : {kBall, 0u}) {
      for (const f32 full : {4.5f, kNaN, 3e9f, -0.5f}) {
        word(kBall_, ball);
        word(kCharge, 0x80000003);
        set(kAttrs, full);
        check_query(fmt::format("charge level gobj {:#x} ball {:#x} full {}", gobj, ball, full), kChargeLevel, gobj);
      }
    }
  }
  // 341 to 350 are this special's states, so 340 and 351 sit just outside. 0x80000155 has 341 in
  // its low bits but is negative, so the whole word has to be compared.
  for (const u32 state : {340u, 341u, 344u, 345u, 349u, 350u, 351u, 0xFFFFFFFFu, 0x80000155u}) {
    for (const u8 flags : {u8(0), u8(0x02), u8(0xFD), u8(0xFF)}) {
      word(0x10, state);
      rt::write8(cpu(), kFighter + 0x2071, flags);
      check_query(fmt::format("remove state {:#x} flags {:#x}", state, flags), kRemoveQuery, kGObj);
      check_query(fmt::format("cancel state {:#x} flags {:#x}", state, flags), kCancelQuery, kGObj);
    }
  }
  check_query("remove without a fighter", kRemoveQuery, 0);
  check_query("cancel without a fighter", kCancelQuery, 0);
  for (const u32 ball : {kBall, 0u}) {
    for (const u32 glow : {0u, 1u}) {
      word(kBall_, ball);
      word(kGlow, glow);
      check(fmt::format("ball ended, ball {:#x} glow {}", ball, glow), kSetNull);
    }
  }
  check("ball ended without a fighter", kSetNull, 0);
}

TEST_P(SaxilNeutralLockstep, EntriesKeepAChargeWithoutDelay) {
  for (const u32 fn : {kEnter, kAirEnter}) {
    for (const u32 charge : {0u, 5u, 0x80000000u}) {
      for (const u32 delay : {9u, 0x80000000u}) {
        // 1e-45f becomes the smallest positive single. The air entry halves the vertical speed,
        // and half of this value has no single of its own, so it rounds to 0.
        for (const f32 vy : {-1.7f, kNaN, 1e-45f}) {
          word(kCharge, charge);
          rt::write32(cpu(), kAttrs + 0x10, delay);
          field(0x84, vy);
          check(fmt::format("{:#x} charge {:#x} delay {:#x} vy {}", fn, charge, delay, vy), fn);
        }
      }
    }
  }
}

TEST_P(SaxilNeutralLockstep, FullCancelAndEndAnimations) {
  for (const f32 full : {4.5f, kNaN, 3e9f, -3e9f, -0.75f}) {
    set(kAttrs, full);
    check(fmt::format("full {}", full), kLoopFullAnim);
    check(fmt::format("air full {}", full), kAirLoopFullAnim);
  }
  for (const u32 left : {0u, 1u}) {
    rt::write32(cpu(), kFramesLeft, left);
    for (const u32 ball : {kBall, 0u}) {
      for (const u32 glow : {0u, 1u}) {
        word(kBall_, ball);
        word(kGlow, glow);
        check(fmt::format("cancel left {} ball {:#x} glow {}", left, ball, glow), kCancelAnim);
        check(fmt::format("air cancel left {} ball {:#x} glow {}", left, ball, glow), kAirCancelAnim);
      }
    }
    // The two zeros compare equal and so must take the same branch, while NaN is not equal to zero
    // and falls in with the nonzero values.
    for (const f32 fall : {0.0f, -0.0f, 1.5f, kNaN}) {
      word(0x2204, 0);
      set(kAttrs + 0x14, fall);
      check(fmt::format("end left {} fall {}", left, fall), kEndAnim);
      check(fmt::format("air end left {} fall {}", left, fall), kAirEndAnim);
    }
  }
}

// Runs the air loop on a narrower set than the ground loop. The step counter already stands at the
// step length of 5, so with no delay left a charge of 3 can become 4, the fixture's full charge.
// The sound switch is on here with a level of 0.3, so the charge sound takes part too.
TEST_P(SaxilNeutralLockstep, AirLoopCountsLikeTheGroundLoop) {
  for (const u32 delay : {0u, 1u, 2u}) {
    for (const u32 charge : {3u, 4u}) {
      for (const u32 ball : {0u, kBall}) {
        word(0x234C, delay);
        word(0x2344, 5);
        word(kCharge, charge);
        word(0x2348, 0);
        word(kBall_, ball);
        word(0x220C, 1);
        word(0x2208, 1);
        field(0x2350, 0.3f);
        rt::write32(cpu(), kSpawned, ball ? 0 : kBall);
        check(fmt::format("delay {} charge {} ball {:#x}", delay, charge, ball), kAirLoopAnim);
      }
    }
  }
}

TEST_P(SaxilNeutralLockstep, CollisionsSwitchToTheTwinAtTheSameFrame) {
  for (const u32 fn : kColls) {
    // The ground routines leave for the air on an answer of 0, the air routines land on a nonzero
    // one; 2 tells a nonzero test from a comparison with 1.
    for (const u32 answer : {0u, 1u, 2u}) {
      rt::write32(cpu(), kGround, answer);
      check(fmt::format("{:#x} answer {}", fn, answer), fn);
    }
  }
  // The ten physics callbacks lie 0x20 bytes apart, so k = 9 reaches 0x801485E0.
  for (u32 k = 0; k < 10; ++k) check(fmt::format("physics {}", k), 0x801484C0 + 0x20 * k);
  for (const u32 fn : {0x80147E30u, 0x801481CCu, 0x801481D0u, 0x801481D4u, 0x801484B8u, 0x801484BCu})
    check(fmt::format("empty input callback {:#x}", fn), fn);
}

INSTANTIATE_TEST_SUITE_P(FpModes, SaxilNeutralLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_saxil_neutral_lockstep_test
