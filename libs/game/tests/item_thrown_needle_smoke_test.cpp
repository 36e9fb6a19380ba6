// The thrown needle's ports on the port fixture: the spawn and its
// descriptor, both launches, a frame of each state, the stick test's paths,
// the hit events, the reflection and the shield bounce.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_thrown_needle_smoke_test {
namespace item_thrown_needle_smoke_test {
namespace {

// Calls the thrown needle's routines by guest address in a small hand-built guest memory and
// checks what they leave behind. The fixture links an object, its item, the attributes and the
// joints at fixed addresses, and replaces the functions those routines call with stubs that record
// their arguments. A test sets item fields and registers, makes the call, then reads the result
// register, the written fields and the recorded calls. Two fixture members steer the branches: the
// answer to random draws and the answer to the line test. Tests that look at calls after a second
// run clear the record in between.
constexpr u32 kOwner = 0x80500000;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kNeedle = 0x80641000;
constexpr u32 kStart = 0x80650000;

constexpr u32 kMirror = 0x8000DC6C, kAtan2 = 0x80022C30, kCollLine = 0x80043558, kNormal = 0x80054DFC;
constexpr u32 kLineOk = 0x80054ED8, kSurfaceSpeed = 0x800567C0, kGroundAir = 0x800865CC, kDebugMark = 0x80225DD8;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kUngrab = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kCentre = 0x8026BB68, kRefresh = 0x8026BD6C, kLineTest = 0x8026EA20;
constexpr u32 kHitReset = 0x80272560, kRelease = 0x80272940, kCountDown = 0x80273130, kSetLife = 0x80275158;
constexpr u32 kAirborne = 0x802762BC, kCos = 0x80326240, kSin = 0x803263D4, kRandi = 0x80380580;
constexpr u32 kDirtySub = 0x803732E8, kAssert = 0x80388220;

constexpr u32 kSpawn = 0x802AFD8C, kLaunch = 0x802AFEA8, kDestroyed = 0x802AFEF8, kAimed = 0x802AFF08,
              kDrop = 0x802B00F4;
// This table and the two below are indexed by item state, 0 to 4, the same number that the
// enter-state call receives in r4. A collision that enters state 2 is therefore followed by
// kAnim[2], kPhys[2] and kColl[2].
constexpr u32 kAnim[] = {0x802B0210, 0x802B024C, 0x802B033C, 0x802B0444, 0x802B0464};
constexpr u32 kPhys[] = {0x802B0544, 0x802B0548, 0x802B057C, 0x802B0580, 0x802B0598};
constexpr u32 kColl[] = {0x802B05CC, 0x802B0900, 0x802B0AB8, 0x802B0C5C, 0x802B0C64};
constexpr u32 kKnockDowns[] = {0x802B0D84, 0x802B0F34, 0x802B10E4, 0x802B16E4};
constexpr u32 kReflected = 0x802B1294, kShieldBounced = 0x802B14DC, kEvtUnk = 0x802B1890;

// Byte offsets into the item record, to be added to kItem. kPrevPos is a vector of three singles,
// which is why the next field lies 12 bytes further on.
constexpr u32 kSpin = 0xDD4, kFallX = 0xDD8, kLowestY = 0xDDC, kAccelY = 0xDE0, kPrevPos = 0xDE4, kAngle = 0xDF0;
constexpr u32 kLine = 0xDF4, kSurface = 0xDF8, kPrevSurface = 0xDFC;
constexpr u32 kRebound = 0x803F7020;

struct ThrownNeedleSmoke : ::testing::Test {
  ThrownNeedleSmoke() {
    f.register_unit("vantor/it/kinds/itvimmelneedlethrown");
    // The routines get just the object in r3 and reach the rest through pointers: the object leads
    // to the root joint and the item, the root to the needle's joint, and the item through its
    // kind data to the attributes. A broken link here would send them to a wrong address.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kNeedle);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    // The three attributes differ so that an expected number names its source: 30 is the life
    // given at spawn and at the aimed launch, 90 the life after a knock-down, and 4 the flying
    // speed.
    f.set_f32(kAttrs + 0x0, 30.0f);
    f.set_f32(kAttrs + 0x4, 90.0f);
    f.set_f32(kAttrs + 0x8, 4.0f);
    // Gives the seven draw tables recognisable contents: the low byte of the table's address over
    // 16, plus the index. Entry 1 of the table at 0x803F6FE0 is 14 + 1 = 15, so a result shows
    // both the table and the entry it came from.
    for (u32 i = 0; i < 8; ++i)
      for (const u32 table : {0x803F6FA0u, 0x803F6FC0u, 0x803F6FE0u, 0x803F7000u, kRebound, 0x803F7040u, 0x803F7060u})
        f.set_f32(table + 4 * i, f32(table & 0xFF) / 16.0f + f32(i));
    // The trigonometry stubs ignore their input, so expected speeds come from these constants and
    // not from an angle: a speed of 4 gives 4 x 0.5 = 2 across and 4 x -0.25 = -1 upward.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -0.25; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.0; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kCountDown, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Hands the same number to each draw of a run, whatever limit was asked for. The lambda reads
    // the member at call time, so a test can change it between runs.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = draw; });
    f.stub(kLineTest, [this](rt::Cpu& c) { c.regs.gpr[3] = line_crossed; });
    f.stub(kLineOk, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    for (const u32 s :
         {kMirror, kCollLine, kNormal, kSurfaceSpeed, kGroundAir, kDebugMark, kEnterState, kSound, kUngrab, kForget,
          kCentre, kRefresh, kHitReset, kRelease, kSetLife, kAirborne, kDirtySub, kAssert})
      f.stub(s);
  }
  // Serves routines that take the object in r3 alone. It drops the earlier call record first, so
  // an index such as at(0) refers to this run; a routine that needs r4 must have it set
  // separately.
  u32 run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  // Guest memory holds singles as big-endian words, so the word is read through the guest accessor
  // and its bits are reinterpreted rather than converted.
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 draw = 0, line_crossed = 0;
  testing::PortFixture f;
};

// Checks a spawn that succeeds and then one whose object cannot be made.
TEST_F(ThrownNeedleSmoke, SpawnFillsTheDescriptorAndStartsWithoutALine) {
  f.set_f32(kStart, 1.0f);
  f.set_f32(kStart + 8, 7.0f);
  f.set_f32(kItem + item::pos, 5.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kStart;
  r.gpr[5] = 152;
  r.fpr[1].ps0 = -1.0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  // r1 is back at its value from before the call, so the descriptor sits 0x20 into a 136-byte
  // stack frame below it. The bytes are still readable because returning does not erase the frame.
  EXPECT_EQ(desc, r.gpr[1] - 136 + 0x20);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 152u);
  EXPECT_EQ(single(desc + 0x20), 1.0f);
  // The start's z was 7, yet the descriptor holds 0: the needle is placed in the plane.
  EXPECT_EQ(single(desc + 0x28), 0.0f);
  EXPECT_EQ(single(desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x4), kOwner);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 30.0);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kLine), 0xFFFFFFFFu);
  EXPECT_EQ(single(kItem + kPrevPos), 5.0f);
  EXPECT_EQ(f.calls_to(kRefresh).size(), 1u);

  // With a creation that answers 0 the spawn must hand the 0 back and skip the set-up, which would
  // otherwise work on a null object.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  r.gpr[3] = kOwner;
  r.gpr[4] = kStart;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kSetLife).empty());
}

TEST_F(ThrownNeedleSmoke, LaunchDispatchesByModeOnlyWithBothObjects) {
  struct Case {
    u32 needle, thrower, mode, state;  // state ~0: no launch
  };
  // Modes 0 and 1 enter the state of the same number. Mode 2 launches nothing, and neither does a
  // null needle or a null thrower, even with a valid mode.
  for (const Case c : {Case{kGObj, kOwner, 0, 0}, Case{kGObj, kOwner, 1, 1}, Case{kGObj, kOwner, 2, ~0u},
                       Case{kGObj, 0, 0, ~0u}, Case{0, kOwner, 1, ~0u}}) {
    f.clear_calls();
    auto& r = f.cpu().regs;
    r.gpr[3] = c.needle;
    r.gpr[4] = c.thrower;
    r.gpr[5] = c.mode;
    f.call(kLaunch);
    if (c.state == ~0u) {
      EXPECT_TRUE(f.calls_to(kEnterState).empty()) << c.mode;
      continue;
    }
    const auto enter = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(enter.arg(4), c.state);
    EXPECT_EQ(enter.arg(5), 2u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + item::owner), kOwner);
    EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
  }
}

TEST_F(ThrownNeedleSmoke, AimedLaunchOnTheGroundFliesAlongItsFacing) {
  f.set_f32(kItem + item::facing, -1.0f);
  f.set_u32(kItem + item::flags_dc8, 0xFFFFFFFF);
  // An answer of 0 selects the ground path, which flies level: the angle is expected to be 0 and
  // the direction comes from the facing.
  f.stub(kGroundAir, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kOwner;
  f.call(kAimed);
  // Starting from all ones shows that bit 0x1000 is the one bit cleared and that the others
  // survive.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + item::flags_dc8), 0xFFFFEFFFu);
  EXPECT_EQ(single(kItem + kAngle), 0.0f);
  EXPECT_EQ(single(kItem + item::vel), -2.0f);  // -4 x cos
  EXPECT_EQ(single(kItem + item::vel + 4), -1.0f);
  EXPECT_EQ(single(kItem + kPrevPos), 6.0f);
  EXPECT_EQ(single(kNeedle + 0x1C), 1.0f);  // facing -1 turns the atan2 by +1
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 30.0);
}

TEST_F(ThrownNeedleSmoke, DropLaunchDrawsSpinAndFall) {
  // Index 1 is used for the draws, so the expected values are entry 1 of their tables: 15 for the
  // spin, which is then negated, 11 for the lowest speed and 13 for the acceleration.
  draw = 1;
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kOwner;
  f.call(kDrop);
  EXPECT_EQ(f.calls_to(kRandi).size(), 4u);
  EXPECT_EQ(single(kItem + kSpin), -(f32(0xE0) / 16.0f + 1.0f));
  EXPECT_EQ(single(kItem + kFallX), 0.0f);
  EXPECT_EQ(single(kItem + kLowestY), f32(0xA0) / 16.0f + 1.0f);
  EXPECT_EQ(single(kItem + kAccelY), f32(0xC0) / 16.0f + 1.0f);
}

TEST_F(ThrownNeedleSmoke, AnimationsKeepThePositionAndCountTheLifeExceptWhenFalling) {
  f.set_f32(kItem + item::pos, 3.0f);
  f.set_f32(kItem + kSpin, 0.5f);
  f.set_f32(kItem + kAngle, 2.0f);
  // The life stub answers 1, and states 0 to 3 pass that on. State 4 returns 0, since a falling
  // needle does not end by its life here.
  const u32 results[] = {1, 1, 1, 1, 0};
  for (u32 s = 0; s < 5; ++s) {
    f.set_f32(kItem + kPrevPos, 0.0f);
    EXPECT_EQ(run(kAnim[s]), results[s]) << s;
    // State 3 leaves the previous position alone; the other four copy the current x of 3 into it.
    EXPECT_EQ(single(kItem + kPrevPos), s == 3 ? 0.0f : 3.0f) << s;
  }
  // State 1 spun the joint, state 2 set it to the stuck angle, state 4 spun it again.
  EXPECT_EQ(single(kNeedle + 0x1C), 2.5f);
}

TEST_F(ThrownNeedleSmoke, PhysicsFallsToTheFloorOrStandsStill) {
  f.set_f32(kItem + kFallX, 1.5f);
  f.set_f32(kItem + kAccelY, -2.0f);
  f.set_f32(kItem + kLowestY, -3.0f);
  // The fall adds the acceleration and clamps: -2 + -2 = -4 is below the lowest speed, so -3 is
  // stored. A further step in state 4 stays at -3.
  f.set_f32(kItem + item::vel + 4, -2.0f);
  run(kPhys[1]);
  EXPECT_EQ(single(kItem + item::vel), 1.5f);
  EXPECT_EQ(single(kItem + item::vel + 4), -3.0f);
  run(kPhys[4]);
  EXPECT_EQ(single(kItem + item::vel + 4), -3.0f);
  // These two routines must leave memory untouched, so the test looks at the stores they make
  // instead of at a field.
  for (const u32 p : {kPhys[0], kPhys[2]}) {
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(testing::store_texts(f.call(p)).empty());
  }
  run(kPhys[3]);
  EXPECT_EQ(single(kItem + item::vel), 0.0f);
  EXPECT_EQ(run(kColl[3]), 0u);
}

TEST_F(ThrownNeedleSmoke, FlightSticksOrGlancesByTheDraw) {
  line_crossed = 1;
  // Once a line is crossed the draw decides: 0 sticks the needle with a sound, 3 makes it glance
  // off into the fall without one, and 5 changes no state, so the needle flies on.
  for (const u32 n : {0u, 3u, 5u}) {
    draw = n;
    EXPECT_EQ(run(kColl[0]), 0u);
    const auto enter = f.calls_to(kEnterState);
    if (n == 0) {
      EXPECT_EQ(enter.at(0).arg(4), 2u);
      EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 270137u);
    } else if (n == 3) {
      EXPECT_EQ(enter.at(0).arg(4), 4u);
      EXPECT_TRUE(f.calls_to(kSound).empty());
      EXPECT_EQ(f.calls_to(kRandi).size(), 9u);  // the 5, two rebound draws, six fall draws
    } else {
      EXPECT_TRUE(enter.empty());
    }
  }
  // With no line crossed the routine must leave before drawing, since an extra draw would shift
  // the random sequence for later users.
  line_crossed = 0;
  run(kColl[0]);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_TRUE(f.calls_to(kLineOk).empty());
}

TEST_F(ThrownNeedleSmoke, DropAndFallCollisionsReboundThenStick) {
  line_crossed = 1;
  f.set_f32(kItem + item::vel + 4, -2.0f);
  // This stub does nothing at all, so the velocity checked below is the one the collision routine
  // itself left.
  f.stub(kSurfaceSpeed, [](rt::Cpu&) {});
  run(kColl[1]);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);
  EXPECT_EQ(single(kItem + item::vel + 4), 2.0f);
  EXPECT_EQ(f.calls_to(kSound).size(), 1u);
  // Sticking out of a fall takes the angle from the joint as it has turned so far, so 0.75 has to
  // show up in the item.
  f.set_f32(kNeedle + 0x1C, 0.75f);
  run(kColl[4]);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_EQ(single(kItem + kAngle), 0.75f);
  EXPECT_TRUE(f.calls_to(kSound).empty());
}

// The needle turns by the change in its line's angle. The surface angle goes from 0.25 to the
// stubbed 1.0, and 2.0 + (1.0 - 0.25) = 2.75 lands in both the item and the joint.
TEST_F(ThrownNeedleSmoke, StuckNeedleTurnsWithItsLine) {
  f.set_u32(kItem + kLine, 7);
  f.set_f32(kItem + kSurface, 0.25f);
  f.set_f32(kItem + kAngle, 2.0f);
  run(kColl[2]);
  EXPECT_EQ(f.calls_to(kNormal).at(0).arg(3), 7u);
  EXPECT_EQ(single(kItem + kPrevSurface), 0.25f);
  EXPECT_EQ(single(kItem + kSurface), 1.0f);
  EXPECT_EQ(single(kItem + kAngle), 2.75f);
  EXPECT_EQ(single(kNeedle + 0x1C), 2.75f);
  // 0xFFFFFFFF marks a needle without a line. The routine must then skip the lookup and keep the
  // angle.
  f.set_u32(kItem + kLine, 0xFFFFFFFF);
  run(kColl[2]);
  EXPECT_TRUE(f.calls_to(kLineOk).empty());
  EXPECT_EQ(single(kItem + kAngle), 2.75f);
}

TEST_F(ThrownNeedleSmoke, HitEventsDestroyOrKnockDown) {
  // The four hit callbacks share one rule: a draw of 1 returns 1, which destroys the needle, while
  // a draw of 0 returns 0 and knocks it into state 4 with a fresh life and entry 0 of the rebound
  // table as upward speed.
  for (const u32 port : kKnockDowns) {
    draw = 1;
    EXPECT_EQ(run(port), 1u);
    EXPECT_TRUE(f.calls_to(kHitReset).empty());
    draw = 0;
    EXPECT_EQ(run(port), 0u);
    EXPECT_EQ(f.calls_to(kHitReset).at(0).arg(4), 0u);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);
    EXPECT_EQ(single(kItem + item::vel + 4), f32(0x20) / 16.0f);
  }
  f.set_u32(kItem + item::owner, kOwner);
  run(kDestroyed);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + item::owner), 0u);
  // This callback takes a second argument, the object going away, so r4 is set by hand and must be
  // passed on unchanged.
  f.cpu().regs.gpr[4] = kOwner;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

TEST_F(ThrownNeedleSmoke, ReflectionTurnsBackAndShieldBounceFollowsTheMirror) {
  f.set_f32(kItem + item::facing, 1.0f);
  f.set_f32(kItem + item::pos, 4.0f);
  f.set_f32(kItem + kPrevPos, 3.0f);
  f.set_f32(kItem + item::xD48, 55.0f);
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(single(kItem + item::facing), -1.0f);
  // The previous position is mirrored about the current one: 3 lies one behind 4, so it becomes 5,
  // and the path test then runs in the new direction.
  EXPECT_EQ(single(kItem + kPrevPos), 5.0f);
  EXPECT_EQ(single(kItem + item::vel), 2.0f);
  // The reflected needle starts over with the life held at xD48.
  EXPECT_EQ(single(kItem + item::life_timer), 55.0f);
  EXPECT_EQ(single(kRoot + 0x20), -f32(3.141592653589793 / 2));
  EXPECT_EQ(f.calls_to(kAtan2).size(), 2u);

  f.set_f32(kItem + item::vel, 0.0f);
  f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -1.0; });
  EXPECT_EQ(run(kShieldBounced), 0u);
  EXPECT_EQ(f.calls_to(kMirror).at(0).arg(4), kItem + item::bounce_dir);
  EXPECT_EQ(single(kItem + item::facing), 1.0f);
  // A negative angle is brought into a full turn first, -1 + 2 pi = 5.283, and a facing of 1 then
  // negates it.
  EXPECT_EQ(single(kNeedle + 0x1C), -f32(6.283185307179586 - 1.0));
}

}  // namespace
}  // namespace item_thrown_needle_smoke_test
}  // namespace korv::game::item_thrown_needle_smoke_test
