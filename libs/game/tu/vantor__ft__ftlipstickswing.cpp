// The lipstick swing: the ordinary swing, plus its requested sounds and the
// shots fired from the lipstick.
#include "game/port.h"
#include "game/shared/swing_states.h"

namespace korv::game::tu::u_vantor_ft_ftlipstickswing {
namespace {

namespace at {
constexpr u32 ftCo_800CDAB4 = 0x800CDAB4;
constexpr u32 ftCo_LipstickSwing_Anim = 0x800CDB14;
constexpr u32 ftCo_LipstickSwing_IASA = 0x800CDB34;
constexpr u32 ftCo_LipstickSwing_Phys = 0x800CDB54;
constexpr u32 ftCo_LipstickSwing_Coll = 0x800CDB74;
constexpr u32 ft_800CDB9C = 0x800CDB9C;

constexpr u32 it_80295748 = 0x80295748;
constexpr u32 it_80295770 = 0x80295770;
}  // namespace at

namespace sw = swing_states;

// The stack offsets must fit the 64-byte frame: offset_local at 24 has 12 bytes before
// position_local at 36, and 12 more from there end at 48. Only shooting_swing_frame takes this
// record, as a template argument, so a change here leaves the state callbacks alone.
constexpr sw::ShootingItem kLipstick{
    .item_kind = 23,
    .assert_file = 0x803C6EF8,
    .assert_line = 99,
    .assert_condition = 0x803C6F0C,
    .empty_sound = 288,
    .shot_offset = at::it_80295748,
    .spawn_shot = at::it_80295770,
    .shot_effect = 0,
    .frame = 64,
    .zero_local = 20,
    .offset_local = 24,
    .position_local = 36,
};

constexpr u32 kNone = rt::return_kind::none;
// enter_shooting_swing is given ft_800CDB9C as a template argument, and the last row registers
// that same address, so the two have to change together.
constexpr game::Port kPorts[] = {
    {at::ftCo_800CDAB4, sw::enter_shooting_swing<at::ftCo_800CDAB4, at::ft_800CDB9C>, kNone},
    {at::ftCo_LipstickSwing_Anim, sw::anim<at::ftCo_LipstickSwing_Anim>, kNone},
    {at::ftCo_LipstickSwing_IASA, sw::iasa<at::ftCo_LipstickSwing_IASA>, kNone},
    {at::ftCo_LipstickSwing_Phys, sw::phys<at::ftCo_LipstickSwing_Phys>, kNone},
    {at::ftCo_LipstickSwing_Coll, sw::coll<at::ftCo_LipstickSwing_Coll>, kNone},
    {at::ft_800CDB9C, sw::shooting_swing_frame<at::ft_800CDB9C, kLipstick>, kNone},
};
// A row added out of address order fails the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftlipstickswing
