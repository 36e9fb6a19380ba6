#pragma once
// The engine scheduler's shared records: its size record TUL_GObjLibInitData,
// the kind-list node TUL_GObjKindNode, and TUL_GObj_DelayedProcInfo, the
// requests a running process makes on itself or on its own entity.
#include "base/ints.h"

namespace korv::game::tul_gobj_lib_init_data {

constexpr u32 p_link_max = 0;      // u8: highest entity-list index
constexpr u32 gx_link_max = 1;     // u8: highest ordinary render-list index
constexpr u32 p_priority_max = 2;  // u8: highest process priority
constexpr u32 obj_kind_list = 4;   // first TUL_GObjKindNode, 0 = none
constexpr u32 skip_mask = 8;       // address of a u64: entity lists not run
constexpr u32 kSize = 12;

}  // namespace korv::game::tul_gobj_lib_init_data

namespace korv::game::tul_gobj_kind_node {

constexpr u32 next = 0;
constexpr u32 count = 4;    // u8
constexpr u32 entries = 8;  // address of `count` release-function words

}  // namespace korv::game::tul_gobj_kind_node

namespace korv::game::tul_gobj_delayed_proc_info {

constexpr u32 flags = 0x0;  // u8: the bits below; the word at +0 is cleared once applied
constexpr u32 mode = 0x4;
constexpr u32 p_link = 0x8;      // u8
constexpr u32 p_priority = 0x9;  // u8
constexpr u32 reference = 0xC;

constexpr u8 kApplying = 0x80;
constexpr u8 kFreePending = 0x40;
constexpr u8 kRemovePending = 0x20;
constexpr u8 kReorderPending = 0x10;

}  // namespace korv::game::tul_gobj_delayed_proc_info
