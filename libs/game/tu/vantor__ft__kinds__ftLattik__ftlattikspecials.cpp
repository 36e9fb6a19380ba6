// Lattik's side special: the weighted draw of the hammer's number (never
// one of the last two), the nine ground and nine air states it enters, their
// physics and situation switches, and the hammer prop with the food that
// number 6 drops.
#include "game/block.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/animation_end_calls.h"
#include "game/shared/call_blocks.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_prop_members.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspecials {
namespace {

namespace at {
// Guest addresses of the side special's ports, in the ascending order that the table at the end is
// checked for.
constexpr u32 ftLt_SpecialS_ItemBarrimSetup = 0x8014C46C;
constexpr u32 ftLt_SpecialS_ItemBarrimSetFlag = 0x8014C590;
constexpr u32 ftLt_SpecialS_ItemBarrimRemove = 0x8014C5CC;
constexpr u32 ftLt_SpecialS_ItemBarrimEnterHitlag = 0x8014C62C;
constexpr u32 ftLt_SpecialS_ItemBarrimExitHitlag = 0x8014C65C;
constexpr u32 ftLt_SpecialS_ItemCheckBarrimRemove = 0x8014C68C;
constexpr u32 ftLt_SpecialS_GetRandomInt = 0x8014C6B4;
constexpr u32 ftLt_SpecialS_Enter = 0x8014C7A0;
constexpr u32 ftLt_SpecialAirS_Enter = 0x8014C828;
constexpr u32 ftLt_SpecialS_Anim = 0x8014C8BC;
constexpr u32 ftLt_SpecialAirS_Anim = 0x8014C8F8;
constexpr u32 ftLt_SpecialS_IASA = 0x8014C934;
constexpr u32 ftLt_SpecialAirS_IASA = 0x8014C938;
constexpr u32 ftLt_SpecialS_Phys = 0x8014C93C;
constexpr u32 ftLt_SpecialAirS_Phys = 0x8014C974;
constexpr u32 ftLt_SpecialS_Coll = 0x8014CA10;
constexpr u32 ftLt_SpecialAirS_Coll = 0x8014CA4C;
constexpr u32 ftLt_SpecialS_GroundToAir = 0x8014CA88;
constexpr u32 ftLt_SpecialAirS_AirToGround = 0x8014CB44;

// Helpers called by address. The entry functions call Fighter_ChangeMotionState directly, so they
// load its float arguments themselves.
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 it_8028FAF4 = 0x8028FAF4;
constexpr u32 it_802C7774 = 0x802C7774;
constexpr u32 it_802C7A84 = 0x802C7A84;
constexpr u32 it_802C7AD0 = 0x802C7AD0;
constexpr u32 it_802C7AF0 = 0x802C7AF0;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace hp = held_prop;
namespace cb = call_blocks;
namespace sc = state_callbacks;

// The entries' constants in the guest's small data, through r2.
constexpr u32 kStartConstant = 0x5C00;  // below r2: the start frame, blend and ground vertical velocity
// Both offsets are subtracted from r2, so the values are read from guest memory when the move
// starts and are not written out as literals here.
constexpr u32 kRateConstant = 0x5BF8;   // below r2: the animation rate

constexpr u32 kSwitchFlags = 0x0C4C509C;
// Part numbers of this fighter: the hammer goes to the first, and the food dropped by number 6 is
// placed from the second.
constexpr u32 kHandBone = 49, kFoodBone = 31;
constexpr u32 kFoodNumber = 6;
constexpr f64 kFoodHeight = 5.0;

// The draw's lists in its frame.
constexpr u32 kTotals = 0x18, kNumbers = 0x3C;
// The setup's vectors in its frame.
constexpr u32 kOffset = 0x14, kPosition = 0x20;

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// The offset is given as a positive distance below r2, which the guest keeps pointed at its small
// constants.
f64 small_data_single(Cpu& cpu, u32 below_r2) { return f32_at(cpu, cpu.regs.gpr[2] - below_r2); }

// The hammer once the script asks for it, at the hand; number 6 also drops
// a food at a point above part 31.
void ftLt_SpecialS_ItemBarrimSetup(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialS_ItemBarrimSetup;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // This callback stays installed for the whole move, so most of its work waits for the script's
  // request.
  if (rt::read32(cpu, fp + f::script_var1) == 0) return;
  // The request is cleared before the hammer is made, so one signal gives one hammer although the
  // callback runs again.
  rt::write32(cpu, fp + f::script_var1, 0);
  const u32 sp = cpu.regs.gpr[1];
  // The 0 in place of a vector asks for the joint's own position, without an offset.
  hp::joint_position<self, 0>(cpu, ft_part_joint<self, 0>(cpu, fp, kHandBone), 0, sp + kPosition);
  // The numbers 0, 1 and 2 given to the part lookups in this function count the guest's calls in
  // order, so each one returns to its own place. Reordering the lookups means renumbering them.
  const u32 part = call_from<self, at::ftParts_GetBoneIndex, 1>(cpu, {fp, kHandBone});
  // The facing direction is a float argument and goes in f1, beside the integer arguments of the
  // call below.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  rt::write32(
      cpu, fp + lt::hammer_prop,
      call_from<self, at::it_802C7774>(cpu, {gobj, sp + kPosition, part, rt::read32(cpu, fp + lt::hammer_last)}));
  // hammer_last already holds this use's number, because the draw stored it on entry.
  if (rt::read32(cpu, fp + lt::hammer_last) == kFoodNumber) {
    // Together these stores build the offset (0, 5, 0).
    store_f32(cpu, sp + kOffset + 8, 0.0);
    store_f32(cpu, sp + kOffset, 0.0);
    store_f32(cpu, sp + kOffset + 4, kFoodHeight);
    // The position buffer is used a second time, which is possible only because the hammer has
    // already been created from its first contents.
    hp::joint_position<self, 1>(cpu, ft_part_joint<self, 2>(cpu, fp, kFoodBone), sp + kOffset, sp + kPosition);
    call_from<self, at::it_8028FAF4>(cpu, {gobj, sp + kPosition});
  }
  // The creation call may have returned 0; then there is no hammer to remove and the damage hook
  // is not installed.
  if (rt::read32(cpu, fp + lt::hammer_prop) != 0)
    hp::install_removal(cpu, fp, lt::ftLt_Init_OnDamage, hp::Hooks::always);
  hp::install_hitlag_and_finish(cpu, fp, at::ftLt_SpecialS_ItemBarrimEnterHitlag,
                                at::ftLt_SpecialS_ItemBarrimExitHitlag);
}

// The weighted draw over the numbers not drawn in the last two uses; the
// number found by the cumulative totals becomes the last one.
void ftLt_SpecialS_GetRandomInt(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialS_GetRandomInt;
  rt::Regs& r = cpu.regs;
  // The guest's saved registers from r29 up are kept in the frame, since r30 and r31 carry values
  // across the random call and must be restored for the caller.
  const SavedFrame frame = enter_frame_saving_each(cpu, 120, 29);
  const u32 sp = r.gpr[1];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
  r.gpr[4] = attrs_of(cpu, r.gpr[31]);
  // slot counts the accepted numbers, while n runs over all of them. The two lists in the frame
  // are filled in parallel: nine words of totals from 0x18 run exactly up to the numbers at 0x3C.
  u32 total = 0, slot = 0;
  for (u32 n = 0; n < lt::kHammerNumbers; ++n) {
    // With 3 and 7 as the last two numbers, the list becomes 0, 1, 2, 4, 5, 6, 8.
    if (n == rt::read32(cpu, r.gpr[31] + lt::hammer_last) || n == rt::read32(cpu, r.gpr[31] + lt::hammer_before))
      continue;
    rt::write32(cpu, sp + kNumbers + 4 * slot, n);
    total += rt::read32(cpu, r.gpr[4] + lt::sa::hammer_weights + 4 * n);
    // Running totals turn the weights into ranges. With a weight of 1 each, those seven numbers
    // get totals 1 to 7, and a draw of 4 stops at the first larger total, 5, which belongs to
    // number 5. A number of weight 0 gets an empty range and cannot be drawn.
    rt::write32(cpu, sp + kTotals + 4 * slot, total);
    ++slot;
  }
  u32 pc = cb::call_then<self, at::TUL_Randi>(cpu, {total});
  // The function resumes by return address: each block handles the return from one guest call, and
  // setting pc to 0 ends the loop.
  while (pc != 0) {
    if (pc == cb::after<self, at::TUL_Randi>(cpu)) {
      const i32 draw = i32(r.gpr[3]);
      bool found = false;
      for (u32 k = 0; k < lt::kHammerNumbers && !found; ++k) {
        if (draw < i32(rt::read32(cpu, sp + kTotals + 4 * k))) {
          r.gpr[30] = rt::read32(cpu, sp + kNumbers + 4 * k);
          found = true;
        }
      }
      if (!found) rt::check_unset_register(cpu);
      const u32 fp = r.gpr[31];
      // The order matters: the old last number must move to hammer_before before it is
      // overwritten. The other way round both words would hold the new number, and only one number
      // would be excluded next time.
      rt::write32(cpu, fp + lt::hammer_before, rt::read32(cpu, fp + lt::hammer_last));
      rt::write32(cpu, fp + lt::hammer_last, r.gpr[30]);
      // The number is also returned in r3, although side_special_enter reads it from the fighter.
      r.gpr[3] = r.gpr[30];
      pc = 0;
    } else {
      no_block("ftLt_SpecialS_GetRandomInt", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// The draw, the state of its number (ground: the vertical velocity set to
// the small-data constant first; air: the horizontal velocity divided),
// then the hammer's setup.
template <u32 Self, u32 FirstState, bool Air>
void side_special_enter(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 40, 30);
  // The object and the fighter are kept in r31 and r30 so that the blocks below can still read
  // them after each guest call returns.
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = gobj_user_data(cpu, r.gpr[31]);
  const u32 fp = r.gpr[30];
  // The velocity is settled before the draw. The air version scales only the horizontal part and
  // keeps its rise or fall; the ground version sets only the vertical part.
  if constexpr (Air) {
    const u32 velocity = fp + f::self_vel;
    set_fpr(r, 0, ppc::fdivs(f32_at(cpu, velocity), f32_at(cpu, attrs_of(cpu, fp) + lt::sa::hammer_air_divisor)));
    store_f32(cpu, velocity, r.fpr[0].ps0);
  } else {
    set_fpr(r, 0, small_data_single(cpu, kStartConstant));
    store_f32(cpu, fp + f::self_vel + 4, r.fpr[0].ps0);
  }
  u32 pc = cb::call_then<Self, at::ftLt_SpecialS_GetRandomInt>(cpu, {r.gpr[31]});
  while (pc != 0) {
    if (pc == cb::after<Self, at::ftLt_SpecialS_GetRandomInt>(cpu)) {
      // The states of each situation follow one another in the order of the hammer numbers, so
      // number 6 enters FirstState + 6. The draw must have finished first, since it stores the
      // number read here.
      const u32 state = FirstState + rt::read32(cpu, r.gpr[30] + lt::hammer_last);
      // The start frame goes in f1 and the rate in f2; the blend in f3 is copied from f1, as both
      // use the same constant.
      set_fpr(r, 1, small_data_single(cpu, kStartConstant));
      set_fpr(r, 2, small_data_single(cpu, kRateConstant));
      r.fpr[3] = r.fpr[1];
      pc = cb::call_then<Self, at::Fighter_ChangeMotionState>(cpu, {r.gpr[31], state, 0, 0});
    } else if (pc == cb::after<Self, at::Fighter_ChangeMotionState>(cpu)) {
      pc = cb::call_then<Self, at::ftAnim_8006EBA4>(cpu, {r.gpr[31]});
    } else if (pc == cb::after<Self, at::ftAnim_8006EBA4>(cpu)) {
      const u32 again = gobj_user_data(cpu, r.gpr[31]);
      // Both signals are cleared after the state change and before the setup callback is
      // installed, so the callback cannot act on a request left from an earlier move.
      rt::write32(cpu, again + f::script_var1, 0);
      rt::write32(cpu, again + f::script_var0, 0);
      rt::write32(cpu, again + f::cb_coll_pos, at::ftLt_SpecialS_ItemBarrimSetup);
      pc = 0;
    } else {
      no_block(Air ? "ftLt_SpecialAirS_Enter" : "ftLt_SpecialS_Enter", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// The swing's signal 1 becomes 2.
void take_swing(Cpu& cpu, u32 fp) {
  // The value 2 stays nonzero on purpose: the swing is no longer new, but ftLt_SpecialAirS_Phys
  // still sees that it has happened and uses the hammer's fall.
  if (rt::read32(cpu, fp + f::script_var0) == 1) rt::write32(cpu, fp + f::script_var0, 2);
}

void ftLt_SpecialS_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialS_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Using up the signal on the ground means that a fighter who later leaves the ground in the same
  // swing gets no boost from it.
  take_swing(cpu, gobj_user_data(cpu, gobj));
  call_from<self, at::ft_80084F3C>(cpu, {gobj});
}

// At the swing, the first air swing since landing gives the boost, later
// ones stop the rise; after it the attribute fall replaces the fighter's.
void ftLt_SpecialAirS_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialAirS_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attrs_of(cpu, fp);
  // The value is read once, before it is changed to 2, so the later test for nonzero also holds on
  // the swing frame itself.
  const u32 swing = rt::read32(cpu, fp + f::script_var0);
  if (swing == 1) {
    rt::write32(cpu, fp + f::script_var0, 2);
    // The flag outlasts the move and is cleared in this unit by ftLt_SpecialAirS_AirToGround. A
    // second air use before that has its vertical velocity set to 0 instead of the boost.
    if (rt::read32(cpu, fp + lt::air_boost_used) == 0) {
      rt::write32(cpu, fp + lt::air_boost_used, 1);
      store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, sa + lt::sa::hammer_boost));
    } else {
      store_f32(cpu, fp + f::self_vel + 4, 0.0);
    }
  }
  // Gravity is applied after the boost, so even the swing frame already falls by the hammer's
  // attributes. Before the swing the fighter's ordinary fall is used.
  if (swing != 0) {
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + lt::sa::hammer_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, sa + lt::sa::hammer_fall_max));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  } else {
    call_from<self, at::ftCommon_FallBasic>(cpu, {fp});
  }
  // f1 is loaded again here, because the fall call above may have used it for the gravity.
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + lt::sa::hammer_air_decel));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// After a situation switch: the removal hook while the hammer exists, the
// hitlag pair and the setup again.
void reinstall_callbacks(Cpu& cpu, u32 fp) {
  // A switch can come before the script has asked for the hammer; then there is nothing to remove,
  // and the setup installs this hook itself once the hammer exists.
  if (rt::read32(cpu, fp + lt::hammer_prop) != 0)
    hp::install_removal(cpu, fp, lt::ftLt_Init_OnDamage, hp::Hooks::always);
  rt::write32(cpu, fp + f::cb_enter_hitlag, at::ftLt_SpecialS_ItemBarrimEnterHitlag);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::ftLt_SpecialS_ItemBarrimExitHitlag);
  // With the setup back in place, a hammer that was not yet requested before the switch can still
  // appear after it.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_SpecialS_ItemBarrimSetup);
}

void ftLt_SpecialS_GroundToAir(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The number of the current use is added to the air base, so the same hammer carries on at the
  // same frame.
  ft_enter_air_keep_frame(cpu, gobj, fp, lt::kHammerAir + rt::read32(cpu, fp + lt::hammer_last), kSwitchFlags);
  // A swing signal raised just before leaving the ground is turned into 2 here; otherwise the air
  // physics would take it for a new air swing and spend the boost.
  take_swing(cpu, fp);
  reinstall_callbacks(cpu, fp);
}

void ftLt_SpecialAirS_AirToGround(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Landing during the move gives the air boost back for the next time in the air.
  rt::write32(cpu, fp + lt::air_boost_used, 0);
  // No take_swing is needed on this side, because the ground physics uses up a pending signal on
  // its next call.
  ft_enter_ground_keep_frame(cpu, gobj, fp, lt::kHammerGround + rt::read32(cpu, fp + lt::hammer_last), kSwitchFlags);
  reinstall_callbacks(cpu, fp);
}

namespace rk = rt::return_kind;

// ItemCheckBarrimRemove covers twice kHammerNumbers states counted from the first ground state,
// the ground block followed by the air block. It and the draw are the two entries that return a
// value in r3. The IASA entries are empty, so no input is read there during the swing.
constexpr Port kPorts[] = {
    {at::ftLt_SpecialS_ItemBarrimSetup, ftLt_SpecialS_ItemBarrimSetup, rk::none},
    {at::ftLt_SpecialS_ItemBarrimSetFlag,
     hp::detach<at::ftLt_SpecialS_ItemBarrimSetFlag, lt::hammer_prop, at::ftLt_SpecialS_ItemBarrimExitHitlag, true>,
     rk::none},
    {at::ftLt_SpecialS_ItemBarrimRemove,
     hp::destroy<at::ftLt_SpecialS_ItemBarrimRemove, lt::hammer_prop, at::it_802C7A84,
                 at::ftLt_SpecialS_ItemBarrimExitHitlag, true>,
     rk::none},
    {at::ftLt_SpecialS_ItemBarrimEnterHitlag,
     hp::hitlag<at::ftLt_SpecialS_ItemBarrimEnterHitlag, lt::hammer_prop, at::it_802C7AD0>, rk::none},
    {at::ftLt_SpecialS_ItemBarrimExitHitlag,
     hp::hitlag<at::ftLt_SpecialS_ItemBarrimExitHitlag, lt::hammer_prop, at::it_802C7AF0>, rk::none},
    {at::ftLt_SpecialS_ItemCheckBarrimRemove, hp::outside_states<lt::kHammerGround, 2 * lt::kHammerNumbers>, rk::r3},
    {at::ftLt_SpecialS_GetRandomInt, ftLt_SpecialS_GetRandomInt, rk::r3},
    {at::ftLt_SpecialS_Enter, side_special_enter<at::ftLt_SpecialS_Enter, lt::kHammerGround, false>, rk::none},
    {at::ftLt_SpecialAirS_Enter, side_special_enter<at::ftLt_SpecialAirS_Enter, lt::kHammerAir, true>, rk::none},
    {at::ftLt_SpecialS_Anim, sc::on_animation_end_call_each<at::ftLt_SpecialS_Anim, 24, at::ft_8008A2BC>, rk::none},
    {at::ftLt_SpecialAirS_Anim, sc::on_animation_end_call_each<at::ftLt_SpecialAirS_Anim, 24, at::ftCo_Fall_Enter>,
     rk::none},
    {at::ftLt_SpecialS_IASA, rt::empty_port, rk::none},
    {at::ftLt_SpecialAirS_IASA, rt::empty_port, rk::none},
    {at::ftLt_SpecialS_Phys, ftLt_SpecialS_Phys, rk::none},
    {at::ftLt_SpecialAirS_Phys, ftLt_SpecialAirS_Phys, rk::none},
    {at::ftLt_SpecialS_Coll,
     special_move::when_false<at::ftLt_SpecialS_Coll, at::ft_800827A0, at::ftLt_SpecialS_GroundToAir>, rk::none},
    {at::ftLt_SpecialAirS_Coll,
     sc::when_true<at::ftLt_SpecialAirS_Coll, at::ft_80081D0C, at::ftLt_SpecialAirS_AirToGround>, rk::none},
    {at::ftLt_SpecialS_GroundToAir, ftLt_SpecialS_GroundToAir, rk::none},
    {at::ftLt_SpecialAirS_AirToGround, ftLt_SpecialAirS_AirToGround, rk::none},
};
// Stops the build if an entry is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

// Registers the side special's table; all the rest of the unit has internal linkage.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspecials
