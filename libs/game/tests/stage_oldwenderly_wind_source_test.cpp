// The old wenderly wind source on the port fixture: its on-init's stores
// and draws, every path of its process as a table of cases that checks each
// call's callee and return site together, the signed random bounds and the
// saturating replay-bound conversions, the cycle's wrap, the mirror's store
// order, the wind callback and the strict zone test, and map objects 1 and 8
// following the source.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_oldwenderly_wind_source_test {
namespace stage_oldwenderly_wind_source_test {
namespace {

constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoint = 0x80620000, kParams = 0x80640000;
// Map object 7, the wind source, is kGObj; objects 1 and 8 have records of their own because they
// follow it. kOut and kPoint are buffers a caller would pass, for the velocity and the tested
// point.
constexpr u32 kMirrorGObj = 0x80650000, kMirrorGround = 0x80651000, kObject8GObj = 0x80658000,
              kObject8Ground = 0x80659000, kFighter = 0x80660000, kOut = 0x80670000, kPoint = 0x80671000;
constexpr u32 kParamGlobal = 0x804D6A98, kPaused = 0x804D6A9C, kModes = 0x803E67D8, kPushSources = 0x803E67E4;
// Tables of two words, side 0 then side 1, 8 bytes apart, so an access one row too far lands in
// the next table.
constexpr u32 kRestAnims = 0x804D48C8, kBlowAnims = 0x804D48D0, kTurnAnims = 0x804D48D8;
constexpr u32 kJointFile = 0x804D48C0, kNullJoint = 0x804D48B8;

// Callees.
constexpr u32 kPush = 0x80011A50, kSound = 0x800237A8, kQuake = 0x80030E44, kOpponents = 0x800864A8,
              kGetPos = 0x80086644, kWindSlot = 0x800C06E8, kMapGObj = 0x801C2BA4, kAnim = 0x801C8138,
              kAnimEnded = 0x801C83D0, kRandi = 0x80380580, kAssert = 0x80388220;

// Functions of the unit.
constexpr u32 kMirrorInit = 0x802109D8, kMirrorProc = 0x80210A24, kWindInit = 0x8021119C, kZone = 0x8021128C,
              kWindCallback = 0x802112F4, kWindProc = 0x802113E0, kObject8Proc = 0x80211C1C;

// Thrown by the assertion stub to unwind out of the process, so that nothing after the failed
// check runs. line is the call's r4.
struct AssertStop {
  u32 line;
};

// The process's calls in the order of its steps: blow, turn, rest.
constexpr u32 kProcessCalls[] = {
    kAnim,       // 0: blow entered
    kMapGObj,    // 1: its mirror
    kAnimEnded,  // 2: blow finished?
    kMapGObj,    // 3: mirror after the advance
    kSound,      // 4
    kQuake,      // 5
    kPush,       // 6
    kAssert,     // 7: turn: no joint
    kOpponents,  // 8
    kAnim,       // 9: turn animation
    kAnim,       // 10: no turn: blow animation
    kMapGObj,    // 11: its mirror after the advance
    kMapGObj,    // 12: mirror in both cases
    kAnimEnded,  // 13: turn finished?
    kMapGObj,    // 14: mirror after the advance
    kRandi,      // 15: rest entered: rest time
    kAnim,       // 16: rest animation
    kMapGObj,    // 17: its mirror
    kRandi,      // 18: replay count
    kAnimEnded,  // 19: rest animation finished?
    kMapGObj,    // 20: mirror after the advance
    kAnim,       // 21: replay the rest animation
    kRandi,      // 22: new replay count
    kMapGObj,    // 23: mirror after a replay count step
};
// Return address of planted call n, from the start of the process: the call sits at + 4 + 4n, and
// the link register points one word on. site(0) is 8 and site(18) is 80.
constexpr u32 site(u32 n) { return 8 + 4 * n; }

// Gives each call site an address of its own. The animation start is planted five times and the
// mirror's look-up eight, so the callee alone would not tell which step made a call.
void plant_calls(testing::PortFixture& f, u32 function, const u32* targets, u32 count) {
  u32 pc = function + 4;
  for (u32 i = 0; i < count; ++i, pc += 4) f.set_u32(pc, 0x48000001 | ((targets[i] - pc) & 0x03FFFFFC));
}

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

std::string word_store(u32 addr, u32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X: %08X", addr, value);
  return text;
}

// The stubs read the fields below when they are called, so a test sets up the answers first and
// then runs the function. What it did is read back from the Ground records, the recorded calls or
// the store log.
struct OldWenderlyWindSource : ::testing::Test {
  testing::PortFixture f;
  // Answers to the random calls, taken from the front; a list that has run out gives 0.
  std::vector<u32> draws;
  u32 ended = 0;
  f64 direction = 1.0;
  // What the look-up answers for map objects 1 and 7; 0 means the object is not there.
  u32 mirror = kMirrorGObj, source = kGObj;
  // The three words are copied while the call is made, as the pointer leads into the process's
  // frame, which is gone afterwards.
  std::vector<u32> seen_translation;

  OldWenderlyWindSource() {
    f.register_unit("vantor/gr/groldwenderly");
    for (const u32 s : {kPush, kSound, kQuake, kWindSlot}) f.stub(s);
    // Leaves junk in r3, so code that counts on r3 over this call fails.
    f.stub(kAnim, [](rt::Cpu& c) { c.regs.gpr[3] = 0xDEADBEEF; });
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kOpponents, [this](rt::Cpu& c) {
      seen_translation.clear();
      for (u32 k = 0; k < 3; ++k) seen_translation.push_back(rt::read32(c, c.regs.gpr[3] + 4 * k));
      c.regs.fpr[1] = {direction, direction};
    });
    f.stub(kMapGObj, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      c.regs.gpr[3] = n == 1 ? mirror : n == 7 ? source : 0;
    });
    plant_calls(f, kWindProc, kProcessCalls, std::size(kProcessCalls));
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGround + 0x14, 0x80000007);
    f.set_u32(kMirrorGObj + 0x2C, kMirrorGround);
    f.set_u32(kMirrorGround + 0x14, 0x80000001);
    f.set_u32(kObject8GObj + 0x2C, kObject8Ground);
    f.set_u32(kObject8Ground + 0x14, 0x80000008);
    f.set_u32(kParamGlobal, kParams);
    // Every animation-table word holds its own address, so a row or side
    // slip shows as another word.
    for (u32 a = 0x804D48A0; a < 0x804D4900; a += 4) f.set_u32(a, a);
    // The cycle in index order is turn, blow, rest; the mode after an advance is the word at the
    // new index. From 2 it wraps to index 0, a turn.
    f.set_u32(kModes + 0, 1);
    f.set_u32(kModes + 4, 2);
    f.set_u32(kModes + 8, 0);
    f.set_u32(kParams + 0x08, 70);
    f.set_u32(kParams + 0x0C, 40);
    f.set_f32(kParams + 0x10, 3.25f);
    f.set_f32(kParams + 0x14, 114.0f);
    f.set_f32(kParams + 0x18, 118.0f);
    f.set_f32(kParams + 0x1C, 128.0f);
    f.set_f32(kParams + 0x20, 132.0f);
    f.set_f32(kParams + 0x24, 136.0f);
    f.set_f32(kParams + 0x28, 140.0f);
    f.set_f32(kParams + 0x2C, 5.9f);
    f.set_f32(kParams + 0x30, 2.7f);
    f.set_u32(kJoint + 0x38, bits(-12.5f));
    f.set_u32(kJoint + 0x3C, bits(7.0f));
    f.set_u32(kJoint + 0x40, bits(0.25f));
  }
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // Each recorded call of the process as the index of its planted site;
  // a call whose callee and site do not match a planted one shows as 99.
  std::vector<u32> process_sites() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) {
      // No planted site has index 99, as there are 24 of them. Matching the return address as well
      // as the callee leaves one candidate at most.
      u32 found = 99;
      for (u32 i = 0; i < std::size(kProcessCalls); ++i)
        if (kProcessCalls[i] == c.target && c.lr == kWindProc + site(i)) found = i;
      out.push_back(found);
    }
    return out;
  }
  // The Ground words from + 0xC4 to + 0xD8. row is also the rest's replay count; timer counts down
  // in a rest and up in a blow.
  struct State {
    u32 cycle, mode, row, timer, entered, side;
  };
  // Also puts 2 in the output at + 0xDC and 0x7FFFFFFF in the counter at + 0xE0. A frame without
  // wind must then clear the output, and the step of the counter shows as 0x80000000.
  void set_state(const State& s) {
    f.set_u32(kGround + 0xC4, s.cycle);
    f.set_u32(kGround + 0xC8, s.mode);
    f.set_u32(kGround + 0xCC, s.row);
    f.set_u32(kGround + 0xD0, s.timer);
    f.set_u32(kGround + 0xD4, s.entered);
    f.set_u32(kGround + 0xD8, s.side);
    f.set_u32(kGround + 0xDC, 2);
    f.set_u32(kGround + 0xE0, 0x7FFFFFFF);
  }
  State state() {
    return {word(kGround + 0xC4), word(kGround + 0xC8), word(kGround + 0xCC),
            word(kGround + 0xD0), word(kGround + 0xD4), word(kGround + 0xD8)};
  }
};

bool operator==(const OldWenderlyWindSource::State& a, const OldWenderlyWindSource::State& b) {
  return a.cycle == b.cycle && a.mode == b.mode && a.row == b.row && a.timer == b.timer && a.entered == b.entered &&
         a.side == b.side;
}
std::ostream& operator<<(std::ostream& os, const OldWenderlyWindSource::State& s) {
  return os << std::hex << "{cycle " << s.cycle << ", mode " << s.mode << ", row " << s.row << ", timer " << s.timer
            << ", entered " << s.entered << ", side " << s.side << "}";
}

// The on-init registers the callback, draws a rest time and raises the entered flag, but leaves
// the replay count's draw to the process's first rest frame.
TEST_F(OldWenderlyWindSource, OnInitRegistersTheWindAndStartsAtRest) {
  struct Case {
    u32 a, b;  // P+0x0C, P+0x08
    std::vector<u32> draws, bounds;
    u32 timer;
  };
  // The timer is the lower bound plus a draw below the difference: 40 + 11 = 51 in either order of
  // the bounds. Equal bounds give no draw. The bounds are signed, so 0xFFFFFFFB and 3 are -5 and
  // 3, the range is 8 and -5 + 1 = -4 is 0xFFFFFFFC. Over the whole s32 range the difference still
  // fits the word as 0xFFFFFFFF.
  const Case cases[] = {
      {40, 70, {11}, {30}, 51},
      {70, 40, {11}, {30}, 51},
      {50, 50, {}, {}, 50},
      {0xFFFFFFFB, 3, {1}, {8}, 0xFFFFFFFC},  // signed: -5 .. 3
      {0x80000000, 0x7FFFFFFF, {2}, {0xFFFFFFFF}, 0x80000002},
  };
  for (const Case& c : cases) {
    f.set_u32(kParams + 0x0C, c.a);
    f.set_u32(kParams + 0x08, c.b);
    // The on-init is to change the top three bits to 1 and keep the rest, which turns 0xFF into
    // 0x3F.
    f.set_u8(kGround + 0x11, 0xFF);
    draws = c.draws;
    f.clear_calls();
    const auto log = call(kWindInit, {kGObj});
    EXPECT_EQ(args_of(kRandi, 3), c.bounds) << c.a << " " << c.b;
    const auto slot = f.calls_to(kWindSlot).at(0);
    EXPECT_EQ(slot.arg(3), kGObj);
    EXPECT_EQ(slot.arg(4), 10u);
    EXPECT_EQ(slot.arg(5), kWindCallback);
    const auto anim = f.calls_to(kAnim).at(0);
    EXPECT_EQ(anim.arg(3), kGObj);
    EXPECT_EQ(anim.arg(4), 0x80000007u);
    EXPECT_EQ(anim.arg(5), 0u);
    std::vector<std::string> ground;
    for (const auto& text : testing::store_texts(log))
      if (text.rfind("806100", 0) == 0) ground.push_back(text);
    // The list takes in the stores to the record's first 0x100 bytes, in order, so it shows as
    // well that the output at + 0xDC is not written.
    EXPECT_EQ(ground, (std::vector<std::string>{
                          word_store(kGround + 0xC4, 0), word_store(kGround + 0xC8, 0), word_store(kGround + 0xCC, 0),
                          word_store(kGround + 0xD0, c.timer), word_store(kGround + 0xD4, 1),
                          word_store(kGround + 0xE0, 0), word_store(kGround + 0xD8, 1), "80610011: 3F"}))
        << c.a << " " << c.b;
  }
}

TEST_F(OldWenderlyWindSource, PausedProcessTouchesNothing) {
  // Any nonzero pause word stops the process, whichever byte holds the bit.
  for (const u32 paused : {1u, 0x80000000u, 0x00000100u}) {
    set_state({0, 0, 0, 5, 1, 1});
    f.set_u32(kPaused, paused);
    f.clear_calls();
    const auto log = call(kWindProc, {kGObj});
    EXPECT_TRUE(f.calls().empty());
    // The log may hold stores to the stack frame, so only those to the Ground record are ruled
    // out.
    for (const auto& e : log) EXPECT_FALSE(e.addr >= kGround && e.addr < kGround + 0x1000) << std::hex << e.addr;
    EXPECT_EQ(word(kGround + 0xDC), 2u);
    EXPECT_EQ(word(kGround + 0xE0), 0x7FFFFFFFu);
  }
}

// Each row gives the state before one frame, the answers of the stubs, and then the planted sites
// reached, the state after and the output. A frame steps through blow, turn and rest in that
// order, testing the mode before each, so a mode entered late in a frame may wait for the next.
TEST_F(OldWenderlyWindSource, ProcessPaths) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    State before;
    u32 ended = 0;
    // The value 1 gives side 1; 0.99999994, just below it, and NaN give side 0.
    f64 direction = 1.0;
    std::vector<u32> draws = {};
    std::vector<u32> sites = {};
    // When no turn is needed, the state moves on to the next mode with entered set, and the blow,
    // whose step is already past, begins on the next frame. If the cycle wraps from 2 into another
    // turn, that turn is tested for its end on the same frame: sites 13 and 14 follow 12, and the
    // index goes from 2 to 0 to 1.
    State after = {};
    // What the wind callback reads from + 0xDC: side + 1 on a wind frame and 0 otherwise. The blow
    // steps its timer first, so wind runs while the stepped value is 46 to 319 and a push falls on
    // its multiples of 10: 49 becomes 50 and pushes, 319 becomes 320 and does not. The sound comes
    // at 45. An ended animation skips the step, so 44 stays 44 and no sound is made.
    u32 output = 0;
    std::vector<u32> anims = {};  // r5 of each animation start
    f32 replay_a = 2.7f, replay_b = 5.9f;  // P+0x30, P+0x2C
  };
  // Rest entry: 40 + 11 = 51, less this frame's step, leaves 50, and the bounds 2.7 and 5.9
  // truncate to 2 and 5, so the count is 2 + 2 = 4. A NaN bound converts to 0x80000000 and 3e9 to
  // 0x7FFFFFFF. From -9.9 and -2.5 come -9 and -2, so a draw of 3 gives -6. A rest ends once the
  // timer is 0 or below and the animation has ended: 0xFFFFFFF0 qualifies, while 0x80000000 steps
  // to 0x7FFFFFFF and does not.
  const std::vector<Case> cases = {
      // Rest.
      {"rest entered", {0, 0, 9, 0, 1, 1}, 0, 1.0, {11, 2}, {15, 16, 17, 18, 19}, {0, 0, 4, 50, 0, 1}, 0,
       {kRestAnims + 4}},
      {"rest entered, side 0", {0, 0, 9, 0, 1, 0}, 0, 1.0, {0, 0}, {15, 16, 17, 18, 19}, {0, 0, 2, 39, 0, 0}, 0,
       {kRestAnims}},
      {"rest entered, equal replay bounds", {0, 0, 9, 0, 1, 1}, 0, 1.0, {11}, {15, 16, 17, 19},
       {0, 0, 3, 50, 0, 1}, 0, {kRestAnims + 4}, 3.2f, 3.9f},
      {"rest entered, NaN replay bound", {0, 0, 9, 0, 1, 1}, 0, 1.0, {11, 2}, {15, 16, 17, 18, 19},
       {0, 0, 0x80000002, 50, 0, 1}, 0, {kRestAnims + 4}, nan, 5.9f},
      {"rest entered, both saturate", {0, 0, 9, 0, 1, 1}, 0, 1.0, {11}, {15, 16, 17, 19},
       {0, 0, 0x7FFFFFFF, 50, 0, 1}, 0, {kRestAnims + 4}, 3e9f, 2.5e9f},
      {"rest entered, negative replay bounds", {0, 0, 9, 0, 1, 1}, 0, 1.0, {11, 3}, {15, 16, 17, 18, 19},
       {0, 0, 0xFFFFFFFA, 50, 0, 1}, 0, {kRestAnims + 4}, -2.5f, -9.9f},
      {"rest entered and finished at once", {0, 0, 9, 0, 1, 1}, 1, 1.0, {0, 1}, {15, 16, 17, 18, 19, 23},
       {0, 0, 2, 39, 0, 1}, 0, {kRestAnims + 4}},
      {"rest running", {0, 0, 3, 7, 0, 1}, 0, 1.0, {}, {19}, {0, 0, 3, 6, 0, 1}},
      {"rest over on an ended frame", {0, 0, 3, 1, 0, 1}, 1, 1.0, {}, {19, 20}, {1, 2, 3, 0, 1, 1}},
      {"rest time already negative", {0, 0, 3, 0xFFFFFFF0, 0, 1}, 1, 1.0, {}, {19, 20}, {1, 2, 3, 0xFFFFFFEF, 1, 1}},
      {"rest time wraps positive", {0, 0, 3, 0x80000000, 0, 1}, 1, 1.0, {}, {19, 23},
       {0, 0, 2, 0x7FFFFFFF, 0, 1}},
      {"rest counting replays", {0, 0, 3, 5, 0, 1}, 1, 1.0, {}, {19, 23}, {0, 0, 2, 4, 0, 1}},
      {"rest replaying", {0, 0, 1, 5, 0, 0}, 1, 1.0, {1}, {19, 21, 22, 23}, {0, 0, 3, 4, 0, 0}, 0, {kRestAnims}},
      {"rest replaying, count already low", {2, 0, 0xFFFFFFF0, 5, 0, 1}, 1, 1.0, {0}, {19, 21, 22, 23},
       {2, 0, 2, 4, 0, 1}, 0, {kRestAnims + 4}},
      {"rest over at the last cycle index", {2, 0, 3, 1, 0, 1}, 1, 1.0, {}, {19, 20}, {0, 1, 3, 0, 1, 1}},
      // Turn.
      {"turn to the left", {0, 1, 6, 8, 1, 1}, 0, -1.0, {}, {8, 9, 12, 13}, {0, 1, 0, 0, 0, 0}, 0, {kTurnAnims}},
      {"turn to the right", {0, 1, 6, 8, 1, 0}, 0, 1.0, {}, {8, 9, 12, 13}, {0, 1, 0, 0, 0, 1}, 0,
       {kTurnAnims + 4}},
      {"turn to the right, finished at once", {0, 1, 6, 8, 1, 0}, 1, 1.0, {}, {8, 9, 12, 13, 14},
       {1, 2, 0, 0, 1, 1}, 0, {kTurnAnims + 4}},
      {"a direction just below 1", {0, 1, 6, 8, 1, 1}, 0, 0.99999994, {}, {8, 9, 12, 13}, {0, 1, 0, 0, 0, 0}, 0,
       {kTurnAnims}},
      {"a NaN direction faces side 0", {0, 1, 6, 8, 1, 1}, 0, std::nan(""), {}, {8, 9, 12, 13}, {0, 1, 0, 0, 0, 0},
       0, {kTurnAnims}},
      {"no turn needed: the blow starts", {0, 1, 6, 8, 1, 1}, 1, 1.0, {}, {8, 10, 11, 12}, {1, 2, 0, 0, 1, 1}, 0,
       {kBlowAnims + 4}},
      {"no turn needed, side 0", {0, 1, 6, 8, 1, 0}, 0, -1.0, {}, {8, 10, 11, 12}, {1, 2, 0, 0, 1, 0}, 0,
       {kBlowAnims}},
      {"no turn needed, the cycle wraps into another turn", {2, 1, 6, 8, 1, 1}, 1, 1.0, {}, {8, 10, 11, 12, 13, 14},
       {1, 2, 0, 0, 1, 1}, 0, {kBlowAnims + 4}},
      {"turn running", {0, 1, 0, 0, 0, 0}, 0, 1.0, {}, {13}, {0, 1, 0, 0, 0, 0}},
      {"turn over", {0, 1, 0, 0, 0, 0}, 1, 1.0, {}, {13, 14}, {1, 2, 0, 0, 1, 0}},
      // Blow.
      {"blow entered", {1, 2, 5, 77, 1, 1}, 0, 1.0, {}, {0, 1, 2}, {1, 2, 0, 1, 0, 1}, 0, {kBlowAnims + 4}},
      {"blow entered and over", {1, 2, 5, 77, 1, 0}, 1, 1.0, {}, {0, 1, 2, 3}, {2, 0, 0, 0, 1, 0}, 0,
       {kBlowAnims}},
      {"blow frame 44", {1, 2, 0, 43, 0, 1}, 0, 1.0, {}, {2}, {1, 2, 0, 44, 0, 1}},
      {"blow sound", {1, 2, 0, 44, 0, 1}, 0, 1.0, {}, {2, 4}, {1, 2, 0, 45, 0, 1}},
      {"first wind frame", {1, 2, 0, 45, 0, 0}, 0, 1.0, {}, {2, 5}, {1, 2, 0, 46, 0, 0}, 1},
      {"wind frame with a push", {1, 2, 0, 49, 0, 1}, 0, 1.0, {}, {2, 5, 6}, {1, 2, 0, 50, 0, 1}, 2},
      {"last push", {1, 2, 0, 309, 0, 0}, 0, 1.0, {}, {2, 5, 6}, {1, 2, 0, 310, 0, 0}, 1},
      {"last wind frame", {1, 2, 0, 318, 0, 1}, 0, 1.0, {}, {2, 5}, {1, 2, 0, 319, 0, 1}, 2},
      {"after the wind", {1, 2, 0, 319, 0, 1}, 0, 1.0, {}, {2}, {1, 2, 0, 320, 0, 1}},
      {"frame 320 is no push", {1, 2, 0, 319, 0, 0}, 0, 1.0, {}, {2}, {1, 2, 0, 320, 0, 0}},
      {"a negative blow count", {1, 2, 0, 0xFFFFFFF0, 0, 1}, 0, 1.0, {}, {2}, {1, 2, 0, 0xFFFFFFF1, 0, 1}},
      {"blow over", {1, 2, 0, 100, 0, 1}, 1, 1.0, {}, {2, 3}, {2, 0, 0, 100, 1, 1}},
      {"blow over before its sound", {1, 2, 0, 44, 0, 1}, 1, 1.0, {}, {2, 3}, {2, 0, 0, 44, 1, 1}},
      {"blow over before the wind", {1, 2, 0, 45, 0, 0}, 1, 1.0, {}, {2, 3}, {2, 0, 0, 45, 1, 0}},
      // Outside the cycle.
      {"mode 3", {0, 3, 1, 2, 1, 1}, 1, 1.0, {}, {}, {0, 3, 1, 2, 1, 1}},
      {"mode -1", {0, 0xFFFFFFFF, 1, 2, 1, 1}, 1, 1.0, {}, {}, {0, 0xFFFFFFFF, 1, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    set_state(c.before);
    f.set_u32(kPaused, 0);
    f.set_f32(kParams + 0x30, c.replay_a);
    f.set_f32(kParams + 0x2C, c.replay_b);
    ended = c.ended;
    direction = c.direction;
    draws = c.draws;
    for (u32 o = 0xC4; o <= 0xD4; o += 4) f.set_u32(kMirrorGround + o, 0xEEEEEEEE);
    f.clear_calls();
    call(kWindProc, {kGObj});
    EXPECT_EQ(process_sites(), c.sites) << c.what;
    EXPECT_EQ(state(), c.after) << c.what;
    EXPECT_EQ(word(kGround + 0xDC), c.output) << c.what;
    // The counter steps on every running frame, even in a mode outside the cycle.
    EXPECT_EQ(word(kGround + 0xE0), 0x80000000u) << c.what;
    EXPECT_EQ(args_of(kAnim, 5), c.anims) << c.what;
    for (const auto& a : f.calls_to(kAnim)) {
      EXPECT_EQ(a.arg(3), kGObj) << c.what;
      EXPECT_EQ(a.arg(4), 0x80000007u) << c.what;
    }
    for (const auto& a : f.calls_to(kAnimEnded)) {
      EXPECT_EQ(a.arg(3), kGObj) << c.what;
      EXPECT_EQ(a.arg(4), 0u) << c.what;
      EXPECT_EQ(a.arg(5), 7u) << c.what;
    }
    for (const auto& m : f.calls_to(kMapGObj)) EXPECT_EQ(m.arg(3), 1u) << c.what;
    // A draw left over would mean that a random call the case lists was not made.
    EXPECT_TRUE(draws.empty()) << c.what;
  }
}

// The draws of the rest entry: the time from the s32 bounds first, then
// the count from the truncated f32 bounds.
TEST_F(OldWenderlyWindSource, RestEntryDrawsTimeThenCount) {
  f.set_u32(kParams + 0x0C, 0xFFFFFFF6);  // -10
  f.set_u32(kParams + 0x08, 6);
  f.set_f32(kParams + 0x30, -7.9f);
  f.set_f32(kParams + 0x2C, 1.5f);
  set_state({0, 0, 0, 0, 1, 1});
  draws = {3, 4};
  call(kWindProc, {kGObj});
  // The ranges are 6 - (-10) = 16 and 1 - (-7) = 8; truncation towards zero makes -7.9 into -7,
  // where rounding down would give -8 and a range of 9.
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{16, 8}));
  EXPECT_EQ(word(kGround + 0xD0), 0xFFFFFFF8u);  // -10 + 3, less this frame's step
  EXPECT_EQ(word(kGround + 0xCC), 0xFFFFFFFDu);  // -7 + 4
}

// Equal rest bounds give a fixed rest time: only the count is drawn.
TEST_F(OldWenderlyWindSource, RestEntryWithEqualBoundsDrawsOnlyTheCount) {
  f.set_u32(kParams + 0x0C, 0x80000005);
  f.set_u32(kParams + 0x08, 0x80000005);
  set_state({0, 0, 0, 0, 1, 1});
  draws = {1};
  call(kWindProc, {kGObj});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{3}));
  // Site 18 is the count's draw; the time's would return to site 15.
  EXPECT_EQ(testing::return_offsets(f, kWindProc, kRandi), (std::vector<u32>{site(18)}));
  EXPECT_EQ(word(kGround + 0xD0), 0x80000004u);
  EXPECT_EQ(word(kGround + 0xCC), 3u);
}

TEST_F(OldWenderlyWindSource, TurnHandsTheJointTranslationFromTheFrame) {
  set_state({0, 1, 0, 0, 1, 1});
  direction = 1.0;
  call(kWindProc, {kGObj});
  const auto dir = f.calls_to(kOpponents).at(0);
  // The process copies the translation to its frame and passes the copy, not the joint's own
  // address.
  EXPECT_EQ(dir.arg(3), dir.sp + 0xAC);
  EXPECT_EQ(dir.arg(4), 0u);
  EXPECT_EQ(seen_translation, (std::vector<u32>{bits(-12.5f), bits(7.0f), bits(0.25f)}));
}

TEST_F(OldWenderlyWindSource, TurnWithoutAJointStops) {
  set_state({0, 1, 0, 0, 1, 1});
  f.set_u32(kGObj + 0x28, 0);
  EXPECT_THROW(call(kWindProc, {kGObj}), AssertStop);
  const auto stop = f.calls_to(kAssert);
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_EQ(stop[0].arg(3), kJointFile);
  EXPECT_EQ(stop[0].arg(4), 979u);
  EXPECT_EQ(stop[0].arg(5), kNullJoint);
  // The assertion is the one call recorded, so the direction was not asked for on a null joint.
  EXPECT_EQ(process_sites(), (std::vector<u32>{7}));
}

TEST_F(OldWenderlyWindSource, BlowSoundAndPushesBySide) {
  struct Case {
    u32 side;
    u32 sound;
    u32 source;
    // Side 1 passes the parameters at + 0x14, + 0x24, + 0x18 and + 0x28; side 0 those at + 0x20, +
    // 0x24, + 0x1C and + 0x28. The first and third are the x limits, and for side 0 the one with
    // the higher offset comes first.
    std::vector<f64> bounds;  // f4 .. f7
  };
  const Case cases[] = {
      {1, 470001, kPushSources + 12, {114.0, 136.0, 118.0, 140.0}},
      {0, 470000, kPushSources, {132.0, 136.0, 128.0, 140.0}},
  };
  for (const Case& c : cases) {
    set_state({1, 2, 0, 44, 0, c.side});
    f.clear_calls();
    call(kWindProc, {kGObj});
    const auto sound = f.calls_to(kSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), c.sound);
    EXPECT_EQ(sound[0].arg(4), 127u);
    EXPECT_EQ(sound[0].arg(5), 64u);
    // Stepped to 60, 90 and 300, which are multiples of 10 within the wind.
    for (const u32 t : {59u, 89u, 299u}) {
      set_state({1, 2, 0, t, 0, c.side});
      f.clear_calls();
      call(kWindProc, {kGObj});
      const auto quake = f.calls_to(kQuake).at(0);
      EXPECT_EQ(quake.arg(3), 1u);
      EXPECT_EQ(quake.arg(4), 0u);
      const auto push = f.calls_to(kPush);
      ASSERT_EQ(push.size(), 1u) << t;
      EXPECT_EQ(push[0].arg(3), c.source);
      EXPECT_EQ(push[0].arg(4), 15u);
      EXPECT_EQ(std::vector<f64>(push[0].f.begin(), push[0].f.begin() + 7),
                (std::vector<f64>{0.5, 0.0, 0.0, c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3]}))
          << c.side;
      EXPECT_EQ(word(kGround + 0xDC), c.side + 1);
    }
  }
}

// The advance wraps past 2 with two stores to the index: the incremented
// value, then 0.
TEST_F(OldWenderlyWindSource, AdvanceWrapsTheCycleIndex) {
  set_state({2, 2, 0, 100, 0, 1});
  ended = 1;
  const auto log = call(kWindProc, {kGObj});
  std::vector<std::string> index;
  for (const auto& text : testing::store_texts(log))
    if (text.rfind("806100C4", 0) == 0) index.push_back(text);
  EXPECT_EQ(index, (std::vector<std::string>{word_store(kGround + 0xC4, 3), word_store(kGround + 0xC4, 0)}));
  EXPECT_EQ(word(kGround + 0xC8), 1u);

  // ended is still 1, so this blow ends as well; from 0 the index goes to 1 with a single store.
  set_state({0, 2, 0, 100, 0, 1});
  const auto plain = call(kWindProc, {kGObj});
  index.clear();
  for (const auto& text : testing::store_texts(plain))
    if (text.rfind("806100C4", 0) == 0) index.push_back(text);
  EXPECT_EQ(index, (std::vector<std::string>{word_store(kGround + 0xC4, 1)}));
}

TEST_F(OldWenderlyWindSource, MirrorStoresInOrder) {
  // The side has its top bit set to show that the whole word is copied. ended stays 0, so the
  // blow's entry is the one place that writes the mirror here.
  set_state({1, 2, 5, 77, 1, 0x80000001});
  const auto log = call(kWindProc, {kGObj});
  std::vector<std::string> stores;
  for (const auto& text : testing::store_texts(log))
    if (text.rfind("806510", 0) == 0) stores.push_back(text);
  // The mirror's layout is not the source's: + 0xD4 is its side and + 0xD0 its request, where the
  // source keeps entered and timer. The request goes last, after the values it asks to have
  // played.
  EXPECT_EQ(stores, (std::vector<std::string>{word_store(kMirrorGround + 0xC4, 1), word_store(kMirrorGround + 0xC8, 2),
                                              word_store(kMirrorGround + 0xCC, 0),
                                              word_store(kMirrorGround + 0xD4, 0x80000001),
                                              word_store(kMirrorGround + 0xD0, 1)}));
}

TEST_F(OldWenderlyWindSource, NoMirrorObjectIsSkipped) {
  // The look-ups at sites 1 and 3 now answer 0. The stores to the mirror are skipped, but the
  // source's own advance isn't.
  mirror = 0;
  set_state({1, 2, 5, 77, 1, 1});
  ended = 1;
  call(kWindProc, {kGObj});
  EXPECT_EQ(process_sites(), (std::vector<u32>{0, 1, 2, 3}));
  EXPECT_EQ(state(), (State{2, 0, 0, 0, 1, 1}));
}

TEST_F(OldWenderlyWindSource, WindCallbackBlowsFightersInTheSidesZone) {
  f.set_f32(kParams + 0x10, 3.25f);
  f.set_f32(kParams + 0x14, 100.0f);  // side 1: 10 .. 100
  f.set_f32(kParams + 0x18, 10.0f);
  f.set_f32(kParams + 0x1C, -100.0f);  // side 0: -100 .. -10
  f.set_f32(kParams + 0x20, -10.0f);
  f.set_f32(kParams + 0x24, 50.0f);  // y: 0 .. 50, reversed
  f.set_f32(kParams + 0x28, 0.0f);
  struct Case {
    const char* what;
    u32 output;
    f32 x, y;
    u32 blown;
    u32 speed;
  };
  // x is compared strictly, so 10 and -100, which lie on a bound, do not blow. The y limits stand
  // in reverse, 50 then 0, and still enclose 10. Side 0 blows with the negated speed, -3.25.
  const Case cases[] = {
      {"side 1 in its zone", 2, 50.0f, 10.0f, 1, bits(3.25f)},
      {"side 0 in its zone", 1, -50.0f, 10.0f, 1, bits(-3.25f)},
      {"side 1, fighter on the left", 2, -50.0f, 10.0f, 0, 0},
      {"side 0, fighter on the right", 1, 50.0f, 10.0f, 0, 0},
      {"no wind", 0, 50.0f, 10.0f, 0, 0},
      {"output 3", 3, 50.0f, 10.0f, 0, 0},
      {"output -1", 0xFFFFFFFF, -50.0f, 10.0f, 0, 0},
      {"on the x bound", 2, 10.0f, 10.0f, 0, 0},
      {"on the other x bound", 1, -100.0f, 10.0f, 0, 0},
      {"on the y bound", 2, 50.0f, 0.0f, 0, 0},
      {"above the zone", 1, -50.0f, 50.5f, 0, 0},
  };
  for (const Case& c : cases) {
    f.set_u32(kGround + 0xDC, c.output);
    f.stub(kGetPos, [c](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], bits(c.x));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(c.y));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(-1.0f));
    });
    // All-ones words, so that zeros in the result must have been written, also when the fighter is
    // not blown.
    for (u32 k = 0; k < 3; ++k) f.set_u32(kOut + 4 * k, 0xFFFFFFFF);
    f.clear_calls();
    const auto log = call(kWindCallback, {kGObj, kFighter, kOut});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.blown) << c.what;
    EXPECT_EQ(word(kOut), c.speed) << c.what;
    EXPECT_EQ(word(kOut + 4), 0u) << c.what;
    EXPECT_EQ(word(kOut + 8), 0u) << c.what;
    const auto pos = f.calls_to(kGetPos).at(0);
    EXPECT_EQ(pos.arg(3), kFighter);
    EXPECT_EQ(pos.arg(4), pos.sp + 0x1C);
    // The velocity's y and z are cleared before its x is written.
    std::vector<std::string> out;
    for (const auto& text : testing::store_texts(log))
      if (text.rfind("806700", 0) == 0) out.push_back(text.substr(0, 8));
    // Three stores in each case, so the x is written once, with 0 or the speed, and not zeroed
    // first.
    EXPECT_EQ(out, (std::vector<std::string>{"80670004", "80670008", "80670000"})) << c.what;
  }
}

// A wind speed of 0 blows side 0 with -0.0: the sign is flipped, not
// subtracted.
TEST_F(OldWenderlyWindSource, WindCallbackNegatesTheSpeed) {
  f.set_f32(kParams + 0x1C, -100.0f);
  f.set_f32(kParams + 0x20, -10.0f);
  f.set_f32(kParams + 0x24, 0.0f);
  f.set_f32(kParams + 0x28, 50.0f);
  f.stub(kGetPos, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], bits(-50.0f));
    rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(10.0f));
  });
  f.set_u32(kGround + 0xDC, 1);
  // Only the sign bit changes, for a NaN and its payload too. A subtraction from 0 would leave
  // 0x00000000 as it is instead of giving 0x80000000.
  for (const auto& [speed, stored] : {std::pair<u32, u32>{0x00000000, 0x80000000}, {0x80000000, 0x00000000},
                                      {0x7FC00001, 0xFFC00001}, {0x40500000, 0xC0500000}}) {
    f.set_u32(kParams + 0x10, speed);
    call(kWindCallback, {kGObj, kFighter, kOut});
    EXPECT_EQ(word(kOut), stored) << std::hex << speed;
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  }
}

// The callback hands the zone test the bounds in the guest's order; the
// zone test is stood in for here to see them.
TEST_F(OldWenderlyWindSource, WindCallbackHandsTheZoneTestItsBounds) {
  // The limits are numbered 1 to 6 in offset order, so the expected vectors read as parameter
  // numbers: output 2 passes + 0x18 before + 0x14, output 1 passes + 0x1C before + 0x20.
  f.set_f32(kParams + 0x14, 1.0f);
  f.set_f32(kParams + 0x18, 2.0f);
  f.set_f32(kParams + 0x1C, 3.0f);
  f.set_f32(kParams + 0x20, 4.0f);
  f.set_f32(kParams + 0x24, 5.0f);
  f.set_f32(kParams + 0x28, 6.0f);
  f.stub(kGetPos);
  f.stub(kZone, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  for (const auto& [output, bounds] : {std::pair<u32, std::vector<f64>>{2, {2.0, 1.0, 5.0, 6.0}},
                                       {1, {3.0, 4.0, 5.0, 6.0}}}) {
    f.set_u32(kGround + 0xDC, output);
    f.clear_calls();
    call(kWindCallback, {kGObj, kFighter, kOut});
    const auto zone = f.calls_to(kZone);
    ASSERT_EQ(zone.size(), 1u);
    EXPECT_EQ(zone[0].arg(3), zone[0].sp + 0x1C);
    EXPECT_EQ(std::vector<f64>(zone[0].f.begin(), zone[0].f.begin() + 4), bounds) << output;
  }
}

// Only a zone answer of exactly 1 blows the fighter.
TEST_F(OldWenderlyWindSource, WindCallbackBlowsOnlyOnAZoneAnswerOfOne) {
  f.set_f32(kParams + 0x10, 3.5f);
  f.stub(kGetPos);
  for (const u32 output : {1u, 2u}) {
    // A test for nonzero would blow on 2 and 0x80000000 as well.
    for (const auto& [answer, blown] : {std::pair<u32, bool>{1, true}, {2, false}, {0x80000000, false}, {0, false}}) {
      SCOPED_TRACE(::testing::Message() << "output " << output << " answer " << std::hex << answer);
      f.set_u32(kGround + 0xDC, output);
      f.stub(kZone, [answer = answer](rt::Cpu& c) { c.regs.gpr[3] = answer; });
      f.set_u32(kOut, 0xDEADBEEF);
      call(kWindCallback, {kGObj, kFighter, kOut});
      EXPECT_EQ(f.cpu().regs.gpr[3], blown ? 1u : 0u);
      const f32 speed = output == 2 ? 3.5f : -3.5f;
      EXPECT_EQ(word(kOut), blown ? bits(speed) : 0u);
    }
  }
}

TEST_F(OldWenderlyWindSource, ZoneTestIsStrictInEitherBoundOrder) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  struct Case {
    const char* what;
    f32 x, y;
    // In argument order f1 to f4: the two x bounds, then the two y bounds.
    f64 x1, x2, y1, y2;
    u32 inside;
  };
  // A point is inside when each coordinate lies strictly between its two bounds, whichever comes
  // first. Equal bounds have nothing between them, so 1 between 1 and 1 is outside. A NaN makes
  // its comparison false in either order and so gives 0.
  const Case cases[] = {
      {"inside", 1.0f, 1.0f, 0.0, 2.0, 0.0, 2.0, 1},
      {"inside, bounds reversed", 1.0f, 1.0f, 2.0, 0.0, 2.0, 0.0, 1},
      {"inside, x reversed only", 1.0f, 1.0f, 2.0, 0.0, 0.0, 2.0, 1},
      {"on the low x bound", 0.0f, 1.0f, 0.0, 2.0, 0.0, 2.0, 0},
      {"on the high x bound", 2.0f, 1.0f, 2.0, 0.0, 0.0, 2.0, 0},
      {"on the low y bound", 1.0f, 0.0f, 0.0, 2.0, 2.0, 0.0, 0},
      {"on the high y bound", 1.0f, 2.0f, 0.0, 2.0, 0.0, 2.0, 0},
      {"left of the zone", -1.0f, 1.0f, 0.0, 2.0, 0.0, 2.0, 0},
      {"below the zone", 1.0f, -1.0f, 0.0, 2.0, 0.0, 2.0, 0},
      {"equal x bounds", 1.0f, 1.0f, 1.0, 1.0, 0.0, 2.0, 0},
      {"NaN x", std::numeric_limits<f32>::quiet_NaN(), 1.0f, 0.0, 2.0, 0.0, 2.0, 0},
      {"NaN y", 1.0f, std::numeric_limits<f32>::quiet_NaN(), 0.0, 2.0, 0.0, 2.0, 0},
      {"NaN x bound", 1.0f, 1.0f, nan, 2.0, 0.0, 2.0, 0},
      {"NaN second x bound", 1.0f, 1.0f, 0.0, nan, 0.0, 2.0, 0},
      {"NaN y bound", 1.0f, 1.0f, 0.0, 2.0, 0.0, nan, 0},
      {"infinite bounds", 1e30f, -1e30f, -inf, inf, inf, -inf, 1},
      {"negative zone", -5.0f, -5.0f, -10.0, -1.0, -1.0, -10.0, 1},
  };
  for (const Case& c : cases) {
    f.set_f32(kPoint, c.x);
    f.set_f32(kPoint + 4, c.y);
    f.cpu().regs.fpr[1] = {c.x1, c.x1};
    f.cpu().regs.fpr[2] = {c.x2, c.x2};
    f.cpu().regs.fpr[3] = {c.y1, c.y1};
    f.cpu().regs.fpr[4] = {c.y2, c.y2};
    call(kZone, {kPoint});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.inside) << c.what;
  }
}

TEST_F(OldWenderlyWindSource, MirrorObjectFollowsTheLastRequest) {
  for (u32 o = 0xC4; o <= 0xD0; o += 4) f.set_u32(kMirrorGround + o, 0x77777777);
  const auto log = call(kMirrorInit, {kMirrorGObj});
  std::vector<std::string> stores;
  for (const auto& text : testing::store_texts(log))
    if (text.rfind("806510", 0) == 0) stores.push_back(text);
  // The side at + 0xD4 is not in the list, as the on-init does not store it. The request of 1
  // makes the object's first unpaused process frame play the rest's animation.
  EXPECT_EQ(stores, (std::vector<std::string>{word_store(kMirrorGround + 0xC4, 0), word_store(kMirrorGround + 0xC8, 0),
                                              word_store(kMirrorGround + 0xCC, 0),
                                              word_store(kMirrorGround + 0xD0, 1)}));
  EXPECT_EQ(args_of(kAnim, 3), (std::vector<u32>{kMirrorGObj}));
  EXPECT_EQ(args_of(kAnim, 4), (std::vector<u32>{0x80000001}));
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{0}));

  struct Case {
    const char* what;
    u32 paused, request, mode, row, side;
    std::vector<u32> anims;
    u32 request_after;
  };
  // A rest reads its animation at 0x804D48A0 + 4 * side and a blow at 0x804D48A8 + 8 * row + 4 *
  // side, so row 1 and side 1 give 0x804D48B4, the same word as a turn with side 1. A request of 1
  // is cleared even in a mode without an animation. A pause keeps the request for later, and 2 is
  // not taken as one.
  const Case cases[] = {
      {"rest, side 0", 0, 1, 0, 0, 0, {0x804D48A0}, 0},
      {"rest, side 1", 0, 1, 0, 0, 1, {0x804D48A4}, 0},
      {"turn", 0, 1, 1, 0, 1, {0x804D48B4}, 0},
      {"blow", 0, 1, 2, 0, 0, {0x804D48A8}, 0},
      {"blow, row 1", 0, 1, 2, 1, 1, {0x804D48B4}, 0},
      {"another mode", 0, 1, 3, 0, 0, {}, 0},
      {"no request", 0, 0, 2, 0, 0, {}, 0},
      {"request 2", 0, 2, 2, 0, 0, {}, 2},
      {"paused", 1, 1, 2, 0, 0, {}, 1},
      {"paused by a high bit", 0x80000000, 1, 2, 0, 0, {}, 1},
  };
  for (const Case& c : cases) {
    f.set_u32(kPaused, c.paused);
    f.set_u32(kMirrorGround + 0xD0, c.request);
    f.set_u32(kMirrorGround + 0xC8, c.mode);
    f.set_u32(kMirrorGround + 0xCC, c.row);
    f.set_u32(kMirrorGround + 0xD4, c.side);
    f.clear_calls();
    call(kMirrorProc, {kMirrorGObj});
    EXPECT_EQ(args_of(kAnim, 5), c.anims) << c.what;
    EXPECT_EQ(word(kMirrorGround + 0xD0), c.request_after) << c.what;
    for (const auto& a : f.calls_to(kAnim)) EXPECT_EQ(a.arg(4), 0x80000001u) << c.what;
  }
}

TEST_F(OldWenderlyWindSource, ObjectEightStartsWithEachBlow) {
  struct Case {
    const char* what;
    u32 paused, mode, entered, row, side;
    std::vector<u32> anims;
  };
  // Object 8 starts its animation when the source is in mode 2 with a nonzero entered word, from
  // 0x804D48E0 + 8 * row + 4 * side. After a rest the row still holds the replay count: row 2 and
  // side 1 give 0x804D48F4.
  const Case cases[] = {
      {"blow entered, side 1", 0, 2, 1, 0, 1, {0x804D48E4}},
      {"blow entered, side 0", 0, 2, 1, 0, 0, {0x804D48E0}},
      {"blow after a rest: its replay count is the row", 0, 2, 1, 2, 1, {0x804D48F4}},
      {"entered by a high bit", 0, 2, 0x80000000, 0, 0, {0x804D48E0}},
      {"no pause check", 1, 2, 1, 0, 1, {0x804D48E4}},
      {"blow running", 0, 2, 0, 0, 1, {}},
      {"turn entered", 0, 1, 1, 0, 1, {}},
      {"rest entered", 0, 0, 1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    f.set_u32(kPaused, c.paused);
    f.set_u32(kGround + 0xC8, c.mode);
    f.set_u32(kGround + 0xD4, c.entered);
    f.set_u32(kGround + 0xCC, c.row);
    f.set_u32(kGround + 0xD8, c.side);
    f.clear_calls();
    call(kObject8Proc, {kObject8GObj});
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{7})) << c.what;
    EXPECT_EQ(args_of(kAnim, 5), c.anims) << c.what;
    for (const auto& a : f.calls_to(kAnim)) {
      EXPECT_EQ(a.arg(3), kObject8GObj) << c.what;
      EXPECT_EQ(a.arg(4), 0x80000008u) << c.what;
    }
  }
  // With no source to follow, the process must start no animation.
  source = 0;
  f.clear_calls();
  call(kObject8Proc, {kObject8GObj});
  EXPECT_TRUE(f.calls_to(kAnim).empty());
}

// The mirror object run with the ported wind source: it replays each mode
// the source enters, once.
TEST_F(OldWenderlyWindSource, MirrorObjectReplaysTheSourcesModes) {
  // Clears the request, so the one played below can come only from the source.
  f.set_u32(kMirrorGround + 0xD0, 0);
  set_state({0, 0, 0, 0, 1, 1});
  draws = {0, 0};
  call(kWindProc, {kGObj});  // rest entered
  f.clear_calls();
  call(kMirrorProc, {kMirrorGObj});
  // The first run clears the request, so the second starts nothing and one animation is recorded
  // for the two.
  call(kMirrorProc, {kMirrorGObj});
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{0x804D48A4}));
  // Rest over: the next mode of the cycle, a blow, is mirrored.
  f.set_u32(kGround + 0xD0, 1);
  // The timer of 1 steps to 0 on an ended frame, which ends the rest and advances from index 0 to
  // index 1, mode 2.
  ended = 1;
  call(kWindProc, {kGObj});
  f.clear_calls();
  call(kMirrorProc, {kMirrorGObj});
  // 0x804D48A8 + 4: side 1 of the blow with row 0, although the source's own row still holds the
  // rest's count of 2.
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{0x804D48AC}));
}

}  // namespace
}  // namespace stage_oldwenderly_wind_source_test
}  // namespace korv::game::stage_oldwenderly_wind_source_test
