// The screen knock-out: the entries (plain and frozen) through the shared
// entry, the animation callback's five phases on the timer and the physics
// callback's approach and fall.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_movement_screen_knockout_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// These addresses serve both as the functions to run and as the targets the tests compare recorded
// calls with. kHit plays both parts: the animation test expects it as a call, the last test runs
// it for real. kParts, kJoint and kRoot are scratch memory the tests fill themselves.
constexpr u32 kShared = 0x800D4580, kPlain = 0x800D4780, kFrozen = 0x800D47B8, kAnim = 0x800D4A08;
constexpr u32 kPhys = 0x800D4CE8, kHit = 0x800D481C;
constexpr u32 kCleanUp = 0x800D331C, kStopSound = 0x800880D8, kVoiceA = 0x80088C5C, kFaceOff = 0x8007EFC0;
constexpr u32 kEffectOff = 0x800BFFD0, kStats = 0x8003DF44, kThaw = 0x80090AC0, kRumble = 0x8007EBAC;
constexpr u32 kBone = 0x8007500C, kAssert = 0x80388220, kDirty = 0x803732E8, kRelease = 0x8007E2FC;
constexpr u32 kLast = 0x8007DB24, kCount = 0x800D34E0, kPlaySfx = 0x80088148, kSfxB = 0x8008805C;
constexpr u32 kQuake = 0x80030E44, kEnd = 0x800BFD9C, kProceed = 0x80070FD0, kLerp = 0x8000DDAC;
constexpr u32 kFall = 0x8007D494, kAdd = 0x8000D46C;
constexpr u32 kParts = 0x80660000, kJoint = 0x80670000, kRoot = 0x80680000, kRotation = 0x803B7500;

class ScreenKnockOut : public ft_state_test::FighterStateFixture {
 protected:
  // The unit is registered before each test body, so run() finds its functions and the planted
  // call sites belong to it.
  ScreenKnockOut() { f.register_unit("vantor/ft/ft_0D31"); }
};

// Runs both entries through the real shared entry, so one expected list covers the calls of both
// layers. The plain entry adds nothing after the shared part, and the frozen one adds kThaw and
// kRumble.
TEST_F(ScreenKnockOut, EntriesStartTheWaitAtTheApproachStart) {
  const std::vector<u32> shared = {kCleanUp, kChangeMotionState, kStopSound, kVoiceA, kFaceOff, kEffectOff, kStats};
  plant(kShared, shared);
  f.set_u32(kCommonData + 0x524, 12);
  common(0x538, 1.5f);
  common(0x53C, -2.5f);
  common(0x540, 3.5f);
  f.set_u32(kGObj + 0x28, kRoot);
  // With this word set the turn makes no kDirty call, so none is expected here. The animation test
  // leaves the same word of its joint at 0 and does expect the call.
  f.set_u32(kRoot + 0x14, 0x02000000);
  // Four different words, so a copy that mixed up their order would show when the first and last
  // are read back.
  for (u32 i = 0; i < 4; ++i) f.set_u32(kRotation + 4 * i, 0x3F000000 + i);
  struct Case {
    const char* name;
    u32 entry, state, frozen;
    f32 scale;
    u8 sound;
    std::vector<u32> sites;
  };
  // The sound byte decides whether kStopSound is called: bit 0x02 brings it in, 0 leaves it out.
  // The scale 1.0001f is barely off 1 and still suppresses the joint turn, which pins the
  // comparison as an exact one.
  const Case cases[] = {
      {"plain", kPlain, 6, 0, 1.0f, 0x02, {kShared}},
      {"frozen", kFrozen, 9, 1, 1.0001f, 0x00, {kShared, kThaw, kRumble}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plant_sites(c.entry, c.sites);
    // kShared gets no answer because it has to run as real code. Only the calls the entry makes
    // after it are answered.
    for (const u32 t : c.sites)
      if (t != kShared) answer(t, 0);
    f.set_u8(kFighter + 0xC, 4);
    f.set_u8(kFighter + 0x221F, 0);
    f.set_u8(kFighter + 0x221D, c.sound);
    f.set_u8(kFighter + 0x2227, 0);
    f.set_u8(kFighter + 0x2220, 0);
    set_field(0x3C, c.scale);
    // The phase and frozen words start at 0x99, a value neither case expects, so the entry must
    // have written them for the checks to pass.
    f.set_u32(kFighter + 0x2344, 0x99);
    f.set_u32(kFighter + 0x2368, 0x99);
    for (u32 o = 0x235C; o < 0x2368; o += 4) set_field(o, 9.0f);
    for (u32 i = 0; i < 4; ++i) f.set_u32(kRoot + 0x1C + 4 * i, 0);
    // The entry takes a 24-byte stack frame and the shared entry 80 bytes below it, so calls made
    // by the shared entry see the stack pointer lowered by 104.
    const u32 sp = f.cpu().regs.gpr[1] - 24 - 80;
    const std::size_t before = f.calls().size();
    run(c.entry);
    std::vector<u32> want;
    for (const u32 t : shared)
      if (t != kStopSound || c.sound) want.push_back(t);
    for (std::size_t i = 1; i < c.sites.size(); ++i) want.push_back(c.sites[i]);
    EXPECT_EQ(targets_since(before), want);
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      // kThaw and kRumble are called from the entry's own frame after the shared entry has
      // returned, so the deeper stack pointer does not apply to them.
      if (call.target != kThaw && call.target != kRumble) {
        EXPECT_EQ(call.sp, sp) << std::hex << call.target;
      }
    }
    EXPECT_EQ(state_changes().back().state, c.state);
    EXPECT_EQ(state_changes().back().flags, 0u);
    // The wait is loaded from common data at 0x524 and the phase starts at 0, which is the state
    // the animation callback counts down from.
    EXPECT_EQ(word(0x2340), 12u);
    EXPECT_EQ(word(0x2344), 0u);
    EXPECT_EQ(word(0x2368), c.frozen);
    EXPECT_EQ((std::vector<f32>{field(0x2350), field(0x2354), field(0x2358)}), (std::vector<f32>{1.5f, -2.5f, 3.5f}));
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2220) & 0x01, 1);
    // The turn happens only at scale 1, where the first and fourth rotation words land at 0x1C and
    // 0x28 of the root joint. At 1.0001f the cleared words stay 0.
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x1C), c.scale == 1.0f ? 0x3F000000u : 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x28), c.scale == 1.0f ? 0x3F000003u : 0u);
    const auto off = f.calls_to(kEffectOff).back();
    EXPECT_EQ(off.arg(3), kFighter);
    EXPECT_EQ(off.arg(4), 43u);
    EXPECT_EQ(off.arg(5), 0u);
    EXPECT_EQ(f.calls_to(kStats).back().arg(3), 4u);
    EXPECT_EQ(f.calls_to(kStats).back().arg(4), 0u);
    // The final values alone would not show the order, so the store log is filtered for the three
    // offset words. They must be cleared from the highest address down.
    std::vector<std::string> zeros;
    for (const std::string& t : fighter_stores())
      if (t.rfind("8061235C", 0) == 0 || t.rfind("80612360", 0) == 0 || t.rfind("80612364", 0) == 0)
        zeros.push_back(t.substr(0, 8));
    EXPECT_EQ(zeros, (std::vector<std::string>{"80612364", "80612360", "8061235C"}));
    EXPECT_EQ(field(0x235C), 0.0f);
    if (c.frozen) {
      // The frozen mark has to be the first store to the fighter, which puts it ahead of the
      // shared entry and its state change.
      EXPECT_EQ(fighter_stores().front(), "80612227: 02");
      EXPECT_EQ(f.calls_to(kRumble).back().arg(4), 1u);
      EXPECT_EQ(f.calls_to(kRumble).back().arg(5), 0u);
    }
    // This bit stays clear at entry. It is set later, when the animation callback reaches phase 3.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221F) & 0x40, 0);
  }
}

// A fighter without a root joint stops the shared entry's joint turn at the
// turn's null-joint check, the first of its two sites (the rotation is a
// stack copy), before the KO marks and the calls after it.
TEST_F(ScreenKnockOut, SharedEntryWithoutARootJointStopsAtTheTurnsFirstCheck) {
  plant(kShared,
        {kCleanUp, kChangeMotionState, kAssert, kAssert, kDirty, kStopSound, kVoiceA, kFaceOff, kEffectOff, kStats});
  stand_in(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  f.set_u32(kGObj + 0x28, 0);
  // Scale 1 is needed to reach the turn at all, since another scale skips it and the null root
  // would go unnoticed.
  set_field(0x3C, 1.0f);
  f.cpu().regs.gpr[4] = 6;
  f.clear_calls();
  EXPECT_THROW(run(kShared), std::runtime_error);
  const std::vector<testing::StubCall> stops = f.calls_to(kAssert);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].arg(3), 0x804D3CE8u);
  EXPECT_EQ(stops[0].arg(4), 618u);
  EXPECT_EQ(stops[0].arg(5), 0x804D3CF0u);
  // Both checks call the same target, so the return address tells them apart: index 2 is the first
  // kAssert in the planted list.
  EXPECT_EQ(stops[0].lr, site(kShared, 2));
  EXPECT_EQ(f.calls().back().target, kAssert);
  EXPECT_TRUE(f.calls_to(kDirty).empty());
}

// The position in this list identifies a call site, and the case table refers to it by number.
// kHit stands three times because the hit is called from separate places for full scale, frozen
// and other scales.
const std::vector<u32> kAnimSites = {kBone, kAssert, kDirty,  kHit,     kHit,  kHit,    kThaw,  kRelease,
                                     kLast, kCount,  kVoiceA, kPlaySfx, kSfxB, kRumble, kQuake, kEnd};

TEST_F(ScreenKnockOut, AnimationRunsTheFivePhasesOnTheTimer) {
  // The part number 1 leads to the joint pointer planted at kParts + 16, the joint whose rotation
  // the frozen approach turns.
  answer(kBone, 1);
  plant(kAnim, kAnimSites);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 16, kJoint);
  // The waits 14, 15 and 16 differ so that timer_after shows which one was loaded: after the hit,
  // after the fall starts and after the knock-out is counted.
  f.set_u32(kCommonData + 0x52C, 14);
  f.set_u32(kCommonData + 0x530, 15);
  f.set_u32(kCommonData + 0x534, 16);
  common(0x550, 2.25f);
  common(0x55C, -0.75f);
  common(0x560, 0.29f);
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    const char* name;
    u32 phase, timer, frozen, approach;
    f32 scale;
    std::vector<u32> calls;  // positions in kAnimSites
    u32 timer_after, phase_after, hit_state;
  };
  // Each case is a single run. The timer drops by one, and the phase's action happens when it
  // reaches 0: phase 1 with timer 3 only goes to 2, while timer 1 triggers the hit and loads 14.
  // Phase 4 calls kEnd and keeps its number, and phase 5 only counts down.
  const Case cases[] = {
      {"approach goes on", 1, 3, 0, 6, 1.0f, {}, 2, 1, 0},
      {"frozen approach turns", 1, 3, 1, 6, 1.0f, {0, 2}, 2, 1, 0},
      {"approach starts", 0, 1, 0, 6, 1.0f, {}, 6, 1, 0},
      {"approach of no frames", 0, 0, 0, 0, 1.0f, {}, 0, 1, 0},
      {"hit at full scale", 1, 1, 0, 6, 1.0f, {3}, 14, 2, 7},
      {"hit at another scale", 1, 1, 0, 6, 0.5f, {5}, 14, 2, 8},
      {"frozen hit", 1, 1, 1, 6, 1.0f, {0, 2, 4, 6}, 14, 2, 10},
      {"fall starts", 2, 1, 0, 6, 1.0f, {}, 15, 3, 0},
      {"counted", 3, 1, 0, 6, 1.0f, {7, 9, 10, 11, 12, 13, 14}, 16, 4, 0},
      {"frozen counted", 3, 1, 1, 6, 1.0f, {7, 8, 9, 10, 11, 12, 13, 14}, 16, 4, 0},
      {"last wait ends", 4, 1, 0, 6, 1.0f, {15}, 0, 4, 0},
      {"unknown phase", 5, 1, 0, 6, 1.0f, {}, 0, 5, 0},
  };
  // Whichever site the hit is called from, it takes the state as its argument.
  const std::vector<u32> hit_sites = {3, 4, 5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.set_u32(kCommonData + 0x528, c.approach);
    f.set_u32(kFighter + 0x2344, c.phase);
    f.set_u32(kFighter + 0x2340, c.timer);
    f.set_u32(kFighter + 0x2368, c.frozen);
    set_field(0x3C, c.scale);
    // Step 0.1 and progress 0.3 are chosen so that their sum needs rounding, which makes the
    // bitwise check below sensitive to the precision of the addition.
    set_field(0x2348, 0.1f);
    set_field(0x234C, 0.3f);
    // The value -1 marks the two speed words as untouched. Only phase 2 may replace them.
    set_field(0x84, -1.0f);
    set_field(0x88, -1.0f);
    f.set_u32(kJoint + 0x14, 0);
    f.set_f32(kJoint + 0x1C, 1.25f);
    f.set_u8(kFighter + 0x221E, 0);
    f.set_u8(kFighter + 0x221F, 0);
    const u32 sp = f.cpu().regs.gpr[1] - 64;
    const std::size_t before = f.calls().size();
    run(kAnim);
    std::vector<u32> got_targets, want_targets;
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      got_targets.push_back(call.target);
      EXPECT_EQ(call.sp, sp) << std::hex << call.target;
      // The search returns the first position of a target, which is ambiguous for the three kHit
      // sites, so those are checked by their state argument instead. It counts on each other
      // recorded target being listed in kAnimSites.
      if (call.target != kHit) {
        u32 n = 0;
        while (kAnimSites[n] != call.target) ++n;
        EXPECT_EQ(call.lr, site(kAnim, n)) << std::hex << call.target;
      }
    }
    for (const u32 n : c.calls) want_targets.push_back(kAnimSites[n]);
    EXPECT_EQ(got_targets, want_targets);
    EXPECT_EQ(word(0x2340), c.timer_after);
    EXPECT_EQ(word(0x2344), c.phase_after);
    if (c.hit_state) {
      const auto hit = f.calls_to(kHit).back();
      EXPECT_EQ(hit.arg(3), kGObj);
      EXPECT_EQ(hit.arg(4), c.hit_state);
    }
    // Progress moves by one step in phase 1 even on the frame of the hit. The joint turns by the
    // 0.29 from common data only when frozen.
    if (c.phase == 1) {
      EXPECT_EQ(bits(field(0x234C)), bits(0.3f + 0.1f));
      EXPECT_EQ(single(kJoint + 0x1C), c.frozen ? 1.25f + 0.29f : 1.25f);
    }
    if (c.phase == 0) {
      // The step is one over the number of approach frames, so 6 frames give 1/6, and progress
      // starts at one step rather than 0. With 0 frames the division gives infinity, which the
      // test expects to be stored as it is.
      const f32 step = c.approach ? 1.0f / f32(c.approach) : inf;
      EXPECT_EQ(bits(field(0x2348)), bits(step));
      EXPECT_EQ(bits(field(0x234C)), bits(step));
    }
    if (c.phase == 2) {
      EXPECT_EQ(field(0x84), 2.25f);
      EXPECT_EQ(field(0x88), -0.75f);
    } else {
      EXPECT_EQ(field(0x84), -1.0f);
    }
    if (c.phase == 3) {
      EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(4), 97u);
      EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(5), 0x7Fu);
      EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(6), 0x40u);
      EXPECT_EQ(f.calls_to(kSfxB).back().arg(4), 97u);
      EXPECT_EQ(f.calls_to(kRumble).back().arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kRumble).back().arg(4), 13u);
      EXPECT_EQ(f.calls_to(kRumble).back().arg(5), 0u);
      EXPECT_EQ(f.calls_to(kQuake).back().arg(3), 4u);
      EXPECT_EQ(f.calls_to(kQuake).back().arg(4), kFighter + 0xB0);
      EXPECT_EQ(f.calls_to(kCount).back().arg(3), kGObj);
      // The store log fixes the order of the two marks: 0x221F first, then 0x221E. Both bytes were
      // zeroed before the run, so the logged values are exactly the added bits.
      std::vector<std::string> marks;
      for (const std::string& t : fighter_stores())
        if (t.rfind("8061221E:", 0) == 0 || t.rfind("8061221F:", 0) == 0) marks.push_back(t);
      EXPECT_EQ(marks, (std::vector<std::string>{"8061221F: 40", "8061221E: 80"}));
    }
  }
}

// kProceed and kAdd each appear twice, once per role, so the test compares the target together
// with the return address.
const std::vector<u32> kPhysSites = {kProceed, kLerp, kFall, kAdd, kProceed, kAdd};

TEST_F(ScreenKnockOut, PhysicsApproachesAndSumsTheFall) {
  u32 proceed = 0;
  stand_in(kProceed, [&proceed](rt::Cpu& cpu) { cpu.regs.gpr[3] = proceed; });
  plant(kPhys, kPhysSites);
  common(0x554, 0.125f);
  common(0x558, 3.75f);
  struct Case {
    const char* name;
    u32 phase;
    u8 asks;
    u32 proceed;
    std::vector<u32> calls;
    bool zeroed;
  };
  // Bit 0x02 of the asks byte decides whether kProceed is consulted; 0xFD sets the other seven
  // bits to show they do not matter. The answers 2 and 0x80000000 show that any nonzero value lets
  // the movement go on. When the fall is held, the sum is still extended but neither applied nor
  // cleared, so it is kept for a later frame.
  const Case cases[] = {
      {"approach", 1, 0xFD, 0, {1}, false},
      {"approach held", 1, 0x02, 0, {0}, false},
      {"approach let go", 1, 0x02, 1, {0, 1}, false},
      {"fall", 3, 0x00, 0, {2, 3, 5}, true},
      {"fall held", 3, 0x02, 0, {2, 3, 4}, false},
      {"fall let go", 3, 0x02, 1, {2, 3, 4, 5}, true},
      {"approach let go with 2", 1, 0x02, 2, {0, 1}, false},
      {"fall let go with the sign bit", 3, 0x02, 0x80000000, {2, 3, 4, 5}, true},
      {"wait", 0, 0x02, 1, {}, false},
      {"after the hit", 2, 0x02, 1, {}, false},
      {"last wait", 4, 0x02, 1, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    proceed = c.proceed;
    f.set_u32(kFighter + 0x2344, c.phase);
    f.set_u8(kFighter + 0x2222, c.asks);
    set_field(0x234C, 0.625f);
    for (u32 o = 0x235C; o < 0x2368; o += 4) set_field(o, 9.0f);
    const u32 sp = f.cpu().regs.gpr[1] - 24;
    const std::size_t before = f.calls().size();
    run(kPhys);
    std::vector<std::pair<u32, u32>> got, want;
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      got.emplace_back(f.calls()[i].target, f.calls()[i].lr);
      EXPECT_EQ(f.calls()[i].sp, sp);
    }
    for (const u32 n : c.calls) want.emplace_back(kPhysSites[n], site(kPhys, n));
    EXPECT_EQ(got, want);
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      if (call.target == kProceed) {
        EXPECT_EQ(call.arg(3), kFighter);
      }
      if (call.target == kLerp) {
        EXPECT_EQ(call.arg(3), kCommonData + 0x538);
        EXPECT_EQ(call.arg(4), kCommonData + 0x544);
        EXPECT_EQ(call.arg(5), kFighter + 0x2350);
        EXPECT_EQ(call.farg(1), 0.625);
      }
      if (call.target == kFall) {
        EXPECT_EQ(call.arg(3), kFighter);
        EXPECT_EQ(call.farg(1), 0.125);
        EXPECT_EQ(call.farg(2), 3.75);
      }
      // The first addition adds the words at 0x80 to the running sum at 0x235C, and the second
      // adds that sum to the position at 0x2350.
      if (call.target == kAdd) {
        const bool first = call.lr == site(kPhys, 3);
        EXPECT_EQ(call.arg(3), kFighter + (first ? 0x235Cu : 0x2350u));
        EXPECT_EQ(call.arg(4), kFighter + (first ? 0x80u : 0x235Cu));
      }
    }
    std::vector<std::string> zeros;
    // Nothing is filtered here: apart from clearing the sum, the callback itself must not store to
    // the fighter at all.
    for (const std::string& t : fighter_stores()) zeros.push_back(t.substr(0, 8));
    EXPECT_EQ(zeros,
              c.zeroed ? (std::vector<std::string>{"80612364", "80612360", "8061235C"}) : std::vector<std::string>{});
  }
}

// The hit of the screen: the state changed, the hit marks, the rumble of the
// fighter and of every other fighter still playing, the quake and the voice
// at the position, the effect, then the position callback, named after the
// change, which clears the callback words.
TEST_F(ScreenKnockOut, HitRumblesQuakesAndNamesItsCallbackAfterTheChange) {
  constexpr u32 kKoVoice = 0x800889F4, kHitEffect = 0x800D4E50, kPositionCallback = 0x800D4DD4;
  constexpr u32 kLinkHead = 0x804D782C, kLists = 0x806C0000, kOtherGObj = 0x806D0000, kOtherFighter = 0x806E0000;
  constexpr u32 kKindData = 0x806F0000, kKoSounds = 0x806F1000;
  plant(kHit, {kChangeMotionState, kAssert, kAssert, kDirty, kRumble, kRumble, kQuake, kKoVoice, kHitEffect});
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  // The list starts with the fighter's own object, then the other one, then ends with 0. This lets
  // the test show that the walk passes over the fighter itself, since a third rumble would break
  // the count.
  f.set_u32(kLinkHead, kLists);
  f.set_u32(kLists + 0x20, kGObj);
  f.set_u32(kGObj + 0x8, kOtherGObj);
  f.set_u32(kOtherGObj + 0x2C, kOtherFighter);
  f.set_u32(kOtherGObj + 0x8, 0);
  // The voice number is reached through two pointers, fighter to kind data to sound table, and
  // must arrive unchanged as the second argument of kKoVoice.
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x4C, kKoSounds);
  f.set_u32(kKoSounds + 0x20, 0x0001E3A1);
  f.set_u32(kCommonData + 0x4F8, 7);
  f.set_u32(kCommonData + 0x4FC, 9);
  set_field(0x3C, 0.5f);  // no joint turn
  // The two passes differ only in bit 0x10 of the other fighter's byte. When it is set, that
  // fighter is left out and a single rumble remains.
  for (const u8 out : {u8(0x00), u8(0x10)}) {
    SCOPED_TRACE(int(out));
    f.clear_calls();
    f.set_u8(kOtherFighter + 0x221F, out);
    for (const u32 o : {0x2219u, 0x221Eu, 0x2220u}) f.set_u8(kFighter + o, 0);
    // The word starts with a filler value, so the final check proves that the callback was really
    // written.
    f.set_u32(kFighter + 0x21BC, 0x80808080);
    f.cpu().regs.gpr[4] = 8;
    run(kHit);
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, 8u);
    EXPECT_EQ(change.flags, 0x1800u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(byte(0x2220) & 0x01, 0x01);
    EXPECT_EQ(byte(0x2219) & 0x40, 0x40);
    EXPECT_EQ(byte(0x221E) & 0x60, 0x60);
    const auto rumbles = f.calls_to(kRumble);
    ASSERT_EQ(rumbles.size(), out ? 1u : 2u);
    EXPECT_EQ(rumbles[0].arg(3), kFighter);
    EXPECT_EQ(rumbles[0].arg(4), 5u);
    EXPECT_EQ(rumbles[0].arg(5), 7u);
    if (!out) {
      EXPECT_EQ(rumbles[1].arg(3), kOtherFighter);
      EXPECT_EQ(rumbles[1].arg(4), 6u);
      EXPECT_EQ(rumbles[1].arg(5), 9u);
    }
    const auto quake = f.calls_to(kQuake).at(0);
    EXPECT_EQ(quake.arg(3), 4u);
    EXPECT_EQ(quake.arg(4), kFighter + 0xB0);
    const auto voice = f.calls_to(kKoVoice).at(0);
    EXPECT_EQ(voice.arg(3), kFighter);
    EXPECT_EQ(voice.arg(4), 0x0001E3A1u);
    const auto effect = f.calls_to(kHitEffect).at(0);
    EXPECT_EQ(effect.arg(3), kFighter);
    EXPECT_EQ(effect.arg(4), kFighter + 0xB0);
    EXPECT_EQ(effect.arg(5), 0u);
    // This is half of pi in single precision, written out as a double because the register holds
    // the widened value.
    EXPECT_EQ(effect.farg(1), 1.5707963705062866);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    EXPECT_EQ(word(0x21BC), kPositionCallback);
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_screen_knockout_test
