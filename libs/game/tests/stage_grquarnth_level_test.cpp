// The quarnth stage's scheduled level and swinging parts on the port fixture:
// the level object's wait and target draws, its schedule scan, its four
// states and the frame tail that publishes the height, the fog and light
// tints by height, and the swing part's state changes, sway physics, damage
// and display frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_grquarnth_fixture.h"

namespace korv::game::stage_grquarnth_level_test {
namespace {

namespace q = stage_grquarnth_fixture;

constexpr u32 kInit = 0x801D9798, kUpdate = 0x801D99E0, kFog = 0x801DA0C4, kLight = 0x801DA254;
constexpr u32 kSwing = 0x801DA528;
// Schedule entries start here, eight bytes apart, and their heights are added to the random offset
// that comes from the parameters just below them.
constexpr u32 kSchedule = q::kParams + 0xA0, kFogTable = 0x803E1CF8;

// Flattens the recorded calls to their addresses in call order, so one vector compare checks which
// routines ran, in what sequence, and that nothing else was called.
std::vector<u32> targets(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.target);
  return out;
}

// Fixture for the level object. With the draw fixed at 0.5 and a random range of 10, a target is
// the entry's height plus 5. The other parameters allow heights from 0 to 200, a travel time of 20
// and an acceleration of 1, and the worked numbers in the tests below rest on these values.
struct QuarnthLevel : q::QuarnthBase {
  void SetUp() override {
    QuarnthBase::SetUp();
    // 240 bytes are 30 entries of 8 bytes. They must start at zero because an entry whose four
    // halfwords are all zero ends the schedule, so a leftover value would lengthen the scan.
    for (u32 o = 0; o < 240; o += 4) f.set_u32(kSchedule + o, 0);
    f.set_f32(q::kParams + 0x8C, 200.0f);
    f.set_f32(q::kParams + 0x90, 0.0f);
    f.set_f32(q::kParams + 0x94, 10.0f);
    f.set_f32(q::kParams + 0x98, 20.0f);
    f.set_f32(q::kParams + 0x9C, 1.0f);
    // A nonzero flags word here keeps the update from calling TUL_JObjSetMtxDirtySub on the root
    // joint; the tail test sets it to 0 to get that call.
    f.set_u32(q::kRoot + 0x14, 0x40);
    f.set_u32(q::kGround + 0x14, 0x85);
    f1_results(q::TUL_Randf, {0.5});
    result(q::Ground_801C3FA4, q::kRoot);
  }
  // Writes entry k as four signed halfwords: a base wait, two bounds for the random part of the
  // wait, and a height. The wait becomes base plus the smaller bound plus a draw below the
  // difference. The bounds may come in either order, and equal bounds need no draw.
  void entry(u32 k, i16 base, i16 a, i16 b, i16 y) {
    f.set_u16(kSchedule + 8 * k, u16(base));
    f.set_u16(kSchedule + 8 * k + 2, u16(a));
    f.set_u16(kSchedule + 8 * k + 4, u16(b));
    f.set_u16(kSchedule + 8 * k + 6, u16(y));
  }
  // Puts the level object straight into a given state, so each test runs a single update from
  // known values. The halfword at 0xC6 is shared: the waiting state counts it down, and the
  // accelerating state counts it up.
  void state(u32 s, f32 level_y, f32 target, f32 speed, f32 cruise, u16 wait, u16 index = 0) {
    f.set_u32(q::kGround + 0xC8, s);
    f.set_f32(q::kGround + 0xD8, level_y);
    f.set_f32(q::kGround + 0xD4, target);
    f.set_f32(q::kGround + 0xD0, speed);
    f.set_f32(q::kGround + 0xCC, cruise);
    f.set_u16(q::kGround + 0xC6, wait);
    f.set_u16(q::kGround + 0xC4, index);
  }
  // Replaces the fog and light routines, so tests of the movement need no fog table or light list
  // and see calls only from the update itself.
  void stub_colours() {
    f.stub(kFog);
    f.stub(kLight);
  }
  f32 lv() { return f32_at(q::kGround + 0xD8); }
};

// The scan for the starting height and the draw of the wait are independent: the wait comes from
// entry 0, the height from the last entry in use. For bounds 20 and 50 the draw is asked for 30
// values, gives 7, and the wait is 100 + 20 + 7 = 127. For -8 and -2 it is 100 - 8 + 7 = 99, which
// needs sign extension of the bounds.
TEST_F(QuarnthLevel, InitDrawsTheWaitAndStartsAtTheLastEntrysHeight) {
  struct Case {
    std::string what;
    i16 a, b;
    int randi_n;
    u16 wait;
  };
  for (const Case& c : std::vector<Case>{{"a below b", 20, 50, 30, 7 + 20 + 100},
                                         {"b below a", 50, 20, 30, 7 + 20 + 100},
                                         {"equal", 40, 40, -1, 40 + 100},
                                         {"negative bounds", -8, -2, 6, 7 - 8 + 100}}) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    entry(0, 100, c.a, c.b, 5);
    entry(1, 0, 0, 9, 0);  // one nonzero halfword keeps an entry in use
    entry(2, 1, 1, 1, 1);
    // Only the height is nonzero, which still counts as in use. Entry 4 is all zero and ends the
    // scan, so the 77 of entry 5 must not show up in the result.
    entry(3, 0, 0, 0, -128);
    entry(4, 0, 0, 0, 0);
    entry(5, 1, 1, 1, 77);
    result(q::TUL_Randi, 7);
    // 0xDB has the top two bits set and the 0x20 bit clear. The expected 0x3B shows both being
    // flipped while the low five bits are kept, so the flag byte is modified and not simply
    // overwritten.
    f.set_u8(q::kGround + 0x11, 0xDB);
    const auto log = run((args({q::kGObj}), kInit));
    ASSERT_EQ(count(q::TUL_Randi), c.randi_n < 0 ? 0u : 1u);
    if (c.randi_n >= 0) {
      EXPECT_EQ(f.calls_to(q::TUL_Randi)[0].arg(3), u32(c.randi_n));
    }
    EXPECT_EQ(u16_at(q::kGround + 0xC6), c.wait);
    // Entry 3 is the last in use: 10·0.5 - 128.
    const u32 g = q::kGround;
    // Compares the stores in order, not just the final memory, so swapping two writes or changing
    // their width fails. C2F60000 is -123.0, written to the height first and then to the target,
    // which therefore start out equal.
    EXPECT_EQ(stores_in(log, g + 0x10, g + 0xE0),
              (std::vector<std::string>{
                  fmt::format("{:08X}: 0000", g + 0xC4), fmt::format("{:08X}: {:04X}", g + 0xC6, c.wait),
                  fmt::format("{:08X}: 00000000", g + 0xC8), fmt::format("{:08X}: 00000000", g + 0xCC),
                  fmt::format("{:08X}: 00000000", g + 0xD0), fmt::format("{:08X}: 00000000", g + 0xDC),
                  fmt::format("{:08X}: 3B", g + 0x11), fmt::format("{:08X}: C2F60000", g + 0xD8),
                  fmt::format("{:08X}: C2F60000", g + 0xD4)}));
    EXPECT_EQ(f32_at(q::kRoot + 0x3C), -123.0f);
    const auto pub = f.calls_to(q::Ground_801C438C);
    ASSERT_EQ(pub.size(), 2u);
    // The published height lies 55 below the level: -123 - 55 = -178. The tail test sees the same
    // offset, 71.5 - 55 = 16.5.
    EXPECT_EQ(pub[0].farg(1), -178.0);
    EXPECT_EQ(pub[1].farg(1), -178.0);
    EXPECT_EQ(f.calls_to(q::grAnime_801C8138)[0].arg(4), 0x85u);
    EXPECT_EQ(f.calls_to(q::grAnime_801C8138)[0].arg(5), 0u);
    EXPECT_EQ(f.calls_to(q::Ground_801C3FA4)[0].arg(4), 0u);
    EXPECT_EQ(targets(f).back(), q::Ground_801C10B8);
    EXPECT_EQ(f.calls_to(q::Ground_801C10B8)[0].arg(4), 0x801D9758u);
  }
}

// The values alone cannot tell which branch made the draw, so this test looks at return addresses.
// Call number k in the planted list, counted from 0, returns to offset 4·(k + 1): the first
// TUL_Randi is number 1 and gives 8, the second is number 2 and gives 12.
TEST_F(QuarnthLevel, TheInitsWaitDrawUsesOneSitePerOrderOfTheBounds) {
  plant_calls(f, kInit,
              {q::grAnime_801C8138, q::TUL_Randi, q::TUL_Randi, q::TUL_Randf, q::Ground_801C3FA4, q::Ground_801C438C,
               q::Ground_801C438C, q::Ground_801C10B8});
  struct Case {
    i16 a, b;
    u32 offset;
  };
  for (const Case c : {Case{20, 50, 8}, Case{50, 20, 12}}) {
    SCOPED_TRACE(fmt::format("{} {}", c.a, c.b));
    f.clear_calls();
    entry(0, 100, c.a, c.b, 5);
    args({q::kGObj});
    run(kInit);
    EXPECT_EQ(testing::return_offsets(f, kInit, q::TUL_Randi), (std::vector<u32>{c.offset}));
    // The level is published twice in a row, from two sites.
    EXPECT_EQ(testing::return_offsets(f, kInit, q::Ground_801C438C), (std::vector<u32>{24, 28}));
  }
}

TEST_F(QuarnthLevel, InitScanEndsAtEntryTwentyNineAndWithoutAJointPublishesNothing) {
  f.set_u32(q::kGround + 0x14, 0x85);
  // With all 30 entries in use there is no zero entry to stop at, so the scan has to stop by
  // count. Entry 29 then gives 5 + 29 = 34.
  for (u32 k = 0; k < 30; ++k) entry(k, 1, 2, 2, i16(k));
  result(q::Ground_801C3FA4, 0);
  args({q::kGObj});
  run(kInit);
  EXPECT_EQ(lv(), 10.0f * 0.5f + 29.0f);
  EXPECT_EQ(count(q::Ground_801C438C), 0u);
  // Entry 1 all zero: entry 0 alone.
  for (u32 k = 1; k < 30; ++k) entry(k, 0, 0, 0, 0);
  // An entry in use behind a gap is out of reach: the scan stops at entry 1, and the height comes
  // from entry 0, which is 0.
  entry(2, 5, 5, 5, 5);
  args({q::kGObj});
  run(kInit);
  EXPECT_EQ(lv(), 10.0f * 0.5f + 0.0f);
}

// With an acceleration of 1, the cruise speed is half of (time - sqrt(time² - 4·distance)). From
// 45 to 109 the distance is 64, so time 20 gives (20 - sqrt(400 - 256)) / 2 = (20 - 12) / 2 = 4.
// When the term under the root is negative, as for time 5, or the speed itself comes out negative,
// as for time -20, the expected speed is 999.
TEST_F(QuarnthLevel, WaitingCountsDownWithQuakesThenPicksTheMove) {
  stub_colours();
  struct Case {
    std::string what;
    u16 wait;
    f32 level_y, base;
    f32 time, accel;
    bool quake, starts;
    f32 target, cruise;
    // 400000 is expected when the target is above the level and 400001 otherwise, so a target
    // equal to the level counts as downward.
    u32 sound;
  };
  for (const Case& c : std::vector<Case>{
           {"far from the end", 121, 45.0f, 104.0f, 20.0f, 1.0f, false, false, 0, 0, 0},
           {"quakes from 119", 120, 45.0f, 104.0f, 20.0f, 1.0f, true, false, 0, 0, 0},
           {"starts up", 0, 45.0f, 104.0f, 20.0f, 1.0f, true, true, 109.0f, 4.0f, 400000},
           {"too far for the time", 0, 45.0f, 104.0f, 5.0f, 1.0f, true, true, 109.0f, 999.0f, 400000},
           // q = 16 x 16 - 4 x 64 = 0 is not above 0: no root (whose estimate
           // would make a NaN), the cruise speed is 0.5 x 16.
           {"q exactly 0", 0, 45.0f, 104.0f, 16.0f, 1.0f, true, true, 109.0f, 8.0f, 400000},
           {"negative cruise speed", 0, 45.0f, 104.0f, -20.0f, 1.0f, true, true, 109.0f, 999.0f, 400000},
           {"down", 0, 173.0f, 104.0f, 20.0f, 1.0f, true, true, 109.0f, 4.0f, 400001},
           {"target equal to the level", 0, 109.0f, 104.0f, 20.0f, 1.0f, true, true, 109.0f, 0.0f, 400001},
           {"clamped to the top", 0, 45.0f, 300.0f, 20.0f, 1.0f, true, true, 200.0f, 0, 400000},
           {"clamped to the bottom", 0, 45.0f, -300.0f, 20.0f, 1.0f, true, true, 0.0f, 0, 400001},
       }) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    entry(3, 1, 1, 1, i16(c.base));
    f.set_f32(q::kParams + 0x98, c.time);
    f.set_f32(q::kParams + 0x9C, c.accel);
    // The old target, speed and cruise speed are values no case expects afterwards, so a field
    // left unwritten is noticed. The wait is compared after it is counted: 121 becomes 120 without
    // a quake, 120 becomes 119 with one.
    state(1, c.level_y, -1.0f, 7.0f, -1.0f, c.wait, 3);
    args({q::kGObj});
    const auto log = run(kUpdate);
    EXPECT_EQ(count(q::Camera_RequestQuake), c.quake ? 1u : 0u);
    if (c.quake) {
      EXPECT_EQ(f.calls_to(q::Camera_RequestQuake)[0].arg(3), 1u);
      EXPECT_EQ(f.calls_to(q::Camera_RequestQuake)[0].arg(4), 0u);
    }
    if (!c.starts) {
      EXPECT_EQ(u16_at(q::kGround + 0xC6), u16(c.wait - 1));
      EXPECT_EQ(u32_at(q::kGround + 0xC8), 1u);
      continue;
    }
    EXPECT_EQ(u32_at(q::kGround + 0xC8), 2u);
    EXPECT_EQ(u16_at(q::kGround + 0xC6), 0u);
    EXPECT_EQ(f32_at(q::kGround + 0xD0), 0.0f);
    EXPECT_EQ(f32_at(q::kGround + 0xD4), c.target);
    // A cruise of 0 in the table means the speed is not checked, which covers the clamped cases
    // and the one with no distance to travel.
    if (c.cruise != 0.0f) {
      EXPECT_EQ(f32_at(q::kGround + 0xCC), c.cruise);
    }
    ASSERT_EQ(count(q::Ground_801C53EC), 1u);
    EXPECT_EQ(f.calls_to(q::Ground_801C53EC)[0].arg(3), c.sound);
    EXPECT_EQ(lv(), c.level_y);  // the level does not move on this frame (speed 0)
    const bool clamped = c.base > 200.0f || c.base < 0.0f;
    // The unclamped target is stored first and the limit is stored over it, so a clamped case
    // shows two writes to the target and the others one. For example, 300 + 5 is written and then
    // replaced by 200.
    EXPECT_EQ(stores_in(log, q::kGround + 0xD4, q::kGround + 0xD8).size(), clamped ? 2u : 1u);
  }
}

// State 2 lasts a single update. The speed is still 0, so the level stays at 45, and acceleration
// begins only on the following update.
TEST_F(QuarnthLevel, StartingOnlyMovesOnToAccelerating) {
  stub_colours();
  state(2, 45.0f, 100.0f, 0.0f, 4.0f, 0);
  args({q::kGObj});
  run(kUpdate);
  EXPECT_EQ(u32_at(q::kGround + 0xC8), 3u);
  EXPECT_EQ(lv(), 45.0f);
  EXPECT_EQ(count(q::Camera_RequestQuake), 0u);
}

// The speed grows by the acceleration, is capped at the cruise speed, and the level then moves by
// the new speed: 2 + 1 is capped to 2.5, giving 52.5. The target's side sets the direction while
// the speed itself stays positive. When braking is due, the speed is not raised, but the level
// still moves: 5 units from the target at speed 4 it goes from 50 to 54 and enters state 4.
TEST_F(QuarnthLevel, AcceleratingGainsSpeedUpToTheCruiseOrStartsBraking) {
  stub_colours();
  struct Case {
    std::string what;
    u16 wait;
    f32 level_y, target, speed, cruise;
    bool quake;
    u32 state_after;
    f32 speed_after, level_after;
  };
  for (const Case& c : std::vector<Case>{
           {"capped", 10, 50.0f, 100.0f, 2.0f, 2.5f, true, 3, 2.5f, 52.5f},
           {"below the cap", 59, 50.0f, 100.0f, 1.0f, 9.0f, false, 3, 2.0f, 52.0f},
           {"quakes to 59", 58, 50.0f, 100.0f, 1.0f, 9.0f, true, 3, 2.0f, 52.0f},
           {"downward", 10, 50.0f, 0.0f, 1.0f, 9.0f, true, 3, 2.0f, 48.0f},
           {"braking distance reached", 100, 50.0f, 55.0f, 4.0f, 9.0f, false, 4, 4.0f, 54.0f},
           {"target at the level", 100, 50.0f, 50.0f, 0.0f, 9.0f, false, 4, 0.0f, 50.0f},
       }) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    state(3, c.level_y, c.target, c.speed, c.cruise, c.wait);
    args({q::kGObj});
    run(kUpdate);
    // Here the counter goes up and limits the quakes to the start of the move: 58 becomes 59 and
    // still shakes, 59 becomes 60 and does not.
    EXPECT_EQ(u16_at(q::kGround + 0xC6), u16(c.wait + 1));
    EXPECT_EQ(count(q::Camera_RequestQuake), c.quake ? 1u : 0u);
    EXPECT_EQ(u32_at(q::kGround + 0xC8), c.state_after);
    EXPECT_EQ(f32_at(q::kGround + 0xD0), c.speed_after);
    EXPECT_EQ(lv(), c.level_after);
  }
}

// Each update takes 1 off the speed before moving, so 3 becomes 2 and 50 becomes 52. On arrival
// the level is not snapped to the target: 3 units short at speed 5 it stops where it is, at 50,
// and the speed is set to 0.
TEST_F(QuarnthLevel, BrakingArrivesAndAdvancesTheSchedule) {
  stub_colours();
  struct Case {
    std::string what;
    f32 level_y, target, speed;
    u16 index;
    bool arrives;
    u16 index_after;
    f32 level_after;
  };
  for (const Case& c : std::vector<Case>{
           {"still braking", 50.0f, 60.0f, 3.0f, 2, false, 2, 52.0f},
           {"speed below zero", 50.0f, 60.0f, 0.5f, 2, true, 3, 50.0f},
           {"closer than the speed", 50.0f, 53.0f, 5.0f, 2, true, 3, 50.0f},
           {"next entry unused", 50.0f, 53.0f, 5.0f, 4, true, 0, 50.0f},
           {"after entry 29", 50.0f, 53.0f, 5.0f, 29, true, 0, 50.0f},
           {"downward still braking", 50.0f, 40.0f, 3.0f, 2, false, 2, 48.0f},
       }) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // The base wait is ten times the index, so the new wait identifies the entry it was read from:
    // index 3 gives 33, index 0 gives 3. Equal bounds keep the random draw out of it.
    for (u32 k = 0; k < 30; ++k) entry(k, i16(10 * k), 3, 3, 1);
    // Entry 5 is the unused one, so advancing from entry 4 wraps to 0 just as advancing past entry
    // 29 does.
    entry(5, 0, 0, 0, 0);
    state(4, c.level_y, c.target, c.speed, 9.0f, 0x1234, c.index);
    args({q::kGObj});
    const auto log = run(kUpdate);
    if (!c.arrives) {
      EXPECT_EQ(u32_at(q::kGround + 0xC8), 4u);
      EXPECT_EQ(f32_at(q::kGround + 0xD0), c.speed - 1.0f);
      EXPECT_EQ(lv(), c.level_after);
      continue;
    }
    EXPECT_EQ(u32_at(q::kGround + 0xC8), 1u);
    EXPECT_EQ(f32_at(q::kGround + 0xD0), 0.0f);
    EXPECT_EQ(u16_at(q::kGround + 0xC4), c.index_after);
    EXPECT_EQ(u16_at(q::kGround + 0xC6), u16(10 * c.index_after + 3));
    EXPECT_EQ(lv(), c.level_after);
    EXPECT_EQ(count(q::TUL_Randi), 0u);
  }
}

TEST_F(QuarnthLevel, TheTailRunsInEveryStateAndPublishesOnce) {
  // None of these values is a handled state, so the wait must stay at 5. 0x80000001 would pass for
  // state 1 if only its low bits were compared.
  for (const u32 s : {0u, 7u, 0x80000001u}) {
    SCOPED_TRACE(s);
    f.clear_calls();
    stub_colours();
    state(s, 71.5f, 0.0f, 0.0f, 0.0f, 5);
    f.set_u32(q::kRoot + 0x14, 0);
    args({q::kGObj});
    run(kUpdate);
    // The order matters: the joint is looked up and marked dirty before the height is published,
    // and the fog and light are done first, with the level's own height and not the lowered one.
    EXPECT_EQ(targets(f),
              (std::vector<u32>{kFog, kLight, q::Ground_801C3FA4, q::TUL_JObjSetMtxDirtySub, q::Ground_801C438C}));
    EXPECT_EQ(f.calls_to(kFog)[0].farg(1), 71.5);
    EXPECT_EQ(f.calls_to(kLight)[0].arg(3), q::kGObj);
    EXPECT_EQ(f.calls_to(kLight)[0].farg(1), 71.5);
    EXPECT_EQ(f32_at(q::kRoot + 0x3C), 71.5f);
    EXPECT_EQ(f.calls_to(q::Ground_801C438C)[0].farg(1), 16.5);
    EXPECT_EQ(u16_at(q::kGround + 0xC6), 5u);
  }
  f.clear_calls();
  // Without a root joint there is nothing to move, and publishing is skipped along with it.
  result(q::Ground_801C3FA4, 0);
  args({q::kGObj});
  run(kUpdate);
  EXPECT_EQ(count(q::Ground_801C438C), 0u);
}

// Fog and light.

struct QuarnthColour : QuarnthLevel {
  void SetUp() override {
    QuarnthLevel::SetUp();
    // Rows are height, red, green, blue. The first row holds values outside a byte on purpose:
    // 300.7 is cut to 300, which is 0x12C and leaves 0x2C, and -1 leaves 0xFF. Colours are thus
    // truncated and wrapped, not clamped.
    const f32 t[3][4] = {{0.0f, 0.0f, 300.7f, -1.0f}, {10.0f, 100.0f, 50.0f, 20.0f}, {20.0f, 200.0f, 0.0f, 255.0f}};
    for (u32 k = 0; k < 3; ++k)
      for (u32 m = 0; m < 4; ++m) f.set_f32(kFogTable + 16 * k + 4 * m, t[k][m]);
  }
};

// At or below the first height the first row is used, and above the last height the last row. The
// colour is only built in the routine's stack frame, 12 bytes into its 56, and since no call
// follows, the stage's fog keeps its colour.
TEST_F(QuarnthColour, FogOutsideTheTableWritesTheLocalOnly) {
  struct Case {
    f64 y;
    std::vector<u8> bytes;
  };
  for (const Case& c : std::vector<Case>{
           {0.0, {0x00, 0x2C, 0xFF, 0xFF}}, {-5.0, {0x00, 0x2C, 0xFF, 0xFF}}, {20.5, {0xC8, 0x00, 0xFF, 0xFF}}}) {
    SCOPED_TRACE(c.y);
    f.clear_calls();
    const u32 sp = f.cpu().regs.gpr[1];
    args({}, {c.y});
    const auto log = run(kFog);
    EXPECT_TRUE(f.calls().empty());
    const u32 local = sp - 56 + 12;
    const auto stores = stores_in(log, local, local + 4);
    ASSERT_EQ(stores.size(), 4u);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(stores[k], fmt::format("{:08X}: {:02X}", local + k, c.bytes[k]));
    }
  }
}

// Height 15 is halfway between the rows at 10 and 20: red 150, green 25, blue 137.5 cut to 137,
// which is 0x961989. Height 20 itself still counts as inside and gives the last row exactly, while
// height 0 belongs to the outside case above.
TEST_F(QuarnthColour, FogInsideBlendsTheFogsColourAndKeepsItsAlpha) {
  struct Case {
    f64 y;
    u32 fog;
  };
  for (const Case& c : std::vector<Case>{{15.0, 0x96198977}, {5.0, 0x32AF0977}, {20.0, 0xC800FF77}}) {
    SCOPED_TRACE(c.y);
    f.clear_calls();
    // The stub fills the local with a colour whose alpha is 0x77 and reports success. Red, green
    // and blue are then overwritten in that same local, so the 0x77 in the expected words proves
    // that the alpha came from here.
    f.stub(q::Ground_801C2090, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], 0x01020377);
      cpu.regs.gpr[3] = 1;
    });
    u32 written = 0;
    f.stub(q::Ground_801C205C, [&written](rt::Cpu& cpu) { written = rt::read32(cpu, cpu.regs.gpr[3]); });
    const u32 sp = f.cpu().regs.gpr[1];
    args({}, {c.y});
    run(kFog);
    ASSERT_EQ(count(q::Ground_801C205C), 1u);
    EXPECT_EQ(f.calls_to(q::Ground_801C2090)[0].arg(3), sp - 56 + 12);
    EXPECT_EQ(f.calls_to(q::Ground_801C205C)[0].arg(3), sp - 56 + 12);
    EXPECT_EQ(written, c.fog) << std::hex << written;
  }
  f.clear_calls();
  // When the query for the current colour returns 0, the blend is dropped and nothing is set.
  result(q::Ground_801C2090, 0);
  args({}, {15.0});
  run(kFog);
  EXPECT_EQ(count(q::Ground_801C205C), 0u);
}

// The colour is a straight line in the height, from 1E1E00 at 0 to E6FF96 at 200. At 100 green is
// (30 + 255) / 2 = 142.5, cut to 142 or 0x8E. The line is not clamped: at 400 red is 30 + 2·200 =
// 430, or 0x1AE, which leaves 0xAE.
TEST_F(QuarnthColour, LightIsFoundOnceAndTintedByHeight) {
  constexpr u32 kLinks = 0x80620000, kLightGObj = 0x80621000, kL1 = 0x80622000, kL2 = 0x80623000;
  f.set_u32(0x804D7824, kLinks);
  f.set_u32(kLinks + 16, kLightGObj);
  f.set_u32(kLightGObj + 40, kL1);
  // The first light has every flag except the lowest and must be passed over; the second has just
  // the lowest and is the one taken.
  f.set_u16(kL1 + 8, 0xFFFE);
  f.set_u32(kL1 + 12, kL2);
  f.set_u16(kL2 + 8, 0x0001);
  f.set_u32(q::kGround + 0xDC, 0);
  struct Case {
    f64 y;
    u32 colour;
  };
  for (const Case& c :
       std::vector<Case>{{200.0, 0xE6FF96FF}, {0.0, 0x1E1E00FF}, {100.0, 0x828E4BFF}, {400.0, 0xAEE02CFF}}) {
    SCOPED_TRACE(c.y);
    f.clear_calls();
    u32 passed = 0;
    f.stub(q::TUL_LObjSetColor, [&passed](rt::Cpu& cpu) { passed = rt::read32(cpu, cpu.regs.gpr[4]); });
    const u32 sp = f.cpu().regs.gpr[1];
    args({q::kGObj}, {c.y});
    run(kLight);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    EXPECT_EQ(u32_at(q::kGround + 0xDC), kL2);
    ASSERT_EQ(count(q::TUL_LObjSetColor), 1u);
    const auto call = f.calls_to(q::TUL_LObjSetColor)[0];
    EXPECT_EQ(call.arg(3), kL2);
    // The frame is aligned down to 16 bytes, so the address of the colour depends on the incoming
    // stack pointer. The stack pointer check above confirms that the alignment is undone on
    // return.
    EXPECT_EQ(call.arg(4), ((sp - 120 - 12) & ~15u) + 8);
    EXPECT_EQ(passed, c.colour) << std::hex << passed;
    // Removing the light from the list makes the later heights depend on the pointer cached at
    // 0xDC; a new search would find nothing and set no colour.
    f.set_u32(kLinks + 16, 0);  // found once: the list is not searched again
  }
}

// Covers both ways to find nothing: no light object at all, and a list whose only light does not
// match. The cache field is stored twice and ends as 0, and the routine returns before any call.
TEST_F(QuarnthColour, NoMatchingLightCachesZeroAndStops) {
  constexpr u32 kLinks = 0x80620000, kLightGObj = 0x80621000, kL1 = 0x80622000;
  for (const u32 gobj : {0u, kLightGObj}) {
    SCOPED_TRACE(gobj);
    f.clear_calls();
    f.set_u32(0x804D7824, kLinks);
    f.set_u32(kLinks + 16, gobj);
    f.set_u32(kLightGObj + 40, kL1);
    f.set_u16(kL1 + 8, 0x8000);
    f.set_u32(kL1 + 12, 0);
    f.set_u32(q::kGround + 0xDC, 0);
    args({q::kGObj}, {50.0});
    const auto log = run(kLight);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(stores_in(log, q::kGround + 0xDC, q::kGround + 0xE0).size(), 2u);
    EXPECT_EQ(u32_at(q::kGround + 0xDC), 0u);
  }
}

// The swing part.

struct QuarnthSwing : q::QuarnthBase {
  // The swing record lies inside the ground object at 0xC8, over the bytes that the level tests
  // use for their state and speeds, so the two fixtures must not be mixed.
  static constexpr u32 kRec = q::kGround + 0xC8, kJA = 0x80640000, kJB = 0x80641000, kTarget = 0x80642000;
  void SetUp() override {
    QuarnthBase::SetUp();
    f.set_u8(kRec, 0);
    f.set_u8(kRec + 1, 0);
    f.set_u16(kRec + 2, 0);
    f.set_f32(kRec + 4, 10.0f);
    f.set_f32(kRec + 8, 0.0f);
    f.set_f32(kRec + 12, 0.0f);
    f.set_f32(kRec + 16, 0.0f);
    f.set_u32(kRec + 20, kJA);
    f.set_u32(kRec + 24, kJB);
    f.set_u32(kRec + 28, kTarget);
    // 0xFFF3 is a signed halfword, -13, and reaches the animation calls sign-extended as fffffff3.
    f.set_u16(kRec + 32, 0xFFF3);
    f.set_u32(kJA + 0x14, 0x40);
    f.set_u32(kJB + 0x14, 0x40);
    const f32 p[] = {10.0f, 10.0f, 0.125f, 0.5f, 0.01f, 0.25f, 2.0f, 5.0f, 20.0f, 40.0f};
    for (u32 k = 0; k < 10; ++k) f.set_f32(q::kParams + 0x30 + 4 * k, p[k]);
    result(q::grAnime_801C83D0, 0);
  }
  // Runs one step and returns the state it reports. The last two arguments are animation values:
  // entering state 0 passes on the first, entering state 3 the second.
  u32 step(u32 a1 = 1, u32 a2 = 2) {
    args({q::kGObj, kRec, a1, a2});
    run(kSwing);
    return r3();
  }
};

// A step first compares the requested state at +1 with the current one at +0. If they differ, it
// runs the entry actions, adopts the new state and carries on with that state's own work in the
// same step, which is why the timer after entering state 0 is already 1. An unknown state such as
// 0x85 is adopted without any calls.
TEST_F(QuarnthSwing, EnteringEachStateRunsItsEntryActions) {
  struct Case {
    u8 from, to;
    std::vector<u32> calls;
  };
  for (const Case& c : std::vector<Case>{
           {255, 0, {q::grAnime_801C7FF8, q::grMaterial_801C8E08, q::grAnime_801C7B24}},
           {0, 1, {q::grAnime_801C78FC, q::grMaterial_801C8E28, q::grAnime_801C83D0}},
           {1, 2, {q::TUL_Randf}},
           {2, 3, {q::grAnime_801C7FF8, q::grAnime_801C78FC, q::grAnime_801C83D0}},
           {3, 0x85, {}},
       }) {
    SCOPED_TRACE(fmt::format("{} -> {}", c.from, c.to));
    f.clear_calls();
    f.set_u8(kRec, c.from);
    f.set_u8(kRec + 1, c.to);
    f.set_u16(kRec + 2, 9);
    f.set_f32(kRec + 8, 3.0f);
    f.set_f32(kRec + 12, 2.0f);
    f.set_f32(kRec + 16, 1.5f);
    f1_results(q::TUL_Randf, {0.25});
    EXPECT_EQ(step(0x11, 0x22), c.to);
    EXPECT_EQ(u8_at(kRec), c.to);
    EXPECT_EQ(targets(f), c.calls);
    if (c.to == 0) {
      const auto a = f.calls_to(q::grAnime_801C7FF8)[0];
      EXPECT_EQ(fmt::format("{:x} {:x} {} {:x} {} {}", a.arg(3), a.arg(4), a.arg(5), a.arg(6), a.farg(1), a.farg(2)),
                fmt::format("{:x} fffffff3 1 11 0 1", q::kGObj));
      EXPECT_EQ(f.calls_to(q::grMaterial_801C8E08)[0].arg(3), kTarget);
      EXPECT_EQ(u16_at(kRec + 2), 1u);  // cleared, then counted by the swaying step
      EXPECT_EQ(f32_at(kRec + 8), 0.0f);
      EXPECT_EQ(f32_at(kRec + 12), 0.0f);
    }
    if (c.to == 1) {
      const auto a = f.calls_to(q::grAnime_801C78FC)[0];
      EXPECT_EQ(fmt::format("{:x} {:x} {}", a.arg(3), a.arg(4), a.arg(5)), fmt::format("{:x} fffffff3 1", q::kGObj));
      EXPECT_EQ(f.calls_to(q::grMaterial_801C8E28)[0].arg(3), kTarget);
    }
    if (c.to == 2) {
      EXPECT_EQ(u16_at(kRec + 2), 24u);  // (40 - 20)·0.25 + 20 = 25, then one step of rest
      EXPECT_EQ(u8_at(kRec + 1), 2u);
    }
    if (c.to == 3) {
      const auto a = f.calls_to(q::grAnime_801C7FF8)[0];
      EXPECT_EQ(fmt::format("{:x} {:x} {} {:x} {} {}", a.arg(3), a.arg(4), a.arg(5), a.arg(6), a.farg(1), a.farg(2)),
                fmt::format("{:x} fffffff3 1 22 0 1", q::kGObj));
      // Damage is cleared on entering state 3, so the part comes back to swaying in state 0
      // without the hits that set it off.
      EXPECT_EQ(f32_at(kRec + 16), 0.0f);
    }
  }
}

// A wait that ends only writes the request at +1, so the step still returns the old state and the
// entry actions run on the next one. The timer of state 2 is signed and must drop below zero: 1
// becomes 0 and keeps resting, 0 becomes 0xFFFF and requests state 3.
TEST_F(QuarnthSwing, WaitingStatesRequestTheNextOneAndReturnTheOld) {
  struct Case {
    u8 s;
    u32 ended;
    u16 timer;
    u8 next;
    u16 timer_after;
  };
  for (const Case c : {Case{1, 0, 5, 1, 5}, Case{1, 1, 5, 2, 5}, Case{2, 0, 1, 2, 0}, Case{2, 0, 0, 3, 0xFFFF},
                       Case{3, 0, 5, 3, 5}, Case{3, 1, 5, 0, 5}, Case{0x90, 1, 5, 0x90, 5}}) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.s, c.ended, c.timer));
    f.clear_calls();
    f.set_u8(kRec, c.s);
    f.set_u8(kRec + 1, c.s);
    f.set_u16(kRec + 2, c.timer);
    result(q::grAnime_801C83D0, c.ended);
    EXPECT_EQ(step(), c.s);
    EXPECT_EQ(u8_at(kRec + 1), c.next);
    EXPECT_EQ(u16_at(kRec + 2), c.timer_after);
    if (c.s == 1 || c.s == 3) {
      const auto a = f.calls_to(q::grAnime_801C83D0)[0];
      EXPECT_EQ(fmt::format("{:x} {} {}", a.arg(4), a.arg(5), a.arg(3) == q::kGObj), "fffffff3 1 true");
    }
  }
}

// The order is push, damping, speed limit, move, offset limit. From offset 1 and speed 0.5: 0.5 -
// 0.125 = 0.375, halved to 0.1875, giving offset 1.1875. Hitting the offset limit leaves the speed
// alone: from 9 and 8 the offset stops at 10 with speed 3.9375. Coming to rest zeroes both values,
// and needs the offset inside the dead zone as well as a low speed.
TEST_F(QuarnthSwing, SwayingPhysics) {
  struct Case {
    std::string what;
    f32 offset, speed;
    f32 offset_after, speed_after;
  };
  // Dead zone 0.25, push 0.125, damping 0.5, limits 10, rest below speed 0.01.
  for (const Case& c : std::vector<Case>{
           {"pushed back from the right", 1.0f, 0.5f, 1.1875f, 0.1875f},
           {"pushed back from the left", -1.0f, -0.5f, -1.1875f, -0.1875f},
           {"inside the dead zone, moving", 0.0f, 1.0f, 0.5f, 0.5f},
           {"speed limited", 0.0f, 40.0f, 10.0f, 10.0f},
           {"speed limited below", 5.0f, -40.0f, -5.0f, -10.0f},
           {"offset limited", 9.0f, 8.0f, 10.0f, 3.9375f},
           {"comes to rest", 0.1f, 0.01f, 0.0f, 0.0f},
       }) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_f32(kRec + 8, c.offset);
    f.set_f32(kRec + 12, c.speed);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(f32_at(kRec + 8), c.offset_after);
    EXPECT_EQ(f32_at(kRec + 12), c.speed_after);
    // Both joints get the same x, the record's rest position of 10 plus the new offset.
    EXPECT_EQ(f32_at(kJA + 0x38), 10.0f + c.offset_after);
    EXPECT_EQ(f32_at(kJB + 0x38), 10.0f + c.offset_after);
    EXPECT_EQ(count(q::TUL_JObjSetMtxDirtySub), 0u);
  }
}

// With the period at 2, a timer of 2 still goes to 3 without decay; a timer of 3 goes back to 0
// and takes 1 off the damage. The trigger needs damage strictly above 5, so 5.0 does nothing and
// 5.5 requests state 1. The step still returns 0, since the request takes effect on the next one.
TEST_F(QuarnthSwing, DamageDecaysEveryFewStepsAndTriggersAboveTheLimit) {
  struct Case {
    std::string what;
    u16 timer;
    f32 damage;
    u16 timer_after;
    f32 damage_after;
    bool triggered;
    f64 frame;
  };
  // Decay period 2, limit 5.
  for (const Case& c : std::vector<Case>{
           {"no decay yet", 2, 3.0f, 3, 3.0f, false, 0.5},
           {"decays", 3, 3.0f, 0, 2.0f, false, f64(f32(2.0f * 5.0f / 30.0))},
           {"never below zero", 3, 0.5f, 0, 0.0f, false, 0.0},
           {"at the limit: no trigger", 0, 5.0f, 1, 5.0f, false, f64(f32(25.0 / 30.0))},
           {"above the limit", 0, 5.5f, 1, 5.5f, true, 30.0},
           {"negative timer", 0xFFFF, 5.5f, 0, 5.5f, true, 30.0},
       }) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // A triggered case leaves 1 in the request byte, which would make the next case enter state 1
    // if it were not reset.
    f.set_u8(kRec + 1, 0);
    f.set_u16(kRec + 2, c.timer);
    f.set_f32(kRec + 16, c.damage);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(u16_at(kRec + 2), c.timer_after);
    EXPECT_EQ(f32_at(kRec + 16), c.damage_after);
    EXPECT_EQ(u8_at(kRec + 1), c.triggered ? 1u : 0u);
    if (c.triggered) {
      EXPECT_EQ(f.calls_to(q::Ground_801C53EC)[0].arg(3), 400006u);
      const auto r = f.calls_to(q::ftLib_StartRumbleAll)[0];
      EXPECT_EQ(r.arg(3), 1u);
      EXPECT_EQ(r.arg(4), 90u);
    } else {
      EXPECT_EQ(count(q::Ground_801C53EC), 0u);
    }
    const auto show = f.calls_to(q::grAnime_801C7B24);
    ASSERT_EQ(show.size(), 1u);
    EXPECT_EQ(fmt::format("{:x} {:x} {}", show[0].arg(3), show[0].arg(4), show[0].arg(5)),
              fmt::format("{:x} fffffff3 1", q::kGObj));
    // The display frame is damage · 5 / 30 rounded to single precision, so damage 3 shows 0.5.
    // Once triggered, it is fixed at 30.
    EXPECT_EQ(show[0].farg(1), c.frame);
  }
}

TEST_F(QuarnthSwing, JointsAreMarkedDirtyAndANullJointAsserts) {
  // A flags word of 0 gets the joint marked dirty, while 0x02000000 suppresses the call, as 0x40
  // does in the other swing tests.
  f.set_u32(kJA + 0x14, 0);
  f.set_u32(kJB + 0x14, 0x02000000);
  step();
  ASSERT_EQ(count(q::TUL_JObjSetMtxDirtySub), 1u);
  EXPECT_EQ(f.calls_to(q::TUL_JObjSetMtxDirtySub)[0].arg(3), kJA);
  f.set_u32(kRec + 24, 0);
  // The fixture turns the failed assertion into an exception, so the test can check its file, line
  // and text. Returning normally from the step counts as a failure.
  try {
    step();
    ADD_FAILURE() << "no assertion";
  } catch (const q::AssertStop& stop) {
    EXPECT_EQ(stop.file, q::kJointFile);
    EXPECT_EQ(stop.line, 932u);
    EXPECT_EQ(stop.text, q::kJointNull);
  }
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_level_test
