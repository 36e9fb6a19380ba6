// The reset of everything that belongs to one life of a fighter, and the
// stores that clear its input block.
#include "game/tu/vantor__ft__fighter/life_cycle.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
// The first address is this routine's own and serves as the caller argument of each call_from
// below; the others are the targets it calls. Two routines take the fighter's data pointer or its
// gobj alone, the player ones take a slot number.
constexpr u32 Fighter_UnkInitReset_80067C98 = 0x80067C98;
constexpr u32 Fighter_NewSpawn_80068E40 = 0x80068E40;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_GetFacingDirection = 0x80033024;
constexpr u32 Player_GetDamage = 0x800342B4;
constexpr u32 ftCommon_800804EC = 0x800804EC;
constexpr u32 ftCo_800C88A0 = 0x800C88A0;
constexpr u32 ftCo_800DEEA8 = 0x800DEEA8;
}  // namespace at

namespace f = fighter;

// Current and previous values of the sticks, trigger and buttons are zeroed together, so comparing
// the two right after the reset shows no change. The byte counters start at the top of their range
// instead of 0: 254 for the push-frame and entry-age bytes, 255 for the intervals and the press
// and input ages.
constexpr RecordStore kInputReset[] = {
    word_store(f::lstick_prev_y, kZero), word_store(f::lstick_prev_x, kZero), word_store(f::lstick_y, kZero),
    word_store(f::lstick_x, kZero), word_store(f::cstick_prev_y, kZero), word_store(f::cstick_prev_x, kZero),
    word_store(f::cstick_y, kZero), word_store(f::cstick_x, kZero), word_store(f::trigger_prev, kZero),
    word_store(f::trigger, kZero),
    word_store(f::buttons_prev, 0), word_store(f::buttons_released, 0), word_store(f::buttons_pressed, 0),
    word_store(f::buttons, 0),
    byte_store(f::trigger_push_frames, 254), byte_store(f::lstick_y_push_frames, 254),
    byte_store(f::lstick_x_push_frames, 254), byte_store(f::trigger_push_frames_b, 254),
    byte_store(f::lstick_y_push_frames_b, 254), byte_store(f::lstick_x_push_frames_b, 254),
    byte_store(f::trigger_entry_age, 254), byte_store(f::lstick_y_entry_age, 254),
    byte_store(f::lstick_x_entry_age, 254), byte_store(f::trigger_push_frames_c, 254),
    byte_store(f::lstick_y_push_frames_c, 254), byte_store(f::lstick_x_push_frames_c, 254),
    byte_store(f::special_hi_input_interval, 255), byte_store(f::jump_input_interval, 255),
    byte_store(f::special_n_input_age, 255), byte_store(f::special_s_input_age, 255),
    byte_store(f::special_lw_input_age, 255), byte_store(f::special_hi_input_age, 255),
    byte_store(f::jump_input_age, 255), byte_store(f::lr_press_interval, 255), byte_store(f::a_press_interval, 255),
    byte_store(f::lr_press_age, 255), byte_store(f::trigger_press_age, 255), byte_store(f::dpad_down_press_age, 255),
    byte_store(f::dpad_up_press_age, 255), byte_store(f::xy_press_age, 255), byte_store(f::b_press_age, 255),
    byte_store(f::a_press_age, 255),
};

// Up to the damage read from the player slot.
constexpr RecordStore kResetFirst[] = {
    flag_store(f::growth_mushroom_active, false), flag_store(f::shrink_mushroom_active, false),
    word_store(f::growth_mushroom_pending, 0), word_store(f::shrink_mushroom_pending, 0),
    word_store(f::mushroom_timer, 0),
    flag_store(f::coll_interactions_off, false), flag_store(f::state_flag_f, false),
    flag_store(f::attack_hitboxes_active, false), flag_store(f::hammer_state_flag, false),
    flag_store(f::hurt_state_b, false), flag_store(f::hurt_state_c, false), flag_store(f::parts_state_active, false),
    flag_store(f::anim_state_active, false), flag_store(f::no_screen_track_state, false),
    flag_store(f::item_state_active, false), flag_store(f::item_state_end_kind103, false),
    flag_store(f::ground_state_flag_b, true), flag_store(f::ground_state_flag_a, false),
    byte_store(f::x061D, 255),
    word_store(f::pos_delta + 8, kZero), word_store(f::pos_delta + 4, kZero), word_store(f::pos_delta, kZero),
    word_store(f::anim_frame, kZero), word_store(f::anim_frame_aux, kZero),
    word_store(f::pulse_value, kOne), word_store(f::pulse_step, kOne),
    word_store(f::hit_knockback, kZero), word_store(f::crowd_knockback, kZero), word_store(f::x18A8, kZero),
    word_store(f::frame_counter_i, 0xFFFFFFFF),
    word_store(f::x18B0, kZero), word_store(f::x18B4, kZero),
    word_store(f::hit_reaction_kind, 0),
    flag_store(f::in_hitstun, false),
    word_store(f::delayed_hit, kZero),
    byte_store(f::x1968, 0), byte_store(f::x1969, 0),
    word_store(f::x196C, kZero),
    word_store(f::timer_2064, 0),
};

// From the damage to the colour reset.
constexpr RecordStore kResetSecond[] = {
    word_store(f::hit_damage, kZero),
    word_store(f::hit_lag_damage, 0), word_store(f::x18C0, 0),
    word_store(f::last_attacker_slot, 6), word_store(f::last_attacker_timer, 0xFFFFFFFF),
    word_store(f::heal_timer, 0), word_store(f::last_hit_source_type, 0),
    word_store(f::last_hit_source_kind, u32(-10)),
    flag_store(f::last_attacker_is_sub, false), flag_store(f::coll_state_active, false),
    word_store(f::item_guard_word, 0),
    byte_store(f::x18F8, 1), half_store(f::cycle_timer, 0), byte_store(f::cycle_length, 0),
    byte_store(f::cycle_index, 0),
    word_store(f::x1834, kZero),
    flag_store(f::state_flag_o, false),
    word_store(f::delayed_hit_lag_damage, 0),
    flag_store(f::hitlag_active, false), flag_store(f::hitlag_active_prev, false),
    flag_store(f::hitlag_wait_partner, false), flag_store(f::hitlag_join_request, false),
    flag_store(f::hitlag_release_request, false),
    word_store(f::hitlag_frames, kZero), word_store(f::hitlag_request, kZero),
    flag_store(f::hitlag_hold, false), word_store(f::hitlag_hold_frames, kZero),
    flag_store(f::hitlag_hold_callback, false), word_store(f::hitlag_mult, kOne),
    word_store(f::hitlag_min, kZero), word_store(f::delayed_hit_timer, kZero),
    flag_store(f::item_drop_guard_a, false), flag_store(f::item_drop_guard_b, false),
    word_store(f::attack_hit_lag_damage, 0), word_store(f::recoil_lag_damage, 0),
    word_store(f::recoil_amount, kZero),
    word_store(f::shield_contact_lag_damage, 0), word_store(f::shield_contact_push, kZero),
    flag_store(f::edge_item_caught, false),
    word_store(f::hit_misc, 0), word_store(f::vel_blend_frames, 0),
    flag_store(f::edge_item_catch_off_b, false),
    word_store(f::extra_vel_z, kZero), word_store(f::extra_vel_x, kZero), word_store(f::x0100, kMinusOne),
    flag_store(f::pending_delta_bypass, false), flag_store(f::pulse_active, false),
    flag_store(f::state_flag_g, false), flag_store(f::state_effects_active, false),
    word_store(f::x20A0, 0), word_store(f::x2210, 0), word_store(f::x2214, kZero),
    word_store(f::held_item, 0), word_store(f::held_item_2, 0),
    flag_store(f::show_held_item, true),
    word_store(f::held_special_item, 0), word_store(f::x1988, 0), word_store(f::body_state, 0),
    flag_store(f::body_state_2_hold, false),
    word_store(f::body_state_2_timer, 0), word_store(f::body_state_1_timer, 0),
    flag_store(f::item_effect_active, false), flag_store(f::life_flag_a, false),
    word_store(f::grab_holder, 0), word_store(f::hitlag_partner, 0),
    flag_store(f::life_flag_b, false),
    word_store(f::eat_holder, 0), word_store(f::x1A64, 0),
    flag_store(f::life_flag_c, false), flag_store(f::life_flag_d, false),
    word_store(f::x1198, 0),
    flag_store(FlagBit{0x221C, 0x01}, false), flag_store(FlagBit{0x221D, 0x80}, false),
    flag_store(FlagBit{0x221D, 0x40}, false),
    word_store(f::detect_hit, 0),
    flag_store(f::hit_marker, false),
    word_store(f::x214C, 0xFFFFFFFF), word_store(f::x2148, 0xFFFFFFFF), word_store(f::x2144, 0xFFFFFFFF),
    word_store(f::x2160, 0xFFFFFFFF), word_store(f::x215C, 0xFFFFFFFF), word_store(f::x2158, 0xFFFFFFFF),
    word_store(f::x2154, 0xFFFFFFFF), word_store(f::x2150, 0xFFFFFFFF),
    word_store(f::x2168, 0), word_store(f::x2164, 0), word_store(f::x208C, 0),
    half_store(f::x2090, 0), half_store(f::x2098, 0), half_store(f::x2092, 0),
    word_store(f::x2094, 0),
};

// After the shield health, up to the colour reset.
constexpr RecordStore kResetThird[] = {
    flag_store(f::shield_active, false), flag_store(f::state_flag_h, false), flag_store(f::life_flag_e, false),
    flag_store(f::life_flag_f, false), flag_store(f::life_flag_g, false), flag_store(f::state_flag_i, false),
    flag_store(f::life_flag_h, false), flag_store(f::life_flag_i, false),
    word_store(f::shield_hit_damage, 0), word_store(f::shield_hit_lag_damage, 0),
    word_store(f::shield_input, kZero), word_store(f::shield_hit_aux, 0),
    word_store(f::x19B4, kZero), word_store(f::x19B8, kZero),
    word_store(f::shield_hit_source, 6),
    flag_store(f::shield_hit_source_is_sub, false), flag_store(f::state_flag_c, false),
    flag_store(f::life_flag_j, false),
    word_store(f::guard_reflect_hit, 0), word_store(f::reflect_hit, kZero),
    flag_store(f::state_flag_d, false), flag_store(f::life_flag_k, false),
    word_store(f::absorb_hit, kZero), word_store(f::absorb_aux_a, 0), word_store(f::absorb_aux_b, 0),
    word_store(f::anim_motion_a_origin + 8, kZero), word_store(f::anim_motion_a_origin + 4, kZero),
    word_store(f::anim_motion_a_origin, kZero),
    word_store(f::anim_motion_a + 8, kZero), word_store(f::anim_motion_a + 4, kZero),
    word_store(f::anim_motion_a, kZero),
    word_store(f::part_rot_x_value, kZero),
    word_store(f::anim_motion_b_origin + 8, kZero), word_store(f::anim_motion_b_origin + 4, kZero),
    word_store(f::anim_motion_b_origin, kZero),
    word_store(f::anim_motion_b + 8, kZero), word_store(f::anim_motion_b + 4, kZero),
    word_store(f::anim_motion_b, kZero),
    half_store(f::x209C, 0),
    flag_store(f::ground_state_flag_c, false),
    word_store(f::x21E4, 0),
    byte_store(f::x2100, 255),
    flag_store(f::life_flag_l, false), flag_store(f::life_flag_m, false), flag_store(f::life_flag_n, false),
    flag_store(f::life_flag_o, false), flag_store(f::life_flag_p, false), flag_store(f::life_flag_q, false),
    flag_store(f::life_flag_r, false),
    word_store(f::cb_accessory_2, 0), word_store(f::cb_accessory_hitlag, 0), word_store(f::x21E0, 0),
    word_store(f::x21E8, 0),
    flag_store(f::show_other_items, true),
    word_store(f::attached_item_a, 0),
    flag_store(f::dmg_countdown_a_active, false),
    word_store(f::dmg_countdown_a_on, 0), word_store(f::dmg_countdown_a, 0),
};

// After the colour reset, up to the charge phase.
constexpr RecordStore kResetFourth[] = {
    flag_store(f::dmg_countdown_b_active, false),
    word_store(f::dmg_countdown_b_on, 0), word_store(f::dmg_countdown_b, 0), word_store(f::attached_item_b, 0),
    flag_store(f::life_flag_s, false), flag_store(f::controller_off, false), flag_store(f::state_flag_s, false),
    word_store(f::timer_2108, 0),
    flag_store(f::state_flag_r, false),
    byte_store(f::x1A53, 0), byte_store(f::x1A52, 0), byte_store(f::x210C, 254),
    word_store(f::low_percent_frames, 0),
    flag_store(f::below_cam_line, false), flag_store(f::state_flag_v, true), flag_store(f::state_flag_u, false),
};

// After the charge phase, up to the slot flag copy.
constexpr RecordStore kResetFifth[] = {
    word_store(f::shake_offset_y, kZero), word_store(f::shake_offset_x, kZero),
    flag_store(f::no_item_knock_loose, false),
    word_store(f::x2170, kZero),
};

constexpr RecordStore kResetLast[] = {
    word_store(f::x1908, 0xFFFFFFFF), word_store(f::x190C, 0),
    flag_store(f::slot_notice_pending, false),
    word_store(f::frame_counter_f, kMinusOne), word_store(f::x213C, 0xFFFFFFFF),
    flag_store(f::ground_state_flag_e, false), flag_store(f::life_flag_u, false),
    word_store(f::x2140, kZero),
    flag_store(f::life_flag_v, false),
    word_store(f::x2180, 6),
    flag_store(f::coin_skip_frame, true),
};

// Offset from the stack pointer of a three-word vector. It covers bytes 12 to 23, inside the 56
// bytes asked for at frame_enter; a larger vector or a smaller frame has to keep that true.
constexpr u32 kScratch = 12;

}  // namespace

// Takes the fighter's data pointer directly and makes no calls. Fighter_UnkInitReset_80067C98 does
// not run this table, so a caller that wants the input cleared along with the rest of the life has
// to call both.
void reset_input_block(Cpu& cpu, u32 fp) { run_stores(cpu, fp, kInputReset); }

// Expects the fighter's data pointer in r3, unlike Fighter_procAnim, which receives the gobj and
// looks the data up. The constant stores are split into tables so that values read from the player
// slot, the common data or a service land between them in a fixed order; a field moved to another
// table also moves relative to those calls.
void Fighter_UnkInitReset_80067C98(Cpu& cpu) {
  constexpr u32 self = at::Fighter_UnkInitReset_80067C98;
  // Must come before r1 is read for the scratch address, so that the vector lies in this routine's
  // own frame and not in the caller's.
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // Kept in a local because r3 is reused for the arguments and results of the calls that follow.
  const u32 fp = cpu.regs.gpr[3];
  const u32 scratch = cpu.regs.gpr[1] + kScratch;
  // Called with no arguments set here; the word it returns is stored as the spawn number.
  rt::write32(cpu, fp + f::spawn_num, call_from<self, at::Fighter_NewSpawn_80068E40>(cpu));
  // The service receives the address of the scratch vector and the code below reads three words
  // from it, x first. The position is adjusted there before it reaches the fighter.
  call_from<self, at::Player_LoadPlayerCoords>(cpu, {rt::read8(cpu, fp + f::player_slot), scratch});
  call_from<self, at::Player_GetFacingDirection>(cpu, {rt::read8(cpu, fp + f::player_slot)});
  // The direction comes back in f1 and has to be stored before the next call, which returns its
  // own result in the same register.
  store_f32(cpu, fp + f::facing_dir, cpu.regs.fpr[1].ps0);
  // Read back from the record, so the factor used below is the stored single-precision value. The
  // local also keeps it across the next call, which replaces f1.
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  call_from<self, at::ftCommon_800804EC>(cpu, {fp});
  // Shifts the spawn x along the facing direction: x = facing * offset + x, with one rounding at
  // the end. With x 10.0 and an offset of 2.0, facing 1.0 gives 12.0 and facing -1.0 gives 8.0.
  // Only the first word changes; y and z stay as loaded.
  store_f32(cpu, scratch, ppc::fmadds(facing, cpu.regs.fpr[1].ps0, f32_at(cpu, scratch)));
  // The same words go to the current and the previous position. Fighter_procAnim subtracts one
  // from the other, so a stale previous position would show up as a jump from the last life's
  // place to the spawn point. Copying whole words leaves the float bits untouched.
  for (u32 i = 0; i < 12; i += 4) {
    const u32 w = rt::read32(cpu, scratch + i);
    rt::write32(cpu, fp + f::cur_pos + i, w);
    rt::write32(cpu, fp + f::prev_pos + i, w);
  }
  // Keeps the direction of this spawn in a field of its own, so later changes to facing_dir leave
  // it alone.
  store_f32(cpu, fp + f::spawn_facing_dir, f32_at(cpu, fp + f::facing_dir));
  // The working scale starts again from the player's model scale, which drops any size the last
  // life ended with. The first table then clears both mushroom flags and their shared timer, so
  // scale and flags agree.
  store_f32(cpu, fp + f::scale, f32_at(cpu, fp + f::player_model_scale));
  // Clears the flags that would let run_timers act on the mushrooms or the item state, and sets
  // frame_counter_i to 0xFFFFFFFF, which animation_block treats as not counting.
  run_stores(cpu, fp, kResetFirst);
  // Percent is not simply zeroed: it takes the damage held for the player slot, so a fighter can
  // begin a life already hurt. The integer is converted before the store; 30 becomes 30.0.
  const u32 damage = call_from<self, at::Player_GetDamage>(cpu, {rt::read8(cpu, fp + f::player_slot)});
  store_f32(cpu, fp + f::percent, int_to_single(damage));
  // Leaves the attacker record as run_timers does when its countdown expires: slot 6, timer
  // 0xFFFFFFFF, source kind -10. The hitlag flags go off as well, which lets the animation block
  // run, and hitlag_mult becomes 1.0 where the other hitlag amounts become 0.
  run_stores(cpu, fp, kResetSecond);
  // The starting shield health is read from the common data at run time, so it cannot sit in a
  // constant table.
  store_f32(cpu, fp + f::shield_health, ft_common_f32(cpu, ft_common_data::shield_health_init));
  // The shield hit source is set to 6 here, the same number that stands for no attacker in the
  // animation process. Clearing attached_item_a and the first damage countdown keeps their
  // branches in run_timers idle.
  run_stores(cpu, fp, kResetThird);
  // Runs after the first damage countdown is cleared and before the second one is. It takes the
  // data pointer, whereas the call after the next table takes the gobj.
  call_from<self, at::ftCo_800C88A0>(cpu, {fp});
  // Zeroes low_percent_frames, so frames counted towards offscreen damage in the last life do not
  // bring the first hit of this one forward.
  run_stores(cpu, fp, kResetFourth);
  // The gobj is fetched from the record because the routine was only given the data pointer.
  call_from<self, at::ftCo_800DEEA8>(cpu, {rt::read32(cpu, fp + f::gobj)});
  run_stores(cpu, fp, kResetFifth);
  // Copies the slot flag as it stands at this moment into a second flag, so the value at spawn
  // stays readable if the first one changes later.
  set_flag(cpu, fp, f::slot_more_flag_bit1_spawn, flag(cpu, fp, f::slot_more_flag_bit1));
  run_stores(cpu, fp, kResetLast);
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
