// The copying kind's copy of Kerrath's charge shot: the shot item made at
// body part 44 in the start states, charged level by level while held on
// the ground, kept between uses, and launched with a size and recoil from
// the level; the queries the charge-shot item makes of its holder.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "game/shared/switch_keep_frame_coll.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialkerrath {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNKh_800FCC14 = 0x800FCC14;
constexpr u32 ftPv_SpecialNKh_800FCC6C = 0x800FCC6C;
constexpr u32 ftPv_SpecialNKh_800FCCBC = 0x800FCCBC;
constexpr u32 ftPv_SpecialNKh_800FCD04 = 0x800FCD04;
constexpr u32 ftPv_SpecialNKh_800FCD60 = 0x800FCD60;
constexpr u32 ftPv_SpecialNKh_800FCDE0 = 0x800FCDE0;
constexpr u32 ftPv_SpecialNKh_800FCF74 = 0x800FCF74;
constexpr u32 ftPv_SpecialNKh_800FD020 = 0x800FD020;
constexpr u32 ftPv_KhSpecialNStart_Anim = 0x800FD0BC;
constexpr u32 ftPv_KhSpecialNHold_Anim = 0x800FD250;
constexpr u32 ftPv_KhSpecialNCancel_Anim = 0x800FD418;
constexpr u32 ftPv_KhSpecialN_Anim = 0x800FD49C;
constexpr u32 ftPv_KhSpecialAirNStart_Anim = 0x800FD4E0;
constexpr u32 ftPv_KhSpecialAirN_Anim = 0x800FD608;
constexpr u32 ftPv_KhSpecialNStart_IASA = 0x800FD688;
constexpr u32 ftPv_KhSpecialNHold_IASA = 0x800FD68C;
constexpr u32 ftPv_KhSpecialNCancel_IASA = 0x800FD7E0;
constexpr u32 ftPv_KhSpecialN_IASA = 0x800FD7E4;
constexpr u32 ftPv_KhSpecialAirNStart_IASA = 0x800FD7E8;
constexpr u32 ftPv_KhSpecialAirN_IASA = 0x800FD7EC;
constexpr u32 ftPv_KhSpecialNStart_Phys = 0x800FD7F0;
constexpr u32 ftPv_KhSpecialNHold_Phys = 0x800FD810;
constexpr u32 ftPv_KhSpecialNCancel_Phys = 0x800FD830;
constexpr u32 ftPv_KhSpecialN_Phys = 0x800FD850;
constexpr u32 ftPv_KhSpecialAirNStart_Phys = 0x800FD870;
constexpr u32 ftPv_KhSpecialAirN_Phys = 0x800FD890;
constexpr u32 ftPv_KhSpecialNStart_Coll = 0x800FD8B0;
constexpr u32 ftPv_KhSpecialNHold_Coll = 0x800FD938;
constexpr u32 ftPv_KhSpecialNCancel_Coll = 0x800FD9E0;
constexpr u32 ftPv_KhSpecialN_Coll = 0x800FDA68;
constexpr u32 ftPv_KhSpecialAirNStart_Coll = 0x800FDAF0;
constexpr u32 ftPv_KhSpecialAirN_Coll = 0x800FDB78;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_80088510 = 0x80088510;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_8009917C = 0x8009917C;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 it_802B55C8 = 0x802B55C8;
constexpr u32 it_802B56E4 = 0x802B56E4;
constexpr u32 it_802B5974 = 0x802B5974;
// This is the address of data, not of a function: a table of 32-bit sound ids that the hold
// animation indexes with the scaled level, 4 bytes per entry.
constexpr u32 ftPv_Init_803CB6C0 = 0x803CB6C0;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sw = switch_keep_frame_coll;
namespace rk = rt::return_kind;

// The kind's words of the move.
constexpr u32 shot_item = 0x22D0;     // ptr GObj, the charge shot held, 0 for none
// Entering the move leaves this word alone, so a partial charge carries over to the next use. The
// hold raises it, and it goes back to 0 at a launch or through ftPv_SpecialNKh_800FCD60.
constexpr u32 kept_level = 0x22D4;    // s32, survives the move
constexpr u32 x22D8 = 0x22D8;         // u32, cleared with the item reference
// The ground entry writes 0 and the air entry 1. The air start writes 1 again on each animation
// frame, so a ground start that has passed through the air also fires without holding.
constexpr u32 fire_at_once = 0x2340;  // u32, the start state fires without holding
// Frames counted towards the next level. It returns to 0 at each level gained and at each entry,
// so a part-filled level is lost between uses while the full levels stay.
constexpr u32 hold_frames = 0x2344;   // s32
constexpr u32 x2348 = 0x2348;         // f32
constexpr u32 script_var2 = 0x2208;
constexpr u32 script_var3 = 0x220C;
constexpr u32 move_info = f::move_info;

// Special attribute fields.
constexpr u32 attr_max_level = 0x168;     // f32
constexpr u32 attr_recoil = 0x16C;        // f32 per level
constexpr u32 attr_level_frames = 0x170;  // s32
constexpr u32 attr_air_landing = 0x174;   // f32, 0.0 for the plain fall

// The six ids must stay consecutive, with kStart lowest and kAirShot highest: the queries below
// test membership with one unsigned subtraction and a comparison with 5.
constexpr u32 kStart = 407, kHold = 408, kCancel = 409, kShot = 410, kAirStart = 411, kAirShot = 412;
constexpr u32 kShotPart = 44;
constexpr u32 kShotItemKind = 151;
constexpr u32 kMaxColourAnim = 54;
constexpr u32 kLaunchEffect = 1188;
constexpr u32 kLeaveGroundSound = 260021;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kFireButton = 0x200;
// Bit patterns of the single floats 1.0, 4.0, 5.0 and pi. They are written to guest memory as
// plain words or widened with single() for arithmetic.
constexpr u32 kOne = 0x3F800000, kFour = 0x40800000, kFive = 0x40A00000, kPi = 0x40490FDB;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// The parts array has 16-byte entries whose first word is the joint, so part 44 lies 16 x 44 = 704
// bytes in.
u32 part_joint(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kShotPart); }

// The copying kind's clean-up pair, on the record read afresh.
void pair_store(Cpu& cpu, u32 gobj) { state_hooks::install_copy_clean_up_ko_first(cpu, gobj_user_data(cpu, gobj)); }

// The item reference dropped without removing the item, and the move's
// effects destroyed.
template <u32 Self>
void drop_reference(Cpu& cpu, u32 gobj) {
  u32 fp = gobj_user_data(cpu, gobj);
  // Only the fighter's word changes and no call is made on the item, which is what lets a launched
  // shot go on after the fighter has let go of it.
  if (rt::read32(cpu, fp + shot_item) != 0) rt::write32(cpu, fp + shot_item, 0);
  fp = gobj_user_data(cpu, gobj);
  call_from<Self, at::efLib_DestroyAll>(cpu, {gobj});
  rt::write32(cpu, fp + x22D8, 0);
}

// The held shot removed and its reference dropped, inside the caller's
// frame (K: the caller's K-th such step). The record is read before the
// gobj is tested, as the guest does.
template <u32 Self, u32 K = rt::kSoleSite>
void release(Cpu& cpu, u32 gobj) {
  u32 fp = rt::read32(cpu, gobj + 0x2C);
  if (gobj == 0) return;
  fp = gobj_user_data(cpu, gobj);
  // With no shot held only the item removal is skipped. The effects are still destroyed and x22D8
  // still cleared below, so a release with an empty slot is not a no-op.
  if (rt::read32(cpu, fp + shot_item) != 0) {
    // The item must be handed over before the word is cleared, since the word is where this move
    // keeps its pointer to it.
    call_from<Self, at::it_802B5974, K>(cpu, {rt::read32(cpu, fp + shot_item)});
    rt::write32(cpu, fp + shot_item, 0);
  }
  fp = gobj_user_data(cpu, gobj);
  call_from<Self, at::efLib_DestroyAll, K>(cpu, {gobj});
  rt::write32(cpu, fp + x22D8, 0);
}

// The shot item made at part 44 (offset (0, 0, 4) in the part, the point's
// depth set to 0) when the script asks and none is held.
template <u32 Self>
void make_shot_item(Cpu& cpu, u32 gobj, u32 fp, u32 offset, u32 point) {
  // The request counts only when it is exactly 1. If a shot is already held the function returns
  // without consuming it, so the request stays pending.
  if (rt::read32(cpu, fp + f::script_var0) != 1 || rt::read32(cpu, fp + shot_item) != 0) return;
  // Consumed before the item is made, so a failed creation is not tried again on the next frame
  // unless the script asks again.
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, offset + 8, kFour);
  rt::write32(cpu, offset + 4, 0);
  rt::write32(cpu, offset, 0);
  call_from<Self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp), offset, point});
  rt::write32(cpu, point + 8, 0);
  // The facing travels in f1, beside the integer arguments of the item call that follows.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 item = call_from<Self, at::it_802B55C8>(cpu, {gobj, point, kShotPart, kShotItemKind});
  rt::write32(cpu, fp + shot_item, item);
  // The creation can return 0. The slot then stays empty, this step installs no clean-up hooks,
  // and a later launch finds nothing to send off.
  if (item != 0)
    pair_store(cpu, gobj);
  else
    rt::write32(cpu, fp + shot_item, 0);
}

// Takes the holder in r3 and two guest addresses in r4 and r5, for the level and the maximum. It
// returns 0 once both are written. For a null holder or one without a shot it returns 0xFFFFFFFF
// and leaves both outputs untouched, so a caller has to test r3 before using them.
void ftPv_SpecialNKh_800FCC14(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNKh_800FCC14;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 level_out = cpu.regs.gpr[4];
  const u32 max_out = cpu.regs.gpr[5];
  if (gobj == 0 || rt::read32(cpu, gobj_user_data(cpu, gobj) + shot_item) == 0) {
    cpu.regs.gpr[3] = 0xFFFFFFFF;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  rt::read32(cpu, fp + shot_item);
  rt::write32(cpu, level_out, rt::read32(cpu, fp + kept_level));
  // The maximum is stored as a float and converted here, so both outputs are integers.
  rt::write32(cpu, max_out, u32(float_to_int<self>(cpu, 0, f32_at(cpu, attrs + attr_max_level))));
  cpu.regs.gpr[3] = 0;
}

// Answers 1 for a null holder and for one outside the six states of the move. Inside them the
// answer is read from the move_info bits instead.
void ftPv_SpecialNKh_800FCC6C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  // The subtraction is unsigned, so ids below the range fail as well: 412 gives 5 and passes, 413
  // gives 6, and 406 wraps to 0xFFFFFFFF.
  if (rt::read32(cpu, fp + f::motion_state_id) - kStart > 5) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = u32(rt::read_bits(cpu, fp, move_info, 14, 1, false));
}

// Answers 1 when the holder is null, outside the move or in the cancel state, and 0 in the other
// five states. State 409 gives d = 2 and answers 1, while 408 gives 1 and answers 0.
void ftPv_SpecialNKh_800FCCBC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 d = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::motion_state_id) - kStart;
  cpu.regs.gpr[3] = d > 5 || d == kCancel - kStart ? 1 : 0;
}

// Lets go of the item without removing it and keeps the level, unlike ftPv_SpecialNKh_800FCD60
// below, which removes the shot and loses the charge.
void ftPv_SpecialNKh_800FCD04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj != 0) drop_reference<at::ftPv_SpecialNKh_800FCD04>(cpu, gobj);
}

// The full reset: the shot is removed and the stored level goes to 0, so the next use charges from
// the beginning. A null gobj changes nothing.
void ftPv_SpecialNKh_800FCD60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  release<at::ftPv_SpecialNKh_800FCD60>(cpu, gobj);
  rt::write32(cpu, fp + kept_level, 0);
}

// The launch the script asks for: the held shot sent off from part 44 with
// the level, the level consumed, the recoil of an air shot.
void ftPv_SpecialNKh_800FCDE0(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNKh_800FCDE0;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // Both shot animations call this on each frame, so the test for exactly 1 picks out the frame of
  // the launch. With a request but no shot held, the word stays at 1.
  if (rt::read32(cpu, fp + f::script_var1) != 1) return;
  if (rt::read32(cpu, fp + shot_item) == 0) return;
  // The value 2 marks the request as served, so later frames of the same shot state return at the
  // first test. Entering the move sets the word back to 0.
  rt::write32(cpu, fp + f::script_var1, 2);
  const u32 offset = sp + 0x28, point = sp + 0x34;
  rt::write32(cpu, offset + 8, 0);
  rt::write32(cpu, offset + 4, 0);
  rt::write32(cpu, offset, 0);
  call_from<self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp), offset, point});
  rt::write32(cpu, point + 8, 0);
  // The held item word is saved here and written back at the end, so whatever the calls in between
  // do to it does not last.
  const u32 held = rt::read32(cpu, fp + f::held_item);
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  const u32 item = rt::read32(cpu, fp + shot_item);
  const u32 level = rt::read32(cpu, fp + kept_level);
  const f64 max = f32_at(cpu, attrs + attr_max_level);
  // The launch angle is 0 for a facing of 1.0 and pi otherwise. It goes to the item in f1, with
  // the level in f2 and the maximum in f3.
  set_fpr(cpu.regs, 1, fcmp_equal(cpu.regs, facing, single(kOne)) ? 0.0 : single(kPi));
  set_fpr(cpu.regs, 2, ppc::frsp(int_to_float<self>(cpu, 0, level, false)));
  set_fpr(cpu.regs, 3, max);
  call_from<self, at::it_802B56E4>(cpu, {item, point});
  // Either condition is enough: the air shot state, or being airborne in whatever state. A shot on
  // the ground leaves the velocity alone.
  if (rt::read32(cpu, fp + f::motion_state_id) == kAirShot || rt::read32(cpu, fp + f::ground_or_air) == 1) {
    const u32 rfp = gobj_user_data(cpu, gobj);
    const u32 ra = attrs_of(cpu, rfp);
    const f64 dir = f32_at(cpu, rfp + f::facing_dir);
    const f64 per_level = f32_at(cpu, ra + attr_recoil);
    const f64 n = ppc::frsp(int_to_float<self>(cpu, 1, rt::read32(cpu, rfp + kept_level), true));
    // The recoil replaces the horizontal speed instead of adding to it, and the sign of the
    // attribute sets its direction. With a factor of -0.5, level 4 and facing 1.0 the speed
    // becomes 1.0 x (-0.5 x 4) = -2.0, which is backwards; level 0 gives a speed of 0.
    store_f32(cpu, rfp + f::self_vel, ppc::fmuls(dir, ppc::fmuls(per_level, n)));
  }
  // The level may be cleared only after the item call and the recoil, since both work from it.
  rt::write32(cpu, fp + kept_level, 0);
  // The reference is dropped, not released, because the item has just been launched and must not
  // be removed. This also destroys the charge's effects, so it comes before the launch effect is
  // spawned.
  drop_reference<self>(cpu, gobj);
  // The facing is passed below as the address of its float, so no float register carries an
  // argument, and the flag has to say so for this call.
  clear_float_args_flag(cpu);
  call_from<self, at::efSync_Spawn>(cpu, {kLaunchEffect, gobj, point, fp + f::facing_dir});
  rt::write32(cpu, fp + f::held_item, held);
}

// Shared entry of the ground and air starts. It clears the script's requests and the hold counter
// but not kept_level. The ground form also zeroes the vertical velocity.
template <u32 Self, u32 State, bool Ground>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Ground ? 48 : 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  rt::write32(cpu, fp + script_var3, 0);
  rt::write32(cpu, fp + script_var2, 0);
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  if constexpr (Ground) {
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    rt::write32(cpu, fp + f::self_vel + 4, 0);
  }
  pair_store(cpu, gobj);
  rt::write32(cpu, fp + fire_at_once, Ground ? 0 : 1);
  rt::write32(cpu, fp + hold_frames, 0);
  rt::write32(cpu, fp + x2348, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// Start: the shot item when the script asks; at the end of the animation
// the hold, or the shot at once when the level is already full (or the
// move began in the air).
void ftPv_KhSpecialNStart_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_KhSpecialNStart_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  // The two scratch vectors take 12 bytes each, at sp + 0x20 and sp + 0x2C, so they sit side by
  // side without overlapping.
  make_shot_item<self>(cpu, gobj, fp, sp + 0x2C, sp + 0x20);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  if (rt::read32(cpu, fp + fire_at_once) != 1) {
    const f64 level = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + kept_level), true));
    // The comparison is for equality, which works because the hold pins a full level to the
    // converted maximum; the attribute therefore has to be a whole number. With a maximum of 7.0,
    // level 7 goes on to the shot and level 6 to the hold.
    if (!fcmp_equal(cpu.regs, f32_at(cpu, attrs + attr_max_level), level)) {
      sc::change_motion_state<self, 0>(cpu, gobj, kHold, 0);
      rt::write32(cpu, gobj_user_data(cpu, gobj) + x22D8, 0);
      // The hooks are stored after the change of state, here and after the other state changes of
      // the move. A new transition should keep this order.
      pair_store(cpu, gobj);
      return;
    }
  }
  sc::change_motion_state<self, 1>(cpu, gobj, kShot, 0);
  pair_store(cpu, gobj);
}

// Hold: the charging sound the script asks for, pitched by the level; a
// level every attribute frames plus one; at the maximum the colour flash,
// the level pinned there, the shot removed and the charge ended.
void ftPv_KhSpecialNHold_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_KhSpecialNHold_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  rt::read32(cpu, gobj + 0x2C);
  // Clearing the request at once gives one sound for each time the script asks.
  if (rt::read32(cpu, fp + script_var2) != 0) {
    rt::write32(cpu, fp + script_var2, 0);
    f64 q = 0.0;
    if (rt::read32(cpu, fp + kept_level) != 0) {
      const f64 level = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + kept_level), true));
      q = ppc::fdivs(level, f32_at(cpu, attrs + attr_max_level));
    }
    // Scales the level to an index into the sound table. With a maximum of 7, level 0 gives 0,
    // level 3 gives 15 / 7 = 2.14 and so entry 2, and level 6 gives 4.28 and so entry 4.
    const u32 i = u32(float_to_int<self>(cpu, 0, ppc::fmuls(single(kFive), q)));
    const u32 sound = rt::read32(cpu, at::ftPv_Init_803CB6C0 + 4 * i);
    call_from<self, at::ft_80088510>(cpu, {fp, sound, kSoundVolume, kSoundPan});
  }
  rt::write32(cpu, fp + hold_frames, rt::read32(cpu, fp + hold_frames) + 1);
  // The counter is raised before the test and passes only when it exceeds the attribute. With an
  // attribute of 10, the frames counted 1 to 10 return here and the 11th gains the level.
  if (i32(rt::read32(cpu, fp + hold_frames)) <= i32(rt::read32(cpu, attrs + attr_level_frames))) return;
  rt::write32(cpu, fp + hold_frames, 0);
  rt::write32(cpu, fp + kept_level, rt::read32(cpu, fp + kept_level) + 1);
  const f64 level = ppc::frsp(int_to_float<self>(cpu, 1, rt::read32(cpu, fp + kept_level), true));
  if (!fcmp_greater_or_equal(cpu.regs, level, f32_at(cpu, attrs + attr_max_level))) return;
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kMaxColourAnim, 0});
  // Stores the maximum itself as an integer, so the level never stays above it and the start
  // state's equality test finds it full next time.
  rt::write32(cpu, fp + kept_level, u32(float_to_int<self>(cpu, 1, f32_at(cpu, attrs + attr_max_level))));
  // A full charge ends in the cancel state and does not fire. The level is kept, so the next
  // ground start goes straight to the shot when its animation ends.
  sc::change_motion_state<self>(cpu, gobj, kCancel, 0);
  release<self>(cpu, gobj);
  pair_store(cpu, gobj);
}

void ftPv_KhSpecialNCancel_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_KhSpecialNCancel_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // Runs on each frame of the state, not just the first. Both ways from the hold into this state
  // have already removed the item, so what usually remains is the destruction of effects.
  release<self>(cpu, gobj);
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

void ftPv_KhSpecialN_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_KhSpecialN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // The launch is tried before the end of the animation is tested, so a request that arrives on
  // the last frame is still served.
  call_from<self, at::ftPv_SpecialNKh_800FCDE0>(cpu, {gobj});
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

// The air start fires at its end: no holding in the air.
void ftPv_KhSpecialAirNStart_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_KhSpecialAirNStart_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  make_shot_item<self>(cpu, gobj, fp, sp + 0x20, sp + 0x14);
  // Written ahead of the end test, so that a landing partway through, which switches to the ground
  // start, still leads to a shot and not to a hold.
  rt::write32(cpu, fp + fire_at_once, 1);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  sc::change_motion_state<self>(cpu, gobj, kAirShot, 0);
  pair_store(cpu, gobj);
}

void ftPv_KhSpecialAirN_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_KhSpecialAirN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attrs = attrs_of(cpu, gobj_user_data(cpu, gobj));
  call_from<self, at::ftPv_SpecialNKh_800FCDE0>(cpu, {gobj});
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, attrs + attr_air_landing));
}

// Hold: an interruption by the common checks drops the charge's item; the
// fire button shoots (the item stays for the launch); the cancel button
// ends the charge with the level kept.
void ftPv_KhSpecialNHold_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftPv_KhSpecialNHold_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The common checks come first and win over both buttons. When they report an interruption no
  // state is set and no hooks are stored here; the shot is removed and the level stays.
  if (call_from<self, at::ftCo_8009917C>(cpu, {gobj}) != 0) {
    release<self, 0>(cpu, gobj);
    return;
  }
  // Tested before the cancel button, so pressing both on the same frame shoots. The item is not
  // released, because the shot state needs it for the launch.
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kFireButton) != 0) {
    sc::change_motion_state<self, 0>(cpu, gobj, kShot, 0);
    pair_store(cpu, gobj);
    return;
  }
  // The cancel button is the top bit of the word: read as a signed number, the word is negative
  // exactly when that bit is set.
  if (i32(rt::read32(cpu, fp + f::buttons_pressed)) >= 0) return;
  sc::change_motion_state<self, 1>(cpu, gobj, kCancel, 0);
  release<self, 1>(cpu, gobj);
  pair_store(cpu, gobj);
}

// Leaving the ground while charging plays the sound and makes the air shot
// launch at once.
void sound_and_launch_request(Cpu& cpu, u32 gobj) {
  // Runs as the last step of the switch from the hold to the air shot. The item is still held, so
  // the next animation step of that state can launch it, with recoil.
  pair_store(cpu, gobj);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftPv_KhSpecialNHold_Coll, at::ft_PlaySFX>(cpu, {fp, kLeaveGroundSound, kSoundVolume, kSoundPan});
  // Stands in for the script's launch request: the value 1 is what ftPv_SpecialNKh_800FCDE0 waits
  // for.
  rt::write32(cpu, fp + f::script_var1, 1);
}

constexpr rt::HostFn kNoOp = rt::empty_port;

// Maps each guest address to its host function; the three queries are marked r3 because they
// return a value there. Leaving the ground from the cancel state also leads to the air shot, but
// with no item held the launch step returns early and the level is kept.
constexpr Port kPorts[] = {
    {at::ftPv_SpecialNKh_800FCC14, ftPv_SpecialNKh_800FCC14, rk::r3},
    {at::ftPv_SpecialNKh_800FCC6C, ftPv_SpecialNKh_800FCC6C, rk::r3},
    {at::ftPv_SpecialNKh_800FCCBC, ftPv_SpecialNKh_800FCCBC, rk::r3},
    {at::ftPv_SpecialNKh_800FCD04, ftPv_SpecialNKh_800FCD04, rk::none},
    {at::ftPv_SpecialNKh_800FCD60, ftPv_SpecialNKh_800FCD60, rk::none},
    {at::ftPv_SpecialNKh_800FCDE0, ftPv_SpecialNKh_800FCDE0, rk::none},
    {at::ftPv_SpecialNKh_800FCF74, enter<at::ftPv_SpecialNKh_800FCF74, kStart, true>, rk::none},
    {at::ftPv_SpecialNKh_800FD020, enter<at::ftPv_SpecialNKh_800FD020, kAirStart, false>, rk::none},
    {at::ftPv_KhSpecialNStart_Anim, ftPv_KhSpecialNStart_Anim, rk::none},
    {at::ftPv_KhSpecialNHold_Anim, ftPv_KhSpecialNHold_Anim, rk::none},
    {at::ftPv_KhSpecialNCancel_Anim, ftPv_KhSpecialNCancel_Anim, rk::none},
    {at::ftPv_KhSpecialN_Anim, ftPv_KhSpecialN_Anim, rk::none},
    {at::ftPv_KhSpecialAirNStart_Anim, ftPv_KhSpecialAirNStart_Anim, rk::none},
    {at::ftPv_KhSpecialAirN_Anim, ftPv_KhSpecialAirN_Anim, rk::none},
    {at::ftPv_KhSpecialNStart_IASA, kNoOp, rk::none},
    {at::ftPv_KhSpecialNHold_IASA, ftPv_KhSpecialNHold_IASA, rk::none},
    {at::ftPv_KhSpecialNCancel_IASA, kNoOp, rk::none},
    {at::ftPv_KhSpecialN_IASA, kNoOp, rk::none},
    {at::ftPv_KhSpecialAirNStart_IASA, kNoOp, rk::none},
    {at::ftPv_KhSpecialAirN_IASA, kNoOp, rk::none},
    {at::ftPv_KhSpecialNStart_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftPv_KhSpecialNHold_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftPv_KhSpecialNCancel_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftPv_KhSpecialN_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftPv_KhSpecialAirNStart_Phys, sc::air_physics, rk::none},
    {at::ftPv_KhSpecialAirN_Phys, sc::air_physics, rk::none},
    {at::ftPv_KhSpecialNStart_Coll, sw::leaves_ground<at::ftPv_KhSpecialNStart_Coll, 32, kAirStart, pair_store>,
     rk::none},
    {at::ftPv_KhSpecialNHold_Coll,
     sw::leaves_ground<at::ftPv_KhSpecialNHold_Coll, 32, kAirShot, sound_and_launch_request>, rk::none},
    {at::ftPv_KhSpecialNCancel_Coll, sw::leaves_ground<kBody, 32, kAirShot, pair_store>, rk::none},
    {at::ftPv_KhSpecialN_Coll, sw::leaves_ground<kBody, 32, kAirShot, pair_store>, rk::none},
    {at::ftPv_KhSpecialAirNStart_Coll,
     sw::lands<at::ftPv_KhSpecialAirNStart_Coll, 32, kStart, sw::Landing::exactly_one, pair_store>, rk::none},
    {at::ftPv_KhSpecialAirN_Coll,
     sw::lands<at::ftPv_KhSpecialAirN_Coll, 32, kShot, sw::Landing::exactly_one, pair_store>, rk::none},
};
// The build stops if the addresses are not in ascending order, so a new entry goes in at its
// address and not at the end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialkerrath
