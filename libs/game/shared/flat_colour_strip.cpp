// The shared flat-colour strip set-up of the debug drawings.
#include "game/shared/flat_colour_strip.h"

#include "game/shared/guest_calls.h"

namespace korv::game {
namespace {
namespace at {
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetTevClampMode = 0x80340518;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
}  // namespace at

constexpr u32 cobj_view_mtx = 0x54;

}  // namespace

// The caller must follow with exactly five vertices, each a position of three floats and then a
// four-byte colour: 16 bytes a vertex, 80 in all. The GX state set here stays in force afterwards.
void begin_flat_colour_strip(rt::Cpu& cpu) {
  call_args<kBody, at::GXSetColorUpdate>(cpu, 1);
  call_args<kBody, at::GXSetAlphaUpdate>(cpu, 0);
  // Blends by source alpha against one minus source alpha; the alpha test after it drops pixels
  // whose alpha is 0.
  call_args<kBody, at::GXSetBlendMode>(cpu, 1, 4, 5, 5);
  call_args<kBody, at::GXSetAlphaCompare>(cpu, 4, 0, 0, 4, 0);
  // Depth is tested but not written, so nearer geometry hides the strip while the strip leaves the
  // depth buffer as it was.
  call_args<kBody, at::GXSetZMode>(cpu, 1, 3, 0);
  call_args<kBody, at::GXSetZCompLoc>(cpu, 0);
  call_args<kBody, at::GXSetNumTexGens>(cpu, 0);
  call_args<kBody, at::GXSetTevClampMode>(cpu, 0, 0);
  call_args<kBody, at::GXSetNumTevStages>(cpu, 1);
  // 0xFF stands for no texture coordinate and no map: the single stage passes on the rasterised
  // colour, which the channel takes from the vertex with lighting off.
  call_args<kBody, at::GXSetTevOrder>(cpu, 0, 0xFF, 0xFF, 4);
  call_args<kBody, at::GXSetTevOp>(cpu, 0, 4);
  call_args<kBody, at::GXSetNumChans>(cpu, 1);
  call_args<kBody, at::GXSetChanCtrl>(cpu, 4, 0, 0, 1, 0, 0, 2);
  call_args<kBody, at::GXSetCullMode>(cpu, 0);
  // Cleared first, as an attribute left enabled by earlier drawing would change the vertex layout
  // expected after GXBegin.
  call_from<kBody, at::GXClearVtxDesc>(cpu);
  call_args<kBody, at::GXSetVtxAttrFmt, 0>(cpu, 0, 9, 1, 4, 0);
  call_args<kBody, at::GXSetVtxAttrFmt, 1>(cpu, 0, 11, 1, 5, 0);
  call_args<kBody, at::GXSetVtxDesc, 0>(cpu, 9, 1);
  call_args<kBody, at::GXSetVtxDesc, 1>(cpu, 11, 1);
  const u32 camera = call_from<kBody, at::TUL_CObjGetCurrent>(cpu);
  // Only the viewing matrix is loaded, so the vertices are given in world coordinates.
  call_args<kBody, at::GXLoadPosMtxImm>(cpu, camera + cobj_view_mtx, 0);
  call_args<kBody, at::GXSetCurrentMtx>(cpu, 0);
  call_args<kBody, at::GXBegin>(cpu, 0x98, 0, 5);
}

}  // namespace korv::game
