#pragma once
// TUL_LObj, a light (212 bytes, a TUL_Obj): flags and list order, colours,
// position and interest points, parameters, specular state and the two GX
// light objects it fills; and its flag bits.
#include "base/ints.h"

namespace korv::game::tul_lobj {

constexpr u32 flags = 0x08;     // u16, the bits below
constexpr u32 priority = 0x0A;  // u16, the low 8 bits order the current list
constexpr u32 next = 0x0C;
constexpr u32 colour = 0x10;     // R, G, B, A
constexpr u32 hw_colour = 0x14;  // as last given to the diffuse light object
constexpr u32 position = 0x18;   // TUL_WObj
constexpr u32 interest = 0x1C;   // TUL_WObj
// The parameter union: spot and distance form, or raw coefficients.
constexpr u32 cutoff = 0x20;
constexpr u32 spot_func = 0x24;
constexpr u32 ref_br = 0x28;
constexpr u32 ref_dist = 0x2C;
constexpr u32 dist_func = 0x30;
constexpr u32 a0 = 0x20;  // a0, a1, a2, k0, k1, k2 in six singles
constexpr u32 k0 = 0x2C;
constexpr u32 shininess = 0x38;
constexpr u32 lvec = 0x3C;  // Vec3
constexpr u32 aobj = 0x48;
constexpr u32 id = 0x4C;
constexpr u32 lightobj = 0x50;  // 64-byte GX light object
constexpr u32 spec_id = 0x90;
constexpr u32 spec_lightobj = 0x94;
constexpr u32 kSize = 212;

// flags.
constexpr u32 kKindMask = 0x0003;
constexpr u32 kAmbient = 0;
constexpr u32 kInfinite = 1;
constexpr u32 kPoint = 2;
constexpr u32 kSpot = 3;
constexpr u32 kDiffuse = 0x0004;
constexpr u32 kSpecular = 0x0008;
constexpr u32 kAlpha = 0x0010;
constexpr u32 kHidden = 0x0020;
constexpr u32 kRawParam = 0x0040;
constexpr u32 kDiffDirty = 0x0080;
constexpr u32 kSpecDirty = 0x0100;

// GX light id of the ambient slot 8.
constexpr u32 kAmbientId = 0x100;

}  // namespace korv::game::tul_lobj
