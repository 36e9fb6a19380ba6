// The hit-capsule unit: point-to-segment and swept capsule contact tests, the
// tests of attack capsules against body capsules and joint-fixed spheres,
// the capsule's hit values, sound and already-hit tables, the unit's copy of
// the joint-matrix update, and the debug drawing of capsules and spheres.
#include "game/port.h"
#include "game/records/bone_sphere.h"
#include "game/records/hit_capsule.h"
#include "game/records/hurt_capsule.h"
#include "game/records/joint_sphere.h"
#include "game/records/swept_sphere.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/gx_vertex.h"
#include "game/shared/square_root.h"
#include "game/shared/vec3.h"
#include "rt/bytes.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_lb_lbcollision {
namespace {

namespace at {
constexpr u32 lbColl_80005BB0 = 0x80005BB0;
constexpr u32 lbColl_80005C44 = 0x80005C44;
constexpr u32 lbColl_80005EBC = 0x80005EBC;
constexpr u32 lbColl_80005FC0 = 0x80005FC0;
constexpr u32 lbColl_80006094 = 0x80006094;
constexpr u32 lbColl_800067F8 = 0x800067F8;
constexpr u32 lbColl_80006E58 = 0x80006E58;
constexpr u32 lbColl_800077A0 = 0x800077A0;
constexpr u32 lbColl_80007AFC = 0x80007AFC;
constexpr u32 lbColl_80007B78 = 0x80007B78;
constexpr u32 lbColl_80007BCC = 0x80007BCC;
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 lbColl_80007DD8 = 0x80007DD8;
constexpr u32 lbColl_80007ECC = 0x80007ECC;
constexpr u32 lbColl_8000805C = 0x8000805C;
constexpr u32 lbColl_80008248 = 0x80008248;
constexpr u32 lbColl_800083C4 = 0x800083C4;
constexpr u32 lbColl_80008428 = 0x80008428;
constexpr u32 lbColl_80008434 = 0x80008434;
constexpr u32 lbColl_80008440 = 0x80008440;
constexpr u32 lbColl_CopyHitCapsule = 0x800084FC;
constexpr u32 lbColl_80008688 = 0x80008688;
constexpr u32 lbColl_80008820 = 0x80008820;
constexpr u32 lbColl_800089B8 = 0x800089B8;
constexpr u32 lbColl_80008A5C = 0x80008A5C;
constexpr u32 lbColl_80008D30 = 0x80008D30;
constexpr u32 lbColl_80008DA4 = 0x80008DA4;
constexpr u32 lbColl_80008FC8 = 0x80008FC8;
constexpr u32 lbColl_800096B4 = 0x800096B4;
constexpr u32 lbColl_80009DD4 = 0x80009DD4;
constexpr u32 lbColl_80009F54 = 0x80009F54;
constexpr u32 lbColl_8000A044 = 0x8000A044;
constexpr u32 lbColl_8000A10C = 0x8000A10C;
constexpr u32 lbColl_8000A1A8 = 0x8000A1A8;
constexpr u32 lbColl_8000A244 = 0x8000A244;
constexpr u32 lbColl_8000A460 = 0x8000A460;
constexpr u32 lbColl_8000A584 = 0x8000A584;
constexpr u32 lbColl_8000A78C = 0x8000A78C;
constexpr u32 lbColl_8000A95C = 0x8000A95C;
constexpr u32 lbColl_8000AB2C = 0x8000AB2C;
constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbAudioAx_80024184 = 0x80024184;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetArray = 0x8033C80C;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetChanAmbColor = 0x8033E28C;
constexpr u32 GXSetChanMatColor = 0x8033E3F4;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C;
constexpr u32 GXSetTevColor = 0x803401EC;
constexpr u32 GXSetTevClampMode = 0x80340518;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetFog = 0x803407C4;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXCallDisplayList = 0x803410D8;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXLoadNrmMtxImm = 0x803414D0;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTranspose = 0x803422D0;
constexpr u32 PSMTXTrans = 0x80342634;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_MtxInverse = 0x80379310;
constexpr u32 __assert = 0x80388220;
// Guest data of the unit.
constexpr u32 lbColl_803B9880 = 0x803B9880;  // hit-sound ids, 14 rows of 3 words
constexpr u32 lbColl_803B9928 = 0x803B9928;  // hurt-capsule debug colours: 3 entries (colour, ambient)
constexpr u32 lbColl_SpherePositions = 0x803B9940;
constexpr u32 lbColl_SphereNormals = 0x803B9AE0;
constexpr u32 lbColl_SphereDisplayList = 0x803B9C80;
constexpr u32 lbColl_CylinderPositions = 0x803B9DA0;
constexpr u32 lbColl_CylinderNormals = 0x803B9EC0;
constexpr u32 lbColl_CylinderDisplayList = 0x803B9F20;
constexpr u32 lbColl_804D36A0 = 0x804D36A0;  // debug colours of the capsule drawers, GXColor each
constexpr u32 lbColl_804D36A4 = 0x804D36A4;
constexpr u32 lbColl_804D36A8 = 0x804D36A8;
constexpr u32 lbColl_804D36C4 = 0x804D36C4;
constexpr u32 lbColl_804D36C8 = 0x804D36C8;
constexpr u32 lbColl_804D36CC = 0x804D36CC;
constexpr u32 lbColl_804D36D0 = 0x804D36D0;
constexpr u32 lbColl_804D36D4 = 0x804D36D4;
constexpr u32 lbColl_804D36D8 = 0x804D36D8;
constexpr u32 lbColl_804D36DC = 0x804D36DC;
constexpr u32 lbColl_804D36E0 = 0x804D36E0;
constexpr u32 lbColl_804D36E4 = 0x804D36E4;
constexpr u32 lbColl_804D36E8 = 0x804D36E8;
constexpr u32 lbColl_804D36EC = 0x804D36EC;
constexpr u32 lbColl_804D36F0 = 0x804D36F0;
constexpr u32 lbColl_804D36F4 = 0x804D36F4;
constexpr u32 lbColl_804D36F8 = 0x804D36F8;
constexpr u32 lbColl_804D36FC = 0x804D36FC;
constexpr u32 lbcollision_file_name = 0x804D3700;
constexpr u32 lbcollision_joint_expression = 0x804D3708;
constexpr u32 lbColl_804D7A50 = 0x804D7A50;  // GXColor, the fog colour of the debug state
// lbColl_80006094's constants, reached through r2.
constexpr u32 EPS_HI = 0x804D79F0;   // f32
constexpr u32 EPS_LO = 0x804D79F4;   // f32
constexpr u32 T_START = 0x804D79F8;  // f32
constexpr u32 T_HI = 0x804D7A00;     // f64
constexpr u32 T_END = 0x804D7A08;    // f32
constexpr u32 T_LO = 0x804D7A10;     // f64
constexpr u32 MID = 0x804D7A18;      // f64
}  // namespace at

// The hit-sound entry the group argument goes with: row 13, column 2.
constexpr u32 kGroupSoundKind = 13;
constexpr u32 kGroupSoundLevel = 2;
// The null-joint assertion of the joint-matrix steps.
constexpr u32 kJointAssertLine = 1144;

// 1e-5 as a single, compared in double precision.
constexpr f64 kTiny = 0x1.4f8b58p-17;

bool tiny(f64 x) { return kTiny > ppc::fabs(x); }

// A segment parameter clamped to [0, 1]; equal values, -0 and a NaN stay.
f64 clamp_parameter(f64 t) {
  if (t > 1.0) return 1.0;
  if (0.0 > t) return 0.0;
  return t;
}

// One axis of the range rejection of a segment pair: both ends of segment B
// beyond the same end of segment A's range widened by r. Each pair of tests
// stops when its first fails; a NaN fails every test.
bool beyond_range(f64 p0, f64 p1, f64 q0, f64 q1, f64 r) {
  if (p0 > p1) {
    const f64 hi = ppc::fadds(p0, r);
    if (q0 > hi && q1 > hi) return true;
    const f64 lo = ppc::fsubs(p1, r);
    return lo > q0 && lo > q1;
  }
  const f64 lo = ppc::fsubs(p0, r);
  if (lo > q0 && lo > q1) return true;
  const f64 hi = ppc::fadds(p1, r);
  return q0 > hi && q1 > hi;
}

f64 component(Cpu& cpu, u32 v, u32 axis) { return f32_at(cpu, v + 4 * axis); }

// x and y of a record, z left 0: for the tests in the x-y plane.
Vec3f load_xy(Cpu& cpu, u32 v) { return {f32_at(cpu, v), f32_at(cpu, v + 4), 0.0}; }

// A capsule's radius: as stored when its no_scale bit is set, else times the
// owner's scale.
f64 hit_radius(Cpu& cpu, u32 hit, f64 scale) {
  const f64 radius = f32_at(cpu, hit + hit_capsule::radius);
  return rt::read_bits(cpu, hit, 0, hit_capsule::no_scale_bit, 1, false) ? radius : ppc::fmuls(radius, scale);
}

// The world matrix of a joint, current after the unit's TUL_JObjSetupMatrix;
// a null joint fails the unit's assertion first. `site` numbers both calls
// among the caller's: a drawer with an extra matrix takes the joint's in its
// first step (0), one without in a later one (1).
u32 joint_world_matrix(Cpu& cpu, u32 joint, u32 site = rt::kSoleSite) {
  if (joint == 0)
    call_at_site(cpu, at::__assert, site,
                 {at::lbcollision_file_name, kJointAssertLine, at::lbcollision_joint_expression});
  call_at_site(cpu, at::TUL_JObjSetupMatrix, site, {joint});
  return joint + tul_jobj::mtx;
}

// The world ends of a body capsule from its joint when they are stale; with
// a plane depth given, both ends take it as their z.
void refresh_hurt_capsule(Cpu& cpu, u32 c, bool with_depth, f64 depth) {
  if (rt::read_bits(cpu, c, 0, hurt_capsule::world_valid_bit, 1, false)) return;
  call_from<kBody, at::lb_8000B1CC, 0>(
      cpu, {rt::read32(cpu, c + hurt_capsule::bone), c + hurt_capsule::offset_a, c + hurt_capsule::world_a});
  call_from<kBody, at::lb_8000B1CC, 1>(
      cpu, {rt::read32(cpu, c + hurt_capsule::bone), c + hurt_capsule::offset_b, c + hurt_capsule::world_b});
  if (with_depth) {
    store_f32(cpu, c + hurt_capsule::world_b + 8, depth);
    store_f32(cpu, c + hurt_capsule::world_a + 8, depth);
  }
  rt::write_bits(cpu, c, 0, hurt_capsule::world_valid_bit, 1, 1);
}

// The same for a joint sphere's centre.
void refresh_joint_sphere(Cpu& cpu, u32 s, bool with_depth, f64 depth) {
  if (rt::read_bits(cpu, s, 0, joint_sphere::world_valid_bit, 1, false)) return;
  call_from<kBody, at::lb_8000B1CC>(
      cpu, {rt::read32(cpu, s + joint_sphere::bone), s + joint_sphere::offset, s + joint_sphere::world_pos});
  if (with_depth) store_f32(cpu, s + joint_sphere::world_pos + 8, depth);
  rt::write_bits(cpu, s, 0, joint_sphere::world_valid_bit, 1, 1);
}

// The debug drawing's pass test: pass 0 takes opaque colours, pass 2
// translucent ones.
bool in_pass(Cpu& cpu, u32 colour, u32 pass) { return (rt::read8(cpu, colour + 3) != 255 ? 2u : 0u) == pass; }

void lbColl_80005BB0(Cpu& cpu) {
  const u32 hit = cpu.regs.gpr[3];
  const u32 group = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 kind = rt::read32(cpu, hit + hit_capsule::hit_sound_kind);
  u32 id;
  u32 group_argument = 0xFFFFFFFF;
  if (kind == kGroupSoundKind && rt::read32(cpu, hit + hit_capsule::hit_sound_level) == kGroupSoundLevel) {
    id = rt::read32(cpu, at::lbColl_803B9880 + 12 * kGroupSoundKind + 4 * kGroupSoundLevel);
    group_argument = group;
  } else {
    const u32 level = rt::read32(cpu, hit + hit_capsule::hit_sound_level);
    id = rt::read32(cpu, at::lbColl_803B9880 + 12 * kind + 4 * level);
  }
  call_from<kBody, at::lbAudioAx_80024184>(cpu, {id, 0x7F, 0x40, group_argument});
}

// Whether p lies within f1 + f2 of the segment a-b, after a box test on the
// segment's range; past the box test the closest point goes to out.
u32 sphere_sweep_touches_point(Cpu& cpu, u32 a, u32 b, u32 p, u32 out, f64 ra, f64 rb) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 sp = cpu.regs.gpr[1];
  const u32 d_slot = sp + 0x08;
  const u32 copy_p = sp + 0x2C;
  const u32 copy_a = sp + 0x38;
  const f64 r = ppc::fadds(ra, rb);
  rt::guest_memmove(cpu, copy_a, a, 12);
  rt::guest_memmove(cpu, copy_p, p, 12);
  for (u32 i = 0; i < 3; ++i) {
    const f64 ac = component(cpu, copy_a, i);
    const f64 pc = component(cpu, copy_p, i);
    const f64 bc = component(cpu, b, i);
    if (ac > bc) {
      if (ppc::fadds(ac, r) < pc || ppc::fsubs(bc, r) > pc) return 0;
    } else if (ppc::fsubs(ac, r) > pc || ppc::fadds(bc, r) < pc) {
      return 0;
    }
  }
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, d_slot + 4 * i, ppc::fsubs(component(cpu, b, i), component(cpu, copy_a, i)));
  const Vec3f ca = load_vec3(cpu, copy_a);
  const Vec3f cp = load_vec3(cpu, copy_p);
  const Vec3f e{ppc::fsubs(ca.x, cp.x), ppc::fsubs(ca.y, cp.y), ppc::fsubs(ca.z, cp.z)};
  const Vec3f d = load_vec3(cpu, d_slot);
  const f64 length2 = dot3(d, d);
  const f64 t = tiny(length2) ? 0.0 : clamp_parameter(ppc::fdivs(ppc::fneg(dot3(d, e)), length2));
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, out + 4 * i, ppc::fmadds(component(cpu, d_slot, i), t, component(cpu, copy_a, i)));
  const Vec3f q = load_vec3(cpu, out);
  const Vec3f gap{ppc::fsubs(q.x, cp.x), ppc::fsubs(q.y, cp.y), ppc::fsubs(q.z, cp.z)};
  return ppc::fmuls(r, r) < dot3(gap, gap) ? 0 : 1;
}

void lbColl_80005C44(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = sphere_sweep_touches_point(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.fpr[1].ps0, r.fpr[2].ps0);
}

// The squared distance from p to the segment a-b (in the x-y plane when
// `axes` is 2), the clamped parameter of the closest point stored at out.
// The frame holds copies of a and p and the differences D = b - a and
// E = a - p; there is no guard for a = b.
f64 point_to_segment(Cpu& cpu, u32 a, u32 b, u32 p, u32 out, u32 axes) {
  rt::Frame frame = rt::frame_enter(cpu, 0x60);
  const u32 sp = cpu.regs.gpr[1];
  const u32 d_slot = sp + 0x08;
  const u32 e_slot = sp + 0x14;
  const u32 copy_p = sp + 0x38;
  const u32 copy_a = sp + 0x50;
  const auto load = [&cpu, axes](u32 v) { return axes == 3 ? load_vec3(cpu, v) : load_xy(cpu, v); };
  const auto dot = [axes](const Vec3f& u, const Vec3f& v) { return axes == 3 ? dot3(u, v) : dot2(u, v); };
  rt::guest_memmove(cpu, copy_a, a, 12);
  for (u32 i = 0; i < axes; ++i) store_f32(cpu, d_slot + 4 * i, ppc::fsubs(component(cpu, b, i), component(cpu, a, i)));
  rt::guest_memmove(cpu, copy_p, p, 12);
  for (u32 i = 0; i < axes; ++i)
    store_f32(cpu, e_slot + 4 * i, ppc::fsubs(component(cpu, copy_a, i), component(cpu, copy_p, i)));
  const Vec3f d = load(d_slot);
  const f64 t = clamp_parameter(ppc::fdivs(ppc::fneg(dot(d, load(e_slot))), dot(d, d)));
  const Vec3f start = load(copy_a);
  const Vec3f point = load(p);
  const Vec3f gap{ppc::fsubs(ppc::fmadds(d.x, t, start.x), point.x), ppc::fsubs(ppc::fmadds(d.y, t, start.y), point.y),
                  axes == 3 ? ppc::fsubs(ppc::fmadds(d.z, t, start.z), point.z) : 0.0};
  store_f32(cpu, out, t);
  return dot(gap, gap);
}

void lbColl_80005EBC(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.fpr[1].ps0 = point_to_segment(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], 3);
}

void lbColl_80005FC0(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.fpr[1].ps0 = point_to_segment(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], 2);
}

// Block by block on the guest's frame: the callee-saved registers it uses
// are saved and restored, its constants read through r2, its two calls of
// lbColl_80005EBC made with their own return addresses.
void lbColl_80006094(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const u32 pa = r.gpr[3];
  const u32 pb = r.gpr[4];
  const u32 pc = r.gpr[5];
  const u32 pd = r.gpr[6];
  const u32 p_out = r.gpr[7];
  const u32 q_out = r.gpr[8];
  enter_frame(cpu, 0x188);
  const u32 sp = r.gpr[1];
  for (u32 n = 31; n >= 27; --n) save_fpr(cpu, n, 0x118 + 8 * (n - 18));
  const f64 radius = ppc::fadds(r.fpr[1].ps0, r.fpr[2].ps0);
  for (u32 n = 26; n >= 18; --n) save_fpr(cpu, n, 0x118 + 8 * (n - 18));
  save_gprs(cpu, 26, 0x100);

  const auto pool_f32 = [&cpu](u32 addr) { return f32_at(cpu, sda2_address(cpu, addr)); };
  const auto pool_f64 = [&cpu](u32 addr) { return f64_at(cpu, sda2_address(cpu, addr)); };
  const auto copy_words = [&cpu](u32 dst, u32 src) {
    for (u32 k = 0; k < 12; k += 4) rt::write32(cpu, dst + k, rt::read32(cpu, src + k));
  };
  copy_words(sp + 0x28, pa);
  copy_words(sp + 0xF0, sp + 0x28);
  copy_words(sp + 0x34, pc);
  copy_words(sp + 0xE4, sp + 0x34);
  const u32 a_copy = sp + 0xF0;
  const u32 c_copy = sp + 0xE4;

  u32 result = 0;
  bool rejected = false;
  for (u32 i = 0; i < 3 && !rejected; ++i)
    rejected = beyond_range(component(cpu, a_copy, i), component(cpu, pb, i), component(cpu, c_copy, i),
                            component(cpu, pd, i), radius);
  if (!rejected) {
    const Vec3f a = load_vec3(cpu, a_copy);
    const Vec3f b = load_vec3(cpu, pb);
    const Vec3f c = load_vec3(cpu, c_copy);
    const Vec3f d = load_vec3(cpu, pd);
    const Vec3f u{ppc::fsubs(b.x, a.x), ppc::fsubs(b.y, a.y), ppc::fsubs(b.z, a.z)};
    Vec3f v{ppc::fsubs(d.x, c.x), ppc::fsubs(d.y, c.y), ppc::fsubs(d.z, c.z)};
    const Vec3f w{ppc::fsubs(a.x, c.x), ppc::fsubs(a.y, c.y), ppc::fsubs(a.z, c.z)};
    const f64 uv = dot3(u, v);
    const f64 vv = dot3(v, v);
    const f64 uu = dot3(u, u);
    const f64 vw = dot3(v, w);
    const f64 uw = dot3(u, w);
    const f64 den = ppc::fmsubs(uu, vv, ppc::fmuls(uv, uv));
    const auto near_zero = [&](f64 x) { return x < pool_f32(at::EPS_HI) && x > pool_f32(at::EPS_LO); };
    const auto clamp = [&](f64 x) {
      if (x > pool_f64(at::T_HI)) return pool_f32(at::T_END);
      if (x < pool_f64(at::T_LO)) return pool_f32(at::T_START);
      return x;
    };

    f64 s;
    f64 t;
    if (near_zero(vv)) {
      t = pool_f32(at::T_START);
      s = near_zero(uu) ? pool_f32(at::T_START) : clamp(ppc::fdivs(ppc::fneg(uw), uu));
    } else if (near_zero(den)) {
      // Parallel: the end of AB nearer the reference point on CD, projected onto CD.
      const f64 mid = pool_f64(at::MID);
      const f64 my = ppc::frsp(ppc::fmadd(mid, v.y, c.y));
      const f64 mx = ppc::frsp(ppc::fmadd(mid, v.x, c.x));
      const f64 mz = ppc::frsp(ppc::fmadd(mid, v.z, c.z));
      const auto to_mid = [&](const Vec3f& e) {
        const Vec3f g{ppc::fsubs(e.x, mx), ppc::fsubs(e.y, my), ppc::fsubs(e.z, mz)};
        return dot3(g, g);
      };
      const bool a_end = to_mid(a) < to_mid(b);
      u32 c_at;
      u32 end_at;
      if (a_end) {
        c_at = sp + 0x70;
        end_at = sp + 0x88;
        copy_words(c_at, sp + 0x34);
        copy_words(end_at, sp + 0x28);
      } else {
        c_at = sp + 0x40;
        end_at = sp + 0x58;
        copy_words(c_at, sp + 0x34);
        copy_words(end_at, pb);
      }
      const Vec3f cr = load_vec3(cpu, pc);
      v = {ppc::fsubs(d.x, cr.x), ppc::fsubs(d.y, cr.y), ppc::fsubs(d.z, cr.z)};
      const f64 vv_again = dot3(v, v);
      const Vec3f cc = load_vec3(cpu, c_at);
      const Vec3f ce = load_vec3(cpu, end_at);
      f64 e = ppc::fmadds(v.x, ppc::fsubs(cc.x, ce.x), ppc::fmuls(v.y, ppc::fsubs(cc.y, ce.y)));
      e = ppc::fnmadds(v.z, ppc::fsubs(cc.z, ce.z), e);
      t = clamp(ppc::fdivs(e, vv_again));
      s = a_end ? pool_f32(at::T_START) : pool_f32(at::T_END);
    } else {
      s = ppc::fdivs(ppc::fmsubs(uv, vw, ppc::fmuls(vv, uw)), den);
      t = ppc::fdivs(ppc::fmsubs(uu, vw, ppc::fmuls(uv, uw)), den);
      const f64 t_hi = pool_f64(at::T_HI);
      const f64 t_lo = pool_f64(at::T_LO);
      if (s > t_hi || s < t_lo || t > t_hi || t < t_lo) {
        // A closest point outside a segment: the nearer of the two end distances.
        const bool s_low = s < t_lo;
        const f64 s1 = s_low ? pool_f32(at::T_START) : pool_f32(at::T_END);
        r.gpr[3] = pc;
        r.gpr[4] = pd;
        r.gpr[5] = s_low ? pa : pb;
        r.gpr[6] = sp + 0xA4;
        rt::call_guest(cpu, at::lbColl_80005EBC, at::lbColl_80006094 + (s_low ? 0x61C : 0x63C));
        const f64 d1 = r.fpr[1].ps0;
        const bool t_low = t < pool_f64(at::T_LO);
        const f64 t2 = t_low ? pool_f32(at::T_START) : pool_f32(at::T_END);
        r.gpr[3] = pa;
        r.gpr[4] = pb;
        r.gpr[5] = t_low ? pc : pd;
        r.gpr[6] = sp + 0xA0;
        rt::call_guest(cpu, at::lbColl_80005EBC, at::lbColl_80006094 + (t_low ? 0x664 : 0x680));
        const f64 d2 = r.fpr[1].ps0;
        if (d1 < d2) {
          s = s1;
          t = f32_at(cpu, sp + 0xA4);
        } else {
          s = f32_at(cpu, sp + 0xA0);
          t = t2;
        }
      }
    }

    const f64 py = ppc::fmadds(u.y, s, a.y);
    const f64 pz = ppc::fmadds(u.z, s, a.z);
    const f64 px = ppc::fmadds(u.x, s, f32_at(cpu, a_copy));
    const f64 qy = ppc::fmadds(v.y, t, c.y);
    const f64 qz = ppc::fmadds(v.z, t, c.z);
    store_f32(cpu, p_out, px);
    const f64 radius2 = ppc::fmuls(radius, radius);
    store_f32(cpu, p_out + 4, py);
    store_f32(cpu, p_out + 8, pz);
    const f64 qx = ppc::fmadds(v.x, t, f32_at(cpu, c_copy));
    store_f32(cpu, q_out, qx);
    store_f32(cpu, q_out + 4, qy);
    store_f32(cpu, q_out + 8, qz);
    const Vec3f p_back = load_vec3(cpu, p_out);
    const Vec3f q_back = load_vec3(cpu, q_out);
    const Vec3f gap{ppc::fsubs(p_back.x, q_back.x), ppc::fsubs(p_back.y, q_back.y), ppc::fsubs(p_back.z, q_back.z)};
    result = radius2 < dot3(gap, gap) ? 0 : 1;
  }

  r.gpr[3] = result;
  restore_gprs(cpu, 26, 0x100);
  restore_gpr(cpu, 0, 0x18C);
  for (u32 n = 31; n >= 18; --n) restore_fpr(cpu, n, 0x118 + 8 * (n - 18));
  r.gpr[1] = sp + 0x188;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

struct Parameters {
  f64 s;
  f64 t;
};

// A closest point outside a segment: the nearer of the end of A beyond
// which s lies (to segment B) and of B's end beyond which t lies (to segment
// A), each distance and parameter from the point-to-segment test `target`;
// a tie takes the second.
Parameters end_point_search(Cpu& cpu, u32 target, u32 p0, u32 p1, u32 q0, u32 q1, Parameters st, u32 first_slot,
                            u32 second_slot) {
  const f64 first = rt::call_callback4_f1(cpu, target, q0, q1, 0.0 > st.s ? p0 : p1, first_slot, 0);
  const f64 second = rt::call_callback4_f1(cpu, target, p0, p1, 0.0 > st.t ? q0 : q1, second_slot, 1);
  if (second > first) return {0.0 > st.s ? 0.0 : 1.0, f32_at(cpu, first_slot)};
  return {f32_at(cpu, second_slot), 0.0 > st.t ? 0.0 : 1.0};
}

// The parameter on segment B (Q0 to Q1) of the end of A at end_source, in
// three dimensions, through the frame: Q0 copied from q0_source to c_slot,
// V = Q1 - Q0 stored at v_slot, the end copied to end_slot.
f64 project_end_on_segment(Cpu& cpu, u32 q0_source, u32 q0, u32 q1, u32 end_source, u32 c_slot, u32 v_slot,
                           u32 end_slot) {
  rt::guest_memmove(cpu, c_slot, q0_source, 12);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, v_slot + 4 * i, ppc::fsubs(component(cpu, q1, i), component(cpu, q0, i)));
  rt::guest_memmove(cpu, end_slot, end_source, 12);
  const Vec3f c = load_vec3(cpu, c_slot);
  const Vec3f e = load_vec3(cpu, end_slot);
  const Vec3f w{ppc::fsubs(c.x, e.x), ppc::fsubs(c.y, e.y), ppc::fsubs(c.z, e.z)};
  const Vec3f v = load_vec3(cpu, v_slot);
  return clamp_parameter(ppc::fdivs(ppc::fneg(dot3(v, w)), dot3(v, v)));
}

// The segment parameters of the closest points from the dot products of
// u = P1 - P0, v = Q1 - Q0 and w = P0 - Q0: a short segment B, nearly
// parallel segments (false: the caller's own rule decides), or the general
// solution with the end-point search when it falls outside a segment.
struct Dots {
  f64 a, b, c, d, e, den;
};
bool general_parameters(Cpu& cpu, const Dots& k, u32 search_target, u32 p0, u32 p1, u32 q0, u32 q1, u32 first_slot,
                        u32 second_slot, Parameters& st) {
  if (tiny(k.c)) {
    st = {tiny(k.a) ? 0.0 : clamp_parameter(ppc::fdivs(ppc::fneg(k.d), k.a)), 0.0};
    return true;
  }
  if (tiny(k.den)) return false;
  st.s = ppc::fdivs(ppc::fmsubs(k.b, k.e, ppc::fmuls(k.c, k.d)), k.den);
  st.t = ppc::fdivs(ppc::fmsubs(k.a, k.e, ppc::fmuls(k.b, k.d)), k.den);
  if (0.0 > st.t || 0.0 > st.s || st.s > 1.0 || st.t > 1.0)
    st = end_point_search(cpu, search_target, p0, p1, q0, q1, st, first_slot, second_slot);
  return true;
}

// Two spheres swept along P0-P1 and Q0-Q1 touch in the x-y plane; the two
// closest points go to out_a and out_b with z = 0.
u32 swept_pair_xy(Cpu& cpu, u32 p0, u32 p1, u32 q0, u32 q1, u32 out_a, u32 out_b, f64 ra, f64 rb) {
  rt::Frame frame = rt::frame_enter(cpu, 0x168);
  const u32 sp = cpu.regs.gpr[1];
  const u32 u_slot = sp + 0x08;
  const u32 v_slot = sp + 0x10;
  const u32 first_p0 = sp + 0x28;
  const u32 first_q0 = sp + 0x34;
  const u32 copy_b = sp + 0xE4;
  const u32 copy_a = sp + 0xF0;
  const f64 r = ppc::fadds(ra, rb);
  rt::guest_memmove(cpu, first_p0, p0, 12);
  rt::guest_memmove(cpu, copy_a, first_p0, 12);
  rt::guest_memmove(cpu, first_q0, q0, 12);
  rt::guest_memmove(cpu, copy_b, first_q0, 12);
  for (u32 i = 0; i < 2; ++i)
    if (beyond_range(component(cpu, copy_a, i), component(cpu, p1, i), component(cpu, copy_b, i), component(cpu, q1, i),
                     r))
      return 0;

  const Vec3f a0 = load_xy(cpu, copy_a);
  const Vec3f a1 = load_xy(cpu, p1);
  const Vec3f b0 = load_xy(cpu, copy_b);
  const Vec3f b1 = load_xy(cpu, q1);
  const Vec3f w{ppc::fsubs(a0.x, b0.x), ppc::fsubs(a0.y, b0.y), 0.0};
  store_f32(cpu, u_slot, ppc::fsubs(a1.x, a0.x));
  store_f32(cpu, u_slot + 4, ppc::fsubs(a1.y, a0.y));
  store_f32(cpu, v_slot, ppc::fsubs(b1.x, b0.x));
  store_f32(cpu, v_slot + 4, ppc::fsubs(b1.y, b0.y));
  const Vec3f u = load_xy(cpu, u_slot);
  const Vec3f v = load_xy(cpu, v_slot);
  const f64 b = dot2(u, v);
  const Dots k{dot2(u, u), b,          dot2(v, v),
               dot2(u, w), dot2(v, w), ppc::fmsubs(dot2(u, u), dot2(v, v), ppc::fmuls(b, b))};
  Parameters st;
  if (!general_parameters(cpu, k, at::lbColl_80005FC0, p0, p1, q0, q1, sp + 0xA4, sp + 0xA0, st)) {
    // Nearly parallel: the end of A nearer B's midpoint in x and y, projected
    // onto B in three dimensions.
    store_f32(cpu, sp + 0x50, ppc::frsp(ppc::fmadd(0.5, f32_at(cpu, v_slot + 4), b0.y)));
    store_f32(cpu, sp + 0x4C, ppc::frsp(ppc::fmadd(0.5, f32_at(cpu, v_slot), b0.x)));
    const f64 my = f32_at(cpu, sp + 0x50);
    const f64 mx = f32_at(cpu, sp + 0x4C);
    const Vec3f e0{ppc::fsubs(a0.x, mx), ppc::fsubs(a0.y, my), 0.0};
    const Vec3f e1{ppc::fsubs(a1.x, mx), ppc::fsubs(a1.y, my), 0.0};
    if (dot2(e1, e1) > dot2(e0, e0))
      st = {0.0, project_end_on_segment(cpu, first_q0, q0, q1, first_p0, sp + 0x70, sp + 0x18, sp + 0x88)};
    else
      st = {1.0, project_end_on_segment(cpu, first_q0, q0, q1, p1, sp + 0x40, sp + 0x64, sp + 0x58)};
  }

  store_f32(cpu, out_a, ppc::fmadds(u.x, st.s, a0.x));
  store_f32(cpu, out_a + 4, ppc::fmadds(u.y, st.s, a0.y));
  store_f32(cpu, out_a + 8, 0.0);
  store_f32(cpu, out_b, ppc::fmadds(v.x, st.t, b0.x));
  store_f32(cpu, out_b + 4, ppc::fmadds(v.y, st.t, b0.y));
  store_f32(cpu, out_b + 8, 0.0);
  const Vec3f ca = load_xy(cpu, out_a);
  const Vec3f cb = load_xy(cpu, out_b);
  const Vec3f gap{ppc::fsubs(ca.x, cb.x), ppc::fsubs(ca.y, cb.y), 0.0};
  return dot2(gap, gap) > ppc::fmuls(r, r) ? 0 : 1;
}

void lbColl_800067F8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] =
      swept_pair_xy(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7], r.gpr[8], r.fpr[1].ps0, r.fpr[2].ps0);
}

// An attack sphere swept along P0-P1 (radius ra, world space) against the
// capsule Q0-Q1 whose radius rb is given in the space of the matrix mb, sb
// standing in for its scale in the range test. Writes the closest points,
// the contact point and the depth unless the range test rejects.
struct SweptCapsuleArgs {
  u32 p0, p1, q0, q1, out_a, out_b, mb, contact, depth;
  f64 ra, rb, sb;
};

u32 swept_capsule_contact(Cpu& cpu, const SweptCapsuleArgs& x) {
  rt::Frame frame = rt::frame_enter(cpu, 0x1B0);
  const u32 sp = cpu.regs.gpr[1];
  const u32 v_slot = sp + 0x08;
  const u32 dist_slot = sp + 0x08;
  const u32 w_slot = sp + 0x14;
  const u32 m_slot = sp + 0x20;
  const u32 square_slot = sp + 0x2C;
  const u32 inverse = sp + 0x9C;
  const u32 u_slot = sp + 0x104;
  const u32 copy_b = sp + 0x110;
  const u32 copy_a = sp + 0x11C;
  const f64 reach = ppc::fmadds(x.rb, x.sb, x.ra);
  rt::guest_memmove(cpu, copy_a, x.p0, 12);
  rt::guest_memmove(cpu, copy_b, x.q0, 12);
  for (u32 i = 0; i < 3; ++i)
    if (beyond_range(component(cpu, copy_a, i), component(cpu, x.p1, i), component(cpu, copy_b, i),
                     component(cpu, x.q1, i), reach))
      return 0;

  const Vec3f p0 = load_vec3(cpu, copy_a);
  const Vec3f q0 = load_vec3(cpu, copy_b);
  const Vec3f p1 = load_vec3(cpu, x.p1);
  const Vec3f q1 = load_vec3(cpu, x.q1);
  store_f32(cpu, u_slot, ppc::fsubs(p1.x, p0.x));
  store_f32(cpu, u_slot + 4, ppc::fsubs(p1.y, p0.y));
  store_f32(cpu, u_slot + 8, ppc::fsubs(p1.z, p0.z));
  store_f32(cpu, w_slot, q0.x);
  store_f32(cpu, v_slot, ppc::fsubs(q1.x, q0.x));
  store_f32(cpu, v_slot + 4, ppc::fsubs(q1.y, q0.y));
  store_f32(cpu, v_slot + 8, ppc::fsubs(q1.z, q0.z));
  store_f32(cpu, m_slot + 4, f32_at(cpu, u_slot + 4));
  const Vec3f u = load_vec3(cpu, u_slot);
  store_f32(cpu, square_slot + 4, ppc::fmuls(u.y, u.y));
  store_f32(cpu, square_slot, ppc::fmuls(u.x, u.x));
  store_f32(cpu, square_slot + 8, ppc::fmuls(u.z, u.z));
  const f64 a =
      ppc::fadds(f32_at(cpu, square_slot + 8), ppc::fadds(f32_at(cpu, square_slot), f32_at(cpu, square_slot + 4)));
  store_f32(cpu, w_slot, ppc::fsubs(p0.x, f32_at(cpu, w_slot)));
  store_f32(cpu, w_slot + 4, ppc::fsubs(p0.y, q0.y));
  store_f32(cpu, w_slot + 8, ppc::fsubs(p0.z, q0.z));
  const Vec3f v = load_vec3(cpu, v_slot);
  const Vec3f w = load_vec3(cpu, w_slot);
  const f64 e = dot3(v, w);
  const f64 b = dot3(u, v);
  const f64 d = dot3(u, w);
  const f64 c = dot3(v, v);
  Parameters st;
  if (!general_parameters(cpu, {a, b, c, d, e, ppc::fmsubs(a, c, ppc::fmuls(b, b))}, at::lbColl_80005EBC, x.p0, x.p1,
                          x.q0, x.q1, sp + 0xD0, sp + 0xCC, st)) {
    // Nearly parallel: the end of A nearer B's midpoint, projected onto B.
    for (u32 i = 0; i < 3; ++i)
      store_f32(cpu, m_slot + 4 * i, ppc::frsp(ppc::fmadd(0.5, component(cpu, v_slot, i), component(cpu, copy_b, i))));
    for (u32 i = 0; i < 3; ++i) {
      store_f32(cpu, square_slot + 4 * i, ppc::fsubs(component(cpu, copy_a, i), component(cpu, m_slot, i)));
      store_f32(cpu, m_slot + 4 * i, ppc::fsubs(component(cpu, x.p1, i), component(cpu, m_slot, i)));
    }
    const Vec3f e0 = load_vec3(cpu, square_slot);
    const Vec3f e1 = load_vec3(cpu, m_slot);
    if (dot3(e1, e1) > dot3(e0, e0))
      st = {0.0, project_end_on_segment(cpu, x.q0, x.q0, x.q1, x.p0, sp + 0x6C, sp + 0x48, sp + 0x84)};
    else
      st = {1.0, project_end_on_segment(cpu, x.q0, x.q0, x.q1, x.p1, sp + 0x3C, sp + 0x60, sp + 0x54)};
  }

  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, x.out_a + 4 * i, ppc::fmadds(component(cpu, u_slot, i), st.s, component(cpu, copy_a, i)));
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, x.out_b + 4 * i, ppc::fmadds(component(cpu, v_slot, i), st.t, component(cpu, copy_b, i)));

  // The distance of the two points as read back.
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, square_slot + 4 * i, ppc::fsubs(component(cpu, x.out_a, i), component(cpu, x.out_b, i)));
  const Vec3f gap = load_vec3(cpu, square_slot);
  store_f32(cpu, dist_slot, guest_sqrtf(dot3(gap, gap)));
  const f64 dist = f32_at(cpu, dist_slot);
  if (tiny(dist)) {
    store_f32(cpu, x.depth, ppc::fsubs(ppc::fadds(x.ra, x.rb), dist));
    rt::guest_memmove(cpu, x.contact, x.out_a, 12);
    return 1;
  }

  // B's radius in world units along the line of the two points: rb times
  // their world distance over their distance in B's space.
  call_from<kBody, at::TUL_MtxInverse>(cpu, {x.mb, inverse});
  call_from<kBody, at::PSMTXMultVec, 0>(cpu, {inverse, x.out_a, copy_a});
  call_from<kBody, at::PSMTXMultVec, 1>(cpu, {inverse, x.out_b, u_slot});
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, square_slot + 4 * i, ppc::fsubs(component(cpu, copy_a, i), component(cpu, u_slot, i)));
  const Vec3f local_gap = load_vec3(cpu, square_slot);
  const f64 local_dist = guest_sqrtf(dot3(local_gap, local_gap));
  const f64 world_rb = ppc::fdivs(ppc::fmuls(x.rb, f32_at(cpu, dist_slot)), local_dist);
  const f64 q = ppc::fdivs(world_rb, f32_at(cpu, dist_slot));
  const f64 sum = ppc::fadds(x.ra, world_rb);
  store_f32(cpu, x.depth, ppc::fsubs(sum, f32_at(cpu, dist_slot)));
  for (u32 i = 0; i < 3; ++i) {
    const f64 bc = component(cpu, x.out_b, i);
    const f64 ac = component(cpu, x.out_a, i);
    store_f32(cpu, x.contact + 4 * i, ppc::fmadds(q, ppc::fsubs(ac, bc), bc));
  }
  return f32_at(cpu, dist_slot) > sum ? 0 : 1;
}

void lbColl_80006E58(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const SweptCapsuleArgs args{r.gpr[3],     r.gpr[4],     r.gpr[5],
                              r.gpr[6],     r.gpr[7],     r.gpr[8],
                              r.gpr[9],     r.gpr[10],    rt::read32(cpu, r.gpr[1] + 8),
                              r.fpr[1].ps0, r.fpr[2].ps0, r.fpr[3].ps0};
  cpu.regs.gpr[3] = swept_capsule_contact(cpu, args);
}

// The call of the swept capsule contact test from the record tests: eight
// words in r3-r10, the ninth as the first stack argument word (stored at
// the caller's r1 + 8 as call_indirect would store it), f1-f3 as given.
u32 call_lbColl_80006E58(Cpu& cpu, const SweptCapsuleArgs& x) {
  rt::Regs& r = cpu.regs;
  const u32 words[8] = {x.p0, x.p1, x.q0, x.q1, x.out_a, x.out_b, x.mb, x.contact};
  for (u32 i = 0; i < 8; ++i) r.gpr[3 + i] = words[i];
  rt::write32(cpu, r.gpr[1] + 8, x.depth);
  r.fpr[1].ps0 = x.ra;
  r.fpr[2].ps0 = x.rb;
  r.fpr[3].ps0 = x.sb;
  rt::GuestArgs args;
  args.next_gpr = 11;
  rt::call_indirect(cpu, at::lbColl_80006E58, std::move(args));
  return r.gpr[3];
}

// A sphere of radius rm moving from a to b against the sphere at p whose
// radius rf is given in the space of the matrix m: the normal at first
// contact (zero for no motion), the point of contact on the fixed sphere and
// the planar angle between the normal and the motion.
struct ContactArgs {
  u32 p, m, a, b, out_point, out_normal, out_angle;
  f64 rf, rm;
};

void joint_sphere_contact(Cpu& cpu, const ContactArgs& x) {
  rt::Frame frame = rt::frame_enter(cpu, 0xA0);
  const u32 sp = cpu.regs.gpr[1];
  const u32 e_slot = sp + 0x08;
  const u32 root_slot = sp + 0x2C;
  const u32 radius_slot = sp + 0x30;
  const u32 origin = sp + 0x38;
  const u32 reach = sp + 0x44;
  const u32 f_slot = sp + 0x50;
  const u32 d_slot = sp + 0x68;
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, d_slot + 4 * i, ppc::fsubs(component(cpu, x.b, i), component(cpu, x.a, i)));
  if (f32_at(cpu, d_slot) == 0.0 && f32_at(cpu, d_slot + 4) == 0.0 && f32_at(cpu, d_slot + 8) == 0.0) {
    store_f32(cpu, x.out_angle, 0x1.921fb6p+1);
    store_f32(cpu, x.out_normal + 8, 0.0);
    store_f32(cpu, x.out_normal + 4, 0.0);
    store_f32(cpu, x.out_normal, 0.0);
    return;
  }

  // The fixed sphere's radius in world units: m applied to (rf, 0, 0) and
  // to the origin.
  store_f32(cpu, reach, x.rf);
  store_f32(cpu, reach + 4, 0.0);
  store_f32(cpu, reach + 8, 0.0);
  call_from<kBody, at::PSMTXMultVec, 0>(cpu, {x.m, reach, reach});
  store_f32(cpu, origin, 0.0);
  store_f32(cpu, origin + 4, 0.0);
  store_f32(cpu, origin + 8, 0.0);
  call_from<kBody, at::PSMTXMultVec, 1>(cpu, {x.m, origin, origin});
  const Vec3f rv = load_vec3(cpu, reach);
  const Vec3f ov = load_vec3(cpu, origin);
  const Vec3f radial{ppc::fsubs(rv.x, ov.x), ppc::fsubs(rv.y, ov.y), ppc::fsubs(rv.z, ov.z)};
  // Both roots go to their slots whatever their argument, a zero one too.
  store_f32(cpu, radius_slot, guest_sqrtf(dot3(radial, radial)));
  const f64 world_radius = f32_at(cpu, radius_slot);
  const f64 reach_sum = ppc::fadds(world_radius, x.rm);

  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, e_slot + 4 * i, ppc::fsubs(component(cpu, x.a, i), component(cpu, x.p, i)));
  const Vec3f d = load_vec3(cpu, d_slot);
  const f64 motion2 = ppc::fadds(ppc::fmuls(d.z, d.z), ppc::fadds(ppc::fmuls(d.x, d.x), ppc::fmuls(d.y, d.y)));
  f64 t = 0.0;
  if (!(ppc::fabs(motion2) < kTiny)) {
    // The smaller root of |a + t d - p| = R; a negative discriminant is
    // taken as 0, which gives the closest approach.
    const Vec3f e = load_vec3(cpu, e_slot);
    const f64 linear = ppc::fmadds(ppc::fmuls(2.0, d.z), e.z,
                                   ppc::fmadds(ppc::fmuls(2.0, d.x), e.x, ppc::fmuls(ppc::fmuls(2.0, d.y), e.y)));
    const f64 constant = dot3(e, e);
    const f64 k = ppc::fmuls(ppc::fmuls(4.0, motion2), ppc::fnmsubs(reach_sum, reach_sum, constant));
    f64 discriminant = ppc::fmsubs(linear, linear, k);
    if (0.0 > discriminant) discriminant = 0.0;
    store_f32(cpu, root_slot, guest_sqrtf(discriminant));
    const f64 root = f32_at(cpu, root_slot);
    t = ppc::fdivs(ppc::fsubs(ppc::fneg(linear), root), ppc::fmuls(2.0, motion2));
  }
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, f_slot + 4 * i,
              ppc::fsubs(ppc::fmadds(t, component(cpu, d_slot, i), component(cpu, x.a, i)), component(cpu, x.p, i)));
  call_from<kBody, at::PSVECNormalize>(cpu, {f_slot, x.out_normal});
  call_from<kBody, at::lbVector_AngleXY>(cpu, {x.out_normal, d_slot});
  store_f32(cpu, x.out_angle, cpu.regs.fpr[1].ps0);
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, x.out_point + 4 * i,
              ppc::fmadds(world_radius, component(cpu, x.out_normal, i), component(cpu, x.p, i)));
}

void lbColl_800077A0(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  joint_sphere_contact(
      cpu, {r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7], r.gpr[8], r.gpr[9], r.fpr[1].ps0, r.fpr[2].ps0});
}

// The pair tests' argument lists: B's record comes first.
u32 call_pair_test(Cpu& cpu, u32 target, std::initializer_list<u32> words, f64 rb, f64 ra) {
  call_with_floats(cpu, target, words, {rb, ra});
  return cpu.regs.gpr[3];
}

u32 hit_capsule_pair(Cpu& cpu, u32 a, u32 b, f64 scale_a, f64 scale_b) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const f64 ra = hit_radius(cpu, a, scale_a);
  const f64 rb = hit_radius(cpu, b, scale_b);
  return call_pair_test(cpu, at::lbColl_80006094,
                        {b + hit_capsule::prev_pos, b + hit_capsule::pos, a + hit_capsule::prev_pos,
                         a + hit_capsule::pos, b + hit_capsule::hit_pos, a + hit_capsule::hit_pos},
                        rb, ra);
}

void lbColl_80007AFC(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = hit_capsule_pair(cpu, r.gpr[3], r.gpr[4], r.fpr[1].ps0, r.fpr[2].ps0);
}

u32 swept_sphere_pair(Cpu& cpu, u32 a, u32 b, f64 scale_a, f64 scale_b) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const f64 rb = ppc::fmuls(f32_at(cpu, b + swept_sphere::radius), scale_b);
  const f64 ra = ppc::fmuls(f32_at(cpu, a + swept_sphere::radius), scale_a);
  return call_pair_test(cpu, at::lbColl_800067F8,
                        {b + swept_sphere::prev_pos, b + swept_sphere::pos, a + swept_sphere::prev_pos,
                         a + swept_sphere::pos, b + swept_sphere::hit_pos, a + swept_sphere::hit_pos},
                        rb, ra);
}

void lbColl_80007B78(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = swept_sphere_pair(cpu, r.gpr[3], r.gpr[4], r.fpr[1].ps0, r.fpr[2].ps0);
}

// What the four record tests share past their refresh and short-cut: the
// joint's world matrix (premultiplied by extra when given, the product at
// `product`), the two radii and the swept contact test of the capsule's
// sweep against the shape's two world points.
struct ShapeTest {
  u32 joint, extra, product, shape_a, shape_b, near_hit, near_shape, shape_radius;
  f64 scale, reach_factor, reach_scale;
};

u32 sweep_against_shape(Cpu& cpu, u32 hit, const ShapeTest& x) {
  u32 matrix = joint_world_matrix(cpu, x.joint);
  if (x.extra != 0) {
    call_from<kBody, at::PSMTXConcat>(cpu, {x.extra, matrix, x.product});
    matrix = x.product;
  }
  const f64 rh = hit_radius(cpu, hit, x.scale);
  const f64 ro = f32_at(cpu, x.shape_radius);
  return call_lbColl_80006E58(cpu, {hit + hit_capsule::prev_pos, hit + hit_capsule::pos, x.shape_a, x.shape_b,
                                    x.near_hit, x.near_shape, matrix, hit + hit_capsule::hit_pos,
                                    hit + hit_capsule::hit_depth, rh, ro, ppc::fmuls(x.reach_factor, x.reach_scale)});
}

u32 hit_against_joint_sphere(Cpu& cpu, u32 hit, u32 sphere, u32 extra, u32 short_cut, f64 scale, f64 reach_scale,
                             f64 depth) {
  rt::Frame frame = rt::frame_enter(cpu, 0xA8);
  const u32 sp = cpu.regs.gpr[1];
  refresh_joint_sphere(cpu, sphere, extra != 0, depth);
  if (short_cut != 0) {
    rt::guest_memmove(cpu, hit + hit_capsule::hit_pos, sphere + joint_sphere::world_pos, 12);
    store_f32(cpu, hit + hit_capsule::hit_depth, 0.0);
    return 1;
  }
  const u32 centre = sphere + joint_sphere::world_pos;
  return sweep_against_shape(cpu, hit,
                             {rt::read32(cpu, sphere + joint_sphere::bone), extra, sp + 0x38, centre, centre, sp + 0x74,
                              sp + 0x68, sphere + joint_sphere::radius, scale, 20.0, reach_scale});
}

void lbColl_80007BCC(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] =
      hit_against_joint_sphere(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.fpr[1].ps0, r.fpr[2].ps0, r.fpr[3].ps0);
}

// Block by block: the joint's matrix is brought up to date unless it is
// fixed or already current.
void TUL_JObjSetupMatrix(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 0x18);
  save_gpr(cpu, 31, 0x14);
  const u32 joint = r.gpr[3];
  r.gpr[31] = joint;
  if (joint != 0) {
    const u32 flags = rt::read32(cpu, joint + tul_jobj::flags);
    r.gpr[4] = flags;
    r.gpr[3] = (flags & tul_jobj::JObjFlagFixedMtx) == 0 && (flags & tul_jobj::JObjFlagMtxDirty) != 0 ? 1 : 0;
    if (r.gpr[3] != 0) {
      r.gpr[3] = joint;
      rt::call_guest(cpu, at::TUL_JObjSetupMatrixSub, at::TUL_JObjSetupMatrix + 0x5C);
    }
  }
  restore_gpr(cpu, 0, 0x1C);
  restore_gpr(cpu, 31, 0x14);
  r.gpr[1] += 0x18;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

void contact_normal_with_joint_sphere(Cpu& cpu, u32 hit, u32 sphere, u32 extra, u32 out_normal, u32 out_angle,
                                      f64 scale) {
  rt::Frame frame = rt::frame_enter(cpu, 0x88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 product = sp + 0x2C;
  u32 matrix = product;
  if (extra != 0) {
    const u32 joint_matrix = joint_world_matrix(cpu, rt::read32(cpu, sphere + joint_sphere::bone), 0);
    call_from<kBody, at::PSMTXConcat>(cpu, {extra, joint_matrix, product});
  }
  const f64 moving_radius = hit_radius(cpu, hit, scale);
  if (extra == 0) matrix = joint_world_matrix(cpu, rt::read32(cpu, sphere + joint_sphere::bone), 1);
  call_with_floats(cpu, at::lbColl_800077A0,
                   {sphere + joint_sphere::world_pos, matrix, hit + hit_capsule::prev_pos, hit + hit_capsule::pos,
                    sp + 0x5C, out_normal, out_angle},
                   {f32_at(cpu, sphere + joint_sphere::radius), moving_radius});
}

void lbColl_80007DD8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  contact_normal_with_joint_sphere(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7], r.fpr[1].ps0);
}

// The three tests against a body capsule: `refused_state` (or none) makes a
// test answer 0 untouched, `with_short_cut` lets r6 declare a hit at the
// midpoint of the two ends.
struct HurtTestForm {
  bool (*refuses)(u32 state);
  bool with_short_cut;
  u32 product, near_hit, near_shape;
};

u32 hit_against_hurt_capsule(Cpu& cpu, const HurtTestForm& form, u32 hit, u32 capsule, u32 extra, u32 short_cut,
                             f64 scale, f64 reach_scale, f64 depth) {
  rt::Frame frame = rt::frame_enter(cpu, 0xA8);
  const u32 sp = cpu.regs.gpr[1];
  if (form.refuses != nullptr && form.refuses(rt::read32(cpu, capsule + hurt_capsule::state))) return 0;
  refresh_hurt_capsule(cpu, capsule, extra != 0, depth);
  if (form.with_short_cut && short_cut != 0) {
    for (u32 i = 0; i < 3; ++i) {
      const f64 sum = ppc::fadds(component(cpu, capsule + hurt_capsule::world_a, i),
                                 component(cpu, capsule + hurt_capsule::world_b, i));
      store_f32(cpu, hit + hit_capsule::hit_pos + 4 * i, ppc::fmuls(0.5, sum));
    }
    store_f32(cpu, hit + hit_capsule::hit_depth, 5.0);
    return 1;
  }
  return sweep_against_shape(cpu, hit,
                             {rt::read32(cpu, capsule + hurt_capsule::bone), extra, sp + form.product,
                              capsule + hurt_capsule::world_a, capsule + hurt_capsule::world_b, sp + form.near_hit,
                              sp + form.near_shape, capsule + hurt_capsule::radius, scale, 3.0, reach_scale});
}

constexpr HurtTestForm kTestUnlessActive{[](u32 state) { return state != 0; }, false, 0x34, 0x70, 0x64};
constexpr HurtTestForm kTestUnlessIntangible{[](u32 state) { return state == 2; }, true, 0x38, 0x74, 0x68};
constexpr HurtTestForm kTestAlways{nullptr, false, 0x34, 0x70, 0x64};

void lbColl_80007ECC(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = hit_against_hurt_capsule(cpu, kTestUnlessActive, r.gpr[3], r.gpr[4], r.gpr[5], 0, r.fpr[1].ps0,
                                             r.fpr[2].ps0, r.fpr[3].ps0);
}

void lbColl_8000805C(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = hit_against_hurt_capsule(cpu, kTestUnlessIntangible, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6],
                                             r.fpr[1].ps0, r.fpr[2].ps0, r.fpr[3].ps0);
}

void lbColl_80008248(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = hit_against_hurt_capsule(cpu, kTestAlways, r.gpr[3], r.gpr[4], r.gpr[5], 0, r.fpr[1].ps0,
                                             r.fpr[2].ps0, r.fpr[3].ps0);
}

void lbColl_800083C4(Cpu& cpu) {
  const u32 capsule = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  refresh_hurt_capsule(cpu, capsule, false, 0.0);
}

void lbColl_80008428(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3], 0); }

void lbColl_80008434(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3], 1); }

u32 victim(u32 table, u32 i) { return table + victim_entry::kSize * i; }

void lbColl_80008440(Cpu& cpu) {
  const u32 hit = cpu.regs.gpr[3];
  for (u32 i = 0; i < hit_capsule::kVictimCount; ++i)
    rt::write32(cpu, victim(hit + hit_capsule::victims, i) + victim_entry::object, 0);
  rt::write8(cpu, hit + hit_capsule::victims_cursor, 0);
  for (u32 i = 0; i < hit_capsule::kVictimCount; ++i)
    rt::write32(cpu, victim(hit + hit_capsule::victims2, i) + victim_entry::object, 0);
  rt::write8(cpu, hit + hit_capsule::victims2_cursor, 0);
}

void lbColl_CopyHitCapsule(Cpu& cpu) {
  const u32 source = cpu.regs.gpr[3];
  const u32 dest = cpu.regs.gpr[4];
  for (u32 i = 0; i < hit_capsule::kVictimCount; ++i) {
    rt::guest_memmove(cpu, victim(dest + hit_capsule::victims, i), victim(source + hit_capsule::victims, i),
                      victim_entry::kSize);
    rt::guest_memmove(cpu, victim(dest + hit_capsule::victims2, i), victim(source + hit_capsule::victims2, i),
                      victim_entry::kSize);
  }
  rt::write8(cpu, dest + hit_capsule::victims_cursor, rt::read8(cpu, source + hit_capsule::victims_cursor));
  rt::write8(cpu, dest + hit_capsule::victims2_cursor, rt::read8(cpu, source + hit_capsule::victims2_cursor));
}

// Records the object in one already-hit table: a known object only takes a
// fresh timer when its class is in the mask; a new one the lowest free slot,
// or the cursor's slot of a full table.
u32 record_victim(Cpu& cpu, u32 hit, u32 table, u32 cursor, u32 mask, u32 object_class, u32 object) {
  const bool timed = object_class <= 8 && ((mask >> object_class) & 1) != 0;
  const auto timer = [&] {
    return timed ? u32(rt::read_bits(cpu, hit, 0, hit_capsule::rehit_interval_bit, hit_capsule::rehit_interval_width,
                                     false))
                 : 0u;
  };
  for (u32 i = 0; i < hit_capsule::kVictimCount; ++i) {
    if (rt::read32(cpu, victim(table, i) + victim_entry::object) != object) continue;
    if (timed) rt::write32(cpu, victim(table, i) + victim_entry::timer, timer());
    return 0;
  }
  for (u32 i = 0; i < hit_capsule::kVictimCount; ++i) {
    if (rt::read32(cpu, victim(table, i) + victim_entry::object) != 0) continue;
    rt::write32(cpu, victim(table, i) + victim_entry::object, object);
    rt::write32(cpu, victim(table, i) + victim_entry::timer, timer());
    return 1;
  }
  const u32 slot = victim(table, rt::read8(cpu, cursor));
  rt::write32(cpu, slot + victim_entry::object, object);
  rt::write32(cpu, slot + victim_entry::timer, timer());
  rt::write8(cpu, cursor, u8(rt::read8(cpu, cursor) + 1));
  if (rt::read8(cpu, cursor) >= hit_capsule::kVictimCount) rt::write8(cpu, cursor, 0);
  return 1;
}

void lbColl_80008688(Cpu& cpu) {
  const u32 hit = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = record_victim(cpu, hit, hit + hit_capsule::victims, hit + hit_capsule::victims_cursor, 0x1B4,
                                  cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

void lbColl_80008820(Cpu& cpu) {
  const u32 hit = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = record_victim(cpu, hit, hit + hit_capsule::victims2, hit + hit_capsule::victims2_cursor, 0x1A4,
                                  cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

void lbColl_800089B8(Cpu& cpu) {
  const u32 table = cpu.regs.gpr[3] + hit_capsule::victims;
  const u32 object = cpu.regs.gpr[4];
  for (u32 i = 0; i < hit_capsule::kVictimCount; ++i)
    if (rt::read32(cpu, victim(table, i) + victim_entry::object) == object)
      rt::write32(cpu, victim(table, i) + victim_entry::object, 0);
}

// One tick of both tables' timers; an entry whose timer runs out is freed.
void lbColl_80008A5C(Cpu& cpu) {
  const u32 hit = cpu.regs.gpr[3];
  if (rt::read32(cpu, hit + hit_capsule::state) == 0) return;
  for (const u32 table : {hit + hit_capsule::victims, hit + hit_capsule::victims2}) {
    for (u32 i = 0; i < hit_capsule::kVictimCount; ++i) {
      const u32 entry = victim(table, i);
      if (rt::read32(cpu, entry + victim_entry::object) == 0) continue;
      const u32 timer = rt::read32(cpu, entry + victim_entry::timer);
      if (timer == 0) continue;
      rt::write32(cpu, entry + victim_entry::timer, timer - 1);
      if (rt::read32(cpu, entry + victim_entry::timer) == 0) rt::write32(cpu, entry + victim_entry::object, 0);
    }
  }
}

// The hit values of a capsule from a nine-word descriptor; the damage word
// also as a float, and last again as a word.
void lbColl_80008D30(Cpu& cpu) {
  const u32 dest = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  rt::write32(cpu, dest + hit_capsule::state, rt::read32(cpu, desc));
  store_f32(cpu, dest + hit_capsule::damage, ppc::to_single(f64(rt::read32(cpu, desc + 0x04))));
  constexpr u32 kFields[][2] = {{0x08, hit_capsule::hit_param_a},    {0x0C, hit_capsule::growth_percent},
                                {0x10, hit_capsule::fixed_strength}, {0x14, hit_capsule::base_strength},
                                {0x18, hit_capsule::hit_param_b},    {0x1C, hit_capsule::hit_sound_level},
                                {0x20, hit_capsule::hit_sound_kind}};
  for (const auto& [from, to] : kFields) rt::write32(cpu, dest + to, rt::read32(cpu, desc + from));
  rt::write32(cpu, dest + hit_capsule::damage_int, rt::read32(cpu, desc + 0x04));
}

// A colour passed by value: its 4 bytes, already in `slot`, copied into a
// temporary claimed below r1, whose address goes in r4.
void call_with_colour(Cpu& cpu, u32 target, u32 r3, u32 slot, std::initializer_list<f64> floats = {}) {
  rt::Frame temporary = rt::frame_alloca(cpu, 4);
  rt::guest_memmove(cpu, temporary.locals(), slot, 4);
  call_with_floats(cpu, target, {r3, temporary.locals()}, floats);
}

// The GX state of a flat debug shape in `colour`: lit by light 0, opaque and
// writing depth for an alpha of 255; unlit, blended and not writing depth
// otherwise.
void set_debug_shape_state(Cpu& cpu, u32 colour, u32 ambient) {
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 sp = cpu.regs.gpr[1];
  const u32 local = sp + 0x24;
  const auto opaque = [&] { return rt::read8(cpu, colour + 3) == 255; };
  rt::guest_memmove(cpu, local, at::lbColl_804D7A50, 4);
  call_from<kBody, at::GXSetColorUpdate>(cpu, {1});
  call_from<kBody, at::GXSetAlphaUpdate>(cpu, {0});
  rt::guest_memmove(cpu, sp + 0x08, local, 4);
  call_with_colour(cpu, at::GXSetFog, 0, sp + 0x08, {0.0, 0.0, 0.0, 0.0});
  call_from<kBody, at::GXSetBlendMode>(cpu, {opaque() ? 0u : 1u, 4, 5, 5});
  call_from<kBody, at::GXSetAlphaCompare>(cpu, {4, 0, 0, 4, 0});
  call_from<kBody, at::GXSetZMode>(cpu, {1, 3, opaque() ? 1u : 0u});
  call_from<kBody, at::GXSetZCompLoc>(cpu, {0});
  call_from<kBody, at::GXSetNumTexGens>(cpu, {0});
  call_from<kBody, at::GXSetTevClampMode>(cpu, {0, 0});
  call_from<kBody, at::GXSetNumTevStages>(cpu, {1});
  call_from<kBody, at::GXSetTevOrder>(cpu, {0, 0xFF, 0xFF, 4});
  rt::guest_memmove(cpu, sp + 0x0C, colour, 4);
  call_with_colour(cpu, at::GXSetTevColor, 1, sp + 0x0C);
  call_from<kBody, at::GXSetTevColorIn>(cpu, {0, 15, 10, 2, 15});
  call_from<kBody, at::GXSetTevAlphaIn>(cpu, {0, 7, 6, 1, 7});
  call_from<kBody, at::GXSetTevColorOp>(cpu, {0, 0, 0, 0, 1, 0});
  call_from<kBody, at::GXSetTevAlphaOp>(cpu, {0, 0, 0, 0, 1, 0});
  call_from<kBody, at::GXSetNumChans>(cpu, {1});
  rt::guest_memmove(cpu, local, ambient, 4);
  rt::guest_memmove(cpu, sp + 0x10, local, 4);
  call_with_colour(cpu, at::GXSetChanAmbColor, 4, sp + 0x10);
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, local + i, 0xFF);
  rt::guest_memmove(cpu, sp + 0x14, local, 4);
  call_with_colour(cpu, at::GXSetChanMatColor, 4, sp + 0x14);
  if (opaque())
    call_from<kBody, at::GXSetChanCtrl, 0>(cpu, {4, 1, 0, 0, 1, 2, 2});
  else
    call_from<kBody, at::GXSetChanCtrl, 1>(cpu, {4, 0, 0, 0, 1, 0, 2});
}

void lbColl_80008DA4(Cpu& cpu) { set_debug_shape_state(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// Where the capsule drawing keeps its vectors and matrices in its frame:
// c = d x p, the perpendicular p, the axis d, the work matrix, the
// cylinder's matrix, the caps' matrices (the one at b starting as the radius
// scale) and the camera's viewing matrix.
struct CapsuleFrame {
  u32 cross, perpendicular, axis, work, cylinder, cap_b, cap_a, view;
};
constexpr CapsuleFrame kWorldCapsuleFrame{0x20, 0x2C, 0x38, 0x44, 0x74, 0xA4, 0xD4, 0x104};
constexpr CapsuleFrame kCapsuleFrame{0x24, 0x30, 0x3C, 0x48, 0x78, 0xA8, 0xD8, 0x108};

// Where one piece's calls sit in the capsule drawing's guest code, which
// draws the pieces one after the other with calls of their own: the
// piece's number (0 the cap at a, 1 the cap at b, 2 the cylinder) and the
// number of its PSMTXConcat among the function's calls.
struct PieceSites {
  u32 piece, concat;
};

// One mesh under the model matrix x: indexed positions and normals, x
// times the viewing matrix as position matrix, its inverse transpose as
// normal matrix, then the mesh's display list.
void draw_mesh(Cpu& cpu, PieceSites at_site, u32 view, u32 x, u32 positions, u32 normals, u32 normal_fraction, u32 list,
               u32 size) {
  const u32 k = at_site.piece;
  call_at_site(cpu, at::GXClearVtxDesc, k);
  call_at_site(cpu, at::GXSetArray, 2 * k, {9, positions, 6});
  call_at_site(cpu, at::GXSetArray, 2 * k + 1, {10, normals, 6});
  call_at_site(cpu, at::GXSetVtxDesc, 2 * k, {9, 2});
  call_at_site(cpu, at::GXSetVtxAttrFmt, 2 * k, {0, 9, 1, 3, 14});
  call_at_site(cpu, at::GXSetVtxDesc, 2 * k + 1, {10, 2});
  call_at_site(cpu, at::GXSetVtxAttrFmt, 2 * k + 1, {0, 10, 0, 3, normal_fraction});
  call_at_site(cpu, at::PSMTXConcat, at_site.concat, {view, x, x});
  call_at_site(cpu, at::GXLoadPosMtxImm, k, {x, 0});
  call_at_site(cpu, at::TUL_MtxInverse, k, {x, x});
  call_at_site(cpu, at::PSMTXTranspose, k, {x, x});
  call_at_site(cpu, at::GXLoadNrmMtxImm, k, {x, 0});
  call_at_site(cpu, at::GXCallDisplayList, k, {list, size});
}

// Stores the nine rotation elements of the work matrix, column by column.
void store_rotation(Cpu& cpu, u32 m, const f64 (&columns)[9]) {
  constexpr u32 kOffsets[9] = {0x00, 0x10, 0x20, 0x04, 0x14, 0x24, 0x08, 0x18, 0x28};
  for (u32 i = 0; i < 9; ++i) store_f32(cpu, m + kOffsets[i], columns[i]);
}

// A capsule from a to b of the given radius, drawn from the sphere mesh at
// each end (turned to face away from the other end) and the cylinder mesh
// along the axis, through `matrix` when it is not 0.
void draw_capsule(Cpu& cpu, const CapsuleFrame& layout, u32 matrix, u32 a, u32 b, u32 colour, u32 ambient, f64 radius) {
  rt::Frame frame = rt::frame_enter(cpu, 0x160);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = sp + layout.cross;
  const u32 p = sp + layout.perpendicular;
  const u32 d = sp + layout.axis;
  const u32 work = sp + layout.work;
  const u32 cylinder = sp + layout.cylinder;
  const u32 cap_b = sp + layout.cap_b;
  const u32 cap_a = sp + layout.cap_a;
  const u32 view = sp + layout.view;
  call_from<kBody, at::TUL_StateInvalidate, 0>(cpu, {0xFFFFFFFF});
  call_from<kBody, at::TUL_StateInitTev, 0>(cpu);
  call_from<kBody, at::lbColl_80008DA4>(cpu, {colour, ambient});
  call_from<kBody, at::TUL_CObjGetCurrent>(cpu);
  call_from<kBody, at::TUL_CObjGetViewingMtx>(cpu, {cpu.regs.gpr[3], view});
  call_with_floats(cpu, at::PSMTXScale, {cap_b}, {radius, radius, radius}, 0);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, d + 4 * i, ppc::fsubs(component(cpu, a, i), component(cpu, b, i)));
  const f64 zz = ppc::fmuls(f32_at(cpu, d + 8), f32_at(cpu, d + 8));
  const f64 xx = ppc::fmuls(f32_at(cpu, d), f32_at(cpu, d));
  const f64 yy = ppc::fmuls(f32_at(cpu, d + 4), f32_at(cpu, d + 4));
  const f64 length = guest_sqrtf(ppc::fadds(zz, ppc::fadds(xx, yy)));
  const bool degenerate =
      tiny(length) || (tiny(f32_at(cpu, d)) && tiny(f32_at(cpu, d + 4)) && tiny(f32_at(cpu, d + 8)));
  if (!degenerate) {
    call_with_floats(cpu, at::PSMTXScale, {cylinder}, {length, radius, radius}, 1);
    if (tiny(f32_at(cpu, d)) && tiny(f32_at(cpu, d + 4))) {
      store_f32(cpu, p, f32_at(cpu, d + 8));
      store_f32(cpu, p + 4, 0.0);
    } else {
      store_f32(cpu, p, f32_at(cpu, d + 4));
      store_f32(cpu, p + 4, ppc::fneg(f32_at(cpu, d)));
    }
    store_f32(cpu, p + 8, 0.0);
    call_from<kBody, at::PSVECNormalize, 0>(cpu, {d, d});
    call_from<kBody, at::PSVECNormalize, 1>(cpu, {p, p});
    call_from<kBody, at::PSVECCrossProduct>(cpu, {d, p, c});
    call_from<kBody, at::PSMTXIdentity, 0>(cpu, {work});
    const auto f = [&cpu](u32 addr) { return f32_at(cpu, addr); };
    const auto neg = [&cpu](u32 addr) { return ppc::fneg(f32_at(cpu, addr)); };
    store_rotation(cpu, work, {f(d), f(d + 4), f(d + 8), f(p), f(p + 4), f(p + 8), f(c), f(c + 4), f(c + 8)});
    call_from<kBody, at::PSMTXConcat, 0>(cpu, {work, cap_b, cap_a});
    call_from<kBody, at::PSMTXConcat, 1>(cpu, {work, cylinder, cylinder});
    store_rotation(cpu, work,
                   {neg(d), neg(d + 4), neg(d + 8), f(p), f(p + 4), f(p + 8), neg(c), neg(c + 4), neg(c + 8)});
    call_from<kBody, at::PSMTXConcat, 2>(cpu, {work, cap_b, cap_b});
  } else {
    // A half turn about y for the cap at a; the cap at b stays unturned and
    // the cylinder's matrix is not written.
    call_from<kBody, at::PSMTXIdentity, 1>(cpu, {work});
    store_rotation(cpu, work, {-1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, -1.0});
    call_from<kBody, at::PSMTXConcat, 3>(cpu, {work, cap_b, cap_a});
  }

  const Vec3f va = load_vec3(cpu, a);
  call_with_floats(cpu, at::PSMTXTrans, {work}, {va.x, va.y, va.z}, 0);
  call_from<kBody, at::PSMTXConcat, 4>(cpu, {work, cap_a, cap_a});
  const Vec3f vb = load_vec3(cpu, b);
  call_with_floats(cpu, at::PSMTXTrans, {work}, {vb.x, vb.y, vb.z}, 1);
  call_from<kBody, at::PSMTXConcat, 5>(cpu, {work, cap_b, cap_b});
  f64 mid[3];
  for (u32 i = 0; i < 3; ++i)
    mid[i] = ppc::frsp(ppc::fmul(0.5, ppc::fadds(component(cpu, a, i), component(cpu, b, i))));
  call_with_floats(cpu, at::PSMTXTrans, {work}, {mid[0], mid[1], mid[2]}, 2);
  call_from<kBody, at::PSMTXConcat, 6>(cpu, {work, cylinder, cylinder});
  if (matrix != 0) {
    call_from<kBody, at::PSMTXConcat, 7>(cpu, {matrix, cap_a, cap_a});
    call_from<kBody, at::PSMTXConcat, 8>(cpu, {matrix, cap_b, cap_b});
    call_from<kBody, at::PSMTXConcat, 9>(cpu, {matrix, cylinder, cylinder});
  }

  call_from<kBody, at::GXSetCullMode>(cpu, {2});
  // The pieces' matrix products follow the placement's seven and, under a
  // matrix, its three more.
  const u32 first_piece_concat = matrix != 0 ? 10 : 7;
  for (const u32 piece : {0u, 1u})
    draw_mesh(cpu, {piece, first_piece_concat + piece}, view, piece == 0 ? cap_a : cap_b, at::lbColl_SpherePositions,
              at::lbColl_SphereNormals, 14, at::lbColl_SphereDisplayList, 0x120);
  if (!tiny(length))
    draw_mesh(cpu, {2, first_piece_concat + 2}, view, cylinder, at::lbColl_CylinderPositions,
              at::lbColl_CylinderNormals, 6, at::lbColl_CylinderDisplayList, 0xA0);
  call_from<kBody, at::TUL_StateInvalidate, 1>(cpu, {0xFFFFFFFF});
  call_from<kBody, at::TUL_StateInitTev, 1>(cpu);
}

void lbColl_80008FC8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  draw_capsule(cpu, kWorldCapsuleFrame, 0, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.fpr[1].ps0);
}

void lbColl_800096B4(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  draw_capsule(cpu, kCapsuleFrame, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7], r.fpr[1].ps0);
}

// The two end points passed by value: each copied into a 12-byte temporary
// below r1, r1 back as it was after the call.
template <class Call>
void with_points_by_value(Cpu& cpu, u32 a, u32 b, const Call& call) {
  rt::Frame first = rt::frame_alloca(cpu, 12);
  rt::guest_memmove(cpu, first.locals(), a, 12);
  rt::Frame second = rt::frame_alloca(cpu, 12);
  rt::guest_memmove(cpu, second.locals(), b, 12);
  call(first.locals(), second.locals());
}

void call_lbColl_80008FC8(Cpu& cpu, u32 a, u32 b, u32 colour, u32 ambient, f64 radius) {
  with_points_by_value(cpu, a, b, [&](u32 pa, u32 pb) {
    call_with_floats(cpu, at::lbColl_80008FC8, {pa, pb, colour, ambient}, {radius});
  });
}

void call_lbColl_800096B4(Cpu& cpu, u32 matrix, u32 a, u32 b, u32 colour, u32 ambient, f64 radius) {
  with_points_by_value(cpu, a, b, [&](u32 pa, u32 pb) {
    call_with_floats(cpu, at::lbColl_800096B4, {matrix, pa, pb, colour, ambient}, {radius});
  });
}

// The flat quad at a's depth with the corners (a.x, a.y) and (b.x, b.y),
// its four vertices written straight to the GX FIFO, culling off.
void draw_debug_rectangle(Cpu& cpu, u32 a, u32 b, u32 colour) {
  rt::Frame frame = rt::frame_enter(cpu, 0x78);
  const u32 view = cpu.regs.gpr[1] + 0x34;
  call_from<kBody, at::TUL_StateInvalidate, 0>(cpu, {0xFFFFFFFF});
  call_from<kBody, at::TUL_StateInitTev, 0>(cpu);
  call_from<kBody, at::lbColl_80008DA4>(cpu, {colour, colour});
  call_from<kBody, at::TUL_ClearVtxDesc>(cpu);
  call_from<kBody, at::GXSetVtxAttrFmt, 0>(cpu, {0, 9, 1, 4, 0});
  call_from<kBody, at::GXSetVtxAttrFmt, 1>(cpu, {0, 11, 1, 5, 0});
  call_from<kBody, at::GXSetVtxDesc, 0>(cpu, {9, 1});
  call_from<kBody, at::GXSetVtxDesc, 1>(cpu, {11, 1});
  call_from<kBody, at::GXSetCurrentMtx>(cpu, {0});
  call_from<kBody, at::GXSetCullMode>(cpu, {0});
  call_from<kBody, at::TUL_CObjGetCurrent>(cpu);
  call_from<kBody, at::TUL_CObjGetViewingMtx>(cpu, {cpu.regs.gpr[3], view});
  call_from<kBody, at::GXLoadPosMtxImm>(cpu, {view, 0});
  call_from<kBody, at::GXBegin>(cpu, {0x80, 0, 4});
  const f64 az = f32_at(cpu, a + 8);
  const f64 ay = f32_at(cpu, a + 4);
  const f64 ax = f32_at(cpu, a);
  const u32 alpha = rt::read8(cpu, colour + 3);
  const u32 blue = rt::read8(cpu, colour + 2);
  const u32 green = rt::read8(cpu, colour + 1);
  const u32 red = rt::read8(cpu, colour);
  gx_write_3f32(cpu, ax, ay, az);
  gx_write_4u8(cpu, red, green, blue, alpha);
  const f64 bx = f32_at(cpu, b);
  gx_write_3f32(cpu, bx, ay, az);
  gx_write_4u8(cpu, red, green, blue, alpha);
  const f64 by = f32_at(cpu, b + 4);
  gx_write_3f32(cpu, bx, by, az);
  gx_write_4u8(cpu, red, green, blue, alpha);
  gx_write_3f32(cpu, ax, by, az);
  gx_write_4u8(cpu, red, green, blue, alpha);
  call_from<kBody, at::TUL_StateInvalidate, 1>(cpu, {0xFFFFFFFF});
  call_from<kBody, at::TUL_StateInitTev, 1>(cpu);
}

void lbColl_80009DD4(Cpu& cpu) { draw_debug_rectangle(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]); }

// A capsule record drawn in world space in its debug colours, when the
// colour belongs to the pass; the sweep's start goes first.
u32 draw_world_capsule(Cpu& cpu, u32 start, u32 end, u32 colour, u32 ambient, f64 radius) {
  const u32 sp = cpu.regs.gpr[1];
  rt::guest_memmove(cpu, sp + 0x08, start, 12);
  rt::guest_memmove(cpu, sp + 0x14, end, 12);
  call_lbColl_80008FC8(cpu, sp + 0x08, sp + 0x14, colour, ambient, radius);
  return 1;
}

u32 hit_capsule_colour(Cpu& cpu, u32 hit) {
  const u32 kind = rt::read32(cpu, hit + hit_capsule::hit_param_b);
  if (kind == 8) return at::lbColl_804D36A4;
  if (kind == 11) return at::lbColl_804D36DC;
  return at::lbColl_804D36A0;
}

u32 draw_hit_capsule(Cpu& cpu, u32 hit, u32 pass, f64 scale, bool coloured_by_kind, u32 colour, u32 ambient) {
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  if (rt::read32(cpu, hit + hit_capsule::state) == 0) return 0;
  if (rt::read_bits(cpu, hit, 0, hit_capsule::no_debug_draw_bit, 1, false)) return 0;
  if (coloured_by_kind) colour = hit_capsule_colour(cpu, hit);
  if (!in_pass(cpu, colour, pass)) return 0;
  const f64 radius = hit_radius(cpu, hit, scale);
  return draw_world_capsule(cpu, hit + hit_capsule::prev_pos, hit + hit_capsule::pos, colour, ambient, radius);
}

void lbColl_80009F54(Cpu& cpu) {
  cpu.regs.gpr[3] =
      draw_hit_capsule(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0, true, 0, at::lbColl_804D36A8);
}

void lbColl_8000A044(Cpu& cpu) {
  cpu.regs.gpr[3] = draw_hit_capsule(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0, false,
                                     at::lbColl_804D36E8, at::lbColl_804D36EC);
}

u32 draw_swept_sphere(Cpu& cpu, u32 sphere, u32 pass, f64 scale, u32 colour, u32 ambient) {
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  if (!in_pass(cpu, colour, pass)) return 0;
  const u32 sp = cpu.regs.gpr[1];
  rt::guest_memmove(cpu, sp + 0x08, sphere + swept_sphere::prev_pos, 12);
  rt::guest_memmove(cpu, sp + 0x14, sphere + swept_sphere::pos, 12);
  const f64 radius = ppc::fmuls(f32_at(cpu, sphere + swept_sphere::radius), scale);
  call_lbColl_80008FC8(cpu, sp + 0x08, sp + 0x14, colour, ambient, radius);
  return 1;
}

void lbColl_8000A10C(Cpu& cpu) {
  cpu.regs.gpr[3] = draw_swept_sphere(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0, at::lbColl_804D36F8,
                                      at::lbColl_804D36FC);
}

void lbColl_8000A1A8(Cpu& cpu) {
  cpu.regs.gpr[3] = draw_swept_sphere(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0, at::lbColl_804D36F0,
                                      at::lbColl_804D36F4);
}

// Draws the capsule between the world points a and b (frame slots) under
// the matrix m: both points taken into m's space (their copies passed by
// value), so that m shapes the radius, the caps and the cylinder.
void draw_capsule_under_matrix(Cpu& cpu, u32 sp, u32 m, u32 a, u32 b, u32 colour, u32 ambient, f64 radius) {
  const u32 inverse = sp + 0x20;
  call_from<kBody, at::TUL_MtxInverse>(cpu, {m, inverse});
  call_from<kBody, at::PSMTXMultVec, 0>(cpu, {inverse, a, sp + 0x08});
  call_from<kBody, at::PSMTXMultVec, 1>(cpu, {inverse, b, sp + 0x14});
  rt::guest_memmove(cpu, sp + 0x50, sp + 0x08, 12);
  rt::guest_memmove(cpu, sp + 0x5C, sp + 0x14, 12);
  call_lbColl_800096B4(cpu, m, sp + 0x50, sp + 0x5C, colour, ambient, radius);
}

// Where the body-capsule and joint-sphere drawers keep, in their frames, the
// copies of the end points' world positions and F x the joint's matrix.
struct JointShapeFrame {
  u32 size, copy_b, copy_a, product;
};
constexpr JointShapeFrame kHurtCapsuleFrame{0xE8, 0x84, 0x90, 0x9C};
constexpr JointShapeFrame kHurtCapsuleByEntryFrame{0xF8, 0x88, 0x94, 0xA0};

u32 draw_hurt_capsule(Cpu& cpu, const JointShapeFrame& layout, u32 capsule, u32 entry_index, bool entry_from_state,
                      u32 pass, u32 extra, f64 depth) {
  rt::Frame frame = rt::frame_enter(cpu, layout.size);
  const u32 sp = cpu.regs.gpr[1];
  const u32 state = rt::read32(cpu, capsule + hurt_capsule::state);
  if (entry_from_state)
    entry_index = state;
  else if (state == 2)
    entry_index = 2;
  const u32 entry = at::lbColl_803B9928 + 8 * entry_index;
  const u32 colour = rt::read32(cpu, entry);
  if (!in_pass(cpu, colour, pass)) return 0;
  refresh_hurt_capsule(cpu, capsule, extra != 0, depth);
  if (extra != 0) {
    const u32 joint_matrix = joint_world_matrix(cpu, rt::read32(cpu, capsule + hurt_capsule::bone), 0);
    call_from<kBody, at::PSMTXConcat>(cpu, {extra, joint_matrix, sp + layout.product});
  }
  const f64 radius = f32_at(cpu, capsule + hurt_capsule::radius);
  const u32 ambient = rt::read32(cpu, entry + 4);
  rt::guest_memmove(cpu, sp + layout.copy_b, capsule + hurt_capsule::world_b, 12);
  rt::guest_memmove(cpu, sp + layout.copy_a, capsule + hurt_capsule::world_a, 12);
  const u32 matrix =
      extra != 0 ? sp + layout.product : joint_world_matrix(cpu, rt::read32(cpu, capsule + hurt_capsule::bone), 1);
  draw_capsule_under_matrix(cpu, sp, matrix, sp + layout.copy_a, sp + layout.copy_b, colour, ambient, radius);
  return 1;
}

void lbColl_8000A244(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = draw_hurt_capsule(cpu, kHurtCapsuleFrame, r.gpr[3], 0, true, r.gpr[4], r.gpr[5], r.fpr[1].ps0);
}

u32 draw_bone_sphere(Cpu& cpu, u32 sphere, u32 pass) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 sp = cpu.regs.gpr[1];
  if (!in_pass(cpu, at::lbColl_804D36E0, pass)) return 0;
  call_from<kBody, at::TUL_JObjSetupMatrix, 0>(cpu, {rt::read32(cpu, sphere + bone_sphere::bone)});
  const u32 matrix = joint_world_matrix(cpu, rt::read32(cpu, sphere + bone_sphere::bone), 1);
  rt::guest_memmove(cpu, sp + 0x08, sphere + bone_sphere::centre, 12);
  rt::guest_memmove(cpu, sp + 0x14, sphere + bone_sphere::centre, 12);
  const f64 radius = f32_at(cpu, sphere + bone_sphere::radius);
  call_lbColl_800096B4(cpu, matrix, sp + 0x08, sp + 0x14, at::lbColl_804D36E0, at::lbColl_804D36E4, radius);
  return 1;
}

void lbColl_8000A460(Cpu& cpu) { cpu.regs.gpr[3] = draw_bone_sphere(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

void lbColl_8000A584(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] =
      draw_hurt_capsule(cpu, kHurtCapsuleByEntryFrame, r.gpr[3], r.gpr[4], false, r.gpr[5], r.gpr[6], r.fpr[1].ps0);
}

// The body the three joint-sphere drawers share, run in the frame their
// entries open: the sphere drawn as a capsule whose ends coincide.
u32 draw_joint_sphere(Cpu& cpu, u32 sphere, u32 pass, u32 extra, f64 depth, u32 colour, u32 ambient, u32 product,
                      u32 copy_a, u32 copy_b, u32 locals) {
  if (!in_pass(cpu, colour, pass)) return 0;
  refresh_joint_sphere(cpu, sphere, extra != 0, depth);
  if (extra != 0) {
    const u32 joint_matrix = joint_world_matrix(cpu, rt::read32(cpu, sphere + joint_sphere::bone), 0);
    call_from<kBody, at::PSMTXConcat>(cpu, {extra, joint_matrix, product});
  }
  const f64 radius = f32_at(cpu, sphere + joint_sphere::radius);
  rt::guest_memmove(cpu, copy_b, sphere + joint_sphere::world_pos, 12);
  rt::guest_memmove(cpu, copy_a, sphere + joint_sphere::world_pos, 12);
  const u32 matrix = extra != 0 ? product : joint_world_matrix(cpu, rt::read32(cpu, sphere + joint_sphere::bone), 1);
  draw_capsule_under_matrix(cpu, locals - 8, matrix, copy_a, copy_b, colour, ambient, radius);
  return 1;
}

// The entry of one joint-sphere drawer: its frame and its colour pair.
void draw_joint_sphere_entry(Cpu& cpu, u32 colour, u32 ambient) {
  const rt::Regs& r = cpu.regs;
  const u32 sphere = r.gpr[3];
  const u32 pass = r.gpr[4];
  const u32 extra = r.gpr[5];
  const f64 depth = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 0xE8);
  const u32 sp = cpu.regs.gpr[1];
  cpu.regs.gpr[3] = draw_joint_sphere(cpu, sphere, pass, extra, depth, colour, ambient, sp + 0x9C, sp + 0x90, sp + 0x84,
                                      frame.locals());
}

void lbColl_8000A78C(Cpu& cpu) { draw_joint_sphere_entry(cpu, at::lbColl_804D36C4, at::lbColl_804D36C8); }

void lbColl_8000A95C(Cpu& cpu) { draw_joint_sphere_entry(cpu, at::lbColl_804D36CC, at::lbColl_804D36D0); }

void lbColl_8000AB2C(Cpu& cpu) { draw_joint_sphere_entry(cpu, at::lbColl_804D36D4, at::lbColl_804D36D8); }

// Block by block: the first table scanned for the key, as unsigned words.
void lbColl_8000ACFC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const u32 key = r.gpr[3];
  const u32 table = r.gpr[4] + hit_capsule::victims;
  u32 i = 0;
  while (i < hit_capsule::kVictimCount && rt::read32(cpu, victim(table, i) + victim_entry::object) != key) ++i;
  r.gpr[5] = i;
  r.gpr[3] = i == hit_capsule::kVictimCount ? 0 : 1;
  leave_block_port(cpu, entry_lr);
}

constexpr Port kPorts[] = {
    {at::lbColl_80005BB0, lbColl_80005BB0, rt::return_kind::r3},
    {at::lbColl_80005C44, lbColl_80005C44, rt::return_kind::r3},
    {at::lbColl_80005EBC, lbColl_80005EBC, rt::return_kind::f1},
    {at::lbColl_80005FC0, lbColl_80005FC0, rt::return_kind::f1},
    {at::lbColl_80006094, lbColl_80006094, rt::return_kind::r3},
    {at::lbColl_800067F8, lbColl_800067F8, rt::return_kind::r3},
    {at::lbColl_80006E58, lbColl_80006E58, rt::return_kind::r3},
    {at::lbColl_800077A0, lbColl_800077A0, rt::return_kind::none},
    {at::lbColl_80007AFC, lbColl_80007AFC, rt::return_kind::r3},
    {at::lbColl_80007B78, lbColl_80007B78, rt::return_kind::r3},
    {at::lbColl_80007BCC, lbColl_80007BCC, rt::return_kind::r3},
    {at::TUL_JObjSetupMatrix, TUL_JObjSetupMatrix, rt::return_kind::none},
    {at::lbColl_80007DD8, lbColl_80007DD8, rt::return_kind::none},
    {at::lbColl_80007ECC, lbColl_80007ECC, rt::return_kind::r3},
    {at::lbColl_8000805C, lbColl_8000805C, rt::return_kind::r3},
    {at::lbColl_80008248, lbColl_80008248, rt::return_kind::r3},
    {at::lbColl_800083C4, lbColl_800083C4, rt::return_kind::none},
    {at::lbColl_80008428, lbColl_80008428, rt::return_kind::none},
    {at::lbColl_80008434, lbColl_80008434, rt::return_kind::none},
    {at::lbColl_80008440, lbColl_80008440, rt::return_kind::none},
    {at::lbColl_CopyHitCapsule, lbColl_CopyHitCapsule, rt::return_kind::none},
    {at::lbColl_80008688, lbColl_80008688, rt::return_kind::r3},
    {at::lbColl_80008820, lbColl_80008820, rt::return_kind::r3},
    {at::lbColl_800089B8, lbColl_800089B8, rt::return_kind::none},
    {at::lbColl_80008A5C, lbColl_80008A5C, rt::return_kind::none},
    {at::lbColl_80008D30, lbColl_80008D30, rt::return_kind::none},
    {at::lbColl_80008DA4, lbColl_80008DA4, rt::return_kind::none},
    {at::lbColl_80008FC8, lbColl_80008FC8, rt::return_kind::none},
    {at::lbColl_800096B4, lbColl_800096B4, rt::return_kind::none},
    {at::lbColl_80009DD4, lbColl_80009DD4, rt::return_kind::none},
    {at::lbColl_80009F54, lbColl_80009F54, rt::return_kind::r3},
    {at::lbColl_8000A044, lbColl_8000A044, rt::return_kind::r3},
    {at::lbColl_8000A10C, lbColl_8000A10C, rt::return_kind::r3},
    {at::lbColl_8000A1A8, lbColl_8000A1A8, rt::return_kind::r3},
    {at::lbColl_8000A244, lbColl_8000A244, rt::return_kind::r3},
    {at::lbColl_8000A460, lbColl_8000A460, rt::return_kind::r3},
    {at::lbColl_8000A584, lbColl_8000A584, rt::return_kind::r3},
    {at::lbColl_8000A78C, lbColl_8000A78C, rt::return_kind::r3},
    {at::lbColl_8000A95C, lbColl_8000A95C, rt::return_kind::r3},
    {at::lbColl_8000AB2C, lbColl_8000AB2C, rt::return_kind::r3},
    {at::lbColl_8000ACFC, lbColl_8000ACFC, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbcollision
