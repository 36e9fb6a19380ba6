// The squeeze's wait states of a fighter held by the grappling kind, on the
// ground and in the air: the follow of the capturer's joint, and each frame
// the mash step with the wriggle or the break-out.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/capture_entry.h"
#include "game/shared/captive_escape.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureWaitDrazen {
namespace {

namespace at {
// These addresses serve twice: as the keys of kPorts and as the Self argument handed to the shared
// helpers, so a changed value has to suit both uses.
constexpr u32 ftCo_800BCC20 = 0x800BCC20;
constexpr u32 ftCo_CaptureWaitDrazen_Anim = 0x800BCC7C;
constexpr u32 ftCo_CaptureWaitDrazen_IASA = 0x800BCCF4;
constexpr u32 ftCo_CaptureWaitDrazen_Phys = 0x800BCCF8;
constexpr u32 ftCo_CaptureWaitDrazen_Coll = 0x800BCCFC;
constexpr u32 ftCo_800BCD00 = 0x800BCD00;
constexpr u32 ftCo_CaptureWaitDrazenAir_Anim = 0x800BCD5C;
constexpr u32 ftCo_CaptureWaitDrazenAir_IASA = 0x800BCDD4;
constexpr u32 ftCo_CaptureWaitDrazenAir_Phys = 0x800BCDD8;
constexpr u32 ftCo_CaptureWaitDrazenAir_Coll = 0x800BCDDC;
}  // namespace at

namespace ce = capture_entry;

// The ground and the air entry share this body and differ only in Self and State: 280 comes from
// ftCo_800BCC20, 285 from ftCo_800BCD00. The fighter's object is taken from r3 on entry, before
// any helper can reuse the register.
template <u32 Self, u32 State>
void enter_squeeze_wait(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  ce::enter_captive_state<Self, false>(cpu, gobj, gobj_user_data(cpu, gobj), State, 0, 0, ce::at::ftCo_800DB464);
}

// One body for the ground and the air wait. The object is read from r3 only after the locals are
// zeroed, so nothing put ahead of that read may overwrite r3.
template <u32 Self>
void squeeze_wait_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  state_callbacks::zero_locals(cpu, 8);
  captive_escape::mash_then_wriggle_or_escape<Self>(cpu, cpu.regs.gpr[3]);
}

// The Anim callbacks carry the per-frame work of both waits; IASA, Phys and Coll are registered as
// empty ports, so the states have no input, movement or collision step of their own.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BCC20, enter_squeeze_wait<at::ftCo_800BCC20, 280>, rt::return_kind::none},
    {at::ftCo_CaptureWaitDrazen_Anim, squeeze_wait_anim<at::ftCo_CaptureWaitDrazen_Anim>, rt::return_kind::none},
    {at::ftCo_CaptureWaitDrazen_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitDrazen_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitDrazen_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800BCD00, enter_squeeze_wait<at::ftCo_800BCD00, 285>, rt::return_kind::none},
    {at::ftCo_CaptureWaitDrazenAir_Anim, squeeze_wait_anim<at::ftCo_CaptureWaitDrazenAir_Anim>,
     rt::return_kind::none},
    {at::ftCo_CaptureWaitDrazenAir_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitDrazenAir_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitDrazenAir_Coll, rt::empty_port, rt::return_kind::none},
};
// An entry added out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureWaitDrazen
