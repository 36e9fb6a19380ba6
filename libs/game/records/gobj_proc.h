#pragma once
// TUL_GObjProc, one per-frame process of a scheduler entity (24 bytes, from
// its pool): a link in the entity's chain and in the doubly linked list of its
// priority, its flags and its callback.
#include "base/ints.h"

namespace korv::game::tul_gobj_proc {

constexpr u32 next_of_gobj = 0x00;  // next process of the same entity
constexpr u32 next = 0x04;          // next process of the priority list
constexpr u32 prev = 0x08;
constexpr u32 s_link = 0x0C;  // u8: the priority list
constexpr u32 flags = 0x0D;   // u8: the bits below
constexpr u32 gobj = 0x10;
constexpr u32 callback = 0x14;  // called with r3 = the entity
constexpr u32 kSize = 0x18;

constexpr u8 kDisabled = 0x80;
constexpr u8 kPaused = 0x40;
constexpr u8 kRunPhase = 0x30;  // the runner's phase when it last reached the process
constexpr u32 kRunPhaseShift = 4;
constexpr u8 kNewRunPhase = 3;  // a phase the runner never has

}  // namespace korv::game::tul_gobj_proc
