// The second boss kind's defeat (states 385 and 386): the entry that stops
// everything the boss has going and launches it, the defeat animation with
// its event sounds and its KO, and the launch that keeps accelerating.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_defeat.h"
#include "game/shared/boss_state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumtaggrab {
namespace {

namespace at {
// Carries the boss through its defeat, from the entry in state 385 to the loop in 386. The shared
// defeat code does the entry and the animation, steered by SkarrumDefeat, and one animation
// handler serves both states' addresses. Only the acceleration during the launch is written out
// here.
constexpr u32 ftSr_GrabUnk1_8015ADD0 = 0x8015ADD0;
constexpr u32 ftSr_TagGrab_Anim = 0x8015AF04;
constexpr u32 ftSr_TagSqueeze_Anim = 0x8015B000;
constexpr u32 ftSr_TagGrab_IASA = 0x8015B0FC;
constexpr u32 ftSr_TagGrab_Phys = 0x8015B140;
constexpr u32 ftSr_TagGrab_Coll = 0x8015B170;
constexpr u32 ftSr_GrabUnk1_8015B800 = 0x8015B800;
}  // namespace at

// The members mix two kinds of offset. Those from boss_fighter lie in the fighter's own record and
// hold what changes during the fight, such as the event counts; those from skarrum_attributes lie
// in the attributes and hold the tuning, such as the launch velocity. Swapping one kind for the
// other would compile but read the wrong block.
struct SkarrumDefeat {
  static constexpr u32 items = boss_fighter::skarrum_items;
  static constexpr u32 sounds = boss_fighter::skarrum_sounds;
  static constexpr u32 release_held = at::ftSr_GrabUnk1_8015B800;
  static constexpr u32 velocity_y = skarrum_attributes::defeat_velocity_y;
  static constexpr u32 velocity_z = skarrum_attributes::defeat_velocity_z;
  static constexpr u32 frames = skarrum_attributes::defeat_frames;
  static constexpr u32 first_events = skarrum_attributes::defeat_first_events;
  static constexpr u32 second_events_limit = skarrum_attributes::defeat_second_events;
  static constexpr u32 events = boss_fighter::skarrum_defeat_events;
  static constexpr u32 second_events = boss_fighter::skarrum_defeat_second_events;
  static constexpr u32 first_state = 385;
  static constexpr u32 loop_state = 386;
  static constexpr u32 voice = 320025;
};

// Adds a fixed amount to the y and z velocities on every call and leaves x as it is. The change
// builds up: a y velocity of 2.0 with a defeat_gravity_y of -0.5 goes to 1.5, then 1.0. No limit
// is applied, so the speed depends on how many frames the state lasts.
void ftSr_TagGrab_Phys(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  const u32 vel = fp + fighter::self_vel;
  store_f32(cpu, vel + 4, ppc::fadds(f32_at(cpu, vel + 4), f32_at(cpu, attributes + skarrum_attributes::defeat_gravity_y)));
  store_f32(cpu, vel + 8, ppc::fadds(f32_at(cpu, vel + 8), f32_at(cpu, attributes + skarrum_attributes::defeat_gravity_z)));
}

constexpr game::Port kPorts[] = {
    {at::ftSr_GrabUnk1_8015ADD0, boss_defeat::enter_defeat<SkarrumDefeat>, rt::return_kind::none},
    {at::ftSr_TagGrab_Anim, boss_defeat::defeat_animation<SkarrumDefeat>, rt::return_kind::none},
    {at::ftSr_TagSqueeze_Anim, boss_defeat::defeat_animation<SkarrumDefeat>, rt::return_kind::none},
    {at::ftSr_TagGrab_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_TagGrab_Phys, ftSr_TagGrab_Phys, rt::return_kind::none},
    {at::ftSr_TagGrab_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumtaggrab
