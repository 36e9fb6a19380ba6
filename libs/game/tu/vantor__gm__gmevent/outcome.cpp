// How the per-event checks end a match: the won ending with the event's
// result value, the ending of one match of a series, and the single winner
// of a timed match.
#include "game/records/match_controller.h"
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

namespace {

// One hour at 60 frames a second, less one frame: the longest time kept.
constexpr u32 kLongestTime = 215999;
constexpr u32 kEmptySlot = 3;

}  // namespace

// Works on a copy in its own frame (stack pointer + 4), so gm_80166378 gets the copy's address and
// not that of the block returned by gm_8016B774. The value left in r3 is byte 22 of the copy when
// byte 14 is 1, and 4 in every other case.
void gm_801BC488(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8840);
  const u32 copy = cpu.regs.gpr[1] + 4;
  const u32 src = call_from<kBody, at::gm_8016B774>(cpu);
  rt::guest_memmove(cpu, copy, src, match_controller::kResultSize);
  call_from<kBody, at::gm_80166378>(cpu, {copy});
  cpu.regs.gpr[3] = rt::read8(cpu, copy + 14) == 1 ? rt::read8(cpu, copy + 22) : 4;
}

// Ends a won event: flag_won, then result_value, then the match-end calls. It frees the gobj
// passed in r3 as its last step, so a check that calls it must return without using that gobj
// again.
void gm_801BC4F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 p = save_block(cpu);
  const u32 d = p + save_block::event_mode;
  const u8 id = rt::read8(cpu, d + em::event_id);
  set_flag(cpu, d, em::flag_won, true);
  const u32 record = call_from<kBody, at::gmMainLib_8015CF5C>(cpu, {id});
  bool no_record = false;
  if (flag(cpu, d, em::flag_lower_better)) {
    const u32 frames = call_from<kBody, at::gm_GetFrameCount>(cpu);
    const u32 w = rt::read32(cpu, d + em::work_34);
    // work_34 holds the frames of the earlier matches of a series, summed by gm_801BC670; the last
    // match is added here. With 3600 stored and 1800 now, the result is 5400. Event 49 takes
    // work_34 alone.
    const u32 v = id == 49 ? w : w + frames;
    const u32 m = v < kLongestTime ? v : kLongestTime;
    rt::write32(cpu, d + em::result_value, m);
    // The subtraction is unsigned, so a record of 0 wraps to the largest u32 and any time beats
    // it. With a record of 5000, a time of 5000 is no new record (4999 < 5000), while 4999 is one.
    no_record = record - 1 < m;
  } else {
    u32 m = 0;
    for (u32 i = 1; i <= 5; ++i) {
      if (call_from<kBody, at::Player_GetPlayerSlotType>(cpu, {i}) == kEmptySlot) continue;
      m += call_from<kBody, at::Player_GetKOsByPlayerIndex, 0>(cpu, {0, i});
    }
    // Event 31 discards the sum made above and counts slot 1 alone, less the value from
    // pl_8003FBFC.
    if (id == 31) {
      const u32 own = call_from<kBody, at::pl_8003FBFC>(cpu, {0});
      m = call_from<kBody, at::Player_GetKOsByPlayerIndex, 1>(cpu, {0, 1}) - own;
    }
    rt::write32(cpu, d + em::result_value, m);
    // More is better here, so equalling the record is not enough; with a record of 0, a result of
    // 0 sets none.
    no_record = m <= record;
  }
  call_from<kBody, at::Player_80036844>(cpu, {0, 1});
  call_from<kBody, at::lbAudioAx_80028B90>(cpu);
  set_float_arg(cpu, 1, 1.0);
  call_from<kBody, at::gm_SetGameSpeed>(cpu);
  call_from<kBody, at::gm_8016B33C>(cpu, {2});
  if (no_record) {
    call_from<kBody, at::gm_8016B364, 0>(cpu, {325});
  } else {
    call_from<kBody, at::gm_8016B350>(cpu, {40000});
    call_from<kBody, at::gm_8016B364, 1>(cpu, {324});
  }
  call_from<kBody, at::gm_8016B328>(cpu);
  call_from<kBody, at::TUL_GObjFree>(cpu, {gobj});
}

// Ends one match of a series with more to come. The check's gobj stays alive: flag_next_match
// sends the check's later calls to count_down, which frees it.
void gm_801BC670(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 p = save_block(cpu);
  const u32 d = p + save_block::event_mode;
  const u32 table = event_table(cpu);
  // The countdown's parameters come from event 0's record, whichever event runs.
  const u32 prm = rt::read32(cpu, event_entry(cpu, table, 0) + em::desc::candidates);
  set_flag(cpu, d, em::flag_next_match, true);
  // A word of 30 gives 90 here. count_down acts only once the value drops below 0, which is on its
  // 91st call.
  rt::write32(cpu, d + em::work_10, 120 - rt::read32(cpu, prm + 4));
  rt::write32(cpu, d + em::work_2c, call_from<kBody, at::gm_8016AEEC>(cpu));
  rt::write32(cpu, d + em::work_30, call_gm_8016AEFC<kBody>(cpu));
  // The stored clock has a floor: with a minimum of 10, a clock of 5 seconds and 20 frames is kept
  // as 10 seconds and 0 frames.
  if (i32(rt::read32(cpu, d + em::work_2c)) < i32(rt::read32(cpu, prm + 0))) {
    rt::write32(cpu, d + em::work_2c, rt::read32(cpu, prm + 0));
    rt::write32(cpu, d + em::work_30, 0);
  }
  rt::write8(cpu, d + em::kind_override, call_from<kBody, at::Player_80036394>(cpu, {0}) == 7 ? 19 : em::kNoKind);
  const u32 frames = call_from<kBody, at::gm_GetFrameCount>(cpu);
  // Summed over the series for gm_801BC4F4, which adds only the last match's frames.
  rt::write32(cpu, d + em::work_34, rt::read32(cpu, d + em::work_34) + frames);
  call_from<kBody, at::Player_80036844>(cpu, {0, 1});
  call_from<kBody, at::lbAudioAx_80028B90>(cpu);
  set_float_arg(cpu, 1, 1.0);
  call_from<kBody, at::gm_SetGameSpeed>(cpu);
  call_from<kBody, at::gm_8016B33C>(cpu, {8});
  call_from<kBody, at::gm_8016B328>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
