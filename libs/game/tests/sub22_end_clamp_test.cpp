// The floor and ceiling end clamps on the port fixture, all three members:
// the entry checks, which end the position reaches (ties included), the end
// wall test's segment, the hold (position, contact record, flag bit, order of
// stores), the gates of the second floor member and every return address.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// The three members under test; the other addresses are the callees that Clamp::run replaces with
// stubs.
constexpr u32 mpColl_8004A45C_Floor = 0x8004A45C;
constexpr u32 mpColl_8004A678_Floor = 0x8004A678;
constexpr u32 mpColl_8004C328_Ceiling = 0x8004C328;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpCeilingGetRight = 0x800542BC;
constexpr u32 mpCeilingGetLeft = 0x80054420;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// The stack pointer while a member runs, with a 64-byte frame. Every stubbed call is checked
// against it.
constexpr u32 kFrame = kStackTop - 64;
constexpr u32 kLine = 0x2A;
constexpr u32 kFound = 0x2B;
constexpr u32 kNone = 0xFFFFFFFF;
// The distance by which the wall test starts away from the end. An eighth is exact in binary, so
// the expected sums need no tolerance.
constexpr f32 kProbe = 0.125f;

f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
void put(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

// What differs between the three members, so that the same cases run on each. The gated member
// also tests facing, wall flags and the word at 0x60 before it holds.
struct Member {
  const char* name;
  u32 fn, kind, get_left, get_right, query, contact;
  bool ceiling, gated;
  // Flag bits that the ungated members set before they store the position. They are zero for the
  // gated member, which sets its own bit after the other stores.
  u32 left_bit, right_bit;  // before the commit
  // The return addresses allowed for each callee. The line query has two, one for each end.
  std::map<u32, std::vector<u32>> returns;
};

const Member kFloor{"floor",
                    at::mpColl_8004A45C_Floor,
                    1,
                    at::mpFloorGetLeft,
                    at::mpFloorGetRight,
                    at::mpLib_8004DD90_Floor,
                    0x14C,
                    false,
                    false,
                    0x00200000,
                    0x00100000,
                    {{at::mpLib_80054ED8, {0x8004A48C}},
                     {at::mpLineGetKind, {0x8004A49C}},
                     {at::mpFloorGetLeft, {0x8004A4B8}},
                     {at::mpLib_8004DD90_Floor, {0x8004A4E4, 0x8004A58C}},
                     {at::mpCheckLeftWall, {0x8004A538}},
                     {at::mpFloorGetRight, {0x8004A560}},
                     {at::mpCheckRightWall, {0x8004A5E0}}}};
const Member kCeiling{"ceiling",
                      at::mpColl_8004C328_Ceiling,
                      2,
                      at::mpCeilingGetLeft,
                      at::mpCeilingGetRight,
                      at::mpLib_8004E090_Ceiling,
                      0x188,
                      true,
                      false,
                      0x00200000,
                      0x00100000,
                      {{at::mpLib_80054ED8, {0x8004C358}},
                       {at::mpLineGetKind, {0x8004C368}},
                       {at::mpCeilingGetLeft, {0x8004C384}},
                       {at::mpLib_8004E090_Ceiling, {0x8004C3B0, 0x8004C458}},
                       {at::mpCheckLeftWall, {0x8004C404}},
                       {at::mpCeilingGetRight, {0x8004C42C}},
                       {at::mpCheckRightWall, {0x8004C4AC}}}};
const Member kGatedFloor{"gated floor",
                         at::mpColl_8004A678_Floor,
                         1,
                         at::mpFloorGetLeft,
                         at::mpFloorGetRight,
                         at::mpLib_8004DD90_Floor,
                         0x14C,
                         false,
                         true,
                         0,
                         0,
                         {{at::mpLib_80054ED8, {0x8004A6A8}},
                          {at::mpLineGetKind, {0x8004A6B8}},
                          {at::mpFloorGetLeft, {0x8004A6D4}},
                          {at::mpLib_8004DD90_Floor, {0x8004A728, 0x8004A804}},
                          {at::mpCheckLeftWall, {0x8004A794}},
                          {at::mpFloorGetRight, {0x8004A7B0}},
                          {at::mpCheckRightWall, {0x8004A870}}}};

// Inputs and stub answers for one run. The defaults put x = 10 between the ends at 5 and 15, with
// a line found and no wall in the way. A test that wants a hold must move x, and for the gated
// member also set facing.
struct World {
  f32 x = 10.0f;
  u32 usable = 1, kind = 0;  // kind 0: the member's own
  u32 found = kFound;
  u32 wall = 0;
  i16 facing = 0;
  f32 word_60 = 2.0f;
  u32 flags = 0x00001000;  // no wall-contact bit
};

// Runs one member and keeps its write log, its result and the callees in the order they ran. Each
// case needs a new object, since order and the record are not reset.
struct Clamp {
  PortFixture f;
  mem::WriteLog log;
  u32 result = 0;
  std::vector<u32> order;

  void run(const Member& m, const World& w) {
    f.register_unit("vantor/mp/mpcoll");
    // A bl before each return address of the member's steps.
    for (const auto& [target, lrs] : m.returns) {
      // bl leaves the address of the next instruction in the link register, and instructions are 4
      // bytes long. The branch therefore sits at lr - 4 for the callee to return to lr.
      for (const u32 lr : lrs) f.set_u32(lr - 4, bl_word(lr - 4, target));
    }
    // Constants the members read from memory: the probe distance, then the two limits for the word
    // at 0x60. The gated member needs more than 1.5 at the left end and less than -1.5 at the
    // right end.
    f.set_f32(0x804D7FA8, kProbe);
    f.set_f64(0x804D8000, 1.5);
    f.set_f64(0x804D8008, -1.5);
    f.set_f32(kRecord + 0x04, w.x);
    f.set_f32(kRecord + 0x08, 20.0f);
    f.set_f32(kRecord + 0x0C, 3.0f);
    f.set_u16(kRecord + 0x36, u16(w.facing));
    // Two distinct words that must reach the wall test unchanged, as its register arguments 7 and
    // 8.
    f.set_u32(kRecord + 0x48, 0x31);
    f.set_u32(kRecord + 0x4C, 0x32);
    f.set_f32(kRecord + 0x60, w.word_60);
    // The four pairs of ECB values all differ, so using the wrong side or the wrong anchor changes
    // the expected segment.
    f.set_f32(kRecord + 0xA4, 0.25f);  // top
    f.set_f32(kRecord + 0xA8, 6.0f);
    f.set_f32(kRecord + 0xAC, 0.5f);  // bottom
    f.set_f32(kRecord + 0xB0, -1.0f);
    f.set_f32(kRecord + 0xB4, 3.0f);  // right
    f.set_f32(kRecord + 0xB8, 4.0f);
    f.set_f32(kRecord + 0xBC, -2.5f);  // left
    f.set_f32(kRecord + 0xC0, 3.5f);
    f.set_u32(kRecord + 0x134, w.flags);
    f.set_u32(kRecord + m.contact, kLine);
    const u32 own_kind = w.kind != 0 ? w.kind : m.kind;
    const auto log_call = [this](u32 addr) { order.push_back(addr); };
    f.stub(at::mpLib_80054ED8, [=, &w](rt::Cpu& cpu) {
      log_call(at::mpLib_80054ED8);
      cpu.regs.gpr[3] = w.usable;
    });
    f.stub(at::mpLineGetKind, [=](rt::Cpu& cpu) {
      log_call(at::mpLineGetKind);
      cpu.regs.gpr[3] = own_kind;
    });
    const auto end = [=](u32 addr, f32 x, f32 y) {
      return [=](rt::Cpu& cpu) {
        log_call(addr);
        put(cpu, cpu.regs.gpr[4], x);
        put(cpu, cpu.regs.gpr[4] + 4, y);
        put(cpu, cpu.regs.gpr[4] + 8, 0.0f);
      };
    };
    // The ends are (5, 10) and (15, 12). Their heights differ, so a mix-up of the ends shows in y
    // as well as in x.
    f.stub(m.get_left, end(m.get_left, 5.0f, 10.0f));
    f.stub(m.get_right, end(m.get_right, 15.0f, 12.0f));
    // On a hit the stub fills in the height offset, the flags and the normal; on a miss it leaves
    // all three outputs alone. The negative zero in the normal shows whether the sign bit survives
    // the copy into the contact record.
    f.stub(m.query, [=, &w](rt::Cpu& cpu) {
      log_call(m.query);
      if (w.found != kNone) {
        put(cpu, cpu.regs.gpr[5], 0.75f);
        rt::write32(cpu, cpu.regs.gpr[6], 0x0A0B);
        put(cpu, cpu.regs.gpr[7], 0.0f);
        put(cpu, cpu.regs.gpr[7] + 4, 1.0f);
        put(cpu, cpu.regs.gpr[7] + 8, -0.0f);
      }
      cpu.regs.gpr[3] = w.found;
    });
    for (const u32 wall : {at::mpCheckLeftWall, at::mpCheckRightWall}) {
      // A nonzero answer means a wall is in the way, and the member then gives up the hold.
      f.stub(wall, [=, &w](rt::Cpu& cpu) {
        log_call(wall);
        cpu.regs.gpr[3] = w.wall;
      });
    }
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = kLine;
    log = f.call(m.fn);
    result = f.cpu().regs.gpr[3];
    for (const auto& call : f.calls()) {
      // The lookup throws for a callee missing from the member's table, so an unexpected call
      // cannot go unnoticed.
      const auto& lrs = m.returns.at(call.target);
      EXPECT_NE(std::find(lrs.begin(), lrs.end(), call.lr), lrs.end()) << std::hex << call.target << " " << call.lr;
      EXPECT_EQ(call.sp, kFrame);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
  // The record's words stored to, in order (a word copied byte by byte counts once).
  std::vector<u32> record_stores() const {
    std::vector<u32> out;
    for (const auto& e : log) {
      if (e.addr < kRecord || e.addr >= kRecord + 0x19C) continue;
      // Rounds the offset down to its word, so byte stores at 0x14C to 0x14F all count as 0x14C
      // and merge into one entry.
      const u32 word = (e.addr - kRecord) & ~3u;
      if (out.empty() || out.back() != word) out.push_back(word);
    }
    return out;
  }
};

// Each case stops a member at a different step, and the exact call list shows that nothing runs
// past that step.
TEST(Sub22EndClamp, NoHold) {
  struct Case {
    const char* name;
    World w;
    std::vector<const char*> calls;  // "usable", "kind", "left", "right", "query", "lwall", "rwall"
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // World is filled by position: x, usable, kind, found, wall, facing, word_60. The two wall cases
  // also set facing and word_60 so that the gated member gets through its gates and reaches the
  // wall test.
  const Case cases[] = {
      {"unusable line", {10.0f, 0}, {"usable"}},
      {"another kind", {10.0f, 1, 8}, {"usable", "kind"}},
      {"between the ends", {10.0f}, {"usable", "kind", "left", "right"}},
      {"NaN x", {nan}, {"usable", "kind", "left", "right"}},
      {"left end, a wall", {5.0f, 1, 0, kFound, 1, -1, 2.0f}, {"usable", "kind", "left", "query", "lwall"}},
      {"right end, a wall", {15.0f, 1, 0, kFound, 1, 1, -2.0f}, {"usable", "kind", "left", "right", "query", "rwall"}},
  };
  for (const Member* m : {&kFloor, &kCeiling, &kGatedFloor}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m->name) + ": " + c.name);
      Clamp r;
      r.run(*m, c.w);
      EXPECT_EQ(r.result, 0u);
      // The getters and the query differ between floor and ceiling, so the short names are
      // resolved for each member.
      const std::map<std::string, u32> names{
          {"usable", at::mpLib_80054ED8}, {"kind", at::mpLineGetKind}, {"left", m->get_left},
          {"right", m->get_right},        {"query", m->query},         {"lwall", at::mpCheckLeftWall},
          {"rwall", at::mpCheckRightWall}};
      std::vector<u32> expected;
      for (const char* n : c.calls) expected.push_back(names.at(n));
      EXPECT_EQ(r.order, expected);
      // No store reaches the record before the wall test has passed, so a refused hold leaves
      // position, contact and flags as they were.
      EXPECT_TRUE(r.record_stores().empty());
    }
  }
}

// Puts the position exactly on an end, with the facing and word_60 the gated member needs there,
// then checks the wall segment, the new position, the contact record and the order of the stores.
TEST(Sub22EndClamp, HoldAtEitherEnd) {
  for (const Member* m : {&kFloor, &kCeiling, &kGatedFloor}) {
    for (const bool left : {true, false}) {
      SCOPED_TRACE(std::string(m->name) + (left ? ": left end" : ": right end"));
      Clamp r;
      World w;
      w.x = left ? 5.0f : 15.0f;  // ties take the end
      w.facing = left ? -1 : 1;
      w.word_60 = left ? 2.0f : -2.0f;
      r.run(*m, w);
      EXPECT_EQ(r.result, 1u);
      const f32 ex = left ? 5.0f : 15.0f;
      // The gated member corrects the end y by the height offset of the found line.
      const f32 ey = m->gated ? (left ? 10.0f : 12.0f) + 0.75f : (left ? 10.0f : 12.0f);
      const auto q = r.f.calls_to(m->query).at(0);
      EXPECT_EQ(q.arg(3), kLine);
      EXPECT_EQ(q.arg(4), kFrame + 16);
      EXPECT_EQ(q.arg(5), kFrame + 40);
      EXPECT_EQ(q.arg(6), kFrame + 44);
      EXPECT_EQ(q.arg(7), kFrame + 28);
      const auto wall = r.f.calls_to(left ? at::mpCheckLeftWall : at::mpCheckRightWall).at(0);
      // The side point is the one opposite the end: the right point (3, 4) at the left end, the
      // left point (-2.5, 3.5) at the right end.
      const f32 side_x = left ? 3.0f : -2.5f;
      const f32 side_y = left ? 4.0f : 3.5f;
      // The anchor is the ECB point that touches the surface: the top for the ceiling, the bottom
      // for the floor.
      const f32 anchor_x = m->ceiling ? 0.25f : 0.5f;
      const f32 anchor_y = m->ceiling ? 6.0f : -1.0f;
      // The segment starts an eighth inward from the end, above a floor or below a ceiling, and
      // ends at the side point with the anchor placed on the end. For the plain floor at the left
      // end that is (5.125, 10.125) to (7.5, 15); for the ceiling, (5.125, 9.875) to (7.75, 8).
      EXPECT_EQ(wall.farg(1), f64(left ? kProbe + ex : ex - kProbe));
      EXPECT_EQ(wall.farg(2), f64(m->ceiling ? ey - kProbe : kProbe + ey));
      EXPECT_EQ(wall.farg(3), f64((ex + side_x) - anchor_x));
      EXPECT_EQ(wall.farg(4), f64((ey + side_y) - anchor_y));
      for (u32 n = 3; n <= 6; ++n) EXPECT_EQ(wall.arg(n), 0u);
      EXPECT_EQ(wall.arg(7), 0x31u);
      EXPECT_EQ(wall.arg(8), 0x32u);
      // Position: the end vertex (ceiling) or the end minus the ECB bottom.
      EXPECT_EQ(f32_at(r.f.cpu(), kRecord + 0x04), m->ceiling ? ex : ex - 0.5f);
      // Taking away the bottom offset of -1 raises the position: the plain floor at the left end
      // gives 10 + 1 = 11, the gated one 11.75.
      EXPECT_EQ(f32_at(r.f.cpu(), kRecord + 0x08), m->ceiling ? ey : ey - -1.0f);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + 0x0C), 0u);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + m->contact), kFound);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + m->contact + 4), 0x0A0Bu);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + m->contact + 8), 0u);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + m->contact + 12), 0x3F800000u);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + m->contact + 16), 0x80000000u);
      // The gated member sets one bit for both ends, while the others have a bit for each. The
      // starting 0x1000 must survive in either case.
      const u32 bit = m->gated ? 0x00800000 : left ? m->left_bit : m->right_bit;
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + 0x134), 0x00001000u | bit);
      std::vector<u32> stores{0x04,           0x08, 0x0C, m->contact, m->contact + 4, m->contact + 8, m->contact + 12,
                              m->contact + 16};
      // The flag word is the last store of the gated member but the first of the other two; the
      // position and contact stores between are in the same order.
      if (m->gated) {
        stores.push_back(0x134);
      } else {
        stores.insert(stores.begin(), 0x134);
      }
      EXPECT_EQ(r.record_stores(), stores);
    }
  }
}

// Each refusing case fails one gate, with the others set to pass. The wall stub reports nothing,
// so passing the gates is enough for a hold.
TEST(Sub22EndClamp, GatesOfTheSecondFloorMember) {
  struct Case {
    const char* name;
    bool left;
    i16 facing;
    u32 flags;
    f32 word_60;
    u32 result;
  };
  const Case cases[] = {
      {"left, facing -1", true, -1, 0x1000, 2.0f, 1},
      {"left, facing 0", true, 0, 0x1000, 2.0f, 0},
      {"left, facing +1", true, 1, 0x1000, 2.0f, 0},
      {"left, a left-wall bit", true, -1, 0x20, 2.0f, 0},
      {"left, a right-wall bit does not block", true, -1, 0x40, 2.0f, 1},
      {"left, at the threshold", true, -1, 0, 1.5f, 0},
      {"left, NaN", true, -1, 0, std::numeric_limits<f32>::quiet_NaN(), 0},
      {"right, facing +1", false, 1, 0x1000, -2.0f, 1},
      {"right, facing -1", false, -1, 0, -2.0f, 0},
      {"right, a right-wall bit", false, 1, 0x800, -2.0f, 0},
      {"right, at the threshold", false, 1, 0, -1.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clamp r;
    World w;
    // Both positions lie strictly past their end, at 5 or 15, so only the gates decide the result.
    w.x = c.left ? 4.0f : 16.0f;
    w.facing = c.facing;
    w.flags = c.flags;
    w.word_60 = c.word_60;
    r.run(kGatedFloor, w);
    EXPECT_EQ(r.result, c.result);
    // The query runs only after the gates have passed, so its call count equals the result, 1 or
    // 0.
    EXPECT_EQ(r.f.calls_to(at::mpLib_8004DD90_Floor).size(), c.result);
    // A refused left end does not fall through to the right one: the right end is not even
    // fetched.
    if (c.left) {
      EXPECT_TRUE(r.f.calls_to(at::mpFloorGetRight).empty());
    }
  }
}

// A missed query does not cancel the hold. The end height of 10 stays uncorrected, the wall test
// starts at 10.125, the position ends at 10 + 1 = 11, and the contact record takes the no-line id.
TEST(Sub22EndClamp, GatedFloorKeepsTheEndYWithoutALine) {
  Clamp r;
  World w;
  w.x = 5.0f;
  w.facing = -1;
  w.found = kNone;
  r.run(kGatedFloor, w);
  EXPECT_EQ(r.result, 1u);
  EXPECT_EQ(r.f.calls_to(at::mpCheckLeftWall).at(0).farg(2), f64(kProbe + 10.0f));
  EXPECT_EQ(f32_at(r.f.cpu(), kRecord + 0x08), 11.0f);
  EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + 0x14C), kNone);
}

}  // namespace
}  // namespace korv::game::sub22_tests
