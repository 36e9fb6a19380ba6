// The per-event checks decided by the match itself: stocks, KOs, coins, the
// clock, a stage flag and an event item; and the CPU type of the event's
// slot-1 record.
#include "game/records/match_controller.h"
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

constexpr u32 kEmptySlot = 3;

// K numbers the call site; checks with a single winning line can leave it out.
template <u32 K = rt::kSoleSite>
void won(Cpu& cpu, u32 gobj) {
  call_from<kBody, at::gm_801BC4F4, K>(cpu, {gobj});
}

// The opponents still in the match: slots 1 to 5 in use with stocks left,
// plus the extra count while flag_91 holds.
u32 opponents_left(Cpu& cpu) {
  // Empty slots are skipped before their stocks are read. With two opponents holding stocks, a
  // third at zero and an extra count of 4, the result is 6.
  const u32 d = event_data(cpu);
  u32 n = 0;
  for (u32 i = 1; i <= 5; ++i) {
    if (call_from<kBody, at::Player_GetPlayerSlotType>(cpu, {i}) == kEmptySlot) continue;
    if (call_from<kBody, at::Player_GetStocks>(cpu, {i}) != 0) ++n;
  }
  if (flag(cpu, d, em::flag_91)) n += call_from<kBody, at::gm_80169384>(cpu);
  return n;
}

}  // namespace

void gm_801BC754(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 p = save_block(cpu);
  const u32 controller = call_from<kBody, at::gmVs_GetSceneController, 0>(cpu);
  // The rule type is the top three bits of the byte: 0x20 gives 1 and 0x40 gives 2. Types above 2
  // match no branch, so this check never ends their match.
  const u32 type = rt::read8(cpu, controller + match_controller::rules) >> 5;
  if (type == 0 || type == 2) {
    // Types 0 and 2 are decided only once time is up, by comparing the winner from gm_801BC488
    // with the one stored in the event data.
    if (!time_up<kBody, 1, 0, 0>(cpu)) return;
    const u32 winner = call_from<kBody, at::gm_801BC488>(cpu);
    if (winner == rt::read8(cpu, p + save_block::event_mode + em::aux_07))
      won<0>(cpu, gobj);
    else
      event_end_lost<kBody, 0>(cpu, gobj);
  } else if (type == 1) {
    // The win is tested first, so losing the last stock on the same call as the last opponent
    // still counts as a win.
    if (opponents_left(cpu) == 0) {
      won<1>(cpu, gobj);
    } else if (player_one_out<kBody>(cpu)) {
      event_end_lost<kBody, 1>(cpu, gobj);
    } else if (time_up<kBody, 2, 1, 1>(cpu)) {
      event_end_lost<kBody, 2>(cpu, gobj);
    }
  }
}

void gm_801BC9E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 target = rt::read32(cpu, current_event(cpu) + em::desc::candidates);
  const u32 coins = call_from<kBody, at::Player_GetCoins>(cpu, {0});
  // The goal is the first word of the record that the event's candidates field points to. Reaching
  // it exactly is enough, and it is tested before the clock, so reaching it as time runs out wins.
  if (coins >= rt::read32(cpu, target + 0)) {
    won(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    event_end_lost<kBody>(cpu, gobj);
  }
}

// k is counted afresh on each call, so winning needs slots 1 and 2 to be out and of kind 7 at the
// same time. Fighters of another kind are sent back in and never counted.
void gm_801BCAF0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  constexpr u32 kStayingKind = 7;
  u32 k = 0;
  for (u32 j = 1; j <= 2; ++j) {
    if (!slot_out<kBody>(cpu, j)) continue;
    const u32 entity = call_from<kBody, at::Player_GetEntity>(cpu, {j});
    // A slot without an entity is passed over: it neither counts towards the win nor gets a stock
    // back.
    if (entity == 0) continue;
    if (call_from<kBody, at::ftLib_GetKind>(cpu, {entity}) == kStayingKind) {
      ++k;
    } else {
      // Any other fighter comes back with one stock.
      call_from<kBody, at::Player_SetStocks>(cpu, {j, 1});
      call_from<kBody, at::gm_8016F00C>(cpu, {j});
    }
  }
  if (k == 2) {
    won(cpu, gobj);
  } else if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody, 0>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    event_end_lost<kBody, 1>(cpu, gobj);
  }
}

// Lasting until time runs out is the win here. The player's own defeat is tested first, so going
// out on the final call still loses.
void gm_801BCF40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    won(cpu, gobj);
  }
}

void gm_801BD028(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 p = save_block(cpu);
  const u32 d = p + save_block::event_mode;
  const u32 table = event_table(cpu);
  const u32 id = rt::read8(cpu, d + em::event_id);
  // work_10 is 0 only until the item has been spawned; the increment below keeps later calls from
  // spawning another.
  if (rt::read32(cpu, d + em::work_10) == 0) {
    const u32 position = rt::read32(cpu, event_entry(cpu, table, id) + em::desc::candidates);
    // Copies the three floats of the event's position to r1 + 32, + 36 and + 40, inside this
    // frame, and the spawn call receives that address.
    for (u32 i = 0; i < 3; ++i) store_f32(cpu, sp + 32 + 4 * i, f32_at(cpu, position + 4 * i));
    call_from<kBody, at::itEvUmvariEgg_Spawn>(cpu, {sp + 32});
    rt::write32(cpu, d + em::work_10, rt::read32(cpu, d + em::work_10) + 1);
  }
  // work_18 can be written from outside the check through gm_801BEB68. Any nonzero value loses the
  // event, even if time runs out on the same call.
  if (rt::read32(cpu, d + em::work_18) != 0) {
    event_end_lost<kBody>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    won(cpu, gobj);
  }
}

void gm_801BD164(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  if (slot_out<kBody>(cpu, 2)) {
    const i32 by_partner = i32(call_from<kBody, at::Player_GetKOsByPlayerIndex, 0>(cpu, {1, 2}));
    const i32 by_player = i32(call_from<kBody, at::Player_GetKOsByPlayerIndex, 1>(cpu, {0, 2}));
    // The player needs strictly more KOs on slot 2 than slot 1 has. One against none wins, while
    // one each loses.
    if (by_player > by_partner)
      won(cpu, gobj);
    else
      event_end_lost<kBody, 0>(cpu, gobj);
    // The guest code goes on to the tests below, which could end the match a
    // second time: undo a win and free the check's object twice. One ending
    // per frame, as every other check has.
    return;
  }
  if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody, 1>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    event_end_lost<kBody, 2>(cpu, gobj);
  }
}

void gm_801BD30C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  // Slot 1 must survive along with the player: if either goes out the event is lost, and both are
  // tested before the clock that wins it.
  if (slot_out<kBody>(cpu, 1)) {
    event_end_lost<kBody, 0>(cpu, gobj);
  } else if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody, 1>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    won(cpu, gobj);
  }
}

void gm_801BD658(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  if (opponents_left(cpu) == 0) {
    won(cpu, gobj);
    // Made only on a win, after the win has been handled; the two losing branches skip it.
    call_from<kBody, at::ifStock_802FA2D0>(cpu, {0});
  } else if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody, 0>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    event_end_lost<kBody, 1>(cpu, gobj);
  }
}

void gm_801BD7FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  if (slot_out<kBody>(cpu, 1)) {
    won(cpu, gobj);
  } else if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody, 0>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    event_end_lost<kBody, 1>(cpu, gobj);
  }
}

void gm_801BD93C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  // Slot 2 going out wins even if slot 1 or the player goes out on the same call, because the
  // first matching branch decides.
  if (slot_out<kBody, 0>(cpu, 2)) {
    won(cpu, gobj);
  } else if (slot_out<kBody, 1>(cpu, 1)) {
    event_end_lost<kBody, 0>(cpu, gobj);
  } else if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody, 1>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    event_end_lost<kBody, 2>(cpu, gobj);
  }
}

void gm_801BDAF4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // Nothing is decided before time is up, so the KO counts are read only at the end.
  if (!time_up<kBody>(cpu)) return;
  const i32 margin_needed = i32(call_from<kBody, at::pl_8003FC20>(cpu, {1}));
  const u32 kos = call_from<kBody, at::Player_GetKOsByPlayerIndex>(cpu, {0, 1});
  const u32 own = call_from<kBody, at::pl_8003FBFC>(cpu, {0});
  // The difference is taken as signed, so a player with more own losses than KOs gets a negative
  // margin instead of a huge one. The margin must be exceeded: with 2 needed, 5 - 2 = 3 wins and 4
  // - 2 = 2 loses.
  if (i32(kos - own) > margin_needed)
    won(cpu, gobj);
  else
    event_end_lost<kBody>(cpu, gobj);
}

void gm_801BDC08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  // A nonzero answer from the stage wins, ahead of both loss tests.
  if (call_from<kBody, at::Ground_801C1D84>(cpu) != 0) {
    won(cpu, gobj);
  } else if (player_one_out<kBody>(cpu)) {
    event_end_lost<kBody, 0>(cpu, gobj);
  } else if (time_up<kBody>(cpu)) {
    event_end_lost<kBody, 1>(cpu, gobj);
  }
}

void gm_801BDD44(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  // Slots 2 and 3 must both be out, and slot 3 is asked about only once slot 2 is. While either
  // remains, only the loss tests run; with both out the win stands even if the player is out too.
  if (!slot_out<kBody, 0>(cpu, 2) || !slot_out<kBody, 1>(cpu, 3)) {
    if (player_one_out<kBody>(cpu)) {
      event_end_lost<kBody, 0>(cpu, gobj);
    } else if (time_up<kBody>(cpu)) {
      event_end_lost<kBody, 1>(cpu, gobj);
    }
    return;
  }
  won(cpu, gobj);
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
