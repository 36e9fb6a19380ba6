// The upward charged attack: its input checks (with and without the flick
// window, or the C-stick), the upward item throw in its place, its entry.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackHi4 {
namespace {

namespace at {
// These two checks share one template, check_input, and differ only in their address, frame size
// and use of the flick window.
constexpr u32 ftCo_AttackHi4_CheckInput = 0x8008C830;
constexpr u32 ftCo_AttackHi4_CheckInputNoD0 = 0x8008C948;
constexpr u32 doEnter = 0x8008CA38;
constexpr u32 ftCo_AttackHi4_Anim = 0x8008CA98;
constexpr u32 ftCo_AttackHi4_IASA = 0x8008CAD4;
constexpr u32 ftCo_AttackHi4_Phys = 0x8008CB04;
constexpr u32 ftCo_AttackHi4_Coll = 0x8008CB24;

constexpr u32 ftCo_80094E54 = 0x80094E54;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftCo_800DF2D8 = 0x800DF2D8;
constexpr u32 ftCo_800DF30C = 0x800DF30C;
constexpr u32 ftBk_AttackHi4_Enter = 0x80115BB0;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kA = 0x100;
constexpr u32 kUpStrong = 63;
constexpr u32 kThrowUp = 110;
// ftCommonData
constexpr u32 min_stick_y = 0xCC;
// Read only when Window is true; the NoD0 check never looks at this offset.
constexpr u32 flick_window = 0xD0;

// Self must be the address under which the instance is registered, since each call_from in the
// body uses it as the caller. Window is settled at compile time, so the NoD0 instance contains no
// flick test at all.
template <u32 Self, u32 Frame, bool Window>
void check_input(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The A press is tested first, and the stick is compared only when it is there. The stick bound
  // is inclusive.
  bool stick = (rt::read32(cpu, fp + f::buttons_pressed) & kA) != 0 &&
               fcmp_greater_or_equal(r, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, min_stick_y));
  // The frame count is a byte widened to f64, because the limit is stored as a float. The limit
  // must be strictly greater: with a limit of 4, a count of 3 passes and a count of 4 fails.
  if constexpr (Window)
    stick = stick &&
            fcmp_greater(r, ft_common_f32(cpu, flick_window), f64(rt::read8(cpu, fp + f::lstick_y_push_frames)));
  // The second input is asked only when the stick route failed, and it needs neither the A press
  // nor the stick bound. Either route alone is enough to go on.
  if (!stick && call_from<Self, at::ftCo_800DF2D8>(cpu, {fp}) == 0) {
    r.gpr[3] = 0;
    return;
  }
  // A held item is thrown if either question says yes, and the second is asked only after the
  // first says no. If both say no, the attack starts with the item still held. Kind 8 then goes to
  // its own entry and every other kind to doEnter.
  if (rt::read32(cpu, fp + f::held_item) != 0 &&
      (call_from<Self, at::ftCo_80094E54>(cpu, {fp}) != 0 || call_from<Self, at::ftCo_800DF30C>(cpu, {fp}) != 0))
    call_from<Self, at::ftCo_800957F4>(cpu, {gobj, kThrowUp});
  else if (rt::read32(cpu, fp + f::kind) == 8)
    call_from<Self, at::ftBk_AttackHi4_Enter>(cpu, {gobj});
  else
    call_from<Self, at::doEnter>(cpu, {gobj});
  // Reached after the throw and after both attack entries, so the caller sees 1 for each of them.
  r.gpr[3] = 1;
}

// The frame sizes, 32 with the window and 24 without, belong to the two guest functions separately
// and are not interchangeable.
constexpr game::Port kPorts[] = {
    {at::ftCo_AttackHi4_CheckInput, check_input<at::ftCo_AttackHi4_CheckInput, 32, true>, rt::return_kind::r3},
    {at::ftCo_AttackHi4_CheckInputNoD0, check_input<at::ftCo_AttackHi4_CheckInputNoD0, 24, false>,
     rt::return_kind::r3},
    {at::doEnter, sc::enter_attack<at::doEnter, kUpStrong, 32>, rt::return_kind::none},
    {at::ftCo_AttackHi4_Anim, sc::on_animation_end<at::ftCo_AttackHi4_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_AttackHi4_IASA, sc::when_interruptible<at::ftCo_AttackHi4_IASA>, rt::return_kind::none},
    {at::ftCo_AttackHi4_Phys, sc::forward<at::ftCo_AttackHi4_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_AttackHi4_Coll, sc::forward<at::ftCo_AttackHi4_Coll, c::ft_80084104>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackHi4
