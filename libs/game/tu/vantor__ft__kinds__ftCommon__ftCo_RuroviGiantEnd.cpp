// The end of the giant size: back to normal when its time is over or a
// shrink mushroom is taken.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/size_change_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RuroviGiantEnd {
namespace {

namespace at {
// Describes one size change as a constant record and builds its ten guest entry points from shared
// templates, so the behaviour lives in those templates and this code supplies addresses, frames
// and flags. The entry port uses end_size, not the apply_mushroom of the two start states. The
// ground and air versions differ only in a bool template argument.
constexpr u32 Fighter_GrowthMushroomEnd = 0x800D1A8C;
constexpr u32 ftCo_800D1B04 = 0x800D1B04;
constexpr u32 ftCo_800D1BA0 = 0x800D1BA0;
constexpr u32 fn_800D1C40 = 0x800D1C40;
constexpr u32 ftCo_RuroviGiantEnd_Anim = 0x800D1CAC;
constexpr u32 ftCo_RuroviGiantEnd_Coll = 0x800D1CE8;
constexpr u32 ftCo_800D1D10 = 0x800D1D10;
constexpr u32 fn_800D1DB0 = 0x800D1DB0;
constexpr u32 ftCo_RuroviGiantEndAir_Anim = 0x800D1E1C;
constexpr u32 ftCo_RuroviGiantEndAir_Coll = 0x800D1E58;

// The shrink mushroom's start state uses this sound function too; the two growing changes use
// fn_800D2AD8.
constexpr u32 fn_800D2B04 = 0x800D2B04;
}  // namespace at

namespace sz = size_change;

// Passed as a template argument, so it must stay a compile-time constant. Both start and grow are
// false because this change ends a size by shrinking, yet size_bit is still the growth mushroom's.
// The other_ fields are empty, as no opposite size is ended from here.
constexpr sz::SizeChange kGiantEnd{
    .entry = at::Fighter_GrowthMushroomEnd,
    .finish = at::ftCo_800D1B04,
    .ground_enter = at::ftCo_800D1BA0,
    .landing = at::fn_800D1C40,
    .ground_anim = at::ftCo_RuroviGiantEnd_Anim,
    .ground_coll = at::ftCo_RuroviGiantEnd_Coll,
    .air_enter = at::ftCo_800D1D10,
    .take_off = at::fn_800D1DB0,
    .air_anim = at::ftCo_RuroviGiantEndAir_Anim,
    .air_coll = at::ftCo_RuroviGiantEndAir_Coll,
    .ground_state = 316,
    .start = false,
    .grow = false,
    .size_bit = fighter::growth_mushroom_active,
    .sound = at::fn_800D2B04,
    .anim_index = 1,
    .finish_frame = 32,
    .ground_anim_frame = 32,
    .other_size_bit = {},
    .other_end_ground_enter = 0,
    .other_end_air_enter = 0,
    .lengthen_by_damage = false,
};

// False selects the ground version and true the air version; for switch_ground_or_air it is the
// side arrived at, so landing is false and take_off true. Addresses must agree with those in the
// record above.
constexpr game::Port kPorts[] = {
    {at::Fighter_GrowthMushroomEnd, sz::end_size<kGiantEnd>, rt::return_kind::r3},
    {at::ftCo_800D1B04, sz::finish_size_change<kGiantEnd>, rt::return_kind::none},
    {at::ftCo_800D1BA0, sz::enter_size_change<kGiantEnd, false>, rt::return_kind::none},
    {at::fn_800D1C40, sz::switch_ground_or_air<kGiantEnd, false>, rt::return_kind::none},
    {at::ftCo_RuroviGiantEnd_Anim, sz::size_change_anim<kGiantEnd, false>, rt::return_kind::none},
    {at::ftCo_RuroviGiantEnd_Coll, sz::size_change_coll<kGiantEnd, false>, rt::return_kind::none},
    {at::ftCo_800D1D10, sz::enter_size_change<kGiantEnd, true>, rt::return_kind::none},
    {at::fn_800D1DB0, sz::switch_ground_or_air<kGiantEnd, true>, rt::return_kind::none},
    {at::ftCo_RuroviGiantEndAir_Anim, sz::size_change_anim<kGiantEnd, true>, rt::return_kind::none},
    {at::ftCo_RuroviGiantEndAir_Coll, sz::size_change_coll<kGiantEnd, true>, rt::return_kind::none},
};
// Fails the build when an entry is out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RuroviGiantEnd
