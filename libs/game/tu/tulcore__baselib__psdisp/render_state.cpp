// A particle's render state, each piece sent only when it differs from what
// the previous particle of the call left: blend mode, alpha compare, the TEV
// program, channel control and colours, the TEV colours, Z mode and fog.
#include "game/tu/tulcore__baselib__psdisp/drawing.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {
namespace {

// Compares a particle's flags and fields with remembered values and issues GX calls for what
// differs. The remembered values are shared between particles and live in global words, in stack
// slots reached through d.sp, and in r16 and r19. A cache that disagrees with what was last sent
// makes a later particle skip a change it needs. The TEV program is chosen before the colours,
// because psSetupTev can clear the environment-colour bit that the colour steps test. The returned
// kTextureState names the step to run next.
constexpr u32 kLit = 0x80000000, kVertexColour = 0x00100000, kEnvColour = 0x80, kDepthUpdate = 0x8;
constexpr u32 kFog = 0x01000000;

void blend_mode(Drawing& d) {
  rt::Regs& r = d.r;
  r.gpr[3] = (d.flags() >> 22) & 3;
  const u32 cache = d.g(at::TUL_PSDisp_804D792C);
  r.gpr[0] = d.word(cache);
  ppc::cmpw(r, 0, r.gpr[3], r.gpr[0]);
  if (r.gpr[3] == r.gpr[0]) return;
  // Written before the mode is examined, so an unsupported mode 2 or 3 is reported once and not
  // again for following particles that carry the same value.
  rt::write32(d.cpu, cache, r.gpr[3]);
  ppc::cmplw(r, 0, r.gpr[3], 1);
  if (r.gpr[3] == 1) {
    // Source alpha and one: the particle is added to the frame buffer. Mode 0 below blends with
    // source alpha and its complement, ordinary transparency.
    d.call(at::GXSetBlendMode, 0x803A07E0, 1, 4, 1, 0);
  } else if (r.gpr[3] == 0) {
    d.call(at::GXSetBlendMode, 0x803A07C8, 1, 4, 5, 0);
  } else {
    // A clear CR bit 6 tells a variadic PowerPC callee that no floating-point arguments are in
    // registers.
    r.cr &= ~rt::cr_bit(6);
    d.call(at::OSReport, 0x803A07F0, r.gpr[14] + 112);
  }
}

// The reference's fade from its start value at E = 0 to its end value at E = D.
u32 faded_reference(u32 end, u32 start, i32 q) {
  // q is E / D in 16.16 fixed point. With start 200, end 100, E = 5 and D = 20, q is 16384 and the
  // sum is 200 * 65536 - 100 * 16384 = 11468800, which shifts down to 175.
  return u32(i32(u32(i32(end) - i32(start)) * u32(q) + (start << 16)) >> 16) & 0xFF;
}

void alpha_compare(Drawing& d) {
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  const u32 length = rt::read16(d.cpu, p + 84);
  u32 ref0 = d.byte(p + 87), ref1 = d.byte(p + 88);
  // A length of zero means no fade: the end values are used as they stand, and the division by
  // length is avoided.
  if (length != 0) {
    const i32 q = i32(u32(rt::read16(d.cpu, p + 120)) << 16) / i32(length);
    ref0 = faded_reference(ref0, d.byte(p + 122), q);
    ref1 = faded_reference(ref1, d.byte(p + 123), q);
  }
  r.gpr[3] = ref0;
  r.gpr[4] = ref1;
  const u32 c = d.byte(p + 86);
  // r16 carries the last packed comparison byte from particle to particle, so it must survive
  // between calls. The references compared are the faded ones, so a running fade sends again
  // whenever either rounded value moves.
  if (c == r.gpr[16] && d.byte(d.sp(kLastRef0)) == ref0 && d.byte(d.sp(kLastRef1)) == ref1) return;
  rt::write8(d.cpu, d.sp(kLastRef0), u8(ref0));
  r.gpr[16] = c;
  rt::write8(d.cpu, d.sp(kLastRef1), u8(ref1));
  // The packed byte holds the first comparison in bits 3-5, the combining operation in bits 6-7
  // and the second comparison in bits 0-2. For example, 0x3F gives 7, 0 and 7: always AND always.
  d.call(at::GXSetAlphaCompare, 0x803A08A4, (c >> 3) & 7, d.byte(d.sp(kLastRef0)), (c >> 6) & 3, c & 7,
         d.byte(d.sp(kLastRef1)));
}

// r23: spot attenuation when any light has an attenuation function.
void light_queries(Drawing& d, u32 attn_return, u32 diffuse_return) {
  d.call(at::TUL_LObjGetLightMaskAttnFunc, attn_return);
  // Must be taken before the next query overwrites r3. That second result stays in r3, where
  // channel_control picks it up as the light mask.
  d.r.gpr[23] = d.r.gpr[3] != 0 ? 1 : 2;
  d.call(at::TUL_LObjGetLightMaskDiffuse, diffuse_return);
}

void channel_control(Drawing& d) {
  rt::Regs& r = d.r;
  const u32 k = d.flags() & (kLit | kVertexColour);
  const u32 cache = d.g(at::prevChanCtrl);
  if (k == d.word(cache)) return;
  rt::write32(d.cpu, cache, k);
  d.call(at::GXSetNumChans, 0x803A08CC, 1);
  r.gpr[0] = d.word(cache);
  ppc::cmpw(r, 0, r.gpr[0], d.word(d.sp(kChanCtrlLitBoth)));
  if (r.gpr[0] == 0x80000000) {
    light_queries(d, 0x803A0924, 0x803A093C);
    d.call(at::GXSetChanCtrl, 0x803A095C, 0, 1, 0, 0, r.gpr[3], 0, r.gpr[23]);
    // Channel 2 is alpha alone: unlit and taken from the material register, while the colour
    // channel above is lit.
    d.call(at::GXSetChanCtrl, 0x803A097C, 2, 0, 0, 0, 0, 0, 2);
  } else if (r.gpr[0] == 0x80100000) {
    light_queries(d, 0x803A0984, 0x803A099C);
    d.call(at::GXSetChanCtrl, 0x803A09BC, 0, 1, 0, 0, r.gpr[3], 0, r.gpr[23]);
    // With vertex colour as well, only alpha comes from the vertex; the lit colour still uses the
    // material register.
    d.call(at::GXSetChanCtrl, 0x803A09DC, 2, 0, 1, 1, 0, 0, 2);
  } else if (r.gpr[0] == 0x00100000) {
    d.call(at::GXSetChanCtrl, 0x803A091C, 4, 0, 1, 1, 0, 0, 2);
  } else if (r.gpr[0] == 0) {
    d.call(at::GXSetChanCtrl, 0x803A0A00, 4, 0, 0, 0, 0, 0, 2);
  }
}

// The colour at `colour` compared byte by byte with its cache; at the first
// difference it passes through the scratch word to the cache and the
// argument buffer and is sent.
void send_if_changed(Drawing& d, u32 colour, u32 cache, u32 bytes, u32 scratch, u32 buffer, u32 target, u32 reg,
                     u32 return_pc) {
  bool same = true;
  // Only the first `bytes` bytes decide. With 3, a change in alpha alone sends nothing, although
  // the whole word is copied once a colour byte differs.
  for (u32 i = 0; i < bytes && same; ++i) same = d.byte(d.sp(colour) + i) == d.byte(d.g(cache) + i);
  if (same) return;
  rt::write32(d.cpu, d.sp(scratch), d.word(d.sp(colour)));
  const u32 w = d.word(d.sp(scratch));
  rt::write32(d.cpu, d.g(cache), w);
  rt::write32(d.cpu, d.sp(buffer), w);
  d.call(target, return_pc, reg, d.sp(buffer));
}

// Dividing by 256 instead of 255 loses a little: 255 * 255 gives 254, and 255 * 128 gives 127.
u8 scaled_byte(u32 a, u32 b) { return u8(i32(a * b) >> 8); }

void channel_colours(Drawing& d) {
  Cpu& cpu = d.cpu;
  const u32 p = d.particle();
  d.call(at::getColorMatAmb, 0x803A0A1C, p, d.sp(1732), d.sp(kChanAmbBuffer));
  if (d.flags() & kEnvColour) {
    // White leaves the lighting untinted; tev_colours sends the primary colour to a TEV register
    // in this case.
    for (const u32 k : {2u, 1u, 0u}) rt::write8(cpu, d.sp(kChanMatBuffer) + k, 255);
  } else {
    d.call(at::getColorPrimEnv, 0x803A0A4C, p, d.sp(kChanMatBuffer), d.sp(1720));
    for (u32 k = 0; k < 3; ++k)
      rt::write8(cpu, d.sp(kChanAmbBuffer) + k,
                 scaled_byte(d.byte(d.sp(kChanAmbBuffer) + k), d.byte(d.sp(kChanMatBuffer) + k)));
  }
  send_if_changed(d, kChanMatBuffer, at::prevChanMat, 3, 44, 1736, at::GXSetChanMatColor, 0, 0x803A0ADC);
  // The ambient colour is multiplied by the colour of the active light with ID 256; with no such
  // light it becomes black.
  d.call(at::TUL_LObjGetActiveByID, 0x803A0AE4, 256);
  if (const u32 light = d.r.gpr[3]; light != 0)
    d.call(at::TUL_MulColor, 0x803A0AFC, d.sp(kChanAmbBuffer), light + 16, d.sp(kChanAmbBuffer));
  else
    for (const u32 k : {2u, 1u, 0u}) rt::write8(cpu, d.sp(kChanAmbBuffer) + k, 0);
  send_if_changed(d, kChanAmbBuffer, at::prevChanAmb, 3, 40, 1740, at::GXSetChanAmbColor, 0, 0x803A0B64);
}

void tev_colours(Drawing& d) {
  Cpu& cpu = d.cpu;
  const u32 p = d.particle();
  d.call(at::getColorPrimEnv, 0x803A0B74, p, d.sp(kPrimBuffer), d.sp(kEnvBuffer));
  const u32 f = d.flags();
  // Other particles get their primary colour through the channel material or the vertices, so TEV
  // register 1 is left alone for them.
  if ((f & kEnvColour) || (f & (kLit | kVertexColour)) == 0) {
    send_if_changed(d, kPrimBuffer, at::prevColorPrim, 4, 36, 1704, at::GXSetTevColor, 1, 0x803A0BF4);
    if (d.flags() & kEnvColour) {
      send_if_changed(d, kEnvBuffer, at::prevColorEnv, 4, 32, 1708, at::GXSetTevColor, 2, 0x803A0C64);
    } else if (d.word(d.g(at::prevColorEnv)) != 0) {
      // The textured program blends from register 2 to register 1 by the texel, so an old
      // environment colour would tint this particle. Black turns the blend into primary times
      // texel, and the cache is cleared to match.
      for (const u32 k : {3u, 2u, 1u, 0u}) rt::write8(cpu, d.g(at::prevColorEnv) + k, 0);
      rt::write32(cpu, d.sp(1712), d.word(d.g(at::prevColorEnv)));
      d.call(at::GXSetTevColor, 0x803A0CC8, 2, d.sp(1712));
    }
  }
  if ((d.flags() & kLit) == 0) return;
  d.call(at::getColorMatAmb, 0x803A0CE4, p, d.sp(kMatBuffer), d.sp(1700));
  if (d.flags() & kEnvColour) {
    send_if_changed(d, kMatBuffer, at::prevColorMat, 4, 28, 1716, at::GXSetTevColor, 3, 0x803A0D54);
    return;
  }
  // A lit particle without the environment bit has not sent its primary colour above, so its
  // primary alpha is folded into the material alpha here.
  rt::write8(cpu, d.sp(kMatBuffer) + 3, scaled_byte(d.byte(d.sp(kMatBuffer) + 3), d.byte(d.sp(kPrimBuffer) + 3)));
  send_if_changed(d, kMatBuffer, at::prevColorMat, 4, 24, 1720, at::GXSetTevColor, 3, 0x803A0DD0);
}

void z_mode_and_fog(Drawing& d) {
  rt::Regs& r = d.r;
  const u32 z = d.flags() & kDepthUpdate;
  if (z != d.word(d.sp(kDepthCache))) {
    rt::write32(d.cpu, d.sp(kDepthCache), z);
    if (z != 0)
      d.call(at::GXSetZMode, 0x803A0E00, 1, 3, 1);
    else
      d.call(at::GXSetZMode, 0x803A0E14, 1, 3, 0);
  }
  const u32 f = d.flags();
  // The exclusive-or keeps the fog bit only if it differs from the flags in r19. This has to run
  // before texture_matrix, which reuses r19 for a wrap mode.
  if (((f ^ r.gpr[19]) & kFog) == 0) return;
  if (f & kFog)
    d.call(at::TUL_FogSet, 0x803A0E34, d.word(d.g(at::TUL_PSDisp_804D7908)));
  else
    d.call(at::TUL_FogSet, 0x803A0E40, 0);
}

}  // namespace

u32 particle_render_state(Drawing& d) {
  blend_mode(d);
  alpha_compare(d);
  d.call(at::psSetupTev, 0x803A08AC, d.particle());
  channel_control(d);
  if (d.flags() & kLit) channel_colours(d);
  tev_colours(d);
  z_mode_and_fog(d);
  return kTextureState;
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
