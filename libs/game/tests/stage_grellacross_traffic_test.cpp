// The race-track stage's car traffic on the port fixture: the start state,
// the race-order sort (its stable compares and the entry before the order),
// the blocked, near and steering flags of the pair pass with their limits,
// the leader and trailer flags, and the controller's coasting, driving,
// braking, dodging, steering and speed limit.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grellacross_traffic {
namespace {

using testing::PortFixture;

constexpr u32 kStartState = 0x801F0F4C, kController = 0x801F106C, kTraffic = 0x801F1328, kRandi = 0x80380580;
// The order table ends where the cars begin: 0x8049F440 plus 30 words of 4 bytes is 0x8049F4B8, so
// an index one past the order would land in car 0.
constexpr u32 kParamPtr = 0x804D69D0, kCars = 0x8049F4B8, kOrder = 0x8049F440, kStartTable = 0x803E3B7C;
constexpr u32 kParam = 0x80700000;

// A car record is 44 bytes. The tests use progress at 0, track parameter at 4, speed at 8, lane at
// 0x0C, position from 0x14, flags at 0x20 and the state byte at 0x22.
u32 car(u32 i) { return kCars + 44 * i; }
// These helpers round to single at the end, because the tables below compare for exact equality
// and one bit of difference would fail a case.
f32 fadds(f32 a, f32 b) { return f32(f64(a) + f64(b)); }
f32 fsubs(f32 a, f32 b) { return f32(f64(a) - f64(b)); }
f32 fmuls(f32 a, f32 b) { return f32(f64(a) * f64(b)); }

struct EllacrossTraffic : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  EllacrossTraffic() {
    f.register_unit("vantor/gr/grellacross");
    f.set_u32(kParamPtr, kParam);
    f.set_f32(kParam + 0x34, 0.004f);  // middle top speed
    f.set_f32(kParam + 0x38, 0.006f);  // leaders
    f.set_f32(kParam + 0x3C, 0.003f);  // trailers
    // Acceleration, steering, re-centring and braking steps. ControllerTable repeats these four
    // literals, so both places must change together.
    f.set_f32(kParam + 0x40, 0.0005f);
    f.set_f32(kParam + 0x44, 0.07f);
    f.set_f32(kParam + 0x48, 0.05f);
    f.set_f32(kParam + 0x4C, 0.00075f);
  }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }
  u16 flags(u32 c) { return rt::read16(cpu, car(c) + 0x20); }
};

TEST_F(EllacrossTraffic, StartStateCorrectsOnceAndClearsTheRest) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  // A lap is added or taken off at most once, so 2.5 becomes 1.5 rather than 0.5, and -1.5 becomes
  // -0.5. Exactly 1.0 stays. NaN passes through, which is why the loop compares bits.
  const f32 starts[] = {1.5f, -0.25f, 2.5f, 1.0f, 0.0f, kNaN, -1.5f, 0.3f};
  const f32 expect[] = {0.5f, 0.75f, 1.5f, 1.0f, 0.0f, kNaN, -0.5f, 0.3f};
  for (u32 i = 0; i < 30; ++i) {
    f.set_f32(kStartTable + 8 * i, starts[i % 8]);
    f.set_u32(kStartTable + 8 * i + 4, 0x80000000u | i);  // a lane copied bit for bit
    // Filling the record with ones makes untouched bytes visible: the word at 0x14 must stay
    // 0xFFFFFFFF, and the state byte must drop from 0xFF to 0x3F, losing just its top two bits.
    for (u32 k = 0; k < 44; k += 4) f.set_u32(car(i) + k, 0xFFFFFFFF);
    f.set_u32(kOrder + 4 * i, 77);
  }
  cpu.regs.gpr[3] = 0x80705000;
  const mem::WriteLog log = f.call(kStartState);
  for (u32 i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    const u32 e = std::bit_cast<u32>(expect[i % 8]);
    EXPECT_EQ(rt::read32(cpu, car(i)), e);
    EXPECT_EQ(rt::read32(cpu, car(i) + 4), e);
    EXPECT_EQ(rt::read32(cpu, car(i) + 0x0C), 0x80000000u | i);
    EXPECT_EQ(rt::read32(cpu, car(i) + 0x08), 0u);
    EXPECT_EQ(rt::read32(cpu, car(i) + 0x10), 0u);
    EXPECT_EQ(flags(i), 0u);
    EXPECT_EQ(rt::read8(cpu, car(i) + 0x22), 0x3F);
    EXPECT_EQ(rt::read8(cpu, car(i) + 0x23), 0xFF);
    EXPECT_EQ(rt::read32(cpu, car(i) + 0x24), 0u);
    EXPECT_EQ(rt::read32(cpu, car(i) + 0x28), 0u);
    EXPECT_EQ(rt::read32(cpu, car(i) + 0x14), 0xFFFFFFFFu);
    EXPECT_EQ(rt::read32(cpu, kOrder + 4 * i), i);
  }
  // The order of the first car's stores.
  std::vector<u32> order;
  for (const auto& w : log)
    if (w.addr >= car(0) && w.addr < car(1)) order.push_back(w.addr - car(0));
  EXPECT_EQ(order, (std::vector<u32>{0x00, 0x04, 0x0C, 0x08, 0x10, 0x20, 0x22, 0x22, 0x24, 0x28}));
}

// A field of cars with distinct progress and track parameters far apart.
struct EllacrossTrafficPass : EllacrossTraffic {
  // Filled by the controller stub: the car indices in the order they arrive in r3, and the flags
  // each car has at that moment.
  std::vector<u32> controlled;
  std::vector<u16> flags_seen;
  EllacrossTrafficPass() {
    plant_calls(f, kTraffic, {kController});
    f.stub(kController, [this](rt::Cpu& c) {
      controlled.push_back(c.regs.gpr[3]);
      flags_seen.push_back(rt::read16(c, car(c.regs.gpr[3]) + 0x20));
    });
    // A neutral field. Progress falls by 1 per car, so the planted order is already sorted. Track
    // parameters lie 0.02 apart, ten times the 0.002 gap limit, and cars stand 1000 apart against
    // a near limit of 30. Flags start at 0xFFC0 so that stale bits would show.
    for (u32 i = 0; i < 30; ++i) {
      f.set_u32(kOrder + 4 * i, i);
      f.set_f32(car(i), 100.0f - f32(i));
      f.set_f32(car(i) + 4, 0.9f - 0.02f * f32(i));
      f.set_f32(car(i) + 0x0C, 0.5f);
      f.set_f32(car(i) + 0x14, 1000.0f * f32(i));
      f.set_u16(car(i) + 0x20, 0xFFC0);
      f.set_u8(car(i) + 0x22, 0x40);
    }
    // The sort can read the word before the order as a car index, so it must hold one. Car 0 has
    // the greatest progress here, so nothing is exchanged with it.
    f.set_u32(kOrder - 4, 0);
  }
  // Clears the recorders so that a test may run the pass again. The order in guest memory survives
  // between runs, so a test that has shuffled it must plant it again.
  void run() {
    controlled.clear();
    flags_seen.clear();
    f.call(kTraffic);
  }
};

TEST_F(EllacrossTrafficPass, LeadersTrailersAndTheControllerForEveryCar) {
  run();
  std::vector<u32> all;
  for (u32 c = 0; c < 30; ++c) all.push_back(c);
  EXPECT_EQ(controlled, all);
  for (u32 c = 0; c < 30; ++c) EXPECT_EQ(flags_seen[c], c < 5 ? 0x10 : c >= 25 ? 0x20 : 0) << c;
}

TEST_F(EllacrossTrafficPass, SortIsStableAndReachesTheEntryBeforeTheOrder) {
  // Car 7 and car 8 change places; cars 10 and 11 tie and keep theirs.
  f.set_f32(car(8), 93.5f);
  f.set_f32(car(11), 90.0f);
  f.set_f32(car(10), 90.0f);
  run();
  EXPECT_EQ(rt::read32(cpu, kOrder + 4 * 7), 8u);
  EXPECT_EQ(rt::read32(cpu, kOrder + 4 * 8), 7u);
  EXPECT_EQ(rt::read32(cpu, kOrder + 4 * 10), 10u);
  EXPECT_EQ(rt::read32(cpu, kOrder + 4 * 11), 11u);
  EXPECT_EQ(rt::read32(cpu, kOrder - 4), 0u);

  // Car 5 ahead of all: it moves up to entry 0, is compared with the word
  // before the order (car 0) and exchanged with it.
  for (u32 i = 0; i < 30; ++i) f.set_u32(kOrder + 4 * i, i);
  f.set_f32(car(8), 92.0f);
  // Car 5 climbs entry by entry, giving 5, 0, 1, 2, 3, 4, 6. The exchange with the word before
  // then leaves 0, 0, 1, 2, 3, 4, 6 in the order.
  f.set_f32(car(5), 500.0f);
  run();
  EXPECT_EQ(rt::read32(cpu, kOrder), 0u);
  EXPECT_EQ(rt::read32(cpu, kOrder + 4), 0u);
  for (u32 i = 2; i <= 5; ++i) EXPECT_EQ(rt::read32(cpu, kOrder + 4 * i), i - 1) << i;
  EXPECT_EQ(rt::read32(cpu, kOrder + 4 * 6), 6u);
  EXPECT_EQ(rt::read32(cpu, kOrder - 4), 5u);
}

TEST_F(EllacrossTrafficPass, GapLimit) {
  // 0x3B03126F is the single nearest to 0.002. That gap does not block and the next value below it
  // does, so the compare is strict.
  const struct {
    u32 gap_bits;
    bool blocked;
  } cases[] = {{0x3B03126F, false}, {0x3B03126E, true}, {0x3A000000, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.gap_bits);
    f.set_u32(car(12) + 4, k.gap_bits);
    // With car 13 at zero the gap equals the planted bits, with no rounding from the subtraction.
    // The flag goes to the follower, 13, not to 12 in front.
    f.set_f32(car(13) + 4, 0.0f);
    f.set_f32(car(14) + 4, -0.5f);
    run();
    EXPECT_EQ(flags_seen[13] & 1, k.blocked ? 1 : 0);
    EXPECT_EQ(flags_seen[12] & 1, 0);
    EXPECT_EQ(flags_seen[13] & 0x08, 0);  // 1000 apart
  }
}

// Equal parameters do not count as the front car being ahead, so the gap is taken across the lap
// as 1 + 0, far above the limit.
TEST_F(EllacrossTrafficPass, SameParameterIsALapApart) {
  f.set_f32(car(13) + 4, 0.9f - 0.02f * 12.0f);
  f.set_f32(car(12) + 4, 0.9f - 0.02f * 12.0f);
  run();
  EXPECT_EQ(flags_seen[13] & 1, 0);
}

TEST_F(EllacrossTrafficPass, NearPairsSteerApart) {
  // Car 20 leads by 0.0001, so car 21 has 0x01 in each row. Near cars get 0x08, and the one on the
  // greater lane gets 0x04 and the other 0x02, which parts them. On equal lanes the front car
  // takes 0x02 and the follower 0x04.
  const struct {
    const char* what;
    f32 dx, dy, dz, lane_a, lane_b;
    u16 a, b;
  } cases[] = {
      {"equal lanes", 10.0f, 10.0f, 10.0f, 0.5f, 0.5f, 0x08 | 0x02, 0x01 | 0x08 | 0x04},
      {"ahead on the greater lane", 0.0f, 29.9f, 0.0f, 0.6f, 0.4f, 0x08 | 0x04, 0x01 | 0x08 | 0x02},
      {"ahead on the lesser lane", 0.0f, 0.0f, -29.9f, 0.2f, 0.4f, 0x08 | 0x02, 0x01 | 0x08 | 0x04},
      {"exactly 30 apart", 30.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0, 0x01},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(car(20) + 4, 0.5001f);
    f.set_f32(car(21) + 4, 0.5f);
    for (u32 c : {20u, 21u}) {
      f.set_f32(car(c) + 0x14, 50.0f);
      f.set_f32(car(c) + 0x18, 60.0f);
      f.set_f32(car(c) + 0x1C, 70.0f);
    }
    f.set_f32(car(21) + 0x14, 50.0f - k.dx);
    f.set_f32(car(21) + 0x18, 60.0f - k.dy);
    f.set_f32(car(21) + 0x1C, 70.0f - k.dz);
    f.set_f32(car(20) + 0x0C, k.lane_a);
    f.set_f32(car(21) + 0x0C, k.lane_b);
    run();
    EXPECT_EQ(flags_seen[20], k.a);
    EXPECT_EQ(flags_seen[21], k.b);
  }
}

TEST_F(EllacrossTrafficPass, WreckedCarsAreSkippedAndOneCarBlocksSeveral) {
  // Entries 3, 4 and 5 within the gap of entry 2; entry 4 wrecked.
  f.set_f32(car(2) + 4, 0.4f);
  f.set_f32(car(3) + 4, 0.3995f);
  f.set_f32(car(4) + 4, 0.399f);
  // The gaps to car 2 are 0.0005, 0.001 and 0.0015. The wrecked car 4 takes no flag itself, and it
  // does not keep car 5 behind it from getting one.
  f.set_f32(car(5) + 4, 0.3985f);
  f.set_u8(car(4) + 0x22, 0x80);
  run();
  EXPECT_EQ(flags_seen[3] & 1, 1);
  EXPECT_EQ(flags_seen[4] & 1, 0);
  EXPECT_EQ(flags_seen[5] & 1, 1);
  // A wrecked car blocks no one.
  f.set_u8(car(4) + 0x22, 0x00);
  f.set_u8(car(2) + 0x22, 0xC0);
  f.set_f32(car(4) + 4, 0.38f);
  run();
  EXPECT_EQ(flags_seen[3] & 1, 0);
}

// The pairs wrap round: entry 29 is the front car and entry 0 its follower. The second set-up
// gives a gap of 0.0006, under the limit.
TEST_F(EllacrossTrafficPass, TheLastEntryComparesWithTheFirst) {
  f.set_f32(car(29) + 4, 0.999f);
  f.set_f32(car(0) + 4, 0.0005f);
  run();
  EXPECT_EQ(flags_seen[0] & 1, 0);  // t(A) > t(B): the gap is 0.9985
  f.set_f32(car(29) + 4, 0.0001f);
  f.set_f32(car(0) + 4, 0.9995f);
  run();
  EXPECT_EQ(flags_seen[0] & 1, 1);  // across the lap: 1 + (0.0001 - 0.9995)
}

struct ControllerCase {
  const char* what;
  u16 flags;
  u8 state;
  f32 t, speed, lane;
  u32 randi;
  f32 speed_after, lane_after;
};

TEST_F(EllacrossTraffic, ControllerTable) {
  const f32 acc = 0.0005f, steer = 0.07f, centre = 0.05f, brake = 0.00075f;
  // State bit 0x80 means coasting: speed decays by 0.95 outside the window and is held inside it.
  // Otherwise the car gains speed up to the top its flags choose, with 0x10 winning over 0x20, and
  // its lane drifts towards the middle. Blocked and near cars brake and steer, held within 0 and
  // 1, while a dodge is held within 0.1 and 0.9: 0.88 + 0.07 is cut to 0.9.
  const ControllerCase cases[] = {
      {"coasting in the window from 0", 0, 0x80, 0.85f, 0.0f, 0.5f, 9, 0.001f, 0.5f},
      {"coasting in the window keeps", 0x0F, 0x80, 0.85f, 0.5f, 0.5f, 9, 0.5f, 0.5f},
      {"window bound is outside", 0, 0x80, 0.827f, 0.5f, 0.5f, 9, fmuls(0.5f, 0.95f), 0.5f},
      {"decay outside", 0, 0xC0, 0.2f, 0.5f, 0.5f, 9, 0.4749999940395355224609375f, 0.5f},
      {"decay to a stop", 0, 0x80, 0.95f, 0.00001f, 0.5f, 9, 0.0f, 0.5f},
      {"drive and re-centre down", 0, 0, 0.5f, 0.001f, 0.9f, 9, fadds(0.001f, acc), fsubs(0.9f, centre)},
      {"drive and re-centre up", 0, 0, 0.5f, 0.001f, 0.1f, 9, fadds(0.001f, acc), fadds(0.1f, centre)},
      {"drive in the band", 0, 0, 0.5f, 0.001f, 0.74f, 9, fadds(0.001f, acc), 0.74f},
      {"drive to the middle top", 0, 0, 0.5f, 0.0039f, 0.5f, 9, 0.004f, 0.5f},
      {"leader top", 0x30, 0, 0.5f, 0.0059f, 0.5f, 9, 0.006f, 0.5f},
      {"trailer top", 0x20, 0, 0.5f, 0.0029f, 0.5f, 9, 0.003f, 0.5f},
      {"negative speed", 0, 0, 0.5f, -0.01f, 0.5f, 9, 0.0f, 0.5f},
      {"blocked and near brakes and steers up", 0x0D, 0, 0.5f, 0.002f, 0.95f, 9, fsubs(0.002f, brake), 1.0f},
      {"blocked and near steers down", 0x09, 0, 0.5f, 0.002f, 0.05f, 9, fsubs(0.002f, brake), 0.0f},
      {"dodge up is cut", 0x05, 0, 0.5f, 0.002f, 0.88f, 1, 0.002f, 0.89999997615814208984375f},
      {"dodge down is cut", 0x01, 0, 0.5f, 0.002f, 0.12f, 2, 0.002f, 0.100000001490116119384765625f},
      {"dodge up", 0x05, 0, 0.5f, 0.002f, 0.5f, 2, 0.002f, fadds(0.5f, steer)},
      {"reaction brake", 0x01, 0, 0.5f, 0.002f, 0.5f, 0, fsubs(0.002f, brake), 0.5f},
      {"reaction none", 0x01, 0, 0.5f, 0.002f, 0.5f, 3, 0.002f, 0.5f},
      {"near, not blocked", 0x08, 0, 0.5f, 0.001f, 0.9f, 9, fadds(0.001f, acc), fsubs(fsubs(0.9f, centre), steer)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    const u32 r = c.randi;
    f.stub(kRandi, [r](rt::Cpu& cpu) { cpu.regs.gpr[3] = r; });
    plant_calls(f, kController, {kRandi});
    f.set_u16(car(17) + 0x20, c.flags);
    f.set_u8(car(17) + 0x22, c.state);
    f.set_f32(car(17) + 4, c.t);
    f.set_f32(car(17) + 8, c.speed);
    f.set_f32(car(17) + 0x0C, c.lane);
    cpu.regs.gpr[3] = 17;
    f.call(kController);
    EXPECT_EQ(single(car(17) + 8), c.speed_after);
    EXPECT_EQ(single(car(17) + 0x0C), c.lane_after);
    // A draw happens just when a driving car is blocked but not near. It asks for one of four: 0
    // brakes, 1 and 2 dodge, 3 does nothing. The 9 in the other rows is outside that range.
    const bool draws = (c.flags & 0x09) == 0x01 && !(c.state & 0x80);
    EXPECT_EQ(f.calls_to(kRandi).size(), draws ? 1u : 0u);
    if (draws) {
      EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 4u);
    }
  }
}

// The speed reaches 0.0015, is above the top and becomes -0.002. The floor at zero, seen in the
// negative speed row, does not apply after the cap.
TEST_F(EllacrossTraffic, TopSpeedBelowZeroStillCaps) {
  f.set_f32(kParam + 0x34, -0.002f);
  f.set_u16(car(4) + 0x20, 0);
  f.set_u8(car(4) + 0x22, 0);
  f.set_f32(car(4) + 8, 0.001f);
  f.set_f32(car(4) + 0x0C, 0.5f);
  cpu.regs.gpr[3] = 4;
  f.call(kController);
  EXPECT_EQ(single(car(4) + 8), -0.002f);
}

}  // namespace
}  // namespace korv::game::stage_grellacross_traffic
