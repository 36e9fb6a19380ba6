// The hammer fall, and the drop that lets a fighter who was hit throw the
// hammer away and fall freely.
#include "game/port.h"
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hammer_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerFall {
namespace {

namespace at {
// The first group holds the addresses that kPorts registers this unit's own routines under; the
// second holds routines it calls or forwards to. Each body passes its own address as the template
// argument of call_from, so a call always names its caller.
constexpr u32 ftCo_800C5CD4 = 0x800C5CD4;
constexpr u32 ftCo_800C5D34 = 0x800C5D34;
constexpr u32 ftCo_HammerFall_Anim = 0x800C5DBC;
constexpr u32 ftCo_800C5DDC = 0x800C5DDC;
constexpr u32 ftCo_HammerFall_IASA = 0x800C5E94;
constexpr u32 ftCo_HammerFall_Phys = 0x800C5F40;
constexpr u32 ftCo_HammerFall_Coll = 0x800C5F60;

constexpr u32 pl_8003FDF4 = 0x8003FDF4;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ftCo_800C4F64 = 0x800C4F64;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C544C = 0x800C544C;
constexpr u32 ftCo_HammerLanding_Enter = 0x800C5F88;
constexpr u32 Item_8026ABD8 = 0x8026ABD8;
}  // namespace at

namespace c = ft_callees;
namespace cd = ft_common_data;
namespace f = fighter;
namespace hs = hammer_states;
namespace sc = state_callbacks;

constexpr u32 kHammerFallState = 311;
// Two bits, 0x100 and 0x200, and either one is enough for the fall. The drop accepts 0x100 alone.
constexpr u32 kFallButtons = 0x300;
constexpr u32 kDropButton = 0x100;
constexpr u32 kDropFrame = 40;
// The vector fills bytes 20 to 31 of the 40-byte frame, so kDropFrame can't shrink below 32
// without the stores running past its end.
constexpr u32 kDropVelocity = 20;  // three f32, from r1

// Tries to start the fall and reports in r3: 1 when it was entered, 0 when a test refused it. Both
// tests come before the state change, so a refusal starts nothing here.
void ftCo_800C5CD4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C5CD4;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ftCo_800C5240>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // A mask test, not an equality: 0x200 alone or 0x300 passes, while 0x400 gives zero and is
  // refused.
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kFallButtons) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800C5D34>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

void ftCo_800C5D34(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C5D34;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // carry_over is an argument, so it runs before change_to does, while the fighter is still in the
  // state being left.
  hs::change_to<self>(cpu, gobj, kHammerFallState, hs::carry_over<self>(cpu, fp));
  // Read after the state change, and only a zero leads to the call. The hammer jump makes the same
  // call without a test, and before its state change.
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  hs::finish_entry<self>(cpu, fp);
}

// The hammer leaves the hand at rest and the fighter falls freely; true when
// the window, the buttons and the press count allowed it.
template <u32 Self>
bool dropped_hammer(Cpu& cpu, u32 gobj) {
  // Nothing is written until all four tests have passed, so a false return leaves the fighter as
  // it was.
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::hammer_drop_window) == 0) return false;
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kDropButton) == 0) return false;
  // The signed read tests the top bit of the buttons word: 0x80000100 is negative and goes on,
  // 0x00000100 is refused. This word is separate from buttons_pressed, tested just above.
  if (i32(rt::read32(cpu, fp + f::buttons)) >= 0) return false;
  // The interval is one byte, so it runs from 0 to 255. Equality passes: with a minimum of 10, an
  // interval of 10 goes on and 9 is refused.
  if (i32(ft_common_word(cpu, cd::tech_release_frames_min)) > i32(rt::read8(cpu, fp + f::a_press_interval)))
    return false;
  // No frame is opened here, so r1 still points at the frame of the calling port. Each caller must
  // therefore enter with kDropFrame, or the vector would overwrite other stack data.
  const u32 velocity = cpu.regs.gpr[1] + kDropVelocity;
  store_f32(cpu, velocity + 8, 0.0);
  store_f32(cpu, velocity + 4, 0.0);
  store_f32(cpu, velocity, 0.0);
  // The integer arguments go in call_from's list, but a float argument has to be placed in its
  // register by hand, just before the call.
  set_fpr(cpu.regs, 1, 1.0);
  // The held item is read and passed on before the fall is entered, and the later calls no longer
  // need it.
  call_from<Self, at::Item_8026ABD8>(cpu, {rt::read32(cpu, fp + f::held_item), velocity});
  call_from<Self, c::ftCo_Fall_Enter>(cpu, {gobj});
  call_from<Self, at::ftCo_800C544C>(cpu, {fp});
  call_from<Self, at::pl_8003FDF4>(cpu, {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, f::is_sub_fighter) ? 1u : 0u});
  return true;
}

void ftCo_800C5DDC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kDropFrame);
  // r3 is written after the whole drop has run, so the caller gets a plain 1 or 0 and not what the
  // last call left there.
  cpu.regs.gpr[3] = dropped_hammer<at::ftCo_800C5DDC>(cpu, cpu.regs.gpr[3]) ? 1 : 0;
}

// The same drop, its r3 left as the calls leave it.
void ftCo_HammerFall_IASA(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kDropFrame);
  dropped_hammer<at::ftCo_HammerFall_IASA>(cpu, cpu.regs.gpr[3]);
}

// Anim, Phys and Coll have no body of their own: they pass straight on to another routine. Coll
// also hands over the address of the hammer landing's entry, which links the fall to its landing.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C5CD4, ftCo_800C5CD4, rt::return_kind::r3},
    {at::ftCo_800C5D34, ftCo_800C5D34, rt::return_kind::none},
    {at::ftCo_HammerFall_Anim, sc::forward<at::ftCo_HammerFall_Anim, at::ftCo_800C4F64>, rt::return_kind::none},
    {at::ftCo_800C5DDC, ftCo_800C5DDC, rt::return_kind::r3},
    {at::ftCo_HammerFall_IASA, ftCo_HammerFall_IASA, rt::return_kind::none},
    {at::ftCo_HammerFall_Phys, sc::forward<at::ftCo_HammerFall_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_HammerFall_Coll, sc::forward_with<at::ftCo_HammerFall_Coll, at::ft_80082C74, at::ftCo_HammerLanding_Enter>,
     rt::return_kind::none},
};
// Checked at compile time, so a row added out of address order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerFall
