// The second boss kind's idle state: its first state, the two idle states
// that alternate, the return to idle, the countdown to the next attack and
// the attack choice through the kind's category table, and the debug
// controls that start attacks from a fixed controller instead while a human
// slot runs the boss.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/boss_idle_entry.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_voice_request.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/pad_presses.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwait10 {
namespace {

namespace at {
// Guest addresses, in ascending order. Some are the entries that kPorts below registers for this
// unit; the others are routines called here or handed on as follow-ups. The last one is data, not
// code: choose_attack reads the attack table there.
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftSr_Init_80155FCC = 0x80155FCC;
constexpr u32 ftSr_Init_80156014 = 0x80156014;
constexpr u32 ftSr_Init_80156018 = 0x80156018;
constexpr u32 ftSr_Init_801560D8 = 0x801560D8;
constexpr u32 ftSr_Init_80156198 = 0x80156198;
constexpr u32 ftSr_Init_80156310 = 0x80156310;
constexpr u32 ftSr_Wait1_0_Anim = 0x80156404;
constexpr u32 ftSr_Wait1_0_IASA = 0x80156A70;
constexpr u32 ftSr_Wait1_0_Phys = 0x80156AB4;
constexpr u32 ftSr_Wait1_0_Coll = 0x80156AD4;
constexpr u32 ftSr_Init_80156AD8 = 0x80156AD8;
constexpr u32 fn_80156F6C = 0x80156F6C;
constexpr u32 fn_80157080 = 0x80157080;
constexpr u32 fn_8015746C = 0x8015746C;
constexpr u32 fn_8015755C = 0x8015755C;
constexpr u32 fn_801578E8 = 0x801578E8;
constexpr u32 fn_80157C50 = 0x80157C50;
constexpr u32 ftSr_Init_80157DF8 = 0x80157DF8;
constexpr u32 fn_80158144 = 0x80158144;
constexpr u32 fn_801582D8 = 0x801582D8;
constexpr u32 fn_801587B0 = 0x801587B0;
constexpr u32 ftSr_Init_80158B3C = 0x80158B3C;
constexpr u32 ftSr_Init_801597F0 = 0x801597F0;
constexpr u32 fn_80159908 = 0x80159908;
constexpr u32 fn_80159AA4 = 0x80159AA4;
constexpr u32 ftSr_Init_80159F40 = 0x80159F40;
constexpr u32 fn_8015AAC8 = 0x8015AAC8;
constexpr u32 ftSr_GrabUnk1_8015B174 = 0x8015B174;
constexpr u32 ftSr_GrabUnk1_8015BA34 = 0x8015BA34;
constexpr u32 ftBossLib_8015BD24 = 0x8015BD24;
constexpr u32 ftBossLib_8015C2E0 = 0x8015C2E0;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 ftSr_Init_803D4878 = 0x803D4878;
}  // namespace at

namespace bf = boss_fighter;
namespace sa = skarrum_attributes;

// The idle ids go into motion_state_id, while the hover ids are compared with state_word. They
// work as fixed pairs, 341 with 388 and 342 with 389, and each idle entry below passes both halves
// together.
constexpr u32 kIdleA = 341;
constexpr u32 kIdleB = 342;
constexpr u32 kHoverA = 388;
constexpr u32 kHoverB = 389;
constexpr u32 kEntranceState = 387;
constexpr u32 kHomeStage = 251;
constexpr u32 kForcedCategory = 2;
// Cleared on the idle entries written out below and at the end of 342, so that a request left from
// an earlier state does not carry over.
constexpr u32 kSoundRequest = fighter::script_var1;
constexpr u32 kFloorLine = 0;

// The attack table: action ids, the attack list, each category's list
// range and the category transitions.
namespace attack_table {
// The parts lie back to back: 18 words take 0x48 bytes, the 20 list bytes end at 0x5C, and six
// pairs of two bytes end at 0x68. A change to one size moves each later offset.
constexpr u32 action_ids = 0x00;   // s32[18]
constexpr u32 attack_list = 0x48;  // u8[20]: indices into the action ids
constexpr u32 ranges = 0x5C;       // u8[6][2]: first list position, entry count
// The row must be a category from 0 to 5. Row 3, column 2 is the byte at 0x68 + 5 * 3 + 2 = 0x79.
constexpr u32 transitions = 0x68;  // u8[6][5]: row = last category, column = a draw
constexpr u32 kColumns = 5;
}  // namespace attack_table

// The target point in each caller's frame.
constexpr u32 kAnimTargetSlot = 0x24;
// Both slots are offsets from the stack pointer after frame_enter. The point is three floats, 12
// bytes, so this one spans 0x10 to 0x1C in a 40-byte frame and the animation's spans 0x24 to 0x30
// in an 80-byte one.
constexpr u32 kDebugTargetSlot = 0x10;

// The controller the debug controls read, whatever port the boss's slot has.
constexpr u32 kDebugPort = 3;
namespace button {
// Bit masks for the held word of a pad status. Each combination tests one direction together with
// one other button.
constexpr u32 left = 0x0001;
constexpr u32 right = 0x0002;
constexpr u32 down = 0x0004;
constexpr u32 up = 0x0008;
constexpr u32 z = 0x0010;
constexpr u32 r = 0x0020;
constexpr u32 l = 0x0040;
constexpr u32 a = 0x0100;
constexpr u32 b = 0x0200;
constexpr u32 y = 0x0800;
}  // namespace button

// --- Idle entries ---

void ftSr_Init_80155FCC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The object arrives in r3, which a call may overwrite, so it is saved before the stage query.
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::Stage_80225194>(cpu) == kHomeStage)
    call_from<kBody, at::ftSr_Init_80156310>(cpu, {gobj});
  else
    call_from<kBody, at::ftSr_GrabUnk1_8015B174>(cpu, {gobj});
}

// Picks the idle pair from state_word: 389 resumes 342 with 389, and any other value falls back to
// 341 with 388. The template number tells the two call sites apart.
void ftSr_Init_80156198(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_word(cpu, fp + kSoundRequest, 0);
  if (word(cpu, fp + bf::state_word) == kHoverB)
    boss_idle::enter_idle_state<0>(cpu, gobj, fp, kIdleB, kHoverB);
  else
    boss_idle::enter_idle_state<1>(cpu, gobj, fp, kIdleA, kHoverA);
}

// The state field holds the entrance's id first, so the home position
// becomes the idle anchor; the start frame is 0.0.
void ftSr_Init_80156310(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  set_word(cpu, fp + kSoundRequest, 0);
  set_word(cpu, fp + bf::state_word, kIdleA);
  set_word(cpu, fp + fighter::motion_state_id, kEntranceState);
  // Only x and y come from the attributes; z keeps its value. Both stores must precede
  // enter_idle_state, or the anchor would be taken from the old position.
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, attrs + sa::home_point));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attrs + sa::home_point + 4));
  boss_idle::enter_idle_state(cpu, gobj, fp, kIdleA, kHoverA);
}

// --- Starting an attack ---

void fixed_target(Cpu& cpu, u32 target, u32 point) {
  // The attribute block holds only x and y for such a point, so z is set to zero here. The target
  // is a guest address in the caller's frame and needs room for three floats.
  store_f32(cpu, target, f32_at(cpu, point));
  store_f32(cpu, target + 4, f32_at(cpu, point + 4));
  store_f32(cpu, target + 8, 0.0);
}

// The left end of floor line 0, at the height the attack names.
void floor_target(Cpu& cpu, u32 target, u32 height, u32 site) {
  // The call has to come first: it writes the whole point, and the store after it then replaces
  // the floor's height with the attack's own. The other way round, the chosen height would be
  // lost.
  call_at_site(cpu, at::mpFloorGetLeft, site, {kFloorLine, target});
  store_f32(cpu, target + 4, f32_at(cpu, height));
}

// A point drawn within the half-widths around the centre.
f64 random_coordinate(Cpu& cpu, u32 centre, u32 half_width, u32 site) {
  const f64 r = call_float_function(cpu, at::TUL_Randf, {}, site);
  const f64 w = f32_at(cpu, half_width);
  // Computes centre + 2 * w * r - w. With centre 10, half-width 4 and a draw of 0.25 this gives 2
  // * 1 + 10 = 12, then 12 - 4 = 8. Each step rounds to single precision, so regrouping the terms
  // can change the last bits of the result.
  return ppc::fsubs(ppc::fmadds(2.0, ppc::fmuls(w, r), f32_at(cpu, centre)), w);
}
void random_target(Cpu& cpu, u32 target, u32 attrs) {
  // x takes the first draw and y the second. Swapping the two statements would give different
  // points from the same random sequence.
  store_f32(cpu, target, random_coordinate(cpu, attrs + sa::finger_beam_centre, attrs + sa::finger_beam_half_width, 0));
  store_f32(cpu, target + 4,
            random_coordinate(cpu, attrs + sa::finger_beam_centre + 4, attrs + sa::finger_beam_half_width + 4, 1));
  store_f32(cpu, target + 8, 0.0);
}

// The follow-up is the guest address of the attack's entry, not a host function pointer. The
// target must be filled before this call. The site number separates the calls to one routine
// within the calling function.
void move_then(Cpu& cpu, u32 gobj, u32 follow_up, u32 target, u32 site) {
  call_at_site(cpu, at::ftSr_GrabUnk1_8015BA34, site, {gobj, follow_up, target});
}

// Points are pairs of floats, 8 bytes apart, so n = 3 reads x at partner_targets + 24 and y at +
// 28.
u32 tag_point(u32 attrs, u32 n) { return attrs + sa::partner_targets + 8 * n; }

// The attack of an automatic choice; an id the table does not know starts
// nothing, and 380 only fills the target.
void start_attack(Cpu& cpu, u32 gobj, u32 attrs, u32 target, i32 id) {
  // Most cases fill the target and hand it to move_then with the attack's entry as follow-up. The
  // cases that call an entry directly need no target and leave it unwritten.
  switch (id) {
    case 343:
      floor_target(cpu, target, attrs + sa::action343_start_y, 0);
      move_then(cpu, gobj, at::fn_80156F6C, target, 0);
      break;
    case 345:
      floor_target(cpu, target, attrs + sa::hop_height, 1);
      move_then(cpu, gobj, at::fn_80157080, target, 1);
      break;
    case 347:
      fixed_target(cpu, target, attrs + sa::action347_start);
      move_then(cpu, gobj, at::fn_8015746C, target, 2);
      break;
    case 349:
      fixed_target(cpu, target, attrs + sa::slide_start);
      move_then(cpu, gobj, at::fn_8015755C, target, 3);
      break;
    case 351:
      fixed_target(cpu, target, attrs + sa::walk_start);
      move_then(cpu, gobj, at::fn_801578E8, target, 4);
      break;
    case 354:
      fixed_target(cpu, target, attrs + sa::action354_start);
      move_then(cpu, gobj, at::fn_80157C50, target, 5);
      break;
    case 355: call_from<kBody, at::ftSr_Init_80157DF8>(cpu, {gobj}); break;
    case 357:
      fixed_target(cpu, target, attrs + sa::action357_start);
      move_then(cpu, gobj, at::fn_80158144, target, 6);
      break;
    case 359:
      random_target(cpu, target, attrs);
      move_then(cpu, gobj, at::fn_801582D8, target, 7);
      break;
    case 361:
      fixed_target(cpu, target, attrs + sa::action361_start);
      move_then(cpu, gobj, at::fn_801587B0, target, 8);
      break;
    case 368:
    // Both ids make the same call with only the object as argument. What differs is next_action,
    // which choose_attack has stored before coming here.
    case 369: call_from<kBody, at::ftSr_Init_80158B3C>(cpu, {gobj}); break;
    // 372 and 373 share one entry and differ in the follow-up address passed to it.
    case 372: call_from<kBody, at::ftSr_Init_801597F0, 0>(cpu, {gobj, at::fn_80159908}); break;
    case 373: call_from<kBody, at::ftSr_Init_801597F0, 1>(cpu, {gobj, at::fn_80159AA4}); break;
    case 374: call_from<kBody, at::ftSr_Init_80159F40>(cpu, {gobj}); break;
    case 377:
    case 378:
    case 379: {
      // The offset from 377 selects both the point and the call site: 378 gives n = 1, the second
      // point and site 10. The follow-up is the same for the three ids, so again only next_action
      // tells them apart.
      const u32 n = u32(id - 377);
      fixed_target(cpu, target, tag_point(attrs, n));
      move_then(cpu, gobj, at::fn_8015AAC8, target, 9 + n);
      break;
    }
    case 380: fixed_target(cpu, target, tag_point(attrs, 3)); break;
    default: break;
  }
}

// The next category (2 once the repeat limit is reached), then an attack of
// it drawn from the attack list; recorded even when input is off.
void choose_attack(Cpu& cpu, u32 gobj, u32 fp, u32 attrs, u32 target) {
  namespace t = attack_table;
  const u32 table = at::ftSr_Init_803D4878;
  u32 category;
  // The test is for equality, which works because the counter starts again from 0 and grows by one
  // per choice. With a limit of 3, three choices in a row outside category 2 make the fourth one
  // category 2 without a transition draw.
  if (word(cpu, fp + bf::choices_since_category2) == word(cpu, attrs + sa::repeat_limit)) {
    set_word(cpu, fp + bf::choices_since_category2, 0);
    category = kForcedCategory;
  } else {
    // Column 4 stays out while the partner is in its defeat states.
    const u32 column = call_from<kBody, at::ftBossLib_8015C2E0>(cpu) != 0
                           ? call_from<kBody, at::TUL_Randi, 0>(cpu, {4})
                           : call_from<kBody, at::TUL_Randi, 1>(cpu, {5});
    category = rt::read8(cpu, table + t::transitions + t::kColumns * word(cpu, fp + bf::last_category) + column);
    // Drawing category 2 by chance restarts the count just as the forced choice does.
    if (category == kForcedCategory)
      set_word(cpu, fp + bf::choices_since_category2, 0);
    else
      set_word(cpu, fp + bf::choices_since_category2, word(cpu, fp + bf::choices_since_category2) + 1);
  }
  // k runs from 0 to the category's entry count minus one, so a count must not be zero.
  const u32 k = call_from<kBody, at::TUL_Randi, 2>(cpu, {rt::read8(cpu, table + t::ranges + 2 * category + 1)});
  // The lookup has two stages. If a category starts at list position 5 and k is 2, the byte at
  // position 7 is an index; an index of 4 then selects the word at offset 16 of the action ids.
  const u32 index = rt::read8(cpu, table + t::attack_list + rt::read8(cpu, table + t::ranges + 2 * category) + k);
  const u32 id = word(cpu, table + t::action_ids + 4 * index);
  set_word(cpu, fp + bf::last_category, category);
  set_word(cpu, fp + bf::next_action, id);
  // By now the counter, the category and the id are updated, so the next choice draws from the new
  // category's row even though no attack started.
  if (flag(cpu, fp, fighter::input_disabled)) return;
  start_attack(cpu, gobj, attrs, target, i32(id));
}

// At the end of an idle animation the other idle state follows; the end of
// 342 drops a pending sound.
void animation_end_step(Cpu& cpu, u32 gobj, u32 fp) {
  // Nonzero means the animation is still running, and nothing changes until it has finished.
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0) return;
  const u32 state = word(cpu, fp + fighter::motion_state_id);
  if (state == kIdleA) {
    boss_idle::enter_idle_state(cpu, gobj, fp, kIdleB, kHoverB);
  } else if (state == kIdleB) {
    set_word(cpu, fp + kSoundRequest, 0);
    // state_word decides what follows 342. With 389 the entry for the pair 342 and 389 runs, so
    // 342 starts again; with any other value the boss goes back to 341 with 388.
    if (word(cpu, fp + bf::state_word) == kHoverB)
      call_from<kBody, at::ftSr_Init_801560D8>(cpu, {gobj});
    else
      call_from<kBody, at::ftSr_Init_80156018>(cpu, {gobj});
  }
}

void ftSr_Wait1_0_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  // Taken after frame_enter, since that call moves the stack pointer the slot is measured from.
  const u32 target = cpu.regs.gpr[1] + kAnimTargetSlot;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  const u32 slot_type =
      call_from<kBody, at::Player_GetPlayerSlotType>(cpu, {rt::read8(cpu, fp + fighter::player_slot)});
  // Runs before the branch on slot type, so human and automatic slots both get their voices.
  boss_voice::play_requested_voice(cpu, gobj, fp);
  if (slot_type == 0) {
    // The debug controls go first, and animation_end_step then reads the motion state afresh. An
    // attack that has already changed the state is therefore not replaced by an idle one. The
    // attack countdown does not move on this path.
    call_from<kBody, at::ftSr_Init_80156AD8>(cpu, {gobj});
    animation_end_step(cpu, gobj, fp);
    return;
  }
  store_f32(cpu, fp + bf::attack_wait, ppc::fsubs(f32_at(cpu, fp + bf::attack_wait), 1.0));
  // The wait ends only below zero. From 2.0 the calls leave 1.0, 0.0 and -1.0, so the third one
  // chooses the attack.
  if (!fcmp_less(cpu.regs, f32_at(cpu, fp + bf::attack_wait), 0.0)) {
    // same guest site: both paths join in the one animation-end step
    animation_end_step(cpu, gobj, fp);
    return;
  }
  // The routine gets the address of attack_wait, not its value. The field is negative here; if it
  // stayed so, the next idle frame would choose again at once.
  call_with_floats(cpu, at::ftBossLib_8015BD24,
                   {word(cpu, fp + fighter_cpu::level), fp + bf::attack_wait, word(cpu, attrs + sa::attack_wait_base),
                    word(cpu, attrs + sa::attack_wait_high), word(cpu, attrs + sa::attack_wait_low)},
                   {f32_at(cpu, fp + bf::attack_wait_divisor)});
  // The animation-end step is left out on this path, so an idle restart cannot override the attack
  // just started.
  choose_attack(cpu, gobj, fp, attrs, target);
}

// --- Debug controls ---

bool held(u32 buttons, u32 a, u32 b) { return (buttons & a) != 0 && (buttons & b) != 0; }

// Stores the id before the call because the entry receives only the object, and 368 and 369 share
// that entry.
void direct_with_record(Cpu& cpu, u32 gobj, u32 fp, u32 id, u32 entry, u32 site) {
  set_word(cpu, fp + bf::next_action, id);
  call_at_site(cpu, entry, site, {gobj});
}

// Does what start_attack does for 377 to 379, but also records the id, since choose_attack has not
// run. Here n = 3 records 380 and does start the move, with site 12.
void tag_approach(Cpu& cpu, u32 gobj, u32 fp, u32 attrs, u32 target, u32 n) {
  fixed_target(cpu, target, tag_point(attrs, n));
  set_word(cpu, fp + bf::next_action, 377 + n);
  move_then(cpu, gobj, at::fn_8015AAC8, target, 9 + n);
}

// The first combination held on the fixed controller starts its attack.
void ftSr_Init_80156AD8(Cpu& cpu) {
  namespace k = button;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 target = cpu.regs.gpr[1] + kDebugTargetSlot;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  // Entry 3 of the pad status array, counting from 0. The word holds buttons that are down, not
  // new presses, so a combination is seen again on each idle frame while it is held.
  const u32 h = word(cpu, kPadMasterStatus + tul_pad_status::kSize * kDebugPort + tul_pad_status::held);
  // Extra buttons do not spoil a match, so the order of the tests decides: L with up and right
  // together (0x4A) takes this branch and never reaches the next. These branches do not themselves
  // touch last_category or the repeat counter.
  if (held(h, k::l, k::up)) {
    // Site numbers follow the order of calls within this function, so the hop is site 0 here but
    // site 1 in start_attack.
    floor_target(cpu, target, attrs + sa::hop_height, 0);
    move_then(cpu, gobj, at::fn_80157080, target, 0);
  } else if (held(h, k::l, k::right)) {
    floor_target(cpu, target, attrs + sa::action343_start_y, 1);
    move_then(cpu, gobj, at::fn_80156F6C, target, 1);
  } else if (held(h, k::l, k::down)) {
    fixed_target(cpu, target, attrs + sa::action347_start);
    move_then(cpu, gobj, at::fn_8015746C, target, 2);
  } else if (held(h, k::l, k::left)) {
    fixed_target(cpu, target, attrs + sa::slide_start);
    move_then(cpu, gobj, at::fn_8015755C, target, 3);
  } else if (held(h, k::r, k::up)) {
    fixed_target(cpu, target, attrs + sa::walk_start);
    move_then(cpu, gobj, at::fn_801578E8, target, 4);
  } else if (held(h, k::r, k::right)) {
    fixed_target(cpu, target, attrs + sa::action354_start);
    move_then(cpu, gobj, at::fn_80157C50, target, 5);
  } else if (held(h, k::r, k::down)) {
    call_from<kBody, at::ftSr_Init_80157DF8>(cpu, {gobj});
  } else if (held(h, k::r, k::left)) {
    fixed_target(cpu, target, attrs + sa::action357_start);
    move_then(cpu, gobj, at::fn_80158144, target, 6);
  } else if (held(h, k::b, k::up)) {
    random_target(cpu, target, attrs);
    move_then(cpu, gobj, at::fn_801582D8, target, 7);
  } else if (held(h, k::b, k::right)) {
    fixed_target(cpu, target, attrs + sa::action361_start);
    move_then(cpu, gobj, at::fn_801587B0, target, 8);
  } else if (held(h, k::z, k::up)) {
    // These two go through direct_with_record so that next_action names the right one of the pair.
    direct_with_record(cpu, gobj, fp, 368, at::ftSr_Init_80158B3C, 0);
  } else if (held(h, k::z, k::right)) {
    direct_with_record(cpu, gobj, fp, 369, at::ftSr_Init_80158B3C, 1);
  } else if (held(h, k::a, k::up)) {
    call_from<kBody, at::ftSr_Init_801597F0, 0>(cpu, {gobj, at::fn_80159908});
  } else if (held(h, k::a, k::right)) {
    call_from<kBody, at::ftSr_Init_801597F0, 1>(cpu, {gobj, at::fn_80159AA4});
  } else if (held(h, k::a, k::down)) {
    call_from<kBody, at::ftSr_Init_80159F40>(cpu, {gobj});
  } else if (held(h, k::y, k::up)) {
    tag_approach(cpu, gobj, fp, attrs, target, 0);
  } else if (held(h, k::y, k::right)) {
    tag_approach(cpu, gobj, fp, attrs, target, 1);
  } else if (held(h, k::y, k::down)) {
    tag_approach(cpu, gobj, fp, attrs, target, 2);
  } else if (held(h, k::y, k::left)) {
    tag_approach(cpu, gobj, fp, attrs, target, 3);
  }
}

// Ties each guest address to its host function. Calls made above through an address in this table,
// such as the debug controls from the animation callback, name the guest address rather than the
// C++ function.
constexpr game::Port kPorts[] = {
    {at::ftSr_Init_80155FCC, ftSr_Init_80155FCC, rt::return_kind::none},
    {at::ftSr_Init_80156014, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_80156018, boss_idle::idle_state_entry<kIdleA, kHoverA>, rt::return_kind::none},
    {at::ftSr_Init_801560D8, boss_idle::idle_state_entry<kIdleB, kHoverB>, rt::return_kind::none},
    {at::ftSr_Init_80156198, ftSr_Init_80156198, rt::return_kind::none},
    {at::ftSr_Init_80156310, ftSr_Init_80156310, rt::return_kind::none},
    {at::ftSr_Wait1_0_Anim, ftSr_Wait1_0_Anim, rt::return_kind::none},
    {at::ftSr_Wait1_0_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Wait1_0_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Wait1_0_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_80156AD8, ftSr_Init_80156AD8, rt::return_kind::none},
};
// Checked at compile time: a new entry must go in at its place by address, not at the end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwait10
