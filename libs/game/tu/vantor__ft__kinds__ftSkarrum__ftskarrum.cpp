// The second boss kind's set-up: its load (own attribute copy, item data,
// flags, home position, first target and first attack wait), the attribute
// reload and the empty death hook.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/fighter_kind_data.h"
#include "game/shared/boss_set_up.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_attribute_loaders.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrum {
namespace {

namespace at {
constexpr u32 ftSr_Init_OnDeath = 0x80155E18;
constexpr u32 ftSr_Init_OnLoad = 0x80155E1C;
constexpr u32 ftSr_Init_LoadSpecialAttrs = 0x80155F8C;
}  // namespace at

constexpr u32 kAttributeSize = 324;

// Skarrum keeps its four item words first and its three sound handles after them.
struct SkarrumSetUp {
  static constexpr u32 attribute_size = kAttributeSize;
  static constexpr u32 item_count = 3;
  static constexpr u32 first_item_kind = 127;
  static constexpr u32 items = boss_fighter::items_and_sounds;
  static constexpr u32 sounds = boss_fighter::items_and_sounds + 16;
  static constexpr u32 home_point = skarrum_attributes::home_point;
  static constexpr u32 attack_wait_base = skarrum_attributes::attack_wait_base;
  static constexpr u32 attack_wait_high = skarrum_attributes::attack_wait_high;
  static constexpr u32 attack_wait_low = skarrum_attributes::attack_wait_low;
  static constexpr u32 first_action = 345;
};

constexpr game::Port kPorts[] = {
    {at::ftSr_Init_OnDeath, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_OnLoad, boss_set_up::load_boss<SkarrumSetUp>, rt::return_kind::none},
    {at::ftSr_Init_LoadSpecialAttrs, kind_attributes::reload_as_block<kAttributeSize>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrum
