// The carry walk: the common walk with the carrying kind's walk parameters,
// the load walking along in the matching carried state, and the carry's
// interrupts (throw, jump, platform drop, stop).
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/carry_states.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoWalk {
namespace {

namespace at {
constexpr u32 ftCo_8009B67C = 0x8009B67C;
constexpr u32 ftCo_8009B6C8 = 0x8009B6C8;
constexpr u32 ftCo_CargoWalk_Anim = 0x8009B744;
constexpr u32 ftCo_CargoWalk_IASA = 0x8009B764;
constexpr u32 ftCo_CargoWalk_Phys = 0x8009B7D8;
constexpr u32 ftCo_CargoWalk_Coll = 0x8009B7F8;

// The common walk's routines, reached by guest address; the carry supplies its own parameters and
// state ids to them.
constexpr u32 ftWalkCommon_GetWalkType = 0x800DFBF8;
constexpr u32 ftWalkCommon_800DFC70 = 0x800DFC70;
constexpr u32 ftWalkCommon_800DFCA4 = 0x800DFCA4;
constexpr u32 ftWalkCommon_800DFDDC = 0x800DFDDC;
constexpr u32 ftWalkCommon_800DFEC8 = 0x800DFEC8;
constexpr u32 ftWalkCommon_800E0060 = 0x800E0060;
}  // namespace at

namespace cs = carry_states;
namespace sc = state_callbacks;

// Six consecutive floats from +0x08 to +0x1C; the turn's flip delay follows at +0x20.
constexpr u32 walk_parameters = 0x08;  // 6 x f32 of the carry attributes
constexpr u32 kWalkParameterCount = 6;

// Answers in r3 for the interrupt chains: 0 when the common walk's check declines, 1 once the walk
// has been entered. The 1 is written after the entry call, since that call is free to overwrite
// r3.
void ftCo_8009B67C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009B67C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ftWalkCommon_800DFC70>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The entry takes its start value in f1, so a walk begun from this check starts at 0.0.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::ftCo_8009B6C8>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// Expects the object in r3 and the start value in f1. Both are copied out before anything else is
// called, because f1 is an argument register that later calls may reuse.
void ftCo_8009B6C8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009B6C8;
  const u32 gobj = cpu.regs.gpr[3];
  const f64 start = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 20);
  const u32 attributes = cs::carry_attributes(cpu, fp);
  // The carry's base state id is the attributes' second word, just ahead of the walk parameters.
  const u32 base = rt::read32(cpu, attributes + 4);
  set_fpr(cpu.regs, 1, ppc::frsp(start));
  // Parameter i goes to register f(2 + i): +0x08 lands in f2 and +0x1C in f7, which leaves f1 for
  // the start value and f8 for the constant 1.0.
  for (u32 i = 0; i < kWalkParameterCount; ++i)
    set_fpr(cpu.regs, 2 + i, f32_at(cpu, attributes + walk_parameters + 4 * i));
  set_fpr(cpu.regs, 8, 1.0);
  call_from<self, at::ftWalkCommon_800DFCA4>(cpu, {gobj, base + cs::kWalk, 0});
  // Asked only after the carrier has entered its walk, so that the load is matched to the walk now
  // running.
  const u32 walk_type = call_from<self, at::ftWalkCommon_GetWalkType>(cpu, {gobj});
  // The load's walk states are numbered upward from its wait: with the wait at 266, walk type 1
  // gives 267.
  cs::carried_follows<self>(cpu, fp, cs::kShoulderedWait + walk_type);
}

// The checks run in the order listed and the first to succeed ends the callback, so the common
// walk's step never acts on a fighter that has just left the walk.
void ftCo_CargoWalk_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CargoWalk_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (sc::first_of<self, cs::at::ftCo_8009BF3C, cs::at::ftCo_8009BB1C, cs::at::ftCo_8009C4F8, cs::at::ftCo_8009B4D0>(
          cpu, gobj))
    return;
  // The entry is handed over as a guest address, not a host pointer, so ftCo_8009B6C8 must stay
  // registered below and keep its r3 and f1 arguments.
  call_from<self, at::ftWalkCommon_800DFEC8>(cpu, {gobj, at::ftCo_8009B6C8});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8009B67C, ftCo_8009B67C, rt::return_kind::r3},
    {at::ftCo_8009B6C8, ftCo_8009B6C8, rt::return_kind::none},
    {at::ftCo_CargoWalk_Anim, sc::forward<at::ftCo_CargoWalk_Anim, at::ftWalkCommon_800DFDDC>, rt::return_kind::none},
    {at::ftCo_CargoWalk_IASA, ftCo_CargoWalk_IASA, rt::return_kind::none},
    {at::ftCo_CargoWalk_Phys, sc::forward<at::ftCo_CargoWalk_Phys, at::ftWalkCommon_800E0060>, rt::return_kind::none},
    {at::ftCo_CargoWalk_Coll, sc::forward<at::ftCo_CargoWalk_Coll, cs::at::ftCo_CargoWait_Coll>,
     rt::return_kind::none},
};
// Ports must be listed by rising address; one added out of order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoWalk
