#pragma once
// The parts of an ItemSpawnDesc that the creatures fill alike when they
// throw or shoot a second item: the launch point (the creature's position,
// moved forward along the facing and up), the launch velocity along the
// facing, and the creature's marks (its owner, itself, the spawned-by-the-
// game bit). The callers order these among their other stores as their
// guest code does.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"

namespace korv::game::creature {

// desc +0x20 = the position, x += forward × facing (one fused step), y += up.
inline void launch_point(rt::Cpu& cpu, u32 desc, u32 ip, f64 forward, f64 facing, f64 up) {
  namespace d = item_spawn_desc;
  copy_words(cpu, desc + d::pos, ip + item::pos, 12);
  store_f32(cpu, desc + d::pos, ppc::fmadds(forward, facing, f32_at(cpu, desc + d::pos)));
  store_f32(cpu, desc + d::pos + 4, ppc::fadds(f32_at(cpu, desc + d::pos + 4), up));
}

// desc +0x2C = (speed × facing, 0.0, 0.0).
inline void launch_along_facing(rt::Cpu& cpu, u32 desc, f64 speed, f64 facing) {
  namespace d = item_spawn_desc;
  store_f32(cpu, desc + d::vel, ppc::fmuls(speed, facing));
  store_f32(cpu, desc + d::vel + 4, 0.0);
  store_f32(cpu, desc + d::vel + 8, 0.0);
}

// desc +0x00 = the creature's owner, +0x04 = the creature, bit 0x80 of +0x44.
inline void launched_by(rt::Cpu& cpu, u32 desc, u32 ip, u32 gobj) {
  namespace d = item_spawn_desc;
  set_word(cpu, desc + d::owner, word(cpu, ip + item::owner));
  set_word(cpu, desc + d::x04, gobj);
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
}

}  // namespace korv::game::creature
