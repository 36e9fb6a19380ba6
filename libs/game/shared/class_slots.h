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

// `site` numbers the call among the caller's calls through a pointer.
inline void call_record_slot(rt::Cpu& cpu, u32 record, u32 slot, std::initializer_list<u32> args,
                             u32 site = rt::kSoleSite) {
  set_args(cpu, args);
  call_through_pointer(cpu, rt::read32(cpu, record + slot) & ~3u, 0, site);
}

inline void call_object_slot(rt::Cpu& cpu, u32 obj, u32 slot, std::initializer_list<u32> args,
                             u32 site = rt::kSoleSite) {
  call_record_slot(cpu, rt::read32(cpu, obj), slot, args, site);
}

inline void call_parent_slot(rt::Cpu& cpu, u32 record, u32 slot, std::initializer_list<u32> args,
                             u32 site = rt::kSoleSite) {
  call_record_slot(cpu, rt::read32(cpu, record + tul_class_info::parent), slot, args, site);
}

}  // namespace korv::game
