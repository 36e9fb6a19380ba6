// The stage-collision library: loading a stage's collision lines, vertices and
// joints, answering questions about single lines and walking their chains.
#include "base/fatal.h"
#include "game/port.h"
#include "game/records/coll_joint.h"
#include "game/records/coll_line.h"
#include "game/records/coll_line_desc.h"
#include "game/records/coll_vtx.h"
#include "game/records/stage_coll_header.h"
#include "game/records/stage_collision_globals.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_mp_mplib {
namespace {

namespace at {
constexpr u32 mpLib_8004D164 = 0x8004D164;
constexpr u32 mpGetGroundCollVtx = 0x8004D16C;
constexpr u32 mpGetGroundCollLine = 0x8004D174;
constexpr u32 mpGetGroundCollJoint = 0x8004D17C;
constexpr u32 mpPruneEmptyLines = 0x8004D184;
constexpr u32 mpLineGetNext = 0x8004DB78;
constexpr u32 mpLineGetPrev = 0x8004DC04;
constexpr u32 mpRemap2d = 0x8004DC90;
constexpr u32 mpLineIntersection = 0x8004E97C;
constexpr u32 mpLineIntersectionH = 0x8004EBF8;
constexpr u32 mpLib_8004ED5C = 0x8004ED5C;
constexpr u32 mpLineIntersectionV = 0x80050068;
constexpr u32 mpLineNextNonFloor = 0x80052534;
constexpr u32 mpLinePrevNonFloor = 0x80052700;
constexpr u32 mpLinePrevNonCeiling = 0x800528CC;
constexpr u32 mpLineNextNonCeiling = 0x80052A98;
constexpr u32 mpLineNextNonLeftWall = 0x80052C64;
constexpr u32 mpLinePrevNonLeftWall = 0x80052E30;
constexpr u32 mpLinePrevNonRightWall = 0x80052FFC;
constexpr u32 mpLineNextNonRightWall = 0x800531C8;
constexpr u32 mpLib_80053394_Floor = 0x80053394;
constexpr u32 mpLib_80053448_Floor = 0x80053448;
constexpr u32 mpLib_800534FC_Floor = 0x800534FC;
constexpr u32 mpLib_800536CC_Floor = 0x800536CC;
constexpr u32 mpLib_8005389C_Ceiling = 0x8005389C;
constexpr u32 mpLib_80053950_Ceiling = 0x80053950;
constexpr u32 mpLib_80053A04_Ceiling = 0x80053A04;
constexpr u32 mpLib_80053BD4_Ceiling = 0x80053BD4;
constexpr u32 mpLib_80053DA4_Floor = 0x80053DA4;
constexpr u32 mpLib_80053ECC_Floor = 0x80053ECC;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpCeilingGetRight = 0x800542BC;
constexpr u32 mpCeilingGetLeft = 0x80054420;
constexpr u32 mpLeftWallGetTop = 0x80054584;
constexpr u32 mpLeftWallGetBottom = 0x800546E8;
constexpr u32 mpRightWallGetTop = 0x8005484C;
constexpr u32 mpRightWallGetBottom = 0x800549B0;
constexpr u32 mpLineGetV1Pos = 0x80054B14;
constexpr u32 mpLineGetV0Pos = 0x80054BC0;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpLib_80054D68 = 0x80054D68;
constexpr u32 mpLineGetNormal = 0x80054DFC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpLib_800552B0 = 0x800552B0;
constexpr u32 mpCheckedBounding = 0x800588C8;
constexpr u32 mpBoundingCheck = 0x800588D0;
constexpr u32 mpBoundingCheck2 = 0x80058970;
constexpr u32 mpBoundingCheck3 = 0x800589D0;
constexpr u32 mpUncheckBounding = 0x80058AA0;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 mpLib_bad_line_format = 0x803BF4B0;  // the report of a bad line id
constexpr u32 mpLib_file_name = 0x804D3958;
constexpr u32 mpLib_bad_line_expression = 0x804D3960;
constexpr u32 stage_id = 0x8049E750;  // stage_info +0x88
// Constants of the read-only small data shared by the line arithmetic.
constexpr u32 mpLib_K0 = 0x804D8028;  // sign and equality reference, lower clamp
constexpr u32 mpLib_K1 = 0x804D8030;  // degenerate length, end tolerance of flat paths
constexpr u32 mpLib_K2 = 0x804D8038;  // upper clamp
constexpr u32 mpLib_K3 = 0x804D8040;  // start tolerance
constexpr u32 mpLib_K4 = 0x804D8048;  // end tolerance
constexpr u32 mpLib_K5 = 0x804D8058;  // smallest usable denominator
constexpr u32 mpLib_K6 = 0x804D8060;  // start tolerance of flat paths
constexpr u32 mpLib_K7 = 0x804D8020;  // join distance of the extended end points (double)
constexpr u32 mpLib_K8 = 0x804D8050;  // single: square length needing a root; also every z written
constexpr u32 mpLib_K9 = 0x804D8068;  // square-root iteration factor
constexpr u32 mpLib_K10 = 0x804D8070; // square-root iteration term
constexpr u32 mpLib_K11 = 0x804D8078; // single: length from which an end point moves
}  // namespace at

namespace sc = stage_collision;
namespace line = coll_line;
namespace ld = coll_line_desc;
namespace vtx = coll_vtx;

constexpr u32 kNoLine = 0xFFFFFFFF;
// The stage whose lines are kept as the file gives them, empty ones included.
constexpr u32 kUnprunedStage = 17;
// Squared distance under which an alternative neighbour joins the chain.
constexpr f64 kJoinDistance2 = 4.0;
// Every walk is deterministic in the line it stands on, so one that has not
// ended after visiting every possible s16 id runs on a ring and never would.
constexpr u32 kWalkBound = 0x10000;

u32 s16_word(u16 value) { return u32(i32(i16(value))); }
u32 line_count(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, sc::header) + stage_coll_header::lineCount); }
u32 line_record(Cpu& cpu, u32 id) { return rt::read32(cpu, sc::groundCollLine) + line::kSize * id; }
u32 line_desc(Cpu& cpu, u32 id) { return rt::read32(cpu, line_record(cpu, id) + line::desc); }
u32 line_flags(Cpu& cpu, u32 id) { return rt::read32(cpu, line_record(cpu, id) + line::flags); }
u32 desc_line(Cpu& cpu, u32 desc, u32 field) { return s16_word(rt::read16(cpu, desc + field)); }
u32 vertex(Cpu& cpu, u32 index) { return rt::read32(cpu, sc::groundCollVtx) + vtx::kSize * index; }

// The id check of the library: -1 and ids from lineCount up (signed) are
// reported, then asserted.
template <u32 Function, u32 K = 0>
void check_line_id(Cpu& cpu, u32 id, u32 source_line) {
  if (id != kNoLine && i32(id) < i32(line_count(cpu))) return;
  clear_float_args_flag(cpu);
  call_args<Function, at::OSReport, K>(cpu, at::mpLib_bad_line_format, at::mpLib_file_name, source_line, id);
  call_args<Function, at::__assert, K>(cpu, at::mpLib_file_name, source_line, at::mpLib_bad_line_expression);
}

// A chain direction: the alternative and plain neighbour fields, the end
// point of this line that faces the neighbour and the neighbour's facing one.
struct Direction {
  u32 alternative;
  u32 plain;
  u32 near_end;
  u32 far_end;
};
constexpr Direction kNext{ld::altNext, ld::next, ld::vtx1, ld::vtx0};
constexpr Direction kPrev{ld::altPrev, ld::prev, ld::vtx0, ld::vtx1};

// The next or previous step: the alternative neighbour when it is usable and
// its facing end point lies close, else the plain neighbour.
u32 step(Cpu& cpu, u32 id, const Direction& dir) {
  const u32 k = line_desc(cpu, id);
  const u32 a = desc_line(cpu, k, dir.alternative);
  if (a != kNoLine && (line_flags(cpu, a) & line::usableMask) == line::lineEnabled) {
    const u32 p = vertex(cpu, rt::read16(cpu, k + dir.near_end));
    const u32 q = vertex(cpu, rt::read16(cpu, line_desc(cpu, a) + dir.far_end));
    const f64 dx = ppc::fsubs(f32_at(cpu, p + vtx::x), f32_at(cpu, q + vtx::x));
    const f64 dy = ppc::fsubs(f32_at(cpu, p + vtx::y), f32_at(cpu, q + vtx::y));
    const f64 d = ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
    if (d < kJoinDistance2) return a;
  }
  return desc_line(cpu, k, dir.plain);
}

// The current position of a line's end point to out (x, y, +0), bits as stored.
void write_end_point(Cpu& cpu, u32 id, u32 end, u32 out) {
  const u32 v = vertex(cpu, rt::read16(cpu, line_desc(cpu, id) + end));
  rt::write32(cpu, out + 0, rt::read32(cpu, v + vtx::x));
  rt::write32(cpu, out + 4, rt::read32(cpu, v + vtx::y));
  rt::write32(cpu, out + 8, 0);
}

void mpLib_8004D164(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::header); }
void mpGetGroundCollVtx(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::groundCollVtx); }
void mpGetGroundCollLine(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::groundCollLine); }
void mpGetGroundCollJoint(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::groundCollJoint); }

bool same_single(Cpu& cpu, u32 a, u32 b) { return f32_at(cpu, a) == f32_at(cpu, b); }

// Lines whose two end points coincide are cut out of their chains: every
// neighbour field naming one is pointed past it, and it is marked empty.
void mpPruneEmptyLines(Cpu& cpu) {
  namespace h = stage_coll_header;
  const u32 header = cpu.regs.gpr[3];
  const u32 p = rt::read32(cpu, header + h::vtxDescs);
  if (rt::read32(cpu, at::stage_id) == kUnprunedStage) return;
  u32 k = rt::read32(cpu, header + h::lineDescs);
  for (i32 i = 0; i < i32(rt::read32(cpu, header + h::lineCount)); ++i, k += ld::kSize) {
    const u32 a = p + h::kVtxDescSize * rt::read16(cpu, k + ld::vtx0);
    const u32 b = p + h::kVtxDescSize * rt::read16(cpu, k + ld::vtx1);
    if (!same_single(cpu, a + h::vtx_desc_x, b + h::vtx_desc_x)) continue;
    if (!same_single(cpu, a + h::vtx_desc_y, b + h::vtx_desc_y)) continue;
    u32 m = rt::read32(cpu, header + h::lineDescs);
    for (i32 j = 0; j < i32(rt::read32(cpu, header + h::lineCount)); ++j, m += ld::kSize) {
      constexpr u32 kFields[4][2] = {{ld::prev, ld::prev}, {ld::next, ld::next}, {ld::altPrev, ld::prev},
                                     {ld::altNext, ld::next}};
      for (const auto& [field, source] : kFields)
        if (i32(i16(rt::read16(cpu, m + field))) == i) rt::write16(cpu, m + field, rt::read16(cpu, k + source));
    }
    rt::write16(cpu, k + ld::flags, u16(rt::read16(cpu, k + ld::flags) | line::lineEmpty));
    for (const u32 field : {ld::prev, ld::next, ld::altPrev, ld::altNext}) rt::write16(cpu, k + field, 0xFFFF);
  }
}

void mpLineGetNext(Cpu& cpu) { cpu.regs.gpr[3] = step(cpu, cpu.regs.gpr[3], kNext); }
void mpLineGetPrev(Cpu& cpu) { cpu.regs.gpr[3] = step(cpu, cpu.regs.gpr[3], kPrev); }

f64 k(Cpu& cpu, u32 constant) { return sda2_f64(cpu, constant); }
f64 fpr(Cpu& cpu, u32 n) { return cpu.regs.fpr[n].ps0; }

// The caller's f29-f31 in the frame words at +48, +56, +64, as the guest saves them.
void save_f29_f31(Cpu& cpu, u32 sp) {
  store_f64(cpu, sp + 64, fpr(cpu, 31));
  store_f64(cpu, sp + 56, fpr(cpu, 30));
  store_f64(cpu, sp + 48, fpr(cpu, 29));
}

// Carries a point along with a moved segment: projected onto the old segment,
// the clamped parameter blends the displacements of its two end points.
void mpRemap2d(Cpu& cpu) {
  const u32 out_x = cpu.regs.gpr[3];
  const u32 out_y = cpu.regs.gpr[4];
  const f64 a0x = fpr(cpu, 1), a0y = fpr(cpu, 2), a1x = fpr(cpu, 3), a1y = fpr(cpu, 4);
  const f64 b0x = fpr(cpu, 5), b0y = fpr(cpu, 6), b1x = fpr(cpu, 7), b1y = fpr(cpu, 8);
  const f64 ux = ppc::fsubs(a1x, a0x);
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const f64 uy = ppc::fsubs(a1y, a0y);
  save_f29_f31(cpu, sp);
  const f64 px = f32_at(cpu, sp + 80);
  f64 len = ppc::fmadd(uy, uy, ppc::fmul(ux, ux));
  const f64 py = f32_at(cpu, sp + 84);
  const f64 dpx = ppc::fsubs(px, a0x);
  ppc::fcmp(cpu.regs, 0, len, k(cpu, at::mpLib_K0));
  const f64 dpy = ppc::fsubs(py, a0y);
  const f64 abs_len = len < k(cpu, at::mpLib_K0) ? ppc::fneg(len) : len;
  ppc::fcmp(cpu.regs, 0, abs_len, k(cpu, at::mpLib_K1));
  if (abs_len > k(cpu, at::mpLib_K1)) {
    f64 t = ppc::fdiv(ppc::fmadd(uy, dpy, ppc::fmul(ux, dpx)), len);
    ppc::fcmp(cpu.regs, 0, t, k(cpu, at::mpLib_K2));
    if (t > k(cpu, at::mpLib_K2)) t = k(cpu, at::mpLib_K2);
    ppc::fcmp(cpu.regs, 0, t, k(cpu, at::mpLib_K0));
    if (t < k(cpu, at::mpLib_K0)) t = k(cpu, at::mpLib_K0);
    const f64 d0x = ppc::fsubs(b0x, a0x);
    const f64 d0y = ppc::fsubs(b0y, a0y);
    const f64 w = ppc::fsub(k(cpu, at::mpLib_K2), t);
    const f64 d1x = ppc::fsubs(b1x, a1x);
    const f64 d1y = ppc::fsubs(b1y, a1y);
    const f64 x = ppc::fmadd(t, d1x, ppc::fmadd(w, d0x, px));
    const f64 y = ppc::fmadd(t, d1y, ppc::fmadd(w, d0y, py));
    store_f32(cpu, out_x, ppc::to_single(x));
    store_f32(cpu, out_y, ppc::to_single(y));
  } else {
    // Both displacements measured from the first old end point, and summed.
    const f64 e0x = ppc::fsubs(b0x, a0x);
    const f64 e0y = ppc::fsubs(b0y, a0y);
    const f64 e1x = ppc::fsubs(b1x, a0x);
    f64 x = ppc::fadds(px, e0x);
    f64 y = ppc::fadds(py, e0y);
    const f64 e1y = ppc::fsubs(b1y, a0y);
    x = ppc::fadds(x, e1x);
    y = ppc::fadds(y, e1y);
    store_f32(cpu, out_x, x);
    store_f32(cpu, out_y, y);
  }
}

// Whether both path ends lie beyond the same end of the line's span.
bool outside_span(f64 l0, f64 l1, f64 p0, f64 p1) {
  if (l0 <= l1) return (p0 < l0 && p1 < l0) || (l1 < p0 && l1 < p1);
  return (p0 < l1 && p1 < l1) || (l0 < p0 && l0 < p1);
}

// The crossing of a path P0-P1 through the line L0-L1 from the side its
// normal points to, clamped to the line; 0 and nothing written otherwise.
u32 line_intersection(Cpu& cpu, u32 out_x, u32 out_y, f64 lx0, f64 ly0, f64 lx1, f64 ly1, f64 px0, f64 py0,
                      f64 px1, f64 py1) {
  if (outside_span(lx0, lx1, px0, px1) || outside_span(ly0, ly1, py0, py1)) return 0;
  const f64 k0 = k(cpu, at::mpLib_K0);
  bool start_tol = false, end_tol = false;
  const f64 dly = ppc::fsubs(ly1, ly0);
  const f64 ux = ppc::fsubs(px0, lx0);
  const f64 dlx = ppc::fsubs(lx1, lx0);
  const f64 uy = ppc::fsubs(py0, ly0);
  const f64 s0 = ppc::fmsub(dlx, uy, ppc::fmul(dly, ux));
  if (s0 < k(cpu, at::mpLib_K0)) {
    if (s0 < k(cpu, at::mpLib_K3)) return 0;
    start_tol = true;
  }
  const f64 vx = ppc::fsubs(px1, lx1);
  const f64 vy = ppc::fsubs(py1, ly1);
  const f64 s1 = ppc::fmsub(dlx, vy, ppc::fmul(dly, vx));
  if (s1 > k(cpu, at::mpLib_K0)) {
    if (s1 > k(cpu, at::mpLib_K4)) return 0;
    end_tol = true;
  }
  if (s0 == k(cpu, at::mpLib_K0) && s1 == k(cpu, at::mpLib_K0)) return 0;
  const f64 c = ppc::fmsub(ux, vy, ppc::fmul(uy, vx));
  if (c < s0) {
    if (c < s1) return 0;
  } else if (c > s0 && c > s1) {
    return 0;
  }
  const f64 dpx = ppc::fsubs(px1, px0);
  const f64 dpy = ppc::fsubs(py1, py0);
  if (dpx == k(cpu, at::mpLib_K0) && dpy == k(cpu, at::mpLib_K0)) return 0;
  if (start_tol && end_tol) return 0;
  if ((s0 > k(cpu, at::mpLib_K0) || s0 == k(cpu, at::mpLib_K0)) && end_tol) return 0;
  const f64 den = ppc::fmsub(dpx, dly, ppc::fmul(dpy, dlx));
  const f64 m = den < k(cpu, at::mpLib_K0) ? ppc::fneg(den) : den;
  if (!(m > k(cpu, at::mpLib_K5))) return 0;
  const f64 t = ppc::fdiv(ppc::fmsub(dpx, uy, ppc::fmul(dpy, ux)), den);
  f64 x = lx0, y = ly0;
  if (t > k0) {
    if (t < k(cpu, at::mpLib_K2)) {
      x = ppc::to_single(ppc::fmadd(dlx, t, lx0));
      y = ppc::to_single(ppc::fmadd(dly, t, ly0));
    } else {
      x = lx1;
      y = ly1;
    }
  }
  store_f32(cpu, out_x, x);
  store_f32(cpu, out_y, y);
  return 1;
}

void mpLineIntersection(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  save_f29_f31(cpu, cpu.regs.gpr[1]);
  cpu.regs.gpr[3] = line_intersection(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], fpr(cpu, 1), fpr(cpu, 2), fpr(cpu, 3),
                                      fpr(cpu, 4), fpr(cpu, 5), fpr(cpu, 6), fpr(cpu, 7), fpr(cpu, 8));
}

// The crossing of a path through an axis-parallel line at `level` from `a`
// to `b` in the other coordinate (u along the line, v across it); returns
// whether it crosses and the clamped crossing coordinate along the line.
struct FlatCrossing {
  bool hit;
  f64 along;
};
FlatCrossing flat_crossing(Cpu& cpu, f64 a, f64 level, f64 b, f64 pu0, f64 pv0, f64 pu1, f64 pv1,
                           bool wall) {
  f64 lo, hi;
  // The path's start must lie on the normal's side: above a flat line drawn
  // to the right, left of a vertical one drawn upward.
  const bool forward = a < b;
  if (forward) {
    if ((pu0 < a && pu1 < a) || (b < pu0 && b < pu1)) return {false, 0};
    lo = a;
    hi = b;
  } else {
    if ((pu0 < b && pu1 < b) || (a < pu0 && a < pu1)) return {false, 0};
    lo = b;
    hi = a;
  }
  const f64 first = forward != wall ? pv0 : pv1;
  const f64 second = forward != wall ? pv1 : pv0;
  if (ppc::fsubs(first, level) < k(cpu, at::mpLib_K6)) return {false, 0};
  if (ppc::fsubs(second, level) > k(cpu, at::mpLib_K1)) return {false, 0};
  const f64 dv = ppc::fsubs(pv1, pv0);
  const f64 du = ppc::fsubs(pu1, pu0);
  const f64 m = dv < k(cpu, at::mpLib_K0) ? ppc::fneg(dv) : dv;
  if (m < k(cpu, at::mpLib_K1)) return {false, 0};
  f64 u = ppc::fmadd(ppc::fdiv(du, dv), ppc::fsubs(level, pv0), pu0);
  f64 e = ppc::fsub(u, lo);
  if (e < k(cpu, at::mpLib_K0)) {
    if (e < k(cpu, at::mpLib_K3)) return {false, 0};
    u = lo;
  }
  e = ppc::fsub(u, hi);
  if (e > k(cpu, at::mpLib_K0)) {
    if (e > k(cpu, at::mpLib_K4)) return {false, 0};
    u = hi;
  }
  return {true, u};
}

void mpLineIntersectionH(Cpu& cpu) {
  const FlatCrossing c = flat_crossing(cpu, fpr(cpu, 1), fpr(cpu, 2), fpr(cpu, 3), fpr(cpu, 4), fpr(cpu, 5),
                                       fpr(cpu, 6), fpr(cpu, 7), false);
  if (!c.hit) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  store_f32(cpu, cpu.regs.gpr[3], ppc::to_single(c.along));
  store_f32(cpu, cpu.regs.gpr[4], fpr(cpu, 2));
  cpu.regs.gpr[3] = 1;
}

void mpLineIntersectionV(Cpu& cpu) {
  const FlatCrossing c = flat_crossing(cpu, fpr(cpu, 2), fpr(cpu, 1), fpr(cpu, 3), fpr(cpu, 5), fpr(cpu, 4),
                                       fpr(cpu, 7), fpr(cpu, 6), true);
  if (!c.hit) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  store_f32(cpu, cpu.regs.gpr[3], fpr(cpu, 1));
  store_f32(cpu, cpu.regs.gpr[4], ppc::to_single(c.along));
  cpu.regs.gpr[3] = 1;
}

// The guest's inline single square root: three Newton steps on the
// reciprocal square-root estimate, the result rounded through a frame slot.
f64 frame_square_root(Cpu& cpu, f64 q, u32 slot) {
  const f64 k9 = k(cpu, at::mpLib_K9);
  const f64 k10 = k(cpu, at::mpLib_K10);
  f64 g = ppc::frsqrte_estimate(q);
  for (int i = 0; i < 3; ++i) {
    const f64 a = ppc::fmul(g, g);
    const f64 h = ppc::fmul(k9, g);
    g = ppc::fmul(h, ppc::fnmsub(q, a, k10));
  }
  store_f32(cpu, slot, ppc::to_single(ppc::fmul(q, g)));
  return f32_at(cpu, slot);
}

f64 squared_length(f64 dx, f64 dy) { return ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)); }

// A line's end points, each pushed one unit outward where the chain goes on.
void mpLib_8004ED5C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 52, cpu.regs.gpr[29]);
  rt::write32(cpu, sp + 56, cpu.regs.gpr[30]);
  rt::write32(cpu, sp + 60, cpu.regs.gpr[31]);
  const u32 id = cpu.regs.gpr[3];
  bool has_prev = false;
  const u32 kd = line_desc(cpu, id);
  const u32 va = vertex(cpu, rt::read16(cpu, kd + ld::vtx0));
  const u32 vb = vertex(cpu, rt::read16(cpu, kd + ld::vtx1));
  f64 v0x = f32_at(cpu, va + vtx::x), v0y = f32_at(cpu, va + vtx::y);
  f64 v1x = f32_at(cpu, vb + vtx::x), v1y = f32_at(cpu, vb + vtx::y);
  // The steps with the join distance read from the small data.
  const auto neighbour = [&](const Direction& dir) {
    const u32 kn = line_desc(cpu, id);
    const u32 a = desc_line(cpu, kn, dir.alternative);
    if (a != kNoLine) {
      const u32 flags = line_flags(cpu, a);
      if ((flags & line::lineEnabled) != 0 && (flags & line::lineHidden) == 0) {
        const u32 p = vertex(cpu, rt::read16(cpu, kn + dir.near_end));
        const u32 q = vertex(cpu, rt::read16(cpu, line_desc(cpu, a) + dir.far_end));
        const f64 d = squared_length(ppc::fsubs(f32_at(cpu, p + vtx::x), f32_at(cpu, q + vtx::x)),
                                     ppc::fsubs(f32_at(cpu, p + vtx::y), f32_at(cpu, q + vtx::y)));
        if (d < k(cpu, at::mpLib_K7)) return a;
      }
    }
    return desc_line(cpu, kn, dir.plain);
  };
  const auto length = [&](u32 slot) {
    const f64 q = squared_length(ppc::fsubs(v0x, v1x), ppc::fsubs(v0y, v1y));
    return q > f32_at(cpu, sda2_address(cpu, at::mpLib_K8)) ? frame_square_root(cpu, q, slot) : q;
  };
  f64 len = 0;
  if (neighbour(kPrev) != kNoLine) {
    const f64 dx = ppc::fsubs(v0x, v1x);
    const f64 dy = ppc::fsubs(v0y, v1y);
    len = length(sp + 32);
    if (len > f32_at(cpu, sda2_address(cpu, at::mpLib_K11))) {
      v0x = ppc::fadds(v0x, ppc::fdivs(dx, len));
      v0y = ppc::fadds(v0y, ppc::fdivs(dy, len));
    }
    has_prev = true;
  }
  if (neighbour(kNext) != kNoLine) {
    if (!has_prev) len = length(sp + 28);
    if (len > f32_at(cpu, sda2_address(cpu, at::mpLib_K11))) {
      const f64 ex = ppc::fsubs(v1x, v0x);
      const f64 ey = ppc::fsubs(v1y, v0y);
      v1x = ppc::fadds(v1x, ppc::fdivs(ex, len));
      v1y = ppc::fadds(v1y, ppc::fdivs(ey, len));
    }
  }
  store_f32(cpu, cpu.regs.gpr[4], v0x);
  store_f32(cpu, cpu.regs.gpr[5], v0y);
  store_f32(cpu, cpu.regs.gpr[6], v1x);
  store_f32(cpu, cpu.regs.gpr[7], v1y);
}

// Past the lines carrying one kind bit: the first line without it, or -1 at
// the chain's end or back at the start line.
template <u32 Function, u32 SourceLine, u32 KindBit, const Direction& Dir>
void line_past_kind(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  check_line_id<Function>(cpu, id, SourceLine);
  u32 r = step(cpu, id, Dir);
  u32 result = kNoLine;
  for (u32 n = 0; n < kWalkBound && r != kNoLine && r != id; ++n) {
    if ((line_flags(cpu, r) & KindBit) == 0) {
      result = r;
      break;
    }
    r = step(cpu, r, Dir);
  }
  cpu.regs.gpr[3] = result;
}

void mpLineNextNonFloor(Cpu& cpu) {
  line_past_kind<at::mpLineNextNonFloor, 4139, line::kindFloor, kNext>(cpu);
}
void mpLinePrevNonFloor(Cpu& cpu) {
  line_past_kind<at::mpLinePrevNonFloor, 4148, line::kindFloor, kPrev>(cpu);
}
void mpLinePrevNonCeiling(Cpu& cpu) {
  line_past_kind<at::mpLinePrevNonCeiling, 4157, line::kindCeiling, kPrev>(cpu);
}
void mpLineNextNonCeiling(Cpu& cpu) {
  line_past_kind<at::mpLineNextNonCeiling, 4166, line::kindCeiling, kNext>(cpu);
}
void mpLineNextNonLeftWall(Cpu& cpu) {
  line_past_kind<at::mpLineNextNonLeftWall, 4175, line::kindLeftWall, kNext>(cpu);
}
void mpLinePrevNonLeftWall(Cpu& cpu) {
  line_past_kind<at::mpLinePrevNonLeftWall, 4184, line::kindLeftWall, kPrev>(cpu);
}
void mpLinePrevNonRightWall(Cpu& cpu) {
  line_past_kind<at::mpLinePrevNonRightWall, 4193, line::kindRightWall, kPrev>(cpu);
}
void mpLineNextNonRightWall(Cpu& cpu) {
  line_past_kind<at::mpLineNextNonRightWall, 4202, line::kindRightWall, kNext>(cpu);
}

// Over a run of one kind along the plain neighbours: the first line without
// the kind bit, or -1 at the chain's end.
template <u32 Function, u32 SourceLine, u32 KindBit, u32 Neighbour>
void run_skip(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  check_line_id<Function>(cpu, id, SourceLine);
  u32 r = desc_line(cpu, line_desc(cpu, id), Neighbour);
  u32 result = kNoLine;
  for (u32 n = 0; n < kWalkBound && r != kNoLine; ++n) {
    if ((line_flags(cpu, r) & KindBit) == 0) {
      result = r;
      break;
    }
    r = desc_line(cpu, line_desc(cpu, r), Neighbour);
  }
  cpu.regs.gpr[3] = result;
}

// Along a run of one kind by steps: the first line reached as its
// predecessor's alternative neighbour, or -1 when the run or chain ends first.
template <u32 Function, u32 SourceLine, u32 KindBit, const Direction& Dir>
void run_crossing(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 a = cpu.regs.gpr[3];
  check_line_id<Function>(cpu, a, SourceLine);
  u32 r = step(cpu, a, Dir);
  u32 result = kNoLine;
  for (u32 n = 0; n < kWalkBound && r != kNoLine; ++n) {
    if ((line_flags(cpu, r) & KindBit) == 0) break;
    if (r == desc_line(cpu, line_desc(cpu, a), Dir.alternative)) {
      result = r;
      break;
    }
    a = r;
    r = step(cpu, r, Dir);
  }
  cpu.regs.gpr[3] = result;
}

void mpLib_80053394_Floor(Cpu& cpu) { run_skip<at::mpLib_80053394_Floor, 4252, line::kindFloor, ld::next>(cpu); }
void mpLib_80053448_Floor(Cpu& cpu) { run_skip<at::mpLib_80053448_Floor, 4261, line::kindFloor, ld::prev>(cpu); }
void mpLib_800534FC_Floor(Cpu& cpu) {
  run_crossing<at::mpLib_800534FC_Floor, 4272, line::kindFloor, kNext>(cpu);
}
void mpLib_800536CC_Floor(Cpu& cpu) {
  run_crossing<at::mpLib_800536CC_Floor, 4293, line::kindFloor, kPrev>(cpu);
}
void mpLib_8005389C_Ceiling(Cpu& cpu) {
  run_skip<at::mpLib_8005389C_Ceiling, 4314, line::kindCeiling, ld::prev>(cpu);
}
void mpLib_80053950_Ceiling(Cpu& cpu) {
  run_skip<at::mpLib_80053950_Ceiling, 4323, line::kindCeiling, ld::next>(cpu);
}
void mpLib_80053A04_Ceiling(Cpu& cpu) {
  run_crossing<at::mpLib_80053A04_Ceiling, 4334, line::kindCeiling, kPrev>(cpu);
}
void mpLib_80053BD4_Ceiling(Cpu& cpu) {
  run_crossing<at::mpLib_80053BD4_Ceiling, 4355, line::kindCeiling, kNext>(cpu);
}

// The outer end point of a floor run along the plain neighbours.
template <u32 Function, u32 FirstLine, u32 SecondLine, u32 Neighbour, u32 End>
void floor_run_end(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 id = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  check_line_id<Function, 0>(cpu, id, FirstLine);
  for (u32 n = 0; n < kWalkBound; ++n) {
    const u32 next = desc_line(cpu, line_desc(cpu, id), Neighbour);
    if (next == kNoLine || (line_flags(cpu, next) & line::kindFloor) == 0) break;
    id = next;
  }
  check_line_id<Function, 1>(cpu, id, SecondLine);
  write_end_point(cpu, id, End, out);
}

void mpLib_80053DA4_Floor(Cpu& cpu) {
  floor_run_end<at::mpLib_80053DA4_Floor, 4428, 4433, ld::next, ld::vtx1>(cpu);
}
void mpLib_80053ECC_Floor(Cpu& cpu) {
  floor_run_end<at::mpLib_80053ECC_Floor, 4448, 4453, ld::prev, ld::vtx0>(cpu);
}

// The far end point of the run of lines of the start line's kind, the line
// being walked kept in the frame word at +8 as the guest keeps it.
template <u32 Function, u32 SourceLine, const Direction& Dir>
void chain_end(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 id = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 walk = frame.locals();
  check_line_id<Function>(cpu, id, SourceLine);
  rt::write32(cpu, walk, id);
  const u32 kind = line_flags(cpu, id) & line::kindMask;
  u32 last = id;
  for (u32 n = 0; n < kWalkBound; ++n) {
    last = rt::read32(cpu, walk);
    const u32 next = step(cpu, last, Dir);
    rt::write32(cpu, walk, next);
    if (next == kNoLine || (line_flags(cpu, next) & line::kindMask) != kind) break;
  }
  write_end_point(cpu, last, Dir.near_end, out);
}

void mpFloorGetRight(Cpu& cpu) { chain_end<at::mpFloorGetRight, 4465, kNext>(cpu); }
void mpFloorGetLeft(Cpu& cpu) { chain_end<at::mpFloorGetLeft, 4474, kPrev>(cpu); }
void mpCeilingGetRight(Cpu& cpu) { chain_end<at::mpCeilingGetRight, 4483, kPrev>(cpu); }
void mpCeilingGetLeft(Cpu& cpu) { chain_end<at::mpCeilingGetLeft, 4492, kNext>(cpu); }
void mpLeftWallGetTop(Cpu& cpu) { chain_end<at::mpLeftWallGetTop, 4501, kNext>(cpu); }
void mpLeftWallGetBottom(Cpu& cpu) { chain_end<at::mpLeftWallGetBottom, 4510, kPrev>(cpu); }
void mpRightWallGetTop(Cpu& cpu) { chain_end<at::mpRightWallGetTop, 4519, kPrev>(cpu); }
void mpRightWallGetBottom(Cpu& cpu) { chain_end<at::mpRightWallGetBottom, 4528, kNext>(cpu); }

template <u32 Function, u32 SourceLine, u32 End>
void line_end_point(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  check_line_id<Function>(cpu, id, SourceLine);
  write_end_point(cpu, id, End, out);
}

void mpLineGetV1Pos(Cpu& cpu) { line_end_point<at::mpLineGetV1Pos, 4540, ld::vtx1>(cpu); }
void mpLineGetV0Pos(Cpu& cpu) { line_end_point<at::mpLineGetV0Pos, 4555, ld::vtx0>(cpu); }

void mpLineGetKind(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  check_line_id<at::mpLineGetKind>(cpu, id, 4573);
  cpu.regs.gpr[3] = line_flags(cpu, id) & line::kindMask;
}

void mpLineGetFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  check_line_id<at::mpLineGetFlags>(cpu, id, 4583);
  cpu.regs.gpr[3] = rt::read16(cpu, line_desc(cpu, id) + ld::attributes);
}

// Replaces the low byte of a line's attribute halfword; the value is not masked.
void mpLib_80054D68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 id = cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  check_line_id<at::mpLib_80054D68>(cpu, id, 4595);
  const u32 attributes = line_desc(cpu, id) + ld::attributes;
  rt::write16(cpu, attributes, u16((rt::read16(cpu, attributes) & 0xFF00) | value));
}

// The line's normal: its direction from vtx0 to vtx1 turned a quarter turn
// counter-clockwise, scaled to unit length in place.
void mpLineGetNormal(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 id = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  check_line_id<at::mpLineGetNormal>(cpu, id, 4609);
  const u32 k = line_desc(cpu, id);
  const u32 p0 = vertex(cpu, rt::read16(cpu, k + ld::vtx0));
  const u32 p1 = vertex(cpu, rt::read16(cpu, k + ld::vtx1));
  const f64 nx = ppc::fneg(ppc::fsubs(f32_at(cpu, p1 + vtx::y), f32_at(cpu, p0 + vtx::y)));
  const f64 ny = ppc::fsubs(f32_at(cpu, p1 + vtx::x), f32_at(cpu, p0 + vtx::x));
  store_f32(cpu, out + 0, nx);
  store_f32(cpu, out + 4, ny);
  rt::write32(cpu, out + 8, 0);
  call_args<at::mpLineGetNormal, at::PSVECNormalize>(cpu, out, out);
  cpu.regs.gpr[3] = out;
}

// Whether a line is usable; an id out of range halts the game after the report.
void mpLib_80054ED8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = cpu.regs.gpr[3];
  if (id == kNoLine) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (i32(id) < 0 || i32(id) >= i32(line_count(cpu))) {
    clear_float_args_flag(cpu);
    call_args<at::mpLib_80054ED8, at::OSReport>(cpu, at::mpLib_bad_line_format, at::mpLib_file_name, 4636, id);
    vozaz("mpLib_80054ED8: the game halted on a bad line id");
  }
  if ((line_flags(cpu, id) & line::lineEnabled) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = (line_flags(cpu, id) & line::lineHidden) == 0 ? 1 : 0;
}

// Hooks a collision joint up to the count-th scene joint after the root's
// first child in a pre-order walk that skips the children of instance joints.
void mpLib_800552B0(Cpu& cpu) {
  namespace jobj = tul_jobj;
  const u32 joint = cpu.regs.gpr[3];
  const u32 root = cpu.regs.gpr[4];
  const u32 count = cpu.regs.gpr[5];
  u32 d = root == 0 ? 0 : rt::read32(cpu, root + jobj::child);
  if (d != 0 && count != 0) {
    for (u32 i = 0;;) {
      const u32 child = (rt::read32(cpu, d + jobj::flags) & jobj::JObjFlagInstance) == 0 ? rt::read32(cpu, d + jobj::child) : 0;
      if (child != 0) {
        d = child;
      } else if (const u32 sibling = rt::read32(cpu, d + jobj::next); sibling != 0) {
        d = sibling;
      } else {
        u32 p = rt::read32(cpu, d + jobj::parent);
        while (p != 0 && rt::read32(cpu, p + jobj::next) == 0) p = rt::read32(cpu, p + jobj::parent);
        if (p == 0) return;
        d = rt::read32(cpu, p + jobj::next);
      }
      if (++i == count) break;
    }
  }
  if (d != 0) rt::write32(cpu, rt::read32(cpu, sc::groundCollJoint) + coll_joint::kSize * joint + coll_joint::jobj, d);
}

void mpCheckedBounding(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::didCheckBounding); }

// Marks every joint of the list outside the box (disabled, hidden or box
// apart) or inside it, and puts the check in force.
void mpBoundingCheck(Cpu& cpu) {
  namespace cj = coll_joint;
  const f64 left = fpr(cpu, 1), bottom = fpr(cpu, 2), right = fpr(cpu, 3), top = fpr(cpu, 4);
  for (u32 j = rt::read32(cpu, sc::jointListStart); j != 0; j = rt::read32(cpu, j + cj::next)) {
    bool out;
    if ((rt::read32(cpu, j + cj::flags) & cj::jointEnabled) == 0) out = true;
    else if ((rt::read32(cpu, j + cj::flags) & cj::jointHidden) != 0) out = true;
    else if ((rt::read32(cpu, j + cj::flags) & cj::jointB10) != 0) out = false;
    else
      out = left > f32_at(cpu, j + cj::maxX) || f32_at(cpu, j + cj::minX) > right ||
            bottom > f32_at(cpu, j + cj::maxY) || f32_at(cpu, j + cj::minY) > top;
    const u32 flags = rt::read32(cpu, j + cj::flags);
    rt::write32(cpu, j + cj::flags, out ? flags | cj::jointOutOfBounds : flags & ~cj::jointOutOfBounds);
  }
  rt::write32(cpu, sc::didCheckBounding, 1);
}

void mpBoundingCheck2(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  auto& f = cpu.regs.fpr;
  const f64 x0 = f[1].ps0, y0 = f[2].ps0, x1 = f[3].ps0, y1 = f[4].ps0;
  const bool swap_x = x0 > x1, swap_y = y0 > y1;
  f[1].ps0 = swap_x ? x1 : x0;
  f[3].ps0 = swap_x ? x0 : x1;
  f[2].ps0 = swap_y ? y1 : y0;
  f[4].ps0 = swap_y ? y0 : y1;
  call_guest_at_bl<at::mpBoundingCheck2, at::mpBoundingCheck>(cpu);
}

void mpBoundingCheck3(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  auto& f = cpu.regs.fpr;
  const auto hull = [&](u32 first, f64& lo, f64& hi) {
    const f64 a = f[first].ps0, b = f[first + 2].ps0;
    hi = a > b ? a : b;
    lo = a > b ? b : a;
    for (const u32 n : {first + 4, first + 6}) {
      const f64 v = f[n].ps0;
      if (v > hi) hi = v;
      else if (v < lo) lo = v;
    }
  };
  f64 min_x, max_x, min_y, max_y;
  hull(1, min_x, max_x);
  hull(2, min_y, max_y);
  f[1].ps0 = ppc::to_single(min_x);
  f[2].ps0 = ppc::to_single(min_y);
  f[3].ps0 = ppc::to_single(max_x);
  f[4].ps0 = ppc::to_single(max_y);
  call_guest_at_bl<at::mpBoundingCheck3, at::mpBoundingCheck>(cpu);
}

void mpUncheckBounding(Cpu& cpu) {
  namespace cj = coll_joint;
  for (u32 j = rt::read32(cpu, sc::jointListStart); j != 0; j = rt::read32(cpu, j + cj::next))
    rt::write32(cpu, j + cj::flags, rt::read32(cpu, j + cj::flags) & ~cj::jointOutOfBounds);
  rt::write32(cpu, sc::didCheckBounding, 0);
}

constexpr Port kPorts[] = {
    {at::mpLib_8004D164, mpLib_8004D164, rt::return_kind::r3},
    {at::mpGetGroundCollVtx, mpGetGroundCollVtx, rt::return_kind::r3},
    {at::mpGetGroundCollLine, mpGetGroundCollLine, rt::return_kind::r3},
    {at::mpGetGroundCollJoint, mpGetGroundCollJoint, rt::return_kind::r3},
    {at::mpPruneEmptyLines, mpPruneEmptyLines, rt::return_kind::none},
    {at::mpLineGetNext, mpLineGetNext, rt::return_kind::r3},
    {at::mpLineGetPrev, mpLineGetPrev, rt::return_kind::r3},
    {at::mpRemap2d, mpRemap2d, rt::return_kind::none},
    {at::mpLineIntersection, mpLineIntersection, rt::return_kind::r3},
    {at::mpLineIntersectionH, mpLineIntersectionH, rt::return_kind::r3},
    {at::mpLib_8004ED5C, mpLib_8004ED5C, rt::return_kind::none},
    {at::mpLineIntersectionV, mpLineIntersectionV, rt::return_kind::r3},
    {at::mpLineNextNonFloor, mpLineNextNonFloor, rt::return_kind::r3},
    {at::mpLinePrevNonFloor, mpLinePrevNonFloor, rt::return_kind::r3},
    {at::mpLinePrevNonCeiling, mpLinePrevNonCeiling, rt::return_kind::r3},
    {at::mpLineNextNonCeiling, mpLineNextNonCeiling, rt::return_kind::r3},
    {at::mpLineNextNonLeftWall, mpLineNextNonLeftWall, rt::return_kind::r3},
    {at::mpLinePrevNonLeftWall, mpLinePrevNonLeftWall, rt::return_kind::r3},
    {at::mpLinePrevNonRightWall, mpLinePrevNonRightWall, rt::return_kind::r3},
    {at::mpLineNextNonRightWall, mpLineNextNonRightWall, rt::return_kind::r3},
    {at::mpLib_80053394_Floor, mpLib_80053394_Floor, rt::return_kind::r3},
    {at::mpLib_80053448_Floor, mpLib_80053448_Floor, rt::return_kind::r3},
    {at::mpLib_800534FC_Floor, mpLib_800534FC_Floor, rt::return_kind::r3},
    {at::mpLib_800536CC_Floor, mpLib_800536CC_Floor, rt::return_kind::r3},
    {at::mpLib_8005389C_Ceiling, mpLib_8005389C_Ceiling, rt::return_kind::r3},
    {at::mpLib_80053950_Ceiling, mpLib_80053950_Ceiling, rt::return_kind::r3},
    {at::mpLib_80053A04_Ceiling, mpLib_80053A04_Ceiling, rt::return_kind::r3},
    {at::mpLib_80053BD4_Ceiling, mpLib_80053BD4_Ceiling, rt::return_kind::r3},
    {at::mpLib_80053DA4_Floor, mpLib_80053DA4_Floor, rt::return_kind::none},
    {at::mpLib_80053ECC_Floor, mpLib_80053ECC_Floor, rt::return_kind::none},
    {at::mpFloorGetRight, mpFloorGetRight, rt::return_kind::none},
    {at::mpFloorGetLeft, mpFloorGetLeft, rt::return_kind::none},
    {at::mpCeilingGetRight, mpCeilingGetRight, rt::return_kind::none},
    {at::mpCeilingGetLeft, mpCeilingGetLeft, rt::return_kind::none},
    {at::mpLeftWallGetTop, mpLeftWallGetTop, rt::return_kind::none},
    {at::mpLeftWallGetBottom, mpLeftWallGetBottom, rt::return_kind::none},
    {at::mpRightWallGetTop, mpRightWallGetTop, rt::return_kind::none},
    {at::mpRightWallGetBottom, mpRightWallGetBottom, rt::return_kind::none},
    {at::mpLineGetV1Pos, mpLineGetV1Pos, rt::return_kind::none},
    {at::mpLineGetV0Pos, mpLineGetV0Pos, rt::return_kind::none},
    {at::mpLineGetKind, mpLineGetKind, rt::return_kind::r3},
    {at::mpLineGetFlags, mpLineGetFlags, rt::return_kind::r3},
    {at::mpLib_80054D68, mpLib_80054D68, rt::return_kind::none},
    {at::mpLineGetNormal, mpLineGetNormal, rt::return_kind::r3},
    {at::mpLib_80054ED8, mpLib_80054ED8, rt::return_kind::r3},
    {at::mpLib_800552B0, mpLib_800552B0, rt::return_kind::none},
    {at::mpCheckedBounding, mpCheckedBounding, rt::return_kind::r3},
    {at::mpBoundingCheck, mpBoundingCheck, rt::return_kind::none},
    {at::mpBoundingCheck2, mpBoundingCheck2, rt::return_kind::none},
    {at::mpBoundingCheck3, mpBoundingCheck3, rt::return_kind::none},
    {at::mpUncheckBounding, mpUncheckBounding, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mp_mplib
