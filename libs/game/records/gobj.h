#pragma once
// TUL_GObj, the engine scheduler's entity record (56 bytes, from its pool):
// the classifier, its place in an entity list and a render list, its
// processes, its render callback, and the attached engine object and user
// data.
#include "base/ints.h"

namespace korv::game::tul_gobj {

constexpr u32 classifier = 0x00;      // u16, never interpreted by the scheduler
constexpr u32 p_link = 0x02;          // u8: the entity list that holds it
constexpr u32 gx_link = 0x03;         // u8: its render list, kNoGxLink = none
constexpr u32 p_priority = 0x04;      // u8
constexpr u32 gx_priority = 0x05;     // u8
constexpr u32 obj_kind = 0x06;        // u8, kNoKind = no attached object
constexpr u32 user_data_kind = 0x07;  // u8, kNoKind = no user data
constexpr u32 p_next = 0x08;
constexpr u32 p_prev = 0x0C;
constexpr u32 gx_next = 0x10;
constexpr u32 gx_prev = 0x14;
constexpr u32 procs = 0x18;             // first TUL_GObjProc of its chain
constexpr u32 render_cb = 0x1C;         // called with r3 = entity, r4 = pass
constexpr u32 gx_link_mask = 0x20;      // u64: render lists drawn through it
constexpr u32 gx_link_mask_low = 0x24;  // its bits 31..0
constexpr u32 object = 0x28;
constexpr u32 user_data = 0x2C;
constexpr u32 user_data_remove = 0x30;  // called with r3 = user data
constexpr u32 kSize = 0x38;

constexpr u8 kNoGxLink = 0xFF;
constexpr u8 kNoKind = 0xFF;

}  // namespace korv::game::tul_gobj
