#pragma once
// TUL_JObj, the scene graph's joint (136 bytes, a reference-counted TUL_Obj):
// its tree links, flags, payload, transform, world matrix and attachments;
// the joint description of the data files; the particle-spawn node.
#include "base/ints.h"

namespace korv::game::tul_jobj {

constexpr u32 class_info = 0x00;        // tulJObj or a game subclass
constexpr u32 ref_count = 0x04;         // u16: references beyond the first, 0xFFFF for none left
constexpr u32 second_ref_count = 0x06;  // u16: references that keep the record while its children go
constexpr u32 next = 0x08;              // next sibling
constexpr u32 parent = 0x0C;
constexpr u32 child = 0x10;           // first child; of an instance joint, the tree it shows
constexpr u32 flags = 0x14;           // u32, the bits below
constexpr u32 payload = 0x18;         // spline record, particle-spawn nodes or the first TUL_DObj
constexpr u32 rotate = 0x1C;          // Euler x, y, z, or the quaternion x, y, z, w
constexpr u32 scale = 0x2C;           // three f32
constexpr u32 translate = 0x38;       // three f32
constexpr u32 mtx = 0x44;             // world Mtx; its translation column at 0x50, 0x60, 0x70
constexpr u32 parent_scale = 0x74;    // 12-byte vector from TUL_VecAlloc, or 0
constexpr u32 envelope_mtx = 0x78;    // inverse bind matrix from TUL_MtxAlloc, or 0
constexpr u32 aobj = 0x7C;            // TUL_AObj
constexpr u32 robj = 0x80;            // first TUL_RObj
constexpr u32 desc = 0x84;            // the TUL_JObjDesc it was loaded from
constexpr u32 kSize = 0x88;

constexpr u32 JObjFlagSkinBone = 0x00000001;
constexpr u32 JObjFlagSkinRoot = 0x00000002;
constexpr u32 JObjFlagScaleMode = 0x00000008;
constexpr u32 JObjFlagHidden = 0x00000010;
constexpr u32 JObjFlagParticles = 0x00000020;
constexpr u32 JObjFlagMtxDirty = 0x00000040;
constexpr u32 JObjFlagLit = 0x00000080;
constexpr u32 JObjFlagBillboardType = 0x00000E00;  // (flags >> 9) & 7
constexpr u32 JObjFlagInstance = 0x00001000;
constexpr u32 JObjFlagBillboardEye = 0x00002000;
constexpr u32 JObjFlagSpline = 0x00004000;
constexpr u32 JObjFlagSpecular = 0x00010000;
constexpr u32 JObjFlagQuaternion = 0x00020000;
constexpr u32 JObjFlagOpaque = 0x00040000;  // the pass bits: pass mask << 18
constexpr u32 JObjFlagTranslucent = 0x00080000;
constexpr u32 JObjFlagTextureEdge = 0x00100000;
constexpr u32 JObjFlagIkRole = 0x00600000;
constexpr u32 JObjFlagFixedMtx = 0x00800000;
constexpr u32 JObjFlagNoParentDirty = 0x01000000;
constexpr u32 JObjFlagNoSrtDirty = 0x02000000;
constexpr u32 JObjFlagSubtreeOpaque = 0x10000000;  // the summary bits: pass bits << 10
constexpr u32 JObjFlagSubtreeTranslucent = 0x20000000;
constexpr u32 JObjFlagSubtreeTextureEdge = 0x40000000;
constexpr u32 JObjFlagSubtreePasses = 0x70000000;

// Values of the JObjFlagIkRole field.
constexpr u32 IkRoleJoint1 = 0x00200000;
constexpr u32 IkRoleJoint2 = 0x00400000;
constexpr u32 IkRoleEffector = 0x00600000;

// A payload that is no display-object chain.
constexpr u32 kNoDObjs = JObjFlagSpline | JObjFlagParticles;

}  // namespace korv::game::tul_jobj

namespace korv::game::tul_jobj_desc {

constexpr u32 class_name = 0x00;  // string address, or 0 for the default class
constexpr u32 flags = 0x04;       // ORed into the joint's flags
constexpr u32 child = 0x08;       // first child description; with JObjFlagInstance the instanced one
constexpr u32 next = 0x0C;
constexpr u32 payload = 0x10;   // TUL_DObjDesc chain, spline record or particle-spawn nodes
constexpr u32 rotate = 0x14;    // three f32
constexpr u32 scale = 0x20;     // three f32
constexpr u32 translate = 0x2C; // three f32
constexpr u32 envelope_mtx = 0x38;  // 48-byte matrix, or 0
constexpr u32 robj = 0x3C;          // constraint description list
constexpr u32 kSize = 0x40;

}  // namespace korv::game::tul_jobj_desc

namespace korv::game::tul_particle_spawn {

constexpr u32 next = 0x00;
constexpr u32 spawn = 0x04;  // bit 31 pending, bits 6-29 the id, bits 0-5 the bank
constexpr u32 kPending = 0x80000000;

}  // namespace korv::game::tul_particle_spawn
