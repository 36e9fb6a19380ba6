#pragma once
// TUL_CObj, the camera (140 bytes, a reference-counted TUL_Obj): viewport and
// scissor, the eye and interest world positions, roll or up vector, the
// planes and projection parameters, the viewing matrix with its lazily
// allocated inverse, and the camera's animation.
#include "base/ints.h"

namespace korv::game::tul_cobj {

constexpr u32 flags = 0x08;
constexpr u32 viewport = 0x0C;         // f32 left, right, top, bottom (display pixels)
constexpr u32 scissor = 0x1C;          // u16 left, right, top, bottom (display pixels)
constexpr u32 eye_position = 0x24;     // TUL_WObj
constexpr u32 interest = 0x28;         // TUL_WObj
constexpr u32 roll = 0x2C;             // f32 while CObjFlagUpVector is clear
constexpr u32 up_vector = 0x2C;        // Vec3 while it is set
constexpr u32 near = 0x38;             // f32
constexpr u32 far = 0x3C;              // f32
constexpr u32 fov = 0x40;              // perspective: vertical field of view in degrees
constexpr u32 top = 0x40;              // frustum and orthographic
constexpr u32 aspect = 0x44;           // perspective: width / height
constexpr u32 bottom = 0x44;           // frustum and orthographic
constexpr u32 left = 0x48;             // frustum and orthographic
constexpr u32 right = 0x4C;            // frustum and orthographic
constexpr u32 projection_type = 0x50;  // u8, the kinds below
constexpr u32 view_mtx = 0x54;         // Mtx
constexpr u32 aobj = 0x84;             // TUL_AObj, 0 = none
constexpr u32 inv_view_mtx = 0x88;     // Mtx from TUL_MtxAlloc, 0 until first needed
constexpr u32 kSize = 0x8C;

constexpr u32 CObjFlagUpVector = 0x00000001;
constexpr u32 CObjFlagFrozenView = 0x00000002;  // the viewing matrix is never rebuilt
constexpr u32 CObjFlagViewMtxDirty = 0x40000000;
constexpr u32 CObjFlagInvViewMtxDirty = 0x80000000;
constexpr u32 CObjFlagMtxDirty = CObjFlagViewMtxDirty | CObjFlagInvViewMtxDirty;

constexpr u8 kPerspective = 1;
constexpr u8 kFrustum = 2;
constexpr u8 kOrthographic = 3;

}  // namespace korv::game::tul_cobj
