// The down strong attack: the A press with a downward flick of the stick or
// a C-stick flick, the downward item throw in its place, and its entry.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackLw4 {
namespace {

namespace at {
// The addresses of this group key the entries of kPorts, whose order must follow them; those of
// the next group are only called.
constexpr u32 ftCo_AttackLw4_CheckInput = 0x8008CB44;
constexpr u32 doEnter = 0x8008CC5C;
constexpr u32 ftCo_AttackLw4_Anim = 0x8008CCBC;
constexpr u32 ftCo_AttackLw4_IASA = 0x8008CCF8;
constexpr u32 ftCo_AttackLw4_Phys = 0x8008CD28;
constexpr u32 ftCo_AttackLw4_Coll = 0x8008CD48;

constexpr u32 ftCo_80094E54 = 0x80094E54;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftCo_800DF3A8 = 0x800DF3A8;
constexpr u32 ftCo_800DF3DC = 0x800DF3DC;
constexpr u32 ftBk_AttackLw4_Enter = 0x8011659C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kA = 0x100;
constexpr u32 kDownStrong = 64;
constexpr u32 kThrowState = 111;
// ftCommonData
constexpr u32 max_stick_y = 0xD4;
// The limit behind this offset is a float, although the count compared with it is a byte.
constexpr u32 flick_window = 0xD8;

void ftCo_AttackLw4_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackLw4_CheckInput;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Three conditions in order: a new A press, the stick at or below its negative bound, and a
  // recent push. The push count must be strictly below the window, so with a window of 4 a count
  // of 3 passes and 4 does not.
  const bool stick = (rt::read32(cpu, fp + f::buttons_pressed) & kA) != 0 &&
                     fcmp_less_or_equal(r, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, max_stick_y)) &&
                     fcmp_greater(r, ft_common_f32(cpu, flick_window), f64(rt::read8(cpu, fp + f::lstick_y_push_frames)));
  // ftCo_800DF3A8 is a second way in and is asked only after the stick way failed. It needs no A
  // press here.
  if (!stick && call_from<self, at::ftCo_800DF3A8>(cpu, {fp}) == 0) {
    r.gpr[3] = 0;
    return;
  }
  // With an item held, a yes from either call turns the attack into a throw. The second is skipped
  // when the first says yes, and both are skipped with empty hands.
  if (rt::read32(cpu, fp + f::held_item) != 0 &&
      (call_from<self, at::ftCo_80094E54>(cpu, {fp}) != 0 || call_from<self, at::ftCo_800DF3DC>(cpu, {fp}) != 0)) {
    call_from<self, at::ftCo_800957F4>(cpu, {gobj, kThrowState});
  } else if (rt::read32(cpu, fp + f::kind) == 8) {
    // Kind 8 leaves the common path here, so its entry must set up the whole attack: doEnter does
    // not run for it.
    call_from<self, at::ftBk_AttackLw4_Enter>(cpu, {gobj});
  } else {
    call_from<self, at::doEnter>(cpu, {gobj});
  }
  // One result for the throw and both entries; 0 is returned only when neither input was found.
  r.gpr[3] = 1;
}

// The check returns its answer in r3, and doEnter enters state 64 through the shared template.
constexpr game::Port kPorts[] = {
    {at::ftCo_AttackLw4_CheckInput, ftCo_AttackLw4_CheckInput, rt::return_kind::r3},
    {at::doEnter, sc::enter_attack<at::doEnter, kDownStrong, 32>, rt::return_kind::none},
    {at::ftCo_AttackLw4_Anim, sc::on_animation_end<at::ftCo_AttackLw4_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_AttackLw4_IASA, sc::when_interruptible<at::ftCo_AttackLw4_IASA>, rt::return_kind::none},
    {at::ftCo_AttackLw4_Phys, sc::forward<at::ftCo_AttackLw4_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_AttackLw4_Coll, sc::forward<at::ftCo_AttackLw4_Coll, c::ft_80084104>, rt::return_kind::none},
};
// An entry added out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackLw4
