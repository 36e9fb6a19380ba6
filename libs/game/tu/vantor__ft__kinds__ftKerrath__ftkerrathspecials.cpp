// Kerrath's side special: one missile, of the strong kind when the stick
// was flicked out recently, on the ground or in the air; the entries slow
// the fighter and install the missile launch, which the action script
// triggers. Also the clean-up of the kind's effects on an interruption.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_kerrath.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspecials {
namespace {

namespace at {
// These are the guest addresses this unit ports. Each has one row in kPorts, and many are also
// passed as Self, the address on whose behalf a function makes its guest calls.
constexpr u32 ftKh_SpecialS_Enter = 0x8012A1D8;
constexpr u32 ftKh_SpecialAirS_Enter = 0x8012A2AC;
constexpr u32 ftKh_SpecialS_Anim = 0x8012A380;
constexpr u32 ftKh_SpecialAirS_Anim = 0x8012A3BC;
constexpr u32 ftKh_SpecialS_IASA = 0x8012A3F8;
constexpr u32 ftKh_SpecialAirS_IASA = 0x8012A3FC;
constexpr u32 ftKh_SpecialS_Phys = 0x8012A400;
constexpr u32 ftKh_SpecialAirS_Phys = 0x8012A420;
constexpr u32 ftKh_SpecialS_Coll = 0x8012A468;
constexpr u32 ftKh_SpecialAirS_Coll = 0x8012A4A4;
constexpr u32 ftKh_SpecialSVorsh_Anim = 0x8012A4E0;
constexpr u32 ftKh_SpecialAirSVorsh_Anim = 0x8012A51C;
constexpr u32 ftKh_SpecialSVorsh_IASA = 0x8012A558;
constexpr u32 ftKh_SpecialAirSVorsh_IASA = 0x8012A55C;
constexpr u32 ftKh_SpecialSVorsh_Phys = 0x8012A560;
constexpr u32 ftKh_SpecialAirSVorsh_Phys = 0x8012A580;
constexpr u32 ftKh_SpecialSVorsh_Coll = 0x8012A5C8;
constexpr u32 ftKh_SpecialAirSVorsh_Coll = 0x8012A604;
constexpr u32 ftKh_SpecialS_8012A640 = 0x8012A640;

// The addresses from here on have no row in this unit's table: they are called, given to the
// shared step templates, or, for ftKh_SpecialS_8012A074, stored in a callback slot.
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80082B1C = 0x80082B1C;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftKh_SpecialS_8012A074 = 0x8012A074;
}  // namespace at

namespace f = fighter;
namespace kh = ft_kerrath;
namespace sc = state_callbacks;
namespace sm = special_move;

// The side special's attribute fields.
constexpr u32 attr_strong_window = 0x28;  // f32, frames since the flick that still give the strong missile
constexpr u32 attr_entry_divisor = 0x2C;  // f32
constexpr u32 attr_air_decel = 0x30;      // f32
// Being a byte, the count cannot pass 255; enter turns it into a float before comparing it with
// the window.
constexpr u32 flick_frames = 0x673;       // u8, frames since the stick went out sideways

// The strong state is the plain one plus 1, and an air state is its ground state plus 2, so 352 is
// the strong shot in the air.
constexpr u32 kShot = 349, kStrongShot = 350, kAirShot = 351, kAirStrongShot = 352;

// The speed divided, the strong state chosen by the flick, the launch
// installed for the script to trigger.
template <u32 Self, bool Ground>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // r3 carries the first argument and can be overwritten by a guest call, so it is copied to a
  // host local before the first one.
  const u32 gobj = cpu.regs.gpr[3];
  u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  const u32 speed = Ground ? f::ground_vel : f::self_vel;
  // One component is scaled: the ground speed on the ground, the first word of self_vel in the
  // air.
  store_f32(cpu, fp + speed, ppc::fdivs(f32_at(cpu, fp + speed), f32_at(cpu, attrs + attr_entry_divisor)));
  // A zero word is 0.0f. The ground entry clears the second component of self_vel, while the air
  // entry leaves it as it was.
  if constexpr (Ground) rt::write32(cpu, fp + f::self_vel + 4, 0);
  const f64 since = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read8(cpu, fp + flick_frames), false));
  // The comparison is strict: with a window of 8.0, a count of 7 gives the strong missile and a
  // count of 8 the plain one.
  const bool strong = fcmp_greater(cpu.regs, f32_at(cpu, attrs + attr_strong_window), since);
  const u32 state = Ground ? (strong ? kStrongShot : kShot) : (strong ? kAirStrongShot : kAirShot);
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  // The user data is fetched again after the two guest calls, and the writes below go through the
  // fresh pointer.
  fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::x2210, 0);
  // This has to follow the state change, which clears the callback slot; installed earlier, the
  // launch would be lost.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftKh_SpecialS_8012A074);
}

// Both aerial physics ports share this body and differ in their address and frame size, 64 for the
// plain shot and 80 for the strong one.
template <u32 Self, u32 Frame>
void air_phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  call_from<Self, at::ftCommon_FallBasic>(cpu, {fp});
  // f1 is the first floating-point argument and does not survive a guest call, so it is loaded
  // after the fall step and directly before the deceleration that takes it.
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + attr_air_decel));
  call_from<Self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

void ftKh_SpecialS_8012A640(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftKh_SpecialS_8012A640, at::efLib_DestroyAll>(cpu, {gobj});
  // The flag is cleared whatever it held, once the effects tied to the gobj have been destroyed.
  rt::write32(cpu, fp + kh::up_special_flag, 0);
}

namespace rk = rt::return_kind;

// The shapes these states share with other kinds' states, one host function each.
constexpr rt::HostFn kNoOp = rt::empty_port;
// kBody stands where a single port address would, because the plain and the strong state share the
// function.
constexpr rt::HostFn kGroundEnd = sc::on_animation_end_framed<kBody, at::ft_8008A2BC, 32>;
constexpr rt::HostFn kAirEnd = sc::on_animation_end_framed<kBody, at::ftCo_Fall_Enter, 32>;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
constexpr rt::HostFn kAirColl = sc::when_true<kBody, at::ft_80081D0C, at::ft_80082B1C>;

// The plain and strong states differ on the ground in their collision check, ft_800827A0 against
// ft_80082708; when either check fails, the fighter goes into the common fall.
constexpr Port kPorts[] = {
    {at::ftKh_SpecialS_Enter, enter<at::ftKh_SpecialS_Enter, true>, rk::none},
    {at::ftKh_SpecialAirS_Enter, enter<at::ftKh_SpecialAirS_Enter, false>, rk::none},
    {at::ftKh_SpecialS_Anim, kGroundEnd, rk::none},
    {at::ftKh_SpecialAirS_Anim, kAirEnd, rk::none},
    {at::ftKh_SpecialS_IASA, kNoOp, rk::none},
    {at::ftKh_SpecialAirS_IASA, kNoOp, rk::none},
    {at::ftKh_SpecialS_Phys, kGroundPhys, rk::none},
    {at::ftKh_SpecialAirS_Phys, air_phys<at::ftKh_SpecialAirS_Phys, 64>, rk::none},
    {at::ftKh_SpecialS_Coll, sm::when_false<kBody, at::ft_800827A0, at::ftCo_Fall_Enter>, rk::none},
    {at::ftKh_SpecialAirS_Coll, kAirColl, rk::none},
    {at::ftKh_SpecialSVorsh_Anim, kGroundEnd, rk::none},
    {at::ftKh_SpecialAirSVorsh_Anim, kAirEnd, rk::none},
    {at::ftKh_SpecialSVorsh_IASA, kNoOp, rk::none},
    {at::ftKh_SpecialAirSVorsh_IASA, kNoOp, rk::none},
    {at::ftKh_SpecialSVorsh_Phys, kGroundPhys, rk::none},
    {at::ftKh_SpecialAirSVorsh_Phys, air_phys<at::ftKh_SpecialAirSVorsh_Phys, 80>, rk::none},
    {at::ftKh_SpecialSVorsh_Coll, sm::when_false<kBody, at::ft_80082708, at::ftCo_Fall_Enter>, rk::none},
    {at::ftKh_SpecialAirSVorsh_Coll, kAirColl, rk::none},
    {at::ftKh_SpecialS_8012A640, ftKh_SpecialS_8012A640, rk::none},
};
// Rows must stay in rising address order. A row added out of place stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspecials
