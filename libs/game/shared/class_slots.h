#pragma once
// Methods of engine objects as translated code calls them: the function in a
// slot of a class record, called through its guest address with the
// argument registers set; the record is an object's class word (read afresh
// at each call, so subclasses take effect) or a record's parent (read from
// the record at the time of the call).
#include <initializer_list>

#include "game/records/class_info.h"
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game {

inline void call_record_slot(rt::Cpu& cpu, u32 record, u32 slot, std::initializer_list<u32> args) {
  set_args(cpu, args);
  call_pointer_from<kBody>(cpu, rt::read32(cpu, record + slot));
}

inline void call_object_slot(rt::Cpu& cpu, u32 obj, u32 slot, std::initializer_list<u32> args) {
  call_record_slot(cpu, rt::read32(cpu, obj), slot, args);
}

inline void call_parent_slot(rt::Cpu& cpu, u32 record, u32 slot, std::initializer_list<u32> args) {
  call_record_slot(cpu, rt::read32(cpu, record + tul_class_info::parent), slot, args);
}

}  // namespace korv::game
