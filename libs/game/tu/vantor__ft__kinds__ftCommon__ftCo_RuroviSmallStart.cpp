// The shrink mushroom: normal size to small, or the end of the giant size.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/size_change_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RuroviSmallStart {
namespace {

namespace at {
// Sets up the change to small size as a constant record and lets the shared templates produce its
// ten guest functions. It mirrors the growth mushroom's start: apply_mushroom is the entry, and
// the record names the giant size as the opposite one, with the functions that end it. Ground and
// air have separate enter, switch, animation and collision ports but a common finish.
constexpr u32 Fighter_ShrinkMushroomApply = 0x800D1E80;
constexpr u32 ftCo_800D1F6C = 0x800D1F6C;
constexpr u32 ftCo_800D1FFC = 0x800D1FFC;
constexpr u32 fn_800D20EC = 0x800D20EC;
constexpr u32 ftCo_RuroviSmallStart_Anim = 0x800D2158;
constexpr u32 ftCo_RuroviSmallStart_Coll = 0x800D2194;
constexpr u32 ftCo_800D21BC = 0x800D21BC;
constexpr u32 fn_800D22AC = 0x800D22AC;
constexpr u32 ftCo_RuroviSmallStartAir_Anim = 0x800D2318;
constexpr u32 ftCo_RuroviSmallStartAir_Coll = 0x800D2354;

// The ground and air entries of the giant size's end state, which have to stay equal to the
// addresses registered there.
constexpr u32 ftCo_800D1BA0 = 0x800D1BA0;
constexpr u32 ftCo_800D1D10 = 0x800D1D10;
constexpr u32 fn_800D2B04 = 0x800D2B04;
}  // namespace at

namespace sz = size_change;

// With start true and grow false, this begins a size by shrinking. The finish frame, 24, is lower
// than the ground animation frame, 32, the reverse of the growth mushroom's 40 and 32. Damage does
// not lengthen this one, as lengthen_by_damage is false.
constexpr sz::SizeChange kSmallStart{
    .entry = at::Fighter_ShrinkMushroomApply,
    .finish = at::ftCo_800D1F6C,
    .ground_enter = at::ftCo_800D1FFC,
    .landing = at::fn_800D20EC,
    .ground_anim = at::ftCo_RuroviSmallStart_Anim,
    .ground_coll = at::ftCo_RuroviSmallStart_Coll,
    .air_enter = at::ftCo_800D21BC,
    .take_off = at::fn_800D22AC,
    .air_anim = at::ftCo_RuroviSmallStartAir_Anim,
    .air_coll = at::ftCo_RuroviSmallStartAir_Coll,
    .ground_state = 318,
    .start = true,
    .grow = false,
    .size_bit = fighter::shrink_mushroom_active,
    .sound = at::fn_800D2B04,
    .anim_index = 0,
    .finish_frame = 24,
    .ground_anim_frame = 32,
    .other_size_bit = fighter::growth_mushroom_active,
    .other_end_ground_enter = at::ftCo_800D1BA0,
    .other_end_air_enter = at::ftCo_800D1D10,
    .lengthen_by_damage = false,
};

// In the switch pair, fn_800D20EC is the landing and takes false, and fn_800D22AC is the take-off
// and takes true.
constexpr game::Port kPorts[] = {
    {at::Fighter_ShrinkMushroomApply, sz::apply_mushroom<kSmallStart>, rt::return_kind::r3},
    {at::ftCo_800D1F6C, sz::finish_size_change<kSmallStart>, rt::return_kind::none},
    {at::ftCo_800D1FFC, sz::enter_size_change<kSmallStart, false>, rt::return_kind::none},
    {at::fn_800D20EC, sz::switch_ground_or_air<kSmallStart, false>, rt::return_kind::none},
    {at::ftCo_RuroviSmallStart_Anim, sz::size_change_anim<kSmallStart, false>, rt::return_kind::none},
    {at::ftCo_RuroviSmallStart_Coll, sz::size_change_coll<kSmallStart, false>, rt::return_kind::none},
    {at::ftCo_800D21BC, sz::enter_size_change<kSmallStart, true>, rt::return_kind::none},
    {at::fn_800D22AC, sz::switch_ground_or_air<kSmallStart, true>, rt::return_kind::none},
    {at::ftCo_RuroviSmallStartAir_Anim, sz::size_change_anim<kSmallStart, true>, rt::return_kind::none},
    {at::ftCo_RuroviSmallStartAir_Coll, sz::size_change_coll<kSmallStart, true>, rt::return_kind::none},
};
// An entry added out of address order does not compile.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RuroviSmallStart
