// The first boss kind's set-up: its own copy of the special attributes, its
// items, the record flags of a boss, the home position, the nearest opponent
// and the first attack wait.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/float_call.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrum {
namespace {

namespace at {
constexpr u32 ftVt_Init_OnDeath = 0x8014FC68;
constexpr u32 ftVt_Init_OnLoad = 0x8014FC6C;
constexpr u32 ftVt_Init_LoadSpecialAttrs = 0x8014FDD0;
constexpr u32 ftBossLib_8015BD24 = 0x8015BD24;
constexpr u32 ftBossLib_ReportGObjSlotType = 0x8015BDB4;
constexpr u32 ftBossLib_8015C244 = 0x8015C244;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

constexpr u32 kItemDataList = 0x48;  // of the kind data: the kind's item-data addresses
constexpr u32 kFirstItemKind = 125;
constexpr u32 kFirstChosenAction = 347;

void ftVt_Init_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind_data = word(cpu, fp + fighter::kind_data);
  const u32 attributes = word(cpu, kind_data + fighter_kind_data::special_attributes);
  const u32 items = word(cpu, kind_data + kItemDataList);
  const u32 own = word(cpu, fp + fighter::dat_attrs);
  rt::guest_memmove(cpu, own, attributes, vastrum_attributes::kSize);
  set_word(cpu, fp + fighter::special_attrs, own);
  call_from<kBody, at::ftBossLib_ReportGObjSlotType>(cpu, {gobj});
  call_from<kBody, at::it_8026B3F8, 0>(cpu, {word(cpu, items), kFirstItemKind});
  call_from<kBody, at::it_8026B3F8, 1>(cpu, {word(cpu, items + 4), kFirstItemKind + 1});
  for (const FlagBit bit : {fighter::boss_kind, fighter::spawn_airborne_forced, fighter::boss_reaction,
                            fighter::load_flag_e, fighter::offstage_checks_off_a, fighter::no_screen_track_kind})
    set_flag(cpu, fp, bit, true);
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, attributes + vastrum_attributes::home_point));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attributes + vastrum_attributes::home_point + 4));
  store_f32(cpu, fp + fighter::cur_pos + 8, 0.0);
  for (u32 i = 0; i < 4; ++i) set_word(cpu, fp + boss_fighter::vastrum_items + 4 * i, 0);
  for (u32 i = 0; i < 3; ++i) set_word(cpu, fp + boss_fighter::vastrum_sounds + 4 * i, 0xFFFFFFFF);
  store_f32(cpu, fp + boss_fighter::zeroed_at_set_up, 0.0);
  set_word(cpu, fp + boss_fighter::holding, 0);
  set_word(cpu, fp + boss_fighter::nearest_opponent_at_start,
           call_from<kBody, at::ftBossLib_8015C244>(cpu, {gobj, fp + fighter::cur_pos}));
  store_f32(cpu, fp + boss_fighter::attack_wait_divisor, 1.0);
  set_word(cpu, fp + boss_fighter::last_category, 0);
  set_word(cpu, fp + boss_fighter::next_action, kFirstChosenAction);
  set_word(cpu, fp + boss_fighter::choices_since_category2, 0);
  set_word(cpu, fp + fighter_cpu::level, 1);
  call_with_floats(cpu, at::ftBossLib_8015BD24,
                   {word(cpu, fp + fighter_cpu::level), fp + boss_fighter::attack_wait,
                    word(cpu, attributes + vastrum_attributes::attack_wait_base),
                    word(cpu, attributes + vastrum_attributes::attack_wait_high),
                    word(cpu, attributes + vastrum_attributes::attack_wait_low)},
                   {f32_at(cpu, fp + boss_fighter::attack_wait_divisor)});
}

void ftVt_Init_LoadSpecialAttrs(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::guest_memmove(cpu, word(cpu, fp + fighter::special_attrs), boss_states::boss_attributes(cpu, fp),
                    vastrum_attributes::kSize);
}

constexpr game::Port kPorts[] = {
    {at::ftVt_Init_OnDeath, rt::empty_port, rt::return_kind::none},
    {at::ftVt_Init_OnLoad, ftVt_Init_OnLoad, rt::return_kind::none},
    {at::ftVt_Init_LoadSpecialAttrs, ftVt_Init_LoadSpecialAttrs, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrum
