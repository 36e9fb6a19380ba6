// The motion-sensor bomb's ports on the port fixture: every registered
// function reached once with the calls it makes, the state tests of the hit
// callbacks and the boundary reaction, the sticking offset by surface, the
// sticking steps on a surface and in the air, and the explosion.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include <fmt/format.h>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_motion_bomb_smoke_test {
namespace item_motion_bomb_smoke_test {
namespace {

// Guest memory addresses spaced 0x10000 apart, so that the records planted at them do not run into
// each other. The first five go to set_up_item; the fixture's constructor links the last two, one
// through the item record and one through a fixed global.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000;
constexpr u32 kCommonAttrs = 0x80650000;
constexpr u32 kCommon = 0x80660000;

// Entry addresses of the routines the bomb's code calls. The fixture stubs them, and the tests
// compare the recorded targets in order, so these values serve both as stub keys and as expected
// results.
constexpr u32 kFollowLine = 0x80043558, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloor = 0x8026B390,
              kOffFloor = 0x8026B3A8, kDropRef = 0x8026B894, kTimerFlag = 0x8026BD24, kLineExists = 0x8026D604,
              kGroundStep = 0x8026D62C, kLineGone = 0x8026D938, kLandStep = 0x8026E15C, kStickStep = 0x8026E71C,
              kAirOrGround = 0x8026E8C4, kClearHits = 0x802725D4, kFall = 0x80272860, kBlastEffect = 0x80272C08,
              kBounce = 0x80272DB0, kReverse = 0x80273030, kShieldBounce = 0x80273078, kStop = 0x80273454,
              kSpin = 0x80274658, kSpinReset = 0x80274740, kStartTimer = 0x8027518C, kCountDown = 0x802751D8,
              kHitFlags = 0x80275444, kDetect = 0x802754D4, kHurtOff = 0x802756D0, kHurtOn = 0x802756E0,
              kBox = 0x80275D5C, kGrounded = 0x802762B0, kAirborne = 0x802762BC, kWall = 0x80276308,
              kFloor = 0x802763B8, kCeiling = 0x802763E0, kAlign = 0x802765BC, kAlongLine = 0x80276934,
              kSource = 0x8027B288, kSourceToOwner = 0x8027B564, kForce = 0x800119DC, kHideAll = 0x80371D9C,
              kDirty = 0x803732E8, kAssert = 0x80388220;

// Entry addresses of the routines under test. Some also turn up as data: kTrigger is stored in the
// item record as a callback, and kArmedFall is passed to kLineGone as an argument.
constexpr u32 kBoundary = 0x8028FE90, kSpawned = 0x8028FED4, kRest = 0x8028FF1C, kRestColl = 0x8028FF60,
              kStartFalling = 0x8028FF8C, kFallPhys = 0x80290070, kFallColl = 0x802900A0, kPickedUp = 0x802900CC,
              kDropped = 0x802900F4, kThrown = 0x80290114, kThrownPhys = 0x802901C0, kThrownColl = 0x8029020C,
              kOffset = 0x80290238, kStick = 0x80290314, kStuckColl = 0x80290404, kArmedFall = 0x8029047C,
              kArmedPhys = 0x80290560, kArmedColl = 0x802905AC, kExplode = 0x802905D8, kExplosion = 0x80290614,
              kExplodingAnim = 0x802906C4, kDmgDealt = 0x802906E4, kDmgReceived = 0x80290738, kEnteredAir = 0x80290794,
              kAirColl = 0x802907BC, kClanked = 0x802907F0, kReflected = 0x80290830, kHitShield = 0x80290850,
              kShieldBounced = 0x802908A4, kTrigger = 0x802908D8, kEvtUnk = 0x80290918;

// Offset of a byte in the item record. Sticking sets its top bit, 0x80, and on the next sticking
// that bit turns the options of the state change from 0x02 into 0x11.
constexpr u32 kArmedByte = 0xDD4;

// googletest builds a new fixture for each test, so nothing carries over between tests. Within one
// test, guest memory and the call log persist, which is why the loops clear the log and set again
// the fields they depend on.
struct MotionBombSmoke : ::testing::Test {
  MotionBombSmoke() {
    f.register_unit("vantor/it/kinds/itmsbomb");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kAttrs + 0x00, 0.5f);   // fall tilt
    f.set_f32(kAttrs + 0x04, 1.25f);  // wall offset
    f.set_f32(kAttrs + 0x08, 6.0f);   // thrown box
    f.set_f32(kAttrs + 0x0C, 2.0f);
    f.set_f32(kAttrs + 0x10, 3.0f);
    f.set_f32(kAttrs + 0x14, 4.0f);
    // A scale other than 1 makes the multiplication visible: the ceiling offset is 0.5 x (6 - 2) =
    // 2, where an unscaled one would be 4.
    f.set_f32(kItem + item::scale, 0.5f);
    // No effect is given to these stubs, so a field that the real callee would change, such as the
    // collision mode, has to be written by the test itself.
    for (const u32 s :
         {kFollowLine, kEnterState,    kSound,     kOnFloor,     kOffFloor,  kDropRef,    kTimerFlag,   kGroundStep,
          kLineGone,   kLandStep,      kStickStep, kAirOrGround, kClearHits, kFall,       kBlastEffect, kBounce,
          kReverse,    kShieldBounce,  kStop,      kSpin,        kSpinReset, kStartTimer, kCountDown,   kHitFlags,
          kDetect,     kHurtOff,       kHurtOn,    kBox,         kGrounded,  kAirborne,   kAlign,       kAlongLine,
          kSource,     kSourceToOwner, kForce,     kHideAll,     kDirty,     kAssert})
      f.stub(s);
    // This stub and the next three capture the fixture and read its members when called, so a test
    // can change an answer after construction. The answer goes into r3, the return register.
    f.stub(kLineExists, [this](rt::Cpu& c) { c.regs.gpr[3] = line_exists; });
    f.stub(kFloor, [this](rt::Cpu& c) { c.regs.gpr[3] = surface == 1 ? 1 : 0; });
    f.stub(kCeiling, [this](rt::Cpu& c) { c.regs.gpr[3] = surface == 2 ? 2 : 0; });
    f.stub(kWall, [this](rt::Cpu& c) { c.regs.gpr[3] = surface >= 4 ? surface : 0; });
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Reinterprets the stored word rather than converting its value: 0x3F000000 reads as 0.5.
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // Packs r4 and r5 of each recorded state change into one number, so state 6 with options 0x02
  // becomes 0x0602. The options must stay below 0x100, or they would run into the state.
  std::vector<u32> states() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4) << 8 | c.arg(5));
    return out;
  }
  testing::PortFixture f;
  u32 line_exists = 1;
  u32 surface = 1;  // 1 floor, 2 ceiling, 4 or 8 a wall
};

// The explosion's calls in order. They are expected alone for kExplosion, and after a state change
// for the four routines that lead into it.
const std::vector<u32> kExplosionCalls = {kHideAll, kTimerFlag,   kStartTimer, kSource, kSourceToOwner,
                                          kForce,   kBlastEffect, kHitFlags,   kHurtOff};

// The first list is taken by value, so appending to it leaves a shared list such as
// kExplosionCalls unchanged.
std::vector<u32> then(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(MotionBombSmoke, EveryFunctionMakesItsCalls) {
  struct Case {
    u32 function;
    u32 state;
    std::vector<u32> calls;
    std::vector<u32> states;  // state << 8 | options
  };
  // kFloor and kSound come from the offset routine, which runs for real between the alignment and
  // kOffFloor. With surface at 1 the floor query answers first, so no ceiling or wall query is
  // expected.
  const std::vector<u32> sticking_on_floor = {kStop,     kSpinReset, kAlign,    kFloor, kSound,
                                              kOffFloor, kHurtOn,    kHitFlags, kDetect};
  // The state column holds a state in which the routine acts; routines that do not depend on it
  // get 0. The last column stays empty where no state change is expected.
  const Case cases[] = {
      {kBoundary, 4, then({kEnterState}, kExplosionCalls), {0x0602}},
      {kSpawned, 0, {kHurtOff, kEnterState, kDirty}, {0x0102}},
      {kRest, 0, {kOnFloor, kStop, kEnterState}, {0x0002}},
      {kRestColl, 0, {kGroundStep}, {}},
      {kStartFalling, 0, {kEnterState, kDirty}, {0x0102}},
      {kFallPhys, 0, {kFall}, {}},
      {kFallColl, 0, {kLandStep}, {}},
      {kPickedUp, 0, {kEnterState}, {0x0202}},
      {kDropped, 0, {kEnterState, kBox}, {0x0306}},
      {kThrown, 0, {kEnterState, kBox}, {0x0306}},
      {kThrownPhys, 0, {kFall, kSpin}, {}},
      {kThrownColl, 0, {kStickStep}, {}},
      {kOffset, 0, {kFloor, kSound}, {}},
      {kStick, 0, then({kEnterState, kGrounded}, sticking_on_floor), {0x0402}},
      {kStuckColl, 0, {kLineExists, kFollowLine, kAlongLine, kLineGone}, {}},
      {kArmedPhys, 0, {kFall, kSpin}, {}},
      {kArmedColl, 0, {kStickStep}, {}},
      {kExplode, 0, then({kEnterState}, kExplosionCalls), {0x0602}},
      {kExplosion, 0, kExplosionCalls, {}},
      {kExplodingAnim, 0, {kCountDown}, {}},
      {kDmgDealt, 3, {kBounce, kOffFloor, kClearHits}, {}},
      {kDmgReceived, 5, then({kEnterState}, kExplosionCalls), {0x0602}},
      {kEnteredAir, 0, {kEnterState}, {0x0702}},
      {kAirColl, 0, {kAirOrGround}, {}},
      {kClanked, 0, {kBounce, kOffFloor, kClearHits}, {}},
      {kReflected, 0, {kReverse}, {}},
      {kHitShield, 3, {kBounce, kOffFloor, kClearHits}, {}},
      {kShieldBounced, 3, {kShieldBounce}, {}},
      {kTrigger, 0, then({kEnterState}, kExplosionCalls), {0x0602}},
      {kEvtUnk, 0, {kDropRef}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.function);
    f.clear_calls();
    f.set_u32(kItem + item::state, c.state);
    // Set again for each case because kStick reads both fields: mode 0 leads it through the
    // surface steps, and a clear armed byte gives options 0x02 instead of 0x11.
    f.set_u32(kItem + item::coll_mode, 0);
    f.set_u8(kItem + kArmedByte, 0);
    run(c.function);
    EXPECT_EQ(item_smoke::call_targets(f), c.calls);
    EXPECT_EQ(states(), c.states);
    // r1 must be back at its start, which shows that the routine released its stack frame. Other
    // tests expect stack arguments at fixed distances from kStackTop.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // The armed fall: in the air the surface steps are skipped.
  f.clear_calls();
  // Written by hand because the kAirborne stub does not change the mode. With 0 here the routine
  // would take the surface steps.
  f.set_u32(kItem + item::coll_mode, 1);
  run(kArmedFall);
  EXPECT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kEnterState, kAirborne, kStop, kOffFloor, kHurtOn, kHitFlags, kDetect}));
  // The loop last left the armed byte at 0, so options 0x11 here do not depend on the armed bit,
  // unlike those of kStick.
  EXPECT_EQ(states(), std::vector<u32>{0x0511});
}

TEST_F(MotionBombSmoke, StateTestsOfTheHitCallbacksAndTheBoundary) {
  struct Case {
    u32 function;
    u32 state;
    u8 held_byte;  // +0xDCA, bit 0x10 of the flag word's 0x1000
    bool acts;
  };
  const Case cases[] = {
      {kBoundary, 4, 0, true},     {kBoundary, 5, 0, true},      {kBoundary, 3, 0, false},
      {kBoundary, 4, 0x10, false}, {kDmgReceived, 4, 0, true},   {kDmgReceived, 6, 0, false},
      {kDmgReceived, 0, 0, false}, {kDmgDealt, 3, 0, true},      {kDmgDealt, 4, 0, false},
      {kHitShield, 2, 0, false},   {kShieldBounced, 3, 0, true}, {kShieldBounced, 7, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.function << " state " << c.state);
    f.clear_calls();
    f.set_u32(kItem + item::state, c.state);
    // The record is big-endian: byte +0xDCA is the third of the word at +0xDC8, so its 0x10 is
    // 0x10 << 8 = 0x1000 in the word.
    f.set_u8(kItem + 0xDCA, c.held_byte);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.function);
    EXPECT_EQ(!f.calls().empty(), c.acts);
    // The hit callbacks return 0 whether they act or not. No result is expected of the boundary
    // reaction.
    if (c.function != kBoundary) {
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    }
  }
}

TEST_F(MotionBombSmoke, StickingSetsOffTheSurfaceAndArms) {
  struct Case {
    u32 surface;
    f32 x, y;
  };
  // The ceiling: y + scale x (box +0x08 - box +0x0C); a wall: x -/+ the offset.
  for (const Case c : {Case{1, 10.0f, 20.0f}, Case{2, 10.0f, 22.0f}, Case{4, 8.75f, 20.0f}, Case{8, 11.25f, 20.0f},
                       Case{0, 10.0f, 20.0f}}) {
    f.clear_calls();
    surface = c.surface;
    f.set_f32(kItem + item::pos, 10.0f);
    f.set_f32(kItem + item::pos + 4, 20.0f);
    f.set_u8(kItem + 0xDCE, 0);
    run(kOffset);
    // Exact comparison works because the inputs and results are binary fractions: 10 - 1.25 = 8.75
    // and 20 + 0.5 x 4 = 22 need no rounding.
    EXPECT_EQ(single(kItem + item::pos), c.x) << c.surface;
    EXPECT_EQ(single(kItem + item::pos + 4), c.y) << c.surface;
    // The bit is set whatever the surface is, even in the last case, where no query finds one.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0x10u);
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 0xF3u);
  }

  surface = 1;
  // Cleared once, before the loop and not in it: the first pass arms the bomb, and the second must
  // find the bit set to expect options 0x11.
  f.set_u8(kItem + kArmedByte, 0);
  f.set_u8(kItem + 0xDCB, 0xFF);
  for (const u32 options : {0x02u, 0x11u}) {
    f.clear_calls();
    f.set_u32(kItem + item::coll_mode, 0);
    run(kStick);
    EXPECT_EQ(states(), std::vector<u32>{0x0400 | options});
    EXPECT_EQ(rt::read8(f.cpu(), kItem + kArmedByte), 0x80u);
    EXPECT_EQ(w(kItem + item::no_hit_callback), kTrigger);
    // 0xFF becomes 0xDF, so bit 0x20 is cleared and its neighbours are kept.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0xDFu);
    EXPECT_EQ(f.calls_to(kAlign).at(0).arg(4), 0u);
  }
}

TEST_F(MotionBombSmoke, ThrownBoxTiltAndTheStuckLine) {
  f.set_u8(kItem + 0xDCE, 0xFF);
  run(kThrown);
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(w(kItem + 0xBFC + i), w(kAttrs + 0x08 + i));
  // The box call gets a copy in the routine's own 48-byte frame, at offset 0x10, not the address
  // of the box in the record.
  EXPECT_EQ(f.calls_to(kBox).at(0).arg(4), testing::kStackTop - 48 + 0x10);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFEu);

  run(kStartFalling);
  EXPECT_EQ(single(kRoot + 0x1C), 0.5f);

  f.clear_calls();
  line_exists = 0;
  // An all-ones word shows that the line value reaches kFollowLine at its full width.
  f.set_u32(kItem + 0xC30, 0xFFFFFFFF);
  run(kStuckColl);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kLineExists, kLineGone}));
  EXPECT_EQ(f.calls_to(kLineGone).at(0).arg(4), kArmedFall);

  f.clear_calls();
  line_exists = 1;
  run(kStuckColl);
  const auto follow = f.calls_to(kFollowLine).at(0);
  EXPECT_EQ(follow.arg(3), kItem + 0x378);
  EXPECT_EQ(follow.arg(4), 0xFFFFFFFFu);

  f.clear_calls();
  run(kExplosion);
  EXPECT_EQ(f.calls_to(kSource).at(0).arg(4), 0x00440061u);
  EXPECT_EQ(f.calls_to(kForce).at(0).arg(3), testing::kStackTop - 48 + 0x14);
  // Floating arguments print as doubles widened from singles, so a single 0.02 shows as
  // 0.019999999552965164. The integer 00000078 is hexadecimal for 120.
  EXPECT_EQ(testing::call_text(f.calls_to(kForce).at(0)),
            fmt::format("800119DC({:08X}, 00000078, 1, 0.019999999552965164, 1.0471975803375244)",
                        testing::kStackTop - 48 + 0x14))
      << "the explosion's frames, scale, growth and angle";
}

}  // namespace
}  // namespace item_motion_bomb_smoke_test
}  // namespace korv::game::item_motion_bomb_smoke_test
