/*
 * Works out from BP registers alone what the active TEV stages consume. Both functions walk the
 * stages in ascending order. The register walk keeps a running mask of written components and
 * counts a read only when no earlier stage has supplied that component; the texture walk collects
 * map numbers without repeats.
 */
#include "gx/tev_usage.h"

namespace korv::gx {

namespace {

constexpr u8 kRgb = kUseRed | kUseGreen | kUseBlue;

// Components a konst selector picks for the colour inputs.
u8 colour_konst_components(u32 sel) {
  if (sel >= 12 && sel <= 15) return kRgb;
  if (sel >= 16 && sel <= 19) return kUseRed;
  if (sel >= 20 && sel <= 23) return kUseGreen;
  if (sel >= 24 && sel <= 27) return kUseBlue;
  if (sel >= 28 && sel <= 31) return kUseAlpha;
  return 0;
}

// Unlike in the colour version, selectors 12 to 15 add nothing here.
u8 alpha_konst_components(u32 sel) {
  if (sel >= 16 && sel <= 19) return kUseRed;
  if (sel >= 20 && sel <= 23) return kUseGreen;
  if (sel >= 24 && sel <= 27) return kUseBlue;
  if (sel >= 28 && sel <= 31) return kUseAlpha;
  return 0;
}

}  // namespace

std::array<u8, 8> tev_register_usage(const BpRegisters& bp) {
  std::array<u8, 4> written{}, read_first{}, konst{};
  const u32 stages = active_tev_stages(bp);
  for (u32 s = 0; s < stages; ++s) {
    const u32 colour = bp[0xC0 + 2 * s];
    const u32 alpha = bp[0xC1 + 2 * s];
    const u32 selectors = bp[0xF6 + s / 2] >> ((s & 1) ? 14 : 4);
    const u32 colour_konst = selectors & 31;
    const u32 alpha_konst = (selectors >> 5) & 31;

    for (u32 shift : {12u, 8u, 4u, 0u}) {
      const u32 sel = (colour >> shift) & 15;
      if (sel < 8) {
        // Inputs 0 to 7 pair up per register, even for RGB and odd for alpha: 5 is the alpha of
        // register 2.
        const u32 reg = sel >> 1;
        const u8 components = (sel & 1) ? kUseAlpha : kRgb;
        read_first[reg] |= components & ~written[reg];
      } else if (sel == 14) {
        // The low two selector bits name the konst register: 22 marks green of register 2.
        konst[colour_konst & 3] |= colour_konst_components(colour_konst);
      }
    }
    for (u32 shift : {13u, 10u, 7u, 4u}) {
      const u32 sel = (alpha >> shift) & 7;
      if (sel < 4) {
        read_first[sel] |= kUseAlpha & ~written[sel];
      } else if (sel == 6) {
        konst[alpha_konst & 3] |= alpha_konst_components(alpha_konst);
      }
    }
    // Marked only after both input loops, because a stage's inputs are the values from before its
    // own write.
    written[(colour >> 22) & 3] |= kRgb;
    written[(alpha >> 22) & 3] |= kUseAlpha;
  }
  return {read_first[0], read_first[1], read_first[2], read_first[3], konst[0], konst[1], konst[2], konst[3]};
}

TextureMaps textures_in_use(const BpRegisters& bp) {
  TextureMaps out;
  const u32 stages = active_tev_stages(bp);
  for (u32 s = 0; s < stages; ++s) {
    const u32 order = (bp[0x28 + s / 2] >> ((s & 1) ? 12 : 0)) & 0xFFF;
    if (!(order & 0x40)) continue;
    const u8 map = u8(order & 7);
    bool listed = false;
    for (u8 m : out.list()) listed |= m == map;
    // Maps are 0 to 7 and listed once, so eight slots suffice for sixteen stages.
    if (!listed) out.maps[out.count++] = map;
  }
  return out;
}

}  // namespace korv::gx
