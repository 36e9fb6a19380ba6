// The first boss kind's walk: a first step, then a walk at a fixed speed
// until the nearest opponent is within reach (the strike) or the boss has
// passed the left end of the stage floor (the stop).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/unfused_vector_length.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwalk {
namespace {

namespace at {
// Takes the boss through its walk: state 350 plays the first step, its end leads to state 351, and
// that state repeats until an opponent is in reach or the floor's left end is passed. The loop's
// animation callback makes these decisions, while its physics callback sets the speed afresh on
// every call. Stopping goes through state 352, whose entry clears the speed again.
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftVt_MS_349_80151CA8 = 0x80151CA8;
constexpr u32 ftVt_WalkShoot_Anim = 0x80151D20;
constexpr u32 ftVt_WalkShoot_IASA = 0x80151D5C;
constexpr u32 ftVt_WalkShoot_Phys = 0x80151DA0;
constexpr u32 ftVt_WalkShoot_Coll = 0x80151DC0;
constexpr u32 ftVt_MS_353_80151DC4 = 0x80151DC4;
constexpr u32 ftVt_Walk2_Anim = 0x80151E10;
constexpr u32 ftVt_Walk2_IASA = 0x80151E4C;
constexpr u32 ftVt_Walk2_Phys = 0x80151E90;
constexpr u32 ftVt_Walk2_Coll = 0x80151EB0;
constexpr u32 ftVt_MS_350_80151EB4 = 0x80151EB4;
constexpr u32 ftVt_WalkLoop_Anim = 0x80151F00;
constexpr u32 ftVt_WalkLoop_IASA = 0x8015204C;
constexpr u32 ftVt_WalkLoop_Phys = 0x80152090;
constexpr u32 ftVt_WalkLoop_Coll = 0x801520D4;
// Enters state 352, not the 351 in its name.
constexpr u32 ftVt_MS_351_801520D8 = 0x801520D8;
constexpr u32 ftBossLib_8015C244 = 0x8015C244;
}  // namespace at

// Entered from two places: at the end of the first step, and again whenever the loop's own
// animation runs out.
constexpr u32 kWalkLoopState = 351;

void ftVt_WalkLoop_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  // Two 12-byte vectors side by side in the 72-byte frame, the difference at 0x1C and the point at
  // 0x28, so neither may grow without moving the other.
  const u32 diff = sp + 0x1C;
  const u32 point = sp + 0x28;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  const u32 target = call_from<kBody, at::ftBossLib_8015C244>(cpu, {gobj, fp + fighter::cur_pos});
  // With no opponent left there is nothing to strike at: the guest would
  // read a fighter at GObj 0.
  if (target != 0) {
    call_from<kBody, at::ftLib_GetCameraBonePos>(cpu, {target, point});
    call_from<kBody, at::lbVector_Diff>(cpu, {point, fp + fighter::cur_pos, diff});
    // The length is taken without fused multiply-adds; a fused version rounds differently and
    // could tip a distance close to the limit.
    const f64 dist = unfused_length(load_vec3(cpu, diff));
    // Strict, so an opponent at exactly walk_reach is not struck: with a reach of 20, a distance
    // of 19.5 strikes and 20 does not.
    if (fcmp_greater(cpu.regs, f32_at(cpu, attributes + vastrum_attributes::walk_reach), dist))
      call_from<kBody, at::ftVt_MS_349_80151CA8>(cpu, {gobj});
  }
  // Reuses the point buffer, so the opponent's position is gone from here on. The tests in this
  // method do not return, and their order decides which state entry comes last in a call.
  call_from<kBody, at::mpFloorGetLeft>(cpu, {0, point});
  // Compares the x coordinates alone, the first float of each vector; standing exactly on the
  // floor's end does not stop the walk.
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, point)))
    call_from<kBody, at::ftVt_MS_351_801520D8>(cpu, {gobj});
  // Entering the same state again restarts the animation, which is what makes the walk loop.
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) {
    boss_states::enter_and_prime(cpu, gobj, kWalkLoopState);
  }
}

void ftVt_WalkLoop_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  // Stored after the shared physics call so that the fixed walk speed replaces whatever x velocity
  // that call left; the other components are not touched.
  store_f32(cpu, fp + fighter::self_vel, f32_at(cpu, attributes + vastrum_attributes::walk_speed));
}

void ftVt_MS_351_801520D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_states::enter_and_prime(cpu, gobj, 352);
  // The walk speed would otherwise remain in the record when the loop's physics no longer sets it.
  // Cleared after the entry, so a value left by the first animation step goes too.
  store_f32(cpu, fp + fighter::self_vel, 0.0);
}

// The strike's entry at 0x80151CA8 and the floor and vector helpers are called from here but have
// no row in this table.
constexpr game::Port kPorts[] = {
    {at::ftVt_WalkShoot_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_WalkShoot_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_WalkShoot_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_WalkShoot_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_353_80151DC4, one_call::boss_state_350, rt::return_kind::none},
    {at::ftVt_Walk2_Anim, state_callbacks::on_animation_end<kBody, at::ftVt_MS_350_80151EB4>, rt::return_kind::none},
    {at::ftVt_Walk2_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Walk2_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_Walk2_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_350_80151EB4, boss_states::enter_state<kWalkLoopState>, rt::return_kind::none},
    {at::ftVt_WalkLoop_Anim, ftVt_WalkLoop_Anim, rt::return_kind::none},
    {at::ftVt_WalkLoop_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_WalkLoop_Phys, ftVt_WalkLoop_Phys, rt::return_kind::none},
    {at::ftVt_WalkLoop_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_351_801520D8, ftVt_MS_351_801520D8, rt::return_kind::none},
};
// A row out of address order fails the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwalk
