// The hambry visitor and drop-in on the port fixture: the visitor's arrival
// draw (touch and fallback chances, signed halfword parameters, the draw
// counter as an unsigned byte, the kind redraw and the drop-in's refusal),
// its stay and leaving timers, the sound of each kind, the camera-subject
// step's stores, the drop-in's gate and sounds, and the visitor run with the
// drop-in test as its port over the drop-in timers either side of 701.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grhambry_visitor_test {
namespace {

constexpr u32 kVisitorProc = 0x801F3894, kCameraStep = 0x801F3B70, kDropInProc = 0x801F3CC8;
constexpr u32 kDropInTest = 0x801F3F10, kDropInInit = 0x801F3C40;

constexpr u32 kJointPosition = 0x8000B1CC, kTakeBox = 0x80029020, kGiveBox = 0x800290D4, kCollJoint = 0x80055E9C;
constexpr u32 kCollKeep = 0x80057424, kJointOn = 0x80057638, kJointOff = 0x80057BC0, kMapGObj = 0x801C2BA4;
constexpr u32 kUpdateColl = 0x801C2FE0, kJointOf = 0x801C3FA4, kSound = 0x801C53EC, kAnim = 0x801C8138;
constexpr u32 kAnimEnded = 0x801C83D0, kAnimEnded2 = 0x801C84A4, kCamTop = 0x80224A80, kHide = 0x80371D9C;
constexpr u32 kShow = 0x80371F9C, kRandi = 0x80380580;

// The process reads its tuning block through this word, so it must hold kParams before a call.
constexpr u32 kParamGlobal = 0x804D69D8;
// Scratch blocks in guest memory, kept far enough apart that no field offset used here reaches the
// next block. Two tests pick out stores by address prefix ("80605" for kBox, "806020" for the
// start of kGround), so moving either block means changing those filters too.
constexpr u32 kParams = 0x80600000, kGObj = 0x80601000, kGround = 0x80602000, kRoot = 0x80603000;
constexpr u32 kJoint = 0x80604000, kBox = 0x80605000, kDropGObj = 0x80607200, kDropGround = 0x80607300;
constexpr u32 kVisitorGObj = 0x80607400, kVisitorGround = 0x80607500;
constexpr u32 kIndex = 0x80000005;  // a map-object index word with its top bit set
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void answer(testing::PortFixture& f, u32 addr, u32 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
}
// Float results come back in f1; both halves of the register pair receive the same value.
void answer_float(testing::PortFixture& f, u32 addr, f64 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.fpr[1] = {value, value}; });
}
// A stand-in answering the values in turn, the last one from then on.
void answers(testing::PortFixture& f, u32 addr, std::vector<u32> values) {
  // The position lives behind a shared pointer because the lambda's own captures are const and a
  // copied stub must go on counting from the same place. The list needs at least one value, since
  // the clamp uses size() - 1.
  auto next = std::make_shared<size_t>(0);
  f.stub(addr, [values, next](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = values[std::min(*next, values.size() - 1)];
    ++*next;
  });
}

struct HambryVisitorRules : ::testing::Test {
  // Must stay ahead of cpu: members are initialised in declaration order, and the reference below
  // is taken from this object.
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  HambryVisitorRules() {
    f.register_unit("vantor/gr/grhambry");
    // Links the scratch blocks as the process walks them: the global to the parameters, an
    // object's +0x28 to its root joint and its +0x2C to its ground block, which keeps the
    // map-object index at +0x14.
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, kIndex);
    f.set_u32(kDropGObj + 0x2C, kDropGround);
    f.set_u32(kVisitorGObj + 0x2C, kVisitorGround);
  }
  void plant_visitor() {
    stub_and_plant_copies(f, kVisitorProc,
                          {{kRandi, 4},
                           {kDropInTest, 1},
                           {kAnim, 3},
                           {kCollJoint, 1},
                           {kCollKeep, 1},
                           {kShow, 1},
                           {kJointOn, 1},
                           {kTakeBox, 1},
                           {kAnimEnded, 1},
                           {kGiveBox, 1},
                           {kCameraStep, 1},
                           {kSound, 1},
                           {kAnimEnded2, 1},
                           {kHide, 1},
                           {kJointOff, 1},
                           {kUpdateColl, 1}});
    // A recognisable non-null pointer, so the tests can follow it into ground +0xD0 and back out
    // through kGiveBox.
    answer(f, kTakeBox, kBox);
  }
  // r3 is both first argument and result, so it holds leftovers after a call and must be loaded
  // anew each time. The store log from f.call is dropped here; tests that check stores call f.call
  // themselves.
  void call_with(u32 fn, u32 r3) {
    cpu.regs.gpr[3] = r3;
    f.call(fn);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
  u8 byte(u32 addr) { return rt::read8(cpu, addr); }
  u32 word(u32 addr) { return rt::read32(cpu, addr); }
  // Collects the range passed to each random draw, in call order. An empty result means that no
  // draw was made, which is different from a draw that missed.
  std::vector<u32> randi_args() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kRandi)) out.push_back(c.arg(3));
    return out;
  }
};

// One frame in state 0 for each row. While the timer is above 0 it only counts down; otherwise a
// denominator is picked, a draw of 0 starts a visit, and a miss re-arms the timer from +0x34 and
// raises the counter at +0xC6.
TEST_F(HambryVisitorRules, HiddenDrawChancesAndCounter) {
  plant_visitor();
  struct Case {
    std::string what;
    u32 timer, touches;
    u8 draws;
    u16 touch_draws, touch_den, fallback_den;
    // Rows that expect no draw answer 0, which would be a hit, so an unwanted draw would start a
    // visit and show up in the state.
    u32 randi;  // the chance draw's answer
    std::vector<u32> want_randi;
    u32 want_timer;
    u8 want_draws, want_state;
  };
  // The touch chance applies while the counter is below the limit, and it needs a touch. With
  // counter 3, limit 9 and 2 touches the draw is randi(4); with no touches there is no draw, yet
  // the counter still becomes 4. Read as signed, 200 would be -56 and below 16, giving randi(4)
  // instead of the expected randi(6). Limit 0xFFFF is -1, which even counter 0 is not below.
  const Case cases[] = {
      {"waiting", 5, 1, 3, 9, 4, 4, 0, {}, 4, 3, 0},
      {"untouched, touch chance: no draw at all", 0, 0, 3, 9, 4, 4, 0, {}, 77, 4, 0},
      {"touched, drawn and missed", 0, 2, 3, 9, 4, 6, 1, {4}, 77, 4, 0},
      {"counter 200 is not below 16: fallback", 0, 0, 200, 16, 4, 6, 1, {6}, 77, 201, 0},
      {"counter at the limit: fallback", 0, 1, 9, 9, 4, 6, 2, {6}, 77, 10, 0},
      {"negative limit: always fallback", 0, 1, 0, 0xFFFF, 4, 6, 2, {6}, 77, 1, 0},
      {"fallback denominator sign-extended", 0, 0, 9, 9, 4, 0x8003, 1, {0xFFFF8003u}, 77, 10, 0},
      {"touch denominator sign-extended", 0, 1, 0, 9, 0x9000, 6, 1, {0xFFFF9000u}, 77, 1, 0},
      {"fallback denominator 0: never", 0, 1, 9, 9, 4, 0, 0, {}, 77, 10, 0},
      {"counter wraps", 0, 1, 255, 9, 4, 6, 1, {6}, 77, 0, 0},
      {"timer negative is not above 0", 0xFFFFFFFF, 1, 9, 9, 4, 6, 1, {6}, 77, 10, 0},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    answer(f, kRandi, k.randi);
    f.set_u8(kGround + 0xC4, 0);
    f.set_u8(kGround + 0xC5, 1);
    f.set_u8(kGround + 0xC6, k.draws);
    f.set_u32(kGround + 0xC8, k.timer);
    f.set_u32(kGround + 0xCC, k.touches);
    // 77 differs from every starting timer, so finding it afterwards proves a re-arm and not a
    // leftover.
    f.set_u32(kParams + 0x34, 77);
    f.set_u16(kParams + 0x44, k.touch_draws);
    f.set_u16(kParams + 0x46, k.touch_den);
    f.set_u16(kParams + 0x48, k.fallback_den);
    call_with(kVisitorProc, kGObj);
    EXPECT_EQ(randi_args(), k.want_randi) << k.what;
    EXPECT_EQ(word(kGround + 0xC8), k.want_timer) << k.what;
    EXPECT_EQ(byte(kGround + 0xC6), k.want_draws) << k.what;
    EXPECT_EQ(byte(kGround + 0xC4), k.want_state) << k.what;
    // The touch count covers a single frame: it is cleared even in the waiting row, where nothing
    // looked at it.
    EXPECT_EQ(word(kGround + 0xCC), 0u) << k.what;
    // The collision update runs once per frame whichever path was taken.
    ASSERT_EQ(f.calls_to(kUpdateColl).size(), 1u) << k.what;
    EXPECT_EQ(f.calls_to(kUpdateColl)[0].arg(3), kGObj) << k.what;
  }
}

// A hit on the chance draw leads to randi(3) for the kind, repeated until it differs from the last
// one. Kinds 0 and 1 then ask the drop-in test, and a non-zero answer calls the visit off.
TEST_F(HambryVisitorRules, VisitStartsWithANewKind) {
  plant_visitor();
  struct Case {
    std::string what;
    u8 last_kind;
    std::vector<u32> draws;  // the chance draw (0), then the kind draws
    u32 blocks;
    u32 want_kind_draws;
    u8 want_kind, want_state;
    bool asks_drop_in;
  };
  // In the second row the last kind is 1 and the draws after the chance hit are 1, 1, 0, so three
  // kind draws end on kind 0. A last kind of 255 equals no possible draw, so the first one is
  // taken. In the refused row kind 1 was drawn, but the stored kind stays 2.
  const Case cases[] = {
      {"first visit takes any kind", 255, {0, 0}, 0, 1, 0, 1, true},
      {"same kind drawn again", 1, {0, 1, 1, 0}, 0, 3, 0, 1, true},
      {"kind 2 ignores the drop-in", 0, {0, 2}, 1, 1, 2, 1, false},
      {"kind 1 refused while the drop-in blocks", 2, {0, 1}, 1, 1, 2, 0, true},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    answers(f, kRandi, k.draws);
    answer(f, kDropInTest, k.blocks);
    f.set_u8(kGround + 0xC4, 0);
    f.set_u8(kGround + 0xC5, k.last_kind);
    f.set_u8(kGround + 0xC6, 7);
    // A marker value: a started visit must reset this byte to 0, while a refused one must leave it
    // alone.
    f.set_u8(kGround + 0xC7, 0x55);
    f.set_u32(kGround + 0xC8, 0);
    f.set_u32(kGround + 0xCC, 0);
    f.set_u32(kGround + 0xD0, 0);
    // Limit 0 puts counter 7 past the touch chance, so the first draw uses the fallback
    // denominator at +0x48. That is also 3, which is why r[0] and the kind draws expect the same
    // argument.
    f.set_u16(kParams + 0x44, 0);
    f.set_u16(kParams + 0x48, 3);
    call_with(kVisitorProc, kGObj);
    const auto r = randi_args();
    ASSERT_EQ(r.size(), 1 + k.want_kind_draws) << k.what;
    EXPECT_EQ(r[0], 3u) << k.what;
    for (size_t n = 1; n < r.size(); ++n) EXPECT_EQ(r[n], 3u) << k.what;
    EXPECT_EQ(f.calls_to(kDropInTest).size(), k.asks_drop_in ? 1u : 0u) << k.what;
    EXPECT_EQ(byte(kGround + 0xC6), 0) << k.what;  // cleared also when refused
    EXPECT_EQ(byte(kGround + 0xC5), k.want_kind) << k.what;
    EXPECT_EQ(byte(kGround + 0xC4), k.want_state) << k.what;
    if (k.want_state == 0) {
      EXPECT_TRUE(f.calls_to(kAnim).empty()) << k.what;
      EXPECT_EQ(word(kGround + 0xC8), 0u) << k.what;
      EXPECT_EQ(byte(kGround + 0xC7), 0x55) << k.what;
      continue;
    }
    const auto anim = f.calls_to(kAnim).at(0);
    EXPECT_EQ(anim.arg(3), kGObj);
    EXPECT_EQ(anim.arg(4), kIndex);
    // Each kind owns a block of four animation numbers: 4 * kind arrives, + 1 stays and + 2
    // leaves. Kind 2 therefore arrives with 8 and leaves with 10.
    EXPECT_EQ(anim.arg(5), 4u * k.want_kind) << k.what;
    for (const u32 joint_call : {kCollJoint, kCollKeep, kJointOn}) EXPECT_EQ(f.calls_to(joint_call).at(0).arg(3), 4u);
    EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), kRoot);
    EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), 0x10u);
    EXPECT_EQ(word(kGround + 0xD0), kBox);
    EXPECT_EQ(byte(kGround + 0xC7), 0);
    // The order: the joint is brought up to date before it joins the list.
    std::vector<u32> order;
    // Only the calls whose relative order matters are kept; draws and animation calls are left out
    // so that they don't pin down more than intended.
    for (const auto& c : f.calls())
      if (c.target == kCollJoint || c.target == kCollKeep || c.target == kShow || c.target == kJointOn ||
          c.target == kTakeBox || c.target == kUpdateColl)
        order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kCollJoint, kCollKeep, kShow, kJointOn, kTakeBox, kUpdateColl})) << k.what;
  }
}

// State 1 runs until kAnimEnded answers non-zero, then arms the stay, starts the next animation,
// hands the box back and moves to state 2. The arrival sound depends on the in-view stage at
// +0xC7, not on the animation ending.
TEST_F(HambryVisitorRules, ArrivingStaysAndSoundsForEachKind) {
  plant_visitor();
  struct Case {
    u8 kind;
    u32 sound;
  };
  // The sound numbers don't follow the kind order, so each pair is written out instead of
  // computed.
  for (const Case k : {Case{0, 460004}, Case{1, 460000}, Case{2, 460003}}) {
    f.clear_calls();
    answer(f, kAnimEnded, 1);
    answer(f, kRandi, 6);
    f.set_u8(kGround + 0xC4, 1);
    f.set_u8(kGround + 0xC5, k.kind);
    f.set_u8(kGround + 0xC7, 1);  // the step found joint 1 in view before
    f.set_u32(kGround + 0xD0, kBox);
    f.set_u32(kParams + 0x3C, 0x7FFFFFF0);
    f.set_u32(kParams + 0x40, 9);
    call_with(kVisitorProc, kGObj);
    EXPECT_EQ(f.calls_to(kAnimEnded).at(0).arg(4), 0u);
    EXPECT_EQ(f.calls_to(kAnimEnded).at(0).arg(5), 7u);
    EXPECT_EQ(randi_args(), (std::vector<u32>{9}));
    // The stay is base plus draw with nothing added: 0x7FFFFFF0 + 6 = 0x7FFFFFF6.
    EXPECT_EQ(word(kGround + 0xC8), 0x7FFFFFF6u);
    EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 4u * k.kind + 1);
    EXPECT_EQ(f.calls_to(kGiveBox).at(0).arg(3), kBox);
    // The pointer is cleared along with the hand-back, so a later camera step finds no subject to
    // write to.
    EXPECT_EQ(word(kGround + 0xD0), 0u);
    EXPECT_EQ(byte(kGround + 0xC4), 2);
    EXPECT_EQ(f.calls_to(kCameraStep).at(0).arg(3), kGObj);
    ASSERT_EQ(f.calls_to(kSound).size(), 1u);
    EXPECT_EQ(f.calls_to(kSound)[0].arg(3), k.sound);
    // Stage 2 marks the sound as played, which keeps it from repeating on later frames.
    EXPECT_EQ(byte(kGround + 0xC7), 2);
  }
  // Still arriving: no stay armed; the in-view stage 2 plays nothing, a zero
  // stay range draws nothing.
  f.clear_calls();
  answer(f, kAnimEnded, 0);
  f.set_u8(kGround + 0xC4, 1);
  f.set_u8(kGround + 0xC7, 2);
  call_with(kVisitorProc, kGObj);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  EXPECT_TRUE(f.calls_to(kGiveBox).empty());
  EXPECT_EQ(byte(kGround + 0xC4), 1);
  EXPECT_EQ(f.calls_to(kCameraStep).size(), 1u);
  f.clear_calls();
  // The state is still 1 from the call before, so this frame is the one that ends the arrival.
  // With range 0 the stay is the bare base of 12.
  answer(f, kAnimEnded, 1);
  f.set_u32(kParams + 0x40, 0);
  f.set_u32(kParams + 0x3C, 12);
  call_with(kVisitorProc, kGObj);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(word(kGround + 0xC8), 12u);
}

// State 2 counts down and then waits for kAnimEnded2 before leaving; state 4 counts up to 60 and
// then hides the visitor. Both use the timer at +0xC8, and the change from 2 to 4 doesn't reset
// it.
TEST_F(HambryVisitorRules, StayingAndLeavingTimers) {
  plant_visitor();
  struct Case {
    std::string what;
    u8 state;
    u32 timer, ended;
    u32 want_timer;
    u8 want_state;
    bool leaves_anim, hides;
  };
  // Timer 1 drops to 0 and the visitor stays that frame even though the animation is ready. A stay
  // ending at 0x80000000 carries that value into state 4, where counting goes up from it. There 59
  // becomes 60 and the state holds; only a frame that begins at 60 hides the visitor and loads 33
  // from +0x34.
  const Case cases[] = {
      {"staying counts down", 2, 1, 1, 0, 2, false, false},
      {"staying, animation not ready", 2, 0, 0, 0, 2, false, false},
      {"staying ends", 2, 0, 1, 0, 4, true, false},
      {"staying ends from a negative timer", 2, 0x80000000u, 1, 0x80000000u, 4, true, false},
      {"leaving counts up from negative", 4, 0xFFFFFFFFu, 0, 0, 4, false, false},
      {"leaving at 59", 4, 59, 0, 60, 4, false, false},
      {"leaving ends at 60", 4, 60, 0, 33, 0, false, true},
      {"state 3 does nothing", 3, 5, 1, 5, 3, false, false},
      {"state 200 does nothing", 200, 5, 1, 5, 200, false, false},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    answer(f, kAnimEnded2, k.ended);
    f.set_u8(kGround + 0xC4, k.state);
    f.set_u8(kGround + 0xC5, 2);
    f.set_u32(kGround + 0xC8, k.timer);
    f.set_u32(kGround + 0xCC, 3);
    f.set_u32(kParams + 0x34, 33);
    call_with(kVisitorProc, kGObj);
    EXPECT_EQ(word(kGround + 0xC8), k.want_timer) << k.what;
    EXPECT_EQ(byte(kGround + 0xC4), k.want_state) << k.what;
    EXPECT_EQ(f.calls_to(kAnim).size(), k.leaves_anim ? 1u : 0u) << k.what;
    if (k.leaves_anim) {
      EXPECT_EQ(f.calls_to(kAnim)[0].arg(5), 10u) << k.what;
    }
    EXPECT_EQ(f.calls_to(kHide).size(), k.hides ? 1u : 0u) << k.what;
    EXPECT_EQ(f.calls_to(kJointOff).size(), k.hides ? 1u : 0u) << k.what;
    if (k.hides) {
      EXPECT_EQ(f.calls_to(kHide)[0].arg(3), kRoot);
      EXPECT_EQ(f.calls_to(kHide)[0].arg(4), 0x10u);
      EXPECT_EQ(f.calls_to(kJointOff)[0].arg(3), 4u);
    }
    // Clearing the touches and updating the collision don't depend on the state, so rows 3 and 200
    // go through them as well.
    EXPECT_EQ(word(kGround + 0xCC), 0u) << k.what;
    EXPECT_EQ(f.calls_to(kUpdateColl).size(), 1u) << k.what;
  }
}

// Runs the step itself with only its callees replaced. It fetches the position of joint 1 and, if
// there is a subject and the height is within the bound, fills the subject and raises stage 0 to
// 1.
TEST_F(HambryVisitorRules, CameraSubjectStep) {
  stub_and_plant(f, kCameraStep, {kJointOf, kJointPosition, kCamTop});
  answer(f, kJointOf, kJoint);
  struct Case {
    std::string what;
    u32 box;
    f32 y, margin, top;
    u8 stage;
    bool placed;
    u8 want_stage;
  };
  // The bound is camera top plus margin, 20 + 5 = 25, and includes equality: 25.0 is placed and
  // 25.5 is not. NaN fails the comparison and so counts as out of view. Stage 2 must survive a
  // placement, or the sound would play again.
  const Case cases[] = {
      {"below the bound", kBox, 10.0f, 5.0f, 20.0f, 0, true, 1},
      {"at the bound", kBox, 25.0f, 5.0f, 20.0f, 0, true, 1},
      {"above the bound", kBox, 25.5f, 5.0f, 20.0f, 0, false, 0},
      {"NaN height", kBox, kNaN, 5.0f, 20.0f, 0, false, 0},
      {"sound already played", kBox, 1.0f, 5.0f, 20.0f, 2, true, 2},
      {"no subject", 0, 1.0f, 5.0f, 20.0f, 0, false, 0},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    f.stub(kJointPosition, [y = k.y](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5] + 0, std::bit_cast<u32>(1.5f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(y));
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(-2.5f));
    });
    answer_float(f, kCamTop, k.top);
    f.set_u32(kGround + 0xD0, k.box);
    f.set_f32(kParams + 0x38, k.margin);
    f.set_u8(kGround + 0xC7, k.stage);
    cpu.regs.gpr[3] = kGObj;
    // Called directly because the returned log is needed to check the order of the stores.
    const auto log = f.call(kCameraStep);
    EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(4), 1u) << k.what;
    const auto at = f.calls_to(kJointPosition).at(0);
    EXPECT_EQ(at.arg(3), kJoint);
    EXPECT_EQ(at.arg(4), 0u);
    // The output vector lies 8 bytes above the stack pointer at the call.
    EXPECT_EQ(at.arg(5) - at.sp, 8u) << k.what;
    // The position is fetched even without a subject, but the camera is asked only when there is
    // one.
    EXPECT_EQ(f.calls_to(kCamTop).size(), k.box ? 1u : 0u) << k.what;
    EXPECT_EQ(byte(kGround + 0xC7), k.want_stage) << k.what;
    std::vector<std::string> box_stores;
    // Store texts begin with the address, so the prefix keeps just the writes into kBox.
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("80605", 0) == 0) box_stores.push_back(s);
    if (!k.placed) {
      EXPECT_TRUE(box_stores.empty()) << k.what;
      continue;
    }
    // Two copies of the three-word position make 6 stores, and the four extents bring them to 10.
    ASSERT_EQ(box_stores.size(), 10u) << k.what;
    EXPECT_EQ(f32_at(kBox + 0x10), 1.5f);
    // Compared as bits, so the check is on the exact word stored and not on float equality.
    EXPECT_EQ(rt::read32(cpu, kBox + 0x14), std::bit_cast<u32>(k.y));
    EXPECT_EQ(f32_at(kBox + 0x18), -2.5f);
    EXPECT_EQ(f32_at(kBox + 0x1C), 1.5f);
    EXPECT_EQ(rt::read32(cpu, kBox + 0x20), std::bit_cast<u32>(k.y));
    EXPECT_EQ(f32_at(kBox + 0x24), -2.5f);
    EXPECT_EQ(f32_at(kBox + 0x40), -50.0f);
    EXPECT_EQ(f32_at(kBox + 0x44), 50.0f);
    EXPECT_EQ(f32_at(kBox + 0x48), 15.0f);
    EXPECT_EQ(f32_at(kBox + 0x4C), -15.0f);
    // The copies first, then the extents in the order +0x40 .. +0x4C.
    const std::vector<std::string> tail(box_stores.end() - 4, box_stores.end());
    EXPECT_EQ(tail[0].substr(0, 8), "80605040") << k.what;
    EXPECT_EQ(tail[1].substr(0, 8), "80605044") << k.what;
    EXPECT_EQ(tail[2].substr(0, 8), "80605048") << k.what;
    EXPECT_EQ(tail[3].substr(0, 8), "8060504C") << k.what;
  }
}

// The answer is 1 in two situations: state 1 with the in-view byte at 0, and state 3 with a timer
// of at most 700, compared as signed.
TEST_F(HambryVisitorRules, DropInTestBoundaries) {
  stub_and_plant(f, kDropInTest, {kMapGObj});
  answer(f, kMapGObj, kDropGObj);
  struct Case {
    u8 state, in_view;
    u32 timer, blocks;
  };
  // In-view 0x80 shows that any non-zero byte counts as seen, and state 0x81 that the whole state
  // byte is compared. Timers 0x80000000 and 0xFFFFFFFF are negative, hence below 701, and block.
  for (const Case k : {Case{1, 0, 9999, 1}, Case{1, 1, 0, 0}, Case{1, 0x80, 0, 0}, Case{3, 1, 700, 1},
                       Case{3, 0, 701, 0}, Case{3, 0, 0x80000000u, 1}, Case{3, 0, 0xFFFFFFFFu, 1}, Case{2, 0, 0, 0},
                       Case{0, 0, 0, 0}, Case{0x81, 0, 0, 0}}) {
    f.clear_calls();
    f.set_u8(kDropGround + 0xC4, k.state);
    f.set_u8(kDropGround + 0xC5, k.in_view);
    f.set_u32(kDropGround + 0xC8, k.timer);
    // Neither 0 nor 1, so a leftover argument can't pass for an answer.
    cpu.regs.gpr[3] = 0x1234;
    f.call(kDropInTest);
    EXPECT_EQ(cpu.regs.gpr[3], k.blocks) << int(k.state) << " " << int(k.in_view) << " " << k.timer;
    // The test finds the drop-in itself by asking for map object 3; it doesn't depend on what the
    // caller had in r3.
    EXPECT_EQ(f.calls_to(kMapGObj).at(0).arg(3), 3u);
  }
}

TEST_F(HambryVisitorRules, VisitorWithItsDropInTestPort) {
  // No stand-in between the process and the test: the drop-in leaving at 700
  // refuses kind 0, at 701 lets it in.
  plant_visitor();
  f.register_unit("vantor/gr/grhambry");
  plant_calls(f, kDropInTest, {kMapGObj});
  answer(f, kMapGObj, kDropGObj);
  for (const auto& [timer, state] : {std::pair{700u, u8(0)}, {701u, u8(1)}, {0xFFFFFFFFu, u8(0)}}) {
    f.clear_calls();
    // The first 0 hits the chance draw and the second picks kind 0; the last kind is 1, so there
    // is no redraw and the outcome rests on the drop-in's timer alone.
    answers(f, kRandi, {0, 0});
    f.set_u8(kDropGround + 0xC4, 3);
    f.set_u8(kDropGround + 0xC5, 0);
    f.set_u32(kDropGround + 0xC8, timer);
    f.set_u8(kGround + 0xC4, 0);
    f.set_u8(kGround + 0xC5, 1);
    f.set_u32(kGround + 0xC8, 0);
    f.set_u16(kParams + 0x44, 0);
    f.set_u16(kParams + 0x48, 2);
    call_with(kVisitorProc, kGObj);
    EXPECT_EQ(byte(kGround + 0xC4), state) << timer;
    EXPECT_EQ(f.calls_to(kMapGObj).size(), 1u);
  }
}

// One frame of the drop-in per row: state 0 hidden, 1 arriving, 2 arrived, 3 leaving. Entering and
// leaving both wait for a timer not above 0 and for an open gate, which means the visitor is
// hidden or its kind is 2.
TEST_F(HambryVisitorRules, DropInCycle) {
  stub_and_plant_copies(f, kDropInProc,
                        {{kJointOf, 1},
                         {kMapGObj, 2},
                         {kShow, 1},
                         {kAnim, 2},
                         {kJointPosition, 1},
                         {kCamTop, 1},
                         {kSound, 2},
                         {kAnimEnded, 2},
                         {kHide, 1},
                         {kRandi, 1}});
  answer(f, kMapGObj, kVisitorGObj);
  answer(f, kJointOf, kJoint);
  struct Case {
    std::string what;
    u8 state, in_view;
    u32 timer;
    u8 visitor_state, visitor_kind;
    f32 y, top;
    u32 ended;
    u8 want_state, want_in_view;
    u32 want_timer;
    std::vector<u32> sounds;
  };
  // The in-view bound is camera top plus 50: with top 10, height 60.0 sounds 460001 and 60.5 does
  // not. The animation ending moves state 1 to 2 whether or not the drop-in was seen, as the NaN
  // row shows. Opening the gate resets the in-view byte from 7 to 0 but leaves timer 0xFFFFFFF0 as
  // it is; leaving from 0xFFFFFFFE does set the timer to 0.
  const Case cases[] = {
      {"hidden counts down", 0, 7, 1, 1, 0, 0, 0, 0, 0, 7, 0, {}},
      {"gate closed", 0, 7, 0, 2, 1, 0, 0, 0, 0, 7, 0, {}},
      {"gate open: visitor hidden", 0, 7, 0, 0, 1, 0, 0, 0, 1, 0, 0, {}},
      {"gate open: kind-2 visit", 0, 7, 0xFFFFFFF0u, 4, 2, 0, 0, 0, 1, 0, 0xFFFFFFF0u, {}},
      {"arriving, in view at equality", 1, 0, 0, 1, 0, 60.0f, 10.0f, 0, 1, 1, 0, {460001}},
      {"arriving above the bound", 1, 0, 0, 1, 0, 60.5f, 10.0f, 0, 1, 0, 0, {}},
      {"arriving with NaN height", 1, 0, 0, 1, 0, kNaN, 10.0f, 1, 2, 0, 0, {}},
      {"arrived already in view, ends", 1, 1, 0, 1, 0, 0.0f, 10.0f, 1, 2, 1, 0, {}},
      {"ends on its first frame, in view", 1, 0, 0, 1, 0, 0.0f, 10.0f, 1, 2, 1, 0, {460001}},
      {"arrived counts down", 2, 1, 3, 1, 1, 0, 0, 0, 2, 1, 2, {}},
      {"arrived, gate closed", 2, 1, 0, 1, 1, 0, 0, 0, 2, 1, 0, {}},
      {"arrived, leaves", 2, 1, 0xFFFFFFFEu, 0, 1, 0, 0, 0, 3, 1, 0, {460002}},
      {"leaving counts up", 3, 1, 700, 1, 1, 0, 0, 0, 3, 1, 701, {}},
      {"unknown state", 9, 1, 4, 1, 1, 0, 0, 1, 9, 1, 4, {}},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    answer(f, kAnimEnded, k.ended);
    answer_float(f, kCamTop, k.top);
    // Only the height is written, as the drop-in's view check needs no other axis.
    f.stub(kJointPosition, [y = k.y](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(y)); });
    f.set_u8(kGround + 0xC4, k.state);
    f.set_u8(kGround + 0xC5, k.in_view);
    f.set_u32(kGround + 0xC8, k.timer);
    f.set_u8(kVisitorGround + 0xC4, k.visitor_state);
    f.set_u8(kVisitorGround + 0xC5, k.visitor_kind);
    call_with(kDropInProc, kGObj);
    // The joint lookup comes before the state is considered, so it is expected in hidden and
    // unknown states too.
    EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(4), 2u) << k.what;
    EXPECT_EQ(byte(kGround + 0xC4), k.want_state) << k.what;
    EXPECT_EQ(byte(kGround + 0xC5), k.want_in_view) << k.what;
    EXPECT_EQ(word(kGround + 0xC8), k.want_timer) << k.what;
    std::vector<u32> sounds;
    for (const auto& c : f.calls_to(kSound)) sounds.push_back(c.arg(3));
    EXPECT_EQ(sounds, k.sounds) << k.what;
    if (k.state == 0 && k.want_state == 1) {
      EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), kRoot);
      EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), kIndex);
      EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 0u);
    }
    if (k.state == 1 && k.in_view == 0) {
      const auto at = f.calls_to(kJointPosition).at(0);
      EXPECT_EQ(at.arg(3), kJoint);
      EXPECT_EQ(at.arg(5) - at.sp, 0x1Cu) << k.what;
    }
    // Once seen, the position is no longer fetched, which limits the arrival sound to one per
    // visit.
    if (k.state == 1 && k.in_view == 1) {
      EXPECT_TRUE(f.calls_to(kJointPosition).empty()) << k.what;
    }
    if (k.want_state == 3 && k.state == 2) {
      EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 2u) << k.what;
    }
  }
}

// Covers the end of the leaving state, the order of steps when leaving starts, and the on-init.
TEST_F(HambryVisitorRules, DropInLeavesAndRearms) {
  stub_and_plant_copies(f, kDropInProc,
                        {{kJointOf, 1},
                         {kMapGObj, 2},
                         {kShow, 1},
                         {kAnim, 2},
                         {kJointPosition, 1},
                         {kCamTop, 1},
                         {kSound, 2},
                         {kAnimEnded, 2},
                         {kHide, 1},
                         {kRandi, 1}});
  answer(f, kAnimEnded, 1);
  answer(f, kRandi, 5);
  f.set_u8(kGround + 0xC4, 3);
  f.set_u32(kGround + 0xC8, 900);
  f.set_u32(kParams + 0x00, 0xFFFFFFF6);  // -10
  f.set_u32(kParams + 0x04, 8);
  call_with(kDropInProc, kGObj);
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  // The re-armed wait is base + draw + 1, here -10 + 5 + 1 = -4. The base is signed, and a
  // negative wait counts as already over.
  EXPECT_EQ(word(kGround + 0xC8), u32(-10 + 5 + 1));
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 8u);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);

  // The leaving sound before the timer store.
  f.clear_calls();
  f.set_u8(kGround + 0xC4, 2);
  f.set_u32(kGround + 0xC8, 0);
  f.set_u32(kVisitorGObj + 0x2C, kVisitorGround);
  answer(f, kMapGObj, kVisitorGObj);
  // Kind 2 opens the gate whatever state the visitor is in, so this frame is sure to start
  // leaving.
  f.set_u8(kVisitorGround + 0xC5, 2);
  u32 timer_at_sound = 0;
  f.set_u32(kGround + 0xC8, 0xFFFFFF00u);
  f.stub(kSound, [&timer_at_sound](rt::Cpu& c) { timer_at_sound = rt::read32(c, kGround + 0xC8); });
  call_with(kDropInProc, kGObj);
  EXPECT_EQ(timer_at_sound, 0xFFFFFF00u);
  EXPECT_EQ(word(kGround + 0xC8), 0u);
  EXPECT_EQ(byte(kGround + 0xC4), 3);

  // The on-init: draw field 1, hidden, state 0, the wait, the flag cleared.
  stub_and_plant_copies(f, kDropInInit, {{kHide, 1}, {kRandi, 1}});
  f.clear_calls();
  // 0xBF has its top bit set and the next one clear. The expected 0x3F means that only the top bit
  // is removed and the other seven are kept.
  f.set_u8(kGround + 0x11, 0xBF);
  // Stale state and in-view values, so that the zeros checked below must come from the init.
  f.set_u8(kGround + 0xC4, 3);
  f.set_u8(kGround + 0xC5, 1);
  f.set_u32(kParams + 0x00, 40);
  f.set_u32(kParams + 0x04, 8);
  answer(f, kRandi, 7);
  // Called in place so that the store log can be kept as a const value, which call_with() would
  // throw away.
  const auto log = [&] {
    cpu.regs.gpr[3] = kGObj;
    return f.call(kDropInInit);
  }();
  EXPECT_EQ(byte(kGround + 0x11), 0x3F);
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(byte(kGround + 0xC5), 0);
  // The first wait is base plus draw, 40 + 7 = 47, without the extra 1 that the re-arm after
  // leaving adds.
  EXPECT_EQ(word(kGround + 0xC8), 47u);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kRoot);
  std::vector<std::string> mine;
  // The prefix matches the first 0x100 bytes of kGround, and cutting to eight characters leaves
  // just the address. The list then fixes both the order and the number of stores: flag, state,
  // timer, in-view.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("806020", 0) == 0) mine.push_back(s.substr(0, 8));
  EXPECT_EQ(mine, (std::vector<std::string>{"80602011", "806020C4", "806020C8", "806020C5"}));
}

}  // namespace
}  // namespace korv::game::stage_grhambry_visitor_test
