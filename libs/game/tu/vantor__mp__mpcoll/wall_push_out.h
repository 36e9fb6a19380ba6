/*
 * Turns the wall candidates left by wall_detection into one new x for the object. wall_push_out
 * goes through the side's list and sorts each line by height: a wall wholly below or above the box
 * gives the x of its near end, any other goes to spanning_limits. Both paths offer limits to
 * better and keep the winner with record_limit in shared guest globals. After the loop the
 * position is moved if it lies beyond the winning limit, and the wall's line, flags and normal are
 * written to the contact. Detection for the same side must therefore have run first.
 */
#pragma once
// Wall push-out, in its first-stage and second-stage forms.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"
#include "game/tu/vantor__mp__mpcoll/wall_detection.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// One side of the wall push-out. The second-stage form has its own frame,
// no ceiling corner, and edge slopes from the side point's x alone.
struct PushSide {
  bool left_wall;
  u32 frame;
  u32 best_start;  // the largest single, signed away from every limit
  u32 list;
  u32 count;
  u32 get_top;
  u32 get_bottom;
  u32 point_query;
  u32 side;        // ECB side point
  u32 beyond_run;  // the line past the wall run
  // Steps from the ceiling line found by beyond_run back towards the wall. Both are zero in the
  // second stage, which does not call them.
  u32 back_from_ceiling;
  u32 kind;  // the wall's kind
  // A walk reads the vertex of the present line first and then steps, so the down pair and the up
  // pair together cover both ends of the starting line.
  u32 down_step, down_vertex, up_step, up_vertex;
  u32 contact;
  bool second_stage;
  u32 point, dist, flags, normal;  // frame locals
};

// The locals lie lower than in the first stage: normal at 0x40, point at 0x4C, flags at 0x58. The
// zero entries are the two line steps of the ceiling corner, which this form skips.
constexpr PushSide kSecondPushRight{false,
                                    168,
                                    0xFF7FFFFF,
                                    kWallLists,
                                    at::mpColl_804D6488,
                                    at::mpRightWallGetTop,
                                    at::mpRightWallGetBottom,
                                    at::mpLib_8004E684_RightWall,
                                    pt::left,
                                    0,
                                    0,
                                    coll_line::kindRightWall,
                                    at::mpLineGetNext,
                                    at::mpLineGetV1Pos,
                                    at::mpLineGetPrev,
                                    at::mpLineGetV0Pos,
                                    cd::right_wall,
                                    true,
                                    0x4C,
                                    0x3C,
                                    0x58,
                                    0x40};

// Differs from kPushLeft in its frame and in leaving out the corner step; it works on the same
// list and writes to the same contact.
constexpr PushSide kSecondPushLeft{true,
                                   168,
                                   0x7F7FFFFF,
                                   kWallLists + 0x24,
                                   at::mpColl_804D648C,
                                   at::mpLeftWallGetTop,
                                   at::mpLeftWallGetBottom,
                                   at::mpLib_8004E398_LeftWall,
                                   pt::right,
                                   0,
                                   0,
                                   coll_line::kindLeftWall,
                                   at::mpLineGetPrev,
                                   at::mpLineGetV0Pos,
                                   at::mpLineGetNext,
                                   at::mpLineGetV1Pos,
                                   cd::left_wall,
                                   true,
                                   0x4C,
                                   0x3C,
                                   0x58,
                                   0x40};

constexpr u32 kBestNormal = kWallLists + 0x48;

// The comparison is strict, so of two equal limits the earlier one keeps its line and normal. On
// the left side with a best of 12, a limit of 10 wins and a second limit of 10 changes nothing.
template <const PushSide& P>
bool better(Cpu& cpu, f64 value) {
  const f64 best = f32_at(cpu, at::mpColl_804D6490_max_x);
  return P.left_wall ? fcmp_less(cpu.regs, value, best) : fcmp_greater(cpu.regs, value, best);
}

// The limits of one candidate wall line whose run spans the box's height.
template <const PushSide& P>
void spanning_limits(Cpu& cpu, u32 c, u32 line, u32 sp) {
  const u32 point = sp + P.point, dist = sp + P.dist, flags = sp + P.flags, normal = sp + P.normal;
  // Fixed offsets that fit the first-stage frame, where they end at dist, 0x68. In the second
  // stage they would overlap point and flags, but the corner step that writes them does not run
  // there.
  const u32 corner_normal = sp + 0x50, corner_top = sp + 0x5C;
  const auto px = [&] { return f32_at(cpu, c + cd::position); };
  const auto py = [&] { return f32_at(cpu, c + cd::position + 4); };
  const auto ecb = [&](u32 p, u32 axis) { return f32_at(cpu, c + cd::ecb + p + axis); };
  // The point query's first site is the run ends' (end_limit), the next three the probes'.
  u32 probe_site = 1;
  // The top point must come last: the corner step below reads point as this loop leaves it.
  for (const u32 p : {pt::bottom, P.side, pt::top}) {
    store_f32(cpu, point, ppc::fadds(px(), ecb(p, pt::x)));
    store_f32(cpu, point + 4, ppc::fadds(py(), ecb(p, pt::y)));
    const u32 r = call_at_site(cpu, P.point_query, probe_site++, {line, point, dist, flags, normal});
    if (r == kNone) continue;
    // dist is an offset for the whole object here, so position x 5 with dist -2 gives a limit of
    // 3.
    const f64 limit = ppc::fadds(px(), f32_at(cpu, dist));
    if (better<P>(cpu, limit)) record_limit(cpu, limit, r, rt::read32(cpu, flags), normal);
  }
  // kNone stands in for the second stage, whose beyond_run is zero and must not be called.
  const u32 n = P.second_stage ? kNone : call_at(cpu, P.beyond_run, {line});
  if (n != kNone && call_args<kBody, at::mpLib_80054ED8, 0>(cpu, n) != 0 &&
      (call_args<kBody, at::mpLineGetKind, 0>(cpu, n) & coll_line::kindCeiling) != 0) {
    call_at_site(cpu, P.get_top, 1, {line, corner_top});
    // The corner matters when the box's top point is higher than the top of the wall run, where
    // the plain wall no longer covers it.
    if (fcmp_greater(cpu.regs, f32_at(cpu, point + 4), f32_at(cpu, corner_top + 4))) {
      const u32 p = call_at(cpu, P.back_from_ceiling, {n});
      // The left side tests the ceiling line again, the right side the line back from it.
      const u32 tested = P.left_wall ? n : p;
      if (p != kNone && call_args<kBody, at::mpLib_80054ED8, 1>(cpu, tested) != 0 &&
          (call_args<kBody, at::mpLineGetKind, 1>(cpu, tested) & P.kind) != 0) {
        call_args<kBody, at::mpLineGetNormal, 0>(cpu, p, corner_normal);
        const f64 nx = f32_at(cpu, corner_normal), ny = f32_at(cpu, corner_normal + 4);
        const f64 wx = f32_at(cpu, corner_top), wy = f32_at(cpu, corner_top + 4);
        // Height of the box's top point above the wall's top vertex. Following line p by that
        // height gives xw, the x of the surface beside the top point.
        const f64 rise = ppc::fsubs(f32_at(cpu, point + 4), wy);
        f64 offset;
        if (P.left_wall) {
          // With normal (-0.6, -0.8) and rise 3 the surface shifts by -0.8 * (3 / 0.6) = -4. For a
          // vertex at x 20 and a top point at x 18, xw is 16 and the offset 16 - 18 - 0.5 = -2.5,
          // which leaves half a unit of room.
          const f64 xw = ppc::fmadds(ny, ppc::fdivs(rise, ppc::fneg(nx)), wx);
          offset = ppc::fsubs(ppc::fsubs(xw, f32_at(cpu, point)), 0.5);
        } else {
          // The same line equation with the signs placed differently; the half unit is added,
          // since this side pushes towards larger x.
          const f64 xw = ppc::fmadds(ppc::fneg(ny), ppc::fdivs(rise, nx), wx);
          offset = ppc::fadds(0.5, ppc::fsubs(xw, f32_at(cpu, point)));
        }
        store_f32(cpu, dist, offset);
        const f64 limit = ppc::fadds(px(), f32_at(cpu, dist));
        if (better<P>(cpu, limit)) {
          const u32 f = call_args<kBody, at::mpLineGetFlags, 0>(cpu, p);
          record_limit(cpu, limit, p, f, corner_normal);
        }
      }
    }
  }
  const f64 tx = ecb(pt::top, pt::x), ty = ecb(pt::top, pt::y);
  const f64 bx = ecb(pt::bottom, pt::x), by = ecb(pt::bottom, pt::y);
  const f64 sx = ecb(P.side, pt::x), sy = ecb(P.side, pt::y);
  // The first-stage left side measures the edges from the end points; the others from x = 0.
  const bool differences = P.left_wall && !P.second_stage;
  // Change of the edge's x per unit of height. With side x 4, bottom x 1 and a height of 6, the
  // difference form gives 0.5 and the other 4 / 6; they agree when the bottom x is 0.
  const f64 sb = ppc::fdivs(differences ? ppc::fsubs(sx, bx) : sx, ppc::fsubs(sy, by));
  const f64 st = ppc::fdivs(differences ? ppc::fsubs(sx, tx) : sx, ppc::fsubs(sy, ty));
  const f64 ht = ppc::fadds(py(), ty), hs = ppc::fadds(py(), sy), hb = ppc::fadds(py(), by);
  rt::Regs& r = cpu.regs;
  // The run's vertices touching the box's sloping edges, down then up; each
  // walk has its own kind, flags and normal calls, after the corner's.
  const auto walk = [&](u32 step, u32 vertex, bool down) {
    // Sites are fixed by place in the guest code, whether or not the corner step ran: the first
    // stage uses kind sites 2 and 3 and record sites 1 and 2, the second stage 0 and 1 for both.
    const u32 kind_site = (P.second_stage ? 0 : 2) + (down ? 0 : 1);
    const u32 record_site = (P.second_stage ? 0 : 1) + (down ? 0 : 1);
    for (u32 l = line; l != kNone; l = call_at(cpu, step, {l})) {
      // The walk ends at the first line of another kind, so it stays within one unbroken wall run.
      if ((call_at_site(cpu, at::mpLineGetKind, kind_site, {l}) & 0xF) != P.kind) return;
      // Overwrites point, so the walks have to follow the corner step, which needs the top point
      // there.
      call_at(cpu, vertex, {l, point});
      const f64 vx = f32_at(cpu, point), vy = f32_at(cpu, point + 4);
      f64 off;
      // Both ends are inclusive, and a vertex exactly at the side point's height is taken by the
      // lower edge.
      if (fcmp_less_or_equal(r, hb, vy) && fcmp_greater_or_equal(r, hs, vy)) {
        // The box edge's x offset at the vertex's height. With bottom x 0, slope 0.5 and a vertex
        // 4 above the bottom, off is 2; a vertex at x 10 then limits the position to 8.
        off = ppc::fmadds(sb, ppc::fsubs(vy, hb), bx);
      } else if (fcmp_less_or_equal(r, hs, vy) && fcmp_greater_or_equal(r, ht, vy)) {
        // Measured downwards from the top point, so vy - ht is zero or negative.
        off = ppc::fmadds(st, ppc::fsubs(vy, ht), tx);
      } else {
        // A vertex past the box in the walking direction ends the walk, as later ones lie further
        // away. One on the near side is passed over, because the run may still reach the box.
        if (down ? fcmp_greater(r, hb, vy) : fcmp_less(r, ht, vy)) return;
        continue;
      }
      store_f32(cpu, dist, off);
      // From here dist is a finished limit for the position's x, not an offset as in the point
      // probes above, so px is not added.
      store_f32(cpu, dist, ppc::fsubs(vx, f32_at(cpu, dist)));
      if (better<P>(cpu, f32_at(cpu, dist))) {
        // Flags and normal are fetched for a winning vertex alone, and before record_limit, which
        // copies the normal from this local.
        rt::write32(cpu, flags, call_at_site(cpu, at::mpLineGetFlags, record_site, {l}));
        call_at_site(cpu, at::mpLineGetNormal, record_site, {l, normal});
        record_limit(cpu, f32_at(cpu, dist), l, rt::read32(cpu, flags), normal);
      }
    }
  };
  walk(P.down_step, P.down_vertex, true);
  walk(P.up_step, P.up_vertex, false);
}

// An end of the wall run beyond the box: its x is the limit.
template <const PushSide& P>
void end_limit(Cpu& cpu, u32 line, u32 sp) {
  // Expects the caller to have stored the wall's near end in point. That x limits the object's
  // position itself, with no allowance for the box's width.
  const u32 point = sp + P.point, flags = sp + P.flags, normal = sp + P.normal;
  if (!better<P>(cpu, f32_at(cpu, point))) return;
  const u32 r = call_args<kBody, P.point_query, 0>(cpu, line, point, 0, flags, normal);
  // Without a line from the query there is no normal to record, and the earlier best stays.
  if (r == kNone) return;
  record_limit(cpu, f32_at(cpu, point), r, rt::read32(cpu, flags), normal);
}

template <const PushSide& P>
void wall_push_out(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, P.frame);
  const u32 c = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 point = sp + P.point, flags = sp + P.flags, normal = sp + P.normal;
  // Resets the x alone; the line, flags and normal globals keep old values. With an empty list the
  // final comparison fails against this extreme, so those old values do not reach the contact.
  rt::write32(cpu, at::mpColl_804D6490_max_x, P.best_start);
  for (u32 i = 0; i32(i) < i32(rt::read32(cpu, P.count)); ++i) {
    const u32 line = rt::read32(cpu, P.list + 4 * i);
    const auto py = [&] { return f32_at(cpu, c + cd::position + 4); };
    call_args<kBody, P.get_top, 0>(cpu, line, point);
    // The wall's top end is below the box's bottom. Equality does not count, so a wall that just
    // touches the box goes to spanning_limits.
    if (fcmp_less(cpu.regs, f32_at(cpu, point + 4), ppc::fadds(py(), f32_at(cpu, c + cd::ecb + pt::bottom + 4)))) {
      end_limit<P>(cpu, line, sp);
      continue;
    }
    // Reuses point for the lower end, which end_limit then takes as the near end of a wall above
    // the box.
    call_args<kBody, P.get_bottom>(cpu, line, point);
    if (fcmp_greater(cpu.regs, f32_at(cpu, point + 4), ppc::fadds(py(), f32_at(cpu, c + cd::ecb + pt::top + 4)))) {
      end_limit<P>(cpu, line, sp);  // same guest site: the wall above runs the wall below's end steps
      continue;
    }
    spanning_limits<P>(cpu, c, line, sp);
  }
  const u32 id = rt::read32(cpu, at::mpColl_804D6494_line_id);
  rt::write32(cpu, flags, rt::read32(cpu, at::mpColl_804D6498_flags));
  copy_vec3(cpu, normal, kBestNormal);
  const f64 px = f32_at(cpu, c + cd::position);
  const f64 best = f32_at(cpu, at::mpColl_804D6490_max_x);
  // The object moves only when it is past the limit. On the left side x 12 with a best of 10
  // becomes 10 and returns 1, while x 9 returns 0 and leaves position and contact as they were.
  if (!(P.left_wall ? fcmp_greater(cpu.regs, px, best) : fcmp_less(cpu.regs, px, best))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  copy_single(cpu, c + cd::position, at::mpColl_804D6490_max_x);
  rt::write32(cpu, c + P.contact + ct::line_id, id);
  rt::write32(cpu, c + P.contact + ct::flags, rt::read32(cpu, flags));
  copy_vec3(cpu, c + P.contact + ct::normal, normal);
  cpu.regs.gpr[3] = 1;
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
