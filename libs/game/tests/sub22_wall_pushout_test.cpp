// The wall push-out resolvers on the port fixture: a wall below or above the
// box by its end alone, the three overlap probes, the candidate of a walked
// vertex on the box's two side edges, the strict tests against the best x,
// the committed contact, and the empty list (also with an infinite x).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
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
constexpr u32 mpColl_800491C8_RightWall = 0x800491C8;
constexpr u32 mpColl_80049EAC_LeftWall = 0x80049EAC;
constexpr u32 mpLineGetNext = 0x8004DB78;
constexpr u32 mpLineGetPrev = 0x8004DC04;
constexpr u32 mpLib_8004E398_LeftWall = 0x8004E398;
constexpr u32 mpLib_8004E684_RightWall = 0x8004E684;
constexpr u32 mpLeftWallGetTop = 0x80054584;
constexpr u32 mpLeftWallGetBottom = 0x800546E8;
constexpr u32 mpRightWallGetTop = 0x8005484C;
constexpr u32 mpRightWallGetBottom = 0x800549B0;
constexpr u32 mpLineGetV1Pos = 0x80054B14;
constexpr u32 mpLineGetV0Pos = 0x80054BC0;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpLineGetNormal = 0x80054DFC;
// The running best candidate lives in guest globals, not in the frame, so its line, flags and
// normal survive from one call to the next.
constexpr u32 kBestX = 0x804D6490;
constexpr u32 kBestLine = 0x804D6494;
constexpr u32 kBestFlags = 0x804D6498;
constexpr u32 kBestNormal = 0x80458858;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
constexpr u32 kFrame = kStackTop - 168;
constexpr u32 kWall = 0x50;
constexpr u32 kNone = 0xFFFFFFFF;

f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
void put(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

struct Point {
  f32 x, y;
};

// The right-wall member's stage: one listed wall, its two ends, the wall
// point resolver's answers per call, and the walked vertices.
struct Stage {
  Point top, bottom;
  std::vector<u32> resolver_lines;  // per call, kNone when off the chain
  std::vector<f32> push;            // per call
  u32 kind = 0;                     // of the listed line in the walks
  Point lower{0, 0}, upper{0, 0};   // its vertices
};

// Call set_up first, then stage, then run. order gets one entry per stubbed call, across the stubs
// of stage, so a case can check the exact sequence. A run on an empty list needs no stage.
struct PushOut {
  PortFixture f;
  std::vector<u32> order;
  u32 result = 0;

  void set_up(u32 fn, u32 count) {
    f.register_unit("vantor/mp/mpcoll");
    // Position plus offsets puts the box at bottom (10, 20), top (10, 28), right (13, 24) and left
    // (7, 24); the wall coordinates in the cases are to be read against these.
    f.set_f32(kRecord + 0x04, 10.0f);
    f.set_f32(kRecord + 0x08, 20.0f);
    f.set_f32(kRecord + 0xA4, 0.0f);  // top (0, 8)
    f.set_f32(kRecord + 0xA8, 8.0f);
    f.set_f32(kRecord + 0xAC, 0.0f);  // bottom (0, 0)
    f.set_f32(kRecord + 0xB0, 0.0f);
    f.set_f32(kRecord + 0xB4, 3.0f);  // right (3, 4)
    f.set_f32(kRecord + 0xB8, 4.0f);
    f.set_f32(kRecord + 0xBC, -3.0f);  // left (-3, 4)
    f.set_f32(kRecord + 0xC0, 4.0f);
    const bool right = fn == at::mpColl_800491C8_RightWall;
    // The wall is listed even when count is 0, so the count alone must keep the resolver from
    // using it.
    f.set_u32(right ? 0x80458810 : 0x80458834, kWall);
    f.set_u32(right ? 0x804D6488 : 0x804D648C, count);
    // Recognisable leftovers in the best candidate; they reach the results only when no new
    // candidate replaces them.
    f.set_u32(at::kBestLine, 0x99);
    f.set_u32(at::kBestFlags, 0x77);
    f.set_f32(at::kBestNormal, 0.5f);
  }
  void stage(const Stage& s) {
    const auto end = [this](u32 addr, Point p) {
      return [this, addr, p](rt::Cpu& cpu) {
        order.push_back(addr);
        put(cpu, cpu.regs.gpr[4], p.x);
        put(cpu, cpu.regs.gpr[4] + 4, p.y);
        put(cpu, cpu.regs.gpr[4] + 8, 0.0f);
      };
    };
    f.stub(at::mpRightWallGetTop, end(at::mpRightWallGetTop, s.top));
    f.stub(at::mpRightWallGetBottom, end(at::mpRightWallGetBottom, s.bottom));
    f.stub(at::mpLineGetV1Pos, end(at::mpLineGetV1Pos, s.lower));
    f.stub(at::mpLineGetV0Pos, end(at::mpLineGetV0Pos, s.upper));
    f.stub(at::mpLib_8004E684_RightWall, [this, s](rt::Cpu& cpu) {
      // The call being answered is already in the log, hence the - 1: the first call gets n = 0.
      const u32 n = u32(f.calls_to(at::mpLib_8004E684_RightWall).size()) - 1;
      order.push_back(at::mpLib_8004E684_RightWall);
      const u32 line = n < s.resolver_lines.size() ? s.resolver_lines[n] : kNone;
      if (line != kNone) {
        // The push pointer is null when a wall is resolved by one end alone; the distance is
        // written only if asked for.
        if (cpu.regs.gpr[5] != 0) put(cpu, cpu.regs.gpr[5], s.push.at(n));
        // The flags carry the call number, so 0x0201 in the record names the second call as the
        // winner.
        rt::write32(cpu, cpu.regs.gpr[6], 0x0200 + n);
        put(cpu, cpu.regs.gpr[7], 1.0f);
        put(cpu, cpu.regs.gpr[7] + 4, 0.0f);
        put(cpu, cpu.regs.gpr[7] + 8, 0.0f);
      }
      cpu.regs.gpr[3] = line;
    });
    f.stub(at::mpLineGetKind, [this, s](rt::Cpu& cpu) {
      order.push_back(at::mpLineGetKind);
      // Kind 0 stops a walk before it asks for a vertex; kind 4 in the last case lets it go on to
      // the vertex and the next line.
      cpu.regs.gpr[3] = s.kind;
    });
    f.stub(at::mpLineGetFlags, [this](rt::Cpu& cpu) {
      order.push_back(at::mpLineGetFlags);
      cpu.regs.gpr[3] = 0x0303;
    });
    f.stub(at::mpLineGetNormal, [this](rt::Cpu& cpu) {
      order.push_back(at::mpLineGetNormal);
      put(cpu, cpu.regs.gpr[4], 0.75f);
      put(cpu, cpu.regs.gpr[4] + 4, 0.25f);
      put(cpu, cpu.regs.gpr[4] + 8, 0.0f);
    });
    // Both steps end the chain at once, so each walk sees the listed wall only.
    for (const u32 step : {at::mpLineGetNext, at::mpLineGetPrev}) {
      f.stub(step, [this, step](rt::Cpu& cpu) {
        order.push_back(step);
        cpu.regs.gpr[3] = kNone;
      });
    }
  }
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kRecord;
    f.call(fn);
    result = f.cpu().regs.gpr[3];
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
};

TEST(Sub22WallPushOut, RightWallCases) {
  struct Case {
    const char* name;
    Stage stage;
    u32 result;
    f32 x;
    u32 line, flags;
    std::vector<u32> order;
  };
  namespace a = at;
  // The box spans y 20 to 28. A wall whose top end is at 15 lies below, and its bottom end is
  // never asked for. For an overlapping wall each push is added to x: of 11.5, 14 and 10.5 the
  // second call's 14 wins. In the last case vertex (13, 22) is level with -1.5 on the box edge
  // from (0, 0) to (-3, 4), giving 13 + 1.5 = 14.5; vertex (12, 27) gives only 12 + 0.75, so its
  // flags and normal are not fetched.
  const Case cases[] = {
      {"wall below the box: its top end",
       {{12, 15}, {12, 5}, {0x51}, {0}},
       1,
       12,
       0x51,
       0x0200,
       {a::mpRightWallGetTop, a::mpLib_8004E684_RightWall}},
      {"wall above the box: its bottom end",
       {{11, 40}, {11, 30}, {0x51}, {0}},
       1,
       11,
       0x51,
       0x0200,
       {a::mpRightWallGetTop, a::mpRightWallGetBottom, a::mpLib_8004E684_RightWall}},
      {"wall below, but not beyond the position",
       {{9, 15}, {9, 5}, {0x51}, {0}},
       0,
       10,
       0,
       0,
       {a::mpRightWallGetTop, a::mpLib_8004E684_RightWall}},
      {"wall below, off the chain",
       {{12, 15}, {12, 5}, {kNone}, {0}},
       0,
       10,
       0,
       0,
       {a::mpRightWallGetTop, a::mpLib_8004E684_RightWall}},
      {"overlap probes: the farthest wins",
       {{12, 30}, {12, 18}, {0x52, 0x53, 0x54}, {1.5f, 4.0f, 0.5f}},
       1,
       14,
       0x53,
       0x0201,
       {a::mpRightWallGetTop, a::mpRightWallGetBottom, a::mpLib_8004E684_RightWall, a::mpLib_8004E684_RightWall,
        a::mpLib_8004E684_RightWall, a::mpLineGetKind, a::mpLineGetKind}},
      {"a tie does not replace",
       {{12, 30}, {12, 18}, {0x52, 0x53}, {4.0f, 4.0f}},
       1,
       14,
       0x52,
       0x0200,
       {a::mpRightWallGetTop, a::mpRightWallGetBottom, a::mpLib_8004E684_RightWall, a::mpLib_8004E684_RightWall,
        a::mpLib_8004E684_RightWall, a::mpLineGetKind, a::mpLineGetKind}},
      {"walked vertices on the two edges",
       {{12, 30}, {12, 18}, {}, {}, 4, {13, 22}, {12, 27}},
       1,
       14.5f,
       kWall,
       0x0303,
       {a::mpRightWallGetTop, a::mpRightWallGetBottom, a::mpLib_8004E684_RightWall, a::mpLib_8004E684_RightWall,
        a::mpLib_8004E684_RightWall, a::mpLineGetKind, a::mpLineGetV1Pos, a::mpLineGetFlags, a::mpLineGetNormal,
        a::mpLineGetNext, a::mpLineGetKind, a::mpLineGetV0Pos, a::mpLineGetPrev}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh object per case, because the best candidate and the call log would carry over.
    PushOut p;
    p.set_up(at::mpColl_800491C8_RightWall, 1);
    p.stage(c.stage);
    p.run(at::mpColl_800491C8_RightWall);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.order, c.order);
    // Where nothing is committed, x stays at 10 and the contact's line and flags keep their zeros.
    // A candidate at 9 is found but dropped, since the best must exceed the current x.
    EXPECT_EQ(f32_at(p.f.cpu(), kRecord + 0x04), c.x);
    EXPECT_EQ(rt::read32(p.f.cpu(), kRecord + 0x174), c.line);
    EXPECT_EQ(rt::read32(p.f.cpu(), kRecord + 0x178), c.flags);
    EXPECT_EQ(rt::read32(p.f.cpu(), kRecord + 0x160), 0u);  // the other side untouched
    for (const auto& call : p.f.calls()) {
      if (call.target == at::mpLib_8004E684_RightWall) {
        EXPECT_EQ(call.arg(3), kWall);
        EXPECT_EQ(call.arg(4), kFrame + 0x4C);
        EXPECT_EQ(call.arg(6), kFrame + 0x58);
        EXPECT_EQ(call.arg(7), kFrame + 0x40);
      }
    }
    // The end alone uses no push distance; the overlap probes pass its local.
    const auto resolves = p.f.calls_to(at::mpLib_8004E684_RightWall);
    const bool overlap = resolves.size() == 3;
    for (const auto& call : resolves) EXPECT_EQ(call.arg(5), overlap ? kFrame + 0x3C : 0u);
    // Only the walked wall has its normal from mpLineGetNormal, (0.75, 0.25); the resolver's stub
    // would have left (1, 0).
    if (c.result == 1 && c.line == kWall) {
      EXPECT_EQ(f32_at(p.f.cpu(), kRecord + 0x17C), 0.75f);
      EXPECT_EQ(f32_at(p.f.cpu(), kRecord + 0x180), 0.25f);
    }
  }
}

TEST(Sub22WallPushOut, OverlapProbePoints) {
  PushOut p;
  p.set_up(at::mpColl_800491C8_RightWall, 1);
  std::vector<Point> probes;
  p.stage({{12, 30}, {12, 18}, {}, {}});
  // Set after stage, since stage installs its own resolver stub. This one keeps the point behind
  // r4 and finds nothing, so the three probes run and no candidate arises.
  p.f.stub(at::mpLib_8004E684_RightWall, [&](rt::Cpu& cpu) {
    probes.push_back({f32_at(cpu, cpu.regs.gpr[4]), f32_at(cpu, cpu.regs.gpr[4] + 4)});
    cpu.regs.gpr[3] = kNone;
  });
  p.run(at::mpColl_800491C8_RightWall);
  ASSERT_EQ(probes.size(), 3u);
  // Bottom point, left point, top point.
  EXPECT_EQ(probes[0].x, 10.0f);
  EXPECT_EQ(probes[0].y, 20.0f);
  EXPECT_EQ(probes[1].x, 7.0f);
  EXPECT_EQ(probes[1].y, 24.0f);
  EXPECT_EQ(probes[2].x, 10.0f);
  EXPECT_EQ(probes[2].y, 28.0f);
  EXPECT_EQ(p.result, 0u);
}

TEST(Sub22WallPushOut, EmptyList) {
  struct Case {
    const char* name;
    u32 fn;
    f32 x;
    u32 best_bits, result;
    u32 contact;
  };
  const f32 inf = std::numeric_limits<f32>::infinity();
  // The best x starts at the largest finite single with the sign that loses: 0xFF7FFFFF is the
  // lowest for the right wall, 0x7F7FFFFF the highest for the left. Against x = 10 it wins
  // nothing. Against -infinity the lowest finite value is still greater, so the strict test passes
  // and the leftover candidate is committed, with result 1.
  const Case cases[] = {
      {"right", at::mpColl_800491C8_RightWall, 10.0f, 0xFF7FFFFF, 0, 0x174},
      {"left", at::mpColl_80049EAC_LeftWall, 10.0f, 0x7F7FFFFF, 0, 0x160},
      {"right, x at -infinity", at::mpColl_800491C8_RightWall, -inf, 0xFF7FFFFF, 1, 0x174},
      {"left, x at +infinity", at::mpColl_80049EAC_LeftWall, inf, 0x7F7FFFFF, 1, 0x160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PushOut p;
    p.set_up(c.fn, 0);
    p.f.set_f32(kRecord + 0x04, c.x);
    p.run(c.fn);
    EXPECT_TRUE(p.f.calls().empty());
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(rt::read32(p.f.cpu(), at::kBestX), c.best_bits);
    // The old candidate's flags and normal reach the locals.
    EXPECT_EQ(rt::read32(p.f.cpu(), kFrame + 0x58), 0x77u);
    EXPECT_EQ(f32_at(p.f.cpu(), kFrame + 0x40), 0.5f);
    if (c.result == 1) {
      EXPECT_EQ(rt::read32(p.f.cpu(), kRecord + 0x04), c.best_bits);
      EXPECT_EQ(rt::read32(p.f.cpu(), kRecord + c.contact), 0x99u);
      EXPECT_EQ(rt::read32(p.f.cpu(), kRecord + c.contact + 4), 0x77u);
      EXPECT_EQ(f32_at(p.f.cpu(), kRecord + c.contact + 8), 0.5f);
    } else {
      // Without a commit the contact keeps its zero instead of the leftover 0x99.
      EXPECT_EQ(rt::read32(p.f.cpu(), kRecord + c.contact), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
