// Wall push-out of both sides, first stage and grounded, in lockstep against
// guest code written from their steps, in both floating-point modes, with
// logging stand-ins answering from scripted scenes: an empty list, a run wholly below or above the box, a run
// spanning it (the three points, a point without a wall line, a NaN
// distance), the corner under a ceiling (taken by one side's kind rule and
// not the other's), the walks over the run's vertices (lower and upper edge,
// a second vertex beyond the box, a NaN vertex), ties with the limit, and a
// position at either infinity moved with nothing found.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "ppc/fp_bits.h"
#include "sub21_lock_bench.h"

namespace korv::game::sub21_tests {
namespace {

constexpr u32 kWallKind = 0xF0F0;  // stands for 8 (left) or 4 (right) in a scene's kind answers

// One entry point under test, with the addresses of the callees it calls. Scenes are written once
// in the left side's ids, and run() uses these fields to send the same answers to whichever side
// is running.
struct SideIds {
  const char* name;
  u32 fn, get_top, get_bottom, point, first_neighbour, ceiling_walk, kind;
};
// The two first-stage entries mirror each other in their walks: where the left side takes the next
// line that is no left wall and the previous non-ceiling line, the right side takes the previous
// and the next.
constexpr SideIds kLeft{"left",         0x80046224,       kLeftWallGetTop, kLeftWallGetBottom,
                        kLeftWallPoint, kNextNonLeftWall, kPrevNonCeiling, 8};
constexpr SideIds kRight{"right",         0x800454A4,        kRightWallGetTop, kRightWallGetBottom,
                         kRightWallPoint, kPrevNonRightWall, kNextNonCeiling,  4};
// The grounded push-out: the same callees, no corner under a ceiling.
constexpr SideIds kGroundedLeft{"grounded left", 0x80049EAC,       kLeftWallGetTop, kLeftWallGetBottom,
                                kLeftWallPoint,  kNextNonLeftWall, kPrevNonCeiling, 8};
// The grounded entries repeat the callee ids and kind of their first-stage side and differ only in
// name and fn, so run() has to compare fn to tell the two stages apart.
constexpr SideIds kGroundedRight{"grounded right", 0x800491C8,        kRightWallGetTop, kRightWallGetBottom,
                                 kRightWallPoint,  kPrevNonRightWall, kNextNonCeiling,  4};

// A scene's answers: keyed by the left side's stand-in ids (mapped per side).
struct Scene {
  // The name goes into the failure trace, which also gives the side and the mode, because each
  // scene runs eight times.
  const char* name;
  // Line ids written to the side's candidate list, in this order; their number becomes the list's
  // count word.
  std::vector<u32> candidates;
  // Flat words per callee, used up in call order. An answer of several words takes that many
  // entries, so a second answer starts right after the last word of the first.
  std::map<u32, std::vector<u32>> queues;
  // Expected r3 of the two first-stage entries. The grounded runs skip this check and rest on the
  // lockstep comparison alone.
  u32 left_result, right_result;
  f32 px = 12.3f;  // position x
};

// Queues hold raw words, so floats go in as bit patterns; this also carries NaN and infinity
// through without a conversion.
u32 b(f32 v) { return f32_bits(v); }
// Six words: the line, the distance, the flags and the normal (-1, 0, 0). The flags differ from
// call to call within a scene, so a result shows which point it was taken from.
std::vector<u32> point_found(u32 line, f32 d, u32 flags) { return {line, b(d), flags, b(-1.0f), b(0.0f), b(0.0f)}; }
// A miss still fills six words. With fewer, the next point's answer in the same queue would be
// read from the wrong place.
std::vector<u32> point_none() { return {kNone, 0, 0, 0, 0, 0}; }
// Joins the answers of successive calls to one callee; three point answers make one queue of 18
// words.
std::vector<u32> cat(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Plays one scene on one entry point, once in each floating-point mode. The order matters: mode,
// fresh bench, record, candidate list, stale globals, queues, and only then the call.
void run(const SideIds& side, const Scene& s) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(fmt::format("{} mode {}: {}", side.name, int(mode), s.name));
    // A new bench for each mode, so that answers used up and memory written in the first pass
    // cannot reach the second.
    game::testing::LockstepBench bench;
    load_surface_bench(bench);
    rt::Cpu& cpu = bench.cpu();
    set_surface_record(cpu, false);
    // The scene's x goes in after the helper has set up the record, so it holds whatever the
    // helper stored there.
    rt::write32(cpu, kLockRecord + 0x04, b(s.px));
    const bool left = side.fn == kLeft.fn || side.fn == kGroundedLeft.fn;
    const bool first_stage = side.fn == kLeft.fn || side.fn == kRight.fn;
    // The two lists lie back to back: 0x80458810 + 0x24 = 0x80458834, and 0x24 more gives
    // 0x80458858, the best normal written below. A scene can therefore list at most nine
    // candidates before it runs into the next object.
    const u32 list = left ? 0x80458834 : 0x80458810;
    rt::write32(cpu, left ? 0x804D648C : 0x804D6488, u32(s.candidates.size()));
    for (u32 i = 0; i < s.candidates.size(); ++i) rt::write32(cpu, list + 4 * i, s.candidates[i]);
    // What an earlier run left in the best line, flags and normal.
    rt::write32(cpu, 0x804D6494, 0x99);
    rt::write32(cpu, 0x804D6498, 0x00000777);
    // The stale normal is (0.25, 0.5, 0.75), three different values that single precision holds
    // exactly, so a component left over from before can be told from its neighbours.
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, 0x80458858 + 4 * i, b(0.25f * f32(i + 1)));
    // Only ids that differ between the sides are listed; others, such as kKind and the line
    // getters, pass through unchanged. A scene that uses a further side-specific callee needs an
    // entry here, or the right side's answers would be queued under the left side's id.
    const std::map<u32, u32> ids = {{kLeftWallGetTop, side.get_top},
                                    {kLeftWallGetBottom, side.get_bottom},
                                    {kLeftWallPoint, side.point},
                                    {kNextNonLeftWall, side.first_neighbour},
                                    {kPrevNonCeiling, side.ceiling_walk}};
    for (const auto& [id, values] : s.queues) {
      // Works on a copy because the scene is shared by all sides and modes, while the kind
      // placeholder is replaced by 8 or 4 depending on the side.
      std::vector<u32> q = values;
      // The placeholder is replaced in the kind queue only. Literal kinds such as 0xA or 0x6 reach
      // both sides unchanged, which is how a corner scene can satisfy one side's rule and fail the
      // other's.
      if (id == kKind)
        for (u32& k : q)
          if (k == kWallKind) k = side.kind;
      const auto it = ids.find(id);
      answers(cpu, it == ids.end() ? id : it->second, q);
    }
    cpu.regs.gpr[3] = kLockRecord;
    expect_clean(bench, side.fn);
    if (first_stage) {
      EXPECT_EQ(cpu.regs.gpr[3], left ? s.left_result : s.right_result);
    }
  }
  // The mode is process-wide state, so it goes back to console semantics for whatever test runs
  // next.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// Sixteen scenes on four entry points in two modes, 128 runs in all. What differs between scenes
// is the candidates, the queued answers and, for the infinities, the position.
TEST(Sub21LockWallPushout, MatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  // A single kNone from the neighbour walk: the run has no adjoining line, so the corner steps
  // have nothing to work on.
  const std::vector<u32> no_corner = {kNone};
  // The box (record of the bench): position (12.3, 45.6); bottom 45.9, side
  // 50.5 (left 50.7), top 55.3 high; the top point at x 12.31.
  const std::vector<u32> spanning_top = {b(14.0f), b(58.0f), 0}, spanning_bottom = {b(14.0f), b(40.0f), 0};
  // The last two integers are the left and right results. With the position at x 12.3, a wall at x
  // 10 below the box moves only the left side and one at x 14 above it only the right. A limit of
  // exactly 12.3 moves neither. The spanning run goes from y 40 to y 58, past the box's bottom at
  // 45.9 and top at 55.3; a vertex at y 47 lies in the lower band, under the side height 50.5.
  const std::vector<Scene> scenes = {
      {"empty list", {}, {}, 0, 0},
      {"run below the box",
       {0x31},
       {{kLeftWallGetTop, {b(10.0f), b(40.0f), 0}}, {kLeftWallPoint, point_found(0x31, 0, 0x104)}},
       1,
       0},
      {"run below, no line at its top",
       {0x31},
       {{kLeftWallGetTop, {b(10.0f), b(40.0f), 0}}, {kLeftWallPoint, point_none()}},
       0,
       0},
      {"top end level with the bottom point: not below",
       {0x31},
       {{kLeftWallGetTop, {b(10.0f), b(45.9f), 0}},
        {kLeftWallGetBottom, {b(11.0f), b(60.0f), 0}},
        {kLeftWallPoint, point_found(0x32, 0, 0x108)}},
       1,
       0},
      {"run above the box",
       {0x31},
       {{kLeftWallGetTop, {b(16.0f), b(50.0f), 0}},
        {kLeftWallGetBottom, {b(14.0f), b(60.0f), 0}},
        {kLeftWallPoint, point_found(0x32, 0, 0x108)}},
       0,
       1},
      {"spanning: points and walks",
       {0x31},
       {{kLeftWallGetTop, spanning_top},
        {kLeftWallGetBottom, spanning_bottom},
        {kLeftWallPoint, cat({point_found(0x33, -1.5f, 0x111), point_none(), point_found(0x34, -2.0f, 0x112)})},
        {kNextNonLeftWall, no_corner},
        {kKind, {kWallKind, kWallKind}},
        {kLineGetV0Pos, {b(13.0f), b(47.0f), 0}},
        {kLineGetV1Pos, {b(13.5f), b(53.0f), 0}},
        {kLineGetPrev, {kNone}},
        {kLineGetNext, {kNone}},
        {kLineGetFlags, {0x41, 0x42}},
        {kLineGetNormal, {b(-0.6f), b(0.8f), 0, b(0.6f), b(0.8f), 0}}},
       1,
       1},
      {"spanning: NaN distance, vertex at the side's height",
       {0x31},
       {{kLeftWallGetTop, spanning_top},
        {kLeftWallGetBottom, spanning_bottom},
        {kLeftWallPoint, cat({point_found(0x33, nan, 0x111), point_found(0x35, 3.5f, 0x113), point_none()})},
        {kNextNonLeftWall, no_corner},
        {kKind, {kWallKind, kWallKind, kWallKind}},
        {kLineGetV0Pos, {b(13.0f), b(45.6f + 4.9f), 0, b(12.0f), b(44.0f), 0}},
        {kLineGetV1Pos, {b(13.0f), b(45.6f + 5.1f), 0, b(12.0f), b(44.0f), 0}},
        {kLineGetPrev, {0x36, kNone}},
        {kLineGetNext, {0x36, kNone}},
        {kLineGetFlags, {0x41, 0x42}},
        {kLineGetNormal, {b(-0.6f), b(0.8f), 0, b(0.6f), b(0.8f), 0}}},
       1,
       1},
      {"a vertex in the lower band gives the limit",
       {0x31},
       {{kLeftWallGetTop, spanning_top},
        {kLeftWallGetBottom, spanning_bottom},
        {kLeftWallPoint, cat({point_none(), point_none(), point_none()})},
        {kNextNonLeftWall, no_corner},
        {kKind, {kWallKind, 0x1}},
        {kLineGetV0Pos, {b(13.0f), b(47.0f), 0}},
        {kLineGetV1Pos, {b(13.0f), b(47.0f), 0}},
        {kLineGetPrev, {kNone}},
        {kLineGetNext, {kNone}},
        {kLineGetFlags, {0x43}},
        {kLineGetNormal, {b(-0.6f), b(0.8f), 0}}},
       1,
       1},
      {"walk stops at a line of another kind",
       {0x31},
       {{kLeftWallGetTop, spanning_top},
        {kLeftWallGetBottom, spanning_bottom},
        {kLeftWallPoint, cat({point_none(), point_none(), point_none()})},
        {kNextNonLeftWall, no_corner},
        {kKind, {0x1, kWallKind}},
        {kLineGetV0Pos, {b(30.0f), b(56.0f), 0}},
        {kLineGetV1Pos, {b(30.0f), b(56.0f), 0}},
        {kLineGetPrev, {kNone}},
        {kLineGetNext, {kNone}}},
       0,
       0},
      {"corner under a ceiling, kinds 2|8 then 2|8",
       {0x31},
       {{kLeftWallGetTop, cat({spanning_top, {b(4.0f), b(50.0f), 0}})},
        {kLeftWallGetBottom, spanning_bottom},
        {kLeftWallPoint, cat({point_none(), point_none(), point_none()})},
        {kNextNonLeftWall, {0x40}},
        {kEnabled, {1, 1}},
        {kKind, {0xA, 0xA, 0x1, 0x1}},
        {kPrevNonCeiling, {0x41}},
        {kLineGetNormal, {b(-0.6f), b(0.8f), 0}},
        {kLineGetFlags, {0x51}}},
       1,
       0},
      {"corner under a ceiling, kinds 2|8 then 2|4",
       {0x31},
       {{kLeftWallGetTop, cat({spanning_top, {b(22.0f), b(50.0f), 0}})},
        {kLeftWallGetBottom, spanning_bottom},
        {kLeftWallPoint, cat({point_none(), point_none(), point_none()})},
        {kNextNonLeftWall, {0x40}},
        {kEnabled, {1, 1}},
        {kKind, {0xA, 0x6, 0x1, 0x1}},
        {kPrevNonCeiling, {0x41}},
        {kLineGetNormal, {b(0.6f), b(0.8f), 0}},
        {kLineGetFlags, {0x51}}},
       0,
       1},
      {"corner: ceiling line disabled",
       {0x31},
       {{kLeftWallGetTop, cat({spanning_top, {b(14.0f), b(50.0f), 0}})},
        {kLeftWallGetBottom, spanning_bottom},
        {kLeftWallPoint, cat({point_none(), point_none(), point_none()})},
        {kNextNonLeftWall, {0x40}},
        {kEnabled, {0}},
        {kKind, {0x1, 0x1}}},
       0,
       0},
      {"NaN vertex: no band, the walk goes on",
       {0x31},
       {{kLeftWallGetTop, spanning_top},
        {kLeftWallGetBottom, spanning_bottom},
        {kLeftWallPoint, cat({point_none(), point_none(), point_none()})},
        {kNextNonLeftWall, no_corner},
        {kKind, {kWallKind, kWallKind, 0x1}},
        {kLineGetV0Pos, {b(13.0f), b(nan), 0, b(13.0f), b(47.0f), 0}},
        {kLineGetV1Pos, {b(13.0f), b(nan), 0, b(13.0f), b(47.0f), 0}},
        {kLineGetPrev, {0x36}},
        {kLineGetNext, {0x36}},
        {kLineGetFlags, {0x44}},
        {kLineGetNormal, {b(-0.6f), b(0.8f), 0}}},
       1,
       1},
      {"position +infinity: the left side moves with nothing found", {}, {}, 1, 0, inf},
      {"position -infinity: the right side moves with nothing found", {}, {}, 0, 1, -inf},
      {"equal limits: the first stays; position on the limit",
       {0x31, 0x32},
       {{kLeftWallGetTop, {b(12.3f), b(40.0f), 0, b(12.3f), b(41.0f), 0}},
        {kLeftWallPoint, cat({point_found(0x31, 0, 0x104), point_found(0x32, 0, 0x108)})}},
       0,
       0},
  };
  // The first-stage entries run before the grounded ones, so a fault in a shared rule shows first
  // where the result register is checked too.
  for (const SideIds* side : {&kLeft, &kRight, &kGroundedLeft, &kGroundedRight})
    for (const Scene& s : scenes) run(*side, s);
}

}  // namespace
}  // namespace korv::game::sub21_tests
