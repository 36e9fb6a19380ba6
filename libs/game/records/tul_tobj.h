#pragma once
// TUL_TObj, a texture (172 bytes, a TUL_Obj) with its flag fields, and the
// records it points at: image descriptor, palette, level of detail and its
// own TEV description.
#include "base/ints.h"

namespace korv::game::tul_tobj {

constexpr u32 next = 0x08;
constexpr u32 texture_map_id = 0x0C;  // 255: not drawn
constexpr u32 texgen_src = 0x10;
constexpr u32 mtx_id = 0x14;
constexpr u32 rotate = 0x18;  // three singles
constexpr u32 scale = 0x28;
constexpr u32 translate = 0x34;
constexpr u32 wrap_s = 0x40;
constexpr u32 wrap_t = 0x44;
constexpr u32 repeat_s = 0x48;  // u8
constexpr u32 repeat_t = 0x49;  // u8
constexpr u32 flags = 0x4C;
constexpr u32 blending = 0x50;  // f32
constexpr u32 mag_filter = 0x54;
constexpr u32 image = 0x58;  // TUL_ImageDesc
constexpr u32 tlut = 0x5C;   // TUL_Tlut
constexpr u32 lod = 0x60;    // TUL_TexLodDesc or 0
constexpr u32 aobj = 0x64;
constexpr u32 image_table = 0x68;
constexpr u32 tlut_table = 0x6C;  // 0-ended TUL_Tlut words
constexpr u32 tlut_index = 0x70;  // u8, 255: tlut
constexpr u32 mtx = 0x74;         // 3x4 singles
constexpr u32 texcoord_id = 0xA4;
constexpr u32 tev = 0xA8;  // TUL_TObjTev
constexpr u32 kSize = 172;

constexpr u32 kNoMap = 255;
constexpr u8 kNoTlutIndex = 255;
constexpr u32 kIdentityMtx = 60;

// flags.
constexpr u32 kCoordMask = 0x0000000F;
constexpr u32 kCoordUv = 0;
constexpr u32 kCoordReflection = 1;
constexpr u32 kCoordHighlight = 2;
constexpr u32 kCoordProjection = 3;
constexpr u32 kCoordToon = 4;
constexpr u32 kLightmapMask = 0x000001F0;
constexpr u32 kProjectionLoop = 0x00000100;
constexpr u32 kBump = 0x01000000;
constexpr u32 kMtxDirty = 0x80000000;

}  // namespace korv::game::tul_tobj

// TUL_ImageDesc (24 bytes).
namespace korv::game::tul_image_desc {

constexpr u32 image_data = 0x00;
constexpr u32 width = 0x04;   // u16
constexpr u32 height = 0x06;  // u16
constexpr u32 format = 0x08;
constexpr u32 mipmap = 0x0C;
constexpr u32 min_lod = 0x10;  // f32
constexpr u32 max_lod = 0x14;  // f32
constexpr u32 kSize = 24;

}  // namespace korv::game::tul_image_desc

// TUL_Tlut and TUL_TlutDesc (16 bytes, one layout).
namespace korv::game::tul_tlut {

constexpr u32 lut_data = 0x00;
constexpr u32 lut_format = 0x04;
constexpr u32 tlut_name = 0x08;
constexpr u32 entry_count = 0x0C;  // u16
constexpr u32 kSize = 16;

}  // namespace korv::game::tul_tlut

// TUL_TexLodDesc (16 bytes).
namespace korv::game::tul_tex_lod {

constexpr u32 min_filter = 0x00;
constexpr u32 lod_bias = 0x04;    // f32
constexpr u32 bias_clamp = 0x08;  // u8
constexpr u32 edge_lod = 0x09;    // u8
constexpr u32 max_aniso = 0x0C;

}  // namespace korv::game::tul_tex_lod

// TUL_TObjTev and TUL_TObjTevDesc (32 bytes, one layout).
namespace korv::game::tul_tobj_tev {

constexpr u32 colour_op = 0x00;  // u8 each: colour then alpha for op, bias, scale, clamp
constexpr u32 alpha_op = 0x01;
constexpr u32 colour_bias = 0x02;
constexpr u32 alpha_bias = 0x03;
constexpr u32 colour_scale = 0x04;
constexpr u32 alpha_scale = 0x05;
constexpr u32 colour_clamp = 0x06;
constexpr u32 alpha_clamp = 0x07;
constexpr u32 colour_in = 0x08;  // four bytes
constexpr u32 alpha_in = 0x0C;   // four bytes
constexpr u32 colour0 = 0x10;    // constant colour
constexpr u32 colour1 = 0x14;    // TEV register colour 0
constexpr u32 colour2 = 0x18;    // TEV register colour 1
constexpr u32 active = 0x1C;
constexpr u32 kSize = 32;

constexpr u32 kColourActive = 0x40000000;
constexpr u32 kAlphaActive = 0x80000000;

}  // namespace korv::game::tul_tobj_tev
