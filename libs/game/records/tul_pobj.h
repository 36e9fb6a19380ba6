#pragma once
// TUL_PObj, the polygon object (24 bytes, no reference counts), its payload
// records (the shape set, the envelope entries), its data-file description
// and the vertex-attribute descriptor its lists are made of.
#include "base/ints.h"

namespace korv::game::tul_pobj {

constexpr u32 class_info = 0x00;
constexpr u32 next = 0x04;
constexpr u32 vtxdesc = 0x08;       // TUL_VtxDesc list ended by attribute 255
constexpr u32 flags = 0x0C;         // u16
constexpr u32 display_size = 0x0E;  // u16, in 32-byte blocks
constexpr u32 display = 0x10;
constexpr u32 payload = 0x14;  // by kind: joint, shape_set or envelope_list (TUL_SList nodes)
constexpr u32 kSize = 0x18;

constexpr u32 PObjFlagKind = 0x3000;  // one of the kinds below
constexpr u32 PObjKindRigid = 0x0000;
constexpr u32 PObjKindShapeSet = 0x1000;
constexpr u32 PObjKindEnvelope = 0x2000;
constexpr u32 PObjKindNone = 0x3000;
constexpr u32 PObjFlagCull = 0xC000;  // 0, 0x4000, 0x8000: cull modes 0, 1, 2; 0xC000: not drawn

}  // namespace korv::game::tul_pobj

namespace korv::game::tul_pobj_desc {

constexpr u32 class_name = 0x00;
constexpr u32 next = 0x04;
constexpr u32 vtxdesc = 0x08;
constexpr u32 flags = 0x0C;         // u16
constexpr u32 display_size = 0x0E;  // u16
constexpr u32 display = 0x10;
constexpr u32 payload = 0x14;  // joint description, TUL_ShapeSetDesc or 0-ended TUL_EnvelopeDesc addresses

}  // namespace korv::game::tul_pobj_desc

namespace korv::game::tul_vtx_desc {

constexpr u32 attribute = 0x00;  // GX attribute; kEnd ends a list
constexpr u32 input_type = 0x04;
constexpr u32 component_count = 0x08;
constexpr u32 component_type = 0x0C;
constexpr u32 fraction_bits = 0x10;  // u8
constexpr u32 stride = 0x12;         // u16; GXSetArray takes its low byte
constexpr u32 array = 0x14;
constexpr u32 kSize = 24;

constexpr u32 kEnd = 255;
constexpr u32 kDirect = 1;
constexpr u32 kIndex16 = 3;
constexpr u32 kPosition = 9;
constexpr u32 kNormal = 10;
constexpr u32 kNbt = 25;
constexpr u32 kF32 = 4;

}  // namespace korv::game::tul_vtx_desc

namespace korv::game::tul_shape_set {

constexpr u32 flags = 0x00;        // u16
constexpr u32 shape_count = 0x02;  // u16
constexpr u32 position_count = 0x04;
constexpr u32 position_format = 0x08;
constexpr u32 position_index_lists = 0x0C;
constexpr u32 normal_count = 0x10;
constexpr u32 normal_format = 0x14;
constexpr u32 normal_index_lists = 0x18;
constexpr u32 blend = 0x1C;  // one f32, or with ShapeSetFlagBlendTable the address of one f32 per shape
constexpr u32 aobj = 0x20;
constexpr u32 kSize = 36;
constexpr u32 kDescSize = 28;  // the part copied from a TUL_ShapeSetDesc

constexpr u32 ShapeSetFlagInterpolate = 0x0001;
constexpr u32 ShapeSetFlagBlendTable = 0x0002;

}  // namespace korv::game::tul_shape_set

namespace korv::game::tul_envelope {

constexpr u32 next = 0x00;
constexpr u32 joint = 0x04;   // one reference held (the count at +6)
constexpr u32 weight = 0x08;  // f32
constexpr u32 kSize = 12;
constexpr u32 kDescSize = 8;  // a TUL_EnvelopeDesc entry: joint description, f32 weight

}  // namespace korv::game::tul_envelope
