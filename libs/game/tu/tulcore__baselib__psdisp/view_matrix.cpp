// The transform record's view matrix as the particle drawing keeps it: the
// record's local matrix through the camera's viewing matrix, measured, and
// for a camera-facing record reduced to a scale and the view translation.
#include "game/shared/float_compare.h"
#include "game/tu/tulcore__baselib__psdisp/drawing.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {

// Builds a transform record's view matrix at most once per frame number and offers the arithmetic
// around it. update_view_matrix refreshes the record reached through the particle, using
// column_length for the drawn scale, and view_transform then takes points through a 3x4 matrix,
// rotation first and translation added last. The particle's offset 140 must point to the record
// passed in, since it is read again after the calls.
Point3 view_transform(Drawing& d, u32 m, Point3 p) {
  f64 out[3];
  for (u32 row = 0; row < 3; ++row) {
    const u32 e = m + 16 * row;
    f64 t = ppc::fmuls(f32_at(d.cpu, e + 4), p.y);
    t = ppc::fmadds(f32_at(d.cpu, e), p.x, t);
    t = ppc::fmadds(f32_at(d.cpu, e + 8), p.z, t);
    out[row] = ppc::fadds(f32_at(d.cpu, e + 12), t);
  }
  return {out[0], out[1], out[2]};
}

f64 column_length(Drawing& d, f64 a, f64 b, f64 c, u32 slot) {
  const f64 aa = ppc::fmuls(a, a), bb = ppc::fmuls(b, b), cc = ppc::fmuls(c, c);
  return root_through_slot(d, ppc::fadds(cc, ppc::fadds(aa, bb)), slot);
}

bool update_view_matrix(Drawing& d, u32 srt, const ViewUpdateSite& site) {
  Cpu& cpu = d.cpu;
  const u32 p = d.particle();
  const u32 frame_number = d.byte(d.g(at::psFrameNum));
  // Byte 49 is the frame stamp: particles sharing a record pay for the work once, and false tells
  // the caller nothing was redone.
  if (d.byte(srt + 49) == frame_number) return false;
  // State 2 means the local matrix is already built. State 1 builds it now and becomes 2 below;
  // other values rebuild it on each refresh.
  if (d.byte(srt + 48) != 2) d.call(at::TUL_MtxSRT, site.srt_return, srt + 52, srt + 36, srt + 20, srt + 8, 0);
  srt = d.word(p + 140);
  d.r.gpr[3] = srt + 48;
  if (d.byte(srt + 48) == 1) rt::write8(cpu, srt + 48, 2);
  d.call(at::PSMTXConcat, site.concat_return, d.r.gpr[26], srt + 52, srt + 100);
  srt = d.word(p + 140);
  const auto m = [&](u32 row, u32 col) { return f32_at(cpu, srt + 100 + 16 * row + 4 * col); };
  // Measured before the camera-facing branch overwrites the matrix, so offsets 148 and 152 keep
  // the x and y scale of the full transform.
  store_f32(cpu, srt + 148, column_length(d, m(0, 0), m(1, 0), m(2, 0), site.x_slot));
  store_f32(cpu, srt + 152, column_length(d, m(0, 1), m(1, 1), m(2, 1), site.y_slot));
  if (d.byte(srt + 162) != 0) {
    const u32 w = d.sp(site.work);
    d.call(at::PSMTXIdentity, site.identity_return, w);
    srt = d.word(p + 140);
    // The work matrix holds only the record's translation, so after the concatenation its scale is
    // the camera's alone and its last column is the position in view space.
    for (u32 i = 0; i < 3; ++i) store_f32(cpu, w + 12 + 16 * i, f32_at(cpu, srt + 8 + 4 * i));
    d.r.gpr[6] = srt;
    d.call(at::PSMTXConcat, site.work_concat_return, d.r.gpr[26], w, w);
    d.call(at::TUL_MtxGetScale, site.get_scale_return, w, d.sp(site.scale_out));
    srt = d.word(p + 140);
    for (u32 i = 0; i < 3; ++i) d.lfs(1 + i, d.sp(site.scale_out) + 4 * i);
    d.call(at::PSMTXScale, site.scale_return, srt + 100);
    srt = d.word(p + 140);
    // PSMTXScale has cleared the translation, so it is put back at offsets 112, 128 and 144, the
    // last column of each row.
    for (u32 i = 0; i < 3; ++i) store_f32(cpu, srt + 112 + 16 * i, f32_at(cpu, w + 12 + 16 * i));
  }
  rt::write8(cpu, d.word(p + 140) + 49, u8(frame_number));
  return true;
}

u32 size_value(Drawing& d, f64 size, bool twice) {
  d.single(1, size);
  d.lfd(0, d.sp(kPointSizeLimit));
  // Sizes above the limit take a fixed constant instead of the product. Either value is then
  // truncated toward zero, and the integer is the low word of the stored double.
  if (fcmp_greater(d.r, d.f(1), d.f(0))) {
    d.lfs(0, d.k(kS_EA38));
  } else {
    d.lfd(1, d.sp(kPointSizeScale));
    d.single(0, ppc::fmuls(d.f(1), size));
  }
  d.dbl(0, ppc::fctiwz(d.f(0)));
  store_f64(d.cpu, d.sp(2240), d.f(0));
  if (twice) store_f64(d.cpu, d.sp(2232), d.f(0));
  return d.word(d.sp(2244));
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
