// The barrel-cannon item: a caught fighter rides inside it, kept on the
// barrel's position, until the barrel fires by its own countdown, by the
// fire button after a lock-out, or when the fighter is hit or KO'd; then the
// launch places the fighter at the exit and starts its knockback.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/barrel_launch.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Barrel {
namespace {

namespace at {
// These are guest addresses, kept in their own namespace because the host functions below reuse
// some of the same names. The first group belongs to this unit and is bound to host code in
// kPorts; the second group is what this unit calls.
constexpr u32 ftCo_Barrel_Death2_Cb = 0x800C9058;
constexpr u32 ftCo_Barrel_Enter = 0x800C9078;
constexpr u32 ftCo_Barrel_Take_Dmg_Cb = 0x800C9198;
constexpr u32 ftCo_Barrel_Anim = 0x800C91C0;
constexpr u32 ftCo_Barrel_IASA = 0x800C9208;
constexpr u32 ftCo_Barrel_Phys = 0x800C925C;
constexpr u32 ftCo_Barrel_Coll = 0x800C9260;
constexpr u32 ftCo_Barrel_Accessory1_Cb = 0x800C9264;
constexpr u32 fn_800C9290 = 0x800C9290;
constexpr u32 ftCo_800C92E4 = 0x800C92E4;

constexpr u32 lbColl_80008D30 = 0x80008D30;
constexpr u32 mpColl_80043680 = 0x80043680;
constexpr u32 ftColl_800787B4 = 0x800787B4;
constexpr u32 ftColl_8007B8CC = 0x8007B8CC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 itGetOwner = 0x8026BC78;
constexpr u32 it_8026C334 = 0x8026C334;
constexpr u32 it_80295F38 = 0x80295F38;
constexpr u32 it_802960B8 = 0x802960B8;
constexpr u32 it_802960CC = 0x802960CC;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// State variables of the item barrel.
constexpr u32 auto_fire_countdown = 0x2340;  // u32
// The three words are per-state scratch in the Fighter, written on entry and meaningful just while
// this state lasts. The buried states use the same offsets from 0x2340 for other values.
constexpr u32 lock_out_countdown = 0x2344;   // u32
constexpr u32 barrel_gobj = 0x2348;          // u32

constexpr u32 kInBarrel = 340;
// Two bits tested with a non-zero AND, so either button fires the barrel.
constexpr u32 kFireButtons = 0x0300;
constexpr u32 kAllStateMask = 511;
constexpr u32 kBarrelEntered = 2;
constexpr u32 kKnockbackReaction = 91;

constexpr FlagBit barrel_item_flag = f::state_flag_l;  // +0x221D 0x04
constexpr FlagBit hidden = f::is_hidden;               // +0x221E 0x80

constexpr JointHeaderTexts kJointTexts{0x804D3C98, 0x804D3CA0, 0};
constexpr u32 kVectorExpression = 0x804D3CA4;

// Takes the fighter's gobj, not the barrel's. The word it reads is written by ftCo_Barrel_Enter,
// so entry must have run first.
u32 barrel_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj_user_data(cpu, gobj) + barrel_gobj); }

// r3 is the fighter and r4 the barrel item. The state change comes first, and the callbacks,
// countdowns and flags are then laid over the new state.
void ftCo_Barrel_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Barrel_Enter;
  // Arguments are copied out of the registers at once, because each guest call below loads r3 and
  // up with its own.
  const u32 gobj = cpu.regs.gpr[3], barrel = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  barrel::enter_barrel_state<self>(cpu, gobj, kInBarrel);
  // Callbacks are stored as guest addresses, not host pointers; the kPorts rows give those
  // addresses their bodies.
  rt::write32(cpu, fp + f::x21E4, at::ftCo_Barrel_Death2_Cb);
  rt::write32(cpu, fp + f::cb_accessory, at::ftCo_Barrel_Accessory1_Cb);
  rt::write32(cpu, fp + f::x21DC, at::ftCo_Barrel_Take_Dmg_Cb);
  set_flag(cpu, fp, barrel_item_flag, true);
  // Both countdowns come from the barrel itself. A 0 for the first turns automatic firing off, and
  // a 0 for the second lets the button work from the first input step.
  rt::write32(cpu, fp + auto_fire_countdown, call_from<self, at::it_802960B8>(cpu, {barrel}));
  rt::write32(cpu, fp + lock_out_countdown, call_from<self, at::it_802960CC>(cpu, {barrel}));
  // Has to be stored before the last call of this function, which reads the barrel back from the
  // Fighter, and before a callback runs, since they find the barrel through this word.
  rt::write32(cpu, fp + barrel_gobj, barrel);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  rt::write32(cpu, fp + f::x1988, kBarrelEntered);
  set_flag(cpu, fp, hidden, true);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kAllStateMask});
  call_from<self, at::ftCommon_8007EFC0>(cpu, {fp, 1});
  call_from<self, at::ftColl_800787B4>(cpu, {rt::read32(cpu, fp + barrel_gobj), gobj, 0});
}

// Hit or KO inside: the barrel fires at once.
void ftCo_Barrel_Take_Dmg_Cb(Cpu& cpu) {
  // Asks the barrel to fire and changes nothing in the Fighter here; placement and knockback are
  // the work of ftCo_800C92E4. The Death2 address is forwarded to this same body.
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  call_from<at::ftCo_Barrel_Take_Dmg_Cb, at::it_80295F38>(cpu, {barrel_of(cpu, cpu.regs.gpr[3])});
}

// Counts down once per call and asks for the shot in the call that reaches 0. A start value of 3
// gives 2, 1, 0 and fires on the third call.
void ftCo_Barrel_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Zero means no automatic shot, either from the start or because it was already requested.
  // Returning before the subtraction also keeps the unsigned word from wrapping to 0xFFFFFFFF.
  if (rt::read32(cpu, fp + auto_fire_countdown) == 0) return;
  rt::write32(cpu, fp + auto_fire_countdown, rt::read32(cpu, fp + auto_fire_countdown) - 1);
  if (rt::read32(cpu, fp + auto_fire_countdown) == 0)
    call_from<at::ftCo_Barrel_Anim, at::it_80295F38>(cpu, {rt::read32(cpu, fp + barrel_gobj)});
}

// The lock-out is lowered and tested in the same call, so a start value of 3 refuses two calls and
// accepts a press on the third. A press during the lock-out is not remembered.
void ftCo_Barrel_IASA(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, fp + lock_out_countdown) != 0)
    rt::write32(cpu, fp + lock_out_countdown, rt::read32(cpu, fp + lock_out_countdown) - 1);
  if (rt::read32(cpu, fp + lock_out_countdown) != 0) return;
  if (rt::read32(cpu, fp + f::buttons_pressed) & kFireButtons)
    call_from<at::ftCo_Barrel_IASA, at::it_80295F38>(cpu, {rt::read32(cpu, fp + barrel_gobj)});
}

// The address of cur_pos is handed over, so the barrel's position lands directly in the Fighter.
// The physics and collision callbacks of this state are empty ports, which leaves the movement to
// this one.
void ftCo_Barrel_Accessory1_Cb(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<at::ftCo_Barrel_Accessory1_Cb, at::it_8026C334>(cpu, {rt::read32(cpu, fp + barrel_gobj), fp + f::cur_pos});
}

// Run at the launch's state change: the barrel's owner, when a fighter, is
// the last attacker.
void fn_800C9290(Cpu& cpu) {
  constexpr u32 self = at::fn_800C9290;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Reads the barrel from the state variables, so the word must still be intact when the leave
  // callback runs, before another state reuses the offset.
  const u32 owner = call_from<self, at::itGetOwner>(cpu, {rt::read32(cpu, fp + barrel_gobj)});
  if (call_from<self, at::ftLib_IsFighter>(cpu, {owner}) != 0) call_from<self, at::ftColl_8007B8CC>(cpu, {fp, owner});
}

// r3 is the fighter, r4 the exit point, r5 the barrel's position, r6 the hit description and f1
// the launch angle in degrees.
void ftCo_800C92E4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C92E4;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], exit = r.gpr[4], barrel_position = r.gpr[5], description = r.gpr[6];
  const f64 degrees = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 408);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 jobj = gobj_object(cpu, gobj);
  // Taken after frame_enter, since that moves r1. The two vectors are 12 bytes each and lie back
  // to back: camera bone at 0x24, translation at 0x30, then the hit from 0x3C up.
  const u32 translation = r.gpr[1] + 0x30, camera_bone = r.gpr[1] + 0x24, hit = r.gpr[1] + 0x3C;
  get_joint_vector3<self, 0>(cpu, kJointTexts, jobj, tul_jobj::translate, translation, 979, 980, kVectorExpression);
  // The bone must be read before cur_pos changes. The loop below cancels the bone's offset from
  // the joint: with exit x 50, translation 10 and bone 13, cur_pos becomes 50 + 10 - 13 = 47, and
  // a bone 3 ahead of it sits at 50. Each step rounds to single precision, so the order of the
  // operations matters.
  call_from<self, at::ftLib_GetCameraBonePos>(cpu, {gobj, camera_bone});
  // The camera bone on the exit point.
  for (u32 i = 0; i < 8; i += 4)
    store_f32(
        cpu, fp + f::cur_pos + i,
        ppc::fsubs(ppc::fadds(f32_at(cpu, exit + i), f32_at(cpu, translation + i)), f32_at(cpu, camera_bone + i)));
  // The loop covers x and y; depth is forced to 0 whatever the exit point holds.
  store_f32(cpu, fp + f::cur_pos + 8, 0.0);
  // The collision data receives the barrel's position here, not the cur_pos just computed.
  call_from<self, at::mpColl_80043680>(cpu, {fp + f::coll_data, barrel_position});
  // Fills the hit on the stack from the description; store_launch_hit then reads it, so the two
  // cannot be swapped.
  call_from<self, at::lbColl_80008D30>(cpu, {hit, description});
  barrel::store_launch_hit<self>(cpu, fp, hit, degrees);
  call_from<self, at::ftColl_800787B4>(cpu, {rt::read32(cpu, fp + barrel_gobj), gobj, 0});
  // Must be in place before the knockback call, whose state change runs it.
  rt::write32(cpu, fp + f::cb_leave_state, at::fn_800C9290);
  // The argument list of call_from carries integer registers, so a float argument is put in f1 by
  // hand directly before the call.
  set_fpr(r, 1, 0.0);
  call_from<self, at::ftCo_8008DCE0>(cpu, {gobj, kKnockbackReaction});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
// Binds each guest address to its host body. None of them returns a value.
constexpr game::Port kPorts[] = {
    {at::ftCo_Barrel_Death2_Cb, sc::forward<at::ftCo_Barrel_Death2_Cb, at::ftCo_Barrel_Take_Dmg_Cb>, kNone},
    {at::ftCo_Barrel_Enter, ftCo_Barrel_Enter, kNone},
    {at::ftCo_Barrel_Take_Dmg_Cb, ftCo_Barrel_Take_Dmg_Cb, kNone},
    {at::ftCo_Barrel_Anim, ftCo_Barrel_Anim, kNone},
    {at::ftCo_Barrel_IASA, ftCo_Barrel_IASA, kNone},
    {at::ftCo_Barrel_Phys, rt::empty_port, kNone},
    {at::ftCo_Barrel_Coll, rt::empty_port, kNone},
    {at::ftCo_Barrel_Accessory1_Cb, ftCo_Barrel_Accessory1_Cb, kNone},
    {at::fn_800C9290, fn_800C9290, kNone},
    {at::ftCo_800C92E4, ftCo_800C92E4, kNone},
};
// A row added out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

// Everything else sits in the anonymous namespace, so this is the one symbol another unit can link
// to.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Barrel
