// Drazen's up special on the port fixture, case by case: the entries' order
// of stores (jumps used up, the effect and its callbacks, the air entry's
// one run of the ground animation step), the timer in single precision, the
// air form's early end and its fall over the special-fall attribute's zeros
// and NaN, the two physics paths, and the collision switches with the slope
// tilt over the rising, falling and landing branches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_drazen_up_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;

// The functions under test. kAnim is also a callee of the air entry, so that test lets it run for
// real instead of recording it as a stub.
constexpr u32 kEnter = 0x80135A2C, kAirEnter = 0x80135B04, kAnim = 0x80135C08, kAirAnim = 0x80135C60;
constexpr u32 kPhys = 0x80135D80, kAirPhys = 0x80135DE0, kColl = 0x80135E4C, kAirColl = 0x80135F6C;

// Callees, planted as stubs: each call is recorded with its arguments and return address, and
// order() lists the targets in the order they ran.
constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kClampGround = 0x8007CC78, kBody = 0x80135780;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kToAir = 0x8007D60C, kDestroy = 0x8005B880;
constexpr u32 kFall = 0x800CC730, kSpecialFall = 0x80096900, kGroundPhysics = 0x80084F3C, kAirPhysics = 0x80084DB0;
constexpr u32 kGroundAccel = 0x8007CADC, kGroundMove = 0x8007CB74, kCommonFall = 0x8007D494;
constexpr u32 kDrift = 0x8007D344, kOnGround = 0x80082708, kClampX = 0x8007D440, kAtan = 0x80022C30;
constexpr u32 kRotX = 0x8007592C, kLanded = 0x80081D0C, kToGround = 0x8007D7FC, kGroundAndLedge = 0x800822A4;
constexpr u32 kLedge = 0x80081298, kLedgeCatch = 0x80081370;

// kNothing is the word expected in 0x21DC and 0x21E4 after an entry or a ground/air switch.
constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kNothing = 0x80132B38;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Stands in for the callee at kAtan. tilt() makes the same host call, so the two results can be
// compared bit for bit.
f64 host_atan2(f64 y, f64 x) { return std::atan2(y, x); }

// Serves both as the TEST_F fixture and as a plain local object: the table tests build a new one
// per row, so no record contents or recorded calls carry over between cases.
struct DrazenUp : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  DrazenUp() {
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazenspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    // Gives each attribute its own exactly representable value, so reading a neighbouring offset
    // fails the test: 0x60 holds 0.25 + 96 / 16 = 6.25 and 0x64 holds 6.5.
    for (u32 o = 0x54; o <= 0x7C; o += 4) f.set_f32(kAttrs + o, 0.25f + f32(o) / 16.0f);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, 0x80650080);
    // The entry copies only the low byte of this word to 0x1968, hence the 0x85 expected there.
    f.set_u32(kFighter + 0x168, 0xFFFFFF85);
    // The switches between ground and air hand this value on as the start frame, while the entries
    // start at frame 0.
    set_field(0x894, 6.5f);
    set_field(0x844, 0.3f);
    set_field(0x848, 0.9f);
  }
  f32 attr(u32 o) { return single(kAttrs + o); }
  // Parses the address in the first eight characters of each logged store and makes it an offset
  // into the record. Log order is kept, so comparing the result with a list checks the sequence as
  // well as the set of stores.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  void expect_change(const StateChange& c, u32 state, u32 flags, f64 frame) {
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, flags);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, frame);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
  }
  // The tilt handed to the part-0 rotation, as the slope step computes it.
  f32 tilt(bool enabled) {
    // Must be plus zero: expect_tilt compares bits, so a -0.0 passed to the rotation would fail.
    if (!enabled) return 0.0f;
    // The angle is computed in double, rounded to single, and only then multiplied by the facing
    // in single. Rounding at another point could change the last bit. With 0.3 over 0.9 and a
    // facing of -1 the tilt is about -0.32.
    return field(0x2C) * f32(std::atan2(f64(field(0x844)), f64(field(0x848))));
  }
  void expect_tilt(f32 want) {
    // at(0) throws when the rotation was not called, so use this only for paths that reach it.
    const auto rot = f.calls_to(kRotX).at(0);
    EXPECT_EQ(rot.arg(3), kFighter);
    EXPECT_EQ(rot.arg(4), 0u);
    EXPECT_EQ(bits(f32(rot.farg(1))), bits(want));
  }
  // Each recorded call returns after its own planted site: the sites of one
  // path of fn, from planted position `from` on, in the order they run.
  void expect_sites_in_order(u32 fn, const std::vector<u32>& planted, u32 from) {
    // A target can be planted more than once, so the search starts at the path's own first
    // position. In the air collision test, starting at 7 skips kToGround at 1 and finds the one at
    // 8.
    u32 at = from;
    for (const testing::StubCall& call : f.calls()) {
      while (at < planted.size() && planted[at] != call.target) ++at;
      // Fails when a call has no planted site left after the previous match. The assertion leaves
      // only this helper; the calling test goes on.
      ASSERT_LT(at, planted.size()) << std::hex << call.target;
      EXPECT_EQ(call.lr, site(fn, at)) << std::hex << call.target;
      // Moves past the matched site, so the next call must come from a later one.
      ++at;
    }
  }
};

TEST_F(DrazenUp, GroundEntryStoresInOrder) {
  plant(kEnter, {kChangeMotionState, kEffect, kFirstFrame});
  // Non-zero filler, so a field that reads zero afterwards was really cleared by the entry.
  for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2350u}) f.set_u32(kFighter + o, 0x80808080);
  set_field(0x84, 4.0f);
  set_field(0x234C, 9.0f);
  // The entry must set the top bit and keep the rest: 0x01 becomes 0x81.
  f.set_u8(kFighter + 0x2219, 0x01);
  // In the PowerPC calling convention a condition register bit tells a variadic callee whether
  // floats were passed. With all bits set beforehand, float_args() is false only if the entry
  // clears that bit itself.
  f.cpu().regs.cr = 0xFFFFFFFF;
  run(kEnter);
  ASSERT_EQ(order(), (std::vector<u32>{kChangeMotionState, kEffect, kFirstFrame}));
  expect_change(state_changes()[0], 359, 0, 0.0);
  const auto& spawn = f.calls()[1];
  EXPECT_EQ(spawn.arg(3), 1242u);
  EXPECT_EQ(spawn.arg(4), kGObj);
  EXPECT_EQ(spawn.arg(5), 0x80650080u);
  EXPECT_FALSE(spawn.float_args());
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  // 0x21DC and 0x21E4 come first, the four words at 0x2200 are cleared from the highest down, and
  // the hooks at 0x21D4 and 0x21D8 come last, after the flag in 0x2219.
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x21DC, 0x21E4, 0x220C, 0x2208, 0x2204, 0x2200, 0x84, 0x1968, 0x234C,
                                               0x2350, 0x2219, 0x21D4, 0x21D8}));
  EXPECT_EQ(word(0x21DC), kNothing);
  EXPECT_EQ(word(0x21E4), kNothing);
  EXPECT_EQ(byte(0x1968), 0x85);
  EXPECT_EQ(byte(0x2219), 0x81);
  EXPECT_EQ(word(0x84), 0u);
  EXPECT_EQ(word(0x234C), 0u);
  EXPECT_EQ(word(0x2350), 0u);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
}

TEST_F(DrazenUp, AirEntryRisesAndRunsTheGroundStepOnce) {
  // The second list names callees that run for real. That is why the expected order shows kBody
  // and kFramesLeft, called from inside kAnim, but not kAnim itself.
  plant(kAirEnter, {kChangeMotionState, kClampGround, kEffect, kFirstFrame, kAnim}, {kAnim});
  plant(kAnim, {kBody, kFramesLeft, kIdle});
  answer(kFramesLeft, 1);
  // The entry clears the timer and the one animation step then adds 1, so 1.0 is expected below.
  // Without the clear it would be 10.0.
  set_field(0x234C, 9.0f);
  run(kAirEnter);
  ASSERT_EQ(order(), (std::vector<u32>{kChangeMotionState, kClampGround, kEffect, kFirstFrame, kBody, kFramesLeft}));
  expect_change(state_changes()[0], 360, 0, 0.0);
  EXPECT_EQ(f.calls()[1].arg(3), kFighter);
  EXPECT_EQ(f.calls()[1].farg(1), f64(attr(0x60)));
  EXPECT_EQ(f.calls()[4].arg(3), kGObj);
  EXPECT_EQ(field(0x84), attr(0x54));
  EXPECT_EQ(field(0x234C), 1.0f);
  // The ground entry's list plus a second store to 0x234C at the end: the clear, then the step's
  // increment.
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x21DC, 0x21E4, 0x220C, 0x2208, 0x2204, 0x2200, 0x84, 0x1968, 0x234C,
                                               0x2350, 0x2219, 0x21D4, 0x21D8, 0x234C}));
}

// The state change clears the callback words: each path that changes the
// state writes the damage and hit-lag hooks after it.
TEST(DrazenUpStateChange, HooksOutlastTheChange) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> callees;
    f32 vy;
    u32 state;
  } const cases[] = {
      {"ground entry", kEnter, {kChangeMotionState, kEffect, kFirstFrame}, 0.0f, 359},
      {"air entry", kAirEnter, {kChangeMotionState, kClampGround, kEffect, kFirstFrame, kAnim}, 0.0f, 360},
      {"ground lost", kColl, {kOnGround, kToAir, kChangeMotionState, kClampX, kBody, kAtan, kRotX}, 0.0f, 360},
      {"rising, landed",
       kAirColl,
       {kLanded, kToGround, kChangeMotionState, kClampGround, kBody, kAtan, kRotX},
       1.0f,
       359},
      {"falling, landed",
       kAirColl,
       {kGroundAndLedge, kToGround, kChangeMotionState, kClampGround, kBody, kAtan, kRotX},
       -1.0f,
       359},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenUp t;
    t.plant(c.fn, c.callees, {kAnim});
    t.plant(kAnim, {kBody, kFramesLeft, kIdle});
    t.answer(kFramesLeft, 1);
    // Replaces the recording stub with one that acts on the record, so hooks written before the
    // change would be lost. It also sets the state word at 0x10 that is checked below.
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.float_stand_in(kAtan, host_atan2);
    // Both landing tests say yes, so the speed in 0x84 alone picks the rising or falling branch.
    // kOnGround gets no answer, and the ground-lost row relies on that counting as no ground.
    t.answer(kLanded, 1);
    t.answer(kGroundAndLedge, 1);
    t.set_field(0x84, c.vy);
    // Filler that is neither zero nor an expected value, so an untouched word fails just as a
    // cleared one does.
    for (const u32 o : {0x21DCu, 0x21E4u, 0x21D4u, 0x21D8u}) t.f.set_u32(kFighter + o, 0x80808080);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x10), c.state);
    EXPECT_EQ(t.word(0x21DC), kNothing);
    EXPECT_EQ(t.word(0x21E4), kNothing);
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
  }
}

// Each run adds 1 to the timer in single precision, whatever the number of frames left. At
// 16777216 (2 to the 24th) the sum has no single form and rounds back to the same value; a NaN
// stays a NaN.
TEST(DrazenUpAnim, TimerInSingleAndTheGroundEnd) {
  struct Case {
    f32 timer, after;
    u32 left;
  } const cases[] = {{0.0f, 1.0f, 1}, {16777216.0f, 16777216.0f, 0}, {-1.0f, 0.0f, 0}, {kNaN, kNaN, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    DrazenUp t;
    t.plant(kAnim, {kBody, kFramesLeft, kIdle});
    t.answer(kFramesLeft, c.left);
    t.set_field(0x234C, c.timer);
    t.run(kAnim);
    // Idle is entered only once no frames are left, and after the body and the timer step.
    EXPECT_EQ(t.order(),
              c.left ? (std::vector<u32>{kBody, kFramesLeft}) : (std::vector<u32>{kBody, kFramesLeft, kIdle}));
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    // A NaN never equals itself, so it needs its own check.
    if (std::isnan(c.after)) {
      EXPECT_TRUE(std::isnan(t.field(0x234C)));
    } else {
      EXPECT_EQ(t.field(0x234C), c.after);
    }
  }
}

TEST(DrazenUpAnim, AirEarlyEndAndTheFalls) {
  struct Case {
    const char* what;
    u32 variable2, airborne, left;
    f32 special;
    std::vector<u32> calls;
    bool early;
  };
  // The early end needs 0x2208 to be exactly 2 and 0xE0 exactly 1. With 0x2208 at 2 but 0xE0 at 0
  // or 2, the step stops after the body and never asks for the frames left, even though none are.
  // 0x80000002 is not 2, so that row takes the normal end. The attribute at 0x7C picks the fall:
  // either zero gives the plain one, and a NaN, being unequal to zero, the special one.
  const Case cases[] = {
      {"early end, plain fall", 2, 1, 1, 0.0f, {kBody, kToAir, kDestroy, kFall}, true},
      {"early end, special fall", 2, 1, 1, 0.75f, {kBody, kToAir, kDestroy, kSpecialFall}, true},
      {"early end asked on the ground", 2, 0, 0, 0.75f, {kBody}, false},
      {"early end asked, airborne 2", 2, 2, 0, 0.75f, {kBody}, false},
      {"playing", 1, 1, 1, 0.75f, {kBody, kFramesLeft}, false},
      {"ended, minus zero", 0x80000002, 1, 0, -0.0f, {kBody, kFramesLeft, kToAir, kFall}, false},
      {"ended, NaN", 0, 0, 0, kNaN, {kBody, kFramesLeft, kToAir, kSpecialFall}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenUp t;
    // kToAir is planted twice: position 1 belongs to the early end, position 4 to the normal end.
    // The return address checks below tell them apart.
    t.plant(kAirAnim, {kBody, kToAir, kDestroy, kFramesLeft, kToAir, kFall, kSpecialFall});
    t.answer(kFramesLeft, c.left);
    t.f.set_u32(kFighter + 0x2208, c.variable2);
    t.f.set_u32(kFighter + 0xE0, c.airborne);
    t.f.set_f32(kAttrs + 0x7C, c.special);
    // Only the early end touches this byte, and it clears just the top bit, giving 0x7F. It also
    // zeroes both hook words, which the other paths leave alone.
    t.f.set_u8(kFighter + 0x2219, 0xFF);
    t.f.set_u32(kFighter + 0x21D4, 0x8005BA40);
    t.f.set_u32(kFighter + 0x21D8, 0x8005BAC4);
    t.run(kAirAnim);
    ASSERT_EQ(t.order(), c.calls);
    for (const auto& call : t.f.calls())
      EXPECT_EQ(call.arg(3), call.target == kToAir ? kFighter : kGObj) << call.target;
    if (c.calls.size() > 2 && c.calls[1] == kToAir) {
      EXPECT_EQ(t.f.calls()[1].lr, t.site(kAirAnim, 1));
    } else if (c.calls.size() > 2) {
      EXPECT_EQ(t.f.calls()[2].lr, t.site(kAirAnim, 4));
    }
    const auto& last = t.f.calls().back();
    if (last.target == kSpecialFall) {
      EXPECT_EQ(last.arg(4), 1u);
      EXPECT_EQ(last.arg(5), 0u);
      EXPECT_EQ(last.arg(6), 1u);
      EXPECT_EQ(last.farg(1), 1.0);
      // Compared as bits so that the NaN row can match.
      EXPECT_EQ(bits(f32(last.farg(2))), bits(c.special));
    }
    EXPECT_EQ(t.byte(0x2219), c.early ? 0x7F : 0xFF);
    EXPECT_EQ(t.word(0x21D4), c.early ? 0u : 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), c.early ? 0u : 0x8005BAC4u);
    // The timer starts at 0 in a new fixture and advances once on every path, the early end
    // included.
    EXPECT_EQ(t.field(0x234C), 1.0f);
  }
}

TEST(DrazenUpPhysics, OwnOrCommon) {
  // Any non-zero word selects the common physics. 0x80000000 shows that the whole word counts,
  // with no sign or low-byte test.
  for (const u32 variable0 : {0u, 0x80000000u}) {
    SCOPED_TRACE(variable0);
    DrazenUp t;
    t.plant(kPhys, {kGroundPhysics, kGroundAccel, kGroundMove});
    t.plant(kAirPhys, {kAirPhysics, kCommonFall, kDrift});
    t.f.set_u32(kFighter + 0x2200, variable0);
    // Leftover values in the first float register, so the 0.0 expected as the first float argument
    // must be loaded by the function. It is set again before the second run because the first may
    // have changed it.
    t.f.cpu().regs.fpr[1] = {9.0, 9.0};
    t.run(kPhys);
    t.f.cpu().regs.fpr[1] = {9.0, 9.0};
    t.run(kAirPhys);
    const auto& c = t.f.calls();
    if (variable0) {
      ASSERT_EQ(t.order(), (std::vector<u32>{kGroundPhysics, kAirPhysics}));
      EXPECT_EQ(c[0].arg(3), kGObj);
      EXPECT_EQ(c[1].arg(3), kGObj);
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{kGroundAccel, kGroundMove, kCommonFall, kDrift}));
    EXPECT_EQ(c[0].arg(3), kFighter);
    EXPECT_EQ(c[0].farg(1), 0.0);
    EXPECT_EQ(c[0].farg(2), f64(t.attr(0x68)));
    EXPECT_EQ(c[0].farg(3), f64(t.attr(0x60)));
    EXPECT_EQ(c[1].arg(3), kGObj);
    EXPECT_EQ(c[2].arg(3), kFighter);
    EXPECT_EQ(c[2].farg(1), f64(t.attr(0x58)));
    EXPECT_EQ(c[2].farg(2), f64(t.attr(0x5C)));
    EXPECT_EQ(c[3].arg(3), kFighter);
    EXPECT_EQ(c[3].farg(1), 0.0);
    EXPECT_EQ(c[3].farg(2), f64(t.attr(0x6C)));
    EXPECT_EQ(c[3].farg(3), f64(t.attr(0x64)));
  }
}

TEST(DrazenUpCollision, GroundStaysOrSwitchesThenTilts) {
  // 0x100 as the ground answer has a zero low byte, so that row passes only if the full word is
  // tested. Losing the ground suppresses the tilt even when 0x220C asks for it.
  struct Case {
    const char* what;
    u32 on_ground, variable3;
    f32 facing;
    bool tilts;
  } const cases[] = {
      {"grounded, tilt", 1, 1, -1.0f, true},
      {"grounded, no tilt asked", 0x100, 0, 1.0f, false},
      {"lost the ground", 0, 1, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenUp t;
    t.plant(kColl, {kOnGround, kToAir, kChangeMotionState, kClampX, kBody, kAtan, kRotX});
    t.float_stand_in(kAtan, host_atan2);
    t.answer(kOnGround, c.on_ground);
    t.f.set_u32(kFighter + 0x220C, c.variable3);
    t.set_field(0x2C, c.facing);
    t.run(kColl);
    // The rotation is called in all rows. Without a tilt it receives 0.0, which resets the part,
    // and the arctangent is skipped.
    std::vector<u32> want{kOnGround};
    if (!c.on_ground) want.insert(want.end(), {kToAir, kChangeMotionState, kClampX});
    want.push_back(kBody);
    if (c.tilts) want.push_back(kAtan);
    want.push_back(kRotX);
    ASSERT_EQ(t.order(), want);
    EXPECT_EQ(t.word(0x2350), c.on_ground ? 1u : 0u);
    t.expect_tilt(t.tilt(c.tilts));
    if (c.tilts) {
      const auto atan = t.f.calls_to(kAtan).at(0);
      EXPECT_EQ(atan.farg(1), f64(0.3f));
      EXPECT_EQ(atan.farg(2), f64(0.9f));
    }
    if (!c.on_ground) {
      t.expect_change(t.state_changes()[0], 360, 0x0C4C5292, 6.5);
      EXPECT_EQ(t.f.calls_to(kToAir).at(0).arg(3), kFighter);
      EXPECT_EQ(t.f.calls_to(kClampX).at(0).farg(1), f64(t.attr(0x64)));
      // The hooks are written after the change and the ground flag in 0x2350 last. Staying
      // grounded stores the flag alone.
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21DC, 0x21E4, 0x21D4, 0x21D8, 0x2350}));
    } else {
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2350}));
    }
  }
}

TEST(DrazenUpCollision, AirRisingFallingLandingAndLedge) {
  struct Case {
    const char* what;
    f32 vy;
    u32 landed, ground, ledge;
    std::vector<u32> calls;
    std::vector<u32> stores;  // in the record
  };
  const std::vector<u32> landing{kToGround, kChangeMotionState, kClampGround};
  // Answers for the branch not taken are set to mislead: the zero-speed row would land if it
  // wrongly took the falling path. The two landings also differ in store order: rising writes
  // 0x2350 after the hooks, falling before them.
  const Case cases[] = {
      {"rising, landed",
       1.0f,
       1,
       0,
       0,
       {kLanded, kToGround, kChangeMotionState, kClampGround, kBody, kAtan, kRotX},
       {0x21DC, 0x21E4, 0x21D4, 0x21D8, 0x2350}},
      {"zero speed, in the air", 0.0f, 0, 1, 1, {kLanded, kBody, kRotX}, {0x2350}},
      {"minus zero rises",
       -0.0f,
       0x80000000,
       0,
       0,
       {kLanded, kToGround, kChangeMotionState, kClampGround, kBody, kAtan, kRotX},
       {0x21DC, 0x21E4, 0x21D4, 0x21D8, 0x2350}},
      {"falling, landed",
       -1.0f,
       1,
       1,
       1,
       {kGroundAndLedge, kToGround, kChangeMotionState, kClampGround, kBody, kAtan, kRotX},
       {0x21DC, 0x21E4, 0x2350, 0x21D4, 0x21D8}},
      {"NaN falls, ledge", kNaN, 1, 0, 1, {kGroundAndLedge, kLedge, kLedgeCatch}, {0x2350}},
      {"falling, nothing", -1.0f, 1, 0, 0, {kGroundAndLedge, kLedge}, {0x2350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenUp t;
    // The rising path's sites, then the falling path's (from position 7).
    const std::vector<u32> planted = {
        kLanded,   kToGround,          kChangeMotionState, kClampGround, kBody, kAtan, kRotX,  kGroundAndLedge,
        kToGround, kChangeMotionState, kClampGround,       kBody,        kAtan, kRotX, kLedge, kLedgeCatch};
    t.plant(kAirColl, planted);
    t.float_stand_in(kAtan, host_atan2);
    t.answer(kLanded, c.landed);
    t.answer(kGroundAndLedge, c.ground);
    t.answer(kLedge, c.ledge);
    t.set_field(0x84, c.vy);
    t.set_field(0x2C, -1.0f);
    t.f.set_u32(kFighter + 0x220C, 1);
    // Neither 0 nor 1, so both outcomes must write the flag.
    t.f.set_u32(kFighter + 0x2350, 0x5A5A5A5A);
    t.f.set_u32(kFighter + 0x21D4, 0);
    t.run(kAirColl);
    ASSERT_EQ(t.order(), c.calls);
    // Rising is a speed of 0.0 or more (-0.0 too); a NaN falls.
    t.expect_sites_in_order(kAirColl, planted, c.vy >= 0.0f ? 0 : 7);
    const auto stores = t.store_offsets();
    EXPECT_EQ(stores, c.stores);
    const bool lands = c.calls.size() > 1 && c.calls[1] == kToGround;
    if (lands) {
      t.expect_change(t.state_changes()[0], 359, 0x0C4C5292, 6.5);
      EXPECT_EQ(t.f.calls_to(kToGround).at(0).arg(3), kFighter);
      EXPECT_EQ(t.f.calls_to(kClampGround).at(0).arg(3), kFighter);
      EXPECT_EQ(t.f.calls_to(kClampGround).at(0).farg(1), f64(t.attr(0x60)));
      EXPECT_EQ(t.word(0x2350), 1u);
      EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
      EXPECT_EQ(t.word(0x21DC), kNothing);
      // The landing stores its attribute back, unchanged.
      bool stored_back = false;
      // The stored value is unchanged, so only the write log can show that the store took place.
      for (const mem::WriteLogEntry& e : t.log) stored_back |= e.addr == kAttrs + 0x70 && e.data.size() == 4;
      EXPECT_TRUE(stored_back);
      EXPECT_EQ(t.attr(0x70), 0.25f + 0x70 / 16.0f);
      t.expect_tilt(t.tilt(true));
    } else {
      EXPECT_EQ(t.word(0x2350), 0u);
      // A fall that finds no ground returns without touching the rotation, so the reset is checked
      // only where the call was made.
      if (!t.f.calls_to(kRotX).empty()) {
        t.expect_tilt(0.0f);  // in the air: reset
      }
    }
    for (const auto& call : t.f.calls()) {
      if (call.target == kGroundAndLedge) {
        EXPECT_EQ(call.arg(4), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_drazen_up_test
