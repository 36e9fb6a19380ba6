// The spirewand swing: the ordinary swing, plus its requested sounds and
// the shots (with their effect) fired from the wand.
#include "game/port.h"
#include "game/shared/swing_states.h"

namespace korv::game::tu::u_vantor_ft_ftspirewandswing {
namespace {

namespace at {
// Binds the six guest addresses of this swing to the shared swing_states templates, so the
// behaviour lives there and only addresses and item data are set here. The entry template also
// receives the address of the per-frame routine, tying the two together. That routine is the one
// port that takes the item description below.
constexpr u32 ftCo_800CD82C = 0x800CD82C;
constexpr u32 ftCo_SpirewandSwing_Anim = 0x800CD88C;
constexpr u32 ftCo_SpirewandSwing_IASA = 0x800CD8AC;
constexpr u32 ftCo_SpirewandSwing_Phys = 0x800CD8CC;
constexpr u32 ftCo_SpirewandSwing_Coll = 0x800CD8EC;
constexpr u32 ft_800CD914 = 0x800CD914;

constexpr u32 it_80292394 = 0x80292394;
constexpr u32 it_802923BC = 0x802923BC;
}  // namespace at

namespace sw = swing_states;

// The kind matches the battering-item entry's mapping: item kind 22 gives swing kind 4, which
// enters at 0x800CD82C, the first port below. The shot_offset and spawn_shot fields hold guest
// code addresses, not values.
constexpr sw::ShootingItem kSpirewand{
    .item_kind = 22,
    .assert_file = 0x803C6EB8,
    .assert_line = 100,
    .assert_condition = 0x803C6ECC,
    .empty_sound = 234,
    .shot_offset = at::it_80292394,
    .spawn_shot = at::it_802923BC,
    .shot_effect = 1070,
    .frame = 72,
    .zero_local = 24,
    .offset_local = 28,
    .position_local = 40,
};

constexpr u32 kNone = rt::return_kind::none;
constexpr game::Port kPorts[] = {
    {at::ftCo_800CD82C, sw::enter_shooting_swing<at::ftCo_800CD82C, at::ft_800CD914>, kNone},
    {at::ftCo_SpirewandSwing_Anim, sw::anim<at::ftCo_SpirewandSwing_Anim>, kNone},
    {at::ftCo_SpirewandSwing_IASA, sw::iasa<at::ftCo_SpirewandSwing_IASA>, kNone},
    {at::ftCo_SpirewandSwing_Phys, sw::phys<at::ftCo_SpirewandSwing_Phys>, kNone},
    {at::ftCo_SpirewandSwing_Coll, sw::coll<at::ftCo_SpirewandSwing_Coll>, kNone},
    {at::ft_800CD914, sw::shooting_swing_frame<at::ft_800CD914, kSpirewand>, kNone},
};
// Rows must stay in ascending address order, or the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftspirewandswing
