#include "sub19_walls_lockstep.h"

#include <bit>
#include <cmath>
#include <random>

#include "rt/access.h"
#include "sub12_bench.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 kVtx = 0x80610000, kLines = 0x80620000, kLineDescs = 0x80602000, kJoints = 0x80630000,
              kJointDescs = 0x80603000, kOut = 0x80680000, kMarks = 0x80690000;
constexpr u32 didCheckBounding = 0x804D64B0, groundCollVtx = 0x804D64B8, groundCollLine = 0x804D64BC,
              groundCollJoint = 0x804D64C0, jointListStart = 0x804D64C4;
constexpr u32 mpLineIntersection = 0x8004E97C, mpLineIntersectionV = 0x80050068, mpCheckedBounding = 0x800588C8,
              mpBoundingCheck2 = 0x80058970, mpUncheckBounding = 0x80058AA0, PSVECNormalize = 0x80342DB8;

f32 single(rt::Cpu& c, u32 n) { return f32(c.regs.fpr[n].ps0); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// A crossing for about three of four lines (by a hash of the line's first x
// and of the segment's start y), at a point mixed from the arguments.
void intersection(rt::Cpu& c, u32 start_y, u32 end_x, u32 end_y) {
  log_return(c);
  // The product's top two bits are zero for about a quarter of the keys, and those miss. A key of
  // 0, from a line x and a start y both +0, is one of them. A miss leaves both output words as
  // they were.
  const u32 key = std::bit_cast<u32>(single(c, 1)) ^ (std::bit_cast<u32>(single(c, start_y)) >> 7);
  if ((key * 0x9E3779B1u) >> 30 == 0) {
    c.regs.gpr[3] = 0;
    return;
  }
  // Both stores come before the result, because r3 is the x pointer until the 1 replaces it. A
  // line x of 4 and an end x of 8 give 1 + 6 + 0.1 = 7.1.
  put(c, c.regs.gpr[3], f32(0.25 * c.regs.fpr[1].ps0 + 0.75 * c.regs.fpr[end_x].ps0 + 0.1));
  put(c, c.regs.gpr[4], f32(0.5 * c.regs.fpr[2].ps0 + 0.5 * c.regs.fpr[end_y].ps0 - 0.0625 * c.regs.fpr[start_y].ps0));
  c.regs.gpr[3] = 1;
}

}  // namespace

void log_return(rt::Cpu& c) {
  // With a count of 2 the address goes to offset 12 and the count becomes 3. The count must have
  // been zeroed first, as placing a stage does.
  const u32 n = rt::read32(c, kReturnLog);
  rt::write32(c, kReturnLog + 4 + 4 * n, c.regs.lr);
  rt::write32(c, kReturnLog, n + 1);
}

// Every draw comes from one generator, so adding, dropping or moving a draw changes what the later
// ones give for the same seed.
WallStage generate_wall_stage(u32 seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](u32 n) { return u32(rng() % n); };
  // Runs from -6 to 6.4375 in steps of 1/16, which singles hold exactly, so the offsets of 0.25
  // and 0.125 below stay exact too.
  const auto coord = [&] { return f32(i32(pick(25)) - 12) * 0.5f + f32(pick(8)) * 0.0625f; };
  WallStage s;
  for (u32 v = 0; v < 16; ++v) s.vertices.emplace_back(coord(), coord());
  s.vertices[3].first = s.vertices[2].first;               // a vertical wall
  s.vertices[5].first = s.vertices[4].first + 0.25f;       // at the bound
  s.vertices[7].first = s.vertices[6].first - 0.125f;      // inside it
  if (seed % 7 == 0) s.vertices[9].first = std::nanf("");  // a NaN vertex
  const u32 kinds[] = {0x10004, 0x10008, 0x1000C, 0x10084, 0x10088, 0x00004, 0x00008, 0x10001, 0x10002};
  for (u32 l = 0; l < 12; ++l) {
    const u16 v0 = l < 3 ? u16(2 + 2 * l) : u16(pick(16));
    const u16 v1 = l < 3 ? u16(3 + 2 * l) : u16(pick(16));
    s.lines.push_back({v0, v1, u16(rng()), l < 6 ? (pick(2) ? 0x10004u : 0x10008u) : kinds[pick(9)]});
  }
  for (u32 j = 0; j < 3; ++j) {
    WallStage::Joint joint{};
    for (u32 r = 2; r < 5; ++r) {
      const i16 count = i16(i32(pick(5)) - 1);
      const i16 first = i16(pick(12 - (count > 0 ? count : 1) + 1));
      joint.ranges[r] = pick(2) ? std::pair<i16, i16>{0, 6} : std::pair<i16, i16>{first, count};
    }
    joint.ranges[0] = {i16(pick(12)), i16(pick(3))};  // never walked by the wall queries
    joint.flags = pick(6) == 0 ? 0x11000 : 0x10000;
    joint.marked_by_check = pick(5) == 0;
    s.joints.push_back(joint);
  }
  s.list = {0, 1, 2};
  std::shuffle(s.list.begin(), s.list.end(), rng);
  if (pick(4) == 0) s.list.pop_back();
  for (f32& v : s.segment) v = coord();
  if (pick(5) == 0) s.segment[2] = s.segment[0];
  for (bool& o : s.outputs) o = pick(5) != 0;
  const u32 joints[] = {0xFFFFFFFF, 0xFFFFFFFF, 0, 1, 2};
  s.skip_joint = joints[pick(5)];
  s.only_joint = joints[pick(5)];
  s.checked = pick(4) == 0;
  return s;
}

// The wall sits in both the right and the left range, so one stage serves either query and `flags`
// decides its kind. The segment stays zero for the caller to fill in.
WallStage one_wall_stage(f32 ax, f32 bx, u32 flags) {
  WallStage s;
  s.vertices = {{ax, 10}, {bx, -10}};
  s.lines = {{0, 1, 0x1234, flags}};
  WallStage::Joint joint{};
  joint.ranges[2] = {0, 1};
  joint.ranges[3] = {0, 1};
  joint.flags = 0x10000;
  joint.marked_by_check = false;
  s.joints = {joint};
  s.list = {0};
  return s;
}

void place_wall_stage(sub12::Bench& b, const WallStage& s) {
  b.wf(0x804D8018, 3.0e4f);  // the starting best distance
  b.wd(0x804D8030, 0.25);    // the vertical bound
  b.wf(0x804D8050, 0.0f);
  b.wf(0x804D807C, 1.0f);
  b.wf(0x804D8080, -1.0f);
  b.w32(groundCollVtx, kVtx);
  b.w32(groundCollLine, kLines);
  b.w32(groundCollJoint, kJoints);
  for (u32 v = 0; v < s.vertices.size(); ++v) {
    b.wf(kVtx + 24 * v + 8, s.vertices[v].first);
    b.wf(kVtx + 24 * v + 12, s.vertices[v].second);
  }
  for (u32 l = 0; l < s.lines.size(); ++l) {
    const u32 d = kLineDescs + 16 * l;
    b.w16(d + 0, s.lines[l].vtx0);
    b.w16(d + 2, s.lines[l].vtx1);
    b.w16(d + 14, s.lines[l].attributes);
    b.w32(kLines + 8 * l, d);
    b.w32(kLines + 8 * l + 4, s.lines[l].flags);
  }
  for (u32 j = 0; j < s.joints.size(); ++j) {
    const u32 at = kJoints + 52 * j, d = kJointDescs + 40 * j;
    for (u32 r = 0; r < 5; ++r) {
      b.w16(d + 4 * r, u16(s.joints[j].ranges[r].first));
      b.w16(d + 4 * r + 2, u16(s.joints[j].ranges[r].second));
    }
    b.w32(at + 0, 0);
    b.w32(at + 4, d);
    b.w32(at + 8, s.joints[j].flags);
    b.w32(kMarks + 4 * j, s.joints[j].marked_by_check);
  }
  // Runs after the loop above has zeroed every link, so the last listed joint ends the list. A
  // list of 2, 0, 1 links joint 2 to 0 and 0 to 1.
  for (u32 k = 0; k + 1 < s.list.size(); ++k) b.w32(kJoints + 52 * s.list[k], kJoints + 52 * s.list[k + 1]);
  b.w32(jointListStart, s.list.empty() ? 0 : kJoints + 52 * s.list.front());
  b.w32(didCheckBounding, s.checked);
  b.w32(kReturnLog, 0);

  const u32 joints = u32(s.joints.size());
  b.callee(mpCheckedBounding, 0, 0, [](rt::Cpu& c) {
    log_return(c);
    c.regs.gpr[3] = rt::read32(c, didCheckBounding);
  });
  b.callee(mpBoundingCheck2, 0, 4, [joints](rt::Cpu& c) {
    log_return(c);
    // Goes by index, so it also marks joints that are not in the list, and it leaves marks already
    // set in place.
    for (u32 j = 0; j < joints; ++j)
      if (rt::read32(c, kMarks + 4 * j))
        rt::write32(c, kJoints + 52 * j + 8, rt::read32(c, kJoints + 52 * j + 8) | 0x1000);
    rt::write32(c, didCheckBounding, 1);
  });
  b.callee(mpUncheckBounding, 0, 0, [](rt::Cpu& c) {
    log_return(c);
    // Follows the guest's own list, so a joint left out of it keeps its mark.
    for (u32 j = rt::read32(c, jointListStart); j != 0; j = rt::read32(c, j))
      rt::write32(c, j + 8, rt::read32(c, j + 8) & ~0x1000u);
    rt::write32(c, didCheckBounding, 0);
  });
  // The segment's registers differ between the two: the general form passes the line as four
  // floats, the vertical one as x and two y values, which moves the segment down by one register.
  b.callee(mpLineIntersection, 2, 8, [](rt::Cpu& c) { intersection(c, 6, 7, 8); });
  b.callee(mpLineIntersectionV, 2, 7, [](rt::Cpu& c) { intersection(c, 5, 6, 7); });
  b.callee(PSVECNormalize, 2, 0, [](rt::Cpu& c) {
    log_return(c);
    const u32 v = c.regs.gpr[3], o = c.regs.gpr[4];
    // All three words are read before the first store, so the output may be the input vector. The
    // divisor is at least 1 for finite input: (3, 4, 0) is divided by 8 and gives (0.375, 0.5, 0).
    const f32 x = get(c, v), y = get(c, v + 4), z = get(c, v + 8);
    const f32 n = std::fabs(x) + std::fabs(y) + 1.0f;
    put(c, o, x / n);
    put(c, o + 4, y / n);
    put(c, o + 8, z / n);
  });

  auto& r = b.cpu().regs;
  for (u32 k = 0; k < 4; ++k) {
    // An output left out is passed as a null pointer. The slots are filled with a pattern either
    // way, so a word the query did not write stays recognisable.
    r.gpr[3 + k] = s.outputs[k] ? kOut + 0x20 * k : 0;
    for (u32 w = 0; w < 3; ++w) b.w32(kOut + 0x20 * k + 4 * w, 0xEEEEEEEE);
  }
  r.gpr[7] = s.skip_joint;
  r.gpr[8] = s.only_joint;
  for (u32 k = 0; k < 4; ++k) b.f(1 + k, s.segment[k]);
}

}  // namespace korv::game::sub19_tests
