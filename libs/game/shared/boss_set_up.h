#pragma once
// The bosses' set-up when their kind is loaded, one routine for both kinds:
// the attribute block copied into the fighter's own buffer, the kind's items
// loaded, the boss flags raised, the boss placed at its home point, its item
// and sound words cleared, and its attack choice started. The Boss traits:
//
// struct Boss {
//   static constexpr u32 attribute_size;           // bytes of the attribute block
//   static constexpr u32 item_count, first_item_kind;
//   static constexpr u32 items, sounds;            // record words: 4 item GObjs, 3 sound handles
//   static constexpr u32 home_point;               // attribute offsets
//   static constexpr u32 attack_wait_base, attack_wait_high, attack_wait_low;
//   static constexpr u32 first_action;             // the first attack chosen
// };
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/fighter_kind_data.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::boss_set_up {

namespace at {
inline constexpr u32 ftBossLib_8015BD24 = 0x8015BD24;
inline constexpr u32 ftBossLib_ReportGObjSlotType = 0x8015BDB4;
inline constexpr u32 ftBossLib_8015C244 = 0x8015C244;
inline constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

inline constexpr u32 kItemWords = 4;
inline constexpr u32 kSoundWords = 3;
inline constexpr u32 kNoSound = 0xFFFFFFFF;

template <class Boss>
void load_boss(rt::Cpu& cpu) {
  namespace bf = boss_fighter;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind_data = rt::read32(cpu, fp + fighter::kind_data);
  const u32 attrs = rt::read32(cpu, kind_data + fighter_kind_data::special_attributes);
  const u32 items = rt::read32(cpu, kind_data + fighter_kind_data::item_data);
  // One block move: every source byte is read before any is written.
  const u32 own = rt::read32(cpu, fp + fighter::dat_attrs);
  rt::guest_memmove(cpu, own, attrs, Boss::attribute_size);
  rt::write32(cpu, fp + fighter::special_attrs, own);
  call_from<kBody, at::ftBossLib_ReportGObjSlotType>(cpu, {gobj});
  for (u32 i = 0; i < Boss::item_count; ++i)
    call_at_site(cpu, at::it_8026B3F8, i, {rt::read32(cpu, items + 4 * i), Boss::first_item_kind + i});
  for (const FlagBit bit : {fighter::boss_kind, fighter::spawn_airborne_forced, fighter::boss_reaction,
                            fighter::load_flag_e, fighter::offstage_checks_off_a, fighter::no_screen_track_kind})
    set_flag(cpu, fp, bit, true);
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, attrs + Boss::home_point));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attrs + Boss::home_point + 4));
  store_f32(cpu, fp + fighter::cur_pos + 8, 0.0);
  for (u32 i = 0; i < kItemWords; ++i) rt::write32(cpu, fp + Boss::items + 4 * i, 0);
  for (u32 i = 0; i < kSoundWords; ++i) rt::write32(cpu, fp + Boss::sounds + 4 * i, kNoSound);
  store_f32(cpu, fp + bf::zeroed_at_set_up, 0.0);
  rt::write32(cpu, fp + bf::holding, 0);
  rt::write32(cpu, fp + bf::nearest_opponent_at_start,
              call_from<kBody, at::ftBossLib_8015C244>(cpu, {gobj, fp + fighter::cur_pos}));
  store_f32(cpu, fp + bf::attack_wait_divisor, 1.0);
  rt::write32(cpu, fp + bf::last_category, 0);
  rt::write32(cpu, fp + bf::next_action, Boss::first_action);
  rt::write32(cpu, fp + bf::choices_since_category2, 0);
  rt::write32(cpu, fp + fighter_cpu::level, 1);
  call_with_floats(
      cpu, at::ftBossLib_8015BD24,
      {rt::read32(cpu, fp + fighter_cpu::level), fp + bf::attack_wait, rt::read32(cpu, attrs + Boss::attack_wait_base),
       rt::read32(cpu, attrs + Boss::attack_wait_high), rt::read32(cpu, attrs + Boss::attack_wait_low)},
      {f32_at(cpu, fp + bf::attack_wait_divisor)});
}

}  // namespace korv::game::boss_set_up
