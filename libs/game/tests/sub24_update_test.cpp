// The fighter's motion process: timers, velocity blend, position
// integration, moving floor and wind, the camera lines, the crowd knockback,
// and the decay of the two knockback velocities in the air and on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Calls the fighter's motion process with stubs in place of its callees, then checks fields, call
// order, arguments and return addresses. The fixture puts one fighter in the air at (10, 20, 30)
// with fixed tuning values, and a test overrides what it needs before run(). The wind, floor
// speed, camera lines and yes/no answers come from fixture members, so changing a member changes
// the next run. Fighter memory and the call record carry over between runs within a test, so
// looping tests reset fields and either clear the record or count from an earlier size.
constexpr u32 kProcUpdate = 0x8006B82C;
constexpr u32 kPreUpdate = 0x800C0A98, kVecAdd = 0x80342D54, kWind = 0x8007B924, kAfterMotion = 0x80076528,
              kAfterFloor = 0x800D3158, kLast = 0x8007AF28, kFloorSpeed = 0x800567C0, kCamBounds = 0x80224BC4,
              kCamY = 0x80224B98, kCrowd = 0x80322258, kFlushTest = 0x80070FD0, kPlaySfx = 0x80088148,
              kAtan2 = 0x80022C30, kCos = 0x80326240, kSin = 0x803263D4, kFrictionMult = 0x80084A40,
              kGroundFriction = 0x8007CCA0, kShieldFriction = 0x8007CE4C, kPadrowX = 0x8007CDA4,
              kPadrowY = 0x8007CDF8, kPadrowDecel = 0x8007CD6C;
constexpr u32 kPhysics = 0x80123400, kUpdatePost = 0x80123500;
constexpr u32 kDbLevel = 0x804D4A08;

// Rounds an expected product to single precision, the width at which the field is stored.
f32 single(f64 v) { return f32(v); }

struct Update : FighterFixture, ::testing::Test {
  Update() {
    // The position in this list is the index that site(kProcUpdate, n) takes, so the order must
    // follow the call sites. A callee called from several places appears once for each: the two
    // kAtan2 entries are 6 for knockback and 11 for shield knockback.
    plant_sites(kProcUpdate,
                {kPreUpdate, kPointerCall, kPadrowX, kPadrowDecel, kPadrowY, kPadrowDecel, kAtan2, kCos, kSin, kFrictionMult,
                 kGroundFriction, kAtan2, kCos, kSin, kFrictionMult, kShieldFriction, kVecAdd, kVecAdd, kVecAdd,
                 kFlushTest, kVecAdd, kVecAdd, kWind, kAfterMotion, kPointerCall, kFloorSpeed, kVecAdd, kAfterFloor, kCamBounds,
                 kCamBounds, kCamY, kCamY, kPlaySfx, kCrowd, kLast, kOSReport, kAssert});
    stub_all({kPreUpdate, kAfterMotion, kAfterFloor, kLast, kPlaySfx, kPhysics, kUpdatePost, kOSReport, kAssert});
    f.stub(kVecAdd, [](rt::Cpu& c) {
      // One component is read and written before the next, so the output may be the same vector as
      // an input, as it is when the velocity delta is added in place.
      for (u32 i = 0; i < 12; i += 4) {
        const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i));
        const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + i));
        rt::write32(c, c.regs.gpr[5] + i, std::bit_cast<u32>(a + b));
      }
    });
    f.stub(kWind, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, std::bit_cast<u32>(wind[i]));
    });
    f.stub(kFloorSpeed, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(floor[i]));
      c.regs.gpr[3] = floor_moves;
    });
    f.stub(kCamBounds, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = bounds_line; });
    f.stub(kCamY, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = cam_line; });
    f.stub(kCrowd, [this](rt::Cpu& c) { c.regs.gpr[3] = near_edge; });
    f.stub(kFlushTest, [this](rt::Cpu& c) { c.regs.gpr[3] = flush_answer; });
    // These answers are constants, not real trigonometry, which keeps the expected values exact. A
    // deceleration of 10 then takes 10 x 0.5 from x and 10 x 0.75 from y.
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.25; });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.75; });
    f.stub(kFrictionMult, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 2.0; });
    // The two friction stubs store a fixed ground speed instead of reducing the old one. The tests
    // can then check the argument passed in and the floor projection of the result separately.
    f.stub(kGroundFriction, [](rt::Cpu& c) { rt::write32(c, kFighter + 0xF0, std::bit_cast<u32>(2.0f)); });
    f.stub(kShieldFriction, [](rt::Cpu& c) { rt::write32(c, kFighter + 0xF4, std::bit_cast<u32>(4.0f)); });
    f.stub(kPadrowX, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    f.stub(kPadrowY, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.0; });
    // Takes the amount in f2 from the speed in f1: 3.0 - 0.5 gives 2.5 for x, and 4.0 - 1.0 gives
    // 3.0 for y.
    f.stub(kPadrowDecel, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps0 - c.regs.fpr[2].ps0; });
    set_vec(fighter::cur_pos, 10.0f, 20.0f, 30.0f);
    set_vec(fighter::prev_pos, 10.0f, 25.0f, 30.0f);
    set_word(fighter::ground_or_air, 1);
    // Friction arguments build on these: attr_friction 0.5 times the stubbed factor 2.0 is 1.0,
    // which then scales 3.0 for knockback and 5.0 for shield knockback on the ground.
    f.set_f32(kCommon + 0x204, 10.0f);
    f.set_f32(kCommon + 0x200, 3.0f);
    f.set_f32(kCommon + 0x3E8, 10.0f);
    f.set_f32(kCommon + 0x3EC, 5.0f);
    set_field(fighter::attr_friction, 0.5f);
    // The normal has unit length (0.36 + 0.64 = 1). The direction along the floor is therefore
    // (0.8, -0.6), and a ground speed of 2.0 becomes (1.6, -1.2).
    set_field(fighter::coll_floor_normal, 0.6f);
    set_field(fighter::coll_floor_normal + 4, 0.8f);
  }
  void set_vec(u32 offset, f32 x, f32 y, f32 z) {
    set_field(offset, x);
    set_field(offset + 4, y);
    set_field(offset + 8, z);
  }
  mem::WriteLog run() {
    // r3 is both argument and result register, so it has to be loaded again before each call.
    cpu().regs.gpr[3] = kGObj;
    return f.call(kProcUpdate);
  }
  f32 wind[3] = {0.25f, 0.5f, 0.75f};
  f32 floor[3] = {100.0f, 200.0f, 300.0f};
  // With the previous y at 25, a line at 1000 is not crossed from above, so the crossing sound
  // stays quiet unless a test lowers cam_line.
  f64 bounds_line = 0.0, cam_line = 1000.0;
  u32 flush_answer = 0;
  u32 floor_moves = 1, near_edge = 0;  // the surface-speed and crowd-edge answers
};

TEST_F(Update, AirborneFrameIntegratesBlendsAndCountsDown) {
  set_word(fighter::timer_2064, 5);
  set_word(fighter::timer_2108, 1);
  // The low bit must not reach the call target: the order below expects plain kPhysics.
  set_word(fighter::cb_physics, kPhysics | 1);
  set_word(fighter::cb_update_post, kUpdatePost);
  set_field(fighter::ground_vel, 2.0f);
  set_field(fighter::ground_vel_add_a, 0.5f);
  set_field(fighter::ground_vel_add_b, 0.25f);
  set_vec(fighter::self_vel, 1.0f, 2.0f, 3.0f);
  set_vec(fighter::self_vel_delta, 0.5f, 0.5f, 0.5f);
  // The z of 9.0 is a decoy. Only x and y are blended, so the frame's z velocity has to stay 3.5.
  set_vec(fighter::vel_blend_from, 0.5f, 0.5f, 9.0f);
  // Two of four frames left gives t = 0.5: x is halfway from 0.5 to 1.5, and y halfway from 0.5 to
  // 2.5.
  set_word(fighter::vel_blend_frames, 4);
  set_word(fighter::vel_blend_left, 2);
  set_field(fighter::extra_vel_x, 1.0f);
  set_field(fighter::extra_vel_z, 2.0f);
  set_word(fighter::coll_floor_line, 7);  // in the air: no floor speed
  set_field(fighter::crowd_knockback, 3.0f);
  cam_line = 23.0;  // at or below the previous y 25, above the new y 22
  run();

  EXPECT_EQ(word(fighter::timer_2064), 4u);
  EXPECT_EQ(word(fighter::timer_2108), 0u);
  // Both additions go into the ground speed, 2.0 + 0.5 + 0.25, and are then zeroed so that they
  // count for one frame.
  EXPECT_EQ(field(fighter::ground_vel), 2.75f);
  EXPECT_EQ(field(fighter::ground_vel_add_a), 0.0f);
  EXPECT_EQ(field(fighter::ground_vel_add_b), 0.0f);
  EXPECT_EQ(field(fighter::self_vel), 1.5f);
  EXPECT_EQ(field(fighter::self_vel + 4), 2.5f);
  EXPECT_EQ(field(fighter::self_vel_delta + 8), 0.0f);
  EXPECT_EQ(word(fighter::vel_blend_left), 1u);
  EXPECT_EQ(word(fighter::vel_blend_frames), 4u);
  // Frame velocity (1.0, 1.5, 3.5) from the blend at t = 0.5, then the wind.
  EXPECT_EQ(field(fighter::cur_pos), 12.25f);
  // Each axis adds position, frame velocity, extra velocity and wind: x is 10 + 1.0 + 1.0 + 0.25,
  // y is 20 + 1.5 + 0.5, and z is 30 + 3.5 + 2.0 + 0.75.
  EXPECT_EQ(field(fighter::cur_pos + 4), 22.0f);
  EXPECT_EQ(field(fighter::cur_pos + 8), 36.25f);
  EXPECT_EQ(byte(0x2225) & 0x80, 0x80);
  EXPECT_EQ(field(fighter::crowd_knockback), 0.0f);
  EXPECT_EQ(order(), (std::vector<u32>{kPreUpdate, kPhysics, kVecAdd, kVecAdd, kVecAdd, kWind, kAfterMotion,
                                       kUpdatePost, kAfterFloor, kCamY, kCamY, kPlaySfx, kCrowd, kLast}));
  const auto adds = f.calls_to(kVecAdd);
  // The indexing below needs all three, so the test stops here if one is missing. They add the
  // velocity delta, the frame velocity built on the stack, and the vector at +0x98.
  ASSERT_EQ(adds.size(), 3u);
  EXPECT_EQ(adds[0].arg(3), kFighter + 0x80);
  EXPECT_EQ(adds[0].arg(4), kFighter + 0x74);
  EXPECT_EQ(adds[0].arg(5), kFighter + 0x80);
  EXPECT_EQ(adds[0].lr, site(kProcUpdate, 16));
  EXPECT_EQ(adds[1].arg(3), kFighter + 0xB0);
  EXPECT_EQ(adds[1].arg(4), adds[1].sp + 0x40);
  EXPECT_EQ(adds[1].lr, site(kProcUpdate, 17));
  EXPECT_EQ(adds[2].arg(4), kFighter + 0x98);
  EXPECT_EQ(adds[2].lr, site(kProcUpdate, 21));
  const auto wind_call = f.calls_to(kWind)[0];
  EXPECT_EQ(wind_call.arg(3), kGObj);
  EXPECT_EQ(wind_call.arg(4), wind_call.sp + 0x4C);
  // The process opens a 144-byte frame, and the stack offsets expected in these tests are relative
  // to its bottom.
  EXPECT_EQ(wind_call.sp, testing::kStackTop - 144);
  const auto sfx = f.calls_to(kPlaySfx)[0];
  EXPECT_EQ(sfx.arg(3), kFighter);
  EXPECT_EQ(sfx.arg(4), 96u);
  EXPECT_EQ(sfx.arg(5), 127u);
  EXPECT_EQ(sfx.arg(6), 64u);
  EXPECT_EQ(sfx.lr, site(kProcUpdate, 32));
  EXPECT_EQ(f.calls_to(kCamY)[1].lr, site(kProcUpdate, 31));
  // The edge query gets the x after this frame's motion and wind, not the starting 10.0.
  EXPECT_EQ(f.calls_to(kCrowd)[0].farg(1), 12.25);
  EXPECT_EQ(f.calls_to(kCrowd)[0].lr, site(kProcUpdate, 33));
  EXPECT_EQ(f.calls_to(kPreUpdate)[0].lr, site(kProcUpdate, 0));
  EXPECT_EQ(f.calls_to(kLast)[0].lr, site(kProcUpdate, 34));
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(Update, FloorSpeedAndCrowdEdgeTakeAnyNonzeroAnswerAsYes) {
  // The answers 2 and 0x80000000 would be misread by a comparison with 1, by a test of the low bit
  // or, for the second, by a signed greater-than-zero test.
  for (const u32 answer : {0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(answer);
    f.clear_calls();
    // On a moving floor during hitlag: the speed is added only when the line moves.
    set_byte(0x2219, 0x04);
    set_word(fighter::ground_or_air, 0);
    set_word(fighter::coll_floor_line, 7);
    set_field(fighter::crowd_knockback, 0.0f);
    floor_moves = answer;
    run();
    const std::vector<u32> got = order();
    const auto at = std::find(got.begin(), got.end(), kFloorSpeed);
    ASSERT_NE(at, got.end());
    // The call right after the floor query tells the branches apart: an addition if the floor
    // moves, otherwise straight on to kAfterFloor.
    EXPECT_EQ(*(at + 1), answer != 0 ? kVecAdd : kAfterFloor);
    // In the air near the edge the crowd knockback stays; away from it, it is cleared.
    f.clear_calls();
    set_byte(0x2219, 0);
    set_word(fighter::ground_or_air, 1);
    // Set again in each round, because a round with answer 0 clears it.
    set_field(fighter::crowd_knockback, 3.0f);
    near_edge = answer;
    run();
    ASSERT_EQ(f.calls_to(kCrowd).size(), 1u);
    EXPECT_EQ(field(fighter::crowd_knockback), answer != 0 ? 3.0f : 0.0f);
  }
}

TEST_F(Update, LastBlendFrameUsesTheStartAndEndsTheBlend) {
  set_vec(fighter::self_vel, 4.0f, 8.0f, 1.0f);
  set_vec(fighter::vel_blend_from, -1.0f, -2.0f, 0.0f);
  // One frame left of one gives the start velocity full weight. x moves by -1.0 and y by -2.0,
  // while z still uses the fighter's own 1.0.
  set_word(fighter::vel_blend_frames, 1);
  set_word(fighter::vel_blend_left, 1);
  wind[0] = wind[1] = wind[2] = 0.0f;
  run();
  EXPECT_EQ(field(fighter::cur_pos), 9.0f);
  EXPECT_EQ(field(fighter::cur_pos + 4), 18.0f);
  EXPECT_EQ(field(fighter::cur_pos + 8), 31.0f);
  EXPECT_EQ(word(fighter::vel_blend_frames), 0u);
  EXPECT_EQ(word(fighter::vel_blend_left), 0u);
}

TEST_F(Update, HitlagFreezesEverythingButTheFloorAndTheChecks) {
  set_byte(0x2219, 0x04);
  set_word(fighter::ground_or_air, 0);
  set_word(fighter::coll_floor_line, 7);
  set_word(fighter::timer_2064, 5);
  set_word(fighter::cb_physics, kPhysics);
  set_vec(fighter::self_vel, 1.0f, 2.0f, 3.0f);
  set_vec(fighter::kb_vel, 3.0f, 4.0f, 0.0f);
  set_vec(fighter::cur_pos, -0.0f, 20.0f, 30.0f);
  floor[0] = 0.0f;
  floor[1] = 1.0f;
  floor[2] = 0.0f;
  bounds_line = 0.0;
  // With this bit already set, one kCamBounds call is expected, where the airborne test, starting
  // with it clear, has two kCamY calls.
  set_byte(0x2225, 0x80);
  run();
  EXPECT_EQ(word(fighter::timer_2064), 5u);
  EXPECT_EQ(field(fighter::self_vel), 1.0f);
  EXPECT_EQ(field(fighter::kb_vel), 3.0f);
  // The pre-update, the physics callback and the wind query are absent, but the floor still
  // carries the fighter: y goes from 20 to 21.
  EXPECT_EQ(order(), (std::vector<u32>{kAfterMotion, kFloorSpeed, kVecAdd, kAfterFloor, kCamBounds, kLast}));
  const auto floor_call = f.calls_to(kFloorSpeed)[0];
  EXPECT_EQ(floor_call.arg(3), 7u);
  EXPECT_EQ(floor_call.arg(4), kFighter + 0xB0);
  EXPECT_EQ(floor_call.arg(5), floor_call.sp + 0x24);
  EXPECT_EQ(floor_call.lr, site(kProcUpdate, 25));
  EXPECT_EQ(f.calls_to(kVecAdd)[0].lr, site(kProcUpdate, 26));
  EXPECT_EQ(f.calls_to(kAfterMotion)[0].lr, site(kProcUpdate, 23));
  // Adding the zero wind turns -0.0 into +0.0.
  EXPECT_EQ(word(fighter::cur_pos), 0u);
  EXPECT_EQ(field(fighter::cur_pos + 4), 21.0f);
  // The bounds line 0.0 is not at or above the previous y: still below.
  EXPECT_EQ(byte(0x2225), 0x80);
  // The airborne test shows this stack slot as the wind vector. No wind is queried in hitlag, so
  // it has to be zeroed before it is added to the position.
  EXPECT_EQ(rt::read32(cpu(), floor_call.sp + 0x4C), 0u);
  EXPECT_EQ(rt::read32(cpu(), floor_call.sp + 0x54), 0u);
}

TEST_F(Update, SleepingFighterStoresOnlyTheBackChain) {
  set_byte(0x221F, 0x10);
  set_word(fighter::timer_2064, 5);
  const auto log = run();
  EXPECT_TRUE(f.calls().empty());
  const auto texts = testing::store_texts(log);
  ASSERT_EQ(texts.size(), 1u);
  // The one store is the caller's stack pointer, written at the new frame's bottom: 0x81700000 -
  // 0x90 = 0x816FFF70, the same 144 bytes as in a full run.
  EXPECT_EQ(texts[0], "816FFF70: 81700000");
}

TEST_F(Update, PendingDeltaRoutesTheMotionAndFlushes) {
  struct Case {
    const char* what;
    u8 f2222, f2210, f594;
    u32 flush_answer;
    bool flushed, asked;
  };
  // Bit 0x02 of +0x2222 collects motion in the pending delta, and 0x01 overrides it. Bit 0x20 of
  // +0x2210 flushes without asking; otherwise kFlushTest is asked, and either its answer or bit
  // 0x01 of +0x594 causes the flush.
  const Case cases[] = {
      {"bypass", 0x03, 0x20, 0, 0, false, false},
      {"flush once", 0x02, 0x20, 0, 0, true, false},
      {"animation asks", 0x02, 0, 0, 1, true, true},
      {"anim flag", 0x02, 0, 0x01, 0, true, true},
      {"kept", 0x02, 0, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_vec(fighter::cur_pos, 10.0f, 20.0f, 30.0f);
    set_vec(fighter::self_vel, 1.0f, 2.0f, 3.0f);
    set_vec(fighter::pending_pos_delta, 0.5f, 0.5f, 0.5f);
    set_byte(0x2222, c.f2222);
    set_byte(0x2210, c.f2210);
    set_byte(0x594, c.f594);
    flush_answer = c.flush_answer;
    wind[0] = wind[1] = wind[2] = 0.0f;
    const size_t before = f.calls_to(kFlushTest).size();
    run();
    EXPECT_EQ(f.calls_to(kFlushTest).size() - before, c.asked ? 1u : 0u);
    const bool direct = c.f2222 & 0x01;
    // Direct motion gives 10 + 1.0. A flush adds the pending 0.5 as well, giving 11.5, and without
    // one x stays at 10 while the pending x grows to 1.5.
    const f32 want_x = direct ? 11.0f : c.flushed ? 11.5f : 10.0f;
    EXPECT_EQ(field(fighter::cur_pos), want_x);
    EXPECT_EQ(field(fighter::pending_pos_delta), direct ? 0.5f : c.flushed ? 0.0f : 1.5f);
    EXPECT_EQ(field(fighter::pending_pos_delta + 8), direct ? 0.5f : c.flushed ? 0.0f : 3.5f);
    // The flush request is used up on the pending path but left alone by the bypass.
    EXPECT_EQ(byte(0x2210), direct ? 0x20 : 0);
  }
}

TEST_F(Update, NaNPositionIsReportedAtAHighDebugLevel) {
  // The limit lies between these levels. Level 2 has to come first and stay silent, because the
  // checks at level 3 expect exactly one report in the whole record.
  for (const i32 level : {2, 3}) {
    SCOPED_TRACE(level);
    set_vec(fighter::cur_pos, 1.0f, std::bit_cast<f32>(0x7FC00001u), 3.0f);
    wind[0] = wind[1] = wind[2] = 0.0f;
    f.set_u32(kDbLevel, u32(level));
    const size_t before = f.calls_to(kAssert).size();
    run();
    const auto reports = f.calls_to(kOSReport);
    EXPECT_EQ(f.calls_to(kAssert).size() - before, level > 2 ? 1u : 0u);
    if (level <= 2) continue;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x803C05ACu);
    EXPECT_EQ(reports[0].farg(1), 1.0);
    EXPECT_TRUE(reports[0].float_args());
    EXPECT_EQ(reports[0].lr, site(kProcUpdate, 35));
    const auto a = f.calls_to(kAssert).back();
    EXPECT_EQ(a.arg(3), 0x803C057Cu);
    EXPECT_EQ(a.arg(4), 2517u);
    EXPECT_EQ(a.arg(5), 0x804D3A10u);
    EXPECT_EQ(a.lr, site(kProcUpdate, 36));
    // x classified and stored, y classified NaN, z never stored.
    EXPECT_EQ(rt::read32(cpu(), a.sp + 0x08), 0x3F800000u);
    // The NaN's low bit shows that the y was copied unchanged, not replaced by a default NaN.
    EXPECT_EQ(rt::read32(cpu(), a.sp + 0x10), 0x7FC00001u);
  }
}

// ---- knockback decay -------------------------------------------------------------------

TEST_F(Update, KnockbackDecay) {
  struct Case {
    const char* what;
    u32 air;
    u8 f2228;
    f32 x, y, g;
    f32 want_x, want_y, want_g;
    std::vector<u32> want_calls;
  };
  // A negative zero counts as standing still. A speed of 5 from (3, 4) is below the deceleration
  // of 10, so all is cleared without kCos or kSin; a speed of 50 from (30, 40) is slowed instead.
  // The last row sets the pad-row bit on the ground, where it must have no effect.
  const Case cases[] = {
      {"still: nothing", 1, 0, 0.0f, -0.0f, 7.0f, 0.0f, -0.0f, 7.0f, {}},
      {"air, slower than the deceleration", 1, 0, 3.0f, 4.0f, 7.0f, 0.0f, 0.0f, 0.0f, {kAtan2}},
      {"air, decelerates along its angle", 1, 0, 30.0f, 40.0f, 7.0f, 25.0f, 32.5f, 0.0f, {kAtan2, kCos, kSin}},
      {"air under the pad-row rule", 1, 0x20, 3.0f, 4.0f, 7.0f, 2.5f, 3.0f, 0.0f,
       {kPadrowX, kPadrowDecel, kPadrowY, kPadrowDecel}},
      {"ground from -0.0", 0, 0x20, 3.0f, 4.0f, -0.0f, 1.6f, -1.2f, 2.0f, {kFrictionMult, kGroundFriction}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_word(fighter::ground_or_air, c.air);
    set_byte(0x2228, c.f2228);
    set_vec(fighter::kb_vel, c.x, c.y, 0.0f);
    set_field(fighter::ground_kb_vel, c.g);
    // Without shield knockback, its own decay cannot add kAtan2 or friction calls to the ones
    // compared here.
    set_vec(fighter::shield_kb_vel, 0.0f, 0.0f, 0.0f);
    const size_t before = f.calls().size();
    run();
    EXPECT_EQ(field(fighter::kb_vel), c.want_x);
    EXPECT_EQ(field(fighter::kb_vel + 4), c.want_y);
    // Compared as bits, since a float comparison would take -0.0 and +0.0 as equal.
    EXPECT_EQ(word(fighter::ground_kb_vel), std::bit_cast<u32>(c.want_g));
    // Besides the wanted calls, the filter keeps the entry call of each decay branch, so a wrong
    // branch shows up as an extra entry.
    std::vector<u32> got;
    for (size_t i = before; i < f.calls().size(); ++i) {
      const u32 t = f.calls()[i].target;
      if (std::find(c.want_calls.begin(), c.want_calls.end(), t) != c.want_calls.end() || t == kAtan2 ||
          t == kPadrowX || t == kFrictionMult || t == kShieldFriction)
        got.push_back(t);
    }
    EXPECT_EQ(got, c.want_calls);
    if (c.air && !c.f2228 && c.x != 0.0f) {
      const auto at = f.calls_to(kAtan2).back();
      // The arguments go in as y, then x.
      EXPECT_EQ(at.farg(1), f64(c.y));
      EXPECT_EQ(at.farg(2), f64(c.x));
      EXPECT_EQ(at.lr, site(kProcUpdate, 6));
    }
    if (!c.air) {
      const auto fr = f.calls_to(kGroundFriction).back();
      EXPECT_EQ(fr.arg(3), kFighter);
      EXPECT_EQ(fr.farg(1), 3.0);  // 3.0 x (0.5 x 2.0)
      EXPECT_EQ(fr.lr, site(kProcUpdate, 10));
    }
    if (c.f2228 && c.air) {
      const auto d = f.calls_to(kPadrowDecel);
      // The last two deceleration calls belong to this run, first for x and then for y.
      EXPECT_EQ(d[d.size() - 2].lr, site(kProcUpdate, 3));
      EXPECT_EQ(d.back().lr, site(kProcUpdate, 5));
      EXPECT_EQ(d.back().farg(2), 1.0);
    }
  }
}

TEST_F(Update, ShieldKnockbackDecay) {
  // Slower than its deceleration in the air: +0x90, +0x98 and the floor speed
  // are cleared, +0x9C keeps its value.
  set_vec(fighter::shield_kb_vel, 1.0f, 1.0f, 0.0f);
  set_field(fighter::ground_shield_kb_vel, 5.0f);
  const auto texts = testing::store_texts(run());
  // A store that is not found yields texts.size(). The three comparisons below chain up to that
  // size, so they prove that each store exists as well as their order.
  const auto at = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) - texts.begin(); };
  const auto y = at("80800090: 00000000"), x = at("80800098: 00000000"), g = at("808000F4: 00000000");
  EXPECT_LT(y, x);
  EXPECT_LT(x, g);
  EXPECT_LT(g, std::ptrdiff_t(texts.size()));
  EXPECT_EQ(field(fighter::shield_kb_vel + 4), 1.0f);
  // The plain knockback is zero, so the first kAtan2 call already comes from the shield branch.
  EXPECT_EQ(f.calls_to(kAtan2).at(0).lr, site(kProcUpdate, 11));

  // On the ground: its own friction with the shield factor, along the floor.
  set_word(fighter::ground_or_air, 0);
  set_vec(fighter::shield_kb_vel, 8.0f, 0.0f, 0.0f);
  set_field(fighter::ground_shield_kb_vel, 0.0f);
  set_byte(0x2228, 0x20);
  run();
  const auto fr = f.calls_to(kShieldFriction).at(0);
  EXPECT_EQ(fr.farg(1), 5.0);  // 5.0 x (0.5 x 2.0)
  EXPECT_EQ(fr.lr, site(kProcUpdate, 15));
  // The stub leaves a ground speed of 4.0, and the floor direction (0.8, -0.6) turns it into about
  // (3.2, -2.4).
  EXPECT_EQ(field(fighter::shield_kb_vel), single(0.8f * 4.0f));
  EXPECT_EQ(field(fighter::shield_kb_vel + 4), single(-0.6f * 4.0f));
  EXPECT_TRUE(f.calls_to(kPadrowX).empty());
}

}  // namespace
}  // namespace korv::game::sub24
