// Coming back after a knock-out: the glide to the respawn point with the
// platform under the fighter, the wait on the platform and its ways off, the
// camera of both states; and the knock-out support: the bottom check, the
// upward knock-out's camera, the coin loss and the removal from play.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/accessory_placement.h"
#include "game/shared/aerial_interrupts.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_ft_0D4D {
namespace {

namespace at {
// These addresses stand for the unit's own functions. Each serves as the key of its entry in
// kPorts and, where the function makes calls, as the Self argument that tells call_from which
// function is calling, so a wrong constant would misattribute the calls as well as the
// registration.
constexpr u32 fn_800D4DD4 = 0x800D4DD4;
constexpr u32 ftCo_DeadUpFall_Cam = 0x800D4E30;
constexpr u32 ftCo_800D4E50 = 0x800D4E50;
constexpr u32 ftCo_800D4F24 = 0x800D4F24;
constexpr u32 ftCo_800D4FF4 = 0x800D4FF4;
constexpr u32 ftCo_Rebirth_Anim = 0x800D52F8;
constexpr u32 ftCo_Rebirth_IASA = 0x800D5358;
constexpr u32 ftCo_Rebirth_Phys = 0x800D535C;
constexpr u32 ftCo_Rebirth_Coll = 0x800D5470;
constexpr u32 fn_800D54A4 = 0x800D54A4;
constexpr u32 fn_800D55B4 = 0x800D55B4;
constexpr u32 ftCo_800D5600 = 0x800D5600;
constexpr u32 ftCo_RebirthWait_Anim = 0x800D56EC;
constexpr u32 ftCo_RebirthWait_IASA = 0x800D575C;
constexpr u32 ftCo_RebirthWait_Phys = 0x800D58F4;
constexpr u32 ftCo_RebirthWait_Coll = 0x800D5A08;
constexpr u32 fn_800D5A30 = 0x800D5A30;
constexpr u32 ftCo_Rebirth_Cam = 0x800D5A6C;

constexpr u32 Player_GetSpawnPlatformPos = 0x80032CF0;
constexpr u32 Player_GetSomePos = 0x80032E10;
constexpr u32 Player_80032F30 = 0x80032F30;
constexpr u32 Player_GetCoins = 0x80033D60;
constexpr u32 Player_SetCoins = 0x80033DD0;
constexpr u32 Player_GetUnk9C = 0x80034024;
constexpr u32 Player_SetUnk9C = 0x80034094;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 pl_80040374 = 0x80040374;
constexpr u32 mpColl_80043680 = 0x80043680;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Fighter_Spawn = 0x80068354;
constexpr u32 ftCamera_80076018 = 0x80076018;
constexpr u32 ftCamera_80076320 = 0x80076320;
constexpr u32 ftColl_8007B7A4 = 0x8007B7A4;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ftCommon_8007E690 = 0x8007E690;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCommon_8007F8B4 = 0x8007F8B4;
constexpr u32 ftCommon_800804EC = 0x800804EC;
constexpr u32 ft_80083844 = 0x80083844;
constexpr u32 ft_80083DCC = 0x80083DCC;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_IsRebirth = 0x800873CC;
constexpr u32 ft_800880D8 = 0x800880D8;
constexpr u32 ftCo_8008A7A8 = 0x8008A7A8;
constexpr u32 ftCo_80091A2C = 0x80091A2C;
constexpr u32 ftCo_800BFD04 = 0x800BFD04;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800C97A8 = 0x800C97A8;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800D331C = 0x800D331C;
constexpr u32 fn_800D5F84 = 0x800D5F84;
constexpr u32 ftCo_800DE9B8 = 0x800DE9B8;
constexpr u32 ftWalkCommon_800DFC70 = 0x800DFC70;
constexpr u32 gm_8016B0B4 = 0x8016B0B4;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_80224E38 = 0x80224E38;
constexpr u32 it_802E5F8C = 0x802E5F8C;

// Address of a data word, not of a function: ftCo_800D4FF4 reads a pointer from it and takes the
// first two words behind that pointer.
constexpr u32 Fighter_804D6534 = 0x804D6534;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The unit's copy of the joint header's assertion texts.
constexpr JointHeaderTexts kJointTexts{0x804D3CF8, 0x804D3D00, 0};
constexpr u32 kVectorText = 0x804D3D04;

constexpr u32 frames_left = 0x2340;    // u32
constexpr u32 target = 0x2344;         // 3 x f32
// Shares its offset with the x of target. The knock-out code reads the word as an integer and the
// respawn code as a float, so the field means nothing until the current state is known.
constexpr u32 ko_state_word = 0x2344;  // u32, of the knock-out states
constexpr u32 respawn_point = 0x2135;  // u8, 255: the slot's platform position
// Read as a signed byte this value is -1, which is the form ftCo_Rebirth_Coll tests.
constexpr u8 kSlotPlatform = 255;
constexpr u32 accessory = 0x20A0;
constexpr u32 accessory_cb = 0x21B0;
constexpr u32 camera_box = 0x890;
constexpr u32 kind_camera_values = 0x3C;  // of the kind data
constexpr u32 kind_idles = 0x24;          // of the kind data
constexpr u32 held_sound = 0x2004;
constexpr FlagBit kSubFighter{0x221F, 0x08};
constexpr FlagBit kOutOfPlay{0x221F, 0x10};
constexpr FlagBit kHoldsSound{0x221D, 0x02};
constexpr u32 kRebirthState = 12, kRebirthWaitState = 13;
constexpr u32 kKoEffect = 1087;
constexpr u32 kBottomCheckState = 3;
// ftCommonData
constexpr u32 glide_frames = 0x5D0;
constexpr u32 wait_frames = 0x5D4;
constexpr u32 invincible_frames = 0x5D8;
constexpr u32 most_coin_items = 0x5C8;  // s32
constexpr u32 coin_spread = 0x5CC;      // f32

bool sub_fighter(Cpu& cpu, u32 fp) { return flag(cpu, fp, kSubFighter); }
u8 slot_of(Cpu& cpu, u32 fp) { return rt::read8(cpu, fp + f::player_slot); }
// Two loads: the pointer to the kind data from the fighter, then the word at the offset within it.
u32 kind_word(Cpu& cpu, u32 fp, u32 offset) { return rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + offset); }

void fn_800D4DD4(Cpu& cpu) {
  constexpr u32 self = at::fn_800D4DD4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + ko_state_word) != kBottomCheckState) return;
  call_from<self, at::Stage_GetCamBoundsBottomOffset>(cpu);
  // The stage call leaves its result in f1, so the comparison has to follow it directly. The test
  // is strict: a fighter exactly at the bottom height is not yet past it.
  if (fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, fp + f::cur_pos + 4)))
    call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
}

// Half of the slot's coins are taken, rounded down, and added to a second per-slot total. With 7
// coins, half is 3, the slot keeps 4 and the total grows by 3. With 1 coin, half is 0, nothing is
// lost and the item call still runs with a count of 0.
void ftCo_800D4E50(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D4E50;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3], position = r.gpr[4], mode = r.gpr[5];
  // The angle arrives in f1, which the calls below may overwrite, so it is kept here and put back
  // just before the item call.
  const f64 angle = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Coins belong to the slot, not to the fighter. Leaving early for a sub-fighter keeps one slot
  // from being halved for both of its fighters.
  if (call_from<self, at::gm_8016B0B4>(cpu) == 0 || sub_fighter(cpu, fp)) return;
  const u32 slot = slot_of(cpu, fp);
  const i32 coins = i32(call_from<self, at::Player_GetCoins>(cpu, {slot}));
  const i32 half = coins / 2;
  call_from<self, at::Player_SetCoins>(cpu, {slot, u32(coins - half)});
  const u32 total = call_from<self, at::Player_GetUnk9C>(cpu, {slot});
  call_from<self, at::Player_SetUnk9C>(cpu, {slot, total + u32(half)});
  i32 items = half;
  const i32 most = i32(ft_common_word(cpu, most_coin_items));
  // The limit applies to the items thrown, not to the loss: with a half of 30 and a limit of 20,
  // the slot still loses 30 coins but 20 is passed as the item count.
  if (most < items) items = most;
  set_fpr(r, 1, angle);
  set_fpr(r, 2, ft_common_f32(cpu, coin_spread));
  call_from<self, at::it_802E5F8C>(cpu, {rt::read32(cpu, fp + f::gobj), position, u32(items), mode});
}

void ftCo_800D4F24(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D4F24;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], spawn_effect = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Taken after frame_enter, because the address must lie in this function's own stack frame.
  const u32 size = r.gpr[1] + 0x14;
  const u32 fp = gobj_user_data(cpu, gobj);
  // A fighter already out of play is left alone, so a second call neither repeats the effect nor
  // runs the removal steps again.
  if (flag(cpu, fp, kOutOfPlay)) return;
  if (spawn_effect != 0) {
    const u32 kind_block = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data));
    // The effect size is a value of the kind data times the fighter's scale, stored in the frame
    // because efSync_Spawn is given its address. No float register carries an argument, which is
    // what the flag cleared next tells a callee with variable arguments.
    store_f32(cpu, size, ppc::fmuls(f32_at(cpu, kind_block + 0x168), f32_at(cpu, fp + f::scale)));
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn>(cpu, {kKoEffect, 0, fp + f::cur_pos, size});
  }
  call_from<self, at::ftCo_800D331C>(cpu, {gobj});
  if (flag(cpu, fp, kHoldsSound)) {
    call_from<self, at::ft_800880D8>(cpu, {fp});
    // Cleared after the call, so that ft_800880D8 still finds the old value in the fighter.
    rt::write32(cpu, fp + held_sound, 0);
  }
  for (const FlagBit bit : {FlagBit{0x2219, 0x40}, FlagBit{0x221E, 0x40}, FlagBit{0x221E, 0x20}})
    set_flag(cpu, fp, bit, true);
  call_from<self, at::ftCo_800BFD04>(cpu, {gobj});
}

// The target beside a stage respawn point moved by the slot's offset, from
// the two points the caller's frame holds at a and b; DistanceK: the site of
// the distance call in Self.
template <u32 Self, u32 DistanceK>
void target_from_stage_point(Cpu& cpu, u32 fp, u8 point, u32 a, u32 b) {
  // Both points are written into the caller's frame, so a and b must be separate areas there. The
  // two callers place them 12 bytes apart, room for three floats each.
  call_from<Self, at::Stage_80224E38>(cpu, {a, point});
  call_from<Self, at::Player_GetSomePos>(cpu, {slot_of(cpu, fp), b});
  call_from<Self, at::ftCommon_800804EC, DistanceK>(cpu, {fp});
  const f64 d = cpu.regs.fpr[1].ps0;
  // The sum of both points is shifted along the facing direction by the distance just returned in
  // f1. With a.x = 10, b.x = 5, a distance of 2 and a facing of -1, the target x is 15 - 2 = 13.
  // The height below gets no such shift.
  store_f32(cpu, fp + target,
            ppc::fmadds(f32_at(cpu, fp + f::facing_dir), d, ppc::fadds(f32_at(cpu, a), f32_at(cpu, b))));
  store_f32(cpu, fp + target + 4, ppc::fadds(f32_at(cpu, a + 4), f32_at(cpu, b + 4)));
}

// Starts the glide. The respawn point is chosen first because the target depends on it, and the
// target and frame count must both be set before glide uses them. The fighter's own platform comes
// last, and a sub-fighter gets none: it follows the slot's first fighter through a different
// callback.
void ftCo_800D4FF4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D4FF4;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // fp was fetched before this call and is used throughout afterwards, so the code relies on
  // Fighter_Spawn keeping the same user data block.
  call_from<self, at::Fighter_Spawn>(cpu, {gobj});
  const u8 point = u8(call_from<self, at::Player_80032F30>(cpu, {slot_of(cpu, fp)}));
  rt::write8(cpu, fp + respawn_point, point);
  // For the slot's platform the target is computed once, here. For a stage point this is only a
  // first value, which glide computes again on each pass for a fighter that is not a sub-fighter.
  if (point == kSlotPlatform) {
    call_from<self, at::Player_GetSpawnPlatformPos>(cpu, {slot_of(cpu, fp), sp + 0x3C});
    call_from<self, at::ftCommon_800804EC, 0>(cpu, {fp});
    const f64 d = cpu.regs.fpr[1].ps0;
    store_f32(cpu, fp + target, ppc::fmadds(f32_at(cpu, fp + f::facing_dir), d, f32_at(cpu, sp + 0x3C)));
    store_f32(cpu, fp + target + 4, f32_at(cpu, sp + 0x40));
  } else {
    target_from_stage_point<self, 1>(cpu, fp, point, sp + 0x0C, sp + 0x18);
  }
  store_f32(cpu, fp + target + 8, 0.0);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  rt::write32(cpu, fp + frames_left, ft_common_word(cpu, glide_frames));
  sc::change_motion_state<self>(cpu, gobj, kRebirthState, 0x1002, 0.0, 1.0, -1.0);
  // Set after the change of state. ftCo_800D5600 sets these bits again after its own change,
  // except the one at 0x2222.
  for (const FlagBit bit : {FlagBit{0x221E, 0x20}, FlagBit{0x2219, 0x40}, FlagBit{0x221E, 0x40}, FlagBit{0x2222, 0x01},
                            FlagBit{0x221D, 0x04}})
    set_flag(cpu, fp, bit, true);
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, 10, 0});
  u32 callback = at::fn_800D55B4;
  if (!sub_fighter(cpu, fp)) {
    const u32 platform = rt::read32(cpu, sda_address(cpu, at::Fighter_804D6534));
    call_from<self, at::ftCommon_SetAccessory>(cpu, {fp, rt::read32(cpu, platform)});
    // One factor for all three axes, so the platform keeps its proportions: a fighter scale of 1.5
    // and a platform size of 2 give 3, 3, 3.
    const f64 s = ppc::fmuls(f32_at(cpu, fp + f::scale), f32_at(cpu, fp + f::attr_platform_size));
    for (const u32 slot : {0x38u, 0x34u, 0x30u}) store_f32(cpu, sp + slot, s);
    set_joint_vector3<self, 0, 0>(cpu, kJointTexts, rt::read32(cpu, fp + accessory), tul_jobj::scale, sp + 0x30, 760,
                                  761, kVectorText);
    call_from<self, at::ftCommon_8007E690>(cpu, {fp, rt::read32(cpu, platform + 4)});
    // The platform is placed once during entry, so its position does not wait for the first run of
    // fn_800D54A4, which repeats this step from then on.
    place_beside<self, 2>(cpu, fp, sp + 0x24);
    set_joint_vector3<self, 1, 2>(cpu, kJointTexts, rt::read32(cpu, fp + accessory), tul_jobj::translate, sp + 0x24,
                                  916, 917, kVectorText);
    callback = at::fn_800D54A4;
  }
  rt::write32(cpu, fp + accessory_cb, callback);
  call_from<self, at::ftCommon_8007EFC0>(cpu, {fp, 1});
}

// The idle animation and the countdown of a respawn state; true when it ran out.
template <u32 Self>
bool idle_and_count_down(Cpu& cpu, u32 gobj, u32 fp) {
  // The count is lowered and stored before the test, so a start of 60 gives true on the 60th call.
  // Both callers react to true by changing state, and ftCo_800D5600 refills the count, which keeps
  // glide from dividing by 0.
  call_from<Self, at::ftCo_8008A7A8>(cpu, {gobj, kind_word(cpu, fp, kind_idles)});
  const u32 left = rt::read32(cpu, fp + frames_left) - 1;
  rt::write32(cpu, fp + frames_left, left);
  return left == 0;
}

void ftCo_Rebirth_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Rebirth_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (idle_and_count_down<self>(cpu, gobj, gobj_user_data(cpu, gobj))) call_from<self, at::ftCo_800D5600>(cpu, {gobj});
}

// The glide: the velocity that covers the rest of the way in the frames
// left; a sub-fighter moves as its slot's first fighter does.
template <u32 Self>
void glide(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (sub_fighter(cpu, fp)) {
    // Index 0 must hold a fighter, as the result is used without a test. Only the velocity is
    // copied; the sub-fighter's own target keeps the value from ftCo_800D4FF4 even when the stage
    // point moves.
    const u32 first = gobj_user_data(cpu, call_from<Self, at::Player_GetEntityAtIndex>(cpu, {slot_of(cpu, fp), 0}));
    store_f32(cpu, fp + f::self_vel, f32_at(cpu, first + f::self_vel));
    store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, first + f::self_vel + 4));
    return;
  }
  const u8 point = rt::read8(cpu, fp + respawn_point);
  // A stage point is looked up again on each pass, so the fighter and its platform stay with a
  // point that moves, also during the wait.
  if (point != kSlotPlatform) {
    target_from_stage_point<Self, rt::kSoleSite>(cpu, fp, point, sp + 0x10, sp + 0x1C);
    store_f32(cpu, fp + target + 8, 0.0);
  }
  // Writes the position to measure from into the frame; the x is read at 0x28 and the y at 0x2C.
  call_from<Self, at::ftCommon_8007F8B4>(cpu, {fp, sp + 0x28});
  const f64 k = ppc::fdivs(1.0, ppc::frsp(f64(i32(rt::read32(cpu, fp + frames_left)))));
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(k, ppc::fsubs(f32_at(cpu, fp + target), f32_at(cpu, sp + 0x28))));
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(k, ppc::fsubs(f32_at(cpu, fp + target + 4), f32_at(cpu, sp + 0x2C))));
}

void ftCo_Rebirth_Coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The same test as against kSlotPlatform, made on the signed byte: 255 is -1. On the way to a
  // stage point this collision step is skipped.
  if (i8(rt::read8(cpu, fp + respawn_point)) == -1) call_from<at::ftCo_Rebirth_Coll, at::ft_80083DCC>(cpu, {gobj, fp});
}

void fn_800D54A4(Cpu& cpu) {
  constexpr u32 self = at::fn_800D54A4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 v = cpu.regs.gpr[1] + 0x0C;
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The order matters: the lift can change the fighter's height, and the platform position must be
  // worked out from the height that results, or the platform would trail behind the fighter.
  lift_to_partner<self>(cpu, fp);
  place_beside<self>(cpu, fp, v);
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, rt::read32(cpu, fp + accessory), tul_jobj::translate, v, 916, 917,
                                kVectorText);
}

// Accessory callback of a sub-fighter, which has no platform of its own. It can only raise: with
// the first fighter at height 10, a sub-fighter at 7 is set to 10 and one at 12 stays at 12. The x
// is untouched.
void fn_800D55B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 first =
      gobj_user_data(cpu, call_from<at::fn_800D55B4, at::Player_GetEntityAtIndex>(cpu, {slot_of(cpu, fp), 0}));
  if (fcmp_greater(cpu.regs, f32_at(cpu, first + f::cur_pos + 4), f32_at(cpu, fp + f::cur_pos + 4)))
    store_f32(cpu, fp + f::cur_pos + 4, f32_at(cpu, first + f::cur_pos + 4));
}

// Changes from the glide to the wait. The frame count is refilled from wait_frames, so the same
// countdown and the same glide code carry on, with the target left in place.
void ftCo_800D5600(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D5600;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::mpColl_80043680, 0>(cpu, {fp + f::coll_data, fp + f::cur_pos});
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  rt::write32(cpu, fp + frames_left, ft_common_word(cpu, wait_frames));
  sc::change_motion_state<self>(cpu, gobj, kRebirthWaitState, 0xB002);
  for (const FlagBit bit : {FlagBit{0x221E, 0x20}, FlagBit{0x2219, 0x40}, FlagBit{0x221E, 0x40}, FlagBit{0x221D, 0x04}})
    set_flag(cpu, fp, bit, true);
  // Chosen by the same rule as in ftCo_800D4FF4 and written again after the change of state, so
  // the platform or the follower is still updated during the wait.
  rt::write32(cpu, fp + accessory_cb, sub_fighter(cpu, fp) ? at::fn_800D55B4 : at::fn_800D54A4);
  if (rt::read8(cpu, fp + respawn_point) != kSlotPlatform)
    call_from<self, at::mpColl_80043680, 1>(cpu, {fp + f::coll_data, fp + f::cur_pos});
}

// Used by each of the three ways off the platform: the countdown running out, the player's input
// and the collision callback fn_800D5A30. A new way off needs this call too, or the fighter would
// leave without the protection.
template <u32 Self>
void grant_invincibility(Cpu& cpu, u32 gobj) {
  call_from<Self, at::ftColl_8007B7A4>(cpu, {gobj, ft_common_word(cpu, invincible_frames)});
}

void ftCo_RebirthWait_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_RebirthWait_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (!idle_and_count_down<self>(cpu, gobj, gobj_user_data(cpu, gobj))) return;
  grant_invincibility<self>(cpu, gobj);
  call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

// A sub-fighter does nothing while the slot's first fighter is still respawning. Afterwards its
// wait stays false, so it drops even without input. The first fighter may stay only if its partner
// is absent, out of play or also respawning; once the partner has left, it drops as well.
void ftCo_RebirthWait_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_RebirthWait_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  bool wait = false;
  if (sub_fighter(cpu, fp)) {
    const u32 first = call_from<self, at::Player_GetEntityAtIndex, 0>(cpu, {slot_of(cpu, fp), 0});
    if (call_from<self, at::ftLib_IsRebirth, 0>(cpu, {first}) != 0) return;
  } else {
    const u32 partner = call_from<self, at::Player_GetEntityAtIndex, 1>(cpu, {slot_of(cpu, fp), 1});
    // The null test must come first, since the next test reads the partner's user data.
    wait = partner == 0 || flag(cpu, gobj_user_data(cpu, partner), kOutOfPlay) ||
           call_from<self, at::ftLib_IsRebirth, 1>(cpu, {partner}) != 0;
  }
  // The aerial checks without the item throw, then the aerial jump.
  namespace a = aerial_interrupt_calls;
  // The checks are tried in this order, so an earlier one wins when several inputs match. A
  // success here means an action has begun, and the fall below must then be skipped or it would
  // replace that action.
  const bool acted = sc::first_of<self, a::ftCo_SpecialAir_CheckInput, a::ftCo_800D7100, a::ftCo_800C3B10,
                                  a::ftCo_80099A58, a::ftCo_AttackAir_CheckItemThrowInput, a::ftCo_800D705C,
                                  at::ftCo_800CB870>(cpu, gobj);
  if (!acted) {
    const bool released =
        sc::first_of<self, at::ftCo_80091A2C, at::ftCo_800DE9B8, at::fn_800D5F84, at::ftCo_800C97A8>(cpu, gobj);
    // The fighter stays only if no release check succeeded, no walk input was found and wait is
    // true. With wait false this line never returns, and the fall follows at once.
    if (!released && call_from<self, at::ftWalkCommon_800DFC70>(cpu, {gobj}) == 0 && wait) return;
    call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
  }
  grant_invincibility<self>(cpu, gobj);
  // Reached only when the fighter leaves through this function; the countdown and fn_800D5A30 do
  // not make this call. The last argument tells the sub-fighter (1) from the first fighter (0).
  call_from<self, at::pl_80040374>(cpu, {slot_of(cpu, fp), sub_fighter(cpu, fp) ? 1u : 0u});
}

// Handed to ft_80083844 as its callback by the wait's collision entry in kPorts, so it is that
// call which decides when the wait ends this way.
void fn_800D5A30(Cpu& cpu) {
  constexpr u32 self = at::fn_800D5A30;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  grant_invincibility<self>(cpu, gobj);
  call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

void ftCo_Rebirth_Cam(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Rebirth_Cam;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 values = r.gpr[1] + 0x08;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 box = rt::read32(cpu, fp + camera_box);
  set_fpr(r, 1, f32_at(cpu, fp + f::scale));
  call_from<self, at::ftCamera_80076018>(cpu, {kind_word(cpu, fp, kind_camera_values), values});
  // The camera box is centred on the respawn target, not on the gliding fighter, so the view heads
  // for the destination from the start. The height is raised by the first value ftCamera_80076018
  // wrote to the frame. The fighter's camera bone position goes to a separate place at 0x1C.
  store_f32(cpu, box + 0x10, f32_at(cpu, fp + target));
  store_f32(cpu, box + 0x14, ppc::fadds(f32_at(cpu, fp + target + 4), f32_at(cpu, values)));
  store_f32(cpu, box + 0x18, 0.0);
  call_from<self, at::ftLib_GetCameraBonePos>(cpu, {gobj, box + 0x1C});
}

// glide appears twice, each time with the address of the state it serves, so its calls are
// attributed to the right one. The glide's input entry is an empty port: input has no effect until
// the wait begins.
constexpr game::Port kPorts[] = {
    {at::fn_800D4DD4, fn_800D4DD4, rt::return_kind::none},
    {at::ftCo_DeadUpFall_Cam, sc::forward<at::ftCo_DeadUpFall_Cam, at::ftCamera_80076320>, rt::return_kind::none},
    {at::ftCo_800D4E50, ftCo_800D4E50, rt::return_kind::none},
    {at::ftCo_800D4F24, ftCo_800D4F24, rt::return_kind::none},
    {at::ftCo_800D4FF4, ftCo_800D4FF4, rt::return_kind::none},
    {at::ftCo_Rebirth_Anim, ftCo_Rebirth_Anim, rt::return_kind::none},
    {at::ftCo_Rebirth_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Rebirth_Phys, glide<at::ftCo_Rebirth_Phys>, rt::return_kind::none},
    {at::ftCo_Rebirth_Coll, ftCo_Rebirth_Coll, rt::return_kind::none},
    {at::fn_800D54A4, fn_800D54A4, rt::return_kind::none},
    {at::fn_800D55B4, fn_800D55B4, rt::return_kind::none},
    {at::ftCo_800D5600, ftCo_800D5600, rt::return_kind::none},
    {at::ftCo_RebirthWait_Anim, ftCo_RebirthWait_Anim, rt::return_kind::none},
    {at::ftCo_RebirthWait_IASA, ftCo_RebirthWait_IASA, rt::return_kind::none},
    {at::ftCo_RebirthWait_Phys, glide<at::ftCo_RebirthWait_Phys>, rt::return_kind::none},
    {at::ftCo_RebirthWait_Coll, sc::forward_with<at::ftCo_RebirthWait_Coll, at::ft_80083844, at::fn_800D5A30>,
     rt::return_kind::none},
    {at::fn_800D5A30, fn_800D5A30, rt::return_kind::none},
    {at::ftCo_Rebirth_Cam, ftCo_Rebirth_Cam, rt::return_kind::none},
};
// Entries must stay in ascending address order; one added out of place stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0D4D
