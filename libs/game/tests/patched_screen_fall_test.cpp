// The screen-fall knock-out's callbacks under the replay's speed inserts, in
// lockstep with their guest code in both floating-point modes: the phases of
// the animation callback and the approach and slide of the physics callback,
// each with the site's own word and with its insert.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_screen_fall();

namespace korv::game::patched_screen_fall {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kAnim = 0x800D4A08, kPhys = 0x800D4CE8;
constexpr u32 kAnimSite = 0x800D4C1C, kPhysSite = 0x800D4D68;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000, kJoint = 0x80484000, kParts = 0x80485000;
constexpr u32 kCommon = 0x80490000, kBlock = kCommon + 0x520;
constexpr u32 kLog = 0x80494000, kAnswer = 0x80494100;
constexpr u32 kCode = 0x80700000, kCode2 = 0x80710000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

// Tally N lies in guest memory, at word N of the log. The count is a template argument because a
// port is registered as a plain function and has no other place to carry its number.
template <u32 N>
void counts(rt::Cpu& c) {
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
}
// Word 20 holds the last r4 passed and not a count, so a case can check which argument the impact
// was called with; 0 means that no call with a nonzero argument came.
void impact(rt::Cpu& c) { rt::write32(c, kLog + 4 * 20, c.regs.gpr[4]); }
// The answer 1 goes with the joint pointer that the fixture stores at kParts + 16.
void bone(rt::Cpu& c) { c.regs.gpr[3] = 1; }
void turned(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswer); }
// The fall step: gravity on the self velocity, held at the terminal speed.
void fall(rt::Cpu& c) {
  // The speed drops by f1 but not below -f2: from 5.0 with 0.1 and 4.0 it becomes 4.9, and from
  // -3.95 it would pass the limit and becomes -4.0.
  const f32 v = std::max(single(c, c.regs.gpr[3] + 0x84) - f32(c.regs.fpr[1].ps0), -f32(c.regs.fpr[2].ps0));
  set_f32(c, c.regs.gpr[3] + 0x84, v);
}
// Adds the three singles at r4 to those at r3, in place.
void add(rt::Cpu& c) {
  for (u32 i = 0; i < 12; i += 4)
    set_f32(c, c.regs.gpr[3] + i, single(c, c.regs.gpr[3] + i) + single(c, c.regs.gpr[4] + i));
}
// Stores f1 as the result without interpolating, so the value written at r5 depends on that one
// argument alone.
void lerp(rt::Cpu& c) { set_f32(c, c.regs.gpr[5], f32(c.regs.fpr[1].ps0)); }

struct PatchedScreenFall : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Members are initialised in the order of their declaration, so bench must stay above this
  // reference.
  rt::Cpu& c = bench.cpu();

  PatchedScreenFall() {
    bench.load(guest_code_patched_screen_fall());
    bench.register_port(0x8007500C, bone, rt::return_kind::r3);
    bench.register_port(0x80388220, counts<0>, rt::return_kind::none);
    bench.register_port(0x803732E8, counts<1>, rt::return_kind::none);
    bench.register_port(0x800D481C, impact, rt::return_kind::none);
    bench.register_port(0x80090AC0, counts<2>, rt::return_kind::none);
    // These eight share one tally, so the log does not tell which of them was called.
    for (const u32 addr :
         {0x8007E2FCu, 0x8007DB24u, 0x800D34E0u, 0x80088C5Cu, 0x80088148u, 0x8008805Cu, 0x8007EBACu, 0x80030E44u})
      bench.register_port(addr, counts<3>, rt::return_kind::none);
    bench.register_port(0x800BFD9C, counts<4>, rt::return_kind::none);
    bench.register_port(0x80070FD0, turned, rt::return_kind::r3);
    bench.register_port(0x8000DDAC, lerp, rt::return_kind::none);
    bench.register_port(0x8007D494, fall, rt::return_kind::none);
    bench.register_port(0x8000D46C, add, rt::return_kind::none);
    for (const char* name : {"ftCo_DeadUpFall_Anim", "ftCo_DeadUpFall_Phys"}) {
      const patched::PatchedFunction& row = patched_fixture::row(name);
      bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    }
    set_f32(c, 0x804DF9E0 - 0x7EFC, 1.0f);
    rt::write64(c, 0x804DF9E0 - 0x7EE0, 0x4330000080000000ull);
    set_f32(c, 0x804DF9E0 - 0x7F00, 0.0f);
    rt::write32(c, 0x804D6554, kCommon);
    for (u32 i = 0; i < 5; ++i) rt::write32(c, kBlock + 4 + 4 * i, 3 + i);
    // The tests rely on these values: 2.5 and 0.25 are the two speeds the slide begins with, 0.1
    // is taken off the speed on each step, 4.0 is the terminal speed, and 0.3 is added to the
    // joint in a frozen approach.
    set_f32(c, kBlock + 0x30, 2.5f);
    set_f32(c, kBlock + 0x34, 0.1f);
    set_f32(c, kBlock + 0x38, 4.0f);
    set_f32(c, kBlock + 0x3C, 0.25f);
    set_f32(c, kBlock + 0x40, 0.3f);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 16, kJoint);
  }
  // Resets what a run changes, so that a case does not inherit from the one before. A test that
  // wants another value in one of these fields has to write it after this call. The log words 0 to
  // 23 are cleared, which includes the impact word but not kAnswer.
  void state(u32 phase, u32 timer, u32 frozen) {
    rt::write32(c, kFighter + 0x2344, phase);
    rt::write32(c, kFighter + 0x2340, timer);
    rt::write32(c, kFighter + 0x2368, frozen);
    set_f32(c, kFighter + 0x2348, 0.5f);
    set_f32(c, kFighter + 0x234C, 0.2f);
    // The three components become 1.0, 5.0 and 9.0, different from each other, so that a mixed-up
    // offset shows.
    for (const u32 off : {0x80u, 0x84u, 0x88u}) set_f32(c, kFighter + off, 1.0f + f32(off - 0x80));
    for (u32 i = 0; i < 12; i += 4) set_f32(c, kFighter + 0x235C + i, 0.0f);
    for (u32 i = 0; i < 12; i += 4) set_f32(c, kFighter + 0x2350 + i, 10.0f);
    for (u32 n = 0; n < 24; ++n) rt::write32(c, kLog + 4 * n, 0);
  }
};

TEST_F(PatchedScreenFall, ThePhasesAndTheSlideSpeeds) {
  struct Case {
    const char* what;
    u32 phase, timer, frozen, scale;
    u32 next_phase, impact;
  };
  // A timer of 1 or 0 ends the phase, while 5 keeps it. Phase 4 stays at 4 and a phase past it is
  // left alone. The last column is the argument of the impact call: 7 at scale 1, 8 at another
  // scale, 10 when frozen.
  const Case cases[] = {
      {"the timer still runs", 1, 5, 1, bits(1.0f), 1, 0},  {"the approach begins", 0, 1, 0, bits(1.0f), 1, 0},
      {"the impact at scale 1", 1, 1, 0, bits(1.0f), 2, 7}, {"the impact at another scale", 1, 0, 0, bits(1.5f), 2, 8},
      {"the frozen impact", 1, 1, 1, bits(1.5f), 2, 10},    {"the slide begins", 2, 1, 0, bits(1.0f), 3, 0},
      {"the slide ends", 3, 1, 1, bits(1.0f), 4, 0},        {"the end", 4, 1, 0, bits(1.0f), 4, 0},
      {"a phase past the last", 7, 1, 0, bits(1.0f), 7, 0},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_screen_fall(), "speed_init",
                                                           patched_fixture::row("ftCo_DeadUpFall_Anim"), 0);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Both forms run on the same memory, so the site is written anew each time; otherwise the
    // branch of the patched run would still stand there for the next case.
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, kAnimSite, code, kCode);
      else
        rt::write32(c, kAnimSite, 0x901F2344);
      state(k.phase, k.timer, k.frozen);
      rt::write32(c, kFighter + 0x3C, k.scale);
      rt::write32(c, kJoint + 0x14, 0);
      set_f32(c, kJoint + 0x1C, 0.5f);
      // r28, r30 and f31 belong to the caller under the PowerPC calling convention, so their marks
      // must be found again after the call.
      c.regs.gpr[28] = 0x28282828;
      c.regs.gpr[30] = 0x30303030;
      c.regs.fpr[31] = {-2.0, 1.0};
      testing::expect_clean_check(bench, checked, k.what, kAnim, {kGObj});
      EXPECT_EQ(rt::read32(c, kFighter + 0x2344), k.next_phase);
      EXPECT_EQ(rt::read32(c, kLog + 4 * 20), k.impact);
      EXPECT_EQ(c.regs.gpr[28], 0x28282828u);
      EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
      EXPECT_EQ(c.regs.fpr[31].ps0, -2.0);
      // Two cases come here, the one with its timer still running and the frozen impact: the joint
      // moves by 0.3 in both, with or without the insert.
      if (k.phase == 1 && k.frozen) {
        EXPECT_EQ(rt::read32(c, kJoint + 0x1C), bits(0.5f + 0.3f));
      }
      // With the insert the starting speeds 2.5 and 0.25 go to the fields at 0x2348 and 0x234C,
      // and the self velocity is cleared. With the own word they go into the self velocity itself,
      // whose x keeps its 1.0, and the two fields keep what state() put there.
      if (k.phase == 2) {
        const bool moved = patched;
        EXPECT_EQ(rt::read32(c, kFighter + 0x84), moved ? 0u : bits(2.5f));
        EXPECT_EQ(rt::read32(c, kFighter + 0x88), moved ? 0u : bits(0.25f));
        EXPECT_EQ(rt::read32(c, kFighter + 0x80), moved ? 0u : bits(1.0f));
        EXPECT_EQ(rt::read32(c, kFighter + 0x2348), moved ? bits(2.5f) : bits(0.5f));
        EXPECT_EQ(rt::read32(c, kFighter + 0x234C), moved ? bits(0.25f) : bits(0.2f));
      }
    }
  });
}

TEST_F(PatchedScreenFall, TheApproachAndTheSlide) {
  struct Case {
    const char* what;
    u32 phase;
    u8 gate;
    u32 turned;
    f32 step;
  };
  const Case cases[] = {
      {"the approach", 1, 0, 0, 0.5f},
      {"the approach held by the animation", 1, 0x02, 0, 0.5f},
      {"the approach, the part turned", 1, 0x02, 1, 0.5f},
      {"the slide", 3, 0, 0, 0.5f},
      {"the slide at the terminal speed", 3, 0, 0, -3.95f},
      {"the slide held: the displacement carries over", 3, 0x02, 0, 0.5f},
      {"no move in phase 2", 2, 0, 0, 0.5f},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_screen_fall(), "speed_step",
                                                           patched_fixture::row("ftCo_DeadUpFall_Phys"), 0);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      if (patched)
        patched_fixture::place_code(c, kPhysSite, code, kCode2);
      else
        rt::write32(c, kPhysSite, 0xC03E0034);
      state(k.phase, 9, 0);
      // This must follow state(), which sets the step to 0.5 and the displacement to 0. The 0.125
      // stands for what earlier held frames have gathered.
      set_f32(c, kFighter + 0x2348, k.step);
      set_f32(c, kFighter + 0x235C + 4, 0.125f);
      rt::write8(c, kFighter + 0x2222, k.gate);
      rt::write32(c, kAnswer, k.turned);
      c.regs.gpr[30] = 0x30303030;
      testing::expect_clean_check(bench, checked, k.what, kPhys, {kGObj});
      EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
      // For the other phases the lockstep comparison above is the whole check.
      if (k.phase != 3) continue;
      const bool held = k.gate != 0 && k.turned == 0;
      if (patched) {
        // The double difference stored as a single (stfs keeps its high bits).
        const f64 diff = f64(k.step) - f64(0.1f);
        // A step of 0.5 gives about 0.4 and is stored as it is; -3.95 gives about -4.05, which is
        // past the terminal speed, so exactly -4.0 is stored.
        const u32 step_bits = diff > -4.0 ? ppc::stfs_bits(diff) : bits(-4.0f);
        const f32 step = std::bit_cast<f32>(step_bits);
        EXPECT_EQ(rt::read32(c, kFighter + 0x2348), step_bits);
        EXPECT_EQ(rt::read32(c, kFighter + 0x84), bits(5.0f));  // the self velocity untouched
        // The step joins the waiting displacement first and the sum then moves the position: 10 +
        // (0.125 - 4.0) = 6.125 at the terminal speed. The brackets keep that order, on which the
        // rounding depends. A held slide leaves the position at 10.
        EXPECT_EQ(rt::read32(c, kFighter + 0x2354), bits(held ? 10.0f : 10.0f + (0.125f + step)));
      } else {
        EXPECT_EQ(rt::read32(c, kFighter + 0x2348), bits(k.step));
      }
      // Once the displacement has been applied it must be zero, or the next frame would add it a
      // second time.
      if (!held) {
        EXPECT_EQ(rt::read32(c, kFighter + 0x2360), 0u);
      }
    }
  });
}

// The phases 2 and 3 with a timer of 1 are chosen so that each callback gets as far as its site.
// One word differs from the own word in its lowest bit, the other is a branch with the link bit
// set.
TEST_F(PatchedScreenFall, AnyOtherWordAtASiteStops) {
  const struct {
    const char* name;
    u32 site, word, phase;
  } cases[] = {
      {"ftCo_DeadUpFall_Anim", kAnimSite, 0x901F2345, 2},
      {"ftCo_DeadUpFall_Phys", kPhysSite, patched_fixture::branch(kPhysSite, kCode) | 1, 3},
  };
  for (const auto& k : cases) {
    state(k.phase, 1, 0);
    rt::write8(c, kFighter + 0x2222, 0);
    rt::write32(c, k.site, k.word);
    // The variant is called directly here and not through the bench, so the argument and the
    // return address have to be set by hand.
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { patched_fixture::row(k.name).host(c); }),
              fmt::format("{}: unknown word 0x{:08x} at 0x{:08x}", k.name, k.word, k.site));
  }
}

}  // namespace
}  // namespace korv::game::patched_screen_fall
