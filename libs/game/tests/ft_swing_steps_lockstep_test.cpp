// The swing machinery's ports in lockstep against guest code written from
// their steps: the kind mapping over the kinds around the six; the swing
// entry over kinds, strengths, fighter kinds and pick-ups (report and assert
// sites, table reads, the entry called); the common friction's product and
// the fan's countdown, event codes and strength calls in both floating-point
// modes; the common start and the follow-up check; and the spirewand's and
// the lipstick's sound and shot steps.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "ft_item_state_lockstep.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_swing_steps();

namespace korv::game::ft_swing_steps_lockstep_test {
namespace swing_steps_lockstep {

using item_state_lockstep::answers;
using item_state_lockstep::in_both_modes;
using item_state_lockstep::kAnswers;
using item_state_lockstep::nothing;

constexpr u32 kMapping = 0x800CCEC4, kEntry = 0x800CCF58, kStart = 0x800CD140, kFollowUp = 0x800CD204,
              kFriction = 0x800CD278, kFanAnim = 0x800CD6A0, kSpirewandFrame = 0x800CD914, kLipstickFrame = 0x800CDB9C;
constexpr u32 kChange = 0x800693AC, kAnimSetup = 0x8006EBA4, kDropHook = 0x8007E79C, kLipstickOffset = 0x80295748,
              kLipstickShot = 0x80295770;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220, kPickup = 0x80094790, kGetKind = 0x8026B300,
              kDashFriction = 0x80085030, kFrictionStep = 0x80084FA8, kFanRest = 0x8029282C, kFramesLeft = 0x8006F238,
              kFan3 = 0x80292998, kFan4 = 0x802929C8, kFan5 = 0x802929F8, kFanSix = 0x80292A28, kAnimEnd = 0x800CD1BC,
              kEmpty = 0x8026B594, kSfx = 0x80088148, kOffset = 0x80292394, kCarry = 0x8000B1CC, kSpawn = 0x800676F0,
              kShot = 0x802923BC;
constexpr u32 kKindEntries[] = {0x800CD350, 0x800CD418, 0x800CD4E0, 0x800CD5A8, 0x800CD82C, 0x800CDAB4};
// The bases lie 0x10000 bytes apart, so the offsets used below, up to 0x2348 in the fighter,
// cannot run into the next object.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommon = 0x80A30000, kItem = 0x80A40000;
constexpr u32 kRates = 0x80A50000, kParts = 0x80A60000, kKindData = 0x80A70000;
constexpr u32 kSda2 = 0x804DF9E0;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The empty test answers from slots 8 and 9 in turn (a count in slot 10).
void empty_in_turn(rt::Cpu& c) {
  // Slot 8 is at +32, slot 9 at +36 and the count at +40. Counts 0, 1 and 2 pick slots 8, 9 and 8,
  // so a run that asks twice can get two different answers. The count is kept in guest memory,
  // where a case can set it back to 0.
  const u32 n = rt::read32(c, kAnswers + 40);
  rt::write32(c, kAnswers + 40, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 32 + 4 * (n % 2));
}
void offset_of_item(rt::Cpu& c) {
  // The words 0x3F000000, 0x3F000001 and 0x3F000002 are 0.5 and the next two singles, so swapped
  // components give a different vector.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0x3F000000 + i);
}
void carried_point(rt::Cpu& c) {
  // Flipping an exponent bit ties the output to the input yet keeps them apart: 0x3F000000 (0.5)
  // becomes 0x3E000000 (0.125). A caller that uses the offset without this call would therefore
  // show.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i) ^ 0x01000000);
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  Bench() {
    bench.load(guest_code_ft_swing_steps());
    for (const char* unit : {"vantor/ft/ftswing", "vantor/ft/ft_0CD1", "vantor/ft/ft_0CD3",
                             "vantor/ft/ftspirewandswing", "vantor/ft/ftlipstickswing"})
      bench.register_unit(unit);
    constexpr auto r3 = rt::return_kind::r3, none = rt::return_kind::none;
    bench.register_port(kPickup, answers<0>, r3);
    bench.register_port(kGetKind, answers<1>, r3);
    bench.register_port(kFramesLeft, answers<2>, r3);
    bench.register_port(kEmpty, empty_in_turn, r3);
    bench.register_port(kOffset, offset_of_item, none);
    bench.register_port(kLipstickOffset, offset_of_item, none);
    bench.register_port(kCarry, carried_point, none);
    for (const u32 c : {kReport, kAssert, kDashFriction, kFrictionStep, kFanRest, kFan3, kFan4, kFan5, kFanSix,
                        kAnimEnd, kSfx, kSpawn, kShot, kLipstickShot, kChange, kAnimSetup, kDropHook})
      bench.register_port(c, nothing, none);
    for (const u32 c : kKindEntries) bench.register_port(c, nothing, none);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data bases, from which globals are reached by signed 16-bit
    // displacements. With this r13 the word at 0x804D6554 lies at -0x514C, so changing the base
    // would part the code from the globals written at fixed addresses.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7E00, 0.0f);
    set(kSda2 - 0x7DFC, 1.0f);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, 0x804D6554, kCommon);
    rt::write32(c, kFighter + 0x1974, kItem);
    // Both halves of f0 to f7 get values of their own, such as 1.5 and -1 in f1, so a result taken
    // from a leftover register can be told apart.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 offset, f32 v) { set(kFighter + offset, v); }
  void word(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  void answer(u32 slot, u32 v) { rt::write32(cpu(), kAnswers + 4 * slot, v); }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST(SwingStepsLockstep, KindMapping) {
  Bench b;
  for (u32 kind = 0; kind <= 40; ++kind) b.check(fmt::format("kind {}", kind), kMapping, {kind});
  // These are negative as signed numbers and huge as unsigned ones: 0x8000000B is 11 with the top
  // bit set, 0xFFFFFFF5 is -11. A range test with the wrong signedness would go astray here.
  for (const u32 kind : {0x8000000Bu, 0xFFFFFFFFu, 0xFFFFFFF5u})
    b.check(fmt::format("kind {:#x}", kind), kMapping, {kind});
}

TEST(SwingStepsLockstep, EntryOverKindsAndStrengths) {
  Bench b;
  // Rows are 20 bytes, one word per strength. Row 2, strength 3 lies at +52 and holds 0x203, so
  // the value read names its own row and column.
  for (u32 v = 0; v < 6; ++v) {
    for (u32 s = 0; s < 5; ++s) {
      rt::write32(b.cpu(), 0x803C6D70 + 20 * v + 4 * s, 0x100 * v + s);
      // A row adds 1.7 and the strengths at most 4/3, so no two rates are alike; row 2, strength 3
      // gives about 4.7.
      b.set(kRates + 20 * v + 4 * s, 0.3f + f32(v) * 1.7f + f32(s) / 3.0f);
    }
  }
  rt::write32(b.cpu(), 0x804D654C, kRates);
  // Eleven kinds, five strengths and three two-way choices make 440 checks. Strength stops at 4
  // because the tables planted above have five columns.
  for (const u32 kind : {11u, 12u, 13u, 14u, 21u, 22u, 23u, 24u, 25u, 0u, 0xFFFFFFFFu}) {
    for (u32 strength = 0; strength <= 4; ++strength) {
      for (const u32 fighter_kind : {2u, 5u}) {
        for (const u32 picked : {0u, 1u}) {
          // The kind is answered from slot 1 even when the item pointer is 0, so the null item is
          // tried with the same kinds as the real one.
          for (const u32 held : {kItem, 0u}) {
            b.answer(0, picked);
            b.answer(1, kind);
            b.word(0x4, fighter_kind);
            b.word(0x1974, held);
            b.check(fmt::format("kind {} strength {} fighter {} picked {} held {:#x}", kind, strength, fighter_kind,
                                picked, held),
                    kEntry, {kGObj, strength});
          }
        }
      }
    }
  }
}

TEST(SwingStepsLockstep, Friction) {
  struct Case {
    const char* what;
    u32 strength;
    f32 factor, deceleration;
  };
  // The products are chosen for rounding and range: 1.1 times 0.0999 has no exact single, and
  // 1e-20 squared is 1e-40, below the smallest normal single, where the two floating-point modes
  // may part.
  const Case cases[] = {
      {"dash", 4, 0.3f, 0.7f},       {"dash rounding", 4, 1.1f, 0.0999f},
      {"dash NaN", 4, kNaN, 0.5f},   {"dash denormal", 4, 1e-20f, 1e-20f},
      {"jab", 0, 0.3f, 0.7f},        {"follow-up", 3, 0.3f, 0.7f},
      {"strength 5", 5, 0.3f, 0.7f},
  };
  in_both_modes(cases, [](const Case& k) {
    Bench b;
    b.word(0x2344, k.strength);
    b.set(kCommon + 0x420, k.factor);
    b.field(0x128, k.deceleration);
    b.field(0x2C, -1.0f);
    b.check(k.what, kFriction, {kGObj});
  });
}

TEST(SwingStepsLockstep, FanAnimation) {
  struct Case {
    const char* what;
    f32 countdown;
    u32 frames_left, event, strength;
    u32 held;
  };
  // The countdowns crowd the edges: 1.0000001 is the next single above one, and 16777217 has no
  // exact single, so the literal already becomes 16777216. The event rows use a countdown of 0 or
  // 2 and vary the event code, the strength or the item.
  const Case cases[] = {
      {"running", 5.0f, 1, 0, 0, kItem},
      {"exactly one", 1.0f, 1, 0, 0, kItem},
      {"runs out below zero", 0.25f, 1, 0, 0, kItem},
      {"animation ends", 3.0f, 0, 0, 0, kItem},
      {"just above one", 1.0000001f, 0, 0, 0, kItem},
      {"denormal", 1e-40f, 1, 0, 0, kItem},
      {"zero", 0.0f, 0, 0, 0, kItem},
      {"NaN", kNaN, 0, 0, 0, kItem},
      {"rounding", 16777217.0f, 1, 0, 0, kItem},
      {"event 1 jab", 0.0f, 1, 1, 0, kItem},
      {"event 1 side tilt", 0.0f, 1, 1, 1, kItem},
      {"event 1 strong", 0.0f, 1, 1, 2, kItem},
      {"event 1 follow-up", 0.0f, 1, 1, 3, kItem},
      {"event 1 dash", 0.0f, 1, 1, 4, kItem},
      {"event 1 strength 5", 0.0f, 1, 1, 5, kItem},
      {"event 2", 2.0f, 0, 2, 1, kItem},
      {"event 3", 2.0f, 0, 3, 1, kItem},
      {"no item", 2.0f, 0, 1, 1, 0},
  };
  in_both_modes(cases, [](const Case& k) {
    Bench b;
    b.field(0x2348, k.countdown);
    b.answer(2, k.frames_left);
    b.word(0x2200, k.event);
    b.word(0x2344, k.strength);
    b.word(0x1974, k.held);
    b.field(0x89C, 1.75f);
    b.check(k.what, kFanAnim, {kGObj});
  });
}

TEST(SwingStepsLockstep, CommonStart) {
  struct Case {
    const char* what;
    u32 state, flags, strength;
    f32 rate;
  };
  const Case cases[] = {
      {"sword jab", 0x10A, 0, 0, 1.0f}, {"parasol", 0x155, 0x400, 3, 0.8125f},  {"odd rate", 0x7FFF, 0x400, 4, 1.1f},
      {"NaN rate", 1, 0, 2, kNaN},      {"negative zero rate", 2, 0, 1, -0.0f},
  };
  in_both_modes(cases, [](const Case& k) {
    Bench b;
    // Nonzero leftovers make a clearing store visible, along with its width: guest memory is
    // big-endian, so a byte store at 0x2210 changes just the 0x9A.
    b.word(0x2210, 0x9ABCDEF0);
    b.word(0x2340, 0xAA);
    // The rate is the first float argument and so travels in f1, outside the integer list given to
    // check(). Both halves are set, as a single-precision load would leave them.
    b.cpu().regs.fpr[1] = {f64(k.rate), f64(k.rate)};
    b.check(k.what, kStart, {kGObj, k.state, k.flags, k.strength});
  });
}

TEST(SwingStepsLockstep, FollowUp) {
  Bench b;
  // Replaces the real entry for this test, so a check covers the decision to call it and not the
  // swing that would follow.
  b.bench.register_port(kEntry, nothing, rt::return_kind::none);
  // 0x100 is tried alone, missing from an otherwise full word, among the other bits, and absent;
  // the flag byte does the same with 0x10. Latch 7 tells a nonzero test from a comparison with 1.
  for (const u32 buttons : {0x100u, 0xFFFFFEFFu, 0xFFFFFFFFu, 0u}) {
    for (const u32 latch : {0u, 1u, 7u}) {
      for (const u8 flags : {u8(0x10), u8(0xEF), u8(0xFF), u8(0)}) {
        b.word(0x65C, buttons);
        b.word(0x2340, latch);
        rt::write8(b.cpu(), kFighter + 0x2210, flags);
        b.check(fmt::format("buttons {:#x} latch {} flags {:#x}", buttons, latch, flags), kFollowUp, {kGObj});
      }
    }
  }
}

TEST(SwingStepsLockstep, ShootingFrames) {
  struct Case {
    const char* what;
    u32 held, kind, sound;
    u8 request;
    u32 empty_sound, empty_shot;
  };
  const Case cases[] = {
      {"nothing requested", kItem, 22, 540000, 0x00, 0, 0},
      {"sound", kItem, 22, 0x55, 0x00, 0, 0},
      {"sound, no shots left", kItem, 22, 0x55, 0x00, 1, 1},
      {"shot", kItem, 22, 540000, 0x80, 0, 0},
      {"shot among other bits", kItem, 22, 540000, 0xFF, 0, 0},
      {"shot, no shots left", kItem, 22, 540000, 0xC0, 0, 1},
      {"both, the sound empty", kItem, 22, 0x123, 0x80, 1, 0},
      {"wrong kind", kItem, 23, 0x55, 0x80, 0, 0},
      {"no item", 0, 22, 0x55, 0x80, 0, 0},
  };
  for (const u32 fn : {kSpirewandFrame, kLipstickFrame}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, k.what));
      Bench b;
      // Builds the path to the joint: kind data +8 leads to a table whose byte at +0x10 is part 3,
      // and parts are 16 bytes each, so the joint pointer sits at kParts + 48.
      b.word(0x10C, kKindData);
      rt::write32(b.cpu(), kKindData + 8, kKindData + 0x100);
      rt::write8(b.cpu(), kKindData + 0x110, 3);
      b.word(0x5E8, kParts);
      rt::write32(b.cpu(), kParts + 3 * 16, 0x80A68000);
      b.word(0x1974, k.held);
      // The table is written for the spirewand, whose kind is 22. For the lipstick 22 turns into
      // 23 and anything else into 22, so the "wrong kind" row stays wrong for both.
      b.answer(1, fn == kLipstickFrame && k.kind == 22 ? 23 : fn == kLipstickFrame ? 22 : k.kind);
      b.word(0x2200, k.sound);
      b.word(0x2204, 0x2204AB);
      rt::write8(b.cpu(), kFighter + 0x2210, k.request);
      b.field(0x2C, -1.0f);
      // The empty test's answers in call order: the sound step's when there
      // is a sound request, then the shot step's.
      const bool sound = k.sound != 540000;
      // In "both, the sound empty" slot 8 holds 1 and slot 9 holds 0, so the two steps get
      // opposite answers. With no sound request the shot step asks first and must find its answer
      // in slot 8.
      b.answer(8, sound ? k.empty_sound : k.empty_shot);
      b.answer(9, k.empty_shot);
      b.answer(10, 0);
      b.check(k.what, fn, {kGObj});
    }
  }
}

}  // namespace swing_steps_lockstep
}  // namespace korv::game::ft_swing_steps_lockstep_test
