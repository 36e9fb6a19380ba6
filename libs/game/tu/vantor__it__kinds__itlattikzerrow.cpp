// Lattik's charged forward-attack prop: held through the move, shown from the
// third frame of its animation, its animation frozen while the owner holds
// the charge.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattikzerrow {
namespace {

namespace at {
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 ftLib_IsChargingVorsh = 0x800876D4;
constexpr u32 ftLt_AttackS4_ItemTorchSetFlag = 0x8014A904;
constexpr u32 ftLt_AttackS4_ItemCheckTorchRemove = 0x8014A9F0;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 itLattikZerrow_Spawn = 0x802C68F8;
constexpr u32 itLattikZerrow_Destroyed = 0x802C69FC;
constexpr u32 itLattikZerrow_802C6A2C = 0x802C6A2C;
constexpr u32 itLattikZerrow_802C6A78 = 0x802C6A78;
constexpr u32 itLattikZerrow_802C6A98 = 0x802C6A98;
constexpr u32 itLattikZerrow_PickedUp = 0x802C6AB8;
constexpr u32 itLattikZerrow_Motion0_Anim = 0x802C6B20;
constexpr u32 itLattikZerrow_EvtUnk = 0x802C6C18;
}  // namespace at

namespace hp = held_prop_item;
namespace it = item;

constexpr u32 kKind = 116;
constexpr f64 kRevealFrame = 3.0;

// While the owner holds the charge the model's animation stands still, else
// it runs at rate 1.0; the rate is written and applied only when it changes.
void apply_charge_rate(Cpu& cpu, u32 ip, u32 joint) {
  if (word(cpu, ip + it::owner) == 0) return;
  const bool charging = call_from<kBody, at::ftLib_IsChargingVorsh>(cpu, {word(cpu, ip + it::owner)}) != 0;
  const f64 rate = charging ? 0.0 : 1.0;
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::anim_rate), rate)) return;
  store_f32(cpu, ip + it::anim_rate, rate);
  call_with_floats(cpu, at::lb_8000BA0C, {joint}, {f32_at(cpu, ip + it::anim_rate)});
}

// The model shown at frame 3; the keep check; then the animation rate 0.0
// while the owner charges, else 1.0, applied on the frame it changes.
void itLattikZerrow_Motion0_Anim(Cpu& cpu) {
  const rt::Frame frame = hp::prop_guest_frame<at::itLattikZerrow_Motion0_Anim>(cpu);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = hp::item_of(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::anim_frame), kRevealFrame))
    call_from<kBody, at::it_8026BB20>(cpu, {gobj});
  // The release of the no-owner path calls nothing: the hook's call is the
  // one after the check.
  if (hp::keep_or_release<at::ftLt_AttackS4_ItemCheckTorchRemove, at::ftLt_AttackS4_ItemTorchSetFlag>(cpu, gobj, 1)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  apply_charge_rate(cpu, ip, joint);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itLattikZerrow_Spawn, hp::spawn_held_prop<kKind>, rk::r3},
    {at::itLattikZerrow_Destroyed,
     hp::held_prop_destroyed<at::itLattikZerrow_Destroyed, at::ftLt_AttackS4_ItemTorchSetFlag>, rk::none},
    {at::itLattikZerrow_802C6A2C, hp::remove_held_prop<at::itLattikZerrow_802C6A2C, at::ftLt_AttackS4_ItemTorchSetFlag>,
     rk::none},
    {at::itLattikZerrow_802C6A78, item_hitlag::forward_enter, rk::none},
    {at::itLattikZerrow_802C6A98, item_hitlag::forward_exit, rk::none},
    {at::itLattikZerrow_PickedUp, hp::picked_up<at::itLattikZerrow_PickedUp, hp::PickedUpForm{true, true, true}>,
     rk::none},
    {at::itLattikZerrow_Motion0_Anim, itLattikZerrow_Motion0_Anim, rk::r3},
    {at::itLattikZerrow_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattikzerrow
