// The squeezed states of a fighter caught by the grappling kind's side
// special, on the ground and in the air: entered with the follow of the
// capturer's joint; each frame the mash step, the wriggle or the break-out,
// and the squeeze's wait state once the animation has run out.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/capture_entry.h"
#include "game/shared/captive_escape.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureDamageDrazen {
namespace {

namespace at {
constexpr u32 ftCo_800BC9C8 = 0x800BC9C8;
constexpr u32 ftCo_CaptureDamageDrazen_Anim = 0x800BCA54;
constexpr u32 ftCo_CaptureDamageDrazen_IASA = 0x800BCAE8;
constexpr u32 ftCo_CaptureDamageDrazen_Phys = 0x800BCAEC;
constexpr u32 ftCo_CaptureDamageDrazen_Coll = 0x800BCAF0;
constexpr u32 ftCo_800BCAF4 = 0x800BCAF4;
constexpr u32 ftCo_CaptureDamageDrazenAir_Anim = 0x800BCB80;
constexpr u32 ftCo_CaptureDamageDrazenAir_IASA = 0x800BCC14;
constexpr u32 ftCo_CaptureDamageDrazenAir_Phys = 0x800BCC18;
constexpr u32 ftCo_CaptureDamageDrazenAir_Coll = 0x800BCC1C;

// Entries of the wait states, the first for the ground and the second for the air; they are used
// below as template arguments of squeezed_anim.
constexpr u32 ftCo_800BCC20 = 0x800BCC20;
constexpr u32 ftCo_800BCD00 = 0x800BCD00;
}  // namespace at

namespace ce = capture_entry;
namespace sc = state_callbacks;

// One body for both entries; State is 279 for the ground port and 284 for the air port. The
// capturer comes from the captive's own record, so that link must be set before either port is
// called, as capture_drazen_enter does. The last argument is the follow, ftCo_800DB464, a port of
// the CapturePulled unit that places the captive at its grip joint.
template <u32 Self, u32 State>
void enter_squeezed(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  ce::enter_captive_state<Self, true>(cpu, gobj, fp, State, ce::captive_state_flags(cpu, fp),
                                      ce::capturer_of(cpu, fp), ce::at::ftCo_800DB464);
}

template <u32 Self, u32 Wait>
void squeezed_anim(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  sc::zero_locals(cpu, 8);
  // On the frame where the animation ends, the wait state is entered and the function returns at
  // once, so the mash and escape step does not run in the state just left.
  if (sc::animation_ended<Self>(cpu, gobj)) {
    call_from<Self, Wait>(cpu, {gobj});
    return;
  }
  captive_escape::mash_then_wriggle_or_escape<Self>(cpu, gobj);
}

// Ground and air differ in two values: states 279 and 284, and the wait entries ftCo_800BCC20 and
// ftCo_800BCD00. The IASA, Phys and Coll ports do nothing, because the captive's place comes from
// following the capturer and not from its own movement.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BC9C8, enter_squeezed<at::ftCo_800BC9C8, 279>, rt::return_kind::none},
    {at::ftCo_CaptureDamageDrazen_Anim, squeezed_anim<at::ftCo_CaptureDamageDrazen_Anim, at::ftCo_800BCC20>,
     rt::return_kind::none},
    {at::ftCo_CaptureDamageDrazen_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDamageDrazen_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDamageDrazen_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800BCAF4, enter_squeezed<at::ftCo_800BCAF4, 284>, rt::return_kind::none},
    {at::ftCo_CaptureDamageDrazenAir_Anim, squeezed_anim<at::ftCo_CaptureDamageDrazenAir_Anim, at::ftCo_800BCD00>,
     rt::return_kind::none},
    {at::ftCo_CaptureDamageDrazenAir_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDamageDrazenAir_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDamageDrazenAir_Coll, rt::empty_port, rt::return_kind::none},
};
// The ground ports come before the air ports only because of their addresses; this check fails if
// that order is broken.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureDamageDrazen
