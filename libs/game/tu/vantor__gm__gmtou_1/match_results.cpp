// A finished bracket match turned into placements: a walk-over, a played
// match from the result copy, or a skipped one by a draw weighted by the
// players' levels; the winner's slot, kind, rumble and name for the winner
// display.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {

constexpr u32 kAWord = 0x08, kBWord = 0x0C;  // out-words of the player counts in the frame
constexpr u32 kRumbleStrength = 31, kRumbleFrames = 120;
constexpr u32 kNoWinner = 0xFFFFFFFF;

u32 place_of(Cpu& cpu, u32 record, u32 s) { return rt::read8(cpu, slot_at(record, s) + tou::slot::lost); }
void set_place(Cpu& cpu, u32 record, u32 s, u32 v) { rt::write8(cpu, slot_at(record, s) + tou::slot::lost, u8(v)); }
u32 weight(Cpu& cpu, u32 record, u32 s) { return rt::read8(cpu, slot_at(record, s) + tou::slot::cpu_level); }
u32 randi(Cpu& cpu, u32 n, u32 site) { return call_at_site(cpu, at::TUL_Randi, site, {n}); }

// The index among `slots` (ascending) that the draw r lands on: the first
// whose running weight exceeds r, else the last; the weights read again.
u32 pick(Cpu& cpu, u32 record, const u32* slots, u32 count, u32 r) {
  u32 sum = 0;
  for (u32 i = 0; i + 1 < count; ++i) {
    sum += weight(cpu, record, slots[i]);
    if (r < sum) return i;
  }
  return count - 1;
}

u32 total_weight(Cpu& cpu, u32 record, const u32* slots, u32 count) {
  u32 total = 0;
  for (u32 i = 0; i < count; ++i) total += weight(cpu, record, slots[i]);
  return total;
}

// One weighted draw among `slots`: the chosen one gets `place` and leaves
// the list; gives its index in the list.
u32 draw_place(Cpu& cpu, u32 record, u32* slots, u32& count, u32 place, u32 site) {
  const u32 r = randi(cpu, total_weight(cpu, record, slots, count), site);
  const u32 chosen = pick(cpu, record, slots, count, r);
  set_place(cpu, record, slots[chosen], place);
  for (u32 i = chosen; i + 1 < count; ++i) slots[i] = slots[i + 1];
  --count;
  return chosen;
}

// The last two of the order: x before y with probability wx / (wx + wy).
void draw_last_two(Cpu& cpu, u32 record, u32 x, u32 y, u32 place, u32 site) {
  const u32 r = randi(cpu, weight(cpu, record, x) + weight(cpu, record, y), site);
  const bool x_first = r < weight(cpu, record, x);
  set_place(cpu, record, x, x_first ? place : place + 1);
  set_place(cpu, record, y, x_first ? place + 1 : place);
}

}  // namespace

// The guest code draws at a site of its own in every branch: the first draw,
// then each first place's draw followed by the draws of its branches.
void fn_80196684(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80196684);
  const u32 record = match_at(c);
  u32 slots[3] = {0, 1, 2};
  u32 count = 3;
  const u32 first = draw_place(cpu, record, slots, count, 0, 0);
  draw_last_two(cpu, record, slots[0], slots[1], 1, 1 + first);
}

void fn_801967E0(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_801967E0);
  const u32 record = match_at(c);
  u32 slots[4] = {0, 1, 2, 3};
  u32 count = 4;
  const u32 first = draw_place(cpu, record, slots, count, 0, 0);
  const u32 second = draw_place(cpu, record, slots, count, 1, 1 + 4 * first);
  draw_last_two(cpu, record, slots[0], slots[1], 2, 2 + 4 * first + second);
}

void fn_8019A158(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::fn_8019A158);
  const u32 sp = cpu.regs.gpr[1];
  set_scene_word(cpu, bscene::result_record, at::gm_80477738);
  set_scene_word(cpu, bscene::counter, 0);
  const u32 td = tou_data(cpu);
  const i32 n = i32(call_at_site(cpu, at::fn_8018F508, 0, {sp + kAWord}));
  u32 winner = kNoWinner;
  if (call_at_site(cpu, at::fn_8018F508, 1, {sp + kBWord}) == 1) {
    winner = rt::read32(cpu, sp + kBWord);
  } else {
    for (u32 p = 0; p < tou::data::kSeats; ++p) {
      const u32 block = result_block(p);
      if (rt::read8(cpu, block + result_copy::kind) != tou::kNoSlot &&
          rt::read8(cpu, block + result_copy::placement) == 0) {
        winner = p;
        break;
      }
    }
  }
  const u32 c = call_at_site(cpu, at::fn_8018F74C, kSole);
  const u32 record = match_at(c);
  for (u32 i = 0; i < bscene::kNameBytes; ++i) set_scene_byte(cpu, bscene::winner_name + i, 0);

  if (n == 1) {
    for (u32 s = 0; s < tou::data::kSeats; ++s) set_place(cpu, record, s, s == winner ? 0 : 3);
  } else if (rt::read8(cpu, td + tou::data::result_played) == 1) {
    for (u32 s = 0; s < tou::data::kSeats; ++s) {
      if (rt::read8(cpu, slot_at(record, s) + tou::slot::slot_type) == tou::kNoSlot) {
        set_place(cpu, record, s, 3);
        continue;
      }
      const u32 q = rt::read8(cpu, result_block(s) + result_copy::placement);
      rt::write8(cpu, result_block(s) + result_copy::written, u8(q));
      set_place(cpu, record, s, q);
      if (q == 0) winner = s;
    }
  } else {
    u32 k = 0;
    for (u32 s = 0; s < tou::data::kSeats; ++s) {
      if (rt::read8(cpu, slot_at(record, s) + tou::slot::slot_type) == tou::kNoSlot)
        set_place(cpu, record, s, 4);
      else
        set_place(cpu, record, s, k++);
    }
    if (k == 2) {
      draw_last_two(cpu, record, 0, 1, 0, kSole);
    } else if (k == 3) {
      call_at_site(cpu, at::fn_80196684, kSole, {c});
    } else if (k == 4) {
      call_at_site(cpu, at::fn_801967E0, kSole, {c});
    }
    for (u32 s = 0; s < tou::data::kSeats; ++s) {
      const u32 place = place_of(cpu, record, s);
      rt::write8(cpu, result_block(s) + result_copy::written, u8(place));
      rt::write8(cpu, result_block(s) + result_copy::placement, u8(place));
    }
    for (u32 s = 0; s < tou::data::kSeats; ++s)
      if (place_of(cpu, record, s) == 0) winner = s;
  }

  set_scene_byte(cpu, bscene::winner_slot, winner);
  // With no winner found there is no slot to take a kind, a rumble or a
  // name from: the display keeps the cleared name.
  if (winner == kNoWinner) return;
  set_scene_byte(cpu, bscene::winner_kind, rt::read8(cpu, slot_at(record, winner) + tou::slot::slot_type));
  if (scene_byte(cpu, bscene::winner_kind) == tou::kHumanSlot && rt::read32(cpu, record + winner_shown) != 0) {
    const u32 port = scene_byte(cpu, bscene::winner_slot);
    const u32 label = rt::read16(cpu, port_at(td, port) + tou::seat::name_id);
    call_at_site(cpu, at::gm_80167858, kSole, {port, rumble_name(label), kRumbleStrength, kRumbleFrames});
  }
  const u32 e = rt::read8(cpu, slot_at(record, winner) + tou::slot::entrant);
  call_at_site(cpu, at::fn_8018F00C, kSole,
               {at::lbl_804799D8 + bscene::winner_name,
                rt::read16(cpu, td + tou::data::entrants + tou::entrant::kSize * e + tou::entrant::name_id)});
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
