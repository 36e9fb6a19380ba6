// A fighter driven into the ground by a hit: stuck with an escape counter
// the player mashes down and a time limit, stuck on after the limit, and
// popped out into the air; the bury effect that follows the floor; and the
// hits of stage devices and damaging surfaces with their cooldowns.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/frames_then_fall.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/forced_state_clean_up.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hold_duration.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/mash_hold.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Bury {
namespace {

namespace at {
constexpr u32 ftCo_800C0874 = 0x800C0874;
constexpr u32 ftCo_800C08A0 = 0x800C08A0;
constexpr u32 ftCo_800C09B4 = 0x800C09B4;
constexpr u32 ftCo_800C0A28 = 0x800C0A28;
constexpr u32 ftCo_800C0A98 = 0x800C0A98;
constexpr u32 ftCo_800C0B20 = 0x800C0B20;
constexpr u32 ftCo_800C0C88 = 0x800C0C88;
constexpr u32 ftCo_800C0CB8 = 0x800C0CB8;
constexpr u32 ftCo_800C0D0C = 0x800C0D0C;
constexpr u32 ftCo_Bury_Anim = 0x800C0F34;
constexpr u32 ftCo_Bury_IASA = 0x800C0FC8;
constexpr u32 ftCo_800C0FCC = 0x800C0FCC;
constexpr u32 ftCo_Bury_Phys = 0x800C1194;
constexpr u32 ftCo_Bury_Coll = 0x800C11E4;
constexpr u32 ftCo_800C124C = 0x800C124C;
constexpr u32 ftCo_BuryWait_Anim = 0x800C12D8;
constexpr u32 ftCo_BuryWait_IASA = 0x800C134C;
constexpr u32 ftCo_BuryWait_Phys = 0x800C1350;
constexpr u32 ftCo_BuryWait_Coll = 0x800C1354;
constexpr u32 ftCo_800C13BC = 0x800C13BC;
constexpr u32 ftCo_BuryJump_Anim = 0x800C1460;
constexpr u32 ftCo_BuryJump_IASA = 0x800C14B0;
constexpr u32 ftCo_BuryJump_Phys = 0x800C1574;
constexpr u32 ftCo_BuryJump_Coll = 0x800C15B4;

constexpr u32 lbColl_80008D30 = 0x80008D30;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 pl_8003EC30 = 0x8003EC30;
constexpr u32 mpLineGetNormal = 0x80054DFC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftColl_800765F0 = 0x800765F0;
constexpr u32 ftColl_80076640 = 0x80076640;
constexpr u32 ftColl_80076764 = 0x80076764;
constexpr u32 ftColl_80078384 = 0x80078384;
constexpr u32 ftColl_8007B7A4 = 0x8007B7A4;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCo_AirCatchHit_Coll = 0x80082B78;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ft_80082D40 = 0x80082D40;
constexpr u32 ft_80084CB0 = 0x80084CB0;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 ftCo_8009EB18 = 0x8009EB18;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5A98 = 0x800C5A98;
constexpr u32 Ground_801C5700 = 0x801C5700;
constexpr u32 PSVECAdd = 0x80342D54;
// Address of a guest data word, read with read32, and not a function like its neighbours.
constexpr u32 stage_id = 0x8049E750;  // inside stage_info
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// State variables of the buried states.
constexpr u32 frames_to_wait = 0x2340;  // s32 in Bury
// Six singles take 24 bytes, 0x2344 up to rise_step at 0x235C. The three names below pick out the
// second, fourth and sixth of them, so the box must stay one block.
constexpr u32 buried_box = 0x2344;      // six singles, the collision box at burial
constexpr u32 buried_box_rise = 0x2348;
constexpr u32 buried_box_a = 0x2350;
constexpr u32 buried_box_b = 0x2358;
constexpr u32 rise_step = 0x235C;
constexpr u32 buried_line = 0x2360;
constexpr u32 buried_position = 0x2364;  // Vec3

// ftCommonData
constexpr u32 surface_cooldown = 0x5DC;  // s32
constexpr u32 device_cooldown = 0x5E4;   // s32
constexpr u32 bury_frames = 0x5F4;       // s32
constexpr u32 escape_weights = 0x5F8;
constexpr u32 escape_decrease = 0x610;
constexpr u32 escape_per_mash = 0x614;
constexpr u32 pop_out_speed = 0x618;
constexpr u32 pop_out_input_frames = 0x61C;
constexpr u32 pop_out_hurt_frames = 0x620;  // s32

// Guest constants of the unit.
constexpr u32 k_zero = 0x804D8C38;
constexpr u32 k_one = 0x804D8C3C;

constexpr u32 kBuryElement = 9;
constexpr u32 kBury = 294;
constexpr u32 kBuryFlags = 0x1080;
constexpr u32 kBuryWait = 295;
constexpr u32 kBuryWaitFlags = 0x1082;
constexpr u32 kBuryJump = 296;
constexpr u32 kBuryMask = 511;
constexpr u32 kBuryEffect = 1095;
constexpr u32 kHeadBone = 4;
constexpr u32 kBarrelState = 293;
constexpr u32 kCapsuleDamage = 4;  // u32 in a hit capsule or a surface's hit record

constexpr FlagBit no_burial = f::life_flag_v;                // +0x2227 0x02
// The same bit that the item barrel sets as barrel_item_flag; its meaning depends on the state the
// fighter is in.
constexpr FlagBit buried_no_surface_move = f::state_flag_l;  // +0x221D 0x04
constexpr FlagBit buried_flag_2220 = f::item_drop_guard_a;   // +0x2220 0x10
constexpr FlagBit buried_flag_2224 = f::state_flag_s;        // +0x2224 0x08
constexpr FlagBit keep_lying = f::controller_off;            // +0x2224 0x20
constexpr FlagBit sub_fighter = f::is_sub_fighter;           // +0x221F 0x08

constexpr u32 contact_flags = 0x824;
// The four contact masks share no bit, so one contact word can report several sides at once.
constexpr u32 kFloorContacts = 0x18000;
constexpr u32 kCeilingContacts = 0x6000;
constexpr u32 kMinusXWallContacts = 0xFC0;
constexpr u32 kPlusXWallContacts = 0x3F;
constexpr u32 plus_x_wall_line = 0x850;
constexpr u32 minus_x_wall_line = 0x864;
constexpr u32 ceiling_line = 0x878;

// Device types.
constexpr u32 kDamagingDevice = 1;
constexpr u32 kBarrelDevice = 2;
constexpr u32 kCooledDevice = 3;

constexpr JointHeaderTexts kJointTexts{0x804D3C20, 0x804D3C28, 0x803C6BA0};
constexpr u32 kRotZLine = 681;
constexpr u32 kTranslateLine = 916;
constexpr u32 kTranslateVectorLine = 917;
constexpr u32 kTranslateVectorText = 0x803C6BC8;

// The stages on which the type-3 cooldown runs: ids 4, 8, 30, 32 and 39.
bool device_cooldown_stage(u32 id) { return id <= 39 && ((u64(0x8140000110) >> id) & 1) != 0; }

// --- Device and surface hits ---

void ftCo_800C0874(Cpu& cpu) {
  // r5 is the device type. Type 2 puts the fighter in the stage barrel; for other types nothing
  // happens.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[5] == kBarrelDevice) call_from<at::ftCo_800C0874, at::ftCo_8009EB18>(cpu, {cpu.regs.gpr[3]});
}

// The hit of a device or surface whose hit record is `record`: its damage
// scaled and kept at r1 + damage, the cooldown set, the hurt capsules hit
// when the fighter takes it, and the player's damage report.
template <u32 Self, class SetCooldown>
void take_device_hit(Cpu& cpu, u32 fp, u32 type, u32 device, u32 record, u32 damage, u32 hit, SetCooldown cooldown) {
  // `damage` and `hit` are offsets into the caller's frame, since this helper opens none. Each
  // caller must reserve room for both in the frame it enters.
  rt::Regs& r = cpu.regs;
  const u32 damage_slot = r.gpr[1] + damage, hit_slot = r.gpr[1] + hit;
  // The record holds the damage as an unsigned integer. It is rounded to single precision and
  // passed in f1, where the scaled result also comes back, so it is stored before another call can
  // overwrite the register.
  set_fpr(r, 1, ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, record + kCapsuleDamage), false)));
  call_from<Self, at::ftColl_800765F0>(cpu, {fp, 0});
  store_f32(cpu, damage_slot, r.fpr[1].ps0);
  // Started whether or not the hit is taken by the test that follows.
  cooldown();
  // The test gets the address of the damage, not a copy, and the report below reads the slot
  // again, so a change made there carries through.
  if (call_from<Self, at::ftColl_80076640>(cpu, {fp, damage_slot}) != 0) {
    call_from<Self, at::ftColl_80076764>(cpu, {3, type, device, record, fp, fp + f::hurtboxes});
    call_from<Self, at::lbColl_80008D30>(cpu, {hit_slot, record});
    call_from<Self, at::ftColl_80078384>(cpu, {fp, fp + f::hurtboxes, hit_slot});
  }
  set_fpr(r, 1, f32_at(cpu, damage_slot));
  // Reported even when the hit was not taken. The arguments are the player slot, 1 for a
  // sub-fighter or else 0, and the type; the damage is in f1.
  call_from<Self, at::pl_8003EC30>(
      cpu, {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, sub_fighter) ? 1u : 0u, type});
}

// r3 is the fighter, r4 the device, r5 its hit record and r6 the type.
void ftCo_800C08A0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], device = r.gpr[4], capsule = r.gpr[5], type = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 376);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Type 3 starts the device cooldown and type 1 the surface cooldown; another type leaves both as
  // they were. The hit lies at 28 and the damage at 336 of the 376-byte frame.
  take_device_hit<at::ftCo_800C08A0>(cpu, fp, type, device, capsule, 336, 28, [&] {
    if (type == kCooledDevice)
      rt::write32(cpu, fp + f::device_hit_cooldown, ft_common_word(cpu, device_cooldown));
    else if (type == kDamagingDevice)
      rt::write32(cpu, fp + f::surface_hit_cooldown, ft_common_word(cpu, surface_cooldown));
  });
}

void ftCo_800C09B4(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The stage id is copied into the Fighter because ftCo_800C0A98 later decides by this copy, not
  // by the global word.
  rt::write32(cpu, fp + f::device_stage_id, rt::read32(cpu, at::stage_id));
  // The surface cooldown is cleared on each call, the device cooldown just on the stages
  // device_cooldown_stage accepts; elsewhere it keeps its value.
  rt::write32(cpu, fp + f::surface_hit_cooldown, 0);
  if (device_cooldown_stage(rt::read32(cpu, fp + f::device_stage_id)))
    rt::write32(cpu, fp + f::device_hit_cooldown, 0);
}

// Answers in r3 whether a device of the type in r5 may act on the fighter, 1 for yes. Type 3 waits
// for its cooldown, type 2 has further conditions, and other types are accepted without a test.
void ftCo_800C0A28(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const u32 type = r.gpr[5];
  if (type == kCooledDevice) {
    r.gpr[3] = rt::read32(cpu, fp + f::device_hit_cooldown) == 0 ? 1 : 0;
  } else if (type == kBarrelDevice) {
    // The barrel is refused during the cooldown left by a launch, while already in the barrel
    // state, with bit 0x20 of x1A6A set, or with the keep_lying flag set. One of these is enough.
    const bool refused = rt::read32(cpu, fp + f::device_hit_cooldown) != 0 ||
                         rt::read32(cpu, fp + f::motion_state_id) == kBarrelState ||
                         (rt::read16(cpu, fp + f::x1A6A) & 0x20) != 0 || flag(cpu, fp, keep_lying);
    r.gpr[3] = refused ? 0 : 1;
  } else {
    r.gpr[3] = 1;
  }
}

void ftCo_800C0A98(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 surface = fp + f::surface_hit_cooldown, device = fp + f::device_hit_cooldown;
  // Tested before the subtraction so that the word rests at 0 instead of wrapping: 2, 1, 0, 0.
  if (rt::read32(cpu, surface) != 0) rt::write32(cpu, surface, rt::read32(cpu, surface) - 1);
  // Uses the stage id saved by ftCo_800C09B4. The bound of 39 inside device_cooldown_stage is
  // needed as well as the mask, because shifting a 64-bit value by 64 or more is undefined in C++.
  if (device_cooldown_stage(rt::read32(cpu, fp + f::device_stage_id)) && rt::read32(cpu, device) != 0)
    rt::write32(cpu, device, rt::read32(cpu, device) - 1);
}

// The hit record of the surface touched, by the last contact that names
// one: the floor, the ceiling, the -x wall, the +x wall.
template <u32 Self>
u32 touched_surface(Cpu& cpu, u32 fp) {
  // Each touched side replaces the result of the one before, even with 0. Contacts 0x18001 touch
  // the floor and the +x wall, so the answer is what the wall's line gives. A side's line id is
  // read just when its contact bits are set.
  const u32 contacts = rt::read32(cpu, fp + contact_flags);
  u32 surface = 0;
  if (contacts & kFloorContacts)
    surface = call_from<Self, at::Ground_801C5700, 0>(cpu, {rt::read32(cpu, fp + f::coll_floor_line)});
  if (contacts & kCeilingContacts)
    surface = call_from<Self, at::Ground_801C5700, 1>(cpu, {rt::read32(cpu, fp + ceiling_line)});
  if (contacts & kMinusXWallContacts)
    surface = call_from<Self, at::Ground_801C5700, 2>(cpu, {rt::read32(cpu, fp + minus_x_wall_line)});
  if (contacts & kPlusXWallContacts)
    surface = call_from<Self, at::Ground_801C5700, 3>(cpu, {rt::read32(cpu, fp + plus_x_wall_line)});
  return surface;
}

// The surface counterpart of ftCo_800C08A0: instead of being handed a record, it looks one up from
// the fighter's contacts.
void ftCo_800C0B20(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C0B20;
  rt::Frame frame = rt::frame_enter(cpu, 360);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // While the cooldown runs, the surface is not even looked up, so standing on it hurts at
  // intervals and not on every call.
  if (rt::read32(cpu, fp + f::surface_hit_cooldown) != 0) return;
  const u32 surface = touched_surface<self>(cpu, fp);
  if (surface == 0) return;
  // A surface has no device object, so 0 is passed for it, and the type is fixed at 1. In this
  // frame the damage lies at 20 and the hit starts at 24.
  take_device_hit<self>(cpu, fp, kDamagingDevice, 0, surface, 20, 24, [&] {
    rt::write32(cpu, fp + f::surface_hit_cooldown, ft_common_word(cpu, surface_cooldown));
  });
}

// True for types 1 and 3. Subtracting 1 gives 0 and 2, and masking out bit 1 makes both 0; type 2
// leaves 1, and type 0 wraps to 0xFFFFFFFF, so both answer 0.
void ftCo_800C0C88(Cpu& cpu) { cpu.regs.gpr[3] = ((cpu.regs.gpr[3] - 1) & ~2u) == 0 ? 1 : 0; }

// --- Burial ---

void ftCo_800C0CB8(Cpu& cpu) {
  // Returns 1 in r3 when the hit buried the fighter and 0 when it did not.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Burial needs the bury element, a ground_or_air of 0 and a clear no_burial flag. The first
  // matters for the floor too, as the burial records the line being stood on.
  if (rt::read32(cpu, fp + f::hit_attribute) != kBuryElement || rt::read32(cpu, fp + f::ground_or_air) != 0 ||
      flag(cpu, fp, no_burial)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<at::ftCo_800C0CB8, at::ftCo_800C0D0C>(cpu, {gobj});
  // Written after the call, since r3 carried the call's argument.
  cpu.regs.gpr[3] = 1;
}

// Shared by both buried states, which call it after their state change so that the flags are set
// on the new state.
void set_buried_flags(Cpu& cpu, u32 fp) {
  set_flag(cpu, fp, buried_no_surface_move, true);
  set_flag(cpu, fp, buried_flag_2220, true);
  set_flag(cpu, fp, buried_flag_2224, true);
}

// The frame with the guest's own stores: LR in the caller's frame, f31 and
// r31 down to r28 saved, r29 the gobj and r30 the Fighter throughout.
void ftCo_800C0D0C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C0D0C;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  // Stored while r1 is still the caller's; after frame_enter the same slot is reached through
  // caller_sp, as in the last line.
  rt::write32(cpu, r.gpr[1] + 4, r.lr);
  rt::Frame frame = rt::frame_enter(cpu, 96);
  save_fpr(cpu, 31, 88);
  // r28 to r31 go to 72, 76, 80 and 84, and f31 takes 88 to 95, which fills the 96-byte frame to
  // its end. The restores below use the same offsets.
  for (u32 n = 31; n >= 28; --n) save_gpr(cpu, n, 72 + 4 * (n - 28));
  const u32 fp = gobj_user_data(cpu, gobj);
  r.gpr[29] = gobj;
  r.gpr[30] = fp;
  clean_up_for_forced_state<self>(cpu, gobj);
  set_fpr(r, 1, sda2_f32(cpu, k_zero));
  call_from<self, at::ftCo_8008DCE0>(cpu, {gobj, u32(-1)});
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  const f64 zero = sda2_f32(cpu, k_zero);
  sc::change_motion_state<self>(cpu, gobj, kBury, kBuryFlags, zero, sda2_f32(cpu, k_one), zero);
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // The duration computed from the weights is loaded straight into f1 as the starting value of the
  // grab counter that mashing later wears down.
  set_fpr(r, 1, hold_duration<self, true>(cpu, fp, escape_weights));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kBuryMask});
  set_buried_flags(cpu, fp);
  // Also the divisor of the rise step below, so bury_frames has to be above 0. Started at 0, the
  // count would pass its stopping value on the first step.
  rt::write32(cpu, fp + frames_to_wait, ft_common_word(cpu, bury_frames));
  // Remembered so that buried_coll can notice when the fighter is no longer on the line it was
  // buried in, and so that the effect can follow that line.
  rt::write32(cpu, fp + buried_line, rt::read32(cpu, fp + f::coll_floor_line));
  // Fills the six singles in place; ftCo_Bury_Phys then raises one of them and buried_coll tests
  // with the result.
  call_from<self, at::ft_80084CB0>(cpu, {fp, fp + buried_box});
  const u32 root = r.gpr[1] + 32, head = r.gpr[1] + 20;
  call_from<self, at::lb_8000B1CC, 0>(cpu, {rt::read32(cpu, rt::read32(cpu, fp + f::parts)), 0, root});
  call_from<self, at::lb_8000B1CC, 1>(cpu, {ft_part_joint<self>(cpu, fp, kHeadBone), 0, head});
  const f64 frames = ppc::frsp(int_to_float<self>(cpu, 2, ft_common_word(cpu, bury_frames), true));
  // Spreads the height between the root and head joints over the burial. With the head at 12, the
  // root at 2 and 20 frames, the step is (12 - 2) / 20 = 0.5, and 20 physics steps add up to 10.
  store_f32(cpu, fp + rise_step, ppc::fdivs(ppc::fsubs(f32_at(cpu, head + 4), f32_at(cpu, root + 4)), frames));
  // The effect works on this copy and moves it with the floor, so the fighter's own cur_pos is not
  // touched by it.
  for (u32 i = 0; i < 3; ++i)
    rt::write32(cpu, fp + buried_position + 4 * i, rt::read32(cpu, fp + f::cur_pos + 4 * i));
  // In the PowerPC calling convention a variadic caller tells by a condition bit whether float
  // registers hold arguments. It is cleared because the effect call passes integers and addresses.
  clear_float_args_flag(cpu);
  call_from<self, at::efSync_Spawn>(cpu, {kBuryEffect, gobj, fp + f::cur_pos, fp + f::scale});
  set_flag(cpu, fp, f::state_effects_active, true);
  restore_fpr(cpu, 31, 88);
  restore_gprs(cpu, 28, 72);
  // The caller's r1 is needed again to find the link register stored at the start.
  r.lr = rt::read32(cpu, frame.caller_sp() + 4);
}

void ftCo_Bury_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Bury_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The escape counter is stepped first, so a player who mashes free in this frame pops out before
  // the time limit is looked at.
  if (mash_hold_step<self>(cpu, fp, escape_decrease, escape_per_mash)) call_from<self, at::ftCo_800C13BC>(cpu, {gobj});
  // Also in the frame of a pop-out, whose 0.0 becomes the word -1 here.
  const u32 left = rt::read32(cpu, fp + frames_to_wait) - 1;
  rt::write32(cpu, fp + frames_to_wait, left);
  // Moves on in the call that reaches 0: a start of 3 gives 2, 1, 0. After a jump in the same call
  // the count is 0xFFFFFFFF, not 0, so the wait state does not replace the jump.
  if (left == 0) call_from<self, at::ftCo_800C124C>(cpu, {gobj});
}

// Raises the second value of the buried box by one step per call, but keeps it at least 1 below
// the smaller of the fourth and sixth, so the box does not turn inside out.
void ftCo_Bury_Phys(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const f64 a = f32_at(cpu, fp + buried_box_a), b = f32_at(cpu, fp + buried_box_b);
  const f64 limit = fcmp_less(r, b, a) ? b : a;
  const u32 rise = fp + buried_box_rise;
  store_f32(cpu, rise, ppc::fadds(f32_at(cpu, rise), f32_at(cpu, fp + rise_step)));
  // With a 10 and b 8 the limit is 8. A rise of 6.8 plus a step of 0.5 is 7.3, and 1 + 7.3 passes
  // 8, so it is set back to 7.
  if (fcmp_less(r, limit, ppc::fadds(1.0, f32_at(cpu, rise)))) store_f32(cpu, rise, ppc::fsubs(limit, 1.0));
}

// The buried collision: the fighter pops out when the box finds no floor,
// the floor line changed, or the line reports a surface.
template <u32 Self, u32 Frame>
void buried_coll(Cpu& cpu) {
  // One body serves both buried states; the Frame argument exists because their guest frames
  // differ, 32 and 40 bytes.
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // All three conditions must hold for the fighter to stay buried. They run in this order and stop
  // at the first that fails, and coll_floor_line is read after the box test.
  if (call_from<Self, at::ft_80082888>(cpu, {gobj, fp + buried_box}) != 0 &&
      rt::read32(cpu, fp + buried_line) == rt::read32(cpu, fp + f::coll_floor_line) &&
      call_from<Self, at::Ground_801C5700>(cpu, {rt::read32(cpu, fp + buried_line)}) == 0)
    return;
  call_from<Self, at::ftCo_800C13BC>(cpu, {gobj});
}

// r3 is the effect's gobj and r4 the fighter's. It turns the effect to the slope of the floor and
// carries it along when the floor moves.
void ftCo_800C0FCC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C0FCC;
  rt::Regs& r = cpu.regs;
  const u32 effect = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, r.gpr[4]);
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 joint = gobj_object(cpu, effect);
  // Without a usable line the effect keeps its last rotation and position.
  if (call_from<self, at::mpLib_80054ED8>(cpu, {rt::read32(cpu, fp + buried_line)}) == 0) return;
  const u32 normal = r.gpr[1] + 36, speed = r.gpr[1] + 24;
  call_from<self, at::mpLineGetNormal>(cpu, {rt::read32(cpu, fp + buried_line), normal});
  // atan2(-x, y) of the normal is the turn about z that brings straight up onto it. A flat floor
  // with normal (0, 1) gives 0; a normal of (-0.6, 0.8) gives atan2(0.6, 0.8), about 0.64 radians.
  set_fpr(r, 1, ppc::fneg(f32_at(cpu, normal)));
  set_fpr(r, 2, f32_at(cpu, normal + 4));
  call_from<self, at::atan2f>(cpu);
  set_joint_euler<self, 0, 0>(cpu, kJointTexts, joint, 2, r.fpr[1].ps0, kRotZLine);
  // A zero answer skips the move, though the rotation above has already been applied.
  if (call_from<self, at::mpGetSpeed>(cpu, {rt::read32(cpu, fp + f::coll_floor_line), fp + buried_position, speed}) ==
      0)
    return;
  // The floor's movement accumulates in buried_position, which is both input and output, and the
  // sum becomes the joint's translation.
  call_from<self, at::PSVECAdd>(cpu, {fp + buried_position, speed, fp + buried_position});
  set_joint_vector3<self, 1, 2>(cpu, kJointTexts, joint, tul_jobj::translate, fp + buried_position, kTranslateLine,
                                kTranslateVectorLine, kTranslateVectorText);
}

// Entered when the burial's time runs out. From here there is no time limit, and the fighter
// leaves by mashing out or through buried_coll. The saved box and floor line are not set again, so
// they must survive this state change.
void enter_buried_wait(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C124C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kBuryWait, kBuryWaitFlags);
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kBuryMask});
  set_buried_flags(cpu, fp);
}

// The common way out of both buried states, reached from mashing and from the collision test.
void ftCo_800C13BC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C13BC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // When this call answers non-zero, another function takes over the fighter, and neither the jump
  // velocity nor the state change below happens.
  if (call_from<self, at::ftCo_800C5240>(cpu, {gobj}) != 0) {
    call_from<self, at::ftCo_800C5A98>(cpu, {gobj});
    return;
  }
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  // The jump goes straight up: no horizontal speed, and pop_out_speed as the vertical one.
  store_f32(cpu, fp + f::self_vel, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, ft_common_f32(cpu, pop_out_speed));
  // Restarts the frame count that the jump's callbacks work from; input interrupts wait for
  // pop_out_input_frames. It shares its word with the burial's wait count, as the note in
  // ftCo_Bury_Anim shows.
  store_f32(cpu, fp + kPopOutFrames, 0.0);
  sc::change_motion_state<self>(cpu, gobj, kBuryJump, 0);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kBuryMask});
  // This frame count stays an integer word and goes in the second integer argument.
  call_from<self, at::ftColl_8007B7A4>(cpu, {gobj, ft_common_word(cpu, pop_out_hurt_frames)});
}

// Picks the collision routine by the vertical speed, so rising and falling are handled differently
// within one state.
void ftCo_BuryJump_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_BuryJump_Coll;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r.gpr[3];
  const f64 rise = f32_at(cpu, gobj_user_data(cpu, gobj) + f::self_vel + 4);
  // A speed of exactly 0.0 counts as rising. That routine also receives the speed in f1, while the
  // falling one gets just the gobj.
  if (fcmp_greater_or_equal(r, rise, 0.0)) {
    set_fpr(r, 1, rise);
    call_from<self, at::ft_80082D40>(cpu, {gobj});
  } else {
    call_from<self, at::ftCo_AirCatchHit_Coll>(cpu, {gobj});
  }
}

// Rows marked r3 are the yes-or-no functions, whose answer the caller reads from that register. A
// template row must name its own guest address as the first argument, matching the address in the
// row.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C0874, ftCo_800C0874, rt::return_kind::none},
    {at::ftCo_800C08A0, ftCo_800C08A0, rt::return_kind::none},
    {at::ftCo_800C09B4, ftCo_800C09B4, rt::return_kind::none},
    {at::ftCo_800C0A28, ftCo_800C0A28, rt::return_kind::r3},
    {at::ftCo_800C0A98, ftCo_800C0A98, rt::return_kind::none},
    {at::ftCo_800C0B20, ftCo_800C0B20, rt::return_kind::none},
    {at::ftCo_800C0C88, ftCo_800C0C88, rt::return_kind::r3},
    {at::ftCo_800C0CB8, ftCo_800C0CB8, rt::return_kind::r3},
    {at::ftCo_800C0D0C, ftCo_800C0D0C, rt::return_kind::none},
    {at::ftCo_Bury_Anim, ftCo_Bury_Anim, rt::return_kind::none},
    {at::ftCo_Bury_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800C0FCC, ftCo_800C0FCC, rt::return_kind::none},
    {at::ftCo_Bury_Phys, ftCo_Bury_Phys, rt::return_kind::none},
    {at::ftCo_Bury_Coll, buried_coll<at::ftCo_Bury_Coll, 32>, rt::return_kind::none},
    {at::ftCo_800C124C, enter_buried_wait, rt::return_kind::none},
    {at::ftCo_BuryWait_Anim, mash_out<at::ftCo_BuryWait_Anim, escape_decrease, escape_per_mash, at::ftCo_800C13BC>,
     rt::return_kind::none},
    {at::ftCo_BuryWait_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_BuryWait_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_BuryWait_Coll, buried_coll<at::ftCo_BuryWait_Coll, 40>, rt::return_kind::none},
    {at::ftCo_800C13BC, ftCo_800C13BC, rt::return_kind::none},
    {at::ftCo_BuryJump_Anim, count_frames_then_fall<at::ftCo_BuryJump_Anim>, rt::return_kind::none},
    {at::ftCo_BuryJump_IASA, interrupts_after_frames<at::ftCo_BuryJump_IASA, pop_out_input_frames>,
     rt::return_kind::none},
    {at::ftCo_BuryJump_Phys, fall_with_drift<at::ftCo_BuryJump_Phys>, rt::return_kind::none},
    {at::ftCo_BuryJump_Coll, ftCo_BuryJump_Coll, rt::return_kind::none},
};
// Keeps the rows in ascending address order at build time, so a new port has to be inserted at its
// place and not appended.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Bury
