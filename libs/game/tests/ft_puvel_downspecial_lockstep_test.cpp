// The copier's down special in lockstep against guest code written from its
// steps, in both floating-point modes: the change of look over its step
// edges and the signed remainder of the new look, the absorbed damage's
// conversion, the floor probe and the reverse-slope reset, the histories'
// averages and damping over angles at the threshold and NaNs, the slide's
// clamps, the entries, the absorption bit kept over each state change, the
// hold's signed timer, and the landings' slope seeding.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_downspecial_lockstep();

namespace korv::game::ft_puvel_downspecial_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::arc_tangent;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_flips;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kGrounded = kAnswers + 4, kLanded = kAnswers + 8, kRandi = kAnswers + 12;
// The probe's normal takes three words, 20 to 31, which is why the friction answer starts at 32.
constexpr u32 kHit = kAnswers + 16, kProbeNormal = kAnswers + 20, kFriction = kAnswers + 32;
// The 22 pattern words end at 0x803CB4E8, just below the variants, and the six variants end
// exactly where the default normal begins.
constexpr u32 kPattern = 0x803CB490, kVariants = 0x803CB4EC, kDefaultNormal = 0x803CB504;
constexpr u32 kSda2 = 0x804DF9E0;
// The situation routines move the animation frame (to 33.25), so that a
// frame read before them shows.
constexpr u32 kMovedFrame = 0x42050000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 from_bits(u32 v) { return std::bit_cast<f32>(v); }

// Returns the factor in both halves of f1, as a single-precision load would leave it.
void friction(rt::Cpu& c) {
  logged<0x80084A40, 1>(c);
  const f64 v = from_bits(rt::read32(c, kFriction));
  c.regs.fpr[1] = {v, v};
}
// The probe answers whether it met a surface and writes its normal.
void probe(rt::Cpu& c) {
  logged<0x800524DC, 6, 4>(c);
  // Writes the normal even when the answer is a miss, so a port that uses it without testing the
  // answer shows up. The pointer in r6 is the output argument; r3 is replaced only after the
  // writes.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[6] + 4 * i, rt::read32(c, kProbeNormal + 4 * i));
  c.regs.gpr[3] = rt::read32(c, kHit);
}
// Normalizes in place, so that what the averages read afterwards shows.
void normalize(rt::Cpu& c) {
  logged<0x8000D2EC, 1, 0, 3>(c);
  const u32 v = c.regs.gpr[3];
  f32 x[3];
  for (u32 i = 0; i < 3; ++i) x[i] = from_bits(rt::read32(c, v + 4 * i));
  const f32 n = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  // A zero or NaN length fails the comparison, and the vector then stays as it was instead of
  // being divided. The length still goes back in f1.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, v + 4 * i, bits(n > 0.0f ? x[i] / n : x[i]));
  c.regs.fpr[1] = {n, n};
}

// The test parameter is the floating-point mode, set before the code is loaded. Tests overwrite
// only the fields they vary and rely on the constructor for the rest.
struct DownSpecialLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  DownSpecialLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_downspecial_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspeciallw");
    // Each row pairs a guest address with its replacement and the register that carries the
    // result. The state change also flips bit 0x08 of 0x221C, so a routine that must keep the
    // absorption bit has to save it before the call and put it back. The two situation routines
    // overwrite the animation frame in a similar way.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80074B0C, logged<0x80074B0C, 3>, rt::return_kind::none},
        {0x8007F5CC, logged<0x8007F5CC, 2>, rt::return_kind::none},
        {0x80380580, answers_r3<0x80380580, 1, kRandi>, rt::return_kind::r3},
        {0x80022C30, arc_tangent, rt::return_kind::f1},
        {0x800524DC, probe, rt::return_kind::r3},
        {0x8000D2EC, normalize, rt::return_kind::f1},
        {0x80084A40, friction, rt::return_kind::f1},
        {0x8007592C, logged<0x8007592C, 2, 1>, rt::return_kind::none},
        {0x800693AC, logged_then_flips<0x800693AC, 4, 3, kFighter + 0x221C, 0x08>, rt::return_kind::none},
        {0x8006F190, logged<0x8006F190, 1, 1>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8005FDDC, logged<0x8005FDDC, 3>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x80096900, logged<0x80096900, 4, 2>, rt::return_kind::none},
        {0x80084FA8, logged<0x80084FA8, 1>, rt::return_kind::none},
        {0x80085134, logged<0x80085134, 1>, rt::return_kind::none},
        {0x80082708, answers_r3<0x80082708, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x8007D5D4, logged_then_stores<0x8007D5D4, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D7FC, logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x80030E44, logged<0x80030E44, 2>, rt::return_kind::none},
        {0x8007EBAC, logged<0x8007EBAC, 3>, rt::return_kind::none},
        {0x8005B880, logged<0x8005B880, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data base registers of the PowerPC ABI. Guest code finds its
    // constants at negative offsets from r2, so they are written there.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF0, -1.0f);
    // These two words form the double 2^52 + 2^31, the usual bias for turning a signed integer
    // into a floating-point number on this processor.
    rt::write32(c, kSda2 - 0x6FE8, 0x43300000);
    rt::write32(c, kSda2 - 0x6FE4, 0x80000000);
    set(kSda2 - 0x6FE0, 0.25f);
    rt::write32(c, kSda2 - 0x6FDC, 0x3F666666);
    rt::write32(c, kSda2 - 0x6FD8, 0x3C8EFA35);
    // Cycles through 0, 1 and 0x80000000, so a test for nonzero gives other results than a test
    // for 1 or for the low bit.
    for (u32 i = 0; i < 22; ++i) rt::write32(c, kPattern + 4 * i, (i % 3 == 0) ? 0 : (i % 3 == 1 ? 1 : 0x80000000));
    for (u32 i = 0; i < 6; ++i) rt::write32(c, kVariants + 4 * i, 0x100 + i);
    set(kDefaultNormal, 0.0f);
    set(kDefaultNormal + 4, 1.0f);
    set(kDefaultNormal + 8, -0.0f);
    // Object and fighter point at each other, and the fighter leads to its attributes and parts.
    // Routines receive only the object and reach the rest through these links.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 0x30, 0x80C00300);
    rt::write32(c, kAttrs + 0xEC, 60);
    rt::write32(c, kAttrs + 0xF0, 20);
    set(kAttrs + 0xF4, 0.2f);
    set(kAttrs + 0xF8, 0.6f);
    set(kAttrs + 0xFC, 0.35f);
    set(kAttrs + 0x100, 2.5f);
    set(kAttrs + 0x104, 4.25f);
    rt::write32(c, kAttrs + 0x108, 40);
    set(kAttrs + 0x114, 0.0f);
    // Fills the special's fields with values that differ within each 256-byte block, so a read
    // from a nearby wrong offset shows. For example, 0x2240 holds 0.125 + 64/512 = 0.25.
    for (u32 off = 0x2200; off < 0x2400; off += 4) set(kFighter + off, 0.125f + f32(off & 0xFF) / 512.0f);
    // Must follow the fill, which has just put 0.125 here; the script word has to start at zero.
    rt::write32(c, kFighter + 0x2200, 0);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x894, 17.625f);
    set(kFighter + 0xB0, 100.5f);
    set(kFighter + 0xB4, -20.25f);
    set(kFighter + 0x128, 0.08f);
    set(kFriction, 1.0f);
    // The two halves of each register differ, so a result that leaves a stale second half can be
    // told apart.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  void check(const std::string& what, u32 fn) {
    // Starts the log afresh, so it holds only the calls of this check.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
  // The four past angles lie side by side from 0x23C8; the new angle is separate, in the word just
  // before them.
  void angles(const f32 (&a)[4]) {
    for (u32 i = 0; i < 4; ++i) field(0x23C8 + 4 * i, a[i]);
  }
};

TEST_P(DownSpecialLockstep, ChangeOfLookStepsAndStarts) {
  for (const u32 direction : {0u, 1u, 2u, 3u}) {
    // Surrounds both ends of the 22-word pattern table: -1 is just before it, 21 is its last entry
    // and 22 is just past it.
    for (const u32 step : {u32(-2), u32(-1), 0u, 1u, 2u, 20u, 21u, 22u, 0x80000000u}) {
      for (const u32 look : {1u, 5u}) {
        word(0x2348, direction);
        word(0x2354, step);
        word(0x2350, look);
        // The two flag bytes start as opposites, and odd directions swap them, so bits that are
        // set and bits that are cleared both become visible.
        rt::write8(cpu(), kFighter + 0x221E, direction & 1 ? 0xFF : 0x00);
        rt::write8(cpu(), kFighter + 0x2225, direction & 1 ? 0x00 : 0xFF);
        check(fmt::format("step direction {} step {:#x} look {}", direction, step, look), 0x800F331C);
      }
    }
  }
  for (const u32 script : {0u, 1u, 2u, 3u}) {
    for (const u32 direction : {0u, 1u}) {
      for (const u32 formed : {0u, 1u}) {
        // Negative and very large values test the signed arithmetic. Over six looks, -7 leaves -1
        // as a signed remainder but 3 as an unsigned one, and adding 1 to 0x7FFFFFFF wraps around.
        for (const u32 previous : {5u, 1u, 0u, u32(-7), 0x7FFFFFFFu}) {
          // 16777217 is 2^24 + 1, which a single cannot hold, so it shows where the conversion
          // rounds. The last two are negative only if the word is read as signed.
          for (const u32 damage : {40u, 16777217u, u32(-5), 0x80000000u}) {
            word(0x2200, script);
            word(0x2348, direction);
            word(0x234C, formed);
            word(0x2230, previous);
            rt::write32(cpu(), kAttrs + 0x108, damage);
            // Varies the random answer between 0 and 3 without another loop; previous 5 and damage
            // 40 give 45 & 3 = 1.
            answer(kRandi, (previous + damage) & 3);
            check(fmt::format("start script {} direction {} formed {} previous {:#x} damage {:#x}", script, direction,
                              formed, previous, damage),
                  0x800F346C);
          }
        }
      }
    }
  }
}

TEST_P(DownSpecialLockstep, FloorProbeAndTheReverseSlope) {
  // Covers flat floors with both signs of zero, slopes to either side, NaN in either component,
  // and 3.0e38, whose square overflows single precision.
  const f32 normals[][3] = {{0.0f, 1.0f, 0.0f},   {-0.0f, 1.0f, 0.0f}, {0.5f, 0.8660254f, 0.0f},
                            {-0.3f, 0.95f, 0.1f}, {kNaN, 1.0f, 0.0f},  {0.25f, kNaN, 3.0e38f}};
  for (const auto& n : normals) {
    for (const f32 facing : {1.0f, -1.0f, kNaN}) {
      for (const u32 hit : {0u, 1u}) {
        for (const f32 probe_x : {0.4f, -0.4f, 0.0f, kNaN}) {
          for (u32 i = 0; i < 3; ++i) field(0x844 + 4 * i, n[i]);
          field(0x2C, facing);
          answer(kHit, hit);
          set(kProbeNormal, probe_x);
          set(kProbeNormal + 4, 0.9f);
          set(kProbeNormal + 8, 0.0f);
          check(fmt::format("normal {} {} facing {} hit {} probe {}", n[0], n[1], facing, hit, probe_x), 0x800F3570);
        }
      }
    }
  }
  set(kDefaultNormal, -0.5f);
  // The default normal now leans against the floor's, so a miss brings in a slope of opposite
  // sign. With the fixture's default, whose x is 0, that case would not arise.
  field(0x844, 0.5f);
  answer(kHit, 0);
  check("a probe that meets nothing takes the default normal", 0x800F3570);
  check("slope reset", 0x800F36DC);
}

TEST_P(DownSpecialLockstep, HistoriesAverageAndDamp) {
  // The same single as the attribute at 0xF4, so an angle equal to it separates a strict
  // comparison from one that includes equality.
  const f32 t = 0.2f;
  const f32 sets[][4] = {{0.0f, 0.0f, 0.0f, 0.0f},   {0.5f, 0.5f, 0.5f, 0.5f},  {0.5f, -0.5f, 0.5f, -0.5f},
                         {-0.5f, 0.5f, -0.5f, 0.5f}, {t, 0.5f, -0.5f, 0.5f},    {0.5f, t, 0.3f, 0.5f},
                         {0.1f, 0.5f, 0.5f, 0.5f},   {kNaN, 0.5f, -0.5f, 0.5f}, {0.5f, kNaN, -0.5f, -0.5f},
                         {-0.0f, -0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f, -0.5f}};
  for (const auto& a : sets) {
    for (const f32 angle : {0.3f, -0.3f, kNaN}) {
      angles(a);
      field(0x23C4, angle);
      // Four past normals of three words each, starting at 0x2364 and ending at 0x2394. Their
      // third component repeats the angle, so a NaN angle also puts a NaN into the vectors being
      // averaged.
      for (u32 i = 0; i < 4; ++i) {
        field(0x2364 + 12 * i, 0.1f * f32(i));
        field(0x2368 + 12 * i, 0.9f);
        field(0x236C + 12 * i, a[i]);
      }
      check(fmt::format("angles {} {} {} {} new {}", a[0], a[1], a[2], a[3], angle), 0x800F37EC);
    }
  }
}

TEST_P(DownSpecialLockstep, SlideClampsAndTheFlatFloorsFriction) {
  for (const f32 u : {0.0f, 0.01f, -0.01f, 0.2f, 0.5f, -0.5f, 0.9f, -0.9f, kNaN}) {
    // 2.4 and 30.0 lie on either side of the attribute 2.5 at 0x100, and NaN fails every ordered
    // comparison a clamp can make.
    for (const f32 w : {0.0f, 0.01f, -3.0f, 2.4f, 30.0f, kNaN}) {
      // The fixture's neutral factor is 1.0; the other answers show whether the friction call's
      // result is used.
      for (const f32 m : {1.0f, 0.5f, kNaN}) {
        for (const f32 damping : {1.0f, 0.9f, 0.0f}) {
          field(0x23D8, u);
          field(0xEC, w);
          set(kFriction, m);
          field(0x23E8, damping);
          field(0x2394, 0.3f);
          field(0x2398, 0.95f);
          check(fmt::format("slide u {} w {} m {} damping {}", u, w, m, damping), 0x800F3B28);
        }
      }
    }
  }
}

TEST_P(DownSpecialLockstep, EntriesAndTheAnimations) {
  // The timer is a halfword, so wide attributes show where they are cut: 0x12345 keeps 0x2345, and
  // 0x18001 keeps 0x8001, which is negative as a signed halfword.
  for (const auto& [hold, minimum] : {std::pair{60u, 20u}, std::pair{0x12345u, 0x18001u}, std::pair{u32(-1), 0u}}) {
    for (const u8 flags : {u8(0x00), u8(0xFF), u8(0x08)}) {
      rt::write32(cpu(), kAttrs + 0xEC, hold);
      rt::write32(cpu(), kAttrs + 0xF0, minimum);
      rt::write8(cpu(), kFighter + 0x221C, flags);
      for (const u32 fn : {0x800F3D50u, 0x800F3E68u})
        check(fmt::format("{:#x} hold {:#x} minimum {:#x} flags {:#x}", fn, hold, minimum, flags), fn);
    }
  }
  for (const u32 left : {0u, 1u}) {
    for (const u8 flags : {u8(0x08), u8(0xF7), u8(0xFF)}) {
      // Negative zero compares equal to zero although its bits differ, so a port that tests the
      // raw word takes the other path. NaN is equal to nothing.
      for (const f32 lag : {0.0f, -0.0f, 1.5f, kNaN}) {
        answer(kFramesLeft, left);
        set(kAttrs + 0x114, lag);
        word(0x2200, 0);
        for (const u32 fn : {0x800F3F80u, 0x800F402Cu, 0x800F4074u, 0x800F412Cu, 0x800F41D8u, 0x800F4220u}) {
          rt::write8(cpu(), kFighter + 0x221C, flags);
          check(fmt::format("{:#x} left {} flags {:#x} lag {}", fn, left, flags, lag), fn);
        }
      }
    }
  }
}

TEST_P(DownSpecialLockstep, HoldEndsOnTheTimerOrBAfterTheMinimum) {
  rt::write32(cpu(), kAttrs + 0xEC, 60);
  rt::write32(cpu(), kAttrs + 0xF0, 20);
  for (const auto& [hold, minimum] : {std::pair{60u, 20u}, std::pair{0x80000000u, 1u}, std::pair{10u, 10u}}) {
    // With hold 60 and minimum 20 the difference is 40, so timers 40 and 41 lie on either side of
    // the point where the minimum has passed. 0x8000 is negative as a signed halfword, while
    // 0x7FFF is the largest positive one.
    for (const u16 timer : {u16(0), u16(1), u16(40), u16(41), u16(0x8000), u16(0x7FFF)}) {
      // 0x200 is the one button that matters, and 0xFFFFFDFF is every other bit, so a test against
      // the wrong mask shows.
      for (const u32 pressed : {0u, 0x200u, 0xFFFFFDFFu}) {
        for (const u8 flags : {u8(0x08), u8(0x00)}) {
          rt::write32(cpu(), kAttrs + 0xEC, hold);
          rt::write32(cpu(), kAttrs + 0xF0, minimum);
          word(0x668, pressed);
          for (const u32 fn : {0x800F42DCu, 0x800F4404u}) {
            // Rewritten for each routine, so that both start from the same timer whatever the
            // previous one left there.
            rt::write16(cpu(), kFighter + 0x2340, timer);
            rt::write8(cpu(), kFighter + 0x221C, flags);
            check(fmt::format("{:#x} hold {:#x} minimum {:#x} timer {:#x} pressed {:#x} flags {:#x}", fn, hold, minimum,
                              timer, pressed, flags),
                  fn);
          }
        }
      }
    }
  }
  // Even routines with no body are checked, so a port that touches memory or registers there is
  // noticed.
  for (const u32 fn : {0x800F42D8u, 0x800F43FCu, 0x800F4400u, 0x800F4518u}) check(fmt::format("empty {:#x}", fn), fn);
}

TEST_P(DownSpecialLockstep, PhysicsCollisionsAndTheUndo) {
  for (const f32 fall : {4.25f, -0.0f, kNaN}) {
    set(kAttrs + 0x104, fall);
    for (const u32 fn : {0x800F451Cu, 0x800F453Cu, 0x800F4584u, 0x800F45A4u, 0x800F45C4u, 0x800F4608u})
      check(fmt::format("physics {:#x} fall {}", fn, fall), fn);
  }
  // The answer 2 tells a test for nonzero from a comparison with 1.
  for (const u32 answer_word : {0u, 1u, 2u}) {
    for (const f32 a : {0.1f, 0.2f, -0.2f, -0.5f, kNaN}) {
      for (const u8 flags : {u8(0x08), u8(0xF7)}) {
        answer(kGrounded, answer_word);
        answer(kLanded, answer_word);
        // The probe misses throughout, so the landings take the default normal over the flat floor
        // set below.
        answer(kHit, 0);
        field(0x844, 0.0f);
        field(0x848, 1.0f);
        // 0.2 and -0.2 equal the attribute at 0xF4 in size, putting the latest angle right on the
        // threshold from both sides.
        field(0x23C4, a);
        field(0x2358, -0.4f);
        for (const u32 fn : {0x800F4628u, 0x800F4800u, 0x800F49E4u, 0x800F4B3Cu, 0x800F4E78u, 0x800F51C0u}) {
          rt::write8(cpu(), kFighter + 0x221C, flags);
          check(fmt::format("{:#x} answer {} angle {} flags {:#x}", fn, answer_word, a, flags), fn);
        }
      }
    }
  }
  // Starting from all bits clear and then all bits set shows both what the undo sets and what it
  // clears, and that the neighbouring bits are kept.
  for (const u8 flags : {u8(0x00), u8(0xFF)}) {
    for (const u32 off : {0x221Cu, 0x221Eu, 0x2225u}) rt::write8(cpu(), kFighter + off, flags);
    check(fmt::format("undo flags {:#x}", flags), 0x800F5318);
  }
}

// Every test above runs in both modes, since rounding and NaN results can depend on the mode.
INSTANTIATE_TEST_SUITE_P(FpModes, DownSpecialLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_downspecial_lockstep_test
