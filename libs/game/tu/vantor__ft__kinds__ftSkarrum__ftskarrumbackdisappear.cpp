// The second boss kind's reappearance over the nearest opponent (state
// 372): placed at the opponent's x at a set height, it follows the opponent
// in x for a set number of frames, then goes back to waiting.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_chase.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackdisappear {
namespace {

namespace at {
// fn_80159908 enters the state, the physics callback follows the opponent while a counter lasts,
// and the animation callback leaves through ftSr_GrabUnk1_8015BC88.
constexpr u32 fn_80159908 = 0x80159908;
constexpr u32 ftSr_BackDisappear_Anim = 0x801599C0;
constexpr u32 ftSr_BackDisappear_IASA = 0x80159A08;
constexpr u32 ftSr_BackDisappear_Phys = 0x80159A4C;
constexpr u32 ftSr_BackDisappear_Coll = 0x80159AA0;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
constexpr u32 ftBossLib_8015BF74 = 0x8015BF74;
}  // namespace at

constexpr u32 kReappearState = 372;
// Offset 8 lies past the saved stack pointer and the link register word at the bottom of a PowerPC
// frame.
constexpr u32 kOpponentPosition = 8;  // frame offset of the opponent's position

void fn_80159908(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kReappearState);
  // The attribute is a signed integer but the counter is kept as a float, so 60 is stored as 60.0
  // for the physics callback to count down.
  store_f32(cpu, fp + boss_fighter::state_var0,
            ppc::to_single(f64(i32(word(cpu, attributes + skarrum_attributes::vanish_tracking)))));
  // r1 already points at this function's own frame, so the address is good until the function
  // returns; the x it needs is copied out before then.
  const u32 opponent = cpu.regs.gpr[1] + kOpponentPosition;
  boss_chase::nearest_opponent_position(cpu, gobj, opponent);
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, opponent));
  // Just x comes from the opponent. The height is an attribute, and z keeps its earlier value.
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attributes + skarrum_attributes::vanish_height));
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
}

void ftSr_BackDisappear_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The animation ends the state, not the counter; a counter that runs out earlier just stops the
  // following.
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  store_f32(cpu, gobj_user_data(cpu, gobj) + fighter::self_vel, 0.0);
  call_from<kBody, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
}

void ftSr_BackDisappear_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  const u32 counter = fp + boss_fighter::state_var0;
  // Counted down before the test, so a start of 3 follows on two calls (2, then 1) and stops on
  // the third at 0. A start of 0 or 1 does not follow at all.
  store_f32(cpu, counter, ppc::fsubs(f32_at(cpu, counter), 1.0));
  if (!fcmp_greater(cpu.regs, f32_at(cpu, counter), 0.0)) {
    // Repeated on later calls as the counter goes on below zero, which holds x speed at 0 until
    // the animation ends.
    store_f32(cpu, fp + fighter::self_vel, 0.0);
    return;
  }
  call_with_floats(cpu, at::ftBossLib_8015BF74, {gobj}, {f32_at(cpu, attributes + skarrum_attributes::follow_step)});
}

constexpr game::Port kPorts[] = {
    {at::fn_80159908, fn_80159908, rt::return_kind::none},
    {at::ftSr_BackDisappear_Anim, ftSr_BackDisappear_Anim, rt::return_kind::none},
    {at::ftSr_BackDisappear_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_BackDisappear_Phys, ftSr_BackDisappear_Phys, rt::return_kind::none},
    {at::ftSr_BackDisappear_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackdisappear
