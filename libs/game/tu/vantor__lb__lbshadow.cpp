// Fighter shadows: each fighter's engine shadow and its hide bits, the
// five-shadow limit, the per-frame render pass of the shadow textures and
// their background quad.
#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gx_vertex.h"
#include "game/shared/square_root.h"
#include "game/shared/vec3.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_lb_lbshadow {
namespace {

namespace at {
// These values are addresses in guest memory, not host pointers. Functions among them are reached
// through the call helpers with arguments placed in guest registers, and data among them is read
// with the rt:: and f32_at style accessors.
constexpr u32 lbShadow_8000E9F0 = 0x8000E9F0;
constexpr u32 lbShadow_8000ED54 = 0x8000ED54;
constexpr u32 lbShadow_8000EE8C = 0x8000EE8C;
constexpr u32 lbShadow_8000EEE0 = 0x8000EEE0;
constexpr u32 lbShadow_8000EFEC = 0x8000EFEC;
constexpr u32 lbShadow_8000F214 = 0x8000F214;
constexpr u32 lbShadow_8000F38C = 0x8000F38C;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbVector_CrossprodNormalized = 0x8000D530;
constexpr u32 ftDrawCommon_80081168 = 0x80081168;
constexpr u32 ftDrawCommon_80081200 = 0x80081200;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetShadow = 0x800872B0;
constexpr u32 ftLib_CastsShadow = 0x800872BC;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 TUL_StateSetCullMode = 0x80361AD8;
constexpr u32 TUL_SetupChannelAll = 0x80362400;
constexpr u32 TUL_CObjGetTop = 0x80369C50;
constexpr u32 TUL_CObjGetBottom = 0x80369D18;
constexpr u32 TUL_CObjGetLeft = 0x80369DE4;
constexpr u32 TUL_CObjGetRight = 0x80369EB8;
constexpr u32 TUL_CObjGetNear = 0x80369F88;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjSetProjectionType = 0x8036A144;
constexpr u32 TUL_CObjSetFlags = 0x8036A258;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 Ground_801C0508 = 0x801C0508;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_LObjGetFlags = 0x8036539C;
constexpr u32 TUL_LObjGetPosition = 0x80366D70;
constexpr u32 TUL_LObjGetInterest = 0x80366E38;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjSetUpVector = 0x803690B4;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_StartRender = 0x80375538;
constexpr u32 TUL_Init_803755A8 = 0x803755A8;
constexpr u32 TUL_ShadowInit = 0x8037F490;
constexpr u32 TUL_ShadowStartRender = 0x8037F7A0;
constexpr u32 TUL_ShadowEndRender = 0x8037F91C;
constexpr u32 TUL_ShadowDeleteObject = 0x8037FB08;
constexpr u32 TUL_ShadowSetViewingRect = 0x8037FCAC;
constexpr u32 TUL_ViewingRectInit = 0x8037FEDC;
constexpr u32 TUL_ViewingRectCheck = 0x8037FFB4;
constexpr u32 TUL_ViewingRectAddRect = 0x8038001C;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_ShadowAlloc = 0x8037F280;
constexpr u32 TUL_ShadowRemove = 0x8037F380;
constexpr u32 TUL_ShadowSetSize = 0x8037F500;
constexpr u32 TUL_ShadowSetActive = 0x8037F9A4;
constexpr u32 TUL_ShadowAddObject = 0x8037FA5C;
constexpr u32 lbshadow_file_name = 0x803BA0D8;
constexpr u32 lbshadow_assert_text = 0x803BA0E4;
constexpr u32 lbshadow_render_file_name = 0x803BA0F0;
constexpr u32 lbShadow_803BA0FC = 0x803BA0FC;  // the background quad's channel list
constexpr u32 lbshadow_no_position_text = 0x803BA12C;
constexpr u32 lbshadow_shadow_text = 0x804D3728;
constexpr u32 lbshadow_light_text = 0x804D3730;
constexpr u32 lbshadow_position_text = 0x804D3738;
constexpr u32 TUL_GObj_804D7814 = 0x804D7814;
constexpr u32 TUL_GObjGXLinkHead = 0x804D7824;
constexpr u32 TUL_identityMtx = 0x80406DF0;
constexpr u32 TUL_PerfCurrentStat = 0x80407218;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
// f32 constants of the spline tangent, and its f64 integer-to-float bias.
constexpr u32 lbShadow_804D7B30 = 0x804D7B30;
constexpr u32 lbShadow_804D7B34 = 0x804D7B34;
constexpr u32 lbShadow_804D7B38 = 0x804D7B38;
constexpr u32 lbShadow_804D7B3C = 0x804D7B3C;
constexpr u32 lbShadow_804D7B40 = 0x804D7B40;
constexpr u32 lbShadow_804D7B44 = 0x804D7B44;
constexpr u32 lbShadow_804D7B48 = 0x804D7B48;
constexpr u32 lbShadow_804D7B50 = 0x804D7B50;
// Constants of the render pass: zero, the square root's Newton constants,
// the unit component, the near-vertical limit, the shortest light distance,
// the up z of a vertical light and the fallback window's bounds.
constexpr u32 lbShadow_804D7B70 = 0x804D7B70;
constexpr u32 lbShadow_804D7B78 = 0x804D7B78;
constexpr u32 lbShadow_804D7B80 = 0x804D7B80;
constexpr u32 lbShadow_804D7B88 = 0x804D7B88;
constexpr u32 lbShadow_804D7B8C = 0x804D7B8C;
constexpr u32 lbShadow_804D7B90 = 0x804D7B90;
constexpr u32 lbShadow_804D7B94 = 0x804D7B94;
constexpr u32 lbShadow_804D7B98 = 0x804D7B98;
constexpr u32 lbShadow_804D7B9C = 0x804D7B9C;
}  // namespace at

// FighterShadow: the hide bits, numbered from the most significant.
constexpr u32 shadow_hide = 0x0;
// Zero here means the fighter has no engine shadow. lbShadow_8000ED54 stores zero when the
// allocation yields none, so users of this word test it before passing it on or going through it.
constexpr u32 shadow_engine = 0x4;
// Bits 0 to 5 counted from the top of the first byte, that is mask 0xFC. One set bit is enough to
// hide the shadow, so independent reasons to hide can coexist without overwriting one another.
constexpr u32 kHideBits = 6;
// Counted from the top, bit 2 is mask 0x20 of the first byte. It belongs to the limit pass, which
// rewrites it from scratch on each run.
constexpr u32 kOverLimitBit = 2;
constexpr u32 kShownShadows = 5;
// TUL_Shadow
constexpr u32 engine_camera = 0x4;
constexpr u32 engine_texture = 0x8;
constexpr u32 engine_s_scale = 0xC;
constexpr u32 engine_t_scale = 0x10;
constexpr u32 engine_grey = 0x20;
constexpr u32 tobj_image = 0x58;
constexpr u32 perf_matrix_loads = 0xC;
constexpr u32 kFighterList = 0x20;
constexpr u32 gobj_next = 0x8;
// TUL_Spline
constexpr u32 spline_kind = 0x0;
constexpr u32 spline_count = 0x2;
constexpr u32 spline_tension = 0x4;
constexpr u32 spline_points = 0x8;

// The weights of the four control points of one segment at local parameter u.
struct SegmentWeights {
  f64 w0, w1, w2, w3;
};

struct SplineConstants {
  // The a-fields carry the last two digits of the address their constant is loaded from, so a30
  // comes from lbShadow_804D7B30. hi is also the upper bound accepted for the spline parameter.
  f64 a30, a34, a3c, a40, a44, hi;
};

// In plain algebra: w0 = a30(u - hi)^2, w1 = a3c(hi - a34 u + a3c u^2), w2 = a3c(a40 u - a3c u^2),
// w3 = a3c u^2. At u = 0 the last two weights vanish, so a segment's starting direction depends on
// its first two points alone. The ppc:: steps round like the PowerPC instructions of the same
// names, so regrouping them can change the low bits of the result.
SegmentWeights three_point_weights(const SplineConstants& k, f64 u) {
  const f64 u2 = ppc::fmuls(u, u);
  const f64 a = ppc::fnmsubs(k.a34, u, k.hi);
  const f64 q = ppc::fmuls(k.a3c, u2);
  const f64 m = ppc::fsubs(u, k.hi);
  const f64 b = ppc::fadds(a, q);
  const f64 g = ppc::fmsubs(k.a40, u, q);
  const f64 r = ppc::fmuls(k.a30, m);
  const f64 w1 = ppc::fmuls(k.a3c, b);
  const f64 w0 = ppc::fmuls(r, m);
  const f64 w2 = ppc::fmuls(k.a3c, g);
  return {w0, w1, w2, q};
}

// In plain algebra: w0 = -a44(hi - u)^2, w1 = a44(a3c u^2 - a34 u), w2 = a44(hi + a40 u + a30
// u^2), w3 = a44 u^2. At u = 0 both w1 and w3 are zero, so the direction there comes from the
// points on either side of the second one.
SegmentWeights four_point_weights(const SplineConstants& k, f64 u) {
  const f64 u2 = ppc::fmuls(u, u);
  const f64 p = ppc::fmuls(k.a34, u);
  const f64 w1p = ppc::fmsubs(k.a3c, u2, p);
  const f64 m = ppc::fsubs(k.hi, u);
  const f64 nh = ppc::fneg(k.a44);
  const f64 q = ppc::fmuls(k.a40, u);
  const f64 r = ppc::fmuls(nh, m);
  const f64 w1 = ppc::fmuls(k.a44, w1p);
  const f64 e = ppc::fmadds(k.a30, u2, q);
  const f64 w0 = ppc::fmuls(m, r);
  const f64 g = ppc::fadds(k.hi, e);
  const f64 w2 = ppc::fmuls(k.a44, g);
  const f64 w3 = ppc::fmuls(k.a44, u2);
  return {w0, w1, w2, w3};
}

// k3 is the spline's tension and scales the outer weights w0 and w3 directly. At u = 0 the weights
// are -k3 hi, 0, k3 and 0. With a tension of zero the outer points drop out, and w1 and w2 become
// equal and opposite multiples of (u^2 - u).
SegmentWeights tension_weights(const SplineConstants& k, f64 u, f64 k3) {
  const f64 u2 = ppc::fmuls(u, u);
  const f64 a = ppc::fsubs(k3, k.a3c);
  const f64 b = ppc::fsubs(k.a40, k3);
  const f64 e = ppc::fnmsubs(k.a40, k3, k.a3c);
  const f64 p = ppc::fmuls(k.a34, u);
  const f64 a2 = ppc::fmuls(k.a40, a);
  const f64 dk = ppc::fsubs(k3, k.a40);
  const f64 r = ppc::fmadds(k.a30, u2, p);
  const f64 e2 = ppc::fmuls(k.a40, e);
  const f64 b2 = ppc::fmuls(k.a3c, b);
  const f64 a3 = ppc::fmuls(a2, u);
  const f64 r2 = ppc::fsubs(r, k.hi);
  const f64 q = ppc::fmuls(k.a40, u);
  const f64 w1 = ppc::fmadds(b2, u2, a3);
  const f64 d2 = ppc::fmuls(k.a3c, dk);
  const f64 e3 = ppc::fmuls(e2, u);
  const f64 g = ppc::fmsubs(k.a3c, u2, q);
  const f64 w0 = ppc::fmuls(k3, r2);
  const f64 e4 = ppc::fmadds(d2, u2, e3);
  const f64 w3 = ppc::fmuls(k3, g);
  const f64 w2 = ppc::fadds(k3, e4);
  return {w0, w1, w2, w3};
}

// Reads four consecutive 12-byte points, 48 bytes from points on, and writes three floats to out.
void weighted_points(Cpu& cpu, u32 out, u32 points, const SegmentWeights& w) {
  for (u32 c = 0; c < 12; c += 4) {
    // The sum starts with the second point, then adds the first, third and fourth by fused
    // multiply-add. Floating-point addition is not associative, so another order could round
    // differently.
    f64 acc = ppc::fmuls(f32_at(cpu, points + 12 + c), w.w1);
    acc = ppc::fmadds(f32_at(cpu, points + c), w.w0, acc);
    acc = ppc::fmadds(f32_at(cpu, points + 24 + c), w.w2, acc);
    acc = ppc::fmadds(f32_at(cpu, points + 36 + c), w.w3, acc);
    store_f32(cpu, out + c, acc);
  }
}

// Reproduces a signed halfword in a 32-bit register: 0x0005 stays 5, while 0xFFFF becomes
// 0xFFFFFFFF, or -1. A negative index times 12 then still wraps to the right address below the
// base.
u32 sign_extend16(u32 x) { return u32(i32(i16(u16(x)))); }

// The unnormalised direction of a spline at t: the derivative of its segment
// with respect to the segment's own parameter.
void lbShadow_8000E9F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  rt::Regs& r = cpu.regs;
  // Arguments arrive as in a guest call: r3 is the output vector, r4 the spline and f1 the
  // parameter t.
  const u32 out = r.gpr[3];
  const u32 spline = r.gpr[4];
  const f64 t = r.fpr[1].ps0;
  const u32 sp = r.gpr[1];
  const auto constant = [&](u32 addr) { return f32_at(cpu, sda2_address(cpu, addr)); };
  const f64 hi = constant(at::lbShadow_804D7B38);
  // A parameter outside the accepted range returns with the output vector untouched, so the caller
  // keeps whatever was there before.
  if (fcmp_less(r, t, constant(at::lbShadow_804D7B48)) || fcmp_greater(r, t, hi)) return;
  const u32 n = sign_extend16(rt::read16(cpu, spline + spline_count));
  const u32 kind = rt::read8(cpu, spline + spline_kind);
  const f64 bias = f64_at(cpu, sda2_address(cpu, at::lbShadow_804D7B50));
  // n + 0x7FFFFFFF equals (n - 1) + 0x80000000 modulo 2^32, the offset form that subtracting the
  // bias undoes. So segments is the count less one: a count of 5 gives the low word 0x80000004 and
  // the value 4.0.
  const f64 segments = ppc::fsubs(magic_double(cpu, sp + 0x40, n + 0x7FFFFFFF, WordOrder::low_first), bias);
  const f64 v = ppc::fmuls(t, segments);
  // fctiwz truncates toward zero and leaves the integer in the low word of the 64-bit image. That
  // is why the index is read back from 4 bytes past each store in the big-endian guest stack.
  const u64 image = ppc::bits_of(ppc::fctiwz(v));
  rt::write64(cpu, sp + 0x30, image);
  const u32 i = rt::read32(cpu, sp + 0x34);
  rt::write64(cpu, sp + 0x38, image);
  u32 segment = rt::read32(cpu, sp + 0x3C);
  const f64 whole = ppc::fsubs(magic_double(cpu, sp + 0x28, sign_extend16(i) ^ 0x80000000u, WordOrder::low_first),
                               bias);
  // The fractional part of v is the position inside the segment. With a count of 5 and v = 2.5,
  // the segment is 2 and u is 0.5.
  const f64 u = ppc::fsubs(v, whole);
  const u32 points = rt::read32(cpu, spline + spline_points);
  const SplineConstants k{constant(at::lbShadow_804D7B30), constant(at::lbShadow_804D7B34),
                          constant(at::lbShadow_804D7B3C), constant(at::lbShadow_804D7B40),
                          constant(at::lbShadow_804D7B44), hi};
  switch (kind) {
    case 0: {
      // At the upper end the index is moved back to the last real segment. With four points and v
      // = 3, segment 3 would need a point 4 that does not exist; after the step the result is
      // point 3 minus point 2.
      if (fcmp_equal(r, t, hi)) segment -= 1;
      const u32 q = points + 12 * sign_extend16(segment);
      // Straight segments have a constant derivative, so the result is just the difference of
      // neighbouring points and u plays no part.
      for (u32 c = 0; c < 12; c += 4) store_f32(cpu, out + c, ppc::fsubs(f32_at(cpu, q + 12 + c), f32_at(cpu, q + c)));
      return;
    }
    case 1:
      // 36 bytes is three points, while the weights cover four, so neighbouring segments share an
      // end point: segment 0 uses points 0 to 3 and segment 1 uses points 3 to 6.
      weighted_points(cpu, out, points + 36 * sign_extend16(segment), three_point_weights(k, u));
      return;
    case 2:
      // Here the window of four points slides by one point per segment: segment 0 uses points 0 to
      // 3 and segment 1 uses points 1 to 4. The tension kind below indexes the same way.
      weighted_points(cpu, out, points + 12 * sign_extend16(segment), four_point_weights(k, u));
      return;
    case 3:
      weighted_points(cpu, out, points + 12 * sign_extend16(segment),
                      tension_weights(k, u, f32_at(cpu, spline + spline_tension)));
      return;
    // An unknown kind also leaves the output vector unwritten.
    default:
      return;
  }
}

void assert_record(Cpu& cpu, u32 record, u32 line) {
  if (record == 0) call___assert(cpu, at::lbshadow_file_name, line, at::lbshadow_assert_text);
}

// Sets up a fighter's record: r3 is the record, r4 the first object to cast. The engine shadow is
// configured completely before it is made active, and its pointer is stored in the record last.
void lbShadow_8000ED54(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 record = cpu.regs.gpr[3];
  const u32 caster = cpu.regs.gpr[4];
  assert_record(cpu, record, 54);
  const u32 shadow = call_from<kBody, at::TUL_ShadowAlloc>(cpu);
  // When no engine shadow could be had, the setup is skipped, but the hide bits are still cleared
  // and zero is stored, so the record is well defined either way.
  if (shadow != 0) {
    // The camera pointer is fetched from the engine shadow again for each call instead of being
    // held across calls.
    const auto camera = [&] { return rt::read32(cpu, shadow + engine_camera); };
    call_args<kBody, at::TUL_CObjSetProjectionType>(cpu, camera(), 3);
    call_with_floats(cpu, at::TUL_CObjSetNear, {camera()}, {ppc::single_to_double(0x3A83126F)});  // 0.001f
    call_with_floats(cpu, at::TUL_CObjSetFar, {camera()}, {5000.0});
    call_args<kBody, at::TUL_CObjSetFlags>(cpu, camera(), 1);
    call_args<kBody, at::TUL_ShadowSetSize>(cpu, shadow, 256, 256);
    // This is a starting value; render_fighter_shadow replaces the grey with the ground's value
    // whenever it renders the texture.
    rt::write8(cpu, shadow + engine_grey, 0xC0);
    // Both scales are written as raw single-precision bit patterns. They have the same size and
    // opposite signs, so t runs in the reverse sense to s.
    rt::write32(cpu, shadow + engine_s_scale, 0x3EE66666);  // 0.45f
    rt::write32(cpu, shadow + engine_t_scale, 0xBEE66666);  // -0.45f
    call_args<kBody, at::TUL_ShadowAddObject>(cpu, shadow, caster);
    call_args<kBody, at::TUL_ShadowSetActive>(cpu, shadow, 1);
  }
  // Bit 2 is left out of the list: the over-limit bit is cleared by lbShadow_8000EFEC and
  // lbShadow_8000F38C at the start of their own passes.
  for (const u32 bit : {0u, 1u, 3u, 4u, 5u}) rt::write_bits(cpu, record, shadow_hide, bit, 1, 0);
  rt::write32(cpu, record + shadow_engine, shadow);
}

// Counterpart of lbShadow_8000ED54: gives the record's engine shadow back to the engine. A record
// that got no engine shadow at setup passes through without a call.
void lbShadow_8000EE8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 record = cpu.regs.gpr[3];
  assert_record(cpu, record, 98);
  if (rt::read32(cpu, record + shadow_engine) != 0)
    call_args<kBody, at::TUL_ShadowRemove>(cpu, rt::read32(cpu, record + shadow_engine));
}

// The hide bits in order up to the first that is set.
bool no_hide_bit(Cpu& cpu, u32 record) {
  // Bits are tested one at a time from the top and the scan stops at the first set one. A first
  // byte of 0x20 fails at bit 2; 0x03 passes, because its set bits lie beyond the six.
  for (u32 bit = 0; bit < kHideBits; ++bit)
    if (rt::read_bits(cpu, record, shadow_hide, bit, 1, false) != 0) return false;
  return true;
}

// Caller names the function the rule is inlined into; its calls of
// ftLib_GetShadow before the rule's and its two TUL_ShadowSetActive sites
// (on, then off) are told by the K arguments.
template <u32 Caller, u32 KGetShadow, u32 KOn, u32 KOff>
void apply_activation_rule(Cpu& cpu, u32 gobj) {
  // An object that is not a fighter, or a fighter without a record, returns early with no change
  // to any active state.
  if (call_args<Caller, at::ftLib_IsFighter>(cpu, gobj) == 0) return;
  const u32 record = call_args<Caller, at::ftLib_GetShadow, KGetShadow>(cpu, gobj);
  if (record == 0) return;
  // The shadow is switched on when the six hide bits are clear and the fighter casts a shadow;
  // otherwise it is switched off. One of the two calls is made on each evaluation, so repeating
  // the rule is harmless.
  if (no_hide_bit(cpu, record) && call_args<Caller, at::ftLib_CastsShadow>(cpu, gobj) != 0)
    call_args<Caller, at::TUL_ShadowSetActive, KOn>(cpu, rt::read32(cpu, record + shadow_engine), 1);
  else
    call_args<Caller, at::TUL_ShadowSetActive, KOff>(cpu, rt::read32(cpu, record + shadow_engine), 0);
}

// Re-evaluates one fighter, given in r3, for use after its hide bits have changed. It does not
// recount the five-shadow limit.
void lbShadow_8000EEE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  apply_activation_rule<at::lbShadow_8000EEE0, 0, 0, 1>(cpu, cpu.regs.gpr[3]);
}

// The global holds a pointer to a table of list heads, hence the two reads. Offset 0x20 is the
// ninth 4-byte entry, and a result of zero means an empty list.
u32 first_fighter(Cpu& cpu) {
  return rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kFighterList);
}

// Enforces the limit in list order, so fighters nearer the head of the list keep their shadows
// first.
void lbShadow_8000EFEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  // The over-limit bits must be cleared for the whole list before counting. They are among the
  // bits no_hide_bit tests, so a shadow dropped on an earlier run would otherwise stay hidden even
  // after a place came free.
  for (u32 g = first_fighter(cpu); g != 0; g = rt::read32(cpu, g + gobj_next)) {
    const u32 record = call_args<at::lbShadow_8000EFEC, at::ftLib_GetShadow, 0>(cpu, g);
    if (record != 0) rt::write_bits(cpu, record, shadow_hide, kOverLimitBit, 1, 0);
  }
  i32 shown = 0;
  for (u32 g = first_fighter(cpu); g != 0; g = rt::read32(cpu, g + gobj_next)) {
    const u32 record = call_args<at::lbShadow_8000EFEC, at::ftLib_GetShadow, 1>(cpu, g);
    if (record == 0) continue;
    // A shadow hidden for another reason does not use up a place, because the count rises only
    // when the six bits are clear. With six records and one already hidden, five are counted and
    // none is dropped; with six clear, the sixth gets the bit. Whether the fighter casts is not
    // considered in the count.
    if (no_hide_bit(cpu, record) && ++shown > i32(kShownShadows))
      rt::write_bits(cpu, record, shadow_hide, kOverLimitBit, 1, 1);
    // Applied after the limit bit is settled, so the engine's active state already reflects this
    // run's count.
    apply_activation_rule<at::lbShadow_8000EFEC, 2, 0, 1>(cpu, g);
  }
}

// One of the camera's window queries; its result comes back in f1.
f64 camera_query(Cpu& cpu, u32 getter, u32 camera) {
  // The getter is a run-time value here, so it goes through call_through instead of the templated
  // helper, and the result must be taken from f1 before another guest call replaces it.
  set_args(cpu, {camera});
  call_through(cpu, getter, 1);
  return cpu.regs.fpr[1].ps0;
}

// Draws one quad that fills the shadow camera's view. It takes the engine shadow in r3 and is
// called between TUL_ShadowStartRender and TUL_ShadowEndRender, so the quad lands in the shadow
// texture.
void lbShadow_8000F214(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 shadow = cpu.regs.gpr[3];
  const u32 camera = rt::read32(cpu, shadow + engine_camera);
  call_args<kBody, at::TUL_SetupChannelAll>(cpu, at::lbShadow_803BA0FC);
  const u32 image = rt::read32(cpu, rt::read32(cpu, shadow + engine_texture) + tobj_image);
  const u32 width = rt::read16(cpu, image + 4);
  const u32 height = rt::read16(cpu, image + 6);
  // The scissor is opened to the full size of the texture image, so an earlier, smaller rectangle
  // cannot cut the quad.
  call_args<kBody, at::GXSetScissor>(cpu, 0, 0, width, height);
  // With the identity as position matrix, the vertices below are taken as view-space coordinates,
  // which is why they can be built straight from the camera's window.
  call_args<kBody, at::GXLoadPosMtxImm>(cpu, at::TUL_identityMtx, 0);
  // The matrix was loaded directly through GX, so the performance counter of matrix loads is
  // raised by hand.
  const u32 counter = at::TUL_PerfCurrentStat + perf_matrix_loads;
  rt::write32(cpu, counter, rt::read32(cpu, counter) + 1);
  call_args<kBody, at::GXSetCurrentMtx>(cpu, 0);
  call_from<kBody, at::TUL_ClearVtxDesc>(cpu);
  // Position is the sole vertex attribute, sent inline as three floats. This has to agree with
  // what gx_write_3f32 writes below.
  call_args<kBody, at::GXSetVtxDesc>(cpu, 9, 1);
  call_args<kBody, at::GXSetVtxAttrFmt>(cpu, 0, 9, 1, 4, 0);
  call_args<kBody, at::TUL_StateSetCullMode>(cpu, 2);
  // Scaling the window's edges by 1.2 makes the quad overshoot the view: a window from 50 to -50
  // is covered by a quad from 60 to -60.
  const f64 widen = ppc::single_to_double(0x3F99999A);   // 1.2f
  // View space looks down the negative z axis, so the sign is flipped, and the factor 1.1 puts the
  // quad just beyond the near plane. With the near distance of 0.001 set at creation, z is about
  // -0.0011.
  const f64 beyond = ppc::single_to_double(0xBF8CCCCD);  // -1.1f
  const f64 top = ppc::fmuls(camera_query(cpu, at::TUL_CObjGetTop, camera), widen);
  const f64 bottom = ppc::fmuls(camera_query(cpu, at::TUL_CObjGetBottom, camera), widen);
  const f64 left = ppc::fmuls(camera_query(cpu, at::TUL_CObjGetLeft, camera), widen);
  const f64 right = ppc::fmuls(camera_query(cpu, at::TUL_CObjGetRight, camera), widen);
  const f64 near = ppc::fmuls(camera_query(cpu, at::TUL_CObjGetNear, camera), beyond);
  // The camera queries are finished before this point, because exactly four vertices must follow
  // the begin call. They go round the rectangle's edge, not across it.
  call_args<kBody, at::GXBegin>(cpu, 0x80, 0, 4);
  gx_write_3f32(cpu, left, top, near);
  gx_write_3f32(cpu, right, top, near);
  gx_write_3f32(cpu, right, bottom, near);
  gx_write_3f32(cpu, left, bottom, near);
}

// FighterShadow inside the Fighter, and the fields the render pass reads.
constexpr u32 fighter_parts = 0x5BC;
constexpr u32 fighter_camera_box = 0x890;
constexpr u32 fighter_extra_caster = 0x20A0;
constexpr u32 fighter_shadow = 0x20A4;
// The same word as shadow_engine within the record: 0x20A4 + 0x4 = 0x20A8. The two offsets must
// change together.
constexpr u32 fighter_shadow_engine = 0x20A8;
constexpr u32 fighter_casts = 0x21FC;
constexpr u32 fighter_no_root_caster = 0x221E;
constexpr u32 camera_box_centre = 0x1C;
constexpr u32 camera_box_extent = 0x50;
constexpr u32 gobj_render_next = 0x10;
constexpr u32 gobj_object = 0x28;
constexpr u32 gobj_user_data = 0x2C;
constexpr u32 lobj_flags = 0x8;
constexpr u32 lobj_next = 0xC;
constexpr u32 kLightList = 0x10;
constexpr u32 kShadowLight = 0x400;
// This and kNoCastersBit use the numbering of the record's hide bits, so setting either one makes
// no_hide_bit fail and switches the shadow off.
constexpr u32 kLightDegenerateBit = 0;
constexpr u32 kNoCastersBit = 3;
constexpr u32 kWindowTries = 20;
// The render pass's frame: its vectors, the viewing rectangle, the window
// the rectangle fits (top, bottom, left, right) and the zeroed scratch.
constexpr u32 kScratch = 0x08;
constexpr u32 kScratchSize = 56;
// The vectors from here to kPosition are packed 12 bytes apart and the rectangle follows directly,
// so writing more than three floats to one would damage its neighbour.
constexpr u32 kCentre = 0x60;
constexpr u32 kTarget = 0x6C;
constexpr u32 kEye = 0x78;
constexpr u32 kForward = 0x84;
constexpr u32 kSide = 0x90;
constexpr u32 kDirection = 0x9C;
constexpr u32 kUp = 0xA8;
constexpr u32 kInterest = 0xB4;
constexpr u32 kPosition = 0xC0;
constexpr u32 kRect = 0xCC;
constexpr u32 kRectWindow = 0x40;

// The scene's shadow light: the first light with the shadow flag, else the
// last candidate of the render list's lights.
u32 find_shadow_light(Cpu& cpu) {
  u32 fallback = 0;
  const u32 heads = rt::read32(cpu, sda_address(cpu, at::TUL_GObjGXLinkHead));
  for (u32 g = rt::read32(cpu, heads + kLightList); g != 0; g = rt::read32(cpu, g + gobj_render_next)) {
    for (u32 light = rt::read32(cpu, g + gobj_object); light != 0; light = rt::read32(cpu, light + lobj_next)) {
      // Later candidates replace earlier ones, so the fallback is the last one seen. A light with
      // the shadow flag ends the search at once, wherever it stands.
      if ((rt::read16(cpu, light + lobj_flags) & 3) != 0) fallback = light;
      if (call_args<kBody, at::TUL_LObjGetFlags>(cpu, light) & kShadowLight) return light;
    }
  }
  return fallback;
}

// The light point, target and up vector every shadow camera shares;
// whether the light direction is degenerate.
bool aim_along_light(Cpu& cpu, u32 sp) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::lbShadow_8000F38C;
  const u32 pos = sp + kPosition, interest = sp + kInterest, up = sp + kUp, dir = sp + kDirection;
  const u32 forward = sp + kForward, side = sp + kSide;
  const u32 light = find_shadow_light(cpu);
  if (light == 0) call_args<F, at::__assert, 0>(cpu, at::lbshadow_file_name, 385, at::lbshadow_light_text);
  if (call_args<kBody, at::TUL_LObjGetPosition>(cpu, light, pos) == 0) {
    set_args(cpu, {at::lbshadow_no_position_text});
    clear_float_args_flag(cpu);
    call_through(cpu, at::OSReport, 1);
    call_args<F, at::__assert, 1>(cpu, at::lbshadow_file_name, 388, at::lbshadow_position_text);
  }
  const f64 zero = sda2_f32(cpu, at::lbShadow_804D7B70);
  // The position is made relative to the light's interest, then the interest is zeroed. Both can
  // thus be added to a fighter's centre later, keeping the light's direction while moving its
  // target. The subtraction has to come before the zeroing.
  if (call_args<kBody, at::TUL_LObjGetInterest>(cpu, light, interest) != 0)
    call_args<kBody, at::lbVector_Sub>(cpu, pos, interest);
  for (const u32 c : {8u, 4u, 0u}) store_f32(cpu, interest + c, zero);
  call_args<F, at::lbVector_Diff, 0>(cpu, pos, interest, dir);
  const Vec3f d = load_vec3(cpu, dir);
  const f64 squared = ppc::fadds(ppc::fmuls(d.z, d.z), ppc::fadds(ppc::fmuls(d.x, d.x), ppc::fmuls(d.y, d.y)));
  for (u32 i = 0; i < kScratchSize; ++i) rt::write8(cpu, sp + kScratch + i, 0);
  rt::write8(cpu, sp + kScratch, 0);
  f64 length = squared;
  // The root is taken only for a positive value. A squared length of zero stays zero and falls
  // into the degenerate case below.
  if (fcmp_greater(r, squared, sda2_f32(cpu, at::lbShadow_804D7B70)))
    length = refine_sqrtf(squared, 3, f64_at(cpu, sda2_address(cpu, at::lbShadow_804D7B78)),
                          f64_at(cpu, sda2_address(cpu, at::lbShadow_804D7B80)));
  const bool degenerate = fcmp_less(r, length, ppc::single_to_double(0x3A83126F));  // 0.001f
  const f64 unit = sda2_f32(cpu, at::lbShadow_804D7B88);
  // A light with practically no direction gets a fixed view along z with y up. The caller still
  // renders textures in this case, so the camera vectors must be usable even though the hide bit
  // keeps the shadow from showing.
  if (degenerate) {
    for (const auto& [addr, v] : {std::pair{pos, zero}, {interest, zero}, {up, zero}, {pos + 4, zero},
                                  {interest + 4, zero}, {up + 4, unit}, {pos + 8, unit}, {interest + 8, zero},
                                  {up + 8, zero}})
      store_f32(cpu, addr, v);
    return true;
  }
  const Vec3f e = load_vec3(cpu, dir);
  const f64 horizontal = ppc::fadds(ppc::fmuls(e.x, e.x), ppc::fmuls(e.z, e.z));
  // For a light almost straight above or below, an up vector along y would be nearly parallel to
  // the view and the cross products would break down, so up is laid along z instead.
  if (!fcmp_greater(r, horizontal, sda2_f32(cpu, at::lbShadow_804D7B8C))) {
    store_f32(cpu, up + 4, zero);
    store_f32(cpu, up, zero);
    store_f32(cpu, up + 8, sda2_f32(cpu, at::lbShadow_804D7B94));
    return false;
  }
  store_f32(cpu, up + 8, zero);
  store_f32(cpu, up, zero);
  store_f32(cpu, up + 4, unit);
  call_args<F, at::lbVector_Diff, 1>(cpu, interest, pos, forward);
  call_args<kBody, at::lbVector_Normalize>(cpu, forward);
  const f64 nearest = sda2_f32(cpu, at::lbShadow_804D7B90);
  // f1 still holds the length reported by lbVector_Normalize, so no guest call may be placed
  // between the two. Moving the position changes the distance and not the direction, as forward is
  // already of unit length.
  if (fcmp_less(r, r.fpr[1].ps0, nearest)) {
    // Pushed back along the line to the shortest distance kept.
    for (u32 c = 0; c < 12; c += 4)
      store_f32(cpu, pos + c, ppc::fnmsubs(nearest, f32_at(cpu, forward + c), f32_at(cpu, interest + c)));
  }
  // Two cross products turn the rough up vector into one at right angles to the view. For forward
  // (0, -0.6, 0.8) and up (0, 1, 0), side lies along x and up becomes (0, 0.8, 0.6).
  call_args<F, at::lbVector_CrossprodNormalized, 0>(cpu, up, forward, side);
  call_args<F, at::lbVector_CrossprodNormalized, 1>(cpu, forward, side, up);
  return false;
}

// The fighter's casters registered anew; whether it has none.
u32 register_casters(Cpu& cpu, u32 gobj, u32 fighter) {
  constexpr u32 F = at::lbShadow_8000F38C;
  // Expects a nonzero engine shadow, which the caller checks. The old registration is dropped
  // first so that objects do not pile up from frame to frame.
  call_args<kBody, at::TUL_ShadowDeleteObject>(cpu, rt::read32(cpu, fighter + fighter_shadow_engine), 0);
  if (rt::read_bits(cpu, fighter, fighter_casts, 7, 1, false) == 0) return 1;
  u32 none = 1;
  // The root object is registered when both exclusion bits are clear and the fighter's parts
  // exist. The extra caster below is judged separately, so it can cast alone.
  if (rt::read_bits(cpu, fighter, fighter_no_root_caster, 0, 1, false) == 0 &&
      rt::read_bits(cpu, fighter, fighter_no_root_caster, 5, 1, false) == 0 &&
      rt::read32(cpu, fighter + fighter_parts) != 0) {
    call_args<F, at::TUL_ShadowAddObject, 0>(cpu, rt::read32(cpu, fighter + fighter_shadow_engine),
                                             rt::read32(cpu, gobj + gobj_object));
    none = 0;
  }
  if (rt::read32(cpu, fighter + fighter_extra_caster) != 0) {
    call_args<F, at::TUL_ShadowAddObject, 1>(cpu, rt::read32(cpu, fighter + fighter_shadow_engine),
                                             rt::read32(cpu, fighter + fighter_extra_caster));
    none = 0;
  }
  // The result is 1 or 0 because the caller writes it directly into the no-casters hide bit.
  return none;
}

// The shadow camera looks from the light's side at the fighter's camera
// box, its orthographic window fitted around the box.
void render_fighter_shadow(Cpu& cpu, u32 sp, u32 gobj, u32 fighter, u32 box, bool background) {
  constexpr u32 F = at::lbShadow_8000F38C;
  const auto shadow = [&] { return rt::read32(cpu, fighter + fighter_shadow_engine); };
  const auto camera = [&] { return rt::read32(cpu, shadow() + engine_camera); };
  const u32 grey = call_args<kBody, at::Ground_801C0508>(cpu) & 0xFF;
  if (shadow() == 0) call_args<F, at::__assert, 2>(cpu, at::lbshadow_render_file_name, 99, at::lbshadow_shadow_text);
  rt::write8(cpu, shadow() + engine_grey, u8(grey));
  const u32 centre = box + camera_box_centre;
  // Eye and target are the shared light vectors shifted to this fighter's camera box. Since the
  // interest is zero, the target is the centre itself, and the fighters' cameras look in the same
  // direction.
  call_args<F, at::PSVECAdd, 0>(cpu, centre, sp + kPosition, sp + kEye);
  call_args<F, at::PSVECAdd, 1>(cpu, centre, sp + kInterest, sp + kTarget);
  call_args<kBody, at::TUL_CObjSetEyePosition>(cpu, camera(), sp + kEye);
  call_args<kBody, at::TUL_CObjSetInterest>(cpu, camera(), sp + kTarget);
  call_args<kBody, at::TUL_CObjSetUpVector>(cpu, camera(), sp + kUp);
  rt::guest_memmove(cpu, sp + kCentre, centre, 12);
  call_args<kBody, at::TUL_ViewingRectInit>(cpu, sp + kRect, sp + kEye, sp + kTarget, sp + kUp, 0);
  const f64 widen = ppc::single_to_double(0x3F99999A);  // 1.2f
  bool fitted = false;
  // The loop ends with the first rectangle that passes the check. After 20 failures, fitted stays
  // false and the fixed window below is used.
  for (u32 i = 0; i < kWindowTries && !fitted; ++i) {
    // The box's extent is enlarged by a fifth on each side: an extent of 10 gives 12, -12, -12,
    // 12.
    const f64 extent = f32_at(cpu, box + camera_box_extent);
    const f64 a = ppc::fmuls(widen, extent);
    const f64 b = ppc::fmuls(widen, ppc::fneg(extent));
    call_with_floats(cpu, at::TUL_ViewingRectAddRect, {sp + kRect, sp + kCentre}, {a, b, b, a});
    if (call_args<kBody, at::TUL_ViewingRectCheck>(cpu, sp + kRect) == 0) continue;
    const u32 window = sp + kRect + kRectWindow;
    call_with_floats(cpu, at::TUL_ShadowSetViewingRect, {shadow()},
                     {f32_at(cpu, window), f32_at(cpu, window + 4), f32_at(cpu, window + 8),
                      f32_at(cpu, window + 12)});
    fitted = true;
  }
  if (!fitted) {
    // The same top, bottom, left, right order as the fitted window, so the fallback is a square
    // from low to high.
    const f64 high = sda2_f32(cpu, at::lbShadow_804D7B98);
    const f64 low = sda2_f32(cpu, at::lbShadow_804D7B9C);
    call_with_floats(cpu, at::TUL_CObjSetOrtho, {camera()}, {high, low, low, high});
  }
  call_args<kBody, at::TUL_ShadowInit>(cpu, shadow());
  call_args<kBody, at::TUL_StartRender>(cpu, 3);
  // The current-object global is pointed at this fighter before the shadow render starts, and it
  // is not restored here.
  rt::write32(cpu, sda_address(cpu, at::TUL_GObj_804D7814), gobj);
  call_args<kBody, at::TUL_ShadowStartRender>(cpu, shadow());
  // The quad goes in after the start call and before the end call; outside that pair it would not
  // be drawn into this shadow's texture.
  if (background) call_args<kBody, at::lbShadow_8000F214>(cpu, shadow());
  call_args<kBody, at::TUL_ShadowEndRender>(cpu, shadow());
  call_args<kBody, at::TUL_Init_803755A8>(cpu);
}

// Renders every fighter's shadow texture for the coming frame, all cast
// along one light direction; r3 asks for the background quad.
void lbShadow_8000F38C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x148);
  constexpr u32 F = at::lbShadow_8000F38C;
  const bool background = cpu.regs.gpr[3] != 0;
  const u32 sp = cpu.regs.gpr[1];
  // Limit marks are lifted here and not recounted in this pass, so they stay clear until
  // lbShadow_8000EFEC runs again.
  for (u32 g = first_fighter(cpu); g != 0; g = rt::read32(cpu, g + gobj_next)) {
    const u32 record = call_args<F, at::ftLib_GetShadow, 0>(cpu, g);
    if (record != 0) rt::write_bits(cpu, record, shadow_hide, kOverLimitBit, 1, 0);
  }
  // Computed once before the loop. Its position, interest and up vectors stay in this frame and
  // serve each fighter, so the loop must not overwrite them.
  const bool degenerate = aim_along_light(cpu, sp);
  call_args<kBody, at::ftDrawCommon_80081200>(cpu);
  for (u32 g = first_fighter(cpu); g != 0; g = rt::read32(cpu, g + gobj_next)) {
    const u32 fighter = rt::read32(cpu, g + gobj_user_data);
    const u32 box = rt::read32(cpu, fighter + fighter_camera_box);
    // The bit is written for both outcomes, so a shadow hidden by a degenerate light returns once
    // the light has a direction again.
    rt::write_bits(cpu, fighter, fighter_shadow, kLightDegenerateBit, 1, degenerate ? 1 : 0);
    if (rt::read32(cpu, fighter + fighter_shadow_engine) != 0)
      rt::write_bits(cpu, fighter, fighter_shadow, kNoCastersBit, 1, register_casters(cpu, g, fighter));
    // Must follow the two bit updates above, since the rule reads both of them to decide whether
    // the shadow is active.
    apply_activation_rule<F, 1, 0, 1>(cpu, g);
    // Of the hide bits, only the no-casters bit prevents rendering, so a shadow hidden for another
    // reason still gets its texture refreshed. A fighter without a camera box is skipped because
    // there is nothing to aim at.
    if (box != 0 && rt::read32(cpu, fighter + fighter_shadow_engine) != 0 &&
        rt::read_bits(cpu, fighter, fighter_shadow, kNoCastersBit, 1, false) == 0)
      render_fighter_shadow(cpu, sp, g, fighter, box, background);
  }
  call_args<kBody, at::ftDrawCommon_80081168>(cpu);
}

constexpr Port kPorts[] = {
    {at::lbShadow_8000E9F0, lbShadow_8000E9F0, rt::return_kind::none},
    {at::lbShadow_8000ED54, lbShadow_8000ED54, rt::return_kind::none},
    {at::lbShadow_8000EE8C, lbShadow_8000EE8C, rt::return_kind::none},
    {at::lbShadow_8000EEE0, lbShadow_8000EEE0, rt::return_kind::none},
    {at::lbShadow_8000EFEC, lbShadow_8000EFEC, rt::return_kind::none},
    {at::lbShadow_8000F214, lbShadow_8000F214, rt::return_kind::none},
    {at::lbShadow_8000F38C, lbShadow_8000F38C, rt::return_kind::none},
};
// New entries have to be placed by ascending guest address; an entry out of order stops the build
// here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbshadow
