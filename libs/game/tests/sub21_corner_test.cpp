// Side-wall corner corrections on the port fixture, both mirrored members of
// each pair: the excluded neighbour of the side-wall test, the two branches of
// the floor corner (on the wall's chain, beside its top), the ceiling corner,
// the refit flag, the early exits and the sign of the half width.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// Drives six corner routines, three for each side of the object, with every callee they reach
// replaced by a stub. The stubs play the part of the stage queries: they return a chosen answer,
// write a chosen crossing into the record and capture stack slots that are reused later. The tests
// then check the arguments passed to each query and the position left in the record. A Member
// describes one side, so the same test body covers both mirrored routines, and a Scene supplies a
// fresh fixture with the same starting record each time.
constexpr u32 mpColl_800439FC = 0x800439FC;
constexpr u32 mpColl_80043ADC = 0x80043ADC;
constexpr u32 mpColl_80043BBC = 0x80043BBC;
constexpr u32 mpColl_80043C6C = 0x80043C6C;
constexpr u32 mpColl_80043E90 = 0x80043E90;
constexpr u32 mpColl_80043F40 = 0x80043F40;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpLib_8004E398_LeftWall = 0x8004E398;
constexpr u32 mpLib_8004E684_RightWall = 0x8004E684;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpLineNextNonFloor = 0x80052534;
constexpr u32 mpLinePrevNonFloor = 0x80052700;
constexpr u32 mpLeftWallGetTop = 0x80054584;
constexpr u32 mpRightWallGetTop = 0x8005484C;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// All bits set, that is -1, is the answer that stands for no line.
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kFloorLine = 0x2A;
constexpr u32 kCeilingLine = 0x2B;
constexpr u32 kWall = 0x3C;
constexpr u32 kSentinel = 0xDEADBEEF;

f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
void put(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

// One member of a pair.
struct Member {
  const char* name;
  // Picks the sign of the expected offsets, because the two members move in opposite directions
  // along a surface.
  bool first;
  u32 test, floor_corner, ceiling_corner;
  // These callees differ between the two members. The first supplies the line the side-wall test
  // must refuse, the second looks for a wall crossing along a segment, the third decides which
  // branch the floor corner takes, and the fourth supplies the wall's top point for the branch
  // beside it.
  u32 excluded_walk, segment_query, chain_query, wall_top;
  f32 sx, sy;  // side point
};
// position (10, 20); ecb top y 6, bottom (0.5, -1), right (3, 4), left (-2.5, 3.5)
const Member kFirst{"right point, left walls",
                    true,
                    at::mpColl_80043BBC,
                    at::mpColl_80043C6C,
                    at::mpColl_800439FC,
                    at::mpLinePrevNonFloor,
                    at::mpCheckLeftWall,
                    at::mpLib_8004E398_LeftWall,
                    at::mpLeftWallGetTop,
                    3.0f,
                    4.0f};
const Member kSecond{"left point, right walls",
                     false,
                     at::mpColl_80043E90,
                     at::mpColl_80043F40,
                     at::mpColl_80043ADC,
                     at::mpLineNextNonFloor,
                     at::mpCheckRightWall,
                     at::mpLib_8004E684_RightWall,
                     at::mpRightWallGetTop,
                     -2.5f,
                     3.5f};

// The inputs are exact binary fractions, so the tests can compare floats for plain equality. The
// normals are deliberately not of unit length: expected offsets use their components as they
// stand, and a routine that normalised them would fail. The words at 0x3C, 0x48 and 0x4C only have
// to reach the queries unchanged, so each has its own value.
struct Scene {
  PortFixture f;
  Scene() {
    f.register_unit("vantor/mp/mpcoll");
    f.set_f32(kRecord + 0x04, 10.0f);
    f.set_f32(kRecord + 0x08, 20.0f);
    f.set_u32(kRecord + 0x3C, 0x19);  // floor_skip_line
    f.set_u32(kRecord + 0x48, 0x31);
    f.set_u32(kRecord + 0x4C, 0x32);
    f.set_f32(kRecord + 0xA4, 0.125f);
    f.set_f32(kRecord + 0xA8, 6.0f);
    f.set_f32(kRecord + 0xAC, 0.5f);
    f.set_f32(kRecord + 0xB0, -1.0f);
    f.set_f32(kRecord + 0xB4, 3.0f);
    f.set_f32(kRecord + 0xB8, 4.0f);
    f.set_f32(kRecord + 0xBC, -2.5f);
    f.set_f32(kRecord + 0xC0, 3.5f);
    f.set_u32(kRecord + 0x14C, kFloorLine);
    f.set_u32(kRecord + 0x150, 0x11);
    f.set_f32(kRecord + 0x154, 0.25f);  // floor normal
    f.set_f32(kRecord + 0x158, 0.75f);
    f.set_u32(kRecord + 0x188, kCeilingLine);
    f.set_u32(kRecord + 0x18C, 0x22);
    f.set_f32(kRecord + 0x190, 0.25f);  // ceiling normal
    f.set_f32(kRecord + 0x194, -0.5f);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  f32 get(u32 offset) { return f32_at(cpu(), kRecord + offset); }
};

// Widening a single to a double is exact, so equality here demands the same single-precision
// result.
void expect_segment(const testing::StubCall& call, f32 x0, f32 y0, f32 x1, f32 y1) {
  EXPECT_EQ(call.farg(1), f64(x0));
  EXPECT_EQ(call.farg(2), f64(y0));
  EXPECT_EQ(call.farg(3), f64(x1));
  EXPECT_EQ(call.farg(4), f64(y1));
}

// The segment runs from the bottom of the box to its side point, which is (10.5, 19) to (13, 24)
// for the first member and (10.5, 19) to (7.5, 23.5) for the second. A crossing counts only if its
// line is not the floor's neighbour, 0x21 here.
TEST(Sub21Corner, SideWallTestExcludesTheFloorNeighbour) {
  struct Case {
    const char* name;
    u32 found, line;
    u32 result;
    bool written;
  };
  const Case cases[] = {
      {"a foreign wall", 1, kWall, 1, true},
      {"the neighbour of the floor", 1, 0x21, 0, false},
      {"nothing found", 0, kWall, 0, false},
  };
  for (const Member* m : {&kFirst, &kSecond}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m->name) + ": " + c.name);
      Scene s;
      constexpr u32 kOut = 0x80410000;
      // The sentinel shows whether the caller's word was touched, since a refused or missing wall
      // must leave it as it was.
      s.f.set_u32(kOut, kSentinel);
      s.f.stub(m->excluded_walk, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x21; });
      // The stub writes its line even when it reports nothing found, so a routine that passed the
      // line on without looking at the answer would be caught.
      s.f.stub(m->segment_query, [&](rt::Cpu& cpu) {
        rt::write32(cpu, cpu.regs.gpr[4], c.line);
        cpu.regs.gpr[3] = c.found;
      });
      s.cpu().regs.gpr[3] = kRecord;
      s.cpu().regs.gpr[4] = kOut;
      const auto log = s.f.call(m->test);
      EXPECT_EQ(s.cpu().regs.gpr[3], c.result);
      EXPECT_EQ(rt::read32(s.cpu(), kOut), c.written ? c.line : kSentinel);
      ASSERT_EQ(s.f.calls().size(), 2u);
      EXPECT_EQ(s.f.calls()[0].target, m->excluded_walk);
      EXPECT_EQ(s.f.calls()[0].arg(3), kFloorLine);
      const auto q = s.f.calls()[1];
      expect_segment(q, 10.5f, 19.0f, 10.0f + m->sx, 20.0f + m->sy);
      EXPECT_EQ(q.arg(3), 0u);
      // The query is given a local in the 40-byte frame, not the caller's pointer. That is how a
      // refused line stays out of kOut.
      EXPECT_EQ(q.arg(4), kStackTop - 40 + 16);
      EXPECT_EQ(q.arg(5), 0u);
      EXPECT_EQ(q.arg(6), 0u);
      EXPECT_EQ(q.arg(7), 0x31u);
      EXPECT_EQ(q.arg(8), 0x32u);
      // Nothing in the record changes.
      for (const auto& e : log) EXPECT_FALSE(e.addr >= kRecord && e.addr < kRecord + 0x19C) << std::hex << e.addr;
      EXPECT_EQ(s.cpu().regs.gpr[1], kStackTop);
    }
  }
}

TEST(Sub21Corner, FloorCornerOnTheWallChain) {
  for (const Member* m : {&kFirst, &kSecond}) {
    for (const u32 refit : {0u, 1u}) {
      SCOPED_TRACE(std::string(m->name) + (refit ? ": refit position" : ": refit bottom"));
      Scene s;
      // Slots are given relative to the routine's own stack pointer, which lies 80 bytes below the
      // top during the call.
      const u32 frame = kStackTop - 80;
      // The half width is the size of the side point's x offset: 3 for the first member, and 2.5
      // for the second, whose offset is -2.5.
      const f32 t = m->first ? 3.0f : 2.5f;
      const f32 vx = 10.0f + m->sx;
      const f32 vy = 20.0f + m->sy;
      // The slot at frame + 32 holds the side point now and the refit point later, so its contents
      // have to be copied while the stub runs.
      f32 chain_v[2] = {};
      s.f.stub(m->chain_query, [&](rt::Cpu& cpu) {
        chain_v[0] = f32_at(cpu, cpu.regs.gpr[4]);
        chain_v[1] = f32_at(cpu, cpu.regs.gpr[4] + 4);
        cpu.regs.gpr[3] = 0x55;
      });
      s.f.stub(m->segment_query, [&](rt::Cpu& cpu) {
        put(cpu, kRecord + 0x140, 12.0f);
        // No expected value contains 99: only the crossing's x is used, and the y comes from the
        // refit.
        put(cpu, kRecord + 0x144, 99.0f);
        rt::write32(cpu, cpu.regs.gpr[4], 0x66);
        cpu.regs.gpr[3] = 1;
      });
      f32 refit_v[2] = {};
      s.f.stub(at::mpLib_8004DD90_Floor, [&](rt::Cpu& cpu) {
        refit_v[0] = f32_at(cpu, cpu.regs.gpr[4]);
        refit_v[1] = f32_at(cpu, cpu.regs.gpr[4] + 4);
        // The correction goes to a local, but the flags and the normal are written straight into
        // the record through the pointers checked below.
        put(cpu, cpu.regs.gpr[5], 0.5f);
        rt::write32(cpu, cpu.regs.gpr[6], 0x0A0B);
        put(cpu, cpu.regs.gpr[7], -0.125f);
        cpu.regs.gpr[3] = 0x77;  // a neighbouring floor line
      });
      s.cpu().regs.gpr[3] = kRecord;
      s.cpu().regs.gpr[4] = kWall;
      s.cpu().regs.gpr[5] = refit;
      const auto log = s.f.call(m->floor_corner);

      const auto chain = s.f.calls_to(m->chain_query).at(0);
      EXPECT_EQ(chain.arg(3), kWall);
      EXPECT_EQ(chain.arg(4), frame + 32);
      EXPECT_EQ(chain.arg(5), 0u);
      EXPECT_EQ(chain.arg(6), 0u);
      EXPECT_EQ(chain.arg(7), 0u);
      EXPECT_EQ(chain_v[0], vx);
      EXPECT_EQ(chain_v[1], vy);
      // q: v moved by t along the floor (normal (0.25, 0.75)), toward the object.
      const f32 qx = m->first ? vx - 0.75f * t : 0.75f * t + vx;
      // For the first member v is (13, 24) and t is 3, so q is (13 - 2.25, 24 + 0.75) = (10.75,
      // 24.75). For the second v is (7.5, 23.5) and t is 2.5, so q is (9.375, 22.875).
      const f32 qy = m->first ? 0.25f * t + vy : vy - 0.25f * t;
      const auto q = s.f.calls_to(m->segment_query).at(0);
      expect_segment(q, qx, qy, vx, vy);
      EXPECT_EQ(q.arg(3), kRecord + 0x140);
      EXPECT_EQ(q.arg(4), frame + 28);
      EXPECT_EQ(q.arg(5), 0u);
      EXPECT_EQ(q.arg(6), 0u);
      EXPECT_EQ(q.arg(7), 0x31u);
      EXPECT_EQ(q.arg(8), 0x32u);
      // The side point must end up on the wall, so the centre lies one half width from the
      // crossing: 12 - 3 = 9 or 12 + 2.5 = 14.5.
      const f32 new_x = m->first ? 12.0f - t : 12.0f + t;
      const auto fit = s.f.calls_to(at::mpLib_8004DD90_Floor).at(0);
      EXPECT_EQ(fit.arg(3), kFloorLine);
      EXPECT_EQ(fit.arg(4), frame + 32);
      EXPECT_EQ(fit.arg(5), frame + 48);
      EXPECT_EQ(fit.arg(6), kRecord + 0x150);
      EXPECT_EQ(fit.arg(7), kRecord + 0x154);
      EXPECT_EQ(refit_v[0], new_x);
      // The flag chooses the height of the refit point: the position itself at 20, or the bottom
      // of the box at 20 - 1 = 19. The bottom's x offset of 0.5 is not added in either case.
      EXPECT_EQ(refit_v[1], refit ? 20.0f : 19.0f);
      EXPECT_EQ(s.get(0x04), new_x);
      // The refit's correction of 0.5 is added to the old y of 20, whichever height was asked
      // about.
      EXPECT_EQ(s.get(0x08), 20.5f);
      EXPECT_EQ(rt::read32(s.cpu(), kRecord + 0x14C), kFloorLine);
      // y is stored before x.
      std::vector<u32> position_stores;
      for (const auto& e : log) {
        if (e.addr == kRecord + 0x04 || e.addr == kRecord + 0x08) position_stores.push_back(e.addr);
      }
      EXPECT_EQ(position_stores, (std::vector<u32>{kRecord + 0x08, kRecord + 0x04}));
      EXPECT_TRUE(s.f.calls_to(at::mpCheckFloor).empty());
      EXPECT_EQ(s.cpu().regs.gpr[1], kStackTop);
    }
  }
}

TEST(Sub21Corner, FloorCornerBesideTheWallTop) {
  for (const Member* m : {&kFirst, &kSecond}) {
    SCOPED_TRACE(m->name);
    Scene s;
    const u32 frame = kStackTop - 80;
    // The ninth integer argument travels on the stack at sp + 8. The sentinel proves that the
    // routine stores the zero itself and does not just find one there.
    s.f.set_u32(frame + 8, kSentinel);
    const f32 t = m->first ? 3.0f : 2.5f;
    // Height of the side point above the bottom of the box: 5 for the first member and 4.5 for the
    // second.
    const f32 h = m->sy - -1.0f;
    // An answer of no line sends the routine to the wall's top instead of the wall query.
    s.f.stub(m->chain_query, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kNone; });
    s.f.stub(m->wall_top, [](rt::Cpu& cpu) {
      put(cpu, cpu.regs.gpr[4], 30.0f);
      put(cpu, cpu.regs.gpr[4] + 4, 40.0f);
      put(cpu, cpu.regs.gpr[4] + 8, 0.0f);
    });
    u32 ninth = 0;
    f32 v_at_floor_query[2] = {};
    s.f.stub(at::mpCheckFloor, [&](rt::Cpu& cpu) {
      ninth = rt::read32(cpu, cpu.regs.gpr[1] + 8);
      // By this time the slot that received the wall's top holds the end of the floor segment, and
      // it may change again after the call.
      v_at_floor_query[0] = f32_at(cpu, frame + 32);
      v_at_floor_query[1] = f32_at(cpu, frame + 36);
      put(cpu, kRecord + 0x140, 25.0f);
      cpu.regs.gpr[3] = 1;
    });
    s.f.stub(at::mpLib_8004DD90_Floor, [](rt::Cpu& cpu) {
      put(cpu, cpu.regs.gpr[5], -0.25f);
      cpu.regs.gpr[3] = kFloorLine;
    });
    s.cpu().regs.gpr[3] = kRecord;
    s.cpu().regs.gpr[4] = kWall;
    s.cpu().regs.gpr[5] = 1;
    s.f.call(m->floor_corner);
    EXPECT_EQ(s.f.calls_to(m->wall_top).at(0).arg(3), kWall);
    EXPECT_EQ(s.f.calls_to(m->wall_top).at(0).arg(4), frame + 32);
    const f32 a = m->first ? 30.0f - 2.0f : 2.0f + 30.0f;
    // The search starts 2 beside the top and runs two half widths out and two heights down. With
    // the top at (30, 40), the first member goes from (28, 40) to (22, 30) and the second from
    // (32, 40) to (37, 31).
    const f32 end_x = m->first ? a - 2.0f * t : 2.0f * t + a;
    const f32 end_y = 40.0f - 2.0f * h;
    const auto q = s.f.calls_to(at::mpCheckFloor).at(0);
    expect_segment(q, a, 40.0f, end_x, end_y);
    EXPECT_EQ(q.farg(5), 0.0);
    EXPECT_EQ(q.arg(3), kRecord + 0x140);
    EXPECT_EQ(q.arg(4), 0u);
    EXPECT_EQ(q.arg(5), 0u);
    EXPECT_EQ(q.arg(6), 0u);
    EXPECT_EQ(q.arg(7), 0x19u);
    EXPECT_EQ(q.arg(8), 0x31u);
    EXPECT_EQ(q.arg(9), 0x32u);
    EXPECT_EQ(q.arg(10), 0u);
    EXPECT_EQ(ninth, 0u);
    EXPECT_EQ(v_at_floor_query[0], end_x);
    EXPECT_EQ(v_at_floor_query[1], end_y);
    EXPECT_TRUE(s.f.calls_to(m->segment_query).empty());
    // The crossing itself, no t offset.
    EXPECT_EQ(s.get(0x04), 25.0f);
    EXPECT_EQ(s.get(0x08), 19.75f);
  }
}

// A routine may give up after the crossing query or after the refit, and in both branches the
// position must still be (10, 20). The last two cases answer 2 and 0x80000000: the refit is still
// called, so any nonzero answer counts as a crossing, and a test for 1 or for a positive number
// would be wrong.
TEST(Sub21Corner, EarlyExitsKeepThePosition) {
  struct Case {
    const char* name;
    bool on_chain;
    u32 query_found;
    u32 refit_answer;
    bool refit_called;
  };
  const Case cases[] = {
      {"chain: no wall crossing", true, 0, 0, false},
      {"chain: refit answers -1", true, 1, kNone, true},
      {"top: no floor crossing", false, 0, 0, false},
      {"top: refit answers -1", false, 1, kNone, true},
      {"chain: a crossing answered 2, refit answers -1", true, 2, kNone, true},
      {"top: a crossing answered the sign bit, refit answers -1", false, 0x80000000, kNone, true},
  };
  for (const Member* m : {&kFirst, &kSecond}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m->name) + ": " + c.name);
      Scene s;
      s.f.stub(m->chain_query, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.on_chain ? 3 : kNone; });
      s.f.stub(m->wall_top, [](rt::Cpu& cpu) {
        put(cpu, cpu.regs.gpr[4], 30.0f);
        put(cpu, cpu.regs.gpr[4] + 4, 40.0f);
      });
      // One lambda serves both queries because a case reaches only the one on its own branch.
      const auto found = [&](rt::Cpu& cpu) {
        if (c.query_found) put(cpu, kRecord + 0x140, 12.0f);
        cpu.regs.gpr[3] = c.query_found;
      };
      s.f.stub(m->segment_query, found);
      s.f.stub(at::mpCheckFloor, found);
      s.f.stub(at::mpLib_8004DD90_Floor, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.refit_answer; });
      s.cpu().regs.gpr[3] = kRecord;
      s.cpu().regs.gpr[4] = kWall;
      s.cpu().regs.gpr[5] = 0;
      s.f.call(m->floor_corner);
      EXPECT_EQ(s.f.calls_to(at::mpLib_8004DD90_Floor).size(), c.refit_called ? 1u : 0u);
      EXPECT_EQ(s.get(0x04), 10.0f);
      EXPECT_EQ(s.get(0x08), 20.0f);
      // A crossing found stays in contact_point.
      EXPECT_EQ(s.get(0x140), c.query_found ? 12.0f : 0.0f);
    }
  }
}

// The ceiling routine takes only the record, so there is no wall argument and no chain branch.
// Both refit answers run through the same queries, and only the final position differs.
TEST(Sub21Corner, CeilingCorner) {
  for (const Member* m : {&kFirst, &kSecond}) {
    for (const u32 refit_answer : {kCeilingLine, kNone}) {
      SCOPED_TRACE(std::string(m->name) + (refit_answer == kNone ? ": no refit" : ": refit"));
      Scene s;
      const u32 frame = kStackTop - 48;
      const f32 t = m->first ? 3.0f : 2.5f;
      const f32 px = 10.0f + m->sx;
      const f32 py = 20.0f + m->sy;
      s.f.stub(m->segment_query, [](rt::Cpu& cpu) {
        put(cpu, kRecord + 0x140, 12.0f);
        cpu.regs.gpr[3] = 1;
      });
      f32 v[2] = {};
      s.f.stub(at::mpLib_8004E090_Ceiling, [&](rt::Cpu& cpu) {
        v[0] = f32_at(cpu, cpu.regs.gpr[4]);
        v[1] = f32_at(cpu, cpu.regs.gpr[4] + 4);
        put(cpu, cpu.regs.gpr[5], -0.5f);
        cpu.regs.gpr[3] = refit_answer;
      });
      s.cpu().regs.gpr[3] = kRecord;
      s.f.call(m->ceiling_corner);
      // Ceiling normal (0.25, -0.5).
      const f32 qx = m->first ? -0.5f * t + px : px - -0.5f * t;
      const f32 qy = m->first ? py - 0.25f * t : 0.25f * t + py;
      const auto q = s.f.calls_to(m->segment_query).at(0);
      expect_segment(q, qx, qy, px, py);
      EXPECT_EQ(q.arg(3), kRecord + 0x140);
      EXPECT_EQ(q.arg(4), 0u);
      EXPECT_EQ(q.arg(5), 0u);
      EXPECT_EQ(q.arg(6), 0u);
      EXPECT_EQ(q.arg(7), 0x31u);
      EXPECT_EQ(q.arg(8), 0x32u);
      const auto fit = s.f.calls_to(at::mpLib_8004E090_Ceiling).at(0);
      EXPECT_EQ(fit.arg(3), kCeilingLine);
      EXPECT_EQ(fit.arg(4), frame + 16);
      EXPECT_EQ(fit.arg(5), frame + 12);
      EXPECT_EQ(fit.arg(6), kRecord + 0x18C);
      EXPECT_EQ(fit.arg(7), kRecord + 0x190);
      const f32 new_x = m->first ? 12.0f - t : 12.0f + t;
      EXPECT_EQ(v[0], new_x);
      // The refit point is at the height of the box's top, 20 + 6, while the correction of -0.5 is
      // applied to the position, giving 19.5.
      EXPECT_EQ(v[1], 26.0f);
      EXPECT_EQ(s.get(0x04), refit_answer == kNone ? 10.0f : new_x);
      EXPECT_EQ(s.get(0x08), refit_answer == kNone ? 20.0f : 19.5f);
      EXPECT_EQ(s.cpu().regs.gpr[1], kStackTop);
    }
  }
}

TEST(Sub21Corner, CeilingCornerWithoutWallStops) {
  for (const Member* m : {&kFirst, &kSecond}) {
    SCOPED_TRACE(m->name);
    Scene s;
    s.f.stub(m->segment_query, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    s.cpu().regs.gpr[3] = kRecord;
    const auto log = s.f.call(m->ceiling_corner);
    // The single call is the wall query, so the refit is not even tried.
    EXPECT_EQ(s.f.calls().size(), 1u);
    for (const auto& e : log) EXPECT_FALSE(e.addr >= kRecord && e.addr < kRecord + 0x19C);
  }
}

// An absolute value would turn -0 into +0 and so flip the sign expected in q.x. Negating only when
// the value is below zero keeps it, because -0 does not compare less than zero.
TEST(Sub21Corner, HalfWidthKeepsNegativeZeroAndNaN) {
  // position x 0 and a floor normal y of 1 make the sign of t show in q.x:
  // q.x = -(1 * t - v.x) is +0 for t = -0 and -0 for t = +0.
  struct Case {
    const char* name;
    f32 sx;
    u32 qx_bits;
  };
  const Case cases[] = {
      {"-0.0 stays -0.0", -0.0f, 0x00000000},
      {"+0.0", 0.0f, 0x80000000},
      {"NaN stays NaN", std::numeric_limits<f32>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.f.set_f32(kRecord + 0x04, 0.0f);
    s.f.set_f32(kRecord + 0xB4, c.sx);
    s.f.set_f32(kRecord + 0x154, 0.0f);
    s.f.set_f32(kRecord + 0x158, 1.0f);
    // An answer other than -1 selects the chain branch, whose wall query receives q.x. The zero
    // from that query then ends the routine early.
    s.f.stub(at::mpLib_8004E398_LeftWall, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    s.f.stub(at::mpCheckLeftWall, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    s.cpu().regs.gpr[3] = kRecord;
    s.cpu().regs.gpr[4] = kWall;
    s.cpu().regs.gpr[5] = 0;
    s.f.call(at::mpColl_80043C6C);
    const f32 qx = f32(s.f.calls_to(at::mpCheckLeftWall).at(0).farg(1));
    if (std::isnan(c.sx)) {
      EXPECT_TRUE(std::isnan(qx));
    } else {
      // The two zeros compare equal as floats, so only their bits can tell them apart.
      EXPECT_EQ(std::bit_cast<u32>(qx), c.qx_bits);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
