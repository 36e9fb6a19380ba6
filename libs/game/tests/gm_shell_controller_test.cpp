// The game shell's controller evaluation on the port fixture: the per-port
// masks copied from the pad status, the eight derived bits (any-of and
// all-of rules over the four masks), record 4 as the OR of the ports, the
// key repeat over many frames against the rule's steps, the repeat timers'
// setter, the reset from the template (its stores in order and width) and
// the walk over the modes' OnInit words.
#include <gtest/gtest.h>

#include <random>

#include "gm_shell_fixture.h"

namespace korv::game::gm_shell_controller {
namespace {

// Checks the controller evaluation by planting pad words, calling the guest function and reading
// back the five 48-byte records at kMap. Records 0 to 3 belong to the ports and record 4 combines
// them. Each record starts with the 64-bit held, pressed, repeat, released and result masks,
// followed by the repeat timer at +0x28 and the hold count at +0x2C. The fixture fills the
// template and then calls the reset, which brings the settings and the repeat routine's address
// into the map before an evaluation uses them.
constexpr u32 kMap = 0x80479C30, kPads = 0x804C20BC, kTemplate = 0x803DA788, kModes = 0x803DACA4;
constexpr u32 kEvaluate = 0x801A3A74, kAny = 0x801A3714, kAll = 0x801A3820, kRepeat = 0x801A396C,
              kReset = 0x801A3E88, kSetTimers = 0x801A36E0, kInitWalk = 0x801A3EF4, kAllModes = 0x801A50AC;
// The derived bits start at bit 32, so the low word keeps the pad's own buttons beside them.
constexpr u64 kConfirm = 1ull << 32, kBack = 1ull << 33, kShoulder = 1ull << 34, kShoulderA = 1ull << 35,
              kUp = 1ull << 36, kDown = 1ull << 37, kLeft = 1ull << 38, kRight = 1ull << 39;

struct Pad {
  u32 held = 0, pressed = 0, repeat = 0, released = 0;
};

struct Controller : ::testing::Test, gm_shell::ShellFixture {
  Controller() : ShellFixture({}) {
    f.register_unit("vantor/gm/gm_1A36");
    f.register_unit("vantor/gm/gmscdata");
    // The call sites are listed in the order in which the routine reaches them, since ret() finds
    // the k-th address of a target by that order: six any-of calls, two all-of calls and one call
    // through a pointer.
    plant(kEvaluate, {kAny, kAny, kAll, kAll, kAny, kAny, kAny, kAny, gm_shell::kPointer});
    plant(kInitWalk, {kAllModes, gm_shell::kPointer});
    // Settings: delay 3, interval 1 below hold 4, interval 0 up to the cap 7, then 2.
    for (u32 i = 0; i < 256; ++i) f.set_u8(kTemplate + i, u8(0x11 * i + 5));
    f.set_u16(kTemplate + 0xF4, 3);
    f.set_u8(kTemplate + 0xF6, 1);
    f.set_u16(kTemplate + 0xF8, 4);
    f.set_u8(kTemplate + 0xFA, 0);
    f.set_u16(kTemplate + 0xFC, 7);
    f.set_u8(kTemplate + 0xFE, 2);
    f.call(kReset);
  }
  void pads(const std::vector<Pad>& p) {
    for (u32 i = 0; i < 4; ++i) {
      const Pad pad = i < p.size() ? p[i] : Pad{};
      f.set_u32(kPads + 68 * i + 0x00, pad.held);
      f.set_u32(kPads + 68 * i + 0x08, pad.pressed);
      f.set_u32(kPads + 68 * i + 0x0C, pad.repeat);
      f.set_u32(kPads + 68 * i + 0x10, pad.released);
    }
  }
  u64 mask(u32 record, u32 off) { return rt::read64(f.cpu(), kMap + 48 * record + off); }
  u32 word(u32 record, u32 off) { return rt::read32(f.cpu(), kMap + 48 * record + off); }
};

TEST_F(Controller, DerivedBits) {
  struct Case {
    const char* what;
    Pad pad;
    u64 held, pressed, repeat, released;
  };
  // The all-of rules look at more than one mask. With 0x1160 held, a new press of A (0x100) gives
  // kShoulderA but not kShoulder, since A is not part of 0x1060; a new press of Start belongs to
  // both masks and gives both. In the repeat mask, 0x1060 gives kShoulder but not kShoulderA, for
  // it lacks A. L and R without Start complete neither mask.
  const Case cases[] = {
      {"A held", {0x100, 0, 0, 0}, 0x100 | kConfirm, 0, 0, 0},
      {"A and Start pressed", {0x1100, 0x1100, 0, 0}, 0x1100 | kConfirm, 0x1100 | kConfirm, 0, 0},
      {"B released", {0, 0, 0, 0x200}, 0, 0, 0, 0x200 | kBack},
      {"B in the engine repeat", {0x200, 0, 0x200, 0}, 0x200 | kBack, 0, 0x200 | kBack, 0},
      {"L, R and Start held", {0x1060, 0, 0, 0}, 0x1060 | kShoulder | kConfirm, 0, 0, 0},
      {"L and R only", {0x0060, 0x0060, 0, 0}, 0x60, 0x60, 0, 0},
      {"A added to the shoulders", {0x1160, 0x100, 0, 0}, 0x1160 | kShoulder | kShoulderA | kConfirm,
       0x100 | kShoulderA | kConfirm, 0, 0},
      {"Start pressed last", {0x1160, 0x1000, 0x1060, 0},
       0x1160 | kShoulder | kShoulderA | kConfirm, 0x1000 | kShoulder | kShoulderA | kConfirm,
       0x1060 | kShoulder | kConfirm, 0},
      {"a shoulder released while the rest is held", {0x1100, 0, 0, 0x40}, 0x1100 | kConfirm, 0, 0, 0x40},
      {"stick up, D-pad down", {0x10004, 0, 0, 0}, 0x10004 | kUp | kDown, 0, 0, 0},
      {"D-pad up pressed, stick left released", {0x8, 0x8, 0, 0x40000}, 0x8 | kUp, 0x8 | kUp, 0, 0x40000 | kLeft},
      {"stick right in the engine repeat", {0, 0, 0x80000, 0}, 0, 0, 0x80000 | kRight, 0},
      {"D-pad left and right", {0x3, 0x3, 0x3, 0x3}, 0x3 | kLeft | kRight, 0x3 | kLeft | kRight,
       0x3 | kLeft | kRight, 0x3 | kLeft | kRight},
      {"high bits pass through", {0xFFF00000, 0x80000000, 0x40000000, 0x20000000}, 0xFFF00000, 0x80000000,
       0x40000000, 0x20000000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Last frame's derived bits must not survive: fill the masks first.
    for (u32 off = 0; off < 0x28; ++off) f.set_u8(kMap + 48 + off, 0xFF);
    pads({{}, k.pad});
    f.call(kEvaluate);
    EXPECT_EQ(mask(1, 0x00), k.held);
    EXPECT_EQ(mask(1, 0x08), k.pressed);
    EXPECT_EQ(mask(1, 0x10), k.repeat);
    EXPECT_EQ(mask(1, 0x18), k.released);
    EXPECT_EQ(mask(0, 0x00), 0u) << "another port stays clear";
  }
}

TEST_F(Controller, RecordFourIsTheOrOfThePorts) {
  pads({{0x100, 0x100, 0, 0}, {0x2, 0, 0x2, 0}, {0x1060, 0x20, 0, 0x8}, {0, 0, 0, 0x200}});
  f.set_u32(kMap + 48 * 4 + 0x28, 0xABCD);
  f.set_u32(kMap + 48 * 4 + 0x2C, 0x1234);
  f.call(kEvaluate);
  for (const u32 off : {0x00u, 0x08u, 0x10u, 0x18u, 0x20u}) {
    const u64 ored = mask(0, off) | mask(1, off) | mask(2, off) | mask(3, off);
    EXPECT_EQ(mask(4, off), ored) << off;
  }
  // The comparison above would also hold if all masks were 0; the press on port 0 makes the result
  // mask nonzero and rules that out.
  EXPECT_NE(mask(4, 0x20), 0u);
  EXPECT_EQ(word(4, 0x28), 0xABCDu);
  EXPECT_EQ(word(4, 0x2C), 0x1234u);
  // Read back through the accessors, for one port and for all.
  struct Read {
    u32 fn, off;
  };
  for (const Read r : {Read{0x801A3680, 0x00}, Read{0x801A36A0, 0x08}, Read{0x801A36C0, 0x20}})
    for (const u32 record : {0u, 2u, 4u}) {
      f.cpu().regs.gpr[3] = record;
      f.call(r.fn);
      EXPECT_EQ(u64(f.cpu().regs.gpr[3]) << 32 | f.cpu().regs.gpr[4], mask(record, r.off)) << std::hex << r.fn;
    }
}

// The arguments of each rule call: the port in r3, the match mask in r5:r6,
// the bits added in r7:r8; then the repeat routine with the port.
TEST_F(Controller, RuleCallsAndTheirArguments) {
  f.stub(kAny);
  f.stub(kAll);
  // A branch through the link register drops the two low bits, so this word reaches the stub at
  // 0x80710000.
  f.set_u32(kMap + 0xF0, 0x80710003);
  f.stub(0x80710000);
  f.call(kEvaluate);
  struct Want {
    u32 fn;
    u64 match, added;
  };
  const Want want[] = {{kAny, 0x1100, kConfirm},   {kAny, 0x200, kBack},     {kAll, 0x1060, kShoulder},
                       {kAll, 0x1160, kShoulderA}, {kAny, 0x10008, kUp},     {kAny, 0x20004, kDown},
                       {kAny, 0x40001, kLeft},     {kAny, 0x80002, kRight}};
  ASSERT_EQ(f.calls().size(), 4u * 9u);
  u32 any_site = 0, all_site = 0;
  for (u32 i = 0; i < 4; ++i) {
    // The counters restart for each port because the four ports run through the same call sites in
    // a loop, so port 3 must show the same return addresses as port 0.
    any_site = all_site = 0;
    for (u32 j = 0; j < 8; ++j) {
      const testing::StubCall& c = f.calls()[9 * i + j];
      SCOPED_TRACE(fmt::format("port {} call {}", i, j));
      EXPECT_EQ(c.target, want[j].fn);
      EXPECT_EQ(c.arg(3), i);
      EXPECT_EQ(u64(c.arg(5)) << 32 | c.arg(6), want[j].match);
      EXPECT_EQ(u64(c.arg(7)) << 32 | c.arg(8), want[j].added);
      EXPECT_EQ(c.lr, ret(kEvaluate, c.target, c.target == kAny ? any_site++ : all_site++));
    }
    const testing::StubCall& r = f.calls()[9 * i + 8];
    EXPECT_EQ(r.target, 0x80710000u) << "the routine's word with its low bits cleared";
    EXPECT_EQ(r.arg(3), i);
    EXPECT_EQ(r.lr, ret(kEvaluate, gm_shell::kPointer));
  }
}

// The repeat rule over many frames: random presses and releases, compared
// with the rule's steps frame by frame.
TEST_F(Controller, RepeatOverFrames) {
  const u32 delay = 3, first = 1, threshold = 4, second = 0, cap = 7, third = 2;
  // The reset leaves the hold count as the template's word, 0xF1021324 with the fixture's fill. As
  // a signed number it is negative, so until the first press or release it compares below both
  // limits and the timer reloads with the first interval; an unsigned compare would pick the
  // third.
  u32 timer = word(0, 0x28), hold = word(0, 0x2C);
  EXPECT_EQ(timer, 3u) << "the reset sets the timers to the delay";
  std::mt19937 random(0x1A396C);
  u32 held = 0;
  std::vector<u64> fired;
  for (u32 frame = 0; frame < 400; ++frame) {
    const u32 r = random() % 16;
    const u32 before = held;
    if (r == 0) held |= 0x100;
    if (r == 1) held &= ~0x100u;
    if (r == 2) held ^= 0x8;
    const Pad pad{held, held & ~before, 0, before & ~held};
    pads({pad});
    f.call(kEvaluate);
    // The rule's steps, on the masks with their derived bits.
    const u64 h = mask(0, 0x00), p = mask(0, 0x08), rel = mask(0, 0x18);
    u64 want;
    // A press or a release restarts the delay. A release alone has p == 0 and so yields 0 on that
    // frame, even with another button still held.
    if (p != 0 || rel != 0) {
      want = p;
      timer = delay;
      hold = 0;
    } else {
      // The count is raised before it chooses the interval, and it stops at the cap: 6 becomes 7
      // and already selects the third interval on that frame, then stays 7.
      if (i32(hold) < i32(cap)) ++hold;
      if (timer == 0) {
        want = h;
        // A reload of n leaves n silent frames, so interval 0 fires on each frame and interval 2
        // on every third.
        timer = i32(hold) >= i32(cap) ? third : i32(hold) < i32(threshold) ? first : second;
      } else {
        --timer;
        want = 0;
      }
    }
    ASSERT_EQ(mask(0, 0x20), want) << "frame " << frame;
    ASSERT_EQ(word(0, 0x28), timer) << "frame " << frame;
    ASSERT_EQ(word(0, 0x2C), hold) << "frame " << frame;
    fired.push_back(want);
  }
  // A press fires at once, then again after the delay plus one frame.
  f.call(kReset);
  pads({{0x100, 0x100, 0, 0}});
  f.call(kEvaluate);
  std::vector<bool> fires = {mask(0, 0x20) != 0};
  // The pressed bit lasts one frame. Left in place it would restart the delay on each call, and
  // the result mask would fire on every frame.
  pads({{0x100, 0, 0, 0}});
  // On frame 3 the timer runs down to 0, but only frame 4 finds it at 0 and fires. On frame 7 the
  // hold count is 7, the timer reloads with 2, and the next fire is frame 10.
  for (u32 i = 0; i < 12; ++i) {
    f.call(kEvaluate);
    fires.push_back(mask(0, 0x20) != 0);
  }
  // Frames 0 and 4; hold 4 at frame 4 gives the second interval (0): every
  // frame until the cap 7, then the third (2).
  const std::vector<bool> want = {true, false, false, false, true, true, true, true, false, false, true, false, false};
  EXPECT_EQ(fires, want);
}

TEST_F(Controller, RepeatTimersOfOnePortOrAll) {
  for (u32 r = 0; r < 5; ++r) f.set_u32(kMap + 48 * r + 0x28, 0x70 + r);
  f.cpu().regs.gpr[3] = 2;
  f.cpu().regs.gpr[4] = 0x1234;
  EXPECT_EQ(testing::store_texts(f.call(kSetTimers)), (std::vector<std::string>{"80479CB8: 00001234"}));
  f.cpu().regs.gpr[3] = 4;
  f.cpu().regs.gpr[4] = 9;
  EXPECT_EQ(testing::store_texts(f.call(kSetTimers)),
            (std::vector<std::string>{"80479C58: 00000009", "80479C88: 00000009", "80479CB8: 00000009",
                                      "80479CE8: 00000009"}));
  EXPECT_EQ(word(4, 0x28), 0x74u) << "record 4's own timer stays";
}

TEST_F(Controller, ResetFromTheTemplate) {
  for (u32 i = 0; i < 256; ++i) f.set_u8(kMap + i, 0xEE);
  const mem::WriteLog log = f.call(kReset);
  const std::vector<std::string> stores = testing::store_texts(log);
  ASSERT_EQ(stores.size(), 64u + 5u + 1u);
  for (u32 i = 0; i < 64; ++i) {
    std::string bytes;
    for (u32 b = 0; b < 4; ++b) bytes += fmt::format("{:02X}", u8(0x11 * (4 * i + b) + 5));
    // Words 61 to 63 start at +0xF4, +0xF8 and +0xFC. Each is a 16-bit setting, an 8-bit setting
    // and one leftover fill byte: byte 247 is 0x11 * 247 + 5 = 0x106C, cut to 6C, so word 61 reads
    // 0003016C.
    if (i == 61) bytes = fmt::format("0003{:02X}{:02X}", 1, u8(0x11 * 247 + 5));  // +0xF4 delay, +0xF6 interval
    if (i == 62) bytes = fmt::format("0004{:02X}{:02X}", 0, u8(0x11 * 251 + 5));
    if (i == 63) bytes = fmt::format("0007{:02X}{:02X}", 2, u8(0x11 * 255 + 5));
    EXPECT_EQ(stores[i], fmt::format("{:08X}: {}", kMap + 4 * i, bytes)) << "word " << i;
  }
  for (u32 r = 0; r < 5; ++r) EXPECT_EQ(stores[64 + r], fmt::format("{:08X}: 00000003", kMap + 48 * r + 0x28));
  // The routine's address goes in last, after word 60 of the copy has put template bytes in the
  // same place; in the other order it would be lost.
  EXPECT_EQ(stores[69], "80479D20: 801A396C");
  for (u32 r = 0; r < 5; ++r) EXPECT_EQ(word(r, 0x2C), rt::read32(f.cpu(), kTemplate + 48 * r + 0x2C));
}

TEST_F(Controller, ModeOnInitWalk) {
  // The null word is skipped, a mode with id 0 is called like another, and id 0x2D ends the walk
  // before its own OnInit, so the fifth entry is not reached. The last two still get stubs, so
  // that a wrong call to them would be recorded.
  const u32 inits[] = {0x80780001, 0, 0x80780010, 0x80780020, 0x80780030};
  const u8 ids[] = {5, 9, 0, 0x2D, 1};
  for (u32 i = 0; i < 5; ++i) {
    f.set_u8(kModes + 20 * i + 1, ids[i]);
    f.set_u32(kModes + 20 * i + 12, inits[i]);
  }
  for (const u32 a : {0x80780000u, 0x80780010u, 0x80780020u, 0x80780030u}) f.stub(a);
  f.call(kInitWalk);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, 0x80780000u);
  EXPECT_EQ(f.calls()[1].target, 0x80780010u);
  for (const auto& c : f.calls()) EXPECT_EQ(c.lr, ret(kInitWalk, gm_shell::kPointer));
}

}  // namespace
}  // namespace korv::game::gm_shell_controller
