// Gubran walking with a heavy item: the walk check of the carry idle state,
// the entry into the common walk code with the kind's six walk parameters,
// and the walk states' callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavywalk {
namespace {

namespace at {
// The first six addresses are the keys of the rows in kPorts; the block below them holds code that
// is only called, forwarded to or chained to from here.
constexpr u32 ftGu_MS_341_800DFA98 = 0x800DFA98;
constexpr u32 ftGu_MS_341_800DFAE4 = 0x800DFAE4;
constexpr u32 ftGu_HeavyWalk_Anim = 0x800DFB34;
constexpr u32 ftGu_HeavyWalk_IASA = 0x800DFB54;
constexpr u32 ftGu_HeavyWalk_Phys = 0x800DFBB8;
constexpr u32 ftGu_HeavyWalk_Coll = 0x800DFBD8;

constexpr u32 ftCo_80094EA4 = 0x80094EA4;
constexpr u32 ftGu_MS_341_800DF938 = 0x800DF938;
constexpr u32 ftGu_HeavyWait0_Coll = 0x800DFA70;
constexpr u32 ftWalkCommon_800DFC70 = 0x800DFC70;
constexpr u32 ftWalkCommon_800DFCA4 = 0x800DFCA4;
constexpr u32 ftWalkCommon_800DFDDC = 0x800DFDDC;
constexpr u32 ftWalkCommon_800DFEC8 = 0x800DFEC8;
constexpr u32 ftWalkCommon_800E0060 = 0x800E0060;
constexpr u32 ftGu_MS_347_800E0378 = 0x800E0378;
}  // namespace at

namespace gu = ft_gubran;
namespace sc = state_callbacks;

constexpr u32 kWalkParameters = 6;

// r3 = 1 when the stick asked for walking and the walk began at frame 0.0.
void ftGu_MS_341_800DFA98(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_MS_341_800DFA98;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Zero means no walk: the state is left alone and r3 becomes 0. The port is registered as
  // returning r3, so both paths have to write it.
  if (call_from<self, at::ftWalkCommon_800DFC70>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The start frame travels in f1, which the be::r3_f1 wrapper hands to ftGu_MS_341_800DFAE4 as
  // start, so it is set right before the call.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::ftGu_MS_341_800DFAE4>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// f1 = the walk's start frame.
void ftGu_MS_341_800DFAE4(Cpu& cpu, u32 gobj, f64 start) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 attrs = rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::kind_param_block);
  // The state id is not fixed here: the kind's attributes give the first carry state, and
  // kCarryWalk is the walk's offset from it.
  const u32 state = rt::read32(cpu, attrs + gu::sa::carry_base_state) + gu::kCarryWalk;
  set_fpr(cpu.regs, 1, ppc::frsp(start));
  // Consecutive floats fill f2 to f7: i = 0 reads carry_walk + 0 into f2, i = 5 reads carry_walk +
  // 20 into f7. A seventh parameter would land in f8, which the next line overwrites with 1.0.
  for (u32 i = 0; i < kWalkParameters; ++i) set_fpr(cpu.regs, 2 + i, f32_at(cpu, attrs + gu::sa::carry_walk + 4 * i));
  set_fpr(cpu.regs, 8, 1.0);
  call_from<at::ftGu_MS_341_800DFAE4, at::ftWalkCommon_800DFCA4>(cpu, {gobj, state, 0});
}

void ftGu_HeavyWalk_IASA(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_HeavyWalk_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (sc::first_of<self, at::ftCo_80094EA4, at::ftGu_MS_347_800E0378, at::ftGu_MS_341_800DF938>(cpu, gobj)) return;
  // The second argument is the guest address of the walk entry, not a host pointer, so that
  // address must stay registered in kPorts and keep taking gobj in r3 and the frame in f1.
  call_from<self, at::ftWalkCommon_800DFEC8>(cpu, {gobj, at::ftGu_MS_341_800DFAE4});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftGu_MS_341_800DFA98, be::r3<ftGu_MS_341_800DFA98>, rk::r3},
    {at::ftGu_MS_341_800DFAE4, be::r3_f1<ftGu_MS_341_800DFAE4>, rk::none},
    {at::ftGu_HeavyWalk_Anim, sc::forward<kBody, at::ftWalkCommon_800DFDDC>, rk::none},
    {at::ftGu_HeavyWalk_IASA, be::r3<ftGu_HeavyWalk_IASA>, rk::none},
    {at::ftGu_HeavyWalk_Phys, sc::forward<kBody, at::ftWalkCommon_800E0060>, rk::none},
    {at::ftGu_HeavyWalk_Coll, sc::forward<kBody, at::ftGu_HeavyWait0_Coll>, rk::none},
};
// Compilation fails if a row is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranheavywalk
