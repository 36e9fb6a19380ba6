// Fennow's side special: a ground and an air state played by their
// animation and action script; in the air, at the script's cue, a launch at
// an angle the stick's height chooses, then the air physics the script's
// phase word selects. The twins switch at the frame reached.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch_port.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/script_variables.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennowspecials {
namespace {

namespace at {
constexpr u32 ftFw_SpecialS_Enter = 0x8013D234;
constexpr u32 ftFw_SpecialAirS_Enter = 0x8013D2A0;
constexpr u32 ftFw_SpecialS_Anim = 0x8013D30C;
constexpr u32 ftFw_SpecialAirS_Anim = 0x8013D348;
constexpr u32 ftFw_SpecialS_IASA = 0x8013D384;
constexpr u32 ftFw_SpecialAirS_IASA = 0x8013D388;
constexpr u32 ftFw_SpecialS_Phys = 0x8013D38C;
constexpr u32 ftFw_SpecialAirS_Phys = 0x8013D3AC;
constexpr u32 ftFw_SpecialS_Coll = 0x8013D518;
constexpr u32 ftFw_SpecialAirS_Coll = 0x8013D554;
constexpr u32 ftFw_SpecialS_8013D590 = 0x8013D590;
constexpr u32 ftFw_SpecialS_8013D5F0 = 0x8013D5F0;

constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;
namespace kfs = keep_frame_switch_port;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace sm = special_move;

constexpr u32 kGround = 363, kAir = 364;
constexpr u32 kKeepFrame = 0x0C4C508A;
// The side special's attributes.
constexpr u32 attr_dead_zone = 0xDC;
constexpr u32 attr_full_aim = 0xE0;
constexpr u32 attr_max_angle = 0xE4;  // degrees
constexpr u32 attr_launch_speed = 0xF0;
constexpr u32 attr_phase1_factor = 0xF4;
// Kind word: the aerial launches so far (never reset here).
constexpr u32 launch_count = 0x222C;
constexpr f64 kDegree = 0.01745329238474369;  // pi/180 as a single

template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  clear_script_variables(cpu, fp);
}

// The launch at the angle of the stick's height: none inside the dead zone,
// the full angle at the full-aim value, its sign the stick's.
void launch(Cpu& cpu, u32 fp, u32 sa) {
  constexpr u32 self = at::ftFw_SpecialAirS_Phys;
  rt::Regs& r = cpu.regs;
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + launch_count, rt::read32(cpu, fp + launch_count) + 1);
  const f64 y = f32_at(cpu, fp + f::lstick_y);
  const bool down = fcmp_less(r, y, 0.0);
  f64 a = down ? ppc::fneg(y) : y;
  if (fcmp_greater(r, a, f32_at(cpu, sa + attr_full_aim))) a = f32_at(cpu, sa + attr_full_aim);
  const f64 d = ppc::fsubs(a, f32_at(cpu, sa + attr_dead_zone));
  const f64 e = fcmp_less(r, d, 0.0) ? 0.0 : d;
  f64 v = fcmp_less(r, y, 0.0) ? ppc::fneg(e) : e;
  v = ppc::fmuls(v, f32_at(cpu, sa + attr_max_angle));
  const f64 q = ppc::fsubs(f32_at(cpu, sa + attr_full_aim), f32_at(cpu, sa + attr_dead_zone));
  const f64 angle = ppc::fmuls(kDegree, ppc::fdivs(v, q));
  set_fpr(r, 1, ppc::frsp(angle));
  call_from<self, at::sinf>(cpu);
  store_f32(cpu, fp + f::self_vel + 4, ppc::frsp(ppc::fmuls(f32_at(cpu, sa + attr_launch_speed), r.fpr[1].ps0)));
  set_fpr(r, 1, ppc::frsp(angle));
  call_from<self, at::cosf>(cpu);
  const f64 t = ppc::fmuls(f32_at(cpu, fp + f::facing_dir), r.fpr[1].ps0);
  store_f32(cpu, fp + f::self_vel, ppc::frsp(ppc::fmuls(f32_at(cpu, sa + attr_launch_speed), t)));
}

// The launch on the script's cue, then the phase's physics: the common air
// physics (0), a slow-down of both speeds (1), the common air physics with
// drift (2), or none.
void ftFw_SpecialAirS_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftFw_SpecialAirS_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  if (rt::read32(cpu, fp + f::script_var0) != 0) launch(cpu, fp, sa);
  switch (rt::read32(cpu, fp + f::script_var1)) {
    case 0: call_from<self, at::ft_80084EEC>(cpu, {gobj}); break;
    case 1:
      store_f32(cpu, fp + f::self_vel + 4,
                ppc::fmuls(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, sa + attr_phase1_factor)));
      store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), f32_at(cpu, sa + attr_phase1_factor)));
      break;
    case 2: call_from<self, sc::at::ft_80084DB0>(cpu, {gobj}); break;
    default: break;
  }
}

void clamp_air_drift(Cpu& cpu, u32, u32 fp) {
  call_from<at::ftFw_SpecialS_8013D5F0, at::ftCommon_ClampAirDrift>(cpu, {fp});
}

constexpr game::Port kPorts[] = {
    {at::ftFw_SpecialS_Enter, enter<at::ftFw_SpecialS_Enter, kGround>, rk::none},
    {at::ftFw_SpecialAirS_Enter, enter<at::ftFw_SpecialAirS_Enter, kAir>, rk::none},
    {at::ftFw_SpecialS_Anim, sc::on_animation_end<at::ftFw_SpecialS_Anim, sc::at::ft_8008A2BC>, rk::none},
    {at::ftFw_SpecialAirS_Anim, sc::on_animation_end<at::ftFw_SpecialAirS_Anim, sc::at::ftCo_Fall_Enter>, rk::none},
    {at::ftFw_SpecialS_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialAirS_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialS_Phys, sc::forward<at::ftFw_SpecialS_Phys, sc::at::ft_80084FA8>, rk::none},
    {at::ftFw_SpecialAirS_Phys, ftFw_SpecialAirS_Phys, rk::none},
    {at::ftFw_SpecialS_Coll, sm::when_false<at::ftFw_SpecialS_Coll, at::ft_800827A0, at::ftFw_SpecialS_8013D590>,
     rk::none},
    {at::ftFw_SpecialAirS_Coll, sc::when_true<at::ftFw_SpecialAirS_Coll, at::ft_80081D0C, at::ftFw_SpecialS_8013D5F0>,
     rk::none},
    {at::ftFw_SpecialS_8013D590, kfs::port<at::ftFw_SpecialS_8013D590, kfs::ftCommon_8007D5D4, kAir, kKeepFrame>,
     rk::none},
    {at::ftFw_SpecialS_8013D5F0,
     kfs::port<at::ftFw_SpecialS_8013D5F0, kfs::ftCommon_8007D7FC, kGround, kKeepFrame, clamp_air_drift>, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennowspecials
