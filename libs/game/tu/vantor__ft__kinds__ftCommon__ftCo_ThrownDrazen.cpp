// The thrown states of a fighter squeezed by the grappling kind's side
// special: entered from frame 0 or, when the thrower lands or leaves the
// ground, at the current frame; the fighter follows the thrower's joint and
// the thrower's own code releases it, so the states' callbacks do nothing.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/capture_entry.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ThrownDrazen {
namespace {

namespace at {
// Two entry functions are followed by four callbacks for each of four states. The callbacks lie
// four bytes apart, the size of one PowerPC instruction, so each is a bare return and is ported as
// an empty function.
constexpr u32 ftCo_800BCDE0 = 0x800BCDE0;
constexpr u32 ftCo_800BCE64 = 0x800BCE64;
constexpr u32 ftCo_ThrownDrazenF_Anim = 0x800BCED8;
constexpr u32 ftCo_ThrownDrazenF_IASA = 0x800BCEDC;
constexpr u32 ftCo_ThrownDrazenF_Phys = 0x800BCEE0;
constexpr u32 ftCo_ThrownDrazenF_Coll = 0x800BCEE4;
constexpr u32 ftCo_ThrownDrazenB_Anim = 0x800BCEE8;
constexpr u32 ftCo_ThrownDrazenB_IASA = 0x800BCEEC;
constexpr u32 ftCo_ThrownDrazenB_Phys = 0x800BCEF0;
constexpr u32 ftCo_ThrownDrazenB_Coll = 0x800BCEF4;
constexpr u32 ftCo_ThrownDrazenAirF_Anim = 0x800BCEF8;
constexpr u32 ftCo_ThrownDrazenAirF_IASA = 0x800BCEFC;
constexpr u32 ftCo_ThrownDrazenAirF_Phys = 0x800BCF00;
constexpr u32 ftCo_ThrownDrazenAirF_Coll = 0x800BCF04;
constexpr u32 ftCo_ThrownDrazenAirB_Anim = 0x800BCF08;
constexpr u32 ftCo_ThrownDrazenAirB_IASA = 0x800BCF0C;
constexpr u32 ftCo_ThrownDrazenAirB_Phys = 0x800BCF10;
constexpr u32 ftCo_ThrownDrazenAirB_Coll = 0x800BCF14;

// Installed as a callback by both entries. Its port, which places the fighter at the grip joint,
// is registered by the register_tu of the ftCo_Thrown namespace.
constexpr u32 ftCo_800DE508 = 0x800DE508;
}  // namespace at

namespace ce = capture_entry;

// Flags for the state change in ftCo_800BCE64, which carries on a running animation; ftCo_800BCDE0
// starts afresh and passes 0.
constexpr u32 kKeepAnimationFlags = 0x0C4C5080;

// Starts a squeeze for the fighter in gpr 3, in the state given in gpr 4. The facing is taken from
// the thrower before the state change. No frame is passed, unlike in ftCo_800BCE64.
void ftCo_800BCDE0(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  ce::face_as_thrower(cpu, fp);
  // Needs a valid capturer on the fighter, since capturer_of supplies the GObj that goes with the
  // state change.
  ce::enter_captive_state<at::ftCo_800BCDE0, true>(cpu, gobj, fp, state, 0, ce::capturer_of(cpu, fp),
                                                   at::ftCo_800DE508);
}

// Changes between the thrown states in the middle of a squeeze. It sets the facing again and
// installs the same grip callback as ftCo_800BCDE0, but hands over the frame already reached.
void ftCo_800BCE64(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  state_callbacks::zero_locals(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  ce::face_as_thrower(cpu, fp);
  // The frame is an argument, so it is read before the state change can touch it: a fighter at
  // frame 17.0 enters the new state with 17.0 and does not start over.
  ce::enter_captive_state<at::ftCo_800BCE64, false>(cpu, gobj, fp, state, kKeepAnimationFlags,
                                                    ce::capturer_of(cpu, fp), at::ftCo_800DE508,
                                                    f32_at(cpu, fp + fighter::anim_frame));
}

// Only the two entries do work. The per-state ports are still registered so that their addresses
// resolve when the game calls them, while the grip callback does the carrying.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BCDE0, ftCo_800BCDE0, rt::return_kind::none},
    {at::ftCo_800BCE64, ftCo_800BCE64, rt::return_kind::none},
    {at::ftCo_ThrownDrazenF_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenF_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenF_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenF_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenB_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenB_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenB_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenB_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenAirF_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenAirF_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenAirF_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenAirF_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenAirB_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenAirB_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenAirB_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownDrazenAirB_Coll, rt::empty_port, rt::return_kind::none},
};
// Entries must stay sorted by address; a misplaced one stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ThrownDrazen
