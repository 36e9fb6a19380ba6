// The trophy pedestal's draw sequence proc, state by state: the count down
// read as a signed halfword, the animation and sound calls with their
// arguments and call sites, the chance handed to the draw (level bonus,
// quotient, cap, NaN and infinities), the missing count recomputed into the
// frame, the release of the drawn trophy and the displays refreshed at the
// end.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/records/trophy_pedestal.h"
#include "ty_figupon_call_text.h"
#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_sequence_states_test {
namespace {

using namespace ty_figupon_fixture;  // NOLINT: the fixture's names read as the unit's
namespace ct = ty_figupon_call_text;
namespace d = trophy_pedestal::data;
namespace o = trophy_pedestal::objs;

constexpr u32 kGObj = 0x80650000;     // the proc's GObj, never read
constexpr u32 kHandle = 0x80A10000;   // the drawn trophy's model file
constexpr u32 kShownGObj = 0x80A20000;

// Expected stores are compared as text, and the number of hex digits gives the width: the value 5
// is 05 as a byte, 0005 as a halfword and 00000005 as a word. A store of the right value but the
// wrong width therefore fails.
std::string store(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }
// The mask cuts negative values to their low half, so -6 prints as FFFA.
std::string half_store(u32 addr, u32 v) { return store(addr, fmt::format("{:04X}", v & 0xFFFF)); }
std::string byte_store(u32 addr, u32 v) { return store(addr, fmt::format("{:02X}", v & 0xFF)); }
std::string word_store(u32 addr, u32 v) { return store(addr, fmt::format("{:08X}", v)); }

// Shared setup for the tests that run the proc alone. A test writes the state with set(), calls
// run() for the ordered list of stores, then reads the calls from fx.f. The stubs capture this and
// look at the members when called, so a test may change owned, counter or drawn between runs
// without stubbing again.
struct TyFiguponSequenceStates : ::testing::Test {
  FiguponFixture fx{{kSequence}};
  // Answers to successive owned-count calls within one run; the last one repeats once the list is
  // used up. With {50, 190} the first call gets 50 and later ones get 190.
  std::vector<u32> owned{50, 50};
  u32 owned_next = 0;
  u32 counter = 0;
  // The low half has its sign bit set, which separates the two uses: the whole word is stored as
  // the drawn trophy, while the unlock call receives the sign-extended half 0xFFFF8005.
  u32 drawn = 0x00018005;
  // Only the low byte, 0x82, may reach the rumble call.
  u32 rumble_port = 0xABCD1282;

  TyFiguponSequenceStates() {
    fx.f.stub(kOwned, [this](rt::Cpu& c) {
      // The list must not be empty, since size() - 1 would then wrap.
      c.regs.gpr[3] = owned[owned_next < owned.size() ? owned_next : owned.size() - 1];
      ++owned_next;
    });
    fx.f.stub(kCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = counter; });
    fx.f.stub(kDraw, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    fx.f.stub(kRumblePort, [this](rt::Cpu& c) { c.regs.gpr[3] = rumble_port; });
    // Classes 2, 4, 5 and 7 enabled (a nonzero answer with a zero low byte),
    // class c holding 10 c + 1 trophies.
    fx.f.stub(kClassEnabled, [](rt::Cpu& c) {
      // Read before the answer is written, as r3 carries both the argument and the result.
      const u32 k = c.regs.gpr[3];
      c.regs.gpr[3] = (k == 2 || k == 4 || k == 5 || k == 7) ? 0x100 : 0;
    });
    fx.f.stub(kClassSize, [](rt::Cpu& c) { c.regs.gpr[3] = 10 * c.regs.gpr[3] + 1; });
    fx.f.set_u32(kObjs + o::name_text, 0x80A30000);
  }

  // Takes plain u32 values and narrows them to the width of each field, so a case can give raw
  // bits such as 0xFFF0 for a negative timer. The default missing count of 7 selects the marker's
  // frame 0.
  void set(u32 state, u32 timer, u32 committed = 0, u32 missing = 7, u32 pending = 0, u32 bonus = 0) {
    fx.f.set_u8(kData + d::state, u8(state));
    fx.f.set_u16(kData + d::timer, u16(timer));
    fx.f.set_u8(kData + d::committed_level, u8(committed));
    fx.f.set_u16(kData + d::missing_count, u16(missing));
    fx.f.set_u8(kObjs + o::draw_pending, u8(pending));
    fx.f.set_u8(kData + d::bonus_level, u8(bonus));
    // A nonzero pattern, so that state nine's clearing of this field is a visible store and its
    // absence in other states means something.
    fx.f.set_u16(kData + d::timer_b, 0x5A5A);
  }

  // Forgets earlier calls and restarts the owned answers, so whatever a test reads afterwards
  // belongs to this run alone.
  std::vector<std::string> run() {
    fx.f.clear_calls();
    owned_next = 0;
    return FiguponFixture::stores(fx.run_logged(kSequence, {kGObj}));
  }

  // The return offsets of the calls of the callees with several sites, in
  // call order, against the sites expected.
  void expect_sites(const std::vector<std::pair<u32, u32>>& expected) {
    // The link register less the proc's start gives the offset a call returns to, which tells
    // apart calls whose arguments are identical. Callees outside this filter are left out, so
    // expected lists must not name them.
    std::vector<std::pair<u32, u32>> got;
    for (const testing::StubCall& c : fx.f.calls())
      if (c.target == kReqAnim || c.target == kAnim || c.target == kSoundWith || c.target == kOwned ||
          c.target == kDigits)
        got.push_back({c.target, c.lr - kSequence});
    std::vector<std::pair<u32, u32>> want;
    // k numbers the sites of one callee inside the proc, counting from 0; fx.site turns it into
    // the same kind of return offset.
    for (const auto& [callee, k] : expected) want.push_back({callee, fx.site(kSequence, callee, k)});
    EXPECT_EQ(got, want);
  }
};

// The chance of the draw as the proc computes it, in singles.
f32 draw_chance(i32 lv, i32 missing, i32 owned) {
  // Level 4 gives (20 - 5) / 100 = 0.15 and level 1 gives 0. Level 0 is handled apart, as the
  // formula would give -0.05. A negative level does go through it: -1 gives -0.1. The steps and
  // their order matter, because the result is compared bit by bit.
  const f32 bonus = (lv != 0 ? f32(5 * lv - 5) : 0.0f) / 100.0f;
  // A negative missing count can make the divisor zero or the quotient negative, and neither is
  // guarded here.
  const f32 q = f32(missing) / f32(missing + owned);
  const f32 c = 100.0f * (bonus + q);
  // The replacement is the single nearest 99.9. A NaN fails the comparison and so is returned as
  // it is, while positive infinity is capped.
  return c >= 100.0f ? std::bit_cast<f32>(0x42C7CCCDu) : c;
}

// These states make no call until the count ends, so the decremented timer must be the only
// effect. Only reaching exactly zero ends a state: 0 goes to -1 and 0x8000 to 0x7FFF without a
// change of state.
TEST_F(TyFiguponSequenceStates, CountDownIsASignedHalfwordAndWaitsUntilZero) {
  struct Case {
    const char* what;
    u32 state, timer, left;
  };
  const Case cases[] = {
      {"state 2 from 5", 2, 5, 4},   {"state 2 from 0 wraps to -1", 2, 0, 0xFFFF},
      {"state 5 from 4", 5, 4, 3},   {"state 8 from 0x8000", 8, 0x8000, 0x7FFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set(c.state, c.timer);
    EXPECT_EQ(run(), (std::vector<std::string>{half_store(kData + d::timer, c.left)}));
    EXPECT_TRUE(fx.f.calls().empty());
    EXPECT_EQ(fx.byte(kData + d::state), c.state);
  }
}

// The timer is 1, which would end a counting state at once, so an empty store list proves that the
// count is not even touched.
TEST_F(TyFiguponSequenceStates, IdleStatesDoNothing) {
  for (const u32 state : {0u, 1u, 7u, 10u, 0x80u, 0xFFu}) {
    SCOPED_TRACE(state);
    set(state, 1);
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(fx.f.calls().empty());
  }
}

TEST_F(TyFiguponSequenceStates, StateTwoStartsTheModelAndRumbles) {
  set(2, 1);
  // The timer appears twice: first the count reaching 0, then the 20 frames given to state 3. The
  // log keeps both, so the intermediate store is checked too.
  EXPECT_EQ(run(), (std::vector<std::string>{half_store(kData + d::timer, 0), byte_store(kObjs + o::draw_pending, 1),
                                              half_store(kData + d::timer, 20), byte_store(kData + d::state, 3)}));
  EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kReqAnim, {kModelJoint}, {0.0f}),
                                                        ct::text(kRumblePort, {}), ct::text(kRumble, {0x82, 30, 0})}));
  expect_sites({{kReqAnim, 0}});
}

// Unlike the plain waits, states 3 and 4 animate on each run, also while the count is still going.
// Their marker calls have the same arguments, so only the sites, request 1 for state 3 and request
// 2 for state 4, tell which branch made them.
TEST_F(TyFiguponSequenceStates, StatesThreeAndFourAnimateTheMarkerByTheMissingCount) {
  struct Case {
    const char* what;
    u32 state, timer, missing;
    std::vector<std::string> calls, stores;
    std::vector<std::pair<u32, u32>> sites;
  };
  // The marker goes to frame 1 only when the count is exactly zero; a negative count such as
  // 0x8000 still selects frame 0.
  const auto marker = [](u32 missing) { return ct::text(kReqAnim, {kMarkerJoint}, {missing != 0 ? 0.0f : 1.0f}); };
  const std::string anim = ct::text(kAnim, {kModelJoint});
  const std::string rewind = ct::text(kReqAnim, {kModelJoint}, {30.0f});
  // The rewind depends on the timer as found: 14 does not rewind, 13 does, and 0xFFF0, which is
  // -16, does because the comparison is signed. At the end of state 3 the timer is written 0, 10
  // and 20 in turn, and the last value is what state 4 counts from.
  const Case cases[] = {
      {"state 3 running, nothing missing", 3, 3, 0, {marker(0), anim}, {half_store(kData + d::timer, 2)},
       {{kReqAnim, 1}, {kAnim, 0}}},
      {"state 3 with a negative missing count", 3, 3, 0x8000, {marker(1), anim}, {half_store(kData + d::timer, 2)},
       {{kReqAnim, 1}, {kAnim, 0}}},
      {"state 3 ending",
       3,
       1,
       7,
       {marker(7), anim, ct::text(kSound, {168, 127, 64})},
       {half_store(kData + d::timer, 0), half_store(kData + d::timer, 10), half_store(kData + d::timer, 20),
        byte_store(kData + d::state, 4)},
       {{kReqAnim, 1}, {kAnim, 0}}},
      {"state 4 at 14: no rewind", 4, 14, 0, {marker(0), anim}, {half_store(kData + d::timer, 13)},
       {{kReqAnim, 2}, {kAnim, 1}}},
      {"state 4 at 13 rewinds", 4, 13, 5, {marker(5), anim, rewind}, {half_store(kData + d::timer, 12)},
       {{kReqAnim, 2}, {kAnim, 1}, {kReqAnim, 3}}},
      {"state 4 below zero rewinds (signed)", 4, 0xFFF0, 5, {marker(5), anim, rewind},
       {half_store(kData + d::timer, 0xFFEF)}, {{kReqAnim, 2}, {kAnim, 1}, {kReqAnim, 3}}},
      {"state 4 ending",
       4,
       1,
       0,
       {marker(0), anim, rewind},
       {half_store(kData + d::timer, 0), half_store(kData + d::timer, 14), byte_store(kData + d::state, 5)},
       {{kReqAnim, 2}, {kAnim, 1}, {kReqAnim, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set(c.state, c.timer, 0, c.missing);
    EXPECT_EQ(run(), c.stores);
    EXPECT_EQ(ct::texts(fx.f), c.calls);
    expect_sites(c.sites);
  }
}

TEST_F(TyFiguponSequenceStates, StateFiveSetsTheLoopLengthFromTheSignedLevel) {
  struct Case {
    const char* what;
    u32 level;
  };
  const Case cases[] = {{"level 2", 2}, {"level 3", 3}, {"level 10", 10}, {"level 20", 20}, {"level 0x80", 0x80},
                        {"level 0xFF", 0xFF}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    set(5, 1, c.level);
    // The level byte is signed, so 0x80 is -128 and 0xFF is -1, and both take the short branch
    // below.
    const i32 n = i8(u8(c.level));
    std::vector<std::string> stores{half_store(kData + d::timer, 0)};
    std::vector<std::string> calls;
    // A level under 3 gets a single frame and no animation or sound, so state 6 ends on its next
    // run.
    if (n < 3) {
      stores.push_back(half_store(kData + d::timer, 1));
    } else {
      // The product is formed in singles and cut toward zero: level 3 gives 4.86, so 4, and level
      // 20 gives 32.4, so 32. The factor is written as bits to fix the exact single.
      const i32 t = i32(std::bit_cast<f32>(0x3FCF5C29u) * f32(n));
      stores.push_back(half_store(kData + d::timer, u32(t)));
      // The bare length is stored first and the 14 extra frames are added by a second store, so
      // level 3 writes 4 and then 18.
      stores.push_back(half_store(kData + d::timer, u32(t + 14)));
      calls = {ct::text(kReqAnim, {kModelJoint}, {50.0f}), ct::text(kReqAnim, {kMarkerJoint}, {0.0f}),
               ct::text(kSoundWith, {169, 127, 64, 138})};
    }
    stores.push_back(byte_store(kData + d::state, 6));
    EXPECT_EQ(run(), stores);
    EXPECT_EQ(ct::texts(fx.f), calls);
    if (n >= 3) expect_sites({{kReqAnim, 4}, {kReqAnim, 5}, {kSoundWith, 0}});
  });
  // Level 10 loops 16 + 14 frames: 1.62 x 10 is 16.2 in singles.
  set(5, 1, 10);
  run();
  EXPECT_EQ(fx.half(kData + d::timer), 30u);
}

// Below level 3 the state still counts down but makes no call. From level 3 it animates on each
// run, restarts the model and the sound on multiples of 40, and holds the model at frame 50 when
// the timer is 13 or less.
TEST_F(TyFiguponSequenceStates, StateSixLoopsOnTheSignedTimer) {
  struct Case {
    const char* what;
    u32 level, timer, missing;
    std::vector<std::string> calls;
    std::vector<std::pair<u32, u32>> sites;
  };
  const std::string anim = ct::text(kAnim, {kModelJoint});
  const std::string fifty = ct::text(kReqAnim, {kModelJoint}, {50.0f});
  const std::string sound = ct::text(kSoundWith, {169, 127, 64, 138});
  const auto marker = [](u32 missing) { return ct::text(kReqAnim, {kMarkerJoint}, {missing != 0 ? 0.0f : 1.0f}); };
  // The -40 row separates signed from unsigned arithmetic: -40 % 40 is 0, while 0xFFD8 read as
  // 65496 leaves 16. It is also below 14, so the frame 50 request is made twice, at sites 7 and 8.
  const Case cases[] = {
      {"41: animation only", 3, 41, 4, {marker(4), anim}, {{kReqAnim, 6}, {kAnim, 2}}},
      {"40: a multiple of 40", 4, 40, 0, {marker(0), anim, fifty, sound},
       {{kReqAnim, 6}, {kAnim, 2}, {kReqAnim, 7}, {kSoundWith, 1}}},
      {"80: a multiple of 40", 20, 80, 4, {marker(4), anim, fifty, sound},
       {{kReqAnim, 6}, {kAnim, 2}, {kReqAnim, 7}, {kSoundWith, 1}}},
      {"13: the last frames", 3, 13, 4, {marker(4), anim, fifty}, {{kReqAnim, 6}, {kAnim, 2}, {kReqAnim, 8}}},
      {"-40 (signed remainder and compare)", 3, 0xFFD8, 4, {marker(4), anim, fifty, sound, fifty},
       {{kReqAnim, 6}, {kAnim, 2}, {kReqAnim, 7}, {kSoundWith, 1}, {kReqAnim, 8}}},
      {"level 2 makes no call", 2, 40, 4, {}, {}},
      {"level 0x83 (negative) makes no call", 0x83, 40, 4, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set(6, c.timer, c.level, c.missing);
    EXPECT_EQ(run(), (std::vector<std::string>{half_store(kData + d::timer, c.timer - 1)}));
    EXPECT_EQ(ct::texts(fx.f), c.calls);
    expect_sites(c.sites);
  }
}

TEST_F(TyFiguponSequenceStates, StateSixWithoutAPendingDrawEndsInStateNine) {
  set(6, 1, 3, 4, 0);
  // No new timer is stored here. State nine does not count down, so it can start from the 0 left
  // behind.
  EXPECT_EQ(run(), (std::vector<std::string>{half_store(kData + d::timer, 0), byte_store(kData + d::state, 9)}));
  EXPECT_EQ(ct::texts(fx.f),
            (std::vector<std::string>{ct::text(kReqAnim, {kMarkerJoint}, {0.0f}), ct::text(kAnim, {kModelJoint}),
                                      ct::text(kReqAnim, {kModelJoint}, {50.0f})}));
}

TEST_F(TyFiguponSequenceStates, TheDrawHandsTheChanceAndRecomputesTheMissingCount) {
  struct Case {
    const char* what;
    u32 level, missing;
    i32 owned;
  };
  // Level 2 with 30 missing and 50 owned gives 0.05 + 30 / 80 = 0.425, so 42.5. Level 21 with
  // nothing missing gives a bonus of exactly 1, which meets the cap, and level 20 with 90 of 100
  // gives 1.85, which passes it.
  const Case cases[] = {
      {"level 2", 2, 30, 50},
      {"level 1 adds no bonus", 1, 7, 293},
      {"level 0 adds no bonus either", 0, 30, 50},
      {"level 0xFF takes a negative bonus", 0xFF, 30, 50},
      {"level 0x80", 0x80, 30, 50},
      {"a negative missing count", 2, 0xFFFD, 10},
      {"nothing missing: the bonus alone", 9, 0, 12},
      {"exactly 100 is capped", 21, 0, 10},
      {"above 100 is capped", 20, 90, 10},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // The first answer feeds the chance and the second the new missing count. Their different
    // values show which call was used where.
    owned = {u32(c.owned), 190};
    set(6, 1, c.level, c.missing, 1);
    const std::vector<std::string> stores = run();
    const i32 lv = i8(u8(c.level)), m = i16(u16(c.missing));
    const f32 chance = draw_chance(lv, m, c.owned);
    // The timer of 1 also falls in the final frames of state six, so from level 3 up its usual
    // animation calls come before the draw.
    std::vector<std::string> calls;
    if (lv >= 3)
      calls = {ct::text(kReqAnim, {kMarkerJoint}, {m != 0 ? 0.0f : 1.0f}), ct::text(kAnim, {kModelJoint}),
               ct::text(kReqAnim, {kModelJoint}, {50.0f})};
    // The order matters: the chance needs the owned count from before the draw, and the missing
    // count needs the one taken after the unlock. Classes 2 to 7 are all asked about, but the size
    // is requested only for enabled ones, so 3 and 6 have no size call.
    const std::vector<std::string> draw = {
        ct::text(kOwned, {}),          ct::text(kSoundsOff, {}),      ct::text(kDraw, {99, 3, 0}, {chance}),
        ct::text(kUnlock, {0xFFFF8005}), ct::text(kOwned, {}),        ct::text(kClassEnabled, {2}),
        ct::text(kClassSize, {2}),     ct::text(kClassEnabled, {3}),  ct::text(kClassEnabled, {4}),
        ct::text(kClassSize, {4}),     ct::text(kClassEnabled, {5}),  ct::text(kClassSize, {5}),
        ct::text(kClassEnabled, {6}),  ct::text(kClassEnabled, {7}),  ct::text(kClassSize, {7})};
    calls.insert(calls.end(), draw.begin(), draw.end());
    EXPECT_EQ(ct::texts(fx.f), calls);
    const testing::StubCall dr = fx.calls_to(kDraw).at(0);
    // Compared as bits, so a difference in the last place from another order of rounding fails.
    EXPECT_EQ(std::bit_cast<u32>(f32(dr.farg(1))), std::bit_cast<u32>(chance));
    // Missing count: 21 + 41 + 51 + 71 in the enabled classes less the second
    // owned count, through the word at r1 + 8 of the 88-byte frame.
    EXPECT_EQ(dr.sp, testing::kStackTop - 88);
    EXPECT_EQ(fx.word(dr.sp + 8), u32(184 - 190));
    // 184 - 190 is -6: the frame word is 0xFFFFFFFA and the stored halfword FFFA, with no clamp at
    // zero. The pending flag is cleared after that, and state 8 then gets 120 frames.
    EXPECT_EQ(stores, (std::vector<std::string>{half_store(kData + d::timer, 0), word_store(kObjs + o::drawn_trophy, drawn),
                                                half_store(kData + d::missing_count, u32(184 - 190)),
                                                byte_store(kObjs + o::draw_pending, 0), half_store(kData + d::timer, 120),
                                                byte_store(kData + d::state, 8)}));
    std::vector<std::pair<u32, u32>> sites;
    // A timer of 1 is no multiple of 40, so request site 7 and the sound are skipped and only the
    // final frame request at site 8 follows.
    if (lv >= 3) sites = {{kReqAnim, 6}, {kAnim, 2}, {kReqAnim, 8}};
    sites.push_back({kOwned, 0});
    sites.push_back({kOwned, 1});
    expect_sites(sites);
  });
}

// With 0 missing and 0 owned the quotient is a NaN, which fails the cap's comparison and reaches
// the draw. With 5 missing and -5 owned it is 5 / 0, an infinity that the cap replaces.
TEST_F(TyFiguponSequenceStates, AChanceWithAZeroDivisorIsPassedOnOrCapped) {
  struct Case {
    const char* what;
    u32 missing;
    i32 owned;
    bool nan;
  };
  const Case cases[] = {
      {"0 / 0 is a NaN, passed on", 0, 0, true},
      {"5 / 0 is an infinity, capped", 5, -5, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    owned = {u32(c.owned), 0};
    set(6, 1, 2, c.missing, 1);
    run();
    const f64 f1 = fx.calls_to(kDraw).at(0).farg(1);
    if (c.nan) {
      // Only the NaN itself is checked, since its sign and payload are not part of what is
      // expected.
      EXPECT_TRUE(std::isnan(f1));
    } else {
      EXPECT_EQ(std::bit_cast<u32>(f32(f1)), 0x42C7CCCDu);
    }
  });
}

TEST_F(TyFiguponSequenceStates, StateEightReleasesTheDrawnTrophy) {
  set(8, 1, 0, 0);
  fx.f.set_u32(kWork + trophy_pedestal::work::file_handle, kHandle);
  fx.f.set_u32(kShown, kShownGObj);
  fx.f.set_u32(kShown + 4, 0x80A40000);
  fx.f.set_u32(kShown + 8, 0x80A50000);
  // The list is ordered, so it also fixes that the three shown words are cleared as first, third,
  // second, and that the state changes last.
  EXPECT_EQ(run(), (std::vector<std::string>{half_store(kData + d::timer, 0), word_store(kWork + 0x14, 0),
                                              word_store(kShown, 0), word_store(kShown + 8, 0),
                                              word_store(kShown + 4, 0), byte_store(kData + d::state, 9)}));
  EXPECT_EQ(ct::texts(fx.f),
            (std::vector<std::string>{ct::text(kFreeFile, {kHandle}), ct::text(kGObjFree, {kShownGObj}),
                                      ct::text(kSetMessage, {0x80A30000, 0}), ct::text(kShowMarker, {joint_at(12), 999}),
                                      ct::text(kReqAnim, {kMarkerJoint}, {1.0f}), ct::text(kAnim, {kModelJoint})}));
  expect_sites({{kReqAnim, 9}, {kAnim, 3}});
}

TEST_F(TyFiguponSequenceStates, StateEightWithNothingToReleaseOnlyClearsTheTexts) {
  set(8, 1, 0, 0x8000);
  const std::vector<std::string> stores = run();
  // Only the first and last stores are pinned. Those between are left open, except that none may
  // touch the file handle, checked by the address in the first eight characters.
  EXPECT_EQ(stores.front(), half_store(kData + d::timer, 0));
  EXPECT_EQ(stores.back(), byte_store(kData + d::state, 9));
  for (const std::string& s : stores) EXPECT_NE(s.substr(0, 8), fmt::format("{:08X}", kWork + 0x14));
  EXPECT_EQ(ct::texts(fx.f), (std::vector<std::string>{ct::text(kSetMessage, {0x80A30000, 0}),
                                                        ct::text(kShowMarker, {joint_at(12), 999})}));
}

// The three-digit display's value at the end of the sequence.
u32 shown_chance(i32 lv, i32 missing, i32 owned) {
  f32 bonus = lv != 0 ? f32(5 * lv - 5) : 0.0f;
  // With nothing missing the level's bonus is ignored and the display shows 0, even at level 20.
  f32 v = 0.0f * 1000.0f;
  if (missing != 0) {
    bonus = bonus / 100.0f;
    const f32 s = bonus + f32(missing) / f32(missing + owned);
    // The share is scaled to tenths of a percent, so 0.375 shows as 375; a share of one or more
    // becomes 999, the largest value three digits can hold.
    v = s >= 1.0f ? 999.0f : s * 1000.0f;
  }
  // A C++ cast of a NaN or an out-of-range value is undefined, so the guest's result of 0x80000000
  // is given explicitly. The cap above already rules out overly large positive values.
  if (std::isnan(v) || v <= -2147483648.0f) return 0x80000000u;
  return u32(i32(v));
}

TEST_F(TyFiguponSequenceStates, StateNineRefreshesTheDisplaysAndRemovesTheProc) {
  struct Case {
    const char* what;
    u32 counter, bonus, missing;
    i32 owned;
  };
  // The counter is compared unsigned, which is why 0x80000000 forces the level. The two infinite
  // rows both have a zero divisor: 5 / (5 - 5) is positive and capped, while -5 / (-5 + 5) is
  // negative and saturates.
  const Case cases[] = {
      {"counter 10 forces level 1", 10, 7, 30, 50},
      {"counter 0x80000000 is above 9 unsigned", 0x80000000, 7, 30, 50},
      {"counter 9 keeps level 4", 9, 4, 30, 50},
      {"counter 9, level 0 adds no bonus", 9, 0, 30, 50},
      {"nothing missing shows 0", 9, 20, 0, 50},
      {"capped at 999", 9, 21, 10, 90},
      {"an infinite share is capped", 9, 2, 5, -5},
      {"a negative infinity saturates", 9, 2, 0xFFFB, 5},
      {"a negative level 0x85", 9, 0x85, 30, 50},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    owned = {u32(c.owned)};
    counter = c.counter;
    set(9, 0x1234, 0, c.missing, 0, c.bonus);
    const std::vector<std::string> stores = run();
    const bool forced = c.counter > 9;
    // The forced level is stored before the chance is worked out, so it replaces the bonus of 7:
    // level 1 adds nothing, and 30 of 80 shows 375.
    const i32 lv = forced ? 1 : i8(u8(c.bonus));
    std::vector<std::string> calls{ct::text(kCounter, {})};
    std::vector<std::string> want_stores;
    if (forced) {
      want_stores.push_back(byte_store(kData + d::bonus_level, 1));
      const std::vector<std::string> level = {ct::text(kDigits, {1, 6, 2, 0, 0}),
                                              ct::text(kReqAnim, {joint_at(8)}, {4.0f}),
                                              ct::text(kSetRate, {aobj_at(8)}, {1.0f}), ct::text(kAnim, {joint_at(8)})};
      calls.insert(calls.end(), level.begin(), level.end());
    }
    calls.push_back(ct::text(kOwned, {}));
    calls.push_back(ct::text(kDigits, {shown_chance(lv, i16(u16(c.missing)), c.owned), 9, 3, 2, 0}));
    calls.push_back(ct::text(kRemoveProc, {kProc}));
    EXPECT_EQ(ct::texts(fx.f), calls);
    want_stores.push_back(half_store(kData + d::timer, 0));
    want_stores.push_back(half_store(kData + d::timer_b, 0));
    // State 0 does nothing when run, so the sequence is at rest once its proc has been removed.
    want_stores.push_back(byte_store(kData + d::state, 0));
    EXPECT_EQ(stores, want_stores);
    if (forced) {
      expect_sites({{kDigits, 0}, {kReqAnim, 10}, {kAnim, 4}, {kOwned, 2}, {kDigits, 1}});
    } else {
      expect_sites({{kOwned, 2}, {kDigits, 1}});
    }
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_sequence_states_test

namespace korv::game::ty_figupon_sequence_states_test {
namespace {

// The end of the sequence with the ported owned count and digit display, no
// stand-in between: the signed level and a negative chance reach the digit
// joints as the three functions read them.
struct TyFiguponSequenceWithDisplays : ::testing::Test {
  // Three functions run for real here: the proc, the owned count and the digit display. Only what
  // they call in turn is stubbed.
  FiguponFixture fx{{kSequence, kOwned, kDigits}};
  // 9 is the highest counter that leaves the level alone.
  u32 counter = 9;
  TyFiguponSequenceWithDisplays() {
    fx.f.stub(kCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = counter; });
    // Trophies 0 to 49 owned, all allowed, of class 2.
    fx.f.stub(kRegionAllows, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Owning trophies 0 to 49 makes the real count come to 50, which with 30 missing gives the
    // divisor of 80.
    fx.f.stub(kOwnedCount, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 50 ? 1 : 0; });
    fx.f.stub(kTrophyProperty, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    for (u32 i = 0; i < 4; ++i) fx.f.set_u32(kDigitInit + 4 * i, 0);
  }
  // The frame each digit joint was set to, by joint.
  std::map<u32, f32> frames() {
    // A joint set twice keeps its last frame, and call order is lost. Comparing whole maps still
    // catches a joint that should not have been set.
    std::map<u32, f32> out;
    for (const testing::StubCall& c : fx.calls_to(kReqAnim)) out[c.arg(3)] = f32(c.farg(1));
    return out;
  }
};

TEST_F(TyFiguponSequenceWithDisplays, TheDisplaysShowTheLevelAndTheChance) {
  struct Case {
    const char* what;
    u32 counter, bonus;
    std::map<u32, f32> frames;
  };
  // 30 missing of 80: 0.375 plus the level's bonus, in tenths of a percent.
  const f32 s4 = (15.0f / 100.0f) + 30.0f / 80.0f;
  const u32 v4 = u32(i32(s4 * 1000.0f));
  // Digits run from the lowest joint up, units first: 375 puts 5 on joint 9, 7 on joint 10 and 3
  // on joint 11. Level 0x85 is -123, so the bonus is -6.2 and the value about -5825; its units
  // digit arrives as frame -5 and the other two joints get 0.
  const Case cases[] = {
      {"counter 10 forces level 1", 10, 7,
       {{joint_at(6), 1.0f}, {joint_at(7), 0.0f}, {joint_at(8), 4.0f}, {joint_at(9), 5.0f}, {joint_at(10), 7.0f},
        {joint_at(11), 3.0f}}},
      {"level 4", 9, 4,
       {{joint_at(9), f32(v4 % 10)}, {joint_at(10), f32(v4 / 10 % 10)}, {joint_at(11), f32(v4 / 100 % 10)}}},
      {"level 0x85 gives a negative chance", 9, 0x85, {{joint_at(9), -5.0f}, {joint_at(10), 0.0f}, {joint_at(11), 0.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    counter = c.counter;
    fx.f.set_u8(kData + d::state, 9);
    fx.f.set_u16(kData + d::missing_count, 30);
    fx.f.set_u8(kData + d::bonus_level, u8(c.bonus));
    fx.f.clear_calls();
    fx.run(kSequence, {0x80650000});
    EXPECT_EQ(frames(), c.frames);
    // One region query per trophy shows that the owned count ran exactly once over all 293.
    EXPECT_EQ(fx.calls_to(kRegionAllows).size(), 293u);
  }
}

}  // namespace
}  // namespace korv::game::ty_figupon_sequence_states_test
