// The animation process: the motion since the last frame, the countdowns of
// the fighter's timed conditions (each ended through its own service), the
// per-kind and pre-animation callbacks, and outside hitlag the pulse, the
// frame counters, the animation advance and the state's animation callback.
#include "game/tu/vantor__ft__fighter/per_frame.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
constexpr u32 Fighter_procAnim = 0x8006A360;
constexpr u32 ftCo_800C0694 = 0x800C0694;
constexpr u32 ftCo_800C0200 = 0x800C0200;
constexpr u32 it_8026B588 = 0x8026B588;
constexpr u32 ft_800880D8 = 0x800880D8;
constexpr u32 Fighter_GrowthMushroomEnd = 0x800D1A8C;
constexpr u32 Fighter_ShrinkMushroomEnd = 0x800D237C;
constexpr u32 ftCommon_8007F8E8 = 0x8007F8E8;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 ftCommon_8007F9B4 = 0x8007F9B4;
constexpr u32 ftCo_800C8540 = 0x800C8540;
constexpr u32 ftCo_800C9034 = 0x800C9034;
constexpr u32 Fighter_TakeDamage_8006CC7C = 0x8006CC7C;
// The address of three words of data, not of a routine: run_timers copies them to the stack as the
// vector handed over when attached_item_b is dropped.
constexpr u32 Fighter_803B7488 = 0x803B7488;
constexpr u32 Item_8026ABD8 = 0x8026ABD8;
constexpr u32 ftCommon_8007FF74 = 0x8007FF74;
constexpr u32 ftCo_800C8A64 = 0x800C8A64;
constexpr u32 ftCo_800C8B2C = 0x800C8B2C;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 ftCo_800968C8 = 0x800968C8;
constexpr u32 ftCo_80095744 = 0x80095744;
constexpr u32 Camera_80031144 = 0x80031144;
constexpr u32 ifMagnify_802FC998 = 0x802FC998;
constexpr u32 Player_GetMoreFlagsBit3 = 0x8003472C;
constexpr u32 ft_80088640 = 0x80088640;
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 pl_80040B8C = 0x80040B8C;
constexpr u32 ftCommon_8007ECD4 = 0x8007ECD4;
constexpr u32 ftCo_800C511C = 0x800C511C;
// A table of callback addresses with one word for each fighter kind; it is read with 4 * kind and
// an entry of 0 means no callback.
constexpr u32 ftData_UnkMotionStates3 = 0x803C1DB4;
constexpr u32 ftAnim_8006F0FC = 0x8006F0FC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCo_800D71D8 = 0x800D71D8;
constexpr u32 ftColl_800764DC = 0x800764DC;
constexpr u32 pl_800411C4 = 0x800411C4;
constexpr u32 ftCo_800DEF38 = 0x800DEF38;
constexpr u32 ftCommon_8007E0E4 = 0x8007E0E4;
constexpr u32 ftCo_800C0408 = 0x800C0408;
}  // namespace at

namespace f = fighter;
namespace cd = ft_common_data;
constexpr u32 self = at::Fighter_procAnim;

// Frames in one pulse cycle, and also the value that marks its first frame.
constexpr u32 kPulsePeriod = 20;
// The no-attacker slot and the source kind below equal the values written by the per-life reset,
// so an expired record looks the same as a fresh one. Change them in both places.
constexpr u32 kNoAttacker = 6;
constexpr u32 kNoSourceKind = u32(-10);

// A word decremented in place; true when it reads 0 after the store.
bool decrement_to_zero(Cpu& cpu, u32 addr) {
  // A word of 0 would wrap to 0xFFFFFFFF and give false, so callers for which 0 means off test for
  // that first.
  rt::write32(cpu, addr, rt::read32(cpu, addr) - 1);
  return rt::read32(cpu, addr) == 0;
}

// The colour animation `id` ended when it is the one shown; K counts the
// process's uses of the pair.
template <u32 K>
void end_colour_if_shown(Cpu& cpu, u32 fp, u32 id) {
  // Asks which animation is shown before ending one, so a condition that expires does not cut off
  // a different animation that has since replaced its own.
  if (call_from<self, at::ftCo_800C0694, K>(cpu, {fp}) == id) call_from<self, at::ftCo_800C0200, K>(cpu, {fp, id});
}

// The damage is an integer in the common data and is passed as a single in f1, beside the data
// pointer in r3.
template <u32 K>
void take_damage(Cpu& cpu, u32 fp, u32 common_field) {
  cpu.regs.fpr[1].ps0 = int_to_single(ft_common_word(cpu, common_field));
  call_from<self, at::Fighter_TakeDamage_8006CC7C, K>(cpu, {fp});
}

// The null test comes first, so itGetKind is not called for a fighter with empty hands.
template <u32 K>
bool held_item_of_kind(Cpu& cpu, u32 fp, u32 kind) {
  return rt::read32(cpu, fp + f::held_item) != 0 &&
         call_from<self, at::itGetKind, K>(cpu, {rt::read32(cpu, fp + f::held_item)}) == kind;
}

// The countdowns that end the frame early return false.
bool run_timers(Cpu& cpu, u32 gobj, u32 fp) {
  // 0xFFFFFFFF means no countdown, and 0 or a negative value is left alone too. A timer of 1 drops
  // to 0 in this frame, and the attacker is forgotten at once.
  if (const u32 t = rt::read32(cpu, fp + f::last_attacker_timer); t != 0xFFFFFFFF && i32(t) > 0) {
    if (decrement_to_zero(cpu, fp + f::last_attacker_timer)) {
      rt::write32(cpu, fp + f::last_attacker_slot, kNoAttacker);
      rt::write32(cpu, fp + f::last_attacker_timer, 0xFFFFFFFF);
      rt::write32(cpu, fp + f::last_hit_source_kind, kNoSourceKind);
    }
  }
  // The timer keeps falling while the hold flag is set, but the state then stays at 2. Otherwise
  // it falls back to 1 if that state's timer still runs. With both timers at 1, this block writes
  // 1 and the next one, seeing both at 0, writes 0 in the same frame.
  if (rt::read32(cpu, fp + f::body_state_2_timer) != 0 && decrement_to_zero(cpu, fp + f::body_state_2_timer) &&
      !flag(cpu, fp, f::body_state_2_hold)) {
    rt::write32(cpu, fp + f::body_state, rt::read32(cpu, fp + f::body_state_1_timer) != 0 ? 1 : 0);
    end_colour_if_shown<0>(cpu, fp, 9);
  }
  if (rt::read32(cpu, fp + f::body_state_1_timer) != 0 && decrement_to_zero(cpu, fp + f::body_state_1_timer)) {
    // State 2 wins over an expiring state 1 as long as it is held or its own timer runs; only
    // without either does the body return to 0.
    const bool state_2 = flag(cpu, fp, f::body_state_2_hold) || rt::read32(cpu, fp + f::body_state_2_timer) != 0;
    rt::write32(cpu, fp + f::body_state, state_2 ? 2 : 0);
    end_colour_if_shown<1>(cpu, fp, 9);
  }
  if (flag(cpu, fp, f::item_effect_active) && rt::read32(cpu, fp + f::item_effect_timer) != 0) {
    if (!decrement_to_zero(cpu, fp + f::item_effect_timer)) {
      // The threshold is compared with the timer after the decrement and for equality, so the
      // notice falls on a single frame. If the service returns 60, it is the frame in which 61
      // becomes 60.
      const u32 warning = call_from<self, at::it_8026B588>(cpu);
      if (warning == rt::read32(cpu, fp + f::item_effect_timer)) call_from<self, at::ft_800880D8>(cpu, {fp});
    } else {
      set_flag(cpu, fp, f::item_effect_active, false);
      end_colour_if_shown<2>(cpu, fp, 107);
    }
  }
  if (flag(cpu, fp, f::growth_mushroom_active) || flag(cpu, fp, f::shrink_mushroom_active)) {
    if (rt::read32(cpu, fp + f::mushroom_timer) != 0)
      rt::write32(cpu, fp + f::mushroom_timer, rt::read32(cpu, fp + f::mushroom_timer) - 1);
    // Both mushrooms share one timer. It is tested again outside the decrement, so a timer already
    // at 0 while a flag is set also ends the effect instead of wrapping round.
    if (rt::read32(cpu, fp + f::mushroom_timer) == 0) {
      if (flag(cpu, fp, f::growth_mushroom_active)) call_from<self, at::Fighter_GrowthMushroomEnd>(cpu, {gobj});
      else call_from<self, at::Fighter_ShrinkMushroomEnd>(cpu, {gobj});
    }
  }
  if (rt::read32(cpu, fp + f::attached_item_a) != 0 && rt::read32(cpu, fp + f::attached_item_a_timer) != 0 &&
      decrement_to_zero(cpu, fp + f::attached_item_a_timer)) {
    call_from<self, at::ftCommon_8007F8E8, 0>(cpu, {gobj});
    // The item word is read from the record again after the first service, so the argument is
    // whatever the fighter has attached at that point.
    call_from<self, at::Item_8026A8EC>(cpu, {rt::read32(cpu, fp + f::attached_item_a)});
    call_from<self, at::ftCommon_8007F9B4>(cpu, {gobj});
  }
  if (flag(cpu, fp, f::dmg_countdown_a_active) && rt::read32(cpu, fp + f::dmg_countdown_a_on) != 0) {
    // Ends on whichever runs out first, the frame count or the remaining amount. The decrement
    // stands on the left of the test, so it happens even when the amount is already spent.
    if (decrement_to_zero(cpu, fp + f::dmg_countdown_a_on) || i32(rt::read32(cpu, fp + f::dmg_countdown_a)) <= 0)
      call_from<self, at::ftCo_800C8540>(cpu, {gobj});
  }
  if (flag(cpu, fp, f::dmg_countdown_b_active) && rt::read32(cpu, fp + f::dmg_countdown_b_on) != 0) {
    if (decrement_to_zero(cpu, fp + f::dmg_countdown_b_on) || i32(rt::read32(cpu, fp + f::dmg_countdown_b)) <= 0) {
      call_from<self, at::ftCo_800C9034>(cpu, {gobj});
      // Unlike the first damage countdown, this ending abandons the rest of the frame:
      // Fighter_procAnim returns with no later timers, callbacks or animation advance.
      return false;
    }
  }
  if (rt::read32(cpu, fp + f::attached_item_b) != 0) {
    rt::write32(cpu, fp + f::attached_item_b_life, rt::read32(cpu, fp + f::attached_item_b_life) - 1);
    // A repeating timer inside the item's life: at 0 it deals damage and restarts from the common
    // period, so a period of 30 hurts every 30th frame. It runs before the life test, so damage
    // due on the last frame is still dealt.
    if (decrement_to_zero(cpu, fp + f::attached_item_b_dmg_timer)) {
      take_damage<0>(cpu, fp, cd::attached_item_b_damage);
      rt::write32(cpu, fp + f::attached_item_b_dmg_timer, ft_common_word(cpu, cd::attached_item_b_period));
    }
    if (i32(rt::read32(cpu, fp + f::attached_item_b_life)) <= 0) {
      // Bytes 16 to 27 of the 48-byte frame opened by Fighter_procAnim; this helper opens none of
      // its own and relies on that space.
      const u32 drop = cpu.regs.gpr[1] + 0x10;
      copy_words(cpu, drop, at::Fighter_803B7488, 12);
      call_from<self, at::ftCommon_8007F8E8, 1>(cpu, {gobj});
      // Set after the preceding call and right before the one that takes it, since f1 does not
      // survive a call.
      cpu.regs.fpr[1].ps0 = 0.0;
      call_from<self, at::Item_8026ABD8>(cpu, {rt::read32(cpu, fp + f::attached_item_b), drop});
      call_from<self, at::ftCommon_8007FF74>(cpu, {gobj});
    }
  }
  if (flag(cpu, fp, f::damage_immune) && rt::read32(cpu, fp + f::damage_immune_timer) != 0) {
    if (decrement_to_zero(cpu, fp + f::damage_immune_timer)) {
      call_from<self, at::ftCo_800C8A64>(cpu, {gobj});
      return false;
    }
    // Tested after the decrement, so the flash is requested on the one frame where the timer
    // equals the mark. The flag records it only if the service returns nonzero, and an open damage
    // gate skips the request.
    if (!flag(cpu, fp, f::damage_gate_open) &&
        rt::read32(cpu, fp + f::damage_immune_timer) == ft_common_word(cpu, cd::immune_flash_mark) &&
        call_from<self, at::ftCo_800C8B2C>(cpu, {fp, 125, 0}) != 0)
      set_flag(cpu, fp, f::damage_immune_flash_done, true);
  }
  if (flag(cpu, fp, f::item_state_active) && rt::read32(cpu, fp + f::item_state_timer) != 0 &&
      decrement_to_zero(cpu, fp + f::item_state_timer)) {
    // The state flag is cleared before either service is called. An item of kind 103 has its own
    // ending and leaves a flag behind; other items and empty hands take the general one.
    set_flag(cpu, fp, f::item_state_active, false);
    if (held_item_of_kind<0>(cpu, fp, 103)) {
      set_flag(cpu, fp, f::item_state_end_kind103, true);
      call_from<self, at::ftCo_800968C8>(cpu, {gobj});
    } else {
      call_from<self, at::ftCo_80095744>(cpu, {gobj, 0});
    }
  }
  return true;
}

void offscreen_damage(Cpu& cpu, u32 fp) {
  if (flag(cpu, fp, f::is_sub_fighter)) return;
  call_from<self, at::Camera_80031144>(cpu);
  // These early returns leave low_percent_frames as it is, so the count pauses. Only a failed test
  // of the magnifier or the slot flag further down sets it back to 0.
  if (!fcmp_equal(cpu.regs, cpu.regs.fpr[1].ps0, 1.0)) return;
  const f64 limit = int_to_single(ft_common_word(cpu, cd::offscreen_percent_limit));
  if (!fcmp_less(cpu.regs, f32_at(cpu, fp + f::percent), limit)) return;
  const u32 slot = rt::read8(cpu, fp + f::player_slot);
  if (call_from<self, at::ifMagnify_802FC998>(cpu, {slot}) != 0 &&
      call_from<self, at::Player_GetMoreFlagsBit3>(cpu, {rt::read8(cpu, fp + f::player_slot)}) != 0)
    rt::write32(cpu, fp + f::low_percent_frames, rt::read32(cpu, fp + f::low_percent_frames) + 1);
  else
    rt::write32(cpu, fp + f::low_percent_frames, 0);
  // With a limit of 60 the damage comes on the 60th counted frame, and the count restarts from 0.
  if (i32(rt::read32(cpu, fp + f::low_percent_frames)) >= i32(ft_common_word(cpu, cd::offscreen_damage_frames))) {
    take_damage<1>(cpu, fp, cd::offscreen_damage);
    rt::write32(cpu, fp + f::low_percent_frames, 0);
  }
}

void heal(Cpu& cpu, u32 fp) {
  if (rt::read32(cpu, fp + f::heal_timer) == 0) return;
  rt::write32(cpu, fp + f::heal_timer, rt::read32(cpu, fp + f::heal_timer) - 1);
  const auto slot = [&] { return u32(rt::read8(cpu, fp + f::player_slot)); };
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + f::percent), 0.0)) {
    // One percent is healed per frame for as long as the timer lasts. From 2.5 the steps are 1.5,
    // 0.5 and -0.5; the last is then raised to 0.0 and the timer is cleared, even if frames
    // remain.
    store_f32(cpu, fp + f::percent, ppc::fsubs(f32_at(cpu, fp + f::percent), 1.0));
    call_from<self, at::ft_80088640>(cpu, {fp, 0x7D, 0x7F, 0x40});
    // The player slot receives whole percent, cut towards zero: 12.7 is reported as 12, and the
    // -0.5 of a last step as 0, although the record is corrected only afterwards.
    const u32 percent = u32(ppc::truncate_to_i32(f32_at(cpu, fp + f::percent)));
    call_from<self, at::Player_SetHPByIndex>(cpu, {slot(), bit(cpu, fp, f::is_sub_fighter), percent});
    call_from<self, at::pl_80040B8C>(cpu, {slot(), bit(cpu, fp, f::is_sub_fighter), 1});
  }
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + f::percent), 0.0)) {
    rt::write32(cpu, fp + f::percent, kZero);
    rt::write32(cpu, fp + f::heal_timer, 0);
  }
  // Reached both when the timer runs down and when the percent hits 0 first, so the closing
  // services run once in either case.
  if (rt::read32(cpu, fp + f::heal_timer) == 0) {
    end_colour_if_shown<3>(cpu, fp, 8);
    call_from<self, at::ftCommon_8007ECD4>(cpu, {fp, 2});
  }
}

template <u32 K>
void call_callback(Cpu& cpu, u32 gobj, u32 word) {
  if (word == 0) return;
  set_args(cpu, {gobj});
  call_pointer_from<self, K>(cpu, word);
}

void animation_block(Cpu& cpu, u32 gobj, u32 fp) {
  // Stops at 1 and does not reach 0 here; it also waits while input is disabled.
  if (rt::read16(cpu, fp + f::state_countdown) > 1 && !flag(cpu, fp, f::input_disabled))
    rt::write16(cpu, fp + f::state_countdown, u16(rt::read16(cpu, fp + f::state_countdown) - 1));
  if (flag(cpu, fp, f::pulse_active)) {
    // A cycle from 20 to 1 makes the first call with 0.0, then adds the step on the 19 frames
    // left, and on the last of them makes the second call with the sum. From a value of 1.0 and a
    // step of 1.0 that sum is 20.0.
    if (rt::read8(cpu, fp + f::pulse_timer) == kPulsePeriod) {
      cpu.regs.fpr[1].ps0 = 0.0;
      call_from<self, at::ftAnim_8006F0FC, 0>(cpu, {gobj});
    } else {
      store_f32(cpu, fp + f::pulse_value, ppc::fadds(f32_at(cpu, fp + f::pulse_value), f32_at(cpu, fp + f::pulse_step)));
    }
    rt::write8(cpu, fp + f::pulse_timer, u8(rt::read8(cpu, fp + f::pulse_timer) - 1));
    if (rt::read8(cpu, fp + f::pulse_timer) == 0) {
      cpu.regs.fpr[1].ps0 = f32_at(cpu, fp + f::pulse_value);
      call_from<self, at::ftAnim_8006F0FC, 1>(cpu, {gobj});
      rt::write8(cpu, fp + f::pulse_timer, kPulsePeriod);
    }
  }
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + f::frame_counter_f), -1.0))
    store_f32(cpu, fp + f::frame_counter_f, ppc::fadds(f32_at(cpu, fp + f::frame_counter_f), 1.0));
  // 0xFFFFFFFF means the counter is off; without the test the addition would wrap it to 0 and
  // start it.
  if (rt::read32(cpu, fp + f::frame_counter_i) != 0xFFFFFFFF)
    rt::write32(cpu, fp + f::frame_counter_i, rt::read32(cpu, fp + f::frame_counter_i) + 1);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCo_800D71D8>(cpu, {gobj});
  call_from<self, at::ftColl_800764DC>(cpu, {gobj});
  if (!flag(cpu, fp, f::in_hitstun))
    call_from<self, at::pl_800411C4>(cpu, {rt::read8(cpu, fp + f::player_slot), bit(cpu, fp, f::is_sub_fighter)});
  call_from<self, at::ftCo_800DEF38>(cpu, {gobj});
  // The callback word is read after the animation advance and the services above, so if one of
  // them installs a new callback, that is the one called.
  call_callback<2>(cpu, gobj, rt::read32(cpu, fp + f::cb_anim));
}

}  // namespace

void Fighter_procAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::is_sleeping)) return;
  // Has to precede the copy below: once the previous position is overwritten, the difference would
  // be 0. A move from 8.5 to 10.0 gives a delta of 1.5.
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, fp + f::pos_delta + i,
              ppc::fsubs(f32_at(cpu, fp + f::cur_pos + i), f32_at(cpu, fp + f::prev_pos + i)));
  copy_words(cpu, fp + f::prev_pos, fp + f::cur_pos, 12);
  if (!run_timers(cpu, gobj, fp)) return;
  offscreen_damage(cpu, fp);
  heal(cpu, fp);
  if (held_item_of_kind<1>(cpu, fp, 28)) call_from<self, at::ftCo_800C511C>(cpu, {gobj});
  // The index steps only while the timer runs and wraps at the length: a length of 3 gives 1, 2,
  // 0. A length of 0 keeps it at 0.
  if (rt::read16(cpu, fp + f::cycle_timer) != 0) {
    rt::write16(cpu, fp + f::cycle_timer, u16(rt::read16(cpu, fp + f::cycle_timer) - 1));
    rt::write8(cpu, fp + f::cycle_index, u8(rt::read8(cpu, fp + f::cycle_index) + 1));
    if (rt::read8(cpu, fp + f::cycle_index) >= rt::read8(cpu, fp + f::cycle_length))
      rt::write8(cpu, fp + f::cycle_index, 0);
  }
  call_callback<0>(cpu, gobj, rt::read32(cpu, at::ftData_UnkMotionStates3 + 4 * rt::read32(cpu, fp + f::kind)));
  call_callback<1>(cpu, gobj, rt::read32(cpu, fp + f::cb_anim_pre));
  // Hitlag freezes the animation, pulse and frame counters, but not the timers, healing or the two
  // callbacks above, nor the two services below. The flag is read after those callbacks, so a
  // change they make counts in this frame.
  if (!flag(cpu, fp, f::hitlag_active)) animation_block(cpu, gobj, fp);
  call_from<self, at::ftCommon_8007E0E4>(cpu, {gobj});
  call_from<self, at::ftCo_800C0408>(cpu, {gobj});
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
