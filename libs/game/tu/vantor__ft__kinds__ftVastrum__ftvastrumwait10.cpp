// The first boss kind's idle: its first state, the two idle states that hand
// over to each other, the countdown to the next attack and the attack
// choice (the partner's announced tag-team attack, or one drawn through the
// attack categories of the kind's table), and the debug controls that start
// attacks from a controller when a human player's slot holds the boss.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/boss_idle_entry.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_result_call.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwait10 {
namespace {

namespace at {
// Runs the boss while it idles and decides what it does next. The idle animation callback either
// hands over to the debug controls or counts attack_wait down; when the wait runs out it answers
// the partner or draws an attack from the table. Attacks that begin at a point have it written to
// a buffer in the caller's guest stack frame and passed to the hover's move together with the
// follow-up's address. The boss record carries the last category, the repeat count and the chosen
// action from one choice to the next, while state_word tells which idle and hover pair is in use.
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 ftVt_MS_341_8014FE10 = 0x8014FE10;
constexpr u32 ftVt_MS_341_8014FE58 = 0x8014FE58;
constexpr u32 ftVt_MS_341_8014FE5C = 0x8014FE5C;
constexpr u32 ftVt_MS_341_8014FF1C = 0x8014FF1C;
constexpr u32 ftVt_MS_341_8014FFDC = 0x8014FFDC;
constexpr u32 ifStage251 = 0x80150144;
constexpr u32 ftVt_Wait1_0_Anim = 0x80150230;
constexpr u32 ftVt_Wait1_0_IASA = 0x8015082C;
constexpr u32 ftVt_Wait1_0_Phys = 0x80150870;
constexpr u32 ftVt_Wait1_0_Coll = 0x80150890;
constexpr u32 ftVt_MS_341_80150894 = 0x80150894;
constexpr u32 ftVt_MS_389_80150DC4 = 0x80150DC4;
constexpr u32 ftVt_MS_343_801510B0 = 0x801510B0;
constexpr u32 ftVt_MS_344_80151828 = 0x80151828;
constexpr u32 ftVt_MS_348_80151BB8 = 0x80151BB8;
constexpr u32 ftVt_MS_353_80151DC4 = 0x80151DC4;
constexpr u32 ftVt_MS_352_801521DC = 0x801521DC;
constexpr u32 ftVt_MS_354_80152370 = 0x80152370;
constexpr u32 ftVt_MS_357_801526D8 = 0x801526D8;
constexpr u32 ftVt_MS_358_80152880 = 0x80152880;
constexpr u32 ftVt_MS_359_80152BCC = 0x80152BCC;
constexpr u32 ftVt_MS_363_801530A4 = 0x801530A4;
constexpr u32 ftVt_MS_366_80153820 = 0x80153820;
constexpr u32 ftVt_MS_369_80153B90 = 0x80153B90;
constexpr u32 ftVt_MS_370_80153D2C = 0x80153D2C;
constexpr u32 ftVt_MS_371_801541C8 = 0x801541C8;
constexpr u32 ftVt_MS_372_801542E0 = 0x801542E0;
constexpr u32 ftVt_MS_380_80155194 = 0x80155194;
constexpr u32 ftVt_MS_382_801552F8 = 0x801552F8;
constexpr u32 ftVt_MS_383_80155484 = 0x80155484;
constexpr u32 ftBossLib_8015BD24 = 0x8015BD24;
constexpr u32 ftBossLib_GetMotionId = 0x8015C44C;
constexpr u32 ftBossLib_8015C4C4 = 0x8015C4C4;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace va = vastrum_attributes;

// The attack table (`ftVt_Init_803D40D0`): action ids, the attack list of
// indices into them, each category's first list position and entry count,
// and the category-transition rows.
constexpr u32 kAttackTable = 0x803D40D0;
// Action ids are 4-byte words, so 0x38 / 4 = 14 of them fit before the attack list begins.
constexpr u32 kActionIds = 0x00;
// One byte an entry, 16 bytes up to the categories; an entry is an index into the action ids, not
// an action id itself.
constexpr u32 kAttackList = 0x38;
// Two bytes a category, first list position and then count; the 12 bytes up to the transitions
// hold six pairs.
constexpr u32 kCategories = 0x48;
constexpr u32 kTransitions = 0x54;
// Serves both as the length of a transition row and as the bound of the column draw, so the draw
// and the row stride cannot drift apart.
constexpr u32 kTransitionColumns = 5;

// The held buttons of the third controller, which the debug controls read.
constexpr u32 kDebugPadHeld = 0x804C2034;
// Each mask is a single bit of the held word, so a chord is tested as two separate bits and
// further buttons held with it do not spoil the match.
constexpr u32 kPadLeft = 0x0001;
constexpr u32 kPadRight = 0x0002;
constexpr u32 kPadDown = 0x0004;
constexpr u32 kPadUp = 0x0008;
constexpr u32 kPadZ = 0x0010;
constexpr u32 kPadR = 0x0020;
constexpr u32 kPadL = 0x0040;
constexpr u32 kPadA = 0x0100;
constexpr u32 kPadB = 0x0200;
constexpr u32 kPadY = 0x0800;

// The idle states go in pairs with the hover states: 341 is entered together with 389, and 342
// together with 390.
constexpr u32 kIdleState = 341;
constexpr u32 kSecondIdleState = 342;
constexpr u32 kEntranceState = 343;
constexpr u32 kHoverState = 389;
constexpr u32 kSecondHoverState = 390;
constexpr u32 kHomeStage = 251;
constexpr u32 kPartnerKind = 28;
constexpr u32 kPartnerTagWaitState = 384;
constexpr u32 kForcedCategory = 2;

// The first state depends on the stage: on stage 251 the boss is put straight at its home point
// and idles, elsewhere control goes to the entry at 0x801510B0.
void ftVt_MS_341_8014FE10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::Stage_80225194>(cpu) == kHomeStage)
    call_from<kBody, at::ifStage251>(cpu, {gobj});
  else
    call_from<kBody, at::ftVt_MS_343_801510B0>(cpu, {gobj});
}

// The hover code names this as its arrival at home. A state_word of 390 leads to idle 342, and any
// other value falls back to idle 341.
void ftVt_MS_341_8014FFDC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (word(cpu, fp + boss_fighter::state_word) == kSecondHoverState)
    boss_idle::enter_idle_state<0>(cpu, gobj, fp, kSecondIdleState, kSecondHoverState);
  else
    boss_idle::enter_idle_state<1>(cpu, gobj, fp, kIdleState, kHoverState);
}

void ifStage251(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  set_word(cpu, fp + boss_fighter::state_word, kIdleState);
  // Written before the idle entry below, so anything that entry reads as the current state is 343
  // rather than what the record held before.
  set_word(cpu, fp + fighter::motion_state_id, kEntranceState);
  // Only x and y come from the home point; z keeps the value it had.
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, attributes + va::home_point));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attributes + va::home_point + 4));
  boss_idle::enter_idle_state(cpu, gobj, fp, kIdleState, kHoverState);
}

// The target is a guest address with room for three floats, 12 bytes. The values are rounded to
// single precision when stored.
void write_target(Cpu& cpu, u32 target, f64 x, f64 y) {
  store_f32(cpu, target, x);
  store_f32(cpu, target + 4, y);
  store_f32(cpu, target + 8, 0.0);
}

// A target point read from two attributes (x, y), z 0.0.
void write_attribute_target(Cpu& cpu, u32 target, u32 attributes, u32 offset) {
  write_target(cpu, target, f32_at(cpu, attributes + offset), f32_at(cpu, attributes + offset + 4));
}

// The right end of floor line 0 at the height of the given attribute.
template <u32 Site>
void write_floor_end_target(Cpu& cpu, u32 target, u32 attributes, u32 height) {
  // The call is given the whole point to fill, so the height has to be stored after it; stored
  // first, it could be overwritten. Nothing here touches z.
  call_from<kBody, at::mpFloorGetRight, Site>(cpu, {0, target});
  store_f32(cpu, target + 4, f32_at(cpu, attributes + height));
}

// The finger beam's start: a random point within the half-widths around the
// centre, x then y.
void write_random_target(Cpu& cpu, u32 target, u32 attributes) {
  // The order of the axes matters, because x takes the first random draw and y the second;
  // swapping them gives other points from the same random sequence.
  for (u32 axis = 0; axis < 2; ++axis) {
    const f64 r = call_float_function(cpu, at::TUL_Randf, {}, axis);
    const f64 half = f32_at(cpu, attributes + va::finger_beam_half_width + 4 * axis);
    // The result is centre + 2 * half * r - half. With centre 10, half-width 4 and r 0.25 this is
    // 2 * 1 + 10 = 12, then 12 - 4 = 8; an r of 0.5 gives the centre. The multiply-add rounds
    // once, so splitting it could change the last bit.
    const f64 spread =
        ppc::fmadds(2.0, ppc::fmuls(half, r), f32_at(cpu, attributes + va::finger_beam_centre + 4 * axis));
    store_f32(cpu, target + 4 * axis,
              ppc::fsubs(spread, f32_at(cpu, attributes + va::finger_beam_half_width + 4 * axis)));
  }
  store_f32(cpu, target + 8, 0.0);
}

// Passes the guest address of the follow-up, not a host function, to the hover's start_move. Site
// has to differ between the moves of one caller: the idle callback uses 0 to 9 across its helpers,
// and the debug controls use 0 to 9 of their own.
template <u32 Site>
void move_then(Cpu& cpu, u32 gobj, u32 follow_up, u32 target) {
  call_from<kBody, at::ftVt_MS_389_80150DC4, Site>(cpu, {gobj, follow_up, target});
}

// The answer to the partner's announced tag-team attack: a move to the
// attack's meeting point, or for 380 only the point written. FirstSite is
// the number of the first of the three moves among the caller's.
template <u32 FirstSite>
void answer_partner(Cpu& cpu, u32 gobj, u32 attributes, u32 target) {
  const u32 announced = call_from<kBody, at::ftBossLib_8015C4C4>(cpu);
  const auto meeting_point = [&](u32 n) {
    // The points are x, y pairs 8 bytes apart, so point 2 has its x at partner_targets + 16 and
    // its y at + 20.
    write_attribute_target(cpu, target, attributes, va::partner_targets + 8 * n);
  };
  switch (announced) {
    case 377:
      meeting_point(0);
      move_then<FirstSite>(cpu, gobj, at::ftVt_MS_380_80155194, target);
      return;
    case 378:
      meeting_point(1);
      move_then<FirstSite + 1>(cpu, gobj, at::ftVt_MS_382_801552F8, target);
      return;
    case 379:
      meeting_point(2);
      move_then<FirstSite + 2>(cpu, gobj, at::ftVt_MS_383_80155484, target);
      return;
    case 380: meeting_point(3); return;
    // Any other value leaves the boss idling. In the idle callback the wait has been handled by
    // then, so this turn passes without an attack.
    default: return;
  }
}

// Takes an offset from the start of the whole table, so callers add the section's offset
// themselves.
u8 table_byte(Cpu& cpu, u32 offset) { return rt::read8(cpu, kAttackTable + offset); }

// The category of this choice: forced to 2 after the repeat limit, else drawn
// from the row of the last category.
u32 choose_category(Cpu& cpu, u32 fp, u32 attributes) {
  // This is the address of the counter, not its value.
  const u32 repeats = fp + boss_fighter::choices_since_category2;
  // Equality is enough, as the counter rises by one a choice and returns to 0 here. With a limit
  // of 3, three choices other than category 2 take it from 0 to 3, and the fourth is forced. The
  // forced path makes no column draw, so it uses one random number fewer.
  if (word(cpu, repeats) == word(cpu, attributes + va::repeat_limit)) {
    set_word(cpu, repeats, 0);
    return kForcedCategory;
  }
  const u32 column = call_from<kBody, at::TUL_Randi, 0>(cpu, {kTransitionColumns});
  // The last category selects the row and the draw the column: after category 3, column 2 is the
  // byte at 0x54 + 5 * 3 + 2 = 0x65. The stored category must therefore be a valid row number.
  const u32 category =
      table_byte(cpu, kTransitions + kTransitionColumns * word(cpu, fp + boss_fighter::last_category) + column);
  // A category 2 that comes up by chance restarts the count just as a forced one does.
  set_word(cpu, repeats, category == kForcedCategory ? 0 : word(cpu, repeats) + 1);
  return category;
}

// Works on the action id the table gave. The move sites start at 3 because answer_partner has
// taken 0 to 2 in the same idle callback. An id without a case starts nothing.
void start_attack(Cpu& cpu, u32 gobj, u32 attributes, u32 target, u32 action) {
  switch (action) {
    case 347:
      write_floor_end_target<0>(cpu, target, attributes, va::sweep_height);
      move_then<3>(cpu, gobj, at::ftVt_MS_344_80151828, target);
      return;
    case 349:
      write_floor_end_target<1>(cpu, target, attributes, va::action349_start_y);
      move_then<4>(cpu, gobj, at::ftVt_MS_348_80151BB8, target);
      return;
    case 351:
      write_attribute_target(cpu, target, attributes, va::walk_start);
      move_then<5>(cpu, gobj, at::ftVt_MS_353_80151DC4, target);
      return;
    case 354:
      write_attribute_target(cpu, target, attributes, va::drill_start);
      move_then<6>(cpu, gobj, at::ftVt_MS_352_801521DC, target);
      return;
    case 355:
      write_attribute_target(cpu, target, attributes, va::rock_crush_start);
      move_then<7>(cpu, gobj, at::ftVt_MS_354_80152370, target);
      return;
    case 358:
      write_attribute_target(cpu, target, attributes, va::paper_crush_start);
      move_then<8>(cpu, gobj, at::ftVt_MS_357_801526D8, target);
      return;
    case 359: call_from<kBody, at::ftVt_MS_358_80152880>(cpu, {gobj}); return;
    case 362:
      write_random_target(cpu, target, attributes);
      move_then<9>(cpu, gobj, at::ftVt_MS_359_80152BCC, target);
      return;
    case 365: call_from<kBody, at::ftVt_MS_363_801530A4>(cpu, {gobj}); return;
    case 367: call_from<kBody, at::ftVt_MS_366_80153820>(cpu, {gobj}); return;
    // 370 and 371 share one entry and differ in the follow-up handed to it; no target point is
    // passed.
    case 370: call_from<kBody, at::ftVt_MS_371_801541C8, 0>(cpu, {gobj, at::ftVt_MS_369_80153B90}); return;
    case 371: call_from<kBody, at::ftVt_MS_371_801541C8, 1>(cpu, {gobj, at::ftVt_MS_370_80153D2C}); return;
    case 379:
    // Both ids make the same call with nothing but the GObj, so the difference between them is
    // carried by next_action, which choose_attack has stored beforehand.
    case 380: call_from<kBody, at::ftVt_MS_372_801542E0>(cpu, {gobj}); return;
    default: return;
  }
}

void choose_attack(Cpu& cpu, u32 gobj, u32 fp, u32 attributes, u32 target) {
  const u32 category = choose_category(cpu, fp, attributes);
  // The second byte of the category's pair is its count and bounds the draw; the first byte is
  // where its run in the list starts.
  const u32 pick = call_from<kBody, at::TUL_Randi, 1>(cpu, {table_byte(cpu, kCategories + 2 * category + 1)});
  // For example, if category 1 has the pair 4, 3 at 0x4A and 0x4B, a pick of 2 reads the list byte
  // at 0x38 + 4 + 2 = 0x3E; if that byte is 5, the action is the word at 4 * 5 = 0x14.
  const u32 index = table_byte(cpu, kAttackList + table_byte(cpu, kCategories + 2 * category) + pick);
  const u32 action = word(cpu, kAttackTable + kActionIds + 4 * index);
  set_word(cpu, fp + boss_fighter::last_category, category);
  set_word(cpu, fp + boss_fighter::next_action, action);
  // Tested after the choice is stored, so with input disabled the category, the repeat count and
  // next_action still advance, but no attack starts.
  if (flag(cpu, fp, fighter::input_disabled)) return;
  start_attack(cpu, gobj, attributes, target, action);
}

// At the end of an idle animation the other idle state follows (the second
// one again while the boss came from the second hover state).
void on_idle_animation_end(Cpu& cpu, u32 gobj, u32 fp) {
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  const u32 state = word(cpu, fp + fighter::motion_state_id);
  // The state is read afresh here. If it is neither 341 nor 342, for instance because the debug
  // controls have just begun something, no idle state is entered over it.
  if (state == kIdleState) {
    boss_idle::enter_idle_state(cpu, gobj, fp, kSecondIdleState, kSecondHoverState);
  } else if (state == kSecondIdleState) {
    if (word(cpu, fp + boss_fighter::state_word) == kSecondHoverState)
      call_from<kBody, at::ftVt_MS_341_8014FF1C>(cpu, {gobj});
    else
      call_from<kBody, at::ftVt_MS_341_8014FE5C>(cpu, {gobj});
  }
}

void ftVt_Wait1_0_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // The stack pointer is read after frame_enter because the 12-byte target lies inside this frame,
  // from 0x2C to 0x38 of its 88 bytes.
  const u32 target = cpu.regs.gpr[1] + 0x2C;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // With a human player's slot the debug controls decide and the wait holds.
  if (call_from<kBody, at::Player_GetPlayerSlotType>(cpu, {rt::read8(cpu, fp + fighter::player_slot)}) == 0) {
    // attack_wait is left untouched on this path, and the idle animation is still followed up
    // afterwards.
    call_from<kBody, at::ftVt_MS_341_80150894>(cpu, {gobj});
  } else {
    const u32 wait = fp + boss_fighter::attack_wait;
    store_f32(cpu, wait, ppc::fsubs(f32_at(cpu, wait), 1.0));
    // Strictly below zero: a wait of 2.0 goes 1.0, 0.0, -1.0, so the attack comes on the third
    // call and not the second.
    if (fcmp_less(cpu.regs, f32_at(cpu, wait), 0.0)) {
      // Handed the address of the wait rather than its value, together with the level and the
      // base, high and low attributes, and called before the attack is picked. The divisor travels
      // in the separate list of float arguments.
      call_with_floats(cpu, at::ftBossLib_8015BD24,
                       {word(cpu, fp + fighter_cpu::level), wait, word(cpu, attributes + va::attack_wait_base),
                        word(cpu, attributes + va::attack_wait_high), word(cpu, attributes + va::attack_wait_low)},
                       {f32_at(cpu, fp + boss_fighter::attack_wait_divisor)});
      // The partner takes precedence: while the fighter of kind 28 is in state 384 no attack is
      // drawn, and the category and repeat count stay as they were.
      if (call_from<kBody, at::ftBossLib_GetMotionId>(cpu, {kPartnerKind}) == kPartnerTagWaitState)
        answer_partner<0>(cpu, gobj, attributes, target);
      else
        choose_attack(cpu, gobj, fp, attributes, target);
      // Skips the idle follow-up, which could otherwise replace the state an attack has just
      // entered. It also does so when no attack began, and the animation's end is then looked at
      // on a later call.
      return;
    }
  }
  on_idle_animation_end(cpu, gobj, fp);
}

// Called by the idle callback for a slot type of 0. Starts the same attacks as the drawn choice,
// but by chord and without the table, the categories or the input_disabled test.
void ftVt_MS_341_80150894(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 target = cpu.regs.gpr[1] + 0x10;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // Read once, so all the chords below are judged on the same sample. These are held buttons, not
  // fresh presses: a chord kept down acts again whenever the boss is idling.
  const u32 held = word(cpu, kDebugPadHeld);
  const auto both = [held](u32 a, u32 b) { return (held & a) != 0 && (held & b) != 0; };
  // Chords with L come first and return on a match. L with none of these three directions falls
  // through, so another chord held with it can still count.
  if ((held & kPadL) != 0) {
    if ((held & kPadUp) != 0) {
      write_floor_end_target<0>(cpu, target, attributes, va::sweep_height);
      move_then<0>(cpu, gobj, at::ftVt_MS_344_80151828, target);
      return;
    }
    if ((held & kPadRight) != 0) {
      write_floor_end_target<1>(cpu, target, attributes, va::action349_start_y);
      move_then<1>(cpu, gobj, at::ftVt_MS_348_80151BB8, target);
      return;
    }
    if ((held & kPadDown) != 0) {
      write_attribute_target(cpu, target, attributes, va::walk_start);
      move_then<2>(cpu, gobj, at::ftVt_MS_353_80151DC4, target);
      return;
    }
  }
  // The first match wins: with R, A and up held together, the R chord is taken and the A chord is
  // not looked at.
  if (both(kPadR, kPadUp)) {
    write_attribute_target(cpu, target, attributes, va::drill_start);
    move_then<3>(cpu, gobj, at::ftVt_MS_352_801521DC, target);
  } else if (both(kPadR, kPadRight)) {
    write_attribute_target(cpu, target, attributes, va::rock_crush_start);
    move_then<4>(cpu, gobj, at::ftVt_MS_354_80152370, target);
  } else if (both(kPadR, kPadDown)) {
    write_attribute_target(cpu, target, attributes, va::paper_crush_start);
    move_then<5>(cpu, gobj, at::ftVt_MS_357_801526D8, target);
  } else if (both(kPadR, kPadLeft)) {
    call_from<kBody, at::ftVt_MS_358_80152880>(cpu, {gobj});
  } else if (both(kPadA, kPadUp)) {
    call_from<kBody, at::ftVt_MS_366_80153820>(cpu, {gobj});
  } else if (both(kPadA, kPadRight)) {
    call_from<kBody, at::ftVt_MS_371_801541C8, 0>(cpu, {gobj, at::ftVt_MS_369_80153B90});
  } else if (both(kPadA, kPadDown)) {
    call_from<kBody, at::ftVt_MS_371_801541C8, 1>(cpu, {gobj, at::ftVt_MS_370_80153D2C});
  } else if (both(kPadB, kPadUp)) {
    write_random_target(cpu, target, attributes);
    move_then<6>(cpu, gobj, at::ftVt_MS_359_80152BCC, target);
  } else if (both(kPadB, kPadRight)) {
    call_from<kBody, at::ftVt_MS_363_801530A4>(cpu, {gobj});
  } else if (both(kPadZ, kPadUp)) {
    // Stored by hand because the entry is shared with 380 and gets nothing but the GObj; on the
    // normal path choose_attack does this.
    set_word(cpu, fp + boss_fighter::next_action, 379);
    call_from<kBody, at::ftVt_MS_372_801542E0, 0>(cpu, {gobj});
  } else if (both(kPadZ, kPadRight)) {
    set_word(cpu, fp + boss_fighter::next_action, 380);
    call_from<kBody, at::ftVt_MS_372_801542E0, 1>(cpu, {gobj});
  } else if (both(kPadY, kPadUp)) {
    // Asks for the partner's announced attack without first checking the partner's state as the
    // idle callback does. The sites start at 7, after the seven moves made directly above.
    answer_partner<7>(cpu, gobj, attributes, target);
  }
}

// The functions above reach one another through these addresses, not by direct host calls, so a
// row left out would break the idle callback's path to the debug controls or the first entry's
// path to the stage 251 start.
constexpr game::Port kPorts[] = {
    {at::ftVt_MS_341_8014FE10, ftVt_MS_341_8014FE10, rt::return_kind::none},
    {at::ftVt_MS_341_8014FE58, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_341_8014FE5C, boss_idle::idle_state_entry<kIdleState, kHoverState>, rt::return_kind::none},
    {at::ftVt_MS_341_8014FF1C, boss_idle::idle_state_entry<kSecondIdleState, kSecondHoverState>, rt::return_kind::none},
    {at::ftVt_MS_341_8014FFDC, ftVt_MS_341_8014FFDC, rt::return_kind::none},
    {at::ifStage251, ifStage251, rt::return_kind::none},
    {at::ftVt_Wait1_0_Anim, ftVt_Wait1_0_Anim, rt::return_kind::none},
    {at::ftVt_Wait1_0_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Wait1_0_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_Wait1_0_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_341_80150894, ftVt_MS_341_80150894, rt::return_kind::none},
};
// Holds the table to ascending addresses at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwait10
