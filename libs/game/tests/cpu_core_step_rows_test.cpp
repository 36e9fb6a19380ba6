// The CPU player's core step on the port fixture, case by case: the goal
// probe's arguments and the blast-zone tests in their order, the goal moved
// to the floor under an airborne fighter, the distance with and without the
// root, the countdown and the watched word, the random bit's periods, the
// level chance, every situation row entered, taken or kept, the approach
// field, the held-item row and the requested mode.
#include "cpu_effect_fixture.h"

#include <cmath>
#include <limits>

#include "game/shared/square_root.h"

namespace korv::game::cpu_player_test::core_step_rows {
namespace {

constexpr u32 kCore = 0x800ADE48;
constexpr u32 kCheckFloor = 0x8004F008, kClaimedLine = 0x800A1B38;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;
constexpr u32 kWatch = 0x8016C75C, kRandf = 0x80380528, kRelease = 0x800B4A78;
constexpr u32 kGrabbing = 0x800A3180, kShieldTest = 0x800A2C80, kAttackChoice = 0x800BB9B4, kWindow = 0x800A5ACC;
constexpr u32 kTest3 = 0x800B9CBC, kTest2 = 0x800B8A9C, kApproach = 0x800B732C, kTest13 = 0x800A3710;
constexpr u32 kItemTest = 0x800A5980, kRequestOk = 0x800A3554;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

const std::vector<u32> kCallees = {kCheckFloor, kClaimedLine, kLeft,   kRight,   kBottom,    kTop,
                                   kWatch,      kRandf,       kRelease, kGrabbing, kShieldTest, kAttackChoice,
                                   kWindow,     kTest3,       kTest2,  kApproach, kTest13,    kItemTest,
                                   kRequestOk};

// Starts each test from a step in which nothing applies: the goal is inside the zones with floor
// under it, and mode, state and situation answers are 0. A test changes only what it is about, and
// its loop puts back the fields that the step itself rewrites.
struct CpuCoreStepRows : CpuEffectFixture {
  CpuCoreStepRows() {
    for (const u32 c : kCallees) stand_in(c);
    plant(kCore, kCallees);
    f.cpu().strict = false;
    // Floor under the goal. Without this answer the step would replace the goal with the fighter's
    // position.
    answers[kCheckFloor] = 1;
    float_answers[kLeft] = -200.0;
    float_answers[kRight] = 200.0;
    float_answers[kBottom] = -100.0;
    float_answers[kTop] = 150.0;
    float_answers[kRandf] = 0.75;
    // The sideways margin is 10 and the vertical one 20, so exchanging them would show. The inner
    // edges become -190, 190, -80 and 130.
    f.set_f32(kFighter + 0x1FFC, 10.0f);
    f.set_f32(kFighter + 0x2000, 20.0f);
    f.set_f32(kFighter + 0x1ADC, 30.0f);
    f.set_f32(kFighter + 0x1AE0, 20.0f);
    // Not a multiple of 400 or 120, so the random bit is not drawn unless a test sets another
    // counter.
    f.set_u32(kFighter + 0x1B04, 7);
    f.set_u32(kFighter + 0x1A94, 3);
    f.set_u32(kFighter + 0x1A98, 4);
    f.set_u32(kFighter + 0x1AA0, 0);
    f.set_u32(kFighter + 0x10, 0);
    // Stands for the attack choice by replacing only the two bits 0x60 of the byte: 0x9F keeps the
    // others, so 0xFF with a choice of 0x20 becomes 0xBF. It reads attack_choice when called, so a
    // test may set that after the fixture is built.
    effects[kAttackChoice] = [this](rt::Cpu& c) {
      rt::write8(c, kFighter + 0x1B80, u8((rt::read8(c, kFighter + 0x1B80) & 0x9F) | attack_choice));
      c.regs.gpr[3] = attack_choice;
    };
  }
  u32 result() { return f.cpu().regs.gpr[3]; }
  // Holds the bits in place, not a number to be shifted: 0x20, 0x40 or 0x60, and 0 for no choice.
  u8 attack_choice = 0;
};

TEST_F(CpuCoreStepRows, GoalProbeThroughTheGoalAndTheZonesInOrder) {
  // A value that has no exact binary form, so the expected probe ends below depend on adding in
  // double precision and rounding to single once.
  f.set_f64(constant::probe_half, 0.1);
  f.set_f32(constant::zero, 0.0f);
  // The line number 0x1234 is looked for again in the claimed-line call. The answer 0x80000000 is
  // negative as a signed word and must still count as floor, since any non-zero answer does.
  effects[kCheckFloor] = [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], 0x1234);
    c.regs.gpr[3] = 0x80000000;
  };
  struct Case {
    const char* what;
    f32 gx, gy;
    // Shows where the tests stop: the first zone the goal is beyond ends the sequence. A NaN goal
    // fails every comparison, so all four are asked and the goal is kept.
    std::vector<u32> zones;  // the blast-zone calls made
    bool kept;
  };
  // Left -200 + 10, right 200 - 10, bottom -100 + 20, top 150 - 20.
  const std::vector<Case> cases = {
      {"inside", 30.0f, 20.0f, {kLeft, kRight, kBottom, kTop}, true},
      {"left of the left zone", -190.5f, 20.0f, {kLeft}, false},
      {"on the left edge", -190.0f, 20.0f, {kLeft, kRight, kBottom, kTop}, true},
      {"right of the right zone", 190.5f, 20.0f, {kLeft, kRight}, false},
      {"below the bottom zone", 30.0f, -80.5f, {kLeft, kRight, kBottom}, false},
      {"above the top zone", 30.0f, 130.5f, {kLeft, kRight, kBottom, kTop}, false},
      {"on the top edge", 30.0f, 130.0f, {kLeft, kRight, kBottom, kTop}, true},
      {"NaN goal", kNaN, kNaN, {kLeft, kRight, kBottom, kTop}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(kFighter + 0x1ADC, c.gx);
    f.set_f32(kFighter + 0x1AE0, c.gy);
    // The fighter stands at (4, -3), which is what the goal becomes when it is not kept.
    f.set_f32(kFighter + 0xB0, 4.0f);
    f.set_f32(kFighter + 0xB4, -3.0f);
    f.set_u8(kFighter + 0x1B82, 0xFF);
    // The step opens a frame of 0x90 bytes, so its stack pointer during calls is this far below
    // the caller's. The addresses it passes to the probe are offsets into that frame.
    const u32 sp = f.cpu().regs.gpr[1] - 0x90;
    run(kCore);
    const auto probes = f.calls_to(kCheckFloor);
    ASSERT_EQ(probes.size(), 1u);
    const testing::StubCall& p = probes[0];
    EXPECT_EQ(p.sp, sp);
    EXPECT_EQ(p.arg(3), sp + 0x3C);
    EXPECT_EQ(p.arg(4), sp + 0x54);
    EXPECT_EQ(p.arg(5), sp + 0x58);
    EXPECT_EQ(p.arg(6), sp + 0x48);
    EXPECT_EQ(p.arg(7), 0xFFFFFFFFu);
    EXPECT_EQ(p.arg(8), 0xFFFFFFFFu);
    EXPECT_EQ(p.arg(9), 0xFFFFFFFFu);
    EXPECT_EQ(p.arg(10), 0u);
    // The calling convention passes eight integer arguments in r3 to r10; the ninth lies on the
    // stack at sp + 8.
    EXPECT_EQ(word(sp + 8), 0u);
    const f32 gx = c.gx, gy = c.gy;
    // Bits are compared, not values, because a NaN goal would not equal itself.
    EXPECT_EQ(bits(f32(p.farg(1))), bits(gx));
    // The probe is a short vertical line through the goal. For y = 20 it runs from 20.1 down to
    // 19.9, with the same x at both ends.
    EXPECT_EQ(bits(f32(p.farg(2))), bits(f32(0.1 + f64(gy))));
    EXPECT_EQ(bits(f32(p.farg(3))), bits(gx));
    EXPECT_EQ(bits(f32(p.farg(4))), bits(f32(f64(gy) - 0.1)));
    EXPECT_EQ(p.farg(5), 0.0);
    ASSERT_EQ(f.calls_to(kClaimedLine).size(), 1u);
    EXPECT_EQ(f.calls_to(kClaimedLine)[0].arg(3), 0x1234u);
    // Keeps only the zone calls, in the order made, so both a wrong order and a call too many fail
    // the comparison.
    std::vector<u32> zones;
    for (const u32 t : targets())
      if (t == kLeft || t == kRight || t == kBottom || t == kTop) zones.push_back(t);
    EXPECT_EQ(zones, c.zones);
    EXPECT_EQ(bits(single(kFighter + 0x1ADC)), bits(c.kept ? gx : 4.0f));
    EXPECT_EQ(bits(single(kFighter + 0x1AE0)), bits(c.kept ? gy : -3.0f));
    // Replacing the goal clears bit 0x20, which turns 0xFF into 0xDF; a kept goal leaves the byte
    // alone.
    EXPECT_EQ(byte(kFighter + 0x1B82), c.kept ? 0xFF : 0xDF);
  }
  f.set_f64(constant::probe_half, 7.5);
}

TEST_F(CpuCoreStepRows, NoFloorUnderTheGoalMovesItUnderTheFighter) {
  f.set_f32(kFighter + 0xB0, 4.0f);
  f.set_f32(kFighter + 0xB4, 50.0f);
  // The second probe starts at the fighter's y and goes this far down: 50 - 70 = -20, the end
  // checked below.
  f.set_f32(constant::probe_depth, 70.0f);
  struct Case {
    const char* what;
    // Only the value 1 leads to the second probe; 2 is handled like 0.
    u32 airborne;
    // Answers are used up in call order. There must be a floor answer for every probe, while a
    // claimed-line call past the end of its list gets 0.
    std::vector<u32> floors, claimed;  // the answers of the probes and of the claimed-line test
    f32 gx, gy;
    u32 probes;
  };
  // A goal is lost when there is no floor under it or the floor's line is claimed. On the ground
  // it then becomes the fighter's position (4, 50). In the air it becomes the hit position (-3.5,
  // 11), but only if the second probe finds a floor whose line is not claimed; otherwise it is (4,
  // 50) again.
  const std::vector<Case> cases = {
      {"grounded", 0, {0}, {0}, 4.0f, 50.0f, 1},
      {"grounded on a claimed line", 0, {1}, {1}, 4.0f, 50.0f, 1},
      {"airborne value 2 counts as grounded", 2, {0}, {0}, 4.0f, 50.0f, 1},
      {"airborne with floor below", 1, {0, 1}, {0}, -3.5f, 11.0f, 2},
      {"airborne over a claimed line", 1, {0, 1}, {1}, 4.0f, 50.0f, 2},
      {"airborne without floor", 1, {0, 0}, {}, 4.0f, 50.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0xE0, c.airborne);
    f.set_f32(kFighter + 0x1ADC, 30.0f);
    f.set_f32(kFighter + 0x1AE0, 20.0f);
    // The two effects below hold references to these counters and to the case, so they are valid
    // only within this pass of the loop and are set anew in each.
    std::size_t probe = 0, claim = 0;
    effects[kCheckFloor] = [&](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], bits(-3.5f));
      rt::write32(cpu, cpu.regs.gpr[3] + 4, bits(11.0f));
      rt::write32(cpu, cpu.regs.gpr[4], 0x40 + u32(probe));
      cpu.regs.gpr[3] = c.floors[probe++];
    };
    effects[kClaimedLine] = [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = claim < c.claimed.size() ? c.claimed[claim++] : 0; };
    const mem::WriteLog log = run(kCore);
    ASSERT_EQ(f.calls_to(kCheckFloor).size(), c.probes);
    if (c.probes == 2) {
      const testing::StubCall& p = f.calls_to(kCheckFloor)[1];
      // Read after the run, which is the same as before it because the step gives the stack
      // pointer back.
      const u32 sp = f.cpu().regs.gpr[1] - 0x90;
      EXPECT_EQ(p.arg(3), sp + 0x3C);
      EXPECT_EQ(p.arg(4), sp + 0x54);
      EXPECT_EQ(p.arg(7), 0xFFFFFFFFu);
      EXPECT_EQ(p.arg(10), 0u);
      EXPECT_EQ(p.farg(1), 4.0);
      EXPECT_EQ(p.farg(2), 50.0);
      EXPECT_EQ(p.farg(3), 4.0);
      EXPECT_EQ(p.farg(4), -20.0);
      const auto claimed = f.calls_to(kClaimedLine);
      if (c.floors[1]) {
        ASSERT_EQ(claimed.size(), 1u);
        EXPECT_EQ(claimed[0].arg(3), 0x41u);
      }
    }
    // The goal x is stored before the goal y, after the bit.
    std::vector<std::string> goal;
    for (const std::string& s : record_stores(log))
      if (s.rfind("1ADC", 0) == 0 || s.rfind("1AE0", 0) == 0 || s.rfind("1B82", 0) == 0) goal.push_back(s);
    // Exactly three stores, so neither the byte nor a goal coordinate is written a second time in
    // the step.
    ASSERT_EQ(goal.size(), 3u);
    EXPECT_EQ(goal[0].substr(0, 4), "1B82");
    EXPECT_EQ(goal[1], fmt::format("1ADC={:08X}", bits(c.gx)));
    // Entries have the form offset=value in hex; a goal x of 4.0 reads 1ADC=40800000.
    EXPECT_EQ(goal[2], fmt::format("1AE0={:08X}", bits(c.gy)));
  }
  f.set_u32(kFighter + 0xE0, 0);
}

// The step compares the squared distance with a constant and takes the root only when it is
// greater. Planting other constants shows that they are read from the game's memory.
TEST_F(CpuCoreStepRows, DistanceToTheGoalWithTheGamesRootConstants) {
  struct Case {
    f32 x, y, gx, gy, zero;
    f64 half, three;
    bool root;
  };
  // The first case gives 30 * 30 + 20 * 20 = 1300 and takes the root. The third has the same
  // distance but a threshold of 1300, so 1300 is stored as it is. In the last the squared distance
  // is 0, which is not above 0 either.
  for (const Case& c : {Case{0.0f, 0.0f, 30.0f, 20.0f, 0.0f, 0.5, 3.0, true},
                        Case{1.5f, -2.25f, 7.0f, 19.5f, 0.0f, 0.4375, 3.125, true},
                        Case{0.0f, 0.0f, 30.0f, 20.0f, 1300.0f, 0.5, 3.0, false},
                        Case{30.0f, 20.0f, 30.0f, 20.0f, 0.0f, 0.5, 3.0, false}}) {
    f.set_f32(kFighter + 0xB0, c.x);
    f.set_f32(kFighter + 0xB4, c.y);
    f.set_f32(kFighter + 0x1ADC, c.gx);
    f.set_f32(kFighter + 0x1AE0, c.gy);
    f.set_f32(constant::zero, c.zero);
    f.set_f64(constant::half, c.half);
    f.set_f64(constant::three, c.three);
    const f32 dy = c.y - c.gy, dx = c.x - c.gx;
    // The y square is rounded to single first, and the x square is then added to it with one
    // rounding. Swapping the two, or using a plain multiply and add, can change the last bit.
    const f32 s = std::fma(dx, dx, dy * dy);
    const f32 d = c.root ? f32(refine_sqrtf(f64(s), 3, c.half, c.three)) : s;
    const u32 sp = f.cpu().regs.gpr[1] - 0x90;
    const mem::WriteLog log = run(kCore);
    EXPECT_EQ(word(kFighter + 0x1AE4), bits(d)) << s;
    // The step passes the root through this slot of its frame, so a store there tells whether the
    // root was taken even where the stored distance alone would not.
    EXPECT_EQ(stored_at(log, sp + 0x20), c.root) << s;
  }
  f.set_f64(constant::half, 0.5);
  f.set_f64(constant::three, 3.0);
}

// The countdown goes down only while it is positive as a signed word, so 0 and 0xFFFFFFFF stay. A
// changed watched word then sets it to 300 whatever it was.
TEST_F(CpuCoreStepRows, CountdownAndTheWatchedWord) {
  struct Case {
    u32 countdown, seen;
    // An unchanged word is asked for once. A changed one is asked for again, and the second answer
    // is what gets stored: seen 5, answers 6 and 7, stored 7.
    std::vector<u32> watch;  // the answers of the calls in turn
    u32 countdown_after, seen_after;
  };
  // In the case that starts at 1 with a new word, the result is 300 and not 299, so the decrease
  // comes before the reset.
  for (const Case& c : {Case{0, 5, {5}, 0, 5}, Case{1, 5, {5}, 0, 5}, Case{9, 5, {5}, 8, 5},
                        Case{0xFFFFFFFF, 5, {5}, 0xFFFFFFFF, 5}, Case{1, 5, {6, 7}, 300, 7},
                        Case{0x80000000, 0, {0xFFFFFFFF, 0xFFFFFFFF}, 300, 0xFFFFFFFF}}) {
    f.set_u32(kFighter + 0x1B10, c.countdown);
    f.set_u32(kFighter + 0x1B14, c.seen);
    std::size_t n = 0;
    // Repeats the last answer if the step asks more often than expected, leaving the call count
    // below to report it.
    effects[kWatch] = [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.watch[std::min(n++, c.watch.size() - 1)]; };
    run(kCore);
    EXPECT_EQ(word(kFighter + 0x1B10), c.countdown_after) << c.countdown;
    EXPECT_EQ(word(kFighter + 0x1B14), c.seen_after);
    const auto calls = f.calls_to(kWatch);
    ASSERT_EQ(calls.size(), c.watch.size());
    for (const testing::StubCall& w : calls) EXPECT_EQ(w.arg(3), kGObj);
  }
}

// A draw is made when the counter divides evenly by the period, 120 for type 14 and 400 for type
// 3. The bit 0x04 is set if the draw is above the threshold and cleared otherwise, a NaN draw
// included.
TEST_F(CpuCoreStepRows, RandomBitOncePerPeriod) {
  // With the usual 0.5 a draw of 0.625 would set the bit. Here it equals the threshold and must
  // clear it, which also shows that the threshold is read from memory.
  f.set_f64(constant::half, 0.625);
  struct Case {
    u32 type, counter;
    f64 draw;
    bool drawn;
    u8 before, after;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // The division is signed, so -400 and -120 count as whole periods. Counter 400 leaves 40 for
  // type 14, -1 leaves -1, and 0x80000000 leaves -48 for type 3, so none of these draws. Drawn
  // cases start with the bit opposite to the expected one.
  for (const Case& c : {Case{3, 0, 0.75, true, 0x00, 0x04}, Case{3, 400, 0.625, true, 0xFF, 0xFB},
                        Case{3, u32(-400), 0.7, true, 0x00, 0x04}, Case{3, 120, 0.9, false, 0x00, 0x00},
                        Case{14, 120, 0.9, true, 0x00, 0x04}, Case{14, u32(-120), 0.1, true, 0xFF, 0xFB},
                        Case{14, u32(-1), 0.9, false, 0x00, 0x00}, Case{14, 400, 0.9, false, 0xFB, 0xFB},
                        Case{3, 0, nan, true, 0xFF, 0xFB}, Case{3, 0x80000000, 0.9, false, 0x00, 0x00}}) {
    f.set_u32(kFighter + 0x1A94, c.type);
    f.set_u32(kFighter + 0x1B04, c.counter);
    f.set_u8(kFighter + 0x1B80, c.before);
    float_answers[kRandf] = c.draw;
    run(kCore);
    EXPECT_EQ(f.calls_to(kRandf).size(), c.drawn ? 1u : 0u) << c.type << " " << i32(c.counter);
    // Only the random bit: the approach row rewrites its own field.
    EXPECT_EQ(byte(kFighter + 0x1B80) & 0x04, c.after & 0x04) << c.type << " " << i32(c.counter);
  }
  f.set_f64(constant::half, 0.5);
}

TEST_F(CpuCoreStepRows, SecondWordClearedOnlyWhileItsFlagIsClear) {
  // 0xFB has every bit but 0x04 set, so it shows that this bit alone protects the word.
  for (const auto& [flags, cleared] : {std::pair<u8, bool>{0x00, true}, {0xFB, true}, {0x04, false}}) {
    f.set_u8(kFighter + 0x221B, flags);
    f.set_u32(kFighter + 0x1B1C, 0x77);
    run(kCore);
    EXPECT_EQ(word(kFighter + 0x1B1C), cleared ? 0u : 0x77u) << int(flags);
  }
}

// Two results come from one path: the draw against the level decides bit 0x40 at 0x1B82, while the
// r31 the caller left decides whether mode 18 is entered. The draw has no effect on the mode.
TEST_F(CpuCoreStepRows, LevelChanceOnTheIncomingR31) {
  f.set_u8(kFighter + 0x221A, 0x10);
  // The chance is level times this: 9 * 0.0625 = 0.5625 beats a draw of 0.5, while 8 * 0.0625 =
  // 0.5 only equals it and does not.
  f.set_f32(constant::level_chance, 0.0625f);
  struct Case {
    const char* what;
    u32 kind, type, level;
    u8 flags;
    u64 bias;
    f64 draw;
    u32 r31;
    bool path, chance;
  };
  const u64 bias = 0x4330000080000000;
  // Raising the bias by one turns level 9 into 8, so the chance fails and the constant is shown to
  // be used. Level 0xFFFFFFF0 is -16 and gives -1, below the draw of -0.5; read as unsigned it
  // would win. The last four cases each close the path by one condition.
  const std::vector<Case> cases = {
      {"taken, r31 set", 2, 3, 9, 0x10, bias, 0.5, kFighter, true, true},
      {"taken, draw equal to the chance", 2, 3, 8, 0x10, bias, 0.5, kFighter, true, false},
      {"taken, r31 clear", 2, 3, 9, 0x10, bias, 0.5, 0, true, true},
      {"the bias read from the game", 2, 3, 9, 0x10, bias + 1, 0.5, kFighter, true, false},
      {"a negative level", 2, 3, 0xFFFFFFF0, 0x10, bias, -0.5, kFighter, true, false},
      {"kind 31", 31, 3, 9, 0x10, bias, 0.5, kFighter, false, false},
      {"type 15", 2, 15, 9, 0x10, bias, 0.5, kFighter, false, false},
      {"type 0", 2, 0, 9, 0x10, bias, 0.5, kFighter, false, false},
      {"flag clear", 2, 3, 9, 0xEF, bias, 0.5, kFighter, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0x1A94, c.type);
    f.set_u32(kFighter + 0x1A98, c.level);
    f.set_u8(kFighter + 0x221A, c.flags);
    f.set_f64(constant::int_bias, std::bit_cast<f64>(c.bias));
    f.set_u8(kFighter + 0x1B81, 0xFF);
    // Starts with bit 0x40 opposite to the expected result, so a step that leaves it alone fails:
    // 0x00 must become 0x40, and 0xFF must become 0xBF.
    f.set_u8(kFighter + 0x1B82, c.chance ? 0x00 : 0xFF);
    // An earlier case leaves mode 18 here, and the step would keep it and report success without
    // looking at r31.
    f.set_u32(kFighter + 0x1AA0, 0);
    // Keeps the random bit from drawing, so the one draw counted below is the level chance's.
    f.set_u32(kFighter + 0x1B04, 7);
    float_answers[kRandf] = c.draw;
    f.cpu().regs.gpr[31] = c.r31;
    run(kCore);
    EXPECT_EQ(f.calls_to(kRandf).size(), c.path ? 1u : 0u);
    EXPECT_EQ(byte(kFighter + 0x1B81), c.path ? 0x7F : 0xFF);
    if (c.path) {
      EXPECT_EQ(byte(kFighter + 0x1B82), c.chance ? 0x40 : 0xBF);
    }
    const bool eighteen = c.path && c.r31 != 0;
    EXPECT_EQ(word(kFighter + 0x1AA0), eighteen ? 18u : 0u);
    EXPECT_EQ(f.calls_to(kRelease).size(), eighteen ? 1u : 0u);
    if (eighteen) {
      // Entering the mode ends the step: after the release no further row is asked.
      EXPECT_EQ(targets().back(), kRelease);
      EXPECT_EQ(result(), 1u);
    }
  }
  f.set_f64(constant::int_bias, std::bit_cast<f64>(bias));
}

// One situation with the mode it should lead to. The result is 1 whenever a mode is entered, taken
// or kept, so only rows where nothing applies give 0; release marks the modes that are entered
// with a release call.
struct Row {
  const char* what;
  u32 mode, state, level;
  std::map<u32, u32> tests;  // answers of the situation tests
  u32 want_mode;
  bool release;
  u32 want_result = 1;
};

// The first row that applies ends the step, so order matters as much as each condition. Mode 9
// with state 293 enters 17, because that row comes before the one keeping 9, and mode 3 is kept
// although test 2 would agree.
TEST_F(CpuCoreStepRows, SituationRowsEnterTakeOrKeepTheirModes) {
  // States are taken at the edges of their ranges with the neighbours outside: 266 and 270 enter
  // mode 16, 265 and 271 do not. Answers such as 0x100 and 0xFFFFFFFF show that any non-zero word
  // is a yes. State 38 needs level 5 as a signed number, so 0x80000000 is too low. Mode 11 has no
  // row that keeps it: it stays in the field, but the result is 0.
  const std::vector<Row> rows = {
      {"state 293", 0, 293, 4, {}, 17, true},
      {"state 340", 0, 340, 4, {}, 17, true},
      {"mode 17 kept", 17, 293, 4, {}, 17, false},
      {"state 305", 0, 305, 4, {}, 19, true},
      {"state 306", 0, 306, 4, {}, 19, true},
      {"mode 19 kept", 19, 0, 4, {}, 19, false},
      {"state 183", 0, 183, 4, {}, 5, true},
      {"state 184", 0, 184, 4, {}, 5, true},
      {"state 191", 0, 191, 4, {}, 5, true},
      {"state 192", 0, 192, 4, {}, 5, true},
      {"state 185", 0, 185, 4, {}, 0, false, 0},
      {"state 193", 0, 193, 4, {}, 0, false, 0},
      {"state 252", 0, 252, 4, {}, 6, true},
      {"state 253", 0, 253, 4, {}, 6, true},
      {"state 254", 0, 254, 4, {}, 0, false, 0},
      {"mode 6 kept", 6, 0, 4, {}, 6, false},
      {"grabbing", 0, 0, 4, {{kGrabbing, 0x100}}, 9, true},
      {"mode 9 kept", 9, 0, 4, {{kGrabbing, 1}}, 9, false},
      {"mode 9 with state 293 enters 17", 9, 293, 4, {}, 17, true},
      {"shield", 0, 0, 4, {{kShieldTest, 1}}, 4, true},
      {"mode 4 kept", 4, 0, 4, {}, 4, false},
      {"state 38 at level 5", 0, 38, 5, {}, 15, true},
      {"state 38 at level 4", 0, 38, 4, {}, 0, false, 0},
      {"state 38 at a negative level", 0, 38, 0x80000000, {}, 0, false, 0},
      {"mode 15 kept", 15, 0, 4, {}, 15, false},
      {"state 224", 0, 224, 4, {}, 16, true},
      {"state 227", 0, 227, 4, {}, 16, true},
      {"state 266", 0, 266, 4, {}, 16, true},
      {"state 270", 0, 270, 4, {}, 16, true},
      {"state 265", 0, 265, 4, {}, 0, false, 0},
      {"state 271", 0, 271, 4, {}, 0, false, 0},
      {"state 225", 0, 225, 4, {}, 0, false, 0},
      {"mode 16 kept", 16, 0, 4, {}, 16, false},
      {"test 3", 0, 0, 4, {{kTest3, 1}}, 3, true},
      {"mode 3 kept", 3, 0, 4, {{kTest2, 1}}, 3, false},
      {"test 2", 0, 0, 4, {{kTest2, 0xFFFFFFFF}}, 2, true},
      {"mode 2 kept", 2, 0, 4, {}, 2, false},
      {"approach 1", 0, 0, 4, {{kApproach, 1}}, 8, false},
      {"approach 6", 0, 0, 4, {{kApproach, 6}}, 8, false},
      {"mode 8 kept", 8, 0, 4, {}, 8, false},
      {"test 13", 0, 0, 4, {{kTest13, 1}}, 13, false},
      {"mode 13 kept", 13, 0, 4, {}, 13, false},
      {"mode 14 kept", 14, 0, 4, {}, 14, false},
      {"mode 10 kept", 10, 0, 4, {}, 10, false},
      {"mode 18 kept", 18, 293, 4, {}, 18, false},
      {"nothing applies", 0, 0, 4, {}, 0, false, 0},
      {"mode 11 and nothing applies", 11, 0, 4, {}, 11, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    answers.clear();
    // Clearing the answers also removes the fixture's floor, which has to be put back or the goal
    // would be replaced.
    answers[kCheckFloor] = 1;
    for (const auto& [t, v] : r.tests) answers[t] = v;
    f.set_u32(kFighter + 0x1AA0, r.mode);
    f.set_u32(kFighter + 0x10, r.state);
    f.set_u32(kFighter + 0x1A98, r.level);
    run(kCore);
    EXPECT_EQ(word(kFighter + 0x1AA0), r.want_mode);
    EXPECT_EQ(result(), r.want_result);
    const auto released = f.calls_to(kRelease);
    ASSERT_EQ(released.size(), r.release ? 1u : 0u);
    if (r.release) {
      EXPECT_EQ(released[0].arg(3), kFighter);
      EXPECT_EQ(targets().back(), kRelease);
    }
    // Each of these tests is given the fighter. The item test is left out because it is given the
    // item instead.
    for (const u32 t : {kGrabbing, kShieldTest, kWindow, kTest3, kTest2, kApproach, kTest13}) {
      for (const testing::StubCall& c : f.calls_to(t)) EXPECT_EQ(c.arg(3), kFighter);
    }
  }
}

// State 293 would enter mode 17 if the mode were looked at later. The exact call list shows that
// goal, watched word and random bit are still handled, the last because counter 0 is a whole
// period, and that no situation test follows.
TEST_F(CpuCoreStepRows, ModeEighteenKeepsRightAfterTheTimers) {
  f.set_u32(kFighter + 0x1AA0, 18);
  f.set_u32(kFighter + 0x10, 293);
  f.set_u32(kFighter + 0x1B04, 0);
  run(kCore);
  EXPECT_EQ(targets(), (std::vector<u32>{kCheckFloor, kClaimedLine, kLeft, kRight, kBottom, kTop, kWatch, kRandf}));
  EXPECT_EQ(result(), 1u);
}

// Entering mode 7 takes both an open window and a non-zero choice. The choice is not even asked
// for with the window closed, though 0x60 is waiting there. Once in mode 7, the choice is asked
// for on every step, and the mode stays even when none is made.
TEST_F(CpuCoreStepRows, AttackWindowNeedsAChoiceAndModeSevenAsksEveryTime) {
  struct Case {
    u32 mode, window;
    u8 choice;
    u32 want_mode, choices;
    bool release;
  };
  for (const Case& c : {Case{0, 1, 0x20, 7, 1, true}, Case{0, 1, 0x40, 7, 1, true}, Case{0, 1, 0x00, 0, 1, false},
                        Case{0, 0, 0x60, 0, 0, false}, Case{7, 0, 0x00, 7, 1, false}}) {
    f.set_u32(kFighter + 0x1AA0, c.mode);
    answers[kWindow] = c.window;
    attack_choice = c.choice;
    // Removes the choice left by the case before, which could otherwise pass for one made now.
    f.set_u8(kFighter + 0x1B80, 0x00);
    run(kCore);
    EXPECT_EQ(word(kFighter + 0x1AA0), c.want_mode) << c.mode << " " << int(c.choice);
    EXPECT_EQ(f.calls_to(kAttackChoice).size(), c.choices);
    EXPECT_EQ(f.calls_to(kRelease).size(), c.release ? 1u : 0u);
    EXPECT_EQ(result(), c.want_mode ? 1u : 0u);
  }
}

// The low two bits of the result go into the field 0x18 and the other bits of the byte stay. A
// result of 6 has low bits 2 and gives 0x10; 0xFFFFFFFF has 3 and gives 0x18.
TEST_F(CpuCoreStepRows, ApproachResultFillsItsFieldWhateverItIs) {
  struct Case {
    u32 k;
    // The whole byte expected afterwards, not just the field: 0xFF with a result of 2 becomes
    // 0xF7.
    u8 before, field;
    u32 want_mode;
  };
  // Mode 8 is taken on any non-zero result, 4 included (its low two bits are 0).
  for (const Case& c : {Case{0, 0xFF, 0xE7, 0}, Case{1, 0x00, 0x08, 8}, Case{2, 0xFF, 0xF7, 8}, Case{3, 0x00, 0x18, 8},
                        Case{6, 0x00, 0x10, 8}, Case{0xFFFFFFFF, 0x00, 0x18, 8}, Case{4, 0xFF, 0xE7, 8}}) {
    answers[kApproach] = c.k;
    f.set_u8(kFighter + 0x1B80, c.before);
    f.set_u32(kFighter + 0x1AA0, 0);
    // Keeps the random bit out of this byte, which is compared whole.
    f.set_u32(kFighter + 0x1B04, 7);
    run(kCore);
    EXPECT_EQ(byte(kFighter + 0x1B80), c.field) << c.k;
    EXPECT_EQ(word(kFighter + 0x1AA0), c.want_mode) << c.k;
    // Without mode 8 the next rows are asked.
    EXPECT_EQ(f.calls_to(kTest13).size(), c.want_mode ? 0u : 1u) << c.k;
  }
}

TEST_F(CpuCoreStepRows, HeldItemRowByTypeKindAndTest) {
  f.set_u32(kFighter + 0x1974, kItemGObj);
  struct Case {
    u32 type, kind, accepted;
    bool taken, asked;
  };
  // Type 29 takes any kind. For type 3, kinds 0, 6, 34 and 42 are taken outright, while 7, 35 and
  // 43 depend on the item test. Kinds 0xFFFFFFFF and 0x80000000 also go to the test, so a negative
  // kind does not pass as a small one.
  const std::vector<Case> cases = {
      {3, 0, 0, true, false},   {3, 6, 0, true, false},    {3, 7, 0, false, true},  {3, 34, 0, true, false},
      {3, 42, 0, true, false},  {3, 35, 0, false, true},   {3, 35, 1, true, true},  {3, 43, 0, false, true},
      {29, 35, 0, true, false}, {29, 0xFFFFFFFF, 0, true, false}, {3, 0xFFFFFFFF, 0, false, true},
      {3, 0x80000000, 2, true, true},
  };
  for (const Case& c : cases) {
    f.set_u32(kFighter + 0x1A94, c.type);
    f.set_u32(kItem + 0x10, c.kind);
    answers[kItemTest] = c.accepted;
    // A taken case leaves mode 14, which the next step would keep without looking at the item.
    f.set_u32(kFighter + 0x1AA0, 0);
    run(kCore);
    EXPECT_EQ(word(kFighter + 0x1AA0), c.taken ? 14u : 0u) << c.type << " " << i32(c.kind);
    const auto asked = f.calls_to(kItemTest);
    ASSERT_EQ(asked.size(), c.asked ? 1u : 0u) << c.type << " " << i32(c.kind);
    if (c.asked) {
      // The argument is the item itself, reached through the held object, not that object.
      EXPECT_EQ(asked[0].arg(3), kItem);
    }
    EXPECT_EQ(f.calls_to(kRelease).size(), 0u);
  }
  // With empty hands the row does not apply.
  f.set_u32(kFighter + 0x1974, 0);
  f.set_u32(kFighter + 0x1AA0, 0);
  // The test would agree, so only the empty hands can keep the mode at 0.
  answers[kItemTest] = 1;
  run(kCore);
  EXPECT_EQ(f.calls_to(kItemTest).size(), 0u);
  EXPECT_EQ(word(kFighter + 0x1AA0), 0u);
}

TEST_F(CpuCoreStepRows, RequestedModeIsTakenWhenTheTestAgrees) {
  // Negative zero equals zero in comparisons but has other bits, so finding it in the request
  // test's float argument shows that the argument is loaded from this constant.
  f.set_f32(constant::zero, -0.0f);
  struct Case {
    u32 requested, agrees;
    u32 want_mode, want_result;
    bool asked;
  };
  // A request of 0 means none and is not put to the test, even though the test would agree. Any
  // non-zero answer accepts, and the requested word becomes the mode unchanged, 0xFFFFFFFF
  // included. A refusal leaves mode and result at 0.
  for (const Case& c : {Case{0, 1, 0, 0, false}, Case{12, 0, 0, 0, true}, Case{12, 1, 12, 1, true},
                        Case{0xFFFFFFFF, 5, 0xFFFFFFFF, 1, true}}) {
    f.set_u32(kFighter + 0x1AA8, c.requested);
    f.set_u32(kFighter + 0x1AA0, 0);
    answers[kRequestOk] = c.agrees;
    run(kCore);
    EXPECT_EQ(word(kFighter + 0x1AA0), c.want_mode);
    EXPECT_EQ(result(), c.want_result);
    const auto asked = f.calls_to(kRequestOk);
    ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(asked[0].arg(3), kFighter);
      EXPECT_EQ(bits(f32(asked[0].farg(1))), bits(-0.0f));
    }
    // A requested mode is taken without a release call, unlike the modes entered from a fighter
    // state.
    EXPECT_EQ(f.calls_to(kRelease).size(), 0u);
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_test::core_step_rows
