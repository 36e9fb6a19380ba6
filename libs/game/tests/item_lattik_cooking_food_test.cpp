// Lattik's cooking food on the port fixture: the spawn's descriptor with the
// owner's box centre, the launch from a variant row, the flight's spin,
// countdown and settle, the walls and floors of both states' collision, the
// rest's countdown and flicker, and the events (settling in place, the
// absorbed countdown, the reflected turn).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_lattik_cooking_food_test {
namespace {

// Covers the cooking food's callbacks in detail on emulated memory: argument values, order of
// calls and stores, and edge cases such as NaN timers, negative zero speed and missing joints. The
// spawn builds a descriptor on its stack, creates the item and launches it from a table row;
// flight then runs until the timer, a floor or an event settles the food, and rest counts down to
// removal. The stubs for creation and the stage step answer from fixture members, so a test steers
// a callback by setting those first.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kModel = 0x80620000, kTable = 0x80630000;
constexpr u32 kOwner = 0x80640000, kJoint = 0x80644000, kPos = 0x80650000;

constexpr u32 kDebug = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kStartFlight = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kShow = 0x8026BB20, kHide = 0x8026BB44, kBoxCentre = 0x8026BB68;
constexpr u32 kStageStep = 0x8026DAA8, kGravity = 0x80272860, kReflect = 0x80273030, kBounce = 0x80273078;
constexpr u32 kSetLife = 0x80275158, kColours = 0x8027CE64, kDirtySub = 0x803732E8, kAssert = 0x80388220;

constexpr u32 kSpawn = 0x802C837C, kDmgDealt = 0x802C847C, kLaunch = 0x802C84A0, kFlightAnim = 0x802C8540;
constexpr u32 kFlightPhys = 0x802C8690, kFlightColl = 0x802C86D0, kSettle = 0x802C875C, kRestAnim = 0x802C87B4;
constexpr u32 kRestPhys = 0x802C8828, kRestColl = 0x802C882C, kClanked = 0x802C88E4, kHitShield = 0x802C8940;
constexpr u32 kAbsorbed = 0x802C899C, kShieldBounced = 0x802C8A08, kReflected = 0x802C8A28, kEvtUnk = 0x802C8B08;

// Thrown by the assertion stub to leave the guest code at once, since execution must not continue
// past a failed assertion.
struct AssertStop {};

// Lets floats be compared bit for bit, which tells -0.0 from 0.0 and catches a difference in
// rounding.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 row(u32 v) { return kTable + 0x10 + 20 * v; }

struct LattikFood : ::testing::Test {
  LattikFood() {
    f.register_unit("vantor/it/kinds/itlattiktrovan");
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kModel);
    f.set_u32(kModel + 4, kTable);
    f.set_u32(kTable, 0x80C0FFEE);
    f.set_f32(kTable + 0x4, 0.75f);  // wall bounce
    f.set_f32(kTable + 0x8, 40.0f);  // flight time
    f.set_f32(kTable + 0xC, 90.0f);  // rest time
    // The five rows differ in every column, so a result identifies both the row and the column it
    // came from. Variant 2, the fixture's default, has speeds 3.1 and 0.3, gravity 0.21 with limit
    // -5.5, and spin 0.32.
    for (u32 v = 0; v < 5; ++v) {
      f.set_f32(row(v) + 0x0, 1.1f + f32(v));
      f.set_f32(row(v) + 0x4, 2.3f - f32(v));
      f.set_f32(row(v) + 0x8, 0.07f * f32(v + 1));
      f.set_f32(row(v) + 0xC, -3.5f - f32(v));
      f.set_f32(row(v) + 0x10, 0.3f + 0.01f * f32(v));
    }
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_u32(kItem + 0xDD8, 2);
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kStageStep, [this](rt::Cpu& c) { c.regs.gpr[3] = contact; });
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    f.stub(kBounce, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Turns the facing round in the item itself, so that the reflected callback's later read shows
    // whether it uses the facing from before or after the reflection.
    f.stub(kReflect, [](rt::Cpu& c) {
      const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
      const f32 facing = std::bit_cast<f32>(rt::read32(c, item + 0x2C));
      rt::write32(c, item + 0x2C, std::bit_cast<u32>(-facing));
    });
    for (const u32 s : {kDebug, kEnterState, kStartFlight, kForget, kShow, kHide, kBoxCentre, kGravity, kSetLife,
                        kColours, kDirtySub})
      f.stub(s);
  }
  // Clears the log, then runs one callback and returns the memory writes it made. When an
  // assertion throws there is no write log, but the recorded calls can still be inspected.
  mem::WriteLog run(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.clear_calls();
    return f.call(fn);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  f32 fl(u32 a) { return std::bit_cast<f32>(w(a)); }

  testing::PortFixture f;
  u32 created = kGObj, contact = 0;
};

TEST_F(LattikFood, SpawnBuildsTheDescriptorWithTheBoxCentreAndLaunches) {
  // The spawn's frame is 0x88 bytes and the descriptor starts 0x24 into it. Knowing the address
  // beforehand lets the test plant a byte there and lets the stubs read the descriptor in the
  // middle of the call.
  const u32 desc = testing::kStackTop - 0x88 + 0x24;
  // Planted so that the flag write can be seen to keep the other bits: 0x11 becomes 0x91, with
  // just the top bit added.
  f.set_u8(desc + 0x44, 0x11);
  f.set_f32(kPos, 3.5f);
  f.set_f32(kPos + 4, -8.0f);
  f.set_f32(kPos + 8, 77.0f);
  // Starts at 1 so that reading 0 proves the depth was already cleared when the box centre was
  // requested.
  u32 z_at_centre = 1, kind = 0, flag = 0, pos[3], start[3];
  f.stub(kBoxCentre, [&](rt::Cpu& c) {
    z_at_centre = rt::read32(c, desc + 0x28);
    for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, bits(100.0f + f32(k)));
  });
  // The descriptor is captured at the moment of creation, which is when its contents matter.
  f.stub(kCreate, [&](rt::Cpu& c) {
    kind = rt::read32(c, desc + 8);
    flag = rt::read8(c, desc + 0x44);
    for (u32 k = 0; k < 3; ++k) {
      pos[k] = rt::read32(c, desc + 0x20 + 4 * k);
      start[k] = rt::read32(c, desc + 0x14 + 4 * k);
    }
    c.regs.gpr[3] = created;
  });
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 155;
  f.cpu().regs.gpr[6] = 4;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.clear_calls();
  f.call(kSpawn);
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(kind, 155u);
  EXPECT_EQ(flag, 0x91u);
  EXPECT_EQ(z_at_centre, 0u);
  EXPECT_EQ(pos[0], bits(3.5f));
  EXPECT_EQ(pos[1], bits(-8.0f));
  // The caller's depth of 77 is dropped; the spawn position is put at depth zero.
  EXPECT_EQ(pos[2], 0u);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(start[k], bits(100.0f + f32(k)));
  const auto centre = f.calls_to(kBoxCentre).at(0);
  EXPECT_EQ(centre.arg(3), kOwner);
  EXPECT_EQ(centre.arg(4), desc + 0x14);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kSetLife, kStartFlight, kEnterState, kDebug, kColours}));
  EXPECT_EQ(w(kItem + 0xDD8), 4u);
  EXPECT_EQ(f.calls_to(kDebug).at(0).arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kColours).at(0).arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kColours).at(0).arg(5), 0x80C0FFEEu);

  // When creation fails the spawn returns null and must stop there, without launching, as there is
  // no item to write to.
  created = 0;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.call(kSpawn);
  EXPECT_EQ(r3(), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(LattikFood, LaunchTakesTheRowAndTheFacing) {
  for (const u32 v : {0u, 3u}) {
    // 0.7 is included because the speed is multiplied by the facing: variant 0 gives 0.77, where
    // code that took only the sign would give 1.1.
    for (const f32 facing : {1.0f, -1.0f, 0.7f}) {
      SCOPED_TRACE(v);
      SCOPED_TRACE(facing);
      f.set_f32(kItem + 0x2C, facing);
      f.set_u32(kItem + 0xD5C, 2);
      run(kLaunch, v);
      EXPECT_EQ(w(kItem + 0xDD8), v);
      EXPECT_EQ(w(kItem + 0xD5C), 0u);
      EXPECT_EQ(bits(fl(kItem + 0x40)), bits((1.1f + f32(v)) * facing));
      EXPECT_EQ(fl(kItem + 0x44), 2.3f - f32(v));
      EXPECT_EQ(targets(), (std::vector<u32>{kSetLife, kStartFlight, kEnterState}));
      EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 40.0);
      EXPECT_EQ(f.calls_to(kStartFlight).at(0).arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    }
  }
}

TEST_F(LattikFood, FlightSpinsCountsDownAndSettles) {
  const struct {
    f32 life;
    // The tick is taken before the test, so 1.0 reaches 0 and settles. 0.5 goes to -0.5 and
    // settles too, with the timer then stored as exactly 0. NaN never compares as finished and the
    // flight goes on.
    bool settles;
  } cases[] = {{3.0f, false}, {1.0f, true}, {0.5f, true}, {std::numeric_limits<f32>::quiet_NaN(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.life);
    f.set_f32(kJoint + 0x1C, 1.9f);
    f.set_u32(kJoint + 0x14, 0);
    f.set_f32(kItem + 0xD44, c.life);
    f.set_f32(kItem + 0x40, 5.0f);
    f.set_f32(kItem + 0x44, 6.0f);
    const auto log = run(kFlightAnim);
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(bits(fl(kJoint + 0x1C)), bits(1.9f + 0.32f));
    // The spin marks the joint dirty on every tick, and that call comes before any settling.
    std::vector<u32> want{kDirtySub};
    if (c.settles) want.insert(want.end(), {kSetLife, kEnterState});
    EXPECT_EQ(targets(), want);
    if (c.settles) {
      // the countdown is written 0.0 before the rest time is loaded
      std::vector<u32> life_writes;
      for (const auto& e : log)
        if (e.addr == kItem + 0xD44) life_writes.push_back(rt::read32(f.cpu(), kItem + 0xD44));
      // Only the number of writes matters here: the decrement and then the explicit zero.
      EXPECT_GE(life_writes.size(), 2u);
      EXPECT_EQ(fl(kItem + 0xD44), 0.0f);
      EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
      EXPECT_EQ(fl(kItem + 0x40), 0.0f);
      EXPECT_EQ(fl(kItem + 0x44), 0.0f);
    } else if (!std::isnan(c.life)) {
      EXPECT_EQ(fl(kItem + 0xD44), c.life - 1.0f);
    }
  }
}

TEST_F(LattikFood, FlightSpinAssertions) {
  // The getter's assertion site first, then the setter's two.
  plant_calls(f, kFlightAnim, {kAssert, kAssert, kAssert});
  f.set_u32(kJoint + 0x14, 0x20000);
  EXPECT_THROW(run(kFlightAnim), AssertStop);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(3), 0x804D5590u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 640u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(5), 0x803F7A00u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).lr, kFlightAnim + 12);
  // This step comes last because the joint stays missing afterwards; the getter's check then fails
  // before the setter is reached.
  f.set_u32(kGObj + 0x28, 0);
  EXPECT_THROW(run(kFlightAnim), AssertStop);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 715u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(5), 0x804D5598u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).lr, kFlightAnim + 4);
}

TEST_F(LattikFood, FlightPhysicsIsTheRowsGravity) {
  run(kFlightPhys);
  const auto g = f.calls_to(kGravity).at(0);
  EXPECT_EQ(g.arg(3), kGObj);
  // Variant 2 is still selected, so gravity is 0.07 times 3 and the fall limit is -3.5 minus 2.
  EXPECT_EQ(g.farg(1), f64(0.07f * 3.0f));
  EXPECT_EQ(g.farg(2), f64(-5.5f));
}

TEST_F(LattikFood, CollisionOfBothStates) {
  const struct {
    f32 vx;
    u32 contact;
    // Bits 0x4 and 0x8 are walls, 0x1 and 0x2 are floors, and 0x10 is ignored. With 0x9 the bounce
    // is followed by the settle, so the speed ends at 0 and not at -1.5. Either zero, positive or
    // negative, skips the stage step even with contacts waiting.
    bool stepped, bounced, settles;
  } cases[] = {{2.0f, 0x0, true, false, false},  {2.0f, 0x4, true, true, false},    {2.0f, 0x8, true, true, false},
               {2.0f, 0x1, true, false, true},   {2.0f, 0x2, true, false, true},    {2.0f, 0x9, true, true, true},
               {0.0f, 0xF, false, false, false}, {-0.0f, 0xF, false, false, false}, {2.0f, 0x10, true, false, false}};
  // Flight and rest must react alike, down to entering state 1 again when resting food touches a
  // floor.
  for (const u32 fn : {kFlightColl, kRestColl}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fn);
      SCOPED_TRACE(c.contact);
      SCOPED_TRACE(c.vx);
      f.set_f32(kItem + 0x40, c.vx);
      f.set_f32(kItem + 0x44, 1.5f);
      contact = c.contact;
      run(fn);
      EXPECT_EQ(r3(), 0u);
      std::vector<u32> want;
      if (c.stepped) want.push_back(kStageStep);
      if (c.settles) want.insert(want.end(), {kSetLife, kEnterState});
      EXPECT_EQ(targets(), want);
      if (c.settles) {
        EXPECT_EQ(fl(kItem + 0x40), 0.0f);
        EXPECT_EQ(fl(kItem + 0x44), 0.0f);
        EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
      } else if (c.bounced) {
        EXPECT_EQ(fl(kItem + 0x40), -1.5f);
      } else {
        // Compared by bits, so the -0.0 row must come back with its sign intact.
        EXPECT_EQ(bits(fl(kItem + 0x40)), bits(c.vx));
      }
    }
  }
}

TEST_F(LattikFood, RestCountsDownFlickersAndEnds) {
  const struct {
    f32 before;
    // The timer is decremented, cut to an integer, and drawn when bit 1 is set, giving two frames
    // on and two off: 8 leaves 7 and shows, 6 leaves 5 and hides. 2.5 leaves 1.5, cut to 1, and
    // hides. NaN converts to 0x80000000, with that bit clear, and 3e9 saturates to 0x7FFFFFFF,
    // with it set.
    int shown;  // 1 shown, 0 hidden, -1 removed
  } cases[] = {{8.0f, 1}, {7.0f, 1},  {6.0f, 0},  {5.0f, 0}, {4.0f, 1},  {3.0f, 1},
               {2.0f, 0}, {1.0f, -1}, {0.5f, -1}, {2.5f, 0}, {3.75f, 1}, {std::numeric_limits<f32>::quiet_NaN(), 0},
               {3e9f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    f.set_f32(kItem + 0xD44, c.before);
    run(kRestAnim);
    if (c.shown < 0) {
      EXPECT_EQ(r3(), 1u);
      // 0.5 would go to -0.5, but the stored timer is clamped to zero on removal, and neither show
      // nor hide is called.
      EXPECT_EQ(fl(kItem + 0xD44), 0.0f);
      EXPECT_TRUE(targets().empty());
      continue;
    }
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(targets(), std::vector<u32>{c.shown ? kShow : kHide});
  }
}

TEST_F(LattikFood, EventsSettleInPlace) {
  for (const u32 fn : {kDmgDealt, kClanked, kHitShield, kAbsorbed, kSettle}) {
    SCOPED_TRACE(fn);
    f.set_f32(kItem + 0x40, 3.0f);
    f.set_f32(kItem + 0x44, 4.0f);
    const auto log = run(fn);
    // The bare settle is left out because its r3 is not checked as a result; the event callbacks
    // must return 0 to keep the item.
    if (fn != kSettle) {
      EXPECT_EQ(r3(), 0u);
    }
    EXPECT_EQ(targets(), (std::vector<u32>{kSetLife, kEnterState}));
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
    const auto e = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(e.arg(3), kGObj);
    EXPECT_EQ(e.arg(4), 1u);
    EXPECT_EQ(e.arg(5), 2u);
    std::vector<u32> order;
    for (const auto& x : log)
      if (x.addr == kItem + 0x40 || x.addr == kItem + 0x44) order.push_back(x.addr - kItem);
    // The vertical speed is cleared before the horizontal one.
    EXPECT_EQ(order, (std::vector<u32>{0x44, 0x40}));
    if (fn == kAbsorbed) {
      EXPECT_EQ(w(kItem + 0xD44), 0u);
      // The test never puts a nonzero timer in, so a zero in memory proves nothing by itself; the
      // write log has to show the store.
      bool after = false;
      for (const auto& x : log) after = after || x.addr == kItem + 0xD44;
      EXPECT_TRUE(after);
    }
  }
}

TEST_F(LattikFood, ReflectedTurnsTheModel) {
  for (const f32 facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    f.set_f32(kItem + 0x2C, facing);
    // With flag 0x40 the joint needs no dirty mark, which leaves the reflection as the sole call.
    f.set_u32(kJoint + 0x14, 0x40);
    run(kReflected);
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(targets(), std::vector<u32>{kReflect});
    // The angle follows the facing after the flip: a start of 1 gives the negative constant.
    // Computing it before the reflection would reverse the sign.
    EXPECT_EQ(bits(fl(kJoint + 0x20)), bits(-facing * std::bit_cast<f32>(0x3FC90FDBu)));
  }
  // The reflection first, then the setter's joint and flag assertion sites.
  plant_calls(f, kReflected, {kReflect, kAssert, kAssert, kDirtySub});
  f.set_u32(kJoint + 0x14, 0x20000);
  EXPECT_THROW(run(kReflected), AssertStop);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 661u);
  // The reflection occupies the first planted site, so the joint check returns to +8 and this flag
  // check to +12.
  EXPECT_EQ(f.calls_to(kAssert).at(0).lr, kReflected + 12);
  f.set_u32(kGObj + 0x28, 0);
  EXPECT_THROW(run(kReflected), AssertStop);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 660u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).lr, kReflected + 8);
}

TEST_F(LattikFood, ForwardersAndBareReturn) {
  run(kShieldBounced);
  EXPECT_EQ(targets(), std::vector<u32>{kBounce});
  EXPECT_EQ(r3(), 0u);
  run(kEvtUnk, 0x80ABCDEF);
  EXPECT_EQ(targets(), std::vector<u32>{kForget});
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80ABCDEFu);
  // Resting food has no physics: the callback must neither store anything nor call a service.
  EXPECT_TRUE(run(kRestPhys).empty());
  EXPECT_TRUE(targets().empty());
}

}  // namespace
}  // namespace korv::game::item_lattik_cooking_food_test
