// The end of the small size: back to normal when its time is over or a
// growth mushroom is taken.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/size_change_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RuroviSmallEnd {
namespace {

namespace at {
// Returns a shrunken fighter to normal size by feeding one constant record to the shared
// size-change templates. The functions hold no state of their own here; what sets this change
// apart is the record and, for the ground and air pairs, a bool. Its ground and air entries are
// also reached from the growth mushroom's start state, which names them by address.
constexpr u32 Fighter_ShrinkMushroomEnd = 0x800D237C;
constexpr u32 ftCo_800D23F4 = 0x800D23F4;
constexpr u32 ftCo_800D2490 = 0x800D2490;
constexpr u32 fn_800D2530 = 0x800D2530;
constexpr u32 ftCo_RuroviSmallEnd_Anim = 0x800D259C;
constexpr u32 ftCo_RuroviSmallEnd_Coll = 0x800D25D8;
constexpr u32 ftCo_800D2600 = 0x800D2600;
constexpr u32 fn_800D26A0 = 0x800D26A0;
constexpr u32 ftCo_RuroviSmallEndAir_Anim = 0x800D270C;
constexpr u32 ftCo_RuroviSmallEndAir_Coll = 0x800D2748;

// Same sound function as the growth mushroom's start, since both changes make the fighter bigger.
constexpr u32 fn_800D2AD8 = 0x800D2AD8;
}  // namespace at

namespace sz = size_change;

// Ending the small size means growing, so grow is true while start is false, and size_bit remains
// the shrink mushroom's. The ground animation frame is 24 against a finish frame of 32, whereas
// the giant size's end uses 32 for both.
constexpr sz::SizeChange kSmallEnd{
    .entry = at::Fighter_ShrinkMushroomEnd,
    .finish = at::ftCo_800D23F4,
    .ground_enter = at::ftCo_800D2490,
    .landing = at::fn_800D2530,
    .ground_anim = at::ftCo_RuroviSmallEnd_Anim,
    .ground_coll = at::ftCo_RuroviSmallEnd_Coll,
    .air_enter = at::ftCo_800D2600,
    .take_off = at::fn_800D26A0,
    .air_anim = at::ftCo_RuroviSmallEndAir_Anim,
    .air_coll = at::ftCo_RuroviSmallEndAir_Coll,
    .ground_state = 320,
    .start = false,
    .grow = true,
    .size_bit = fighter::shrink_mushroom_active,
    .sound = at::fn_800D2AD8,
    .anim_index = 0,
    .finish_frame = 32,
    .ground_anim_frame = 24,
    .other_size_bit = {},
    .other_end_ground_enter = 0,
    .other_end_air_enter = 0,
    .lengthen_by_damage = false,
};

// Addresses appear both here and in the record, so a change to one needs the other. Only the entry
// port hands back a value, in r3.
constexpr game::Port kPorts[] = {
    {at::Fighter_ShrinkMushroomEnd, sz::end_size<kSmallEnd>, rt::return_kind::r3},
    {at::ftCo_800D23F4, sz::finish_size_change<kSmallEnd>, rt::return_kind::none},
    {at::ftCo_800D2490, sz::enter_size_change<kSmallEnd, false>, rt::return_kind::none},
    {at::fn_800D2530, sz::switch_ground_or_air<kSmallEnd, false>, rt::return_kind::none},
    {at::ftCo_RuroviSmallEnd_Anim, sz::size_change_anim<kSmallEnd, false>, rt::return_kind::none},
    {at::ftCo_RuroviSmallEnd_Coll, sz::size_change_coll<kSmallEnd, false>, rt::return_kind::none},
    {at::ftCo_800D2600, sz::enter_size_change<kSmallEnd, true>, rt::return_kind::none},
    {at::fn_800D26A0, sz::switch_ground_or_air<kSmallEnd, true>, rt::return_kind::none},
    {at::ftCo_RuroviSmallEndAir_Anim, sz::size_change_anim<kSmallEnd, true>, rt::return_kind::none},
    {at::ftCo_RuroviSmallEndAir_Coll, sz::size_change_coll<kSmallEnd, true>, rt::return_kind::none},
};
// The order by address is checked while compiling.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RuroviSmallEnd
