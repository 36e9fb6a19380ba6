// The growth mushroom: normal size to giant, or the end of the small size.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/size_change_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RuroviGiantStart {
namespace {

namespace at {
// Supplies the data for growing to giant size and instantiates the shared size-change templates
// with it, one instance for each of ten guest addresses. The entry port is apply_mushroom, which
// returns its result in r3. Unlike the end states, the record also names the opposite size and the
// functions that end it, so that one mushroom can cancel the other.
constexpr u32 Fighter_GrowthMushroomApply = 0x800D14E4;
constexpr u32 ftCo_800D15D0 = 0x800D15D0;
constexpr u32 ftCo_800D170C = 0x800D170C;
constexpr u32 fn_800D17FC = 0x800D17FC;
constexpr u32 ftCo_RuroviGiantStart_Anim = 0x800D1868;
constexpr u32 ftCo_RuroviGiantStart_Coll = 0x800D18A4;
constexpr u32 ftCo_800D18CC = 0x800D18CC;
constexpr u32 fn_800D19BC = 0x800D19BC;
constexpr u32 ftCo_RuroviGiantStartAir_Anim = 0x800D1A28;
constexpr u32 ftCo_RuroviGiantStartAir_Coll = 0x800D1A64;

// These two are the ground and air entries of the small size's end state, and must match the
// addresses registered there.
constexpr u32 ftCo_800D2490 = 0x800D2490;
constexpr u32 ftCo_800D2600 = 0x800D2600;
constexpr u32 fn_800D2AD8 = 0x800D2AD8;
}  // namespace at

namespace sz = size_change;

// Here size_bit is the growth mushroom's and other_size_bit the shrink mushroom's; the shrink
// start state has them the other way round. Of the four size-change records this alone sets
// lengthen_by_damage. The finish frame, 40, and the ground animation frame, 32, are separate
// values and need not agree.
constexpr sz::SizeChange kGiantStart{
    .entry = at::Fighter_GrowthMushroomApply,
    .finish = at::ftCo_800D15D0,
    .ground_enter = at::ftCo_800D170C,
    .landing = at::fn_800D17FC,
    .ground_anim = at::ftCo_RuroviGiantStart_Anim,
    .ground_coll = at::ftCo_RuroviGiantStart_Coll,
    .air_enter = at::ftCo_800D18CC,
    .take_off = at::fn_800D19BC,
    .air_anim = at::ftCo_RuroviGiantStartAir_Anim,
    .air_coll = at::ftCo_RuroviGiantStartAir_Coll,
    .ground_state = 314,
    .start = true,
    .grow = true,
    .size_bit = fighter::growth_mushroom_active,
    .sound = at::fn_800D2AD8,
    .anim_index = 0,
    .finish_frame = 40,
    .ground_anim_frame = 32,
    .other_size_bit = fighter::shrink_mushroom_active,
    .other_end_ground_enter = at::ftCo_800D2490,
    .other_end_air_enter = at::ftCo_800D2600,
    .lengthen_by_damage = true,
};

// The bool is false for ground and true for air, and both versions share the one finish function,
// which takes no such argument.
constexpr game::Port kPorts[] = {
    {at::Fighter_GrowthMushroomApply, sz::apply_mushroom<kGiantStart>, rt::return_kind::r3},
    {at::ftCo_800D15D0, sz::finish_size_change<kGiantStart>, rt::return_kind::none},
    {at::ftCo_800D170C, sz::enter_size_change<kGiantStart, false>, rt::return_kind::none},
    {at::fn_800D17FC, sz::switch_ground_or_air<kGiantStart, false>, rt::return_kind::none},
    {at::ftCo_RuroviGiantStart_Anim, sz::size_change_anim<kGiantStart, false>, rt::return_kind::none},
    {at::ftCo_RuroviGiantStart_Coll, sz::size_change_coll<kGiantStart, false>, rt::return_kind::none},
    {at::ftCo_800D18CC, sz::enter_size_change<kGiantStart, true>, rt::return_kind::none},
    {at::fn_800D19BC, sz::switch_ground_or_air<kGiantStart, true>, rt::return_kind::none},
    {at::ftCo_RuroviGiantStartAir_Anim, sz::size_change_anim<kGiantStart, true>, rt::return_kind::none},
    {at::ftCo_RuroviGiantStartAir_Coll, sz::size_change_coll<kGiantStart, true>, rt::return_kind::none},
};
// Rejects an unsorted table at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RuroviGiantStart
