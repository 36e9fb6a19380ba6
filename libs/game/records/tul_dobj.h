#pragma once
// TUL_DObj, the display object (24 bytes, no reference counts): one material
// with its chain of polygon objects; and its data-file description.
#include "base/ints.h"

namespace korv::game::tul_dobj {

constexpr u32 class_info = 0x00;  // tulDObj or a class derived from it
constexpr u32 next = 0x04;        // next display object of the joint
constexpr u32 mobj = 0x08;        // TUL_MObj, or 0
constexpr u32 pobj = 0x0C;        // first TUL_PObj
constexpr u32 aobj = 0x10;        // TUL_AObj, or 0
constexpr u32 flags = 0x14;
constexpr u32 kSize = 0x18;

constexpr u32 DObjFlagHidden = 0x1;
constexpr u32 DObjFlagOpaque = 0x2;  // the pass bits: pass mask << 1
constexpr u32 DObjFlagTranslucent = 0x4;
constexpr u32 DObjFlagTextureEdge = 0x8;
constexpr u32 DObjFlagPasses = 0xE;

}  // namespace korv::game::tul_dobj

namespace korv::game::tul_dobj_desc {

constexpr u32 class_name = 0x00;  // string address, or 0 for the default class
constexpr u32 next = 0x04;
constexpr u32 mobj = 0x08;  // TUL_MObjDesc
constexpr u32 pobj = 0x0C;  // first TUL_PObjDesc
constexpr u32 kSize = 0x10;

}  // namespace korv::game::tul_dobj_desc
