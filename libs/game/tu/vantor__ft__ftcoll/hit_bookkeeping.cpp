// What a landed hit leaves behind: its sound and effect, the victim's record
// of who hit it, the attacker's stale-move entry and the match statistics.
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// A FlagBit pairs a byte offset in a record with the mask of the bit inside that byte.
constexpr FlagBit last_attacker_is_sub{0x221F, 0x04};
constexpr u32 special_sound_handle = 0x215C;
constexpr u32 sound_handle = f::x2160;
constexpr u32 extra_effect_mode = f::attr_extra_hit_effect_mode;

// The victim's record of its last attacker is five consecutive words of fighter data.
// ftColl_8007861C writes them, and ftColl_80078754 then overrides the slot and the marker.
constexpr u32 last_spawn = 0x18C0;
constexpr u32 last_slot = 0x18C4;
constexpr u32 last_marker = 0x18C8;
constexpr u32 last_source_kind = 0x18CC;
constexpr u32 last_source_number = 0x18D0;

constexpr u32 kSpecialSoundKind = 13;
constexpr u32 kSpecialSoundLevel = 2;
// Each base spans two channels per player slot, one for the main fighter and one for the sub
// fighter. The bases lie 12 apart, so slots 0 to 5 of the special range end at 0x7D, just below
// kChannels.
constexpr u32 kSpecialChannels = 0x72;
constexpr u32 kChannels = 0x7E;
constexpr u32 kVolume = 0x7F;
constexpr u32 kPan = 0x40;
constexpr u32 kClashKind = 3;
constexpr u32 kClashSound = 0x6A;
constexpr u32 kSmallHit = 0x3E8;
constexpr u32 kLargeHit = 0x3F3;
constexpr u32 kExtraHit = 0x3EF;
// Stored in last_slot when no player slot is to be credited with the hit.
constexpr u32 kNoSlot = 6;
constexpr u32 kNoMarker = 0xFFFFFFFF;
// This is -10 as a signed word. ftColl_800788D4 passes it as the source number, together with
// source kind 0.
constexpr u32 kNoAttackerNumber = 0xFFFFFFF6;
constexpr u32 kCountedItemKind = 6;

// ftCommonData
constexpr u32 large_hit_knockback = 0x3F0;  // f32
constexpr u32 extra_effect_range = 0x3F4;
constexpr u32 unused_draw_range = 0x3F8;

// An item's hit credited to `attacker` (its owner fighter, or 0).
template <u32 Self, u32 K>
void record_item_attacker(Cpu& cpu, u32 attacker, u32 victim, u32 ip, u32 damage_record, u32 keep_slot) {
  const u32 kind = rt::read32(cpu, ip + it::kind);
  const u32 stats = rt::read32(cpu, ip + kItemStats);
  const u32 half = rt::read16(cpu, ip + it::second_attack_instance);
  record_attacker<Self, K>(cpu, {attacker, victim, 2, kind, stats, ip + it::attack_source, half, damage_record},
                           keep_slot);
}

}  // namespace

// Takes fighter data in r3, a hurt capsule in r4 and the attack capsule in r5. A hit that no hurt
// state holds off starts a sound on a channel reserved for this fighter and keeps the returned
// handle; otherwise a plain sound is looked up by the capsule's sound level.
void ftColl_80078384(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80078384;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = r.gpr[3];
  const u32 hurt = r.gpr[4];
  const u32 h = r.gpr[5];
  // Any one of four conditions is enough: a scripted state, a timed state, the item state, or a
  // nonzero first word in this hurt capsule. States 1 and 2 count alike here.
  const bool blocked = rt::read32(cpu, fp + hit::scripted_state) != 0 || rt::read32(cpu, fp + hit::timed_state) != 0 ||
                       flag(cpu, fp, hit::item_state_on) || rt::read32(cpu, hurt) != 0;
  if (!blocked) {
    const bool special = rt::read32(cpu, h + hc::hit_sound_kind) == kSpecialSoundKind &&
                         rt::read32(cpu, h + hc::hit_sound_level) == kSpecialSoundLevel;
    const u32 base = special ? kSpecialChannels : kChannels;
    const u32 target = fp + (special ? special_sound_handle : sound_handle);
    // For slot 1 with a sub fighter, an ordinary hit gets 0x7E + 2 + 1 = 0x81 and a special one
    // 0x72 + 2 + 1 = 0x75. Special and ordinary sounds also keep their handles in separate fields,
    // so neither overwrites the other's.
    const u32 channel = base + 2 * rt::read8(cpu, fp + f::player_slot) + bit_of(cpu, fp, f::is_sub_fighter);
    rt::write32(cpu, target, call_from<self, at::lbColl_80005BB0>(cpu, {h, channel}));
    return;
  }
  const u32 id = rt::read32(cpu, at::ftColl_803C0C40 + 4 * rt::read32(cpu, h + hc::hit_sound_level));
  call_from<self, at::ft_PlaySFX>(cpu, {fp, id, kVolume, kPan});
}

// Plays one fixed sound on the fighter data passed in r3, at the same volume (127) and pan (64) as
// the other sounds here.
void ftColl_80078488(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftColl_80078488, at::ft_PlaySFX>(cpu, {cpu.regs.gpr[3], 85, 127, 64});
}

// Plays the sound of two attack capsules, r4 and r5, meeting. Only when both are of kind 3 is the
// sound drawn from a table of three; a mixed pair uses the fixed sound and makes no random draw.
void ftColl_800784B4(Cpu& cpu) {
  constexpr u32 self = at::ftColl_800784B4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = r.gpr[3];
  const u32 a = r.gpr[4];
  const u32 b = r.gpr[5];
  u32 id = kClashSound;
  if (rt::read32(cpu, a + hc::hit_param_b) == kClashKind && rt::read32(cpu, b + hc::hit_param_b) == kClashKind)
    id = rt::read32(cpu, at::ftColl_803C0C4C + 4 * call_from<self, at::TUL_Randi>(cpu, {3}));
  call_from<self, at::ft_PlaySFX>(cpu, {fp, id, kVolume, kPan});
}

// Spawns the visual effect of a hit. It takes the victim's GObj in r3, the position's address in
// r4, a level in r5, a value in f1 and the knockback in f2.
void ftColl_80078538(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80078538;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The effect call receives the f1 value by address, so it is rounded to single precision and
  // parked in this function's own stack frame, which must already be entered when r1 is read.
  const u32 damage_slot = r.gpr[1] + 0x14;
  const u32 gobj = r.gpr[3];
  const u32 position = r.gpr[4];
  const u32 level = r.gpr[5];
  const f64 knockback = r.fpr[2].ps0;
  store_f32(cpu, damage_slot, ppc::frsp(r.fpr[1].ps0));
  const u32 fp = gobj_user_data(cpu, gobj);
  // Knockback equal to the threshold already counts as large. Only the small effect is given the
  // address of the stored value.
  if (fcmp_less(r, knockback, ft_common_f32(cpu, large_hit_knockback))) {
    // On PowerPC a condition bit tells a variadic callee whether floating-point arguments were
    // passed in registers. It has to be cleared before each such call, since comparisons and
    // earlier calls can change it.
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn, 0>(cpu, {kSmallHit, 0, position, damage_slot});
  } else {
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn, 1>(cpu, {kLargeHit, 0, position});
  }
  // Level 0 ends here, before any random draw is made.
  if (level == 0) return;
  const u32 mode = rt::read32(cpu, fp + extra_effect_mode);
  if (mode == 1) {
    // The result is dropped and no effect follows; the call matters only for what it does to the
    // random generator.
    call_from<self, at::TUL_Randi, 0>(cpu, {ft_common_word(cpu, unused_draw_range)});
  } else if (mode == 0) {
    // Only a draw of 0 spawns the extra effect, so a range of 10 would give it about one time in
    // ten. Modes other than 0 and 1 neither draw nor spawn.
    if (call_from<self, at::TUL_Randi, 1>(cpu, {ft_common_word(cpu, extra_effect_range)}) == 0) {
      clear_float_args_flag(cpu);
      call_from<self, at::efSync_Spawn, 2>(cpu, {kExtraHit, 0, position, fp + f::facing_dir});
    }
  }
}

// Writes the victim's last-attacker record, then passes the hit on to the player statistics.
// Attacker 0 means nobody is credited; the victim must be a fighter GObj.
void ftColl_8007861C(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007861C;
  rt::Regs& r = cpu.regs;
  // The first eight integer arguments arrive in r3 to r10 and the ninth lies in the caller's stack
  // frame. It must be read before frame_enter moves r1.
  const u32 keep_slot = rt::read32(cpu, r.gpr[1] + 8);
  const u32 attacker = r.gpr[3];
  const u32 victim = r.gpr[4];
  const u32 kind = r.gpr[5];
  const u32 number = r.gpr[6];
  const u32 stats = r.gpr[7];
  const u32 record = r.gpr[8];
  const u32 half = r.gpr[9] & 0xFFFF;
  const u32 damage_record = r.gpr[10];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 ap = attacker != 0 ? gobj_user_data(cpu, attacker) : 0;
  const u32 vp = gobj_user_data(cpu, victim);
  // Saved before the record is overwritten, because the statistics call at the end wants the slot
  // of the previous attacker.
  const u32 old_slot = rt::read32(cpu, vp + last_slot);
  if (attacker != 0) {
    // A fighter that hit itself leaves spawn number 0, though its own slot is still recorded
    // below.
    rt::write32(cpu, vp + last_spawn, ap != vp ? rt::read32(cpu, ap + f::spawn_num) : 0);
    rt::write32(cpu, vp + last_slot, rt::read8(cpu, ap + f::player_slot));
    rt::write32(cpu, vp + last_marker, kNoMarker);
    set_flag(cpu, vp, last_attacker_is_sub, flag(cpu, ap, f::is_sub_fighter));
  } else {
    rt::write32(cpu, vp + last_spawn, 0);
    rt::write32(cpu, vp + last_marker, kNoMarker);
    // With keep_slot set, a hit by nobody leaves the earlier attacker's slot standing: slot 2
    // stays 2 instead of becoming 6. The sub-fighter flag is left as it was in either case.
    if (keep_slot == 0) rt::write32(cpu, vp + last_slot, kNoSlot);
  }
  rt::write32(cpu, vp + last_source_kind, kind);
  rt::write32(cpu, vp + last_source_number, number);
  // Set only when a damage record was given and its word at offset 8 is still zero; a null record
  // gives 0.
  const u32 fresh = damage_record != 0 && rt::read32(cpu, damage_record + 8) == 0 ? 1 : 0;
  call_from<self, at::pl_80038144>(cpu, {attacker, victim, stats, record, half, fresh, old_slot});
}

// Records a direct hit by another fighter as source kind 1, with the attacker's fighter kind as
// the source number.
void ftColl_80078710(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80078710;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 attacker = r.gpr[3];
  const u32 victim = r.gpr[4];
  const u32 damage_record = r.gpr[5];
  const u32 ap = gobj_user_data(cpu, attacker);
  const u32 kind = rt::read32(cpu, ap + f::kind);
  const u32 stats = rt::read32(cpu, ap + kFighterStats);
  const u32 half = rt::read16(cpu, ap + kFighterStatsHalf);
  record_attacker<self>(cpu, {attacker, victim, 1, kind, stats, ap + kFighterStatsRecord, half, damage_record}, 0);
}

// Records the hit as ftColl_80078710 does, but the victim ends up with no slot to blame.
void ftColl_80078754(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80078754;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 attacker = r.gpr[3];
  const u32 victim = r.gpr[4];
  const u32 damage_record = r.gpr[5];
  const u32 ap = gobj_user_data(cpu, attacker);
  const u32 vp = gobj_user_data(cpu, victim);
  const u32 kind = rt::read32(cpu, ap + f::kind);
  const u32 stats = rt::read32(cpu, ap + kFighterStats);
  const u32 half = rt::read16(cpu, ap + kFighterStatsHalf);
  record_attacker<self>(cpu, {attacker, victim, 1, kind, stats, ap + kFighterStatsRecord, half, damage_record}, 0);
  // These writes come after record_attacker, so the attacker is still passed on there while the
  // victim's own record finishes with slot 6.
  rt::write32(cpu, vp + last_slot, kNoSlot);
  rt::write32(cpu, vp + last_marker, kNoMarker);
}

// Records a hit by an item as source kind 2. The credit goes to the item's owner if that is a
// fighter, otherwise to nobody.
void ftColl_800787B4(Cpu& cpu) {
  constexpr u32 self = at::ftColl_800787B4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 item_gobj = r.gpr[3];
  const u32 victim = r.gpr[4];
  const u32 damage_record = r.gpr[5];
  const u32 ip = gobj_user_data(cpu, item_gobj);
  const u32 vp = gobj_user_data(cpu, victim);
  const u32 owner = rt::read32(cpu, ip + it::owner);
  if (rt::read32(cpu, ip + it::kind) == kCountedItemKind) {
    const u32 slot = rt::read8(cpu, vp + f::player_slot);
    const u32 sub = bit_of(cpu, vp, f::is_sub_fighter);
    // Items of the counted kind are also reported against the victim's slot, identified by the low
    // 16 bits of their spawn serial.
    call_from<self, at::pl_80041B08>(cpu, {slot, sub, rt::read32(cpu, ip + it::spawn_serial) & 0xFFFF});
  }
  if (call_from<self, at::ftLib_IsFighter>(cpu, {owner}) != 0) {
    record_item_attacker<self, 0>(cpu, owner, victim, ip, damage_record, 0);
    return;
  }
  // For an ownerless item its kind decides whether the victim's earlier attacker slot survives.
  // The answer is reduced to 0 or 1 before it is passed as keep_slot.
  const u32 kept = call_from<self, at::pl_8003D60C>(cpu, {rt::read32(cpu, ip + it::kind)}) != 0 ? 1 : 0;
  record_item_attacker<self, 1>(cpu, 0, victim, ip, damage_record, kept);
}

// Records damage that has neither attacker nor source; only the victim in r3 is real and all the
// statistics arguments are zero.
void ftColl_800788D4(Cpu& cpu) {
  constexpr u32 self = at::ftColl_800788D4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  record_attacker<self>(cpu, {0, cpu.regs.gpr[3], 0, kNoAttackerNumber, 0, 0, 0, 0}, 0);
}

// Finishes a fighter's hit: the stale-move entry is updated first, then ftColl_80076444 runs, and
// the hit is reported last.
void ftColl_8007891C(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007891C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 attacker = r.gpr[3];
  const u32 victim = r.gpr[4];
  // Copied out of f1 at once, since the calls below may overwrite that register.
  const f64 value = r.fpr[1].ps0;
  call_from<self, at::plStale_UpdateStaleMovesFromFighter>(cpu, {attacker, victim});
  call_from<self, at::ftColl_80076444>(cpu, {attacker, victim});
  const u32 ap = gobj_user_data(cpu, attacker);
  // Memory is big-endian, so offset 3 addresses the lowest byte of the word at kFighterStats.
  report_hit<self>(cpu, ap, gobj_user_data(cpu, victim), ap + kFighterStats + 3, ppc::frsp(value));
}

// The item counterpart of ftColl_8007891C. The stale-move update and ftColl_8007646C run for any
// item, but the report needs a fighter to name.
void ftColl_80078998(Cpu& cpu) {
  constexpr u32 self = at::ftColl_80078998;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 item_gobj = r.gpr[3];
  const u32 victim = r.gpr[4];
  const f64 value = r.fpr[1].ps0;
  call_from<self, at::plStale_UpdateStaleMovesFromItem>(cpu, {item_gobj, victim});
  call_from<self, at::ftColl_8007646C>(cpu, {item_gobj, victim});
  const u32 ip = gobj_user_data(cpu, item_gobj);
  // An item whose owner is not a fighter stops here, before the owner's user data is read as
  // fighter data.
  if (call_from<self, at::ftLib_IsFighter>(cpu, {rt::read32(cpu, ip + it::owner)}) == 0) return;
  const u32 op = gobj_user_data(cpu, rt::read32(cpu, ip + it::owner));
  report_hit<self>(cpu, op, gobj_user_data(cpu, victim), ip + kItemStats + 3, ppc::frsp(value));
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
