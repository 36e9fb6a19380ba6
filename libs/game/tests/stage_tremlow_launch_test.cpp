// The race-track cars' launch control on the port fixture: the pool's fix
// either way, the countdown and its hurry, the marked car and the cars sent
// back, the launch's car, direction and walk, the re-armed countdown, the
// return address of every call and the callee-saved registers.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_launch_test {
namespace stage_tremlow_launch_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

// Seeds guest memory with a stage object, four car records, a pool of thirty bytes and a parameter
// block, runs the routine at kLaunch once per case, and compares the memory and the recorded calls
// with literal expectations. The fixture's constructor lays down a quiet baseline in which no car
// is marked or launched, and a test overrides just the parts it studies. Random answers come from
// a queue and the launch call is a stub, so a case decides which way the routine goes. The last
// test leaves that launch routine unstubbed and checks how its answer reaches the countdown.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kParams = 0x80640000, kPool = 0x80660100;
constexpr u32 kParamGlobal = 0x804D69C8;
constexpr u32 kLaunch = 0x801ECB50;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Car records are 64 bytes long and start 0xD4 into the ground block, so car(2) is 0x80610000 +
// 0xD4 + 0x80 = 0x80610154.
constexpr u32 car(u32 k) { return kGround + 0xD4 + 64 * k; }

// GoogleTest builds a new fixture for each test, so memory, stubs and the draw queue start afresh
// there. Within a test that loops over cases they carry over, which is why the loops reset the
// inputs they depend on and clear the recorded calls before counting them.
struct TremlowLaunch : ::testing::Test {
  testing::PortFixture f;
  // The stub holds its own copy of this pointer, so tests assign through *draws. Pointing draws at
  // a new vector would leave the stub reading the old one.
  std::shared_ptr<std::vector<u32>> draws = std::make_shared<std::vector<u32>>();
  // Read when the stub runs, so a test may change it between runs; 0 stands for a refused launch.
  u32 entered = 1;

  TremlowLaunch() {
    f.register_unit("vantor/gr/grtremlow");
    // Hands out the queued values from the front and answers 0 once they run out. The requested
    // bound is not applied to them, which lets a case return a value past the last candidate.
    f.stub(at::TUL_Randi, [d = draws](rt::Cpu& c) {
      c.regs.gpr[3] = d->empty() ? 0 : d->front();
      if (!d->empty()) d->erase(d->begin());
    });
    f.stub(at::grTremlow_801EE398, [this](rt::Cpu& c) { c.regs.gpr[3] = entered; });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0xCC, kPool);
    f.set_u32(kParamGlobal, kParams);
    f.set_f32(0x804DB3A0, 1000.0f);  // initial best
    f.set_f32(0x804DB2F4, 0.0f);     // below it a position is negated
    f.set_f32(0x804DB384, 4.0f);     // magnitudes not above it stop the marking
    // With equal bounds the new countdown is 30 without a draw, so the draws seen in the other
    // tests belong to the pool, the direction or the pick.
    f.set_u32(kParams + 0x10, 30);
    f.set_u32(kParams + 0x14, 30);
    // Thirty bytes of 1 are neither free (0) nor released (2), so the pool step finds nothing to
    // change and draws nothing.
    pool({});
    cars({1, 1, 1, 1}, {0, 0, 0, 0});
    countdown(100);
  }
  // Rewrites all thirty bytes, so nothing survives from an earlier case: pool({0, 2}) gives one
  // free entry, one released entry and 28 bytes of 1.
  void pool(const std::vector<u8>& first, u8 rest = 1) {
    for (u32 n = 0; n < 30; ++n) f.set_u8(kPool + n, n < first.size() ? first[n] : rest);
  }
  // states with bits 1 and 0 of each byte set, to show they are kept
  void cars(std::vector<u32> states, std::vector<f32> xs) {
    for (u32 k = 0; k < 4; ++k) {
      // The state fills the upper six bits of the byte: state 4 is stored as 4 << 2 | 3 = 0x13,
      // and 63 is the largest that fits.
      f.set_u8(car(k), u8(states[k] << 2 | 0x3));
      f.set_f32(car(k) + 0x0C, xs[k]);
    }
  }
  void countdown(i16 v) { f.set_u16(kGround + 0xD0, u16(v)); }
  // The halfword is read back as signed, so a stored 0xFFFF compares as -1.
  i16 countdown() { return i16(rt::read16(f.cpu(), kGround + 0xD0)); }
  u32 state(u32 k) { return rt::read8(f.cpu(), car(k)) >> 2; }
  u8 low_bits(u32 k) { return rt::read8(f.cpu(), car(k)) & 3; }
  std::vector<u8> pool_now() {
    std::vector<u8> out;
    for (u32 n = 0; n < 30; ++n) out.push_back(rt::read8(f.cpu(), kPool + n));
    return out;
  }
  mem::WriteLog run() {
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(kLaunch);
  }
  // Lists the bounds asked for, in call order. For the pool and the pick the bound is the number
  // of candidates, so it also shows what the routine counted.
  std::vector<u32> randi_args() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(at::TUL_Randi)) out.push_back(c.arg(3));
    return out;
  }
  // The link register at a call tells which call site made it, so two draws with the same bound
  // can still be told apart.
  std::vector<u32> randi_returns() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(at::TUL_Randi)) out.push_back(c.lr);
    return out;
  }
};

// With no byte at 0, one of the bytes at 2 is drawn and set to 0; with all at 0, one becomes 2. In
// the second case the 2s stand at entries 3, 7 and 9, so the bound is 3 and draw 1 selects entry
// 7. The countdown starts at 100 and loses one in each of the four runs, so no launch adds draws
// of its own.
TEST_F(TremlowLaunch, PoolKeepsAFreeAndAReleasedEntry) {
  struct Case {
    std::string what;
    std::vector<u8> before;
    u8 rest;
    std::vector<u32> draws;
    std::vector<u32> asked, returns;
    // Left empty when the pool must come out as it went in.
    std::vector<u8> after;
  };
  std::vector<u8> all_free(30, 0), sixth_released(30, 0);
  sixth_released[5] = 2;
  std::vector<u8> twos = {1, 1, 1, 2, 1, 3, 1, 2, 1, 2}, second_freed = twos;
  second_freed[7] = 0;
  std::vector<u8> mixed = {0, 2, 1, 3};
  // 3, 1 and 0x80 count as neither free nor released, so there is no candidate and no draw.
  std::vector<u8> none = {3, 1, 0x80};
  const std::vector<Case> cases = {
      {"all free: one becomes released", all_free, 0, {5}, {30}, {0x801ECEA0}, sixth_released},
      {"none free: the second released freed", twos, 1, {1}, {3}, {0x801ECC8C}, second_freed},
      {"none free, none released", none, 1, {}, {}, {}, {}},
      {"both kinds: nothing", mixed, 1, {}, {}, {}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    pool(k.before, k.rest);
    *draws = k.draws;
    run();
    EXPECT_EQ(randi_args(), k.asked);
    EXPECT_EQ(randi_returns(), k.returns);
    auto expected = k.after.empty() ? k.before : k.after;
    // The case lists just the leading bytes; the rest is padded with the same filler that pool()
    // wrote, so all thirty are compared.
    expected.resize(30, k.rest);
    EXPECT_EQ(pool_now(), expected);
  }
}

// States 1, 7 and 8 do not count as busy, while a lone car in state 4 or 10 does: {4, 1, 7, 8}
// takes 100 to 98. Two busy cars, as in {5, 1, 1, 6}, give the ordinary step to 99.
TEST_F(TremlowLaunch, CountdownDropsByTwoWithExactlyOneBusyCar) {
  struct Case {
    std::vector<u32> states;
    i16 after;
  };
  for (const Case& k : std::vector<Case>{{{1, 1, 1, 1}, 99},
                                         {{1, 7, 8, 1}, 99},
                                         {{4, 1, 7, 8}, 98},
                                         {{1, 1, 10, 1}, 98},
                                         {{5, 1, 1, 6}, 99},
                                         {{0, 63, 2, 3}, 99}}) {
    // Set again for each case because a run can rewrite the states, for instance by marking a car.
    cars(k.states, {100, 200, -300, 400});
    countdown(100);
    run();
    EXPECT_EQ(countdown(), k.after) << k.states[0] << k.states[1] << k.states[2] << k.states[3];
  }
}

// The launch needs a countdown already below zero on entry. The pool holds one free and one
// released entry, so its own step is silent and an empty call list proves that no launch was
// tried, although all four cars wait.
TEST_F(TremlowLaunch, CountdownAtZeroOnlyBecomesMinusOne) {
  countdown(0);
  cars({1, 1, 1, 1}, {0, 0, 0, 0});
  pool({0, 2});
  run();
  EXPECT_EQ(countdown(), -1);
  EXPECT_TRUE(f.calls().empty());
}

struct MarkCase {
  std::string what;
  std::vector<u32> states;
  std::vector<f32> xs;
  std::vector<u32> after;
};

// The eligible car with the smallest magnitude goes to state 10, provided that magnitude is below
// 1000 and above 4 and no car is in state 10 yet. Runners are then compared by signed position:
// state 7 returns to 4 when below the marked car, state 8 when above it. In the first case car 1
// at 6 beats car 0 at -10, so the runners at 3 and 20 both go back. Equal or NaN positions leave a
// runner alone.
TEST_F(TremlowLaunch, MarksTheCarNearestTheCentreAndSendsBackThoseBeyondIt) {
  const std::vector<MarkCase> cases = {
      {"nearest eligible marked, runners beyond sent back", {4, 5, 7, 8}, {-10, 6, 3, 20}, {4, 10, 4, 4}},
      {"runners on the near side keep running", {4, 5, 7, 8}, {-10, 6, 9, 2}, {4, 10, 7, 8}},
      {"a negative position by its magnitude", {5, 4, 7, 8}, {-5, 9, -6, 1}, {10, 4, 4, 4}},
      {"equal magnitudes: the lowest car", {4, 4, 1, 1}, {-7, 7, 0, 0}, {10, 4, 1, 1}},
      {"a car already marked", {4, 10, 7, 8}, {9, 5, -20, 20}, {4, 10, 7, 8}},
      {"a marked car after the chosen one", {4, 4, 4, 10}, {9, 8, 7, 20}, {4, 4, 4, 10}},
      {"a car at the centre stops the marking", {4, 4, 8, 7}, {9, 2, 30, -30}, {4, 4, 8, 7}},
      {"a car exactly at the least magnitude", {4, 4, 1, 1}, {9, -4, 0, 0}, {4, 4, 1, 1}},
      {"a NaN position stops the marking", {4, 4, 1, 1}, {9, kNaN, 0, 0}, {4, 4, 1, 1}},
      {"nobody below the initial best", {4, 4, 1, 1}, {1000, -2000, 0, 0}, {4, 4, 1, 1}},
      {"no eligible car", {1, 7, 8, 1}, {9, 5, -20, 20}, {1, 7, 8, 1}},
      {"a runner at the marked car's position stays", {6, 7, 8, 1}, {5, 5, 5, 0}, {10, 7, 8, 1}},
      {"a NaN runner stays", {6, 7, 8, 1}, {5, kNaN, kNaN, 0}, {10, 7, 8, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    cars(k.states, k.xs);
    // Kept well above zero so that no launch changes a state after the marking.
    countdown(100);
    run();
    for (u32 j = 0; j < 4; ++j) {
      EXPECT_EQ(state(j), k.after[j]) << j;
      // The seeded low bits would be lost if a state change wrote the whole byte instead of its
      // upper six bits.
      EXPECT_EQ(low_bits(j), 3) << j;
    }
  }
}

struct LaunchCase {
  std::string what;
  std::vector<u32> states;
  std::vector<u8> pool;
  std::vector<u32> draws;
  u32 entered;
  std::vector<u32> asked, returns;
  u32 car, request;  // the launch call, or request 0 for none
  i16 after;
};

// A car in state 7 gives direction -1, which picks among the released entries and sends request 6;
// otherwise a car in state 8 gives +1, which picks among the free ones and sends request 5. With
// neither, a draw of two decides first. In the first case the bytes 0, 2, 2 hold two released
// entries, so the bound is 2, and car 1 is the lowest one waiting.
TEST_F(TremlowLaunch, LaunchesTheFirstWaitingCarInTheRunningDirection) {
  const std::vector<LaunchCase> cases = {
      {"direction -1 with a car in state 7", {7, 1, 1, 4}, {0, 2, 2}, {1}, 1, {2}, {0x801ED5DC}, 1, 6, 30},
      {"both directions: -1 wins", {8, 7, 4, 1}, {0, 2}, {0}, 1, {1}, {0x801ED5DC}, 3, 6, 30},
      {"direction +1 with a car in state 8", {1, 8, 1, 4}, {2, 0, 0}, {1}, 1, {2}, {0x801ED51C}, 0, 5, 30},
      {"no runner, the draw says +1", {1, 1, 4, 4}, {0, 2}, {1, 0}, 1, {2, 1}, {0x801ED4C8, 0x801ED51C}, 0, 5, 30},
      {"no runner, the draw says -1", {4, 1, 1, 4}, {0, 2}, {0, 0}, 1, {2, 1}, {0x801ED4C8, 0x801ED5DC}, 1, 6, 30},
      {"the draw past the last released entry", {7, 1, 1, 1}, {0, 2}, {1}, 1, {1}, {0x801ED5DC}, 0, 0, -2},
      {"no waiting car", {4, 7, 8, 4}, {0, 2}, {}, 1, {}, {}, 0, 0, -2},
      {"the launch refused", {7, 1, 1, 1}, {0, 2}, {0}, 0, {1}, {0x801ED5DC}, 1, 6, -2},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    cars(k.states, {0, 0, 0, 0});  // an eligible car at the centre: nothing marked
    pool(k.pool);
    countdown(-1);
    entered = k.entered;
    *draws = k.draws;
    run();
    EXPECT_EQ(randi_args(), k.asked);
    EXPECT_EQ(randi_returns(), k.returns);
    const auto launch = f.calls_to(at::grTremlow_801EE398);
    if (k.request == 0) {
      EXPECT_TRUE(launch.empty());
    } else {
      // Fatal on a mismatch, since the lines below index the first call.
      ASSERT_EQ(launch.size(), 1u);
      EXPECT_EQ(launch[0].arg(3), kGObj);
      EXPECT_EQ(launch[0].arg(4), k.car);
      EXPECT_EQ(launch[0].arg(5), k.request);
      // The two directions launch from separate call sites, so the return address must agree with
      // the request.
      EXPECT_EQ(launch[0].lr, k.request == 5 ? 0x801ED558u : 0x801ED618u);
    }
    // An accepted launch re-arms to 30, the value of both bounds. A refused one, or no candidate,
    // leaves -1 lowered to -2.
    EXPECT_EQ(countdown(), k.after);
  }
}

// The pick is still bounded by 30, the count before entry 0 was released, though 29 free entries
// remain. Draw 29 therefore runs past the last of them and no car is launched.
TEST_F(TremlowLaunch, AllFreeAndLaunchingRightTheSameFrameFindsNoFreeEntry) {
  pool({}, 0);
  // Car 2 at 60 is the nearest eligible car, but the runner in state 8 at 50 lies below it and
  // keeps running, so the direction stays +1.
  cars({1, 8, 4, 4}, {0, 50, 60, 70});
  countdown(-1);
  *draws = {0, 29};  // entry 0 becomes released; the pick asks for a 30th free one
  run();
  EXPECT_EQ(randi_args(), (std::vector<u32>{30, 30}));
  EXPECT_TRUE(f.calls_to(at::grTremlow_801EE398).empty());
  EXPECT_EQ(countdown(), -2);
}

// The new countdown is the smaller bound plus a draw below their difference, whichever parameter
// holds it: 30 and 90 ask for 60, and draw 7 gives 37. The larger bound is never reached, as draw
// 59 gives 89. Equal bounds skip the draw, and the result is cut to 16 bits, so 0x12345 is stored
// as 0x2345.
TEST_F(TremlowLaunch, NewCountdownBetweenTheBounds) {
  struct Case {
    i32 a, b;
    u32 request;
    u32 draw;
    std::vector<u32> asked;
    u32 ret;
    i16 after;
  };
  for (const Case& k : std::vector<Case>{{30, 90, 5, 7, {60}, 0x801ED5A0, 37},
                                         {90, 30, 5, 7, {60}, 0x801ED580, 37},
                                         {30, 90, 6, 59, {60}, 0x801ED660, 89},
                                         {90, 30, 6, 0, {60}, 0x801ED640, 30},
                                         {45, 45, 6, 9, {}, 0, 45},
                                         {0x12345, 0x12345, 5, 0, {}, 0, 0x2345},
                                         {-5, 0x10000, 5, 0, {0x10005}, 0x801ED5A0, -5}}) {
    SCOPED_TRACE(std::to_string(k.a) + " " + std::to_string(k.b));
    f.clear_calls();
    f.set_u32(kParams + 0x10, u32(k.a));
    f.set_u32(kParams + 0x14, u32(k.b));
    cars({k.request == 5 ? 8u : 7u, 1, 4, 4}, {0, 0, 0, 0});
    // One free and one released entry give either direction a single candidate, which the leading
    // 0 in the queue selects.
    pool({0, 2});
    countdown(-1);
    *draws = {0, k.draw};
    run();
    ASSERT_EQ(f.calls_to(at::grTremlow_801EE398).size(), 1u);
    auto asked = randi_args();
    auto returns = randi_returns();
    asked.erase(asked.begin());  // the launch walk's pick
    returns.erase(returns.begin());
    EXPECT_EQ(asked, k.asked);
    EXPECT_EQ(returns, k.ret ? std::vector<u32>{k.ret} : std::vector<u32>{});
    EXPECT_EQ(countdown(), k.after);
  }
}

// Car 1 at 6 is marked ahead of car 0 at 9, and the state 7 runner at 3 is sent back, which yields
// the two car stores. The countdown is stored twice, first lowered and then re-armed after the
// launch.
TEST_F(TremlowLaunch, StoresInTheirOrderAndCalleeSavedRegistersKept) {
  cars({4, 5, 7, 1}, {9, 6, 3, 0});  // two busy cars: no hurry
  pool({}, 0);
  countdown(-1);
  *draws = {4, 0};
  // A different value per register makes a restore from the wrong slot visible as well as a
  // missing one.
  for (u32 r = 27; r <= 31; ++r) f.cpu().regs.gpr[r] = 0xC0DE0000 + r;
  const u32 sp = f.cpu().regs.gpr[1];
  const auto log = run();
  for (u32 r = 27; r <= 31; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0xC0DE0000 + r) << r;
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 4), testing::kReturnAddress);
  std::vector<u32> order;
  // Stores at 0x81000000 and above are dropped; the five expected ones lie in the pool and the
  // ground block.
  for (const auto& e : log)
    if (e.addr < 0x81000000) order.push_back(e.addr);
  // pool byte, the marked car, the runner sent back, the countdown, the new countdown
  EXPECT_EQ(order, (std::vector<u32>{kPool + 4, car(1), car(2), kGround + 0xD0, kGround + 0xD0}));
  EXPECT_EQ(f.calls_to(at::grTremlow_801EE398).at(0).arg(4), 3u);
}

// The launch with the state change ported: its answer decides the re-arm.
TEST(TremlowLaunchWithEntry, PortedEntryAnswersTheLaunch) {
  // A new fixture per pass keeps the accepted launch from changing the pool and cars that the
  // refused one starts with.
  for (const bool surface : {true, false}) {
    SCOPED_TRACE(surface);
    testing::PortFixture f;
    f.register_unit("vantor/gr/grtremlow");
    for (const u32 s : {at::TUL_Randf, at::Ground_801C5440, at::Ground_801C5630, at::TUL_JObjClearFlagsAll,
                        at::TUL_JObjSetMtxDirtySub, at::__assert})
      f.stub(s);
    f.stub(at::TUL_Randi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::Ground_801C0498, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(at::Stage_GetBlastZoneRightOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {250.0, 250.0}; });
    f.stub(at::grTremlow_801EC58C, [surface](rt::Cpu& c) {
      // The lowest finite single is the height that means no surface was found.
      const f64 h = surface ? 12.0 : -3.4028234663852886e38;
      c.regs.fpr[1] = {h, h};
    });
    plant_calls(f, at::grTremlow_801EE398,
                {at::TUL_JObjSetFlagsAll, at::TUL_Randi, at::TUL_Randi, at::Stage_GetBlastZoneRightOffset,
                 at::Stage_GetBlastZoneLeftOffset, at::Ground_801C0498, at::grTremlow_801EC58C, at::TUL_Randi,
                 at::Ground_801C0498, at::TUL_Randf, at::Ground_801C0498, at::TUL_Randi, at::TUL_Randi,
                 at::TUL_Randi, at::Ground_801C5440, at::Ground_801C5630, at::TUL_JObjClearFlagsAll, at::__assert,
                 at::__assert, at::TUL_JObjSetMtxDirtySub});
    constexpr u32 kPoolJoints = 0x80660000, kJoint = 0x80670000;
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0xC8, kPoolJoints);
    f.set_u32(kGround + 0xCC, kPool);
    for (u32 n = 0; n < 30; ++n) {
      f.set_u32(kPoolJoints + 4 * n, kJoint);
      // Entry 6 is the one free entry and entry 9 the one released, so the pool step stays idle.
      // The car in state 8 gives direction +1, and the stubbed draw of 0 lands on entry 6.
      f.set_u8(kPool + n, n == 6 ? 0 : n == 9 ? 2 : 1);
    }
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kParams + 0x10, 0x15);
    f.set_u32(kParams + 0x14, 0x15);
    f.set_f32(kParams + 0x5C, 45.0f);
    f.set_f32(kParams + 0x60, 45.0f);
    const u8 states[4] = {4, 1, 8, 4};  // two busy: no hurry
    for (u32 k = 0; k < 4; ++k) f.set_u8(car(k), u8(states[k] << 2));
    f.set_u16(kGround + 0xD0, 0xFFFF);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kLaunch);
    // Accepted, car 1 moves to state 5, entry 6 is taken and the countdown restarts at 0x15.
    // Refused, car and entry keep their values and the countdown just falls from -1 to -2.
    EXPECT_EQ(rt::read8(f.cpu(), car(1)) >> 2, surface ? 5u : 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kPool + 6), surface ? 1 : 0);
    EXPECT_EQ(i16(rt::read16(f.cpu(), kGround + 0xD0)), surface ? 0x15 : -2);
  }
}

}  // namespace
}  // namespace stage_tremlow_launch_test
}  // namespace korv::game::stage_tremlow_launch_test
