// The rebound after a clash of attacks: the recoil speed along the ground and
// the rebound animation's speed from the clash's strength, the short stop
// before it, and the way back to the standing wait.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Rebound {
namespace {

namespace at {
constexpr u32 ftCo_80099D9C = 0x80099D9C;
constexpr u32 ftCo_ReboundStop_Anim = 0x80099E24;
constexpr u32 ftCo_80099E44 = 0x80099E44;
constexpr u32 ftCo_Rebound_Anim = 0x80099E80;
constexpr u32 ftCo_Rebound_IASA = 0x80099EBC;
constexpr u32 ftCo_Rebound_Phys = 0x80099EC0;
constexpr u32 ftCo_Rebound_Coll = 0x80099EFC;

constexpr u32 ftCommon_800804A0 = 0x800804A0;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 recoil_speed = 0x2340;  // f32
constexpr u32 rebound_rate = 0x2344;  // f32
constexpr u32 attr_rebound_rate = 0x01AC;  // f32, FighterAttributes+0x9C
constexpr u32 kReboundStop = 237;
constexpr u32 kRebound = 238;
// Small-data constants, from r2.
constexpr u32 k_start = 0x7350;
constexpr u32 k_rate = 0x734C;
constexpr u32 k_rate_base = 0x7348;
// ftCommonData
constexpr u32 recoil_per_strength = 0x3D8;
constexpr u32 recoil_base = 0x3DC;

f64 sda2_f32(Cpu& cpu, u32 below) { return f32_at(cpu, cpu.regs.gpr[2] - below); }

// Kept at register level: LR, r31 and the frame as the guest's prologue and
// epilogue leave them, the calls at their own return addresses.
void ftCo_80099D9C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[0] = r.lr;
  rt::write32(cpu, r.gpr[1] + 4, r.gpr[0]);
  r.gpr[4] = kReboundStop;
  r.gpr[5] = 0;
  r.gpr[6] = 0;
  open_frame(cpu, 32);
  rt::write32(cpu, r.gpr[1] + 28, r.gpr[31]);
  const u32 gobj = r.gpr[3];
  set_fpr(r, 1, sda2_f32(cpu, k_start));
  const u32 fp = gobj_user_data(cpu, gobj);
  r.gpr[31] = fp;
  r.fpr[3].ps0 = r.fpr[1].ps0;
  set_fpr(r, 2, sda2_f32(cpu, k_rate));
  rt::call_guest(cpu, c::Fighter_ChangeMotionState, 0x80099DCC);

  set_fpr(r, 1, sda2_f32(cpu, k_rate_base));
  r.gpr[3] = fp;
  set_fpr(r, 0, f32_at(cpu, fp + attr_rebound_rate));
  set_fpr(r, 3, f32_at(cpu, fp + f::recoil_amount));
  set_fpr(r, 0, ppc::fadds(r.fpr[1].ps0, r.fpr[0].ps0));
  set_fpr(r, 0, ppc::fdivs(r.fpr[0].ps0, r.fpr[3].ps0));
  store_f32(cpu, fp + rebound_rate, r.fpr[0].ps0);

  r.gpr[4] = ft_common_data_address(cpu);
  set_fpr(r, 2, f32_at(cpu, fp + f::recoil_side));
  set_fpr(r, 1, f32_at(cpu, r.gpr[4] + recoil_per_strength));
  set_fpr(r, 0, f32_at(cpu, r.gpr[4] + recoil_base));
  r.fpr[2].ps0 = ppc::fneg(r.fpr[2].ps0);
  set_fpr(r, 0, ppc::fmadds(r.fpr[3].ps0, r.fpr[1].ps0, r.fpr[0].ps0));
  set_fpr(r, 0, ppc::fmuls(r.fpr[2].ps0, r.fpr[0].ps0));
  store_f32(cpu, fp + recoil_speed, r.fpr[0].ps0);
  set_fpr(r, 1, f32_at(cpu, fp + recoil_speed));
  rt::call_guest(cpu, at::ftCommon_800804A0, 0x80099E10);

  r.gpr[0] = rt::read32(cpu, r.gpr[1] + 36);
  r.gpr[31] = rt::read32(cpu, r.gpr[1] + 28);
  r.gpr[1] += 32;
  r.lr = r.gpr[0];
}

void ftCo_80099E44(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 rate = f32_at(cpu, gobj_user_data(cpu, gobj) + rebound_rate);
  sc::change_motion_state<at::ftCo_80099E44>(cpu, gobj, kRebound, 0, 0.0, rate, 0.0);
}

// The recoil speed holds for the first frame; friction from the next on.
void ftCo_Rebound_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + recoil_speed), 0.0)) {
    store_f32(cpu, fp + recoil_speed, 0.0);
    return;
  }
  call_from<at::ftCo_Rebound_Phys, c::ft_80084F3C>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_80099D9C, ftCo_80099D9C, rt::return_kind::none},
    {at::ftCo_ReboundStop_Anim, sc::forward<at::ftCo_ReboundStop_Anim, at::ftCo_80099E44>, rt::return_kind::none},
    {at::ftCo_80099E44, ftCo_80099E44, rt::return_kind::none},
    {at::ftCo_Rebound_Anim, sc::on_animation_end<at::ftCo_Rebound_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_Rebound_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Rebound_Phys, ftCo_Rebound_Phys, rt::return_kind::none},
    {at::ftCo_Rebound_Coll, sc::forward<at::ftCo_Rebound_Coll, c::ft_80083F88>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Rebound
