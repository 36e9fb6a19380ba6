// The final stage's background sequence: the per-frame driver (the timer and
// the HP thresholds, the sway weight fades, the quakes, the drifting colour),
// the advance rule of each phase and the entry actions of each phase, with the
// creator, the colour fade and the palettes as recording stand-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "stage_last_world.h"

// Inside the world's namespace, so that its names come first in a batch.
namespace korv::game::stage_last_world {
namespace stage_last_sequence_test {
namespace {

using Texts = std::vector<std::string>;
using Bytes = std::vector<u8>;

// A fade start as the stand-in saw it.
struct FadeStart {
  u32 gobj, colour_at, sp;
  Bytes colour;
  f64 frames;
};

// Calls the driver, the advance rule and the phase entry one at a time, each on object 3, the
// platform. They share its record: the flags with the phase at +0xC4, the timer at +0xC8, the five
// part slots from +0xCC and the solo object at +0xE0. Each test sets these before a call and reads
// them, with the call log, after it.
struct LastSequence : ::testing::Test {
  World w;
  std::deque<u32> selections;  // Stage_80225194 answers in turn, then `w.selection`
  std::vector<FadeStart> fades;
  std::vector<u32> uncreated;  // map indexes the creator answers 0 for

  LastSequence() {
    w.f.stub(kSelection, [this](rt::Cpu& c) {
      c.regs.gpr[3] = selections.empty() ? w.selection : selections.front();
      if (!selections.empty()) selections.pop_front();
    });
    w.f.stub(kFadeStart, [this](rt::Cpu& c) {
      fades.push_back({c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[1], w.bytes(c.regs.gpr[4], 4), c.regs.fpr[1].ps0});
    });
    w.f.stub(kFadeStep);
    w.f.stub(kDark);
    w.f.stub(kLight);
    // The map index is read before r3 is overwritten with the answer. Index 6 answers obj(6),
    // unless it is listed in `uncreated`.
    w.f.stub(kCreate, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      c.regs.gpr[3] = std::find(uncreated.begin(), uncreated.end(), n) != uncreated.end() ? 0 : obj(n & 0xF);
    });
    // Map index, main joint, side joint (-1: none), side animation; signed
    // halfwords at and above 0x8000 where the calls must widen them.
    w.set_part_records({{{4, 10, 2, 20}},
                        {{5, -16, -1, 0x7FFF}},
                        {{6, 12, -2, -32768}},
                        {{7, 13, 5, 23}},
                        {{8, 14, -1, 24}},
                        {{9, 15, -1, 25}}});
    for (u32 n = 0; n < 10; ++n) w.map_gobjs[n] = obj(n);
  }
  u32 sp() { return w.f.cpu().regs.gpr[1]; }
  // Replaces the whole flags word, so a flag that is not passed is cleared. Passing 0 therefore
  // also means that a colour leg is running, since kIdle is then off.
  void platform(u32 phase, u32 flags, f32 timer = 0.0f) {
    w.f.set_u32(rec(3) + 0xC4, phase_bits(phase) | flags);
    w.f.set_f32(rec(3) + 0xC8, timer);
  }
  void parts_present() {
    // Part i is object 4 + i, so the sway object 7 is part 3 and its slot is +0xD8. Phases 9 and
    // 10 of the driver need that slot filled.
    for (u32 i = 0; i < 5; ++i) w.f.set_u32(rec(3) + 0xCC + 4 * i, obj(4 + i));
  }
  bool due() { return (w.word(rec(3) + 0xC4) & kDue) != 0; }
};

// ---- the per-frame driver ----

TEST_F(LastSequence, DriverAsksForTheSelectionOnceWhenItIsB0ElseTwice) {
  struct Case {
    std::deque<u32> answers;
    u32 asked;
    bool hp_driven;
  };
  // A first answer of 0xB0 settles the matter; otherwise a second answer is asked for and compared
  // with 0xFB. The order counts, as 0xFB followed by 0x20 is not HP driven. The last case has the
  // right low bytes only, which shows that the whole value is compared.
  const Case cases[] = {{{0xB0}, 1, true}, {{0x20, 0xFB}, 2, true}, {{0xFB, 0x20}, 2, false},
                        {{0x20, 0x20}, 2, false}, {{0x1B0, 0x1FB}, 2, false}};
  for (const Case& c : cases) {
    w.f.clear_calls();
    selections = c.answers;
    // With no HP left and the timer at 0, phase 1 can become due through the HP rule only, so the
    // due flag tells which rule was used.
    w.hp = 0.0;
    platform(1, 0, 0.0f);
    w.call(kDriver, {obj(3)});
    EXPECT_EQ(w.f.calls_to(kSelection).size(), c.asked) << c.answers.front();
    EXPECT_EQ(w.f.calls_to(kHp).size(), c.hp_driven ? 1u : 0u) << c.answers.front();
    EXPECT_EQ(due(), c.hp_driven) << c.answers.front();
  }
}

TEST_F(LastSequence, HpDrivenSelectionsEndAPhaseBelowItsThresholdOnly) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 phase;
    f64 hp;
    bool due;
  };
  std::vector<Case> cases;
  const std::pair<u32, f32> thresholds[] = {{1, 0.7f}, {3, 0.6f}, {5, 0.5f}, {7, 0.4f}, {9, 0.3f}, {12, 0.2f}};
  // Five values around each threshold: equal is not yet due, the next double below is, and the
  // next above is not. A value that is not a number fails the comparison and leaves the phase
  // running.
  for (const auto& [phase, t] : thresholds) {
    cases.push_back({phase, f64(t), false});
    cases.push_back({phase, std::nextafter(f64(t), 0.0), true});
    cases.push_back({phase, std::nextafter(f64(t), 1.0), false});
    cases.push_back({phase, nan, false});
    cases.push_back({phase, -1.0, true});
  }
  // These phases have no HP threshold, so even a negative value must not make them due.
  for (const u32 phase : {0u, 2u, 4u, 6u, 8u, 10u, 11u, 13u, 14u, 15u, 16u, 17u, 18u})
    cases.push_back({phase, -1.0, false});
  parts_present();
  for (const Case& c : cases) {
    w.selection = 0xB0;
    w.hp = c.hp;
    // The timer is never looked at here.
    platform(c.phase, kIdle, 5000.0f);
    w.call(kDriver, {obj(3)});
    EXPECT_EQ(due(), c.due) << c.phase << " " << c.hp;
    // The timer still counts in an HP driven selection, from 5000 to 5001, although 5000 is well
    // past the 1800 that ends a timed phase.
    EXPECT_EQ(w.single(rec(3) + 0xC8), 5001.0) << c.phase;
  }
}

TEST_F(LastSequence, TimedPhasesAreDueOnceTheTimerPasses1800AndTheTestNeverClears) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 timer;
    u32 flags;
    bool due;
    f64 after;
  };
  // The comparison comes before the count, so 1800 is not due and leaves 1801 behind, while 1801
  // is due. The next single above 1800 is enough. A due flag that was set stays set at timer 0. At
  // 16777216, which is 2 to the 24th, adding 1 rounds back to the same single, so the timer stops
  // rising.
  const Case cases[] = {{0.0f, 0, false, 1.0},
                        {1800.0f, 0, false, 1801.0},
                        {1801.0f, 0, true, 1802.0},
                        {std::nextafter(1800.0f, 2000.0f), 0, true, f64(std::nextafter(1800.0f, 2000.0f) + 1.0f)},
                        {nan, 0, false, std::nan("")},
                        {0.0f, kDue, true, 1.0},
                        {16777216.0f, 0, true, 16777216.0}};
  for (const Case& c : cases) {
    // The timer rule does not look at the phase number: phase 0 becomes due by it as well.
    for (const u32 phase : {1u, 2u, 15u, 0u}) {
      platform(phase, c.flags | kIdle, c.timer);
      w.call(kDriver, {obj(3)});
      EXPECT_EQ(due(), c.due) << c.timer << " phase " << phase;
      // A NaN never equals itself, so this result needs a test of its own.
      if (std::isnan(c.after)) {
        EXPECT_TRUE(std::isnan(w.single(rec(3) + 0xC8)));
      } else {
        EXPECT_EQ(w.single(rec(3) + 0xC8), c.after) << c.timer;
      }
    }
  }
}

TEST_F(LastSequence, TheFirstPhaseEndsOnTheFrameThatReads1801) {
  // From an entry (timer 0) the driver counts frames; the frame that finds
  // 1801.0 is the 1802nd.
  platform(1, kIdle, 0.0f);
  u32 frames = 0;
  // Frame n finds n - 1 in the timer: frame 1801 finds 1800, which is not enough, and frame 1802
  // finds 1801. The bound of 2000 ends the loop if the flag never comes.
  while (!due() && frames < 2000) {
    w.call(kDriver, {obj(3)});
    ++frames;
  }
  EXPECT_EQ(frames, 1802u);
}

TEST_F(LastSequence, PhaseNineRaisesTheSwayWeightToOneAndPhaseTenLowersItToZero) {
  parts_present();
  // The steps are singles, and the expected values are worked out in singles too, because the
  // results are compared bit by bit.
  const f32 up = 1.0f / 180.0f, down = 1.0f / 58.0f;
  struct Case {
    u32 phase;
    f32 before, after;
  };
  // Each phase limits the weight on one side only. Phase 9 brings 3 down to 1 but lets -5 rise by
  // a single step; phase 10 brings -2 up to 0 but lets 7 fall by a single step.
  const Case cases[] = {{9, 0.0f, up},          {9, 0.999f, 1.0f}, {9, 1.0f, 1.0f},    {9, -5.0f, -5.0f + up},
                        {9, 3.0f, 1.0f},        {10, 1.0f, 1.0f - down}, {10, 0.01f, 0.0f}, {10, 0.0f, 0.0f},
                        {10, -2.0f, 0.0f},      {10, 7.0f, 7.0f - down}};
  for (const Case& c : cases) {
    w.f.clear_calls();
    platform(c.phase, kIdle);
    w.f.set_f32(rec(7) + 0xDC, c.before);
    w.call(kDriver, {obj(3)});
    EXPECT_EQ(w.word(rec(7) + 0xDC), bits_of(c.after)) << c.phase << " " << c.before;
    // Phase 10 asks for a quake in the same frame in which it lowers the weight; phase 9 asks for
    // none.
    EXPECT_EQ(w.log({kQuake}), c.phase == 10 ? Texts{"Camera_RequestQuake(1, 0)"} : Texts{}) << c.phase;
  }
  // 180 frames take it from 0 to 1, 58 from 1 to 0.
  platform(9, kIdle);
  w.f.set_f32(rec(7) + 0xDC, 0.0f);
  // Follows the guest value with the same additions in the same precision. The sum of 180 rounded
  // steps need not be exactly 1, so the exact test is against this copy, and the test against 1
  // allows a small margin.
  f32 v = 0.0f;
  for (u32 k = 0; k < 180; ++k) {
    w.call(kDriver, {obj(3)});
    v = std::min(v + up, 1.0f);
  }
  EXPECT_EQ(w.word(rec(7) + 0xDC), bits_of(v));
  EXPECT_NEAR(v, 1.0f, 1e-5);
  platform(10, kIdle);
  for (u32 k = 0; k < 58; ++k) {
    w.call(kDriver, {obj(3)});
    v = std::max(v - down, 0.0f);
  }
  EXPECT_EQ(w.word(rec(7) + 0xDC), bits_of(v));
  EXPECT_NEAR(v, 0.0f, 1e-5);
}

TEST_F(LastSequence, DriverEffectsByPhaseEndWithTheFadeStep) {
  parts_present();
  // The default selection is not 0xB0, so the driver asks twice before it does anything else.
  const Texts sel = {"Stage_80225194()", "Stage_80225194()"};
  struct Case {
    u32 phase;
    Texts middle;
  };
  const Case cases[] = {{1, {}},
                        {9, {}},
                        {10, {"Camera_RequestQuake(1, 0)"}},
                        {11, {"Camera_RequestQuake(1, 0)"}},
                        {12, {}},
                        {15, {}},  // a leg is running
                        {0, {}},
                        {0xFFFF, {}}};
  for (const Case& c : cases) {
    w.f.clear_calls();
    platform(c.phase, 0);
    w.call(kDriver, {obj(3)});
    Texts expected = sel;
    expected.insert(expected.end(), c.middle.begin(), c.middle.end());
    // The fade step closes the driver for each phase tried, including 0 and 0xFFFF, which have no
    // effect of their own.
    expected.push_back("grLast_8021C500(80603000)");
    EXPECT_EQ(w.log(), expected) << c.phase;
  }
}

TEST_F(LastSequence, DriftPhaseRedrawsBarredColoursAndStartsALegWithItsOwnFrames) {
  struct Case {
    const char* what;
    bool fog;
    Bytes fog_or_slot;
    std::deque<u32> draws;  // the channel draws; the leg length follows
    u32 leg;
    Bytes colour;
    f64 frames;
  };
  // Three draws below 2 make a colour, 0 or 30 per channel. In the first case (0, 30, 0) and (0,
  // 30, 30) both match the fog in red and green, (30, 30, 30) is barred too, and (30, 0, 0) is
  // taken. The leg length is a draw below 60 added to 60, so 59 gives 119 frames. It is signed:
  // 0xFFFFFF9C is -100 and gives -40.
  const Case cases[] = {
      {"like the fog, then barred, then free", true, {0, 30, 0, 9}, {0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0}, 59,
       {30, 0, 0}, 119.0},
      {"blue is never compared", true, {30, 0, 30, 9}, {1, 0, 0, 0, 1, 1}, 0, {0, 30, 30}, 60.0},
      {"free at once", true, {0, 0, 0, 0}, {1, 1, 0}, 17, {30, 30, 0}, 77.0},
      {"no fog: the stack slot is compared", false, {30, 0, 0x55, 0x66}, {1, 0, 0, 0, 0, 1}, 1, {0, 0, 30}, 61.0},
      {"a signed leg length", true, {0, 0, 0, 0}, {1, 0, 1}, 0xFFFFFF9C, {30, 0, 30}, -40.0},
  };
  for (const Case& c : cases) {
    w.f.clear_calls();
    fades.clear();
    w.fog = c.fog;
    w.fog_colour = c.fog_or_slot;
    // The driver's frame is 0x48 bytes, so its r1 is known before the call and its stack slots can
    // be filled in advance.
    const u32 r1 = sp() - 0x48;
    // The fog colour is fetched into this slot. With fog it starts with a marker that the fetched
    // colour must replace; without fog it holds the colour that the draws are compared with.
    w.f.set_bytes(r1 + 0x2C, c.fog ? Bytes{0xEE, 0xEE, 0xEE, 0xEE} : c.fog_or_slot);
    // The fourth byte of the drawn colour. No draw sets it, so the value planted here has to come
    // out in the colour handed over.
    w.f.set_u8(r1 + 0x33, 0xA7);
    w.randi = c.draws;
    w.randi.push_back(c.leg);
    platform(15, kIdle);
    w.call(kDriver, {obj(3)});
    std::vector<u32> draws = w.args_of(kRandi, 3);
    EXPECT_EQ(draws.size(), c.draws.size() + 1) << c.what;
    EXPECT_EQ(draws.back(), 60u) << c.what;
    // The last draw is the leg length with its bound of 60. Once it is taken off, the draws left
    // are the channel draws, each with a bound of 2.
    draws.pop_back();
    EXPECT_EQ(draws, std::vector<u32>(c.draws.size(), 2)) << c.what;
    EXPECT_EQ(w.args_of(kFogGet, 3), (std::vector<u32>{r1 + 0x2C})) << c.what;
    ASSERT_EQ(fades.size(), 1u) << c.what;
    const FadeStart& s = fades[0];
    EXPECT_EQ(s.gobj, obj(3)) << c.what;
    EXPECT_EQ(s.colour, (Bytes{c.colour[0], c.colour[1], c.colour[2], 0xA7})) << c.what;
    EXPECT_EQ(s.frames, c.frames) << c.what;
    // The copy lies in an area opened below the frame, r1 back afterwards.
    EXPECT_EQ(s.sp, (r1 - 12) & ~15u) << c.what;
    // The area opened for the copy is rounded down to 16 bytes. With r1 ending in 0x48, minus 12
    // gives 0x3C, rounded down 0x30, and the colour lies at 0x38.
    EXPECT_EQ(s.colour_at, s.sp + 8) << c.what;
    // The frame keeps a second copy of the same four bytes at +0x8.
    EXPECT_EQ(w.bytes(r1 + 0x8, 4), s.colour) << c.what;
    EXPECT_EQ(sp(), r1 + 0x48) << c.what;
    // The step follows in the same frame.
    EXPECT_EQ(w.log().back(), "grLast_8021C500(80603000)") << c.what;
  }
}

TEST_F(LastSequence, DriftPhaseDrawsNothingWhileALegRuns) {
  // Flags of 0 leave kIdle off, which is how a running leg is recorded. The driver must then
  // neither draw nor ask for the fog.
  platform(15, 0);
  w.call(kDriver, {obj(3)});
  EXPECT_TRUE(w.f.calls_to(kRandi).empty());
  EXPECT_TRUE(w.f.calls_to(kFogGet).empty());
  EXPECT_TRUE(fades.empty());
}

// ---- the advance rule ----

TEST_F(LastSequence, AdvanceRuleAnswersEachPhase) {
  parts_present();
  // The solo object has a slot of its own after the five parts. Phases 14 and 16 watch it.
  w.f.set_u32(rec(3) + 0xE0, obj(9));
  const u32 anim = 0x806A0000;
  w.anim_state = anim;
  struct Case {
    const char* what;
    u32 phase, flags;
    std::deque<u32> ended;
    u32 flag, done;
    f32 frame;
    u32 next;
    Texts calls;
  };
  const Texts none;
  // One question per part in slot order, about the main joint of its record; -16 reaches the call
  // widened as FFFFFFF0. The questions stop at the first part that has not ended, so a phase that
  // goes on has asked all five.
  const Texts all_ended = {"grAnime_801C83D0(80604000, A, 7)", "grAnime_801C83D0(80605000, FFFFFFF0, 7)",
                           "grAnime_801C83D0(80606000, C, 7)", "grAnime_801C83D0(80607000, D, 7)",
                           "grAnime_801C83D0(80608000, E, 7)"};
  // An answer of 0 means stay. Any answer other than 0 counts as ended, as 2 and 0x80000000 do in
  // phase 4. Phase 9 needs frame 100 exactly: the single just below it and 101 both stay. Phases
  // 13 and 16 ask about the material only when the colour fade is idle, while 14 and 17 ask at
  // once. Phase 17 answers 1 and closes the cycle.
  const Case cases[] = {
      {"1", 1, 0, {}, 0, 0, 0, 2, none},
      {"3", 3, 0, {}, 0, 0, 0, 4, none},
      {"5", 5, 0, {}, 0, 0, 0, 6, none},
      {"7", 7, 0, {}, 0, 0, 0, 8, none},
      {"12", 12, 0, {}, 0, 0, 0, 13, none},
      {"15", 15, 0, {}, 0, 0, 0, 16, none},
      {"2 done", 2, 0, {1, 1, 1, 1, 1}, 0, 0, 0, 3, all_ended},
      {"4 done", 4, 0, {1, 2, 1, 0x80000000, 1}, 0, 0, 0, 5, all_ended},
      {"6 done", 6, 0, {1, 1, 1, 1, 1}, 0, 0, 0, 7, all_ended},
      {"8 done", 8, 0, {1, 1, 1, 1, 1}, 0, 0, 0, 9, all_ended},
      {"11 done", 11, 0, {1, 1, 1, 1, 1}, 0, 0, 0, 12, all_ended},
      {"2, first not done", 2, 0, {0}, 0, 0, 0, 0, {all_ended[0]}},
      {"8, third not done", 8, 0, {1, 1, 0}, 0, 0, 0, 0, {all_ended[0], all_ended[1], all_ended[2]}},
      {"11, last not done", 11, 0, {1, 1, 1, 1, 0}, 0, 0, 0, 0, all_ended},
      {"9 at 100", 9, 0, {}, 0, 0, 100.0f, 10, {"grAnime_801C8318(80607000, 5, 7)"}},
      {"9 short of 100", 9, 0, {}, 0, 0, std::nextafter(100.0f, 0.0f), 0, {"grAnime_801C8318(80607000, 5, 7)"}},
      {"9 past 100", 9, 0, {}, 0, 0, 101.0f, 0, {"grAnime_801C8318(80607000, 5, 7)"}},
      {"10 flag", 10, 0, {}, 2, 0, 0, 11, {"grAnime_801C84A4(80607000, 5, 7)"}},
      {"10 no flag", 10, 0, {}, 0, 0, 0, 0, {"grAnime_801C84A4(80607000, 5, 7)"}},
      {"13 idle, done", 13, kIdle, {}, 0, 1, 0, 14, {"grLib_801C96E8(80608000)"}},
      {"13 idle, not done", 13, kIdle, {}, 0, 0, 0, 0, {"grLib_801C96E8(80608000)"}},
      {"13 fading", 13, 0, {}, 0, 1, 0, 0, none},
      {"14 done", 14, 0, {}, 0, 1, 0, 15, {"grLib_801C96E8(80609000)"}},
      {"14 not done", 14, kIdle, {}, 0, 0, 0, 0, {"grLib_801C96E8(80609000)"}},
      {"16 idle, done", 16, kIdle, {}, 0, 1, 0, 17, {"grLib_801C96E8(80609000)"}},
      {"16 fading", 16, 0, {}, 0, 1, 0, 0, none},
      {"16 idle, not done", 16, kIdle, {}, 0, 0, 0, 0, {"grLib_801C96E8(80609000)"}},
      {"17 done", 17, 0, {}, 0, 1, 0, 1, {"grLib_801C96E8(80604000)"}},
      {"17 not done", 17, kIdle, {}, 0, 0, 0, 0, {"grLib_801C96E8(80604000)"}},
      {"0", 0, kIdle | kDue, {}, 1, 1, 100.0f, 0, none},
      {"18", 18, kIdle | kDue, {}, 1, 1, 100.0f, 0, none},
      {"0xFFFF", 0xFFFF, kIdle | kDue, {}, 1, 1, 100.0f, 0, none},
  };
  for (const Case& c : cases) {
    w.f.clear_calls();
    // Due is set for each case, so the different answers come from the phase and from what it
    // watches.
    platform(c.phase, c.flags | kDue);
    w.anim_ended = c.ended;
    w.anim_flag = c.flag;
    w.material_done = c.done;
    // The frame is the single at +4 of the animation state, the value phase 9 compares with 100.
    w.f.set_f32(anim + 4, c.frame);
    const u32 sp0 = sp();
    w.call(kNext, {obj(3)});
    EXPECT_EQ(w.r3(), c.next) << c.what;
    EXPECT_EQ(w.log(), c.calls) << c.what;
    // Several phases answer without a call, and then there is no recorded stack pointer to check.
    if (!w.f.calls().empty()) {
      EXPECT_EQ(w.f.calls().at(0).sp, sp0 - 0x38) << c.what;
    }
  }
}

TEST_F(LastSequence, AdvanceRuleAssertsTheWatchedAnimationStateOfPhaseNine) {
  parts_present();
  w.anim_state = 0;
  platform(9, kDue);
  EXPECT_THROW(w.call(kNext, {obj(3)}), AssertStop);
  EXPECT_EQ(w.log({kAssert}), (Texts{"__assert(803E7EB0, 3F4, 804D498C)"}));
}

// ---- the phase entry ----

// The creation of part i (record i) into its slot, as the entry makes it.
Texts creation(u32 i, u32 g) {
  // The side animation is started only for a record with a side joint, and -1 is the value for
  // none: record 1 gets no call although its animation field is filled, while -2 in record 2 is
  // passed on as FFFFFFFE. The signed halfword -32768 arrives as FFFF8000.
  static const char* const side[] = {"grAnime_801C7FF8({:X}, 2, 7, 14, 0, 1)", nullptr,
                                     "grAnime_801C7FF8({:X}, FFFFFFFE, 7, FFFF8000, 0, 1)",
                                     "grAnime_801C7FF8({:X}, 5, 7, 17, 0, 1)", nullptr, nullptr};
  Texts out = {fmt::format("grLast_8021A7F4({:X})", 4 + i),
               fmt::format("TUL_GObjGXLink_803909D8({:X}, 80603000)", g)};
  if (side[i]) out.push_back(fmt::format(fmt::runtime(side[i]), g));
  return out;
}
// Part animation k of record i on g.
Texts part_animation(u32 i, u32 g, u32 k) {
  // The main joints of the six records as the log prints them; the last is the solo object's. A
  // record with a side joint gets a blend and a hold on its main joint, the others one plain
  // animation.
  static const char* const main_joint[] = {"A", "FFFFFFF0", "C", "D", "E", "F"};
  static const bool has_side[] = {true, false, true, true, false, false};
  if (!has_side[i]) return {fmt::format("grAnime_801C7FF8({:X}, {}, 7, {:X}, 0, 1)", g, main_joint[i], k)};
  return {fmt::format("grAnime_801C8098({:X}, {}, 7, {:X}, 0, 1)", g, main_joint[i], k),
          fmt::format("grAnime_801C7980({:X}, {}, 7)", g, main_joint[i])};
}
void append(Texts& to, const Texts& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST_F(LastSequence, EnteringPhaseOneCreatesTheMissingPartsAndSetsTheDarkPalette) {
  struct Case {
    const char* what;
    std::vector<u32> present;  // parts already there
  };
  const Case cases[] = {{"none there", {}}, {"some there", {1, 3}}, {"all there", {0, 1, 2, 3, 4}}};
  for (const Case& c : cases) {
    w.f.clear_calls();
    for (u32 i = 0; i < 5; ++i) w.f.set_u32(rec(3) + 0xCC + 4 * i, 0);
    // These values are not objects of the world. A part that is already there must keep its slot
    // and get no call, so they must turn up nowhere in the log.
    for (const u32 i : c.present) w.f.set_u32(rec(3) + 0xCC + 4 * i, 0x80E00000 + i);
    // Starts with due set and the timer at 33. Entry has to clear both and put in the new phase,
    // and leave idle, waiting and the low 12 bits alone.
    platform(17, kDue | kIdle | kWaiting | 0xFFF, 33.0f);
    w.call(kEnter, {obj(3), 1});
    Texts expected;
    for (u32 i = 0; i < 5; ++i) {
      if (std::find(c.present.begin(), c.present.end(), i) != c.present.end()) continue;
      append(expected, creation(i, obj(4 + i)));
      append(expected, part_animation(i, obj(4 + i), 0));
    }
    // Map object 4 is animated once after the loop, even when no part had to be created, and the
    // palette comes last.
    append(expected, {"Ground_GetMapGObj(4)", "grAnime_801C8098(80604000, 10, 7, 0, 0, 1)", "grLast_8021C640()"});
    EXPECT_EQ(w.log(), expected) << c.what;
    for (u32 i = 0; i < 5; ++i) {
      const bool there = std::find(c.present.begin(), c.present.end(), i) != c.present.end();
      EXPECT_EQ(w.word(rec(3) + 0xCC + 4 * i), there ? 0x80E00000 + i : obj(4 + i)) << c.what << i;
    }
    EXPECT_EQ(w.word(rec(3) + 0xC4), phase_bits(1) | kIdle | kWaiting | 0xFFF) << c.what;
    EXPECT_EQ(w.word(rec(3) + 0xC8), 0u) << c.what;
  }
}

TEST_F(LastSequence, APartThatCannotBeCreatedIsAsserted) {
  struct Case {
    u32 phase, line;
  };
  // Phases 1 and 17 have separate creation loops, each with its own assertion line: 1099 is 44B
  // and 1264 is 4F0 in the log.
  for (const Case c : {Case{1, 1099}, Case{17, 1264}}) {
    w.f.clear_calls();
    for (u32 i = 0; i < 5; ++i) w.f.set_u32(rec(3) + 0xCC + 4 * i, 0);
    // Index 6 belongs to the third part. Parts 4 and 5 are created first, the assertion stops the
    // loop, and the third slot at +0xD4 still holds 0.
    uncreated = {6};
    platform(0, 0);
    EXPECT_THROW(w.call(kEnter, {obj(3), c.phase}), AssertStop) << c.phase;
    EXPECT_EQ(w.log({kAssert}), (Texts{fmt::format("__assert(803E7EB0, {:X}, 803E80C8)", c.line)})) << c.phase;
    EXPECT_EQ(w.args_of(kCreate, 3), (std::vector<u32>{4, 5, 6})) << c.phase;
    EXPECT_EQ(w.word(rec(3) + 0xD4), 0u);
  }
  w.f.clear_calls();
  // The solo object is created by phase 14 and asserted there on a line of its own, 4D2 or 1234.
  uncreated = {9};
  platform(0, 0);
  EXPECT_THROW(w.call(kEnter, {obj(3), 14}), AssertStop);
  EXPECT_EQ(w.log({kAssert}), (Texts{"__assert(803E7EB0, 4D2, 803E80E0)"}));
}

TEST_F(LastSequence, EnteringAPartAnimationPhaseAnimatesEveryPartAndSetsDue) {
  parts_present();
  struct Case {
    u32 phase, animation;
    bool due;
  };
  // The animation number is the phase less 1 up to phase 9 and less 2 from 11 on, because phase 10
  // starts no part animation. Phases 5, 7 and 12 are entered not due and wait for the driver; the
  // others here are due at once.
  const Case cases[] = {{3, 2, true},  {4, 3, true},  {5, 4, false}, {6, 5, true},
                        {7, 6, false}, {8, 7, true},  {11, 9, true}, {12, 10, false}};
  for (const Case& c : cases) {
    // Run with due clear and with due set, so entry is shown to write the flag both ways and not
    // merely to leave it.
    for (const u32 before : {0u, kDue}) {
      w.f.clear_calls();
      platform(0, before | kIdle);
      w.call(kEnter, {obj(3), c.phase});
      Texts expected;
      for (u32 i = 0; i < 5; ++i) append(expected, part_animation(i, obj(4 + i), c.animation));
      EXPECT_EQ(w.log(), expected) << c.phase;
      EXPECT_EQ(due(), c.due) << c.phase;
      EXPECT_EQ(w.phase(), c.phase);
    }
  }
}

TEST_F(LastSequence, EnteringPhaseTwoAlsoSlowsAndClearsMapObjectFour) {
  parts_present();
  platform(1, 0);
  w.call(kEnter, {obj(3), 2});
  Texts expected;
  for (u32 i = 0; i < 5; ++i) append(expected, part_animation(i, obj(4 + i), 1));
  // After the parts, joint 16 of map object 4 gets rate 0, and the object is asked for a second
  // time to reach its root at +0x800. In this world it is the same object as the first part.
  append(expected, {"Ground_GetMapGObj(4)", "grAnime_801C7A94(80604000, 10, 7, 0)", "Ground_GetMapGObj(4)",
                    "grLib_801C9854(80604800)"});
  EXPECT_EQ(w.log(), expected);
  EXPECT_TRUE(due());
}

TEST_F(LastSequence, EnteringPhaseNineGivesTheSwayObjectItsTrail) {
  parts_present();
  // Starts empty, so the address found here afterwards can only be the one the trail call
  // answered.
  w.f.set_u32(rec(7) + 0xE0, 0);
  w.trail_answer = 0x806C0000;
  platform(8, kDue);
  // The entry's frame is 0x70 bytes. The position of joint 5 is written to +0x40 of it, and the
  // trail call gets that same address.
  const u32 r1 = sp() - 0x70;
  w.call(kEnter, {obj(3), 9});
  Texts expected;
  for (u32 i = 0; i < 5; ++i) append(expected, part_animation(i, obj(4 + i), 8));
  append(expected, {"Ground_GetMapGObj(7)", "Ground_GetMapGObj(7)", "Ground_801C3FA4(80607000, 5)",
                    fmt::format("lb_8000B1CC(80680000, 0, {:X})", r1 + 0x40),
                    fmt::format("grLib_801C96F8(7531, 1E, {:X})", r1 + 0x40)});
  EXPECT_EQ(w.log(), expected);
  EXPECT_EQ(w.word(rec(7) + 0xE0), 0x806C0000u);
  EXPECT_FALSE(due());
}

TEST_F(LastSequence, EnteringPhaseTenFadesToTheFirstColourEndsTheTrailAndSetsTheLightPalette) {
  // Bytes with the top bit set show whether the colour is copied as it is, without sign extension.
  w.f.set_bytes(kFadeColours[0], {0x81, 0x02, 0xF3, 0x44});
  w.f.set_u32(rec(7) + 0xE0, 0x806C0000);
  platform(9, 0);
  const u32 r1 = sp() - 0x70;
  w.call(kEnter, {obj(3), 10});
  EXPECT_EQ(w.log(), (Texts{"grLast_8021C40C(80603000, " + fmt::format("{:X}", fades.at(0).colour_at) + ", 120)",
                            "Ground_GetMapGObj(7)", "grAnime_801C7A94(80607000, 5, 7, 0)", "Ground_GetMapGObj(7)",
                            "grLib_801C9834(806C0000)", "grLast_8021C6AC()"}));
  EXPECT_EQ(fades.at(0).colour, (Bytes{0x81, 0x02, 0xF3, 0x44}));
  EXPECT_EQ(fades.at(0).sp, (r1 - 12) & ~15u);
  EXPECT_EQ(fades.at(0).colour_at, fades.at(0).sp + 8);
  // Each entry that starts a fade keeps its colour in its own frame slot: +0x8 for phase 10, +0xC
  // for 13, +0x10 for 14 and +0x14 for 16.
  EXPECT_EQ(w.bytes(r1 + 0x8, 4), (Bytes{0x81, 0x02, 0xF3, 0x44}));
  // The trail is ended and its slot cleared, so that no address of an ended trail stays in the
  // record.
  EXPECT_EQ(w.word(rec(7) + 0xE0), 0u);
  EXPECT_TRUE(due());
}

TEST_F(LastSequence, EnteringPhaseThirteenFadesAndStartsEachPartsMaterialAnimation) {
  parts_present();
  w.f.set_bytes(kFadeColours[1], {1, 0x92, 3, 0xF4});
  // The parameter word is loaded again for each call.
  u32 param = 0x80711111;
  w.f.set_u32(kParams, param);
  // Each call raises the word, so part i must get 0x80711111 + i. A value loaded once before the
  // loop would give all five parts the first one.
  w.f.stub(kMaterialAnim, [&](rt::Cpu& c) { rt::write32(c, kParams, ++param); });
  platform(12, 0);
  const u32 r1 = sp() - 0x70;
  w.call(kEnter, {obj(3), 13});
  Texts expected = {"grLast_8021C40C(80603000, " + fmt::format("{:X}", fades.at(0).colour_at) + ", 120)"};
  for (u32 i = 0; i < 5; ++i)
    append(expected, {fmt::format("grMaterial_801C9604({:X}, {:X}, 0)", obj(4 + i), 0x80711111 + i),
                      fmt::format("grMaterial_801C9698({:X})", obj(4 + i))});
  EXPECT_EQ(w.log(), expected);
  EXPECT_EQ(w.bytes(r1 + 0xC, 4), (Bytes{1, 0x92, 3, 0xF4}));
  EXPECT_TRUE(due());
}

TEST_F(LastSequence, EnteringPhaseFourteenRemovesThePartsAndBringsTheSoloObject) {
  parts_present();
  w.f.set_bytes(kFadeColours[2], {0xA0, 0xB0, 0xC0, 0xD0});
  platform(13, 0);
  const u32 r1 = sp() - 0x70;
  w.call(kEnter, {obj(3), 14});
  // The order counts: the fade starts first, then the five parts go, and only after that is the
  // solo object created and linked.
  Texts expected = {"grLast_8021C40C(80603000, " + fmt::format("{:X}", fades.at(0).colour_at) + ", 60)"};
  for (u32 i = 0; i < 5; ++i) expected.push_back(fmt::format("Ground_801C4A08({:X})", obj(4 + i)));
  append(expected, {"grLast_8021A7F4(9)", "TUL_GObjGXLink_803909D8(80609000, 80603000)"});
  append(expected, part_animation(5, obj(9), 0));
  append(expected, {"grMaterial_801C9604(80609000, 80710222, 0)", "grMaterial_801C9698(80609000)",
                    "Ground_801C1E00(0)", "grLast_8021C640()"});
  EXPECT_EQ(w.log(), expected);
  // The part slots must be empty afterwards, as their objects are gone; the solo slot takes over.
  // Phase 17 reverses both.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(w.word(rec(3) + 0xCC + 4 * i), 0u) << i;
  EXPECT_EQ(w.word(rec(3) + 0xE0), obj(9));
  EXPECT_EQ(w.bytes(r1 + 0x10, 4), (Bytes{0xA0, 0xB0, 0xC0, 0xD0}));
  EXPECT_TRUE(due());
}

TEST_F(LastSequence, EnteringPhasesFifteenAndSixteenWorkOnTheSoloObject) {
  w.f.set_u32(rec(3) + 0xE0, obj(9));
  platform(14, kDue);
  // Entering phase 15 makes no call and only clears due. The colour legs come later, from the
  // driver.
  w.call(kEnter, {obj(3), 15});
  EXPECT_TRUE(w.log().empty());
  EXPECT_FALSE(due());

  w.f.set_bytes(kFadeColours[3], {0x10, 0x20, 0x30, 0x40});
  const u32 r1 = sp() - 0x70;
  // Phase 16 fades and starts a material animation on the solo object that is already there, so
  // nothing is created.
  w.call(kEnter, {obj(3), 16});
  EXPECT_EQ(w.log(), (Texts{"grLast_8021C40C(80603000, " + fmt::format("{:X}", fades.at(0).colour_at) + ", 60)",
                            "grMaterial_801C9604(80609000, 80710333, 0)", "grMaterial_801C9698(80609000)"}));
  EXPECT_EQ(w.bytes(r1 + 0x14, 4), (Bytes{0x10, 0x20, 0x30, 0x40}));
  EXPECT_TRUE(due());
}

TEST_F(LastSequence, EnteringPhaseSeventeenRecreatesEveryPartAndRemovesTheSoloObject) {
  // The slots are filled again whatever they held.
  for (u32 i = 0; i < 5; ++i) w.f.set_u32(rec(3) + 0xCC + 4 * i, 0x80E00000 + i);
  // The solo object must be in its slot before the call, because the entry removes it from there.
  w.f.set_u32(rec(3) + 0xE0, obj(9));
  platform(16, 0);
  w.call(kEnter, {obj(3), 17});
  Texts expected;
  for (u32 i = 0; i < 5; ++i) {
    append(expected, creation(i, obj(4 + i)));
    append(expected, part_animation(i, obj(4 + i), 0));
    append(expected, {fmt::format("grMaterial_801C9604({:X}, 80710444, 0)", obj(4 + i)),
                      fmt::format("grMaterial_801C9698({:X})", obj(4 + i))});
  }
  // The solo object goes only after all the parts are back. Its slot is then cleared, and the fog
  // flag that phase 14 set to 0 returns to 1.
  append(expected, {"Ground_801C4A08(80609000)", "Ground_801C1E00(1)"});
  EXPECT_EQ(w.log(), expected);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(w.word(rec(3) + 0xCC + 4 * i), obj(4 + i)) << i;
  EXPECT_EQ(w.word(rec(3) + 0xE0), 0u);
  EXPECT_TRUE(due());
}

TEST_F(LastSequence, EnteringAPhaseOutsideTheCycleOnlyResetsTheTimerAndStoresTheNumber) {
  struct Case {
    u32 r4, stored;
  };
  // Only the low 16 bits are stored, so 0x10000 becomes phase 0, while 0x8001 and 0xFFFF are kept
  // whole.
  const Case cases[] = {{0, 0}, {18, 18}, {0x8001, 0x8001}, {0xFFFF, 0xFFFF}, {0x10000, 0}};
  for (const Case& c : cases) {
    // With a number outside the cycle the due flag also stays as it was, unlike in the phases that
    // have entry actions. Both runs together show that each flag is neither set nor cleared.
    for (const u32 flags : {0u, kDue | kIdle | kWaiting | kHalted | 0xFFF}) {
      w.f.clear_calls();
      platform(5, flags, 77.0f);
      w.call(kEnter, {obj(3), c.r4});
      EXPECT_TRUE(w.log().empty()) << std::hex << c.r4;
      EXPECT_EQ(w.word(rec(3) + 0xC4), phase_bits(c.stored) | flags) << std::hex << c.r4;
      EXPECT_EQ(w.word(rec(3) + 0xC8), 0u) << std::hex << c.r4;
    }
  }
}

TEST_F(LastSequence, ThePhaseIsStoredInSixteenBitsAndReadBack) {
  // 0x10003 stores 3, and phase 3's actions follow.
  parts_present();
  platform(0, 0);
  // The action is chosen by the stored number and not by the argument: five main joint calls
  // follow, a blend or a plain animation for each part.
  w.call(kEnter, {obj(3), 0x10003});
  EXPECT_EQ(w.phase(), 3u);
  EXPECT_EQ(w.f.calls_to(kBlend).size() + w.f.calls_to(kPlay).size(), 5u);
  EXPECT_TRUE(due());
}


// ---- call sites ----

// Guest code with each callee's calls in the order of the steps, one site
// per loop: the k-th call in step order returns after the k-th bl.
TEST_F(LastSequence, AdvanceRuleCallsFromOneSitePerPhase) {
  parts_present();
  w.f.set_u32(rec(3) + 0xE0, obj(9));
  // Five sites for the phases that ask all parts (2, 4, 6, 8 and 11), then the three calls of
  // phases 9 and 10, then four sites for the material questions of 13, 14, 16 and 17.
  std::vector<u32> code(5, kAnimEnded);
  code.insert(code.end(), {kAnimState, kAssert, kAnimFlag});
  code.insert(code.end(), 4, kMaterialDone);
  w.plant_calls(kNext, code);
  w.anim_state = 0x806A0000;
  struct Case {
    u32 phase, target;
    int site;
  };
  const Case cases[] = {{2, kAnimEnded, 0},     {4, kAnimEnded, 1},     {6, kAnimEnded, 2},
                        {8, kAnimEnded, 3},     {11, kAnimEnded, 4},    {13, kMaterialDone, 0},
                        {14, kMaterialDone, 1}, {16, kMaterialDone, 2}, {17, kMaterialDone, 3}};
  for (const Case& c : cases) {
    w.f.clear_calls();
    platform(c.phase, kIdle | kDue);
    w.call(kNext, {obj(3)});
    // A phase that watches the parts makes five calls from one site, its loop; a phase that
    // watches a material makes one.
    const u32 calls = c.target == kAnimEnded ? 5 : 1;
    EXPECT_EQ(w.site_of(kNext, c.target), std::vector<int>(calls, c.site)) << c.phase;
  }
}

TEST_F(LastSequence, PhaseEntryCallsFromTheSitesOfItsSteps) {
  // Sites in step order: phase 1's creation loop (side then plain animation,
  // or blend and hold) and map object 4, the part animations of phases 2 to
  // 9, 11 and 12, the solo object of 14, the creation loop of 17.
  std::vector<u32> code;
  auto put = [&](u32 target, u32 n) { code.insert(code.end(), n, target); };
  // The 15 plain animation sites are two in phase 1's loop, ten in phases 2 to 9, 11 and 12, one
  // for the solo object and two in phase 17's loop. Blend has 14, as a loop that creates needs
  // only one and map object 4 adds another. Hold has 13, as map object 4 is not held.
  put(kPlay, 15);
  put(kBlend, 14);
  put(kHold, 13);
  put(kCreate, 3);
  put(kLinkBeside, 3);
  put(kFadeStart, 4);
  put(kMapGObj, 7);
  put(kMaterialAnim, 4);
  put(kMaterialStep, 4);
  put(kRemove, 2);
  put(kFogFlag, 2);
  put(kDark, 2);
  put(kRate, 2);
  for (const u32 t : {kJointOf, kWorldPos, kTrail, kTrailEnd, kJointTrails, kLight}) put(t, 1);
  w.plant_calls(kEnter, code);
  w.f.set_u32(rec(7) + 0xE0, 0x806C0000);
  struct Case {
    u32 phase;
    std::vector<std::pair<u32, std::vector<int>>> sites;
  };
  // Both helpers build lists of expected sites: n(0, 3) is 0, 0, 0, and cat joins two such lists.
  auto n = [](int site, u32 count) { return std::vector<int>(count, site); };
  auto cat = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Records 0, 2 and 3 have a side joint: three blends and holds, two plain animations per loop.
  const Case cases[] = {
      {1,
       {{kPlay, {0, 1, 0, 0, 1}},
        {kBlend, cat(n(0, 3), {1})},
        {kHold, n(0, 3)},
        {kCreate, n(0, 5)},
        {kLinkBeside, n(0, 5)},
        {kMapGObj, {0}},
        {kDark, {0}}}},
      {2, {{kPlay, n(2, 2)}, {kBlend, n(2, 3)}, {kHold, n(1, 3)}, {kMapGObj, {1, 2}}, {kRate, {0}}}},
      {3, {{kPlay, n(3, 2)}, {kBlend, n(3, 3)}, {kHold, n(2, 3)}}},
      {8, {{kPlay, n(8, 2)}, {kBlend, n(8, 3)}, {kHold, n(7, 3)}}},
      {9, {{kPlay, n(9, 2)}, {kBlend, n(9, 3)}, {kHold, n(8, 3)}, {kMapGObj, {3, 4}}}},
      {10, {{kFadeStart, {0}}, {kMapGObj, {5, 6}}, {kRate, {1}}}},
      {11, {{kPlay, n(10, 2)}, {kBlend, n(10, 3)}, {kHold, n(9, 3)}}},
      {12, {{kPlay, n(11, 2)}, {kBlend, n(11, 3)}, {kHold, n(10, 3)}}},
      {13, {{kFadeStart, {1}}, {kMaterialAnim, n(0, 5)}, {kMaterialStep, n(0, 5)}}},
      {14,
       {{kFadeStart, {2}},
        {kRemove, n(0, 5)},
        {kCreate, {1}},
        {kLinkBeside, {1}},
        {kPlay, {12}},
        {kMaterialAnim, {1}},
        {kMaterialStep, {1}},
        {kFogFlag, {0}},
        {kDark, {1}}}},
      {16, {{kFadeStart, {3}}, {kMaterialAnim, {2}}, {kMaterialStep, {2}}}},
      {17,
       {{kPlay, {13, 14, 13, 13, 14}},
        {kBlend, n(13, 3)},
        {kHold, n(12, 3)},
        {kCreate, n(2, 5)},
        {kLinkBeside, n(2, 5)},
        {kMaterialAnim, n(3, 5)},
        {kMaterialStep, n(3, 5)},
        {kRemove, {1}},
        {kFogFlag, {1}}}},
  };
  for (const Case& c : cases) {
    w.f.clear_calls();
    // Phase 1 creates only what is missing, so its slots are emptied to bring all five creations.
    // Phase 14 starts from empty slots as well and still makes one remove call per slot.
    if (c.phase == 1 || c.phase == 14) {
      for (u32 i = 0; i < 5; ++i) w.f.set_u32(rec(3) + 0xCC + 4 * i, 0);
    } else {
      parts_present();
    }
    w.f.set_u32(rec(3) + 0xE0, obj(9));
    platform(c.phase - 1, 0);
    w.call(kEnter, {obj(3), c.phase});
    for (const auto& [target, sites] : c.sites)
      EXPECT_EQ(w.site_of(kEnter, target), sites) << c.phase << " " << std::hex << target;
  }
}


// ---- the platform's proc with the whole sequence ported ----

struct LastSequenceWhole : ::testing::Test {
  // Here the driver, the advance rule and the phase entry are not replaced. The tests go through
  // the platform's proc, so one call covers a whole frame, from the timer to the entry of the next
  // phase.
  World w;
  LastSequenceWhole() {
    w.set_part_records({{{4, 10, 2, 20}}, {{5, 11, -1, 21}}, {{6, 12, -1, 22}}, {{7, 13, 5, 23}}, {{8, 14, -1, 24}},
                        {{9, 15, -1, 25}}});
    for (u32 n = 0; n < 10; ++n) w.map_gobjs[n] = obj(n);
    for (u32 i = 0; i < 5; ++i) w.f.set_u32(rec(3) + 0xCC + 4 * i, obj(4 + i));
  }
};

TEST_F(LastSequenceWhole, ATimedPhaseEndsAndTheNextIsEnteredInTheSameFrame) {
  w.f.set_u32(rec(3) + 0xC4, phase_bits(1) | kIdle);
  // 1801 is past the limit, so the driver sets due, the advance rule answers 2 and phase 2 is
  // entered, all in one call. The timer reads 0 afterwards because the entry comes after the
  // driver's count.
  w.f.set_f32(rec(3) + 0xC8, 1801.0f);
  w.call(kPlatformProc, {obj(3)});
  EXPECT_EQ(w.phase(), 2u);
  // This is phase 2's own due flag, set by its entry. It makes the next frame ask whether the part
  // animations have ended.
  EXPECT_EQ(w.word(rec(3) + 0xC4) & kDue, kDue);
  EXPECT_EQ(w.word(rec(3) + 0xC8), 0u);
  EXPECT_EQ(w.log({kRate}), (std::vector<std::string>{"grAnime_801C7A94(80604000, 10, 7, 0)"}));
  EXPECT_EQ(w.log().back(), "lb_800115F4()");
}

TEST_F(LastSequenceWhole, TheCycleClosesFromSeventeenBackToOne) {
  w.f.set_u32(rec(3) + 0xC4, phase_bits(17) | kIdle | kDue);
  w.material_done = 1;
  w.call(kPlatformProc, {obj(3)});
  EXPECT_EQ(w.phase(), 1u);
  EXPECT_EQ(w.word(rec(3) + 0xC4) & kDue, 0u);
  // The part slots are filled, so entering phase 1 creates nothing. The nine slot colours below
  // show that its palette step was still reached.
  EXPECT_TRUE(w.f.calls_to(kStageGObj).empty());
  EXPECT_EQ(w.slot_colours, std::vector<std::vector<u8>>(9, {12, 6, 40, 255}));
}

TEST_F(LastSequenceWhole, ADriftLegStartsAndTakesItsFirstStepInTheSameFrame) {
  w.f.set_u32(rec(3) + 0xC4, phase_bits(15) | kIdle);
  w.fog_colour = {0, 0, 0, 0x11};
  w.randi = {1, 0, 0, 5};  // (30, 0, 0) over 65 frames
  std::vector<std::vector<u8>> fog_written;
  w.f.stub(kFogSet, [&](rt::Cpu& c) { fog_written.push_back(w.bytes(c.regs.gpr[3], 4)); });
  w.call(kPlatformProc, {obj(3)});
  EXPECT_EQ(w.single(rec(3) + 0xE4), 30.0);
  // The leg is 60 + 5 = 65 frames long, and the first step has already taken one off.
  EXPECT_EQ(w.single(rec(3) + 0x104), 64.0);
  // The red distance of 30 is divided by the 64 frames left after that count, not by 65, which
  // gives 0.46875.
  EXPECT_EQ(w.single(rec(3) + 0xF4), f64(30.0f / 64.0f));
  EXPECT_EQ(w.word(rec(3) + 0xC4) & kIdle, 0u);
  EXPECT_EQ(w.log({kBackground}), (std::vector<std::string>{"Camera_SetBackgroundColor(0, 0, 0)"}));
  ASSERT_EQ(fog_written.size(), 1u);
  // While the leg runs nothing more is drawn.
  w.f.clear_calls();
  w.call(kPlatformProc, {obj(3)});
  EXPECT_TRUE(w.f.calls_to(kRandi).empty());
  // The second frame takes one more off the count and draws nothing, as the idle flag is clear.
  EXPECT_EQ(w.single(rec(3) + 0x104), 63.0);
}


TEST_F(LastSequenceWhole, TheNextDriftLegStartsTheFrameAfterTheLastEnds) {
  w.f.set_u32(rec(3) + 0xC4, phase_bits(15) | kIdle);
  w.fog_colour = {0, 0, 0, 0};
  w.randi = {1, 0, 0, 0};  // (30, 0, 0) over 60 frames
  w.call(kPlatformProc, {obj(3)});
  u32 frames = 0;
  do {
    w.f.clear_calls();
    // The draws are filled again before each frame, so the answers are ready whenever the next leg
    // begins. Clearing the log with them leaves only the current frame's draws for the loop to
    // test.
    w.randi = {0, 1, 0, 0};
    w.call(kPlatformProc, {obj(3)});
    ++frames;
  } while (w.f.calls_to(kRandi).empty() && frames < 200);
  // The leg has 60 frames and the call before the loop took the first. The loop's first 59 calls
  // finish it, and the 60th finds it idle and draws.
  EXPECT_EQ(frames, 60u);
  EXPECT_EQ(w.single(rec(3) + 0xE8), 30.0);  // the new leg's target
}

}  // namespace
}  // namespace stage_last_sequence_test
}  // namespace korv::game::stage_last_world
