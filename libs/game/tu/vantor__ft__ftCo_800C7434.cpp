// The standing wait for fighter kind 31 in place of the respawn wait, the self
// velocity from the root joint, and the hand-over of a fighter hit by a
// capturing item to the capture state with its two release callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_state_entry.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_ftCo_800C7434 {
namespace {

namespace at {
constexpr u32 ftCo_800C7434 = 0x800C7434;
constexpr u32 ftCo_800C74AC = 0x800C74AC;
constexpr u32 fn_800C74CC = 0x800C74CC;
constexpr u32 ftCo_800C74F4 = 0x800C74F4;
constexpr u32 fn_800C7568 = 0x800C7568;
constexpr u32 ft_8008521C = 0x8008521C;
constexpr u32 ftCo_800C7590 = 0x800C7590;
constexpr u32 it_802EADD8 = 0x802EADD8;
constexpr u32 it_802EAF28 = 0x802EAF28;
}  // namespace at

namespace f = fighter;

constexpr u32 capturing_item = 0x2340;  // ptr GObj, while captured
constexpr u32 kCapturableHit = 16;
constexpr u32 kCapturedState = 333;
constexpr u32 item_captures = 0xE0C;  // of the item's record, as it_802EAF28 reads it

// Tells the capturing item that the fighter is released.
template <u32 Self>
void release_capture(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + capturing_item);
  call_from<Self, at::it_802EADD8>(cpu, {item});
}

void ftCo_800C74F4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C74F4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cpu.regs.gpr[3] = 0;
  if (rt::read32(cpu, fp + f::hit_attribute) != kCapturableHit || rt::read32(cpu, fp + f::timer_2108) != 0 ||
      rt::read32(cpu, fp + f::motion_state_id) == kCapturedState)
    return;
  if (call_from<self, at::it_802EAF28>(cpu, {rt::read32(cpu, fp + f::x1868_gobj)}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800C7590>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C7434, enter_state_for_kinds<at::ftCo_800C7434, 14, 31>, rt::return_kind::none},
    {at::ftCo_800C74AC, state_callbacks::forward<at::ftCo_800C74AC, at::ft_8008521C>, rt::return_kind::none},
    {at::fn_800C74CC, release_capture<at::fn_800C74CC>, rt::return_kind::none},
    {at::ftCo_800C74F4, ftCo_800C74F4, rt::return_kind::r3},
    {at::fn_800C7568, release_capture<at::fn_800C7568>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftCo_800C7434
