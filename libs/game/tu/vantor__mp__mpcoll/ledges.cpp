// Ledge searches at the ends of the floor stood on.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Ledge searches -----------------------------------------------------------

namespace {

// One side of the ledge searches: toward +x (a floor's left end) or -x.
struct LedgeSide {
  // Names the port whose calls the shared templates are making, so each side keeps call sites of
  // its own.
  u32 fn;
  bool plus;
  u32 floor_end;  // mpFloorGetLeft / mpFloorGetRight
  u32 mask;       // ceilings and the walls facing the object
};
// The masks are 2 + 4 and 2 + 8: the common bit selects ceilings and the other the wall kind for
// that side.
constexpr LedgeSide kLedgeRight{at::mpColl_80044164, true, at::mpFloorGetLeft, 6};
constexpr LedgeSide kLedgeLeft{at::mpColl_800443C4, false, at::mpFloorGetRight, 10};
constexpr u32 kLedgeFrame = 96;

// Whether a line crossed by the segment to Q belongs to another joint than
// the ledge's floor (K: the first or the second query).
template <const LedgeSide& Side, u32 K>
bool blocked(Cpu& cpu, u32 c, f64 x0, f64 y0, f64 qx, f64 qy) {
  rt::Regs& r = cpu.regs;
  // Expects the candidate floor line in r29. Only the hit's line id is asked for; the other out
  // pointers are 0.
  const u32 word = r.gpr[1] + 16;
  set_float_args(cpu, {x0, y0, qx, qy});
  set_args(cpu, {0, word, 0, 0, Side.mask, query_joint_a(cpu, c), query_joint_b(cpu, c)});
  call_guest_at_bl_or_last<Side.fn, at::mpCheckMultiple, K>(cpu);
  if (r.gpr[3] == 0) return false;
  const u32 hit = call_args<Side.fn, at::mpJointFromLine, 2 * K>(cpu, rt::read32(cpu, word));
  // A hit on the joint that owns the floor does not block, so the ledge's own geometry cannot hide
  // it.
  return hit != call_args<Side.fn, at::mpJointFromLine, 2 * K + 1>(cpu, r.gpr[29]);
}

template <const LedgeSide& Side>
u32 ledge_found(Cpu& cpu, u32 c) {
  rt::Regs& r = cpu.regs;
  const u32 cp = c + cd::contact_point;
  // The record's contact_point receives the candidate, and the last word gives the search
  // direction, 1 or -1. The area comes from f31, f30, f29 and f28 as left, low, right and high.
  set_args(cpu, {cp, rt::read32(cpu, c + cd::floor_skip_line), query_joint_a(cpu, c), query_joint_b(cpu, c),
                 Side.plus ? 1u : kNone});
  r.fpr[1].ps0 = r.fpr[31].ps0;
  r.fpr[2].ps0 = r.fpr[30].ps0;
  r.fpr[3].ps0 = r.fpr[29].ps0;
  r.fpr[4].ps0 = r.fpr[28].ps0;
  call_guest_at_bl<Side.fn, at::mpLib_80051BA8_Floor>(cpu);
  r.gpr[29] = r.gpr[3];
  if (r.gpr[29] == kNone) return 0;
  const u32 end = r.gpr[1] + 20;
  call_args<Side.fn, Side.floor_end>(cpu, r.gpr[29], end);
  const f64 ex = f32_at(cpu, end);
  const f64 qx = f32_at(cpu, cp);
  // Distance from the floor's end inward to the candidate: an end at 10 and a point at 12 give 2
  // on the plus side. It must stay below the guest's limit.
  const f64 reach = Side.plus ? ppc::fsubs(qx, ex) : ppc::fsubs(ex, qx);
  if (!fcmp_less(r, reach, f32_at(cpu, at::mpColl_ledge_reach))) return 0;
  const f64 side = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + pt::bottom + pt::x));
  // The box bottom must lie strictly outside the floor's end and, by the next test, strictly below
  // it.
  if (!(Side.plus ? fcmp_less(r, side, f32_at(cpu, end)) : fcmp_greater(r, side, f32_at(cpu, end)))) return 0;
  const f64 b = ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::bottom + pt::y));
  if (!fcmp_less(r, b, f32_at(cpu, end + 4))) return 0;
  // Sight lines matter only while the bottom is not above the ledge point. One runs from the box
  // top, the other from the bottom raised by the guest's rise value.
  if (!fcmp_greater(r, b, f32_at(cpu, cp + 4))) {
    const f64 tx = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + pt::top + pt::x));
    const f64 ty = ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::top + pt::y));
    if (blocked<Side, 0>(cpu, c, tx, ty, f32_at(cpu, cp), f32_at(cpu, cp + 4))) return 0;
    const f64 bx = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + pt::bottom + pt::x));
    const f64 by =
        ppc::fadds(f32_at(cpu, at::mpColl_ledge_rise),
                   ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::bottom + pt::y)));
    if (blocked<Side, 1>(cpu, c, bx, by, f32_at(cpu, cp), f32_at(cpu, cp + 4))) return 0;
  }
  // The out address may be 0, and is written only on success.
  if (r.gpr[28] != 0) rt::write32(cpu, r.gpr[28], r.gpr[29]);
  return 1;
}

template <const LedgeSide& Side>
void ledge_search_port(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kLedgeFrame);
  for (u32 n = 31; n >= 28; --n) save_fpr(cpu, n, 88 - 8 * (31 - n));
  save_gprs(cpu, 27, 44);
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  const u32 c = r.gpr[27];
  const f64 sx = f32_at(cpu, c + cd::substep_origin);
  const f64 px = f32_at(cpu, c + cd::position);
  const bool toward = Side.plus ? fcmp_less(r, sx, px) : fcmp_greater(r, sx, px);
  const f64 h = ppc::fmuls(f32_at(cpu, at::mpColl_ledge_height), f32_at(cpu, c + cd::ledge_snap + 8));
  const f64 reach = f32_at(cpu, c + cd::ledge_snap);
  const f64 rise = f32_at(cpu, c + cd::ledge_snap + 4);
  if constexpr (Side.plus) {
    // The area covers the substep's whole x travel plus box side and reach. Moving from 0 to 3
    // with a right side of 4 and a reach of 6 gives 0 to 13.
    const f64 e = f32_at(cpu, c + cd::ecb + pt::right + pt::x);
    set_fpr(r, 31, toward ? sx : px);
    set_fpr(r, 29, ppc::fadds(reach, ppc::fadds(toward ? px : sx, e)));
  } else {
    // Mirrored: moving from 3 to 0 with a left side of -4 and a reach of 6 gives -10 to 3.
    const f64 n = ppc::fneg(reach);
    const f64 e = f32_at(cpu, c + cd::ecb + pt::left + pt::x);
    set_fpr(r, 29, toward ? sx : px);
    set_fpr(r, 31, ppc::fadds(n, ppc::fadds(toward ? px : sx, e)));
  }
  const f64 sy = f32_at(cpu, c + cd::substep_origin + 4);
  const f64 py = f32_at(cpu, c + cd::position + 4);
  const bool up = fcmp_less(r, sy, py);
  // Heights 0 and 2 with a rise of 10 and a half-height of 3 give 7 to 15.
  const f64 lo = ppc::fadds(up ? sy : py, rise);
  const f64 hi = ppc::fadds(up ? py : sy, rise);
  set_fpr(r, 30, ppc::fsubs(lo, h));
  set_fpr(r, 28, ppc::fadds(h, hi));
  // Nonzero means bounding is already in force, so it is neither set up here nor undone below. The
  // answer waits in r31, since the undo call may overwrite r3.
  r.gpr[30] = call_args<Side.fn, at::mpCheckedBounding>(cpu);
  if (r.gpr[30] == 0) {
    set_float_args(cpu, {r.fpr[31].ps0, r.fpr[30].ps0, r.fpr[29].ps0, r.fpr[28].ps0});
    call_guest_at_bl<Side.fn, at::mpBoundingCheck>(cpu);
  }
  r.gpr[31] = ledge_found<Side>(cpu, c);
  if (r.gpr[30] == 0) call_guest_at_bl<Side.fn, at::mpUncheckBounding>(cpu);
  r.gpr[3] = r.gpr[31];
  for (u32 n = 31; n >= 28; --n) restore_fpr(cpu, n, 88 - 8 * (31 - n));
  restore_gprs(cpu, 27, 44);
  leave_frame(cpu, kLedgeFrame);
  leave_block_port(cpu, entry_lr);
}

}  // namespace

void mpColl_80044164(Cpu& cpu) { ledge_search_port<kLedgeRight>(cpu); }
void mpColl_800443C4(Cpu& cpu) { ledge_search_port<kLedgeLeft>(cpu); }

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
