// Umvari's past-game stage: the random wait and appearance, the sinking
// platforms' state machine with its narrow fields, the touch callback, the
// shadow query and the unit init, against what each hands its callees.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/call_stretches.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"

namespace korv::game::stage_oldumvari_objects_test {
namespace stage_oldumvari_objects_test {
namespace {

// Guest blocks owned by the tests. The object points to its root joint at +0x28 and to its stage
// block at +0x2C; the parameters are reached through kParamWord.
constexpr u32 kGObj = 0x80600000, kGp = 0x80610000, kRoot = 0x80620000, kJoints = 0x80630000,
              kParams = 0x80640000, kColl = 0x80650000, kPosition = 0x80660000;
constexpr u32 kParamWord = 0x804D6A88, kStageFlags = 0x8049E754, kPlatformTable = 0x803E6574,
              kJointTable = 0x803B83F0, kCallbacks = 0x803E6488;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kYakumono = 0x801C49F8, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kInitColl = 0x801C2ED0,
              kUpdateColl = 0x801C2FE0, kListStep = 0x800115F4, kAnim = 0x801C8138, kAnimFrom = 0x801C7FF8,
              kAnimEnded = 0x801C83D0, kMaterial = 0x801C8858, kEffect = 0x801C97DC, kPart = 0x801C3FA4,
              kJointAdd = 0x80057638, kJointOff = 0x80057BC0, kSetCb = 0x800580C8, kGetFlags = 0x80371CE8,
              kSetAll = 0x80371D9C, kClearAll = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528,
              kRandi = 0x80380580, kAssert = 0x80388220, kWorld = 0x8000B1CC;
// Entry points of the unit under test. These run for real, unlike the callees above, which are
// stubbed.
constexpr u32 kInit = 0x8020E79C, kConstructor = 0x8020E854, kPlatforms = 0x8020EC10, kTouch = 0x8020F2A8,
              kAppearOnInit = 0x8020EFCC, kAppear = 0x8020F088, kShadow = 0x8020F40C;

// Joint n has a fixed address, and the kPart stub answers with the same formula, so an expectation
// can name a joint by its number.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// Heights and speeds are compared as bit patterns, which also tells -0.0 from 0.0.
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// Base fixture for the whole unit. The stubs read the members below at the moment they are called,
// so a test can change an answer between two calls without stubbing again.
struct Umvari : ::testing::Test {
  testing::PortFixture f;
  // Used up from the front, one for each call; once the list is empty the answer is 0.
  std::vector<u32> draws;  // TUL_Randi answers
  f64 randf = 0.75;
  u32 ended = 0;
  u32 flags = 0;

  Umvari() {
    f.register_unit("vantor/gr/groldumvari");
    // These callees are only recorded: no test needs an answer from them by default.
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kInitColl, kUpdateColl, kListStep, kAnim,
                        kAnimFrom, kMaterial, kEffect, kJointAdd, kJointOff, kSetCb, kSetAll, kClearAll, kDirty,
                        kAssert})
      f.stub(s);
    plant_calls(f, kConstructor, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.stub(kYakumono, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4] & 0xFFFF); });
    f.stub(kGetFlags, [this](rt::Cpu& c) { c.regs.gpr[3] = flags; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    // The least an entry point needs to run: the root joint, the stage block, the id at +0x14 that
    // is handed on to the animation calls, and the parameter pointer that the unit init would
    // otherwise store.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGp);
    f.set_u32(kGp + 0x14, 0x85);
    f.set_u32(kParamWord, kParams);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // Arguments go to r3 and up. Registers beyond the given arguments keep what the call before left
  // in them.
  void call(u32 addr, std::vector<u32> args = {}) {
    for (u32 n = 0; n < args.size(); ++n) f.cpu().regs.gpr[3 + n] = args[n];
    f.call(addr);
  }
  // Collects one register over all calls to a target, in call order, so a single comparison covers
  // the number of calls, their order and the values.
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

// ---- the random wait, through the appearance object's on-init ----

TEST_F(Umvari, RandomWaitTakesEitherBoundOrderAndSignedValues) {
  struct Case {
    u16 bound_a, bound_b;  // +0x14, +0x16
    std::vector<u32> draws;
    std::vector<u32> randi;  // what TUL_Randi is asked
    u16 wait;
  };
  // The wait is the lower bound plus a draw from the difference: 3 + 4 = 7 for 3 and 10 in either
  // order. The bounds are signed halfwords but the difference is taken wider, so 0x8000 to 0x7FFF
  // asks for 65535, and a draw of 1 gives -32767, stored as 0x8001. Equal bounds ask for no draw
  // at all.
  for (const Case& c : {
           Case{5, 5, {}, {}, 5},
           Case{3, 10, {4}, {7}, 7},          // a = 10 > b = 3: b + Randi(a - b)
           Case{10, 3, {4}, {7}, 7},          // reversed: a + Randi(b - a)
           Case{3, 0xFFFE, {0}, {5}, 0xFFFE},  // b = -2 < a = 3
           Case{0x8000, 0x7FFF, {1}, {0xFFFF}, 0x8001},
           Case{0xFFF0, 0xFFF0, {}, {}, 0xFFF0},
       }) {
    f.clear_calls();
    f.set_u16(kParams + 0x14, c.bound_a);
    f.set_u16(kParams + 0x16, c.bound_b);
    // The top three bits start as 101 and must become 010, so each bit of the field has to change
    // while the five below it stay set.
    f.set_u8(kGp + 0x11, 0xBF);
    draws = c.draws;
    call(kAppearOnInit, {kGObj});
    EXPECT_EQ(args_of(kRandi, 3), c.randi) << c.bound_a << " " << c.bound_b;
    EXPECT_EQ(half(kGp + 0xC4), c.wait) << c.bound_a << " " << c.bound_b;
    // No joint is shown at the start, so the process begins by waiting.
    EXPECT_EQ(half(kGp + 0xC6), 0xFFFFu);
    EXPECT_EQ(byte(kGp + 0x11), 0x5Fu);  // draw pass 2, the low five bits kept
    ASSERT_EQ(f.calls_to(kSetAll).size(), 1u);
    EXPECT_EQ(f.calls_to(kSetAll)[0].arg(3), kRoot);
    EXPECT_EQ(f.calls_to(kSetAll)[0].arg(4), 0x10u);
  }
}

TEST_F(Umvari, RandomWaitDrawsAtItsTwoSitesInTheirOrder) {
  // The draw for a > b stands first in the code, the one for a < b second.
  plant_calls(f, kAppearOnInit + 0x40, {kRandi, kRandi});
  struct Case {
    u16 bound_a, bound_b;
    u32 site;
  };
  // The first site serves a bound at +0x14 below the one at +0x16, and the second the reverse. The
  // extreme pairs check that the comparison is signed: 0x8000 is the smaller one there.
  for (const Case& c : {Case{3, 10, 0}, Case{10, 3, 1}, Case{0x8000, 0x7FFF, 0}, Case{0x7FFF, 0x8000, 1}}) {
    f.clear_calls();
    f.set_u16(kParams + 0x14, c.bound_a);
    f.set_u16(kParams + 0x16, c.bound_b);
    call(kAppearOnInit, {kGObj});
    // A planted call takes one word and returns to the word after it, so site 0 returns to 0x44
    // and site 1 to 0x48.
    EXPECT_EQ(testing::return_offsets(f, kAppearOnInit, kRandi), std::vector<u32>{0x40 + 4 * c.site + 4})
        << c.bound_a << " " << c.bound_b;
  }
}

TEST_F(Umvari, AppearanceProcessDrawsAtItsThreeSites) {
  // The joint choice first, then the wait's two draws.
  plant_calls(f, kAppear + 0x40, {kRandi, kRandi, kRandi});
  // A negative timer with no joint shown leads straight to the joint choice, the only draw of that
  // frame.
  f.set_u16(kGp + 0xC4, 0xFFFF);
  f.set_u16(kGp + 0xC6, 0xFFFF);
  call(kAppear, {kGObj});
  EXPECT_EQ(testing::return_offsets(f, kAppear, kRandi), std::vector<u32>{0x44});
  // From here on the shown joint's animation counts as over, so each call picks a new wait instead
  // of a joint.
  ended = 1;
  for (const auto& [a, b, site] : {std::tuple{u16(3), u16(10), 1u}, std::tuple{u16(10), u16(3), 2u}}) {
    f.clear_calls();
    f.set_u16(kParams + 0x14, a);
    f.set_u16(kParams + 0x16, b);
    // The end of an appearance sets this back to 0xFFFF, so it has to be written again before each
    // call.
    f.set_u16(kGp + 0xC6, 2);
    call(kAppear, {kGObj});
    EXPECT_EQ(testing::return_offsets(f, kAppear, kRandi), std::vector<u32>{0x40 + 4 * site + 4}) << a << " " << b;
  }
}

// ---- the appearance process ----

TEST_F(Umvari, WaitingCountsDownAndChoosesOnANegativeTimer) {
  const u32 table[] = {0x00000011, 0xAAAA0012, 0x0001FFFF, 0x00000014, 0x12340015};
  for (u32 k = 0; k < 5; ++k) f.set_u32(kJointTable + 4 * k, table[k]);
  f.set_u16(kParams + 0x18, 0x8000);  // a height range of -32768
  struct Case {
    u16 timer, after;
    bool chooses;
    u32 draw;
    u16 shown;
  };
  // The timer is tested before it is counted down. So 0 becomes -1 without choosing, 0xFFFF
  // chooses, and 0x8000 chooses although it wraps to 0x7FFF. Draw 2 lands on the entry ending in
  // 0xFFFF, which leaves no joint shown, and the negative timer lets the next frame choose again.
  for (const Case& c : {Case{0, 0xFFFF, false, 0, 0xFFFF}, Case{3, 2, false, 0, 0xFFFF},
                        Case{0xFFFF, 0xFFFE, true, 1, 0x0012}, Case{0x8000, 0x7FFF, true, 4, 0x0015},
                        Case{0xFFFF, 0xFFFE, true, 2, 0xFFFF}}) {
    f.clear_calls();
    f.set_u16(kGp + 0xC4, c.timer);
    f.set_u16(kGp + 0xC6, 0xFFFF);
    draws = {c.draw};
    randf = 0.75;
    call(kAppear, {kGObj});
    EXPECT_EQ(half(kGp + 0xC4), c.after) << c.timer;
    EXPECT_EQ(half(kGp + 0xC6), c.shown) << c.timer;
    // The draw is asked for one of the five table entries, and only in a frame that chooses.
    EXPECT_EQ(args_of(kRandi, 3), c.chooses ? std::vector<u32>{5} : std::vector<u32>{});
    if (c.chooses) {
      // The joint table is copied into the frame.
      const u32 frame = testing::kStackTop - 72;
      for (u32 k = 0; k < 5; ++k) EXPECT_EQ(word(frame + 0x14 + 4 * k), table[k]);
    }
    // Every waiting frame restarts the animation and draws a new height.
    ASSERT_EQ(f.calls_to(kAnim).size(), 1u);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), 0x85u);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(5), 0u);
    EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
    EXPECT_EQ(word(kRoot + 0x3C), bits(-16384.0f));  // -32768 x (2 x 0.75 - 1)
  }
}

TEST_F(Umvari, HeightIsARandomFractionOfTheRange) {
  struct Case {
    u16 range;
    f64 r;
    f32 y;
  };
  // The height is range x (2 x r - 1), with the range read as signed. 0xFF9C is -100, so a draw of
  // 0.25 gives -100 x -0.5 = 50.
  for (const Case& c : {Case{100, 0.0, -100.0f}, Case{100, 0.5, 0.0f}, Case{0xFF9C, 0.25, 50.0f},
                        Case{3, 0.1, 3.0f * (2.0f * 0.1f - 1.0f)}}) {
    f.set_u16(kGp + 0xC4, 7);
    f.set_u16(kGp + 0xC6, 0xFFFF);
    f.set_u16(kParams + 0x18, c.range);
    // The flags are cleared each time so that the new height has to mark the joint dirty again.
    f.set_u32(kRoot + 0x14, 0);
    // Rounded to single first, as the expected value is worked out from 0.1f and not from the
    // double 0.1.
    randf = f64(f32(c.r));
    call(kAppear, {kGObj});
    EXPECT_EQ(word(kRoot + 0x3C), bits(c.y)) << c.range << " " << c.r;
  }
  // The log is not cleared inside the loop, so this counts one call for each of the four cases.
  EXPECT_EQ(f.calls_to(kDirty).size(), 4u);  // the root joint is not yet marked dirty
}

TEST_F(Umvari, ShownJointIsShownUntilItsAnimationEnds) {
  // Equal bounds make the next wait exactly 9 without a draw.
  f.set_u16(kParams + 0x14, 9);
  f.set_u16(kParams + 0x16, 9);
  struct Case {
    u32 flags, ended;
    bool cleared, done;
  };
  // Bit 0x10 alone decides whether the flag is cleared: 0xFFFFFF10 has it, 0x0F and 0x1000 do not.
  // The end answer counts as true for any nonzero value, hence the 7.
  for (const Case& c : {Case{0x10, 0, true, false}, Case{0xFFFFFF10, 1, true, true}, Case{0x0F, 0, false, false},
                        Case{0x1000, 7, false, true}}) {
    f.clear_calls();
    // A negative timer would choose a joint while waiting. While one is shown the timer is neither
    // tested nor counted, so it must come out unchanged unless the animation ends.
    f.set_u16(kGp + 0xC4, 0xFFF0);
    f.set_u16(kGp + 0xC6, 3);
    flags = c.flags;
    ended = c.ended;
    call(kAppear, {kGObj});
    ASSERT_EQ(f.calls_to(kPart).size(), 1u);
    EXPECT_EQ(f.calls_to(kPart)[0].arg(4), 3u);
    EXPECT_EQ(args_of(kClearAll, 3), c.cleared ? std::vector<u32>{joint(3)} : std::vector<u32>{});
    ASSERT_EQ(f.calls_to(kAnimEnded).size(), 1u);
    EXPECT_EQ(f.calls_to(kAnimEnded)[0].arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kAnimEnded)[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kAnimEnded)[0].arg(5), 7u);
    // At the end the joint is hidden again through the same 0x10 flag, even when this frame has
    // just cleared it.
    EXPECT_EQ(args_of(kSetAll, 3), c.done ? std::vector<u32>{joint(3)} : std::vector<u32>{});
    EXPECT_EQ(half(kGp + 0xC6), c.done ? 0xFFFFu : 3u);
    EXPECT_EQ(half(kGp + 0xC4), c.done ? 9u : 0xFFF0u);
    // The animation restart and the new height belong to the waiting frames only.
    EXPECT_TRUE(f.calls_to(kAnim).empty());
    EXPECT_TRUE(f.calls_to(kRandf).empty());
  }
  // A shown joint that cannot be found changes nothing.
  f.clear_calls();
  f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u16(kGp + 0xC6, 4);
  call(kAppear, {kGObj});
  // The joint lookup is the only call: without a joint the animation is not even asked whether it
  // has ended.
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(half(kGp + 0xC6), 4u);
}

// ---- the sinking platforms ----

struct Platforms : Umvari {
  // Fills in what the platforms' on-init would have stored, so that the process can be tested
  // without it. Each test then sets the state halfwords itself.
  Platforms() {
    // Platform i: collision joint 3 + i (the third -2), model joint 7 + i.
    const u16 table[] = {3, 7, 4, 8, 0xFFFE, 9};
    for (u32 i = 0; i < 6; ++i) f.set_u16(kPlatformTable + 2 * i, table[i]);
    for (u32 i = 0; i < 3; ++i) {
      // An entry is 20 bytes: the state halfword at +0, the model joint at +4, its resting height
      // at +8, the depth at +0x0C and the speed at +0x10. The three heights differ so that a
      // mix-up between entries shows.
      f.set_u32(entry(i) + 4, joint(7 + i));
      f.set_f32(entry(i) + 8, 100.0f + f32(i));
    }
    f.set_u16(kParams + 0x00, 4);     // touch limit
    f.set_u16(kParams + 0x02, 0xFFFF);  // gone limit -1
    f.set_f32(kParams + 0x04, 5.0f);  // max speed
    f.set_f32(kParams + 0x08, 2.0f);  // acceleration
    f.set_f32(kParams + 0x0C, 1.5f);  // max depth
    // Compared with the timer for equality, so the collision is switched in one frame only. The
    // timer has eight bits, which makes 255 the last frame it can reach.
    f.set_u16(kParams + 0x10, 6);     // collision off at frame 6
    f.set_u16(kParams + 0x12, 0x00FF);  // collision on at frame 255
    // Each target gets a stretch with as many call sites as the process has, which lets the tests
    // tell apart two calls with the same callee.
    stretches.plant(f, kPlatforms, {{kSpeedStep, 2}, {kAnimFrom, 2}, {kJointOff, 2}, {kAnimEnded, 2}});
    rt::add_hook(f.cpu(), kSpeedStep,
                 rt::make_hook([this](rt::Cpu& c) { speed_steps.push_back(testing::StubCall::of(c, kSpeedStep)); }));
  }
  static constexpr u32 kSpeedStep = 0x8020F31C;
  CallStretches stretches;
  std::vector<testing::StubCall> speed_steps;  // the speed step is a port of the unit: watched as it begins
  std::vector<u32> sites(u32 target) const { return stretches.sites(f, kPlatforms, target); }
  std::vector<u32> speed_step_sites() const {
    const u32 base = kPlatforms + CallStretches::kFirst;  // the speed step's stretch comes first
    std::vector<u32> out;
    // The link register holds the address after the call, so base + 4 means site 0 and base + 8
    // means site 1.
    for (const auto& c : speed_steps) out.push_back((c.lr - base) / 4 - 1);
    return out;
  }
  static constexpr u32 entry(u32 i) { return kGp + 0xC4 + 20 * i; }
  // The halfword of state, touched and timer; the low three bits are spare.
  void set_head(u32 i, u32 state, bool touched, u32 timer, u32 spare = 5) {
    // State in bits 12 to 15, touched in bit 11, the timer in bits 3 to 10 and the spare bits
    // below. State 1, touched, timer 6 and spare 5 make 0x1835.
    f.set_u16(entry(i), u16((state << 12) | (touched ? 0x0800 : 0) | (timer << 3) | spare));
  }
  u32 state(u32 i) { return half(entry(i)) >> 12; }
  u32 timer(u32 i) { return (half(entry(i)) >> 3) & 0xFF; }
  bool touched(u32 i) { return (half(entry(i)) & 0x0800) != 0; }
};

TEST_F(Platforms, RestingPlatformVanishesAfterTheTouchLimit) {
  struct Case {
    u16 limit;
    u32 timer;
    bool touched, vanishes;
    u32 timer_after;
  };
  // The old timer is compared with the signed limit before it is counted up. With limit 4, timer 4
  // goes on to 5 and timer 5 vanishes. Limits of -1 and -32768 vanish on the first touched frame,
  // while 255 can never be exceeded, so the timer wraps to 0. A frame without a touch sets the
  // timer back to 0.
  for (const Case& c : {Case{4, 4, true, false, 5}, Case{4, 5, true, true, 0}, Case{4, 200, false, false, 0},
                        Case{0xFFFF, 0, true, true, 0}, Case{255, 255, true, false, 0},
                        Case{0x8000, 0, true, true, 0}}) {
    f.clear_calls();
    f.set_u16(kParams + 0x00, c.limit);
    set_head(0, 0, c.touched, c.timer);
    set_head(1, 4, false, 0);  // states 4 to 15 only place the joint
    set_head(2, 15, true, 9);
    for (u32 i = 0; i < 3; ++i) {
      // Depth and speed carry over from one call to the next, so each case starts again at rest.
      f.set_f32(entry(i) + 0x0C, 0.0f);
      f.set_f32(entry(i) + 0x10, 0.0f);
    }
    // The hook fills this list itself, so clearing the fixture's call log does not empty it.
    speed_steps.clear();
    call(kPlatforms, {kGObj});
    SCOPED_TRACE(::testing::Message() << c.limit << " " << c.timer << " " << c.touched);
    // The resting platform's step towards its rest or towards the full depth.
    EXPECT_EQ(speed_step_sites(), std::vector<u32>{c.touched ? 1u : 0u});
    EXPECT_EQ(state(0), c.vanishes ? 1u : 0u);
    EXPECT_EQ(timer(0), c.timer_after);
    EXPECT_EQ(half(entry(0)) & 7, 5u);  // the spare bits stay
    // The touched bit lasts for one frame: the process clears it in every state, even in state 15,
    // whose timer is left alone. The touch callback has to set it again each frame.
    for (u32 i = 0; i < 3; ++i) EXPECT_FALSE(touched(i)) << i;
    EXPECT_EQ(state(1), 4u);
    EXPECT_EQ(timer(1), 0u);
    EXPECT_EQ(state(2), 15u);
    EXPECT_EQ(timer(2), 9u);
    if (c.vanishes) {
      ASSERT_EQ(f.calls_to(kAnimFrom).size(), 1u);
      EXPECT_EQ(sites(kAnimFrom), std::vector<u32>{0});  // the vanishing animation's own site
      const auto anim = f.calls_to(kAnimFrom)[0];
      EXPECT_EQ(anim.arg(3), kGObj);
      EXPECT_EQ(anim.arg(4), 7u);
      EXPECT_EQ(anim.arg(5), 2u);
      EXPECT_EQ(anim.arg(6), 1u);
      EXPECT_EQ(anim.farg(1), 0.0);
      EXPECT_EQ(anim.farg(2), 1.0);
      ASSERT_EQ(f.calls_to(kEffect).size(), 1u);
      EXPECT_EQ(f.calls_to(kEffect)[0].arg(3), 30000u);
      EXPECT_EQ(f.calls_to(kEffect)[0].arg(4), 30u);
      EXPECT_EQ(f.calls_to(kEffect)[0].arg(5), joint(7));
    } else {
      EXPECT_TRUE(f.calls_to(kAnimFrom).empty());
    }
    // A touched platform sinks at the acceleration, clamped to the depth; a
    // free one at depth 0 stays.
    EXPECT_EQ(word(entry(0) + 0x0C), bits(c.touched ? 1.5f : 0.0f));
    // The speed goes from 0 to 2, and the depth would follow to 2 but stops at 1.5. The speed
    // itself is not cut back when that happens.
    EXPECT_EQ(word(entry(0) + 0x10), bits(c.touched ? 2.0f : 0.0f));
    // The joint's height is the resting height less the depth: 100 - 1.5 = 98.5. This also holds
    // in the frame in which the platform starts to vanish.
    EXPECT_EQ(word(joint(7) + 0x3C), bits(c.touched ? 98.5f : 100.0f));
    EXPECT_EQ(word(joint(8) + 0x3C), bits(101.0f));
    EXPECT_EQ(word(joint(9) + 0x3C), bits(102.0f));
    // The collision is updated once for the whole object, not once for each platform.
    EXPECT_EQ(args_of(kUpdateColl, 3), std::vector<u32>{kGObj});
  }
}

TEST_F(Platforms, VanishingGoneAndReturningFollowTheirFrames) {
  struct Case {
    const char* name;
    u32 state, timer, ended;
    u32 state_after, timer_after;
    std::vector<u32> off, on, hidden, shown, anims;
  };
  // With the switch-off at frame 6, timer 5 does nothing and timer 6 switches joint 3 off. The end
  // of the animation switches it off as well, giving two calls when both fall together, and one
  // when the animation ends before frame 6, so a gone platform cannot keep its collision. A
  // changed state starts again at timer 0.
  for (const Case& c : {
           Case{"vanishing, frame 5", 1, 5, 0, 1, 6, {}, {}, {}, {}, {}},
           Case{"vanishing, frame 6", 1, 6, 0, 1, 7, {3}, {}, {}, {}, {}},
           Case{"vanishing at 6, ends", 1, 6, 1, 2, 0, {3, 3}, {}, {joint(7)}, {}, {}},
           Case{"vanishing, ends early", 1, 2, 1, 2, 0, {3}, {}, {joint(7)}, {}, {}},
           Case{"vanishing wraps", 1, 255, 0, 1, 0, {}, {}, {}, {}, {}},
           Case{"gone past a limit of -1", 2, 0, 0, 3, 0, {}, {}, {}, {}, {2}},
           Case{"returning, frame 0", 3, 0, 0, 3, 1, {}, {}, {}, {joint(7)}, {}},
           Case{"returning, frame 255", 3, 255, 0, 3, 0, {}, {3}, {}, {}, {}},
           Case{"returning, ends", 3, 40, 1, 0, 0, {}, {}, {}, {}, {}},
       }) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    // Only platform 0 is under test. It starts out touched to show that a touch is dropped in
    // these states too, and the other two stand in state 4, which calls nothing.
    set_head(0, c.state, true, c.timer);
    set_head(1, 4, false, 0);
    set_head(2, 4, false, 0);
    f.set_f32(entry(0) + 0x0C, 0.25f);
    ended = c.ended;
    call(kPlatforms, {kGObj});
    EXPECT_EQ(state(0), c.state_after);
    EXPECT_EQ(timer(0), c.timer_after);
    EXPECT_FALSE(touched(0));
    // The collision calls name the collision joint by number, 3 for platform 0, whereas hiding and
    // showing pass the address of model joint 7.
    EXPECT_EQ(args_of(kJointOff, 3), c.off);
    EXPECT_EQ(args_of(kJointAdd, 3), c.on);
    EXPECT_EQ(args_of(kSetAll, 3), c.hidden);
    EXPECT_EQ(args_of(kClearAll, 3), c.shown);
    EXPECT_EQ(args_of(kAnimFrom, 6), c.anims);
    // The gone platform's return animation; the timed and the ended switch-offs; each state's end test.
    EXPECT_EQ(sites(kAnimFrom), c.anims.empty() ? std::vector<u32>{} : std::vector<u32>{1});
    // Works out which of the two switch-off sites must have run. Two calls, or one without an
    // ended animation, include the timed site 0; an end in state 1 adds site 1.
    std::vector<u32> off_sites;
    if (c.off.size() == 2 || (c.off.size() == 1 && !c.ended)) off_sites.push_back(0);
    if (c.ended && c.state == 1) off_sites.push_back(1);
    EXPECT_EQ(sites(kJointOff), off_sites);
    // Vanishing and returning each have their own end test. The gone state waits on its timer
    // alone and never asks.
    if (c.state == 1 || c.state == 3) {
      EXPECT_EQ(sites(kAnimEnded), std::vector<u32>{c.state == 1 ? 0u : 1u});
    }
    // The depth holds outside state 0.
    EXPECT_EQ(word(entry(0) + 0x0C), bits(0.25f));
    EXPECT_EQ(word(joint(7) + 0x3C), bits(99.75f));
    if (c.state == 1 || c.state == 3) {
      ASSERT_EQ(f.calls_to(kAnimEnded).size(), 1u);
      EXPECT_EQ(f.calls_to(kAnimEnded)[0].arg(4), 7u);
      EXPECT_EQ(f.calls_to(kAnimEnded)[0].arg(5), 2u);
    }
  }
}

TEST_F(Platforms, TouchMarksOnlyThePlatformOfItsJoint) {
  struct Case {
    u8 kind_byte;
    u32 joint_index;
    int platform;  // -1: none
  };
  // Bits 3 to 6 of the kind byte must hold 1, so 0x10, 0x80 and 0x48, which hold 2, 0 and 9, are
  // refused. The table's joint is sign-extended, so 0xFFFE matches 0xFFFFFFFE but not 0x0000FFFE.
  for (const Case& c : {Case{0x08, 3, 0}, Case{0x0F, 4, 1}, Case{0x88, 0xFFFFFFFE, 2}, Case{0x08, 0x0000FFFE, -1},
                        Case{0x08, 5, -1}, Case{0x10, 3, -1}, Case{0x80, 3, -1}, Case{0x48, 3, -1}}) {
    // State 2 and timer 0x55 share the halfword with the touched bit, so they show whether the
    // callback changes anything beside it.
    for (u32 i = 0; i < 3; ++i) set_head(i, 2, false, 0x55, 0);
    f.set_u8(kColl + 0x34, c.kind_byte);
    call(kTouch, {kGp, c.joint_index, kColl});
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(touched(i), int(i) == c.platform) << u32(c.kind_byte) << " " << c.joint_index << " " << i;
      EXPECT_EQ(state(i), 2u);
      EXPECT_EQ(timer(i), 0x55u);
    }
  }
}

TEST_F(Platforms, OnInitClearsThePlatformsAndInstallsTheTouch) {
  constexpr u32 kOnInit = 0x8020EAFC;
  // Every field starts with all bits set, so one that on-init fails to write cannot pass for a
  // cleared one.
  for (u32 i = 0; i < 3; ++i) {
    f.set_u16(entry(i), 0xFFFF);
    f.set_u32(entry(i) + 0x04, 0xFFFFFFFF);
    f.set_u32(entry(i) + 0x0C, 0xFFFFFFFF);
    f.set_u32(entry(i) + 0x10, 0xFFFFFFFF);
    f.set_u32(joint(7 + i) + 0x3C, 0x7F800001 + i);  // odd bits, copied as they are
  }
  f.set_u8(kGp + 0x11, 0xFF);
  call(kOnInit, {kGObj});
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(half(entry(i)), 0x0007u);  // state, touched and timer cleared, the spare bits kept
    EXPECT_EQ(word(entry(i) + 0x04), joint(7 + i));
    EXPECT_EQ(word(entry(i) + 0x08), 0x7F800001u + i);
    EXPECT_EQ(word(entry(i) + 0x0C), 0u);
    EXPECT_EQ(word(entry(i) + 0x10), 0u);
  }
  // The top three bits go from 111 to 001, so the platforms get draw pass 1 where the appearance
  // object gets 2.
  EXPECT_EQ(byte(kGp + 0x11), 0x3Fu);
  EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{7, 8, 9}));
  // The third joint is passed on sign-extended, in the same form that the touch callback compares.
  EXPECT_EQ(args_of(kSetCb, 3), (std::vector<u32>{3, 4, 0xFFFFFFFE}));
  for (const auto& c : f.calls_to(kSetCb)) {
    // The stage block is registered along with the callback and comes back as its first argument,
    // which is how the callback finds the platform entries.
    EXPECT_EQ(c.arg(4), kGp);
    EXPECT_EQ(c.arg(5), kTouch);
  }
  ASSERT_EQ(f.calls_to(kInitColl).size(), 1u);
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(4), 0x85u);
  EXPECT_EQ(args_of(kAnim, 4), std::vector<u32>{0x85});
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(Platforms, OnInitAssertsForAMissingPlatformJoint) {
  // Every lookup fails, so the first platform already reports. The assert stub returns where the
  // real one would stop, and the code runs on with a null joint.
  f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = kGObj;
  // Past the report the guest reads the missing joint's height.
  EXPECT_ANY_THROW(f.call(0x8020EAFC));
  ASSERT_GE(f.calls_to(kAssert).size(), 1u);
  const auto a = f.calls_to(kAssert)[0];
  EXPECT_EQ(a.arg(3), 0x804D4878u);
  EXPECT_EQ(a.arg(4), 1006u);
  EXPECT_EQ(a.arg(5), 0x804D4880u);
}

TEST_F(Umvari, SpeedStepBrakesOrAcceleratesTowardsTheTarget) {
  constexpr u32 kStep = 0x8020F31C;
  struct Case {
    f32 v, a, x, t, vmax, vmin, out;
  };
  // At speed 4 with acceleration 2 the braking distance is 4 x 4 / (2 x 2) = 4. With 5 left it
  // speeds up to 6 and is cut to 5; with 3 left it brakes to 2. All results are exact in binary,
  // so they can be compared for equality.
  for (const Case& c : {
           Case{0.0f, 2.0f, 0.0f, 0.0f, 5.0f, -5.0f, 0.0f},    // at rest on the target
           Case{0.0f, 2.0f, 0.0f, 1.5f, 5.0f, -5.0f, 2.0f},    // towards a deeper target
           Case{0.0f, 2.0f, 3.0f, 0.0f, 5.0f, -5.0f, -2.0f},   // back up
           Case{4.0f, 2.0f, 0.0f, 5.0f, 5.0f, -5.0f, 5.0f},    // braking distance 4 within 5: accelerate, clamped
           Case{4.0f, 2.0f, 0.0f, 3.0f, 5.0f, -5.0f, 2.0f},    // would overshoot: brake
           Case{-4.0f, 2.0f, 3.0f, 0.0f, 5.0f, -5.0f, -2.0f},  // rising, would overshoot: brake
           Case{-4.0f, 2.0f, 0.0f, 3.0f, 5.0f, -5.0f, -2.0f},  // moving away: accelerate towards
           Case{4.5f, 2.0f, 0.0f, 100.0f, 5.0f, -5.0f, 5.0f},  // clamped above
           Case{-4.5f, 2.0f, 100.0f, 0.0f, 5.0f, -5.0f, -5.0f},
           Case{1.0f, 2.0f, 7.0f, 7.0f, 5.0f, -5.0f, 1.0f},    // on the target: unchanged
       }) {
    f.cpu().regs.fpr[1] = {c.v, c.v};
    f.cpu().regs.fpr[2] = {c.a, c.a};
    f.cpu().regs.fpr[3] = {c.x, c.x};
    f.cpu().regs.fpr[4] = {c.t, c.t};
    f.cpu().regs.fpr[5] = {c.vmax, c.vmax};
    f.cpu().regs.fpr[6] = {c.vmin, c.vmin};
    const auto log = f.call(kStep);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(c.out)) << c.v << " " << c.x << " " << c.t;
    // The step works in registers alone: it must not store anything to memory.
    EXPECT_TRUE(testing::store_texts(log).empty());
  }
}

// ---- the shadow query and the unit init ----

TEST_F(Umvari, ShadowQueryIsStrictlyAboveFiveBelowTheJoint) {
  // Answers with a world position of (1, 20, 2), written through the pointer in r5. That puts the
  // height limit at 20 - 5 = 15.
  f.stub(kWorld, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(1.0f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(20.0f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(2.0f));
  });
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 y;
    u32 answer;
  };
  // 15.000001f is the next single above 15, so the pair pins the comparison as strict. A NaN
  // height compares false and answers 0.
  for (const Case& c : {Case{15.0f, 0}, Case{15.000001f, 1}, Case{14.0f, 0}, Case{1000.0f, 1}, Case{nan, 0}}) {
    f.clear_calls();
    f.set_f32(kPosition + 4, c.y);
    // The middle argument is an odd value that must have no effect on the answer or on the query
    // below.
    call(kShadow, {kPosition, 0x77777777, joint(2)});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.answer) << c.y;
    ASSERT_EQ(f.calls_to(kWorld).size(), 1u);
    EXPECT_EQ(f.calls_to(kWorld)[0].arg(3), joint(2));
    EXPECT_EQ(f.calls_to(kWorld)[0].arg(4), 0u);
    // The query gets a vector in the function's own 40-byte frame, 0x14 bytes in.
    EXPECT_EQ(f.calls_to(kWorld)[0].arg(5), testing::kStackTop - 40 + 0x14);
  }
}

TEST_F(Umvari, UnitInitMakesItsObjectsAndReportsTheMissing) {
  // Only index 4 gets an object. The other five come back null and have to take the reporting
  // path.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 4 ? kGObj : 0; });
  // The callback entries are 0x14 bytes each. This sets the word at +0x0C of entry 4, which the
  // constructor must store in the stage block at +0x1C.
  f.set_u32(kCallbacks + 0x14 * 4 + 0x0C, 0x80123456);
  f.set_u8(kStageFlags, 0xF9);
  // The init's calls in step order; the constructor watched as it begins.
  plant_calls(f, kInit, {kYakumono, kConstructor, kConstructor, kConstructor, kConstructor, kConstructor, kConstructor,
                         kCamLimits, kBlast});
  std::vector<testing::StubCall> made;
  // The constructor belongs to the unit and is not stubbed, so a hook notes each call as it begins
  // and the real code still runs.
  rt::add_hook(f.cpu(), kConstructor,
               rt::make_hook([&made](rt::Cpu& c) { made.push_back(testing::StubCall::of(c, kConstructor)); }));
  call(kInit);
  EXPECT_EQ(word(kParamWord), kParams);
  // 0xF9 becomes 0xF5: bit 0x08 is cleared, bit 0x04 is set and the others stay.
  EXPECT_EQ(byte(kStageFlags), 0xF5u);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 1, 4, 5, 2, 3}));
  // Each index from its own site.
  ASSERT_EQ(made.size(), 6u);
  // The parameter lookup takes the first planted word, so the first constructor call sits at
  // offset 4 and returns to 8, and each later one returns 4 further on.
  for (u32 n = 0; n < made.size(); ++n) EXPECT_EQ(made[n].lr - kInit, 8 + 4 * n) << n;
  // The indices in creation order without 4, the only one that got an object.
  EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{0, 1, 5, 2, 3}));
  for (const auto& r : f.calls_to(kOsReport)) {
    EXPECT_EQ(r.arg(3), 0x803E6540u);
    EXPECT_EQ(r.arg(4), 0x803E6564u);
    EXPECT_EQ(r.arg(5), 206u);
    EXPECT_FALSE(r.float_args());
  }
  EXPECT_EQ(word(kGp + 0x1C), 0x80123456u);
  EXPECT_EQ(args_of(kGxLink, 4), std::vector<u32>{0x801C5DB0});
  EXPECT_TRUE(f.calls_to(kSetupProc).empty());
  EXPECT_EQ(f.calls_to(kCamLimits).size(), 1u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

}  // namespace
}  // namespace stage_oldumvari_objects_test
}  // namespace korv::game::stage_oldumvari_objects_test
