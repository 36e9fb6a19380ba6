// The hammer jump: the jump input that starts the hammer knee bend, and the
// full jump that follows it, without action checks.
#include "game/port.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hammer_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerJump {
namespace {

namespace at {
constexpr u32 ftCo_800C5A50 = 0x800C5A50;
constexpr u32 ftCo_800C5A98 = 0x800C5A98;
constexpr u32 ftCo_HammerJump_Anim = 0x800C5B24;
constexpr u32 ftCo_HammerJump_IASA = 0x800C5B44;
constexpr u32 ftCo_HammerJump_Phys = 0x800C5B48;
constexpr u32 ftCo_HammerJump_Coll = 0x800C5B68;

constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCo_800C4F64 = 0x800C4F64;
// The knee bend's entry. Its countdown leads back to ftCo_800C5A98 in this unit, so a jump leaves
// here at the input and returns for the take-off.
constexpr u32 ftCo_800C5B88 = 0x800C5B88;
constexpr u32 ftCo_HammerFall_Coll = 0x800C5F60;
constexpr u32 ftCo_Jump_GetInput = 0x800CAE80;
constexpr u32 ftCo_800CB110 = 0x800CB110;
constexpr u32 ftCo_Jump_Phys_Inner = 0x800CB438;
}  // namespace at

namespace hs = hammer_states;
namespace sc = state_callbacks;

constexpr u32 kHammerJumpState = 312;

// Turns a jump input into a knee bend and reports in r3 whether it did. The hammer turn's IASA
// port forwards here too, so a change also affects jumping out of a turn.
void ftCo_800C5A50(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C5A50;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 kind = call_from<self, at::ftCo_Jump_GetInput>(cpu, {gobj});
  // Zero means no jump input; any other kind is passed on unchanged and stored by the knee bend.
  if (kind == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800C5B88>(cpu, {gobj, kind});
  // Set after the call, because the knee bend's entry is registered without a result and r3 can't
  // be relied on.
  cpu.regs.gpr[3] = 1;
}

// Enters state 312 when the knee bend's countdown has run out. It takes only the gobj: the stored
// input kind is not read here.
void ftCo_800C5A98(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C5A98;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  hs::change_to<self>(cpu, gobj, kHammerJumpState, hs::carry_over<self>(cpu, fp));
  // f1 is a volatile register, so it has to be loaded after change_to and its calls, directly
  // before the routine that takes it.
  set_fpr(cpu.regs, 1, 1.0);
  call_from<self, at::ftCo_800CB110>(cpu, {gobj, 0});
  // Comes last, as in the other hammer entries, once the new state is in place.
  hs::finish_entry<self>(cpu, fp);
}

// The IASA port is empty, so no input is handled there during the jump. Coll goes through the
// hammer fall's port, so both airborne states share one route to the hammer landing.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C5A50, ftCo_800C5A50, rt::return_kind::r3},
    {at::ftCo_800C5A98, ftCo_800C5A98, rt::return_kind::none},
    {at::ftCo_HammerJump_Anim, sc::forward<at::ftCo_HammerJump_Anim, at::ftCo_800C4F64>, rt::return_kind::none},
    {at::ftCo_HammerJump_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_HammerJump_Phys, sc::forward<at::ftCo_HammerJump_Phys, at::ftCo_Jump_Phys_Inner>, rt::return_kind::none},
    {at::ftCo_HammerJump_Coll, sc::forward<at::ftCo_HammerJump_Coll, at::ftCo_HammerFall_Coll>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerJump
