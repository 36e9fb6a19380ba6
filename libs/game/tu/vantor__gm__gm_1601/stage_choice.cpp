// The stage choice of the saved rules before the character select, and the
// last-placed human remembered after a match.
#include "game/records/match_start.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/pad_origin.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/result_record.h"
#include "game/tu/vantor__gm__gm_1601/unlock_tables.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

namespace stage_choice {
constexpr u32 rule = 0x07;           // u8 in GameRules
constexpr u32 picker = 0x00;         // u8 of the CssData: slot + 1, 0 for none
constexpr u32 stage_kind = 0x03;     // u8 of the CssData
constexpr u32 setup = 0x08;          // the CssData's SavedMatchSetup
constexpr u32 kSetupPlayers = 0x68;  // player entries of a SavedMatchSetup
constexpr u32 kNoStage = 255;
constexpr u32 kNone = 255;
constexpr u32 kListStages = 29;
constexpr u32 kPorts = 4;
constexpr u32 kTries = 5;
enum : u32 { kNoPicker = 0, kRandom = 1, kNextInList = 2, kInTurn = 3, kLoserPicks = 4 };
}  // namespace stage_choice

namespace {
// The next human player at one of the players' own controllers from slot
// `start` on, -1 for none; the start slot comes round again as the last try.
u32 next_usable_human(Cpu& cpu, u32 css, i32 start) {
  namespace sc = stage_choice;
  for (u32 i = 0; i < sc::kTries; ++i) {
    const u32 r = u32(start + i32(i)) % sc::kPorts;
    if (pad_origin_set(cpu, r)) continue;
    const u32 entry = css + sc::setup + sc::kSetupPlayers + match_start::player::kSize * r;
    if (rt::read8(cpu, entry + match_start::player::slot_type) == 0) return r;
  }
  return 0xFFFFFFFF;
}
i32 signed_byte(Cpu& cpu, u32 addr) { return i32(i8(rt::read8(cpu, addr))); }
// The list rule: the first unlocked stage after the one taken last.
void next_listed_stage(Cpu& cpu, u32 css) {
  namespace sc = stage_choice;
  namespace ss = match_start::saved_setup;
  constexpr u32 self = at::gm_80167FC4;
  const u32 s = css + sc::setup;
  for (u32 i = 0; i < sc::kListStages; ++i) {
    const i32 k = i32(i16(signed_byte(cpu, s + ss::last_stage_index) + i32(i) + 1)) % i32(sc::kListStages);
    const u32 t = call_from<self, at::mnStageSel_8025BC08>(cpu, {u32(k)}) & 0xFFFF;
    const u32 mask = stages_mask<self>(cpu);
    const u32 id = call_from<self, at::Stage_8022519C>(cpu, {t}) & 0xFF;
    const u32 u = field_or(cpu, kStageUnlocks, kStageId, id, kStageUnlockIndex, kNoUnlock);
    if (u == kNoUnlock || mask_has<self>(cpu, mask, u) != 0) {
      rt::write8(cpu, css + sc::stage_kind, u8(t));
      rt::write8(cpu, s + ss::last_stage_index, u8(k));
      return;
    }
  }
}
}  // namespace

void gm_80167FC4(Cpu& cpu) {
  namespace sc = stage_choice;
  namespace ss = match_start::saved_setup;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::gm_80167FC4;
  const u32 css = cpu.regs.gpr[3];
  const u32 s = css + sc::setup;
  const u32 g = call_from<self, at::gmMainLib_GetGameRules>(cpu);
  if (rt::read8(cpu, g + sc::rule) == sc::kRandom) {
    rt::write8(cpu, css + sc::stage_kind, u8(call_from<self, at::mnSelStageRandom>(cpu)));
    return;
  }
  rt::write8(cpu, css + sc::stage_kind, u8(sc::kNoStage));
  switch (rt::read8(cpu, g + sc::rule)) {
    case sc::kNoPicker: rt::write8(cpu, css + sc::picker, 0); break;
    case sc::kNextInList: next_listed_stage(cpu, css); break;
    case sc::kInTurn: {
      rt::write8(cpu, s + ss::last_stage_picker,
                 u8(next_usable_human(cpu, css, signed_byte(cpu, s + ss::last_stage_picker) + 1)));
      if ((rt::read8(cpu, s + ss::last_stage_picker) & 0x80) != 0) {
        rt::write8(cpu, s + ss::last_stage_picker, 0);
        rt::write8(cpu, css + sc::picker, 0);
      } else {
        rt::write8(cpu, css + sc::picker, u8(rt::read8(cpu, s + ss::last_stage_picker) + 1));
      }
      break;
    }
    case sc::kLoserPicks: {
      const i32 start = rt::read8(cpu, s + ss::last_placed_human) == sc::kNone
                            ? i32(call_from<self, at::TUL_Randi>(cpu, {sc::kPorts}))
                            : signed_byte(cpu, s + ss::last_placed_human);
      rt::write8(cpu, css + sc::picker, u8(next_usable_human(cpu, css, start) + 1));
      break;
    }
    default: break;
  }
}

// Remembers one of the human players who placed last, 255 for none.
void gm_80168710(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 self = at::gm_80168710;
  const u32 record = cpu.regs.gpr[3];
  const u32 setup = cpu.regs.gpr[4];
  const u32 t = frame.locals();
  call_from<self, at::memzero>(cpu, {t, 4});
  auto human = [&](u32 i) { return rt::read8(cpu, slot_entry(record, i) + player_result::slot_type) == 0; };
  auto rank = [&](u32 i) { return i32(rt::read8(cpu, slot_entry(record, i) + player_result::rank)); };
  i32 worst = -1;
  for (u32 i = 0; i < kFirstFourSlots; ++i)
    if (human(i) && rank(i) > worst) worst = rank(i);
  u32 n = 0;
  for (u32 j = 0; j < kFirstFourSlots; ++j)
    if (human(j) && rank(j) == worst) rt::write8(cpu, t + n++, u8(j));
  const u32 chosen = n > 0 ? rt::read8(cpu, t + call_from<self, at::TUL_Randi>(cpu, {n})) : stage_choice::kNone;
  rt::write8(cpu, setup + match_start::saved_setup::last_placed_human, u8(chosen));
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
