// The copying kind's copy of Quiralle's neutral special: a reflector that
// the action script turns on and off, an effect spawned once per use, and in
// the air a hover of some frames before a gravity of its own.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/reflector_special_states.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquiralle {
namespace {

namespace at {
// The block follows address order, as the rows of kPorts must. The two swap routines stand last
// although the Coll rows above them are what lead there.
constexpr u32 fn_80105A34 = 0x80105A34;
constexpr u32 fn_80105AB0 = 0x80105AB0;
constexpr u32 ftPv_SpecialNQr_80105B2C = 0x80105B2C;
constexpr u32 ftPv_SpecialNQr_80105BA8 = 0x80105BA8;
constexpr u32 ftPv_QrSpecialN_Anim = 0x80105C3C;
constexpr u32 ftPv_QrSpecialAirN_Anim = 0x80105CD0;
constexpr u32 ftPv_QrSpecialN_IASA = 0x80105D64;
constexpr u32 ftPv_QrSpecialAirN_IASA = 0x80105D68;
constexpr u32 ftPv_QrSpecialN_Phys = 0x80105D6C;
constexpr u32 ftPv_QrSpecialAirN_Phys = 0x80105DA0;
constexpr u32 ftPv_QrSpecialN_Coll = 0x80105E14;
constexpr u32 ftPv_QrSpecialAirN_Coll = 0x80105E50;
constexpr u32 ftPv_SpecialNVm_80105E8C = 0x80105E8C;
constexpr u32 ftPv_SpecialNVm_80105F3C = 0x80105F3C;

// It has no row in kPorts. The address is only passed on as data, through
// Reflector::reflect_callback.
constexpr u32 fn_80105FEC = 0x80105FEC;  // the reflect callback, empty
constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
}  // namespace at

namespace c = ft_callees;
namespace rs = reflector_special;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

// Motion state ids. Each is used by its enter row and again by swap, so entering the move and
// switching into it in mid-use reach the same state.
constexpr u32 kGround = 465, kAir = 466;
// The effect is fixed by the routine that spawns it: fn_80105A34 is built with 1206 and handed to
// ground_enter, fn_80105AB0 with 1207 and handed to air_enter.
constexpr u32 kGroundEffect = 1206, kAirEffect = 1207;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Special attributes.
struct Reflector {
  // Reflector is never instantiated. It is a compile-time parameter that tells the rs:: templates
  // where this move keeps its values. The first members are offsets into the special attribute
  // block, not into the fighter, whereas reflect_callback is a guest code address.
  static constexpr u32 hover_frames = 0x2A8;       // u32
  static constexpr u32 air_speed_divisor = 0x2AC;  // f32
  static constexpr u32 air_gravity = 0x2B0;        // f32
  static constexpr u32 reflect_desc = 0x400;       // the reflector's description
  static constexpr u32 reflect_callback = at::fn_80105FEC;
};

// The swap keeps the frame, the effect's hitlag pause and a created
// reflector.
template <u32 Self, bool ToAir>
void swap(Cpu& cpu) {
  // The GObj is copied out of r3 before any guest call, because that register also carries call
  // arguments and results.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The direction is settled at compile time. The true instantiation, 80105E8C, goes to state 466
  // and is reached from the ground Coll row; the false one, 80105F3C, goes to 465 from the air
  // Coll row.
  if constexpr (ToAir)
    ft_enter_air_keep_frame_c4c508e(cpu, gobj, fp, kAir);
  else
    ft_enter_ground_keep_frame_c4c508e(cpu, gobj, fp, kGround);
  // The user data and attributes are looked up again after the state change, and everything below
  // uses these fresh pointers.
  const u32 fp2 = fp_of(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp2);
  // This follows the state change so that the pause is set for the new state. Without an attached
  // effect there is nothing to pause and the step is skipped.
  if (state_effect::attached(cpu, fp2)) state_effect::pause_in_hitlag(cpu, fp2);
  // Only the value kCreated leads to a new reflector. A swap made before the script has turned it
  // on, or after it is turned off, does not bring one up.
  if (rt::read32(cpu, fp2 + rs::reflector) == rs::kCreated) rs::create_reflector<Reflector, Self>(cpu, gobj, sa);
}

// A use runs from an enter row through the Anim, Phys and Coll rows of its state. When the
// animation ends, the ground version goes on to ft_8008A2BC and the air version to
// ftCo_Fall_Enter.
constexpr Port kPorts[] = {
    {at::fn_80105A34, rs::effect_once<at::fn_80105A34, kGroundEffect>, rk::none},
    {at::fn_80105AB0, rs::effect_once<at::fn_80105AB0, kAirEffect>, rk::none},
    {at::ftPv_SpecialNQr_80105B2C, rs::ground_enter<Reflector, at::ftPv_SpecialNQr_80105B2C, kGround, at::fn_80105A34>,
     rk::none},
    {at::ftPv_SpecialNQr_80105BA8, rs::air_enter<Reflector, at::ftPv_SpecialNQr_80105BA8, kAir, at::fn_80105AB0>,
     rk::none},
    {at::ftPv_QrSpecialN_Anim, rs::anim<Reflector, at::ftPv_QrSpecialN_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftPv_QrSpecialAirN_Anim, rs::anim<Reflector, at::ftPv_QrSpecialAirN_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftPv_QrSpecialN_IASA, rt::empty_port, rk::none},
    {at::ftPv_QrSpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftPv_QrSpecialN_Phys, sc::forward_each<at::ftPv_QrSpecialN_Phys, c::ft_80084F3C, at::ftColl_8007AEF8>,
     rk::none},
    {at::ftPv_QrSpecialAirN_Phys, rs::air_phys<Reflector, at::ftPv_QrSpecialAirN_Phys>, rk::none},
    {at::ftPv_QrSpecialN_Coll,
     special_move::when_ground_lost<at::ftPv_QrSpecialN_Coll, at::ft_80082708, at::ftPv_SpecialNVm_80105E8C>, rk::none},
    {at::ftPv_QrSpecialAirN_Coll,
     sc::when_true<at::ftPv_QrSpecialAirN_Coll, at::ft_80081D0C, at::ftPv_SpecialNVm_80105F3C>, rk::none},
    {at::ftPv_SpecialNVm_80105E8C, swap<at::ftPv_SpecialNVm_80105E8C, true>, rk::none},
    {at::ftPv_SpecialNVm_80105F3C, swap<at::ftPv_SpecialNVm_80105F3C, false>, rk::none},
};
// Checked at compile time, so a misplaced row never reaches register_ports.
static_assert(ascending(kPorts));

}  // namespace

// Has to run before the guest addresses above can lead to these host functions.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquiralle
