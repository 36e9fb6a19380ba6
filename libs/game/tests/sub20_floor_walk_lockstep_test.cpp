// The floor walk in lockstep with its guest code, in both floating-point
// modes: forward and backward along the chain, near and far joins, walls
// within and beyond the allowance, ceilings, chain ends, a zero and a NaN
// distance, and outputs left out.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sub12_bench.h"

// Runs the floor walk over a table of scenes through sub12::check_both_modes, which gets a
// function that makes a bench and one that fills it. The cases hold inputs only, with no expected
// end points. set_scene writes the whole stage, the constants, the outputs' fill and the argument
// registers, so no case leans on an earlier one. The floor query's answer travels through guest
// memory, where set_scene puts it and the callee installed by make_bench picks it up.
const korv::testing::GuestCode& guest_code_sub20_lock();

namespace korv::game::sub20_lock_tests {
namespace {

constexpr u32 mpLib_80056C54 = 0x80056C54, mpLib_8004DD90_Floor = 0x8004DD90, PSVECNormalize = 0x80342DB8;
constexpr u32 kHeader = 0x80650000, kLines = 0x80651000, kDescs = 0x80652000, kVtx = 0x80653000;
constexpr u32 kStart = 0x80680000, kOutLine = 0x80680010, kOutPoint = 0x80680020, kOutFlags = 0x80680030,
              kOutNormal = 0x80680040;
// The floor query's answer: the offset it writes and the line it returns.
constexpr u32 kFloorOffset = 0x80680100, kFloorFound = 0x80680104;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The six indices go out in this order as consecutive halfwords of the 16-byte descriptor, so
// reordering them changes the guest layout. A -1 means no neighbour. The kind and enable bits in
// flags live apart, in the second word of the line's entry at kLines.
struct Line {
  i16 start, end, chain_prev, chain_next, join_prev, join_next;
  u16 ext_flags;
  u32 flags;
};

// Lines 0 .. 2 chained from (0, 0) by steps of (3, 4) (each 5 long), v3 at
// (9, 12.5); line 5 (v5 (3.5, 4.5) to v6 (6, 8)) is the join after line 0 and
// before line 2 when enabled; line 3 joins it at a far vertex.
struct Scene {
  u32 line = 0;
  f32 x = 0, y = 0, z = 0.25f, distance = 7, allowance = 0;
  // Each entry replaces the line's whole flag word, so the enable bit 0x10000 has to be repeated
  // along with the kind.
  std::vector<std::pair<u32, u32>> flags{};  // line, flags
  f32 floor_offset = 0;
  u32 floor_found = 0;
  bool outputs = true;
  bool far_join = false;
};

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub20_lock(), std::vector<std::string_view>{"vantor/mp/mplib"});
  // make_bench takes no scene, so the answer is read from guest memory at call time rather than
  // captured here. The offset is copied as raw bits.
  b->callee(mpLib_8004DD90_Floor, 5, 0, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], rt::read32(c, kFloorOffset));
    c.regs.gpr[3] = rt::read32(c, kFloorFound);
  });
  b->callee(PSVECNormalize, 2, 0, sub12::effects::vec_normalize);
  return b;
}

void set_scene(sub12::Bench& b, const Scene& s) {
  b.w32(0x804D64B4, kHeader);
  b.w32(0x804D64BC, kLines);
  b.w32(0x804D64B8, kVtx);
  b.w32(kHeader + 0xC, 6);
  const f32 xy[][2] = {{0, 0}, {3, 4}, {6, 8}, {9, 12.5f}, {40, 40}, {3.5f, 4.5f}, {6, 8}};
  for (u32 v = 0; v < 7; ++v) {
    b.wf(kVtx + 24 * v + 8, xy[v][0]);
    b.wf(kVtx + 24 * v + 12, xy[v][1]);
  }
  std::vector<Line> lines{{0, 1, -1, 1, -1, 5, 0x0100, 0x10001},   {1, 2, 0, 2, -1, -1, 0x0101, 0x10001},
                          {2, 3, 1, -1, 5, -1, 0x0102, 0x10001},   {4, 4, -1, -1, -1, -1, 0x0103, 0x10001},
                          {4, 4, -1, -1, -1, -1, 0x0104, 0x10001}, {5, 6, -1, -1, -1, -1, 0x0105, 0x00001}};
  if (s.far_join) lines[0].join_next = 3, lines[2].join_prev = 3;
  // Overrides must be applied before the loop below copies the lines into guest memory.
  for (const auto& [line, flags] : s.flags) lines[line].flags = flags;
  for (u32 l = 0; l < lines.size(); ++l) {
    const Line& d = lines[l];
    const u32 at = kDescs + 16 * l;
    b.w32(kLines + 8 * l, at);
    b.w32(kLines + 8 * l + 4, d.flags);
    const i16 fields[] = {d.start, d.end, d.chain_prev, d.chain_next, d.join_prev, d.join_next};
    for (u32 k = 0; k < 6; ++k) b.w16(at + 2 * k, u16(fields[k]));
    b.w16(at + 0xE, d.ext_flags);
  }
  b.wf(0x804D8050, 0.0f);
  b.wd(0x804D8068, 0.5);
  b.wd(0x804D8070, 3.0);
  b.wd(0x804D8020, 4.0);
  b.wd(0x804D8030, 1e-5);
  b.wf(kFloorOffset, s.floor_offset);
  b.w32(kFloorFound, s.floor_found);
  b.vec(kStart, s.x, s.y, s.z);
  // Twenty words from kOutLine reach past the end of the normal, so an output left unwritten keeps
  // a recognisable pattern.
  for (u32 k = 0; k < 20; ++k) b.w32(kOutLine + 4 * k, 0xEEEEEEEE);
  b.w32(sub12::kLog, 0);
  auto& r = b.cpu().regs;
  const u32 gprs[] = {s.line, kStart, kOutLine, kOutPoint, kOutFlags, kOutNormal};
  // Leaving the outputs out zeroes r5 to r8, while the line in r3 and the start in r4 stay valid.
  for (u32 k = 0; k < 6; ++k) r.gpr[3 + k] = k >= 2 && !s.outputs ? 0 : gprs[k];
  b.f(1, s.distance);
  b.f(2, s.allowance);
}

TEST(FloorWalkLockstep, Walks) {
  struct Case {
    const char* name;
    Scene s;
  };
  const std::vector<Case> cases{
      {"forward onto the second floor, off the floor first", {.y = 0.3f, .floor_offset = -0.3f}},
      {"backward onto the second floor", {.line = 2, .x = 9, .y = 12.5f, .distance = -7}},
      {"backward through a near join", {.line = 2, .x = 9, .y = 12.5f, .distance = -9, .flags = {{5, 0x10001}}}},
      {"forward through a near join", {.flags = {{5, 0x10001}}}},
      {"a hidden join is passed by", {.flags = {{5, 0x50001}}}},
      {"a far join is passed by", {.flags = {{3, 0x10001}}, .far_join = true}},
      {"the chain ends first", {.distance = 100}},
      {"the backward chain ends on a wall", {.line = 1, .x = 4.5f, .y = 6, .distance = -30, .flags = {{0, 0x10004}}}},
      {"a ceiling stops it", {.distance = 12, .flags = {{1, 0x10002}}}},
      {"a wall beyond the allowance", {.distance = 12, .allowance = 4.5f, .flags = {{1, 0x10004}}}},
      {"a wall within it, then a floor", {.distance = 12, .allowance = 5, .flags = {{1, 0x10008}}}},
      {"ending part-way along a wall", {.distance = 7, .allowance = 5, .flags = {{1, 0x10008}}}},
      {"two walls add up", {.distance = 14, .allowance = 9, .flags = {{1, 0x10004}, {2, 0x10008}}}},
      {"a line without a kind", {.distance = 7, .flags = {{1, 0x10000}}}},
      {"exactly to a vertex", {.distance = 5}},
      {"a zero distance walks backward", {.line = 1, .x = 4.5f, .y = 6, .distance = 0}},
      {"a NaN distance", {.line = 1, .x = 4.5f, .y = 6, .distance = kNaN}},
      {"on the start vertex", {.line = 1, .x = 3, .y = 4, .distance = 0}},
      {"no outputs", {.distance = 12, .outputs = false}},
      {"no line", {.line = 0xFFFFFFFF}},
      {"a disabled start line", {.flags = {{0, 0x00001}}}},
      {"a hidden start line", {.flags = {{0, 0x50001}}}},
      {"no floor under the start", {.floor_found = 0xFFFFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, mpLib_80056C54, [&](sub12::Bench& b) { set_scene(b, c.s); });
  }
}

}  // namespace
}  // namespace korv::game::sub20_lock_tests
