// Bellun's neutral special: one projectile per spawn request of the action
// script, a fireball with its launch effect for Bellun and a pill of a
// random variant for the clone kind, on the ground and in the air, with
// switches between the two that keep the animation frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/pill_colour_draw.h"
#include "game/shared/shot_with_launch_effect.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecialn {
namespace {

namespace at {
constexpr u32 ftBl_SpecialN_VitaminRandom = 0x800E0D1C;
constexpr u32 ftBl_SpecialN_Enter = 0x800E0DA8;
constexpr u32 ftBl_SpecialN_Anim = 0x800E0E18;
constexpr u32 ftBl_SpecialN_IASA = 0x800E0E54;
constexpr u32 ftBl_SpecialN_Phys = 0x800E0E84;
constexpr u32 ftBl_SpecialN_Coll = 0x800E0EA4;
// Also stored in the fighter record as a callback address, so the guest reaches the spawner
// through this number and the port table has to keep an entry for it.
constexpr u32 ftBl_SpecialN_ItemFireSpawn = 0x800E0EE0;
constexpr u32 ftBl_SpecialAirN_Enter = 0x800E1040;
constexpr u32 ftBl_SpecialAirN_Anim = 0x800E10B0;
constexpr u32 ftBl_SpecialAirN_IASA = 0x800E10EC;
constexpr u32 ftBl_SpecialAirN_Phys = 0x800E111C;
constexpr u32 ftBl_SpecialAirN_Coll = 0x800E113C;
constexpr u32 ftBl_SpecialN_GroundToAir = 0x800E1178;
constexpr u32 ftBl_SpecialAirN_AirToGround = 0x800E11E0;

// The floor test of the air state: a true result runs the switch to the ground. The ground state's
// test on the next line works the other way, as a false result runs the switch to the air.
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;
constexpr u32 ftCo_Fall_IASA_Inner = 0x800CCAAC;
constexpr u32 it_8029B6F8 = 0x8029B6F8;
constexpr u32 itFerrundPill_Spawn = 0x802C0510;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Kind variables: the variants drawn last and before that.
constexpr u32 last_variant = 0x222C;
constexpr u32 variant_before = 0x2230;

constexpr u32 kGround = 343;
constexpr u32 kAir = 344;
constexpr u32 kKeepMotion = 0x5000;
// The projectile's start position is taken from this part and the launch effect is given the same
// part, so changing it moves both.
constexpr u32 kLaunchPart = 23;
// The one kind that shoots the fireball; any other kind running this code spawns the pill.
constexpr u32 kBellun = 0;
constexpr u32 kFireball = 48;
constexpr u32 kPill = 49;
constexpr u32 kLaunchEffect = 1146;

// Frame slots.
constexpr u32 kDrawList = 0x14;
// An offset from the stack pointer, tied to the spawner's frame of 0x60 bytes. A draw through the
// port has its list at 0x14 in a smaller frame of 0x40.
constexpr u32 kSpawnList = 0x18;
constexpr u32 kSpawnPosition = 0x44;

// Both callers pass the same two history words of the fighter, so draws through the port and draws
// for a spawned pill form one sequence. The list is scratch space that the caller provides in its
// own frame.
template <u32 Self>
u32 draw_variant(Cpu& cpu, u32 fp, u32 list) {
  return draw_pill_colour<Self>(cpu, fp, last_variant, variant_before, list);
}

void ftBl_SpecialN_VitaminRandom(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The stack pointer is read after frame_enter, which puts the list inside this function's frame
  // and not the caller's.
  cpu.regs.gpr[3] = draw_variant<at::ftBl_SpecialN_VitaminRandom>(cpu, fp, cpu.regs.gpr[1] + kDrawList);
}

template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // These words are cleared on a fresh entry only. A switch between ground and air keeps them, so
  // what the script has set so far still holds in the other state.
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Has to follow the state change, which clears the callback; set any earlier, the move would
  // play without a projectile.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftBl_SpecialN_ItemFireSpawn);
}

// The accessory callback of both states: one projectile per request bit.
void ftBl_SpecialN_ItemFireSpawn(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialN_ItemFireSpawn;
  rt::Frame frame = rt::frame_enter(cpu, 0x60);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Without a request the callback ends here, before a variant is drawn, so the variant history
  // moves on only when a pill is really spawned and not on each frame.
  if (!shot::take_request(cpu, fp)) return;
  const u32 position = cpu.regs.gpr[1] + kSpawnPosition;
  shot::part_position<self>(cpu, fp, kLaunchPart, position);
  if (rt::read32(cpu, fp + f::kind) != kBellun) {
    const u32 variant = draw_variant<self>(cpu, fp, cpu.regs.gpr[1] + kSpawnList);
    // Set after the draw, because f1 is a volatile argument register that the draw may overwrite.
    // The facing direction travels in it beside the integer arguments.
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
    call_from<self, at::itFerrundPill_Spawn>(cpu, {gobj, position, variant, kPill});
    return;
  }
  shot::shoot_with_launch_effect<self, at::it_8029B6F8>(cpu, gobj, fp, position, kFireball, kLaunchPart, kLaunchEffect);
}

// The other state at the frame reached; the spawn callback again, as the
// state change cleared it. The flag words stay.
template <bool ToAir>
void switch_state(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, kAir, kKeepMotion);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, kGround, kKeepMotion);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftBl_SpecialN_ItemFireSpawn);
}

// Entry, animation end, interrupt, physics and collision each appear once per state. The spawner
// appears once, since both states install the same address. At the animation's end the ground
// state goes to ft_8008A2BC and the air state to the fall.
constexpr game::Port kPorts[] = {
    {at::ftBl_SpecialN_VitaminRandom, ftBl_SpecialN_VitaminRandom, rk::r3},
    {at::ftBl_SpecialN_Enter, enter<at::ftBl_SpecialN_Enter, kGround>, rk::none},
    {at::ftBl_SpecialN_Anim, sc::on_animation_end<at::ftBl_SpecialN_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftBl_SpecialN_IASA, sm::when_script_signalled<kBody, at::ftCo_Wait_IASA>, rk::none},
    {at::ftBl_SpecialN_Phys, sc::forward<at::ftBl_SpecialN_Phys, c::ft_80084F3C>, rk::none},
    {at::ftBl_SpecialN_Coll, sm::when_false<at::ftBl_SpecialN_Coll, at::ft_80082708, at::ftBl_SpecialN_GroundToAir>,
     rk::none},
    {at::ftBl_SpecialN_ItemFireSpawn, ftBl_SpecialN_ItemFireSpawn, rk::none},
    {at::ftBl_SpecialAirN_Enter, enter<at::ftBl_SpecialAirN_Enter, kAir>, rk::none},
    {at::ftBl_SpecialAirN_Anim, sc::on_animation_end<at::ftBl_SpecialAirN_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftBl_SpecialAirN_IASA, sm::when_script_signalled<kBody, at::ftCo_Fall_IASA_Inner>, rk::none},
    {at::ftBl_SpecialAirN_Phys, sc::forward<at::ftBl_SpecialAirN_Phys, c::ft_80084DB0>, rk::none},
    {at::ftBl_SpecialAirN_Coll,
     sc::when_true<at::ftBl_SpecialAirN_Coll, at::ft_80081D0C, at::ftBl_SpecialAirN_AirToGround>, rk::none},
    {at::ftBl_SpecialN_GroundToAir, switch_state<true>, rk::none},
    {at::ftBl_SpecialAirN_AirToGround, switch_state<false>, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecialn
