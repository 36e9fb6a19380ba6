// Corner corrections beside floors and ceilings.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Corner corrections beside floors and ceilings --------------------------

namespace {

// One side of the corner functions: the side point of the ECB and the line
// queries of the wall on that side.
struct CornerSide {
  u32 point;       // ECB side point
  u32 excluded;    // the floor's neighbour on that side that is no wall
  u32 wall_check;  // segment query of the wall kind
  u32 wall_walk;   // the wall chain's line at a height
  u32 wall_top;    // the top of the wall chain
  bool left_wall;  // the first member of each pair
};
constexpr CornerSide kRightPoint{
    pt::right, at::mpLinePrevNonFloor, at::mpCheckLeftWall, at::mpLib_8004E398_LeftWall, at::mpLeftWallGetTop, true};
constexpr CornerSide kLeftPoint{
    pt::left, at::mpLineNextNonFloor, at::mpCheckRightWall, at::mpLib_8004E684_RightWall, at::mpRightWallGetTop, false};

// The half width of the box on a side: S.x, negated when below 0 (-0.0 and
// NaN stay).
f64 half_width(Cpu& cpu, u32 sx) {
  return fcmp_less(cpu.regs, f32_at(cpu, sx), 0.0) ? ppc::fneg(f32_at(cpu, sx)) : f32_at(cpu, sx);
}

}  // namespace

// A straight-line call of a segment query: f1..f4 the segment, r3.. the words;
// `site` numbers it among the caller's calls to the target.
u32 segment_query(Cpu& cpu, u32 target, f64 x0, f64 y0, f64 x1, f64 y1, std::initializer_list<u32> words, u32 site) {
  set_float_args(cpu, {x0, y0, x1, y1});
  return call_at_site(cpu, target, site, words);
}

u32 query_joint_a(Cpu& cpu, u32 c) { return rt::read32(cpu, c + cd::query_joint_a); }
u32 query_joint_b(Cpu& cpu, u32 c) { return rt::read32(cpu, c + cd::query_joint_b); }

namespace {

template <const CornerSide& Side>
void side_wall_test(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 c = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 word = cpu.regs.gpr[1] + 16;
  const u32 excluded = call_args<kBody, Side.excluded>(cpu, rt::read32(cpu, c + cd::floor + ct::line_id));
  const f64 px = f32_at(cpu, c + cd::position);
  const f64 py = f32_at(cpu, c + cd::position + 4);
  const f64 bx = ppc::fadds(px, f32_at(cpu, c + cd::ecb + pt::bottom + pt::x));
  const f64 by = ppc::fadds(py, f32_at(cpu, c + cd::ecb + pt::bottom + pt::y));
  const f64 sx = ppc::fadds(px, f32_at(cpu, c + cd::ecb + Side.point + pt::x));
  const f64 sy = ppc::fadds(py, f32_at(cpu, c + cd::ecb + Side.point + pt::y));
  u32 result = 0;
  if (segment_query(cpu, Side.wall_check, bx, by, sx, sy,
                    {0, word, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)}) != 0 &&
      rt::read32(cpu, word) != excluded) {
    rt::write32(cpu, out, rt::read32(cpu, word));
    result = 1;
  }
  cpu.regs.gpr[3] = result;
}

// The fused steps of the corner functions, mirrored by side: toward (+) or
// away from (-) the object's side.
f64 fused_toward(bool plus, f64 a, f64 c, f64 b) { return plus ? ppc::fmadds(a, c, b) : ppc::fnmsubs(a, c, b); }

// The refit of the corner functions: the height step of the contact's line
// chain at v, then position y and x.
template <u32 Walk>
void refit_position(Cpu& cpu, u32 c, u32 contact, u32 v, u32 step) {
  if (call_args<kBody, Walk>(cpu, rt::read32(cpu, c + contact + ct::line_id), v, step, c + contact + ct::flags,
                             c + contact + ct::normal) == kNone)
    return;
  store_f32(cpu, c + cd::position + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, step)));
  copy_single(cpu, c + cd::position, v);
}

template <const CornerSide& Side>
void floor_corner(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 c = cpu.regs.gpr[3];
  const u32 wall = cpu.regs.gpr[4];
  const u32 refit = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  const u32 word = sp + 28;
  const u32 v = sp + 32;
  const u32 step = sp + 48;
  const u32 s = c + cd::ecb + Side.point;
  const f64 t = half_width(cpu, s + pt::x);
  store_f32(cpu, v, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, s + pt::x)));
  store_f32(cpu, v + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, s + pt::y)));
  const u32 cp = c + cd::contact_point;
  if (call_args<kBody, Side.wall_walk>(cpu, wall, v, 0, 0, 0) != kNone) {
    const u32 normal = c + cd::floor + ct::normal;
    const f64 qx = fused_toward(!Side.left_wall, f32_at(cpu, normal + 4), t, f32_at(cpu, v));
    const f64 qy = fused_toward(Side.left_wall, f32_at(cpu, normal), t, f32_at(cpu, v + 4));
    if (segment_query(cpu, Side.wall_check, qx, qy, f32_at(cpu, v), f32_at(cpu, v + 4),
                      {cp, word, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)}) == 0)
      return;
    const f64 x = f32_at(cpu, cp);
    store_f32(cpu, v, Side.left_wall ? ppc::fsubs(x, t) : ppc::fadds(x, t));
  } else {
    call_args<kBody, Side.wall_top>(cpu, wall, v);
    const f64 top_x = f32_at(cpu, v);
    const f64 a = Side.left_wall ? ppc::fsubs(top_x, 2.0) : ppc::fadds(2.0, top_x);
    const f64 b = f32_at(cpu, v + 4);
    store_f32(cpu, v, fused_toward(!Side.left_wall, 2.0, t, a));
    const f64 h = ppc::fsubs(f32_at(cpu, s + pt::y), f32_at(cpu, c + cd::ecb + pt::bottom + pt::y));
    store_f32(cpu, v + 4, ppc::fnmsubs(2.0, h, b));
    rt::write32(cpu, sp + 8, 0);
    set_float_args(cpu, {a, b, f32_at(cpu, v), f32_at(cpu, v + 4), 0.0});
    set_args(cpu,
             {cp, 0, 0, 0, rt::read32(cpu, c + cd::floor_skip_line), query_joint_a(cpu, c), query_joint_b(cpu, c), 0});
    call_through(cpu, at::mpCheckFloor, 8);
    if (cpu.regs.gpr[3] == 0) return;
    copy_single(cpu, v, cp);
  }
  const f64 py = f32_at(cpu, c + cd::position + 4);
  store_f32(cpu, v + 4, refit != 0 ? py : ppc::fadds(py, f32_at(cpu, c + cd::ecb + pt::bottom + pt::y)));
  refit_position<at::mpLib_8004DD90_Floor>(cpu, c, cd::floor, v, step);
}

template <const CornerSide& Side>
void ceiling_corner(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 c = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 step = sp + 12;
  const u32 v = sp + 16;
  const u32 s = c + cd::ecb + Side.point;
  const f64 px = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, s + pt::x));
  const f64 py = ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, s + pt::y));
  const f64 t = half_width(cpu, s + pt::x);
  const u32 normal = c + cd::ceiling + ct::normal;
  const f64 qx = fused_toward(Side.left_wall, f32_at(cpu, normal + 4), t, px);
  const f64 qy = fused_toward(!Side.left_wall, f32_at(cpu, normal), t, py);
  const u32 cp = c + cd::contact_point;
  if (segment_query(cpu, Side.wall_check, qx, qy, px, py,
                    {cp, 0, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)}) == 0)
    return;
  const f64 x = f32_at(cpu, cp);
  store_f32(cpu, v, Side.left_wall ? ppc::fsubs(x, t) : ppc::fadds(x, t));
  store_f32(cpu, v + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::top + pt::y)));
  refit_position<at::mpLib_8004E090_Ceiling>(cpu, c, cd::ceiling, v, step);
}

}  // namespace

void mpColl_800439FC(Cpu& cpu) { ceiling_corner<kRightPoint>(cpu); }
void mpColl_80043ADC(Cpu& cpu) { ceiling_corner<kLeftPoint>(cpu); }
void mpColl_80043BBC(Cpu& cpu) { side_wall_test<kRightPoint>(cpu); }
void mpColl_80043C6C(Cpu& cpu) { floor_corner<kRightPoint>(cpu); }
void mpColl_80043E90(Cpu& cpu) { side_wall_test<kLeftPoint>(cpu); }
void mpColl_80043F40(Cpu& cpu) { floor_corner<kLeftPoint>(cpu); }

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
