// The second boss kind's set-up: its load (own attribute copy, item data,
// flags, home position, first target and first attack wait), the attribute
// reload and the empty death hook.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_attribute_loaders.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrum {
namespace {

namespace at {
constexpr u32 it_8026B3F8 = 0x8026B3F8;
constexpr u32 ftSr_Init_OnDeath = 0x80155E18;
constexpr u32 ftSr_Init_OnLoad = 0x80155E1C;
constexpr u32 ftSr_Init_LoadSpecialAttrs = 0x80155F8C;
constexpr u32 ftBossLib_8015BD24 = 0x8015BD24;
constexpr u32 ftBossLib_ReportGObjSlotType = 0x8015BDB4;
constexpr u32 ftBossLib_8015C244 = 0x8015C244;
}  // namespace at

constexpr u32 kAttributeSize = 324;
constexpr u32 kFirstItemKind = 127;
constexpr u32 kItemCount = 3;
constexpr u32 kFirstChosenAction = 345;
// Skarrum keeps its four item slots first and its three sound handles after them.
constexpr u32 kItemSlots = 4;
constexpr u32 kSoundSlots = 3;

void ftSr_Init_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  namespace bf = boss_fighter;
  namespace sa = skarrum_attributes;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind_data = word(cpu, fp + fighter::kind_data);
  const u32 attrs = word(cpu, kind_data + fighter_kind_data::special_attributes);
  const u32 items = word(cpu, kind_data + fighter_kind_data::item_data);
  // One block move: every source byte is read before any is written.
  const u32 buffer = word(cpu, fp + fighter::dat_attrs);
  rt::guest_memmove(cpu, buffer, attrs, kAttributeSize);
  set_word(cpu, fp + fighter::special_attrs, buffer);
  call_from<kBody, at::ftBossLib_ReportGObjSlotType>(cpu, {gobj});
  for (u32 i = 0; i < kItemCount; ++i)
    call_at_site(cpu, at::it_8026B3F8, i, {word(cpu, items + 4 * i), kFirstItemKind + i});
  set_flag(cpu, fp, fighter::boss_kind, true);
  set_flag(cpu, fp, fighter::spawn_airborne_forced, true);
  set_flag(cpu, fp, fighter::boss_reaction, true);
  set_flag(cpu, fp, fighter::load_flag_e, true);
  set_flag(cpu, fp, fighter::offstage_checks_off_a, true);
  set_flag(cpu, fp, fighter::no_screen_track_kind, true);
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, attrs + sa::home_point));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attrs + sa::home_point + 4));
  store_f32(cpu, fp + fighter::cur_pos + 8, 0.0);
  for (u32 i = 0; i < kItemSlots; ++i) set_word(cpu, fp + bf::items_and_sounds + 4 * i, 0);
  for (u32 i = 0; i < kSoundSlots; ++i) set_word(cpu, fp + bf::items_and_sounds + 4 * (kItemSlots + i), 0xFFFFFFFF);
  store_f32(cpu, fp + bf::zeroed_at_set_up, 0.0);
  set_word(cpu, fp + bf::holding, 0);
  set_word(cpu, fp + bf::nearest_opponent_at_start, call_from<kBody, at::ftBossLib_8015C244>(cpu, {gobj, fp + fighter::cur_pos}));
  store_f32(cpu, fp + bf::attack_wait_divisor, 1.0);
  set_word(cpu, fp + bf::last_category, 0);
  set_word(cpu, fp + bf::next_action, kFirstChosenAction);
  set_word(cpu, fp + bf::choices_since_category2, 0);
  set_word(cpu, fp + fighter_cpu::level, 1);
  call_with_floats(cpu, at::ftBossLib_8015BD24,
                   {word(cpu, fp + fighter_cpu::level), fp + bf::attack_wait, word(cpu, attrs + sa::attack_wait_base),
                    word(cpu, attrs + sa::attack_wait_high), word(cpu, attrs + sa::attack_wait_low)},
                   {f32_at(cpu, fp + bf::attack_wait_divisor)});
}

constexpr game::Port kPorts[] = {
    {at::ftSr_Init_OnDeath, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_OnLoad, ftSr_Init_OnLoad, rt::return_kind::none},
    {at::ftSr_Init_LoadSpecialAttrs, kind_attributes::reload<kAttributeSize>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrum
