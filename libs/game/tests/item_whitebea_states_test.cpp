// The White bear on the port fixture, case by case: the damage total's edges
// and the defeat draw, the walk start's kept and re-drawn walk timers with
// signed bounds, the turn's single flip, the walk's end that still turns
// and follows the floor, the footsteps' two sound sites, the hurt bounce's
// 0.2 edges, the fall start's facing correction, the landing's signed idle
// time and the set-up and item events.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <vector>

#include "frame_stores.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_whitebea_states_test {
namespace item_whitebea_states_test {
namespace {

// Each planted record has at least 0x8000 bytes to itself, so item offsets up to 0xE18 cannot run
// into the next one.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80640000,
              kStats = 0x80648000, kCommon = 0x80650000, kTuning = 0x80658000, kSurface = 0x80660000;

constexpr u32 kQuake = 0x80030E44, kFacingDir = 0x800436D8, kLineFlags = 0x80054CEC, kSurfaceOf = 0x80056A1C,
              kStageNotice = 0x801FA6D8, kEnter = 0x80268E5C, kSound = 0x8026AE84, kToward = 0x8026B684,
              kAnim = 0x80272C6C, k4740 = 0x80274740, kContact = 0x802750E8, k5258 = 0x80275258, k5270 = 0x80275270,
              k542C = 0x8027542C, k5474 = 0x80275474, k56D0 = 0x802756D0, k56E0 = 0x802756E0, kGrounded = 0x802762B0,
              kAirborne = 0x802762BC, kBaseStart = 0x8027B730, kKnock = 0x8027B798, kUpright = 0x8027C56C,
              kAlongFloor = 0x8027C8D0, kCry = 0x8027C9D8, kHalt = 0x8027CAD8, kBaseThrown = 0x8027CB3C,
              kBaseDropped = 0x8027CBA4, kExtraDamage = 0x8027CBFC, kReleaseSlot = 0x8027CE44, kRandf = 0x80380528,
              kRandi = 0x80380580;
constexpr u32 kSetUp = 0x802E37BC, kDamage = 0x802E3884, kWalk40 = 0x802E3AC8, kWalkAnim = 0x802E3BB8,
              kWalkPhys = 0x802E3C70, kFallEntry = 0x802E3DA0, kHurtEntry = 0x802E3ED0, kWalk64 = 0x802E40A4,
              kTurnEntry = 0x802E4190, kTurnAnim = 0x802E41D4, kSquatEntry = 0x802E436C, kJumpEntry = 0x802E4464,
              kLandEntry = 0x802E4558, kLandAnim = 0x802E45D0, kDropped = 0x802E4700, kThrown = 0x802E47C0,
              kTumbleEntry = 0x802E48B4, kFlightEntry = 0x802E4980;

constexpr u32 kServices[] = {
    kQuake, kFacingDir,  kLineFlags,   kSurfaceOf,   kStageNotice, kEnter,   kSound,      kToward,
    kAnim,  k4740,       kContact,     k5258,        k5270,        k542C,    k5474,       k56D0,
    k56E0,  kGrounded,   kAirborne,    kBaseStart,   kKnock,       kUpright, kAlongFloor, kCry,
    kHalt,  kBaseThrown, kBaseDropped, kExtraDamage, kReleaseSlot, kRandf,   kRandi};
// Only the entries that the tested functions call are needed here. run() stubs those that its code
// list names.
constexpr u32 kOwn[] = {kWalk40, kFallEntry, kHurtEntry, kWalk64, kTurnEntry, kTumbleEntry, kFlightEntry};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// One fixture serves a whole test, so item fields, answers and planted words carry over from one
// run() to the next. Each case has to set again whatever an earlier run may have changed.
struct WhiteBearStates : ::testing::Test {
  WhiteBearStates() {
    f.register_unit("vantor/it/kinds/itwhitebea");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& c) {
        // A service without an entry in r3 answers 0, and f1 is touched only if the test has
        // planted a float for it.
        c.regs.gpr[3] = r3.count(s) ? r3[s] : 0;
        if (f1.count(s)) c.regs.fpr[1] = {f1[s], f1[s]};
      });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_u32(kStats + 0, 10);
    f.set_f32(kStats + 4, 1.5f);
    f.set_f32(kAttrs + 0x04, 0.5f);
    f.set_u16(kAttrs + 0x08, 10);
    f.set_u16(kAttrs + 0x0A, 30);
    f.set_u16(kAttrs + 0x0C, 40);
    f.set_u16(kAttrs + 0x0E, 0x90);
    f.set_f32(kAttrs + 0x10, 2.5f);
    f.set_u16(kAttrs + 0x14, 0xFF80);
    // The tuning block is found through this fixed pointer. Its value of 0.25 is the chance that
    // the defeat draw is compared with.
    f.set_u32(0x804D6D40, kTuning);
    f.set_f32(kTuning + 8, 0.25f);
    f.set_f32(kItem + 0x2C, 1.0f);
  }
  // Plants the callees in the order of the function's steps, stands in for
  // the bear's own entries among them, and runs fn.
  u32 run(u32 fn, const std::vector<u32>& code) {
    // The position in the code list fixes each return address: the call at index i returns to fn +
    // 4 * (i + 1). The lr checks rely on this to tell two calls of the same service apart.
    u32 at = fn;
    for (const u32 callee : code) {
      f.set_u32(at, bl_word(at, callee));
      at += 4;
    }
    for (const u32 own : kOwn)
      if (own != fn && std::find(code.begin(), code.end(), own) != code.end()) f.stub(own);
    f.clear_calls();
    const u32 out = item_smoke::run(f, fn, kGObj);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return out;
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 word(u32 offset) { return rt::read32(f.cpu(), kItem + offset); }
  // Packs each kEnter call into one number, state in the high byte and flags in the low byte, so
  // 0x0102 is state 1 with flags 2.
  std::vector<u32> states() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnter)) out.push_back(c.arg(4) << 8 | c.arg(5));
    return out;
  }
  testing::PortFixture f;
  std::map<u32, u32> r3;
  std::map<u32, f64> f1;
};

// The damage total's two conversions are made in registers: with the
// guest's conversion idioms in its code, the 64-byte frame gets no store
// but its back chain.
TEST_F(WhiteBearStates, DamageConvertsTheTotalWithoutWritingToItsFrame) {
  // The idioms go in at kDamage + 0xC0, clear of the two call words planted at the function's
  // start.
  frame_stores_test::plant_conversion_idioms(f, kDamage + 0xC0, 40);
  f1[kExtraDamage] = 2.75;
  f.set_u32(kItem + 0xC9C, 0xFFFFFFFB);
  // State 0 and a negative total keep the run on the hurt path, so these two call sites are
  // enough.
  f.set_u32(kItem + 0x24, 0);
  f.set_u32(kDamage, bl_word(kDamage, kExtraDamage));
  f.set_u32(kDamage + 4, bl_word(kDamage + 4, kHurtEntry));
  f.stub(kHurtEntry);
  f.cpu().regs.gpr[3] = kGObj;
  // Called directly and not through run(), because the returned log is what the frame check reads.
  const auto log = f.call(kDamage);
  EXPECT_EQ(word(0xC9C), 0xFFFFFFFEu);  // -5 + 2.75, truncated toward zero
  EXPECT_EQ(frame_stores_test::frame_stores(log, testing::kStackTop, 64), std::vector<std::string>{});
}

TEST_F(WhiteBearStates, DamageHurtsUpToTheHitPointsAndDefeatsPastThemOrWhenTossed) {
  const std::vector<u32> code = {kExtraDamage, kCry,   kHurtEntry, k56D0,        k5474,
                                 kReleaseSlot, kQuake, kRandf,     kFlightEntry, kTumbleEntry};
  struct Case {
    const char* what;
    u32 total;
    f64 extra;
    u32 state;
    f64 drawn;
    u32 want_total, outcome;
  };
  // The total is a signed integer converted to floating point and back. -3 + 1.5 = -1.5 becomes
  // -1, and a sum past the integer range sticks at 0x7FFFFFFF. The limit is 10, so 10 hurts and 11
  // defeats. State 8 follows the total, while state 9 defeats even at 0.
  const Case cases[] = {
      {"to exactly the hit points", 7, 3.0, 0, 0.0, 10, kHurtEntry},
      {"held, within", 0, 2.0, 8, 0.0, 2, kHurtEntry},
      {"one past, drawn at the chance", 8, 3.0, 0, 0.25, 11, kTumbleEntry},
      {"one past, drawn below", 8, 3.0, 0, 0.125, 11, kFlightEntry},
      {"tossed with no damage", 0, 0.0, 9, 0.9, 0, kTumbleEntry},
      {"saturates", 0x7FFFFFF0, 1e10, 0, 0.9, 0x7FFFFFFF, kTumbleEntry},
      {"truncates toward zero", 0xFFFFFFFD, 1.5, 0, 0.0, 0xFFFFFFFF, kHurtEntry},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f1[kExtraDamage] = k.extra;
    f1[kRandf] = k.drawn;
    f.set_u32(kItem + 0xC9C, k.total);
    f.set_u32(kItem + 0x24, k.state);
    // The two facings start with opposite signs, so the copy from 0x2C to 0x30 shows in the
    // result.
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_f32(kItem + 0x30, 1.0f);
    EXPECT_EQ(run(kDamage, code), 0u);
    EXPECT_EQ(word(0xC9C), k.want_total);
    EXPECT_EQ(word(0x30), bits(-1.0f));
    if (k.outcome == kHurtEntry) {
      EXPECT_EQ(targets(), (std::vector<u32>{kExtraDamage, kHurtEntry}));
    } else {
      EXPECT_EQ(targets(),
                (std::vector<u32>{kExtraDamage, kCry, k56D0, k5474, kReleaseSlot, kQuake, kRandf, k.outcome}));
      EXPECT_EQ(f.calls_to(kCry)[0].arg(3), kItem);
      EXPECT_EQ(f.calls_to(kQuake)[0].arg(4), kItem + 0x4C);
    }
  }
}

TEST_F(WhiteBearStates, WalkStartsKeepATimerWithinBoundsAndRedrawTheRest) {
  struct Case {
    const char* what;
    u16 lo, hi;
    u32 timer;
    bool draws;
    u32 range, want;
  };
  const u32 drawn = 5;
  // A timer is kept from 2 up to and including the second bound, even below the first. The range
  // is the distance between the bounds whichever is larger, and the draw is added to the first:
  // for 0x90 and 40 that is 104 and 0x90 + 5. Read as signed, 0xFFF0 is -16, so its distance to 16
  // is 32 and the timer becomes -11.
  const Case cases[] = {
      {"2 kept", 40, 0x90, 2, false, 0, 2},
      {"the upper bound kept", 40, 0x90, 0x90, false, 0, 0x90},
      {"1 redrawn", 40, 0x90, 1, true, 0x90 - 40, 40 + drawn},
      {"0 redrawn", 40, 0x90, 0, true, 0x90 - 40, 40 + drawn},
      {"negative redrawn", 40, 0x90, 0xFFFFFFFF, true, 0x90 - 40, 40 + drawn},
      {"above redrawn", 40, 0x90, 0x91, true, 0x90 - 40, 40 + drawn},
      {"bounds the other way", 0x90, 40, 0, true, 0x90 - 40, 0x90 + drawn},
      {"signed bounds", 0xFFF0, 0x0010, 0, true, 0x20, u32(-16 + i32(drawn))},
      {"signed upper bound", 0xFFF0, 0x8000, 3, true, 0x7FF0, u32(-16 + i32(drawn))},
  };
  // The turn animation is here because it ends in the same walk start, and the zero answer of
  // kAnim makes it get there.
  for (const u32 fn : {kWalk40, kWalk64, kTurnAnim}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << k.what << " fn " << std::hex << fn);
      r3[kRandi] = drawn;
      r3[kAnim] = 0;
      f.set_u16(kAttrs + 0x0C, k.lo);
      f.set_u16(kAttrs + 0x0E, k.hi);
      f.set_u32(kItem + 0xE10, k.timer);
      // A turn timer of 1 keeps kTurnAnim from flipping, so the facing stays -1.0 for all three
      // functions and the speed is -1.0 * 1.5.
      f.set_u32(kItem + 0xE14, 1);
      f.set_u32(kItem + 0xE18, 99);
      f.set_f32(kItem + 0x2C, -1.0f);
      f.set_f32(kItem + 0x44, 7.0f);
      f.set_f32(kItem + 0x48, 7.0f);
      // One list covers all three functions. The walk entries do not call kAnim, so its site stays
      // unused for them.
      run(fn, {kFacingDir, kAnim, kUpright, kFacingDir, k56E0, kRandi, kEnter});
      const auto draws = f.calls_to(kRandi);
      ASSERT_EQ(draws.size(), k.draws ? 1u : 0u);
      if (k.draws) {
        EXPECT_EQ(draws[0].arg(3), k.range);
      }
      EXPECT_EQ(word(0xE10), k.want);
      EXPECT_EQ(word(0xE18), 4u);
      EXPECT_EQ(word(0x40), bits(-1.5f));
      EXPECT_EQ(word(0x44), 0u);
      EXPECT_EQ(word(0x48), 0u);
      EXPECT_EQ(states(), (std::vector<u32>{0x0102}));
      // The last call is the walk start's, which is the only facing call that all three functions
      // share.
      EXPECT_EQ(f.calls_to(kFacingDir).back().arg(4), 0xFFFFFFFFu);
      EXPECT_EQ(f.calls_to(kUpright)[0].farg(1), -1.0);
    }
  }
}

TEST_F(WhiteBearStates, TurnFlipsOnceWhenItsTimerIsZero) {
  const std::vector<u32> code = {kFacingDir, kAnim, kUpright, kFacingDir, k56E0, kRandi, kEnter};
  // A walk timer of 5 is within the kept range, so the walk starts in this test draw nothing.
  f.set_u32(kItem + 0xE10, 5);
  struct Case {
    u32 timer, anim;
    bool flips;
    u32 after;
  };
  // The timer is tested before it is decremented, and zero alone flips: 0 flips and becomes -1,
  // while -1 goes on to -2 without a flip. When the animation has ended, the walk start overwrites
  // the timer with 0, whether it was 3 or 0.
  const Case cases[] = {{0, 1, true, 0xFFFFFFFF},
                        {1, 1, false, 0},
                        {0xFFFFFFFF, 1, false, 0xFFFFFFFE},
                        {3, 0, false, 0},
                        {0, 0, true, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.timer);
    r3[kAnim] = k.anim;
    f.set_u32(kItem + 0xE14, k.timer);
    f.set_f32(kItem + 0x2C, 1.0f);
    EXPECT_EQ(run(kTurnAnim, code), 0u);
    EXPECT_EQ(word(0x2C), bits(k.flips ? -1.0f : 1.0f));
    EXPECT_EQ(word(0xE14), k.after);
    EXPECT_EQ(states(), k.anim == 0 ? std::vector<u32>{0x0102} : std::vector<u32>{});
    if (k.flips) {
      EXPECT_EQ(f.calls_to(kFacingDir)[0].arg(4), 0xFFFFFFFFu);
      // The return address after the first planted word proves that this is the flip's call and
      // not the walk start's.
      EXPECT_EQ(f.calls_to(kFacingDir)[0].lr, kTurnAnim + 4);
    }
  }
  // The turn entry: still, 15 frames.
  f.set_f32(kItem + 0x40, 3.0f);
  run(kTurnEntry, {kEnter});
  EXPECT_EQ(word(0xE14), 15u);
  EXPECT_EQ(word(0x40), 0u);
  EXPECT_EQ(states(), (std::vector<u32>{0x0202}));
}

TEST_F(WhiteBearStates, WalkEndStillTurnsAndFollowsTheFloor) {
  const std::vector<u32> code = {kRandi, kHalt, kEnter, kContact, kTurnEntry, kAlongFloor};
  r3[kRandi] = 7;
  r3[kContact] = 2;
  f.set_u32(kItem + 0xE10, 0);
  // Bounds of -32767 and 32767 lie 65534 apart. The full 0xFFFE must reach kRandi without being
  // cut to a signed halfword, and the idle time is then -32767 + 7.
  f.set_u16(kAttrs + 0x08, 0x8001);
  f.set_u16(kAttrs + 0x0A, 0x7FFF);
  run(kWalkPhys, code);
  // Entering the idle state does not end the step: the contact check, the turn and the floor
  // following all come after it.
  EXPECT_EQ(targets(), code);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 0xFFFEu);
  EXPECT_EQ(word(0xE14), u32(-32767 + 7));
  EXPECT_EQ(states(), (std::vector<u32>{0x0002}));
  EXPECT_EQ(f.calls_to(kContact)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kAlongFloor)[0].arg(3), kItem + 0x40);
  EXPECT_EQ(f.calls_to(kAlongFloor)[0].arg(4), kItem + 0x4CC);
  EXPECT_EQ(f.calls_to(kAlongFloor)[0].farg(1), 1.0);
  // A running walk counts down and draws nothing.
  f.set_u32(kItem + 0xE10, 0x80000000);
  r3[kContact] = 0;
  run(kWalkPhys, code);
  EXPECT_EQ(word(0xE10), 0x7FFFFFFFu);
  EXPECT_EQ(targets(), (std::vector<u32>{kContact, kAlongFloor}));
}

TEST_F(WhiteBearStates, FootstepsPlayTheStepAndTheSurfaceSound) {
  const std::vector<u32> code = {kAnim, kEnter, kLineFlags, kSurfaceOf, kSound, kSound};
  r3[kAnim] = 1;
  r3[kLineFlags] = 0xC0FFEE;
  r3[kSurfaceOf] = kSurface;
  // The high bit is set so that a change to the word on its way to kLineFlags would show.
  f.set_u32(kItem + 0xC30, 0x8000002A);
  struct Case {
    u32 step, sound;
    u32 sounds;
  };
  // A step is due when the signed countdown is zero or negative before the decrement; 0x80000000
  // shows this, as it would wrap to a positive number afterwards. A surface sound of 0xFFFFFFFF
  // means none, so only the step sound plays, while 0x80000000 is played like any other number.
  const Case cases[] = {{0, 99, 2}, {0, 0xFFFFFFFF, 1}, {0x80000000, 0x80000000, 2}, {1, 99, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.step);
    f.set_u32(kItem + 0xE18, k.step);
    f.set_u32(kSurface, k.sound);
    EXPECT_EQ(run(kWalkAnim, code), 0u);
    const auto sounds = f.calls_to(kSound);
    ASSERT_EQ(sounds.size(), k.sounds);
    if (k.sounds == 0) {
      EXPECT_EQ(word(0xE18), k.step - 1);
      continue;
    }
    EXPECT_EQ(word(0xE18), 14u);
    EXPECT_EQ(f.calls_to(kLineFlags)[0].arg(3), 0x8000002Au);
    EXPECT_EQ(f.calls_to(kSurfaceOf)[0].arg(3), 0xC0FFEEu);
    // The surface lookup gets the address of a local at 0x18 in the 40-byte frame.
    EXPECT_EQ(f.calls_to(kSurfaceOf)[0].arg(4), testing::kStackTop - 40 + 0x18);
    EXPECT_EQ(sounds[0].arg(3), kItem);
    EXPECT_EQ(sounds[0].arg(4), 316u);
    EXPECT_EQ(sounds[0].arg(5), 127u);
    EXPECT_EQ(sounds[0].arg(6), 64u);
    // The two sounds have separate call sites, the fifth and sixth planted words, so their return
    // addresses are 20 and 24 bytes into the function.
    EXPECT_EQ(sounds[0].lr, kWalkAnim + 5 * 4);
    if (k.sounds == 2) {
      EXPECT_EQ(sounds[1].arg(4), k.sound);
      EXPECT_EQ(sounds[1].lr, kWalkAnim + 6 * 4);
    }
  }
  r3[kAnim] = 0;
  f.set_u32(kItem + 0xE18, 5);
  run(kWalkAnim, code);
  EXPECT_EQ(states(), (std::vector<u32>{0x0112}));
}

TEST_F(WhiteBearStates, HurtBounceLiftsToAFifthOrScalesByIt) {
  const std::vector<u32> code = {kAirborne, kKnock, kAirborne, kGrounded, kFacingDir, kEnter};
  struct Case {
    const char* what;
    u32 knock, rise;
    u32 want_rise;
  };
  // The comparison uses the double 0.2, but the stored value is single. 0x3E4CCCCC lies just below
  // and is lifted to 0.2, whereas 0x3E4CCCCD, the single nearest to 0.2, lies just above and is
  // multiplied down to about 0.04. A NaN fails the comparison, goes through the multiplication and
  // keeps its bits.
  const Case cases[] = {
      {"just below the double fifth", 1, 0x3E4CCCCC, bits(0.2f)},
      {"the single fifth is above it", 1, 0x3E4CCCCD, bits(0.2f * 0.2f)},
      {"falling", 1, bits(-3.0f), bits(0.2f)},
      {"rising fast", 1, bits(5.0f), bits(1.0f)},
      {"NaN", 1, 0x7FC00000, 0x7FC00000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    r3[kKnock] = k.knock;
    f.set_u32(kItem + 0x44, k.rise);
    f.set_f32(kItem + 0x30, -1.0f);
    run(kHurtEntry, code);
    EXPECT_EQ(word(0x44), k.want_rise);
    EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kKnock, kAirborne, kFacingDir, kEnter}));
    // The second kAirborne call must come from the third planted word, after the knock-back, and
    // not from the first site again.
    EXPECT_EQ(f.calls_to(kAirborne)[1].lr, kHurtEntry + 3 * 4);
    EXPECT_EQ(f.calls_to(kKnock)[0].arg(4), kItem + 0x40);
    EXPECT_EQ(word(0x2C), bits(-1.0f));
    EXPECT_EQ(states(), (std::vector<u32>{0x0403}));
  }
  // On the ground only the horizontal speed is scaled by 0.2. The vertical -3.0 is left as it was,
  // with no lift.
  r3[kKnock] = 0;
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_u32(kItem + 0x44, bits(-3.0f));
  run(kHurtEntry, code);
  EXPECT_EQ(word(0x40), bits(3.0f * 0.2f));
  EXPECT_EQ(word(0x44), bits(-3.0f));
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kKnock, kGrounded, kFacingDir, kEnter}));
}

TEST_F(WhiteBearStates, FallStartTurnsOnlyAgainstTheKeptSpeed) {
  struct Case {
    f32 facing, speed;
    bool flips;
  };
  // The facing flips only when the kept speed at 0x70 has the opposite sign. Zero never flips it,
  // and -0.0 is treated as zero.
  const Case cases[] = {{1.0f, -2.0f, true}, {-1.0f, 2.0f, true},  {1.0f, 2.0f, false},
                        {1.0f, 0.0f, false}, {-1.0f, 0.0f, false}, {-1.0f, -0.0f, false}};
  // The drop ends in the same fall start, so both functions must agree on every row. Only kDropped
  // calls kBaseDropped first.
  for (const u32 fn : {kFallEntry, kDropped}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << k.facing << " " << k.speed);
      f.set_f32(kItem + 0x2C, k.facing);
      f.set_f32(kItem + 0x70, k.speed);
      f.set_f32(kItem + 0x40, 3.0f);
      f.set_u32(kItem + 0xE14, 9);
      run(fn, {kBaseDropped, kFacingDir, kEnter});
      EXPECT_EQ(word(0x2C), bits(k.flips ? -k.facing : k.facing));
      // The speed at 0x40 is halved from 3.0 to 1.5 whether or not the facing flips.
      EXPECT_EQ(word(0x40), bits(1.5f));
      EXPECT_EQ(word(0xE14), 0u);
      EXPECT_EQ(f.calls_to(kFacingDir).size(), k.flips ? 1u : 0u);
      EXPECT_EQ(states(), (std::vector<u32>{0x0302}));
      EXPECT_EQ(f.calls_to(kBaseDropped).size(), fn == kDropped ? 1u : 0u);
    }
  }
}

TEST_F(WhiteBearStates, SetUpJumpLandingAndEvents) {
  f1[kToward] = 1.0;
  f.set_u32(kItem + 0xE10, 7);
  f.set_u32(kItem + 0xE14, 7);
  // The flag word starts at zero, so the expected 0x40 is the one bit that set-up adds.
  f.set_u32(kItem + 0xDC8, 0);
  run(kSetUp, {kBaseStart, kToward, kUpright, kFacingDir, k542C, k5270, k4740, kFallEntry});
  EXPECT_EQ(targets(), (std::vector<u32>{kBaseStart, kToward, kUpright, kFacingDir, k542C, k5270, k4740, kFallEntry}));
  EXPECT_EQ(f.calls_to(kToward)[0].arg(3), kItem + 0x4C);
  EXPECT_EQ(f.calls_to(kFacingDir)[0].arg(4), 1u);
  EXPECT_EQ(word(0xE10), 1u);
  EXPECT_EQ(word(0xE14), 0u);
  EXPECT_EQ(word(0xDC8), 0x40u);

  // The remaining events run one after another on the same item. run() clears the recorded calls
  // each time, so each group of checks sees its own function's calls.
  run(kJumpEntry, {kAirborne, k5258, kSound, kEnter});
  EXPECT_EQ(word(0x44), bits(2.5f));
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 74u);
  EXPECT_EQ(states(), (std::vector<u32>{0x0602}));

  run(kLandEntry, {kGrounded, kSound, kSound, kEnter, kStageNotice});
  EXPECT_EQ(targets(), (std::vector<u32>{kGrounded, kSound, kSound, kEnter, kStageNotice}));
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 70u);
  EXPECT_EQ(f.calls_to(kSound)[1].arg(4), 316u);
  EXPECT_EQ(f.calls_to(kSound)[1].lr, kLandEntry + 3 * 4);

  // The ended animation leads to the idle state, with the idle time read as a signed halfword:
  // 0xFF80 is -128.
  r3[kAnim] = 0;
  run(kLandAnim, {kAnim, kHalt, kEnter});
  EXPECT_EQ(word(0xE10), 1u);
  EXPECT_EQ(word(0xE14), 0xFFFFFF80u);
  EXPECT_EQ(states(), (std::vector<u32>{0x0002}));

  run(kSquatEntry, {kGrounded, kEnter});
  EXPECT_EQ(word(0xE14), 20u);

  // Both timers start with just the top bit set, so the expected 1 and 0 can only come from plain
  // stores and not from counting down.
  f.set_u32(kItem + 0xE10, 0x80000000);
  f.set_u32(kItem + 0xE14, 0x80000000);
  run(kThrown, {kBaseThrown, kEnter});
  EXPECT_EQ(word(0xE10), 1u);
  EXPECT_EQ(word(0xE14), 0u);
  EXPECT_EQ(states(), (std::vector<u32>{0x0902}));
}

}  // namespace
}  // namespace item_whitebea_states_test
}  // namespace korv::game::item_whitebea_states_test
