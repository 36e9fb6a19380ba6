// The sword, bat, parasol and fan swings: their entries and state
// callbacks, and the fan's hooks that run the fan item's own animation.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/swing_states.h"

namespace korv::game::tu::u_vantor_ft_ft_0CD3 {
namespace {

namespace at {
// Binds four swing families to the shared swing code and adds what the fan needs on top. Sword,
// bat and parasol start through enter_plain_swing and differ only in their state-change flags. The
// fan starts through ftCo_800CD5A8, which installs hooks of its own. From then on the script's
// requests in script_var0 and a countdown started by a hit tell ftCo_HarisenSwing_Anim which
// animation the fan item should play. Both words are reset at the start of each fan swing.
constexpr u32 ftCo_800CD350 = 0x800CD350;
constexpr u32 ftCo_SwordSwing_Anim = 0x800CD390;
constexpr u32 ftCo_SwordSwing_IASA = 0x800CD3B0;
constexpr u32 ftCo_SwordSwing_Phys = 0x800CD3D0;
constexpr u32 ftCo_SwordSwing_Coll = 0x800CD3F0;
constexpr u32 ftCo_800CD418 = 0x800CD418;
constexpr u32 ftCo_BatSwing_Anim = 0x800CD458;
constexpr u32 ftCo_BatSwing_IASA = 0x800CD478;
constexpr u32 ftCo_BatSwing_Phys = 0x800CD498;
constexpr u32 ftCo_BatSwing_Coll = 0x800CD4B8;
constexpr u32 ftCo_800CD4E0 = 0x800CD4E0;
constexpr u32 ftCo_ParasolSwing_Anim = 0x800CD520;
constexpr u32 ftCo_ParasolSwing_IASA = 0x800CD540;
constexpr u32 ftCo_ParasolSwing_Phys = 0x800CD560;
constexpr u32 ftCo_ParasolSwing_Coll = 0x800CD580;
constexpr u32 ftCo_800CD5A8 = 0x800CD5A8;
constexpr u32 ft_800CD604 = 0x800CD604;
constexpr u32 ft_800CD65C = 0x800CD65C;
constexpr u32 ftCo_HarisenSwing_Anim = 0x800CD6A0;
constexpr u32 ftCo_HarisenSwing_IASA = 0x800CD7C4;
constexpr u32 ftCo_HarisenSwing_Phys = 0x800CD7E4;
constexpr u32 ftCo_HarisenSwing_Coll = 0x800CD804;

constexpr u32 ftCommon_8007E7E4 = 0x8007E7E4;
constexpr u32 it_802927E8 = 0x802927E8;
constexpr u32 it_8029282C = 0x8029282C;
constexpr u32 it_80292998 = 0x80292998;
constexpr u32 it_802929C8 = 0x802929C8;
constexpr u32 it_802929F8 = 0x802929F8;
constexpr u32 it_80292A28 = 0x80292A28;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sw = swing_states;

// Offset in the fighter record. A value of 0.0 or below means no countdown is running.
constexpr u32 fan_countdown = 0x2348;  // f32, frames
// Requests of the fan swing's script in +0x2200.
constexpr u32 kFanSwing = 1;
// Makes ftCo_HarisenSwing_Anim call it_80292A28 on the held item, whatever the strength.
constexpr u32 kFanState6 = 2;
// State-change flags given to the parasol's start; the other swings pass 0.
constexpr u32 kParasolFlags = 0x400;

// Sword, bat and parasol: the common start, then the held-item hook as the
// interrupt callback.
template <u32 Self, u32 Flags>
void enter_plain_swing(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Read before the start call, which reuses these registers.
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4], swing_strength = cpu.regs.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  sw::start_swing<Self>(cpu, gobj, state, Flags, swing_strength);
  // The hook is stored as a guest address, not as a C++ pointer, like the other callbacks in the
  // record.
  rt::write32(cpu, fp + f::x21DC, sw::at::ft_800CD31C);
}

// Starts the fan swing with the same arguments as the plain ones: object, state and strength in
// gpr[3] to gpr[5].
void ftCo_800CD5A8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CD5A8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4], swing_strength = cpu.regs.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A request or countdown left from an earlier state would otherwise be acted on by the first
  // ftCo_HarisenSwing_Anim of this swing.
  rt::write32(cpu, fp + f::script_var0, 0);
  store_f32(cpu, fp + fan_countdown, 0.0);
  sw::start_swing<self>(cpu, gobj, state, 0, swing_strength);
  // A hit starts the countdown through ft_800CD65C; the hook below is the fan's counterpart of the
  // plain swings' ft_800CD31C.
  rt::write32(cpu, fp + f::cb_attack_hit, at::ft_800CD65C);
  rt::write32(cpu, fp + f::x21DC, at::ft_800CD604);
}

// Winds up the fan item's animation and then makes the same closing call as ft_800CD31C. It serves
// twice: as the x21DC hook and as the callback the fan's collision port hands on for lost ground.
// With no item held it does nothing.
void ft_800CD604(Cpu& cpu) {
  constexpr u32 self = at::ft_800CD604;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::held_item) == 0) return;
  // The held item is read again for each call, so a change made by one call is seen by the next.
  call_from<self, at::it_8029282C>(cpu, {rt::read32(cpu, fp + f::held_item)});
  call_from<self, at::it_80292A28>(cpu, {rt::read32(cpu, fp + f::held_item)});
  call_from<self, at::ftCommon_8007E7E4>(cpu, {gobj, 1});
}

// Runs when the fan hits. Each hit sets the countdown back to its full length, so a second hit
// during the countdown prolongs it.
void ft_800CD65C(Cpu& cpu) {
  constexpr u32 self = at::ft_800CD65C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, fp + f::held_item) == 0) return;
  call_from<self, at::it_802927E8>(cpu, {rt::read32(cpu, fp + f::held_item)});
  store_f32(cpu, fp + fan_countdown, ft_common_f32(cpu, ft_common_data::fan_countdown));
}

// Calls FanFunction with the held item in gpr[3] and the fighter's pulse_value in fpr[1]. K
// numbers the call site, needed because two of the functions are called for two strengths each.
template <u32 FanFunction, u32 K>
void start_fan_swing(Cpu& cpu, u32 fp) {
  const u32 item = rt::read32(cpu, fp + f::held_item);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::pulse_value));
  call_from<at::ftCo_HarisenSwing_Anim, FanFunction, K>(cpu, {item});
}

// The fan item's own animation follows the swing: its swing for the
// strength, its state 6, and its end once the countdown runs out or the
// swing's animation ends while it runs.
void ftCo_HarisenSwing_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_HarisenSwing_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // With no item held, all fan work is skipped and only the shared end-of-animation step below
  // remains.
  if (rt::read32(cpu, fp + f::held_item) != 0) {
    // Zero is the idle value, so a swing that has hit nothing skips this block.
    if (fcmp_greater(r, f32_at(cpu, fp + fan_countdown), 0.0)) {
      // Subtracts before testing: a countdown of 3.0 goes to 2.0, then 1.0, and ends the item's
      // animation on the third call. A fraction such as 2.5 also ends on the third call, at -0.5,
      // which is why the test is for zero or less.
      store_f32(cpu, fp + fan_countdown, ppc::fsubs(f32_at(cpu, fp + fan_countdown), 1.0));
      if (fcmp_less_or_equal(r, f32_at(cpu, fp + fan_countdown), 0.0))
        call_from<self, at::it_8029282C, 0>(cpu, {rt::read32(cpu, fp + f::held_item)});
      else if (sc::animation_ended<self>(cpu, gobj))
        call_from<self, at::it_8029282C, 1>(cpu, {rt::read32(cpu, fp + f::held_item)});
    }
    if (rt::read32(cpu, fp + f::script_var0) == kFanSwing) {
      // Five strengths share three item functions: 1 and 4 use it_802929C8, 2 and 3 use
      // it_802929F8, and 0 has it_80292998 to itself.
      switch (rt::read32(cpu, fp + sw::strength)) {
        case 0: start_fan_swing<at::it_80292998, 0>(cpu, fp); break;
        case 1: start_fan_swing<at::it_802929C8, 0>(cpu, fp); break;
        case 2: start_fan_swing<at::it_802929F8, 0>(cpu, fp); break;
        case 3: start_fan_swing<at::it_802929F8, 1>(cpu, fp); break;
        case 4: start_fan_swing<at::it_802929C8, 1>(cpu, fp); break;
        default: break;
      }
      // Clears the request even for a strength outside 0 to 4, so it is handled once and not again
      // on the next frame.
      rt::write32(cpu, fp + f::script_var0, 0);
    }
    // script_var0 is read anew; after a swing request it is already 0, so one call serves at most
    // one request.
    if (rt::read32(cpu, fp + f::script_var0) == kFanState6) {
      call_from<self, at::it_80292A28>(cpu, {rt::read32(cpu, fp + f::held_item)});
      rt::write32(cpu, fp + f::script_var0, 0);
    }
  }
  // Runs with or without an item. It comes last because it may close the swing, and the item's
  // animation is to be dealt with before that.
  call_from<self, sw::at::ftCo_800CD1BC>(cpu, {gobj});
}

constexpr u32 kNone = rt::return_kind::none;
// The three plain families use the same callback templates with their own addresses. The fan
// differs in its Anim port and in giving its Coll port ft_800CD604 as an extra callback.
constexpr game::Port kPorts[] = {
    {at::ftCo_800CD350, enter_plain_swing<at::ftCo_800CD350, 0>, kNone},
    {at::ftCo_SwordSwing_Anim, sw::anim<at::ftCo_SwordSwing_Anim>, kNone},
    {at::ftCo_SwordSwing_IASA, sw::iasa<at::ftCo_SwordSwing_IASA>, kNone},
    {at::ftCo_SwordSwing_Phys, sw::phys<at::ftCo_SwordSwing_Phys>, kNone},
    {at::ftCo_SwordSwing_Coll, sw::coll<at::ftCo_SwordSwing_Coll>, kNone},
    {at::ftCo_800CD418, enter_plain_swing<at::ftCo_800CD418, 0>, kNone},
    {at::ftCo_BatSwing_Anim, sw::anim<at::ftCo_BatSwing_Anim>, kNone},
    {at::ftCo_BatSwing_IASA, sw::iasa<at::ftCo_BatSwing_IASA>, kNone},
    {at::ftCo_BatSwing_Phys, sw::phys<at::ftCo_BatSwing_Phys>, kNone},
    {at::ftCo_BatSwing_Coll, sw::coll<at::ftCo_BatSwing_Coll>, kNone},
    {at::ftCo_800CD4E0, enter_plain_swing<at::ftCo_800CD4E0, kParasolFlags>, kNone},
    {at::ftCo_ParasolSwing_Anim, sw::anim<at::ftCo_ParasolSwing_Anim>, kNone},
    {at::ftCo_ParasolSwing_IASA, sw::iasa<at::ftCo_ParasolSwing_IASA>, kNone},
    {at::ftCo_ParasolSwing_Phys, sw::phys<at::ftCo_ParasolSwing_Phys>, kNone},
    {at::ftCo_ParasolSwing_Coll, sw::coll<at::ftCo_ParasolSwing_Coll>, kNone},
    {at::ftCo_800CD5A8, ftCo_800CD5A8, kNone},
    {at::ft_800CD604, ft_800CD604, kNone},
    {at::ft_800CD65C, ft_800CD65C, kNone},
    {at::ftCo_HarisenSwing_Anim, ftCo_HarisenSwing_Anim, kNone},
    {at::ftCo_HarisenSwing_IASA, sw::iasa<at::ftCo_HarisenSwing_IASA>, kNone},
    {at::ftCo_HarisenSwing_Phys, sw::phys<at::ftCo_HarisenSwing_Phys>, kNone},
    {at::ftCo_HarisenSwing_Coll, sw::coll<at::ftCo_HarisenSwing_Coll, at::ft_800CD604>, kNone},
};
// Entries must stay in ascending address order, or the build fails.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0CD3
