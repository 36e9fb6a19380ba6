// The wall-jump check on the port fixture: kinds that cannot wall jump, the
// contact counter's start (relative to a moving wall), count and end, the -x
// wall winning, the window, the stick push and its age, the wall-jump state
// call and the count of wall jumps.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;

// Guest addresses: the routine under test first, then the two routines it calls, which Scene
// replaces with stubs.
constexpr u32 ftWallJump_8008169C = 0x8008169C;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 ftCo_800C1E64 = 0x800C1E64;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kCommonData = 0x80520000;
// Counter value meaning no wall is being touched. The counter tests below show 0xFF read the same
// way.
constexpr u32 kNoContact = 0xFE;

// One complete guest state in which the kind can wall jump, no contact is running and the stick is
// neutral. It is separate from the gtest class so that table-driven tests can build a fresh one
// per row; a run changes the counter, the side and the jump count, and these would leak into the
// next row.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftwalljump");
    engine_smoke::plant_bl_calls(f, ftWallJump_8008169C, {mpGetSpeed, ftCo_800C1E64});
    // Stands in for the surface-speed query: x goes to the buffer in r5 and the moving answer to
    // r3. The lambda holds this and reads both members at call time, so a test may set them after
    // construction, but a Scene must stay at its address.
    f.stub(mpGetSpeed, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], bits(wall_speed));
      c.regs.gpr[3] = moving;
    });
    f.stub(ftCo_800C1E64);
    f.set_u32(0x804D6554, kCommonData);
    // The window, tested against the counter after its increment: a counter of 3 becomes 4 and may
    // jump, 4 becomes 5 and may not.
    f.set_f32(kCommonData + 0x768, 5.0f);
    // Stick threshold, inclusive: 0.7 away from the wall jumps, 0.69 does not.
    f.set_f32(kCommonData + 0x76C, 0.7f);
    // Push age limit, exclusive: age 3 jumps, age 4 does not.
    f.set_f32(kCommonData + 0x770, 4.0f);
    // Handed unchanged to the wall-jump state call as its third argument; the value repeats the
    // offset so that a wrong read shows.
    f.set_u32(kCommonData + 0x774, 0x774);
    f.set_u32(kGObj + 0x2C, kF);
    // The lowest bit of this byte lets the kind wall jump.
    f.set_u8(kF + 0x2224, 0x01);
    // The side points are offsets from the position at +0xB0. The +x wall is queried at (100 + 3,
    // 20 + 8) = (103, 28) and the -x wall at (100 - 3, 20 + 7) = (97, 27).
    f.set_f32(kF + 0x7A4, 3.0f);   // +x side point
    f.set_f32(kF + 0x7A8, 8.0f);
    f.set_f32(kF + 0x7AC, -3.0f);  // -x side point
    f.set_f32(kF + 0x7B0, 7.0f);
    // Line ids of the +x and -x walls, passed as the first argument of the speed query.
    f.set_u32(kF + 0x850, 0x50);
    f.set_u32(kF + 0x864, 0x64);
    f.set_f32(kF + 0xB0, 100.0f);
    f.set_f32(kF + 0xB4, 20.0f);
    f.set_f32(kF + 0xB8, 0.5f);
    f.set_f32(kF + 0xC8, -2.0f);
    // Speed a new contact must exceed. The default x speed of -2 passes, since its size is what
    // counts.
    f.set_f32(kF + 0x258, 1.5f);
    f.set_u8(kF + 0x210C, kNoContact);
    f.set_f32(kF + 0x2110, 1.0f);
    f.set_f32(kF + 0x620, 0.0f);
    f.set_u8(kF + 0x670, 1);
    // Wall jumps made so far. The state call receives this value before it is raised.
    f.set_u8(kF + 0x1969, 3);
  }
  u32 run() {
    f.cpu().regs.gpr[3] = kGObj;
    // Replaced by each run, so after several runs a test sees the stores of the last one.
    stores = data_stores(f.call(ftWallJump_8008169C));
    return f.cpu().regs.gpr[3];
  }
  u8 counter() { return rt::read8(f.cpu(), kF + 0x210C); }
  f32 side() { return std::bit_cast<f32>(rt::read32(f.cpu(), kF + 0x2110)); }

  testing::PortFixture f;
  f32 wall_speed = 0.0f;
  u32 moving = 0;
  std::vector<std::string> stores;
};

class Sub27WallJump : public ::testing::Test, public Scene {};

TEST_F(Sub27WallJump, AKindThatCannotWallJumpWritesNothing) {
  // Every bit but the permitting one is set. The wall flags and the running counter would
  // otherwise cause a store, so an empty list proves the routine leaves before it looks at either.
  f.set_u8(kF + 0x2224, 0xFE);
  f.set_u32(kF + 0x824, 0x820);
  f.set_u8(kF + 0x210C, 7);
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(stores.empty());
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Sub27WallJump, NoWallFlagEndsTheContact) {
  // Sets every flag except 0x800 and 0x20, so no other bit may pass for a wall.
  f.set_u32(kF + 0x824, ~0x820u);
  f.set_u8(kF + 0x210C, 7);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(stores, (std::vector<std::string>{sub26_tests::store8(kF + 0x210C, 0xFE)}));
  EXPECT_TRUE(f.calls().empty());
}

// A new contact asks the wall's surface speed at the wall point and starts
// the count when the relative speed is strictly above the threshold.
TEST_F(Sub27WallJump, ANewContactStartsAboveTheRelativeSpeed) {
  struct Case {
    const char* what;
    u32 flags;
    f32 speed;     // Fighter+0xC8
    u32 moving;
    f32 wall;      // the wall's surface speed x
    bool starts;
    // Compared only in rows that start a contact; the others must keep the planted 0.25.
    f32 side;
    u32 line;
    f32 px, py;
  };
  // The size of the fighter speed minus the wall speed is compared with 1.5. A moving wall at 1
  // turns 2 into 1 and blocks the start; at -1 it turns 1 into 2 and allows it. Any nonzero answer
  // means moving, hence the rows with 2 and 0x80000000. Still walls ignore their planted speed.
  const Case cases[] = {
      {"-x wall, fast", 0x800, -2.0f, 0, 9.0f, true, -1.0f, 0x64, 97.0f, 27.0f},
      {"+x wall, fast", 0x20, 2.0f, 0, 9.0f, true, 1.0f, 0x50, 103.0f, 28.0f},
      {"both walls: -x wins", 0x820, 2.0f, 0, 0.0f, true, -1.0f, 0x64, 97.0f, 27.0f},
      {"exactly the threshold", 0x20, 1.5f, 0, 0.0f, false, 1.0f, 0x50, 103.0f, 28.0f},
      {"moving wall takes the speed away", 0x20, 2.0f, 1, 1.0f, false, 1.0f, 0x50, 103.0f, 28.0f},
      {"moving wall adds to it", 0x20, 1.0f, 1, -1.0f, true, 1.0f, 0x50, 103.0f, 28.0f},
      {"moving wall answered 2", 0x20, 2.0f, 2, 1.0f, false, 1.0f, 0x50, 103.0f, 28.0f},
      {"moving wall answered the sign bit", 0x20, 1.0f, 0x80000000, -1.0f, true, 1.0f, 0x50, 103.0f, 28.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u32(kF + 0x824, c.flags);
    s.f.set_f32(kF + 0xC8, c.speed);
    // Neither 1 nor -1, so the meeting is a new one on both walls and an unwanted store to the
    // side would show.
    s.f.set_f32(kF + 0x2110, 0.25f);
    s.moving = c.moving;
    s.wall_speed = c.wall;
    EXPECT_EQ(s.run(), 0u);
    const auto speed = s.f.calls_to(mpGetSpeed);
    ASSERT_EQ(speed.size(), 1u);
    EXPECT_EQ(speed[0].arg(3), c.line);
    const u32 point = speed[0].arg(4);
    // Both vectors live in the routine's own frame, 12 bytes apart. They can still be read below
    // because the memory keeps its contents after the frame is released.
    EXPECT_EQ(point, speed[0].sp + 0x10);
    EXPECT_EQ(speed[0].arg(5), speed[0].sp + 0x1C);
    EXPECT_EQ(rt::read32(s.f.cpu(), point), bits(c.px));
    EXPECT_EQ(rt::read32(s.f.cpu(), point + 4), bits(c.py));
    EXPECT_EQ(rt::read32(s.f.cpu(), point + 8), bits(0.5f));
    if (c.starts) {
      EXPECT_EQ(s.counter(), 0);
      EXPECT_EQ(bits(s.side()), bits(c.side));
      // The side is stored before the counter, and the list compares that order.
      EXPECT_EQ(s.stores, (std::vector<std::string>{sub26_tests::store(kF + 0x2110, bits(c.side)),
                                                   sub26_tests::store8(kF + 0x210C, 0)}));
    } else {
      EXPECT_EQ(s.counter(), kNoContact);
      EXPECT_EQ(bits(s.side()), bits(0.25f));
      EXPECT_TRUE(s.stores.empty());
    }
  }
}

TEST_F(Sub27WallJump, AStillWallCountsAsSpeedZero) {
  // The surface speed slot is zeroed when the wall does not move, whatever the
  // query left there.
  f.set_u32(kF + 0x824, 0x20);
  f.set_f32(kF + 0xC8, 2.0f);
  wall_speed = 100.0f;
  moving = 0;
  run();
  EXPECT_EQ(counter(), 0);
}

TEST_F(Sub27WallJump, TheCounterRisesOnTheSameSideAndEndsAt254) {
  f.set_u32(kF + 0x824, 0x20);
  f.set_f32(kF + 0x2110, 1.0f);
  // Keeps every count up to 254 inside the window; the neutral stick is what prevents a jump here.
  f.set_f32(kCommonData + 0x768, 1000.0f);
  // The last value is the edge: 253 + 1 = 254, which is 0xFE, so a long contact ends by counting
  // into the no-contact value.
  for (u32 c : {0u, 1u, 200u, 253u}) {
    SCOPED_TRACE(c);
    f.set_u8(kF + 0x210C, u8(c));
    run();
    EXPECT_EQ(counter(), u8(c + 1));
  }
  // A contact that continues on its recorded side does not ask for the wall's speed.
  EXPECT_TRUE(f.calls_to(mpGetSpeed).empty());
  // 0xFF is no contact as well: a slow meeting leaves it.
  f.set_u8(kF + 0x210C, 0xFF);
  f.set_f32(kF + 0xC8, 0.0f);
  run();
  EXPECT_EQ(counter(), 0xFF);
  EXPECT_EQ(f.calls_to(mpGetSpeed).size(), 1u);
}

TEST_F(Sub27WallJump, TheOtherSideRestartsOnlyAboveTheSpeed) {
  f.set_u32(kF + 0x824, 0x800);
  f.set_f32(kF + 0x2110, 1.0f);
  f.set_u8(kF + 0x210C, 3);
  // 0.5 is below 1.5, so the old contact is left as it was: neither counted on nor ended.
  f.set_f32(kF + 0xC8, 0.5f);
  run();
  EXPECT_EQ(counter(), 3);
  EXPECT_EQ(bits(side()), bits(1.0f));
  f.set_f32(kF + 0xC8, -4.0f);
  run();
  EXPECT_EQ(counter(), 0);
  EXPECT_EQ(bits(side()), bits(-1.0f));
}

struct JumpCase {
  const char* what;
  f32 side;
  u8 counter;  // before the +1 of the same-side count
  f32 stick;
  u8 age;
  bool jumps;
};

TEST_F(Sub27WallJump, AJumpNeedsTheWindowTheStickAwayAndAYoungPush) {
  const JumpCase cases[] = {
      {"left wall, stick right", -1.0f, 0, 0.8f, 1, true},
      {"left wall, stick at the threshold", -1.0f, 0, 0.7f, 1, true},
      {"left wall, stick short", -1.0f, 0, 0.69f, 1, false},
      {"right wall, stick left at the threshold", 1.0f, 0, -0.7f, 1, true},
      {"right wall, stick right", 1.0f, 0, 0.9f, 1, false},
      {"counter at the window", 1.0f, 4, -0.9f, 1, false},
      {"counter below the window", 1.0f, 3, -0.9f, 1, true},
      {"push age at its limit", 1.0f, 0, -0.9f, 4, false},
      {"push age below it", 1.0f, 0, -0.9f, 3, true},
      {"odd side", 0.5f, 0, -0.9f, 1, false},  // kept: the meeting is too slow to record a side
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u32(kF + 0x824, c.side < 0 ? 0x800 : 0x20);
    s.f.set_f32(kF + 0x2110, c.side);
    s.f.set_u8(kF + 0x210C, c.counter);
    s.f.set_f32(kF + 0x620, c.stick);
    s.f.set_u8(kF + 0x670, c.age);
    // At the default speed the meeting would record side 1 over the odd value, and the left push
    // would then count as pointing away from the wall.
    if (c.side != 1.0f && c.side != -1.0f) s.f.set_f32(kF + 0xC8, 0.0f);
    const u32 r = s.run();
    EXPECT_EQ(r, c.jumps ? 1u : 0u);
    const auto jump = s.f.calls_to(ftCo_800C1E64);
    if (!c.jumps) {
      EXPECT_TRUE(jump.empty());
      // The odd side matches no wall, so its counter does not take the same-side increment.
      if (c.side == 1.0f || c.side == -1.0f) {
        EXPECT_EQ(s.counter(), c.counter + 1);
      }
      continue;
    }
    ASSERT_EQ(jump.size(), 1u);
    EXPECT_EQ(jump[0].arg(3), kGObj);
    EXPECT_EQ(jump[0].arg(4), 0xCBu);
    EXPECT_EQ(jump[0].arg(5), 0x774u);
    // The word planted at +0x774 of the common data.
    EXPECT_EQ(jump[0].arg(6), 3u);
    EXPECT_EQ(jump[0].farg(1), f64(c.side));
    // The jump ends the contact, so the next frame cannot jump from the same count.
    EXPECT_EQ(s.counter(), kNoContact);
    EXPECT_EQ(rt::read8(s.f.cpu(), kF + 0x1969), 4);
  }
}

TEST_F(Sub27WallJump, TheWallJumpCountStopsAt255) {
  f.set_u32(kF + 0x824, 0x20);
  f.set_u8(kF + 0x210C, 0);
  f.set_f32(kF + 0x620, -1.0f);
  f.set_u8(kF + 0x1969, 0xFF);
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(f.calls_to(ftCo_800C1E64)[0].arg(6), 0xFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kF + 0x1969), 0xFF);
  // Counted from 0 to 1 first, then ended by the jump. No store to +0x1969 appears: at 255 the
  // count is left alone instead of wrapping to 0.
  EXPECT_EQ(stores, (std::vector<std::string>{sub26_tests::store8(kF + 0x210C, 1),
                                             sub26_tests::store8(kF + 0x210C, 0xFE)}));
}

}  // namespace
}  // namespace korv::game::sub27_tests
