// The hammer's own clock (time, head, drop window), the tests and entry tail
// that every hammer state uses, and the hammer wait state.
#include "game/port.h"
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/held_item_kind.h"
#include "game/shared/hammer_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerWait {
namespace {

namespace at {
// Guest addresses under which kPorts registers this unit's routines. A port that calls out passes
// its own address as the Self argument of call_from, so a constant changed here changes both where
// the routine is found and how its calls are labelled.
constexpr u32 ftCo_800C4E4C = 0x800C4E4C;
constexpr u32 ftCo_800C4E94 = 0x800C4E94;
constexpr u32 ftCo_800C4ED8 = 0x800C4ED8;
constexpr u32 ftCo_800C4F64 = 0x800C4F64;
constexpr u32 ftCo_HammerWait_Anim = 0x800C4FEC;
constexpr u32 ftCo_HammerWait_IASA = 0x800C5074;
constexpr u32 ftCo_HammerWait_Phys = 0x800C50D4;
constexpr u32 ftCo_HammerWait_Coll = 0x800C50F4;
constexpr u32 ftCo_800C511C = 0x800C511C;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5284 = 0x800C5284;
constexpr u32 ftCo_800C52F4 = 0x800C52F4;
constexpr u32 ftCo_800C53E4 = 0x800C53E4;
constexpr u32 ftCo_800C5408 = 0x800C5408;
constexpr u32 ftCo_800C544C = 0x800C544C;
constexpr u32 ftCo_800C548C = 0x800C548C;
constexpr u32 ftCo_800C54C4 = 0x800C54C4;
constexpr u32 ftCo_800C5500 = 0x800C5500;
constexpr u32 ftCo_800C554C = 0x800C554C;
constexpr u32 ftCo_800C555C = 0x800C555C;
constexpr u32 ftCo_800C5588 = 0x800C5588;

// Routines called by address from the ports below or named in the callback rows of kPorts.
constexpr u32 pl_800403C0 = 0x800403C0;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007ECD4 = 0x8007ECD4;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ft_800880AC = 0x800880AC;
constexpr u32 ft_80088110 = 0x80088110;
constexpr u32 ft_800892A0 = 0x800892A0;
constexpr u32 ft_80089824 = 0x80089824;
constexpr u32 ft_8008A1FC = 0x8008A1FC;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800C0200 = 0x800C0200;
constexpr u32 ftCo_800C0694 = 0x800C0694;
constexpr u32 ftCo_800C55CC = 0x800C55CC;
constexpr u32 ftCo_800C576C = 0x800C576C;
constexpr u32 ftCo_800C5A50 = 0x800C5A50;
constexpr u32 ftCo_800C5D34 = 0x800C5D34;
constexpr u32 ftCo_800C60C8 = 0x800C60C8;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_8026C16C = 0x8026C16C;
constexpr u32 it_8027B070 = 0x8027B070;
constexpr u32 it_80293DCC = 0x80293DCC;
constexpr u32 it_80293E34 = 0x80293E34;
}  // namespace at

namespace c = ft_callees;
namespace cd = ft_common_data;
namespace f = fighter;
namespace hs = hammer_states;
namespace sc = state_callbacks;

// ftCo_800C511C returns at once in this state, so the hammer's time, its head count and the drop
// window all stand still in it.
constexpr u32 kPickUpState = 92;
constexpr u32 kHammerWaitState = 307;
// The range is half open: ids 307 to 313 count as hammer states, and 314 is the first that does
// not. The wait state is the lowest of them.
constexpr u32 kFirstHammerState = 307;
constexpr u32 kPastHammerStates = 314;
// Flag word that ftCo_800C54C4 returns for a fighter already in a hammer state; from any other
// state it returns 0.
constexpr u32 kHammerCarryFlags = 0x85898;
// Compared with the running colour animation before a start and before an end, so that a hammer
// routine neither starts it twice nor ends some other one.
constexpr u32 kHammerColourAnim = 106;
constexpr u32 kHammerItemKind = 28;
constexpr u32 kRumblePattern = 1;
// The wait entry's rate and blend, constants of the unit's data.
constexpr u32 kWaitRate = 0x804D8D58;
constexpr u32 kWaitBlend = 0x804D8D5C;

// Both bounds are compared as signed numbers: 306 fails, 307 and 313 pass, 314 fails, and an id
// with its top bit set counts as negative and fails the first test.
bool in_hammer_state(Cpu& cpu, u32 fp) {
  if (i32(rt::read32(cpu, fp + f::motion_state_id)) < i32(kFirstHammerState)) return false;
  return i32(rt::read32(cpu, fp + f::motion_state_id)) < i32(kPastHammerStates);
}

// Turns the flag bit into exactly 1 or 0, the form in which it goes out as a call argument.
u32 player_slot_is_sub(Cpu& cpu, u32 fp) { return flag(cpu, fp, f::is_sub_fighter) ? 1 : 0; }

// r3 holds the fighter's record on entry, not its object, and is overwritten by the answer. It
// calls nothing in the guest and so opens no frame.
void ftCo_800C53E4(Cpu& cpu) { cpu.regs.gpr[3] = in_hammer_state(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

// In state 308, for example, the result is 0x85898; in the pick-up state 92 it is 0.
void ftCo_800C54C4(Cpu& cpu) { cpu.regs.gpr[3] = in_hammer_state(cpu, cpu.regs.gpr[3]) ? kHammerCarryFlags : 0; }

// The result goes to f1, as its row in kPorts declares. Outside the hammer states it is 0.0, so
// the frame of an unrelated animation is never passed off as a hammer frame.
void ftCo_800C548C(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  set_fpr(cpu.regs, 1, in_hammer_state(cpu, fp) ? f32_at(cpu, fp + f::anim_frame) : 0.0);
}

// The colour animation now running (ftCo_800C0694).
template <u32 Self>
u32 running_colour_anim(Cpu& cpu, u32 fp) {
  return call_from<Self, at::ftCo_800C0694>(cpu, {fp});
}

// Shared by the two ports that end the colour animation. Self is the address of the port that
// calls it, so the guest calls are made in that port's name.
template <u32 Self>
void end_hammer_colour_anim(Cpu& cpu, u32 fp) {
  // Another colour animation may have replaced the hammer's since it was started; that one is left
  // running.
  if (running_colour_anim<Self>(cpu, fp) == kHammerColourAnim)
    call_from<Self, at::ftCo_800C0200>(cpu, {fp, kHammerColourAnim});
}

void ftCo_800C5408(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C5408;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 fp = cpu.regs.gpr[3];
  // Going from one hammer state to another runs this again, and the test keeps an animation
  // already in progress from being started over.
  if (running_colour_anim<self>(cpu, fp) != kHammerColourAnim)
    call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kHammerColourAnim});
}

void ftCo_800C544C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  end_hammer_colour_anim<at::ftCo_800C544C>(cpu, cpu.regs.gpr[3]);
}

// Takes the object in r3, where ftCo_800C544C takes the record. The closing call to ft_80088110 is
// the one ftCo_800C511C also makes when the time runs out.
void ftCo_800C5500(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C5500;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  end_hammer_colour_anim<self>(cpu, fp);
  call_from<self, at::ft_80088110>(cpu, {fp});
}

// Loads the counter from the common data; ftCo_800C511C then takes one off per call until it
// reaches zero, and start_hammer clears it.
void ftCo_800C554C(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::write32(cpu, fp + f::hammer_drop_window, ft_common_word(cpu, cd::hammer_drop_window));
}

// Counterpart of ftCo_800C5588, with 0 in place of 1 as the item call's second argument. It takes
// the object rather than the record, and leaves hammer_state_flag as it is.
void ftCo_800C555C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C555C;
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::held_item);
  call_from<self, at::it_8026C16C>(cpu, {item, 0});
}

// Takes the record in r3 and reads the held item from it, so the item must already be attached
// when a hammer state is entered.
void ftCo_800C5588(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C5588;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 fp = cpu.regs.gpr[3];
  call_from<self, at::it_8026C16C>(cpu, {rt::read32(cpu, fp + f::held_item), 1});
  set_flag(cpu, fp, f::hammer_state_flag, true);
}

// The colour animation, the held item's capsules and the rumble of a hammer
// state, as the entries' common tail runs them.
template <u32 Self>
void start_hammer_effects(Cpu& cpu, u32 fp) {
  // This routine and the next are ports of this same unit, yet they are called by guest address,
  // so each opens its own guest frame as it would for any other caller.
  call_from<Self, at::ftCo_800C5408>(cpu, {fp});
  call_from<Self, at::ftCo_800C5588>(cpu, {fp});
  call_from<Self, at::ftCommon_8007EBAC>(cpu, {fp, kRumblePattern, 0});
}

// r3 is the fighter's record here, unlike in the wait entries, which take the object and look the
// record up.
void ftCo_800C4E94(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  start_hammer_effects<at::ftCo_800C4E94>(cpu, cpu.regs.gpr[3]);
}

// The hammer's time, its head count and the drop window, set when it is taken.
template <u32 Self>
void start_hammer(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::hammer_frames_left, ft_common_word(cpu, cd::hammer_frames));
  // The held hammer supplies this count. With 0 the head stays on for the whole time, because
  // ftCo_800C511C counts down and sets hammer_head_off just when it finds a count above zero.
  rt::write32(cpu, fp + f::hammer_head_frames, call_from<Self, at::it_80293DCC>(cpu, {rt::read32(cpu, fp + f::held_item)}));
  // Left over from an earlier hammer, a set value would make hammer_animation_step clear the
  // capsules and start no attacks.
  rt::write32(cpu, fp + f::hammer_head_off, 0);
  rt::write32(cpu, fp + f::hammer_drop_window, 0);
  // Told to the player's record only for a hammer whose head will come off.
  if (rt::read32(cpu, fp + f::hammer_head_frames) != 0)
    call_from<Self, at::pl_800403C0>(cpu, {rt::read8(cpu, fp + f::player_slot), player_slot_is_sub(cpu, fp)});
  call_from<Self, at::ft_800880AC>(cpu, {fp});
}

// Sets the counters without changing state; ftCo_800C52F4 does the same and then goes on into a
// hammer state.
void ftCo_800C5284(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  start_hammer<at::ftCo_800C5284>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

void ftCo_800C52F4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C52F4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Runs before the ground test, so that the counters are set on both paths.
  start_hammer<self>(cpu, fp);
  // A nonzero value means airborne. That path hands the object to ftCo_800C5D34 and returns before
  // the effects below, so they are not started from here.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) {
    call_from<self, at::ftCo_800C5D34>(cpu, {gobj});
    return;
  }
  // The carry-over is an argument and so is worked out before change_to runs, while the record
  // still describes the state being left.
  hs::change_to<self>(cpu, gobj, kHammerWaitState, hs::carry_over<self>(cpu, fp));
  start_hammer_effects<self>(cpu, fp);
}

// Entry to the wait for a fighter whose counters are already running: it leaves them alone, and
// passes its own rate and blend where ftCo_800C52F4 passes none.
void ftCo_800C4ED8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C4ED8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const hs::CarryOver carry = hs::carry_over<self>(cpu, fp);
  hs::change_to<self>(cpu, gobj, kHammerWaitState, carry, sda2_f32(cpu, kWaitRate), sda2_f32(cpu, kWaitBlend));
  start_hammer_effects<self>(cpu, fp);
}

// A new attack instance at the start of each animation cycle, handed on to
// the hammer; with the head off, the fighter's capsules are cleared instead.
// The wait's animation callback is the same code at its own address.
template <u32 Self>
void hammer_animation_step(Cpu& cpu) {
  constexpr u32 self = Self;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Once the head is off this is repeated on each call, and no new attack is started for the rest
  // of the hammer's time.
  if (rt::read32(cpu, fp + f::hammer_head_off) != 0) {
    call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
    return;
  }
  // Together with the next test this picks the start of a cycle, the frames from 0.0 up to but not
  // including pulse_value. A negative frame is not yet in the cycle.
  if (!fcmp_greater_or_equal(r, f32_at(cpu, fp + f::anim_frame), 0.0)) return;
  // If the frame moves by pulse_value per call, one call per cycle lands in the window. With 1.5,
  // frames 0.0, 1.5 and 3.0 give one hit at 0.0; after a wrap to 0.5 that frame hits and 2.0 does
  // not.
  if (!fcmp_less(r, f32_at(cpu, fp + f::anim_frame), f32_at(cpu, fp + f::pulse_value))) return;
  call_from<self, at::ft_800892A0>(cpu, {gobj});
  call_from<self, at::ft_80089824>(cpu, {gobj});
  // Comes last because the hammer takes over the attack that the two calls before it set up on the
  // fighter.
  call_from<self, at::it_8027B070>(cpu, {rt::read32(cpu, fp + f::held_item), gobj});
}

// The outcome of the check is left in r3, which lets the hammer walk use this as the last link of
// its input chain.
void ftCo_800C4E4C(Cpu& cpu) {
  sc::check_then_enter<at::ftCo_800C4E4C, at::ft_8008A1FC, at::ftCo_800C4ED8>(cpu);
}

// One step of the hammer's clock. The order matters: the counts go down first and are tested
// afterwards, so a count of 1 takes effect in this same call.
void ftCo_800C511C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C511C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::motion_state_id) == kPickUpState) return;
  // Stops at zero; the count is unsigned, and one more step would wrap it to a huge time.
  if (rt::read32(cpu, fp + f::hammer_frames_left) != 0)
    rt::write32(cpu, fp + f::hammer_frames_left, rt::read32(cpu, fp + f::hammer_frames_left) - 1);
  // The head's count runs only in the hammer states, while the time above also runs in others, so
  // a fighter knocked out of them loses time but not head. The trailing 0, and the 1 further down,
  // number the two calls to the same target.
  if (rt::read32(cpu, fp + f::hammer_head_frames) != 0 && call_from<self, at::ftCo_800C53E4, 0>(cpu, {fp}) != 0) {
    rt::write32(cpu, fp + f::hammer_head_frames, rt::read32(cpu, fp + f::hammer_head_frames) - 1);
    // Tested inside the block, so the head comes off once: a count of 1 drops to 0 and fires, and
    // the next call finds 0 and skips the block.
    if (rt::read32(cpu, fp + f::hammer_head_frames) == 0) {
      rt::write32(cpu, fp + f::hammer_head_off, 1);
      call_from<self, at::it_80293E34>(cpu, {rt::read32(cpu, fp + f::held_item)});
      call_from<self, at::ftCommon_8007ECD4>(cpu, {fp, kRumblePattern});
    }
  }
  // Tests the value and not the step to it, so a call that finds the time already at zero also
  // runs the ending.
  if (rt::read32(cpu, fp + f::hammer_frames_left) == 0) {
    call_from<self, at::Item_8026A8EC>(cpu, {rt::read32(cpu, fp + f::held_item)});
    call_from<self, at::ft_80088110>(cpu, {fp});
    // Read before the state change below, which may itself alter the colour animation; the last
    // test of this block relies on the earlier value.
    const u32 colour_anim = running_colour_anim<self>(cpu, fp);
    // A fighter that is by now in some other state stays there, and just one still in a hammer
    // state is taken out of it.
    if (call_from<self, at::ftCo_800C53E4, 1>(cpu, {fp}) != 0) call_from<self, at::ftCommon_8007D92C>(cpu, {gobj});
    if (colour_anim == kHammerColourAnim) call_from<self, at::ftCo_800C0200>(cpu, {fp, kHammerColourAnim});
  }
  // Independent of the time above, so the window also moves on in the call that ends the hammer.
  if (rt::read32(cpu, fp + f::hammer_drop_window) != 0)
    rt::write32(cpu, fp + f::hammer_drop_window, rt::read32(cpu, fp + f::hammer_drop_window) - 1);
}

// The input row tries its checks from left to right, with the walk last. The collision row names
// ftCo_800C5D34, the same routine to which ftCo_800C52F4 sends an airborne fighter. The return
// kind must match the register the port writes.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C4E4C, ftCo_800C4E4C, rt::return_kind::r3},
    {at::ftCo_800C4E94, ftCo_800C4E94, rt::return_kind::none},
    {at::ftCo_800C4ED8, ftCo_800C4ED8, rt::return_kind::none},
    {at::ftCo_800C4F64, hammer_animation_step<at::ftCo_800C4F64>, rt::return_kind::none},
    {at::ftCo_HammerWait_Anim, hammer_animation_step<at::ftCo_HammerWait_Anim>, rt::return_kind::none},
    {at::ftCo_HammerWait_IASA,
     sc::check_chain<at::ftCo_HammerWait_IASA, at::ftCo_800C5A50, at::ftCo_800C60C8, at::ftCo_800C576C,
                     at::ftCo_800C55CC>,
     rt::return_kind::none},
    {at::ftCo_HammerWait_Phys, sc::forward<at::ftCo_HammerWait_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_HammerWait_Coll, sc::forward_with<at::ftCo_HammerWait_Coll, at::ft_8008403C, at::ftCo_800C5D34>,
     rt::return_kind::none},
    {at::ftCo_800C511C, ftCo_800C511C, rt::return_kind::none},
    {at::ftCo_800C5240, holds_item_of_kind<at::ftCo_800C5240, kHammerItemKind>, rt::return_kind::r3},
    {at::ftCo_800C5284, ftCo_800C5284, rt::return_kind::none},
    {at::ftCo_800C52F4, ftCo_800C52F4, rt::return_kind::none},
    {at::ftCo_800C53E4, ftCo_800C53E4, rt::return_kind::r3},
    {at::ftCo_800C5408, ftCo_800C5408, rt::return_kind::none},
    {at::ftCo_800C544C, ftCo_800C544C, rt::return_kind::none},
    {at::ftCo_800C548C, ftCo_800C548C, rt::return_kind::f1},
    {at::ftCo_800C54C4, ftCo_800C54C4, rt::return_kind::r3},
    {at::ftCo_800C5500, ftCo_800C5500, rt::return_kind::none},
    {at::ftCo_800C554C, ftCo_800C554C, rt::return_kind::none},
    {at::ftCo_800C555C, ftCo_800C555C, rt::return_kind::none},
    {at::ftCo_800C5588, ftCo_800C5588, rt::return_kind::none},
};
// A row placed out of address order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerWait
