// The second boss's debug controls on the port fixture: the button
// combinations of the fourth controller, tried in turn, each starting its
// attack with its target point, follow-up and call site.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::skarrum_debug_controls_test {
namespace skarrum_debug_controls_test {
namespace {

// The addresses form a pointer chain that the constructor wires up: the word at kGObj + 0x2C leads
// to kFp, kFp + 0x10C to kKindData, and kKindData + 4 to kAttrs.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000;
// The held-button words of the four controllers lie 68 bytes apart, so port 3, the fourth
// controller, is read at 0x804C1FAC + 204 = 0x804C2078.
constexpr u32 kPads = 0x804C1FAC, kPadSize = 68;

constexpr u32 kFloorLeft = 0x80054158, kRandf = 0x80380528, kMove = 0x8015BA34, kPursuit = 0x80157DF8,
              kChase = 0x80158B3C, kBackCrush = 0x801597F0, kGrab = 0x80159F40;
constexpr u32 kDebug = 0x80156AD8;
// The target point lives in the routine's own stack frame, taken as 40 bytes below the stack top
// with the point at +0x10. The tests read it back after the call has returned, so a change of
// frame size or layout must be followed here.
constexpr u32 kTarget = testing::kStackTop - 40 + 0x10;

constexpr u32 kLeft = 0x0001, kRight = 0x0002, kDown = 0x0004, kUp = 0x0008, kZ = 0x0010, kR = 0x0020, kL = 0x0040,
              kA = 0x0100, kB = 0x0200, kY = 0x0800;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Lists the call targets in the order of their call sites, one entry per 4-byte instruction. There
// are 4 leading entries, 13 move calls and 6 direct entries, 23 in all, so the first kMove is
// entry 4. The order matters because expected return offsets are worked out from the position in
// this list.
std::vector<u32> debug_sites() {
  std::vector<u32> code = {kFloorLeft, kFloorLeft, kRandf, kRandf};
  for (int i = 0; i < 13; ++i) code.push_back(kMove);
  code.insert(code.end(), {kPursuit, kChase, kChase, kBackCrush, kBackCrush, kGrab});
  return code;
}

// Finds the nth call of a target, counting from 0, and gives the offset just past that
// instruction. The short-circuit && lowers n on matching entries alone. For example,
// site_offset(kMove, 7) stops at entry 11 and gives 4 * 11 + 4 = 48. The result 0 for no match
// cannot be confused with a real site, whose smallest offset is 4.
u32 site_offset(u32 target, u32 n) {
  const auto code = debug_sites();
  for (u32 i = 0; i < code.size(); ++i)
    if (code[i] == target && n-- == 0) return 4 * i + 4;
  return 0;
}

// Gives each attribute offset its own value, so reading the wrong attribute shows up as a wrong
// number. Offset 0x24 holds 36 * 0.5 + 0.25 = 18.25, and all values used are exact in single
// precision.
f32 attr_value(u32 off) { return f32(off) * 0.5f + 0.25f; }

struct SkarrumDebug : ::testing::Test {
  SkarrumDebug() {
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumwait10");
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    for (u32 off = 0; off < 0x144; off += 4) f.set_f32(kAttrs + off, attr_value(off));
    // Samples the word at +0x2250 at the moment an attack is entered, which tells a choice stored
    // before the call from one stored after it.
    const auto record = [this](rt::Cpu& c) { last_choice_at_call.push_back(rt::read32(c, kFp + 0x2250)); };
    for (const u32 c : {kMove, kPursuit, kChase, kBackCrush, kGrab}) f.stub(c, record);
    // Hands out the scripted random numbers in order and falls back to 0.0 once the queue is
    // empty. Both halves of the return register are filled.
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 r = randf.empty() ? 0.0 : randf.front();
      if (!randf.empty()) randf.pop_front();
      c.regs.fpr[1] = {r, r};
    });
    // The y of 5.0 matches no expected value: the floor rows want the x kept but y replaced by an
    // attribute, so a leftover 5.0 fails the test.
    f.stub(kFloorLeft, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(-64.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(5.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(0.0f));
    });
    plant_calls(f, kDebug, debug_sites());
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Runs the routine once with the given buttons on one port and zero on the other three. The
  // choice word and the first word of the point get marker values beforehand, so a test can tell
  // "not written" from "written with 0". The calls and samples of the previous press are dropped,
  // so presses can follow one another in a loop.
  mem::WriteLog press(u32 held, u32 port = 3) {
    for (u32 p = 0; p < 4; ++p) f.set_u32(kPads + kPadSize * p, p == port ? held : 0);
    f.set_u32(kFp + 0x2250, 0xABCD);
    f.set_u32(kTarget, 0xDEADBEEF);
    f.clear_calls();
    last_choice_at_call.clear();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(kDebug);
  }
  testing::PortFixture f;
  std::deque<f64> randf;
  std::vector<u32> last_choice_at_call;
};

TEST_F(SkarrumDebug, EachMoveCombinationGoesToItsPoint) {
  struct Row {
    u32 held;
    u32 follow_up;
    u32 x_at, y_at;    // attribute offsets; x_at 0 means the floor line's left end
    u32 site;          // which move call
    u32 last_choice;   // +0x2250 at the call and after, 0xABCD when untouched
  };
  // Move site 7 is absent here because the random target test covers it. The four kY rows share
  // one follow-up, so their point, site and choice number are what tell them apart.
  const Row rows[] = {
      {kL | kUp, 0x80157080, 0, 0x24, 0, 0xABCD},
      {kL | kRight, 0x80156F6C, 0, 0x20, 1, 0xABCD},
      {kL | kDown, 0x8015746C, 0x2C, 0x30, 2, 0xABCD},
      {kL | kLeft, 0x8015755C, 0x34, 0x38, 3, 0xABCD},
      {kR | kUp, 0x801578E8, 0x6C, 0x70, 4, 0xABCD},
      {kR | kRight, 0x80157C50, 0x80, 0x84, 5, 0xABCD},
      {kR | kLeft, 0x80158144, 0x4C, 0x50, 6, 0xABCD},
      {kB | kRight, 0x801587B0, 0x98, 0x9C, 8, 0xABCD},
      {kY | kUp, 0x8015AAC8, 0x104, 0x108, 9, 377},
      {kY | kRight, 0x8015AAC8, 0x10C, 0x110, 10, 378},
      {kY | kDown, 0x8015AAC8, 0x114, 0x118, 11, 379},
      {kY | kLeft, 0x8015AAC8, 0x11C, 0x120, 12, 380},
      // Several combinations held: the first in order wins.
      {kL | kR | kLeft, 0x8015755C, 0x34, 0x38, 3, 0xABCD},
      {kL | kUp | kRight, 0x80157080, 0, 0x24, 0, 0xABCD},
      {kR | kY | kUp, 0x801578E8, 0x6C, 0x70, 4, 0xABCD},
      {kB | kY | kRight, 0x801587B0, 0x98, 0x9C, 8, 0xABCD},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.held);
    press(row.held);
    ASSERT_EQ(f.calls_to(kMove).size(), 1u);
    // The move call must also be the last one made, so nothing follows it once the attack has
    // started.
    ASSERT_EQ(f.calls().back().target, kMove);
    const auto move = f.calls_to(kMove)[0];
    EXPECT_EQ(move.arg(3), kGObj);
    EXPECT_EQ(move.arg(4), row.follow_up);
    EXPECT_EQ(move.arg(5), kTarget);
    // An x_at of 0 can serve as the floor marker because no row takes its x from attribute offset
    // 0.
    EXPECT_EQ(word(kTarget), row.x_at == 0 ? bits(-64.0f) : bits(attr_value(row.x_at)));
    EXPECT_EQ(word(kTarget + 4), bits(attr_value(row.y_at)));
    EXPECT_EQ(word(kTarget + 8), 0u);
    EXPECT_EQ(return_offsets(f, kDebug, kMove), (std::vector<u32>{site_offset(kMove, row.site)}));
    EXPECT_EQ(last_choice_at_call, (std::vector<u32>{row.last_choice}));
    EXPECT_EQ(word(kFp + 0x2250), row.last_choice);
    if (row.x_at == 0) {
      const auto floor = f.calls_to(kFloorLeft).at(0);
      EXPECT_EQ(floor.arg(3), 0u);
      EXPECT_EQ(floor.arg(4), kTarget);
      // The same site number works for both lists: the two floor rows use move sites 0 and 1 and
      // also floor sites 0 and 1.
      EXPECT_EQ(return_offsets(f, kDebug, kFloorLeft), (std::vector<u32>{site_offset(kFloorLeft, row.site)}));
    }
  }
}

TEST_F(SkarrumDebug, TagRowsWriteThePointBeforeTheChoice) {
  const auto log = press(kY | kDown);
  const auto texts = testing::store_texts(log);
  int point = -1, choice = -1;
  // Each match overwrites the index, so point and choice end up at the last store of their kind.
  // Comparing them proves that the whole point was written before the final choice. The text
  // before the colon is the store's address in hex.
  for (int i = 0; i < int(texts.size()); ++i) {
    const u32 addr = u32(std::stoul(texts[i].substr(0, texts[i].find(':')), nullptr, 16));
    if (addr >= kTarget && addr < kTarget + 12) point = i;
    if (addr == kFp + 0x2250) choice = i;
  }
  // An index still at -1 means that store never happened, and the comparison below would then say
  // nothing.
  ASSERT_GE(point, 0);
  ASSERT_GE(choice, 0);
  EXPECT_LT(point, choice);
}

TEST_F(SkarrumDebug, RandomTargetForTheBeam) {
  randf = {0.625, 0.125};
  press(kB | kUp);
  // Repeats the arithmetic with its rounding steps: the product is rounded to single, the doubling
  // and the centre are added in one fused step, then half is subtracted. For x, half is 72.25 and
  // centre 68.25, so 0.625 gives 45.15625, then 158.5625, then 86.3125. A draw of 0.5 would land
  // on the centre.
  const auto axis = [](f32 half, f32 centre, f64 r) {
    const f32 product = f32(f64(half) * r);
    const f32 spread = f32(std::fma(2.0, f64(product), f64(centre)));
    return f32(f64(spread) - f64(half));
  };
  const auto move = f.calls_to(kMove).at(0);
  EXPECT_EQ(move.arg(4), 0x801582D8u);
  EXPECT_EQ(std::bit_cast<f32>(word(kTarget)), axis(attr_value(0x90), attr_value(0x88), 0.625));
  EXPECT_EQ(std::bit_cast<f32>(word(kTarget + 4)), axis(attr_value(0x94), attr_value(0x8C), 0.125));
  EXPECT_EQ(word(kTarget + 8), 0u);
  EXPECT_EQ(return_offsets(f, kDebug, kMove), (std::vector<u32>{site_offset(kMove, 7)}));
  // The two draws differ and their sites are checked in order, so swapping the axes would fail.
  EXPECT_EQ(return_offsets(f, kDebug, kRandf), (std::vector<u32>{site_offset(kRandf, 0), site_offset(kRandf, 1)}));
  EXPECT_EQ(word(kFp + 0x2250), 0xABCDu);
}

TEST_F(SkarrumDebug, DirectCombinationsEnterTheirAttacks) {
  struct Row {
    u32 held, entry, second_arg, site, last_choice;
  };
  // The site counts within one target, so kChase and kBackCrush each have a site 0 and a site 1. A
  // second_arg of 0 means that argument is not checked.
  const Row rows[] = {
      {kR | kDown, kPursuit, 0, 0, 0xABCD},          {kZ | kUp, kChase, 0, 0, 368},
      {kZ | kRight, kChase, 0, 1, 369},              {kA | kUp, kBackCrush, 0x80159908, 0, 0xABCD},
      {kA | kRight, kBackCrush, 0x80159AA4, 1, 0xABCD}, {kA | kDown, kGrab, 0, 0, 0xABCD},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.held);
    press(row.held);
    ASSERT_EQ(f.calls().size(), 1u);
    const auto entry = f.calls()[0];
    EXPECT_EQ(entry.target, row.entry);
    EXPECT_EQ(entry.arg(3), kGObj);
    if (row.second_arg != 0) {
      EXPECT_EQ(entry.arg(4), row.second_arg);
    }
    EXPECT_EQ(return_offsets(f, kDebug, row.entry), (std::vector<u32>{site_offset(row.entry, row.site)}));
    EXPECT_EQ(last_choice_at_call, (std::vector<u32>{row.last_choice}));
    // The marker is still there, so these attacks start without a target point being written.
    EXPECT_EQ(word(kTarget), 0xDEADBEEFu);
  }
}

TEST_F(SkarrumDebug, NothingWithoutACombinationOnTheFourthController) {
  struct Row {
    u32 held, port;
  };
  // The rows cover modifiers without a direction, directions without a modifier, pairs that have
  // no attack such as kA with kLeft, and valid pairs held on a controller other than the fourth.
  const Row rows[] = {
      {0, 3},       {kL, 3},          {kUp | kDown | kLeft | kRight, 3}, {kA | kB | kZ | kY | kL | kR, 3},
      {kA | kLeft, 3}, {kZ | kDown, 3}, {kB | kDown, 3},                  {kL | kUp, 2},
      {kR | kDown, 0}, {kY | kUp, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.held << " port " << row.port);
    const auto log = press(row.held, row.port);
    EXPECT_TRUE(f.calls().empty());
    // Only the frame's own saves land on the stack.
    for (const auto& t : testing::store_texts(log)) {
      const u32 addr = u32(std::stoul(t.substr(0, t.find(':')), nullptr, 16));
      EXPECT_TRUE(addr >= testing::kStackTop - 0x100 && addr < testing::kStackTop + 0x10) << t;
    }
    EXPECT_EQ(word(kFp + 0x2250), 0xABCDu);
  }
}

}  // namespace
}  // namespace skarrum_debug_controls_test
}  // namespace korv::game::skarrum_debug_controls_test
