#pragma once
// TUL_MObj, a material (32 bytes): render mode, textures, colours, pixel
// engine, animation and TEV program; its render-mode bits; and TUL_Material,
// its colour record (20 bytes).
#include "base/ints.h"

namespace korv::game::tul_mobj {

constexpr u32 render_mode = 0x04;
constexpr u32 tobj = 0x08;
constexpr u32 material = 0x0C;
constexpr u32 pe_desc = 0x10;
constexpr u32 aobj = 0x14;
constexpr u32 tev_desc = 0x18;
constexpr u32 texp_list = 0x1C;
constexpr u32 kSize = 32;

// render_mode bits the material code tests.
constexpr u32 kBaseRaster = 0x00000002;
constexpr u32 kLit = 0x00000004;
constexpr u32 kSpecular = 0x00000008;
constexpr u32 kToon = 0x00001000;
constexpr u32 kShadow = 0x04000000;

}  // namespace korv::game::tul_mobj

namespace korv::game::tul_material {

constexpr u32 ambient = 0x00;  // R, G, B, A
constexpr u32 diffuse = 0x04;
constexpr u32 specular = 0x08;
constexpr u32 alpha = 0x0C;  // f32
constexpr u32 shininess = 0x10;
constexpr u32 kSize = 20;

}  // namespace korv::game::tul_material
