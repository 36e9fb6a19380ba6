// An item's hit results of the frame: damage, shield, clash, dealt hits,
// takeover and absorption turned into the kind's callbacks, the damage
// total and the hit-pause with its holds; and the hit-state reset.
#include "game/shared/word_copy.h"
#include "game/tu/vantor__it__item/item_steps.h"

namespace korv::game::tu::u_vantor_it_item {

namespace lt = item_logic_table;

namespace {

// The limit is inclusive and compared as a signed value: 990 plus 20 gives 1010, which is stored
// as 999. There is no lower limit.
constexpr i32 kDamageCeiling = 999;
constexpr f64 kRoundUp = 0.9900000095367432;  // the single nearest 0.99
// Byte offset in the common data of an unsigned word, the largest damage a rescaled hitbox may
// get.
constexpr u32 kCommonDamageCeiling = 0xD8;
// Byte offset in the common data of a single in degrees, added to 90 for the bounce limit.
constexpr u32 kCommonBounceMargin = 0xE0;

// Call-and-maybe-destroy: 1 when the callback asked for the destruction.
template <u32 Self, u32 K, u32 DestroyK>
u32 call_and_maybe_destroy(Cpu& cpu, u32 gobj, u32 item, u32 cb) {
  // A kind without this callback simply survives, so an empty slot counts as "not destroyed".
  if (cb == 0) return 0;
  if (call_callback_of<Self, K>(cpu, cb, gobj) == 0) return 0;
  // After this the record must not be used again, which is why callers return at once on 1, before
  // any pause or reset.
  destroy_for<Self, DestroyK>(cpu, gobj, item, 2);
  return 1;
}

// The three steps of the pause start, for the item itself; Self makes the
// calls (Item_8026A158, or the damage process, which carries three copies
// of them: CopyK numbers its sites).
template <u32 Self, u32 EnterK, u32 CopyK>
void start_pause(Cpu& cpu, u32 gobj) {
  // The enter callback runs while the item is not yet frozen. The test for an already frozen item
  // is left to the caller, since these steps would run the callback again.
  const u32 item = item_of(cpu, gobj);
  if (const u32 cb = word(cpu, item + it::hit_pause_enter_cb); cb != 0) call_callback_of<Self, EnterK>(cpu, cb, gobj);
  set_flag(cpu, item, it::frozen, true);
  const u32 other = word(cpu, item + it::last_detected_fighter);
  if (other == 0) return;
  // An item already under hold B does not pass the pause on. This ends the chain when two items
  // name each other.
  if (call_from<Self, at::it_80272D1C, CopyK>(cpu, {other}) == 0 || has(cpu, item, it::pause_hold_b)) return;
  // Hold B must be set before the call: the other item runs these same steps, finds its own hold B
  // and stops there instead of calling back.
  set_flag(cpu, item_of(cpu, other), it::pause_hold_b, true);
  call_from<Self, at::Item_8026A158, CopyK>(cpu, {other});
}

// Releases a hold: when it is set, the pause ends unless counting or the
// other hold keeps it.
template <u32 Self>
void release_hold(Cpu& cpu, FlagBit hold, FlagBit other_hold) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  if (!has(cpu, item, hold)) return;
  // The hold is still set during this call. For hold B that matters, as Item_8026A1E8 sees it and
  // leaves the other item alone; cleared first, the end of the pause would be passed on.
  if (!has(cpu, item, it::hit_pause_counting) && !has(cpu, item, other_hold))
    call_from<Self, at::Item_8026A1E8>(cpu, {gobj});
  set_flag(cpu, item, hold, false);
}

}  // namespace

// Takes the record address itself in r3, not the GObj as the other ports here do, and the amount
// to add in r4.
void Item_80269CA0(Cpu& cpu) {
  const u32 item = cpu.regs.gpr[3];
  set_word(cpu, item + it::damage_total, word(cpu, item + it::damage_total) + cpu.regs.gpr[4]);
  if (i32(word(cpu, item + it::damage_total)) > kDamageCeiling) set_word(cpu, item + it::damage_total, kDamageCeiling);
}

// Puts each field back to its neutral value, which is not zero for all of them. The frozen flag,
// the counting flag, the holds and hit_pause_frames are left alone, because a pause outlasts the
// frame that started it.
void Item_80269CC4(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const auto zero = [&](u32 off) { set_word(cpu, item + off, 0); };
  const auto zero_f = [&](u32 off) { store_f32(cpu, item + off, 0.0); };
  zero(it::hit_damage_sum);
  zero(it::hit_damage_max);
  zero(it::xC94);
  zero_f(it::hit_strength);
  zero(it::dealt_damage);
  zero(it::clank_damage);
  zero(it::dealt_flag);
  zero(it::shield_hit);
  zero_f(it::xCCC);
  zero_f(it::clank_dir);
  zero_f(it::reflect_side);
  zero_f(it::xCD0);
  zero_f(it::hit_pause_fixed);
  set_flag(cpu, item, it::xDCF_02, false);
  zero(it::xCC4);
  for (const u32 off : {it::owner_candidate, it::second_owner_candidate, it::last_hit_fighter, it::detect_only_fighter, it::last_attacker,
                        it::absorber, it::hit_pending})
    zero(off);
  // These two rest at -1, so a test against 0 does not tell whether they are unset.
  set_word(cpu, item + it::xCB4, 0xFFFFFFFF);
  set_word(cpu, item + it::clank_kind, 0xFFFFFFFF);
  // Clears six neighbouring singles, from 0xCE8 down to 0xCD4.
  for (u32 off = 0xCE8; off >= 0xCD4; off -= 4) zero_f(off);
  set_flag(cpu, item, it::bounce_reaction, false);
  set_flag(cpu, item, it::skips_bounce_angle, false);
  set_flag(cpu, item, it::no_takeover, false);
  store_f32(cpu, item + it::xC70, 1.0);
  // This is a factor in the takeover's rescale, so its neutral value is 1. Left at 0, it would
  // turn a hitbox damage of 10 into 0.99, cut to 0.
  store_f32(cpu, item + it::damage_scale, 1.0);
  set_flag(cpu, item, it::keeps_owner, false);
  set_flag(cpu, item, it::damaged_this_pause, false);
  zero(it::hit_pause_damage);
  set_flag(cpu, item, it::pause_request_a, false);
  set_flag(cpu, item, it::pause_request_b, false);
  set_flag(cpu, item, it::has_no_hit_callback, false);
}

// Picks one of two callbacks for a hit on a shield, bounced or plain, and answers 1 in r3 when the
// item was destroyed. Only the plain path can set the pause damage.
void Item_80269DC8(Cpu& cpu) {
  constexpr u32 self = at::Item_80269DC8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 item = item_of(cpu, gobj);
  u32 cb = 0;
  bool bounce = false;
  if (has(cpu, item, it::bounce_reaction) && word(cpu, item + it::coll_mode) == 1) {
    bounce = true;
    if (!has(cpu, item, it::skips_bounce_angle)) {
      const f64 angle = f32_at(cpu, item + it::bounce_angle);
      const f64 k = ppc::fdivs(3.1415927410125732, 180.0);
      // The limit in radians is 90 degrees plus the margin: with a margin of 10 it is 100 degrees,
      // about 1.745. The angle must be strictly below it.
      const f64 limit = ppc::fmuls(k, ppc::fadds(90.0, f32_at(cpu, common_data(cpu) + kCommonBounceMargin)));
      bounce = fcmp_less(r, angle, limit);
    }
  }
  if (bounce) {
    if (!has(cpu, item, it::skips_bounce_angle)) {
      // The angle becomes the part beyond a right angle, and never less than 0: 1.70 becomes about
      // 0.13, while 1.20 would give -0.37 and is stored as 0. This is done before the callback,
      // which therefore finds the adjusted angle.
      store_f32(cpu, item + it::bounce_angle,
                ppc::frsp(ppc::fsub(f32_at(cpu, item + it::bounce_angle), ppc::fdiv(kPi, 2.0))));
      if (fcmp_less(r, f32_at(cpu, item + it::bounce_angle), 0.0)) store_f32(cpu, item + it::bounce_angle, 0.0);
    }
    cb = logic_slot(cpu, item, lt::shield_bounced);
  } else {
    cb = logic_slot(cpu, item, lt::hit_shield);
    if (call_from<self, at::it_80274C78>(cpu, {gobj}) != 0)
      set_word(cpu, item + it::hit_pause_damage, word(cpu, item + it::shield_hit));
  }
  r.gpr[3] = call_and_maybe_destroy<self, rt::kSoleSite, rt::kSoleSite>(cpu, gobj, item, cb);
}

// Hands the item to its last attacker, saves the hit info, runs the callback and then rescales the
// hitboxes. Answers 1 in r3 when the callback had the item destroyed, otherwise 0.
void Item_80269F14(Cpu& cpu) {
  constexpr u32 self = at::Item_80269F14;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 item = item_of(cpu, gobj);
  // The keeps_owner flag counts for kind 34 only; no_takeover blocks the change for every kind.
  if (!has(cpu, item, it::no_takeover) &&
      (word(cpu, item + it::kind) != 34 || !has(cpu, item, it::keeps_owner))) {
    // The owner is stored first because the team lookup on the next line reads it back from the
    // record.
    set_word(cpu, item + it::owner, word(cpu, item + it::last_attacker));
    rt::write8(cpu, item + it::team, u8(call_from<self, at::ftLib_GetTeam>(cpu, {word(cpu, item + it::owner)})));
  }
  call_from<self, at::db_80225DD8>(cpu, {gobj, word(cpu, item + it::owner)});
  // Copies 0x1A bytes in pieces of 4, 8, 8, 4 and 2, before the callback runs, so the callback can
  // already read the saved copy.
  set_word(cpu, item + it::hit_info_saved, word(cpu, item + it::hit_info));
  copy_words(cpu, item + it::hit_info_saved + 4, item + it::hit_info + 4, 8);
  copy_words(cpu, item + it::hit_info_saved + 0xC, item + it::hit_info + 0xC, 8);
  set_word(cpu, item + it::hit_info_saved + 0x14, word(cpu, item + it::hit_info + 0x14));
  rt::write16(cpu, item + it::hit_info_saved + 0x18, rt::read16(cpu, item + it::hit_info + 0x18));
  const u32 cb = logic_slot(cpu, item, lt::reflected);
  if (cb != 0 && call_callback_of<self>(cpu, cb, gobj) != 0) {
    destroy_for<self>(cpu, gobj, item, 2);
    r.gpr[3] = 1;
    return;
  }
  // Read after the callback, so a callback can still switch the rescale off by setting this flag.
  if (!has(cpu, item, it::no_damage_rescale)) {
    for (u32 i = 0; i < it::kHitboxCount; ++i) {
      const u32 h = item + it::hitboxes + it::kHitboxSize * i;
      // A hitbox whose first word is 0 is skipped and keeps its damage.
      if (word(cpu, h) == 0) continue;
      // Adding 0.99 before the conversion cuts the fraction rounds nearly all fractions up: 7
      // times 1.5 is 10.5, plus 0.99 is 11.49, giving 11. A whole 10 becomes 10.99 and stays 10.
      set_fpr(r, 1, ppc::fmadds(f32_at(cpu, h + 0xC), f32_at(cpu, item + it::damage_scale), kRoundUp));
      u32 n = call_from<self, at::__cvt_fp2unsigned>(cpu);
      if (n > word(cpu, common_data(cpu) + kCommonDamageCeiling)) n = word(cpu, common_data(cpu) + kCommonDamageCeiling);
      call_from<self, at::it_80272460>(cpu, {h, n, gobj});
    }
  }
  r.gpr[3] = 0;
}

// With both holds set, releasing this one only clears its flag, and releasing the other then ends
// the pause, provided the counting is over too.
void Item_8026A0A0(Cpu& cpu) { release_hold<at::Item_8026A0A0>(cpu, it::pause_hold_a, it::pause_hold_b); }
void Item_8026A0FC(Cpu& cpu) { release_hold<at::Item_8026A0FC>(cpu, it::pause_hold_b, it::pause_hold_a); }

void Item_8026A158(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  start_pause<at::Item_8026A158, rt::kSoleSite, rt::kSoleSite>(cpu, cpu.regs.gpr[3]);
}

// Mirrors the pause start: exit callback first, then the frozen flag, then the linked item. Calls
// itself for that item.
void Item_8026A1E8(Cpu& cpu) {
  constexpr u32 self = at::Item_8026A1E8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  if (const u32 cb = word(cpu, item + it::hit_pause_exit_cb); cb != 0) call_callback_of<self>(cpu, cb, gobj);
  set_flag(cpu, item, it::frozen, false);
  const u32 other = word(cpu, item + it::last_detected_fighter);
  if (other == 0 || call_from<self, at::it_80272D1C>(cpu, {other}) == 0 || has(cpu, item, it::pause_hold_b)) return;
  const u32 o = item_of(cpu, other);
  // Without hold B the other item was not paused through this link, so it is left as it is.
  if (!has(cpu, o, it::pause_hold_b)) return;
  // The other item stays frozen while it counts or has hold A, but it loses hold B either way. The
  // flag is cleared after the call so that the inner run stops at its own hold B test and does not
  // come back here.
  if (!has(cpu, o, it::hit_pause_counting) && !has(cpu, o, it::pause_hold_a))
    call_from<self, at::Item_8026A1E8>(cpu, {other});
  set_flag(cpu, o, it::pause_hold_b, false);
}

// Handles one result per frame, the first that applies in the order of the branches: damage
// received hides a shield hit, a shield hit hides a clash, and so on. Then it starts the pause and
// resets the hit state. Each destroying path returns before both.
void Item_8026A294(Cpu& cpu) {
  constexpr u32 self = at::Item_8026A294;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const auto set_length = [&](f64 x) {
    // A pause is only ever lengthened: with 10 frames set, a new 6 leaves 10. Counting is switched
    // on in either case.
    if (fcmp_greater(r, x, f32_at(cpu, item + it::hit_pause_frames))) store_f32(cpu, item + it::hit_pause_frames, x);
    set_flag(cpu, item, it::hit_pause_counting, true);
  };
  // Each path's callback and destruction are sites of their own.
  const f64 strength = f32_at(cpu, item + it::hit_strength);
  // Strength alone is enough, so a hit that adds no damage still reaches the damage callback.
  if (!fcmp_equal(r, strength, 0.0) || word(cpu, item + it::hit_damage_sum) != 0) {
    const u32 sum = word(cpu, item + it::hit_damage_sum);
    set_word(cpu, item + it::damage_total, word(cpu, item + it::damage_total) + sum);
    if (i32(word(cpu, item + it::damage_total)) > kDamageCeiling) set_word(cpu, item + it::damage_total, kDamageCeiling);
    set_word(cpu, item + it::hit_pause_damage, word(cpu, item + it::hit_damage_sum));
    set_flag(cpu, item, it::damaged_this_pause, true);
    if (call_and_maybe_destroy<self, 0, 0>(cpu, gobj, item, logic_slot(cpu, item, lt::dmg_received)) != 0) return;
  } else if (word(cpu, item + it::shield_hit) != 0) {
    if (call_from<self, at::Item_80269DC8>(cpu, {gobj}) != 0) return;
  } else if (word(cpu, item + it::clank_damage) != 0) {
    const u32 cb = logic_slot(cpu, item, lt::clanked);
    // The damage counts toward the pause only when it_80274C78 answers nonzero. It is stored
    // before the callback runs, so the callback may still change it.
    if (call_from<self, at::it_80274C78, 0>(cpu, {gobj}) != 0)
      set_word(cpu, item + it::hit_pause_damage, word(cpu, item + it::clank_damage));
    if (call_and_maybe_destroy<self, 1, 1>(cpu, gobj, item, cb) != 0) return;
  } else if (word(cpu, item + it::dealt_damage) != 0 || word(cpu, item + it::dealt_flag) != 0) {
    const u32 cb = logic_slot(cpu, item, lt::dmg_dealt);
    if (call_from<self, at::it_80274C78, 1>(cpu, {gobj}) != 0)
      set_word(cpu, item + it::hit_pause_damage, word(cpu, item + it::dealt_damage));
    if (call_and_maybe_destroy<self, 2, 2>(cpu, gobj, item, cb) != 0) return;
  } else if (word(cpu, item + it::last_attacker) != 0) {
    if (call_from<self, at::Item_80269F14>(cpu, {gobj}) != 0) return;
  } else if (word(cpu, item + it::absorber) != 0) {
    if (call_and_maybe_destroy<self, 3, 3>(cpu, gobj, item, logic_slot(cpu, item, lt::absorbed)) != 0) return;
  } else if (has(cpu, item, it::has_no_hit_callback)) {
    // This callback is a word of the item's own record, not of the kind's table, and runs only
    // when no other result was found.
    if (call_and_maybe_destroy<self, 4, 4>(cpu, gobj, item, word(cpu, item + it::no_hit_callback)) != 0) return;
  }

  // The pause starts inline, the same steps as Item_8026A158.
  const auto idle = [&] { return !has(cpu, item, it::frozen); };
  // A fixed length above 0 wins over the one worked out from damage; at 0 or below, the damage
  // decides.
  if (has(cpu, item, it::use_fixed_hit_pause) && fcmp_greater(r, f32_at(cpu, item + it::hit_pause_fixed), 0.0)) {
    set_length(f32_at(cpu, item + it::hit_pause_fixed));
    if (idle()) start_pause<self, 5, 0>(cpu, gobj);
  } else if (word(cpu, item + it::hit_pause_damage) != 0) {
    // The length comes back in f1, so it must be read before another call overwrites that
    // register.
    call_from<self, at::it_8026B424>(cpu, {word(cpu, item + it::hit_pause_damage)});
    set_length(r.fpr[1].ps0);
    // An item that is already frozen only has its length updated; its enter callback does not run
    // a second time.
    if (idle()) start_pause<self, 6, 1>(cpu, gobj);
  }
  // A request freezes the item without a length: a hold, not the count, then keeps it paused until
  // release.
  if (has(cpu, item, it::pause_request_b) || has(cpu, item, it::pause_request_a)) {
    if (idle()) start_pause<self, 7, 2>(cpu, gobj);
    if (has(cpu, item, it::pause_request_b)) {
      // Set after start_pause, which would not reach the linked item if hold B were already on.
      // When both requests are present only this one becomes a hold, and the reset clears the
      // other.
      set_flag(cpu, item, it::pause_hold_b, true);
      set_flag(cpu, item, it::pause_request_b, false);
    } else {
      set_flag(cpu, item, it::pause_hold_a, true);
      set_flag(cpu, item, it::pause_request_a, false);
    }
  }
  // Comes last because the callbacks and the pause choice above read the fields it clears.
  call_from<self, at::Item_80269CC4>(cpu, {gobj});
}

}  // namespace korv::game::tu::u_vantor_it_item
