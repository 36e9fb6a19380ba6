// Bellun's up special: a rise along the animation that the stick may tilt
// until the script's signal, one turn per script flag, the special fall at
// the end and the special landing while descending after the signal.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tilted_rise_states.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecialhi {
namespace {

namespace at {
constexpr u32 ftBl_SpecialHi_Enter = 0x800E1A54;
constexpr u32 ftBl_SpecialAirHi_Enter = 0x800E1AB0;
constexpr u32 ftBl_SpecialHi_Anim = 0x800E1B24;
constexpr u32 ftBl_SpecialAirHi_Anim = 0x800E1B84;
constexpr u32 ftBl_SpecialHi_IASA = 0x800E1BE4;
constexpr u32 ftBl_SpecialAirHi_IASA = 0x800E1D2C;
constexpr u32 ftBl_SpecialHi_Phys = 0x800E1E74;
constexpr u32 ftBl_SpecialAirHi_Phys = 0x800E1EAC;
constexpr u32 ftBl_SpecialHi_CheckLanding = 0x800E1F40;
constexpr u32 ftBl_SpecialHi_Coll = 0x800E1F70;
constexpr u32 ftBl_SpecialAirHi_Coll = 0x800E1FE0;

constexpr u32 ft_80083B68 = 0x80083B68;
constexpr u32 ft_80085154 = 0x80085154;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Special attributes.
constexpr u32 fall_drift = 0x18;
constexpr u32 landing_lag = 0x1C;
constexpr u32 turn_threshold = 0x20;  // the tilted rise's six values from here
constexpr u32 air_start_speed_factor = turn_threshold + tilted_rise::kAirStartSpeed;

constexpr u32 kGround = 347;
constexpr u32 kAir = 348;

template <u32 Self, u32 State, u32 Frame>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::x2210, 0);
  if constexpr (State == kAir) {
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    store_f32(cpu, fp + f::self_vel,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel),
                         f32_at(cpu, tilted_rise::attributes(cpu, fp) + air_start_speed_factor)));
  }
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// Both states: the airborne word decides. Landing and ledges only while
// descending after the signal.
template <u32 Self>
void collide(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sm::airborne(cpu, fp)) {
    call_from<Self, c::ft_80084104>(cpu, {gobj});
  } else if (tilted_rise::signalled(cpu, fp) != 0 && fcmp_less(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) {
    call_from<Self, c::ft_800831CC>(cpu, {gobj, c::ftCo_80096CC8, at::ftBl_SpecialHi_CheckLanding});
  } else {
    call_from<Self, at::ft_80083B68>(cpu, {gobj});
  }
}

constexpr game::Port kPorts[] = {
    {at::ftBl_SpecialHi_Enter, enter<at::ftBl_SpecialHi_Enter, kGround, 24>, rk::none},
    {at::ftBl_SpecialAirHi_Enter, enter<at::ftBl_SpecialAirHi_Enter, kAir, 32>, rk::none},
    {at::ftBl_SpecialHi_Anim, sm::special_fall_at_end<at::ftBl_SpecialHi_Anim, 32, 0, 1, 0, fall_drift, landing_lag>,
     rk::none},
    {at::ftBl_SpecialAirHi_Anim,
     sm::special_fall_at_end<at::ftBl_SpecialAirHi_Anim, 40, 0, 1, 0, fall_drift, landing_lag>, rk::none},
    {at::ftBl_SpecialHi_IASA, tilted_rise::steer<at::ftBl_SpecialHi_IASA, 32, turn_threshold>, rk::none},
    {at::ftBl_SpecialAirHi_IASA, tilted_rise::steer<at::ftBl_SpecialAirHi_IASA, 48, turn_threshold>, rk::none},
    {at::ftBl_SpecialHi_Phys, sm::by_airborne<at::ftBl_SpecialHi_Phys, at::ft_80085154, c::ft_80084FA8>, rk::none},
    {at::ftBl_SpecialAirHi_Phys, tilted_rise::air_rise_phys<at::ftBl_SpecialAirHi_Phys, turn_threshold>, rk::none},
    {at::ftBl_SpecialHi_CheckLanding, tilted_rise::special_landing<at::ftBl_SpecialHi_CheckLanding, landing_lag>,
     rk::none},
    {at::ftBl_SpecialHi_Coll, collide<at::ftBl_SpecialHi_Coll>, rk::none},
    {at::ftBl_SpecialAirHi_Coll, collide<at::ftBl_SpecialAirHi_Coll>, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecialhi
