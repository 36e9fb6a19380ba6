#pragma once
// What the engine's object units do with their own class record: fill it
// from its parent and set the unit's slots (the record's initialisation
// function, a 16-byte frame), and forget the unit's globals that name it (the
// amnesia slot, an 8-byte frame), the parent's amnesia following.
#include <initializer_list>

#include "game/shared/class_slots.h"
#include "rt/frame.h"

namespace korv::game {

namespace class_calls {
constexpr u32 tulInitClassInfo = 0x80381C18;
}  // namespace class_calls

struct ClassRecord {
  u32 record, parent, library_name, class_name, record_size, object_size;
};
struct ClassSlot {
  u32 offset, function;
};

// The slots are stored in the order given.
template <u32 Caller>
inline void init_class_record(rt::Cpu& cpu, const ClassRecord& c, std::initializer_list<ClassSlot> slots) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<Caller, class_calls::tulInitClassInfo>(
      cpu, {c.record, c.parent, c.library_name, c.class_name, c.record_size, c.object_size});
  for (const ClassSlot& s : slots) rt::write32(cpu, c.record + s.offset, s.function);
}

// r3 = the record forgotten: the unit's default class is cleared when it is
// that record, and its globals when it is the unit's own record.
inline void forget_class(rt::Cpu& cpu, u32 unit_record, u32 default_class, std::initializer_list<u32> globals) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 record = cpu.regs.gpr[3];
  if (record == rt::read32(cpu, default_class)) rt::write32(cpu, default_class, 0);
  if (record == unit_record)
    for (const u32 g : globals) rt::write32(cpu, g, 0);
  call_parent_slot(cpu, unit_record, tul_class_info::amnesia, {record});
}

}  // namespace korv::game
