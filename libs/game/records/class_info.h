#pragma once
// TUL_ClassInfo, the engine class record: names, sizes, its place in the
// class tree, live counts and the method slots that a derived class copies
// from its parent (the root record is 60 bytes; derived ones add slots).
#include "base/ints.h"

namespace korv::game::tul_class_info {

constexpr u32 info_init = 0;  // initialisation function, called while bit 0 of flags is clear
constexpr u32 flags = 4;      // bit 0: initialised
constexpr u32 library_name = 8;
constexpr u32 class_name = 12;
constexpr u32 obj_size = 16;   // s16
constexpr u32 info_size = 18;  // s16: this record's size, slots included
constexpr u32 parent = 20;
constexpr u32 next = 24;   // next sibling
constexpr u32 child = 28;  // first child
constexpr u32 nb_live = 32;
constexpr u32 nb_peak = 36;
constexpr u32 alloc = 40;    // slots: r3 = record -> r3 = storage
constexpr u32 init = 44;     // r3 = object -> r3 (negative: failed)
constexpr u32 release = 48;  // r3 = object
constexpr u32 destroy = 52;  // r3 = object
constexpr u32 amnesia = 56;  // r3 = record
constexpr u32 kFirstSlot = alloc;
constexpr u32 kRootSize = 60;

constexpr u32 kInitialised = 1;

}  // namespace korv::game::tul_class_info
