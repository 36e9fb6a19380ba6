// Fighter_ChangeMotionState on the guest registers: r30 the GObj, r24 the
// new state id, r31 the keep-flags word, r23 the animation source (or 0),
// f29 the start frame, f30 the rate, f31 the caller's blend, r26 the fighter,
// r27 the root joint and r25 the new state's MotionState entry. Every call
// returns to the address after its guest branch.
#include "game/tu/vantor__ft__fighter/motion_state_change.h"

#include <utility>

#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/records/gobj.h"
#include "game/records/motion_state.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
// Apart from the last entry these are call targets. p_ftCommonData is the address of a pointer,
// which has to be read once to reach the common data itself.
constexpr u32 pl_80037C60 = 0x80037C60;
constexpr u32 pl_8003FE1C = 0x8003FE1C;
constexpr u32 pl_80040330 = 0x80040330;
constexpr u32 mpClearFloorSkip = 0x8004CBF4;
constexpr u32 efAsync_QueueFlush = 0x80067624;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006E9B4 = 0x8006E9B4;
constexpr u32 ftAnim_8006EBE8 = 0x8006EBE8;
constexpr u32 ftAnim_80070654 = 0x80070654;
constexpr u32 ftAnim_80070758 = 0x80070758;
constexpr u32 ftAnim_80070E74 = 0x80070E74;
constexpr u32 ftAnim_80070F28 = 0x80070F28;
constexpr u32 ftAction_80073240 = 0x80073240;
constexpr u32 ftAction_80073354 = 0x80073354;
constexpr u32 ftAction_8007349C = 0x8007349C;
constexpr u32 ftParts_80074A8C = 0x80074A8C;
constexpr u32 ftParts_JObjSetRotation = 0x8007584C;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftPartSetRotZ = 0x80075CB4;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_8007B4E0 = 0x8007B4E0;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftColl_8007B6EC = 0x8007B6EC;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftColl_8007B8CC = 0x8007B8CC;
constexpr u32 ft_8007C114 = 0x8007C114;
constexpr u32 ftCommon_ClampGroundVel = 0x8007CC78;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E83C = 0x8007E83C;
constexpr u32 ftGetParasolStatus = 0x8007E994;
constexpr u32 ftCommon_8007ECD4 = 0x8007ECD4;
constexpr u32 ftCommon_8007F578 = 0x8007F578;
constexpr u32 ftData_80085CD8 = 0x80085CD8;
constexpr u32 ft_800887CC = 0x800887CC;
constexpr u32 ft_80088884 = 0x80088884;
constexpr u32 ft_800888E0 = 0x800888E0;
constexpr u32 ft_800890D0 = 0x800890D0;
constexpr u32 ft_800895E0 = 0x800895E0;
constexpr u32 ftCo_8009E7B4 = 0x8009E7B4;
constexpr u32 ftCo_800C0134 = 0x800C0134;
constexpr u32 ftCo_800C0408 = 0x800C0408;
constexpr u32 ftCo_800C8B2C = 0x800C8B2C;
constexpr u32 ftCo_800DEEA8 = 0x800DEEA8;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 p_ftCommonData = 0x804D6554;
}  // namespace at

// Keep-flags bits: a set bit keeps something of the old state or changes how
// the new one starts.
namespace keep {
// A word of 0 gives the full reset. The x0100_none, pulse, script_resume and no_animation bits
// don't protect old values: they select a different value or path for the new state.
constexpr u32 state_flag_g = 0x00000001;
constexpr u32 state_effects = 0x00000002;
constexpr u32 hurt_capsules = 0x00000004;
constexpr u32 attack_capsules = 0x00000008;
constexpr u32 parts_state = 0x00000010;
constexpr u32 ground_velocity = 0x00000020;
constexpr u32 last_attacker_timer = 0x00000040;
constexpr u32 anim_state = 0x00000080;
constexpr u32 x1198 = 0x00000100;
constexpr u32 ft_reset_calls = 0x00000200;
constexpr u32 item_state = 0x00000400;
constexpr u32 rumble_1_25 = 0x00000800;
constexpr u32 c0134_call = 0x00001000;
constexpr u32 x20A0 = 0x00002000;
constexpr u32 script_resume = 0x00004000;
constexpr u32 state_countdown = 0x00008000;
constexpr u32 coll_state = 0x00010000;
constexpr u32 x2100 = 0x00020000;
constexpr u32 held_item_shown = 0x00040000;
constexpr u32 state_flag_o = 0x00080000;
constexpr u32 x0100_none = 0x00100000;
constexpr u32 pulse = 0x00200000;
constexpr u32 other_items_shown = 0x00400000;
constexpr u32 edge_item_catch = 0x00800000;
constexpr u32 state_field_k = 0x01000000;
constexpr u32 slot_move_notice = 0x02000000;
constexpr u32 state_flag_v = 0x04000000;
constexpr u32 state_flag_w = 0x08000000;
constexpr u32 hitstun = 0x10000000;
constexpr u32 no_animation = 0x20000000;
}  // namespace keep

// The game's float constants.
constexpr u32 kResetX182C = 0x804D8250;
// These two singles serve both as values and as markers. kNone is the neutral value written to
// many fields, the start frame that means "from the beginning", and the blend that means "use the
// entry's byte". kUnset as a blend asks for no blending.
constexpr u32 kNone = 0x804D8254;
constexpr u32 kUnset = 0x804D8258;
constexpr u32 kRotYFactor = 0x804D8270;
constexpr u32 kByteBias = 0x804D8278;

// The unit's assert texts.
constexpr u32 kAssertFile = 0x804D3A00;
constexpr u32 kNullJoint = 0x804D3A08;
constexpr u32 kNullPosition = 0x803C0550;

// The frame: 160 bytes; f31, f30, f29 at +152, +144, +136, r22-r31 at +96;
// locals: the old move word, the part rotation and translation copies, the
// conversion words.
constexpr u32 kFrameSize = 160;
// The locals are packed with little room: the rotation copy fills 52 to 67, the translation copy
// 68 to 79, and the old move word starts at 80. Ten saved registers from 96 end at 136, where f29
// begins. A larger local would overwrite its neighbour.
constexpr u32 kSavedGprs = 96;
constexpr u32 kSavedF31 = 152;
constexpr u32 kOldMoveWord = 80;
constexpr u32 kRotationCopy = 52;
constexpr u32 kTranslationCopy = 68;
constexpr u32 kConvertHigh = 88;
constexpr u32 kConvertLow = 92;

// Animation entries of the kind data: 24 bytes, the script and flags words;
// blend entries: 2 bytes, the default blend frames first.
constexpr u32 kAnimEntrySize = 24;
// For animation 3 the entry starts at byte 72, so its script word is at 84 and its flags word at
// 88.
constexpr u32 kAnimEntryScript = 0x0C;
constexpr u32 kAnimEntryFlags = 0x10;
constexpr u32 kBlendEntrySize = 2;

// Bits of the first byte of anim_flags: the animation drives motion a or b.
constexpr u8 kMotionA = 0x80;
constexpr u8 kMotionB = 0x04;
// The part index of the animation: (halfword at anim_flags + 2 >> 6) & 7.
constexpr u32 kAnimPartHalf = fighter::anim_flags + 2;

// The two animation-driven motion records: six singles (reset from the
// last one down), and the origin copied to the last values.
struct MotionRecord {
  // Each member is an offset into the fighter record, not a guest address. The speed is the third
  // of the six values, so resetting the record resets the speed as well.
  u32 values;
  u32 origin;
  u32 last;
  u32 speed;
};
constexpr MotionRecord kMotionRecordA{fighter::anim_motion_a, fighter::anim_motion_a_origin,
                                      fighter::anim_motion_a_last, fighter::anim_motion_a + 8};
constexpr MotionRecord kMotionRecordB{fighter::anim_motion_b, fighter::anim_motion_b_origin,
                                      fighter::anim_motion_b_last, fighter::anim_motion_b + 8};

// Shared view of one state change. The GObj, fighter and keep word are fixed copies, while the new
// id, animation source, root joint, frame and rate stay in guest registers, where the steps read
// and sometimes replace them. The references require the Cpu to outlive the change.
struct Change {
  Cpu& cpu;
  rt::Regs& r;
  u32 gobj;
  u32 fp;
  u32 keep;

  bool kept(u32 bit) const { return (keep & bit) != 0; }
  bool test(FlagBit bit) const { return flag(cpu, fp, bit); }
  void set(FlagBit bit) const { set_flag(cpu, fp, bit, true); }
  void clear(FlagBit bit) const { set_flag(cpu, fp, bit, false); }
  // Reads guest memory each time it is called, so a test made after a guest call sees what that
  // call wrote.
  u32 field(u32 offset) const { return rt::read32(cpu, fp + offset); }
  f64 none() const { return sda2_f32(cpu, kNone); }
  // Two reads: the pointer held at p_ftCommonData, then the word at the offset from where it
  // points.
  u32 common_word(u32 offset) const {
    return rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::p_ftCommonData)) + offset);
  }
  // Sets r3 alone, so further integer or float arguments must already be in their registers.
  // Results stay in the registers for the caller to pick up.
  void call(u32 target, u32 return_address, u32 r3) const {
    r.gpr[3] = r3;
    rt::call_guest(cpu, target, return_address);
  }
  void call(u32 target, u32 return_address, u32 r3, u32 r4) const {
    r.gpr[4] = r4;
    call(target, return_address, r3);
  }
  // Builds the assert arguments: file in r3, line in r4, text in r5. The line numbers passed in
  // are guest assert lines, not lines of this source.
  void fail(u32 line, u32 text, u32 return_address) const {
    r.gpr[4] = line;
    r.gpr[5] = text;
    call(at::__assert, return_address, kAssertFile);
  }
};

// The engine's inline dirty marking after a joint's translation changed.
void mark_joint_dirty(const Change& c, u32 joint, u32 assert_return, u32 call_return) {
  const u32 flags = rt::read32(c.cpu, joint + tul_jobj::flags);
  // A joint with this flag opts out of dirty marking altogether.
  if (flags & tul_jobj::JObjFlagNoSrtDirty) return;
  if (joint == 0) c.fail(564, kNullJoint, assert_return);
  // A joint with a fixed matrix is marked even if it is already dirty. Any other joint needs the
  // call only when its dirty flag is still clear.
  if ((flags & tul_jobj::JObjFlagFixedMtx) || !(flags & tul_jobj::JObjFlagMtxDirty))
    c.call(at::TUL_JObjSetMtxDirtySub, call_return, joint);
}

// Moves raw 32-bit words in ascending order, so singles keep their exact bits. A target that
// begins inside the source range would read words already overwritten.
void copy_words(Cpu& cpu, u32 to, u32 from, u32 count) {
  for (u32 i = 0; i < count; ++i) rt::write32(cpu, to + 4 * i, rt::read32(cpu, from + 4 * i));
}

// The old state's resources released, timers and flags of the first group.
void release_old_state(const Change& c) {
  rt::Regs& r = c.r;
  const u32 fp = c.fp;
  const u32 root = r.gpr[27];
  // The new id is stored before anything is released, so the release calls and the leave callback
  // see the new state's id in the record, not the old one.
  rt::write32(c.cpu, fp + fighter::motion_state_id, r.gpr[24]);
  store_f32(c.cpu, fp + fighter::spawn_facing_dir, f32_at(c.cpu, fp + fighter::facing_dir));
  if (root == 0) c.fail(916, kNullJoint, 0x80069410);
  // Tests the address of the position, not its contents. addc and record also update the carry and
  // condition register as the guest instruction does.
  r.gpr[0] = ppc::addc(r, fp, fighter::cur_pos);
  ppc::record(r, r.gpr[0]);
  if (r.gpr[0] == 0) c.fail(917, kNullPosition, 0x8006942C);
  // Puts the root joint at the fighter's current position. The joint must then be marked dirty, or
  // a matrix built from the former translation could stay in use.
  copy_words(c.cpu, root + tul_jobj::translate, fp + fighter::cur_pos, 3);
  mark_joint_dirty(c, root, 0x8006946C, 0x80069498);
  c.call(at::efAsync_QueueFlush, 0x800694A4, c.gobj, fp + fighter::effect_queue);

  // One keep bit covers both the active hitboxes and the hammer state; each is released only if
  // its own flag says it is in use.
  if (!c.kept(keep::attack_capsules)) {
    if (c.test(fighter::attack_hitboxes_active)) c.call(at::ftColl_8007AFF8, 0x800694C0, c.gobj);
    if (c.test(fighter::hammer_state_flag)) c.call(at::ft_8007C114, 0x800694D4, c.gobj);
  }
  if (!c.kept(keep::x1198)) rt::write32(c.cpu, fp + fighter::x1198, 0);
  if (!c.kept(keep::hurt_capsules)) {
    if (c.field(fighter::x1988) != 0) c.call(at::ftColl_8007B62C, 0x80069504, c.gobj, 0);
    if (c.test(fighter::hurt_state_b)) c.call(at::ftColl_8007B0C0, 0x8006951C, c.gobj, 0);
  }
  // Stands outside the hurt_capsules test on purpose of the control flow: keeping the hurt
  // capsules doesn't keep this state.
  if (c.test(fighter::hurt_state_c)) c.call(at::ftColl_8007B4E0, 0x80069530, c.gobj);
  if (!c.kept(keep::parts_state) && c.test(fighter::parts_state_active))
    c.call(at::ftParts_80074A8C, 0x8006954C, c.gobj);
  if (!c.kept(keep::anim_state) && c.test(fighter::anim_state_active)) c.call(at::ftAnim_80070654, 0x80069568, c.gobj);
  if (!c.kept(keep::item_state)) {
    r.gpr[3] = 0;
    c.clear(fighter::item_state_active);
    c.call(at::ftGetParasolStatus, 0x80069588, c.gobj);
    // A status of -1 or 6 needs no action. For another status, such as 2, the fighter is passed on
    // with 6 in r4 and the neutral value in f1. The status is asked for twice because each test
    // takes its own result from r3.
    if (i32(r.gpr[3]) != -1) {
      c.call(at::ftGetParasolStatus, 0x80069598, c.gobj);
      if (i32(r.gpr[3]) != 6) {
        set_fpr(r, 1, c.none());
        c.call(at::ftCommon_8007E83C, 0x800695B0, c.gobj, 6);
      }
    }
  }
  c.call(at::ftAnim_80070F28, 0x800695B8, c.gobj);
  c.call(at::ftAnim_80070E74, 0x800695C0, c.gobj);
  // Numbers 7, 8 and 36 are passed on at every state change, whereas 1 and 25 are skipped when
  // their keep bit is set.
  c.call(at::ftCommon_8007ECD4, 0x800695CC, fp, 7);
  c.call(at::ftCommon_8007ECD4, 0x800695D8, fp, 8);
  c.call(at::ftCommon_8007ECD4, 0x800695E4, fp, 36);
  if (!c.kept(keep::rumble_1_25)) {
    c.call(at::ftCommon_8007ECD4, 0x800695F8, fp, 1);
    c.call(at::ftCommon_8007ECD4, 0x80069604, fp, 25);
  }
  if (!c.kept(keep::coll_state) && c.test(fighter::coll_state_active)) {
    c.call(at::ftColl_8007B6EC, 0x80069620, c.gobj);
    c.call(at::ftColl_8007B760, 0x80069630, c.gobj, c.common_word(ft_common_data::coll_state_argument));
    r.gpr[3] = 0;
    // Cleared after the two calls, so they still find the flag set. Once it is clear, the next
    // change skips this block.
    c.clear(fighter::coll_state_active);
  }
  c.call(at::ftCommon_8007E2F4, 0x8006964C, fp, 0);
  // The guard word and its flag are dropped together, and no keep bit protects them.
  if (c.field(fighter::item_guard_word) != 0) {
    r.gpr[3] = 0;
    rt::write32(c.cpu, fp + fighter::item_guard_word, 0);
    c.clear(fighter::item_drop_guard_b);
  }
  r.gpr[3] = 0;
  if (!c.kept(keep::state_flag_o)) c.clear(fighter::state_flag_o);
  if (!c.kept(keep::edge_item_catch)) c.clear(fighter::edge_item_catch_off_b);
  if (!c.kept(keep::state_flag_w)) c.clear(fighter::state_flag_w);
  if (!c.kept(keep::hitstun)) {
    r.gpr[3] = rt::read8(c.cpu, fp + fighter::in_hitstun.offset);
    // The count is loaded only if hitstun was really in force, so a change between two ordinary
    // states doesn't restart x2098. The common data word is cut to its low 16 bits.
    if (r.gpr[3] & fighter::in_hitstun.mask) {
      r.gpr[0] = 0;
      rt::write8(c.cpu, fp + fighter::in_hitstun.offset, u8(r.gpr[3] & ~u32(fighter::in_hitstun.mask)));
      rt::write16(c.cpu, fp + fighter::x2098, u16(c.common_word(ft_common_data::hitstun_end_count)));
    }
  }
}

// Per-state flags, timers and scratch values back to neutral; the ground
// notices; the second group of keep bits; the part rotations.
void reset_state(const Change& c) {
  // The resets without a keep test apply to every state change. A new state that needs one of
  // these values must set it after Fighter_ChangeMotionState returns.
  rt::Regs& r = c.r;
  Cpu& cpu = c.cpu;
  const u32 fp = c.fp;
  r.gpr[29] = 0;
  c.clear(fighter::is_sleeping);
  r.gpr[3] = fp + fighter::coll_data;
  for (const FlagBit bit : {fighter::coll_interactions_off, fighter::state_flag_f}) c.clear(bit);
  store_f32(cpu, fp + fighter::x182C, sda2_f32(cpu, kResetX182C));
  const f64 none = c.none();
  set_fpr(r, 0, none);
  for (const u32 field : {fighter::hit_knockback, fighter::x18A8, fighter::x18B4, fighter::delayed_hit})
    store_f32(cpu, fp + field, none);
  for (const FlagBit bit : {fighter::shield_active, fighter::state_flag_h, fighter::state_flag_i}) c.clear(bit);
  store_f32(cpu, fp + fighter::x19B4, none);
  store_f32(cpu, fp + fighter::x19B8, none);
  for (const FlagBit bit : {fighter::state_flag_l, fighter::state_flag_c, fighter::state_flag_d, fighter::state_flag_j})
    c.clear(bit);
  rt::write16(cpu, fp + fighter::x1A6A, 0);
  for (const FlagBit bit :
       {fighter::state_flag_m, fighter::is_hidden, fighter::hide_shadow, fighter::no_magnifier, fighter::state_flag_a,
        fighter::hide_items, fighter::state_flag_n, fighter::item_drop_guard_a, fighter::no_screen_track_state})
    c.clear(bit);
  rt::write16(cpu, fp + fighter::x209C, 0);
  for (const FlagBit bit : {fighter::pulse_active, fighter::state_flag_p, fighter::state_flag_r, fighter::state_flag_t,
                            fighter::state_flag_u})
    c.clear(bit);
  c.call(at::mpClearFloorSkip, 0x80069838, fp + fighter::coll_data);
  c.call(at::ftCo_800DEEA8, 0x80069840, c.gobj);

  // The frame counter starts from the kUnset value, not from the neutral one used for the scratch
  // values above.
  set_fpr(r, 0, sda2_f32(cpu, kUnset));
  store_f32(cpu, fp + fighter::frame_counter_f, r.fpr[0].ps0);
  c.clear(fighter::state_flag_s);
  // Without the keep bit the held item is simply shown again. With it, a shown item needs nothing,
  // while a hidden one goes through ftCommon_8007F578 so that it stays dealt with in the new
  // state.
  if (!c.kept(keep::held_item_shown)) {
    r.gpr[3] = 1;
    c.set(fighter::show_held_item);
  } else if (!c.test(fighter::show_held_item)) {
    c.call(at::ftCommon_8007F578, 0x80069884, c.gobj);
  }
  r.gpr[3] = 1;
  // For these flags the reset value is set rather than clear, so the keep bit is what lets a
  // cleared flag survive.
  if (!c.kept(keep::other_items_shown)) c.set(fighter::show_other_items);
  if (!c.kept(keep::state_flag_v)) c.set(fighter::state_flag_v);
  if (!c.kept(keep::state_flag_g)) {
    r.gpr[3] = 0;
    c.clear(fighter::state_flag_g);
  }
  if (!c.kept(keep::c0134_call)) c.call(at::ftCo_800C0134, 0x800698DC, fp);
  if (!c.kept(keep::state_effects) && c.test(fighter::state_effects_active))
    c.call(at::ftCommon_8007DB24, 0x800698F8, c.gobj);
  if (!c.kept(keep::x20A0)) {
    const u32 tree = c.field(fighter::x20A0);
    if (tree != 0) {
      c.call(at::TUL_JObjRemoveAll, 0x80069910, tree);
      // The pointer is zeroed once the joints are removed, so a later state change can't remove
      // the same tree again.
      rt::write32(cpu, fp + fighter::x20A0, 0);
    }
  }

  // Zero means grounded. The steps inside run for a change made on the ground and are skipped in
  // the air, so their flags and notices last through a run of airborne states.
  if (c.field(fighter::ground_or_air) == 0) {
    if (i32(c.field(fighter::kind)) == 9) rt::write32(cpu, fp + fighter::x222C, 1);
    r.gpr[25] = 0;
    c.clear(fighter::item_state_end_kind103);
    r.gpr[4] = 1;
    r.gpr[0] = 0xFFFFFFFF;
    c.set(fighter::ground_state_flag_a);
    c.set(fighter::ground_state_flag_b);
    c.clear(fighter::ground_state_flag_c);
    c.clear(fighter::ground_state_flag_d);
    rt::write32(cpu, fp + fighter::x213C, 0xFFFFFFFF);
    // Returns the slot for r3 and also writes r4, with 1 for a sub-fighter and 0 otherwise. It
    // must be used with the call form that takes only r3, since the other would overwrite r4.
    const auto slot_args = [&] {
      r.gpr[4] = c.test(fighter::is_sub_fighter) ? 1 : 0;
      return u32(rt::read8(cpu, fp + fighter::player_slot));
    };
    // The notice is sent once: the flag is cleared after the call and has to be set again before
    // another grounded change sends it.
    if (c.test(fighter::slot_notice_pending)) {
      c.call(at::pl_8003FE1C, 0x800699A0, slot_args());
      c.clear(fighter::slot_notice_pending);
    }
    r.gpr[25] = 0;
    c.clear(fighter::ground_state_flag_e);
    // x2140 is handed over in f1 first and made neutral after the call; the other order would pass
    // on the neutral value.
    set_fpr(r, 1, f32_at(cpu, fp + fighter::x2140));
    c.call(at::pl_80040330, 0x800699D0, slot_args());
    store_f32(cpu, fp + fighter::x2140, c.none());
    r.gpr[0] = 6;
    c.clear(fighter::ground_state_flag_f);
    rt::write32(cpu, fp + fighter::x2180, 6);
  }

  const i32 id = i32(r.gpr[24]);
  // States 14 to 17 carry x196C over, so moving among them doesn't lose it. States 13 and 18
  // already reset it.
  if (id != 14 && id != 15 && id != 16 && id != 17) store_f32(cpu, fp + fighter::x196C, c.none());
  if (!c.kept(keep::ft_reset_calls)) {
    c.call(at::ft_80088884, 0x80069A24, fp);
    c.call(at::ft_800888E0, 0x80069A2C, fp);
    c.call(at::ft_800887CC, 0x80069A34, fp);
  }
  if (!c.kept(keep::x2100)) rt::write8(cpu, fp + fighter::x2100, 0xFF);
  if (!c.kept(keep::state_countdown)) rt::write16(cpu, fp + fighter::state_countdown, 0);
  r.gpr[4] = 0;
  c.clear(fighter::pending_delta_bypass);
  // The field is written whichever way the bit stands; the bit chooses between the two values
  // rather than keeping the old one.
  store_f32(cpu, fp + fighter::x0100, sda2_f32(cpu, c.kept(keep::x0100_none) ? kNone : kUnset));
  if (!c.kept(keep::state_field_k)) {
    r.gpr[3] = 0;
    // Clears bits 6 to 8 and keeps the others: 0x01FF becomes 0x003F.
    rt::write16(cpu, fp + fighter::state_field_k, u16(rt::read16(cpu, fp + fighter::state_field_k) & 0xFE3F));
  }

  set_fpr(r, 1, c.none());
  store_f32(cpu, fp + fighter::part_rot_x_value, r.fpr[1].ps0);
  c.call(at::ftPartSetRotX, 0x80069AAC, fp, 0);
  set_fpr(r, 0, f32_at(cpu, fp + fighter::facing_dir));
  // The product is formed in double precision and then rounded to single. A facing of 1 gives the
  // factor itself and -1 its negative, which turns part 0 to the other side. The X and Z rotations
  // around it are neutral.
  r.fpr[1].ps0 = ppc::frsp(ppc::fmul(sda2_f64(cpu, kRotYFactor), r.fpr[0].ps0));
  c.call(at::ftPartSetRotY, 0x80069AC8, fp, 0);
  set_fpr(r, 1, c.none());
  c.call(at::ftPartSetRotZ, 0x80069AD8, fp, 0);
}

// The six motion values reset and the origin made the last values.
void reset_motion(const Change& c, const MotionRecord& m) {
  const f64 none = c.none();
  // Runs from index 5 to 0, that is from byte offset 20 down to 0. The origin is copied
  // afterwards, so the last values match it and no movement is left over from the former
  // animation.
  for (u32 i = 6; i-- > 0;) store_f32(c.cpu, c.fp + m.values + 4 * i, none);
  copy_words(c.cpu, c.fp + m.last, c.fp + m.origin, 3);
}

// The blend the animation starts with: "unset" asks for none, "none" for the
// animation's own blend byte, anything else is the caller's.
f64 blend_frames(const Change& c) {
  // Expects the caller's blend in f31 and the address of the new blend entry in r29. It uses f0,
  // f1 and f3 as scratch, so its callers can't have arguments waiting there.
  rt::Regs& r = c.r;
  Cpu& cpu = c.cpu;
  const f64 none = c.none();
  set_fpr(r, 3, none);
  set_fpr(r, 0, sda2_f32(cpu, kUnset));
  if (fcmp_equal(r, r.fpr[0].ps0, r.fpr[31].ps0)) return none;
  if (!fcmp_equal(r, r.fpr[31].ps0, none)) return r.fpr[31].ps0;
  r.gpr[3] = rt::read8(cpu, r.gpr[29]);
  r.gpr[0] = 0x43300000;
  r.fpr[1].ps0 = sda2_f64(cpu, kByteBias);
  // Converts the byte to a float through memory: a double with high word 0x43300000 and low word n
  // equals 2^52 + n, so taking away a bias of 2^52 leaves n. For a byte of 5 the stored double is
  // 2^52 + 5.
  rt::write32(cpu, r.gpr[1] + kConvertLow, r.gpr[3]);
  rt::write32(cpu, r.gpr[1] + kConvertHigh, r.gpr[0]);
  r.fpr[0].ps0 = f64_at(cpu, r.gpr[1] + kConvertHigh);
  return ppc::fsubs(r.fpr[0].ps0, r.fpr[1].ps0);
}

void start_animation(const Change& c, u32 ret, f64 first) {
  rt::Regs& r = c.r;
  // The blend must be worked out first, because blend_frames overwrites f1. Only then are the rate
  // and first frame put in f2 and f1.
  set_fpr(r, 3, blend_frames(c));
  r.fpr[2].ps0 = r.fpr[30].ps0;
  r.fpr[1].ps0 = first;
  c.call(at::ftAnim_8006EBE8, ret, c.gobj);
}

// The part named by the old animation snapped: its main joint takes the
// translation and rotation of the part's second joint.
void snap_part(const Change& c) {
  rt::Regs& r = c.r;
  Cpu& cpu = c.cpu;
  const u32 fp = c.fp;
  // Turns the part index into a byte offset of 16 per part, so part 3 is at 48, with the main
  // joint in the first word and the second joint in the next. This replaces r28, and r29 is
  // replaced just below, so the blend entry's address is gone afterwards.
  r.gpr[28] <<= 4;
  const u32 b = rt::read32(cpu, c.field(fighter::parts) + r.gpr[28] + 4);
  r.gpr[29] = b;
  if (b == 0) c.fail(979, kNullJoint, 0x80069EC4);
  // The translation travels through a copy in the stack frame and not straight between the joints.
  copy_words(cpu, r.gpr[1] + kTranslationCopy, b + tul_jobj::translate, 3);
  const u32 a = rt::read32(cpu, c.field(fighter::parts) + r.gpr[28]);
  r.gpr[23] = a;
  if (a == 0) c.fail(916, kNullJoint, 0x80069EFC);
  copy_words(cpu, a + tul_jobj::translate, r.gpr[1] + kTranslationCopy, 3);
  mark_joint_dirty(c, a, 0x80069F3C, 0x80069F68);
  if (b == 0) c.fail(699, kNullJoint, 0x80069F80);
  copy_words(cpu, r.gpr[1] + kRotationCopy, b + tul_jobj::rotate, 4);
  const u32 main_joint = rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + r.gpr[28]);
  // The rotation is passed as the address of four words in this function's stack frame, so the
  // copy must be complete before the call.
  c.call(at::ftParts_JObjSetRotation, 0x80069FB0, main_joint, r.gpr[1] + kRotationCopy);
}

// After the animation start: motion values reset (from the start) or the
// ground velocity seeded from the animation's speed (mid-animation).
void settle_motion(const Change& c, u8 bit, const MotionRecord& m) {
  rt::Regs& r = c.r;
  Cpu& cpu = c.cpu;
  // Looks at the new animation's flags, since animate has replaced the old ones by now.
  if (!(rt::read8(cpu, c.fp + fighter::anim_flags) & bit)) return;
  set_fpr(r, 0, c.none());
  // From the beginning, the record is reset. Mid-animation on the ground, both velocities become
  // speed times facing: 1.5 facing -1 gives -1.5. In the air, or with the keep bit set, a
  // mid-animation start leaves the velocities alone.
  if (fcmp_equal(r, r.fpr[29].ps0, r.fpr[0].ps0)) {
    reset_motion(c, m);
  } else if (!c.kept(keep::ground_velocity) && c.field(fighter::ground_or_air) == 0) {
    set_fpr(r, 1, f32_at(cpu, c.fp + m.speed));
    set_fpr(r, 0, f32_at(cpu, c.fp + fighter::facing_dir));
    set_fpr(r, 0, ppc::fmuls(r.fpr[1].ps0, r.fpr[0].ps0));
    store_f32(cpu, c.fp + fighter::self_vel, r.fpr[0].ps0);
    store_f32(cpu, c.fp + fighter::ground_vel, r.fpr[0].ps0);
  }
}

// The new animation from its entry: flags, blend, script, start frame.
void animate(const Change& c) {
  rt::Regs& r = c.r;
  Cpu& cpu = c.cpu;
  const u32 fp = c.fp;
  // Has to be read before anim_flags is overwritten below, because it is the old animation's part
  // that may be snapped. A halfword of 0x0140 gives part 5.
  r.gpr[28] = (rt::read16(cpu, fp + kAnimPartHalf) >> 6) & 7;
  if (c.kept(keep::pulse)) {
    r.gpr[3] = 1;
    c.set(fighter::pulse_active);
    r.gpr[0] = 20;
    rt::write8(cpu, fp + fighter::pulse_timer, 20);
    // Replaces the rate in f30, so the animation started below gets the neutral value as its rate,
    // and the start frame is adjusted by that value too.
    set_fpr(r, 30, c.none());
    store_f32(cpu, fp + fighter::pulse_value, r.fpr[30].ps0);
  }
  // With a source GObj, the animation id indexes the tables of that fighter instead of this one's.
  // The chosen entry is still recorded in this fighter.
  const u32 source = r.gpr[23] != 0 ? rt::read32(cpu, r.gpr[23] + tul_gobj::user_data) : fp;
  const u32 anim = c.field(fighter::anim_id);
  r.gpr[5] = rt::read32(cpu, source + fighter::kind_data_0c);
  r.gpr[4] = anim * kAnimEntrySize;
  r.gpr[3] = rt::read32(cpu, source + fighter::kind_data_10);
  r.gpr[0] = anim * kBlendEntrySize;
  r.gpr[22] = r.gpr[5] + r.gpr[4];
  r.gpr[29] = r.gpr[3] + r.gpr[0];
  rt::write32(cpu, fp + fighter::anim_flags, rt::read32(cpu, r.gpr[22] + kAnimEntryFlags));
  c.call(at::ftCo_8009E7B4, 0x80069CD8, fp, r.gpr[29]);
  // The entry's flags have been stored and ftCo_8009E7B4 called by this point. Setting the id to
  // -1 makes enter_new_state take its no-animation branch, which clears the flags again.
  if (c.kept(keep::no_animation)) {
    r.gpr[0] = 0xFFFFFFFF;
    rt::write32(cpu, fp + fighter::anim_id, 0xFFFFFFFF);
    return;
  }
  if (r.gpr[23] != 0) {
    // The id is the third argument, and call fills only r3 and r4, so r5 is loaded beforehand.
    r.gpr[5] = c.field(fighter::anim_id);
    c.call(at::ftData_80085CD8, 0x80069CF8, fp, rt::read32(cpu, r.gpr[23] + tul_gobj::user_data));
    c.call(at::ftColl_8007B8CC, 0x80069D04, fp, r.gpr[23]);
  } else {
    r.gpr[5] = c.field(fighter::anim_id);
    c.call(at::ftData_80085CD8, 0x80069D18, fp, fp);
  }
  r.gpr[3] = rt::read32(cpu, r.gpr[22] + kAnimEntryScript);
  rt::write32(cpu, fp + fighter::script_ptr, r.gpr[3]);
  r.gpr[0] = 0;
  rt::write32(cpu, fp + fighter::script_aux, 0);

  set_fpr(r, 3, c.none());
  if (!fcmp_equal(r, r.fpr[29].ps0, r.fpr[3].ps0)) {
    // A mid-animation start begins one rate step early: frame 10 at rate 1 starts at 9. A fighter
    // without anim_ready skips the start but goes through the steps after it.
    if (c.field(fighter::anim_ready) != 0) start_animation(c, 0x80069D8C, ppc::fsubs(r.fpr[29].ps0, r.fpr[30].ps0));
    c.call(at::ftAnim_8006E9B4, 0x80069D94, c.gobj);
    const u8 flags = rt::read8(cpu, fp + fighter::anim_flags);
    // The records are reset between the two ftAnim_8006E9B4 calls, so the speed that settle_motion
    // reads later isn't a leftover from before the first call.
    if (flags & kMotionA) reset_motion(c, kMotionRecordA);
    if (rt::read8(cpu, fp + fighter::anim_flags) & kMotionB) reset_motion(c, kMotionRecordB);
    // The script timer starts at minus the start frame, so a start at frame 10 stores -10. A start
    // from the beginning stores the neutral value.
    store_f32(cpu, fp + fighter::script_timer, ppc::fneg(r.fpr[29].ps0));
  } else {
    if (c.field(fighter::anim_ready) != 0) start_animation(c, 0x80069E78, r.fpr[29].ps0);
    store_f32(cpu, fp + fighter::script_timer, c.none());
  }
  c.call(at::ftAnim_8006E9B4, 0x80069E88, c.gobj);
  // Part 0 means there is nothing to snap, and a new entry with a zero blend byte doesn't snap
  // either. r29 must still hold the blend entry here.
  if (r.gpr[28] != 0 && rt::read8(cpu, r.gpr[29]) != 0) snap_part(c);
  settle_motion(c, kMotionA, kMotionRecordA);
  settle_motion(c, kMotionB, kMotionRecordB);

  // Exactly one script route is taken: resume if the keep bit asks for it, ftAction_80073354 for a
  // mid-animation start, or the pair of calls below for a start from the beginning.
  if (c.kept(keep::script_resume)) {
    c.call(at::ftAction_8007349C, 0x8006A0A8, c.gobj);
    return;
  }
  set_fpr(r, 0, c.none());
  if (!fcmp_equal(r, r.fpr[29].ps0, r.fpr[0].ps0)) {
    c.call(at::ftAction_80073354, 0x8006A0C0, c.gobj);
  } else {
    c.call(at::ftCo_800C0408, 0x8006A0CC, c.gobj);
    c.call(at::ftAction_80073240, 0x8006A0D4, c.gobj);
  }
}

// The new state's entry taken over: attack, move and slot services, the
// leave callback, the animation and script, the callback slots.
void enter_new_state(const Change& c) {
  rt::Regs& r = c.r;
  Cpu& cpu = c.cpu;
  const u32 fp = c.fp;
  const u32 id = r.gpr[24];
  const u32 common_count = c.field(fighter::common_state_count);
  // Ids below the common count use the shared table; the rest are rebased into the kind's table.
  // With a count of 341, id 344 is row 3 there.
  const bool common = i32(id) < i32(common_count);
  const u32 table = c.field(common ? fighter::common_state_table : fighter::kind_state_table);
  r.gpr[25] = table + (common ? id : id - common_count) * motion_state::kSize;
  const u32 entry = r.gpr[25];

  if (c.field(fighter::ground_or_air) == 0 && !c.kept(keep::last_attacker_timer) &&
      (rt::read8(cpu, entry + motion_state::state_flags) & motion_state::kFlagLastAttackerTimer) &&
      i32(c.field(fighter::last_attacker_timer)) == -1) {
    // The timer is started only from -1, so one already running isn't restarted. A count of 0 or
    // less is raised to 1, while 60 is stored as 60.
    const i32 frames = i32(c.common_word(ft_common_data::last_attacker_frames));
    rt::write32(cpu, fp + fighter::last_attacker_timer, frames > 0 ? u32(frames) : 1);
  }

  // The old move word is saved in the frame before the next two calls receive the new entry's
  // values, because the slot notice further down needs the old one.
  r.gpr[0] = c.field(fighter::move_info);
  rt::write32(cpu, r.gpr[1] + kOldMoveWord, r.gpr[0]);
  c.call(at::ft_800890D0, 0x80069B64, fp, rt::read8(cpu, entry + motion_state::attack_byte));
  c.call(at::ft_800895E0, 0x80069B70, fp, rt::read32(cpu, entry + motion_state::move_word));
  r.gpr[3] = rt::read8(cpu, entry + motion_state::state_flags);
  set_flag(cpu, fp, fighter::motion_state_flag_80, (r.gpr[3] & motion_state::kFlagMotion80) != 0);

  if (c.test(fighter::damage_immune)) {
    // Both bits are read from the record after the two calls above, and each is tested separately,
    // so one change can make both calls.
    if (rt::read8(cpu, fp + fighter::move_info + 1) & 0x04) {
      r.gpr[5] = 0;
      c.call(at::ftCo_800C8B2C, 0x80069BA8, fp, 126);
    }
    if (rt::read8(cpu, fp + fighter::move_info + 1) & 0x02) {
      r.gpr[5] = 0;
      c.call(at::ftCo_800C8B2C, 0x80069BC4, fp, 127);
    }
  }
  r.gpr[12] = c.field(fighter::cb_leave_state);
  if (r.gpr[12] != 0) {
    r.lr = r.gpr[12];
    // The low two bits are masked off because a PowerPC branch through a register ignores them.
    c.call(r.gpr[12] & ~3u, 0x80069BDC, c.gobj);
    // Cleared after the call, so the callback runs once. A new leave callback stored by the old
    // one while it runs is lost as well.
    rt::write32(cpu, fp + fighter::cb_leave_state, 0);
  }
  if (!c.kept(keep::slot_move_notice))
    c.call(at::pl_80037C60, 0x80069BF8, c.gobj, rt::read32(cpu, r.gpr[1] + kOldMoveWord));

  r.gpr[0] = rt::read32(cpu, entry + motion_state::anim_id);
  rt::write32(cpu, fp + fighter::anim_id, r.gpr[0]);
  store_f32(cpu, fp + fighter::pulse_value, r.fpr[30].ps0);
  store_f32(cpu, fp + fighter::pulse_step, r.fpr[30].ps0);
  set_fpr(r, 0, f32_at(cpu, fp + fighter::pulse_value));
  // The recorded frame sits one rate step before the start: start 0 at rate 1 gives -1. The rate
  // is read back from the record, so it has been through single precision.
  set_fpr(r, 0, ppc::fsubs(r.fpr[29].ps0, r.fpr[0].ps0));
  store_f32(cpu, fp + fighter::anim_frame, r.fpr[0].ps0);
  set_fpr(r, 0, c.none());
  store_f32(cpu, fp + fighter::anim_frame_aux, r.fpr[0].ps0);
  r.gpr[3] = rt::read8(cpu, fp + fighter::anim_flags);
  // r24 stops being the state id here and records whether the old animation drove motion. It has
  // to be worked out before animate replaces the flags.
  r.gpr[24] = (r.gpr[3] & kMotionA) || (r.gpr[3] & kMotionB) ? 1 : 0;

  if (i32(c.field(fighter::anim_id)) != -1) animate(c);
  // Tests the field again instead of using an else, because animate itself can set the id to -1.
  // Both ways then detach the animation from the two joints and clear the script and blend values.
  if (i32(c.field(fighter::anim_id)) == -1) {
    r.gpr[23] = 0;
    rt::write32(cpu, fp + fighter::anim_flags, 0);
    c.call(at::ftAnim_80070758, 0x8006A0FC, r.gpr[27]);
    c.call(at::ftAnim_80070758, 0x8006A104, c.field(fighter::anim_jobj_2));
    rt::write32(cpu, fp + fighter::script_ptr, 0);
    set_fpr(r, 0, c.none());
    store_f32(cpu, fp + fighter::anim_blend_a, r.fpr[0].ps0);
    store_f32(cpu, fp + fighter::anim_blend_b, r.fpr[0].ps0);
  }
  // Applies when an animation that drove motion gives way to one without motion a, so the ground
  // velocity it left behind is brought within the fighter's limit. After the no-animation branch
  // the flags are 0, so the test passes there too.
  if (r.gpr[24] != 0 && !(rt::read8(cpu, fp + fighter::anim_flags) & kMotionA)) {
    set_fpr(r, 1, f32_at(cpu, fp + fighter::attr_ground_vel_limit));
    c.call(at::ftCommon_ClampGroundVel, 0x8006A138, fp);
  }

  constexpr std::pair<u32, u32> kSlots[] = {
      {fighter::cb_anim, motion_state::cb_anim},       {fighter::cb_input, motion_state::cb_input},
      {fighter::cb_physics, motion_state::cb_physics}, {fighter::cb_map, motion_state::cb_map},
      {fighter::cb_camera, motion_state::cb_camera},
  };
  // Reads the entry through r25, so that register must still hold the new state's entry after the
  // guest calls above; the PowerPC convention has callees preserve it.
  for (const auto& [slot, word] : kSlots) {
    r.gpr[3] = rt::read32(cpu, r.gpr[25] + word);
    rt::write32(cpu, fp + slot, r.gpr[3]);
  }
  r.gpr[0] = 0;
  // These slots don't come from the entry. Whatever the calls above put in them is erased here, so
  // a state that needs one must install it after the change returns.
  for (const u32 slot : {fighter::cb_accessory, fighter::cb_coll_pos, fighter::cb_attack_hit, fighter::cb_shield_hit,
                         fighter::cb_reflect, fighter::cb_update_post, fighter::cb_anim_pre, fighter::cb_hitlag_end,
                         fighter::cb_enter_hitlag, fighter::x21DC, fighter::cb_take_damage, fighter::cb_detect,
                         fighter::x21F8, fighter::x21E4})
    rt::write32(cpu, fp + slot, 0);
}

}  // namespace

// Runs three phases whose order matters: release works from the flags and pointers of the old
// state, the reset then clears them, and entry builds on the cleared record. Apart from the keep
// word, the inputs pass between the phases in preserved registers.
void Fighter_ChangeMotionState(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, kFrameSize, 29, kSavedF31, 22, kSavedGprs);
  // The arguments move from r3 to r6 and f1 to f3 into registers that callees preserve, since the
  // first guest call may overwrite the argument registers. The frame has saved the former contents
  // of these registers for the caller.
  r.gpr[30] = r.gpr[3];
  r.gpr[24] = r.gpr[4];
  r.gpr[31] = r.gpr[5];
  r.gpr[23] = r.gpr[6];
  r.fpr[31].ps0 = r.fpr[3].ps0;
  r.fpr[30].ps0 = r.fpr[2].ps0;
  r.fpr[29].ps0 = r.fpr[1].ps0;
  r.gpr[27] = rt::read32(cpu, r.gpr[30] + tul_gobj::object);
  r.gpr[26] = rt::read32(cpu, r.gpr[30] + tul_gobj::user_data);
  const Change change{cpu, r, r.gpr[30], r.gpr[26], r.gpr[31]};
  release_old_state(change);
  reset_state(change);
  enter_new_state(change);
  // Restores the saved registers, so the three phases must be finished with r22 to r31 and f29 to
  // f31 by now.
  leave_float_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
