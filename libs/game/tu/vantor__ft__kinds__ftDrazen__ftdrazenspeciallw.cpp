// Drazen's down special: a drop to the ground that rises first on the
// ground, falls with its own gravity and fall speed once the script allows,
// lands with an effect, and may catch a ledge; the fall and landing effects
// are spawned once from the per-frame callback.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/drop_special_steps.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazenspeciallw {
namespace {

namespace at {
// These two are not called directly. Their addresses are written into the fighter's cb_coll_pos
// field, and kPorts maps them to the two forms of effect_once.
constexpr u32 fn_80134518 = 0x80134518;
constexpr u32 fn_80134590 = 0x80134590;
constexpr u32 ftDz_SpecialLw_Enter = 0x8013460C;
constexpr u32 ftDz_SpecialAirLw_Enter = 0x801346A4;
constexpr u32 ftDz_SpecialLw_Anim = 0x8013474C;
constexpr u32 ftDz_SpecialAirLw_Anim = 0x80134788;
constexpr u32 ftDz_SpecialLw_Phys = 0x801347C4;
constexpr u32 ftDz_SpecialAirLw_Phys = 0x80134804;
constexpr u32 ftDz_SpecialLw_Coll = 0x801348A0;
constexpr u32 ftDz_SpecialAirLw_Coll = 0x801348C0;
constexpr u32 ftDz_SpecialLw_80134988 = 0x80134988;
constexpr u32 ftDz_SpecialLwLanding_Anim = 0x801349C4;
constexpr u32 ftDz_SpecialLwLanding_Phys = 0x80134A00;
constexpr u32 ftDz_SpecialLwLanding_Coll = 0x80134A20;
constexpr u32 ftDz_SpecialLw_80134A5C = 0x80134A5C;

constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sm = special_move;

// The down special's attribute fields.
constexpr u32 attr_air_carry_x = 0x80;  // f32
constexpr u32 attr_air_carry_y = 0x84;  // f32
constexpr u32 attr_decel = 0x88;        // f32
constexpr u32 attr_gravity = 0x8C;      // f32
constexpr u32 attr_fall_max = 0x90;     // f32
constexpr u32 attr_drop_speed = 0x94;   // f32, the lowest vertical velocity, and the fall's once the animation ended
constexpr u32 anim_rise = 0x6A8;        // f32

constexpr u32 kRise = 361, kDrop = 362, kLanding = 363;
// Used only for the change from the rise to the drop; the entries and the landing pass 0.
constexpr u32 kDropFlags = 0x0C4C5088;
constexpr u32 kDropStart = 0x41F00000;  // 30.0
constexpr u32 kLandingEffect = 1240, kFallEffect = 1247;
constexpr FlagBit kEntryFlag{0x2223, 0x08};

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The per-frame callbacks: the effect once, the hitlag pause, then gone.
template <u32 Self, u32 Effect, bool AtBone>
void effect_once(Cpu& cpu) {
  // One body serves two guest functions whose stack frames differ in size: 32 bytes for the effect
  // on the joint, 24 for the one at the position.
  rt::Frame frame = rt::frame_enter(cpu, AtBone ? 32 : 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    // The last spawn argument differs in kind: for the fall effect it is the joint of part 0, read
    // through the parts table; for the landing effect it is the address of the fighter's position,
    // not its value.
    const u32 where = AtBone ? rt::read32(cpu, rt::read32(cpu, fp + f::parts)) : fp + f::cur_pos;
    state_effect::spawn<Self>(cpu, {Effect, gobj, where});
  });
}

// Run by both entries after the state change. Clearing script_var0 bars landing and ledge until
// the script allows them, and clearing script_var1 keeps the physics from treating the animation
// as already ended.
void entry_writes(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  set_flag(cpu, fp, f::script_shot, false);
  rt::write32(cpu, fp + anim_rise, 0);
  set_flag(cpu, fp, kEntryFlag, true);
}

void ftDz_SpecialLw_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Both velocity components are dropped before the state changes, so the ground version starts
  // from rest, unlike the air version, which scales what it had.
  rt::write32(cpu, fp + f::self_vel + 4, 0);
  rt::write32(cpu, fp + f::self_vel, 0);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kRise, 0);
  call_from<self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  entry_writes(cpu, fp);
}

// In the air the velocity the fighter had carries over, scaled.
void ftDz_SpecialAirLw_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialAirLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // The two axes have separate factors: with 0.5 for x, a horizontal velocity of 2.0 becomes 1.0.
  // The result is rounded to single precision by fmuls.
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attrs + attr_air_carry_x)));
  store_f32(cpu, fp + f::self_vel + 4,
            ppc::fmuls(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, attrs + attr_air_carry_y)));
  // The air entry goes straight to the drop state from its beginning. The ground entry reaches the
  // same state later, through ftDz_SpecialLw_80134988, at frame 30.0.
  sc::change_motion_state<self>(cpu, gobj, kDrop, 0);
  call_from<self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  entry_writes(cpu, fp);
}

// The common fall with the drop's gravity, never slower than the drop
// speed, exactly that speed once the animation has ended (then no drift
// and the fall effect).
void ftDz_SpecialAirLw_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialAirLw_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 attrs = attrs_of(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + attr_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + attr_fall_max));
  // The order matters: gravity and deceleration work first, and the limit below is then applied to
  // their result, so the drop speed has the last word.
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + attr_decel));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
  const bool ended = rt::read32(cpu, fp + f::script_var1) != 0;
  // The comparison is signed, so the drop speed is a lower bound. With a drop speed of -3.0, a
  // velocity of -4.0 becomes -3.0 and one of -1.0 stays; once the animation has ended, -1.0 is set
  // to -3.0 too.
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, attrs + attr_drop_speed)) || ended)
    rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, attrs + attr_drop_speed));
  if (!ended) return;
  rt::write32(cpu, fp + f::self_vel, 0);
  // The callback is installed only while no effect is marked attached; without the test it would
  // be written again on each frame after the end of the animation.
  if (!state_effect::attached(cpu, fp)) rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80134590);
}

// The floor lands the drop only once the script allows and while not
// rising; else the fighter stays airborne and its box unlocked. A ledge
// catches it once the script allows.
void ftDz_SpecialAirLw_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialAirLw_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A facing of exactly 0.0 counts as 1. The side goes through an unsigned register, so -1 travels
  // as 0xFFFFFFFF.
  const i32 side = fcmp_less(cpu.regs, f32_at(cpu, fp + f::facing_dir), 0.0) ? -1 : 1;
  const bool allowed = rt::read32(cpu, fp + f::script_var0) != 0;
  if (call_from<self, sm::ft_CheckGroundAndLedge>(cpu, {gobj, u32(side)}) != 0) {
    // A velocity of 0.0 is enough to land; 1.5 is not, even with the script's permission. The up
    // special draws this line differently and counts 0.0 as rising.
    if (allowed && fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) {
      call_from<self, at::ftDz_SpecialLw_80134A5C>(cpu, {gobj});
      return;
    }
    // Floor contact that may not land ends the callback here, so the ledge is not tried in that
    // frame.
    call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
    call_from<self, at::ftCommon_UnlockECB>(cpu, {fp});
    return;
  }
  // The permission is tested first, so the ledge check is not even called before the script allows
  // it.
  if (allowed && call_from<self, sm::ftCliffCommon_80081298>(cpu, {gobj}) != 0)
    call_from<self, at::ftCliffCommon_80081370>(cpu, {gobj});
}

// Reached from the rise state when its animation ends. entry_writes is not run here, so this step
// does not itself clear the script words or the entry flag.
void ftDz_SpecialLw_80134988(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  sc::change_motion_state<at::ftDz_SpecialLw_80134988>(cpu, cpu.regs.gpr[3], kDrop, kDropFlags,
                                                       ppc::single_to_double(kDropStart));
}

void ftDz_SpecialLw_80134A5C(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialLw_80134A5C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The ground velocity is cleared before the change to the ground, so the landing does not slide
  // on with an old value.
  rt::write32(cpu, fp + f::ground_vel, 0);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kLanding, 0);
  // Installed after the state change, so that the change cannot overwrite it. From then on
  // fn_80134518 spawns the landing effect.
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_80134518);
}

namespace rk = rt::return_kind;

// The ground state's collision row forwards to the air version, so the rise obeys the same landing
// and ledge rules as the drop. The landing state ends through ft_8008A2BC, or through
// ftCo_Fall_Enter if the floor is lost.
constexpr Port kPorts[] = {
    {at::fn_80134518, effect_once<at::fn_80134518, kLandingEffect, false>, rk::none},
    {at::fn_80134590, effect_once<at::fn_80134590, kFallEffect, true>, rk::none},
    {at::ftDz_SpecialLw_Enter, ftDz_SpecialLw_Enter, rk::none},
    {at::ftDz_SpecialAirLw_Enter, ftDz_SpecialAirLw_Enter, rk::none},
    {at::ftDz_SpecialLw_Anim, sc::on_animation_end_framed<at::ftDz_SpecialLw_Anim, at::ftDz_SpecialLw_80134988, 32>,
     rk::none},
    {at::ftDz_SpecialAirLw_Anim, drop_special::mark_animation_end, rk::none},
    {at::ftDz_SpecialLw_Phys, drop_special::rise_physics, rk::none},
    {at::ftDz_SpecialAirLw_Phys, ftDz_SpecialAirLw_Phys, rk::none},
    {at::ftDz_SpecialLw_Coll, sc::forward<at::ftDz_SpecialLw_Coll, at::ftDz_SpecialAirLw_Coll>, rk::none},
    {at::ftDz_SpecialAirLw_Coll, ftDz_SpecialAirLw_Coll, rk::none},
    {at::ftDz_SpecialLw_80134988, ftDz_SpecialLw_80134988, rk::none},
    {at::ftDz_SpecialLwLanding_Anim, sc::on_animation_end<kBody, at::ft_8008A2BC>, rk::none},
    {at::ftDz_SpecialLwLanding_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftDz_SpecialLwLanding_Coll,
     sm::when_ground_lost<at::ftDz_SpecialLwLanding_Coll, at::ft_80082708, at::ftCo_Fall_Enter, 32>, rk::none},
    {at::ftDz_SpecialLw_80134A5C, ftDz_SpecialLw_80134A5C, rk::none},
};
// The rows, including the two effect callbacks at the top, must stay sorted by address for the
// build to pass.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazenspeciallw
