#pragma once
// The bench of the object-collision lockstep tests whose callees are the
// logging stand-ins of sub21_lock_standin.inc: answer queues, the stand-ins'
// data blocks, and a check that expects the port to match the guest code.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub21_lock_surfaces();
const korv::testing::GuestCode& guest_code_sub21_lock_surface_callees();
const korv::testing::GuestCode& guest_code_sub21_lock_report();
const korv::testing::GuestCode& guest_code_sub22_lock_ceiling_edge();
const korv::testing::GuestCode& guest_code_sub21_lock_walls();
const korv::testing::GuestCode& guest_code_sub22_lock_walls();
const korv::testing::GuestCode& guest_code_sub22_lock_ceiling_walls();
const korv::testing::GuestCode& guest_code_sub21_lock_assert();

namespace korv::game::sub21_tests {

constexpr u32 kLockLog = 0x80510000;
constexpr u32 kLockRecord = 0x80400000;

constexpr u32 kNone = 0xFFFFFFFF;

// Stand-in ids of sub21_lock_surface_callees.s and sub21_lock_report.s.
enum : u32 {
  kCheckFloor = 1,
  kCheckFloorRemap,
  kCheckCeiling,
  kCheckCeilingRemap,
  kPrevNonLeftWall,
  kNextNonRightWall,
  kNextNonLeftWall,
  kPrevNonRightWall,
  kPrevNonFloor,
  kNextNonFloor,
  kPrevNonCeiling,
  kNextNonCeiling,
  kEnabled,
  kKind,
  kFloorQuery,
  kCeilingQuery,
  kFloorGetLeft,
  kFloorGetRight,
  kCeilingGetLeft,
  kCeilingGetRight,
  kFilterId,
  kReport,
  kIsFighter = 24,
  kPlayerIndex,
  kIsSubFighter,
  kItemKind,
  kAssert,
  kCheckLeftWall,
  kCheckLeftWallRemap,
  kCheckRightWall,
  kCheckRightWallRemap,
  kEdgeLeftWall,
  kEdgeRightWall,
  kLinesConnected,
  kLeftWallGetTop,
  kLeftWallGetBottom,
  kRightWallGetTop,
  kRightWallGetBottom,
  kLeftWallPoint,
  kRightWallPoint,
  kLineGetNormal,
  kLineGetFlags,
  kLineGetPrev,
  kLineGetNext,
  kLineGetV0Pos,
  kLineGetV1Pos,
  kFloorWallsRight,
  kFloorWallsLeft,
  kFloorWalkLeft,
  kFloorWalkRight,
  kCeilingCornerRight,
  kCeilingCornerLeft,
  kCeilingJoinedLeft,
  kCeilingJoinedRight,
};

inline u32 f32_bits(f32 v) { return std::bit_cast<u32>(v); }

constexpr u32 kLogStart = kLockLog + 0x200;
constexpr u32 kEntry = 0x70;

// The stand-in log starts at kLogStart; every queue starts empty on a page
// of zeros.
inline void reset_standins(rt::Cpu& cpu) {
  rt::write32(cpu, kLockLog, kLogStart);
  for (u32 id = 0; id < 64; ++id) rt::write32(cpu, kLockLog + 0x40 + 4 * id, 0x80518000);
}

// The answers the stand-in of id gives, in call order.
inline void answers(rt::Cpu& cpu, u32 id, const std::vector<u32>& values) {
  const u32 at = 0x80512000 + 0x100 * id;
  rt::write32(cpu, kLockLog + 0x40 + 4 * id, at);
  u32 i = 0;
  for (const u32 v : values) rt::write32(cpu, at + 4 * i++, v);
}

// The words the stand-in of id writes through its pointer arguments.
inline void block(rt::Cpu& cpu, u32 id, std::initializer_list<u32> words) {
  u32 i = 0;
  for (const u32 w : words) rt::write32(cpu, 0x80511000 + 0x40 * id + 4 * i++, w);
}

// One lockstep call of addr, expected to match bit for bit.
inline void expect_clean(game::testing::LockstepBench& b, u32 addr) {
  const auto r = b.check(addr);
  EXPECT_GT(r.checks, 0u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

// The functions of the surface benches and their stand-ins, with the ports
// of vantor/mp/mpcoll.
inline void load_surface_bench(game::testing::LockstepBench& b) {
  b.load(guest_code_sub21_lock_surfaces());
  b.load(guest_code_sub21_lock_surface_callees());
  b.load(guest_code_sub21_lock_report());
  b.load(guest_code_sub22_lock_ceiling_edge());
  b.load(guest_code_sub21_lock_walls());
  b.load(guest_code_sub22_lock_walls());
  b.load(guest_code_sub22_lock_ceiling_walls());
  b.load(guest_code_sub21_lock_assert());
  b.register_unit("vantor/mp/mpcoll");
  reset_standins(b.cpu());
}

// A record in mid-step: the previous and current boxes differ in every point,
// and the sums round.
inline void set_surface_record(rt::Cpu& cpu, bool stage_moved) {
  const u32 c = kLockRecord;
  constexpr u32 kSkip = 0x0A;
  rt::write32(cpu, c + 0x04, f32_bits(12.3f));
  rt::write32(cpu, c + 0x08, f32_bits(45.6f));
  rt::write32(cpu, c + 0x10, f32_bits(12.0f));
  rt::write32(cpu, c + 0x14, f32_bits(47.9f));
  rt::write32(cpu, c + 0x38, 5);
  rt::write32(cpu, 0x804D64AC, stage_moved ? 6 : 5);
  rt::write32(cpu, c + 0x3C, kSkip);
  rt::write32(cpu, c + 0x48, 2);
  rt::write32(cpu, c + 0x4C, kNone);
  const f32 cur[8] = {0.01f, 9.7f, 0.05f, 0.3f, 4.1f, 4.9f, -3.9f, 5.1f};
  const f32 prev[8] = {-0.02f, 9.1f, 0.07f, 0.1f, 4.3f, 4.7f, -4.1f, 4.6f};
  for (u32 i = 0; i < 8; ++i) {
    rt::write32(cpu, c + 0xA4 + 4 * i, f32_bits(cur[i]));
    rt::write32(cpu, c + 0xC4 + 4 * i, f32_bits(prev[i]));
  }
  rt::write32(cpu, c + 0x134, 0x00C00001);
  rt::write32(cpu, c + 0x14C, 0x77);
  rt::write32(cpu, c + 0x150, 0x00000004);
  rt::write32(cpu, c + 0x160, 0x21);
  rt::write32(cpu, c + 0x174, 0x22);
  rt::write32(cpu, c + 0x188, 0x78);
  rt::write32(cpu, c + 0x18C, 0x00000008);
}

// The answers of the wall queries of one detection call: probe t meets
// lines[t] (0 for none); the first three are the stamp-chosen ones; the
// probes listed in edge_probes (skipped with a tiny box) go to the edge query.
inline void wall_query_answers(rt::Cpu& cpu, u32 plain, u32 remap, u32 edge, const std::vector<u32>& lines,
                               const std::vector<u32>& edge_probes, bool stage_moved, bool tiny) {
  std::vector<u32> plain_q, remap_q, edge_q;
  for (u32 t = 0; t < lines.size(); ++t) {
    const bool edge_probe = std::find(edge_probes.begin(), edge_probes.end(), t) != edge_probes.end();
    if (edge_probe && tiny) continue;
    std::vector<u32>& q = edge_probe ? edge_q : (t < 3 && stage_moved ? remap_q : plain_q);
    q.push_back(lines[t] != 0 ? 0x100 + t : 0);  // any nonzero word is a hit
    q.push_back(lines[t]);
  }
  answers(cpu, plain, plain_q);
  answers(cpu, remap, remap_q);
  if (edge) answers(cpu, edge, edge_q);
}

// Stand-in entries logged so far.
inline u32 logged(rt::Cpu& cpu) { return (rt::read32(cpu, kLockLog) - kLogStart) / kEntry; }

}  // namespace korv::game::sub21_tests
