// Entries of common states 10 and 11, which give the bat, blaster and pill
// kinds their item without dropping the held ones first, and the test the
// items' own states make of whether their owner is still in one of them.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_item_entries.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ft_0BF0 {
namespace {

namespace at {
constexpr u32 ftCo_800BF034 = 0x800BF034;
constexpr u32 ftCo_800BF108 = 0x800BF108;
constexpr u32 ftCo_800BF228 = 0x800BF228;
}  // namespace at

namespace f = fighter;
namespace ki = kind_item_entries;

constexpr u32 kStateA = 10;
constexpr u32 kStateB = 11;
constexpr u32 kAttachedPill = 2;

void ftCo_800BF034(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BF034;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  enter_state_setting_flags<self>(cpu, gobj, kStateA);
  const u32 kind = ki::fighter_kind(cpu, fp);
  if (kind == ki::kBatKind)
    ki::give_bat<self, 0>(cpu, gobj, fp);
  else if (kind == ki::kBlasterKind)
    ki::give_blaster<self, 1>(cpu, gobj, fp);
}

void ftCo_800BF108(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BF108;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  // A local the guest clears and never reads again.
  rt::guest_memset(cpu, sp + 8, 0, 8);
  rt::write8(cpu, sp + 8, 0);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  enter_state_setting_flags<self>(cpu, gobj, kStateB);
  const u32 kind = ki::fighter_kind(cpu, fp);
  if (kind == ki::kPillKind) {
    const u32 joint = ki::held_item_joint<self, 0>(cpu, fp);
    rt::write32(cpu, fp + f::held_item, ki::spawn_pill<self>(cpu, gobj, fp, kAttachedPill, joint));
  } else if (kind == ki::kBatKind) {
    ki::give_bat<self, 1>(cpu, gobj, fp);
  } else if (kind == ki::kBlasterKind) {
    ki::give_blaster<self, 2>(cpu, gobj, fp);
  }
}

void ftCo_800BF228(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  if (gobj == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fp == 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  r.gpr[3] = state == kStateA || state == kStateB ? 1 : 0;
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800BF034, ftCo_800BF034, rt::return_kind::none},
    {at::ftCo_800BF108, ftCo_800BF108, rt::return_kind::none},
    {at::ftCo_800BF228, ftCo_800BF228, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0BF0
