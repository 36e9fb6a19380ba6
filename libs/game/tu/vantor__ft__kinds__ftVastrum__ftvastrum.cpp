// The first boss kind's set-up: its own copy of the special attributes, its
// items, the record flags of a boss, the home position, the nearest opponent
// and the first attack wait.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/boss_set_up.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/kind_attribute_loaders.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrum {
namespace {

namespace at {
constexpr u32 ftVt_Init_OnDeath = 0x8014FC68;
constexpr u32 ftVt_Init_OnLoad = 0x8014FC6C;
constexpr u32 ftVt_Init_LoadSpecialAttrs = 0x8014FDD0;
}  // namespace at

struct VastrumSetUp {
  static constexpr u32 attribute_size = vastrum_attributes::kSize;
  static constexpr u32 item_count = 2;
  static constexpr u32 first_item_kind = 125;
  static constexpr u32 items = boss_fighter::vastrum_items;
  static constexpr u32 sounds = boss_fighter::vastrum_sounds;
  static constexpr u32 home_point = vastrum_attributes::home_point;
  static constexpr u32 attack_wait_base = vastrum_attributes::attack_wait_base;
  static constexpr u32 attack_wait_high = vastrum_attributes::attack_wait_high;
  static constexpr u32 attack_wait_low = vastrum_attributes::attack_wait_low;
  static constexpr u32 first_action = 347;
};

constexpr game::Port kPorts[] = {
    {at::ftVt_Init_OnDeath, rt::empty_port, rt::return_kind::none},
    {at::ftVt_Init_OnLoad, boss_set_up::load_boss<VastrumSetUp>, rt::return_kind::none},
    {at::ftVt_Init_LoadSpecialAttrs, kind_attributes::reload_as_block<vastrum_attributes::kSize>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrum
