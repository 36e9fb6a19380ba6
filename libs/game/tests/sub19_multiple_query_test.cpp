// The query over several line kinds with the single-kind queries stood in:
// which queries the mask selects (plain or remapping, the swapped wall bits),
// what each is given, which hit wins (the floor taken unconditionally, the
// others only when strictly nearer), the final bound, the outputs, the
// bounding bracket; and its two fixed-mask entry points.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

// Runs the multi-kind collision query on guest registers and memory, with stubs answering for the
// eight single-kind queries and the three bounding calls. A test sets the fixture's hits and
// checked fields, makes the call, then judges it by r3, the recorded calls and the log of guest
// stores. The stubs look their answers up when they run, so the fields may be set after
// construction but must be set before the call. Outside the coordinates, the words a stub writes
// are built from an id, which shows whose hit reached the outputs.
constexpr u32 mpCheckMultiple = 0x80051EC8, mpCheckAll = 0x80052508, mpCheckAllRemap = 0x800524DC;
constexpr u32 mpCheckedBounding = 0x800588C8, mpBoundingCheck2 = 0x80058970, mpUncheckBounding = 0x80058AA0;
constexpr u32 kFloor = 0x8004F008, kFloorRemap = 0x8004F400, kCeiling = 0x8004F8A4, kCeilingRemap = 0x8004FC2C,
              kLeft = 0x800501CC, kLeftRemap = 0x8005057C, kRight = 0x800509B8, kRightRemap = 0x80050D68;
// Output stores are recognised by the leading 8068 of their address, so the four targets must stay
// in that range and nothing else may be placed there.
constexpr u32 kPos = 0x80680000, kLine = 0x80680010, kFlags = 0x80680014, kNormal = 0x80680020;
// Stack pointer while the tested function runs, below its 200-byte frame. The candidate buffers
// and the ninth argument are addressed from here.
constexpr u32 kFrame = testing::kStackTop - 200;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// What one stood-in query hands back: a hit at (x, y) with a z, line id,
// attribute word and normal of its own.
struct Hit {
  bool hit = false;
  f32 x = 0, y = 0;
  // Ids within a case must differ. Id 2, for example, gives z 0xA002, attributes 0xF002 and normal
  // words 0xB020 to 0xB022; the factor of 16 keeps the three normal words of neighbouring ids
  // apart.
  u32 id = 0;
};

// The stubs capture this, so a fixture has to stay where it was constructed: a copy's stubs would
// go on reading the first object's fields.
class MultipleFixture : public StageFixture {
 public:
  std::map<u32, Hit> hits;  // by query address
  // Answer of the stubbed bounding question: 0 makes the query set up a check and undo it, 1 makes
  // it do neither.
  u32 checked = 0;
  std::vector<u32> filter_arg_seen;

  MultipleFixture() {
    set_f32(0x804D8018, 1.0e6f);  // starting best distance, and the final bound
    set_f32(0x804D8050, -0.25f);  // the floor query's height offset
    stub(mpCheckedBounding, [this](rt::Cpu& c) { c.regs.gpr[3] = checked; });
    stub(mpBoundingCheck2);
    stub(mpUncheckBounding);
    for (u32 q : {kFloor, kFloorRemap, kCeiling, kCeilingRemap, kLeft, kLeftRemap, kRight, kRightRemap}) {
      stub(q, [this, q](rt::Cpu& c) {
        // r3 to r10 hold eight integer arguments, so the floor's ninth lies on the caller's stack
        // at r1+8. It is read while the stub runs, because later calls may reuse that slot.
        if (q == kFloor || q == kFloorRemap) filter_arg_seen.push_back(rt::read32(c, c.regs.gpr[1] + 8));
        const Hit h = hits.count(q) ? hits[q] : Hit{};
        // Every query scribbles over the candidate buffers, hit or not.
        const u32 id = h.hit ? h.id : 0xBAD0;
        // A miss leaves 7777 and words built on 0xBAD0 in the shared buffers. The best hit must
        // therefore be copied out before the next query runs, or a later miss would destroy it.
        put_f32(c, c.regs.gpr[3], h.hit ? h.x : 7777.0f);
        put_f32(c, c.regs.gpr[3] + 4, h.hit ? h.y : 7777.0f);
        rt::write32(c, c.regs.gpr[3] + 8, 0xA000 + id);
        rt::write32(c, c.regs.gpr[4], id);
        rt::write32(c, c.regs.gpr[5], 0xF000 + id);
        for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[6] + 4 * k, 0xB000 + 16 * id + k);
        // This has to come last: until here r3 is still the address of the position buffer that
        // the stores above use.
        c.regs.gpr[3] = h.hit ? 1 : 0;
      });
    }
  }

  struct Args {
    u32 pos = kPos, line = kLine, flags = kFlags, normal = kNormal, mask = 0xF;
    i32 skip_joint = 3, only_joint = -1;
    f32 x0 = 1, y0 = 2, x1 = 5, y1 = -6;
  };
  // Places the arguments by the guest's calling convention, integers from r3 and floats from f1. A
  // joint of -1 travels as 0xFFFFFFFF.
  mem::WriteLog query(const Args& a) {
    auto& r = cpu().regs;
    r.gpr[3] = a.pos;
    r.gpr[4] = a.line;
    r.gpr[5] = a.flags;
    r.gpr[6] = a.normal;
    r.gpr[7] = a.mask;
    r.gpr[8] = u32(a.skip_joint);
    r.gpr[9] = u32(a.only_joint);
    const f32 fs[] = {a.x0, a.y0, a.x1, a.y1};
    for (u32 k = 0; k < 4; ++k) r.fpr[1 + k] = {f64(fs[k]), f64(fs[k])};
    // Seeds the slot of the floor's ninth argument, so that a zero seen there must have been
    // stored by the call itself.
    set_u32(kFrame + 8, 0xDEADBEEF);
    return call(mpCheckMultiple);
  }
  // Keeps the call order and drops the bounding calls, so comparing the result with a list checks
  // both the choice and the sequence of queries.
  std::vector<u32> queries_called() const {
    std::vector<u32> out;
    for (const auto& call : calls())
      if (call.target != mpCheckedBounding && call.target != mpBoundingCheck2 && call.target != mpUncheckBounding)
        out.push_back(call.target);
    return out;
  }
  bool wrote_outputs(const mem::WriteLog& log) const {
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("8068", 0) == 0) return true;
    return false;
  }
};

TEST(MultipleQuery, MaskChoosesTheQueriesInTheirOrder) {
  struct Case {
    const char* name;
    u32 mask;
    std::vector<u32> queried;
  };
  const Case cases[] = {
      {"no kind", 0x0, {}},
      {"remapping bit only", 0x10, {}},
      {"other bits only", 0xFFFFFFE0, {}},
      {"all plain", 0xF, {kFloor, kCeiling, kLeft, kRight}},
      {"all remapping", 0x1F, {kFloorRemap, kCeilingRemap, kLeftRemap, kRightRemap}},
      {"mask 0x4 is the left wall", 0x4, {kLeft}},
      {"mask 0x8 is the right wall", 0x8, {kRight}},
      {"ceiling remapping", 0x12, {kCeilingRemap}},
      {"floor and right wall, high bits ignored", 0xFF09, {kFloor, kRight}},
  };
  // Expected link register for each query. The plain and remapping forms are called from separate
  // places, so these also show which branch was taken.
  const std::map<u32, u32> resume = {
      {kFloorRemap, 0x80051F8C}, {kCeilingRemap, 0x8005201C}, {kLeftRemap, 0x800520B8}, {kRightRemap, 0x80052154},
      {kFloor, 0x80052208},      {kCeiling, 0x80052298},      {kLeft, 0x80052334},      {kRight, 0x800523D0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MultipleFixture f;
    const mem::WriteLog log = f.query({.mask = c.mask});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(f.queries_called(), c.queried);
    EXPECT_FALSE(f.wrote_outputs(log));
    for (const auto& call : f.calls())
      if (resume.count(call.target)) {
        EXPECT_EQ(call.lr, resume.at(call.target)) << std::hex << call.target;
      }
    // The bounding bracket is expected exactly once even when the mask selects no kind.
    ASSERT_EQ(f.calls_to(mpCheckedBounding).size(), 1u);
    EXPECT_EQ(f.calls_to(mpCheckedBounding)[0].lr, 0x80051F20u);
    ASSERT_EQ(f.calls_to(mpBoundingCheck2).size(), 1u);
    EXPECT_EQ(f.calls_to(mpBoundingCheck2)[0].lr, 0x80051F3Cu);
    ASSERT_EQ(f.calls_to(mpUncheckBounding).size(), 1u);
    EXPECT_EQ(f.calls_to(mpUncheckBounding)[0].lr, 0x80052444u);
  }
}

TEST(MultipleQuery, EachQueryGetsTheCandidateBuffersAndItsArguments) {
  MultipleFixture f;
  f.query({.mask = 0xF, .skip_joint = 3, .only_joint = 5});
  ASSERT_EQ(f.queries_called().size(), 4u);
  // One entry only, since mask 0xF runs just the plain floor query and the other kinds record
  // nothing here.
  ASSERT_EQ(f.filter_arg_seen, (std::vector<u32>{0}));
  const auto check2 = f.calls_to(mpBoundingCheck2);
  const f64 segment[] = {1, 2, 5, -6};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(check2[0].farg(1 + k), segment[k]);
  for (const auto& q : f.calls()) {
    if (q.target == mpCheckedBounding || q.target == mpBoundingCheck2 || q.target == mpUncheckBounding) continue;
    SCOPED_TRACE(q.target);
    EXPECT_EQ(q.sp, kFrame);
    // All four queries are handed the same buffers in the caller's frame: position at 104, line at
    // 64, attributes at 60, normal at 92.
    EXPECT_EQ(q.arg(3), kFrame + 104);
    EXPECT_EQ(q.arg(4), kFrame + 64);
    EXPECT_EQ(q.arg(5), kFrame + 60);
    EXPECT_EQ(q.arg(6), kFrame + 92);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(q.farg(1 + k), segment[k]);
    // The floor takes a line to skip ahead of the joints, which moves them from r7 and r8 to r8
    // and r9.
    if (q.target == kFloor) {
      EXPECT_EQ(q.arg(7), 0xFFFFFFFFu);  // no line skipped
      EXPECT_EQ(q.arg(8), 3u);
      EXPECT_EQ(q.arg(9), 5u);
      EXPECT_EQ(q.arg(10), 0u);  // no filter
      EXPECT_EQ(q.farg(5), -0.25);
    } else {
      EXPECT_EQ(q.arg(7), 3u);
      EXPECT_EQ(q.arg(8), 5u);
    }
  }
}

TEST(MultipleQuery, NearestHitWinsWithTheFloorTakenFirst) {
  struct Case {
    const char* name;
    std::map<u32, Hit> hits;
    // winner counts from 1 in the order floor, ceiling, left, right, and indexes the list used
    // below; 0 goes with found 0. In the first case the floor sets 100, the ceiling beats it with
    // 25, the left wall's 25 is not strictly less, and the NaN compares false, so the winner is 2.
    u32 found, winner;
  };
  // Distances from (1, 2): (1, 12) is 100, (4, 6) 25, (1, 7) 25, (1, 1002) 1e6.
  const Case cases[] = {
      {"nearer ceiling replaces the floor; an equal left wall and a NaN right wall do not",
       {{kFloor, {true, 1, 12, 1}},
        {kCeiling, {true, 4, 6, 2}},
        {kLeft, {true, 1, 7, 3}},
        {kRight, {true, kNaN, 0, 4}}},
       1,
       2},
      {"a farther right wall leaves the best slots alone",
       {{kLeft, {true, 4, 6, 3}}, {kRight, {true, 1, 12, 4}}},
       1,
       3},
      {"only the right wall", {{kRight, {true, 4, 6, 4}}}, 1, 4},
      {"a floor at the bound gives nothing", {{kFloor, {true, 1, 1002, 1}}}, 0, 0},
      {"a far floor is taken, then beaten", {{kFloor, {true, 1, 5002, 1}}, {kLeft, {true, 1, 7, 3}}}, 1, 3},
      {"a NaN floor blocks every later kind", {{kFloor, {true, kNaN, 0, 1}}, {kCeiling, {true, 4, 6, 2}}}, 0, 0},
      {"no hits", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MultipleFixture f;
    f.hits = c.hits;
    // A value no stub produces, so the attribute word read back must come from this call.
    f.set_u32(kFlags, 0x55555555);
    const mem::WriteLog log = f.query({});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.found);
    if (!c.found) {
      EXPECT_FALSE(f.wrote_outputs(log));
      continue;
    }
    const Hit& w = c.hits.at(std::vector<u32>{0, kFloor, kCeiling, kLeft, kRight}[c.winner]);
    EXPECT_EQ(rt::read32(f.cpu(), kPos), std::bit_cast<u32>(w.x));
    EXPECT_EQ(rt::read32(f.cpu(), kPos + 4), std::bit_cast<u32>(w.y));
    EXPECT_EQ(rt::read32(f.cpu(), kPos + 8), 0xA000 + w.id);
    EXPECT_EQ(rt::read32(f.cpu(), kLine), w.id);
    EXPECT_EQ(rt::read32(f.cpu(), kFlags), 0xF000 + w.id);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(f.cpu(), kNormal + 4 * k), 0xB000 + 16 * w.id + k);
  }
}

// A single ceiling hit makes every case succeed, leaving the null pointers as the only difference
// between them. The lists are compared in order, so reordering the stores fails as well.
TEST(MultipleQuery, OutputsAreWrittenInOrderAndEachMayBeLeftOut) {
  struct Case {
    const char* name;
    u32 pos, line, flags, normal;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"all",
       kPos,
       kLine,
       kFlags,
       kNormal,
       {"80680000", "80680004", "80680008", "80680010", "80680014", "80680020", "80680024", "80680028"}},
      {"no position", 0, kLine, kFlags, kNormal, {"80680010", "80680014", "80680020", "80680024", "80680028"}},
      {"no line",
       kPos,
       0,
       kFlags,
       kNormal,
       {"80680000", "80680004", "80680008", "80680014", "80680020", "80680024", "80680028"}},
      {"no flags",
       kPos,
       kLine,
       0,
       kNormal,
       {"80680000", "80680004", "80680008", "80680010", "80680020", "80680024", "80680028"}},
      {"no normal", kPos, kLine, kFlags, 0, {"80680000", "80680004", "80680008", "80680010", "80680014"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MultipleFixture f;
    f.hits = {{kCeiling, {true, 4, 6, 2}}};
    const mem::WriteLog log = f.query({.pos = c.pos, .line = c.line, .flags = c.flags, .normal = c.normal});
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    std::vector<std::string> written;
    // The first eight characters of a store's text are its address; the stored value is cut off.
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("8068", 0) == 0) written.push_back(s.substr(0, 8));
    EXPECT_EQ(written, c.written);
  }
}

TEST(MultipleQuery, CheckInForceIsNeitherMadeNorUndone) {
  MultipleFixture f;
  f.checked = 1;
  // The floor's squared distance of 100 is below the bound, so r3 = 1 shows that the queries still
  // run without the bracket.
  f.hits = {{kFloor, {true, 1, 12, 1}}};
  f.query({});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_TRUE(f.calls_to(mpBoundingCheck2).empty());
  EXPECT_TRUE(f.calls_to(mpUncheckBounding).empty());
}

// Each entry inserts its mask in r7 and moves the two joints up to r8 and r9.
TEST(MultipleQuery, FixedMaskEntryPoints) {
  for (const auto& [entry, mask] : {std::pair{mpCheckAll, 0xFu}, std::pair{mpCheckAllRemap, 0x1Fu}}) {
    SCOPED_TRACE(entry);
    MultipleFixture f;
    f.plant(entry, {mpCheckMultiple});  // its return address is found in its guest code
    f.stub(mpCheckMultiple, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
    auto& r = f.cpu().regs;
    // Six different values make a wrong move visible: copying r7 to r8 before r8 has gone to r9
    // would deliver 0x80690010 twice.
    for (u32 k = 0; k < 6; ++k) r.gpr[3 + k] = 0x80690000 + 4 * k;
    const f32 fs[] = {1.5f, -2.5f, 3.5f, -4.5f};
    for (u32 k = 0; k < 4; ++k) r.fpr[1 + k] = {f64(fs[k]), f64(fs[k])};
    const mem::WriteLog log = f.call(entry);
    EXPECT_EQ(r.gpr[3], 0x1234u);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
    const auto calls = f.calls_to(mpCheckMultiple);
    ASSERT_EQ(calls.size(), 1u);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(calls[0].arg(3 + k), 0x80690000 + 4 * k);
    EXPECT_EQ(calls[0].arg(7), mask);
    EXPECT_EQ(calls[0].arg(8), 0x80690010u);
    EXPECT_EQ(calls[0].arg(9), 0x80690014u);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(calls[0].farg(1 + k), f64(fs[k]));
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 8);
    // The back chain of the 8-byte frame is all it writes.
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", testing::kStackTop - 8, testing::kStackTop)}));
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
