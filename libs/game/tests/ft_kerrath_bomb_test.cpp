// Kerrath's bombs on the port fixture, case by case: the bounce's capsule
// loop over an unsigned count, its angle's clamp and fused step, its gates
// over the state-flag class, the launch's velocities and order of stores; the
// charge-shot queries; the bounce states' rolled hurtbox, interrupts,
// physics and twin switches; the rolled form's entries (from crouch too),
// its hurtbox descriptor in the caller's frame, the bomb drop's fused offset,
// the hop, the crouch cancel, the physics products and the switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_kerrath_bomb_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;

// Entry points of the bounce states, the charge-shot queries and the rolled bomb states. Several
// call one another, and a test may let such a callee run its own code or only record it.
constexpr u32 kBounce = 0x80128944, kTouch = 0x80128A1C, kAngle = 0x80128AC8, kLaunch = 0x80128B1C;
constexpr u32 kAnim = 0x80128C04, kAirAnim = 0x80128CA0, kIasa = 0x80128D3C, kAirIasa = 0x80128E68;
constexpr u32 kPhys = 0x80128E88, kAirPhys = 0x80128EF8, kColl = 0x80128F60, kAirColl = 0x80128FD4;
constexpr u32 kToAirTwin = 0x80129048, kToGroundTwin = 0x801290A4;
constexpr u32 kChargeOf = 0x80129100, kShotSits = 0x80129158, kCancelState = 0x801291A8;
constexpr u32 kDrop = 0x8012ADF0, kRolledOn = 0x8012AEBC, kRolledOff = 0x8012AF38, kEnter = 0x8012AF5C;
constexpr u32 kAirEnter = 0x8012B09C, kBombAnim = 0x8012B150, kAirBombAnim = 0x8012B264;
constexpr u32 kBombIasa = 0x8012B358, kBombPhys = 0x8012B3A8;
constexpr u32 kAirBombPhys = 0x8012B41C, kBombColl = 0x8012B488, kAirBombColl = 0x8012B4FC;
constexpr u32 kLeaveGround = 0x8012B570, kHop = 0x8012B5F0, kLand = 0x8012B668;

constexpr u32 kCapsuleTest = 0x80008248, kShielded = 0x8007B868, kInterrupt = 0x8007DB58, kCapsuleMode = 0x8007F804;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kClampX = 0x8007D440, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kCrouch = 0x800D638C, kFallIasa = 0x800CCAAC;
constexpr u32 kGroundAccel = 0x8007CADC, kGroundMove = 0x8007CB74, kGroundPhysics = 0x80084F3C;
constexpr u32 kFallBasic = 0x8007D4B8, kDrift = 0x8007D344, kDriftNoFriction = 0x8007D3A8;
constexpr u32 kRolledGround = 0x80082888, kGround = 0x800827A0, kRolledAir = 0x800824A0, kLanded = 0x80081D0C;
constexpr u32 kHurtState = 0x8007B0C0, kHurtboxInit = 0x8007B5AC, kJointPosition = 0x8000B1CC, kBomb = 0x802B4AC8;
// Listed in the order the ground bounce tries them. The interrupt test cuts this list at the one
// that acts, so entries must not be rearranged.
constexpr u32 kInterrupts[] = {0x80096540, 0x800D695C, 0x800D6824, 0x800D68C0, 0x800D8990, 0x8008BFC4, 0x8008C830,
                               0x8008CB44, 0x8008B658, 0x8008B980, 0x8008BB44, 0x8008A9F8, 0x80099794};

constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();

f64 host_cos(f64 v) { return std::cos(v); }
f64 host_sin(f64 v) { return std::sin(v); }

struct KerrathBombs : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  // Fills the attribute block, the first part's joint and the movement fields that the products
  // use. Fighter +0x894 and +0x89C are the frame and rate that the twin switches must carry over.
  KerrathBombs() {
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspeciallw0");
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspeciallw1");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    // Each attribute gets a value of its own, 0.3 + offset / 32, so reading the wrong one changes
    // the result: +0x04 is 0.425 and +0x10 is 0.8. Offset 0x84 is left out because the collision
    // code only takes its address.
    for (u32 o = 0; o < 0x84; o += 4) f.set_f32(kAttrs + o, 0.3f + f32(o) / 32.0f);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, 0x80650080);
    for (const u32 o : {0x110u, 0x118u, 0x154u, 0x158u, 0x174u, 0x17Cu}) set_field(o, 1.5f + f32(o) / 256.0f);
    set_field(0x894, 11.5f);
    set_field(0x89C, 0.75f);
  }
  f32 attr(u32 o) { return single(kAttrs + o); }
  // Keeps the order of the stores and drops their values. Each log line starts with the address in
  // hex, from which the fighter's base is subtracted.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  // The partner and blend checks are fixed at zero because no state change in these tests uses
  // either.
  void expect_change(const StateChange& c, u32 state, u32 flags, f64 frame, f64 rate) {
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, flags);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, frame);
    EXPECT_EQ(c.rate, rate);
    EXPECT_EQ(c.blend, 0.0);
  }
  // The descriptor's words and their order of stores at D.
  void expect_descriptor(u32 d) {
    // Takes the stores of all sizes in the descriptor's 0x28 bytes. Both three-word vectors are
    // written from the highest address down, so the offsets do not simply rise.
    std::vector<u32> order;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= d && e.addr < d + 0x28) order.push_back(e.addr - d);
    EXPECT_EQ(order, (std::vector<u32>{0, 4, 8, 0x14, 0x10, 0x0C, 0x20, 0x1C, 0x18, 0x24}));
    EXPECT_EQ(rt::read32(f.cpu(), d), 2u);
    EXPECT_EQ(rt::read32(f.cpu(), d + 4), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), d + 8), 0u);
    for (u32 o = 0x0C; o < 0x24; o += 4) EXPECT_EQ(rt::read32(f.cpu(), d + o), 0u);
    // 0x40400000 is the single 3.0.
    EXPECT_EQ(rt::read32(f.cpu(), d + 0x24), 0x40400000u);
  }
};

// The count is an unsigned byte: 0xFF means 255 capsules, where a signed reading would give -1 and
// no pass. The loop ends at the first hit, so a hit at index 1 makes two passes.
TEST(KerrathBounce, CapsuleLoopOverAnUnsignedCount) {
  struct Case {
    u8 count;
    u32 hit_at;  // pass answering nonzero; 99: none
    u32 passes, result;
  } const cases[] = {{0, 0, 0, 0}, {3, 99, 3, 0}, {3, 2, 3, 1}, {0xFF, 1, 2, 1}, {1, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(u32(c.count));
    KerrathBombs t;
    t.plant(kTouch, {kCapsuleMode, kCapsuleTest});
    u32 pass = 0;
    const u32 hit_at = c.hit_at;
    // 0x100 is a hit whose low byte is zero. The function must test the whole word and still
    // return a plain 1.
    t.stand_in(kCapsuleTest, [&pass, hit_at](rt::Cpu& cpu) { cpu.regs.gpr[3] = pass++ == hit_at ? 0x100 : 0; });
    t.answer(kCapsuleMode, 0x80000007);
    t.f.set_u8(kFighter + 0x119E, c.count);
    t.set_field(0x38, 1.25f);
    t.set_field(0xB8, -4.5f);
    t.f.cpu().regs.gpr[4] = 0x80660000;
    t.f.cpu().regs.fpr[1] = {0.1, 0.1};
    t.run(kTouch);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    const auto tests = t.f.calls_to(kCapsuleTest);
    ASSERT_EQ(tests.size(), c.passes);
    // The mode is asked again on every pass, not once before the loop.
    EXPECT_EQ(t.f.calls_to(kCapsuleMode).size(), c.passes);
    for (u32 i = 0; i < c.passes; ++i) {
      EXPECT_EQ(tests[i].arg(3), 0x80660000u);
      // Capsules are 0x4C bytes apart: the third one starts at 0x11A0 + 2 * 0x4C = 0x1238.
      EXPECT_EQ(tests[i].arg(4), kFighter + 0x11A0 + i * 0x4C);
      EXPECT_EQ(tests[i].arg(5), 0x80000007u);
      EXPECT_EQ(tests[i].farg(1), f64(f32(0.1)));
      EXPECT_EQ(tests[i].farg(2), 1.25);
      EXPECT_EQ(tests[i].farg(3), -4.5);
    }
    for (const auto& m : t.f.calls_to(kCapsuleMode)) EXPECT_EQ(m.arg(3), kFighter);
  }
}

// The distance divided by the radius is clamped to -1..1, and the angle is pi/2 minus attribute
// +0x04 times that value. Inside the radius, (1 - 0.25) / 3 = 0.25 gives pi/2 - 0.9 * 0.25.
TEST(KerrathBounce, AngleClampsThenOneFusedStep) {
  struct Case {
    const char* what;
    f32 x, bomb_x, radius;
  } const cases[] = {
      {"inside", 1.0f, 0.25f, 3.0f},           {"beyond right", 10.0f, 0.0f, 2.0f},
      {"beyond left", -10.0f, 0.0f, 2.0f},     {"zero radius", 1.0f, 0.0f, 0.0f},
      {"zero radius left", -1.0f, 0.0f, 0.0f}, {"at the bomb, zero radius", 2.0f, 2.0f, 0.0f},
      {"rounding", 0.1f, 0.3f, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathBombs t;
    t.plant(kAngle, {});
    t.set_field(0xB0, c.x);
    t.f.set_f32(kAttrs + 0x04, 0.9f);
    t.f.cpu().regs.fpr[1] = {c.bomb_x, c.bomb_x};
    t.f.cpu().regs.fpr[2] = {c.radius, c.radius};
    t.run(kAngle);
    // A zero radius gives an infinity, which the clamps turn into 1 or -1. At the bomb itself 0 /
    // 0 gives NaN, which passes both comparisons and reaches the result.
    f32 d = (c.x - c.bomb_x) / c.radius;
    if (d > 1.0f) d = 1.0f;
    if (d < -1.0f) d = -1.0f;
    // One fused operation with a single rounding, matched bit for bit. A separate product and sum
    // could differ in the last bit. 0x3FC90FDB is the single nearest to pi/2.
    const f32 want = std::fmaf(-0.9f, d, std::bit_cast<f32>(0x3FC90FDBu));
    const f32 got = f32(t.f.cpu().regs.fpr[1].ps0);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(bits(got), bits(want));
    }
    // The angle function must store nothing, so even a saved register or a frame would fail here.
    EXPECT_TRUE(t.log.empty());
  }
}

// The class is the high four bits of fighter +0x2071: of those tried, 0, 2 and 4 launch while 1, 5
// and 15 do not. Bit 4 of the same byte also forbids the launch, unless +0x2073 holds 0x14. A
// shielded fighter never launches here.
TEST(KerrathBounce, GatesAndStartFrame) {
  struct Case {
    const char* what;
    u32 shielded;
    u8 flags71, flags73, variant;
    bool launches;
    bool late_start;
  } const cases[] = {
      {"class 0", 0, 0x00, 0, 0, true, false},         {"class 1", 0, 0x10, 0, 0, false, false},
      {"class 2", 0, 0x20, 0, 2, true, true},          {"class 4", 0, 0x40, 0, 0, true, false},
      {"class 5", 0, 0x50, 0, 0, false, false},        {"class 15", 0, 0xF0, 0, 0, false, false},
      {"flag 4 forbids", 0, 0x04, 0, 0, false, false}, {"flag 4 with 0x14", 0, 0x04, 0x14, 0, true, false},
      {"flag 2 only", 0, 0x2B, 0x00, 0, true, false},  {"shielded", 0x80000000, 0, 0, 0, false, false},
      {"variant 3", 0, 0, 0, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathBombs t;
    // The last list names callees that run their own code. kAngle therefore needs a plant of its
    // own, and its real result reaches the launch.
    t.plant(kBounce, {kAngle, kShielded, kLaunch}, {kAngle});
    t.plant(kAngle, {});
    t.answer(kShielded, c.shielded);
    t.f.set_u8(kFighter + 0x2071, c.flags71);
    t.f.set_u8(kFighter + 0x2073, c.flags73);
    t.f.set_u8(kFighter + 0x5F5, c.variant);
    t.set_field(0xB0, 1.0f);
    t.f.cpu().regs.fpr[1] = {0.5, 0.5};
    t.f.cpu().regs.fpr[2] = {2.0, 2.0};
    t.run(kBounce);
    EXPECT_EQ(t.f.calls_to(kShielded).at(0).arg(3), kGObj);
    const auto launches = t.f.calls_to(kLaunch);
    ASSERT_EQ(launches.size(), c.launches ? 1u : 0u);
    if (!c.launches) continue;
    // The position is 1.0, the bomb 0.5 and the radius 2.0, so the clamped value is (1 - 0.5) / 2
    // = 0.25.
    const f32 angle = std::fmaf(-t.attr(0x04), 0.25f, std::bit_cast<f32>(0x3FC90FDBu));
    EXPECT_EQ(launches[0].arg(3), kGObj);
    EXPECT_EQ(bits(f32(launches[0].farg(1))), bits(angle));
    // Only variant 2 starts late, at the frame in attribute +0x00; variants 0 and 3 start at 0.
    EXPECT_EQ(launches[0].farg(2), c.late_start ? f64(t.attr(0x00)) : 0.0);
    EXPECT_EQ(launches[0].farg(3), 1.0);
  }
}

TEST(KerrathBounce, LaunchSetsTheVelocityThenEnters342) {
  // Fighter +0xE0 is zero on the ground. Only then is kToAir called, and it must come before the
  // state change.
  for (const u32 airborne : {0u, 1u}) {
    SCOPED_TRACE(airborne);
    KerrathBombs t;
    t.plant(kLaunch, {kInterrupt, kCos, kSin, kClampX, kToAir, kChangeMotionState, kFirstFrame});
    t.float_stand_in(kCos, host_cos);
    t.float_stand_in(kSin, host_sin);
    t.f.set_u32(kFighter + 0xE0, airborne);
    t.set_field(0x17C, 2.5f);
    for (const u32 o : {0x2200u, 0x2204u, 0x2340u}) t.f.set_u32(kFighter + o, 1);
    t.f.cpu().regs.fpr[1] = {0.7, 0.7};
    t.f.cpu().regs.fpr[2] = {4.25, 4.25};
    t.f.cpu().regs.fpr[3] = {0.6, 0.6};
    t.run(kLaunch);
    std::vector<u32> want{kInterrupt, kCos, kSin, kClampX};
    if (!airborne) want.push_back(kToAir);
    want.insert(want.end(), {kChangeMotionState, kFirstFrame});
    ASSERT_EQ(t.order(), want);
    const auto& calls = t.f.calls();
    EXPECT_EQ(calls[0].arg(3), kGObj);
    // The angle arrives as a double and is rounded to single once, before both the cosine and the
    // sine.
    EXPECT_EQ(calls[1].farg(1), f64(f32(0.7)));
    EXPECT_EQ(calls[2].farg(1), f64(f32(0.7)));
    EXPECT_EQ(calls[3].arg(3), kFighter);
    // The limit is 2.5 times attribute +0x10, 0.8, so it is about 2.
    EXPECT_EQ(calls[3].farg(1), f64(2.5f * t.attr(0x10)));
    const f32 c = f32(std::cos(f64(f32(0.7)))), s = f32(std::sin(f64(f32(0.7))));
    EXPECT_EQ(bits(t.field(0x80)), bits(t.attr(0x08) * c));
    EXPECT_EQ(bits(t.field(0x84)), bits(t.attr(0x08) * s));
    t.expect_change(t.state_changes()[0], 342, 0, 4.25, f64(f32(0.6)));
    // Both velocity words are stored before the three variables are cleared, and nothing else in
    // the fighter may be written.
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x80, 0x84, 0x2200, 0x2204, 0x2340}));
  }
}

// A null object answers 1 to both queries. With bit 2 of +0x2071 clear, states 344 and 345 give 0
// to the first. 0xFFFFFF59 shares its low byte with 345 but must count as another state.
TEST(KerrathChargeShotQueries, StatesAndTheCopy) {
  struct Case {
    u32 gobj, state;
    u8 flags71;
    u32 sits, cancel;
  } const cases[] = {{0, 345, 0, 1, 1},        {kGObj, 342, 0, 1, 1},       {kGObj, 343, 0x02, 1, 0},
                     {kGObj, 344, 0xFD, 0, 0}, {kGObj, 345, 0, 0, 1},       {kGObj, 348, 0x02, 1, 0},
                     {kGObj, 349, 0, 1, 1},    {kGObj, 0xFFFFFF59, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    KerrathBombs t;
    t.plant(kShotSits, {});
    t.plant(kCancelState, {});
    t.f.set_u32(kFighter + 0x10, c.state);
    t.f.set_u8(kFighter + 0x2071, c.flags71);
    t.run(kShotSits, c.gobj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.sits);
    t.run(kCancelState, c.gobj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.cancel);
  }
  // The copy fails with -1 for a null object or when +0x222C is zero. On success it returns 0,
  // hands out the level at +0x2230 unchanged and the full value as an integer.
  struct Copy {
    u32 gobj, shot;
    f32 value;
    u32 result, converted;
  } const copies[] = {{0, 1, 5.0f, 0xFFFFFFFF, 0},     {kGObj, 0, 5.0f, 0xFFFFFFFF, 0},
                      {kGObj, 1, 5.9f, 0, 5},          {kGObj, 1, -5.9f, 0, 0xFFFFFFFB},
                      {kGObj, 1, kNaN, 0, 0x80000000}, {kGObj, 1, 3e9f, 0, 0x7FFFFFFF},
                      {kGObj, 1, -3e9f, 0, 0x80000000}};
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.value);
    KerrathBombs t;
    t.plant(kChargeOf, {});
    t.f.set_u32(kFighter + 0x222C, c.shot);
    t.f.set_u32(kFighter + 0x2230, 0x80000009);
    // The conversion cuts toward zero, so 5.9 gives 5 and -5.9 gives -5. Values out of range stop
    // at the nearest end of a signed word, and NaN gives 0x80000000, as PowerPC's convert
    // instruction does.
    t.f.set_f32(kAttrs + 0x18, c.value);
    // Marker values show that a failed call leaves both output words untouched.
    t.f.set_u32(0x80670000, 0x11111111);
    t.f.set_u32(0x80670004, 0x22222222);
    t.f.cpu().regs.gpr[4] = 0x80670000;
    t.f.cpu().regs.gpr[5] = 0x80670004;
    t.run(kChargeOf, c.gobj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    const bool copied = c.result == 0;
    EXPECT_EQ(rt::read32(t.f.cpu(), 0x80670000), copied ? 0x80000009u : 0x11111111u);
    EXPECT_EQ(rt::read32(t.f.cpu(), 0x80670004), copied ? c.converted : 0x22222222u);
  }
}

// The command at +0x2200 is compared with the applied state at +0x2340, and the hurtbox changes
// only when they disagree. Any nonzero command means on, including the top bit alone.
TEST(KerrathBounceStates, RolledHurtboxOnAndOffThenTheEnd) {
  struct Case {
    u32 command, applied;
    int rolled;  // 1 on, -1 off, 0 none
  } const cases[] = {{1, 0, 1}, {1, 1, 0}, {0, 1, -1}, {0, 0, 0}, {0x80000000, 0, 1}};
  for (const u32 fn : {kAnim, kAirAnim}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fn);
      SCOPED_TRACE(c.command);
      SCOPED_TRACE(c.applied);
      KerrathBombs t;
      const u32 end = fn == kAnim ? kIdle : kFall;
      t.plant(fn, {kRolledOn, kRolledOff, kFramesLeft, end});
      // No frames left, so each case must also reach the end of the animation: idle on the ground,
      // fall in the air.
      t.answer(kFramesLeft, 0);
      t.f.set_u32(kFighter + 0x2200, c.command);
      t.f.set_u32(kFighter + 0x2340, c.applied);
      t.run(fn);
      std::vector<u32> want;
      if (c.rolled == 1) want.push_back(kRolledOn);
      if (c.rolled == -1) want.push_back(kRolledOff);
      want.insert(want.end(), {kFramesLeft, end});
      ASSERT_EQ(t.order(), want);
      for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
      // The rolled helpers are only recorded here, so a changed word proves the animation function
      // itself keeps the applied state.
      EXPECT_EQ(t.word(0x2340), c.rolled == 1 ? 1u : c.rolled == -1 ? 0u : c.applied);
    }
  }
}

TEST(KerrathBounceStates, CrouchCancelOrTheGroundInterrupts) {
  // The crouch cancel.
  {
    KerrathBombs t;
    t.plant(kIasa, {kCrouch});
    t.f.set_u32(kFighter + 0x2204, 1);
    // Attribute +0x14 is 0.3 + 20 / 32 = 0.925, and the cancel needs the stick strictly below it
    // as well as the variable set.
    t.set_field(0x624, t.attr(0x14) - 0.01f);
    t.run(kIasa);
    EXPECT_EQ(t.order(), (std::vector<u32>{kCrouch}));
    EXPECT_EQ(t.word(0x2204), 0u);
  }
  // The interrupts in order, stopping at the first that acts.
  struct Case {
    u32 cancel;
    bool nan_stick;  // else the stick at the threshold (with the variable set)
    int acts;        // index of the interrupt that answers nonzero; 13: none
  } const cases[] = {{1, false, 0}, {0, true, 4}, {1, false, 12}, {0, true, 13}, {1, true, 0}, {1, true, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cancel << (c.nan_stick ? " NaN " : " equal ") << c.acts);
    KerrathBombs t;
    // The crouch site is planted first because the cancel test comes before the interrupts. None
    // of these cases may reach it.
    std::vector<u32> sites{kCrouch};
    for (const u32 a : kInterrupts) sites.push_back(a);
    t.plant(kIasa, sites);
    if (c.acts < 13) t.answer(kInterrupts[c.acts], 0x80000000);
    t.f.set_u32(kFighter + 0x2204, c.cancel);
    t.set_field(0x624, c.nan_stick ? kNaN : t.attr(0x14));  // equal or NaN: no cancel
    t.run(kIasa);
    // The interrupt that acts is itself called: index 4 gives the first five entries. The limit of
    // 13 keeps the "none" case inside the array.
    std::vector<u32> want(std::begin(kInterrupts), std::begin(kInterrupts) + std::min(c.acts + 1, 13));
    EXPECT_EQ(t.order(), want);
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    // The variable is cleared only by a successful cancel, so it must keep its value here.
    EXPECT_EQ(t.word(0x2204), c.cancel);
  }
  KerrathBombs t;
  t.plant(kAirIasa, {kFallIasa});
  t.run(kAirIasa);
  EXPECT_EQ(t.f.calls_to(kFallIasa).at(0).arg(3), kGObj);
}

TEST(KerrathBounceStates, PhysicsProducts) {
  // Without the command the ground bounce uses its ordinary physics. With it, acceleration and top
  // speed are scaled and the move is a call of its own. The air version behaves the same either
  // way.
  for (const u32 command : {0u, 1u}) {
    KerrathBombs t;
    t.plant(kPhys, {kGroundAccel, kGroundMove, kGroundPhysics});
    t.plant(kAirPhys, {kFallBasic, kDrift});
    t.f.set_u32(kFighter + 0x2200, command);
    t.run(kPhys);
    t.run(kAirPhys);
    const auto& c = t.f.calls();
    if (!command) {
      ASSERT_EQ(t.order(), (std::vector<u32>{kGroundPhysics, kFallBasic, kDrift}));
    } else {
      ASSERT_EQ(t.order(), (std::vector<u32>{kGroundAccel, kGroundMove, kFallBasic, kDrift}));
      EXPECT_EQ(c[0].arg(3), kFighter);
      EXPECT_EQ(c[0].farg(1), 0.0);
      // Both ground limits share attribute +0x0C, as both drift values below share +0x10. Each
      // product is rounded to single before it is passed.
      EXPECT_EQ(c[0].farg(2), f64(t.field(0x110) * t.attr(0x0C)));
      EXPECT_EQ(c[0].farg(3), f64(t.field(0x118) * t.attr(0x0C)));
      EXPECT_EQ(c[1].arg(3), kGObj);
    }
    const auto drift = t.f.calls_to(kDrift).at(0);
    EXPECT_EQ(drift.arg(3), kFighter);
    EXPECT_EQ(drift.farg(1), 0.0);
    EXPECT_EQ(drift.farg(2), f64(t.field(0x154) * t.attr(0x10)));
    EXPECT_EQ(drift.farg(3), f64(t.field(0x158) * t.attr(0x10)));
    EXPECT_EQ(t.f.calls_to(kFallBasic).at(0).arg(3), kFighter);
  }
}

// The ground tests answer zero when the floor is gone, while the air tests answer nonzero on
// landing, so the switching answer is opposite in the two halves.
TEST(KerrathBounceStates, CollisionAndTwinSwitches) {
  struct Case {
    u32 fn, command, test, answer;
    bool switches;
  } const cases[] = {
      {kColl, 1, kRolledGround, 0, true},     {kColl, 1, kRolledGround, 1, false}, {kColl, 0, kGround, 0, true},
      {kAirColl, 1, kRolledAir, 0x100, true}, {kAirColl, 0, kLanded, 0, false},    {kAirColl, 0, kLanded, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    SCOPED_TRACE(c.command);
    KerrathBombs t;
    const bool ground = c.fn == kColl;
    const u32 twin = ground ? kToAirTwin : kToGroundTwin;
    // The twin switch runs its own code, which is why its callees appear in the expected order and
    // the switch itself does not.
    t.plant(c.fn, ground ? std::vector<u32>{kRolledGround, kGround, twin} : std::vector<u32>{kRolledAir, kLanded, twin},
            {twin});
    t.plant(twin, {ground ? kToAir : kToGround, kChangeMotionState});
    t.answer(c.test, c.answer);
    t.f.set_u32(kFighter + 0x2200, c.command);
    t.f.set_u32(kFighter + 0x2340, 1);
    t.run(c.fn);
    std::vector<u32> want{c.test};
    if (c.switches) want.insert(want.end(), {ground ? kToAir : kToGround, kChangeMotionState});
    ASSERT_EQ(t.order(), want);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    if (c.command) {
      // The rolled form passes the address of attribute +0x84 to its test. The ordinary tests have
      // no such argument, so it is checked only with the command set.
      EXPECT_EQ(t.f.calls()[0].arg(4), kAttrs + 0x84);
    }
    if (c.switches) {
      EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
      // The states are 342 in the air and 341 on the ground. The frame 11.5 and the rate 0.75 come
      // from the fighter, so the animation goes on where it was.
      t.expect_change(t.state_changes()[0], ground ? 342 : 341, 0x10, 11.5, 0.75);
    }
    EXPECT_EQ(t.word(0x2340), 1u);  // the switches keep it
  }
}

// A ground entry from state 40 at frame 3 goes straight on into the hop and ends in 356. An air
// entry from the same state number and frame stays a plain entry, since only the ground entry
// looks for the crouch.
TEST(KerrathRolledEntry, GroundAirAndFromCrouch) {
  struct Case {
    const char* what;
    u32 fn, state;
    f32 frame;
  } const cases[] = {
      {"ground", kEnter, 0, 11.5f}, {"ground at frame 3", kEnter, 0, 3.0f},  {"from crouch", kEnter, 40, 3.0f},
      {"air", kAirEnter, 0, 11.5f}, {"air at frame 3", kAirEnter, 40, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathBombs t;
    if (c.fn == kEnter) {
      // Sites 0 and 2 are two separate calls of the state change, one before the hop and one for
      // the plain entry. The return address checked below tells which was used.
      t.plant(kEnter, {kChangeMotionState, kHop, kChangeMotionState, kFirstFrame}, {kHop});
    } else {
      t.plant(kAirEnter, {kChangeMotionState, kFirstFrame});
    }
    t.plant(kHop, {kToAir, kChangeMotionState});
    t.f.set_u32(kFighter + 0x10, c.state);
    t.set_field(0x894, c.frame);
    t.set_field(0xEC, 2.0f);
    t.set_field(0x80, 3.0f);
    // Garbage ensures that the zeros and flags read afterwards were stored by the entry.
    for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x2340u}) t.f.set_u32(kFighter + o, 0x80808080);
    t.f.set_u8(kFighter + 0x2210, 0xFF);
    t.run(c.fn);
    const bool crouch = c.fn == kEnter && c.state == 40;
    const auto changes = t.state_changes();
    std::vector<u32> want_stores;
    if (c.fn == kEnter) {
      // The ground speed is multiplied, not replaced: 2.0 times attribute +0x6C, 3.675, gives
      // about 7.35. The air entry scales +0x80 the same way but sets +0x84 outright.
      EXPECT_EQ(t.field(0xEC), 2.0f * t.attr(0x6C));
      want_stores.push_back(0xEC);
    } else {
      EXPECT_EQ(t.field(0x80), 3.0f * t.attr(0x70));
      EXPECT_EQ(t.field(0x84), t.attr(0x58));
      want_stores.insert(want_stores.end(), {0x80, 0x84});
    }
    want_stores.insert(want_stores.end(), {0x2208, 0x2204, 0x2200, 0x2210, 0x2340});
    // At frame 3 exactly, +0x2204 is written twice: cleared with the others and then set to 1.
    if (c.frame == 3.0f) want_stores.push_back(0x2204);
    want_stores.push_back(0x21BC);
    if (c.fn == kEnter) {
      // From crouch the state change of the hop's start, otherwise the plain one.
      EXPECT_EQ(changes.at(0).lr, t.site(kEnter, crouch ? 0 : 2));
    }
    if (crouch) {
      ASSERT_EQ(changes.size(), 2u);
      t.expect_change(changes[0], 355, 0, 3.0, 1.0);
      t.expect_change(changes[1], 356, 0x0C4C509C, 3.0, 1.0);
      EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kToAir, kChangeMotionState}));
      // The hop's part of the sequence: the entry stores 2 in +0x2204, then the hop writes its
      // upward speed and names the bomb drop again after its own state change.
      want_stores.insert(want_stores.end(), {0x2204, 0x84, 0x21BC});
      EXPECT_EQ(t.word(0x2204), 2u);
      EXPECT_EQ(t.field(0x84), t.attr(0x54));
    } else {
      ASSERT_EQ(changes.size(), 1u);
      t.expect_change(changes[0], c.fn == kEnter ? 355 : 356, 0, 0.0, 1.0);
      // The first-frame call belongs to the plain entry only; the way through the hop returns
      // without it.
      EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
      EXPECT_EQ(t.word(0x2204), c.frame == 3.0f ? 1u : 0u);
    }
    EXPECT_EQ(t.store_offsets(), want_stores);
    // Only the top bit is cleared: 0xFF becomes 0x7F. That bit is the trigger the bomb drop waits
    // for.
    EXPECT_EQ(t.byte(0x2210), 0x7F);
    EXPECT_EQ(t.word(0x21BC), kDrop);
  }
}

// The state change clears the per-state callback words as it records the
// new state: every way into the rolled states names the bomb drop after it.
TEST(KerrathRolledEntry, BombDropOutlastsTheStateChange) {
  struct Case {
    const char* what;
    u32 fn;
    // Planted as the call sites of each entry; the hop runs for real wherever it is listed.
    std::vector<u32> callees;
    u32 before;  // the state word before
    u32 state;   // after
  } const cases[] = {
      {"ground", kEnter, {kChangeMotionState, kHop, kChangeMotionState, kFirstFrame}, 0, 355},
      {"from crouch", kEnter, {kChangeMotionState, kHop, kChangeMotionState, kFirstFrame}, 40, 356},
      {"air", kAirEnter, {kChangeMotionState, kFirstFrame}, 0, 356},
      {"ground lost", kLeaveGround, {kToAir, kChangeMotionState}, 355, 356},
      {"hop", kHop, {kToAir, kChangeMotionState}, 355, 356},
      {"landing", kLand, {kToGround, kChangeMotionState}, 356, 355},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathBombs t;
    t.plant(c.fn, c.callees, {kHop});
    // When the hop is the function under test it is already planted by the line above.
    if (c.fn != kHop) t.plant(kHop, {kToAir, kChangeMotionState});
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.f.set_u32(kFighter + 0x10, c.before);
    t.f.set_u32(kFighter + 0x21BC, 0x80808080);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x10), c.state);
    EXPECT_EQ(t.word(0x21BC), kDrop);
  }
}

// On the ground, 1 in +0x2204 starts the hop, turns the value into 2 and returns at once, before
// the hurtbox and the end test. A 2 no longer hops, and the air version ignores the variable.
TEST(KerrathRolledStates, AnimationHopOrHurtboxInTheFrame) {
  struct Case {
    u32 fn, hop, command, applied;
  } const cases[] = {{kBombAnim, 1, 1, 0}, {kBombAnim, 2, 1, 0}, {kBombAnim, 0, 0, 1}, {kAirBombAnim, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    SCOPED_TRACE(c.hop);
    KerrathBombs t;
    const bool ground = c.fn == kBombAnim;
    const u32 end = ground ? kIdle : kFall;
    if (ground) {
      // The hop is only recorded here, so the 2 checked below comes from the animation function.
      t.plant(c.fn, {kHop, kHurtState, kHurtboxInit, kHurtState, kFramesLeft, end});
    } else {
      t.plant(c.fn, {kHurtState, kHurtboxInit, kHurtState, kFramesLeft, end});
    }
    t.answer(kFramesLeft, 0);
    t.f.set_u32(kFighter + 0x2204, c.hop);
    t.f.set_u32(kFighter + 0x2200, c.command);
    t.f.set_u32(kFighter + 0x2340, c.applied);
    t.run(c.fn);
    if (ground && c.hop == 1) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kHop}));
      EXPECT_EQ(t.word(0x2204), 2u);
      continue;
    }
    // The descriptor lies 32 bytes into the function's frame, which is 88 bytes on the ground and
    // 96 in the air.
    const u32 d = testing::kStackTop - (ground ? 88 : 96) + 32;
    if (c.command) {
      ASSERT_EQ(t.order(), (std::vector<u32>{kHurtState, kHurtboxInit, kFramesLeft, end}));
      EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls()[0].arg(4), 2u);
      // The rolled hurtbox's state from the first site, the plain one (below) from the second.
      EXPECT_EQ(t.f.calls()[0].lr, t.site(c.fn, ground ? 1 : 0));
      EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
      EXPECT_EQ(t.f.calls()[1].arg(4), kFighter + 0x11A0);
      EXPECT_EQ(t.f.calls()[1].arg(5), d);
      t.expect_descriptor(d);
      EXPECT_EQ(t.word(0x2340), 1u);
    } else {
      ASSERT_EQ(t.order(), (std::vector<u32>{kHurtState, kFramesLeft, end}));
      EXPECT_EQ(t.f.calls()[0].arg(4), 0u);
      // The air function has no hop call ahead of these sites, so its numbers are one lower than
      // on the ground.
      EXPECT_EQ(t.f.calls()[0].lr, t.site(c.fn, ground ? 3 : 2));
      EXPECT_EQ(t.word(0x2340), 0u);
    }
  }
  KerrathBombs t;
  t.plant(kRolledOn, {kHurtState, kHurtboxInit});
  t.plant(kRolledOff, {kHurtState});
  // An odd value that neither helper may touch. Recording the applied state is left to their
  // callers, as the animation checks above show.
  t.f.set_u32(kFighter + 0x2340, 0x5A);
  t.run(kRolledOn);
  // The helper's own frame is 64 bytes with the descriptor at +16, so the same contents are
  // expected at a different address.
  const u32 d = testing::kStackTop - 64 + 16;
  EXPECT_EQ(t.f.calls()[1].arg(5), d);
  t.expect_descriptor(d);
  t.run(kRolledOff);
  EXPECT_EQ(t.f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(t.f.calls()[2].arg(4), 0u);
  EXPECT_EQ(t.word(0x2340), 0x5Au);
}

TEST(KerrathRolledStates, BombDropAtTheFusedOffset) {
  // The drop acts only when the top bit of +0x2210 is set. With 0x7F it must make no call and
  // store nothing in the fighter, so the callback stays ready for a later frame.
  struct Case {
    u8 trigger;
    f32 facing, x;
  } const cases[] = {
      {0x7F, 1.0f, 0.0f}, {0x80, 1.0f, 0.5f}, {0xFF, -1.0f, 2.25f}, {0x80, 0x1.000006p0f, -0x1.000008p0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(u32(c.trigger));
    KerrathBombs t;
    t.plant(kDrop, {kJointPosition, kBomb});
    const f32 x = c.x;
    // Writes the joint position through the pointer in register 5, as the real callee does. The
    // drop then adds its offsets to these words in place.
    t.stand_in(kJointPosition, [x](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5], bits(x));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(1.5f));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(-2.5f));
    });
    t.f.set_f32(kAttrs + 0x74, 0x1.000002p0f);
    t.f.set_u8(kFighter + 0x2210, c.trigger);
    t.f.set_u32(kFighter + 0x21BC, kDrop);
    t.set_field(0x2C, c.facing);
    t.run(kDrop);
    if (!(c.trigger & 0x80)) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    // The position vector lies 20 bytes into a frame of 48.
    const u32 p = testing::kStackTop - 48 + 20;
    ASSERT_EQ(t.order(), (std::vector<u32>{kJointPosition, kBomb}));
    EXPECT_EQ(t.f.calls()[0].arg(3), 0x80650080u);
    EXPECT_EQ(t.f.calls()[0].arg(4), 0u);
    EXPECT_EQ(t.f.calls()[0].arg(5), p);
    // The last case separates fused from stepwise arithmetic. With e = 2^-23 the product is (1 +
    // e)(1 + 3e) = 1 + 4e + 3e^2 and x is -(1 + 4e). The fused result is 3e^2, while rounding the
    // product first would leave 0.
    EXPECT_EQ(bits(t.single(p)), bits(std::fmaf(0x1.000002p0f, c.facing, c.x)));
    EXPECT_EQ(t.single(p + 4), 1.5f + t.attr(0x78));
    EXPECT_EQ(t.single(p + 8), -2.5f + t.attr(0x7C));
    // Collection starts at the first store of z, which is the callee's, so one extra entry
    // precedes the drop's own three stores.
    std::vector<u32> stack;
    bool after_position = false;
    for (const mem::WriteLogEntry& e : t.log) {
      if (e.addr == p + 8) after_position = true;
      if (after_position && e.addr >= p && e.addr < p + 12) stack.push_back(e.addr - p);
    }
    // The callee's stores end with z; the drop's own are x, y, z after them.
    EXPECT_EQ(std::vector<u32>(stack.end() - 3, stack.end()), (std::vector<u32>{0, 4, 8}));
    EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[1].arg(4), p);
    EXPECT_EQ(t.f.calls()[1].farg(1), f64(c.facing));
    EXPECT_EQ(t.byte(0x2210), u8(c.trigger & 0x7F));
    // Clearing the callback along with the trigger bit makes the drop happen once per use.
    EXPECT_EQ(t.word(0x21BC), 0u);
  }
}

TEST(KerrathRolledStates, CrouchCancelPhysicsCollisionAndSwitches) {
  struct Cancel {
    u32 variable2;
    f32 stick_offset;
    bool cancels;
  } const cancels[] = {{1, -0.01f, true}, {1, 0.0f, false}, {0, -1.0f, false}, {0x80000000, -1.0f, true},
                       {1, kNaN, false}};  // a NaN stick is not below the threshold
  for (const Cancel& c : cancels) {
    KerrathBombs t;
    t.plant(kBombIasa, {kCrouch});
    t.f.set_u32(kFighter + 0x2208, c.variable2);
    // The threshold is attribute +0x80 and the test is strict: an equal stick does not cancel. Any
    // nonzero value in +0x2208 allows the cancel, which then clears it.
    t.set_field(0x624, t.attr(0x80) + c.stick_offset);
    t.run(kBombIasa);
    EXPECT_EQ(t.f.calls().size(), c.cancels ? 1u : 0u);
    EXPECT_EQ(t.word(0x2208), c.cancels ? 0u : c.variable2);
  }

  KerrathBombs t;
  // kGroundPhysics is planted for the branch without the command, which this run must not take.
  t.plant(kBombPhys, {kGroundAccel, kGroundMove, kGroundPhysics});
  t.plant(kAirBombPhys, {kFallBasic, kDriftNoFriction});
  t.f.set_u32(kFighter + 0x2200, 1);
  t.run(kBombPhys);
  t.run(kAirBombPhys);
  ASSERT_EQ(t.order(), (std::vector<u32>{kGroundAccel, kGroundMove, kFallBasic, kDriftNoFriction}));
  const auto& c = t.f.calls();
  EXPECT_EQ(c[0].farg(1), 0.0);
  // Acceleration and top speed have an attribute each here, +0x64 and +0x5C, whereas the bounce
  // scales both by one. The air version pairs +0x68 with +0x60 in the same way.
  EXPECT_EQ(c[0].farg(2), f64(t.field(0x110) * t.attr(0x64)));
  EXPECT_EQ(c[0].farg(3), f64(t.field(0x118) * t.attr(0x5C)));
  EXPECT_EQ(c[3].arg(3), kFighter);
  EXPECT_EQ(c[3].farg(1), 0.0);
  EXPECT_EQ(c[3].farg(2), f64(t.field(0x174) * t.attr(0x68)));
  EXPECT_EQ(c[3].farg(3), f64(t.field(0x17C) * t.attr(0x60)));

  struct Switch {
    u32 fn, move, state;
    // The hop writes only its upward speed and the callback. Losing the ground and landing also
    // store +0x2204 and +0x2340, and each stores the callback last.
    std::vector<u32> stores;
  } const switches[] = {{kLeaveGround, kToAir, 356, {0x2204, 0x2340, 0x21BC}},
                        {kHop, kToAir, 356, {0x84, 0x21BC}},
                        {kLand, kToGround, 355, {0x2204, 0x2340, 0x21BC}}};
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.fn);
    KerrathBombs u;
    u.plant(s.fn, {s.move, kChangeMotionState});
    u.f.set_u32(kFighter + 0x2204, 1);
    u.f.set_u32(kFighter + 0x2340, 1);
    u.run(s.fn);
    ASSERT_EQ(u.order(), (std::vector<u32>{s.move, kChangeMotionState}));
    EXPECT_EQ(u.f.calls()[0].arg(3), kFighter);
    // All three switches keep the current frame, 11.5, but pass a fixed rate of 1.0 and not the
    // fighter's 0.75.
    u.expect_change(u.state_changes()[0], s.state, 0x0C4C509C, 11.5, 1.0);
    EXPECT_EQ(u.store_offsets(), s.stores);
    EXPECT_EQ(u.word(0x21BC), kDrop);
    // The 1 set above shows the difference: losing the ground or landing turns it into 2, so a hop
    // not yet begun is dropped, while the hop itself leaves the variable to its caller.
    EXPECT_EQ(u.word(0x2204), s.fn == kHop ? 1u : 2u);
  }

  struct Coll {
    u32 fn, command, test, answer, then;
    // As with the bounce, zero from a ground test means the floor is gone and nonzero from an air
    // test means a landing.
    bool follows;
  } const colls[] = {{kBombColl, 1, kRolledGround, 0, kLeaveGround, true},
                     {kBombColl, 0, kGround, 1, kLeaveGround, false},
                     {kAirBombColl, 1, kRolledAir, 1, kLand, true},
                     {kAirBombColl, 0, kLanded, 0, kLand, false}};
  for (const Coll& k : colls) {
    SCOPED_TRACE(k.fn);
    KerrathBombs u;
    const bool ground = k.fn == kBombColl;
    // The switch that follows is only recorded, since its effects are checked by the table above.
    u.plant(k.fn,
            ground ? std::vector<u32>{kRolledGround, kGround, k.then} : std::vector<u32>{kRolledAir, kLanded, k.then});
    u.answer(k.test, k.answer);
    u.f.set_u32(kFighter + 0x2200, k.command);
    u.run(k.fn);
    // When the test gives no reason to switch, it must be the only call made.
    EXPECT_EQ(u.order(), k.follows ? (std::vector<u32>{k.test, k.then}) : (std::vector<u32>{k.test}));
    if (k.command) {
      EXPECT_EQ(u.f.calls()[0].arg(4), kAttrs + 0x84);
    }
    for (const auto& call : u.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_kerrath_bomb_test
