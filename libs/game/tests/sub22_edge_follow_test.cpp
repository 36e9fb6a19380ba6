// Following the floor or ceiling line on the port fixture, both functions: the
// entry checks, the refound line (y, then the id), the run's ends tested
// against the position itself, the wall beyond an end accepted by its kind
// bit (the end point becomes the position) or refused (the end-of-run bit).
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// The two functions under test come first; the other addresses are their callees, replaced by
// stubs in Follow::run.
constexpr u32 mpColl_800488F4 = 0x800488F4;
constexpr u32 mpColl_8004B6D8 = 0x8004B6D8;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpLineNextNonFloor = 0x80052534;
constexpr u32 mpLinePrevNonFloor = 0x80052700;
constexpr u32 mpLinePrevNonCeiling = 0x800528CC;
constexpr u32 mpLineNextNonCeiling = 0x80052A98;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpCeilingGetRight = 0x800542BC;
constexpr u32 mpCeilingGetLeft = 0x80054420;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// The stack pointer inside the function under test, whose frame is 0x50 bytes. The local buffers
// checked below are offsets from it.
constexpr u32 kFrame = kStackTop - 0x50;
// Distinct ids for the contact line, the line the query finds and the neighbour past an end, so a
// stored or passed id shows which one was used.
constexpr u32 kLine = 0x2A;
constexpr u32 kFound = 0x2B;
constexpr u32 kBeyond = 0x30;
constexpr u32 kNone = 0xFFFFFFFF;

f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
void put(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

// What differs between the two functions, so that one set of cases can drive both. The contact and
// point members are offsets in the record; kind is the value the contact line must report.
struct Surface {
  const char* name;
  u32 fn, contact, point, kind, query, get_left, get_right, left_beyond, right_beyond;
  // The position plus the pair stored at the point offset: 10 + 0.5 and 20 - 1 give (10.5, 19) for
  // the floor, 10 + 0.25 and 20 + 6 give (10.25, 26) for the ceiling.
  f32 qx, qy;  // query point from position (10, 20)
};
const Surface kFloor{"floor",
                     at::mpColl_800488F4,
                     0x14C,
                     0xAC,
                     1,
                     at::mpLib_8004DD90_Floor,
                     at::mpFloorGetLeft,
                     at::mpFloorGetRight,
                     at::mpLinePrevNonFloor,
                     at::mpLineNextNonFloor,
                     10.5f,
                     19.0f};
// The walks are swapped against the floor: past the left end the ceiling takes the next line, past
// the right end the previous one.
const Surface kCeiling{"ceiling",
                       at::mpColl_8004B6D8,
                       0x188,
                       0xA4,
                       2,
                       at::mpLib_8004E090_Ceiling,
                       at::mpCeilingGetLeft,
                       at::mpCeilingGetRight,
                       at::mpLineNextNonCeiling,
                       at::mpLinePrevNonCeiling,
                       10.25f,
                       26.0f};

// The answers the stubs give. With the defaults the query finds nothing, x = 10 is left of the
// left end at 12, and the line beyond has the bit accepted there, so an unchanged World moves the
// position to the left end.
struct World {
  u32 usable = 1, kind = 0;  // of the contact line; kind 0: the surface's own
  bool found = false;
  f32 left_end = 12.0f, right_end = 15.0f;
  u32 beyond = kBeyond, beyond_usable = 1, beyond_kind = 4;
  // Kept as bits so that a test can place an exact NaN pattern in the record.
  u32 x = 0x41200000;  // the position's x, 10.0
};

// One call of the function under test with its results. Each case builds a new one, so neither
// memory nor the call list carries over.
struct Follow {
  PortFixture f;
  mem::WriteLog log;
  u32 result = 0;
  f32 point[2] = {};

  void run(const Surface& s, const World& w) {
    f.register_unit("vantor/mp/mpcoll");
    f.set_u32(kRecord + 0x04, w.x);
    f.set_f32(kRecord + 0x08, 20.0f);
    f.set_f32(kRecord + 0x0C, 3.0f);
    f.set_f32(kRecord + 0xA4, 0.25f);
    f.set_f32(kRecord + 0xA8, 6.0f);
    f.set_f32(kRecord + 0xAC, 0.5f);
    f.set_f32(kRecord + 0xB0, -1.0f);
    // Nonzero from the start, so that setting an end-of-run bit must also keep the old bits: 0x101
    // becomes 0x10000101 or 0x20000101.
    f.set_u32(kRecord + 0x134, 0x00000101);
    f.set_u32(kRecord + s.contact, kLine);
    f.set_u32(kRecord + s.contact + 4, 0x0C0C);
    const u32 own_kind = w.kind != 0 ? w.kind : s.kind;
    // Register 3 carries both the argument and the result, so the stub reads the line id before it
    // overwrites it. Any id other than kLine gets the answer for the line beyond.
    f.stub(at::mpLib_80054ED8,
           [&w](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kLine ? w.usable : w.beyond_usable; });
    f.stub(at::mpLineGetKind,
           [&w, own_kind](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kLine ? own_kind : w.beyond_kind; });
    // The point is captured during the call, from the address in register 4. On a miss the output
    // addresses are left alone, so the record must still hold its old contact flags afterwards.
    f.stub(s.query, [this, &w](rt::Cpu& cpu) {
      point[0] = f32_at(cpu, cpu.regs.gpr[4]);
      point[1] = f32_at(cpu, cpu.regs.gpr[4] + 4);
      if (w.found) {
        put(cpu, cpu.regs.gpr[5], 0.5f);
        rt::write32(cpu, cpu.regs.gpr[6], 0x0D0D);
      }
      cpu.regs.gpr[3] = w.found ? kFound : kNone;
    });
    // Builds a stub that returns an end point at the given x. Its y of 5 and z of 0 differ from
    // the starting 20 and 3, so a move shows in all three coordinates.
    const auto end = [](f32 x) {
      return [x](rt::Cpu& cpu) {
        put(cpu, cpu.regs.gpr[4], x);
        put(cpu, cpu.regs.gpr[4] + 4, 5.0f);
        put(cpu, cpu.regs.gpr[4] + 8, 0.0f);
      };
    };
    f.stub(s.get_left, end(w.left_end));
    f.stub(s.get_right, end(w.right_end));
    // Both walks give the same answer; the tests tell the sides apart by the call target.
    for (const u32 walk : {s.left_beyond, s.right_beyond}) {
      f.stub(walk, [&w](rt::Cpu& cpu) { cpu.regs.gpr[3] = w.beyond; });
    }
    f.cpu().regs.gpr[3] = kRecord;
    log = f.call(s.fn);
    result = f.cpu().regs.gpr[3];
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
  // Offsets of the logged writes that fall inside the record, in order; frame writes are dropped.
  // Writes made by a stub count as well, which matters for the contact flags in the refound case.
  std::vector<u32> record_stores() const {
    std::vector<u32> out;
    for (const auto& e : log) {
      if (e.addr >= kRecord && e.addr < kRecord + 0x19C) out.push_back(e.addr - kRecord);
    }
    return out;
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST(Sub22EdgeFollow, EntryChecksAndTheRefoundLine) {
  for (const Surface* s : {&kFloor, &kCeiling}) {
    SCOPED_TRACE(s->name);
    {
      SCOPED_TRACE("unusable line");
      Follow r;
      World w;
      w.usable = 0;
      r.run(*s, w);
      EXPECT_EQ(r.result, 0u);
      EXPECT_EQ(r.targets(), (std::vector<u32>{at::mpLib_80054ED8}));
      EXPECT_EQ(r.f.calls()[0].arg(3), kLine);
      EXPECT_TRUE(r.record_stores().empty());
      // The query point is already in the frame when the first check fails, so it is built before
      // the line is tested, even though no query follows.
      EXPECT_EQ(f32_at(r.f.cpu(), kFrame + 0x30), s->qx);
      EXPECT_EQ(f32_at(r.f.cpu(), kFrame + 0x34), s->qy);
    }
    {
      SCOPED_TRACE("the other surface's kind");
      Follow r;
      World w;
      // Swaps kinds 1 and 2, so each function is given the line kind of the other surface.
      w.kind = 3 - s->kind;
      r.run(*s, w);
      EXPECT_EQ(r.result, 0u);
      EXPECT_EQ(r.targets(), (std::vector<u32>{at::mpLib_80054ED8, at::mpLineGetKind}));
      EXPECT_TRUE(r.record_stores().empty());
    }
    {
      SCOPED_TRACE("refound");
      Follow r;
      World w;
      w.found = true;
      r.run(*s, w);
      EXPECT_EQ(r.result, 1u);
      const auto q = r.f.calls_to(s->query).at(0);
      EXPECT_EQ(q.arg(3), kLine);
      // The point and the height offset live in the frame, but the flags and normal addresses
      // point straight into the contact record, so a successful query updates those in place.
      EXPECT_EQ(q.arg(4), kFrame + 0x30);
      EXPECT_EQ(q.arg(5), kFrame + 0x20);
      EXPECT_EQ(q.arg(6), kRecord + s->contact + 4);
      EXPECT_EQ(q.arg(7), kRecord + s->contact + 8);
      EXPECT_EQ(r.point[0], s->qx);
      EXPECT_EQ(r.point[1], s->qy);
      // The offset found by the query is added to the old height: 20 + 0.5.
      EXPECT_EQ(f32_at(r.f.cpu(), kRecord + 0x08), 20.5f);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + s->contact), kFound);
      // y, then the id (the flags word is the query's own store).
      EXPECT_EQ(r.record_stores(), (std::vector<u32>{s->contact + 4, 0x08, s->contact}));
    }
  }
}

// With no line refound, the position is compared with the ends, the left one first. Past the left
// end the line beyond needs bit 4 in its kind, past the right end bit 8. Acceptance moves the
// position to the end and returns 1; refusal sets 0x10000000 or 0x20000000 and returns 0.
TEST(Sub22EdgeFollow, RunEnds) {
  struct Case {
    const char* name;
    f32 left_end, right_end;
    u32 beyond, beyond_usable, beyond_kind;
    // right_fetched is false when the left test already decided the case. walked says whether the
    // position was strictly past an end, which is the only time the line beyond is looked up.
    bool right_fetched, walked;
    u32 result;
    f32 x, y, z;  // position after
    u32 flags;    // contact_flags after
  };
  // The same value as the bits in World::x, so a case using kX as an end puts the position exactly
  // on it.
  constexpr f32 kX = 10.0f;
  const Case cases[] = {
      {"left, wall accepted", 12.0f, 15.0f, kBeyond, 1, 4, false, true, 1, 12.0f, 5.0f, 0.0f, 0x101},
      {"left, kind 12 has the bit", 12.0f, 15.0f, kBeyond, 1, 12, false, true, 1, 12.0f, 5.0f, 0.0f, 0x101},
      {"left, kind 8 refused", 12.0f, 15.0f, kBeyond, 1, 8, false, true, 0, kX, 20.0f, 3.0f, 0x10000101},
      {"left, no line beyond", 12.0f, 15.0f, kNone, 1, 4, false, true, 0, kX, 20.0f, 3.0f, 0x10000101},
      {"left, unusable line beyond", 12.0f, 15.0f, kBeyond, 0, 4, false, true, 0, kX, 20.0f, 3.0f, 0x10000101},
      {"at the left end: the right end is fetched", kX, 15.0f, kBeyond, 1, 4, true, false, 0, kX, 20.0f, 3.0f, 0x101},
      {"at the right end: nothing", 9.0f, kX, kBeyond, 1, 8, true, false, 0, kX, 20.0f, 3.0f, 0x101},
      {"right, wall accepted", 9.0f, 8.0f, kBeyond, 1, 8, true, true, 1, 8.0f, 5.0f, 0.0f, 0x101},
      {"right, kind 4 refused", 9.0f, 8.0f, kBeyond, 1, 4, true, true, 0, kX, 20.0f, 3.0f, 0x20000101},
  };
  for (const Surface* s : {&kFloor, &kCeiling}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s->name) + ": " + c.name);
      Follow r;
      World w;
      w.left_end = c.left_end;
      w.right_end = c.right_end;
      w.beyond = c.beyond;
      w.beyond_usable = c.beyond_usable;
      w.beyond_kind = c.beyond_kind;
      r.run(*s, w);
      EXPECT_EQ(r.result, c.result);
      EXPECT_EQ(r.f.calls_to(s->get_left).size(), 1u);
      EXPECT_EQ(r.f.calls_to(s->get_right).size(), c.right_fetched ? 1u : 0u);
      for (const u32 get : {s->get_left, s->get_right}) {
        for (const auto& call : r.f.calls_to(get)) {
          EXPECT_EQ(call.arg(3), kLine);
          // Both ends are fetched into the same frame slot, so fetching the right end replaces the
          // left one.
          EXPECT_EQ(call.arg(4), kFrame + 0x14);
        }
      }
      // A fetched right end means the left test did not pass, so a walk can then only be the one
      // on the right.
      const u32 walk = c.right_fetched ? s->right_beyond : s->left_beyond;
      EXPECT_EQ(r.f.calls_to(walk).size(), c.walked ? 1u : 0u);
      if (c.walked) {
        EXPECT_EQ(r.f.calls_to(walk).at(0).arg(3), kLine);
      }
      // The line beyond is tested only as far as needed.
      u32 beyond_tests = 0;
      for (const auto& call : r.f.calls()) {
        if ((call.target == at::mpLib_80054ED8 || call.target == at::mpLineGetKind) && call.arg(3) == kBeyond) {
          ++beyond_tests;
        }
      }
      // A missing line costs no test, an unusable one stops after the usability check, and a
      // usable one is also asked for its kind.
      const u32 expected_tests = !c.walked || c.beyond == kNone ? 0 : c.beyond_usable == 0 ? 1 : 2;
      EXPECT_EQ(beyond_tests, expected_tests);
      EXPECT_EQ(f32_at(r.f.cpu(), kRecord + 0x04), c.x);
      EXPECT_EQ(f32_at(r.f.cpu(), kRecord + 0x08), c.y);
      EXPECT_EQ(f32_at(r.f.cpu(), kRecord + 0x0C), c.z);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + 0x134), c.flags);
      // The contact keeps its line, flags and normal.
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + s->contact), kLine);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + s->contact + 4), 0x0C0Cu);
    }
  }
}

// Both side tests are strict and ordered: a NaN end or position passes
// neither, so the right end is fetched and nothing moves or is flagged.
TEST(Sub22EdgeFollow, ANaNEndOrPositionLeavesTheRunAlone) {
  // A quiet NaN with a payload, so the check after the run can show that the position kept its
  // exact bits.
  constexpr u32 kNaN = 0x7FC00099;
  struct Case {
    const char* name;
    f32 left_end, right_end;
    u32 x;
  };
  // In the last case an ordinary x of 10 would be past the left end at 12 and also past the right
  // end at 8; the NaN must still pass neither test.
  const Case cases[] = {
      {"a NaN left end", std::bit_cast<f32>(kNaN), 15.0f, 0x41200000},
      {"a NaN right end", 9.0f, std::bit_cast<f32>(kNaN), 0x41200000},
      {"a NaN position", 12.0f, 8.0f, kNaN},
  };
  for (const Surface* s : {&kFloor, &kCeiling}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s->name) + ": " + c.name);
      Follow r;
      World w;
      w.left_end = c.left_end;
      w.right_end = c.right_end;
      w.x = c.x;
      r.run(*s, w);
      EXPECT_EQ(r.result, 0u);
      EXPECT_EQ(r.f.calls_to(s->get_right).size(), 1u);
      EXPECT_TRUE(r.f.calls_to(s->left_beyond).empty());
      EXPECT_TRUE(r.f.calls_to(s->right_beyond).empty());
      // Compared as words, because a NaN is not equal to itself as a float.
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + 0x04), c.x);
      EXPECT_EQ(rt::read32(r.f.cpu(), kRecord + 0x134), 0x101u);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
