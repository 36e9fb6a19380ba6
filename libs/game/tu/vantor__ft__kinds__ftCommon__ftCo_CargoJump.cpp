// The carry jump: the jump check that starts the jump squat, the take-off
// with a still animation, and the jump's callbacks (throw check, jump
// physics, the carry fall's landing).
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/carry_states.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoJump {
namespace {

namespace at {
constexpr u32 ftCo_8009BB1C = 0x8009BB1C;
constexpr u32 ftCo_8009BB64 = 0x8009BB64;
constexpr u32 ftCo_CargoJump_Anim = 0x8009BBF0;
constexpr u32 ftCo_CargoJump_IASA = 0x8009BBF4;
constexpr u32 ftCo_CargoJump_Phys = 0x8009BC18;
constexpr u32 ftCo_CargoJump_Coll = 0x8009BC38;

constexpr u32 ftCo_Jump_GetInput = 0x800CAE80;
constexpr u32 ftCo_800CB110 = 0x800CB110;
constexpr u32 ftCo_Jump_Phys_Inner = 0x800CB438;
}  // namespace at

namespace cs = carry_states;
namespace sc = state_callbacks;

// The input's value is both the answer and the kind of jump: 0 returns 0 in r3, while a 2 starts
// the squat with kind 2 and returns 1.
void ftCo_8009BB1C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009BB1C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 input = call_from<self, at::ftCo_Jump_GetInput>(cpu, {gobj});
  if (input == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, cs::at::ftCo_8009B9C8>(cpu, {gobj, input});
  // Written last, because the call above uses r3 for its own argument.
  cpu.regs.gpr[3] = 1;
}

// Reached from the jump squat's countdown. The carrier leaves the ground before the state changes,
// without the ground test that the carry fall makes, since the squat is a ground state.
void ftCo_8009BB64(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009BB64;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 16);
  call_from<self, cs::at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, cs::carry_base(cpu, fp) + cs::kJump, 0);
  cs::set_anim_rate<self>(cpu, gobj, 0.0);
  // The float argument of ftCo_800CB110 travels in f1. It is loaded right before the call because
  // the rate helper above works with a float as well and may leave another value there.
  set_fpr(cpu.regs, 1, 1.0);
  call_from<self, at::ftCo_800CB110>(cpu, {gobj, 1});
  // The carried fighter is brought along last, once the carrier's own state and take-off are
  // settled.
  cs::carried_follows<self>(cpu, fp, cs::kShoulderedWait);
}

// Only the jump check reports a result in r3. The jump's Anim is empty, so its still animation
// never ends the state; the forwarded throw check and the carry fall's collision step provide the
// ways out. Physics comes from the ordinary jump's inner step.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009BB1C, ftCo_8009BB1C, rt::return_kind::r3},
    {at::ftCo_8009BB64, ftCo_8009BB64, rt::return_kind::none},
    {at::ftCo_CargoJump_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CargoJump_IASA, sc::forward<at::ftCo_CargoJump_IASA, cs::at::ftCo_8009BF3C>, rt::return_kind::none},
    {at::ftCo_CargoJump_Phys, sc::forward<at::ftCo_CargoJump_Phys, at::ftCo_Jump_Phys_Inner>, rt::return_kind::none},
    {at::ftCo_CargoJump_Coll, sc::forward<at::ftCo_CargoJump_Coll, cs::at::ftCo_CargoFall_Coll>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoJump
