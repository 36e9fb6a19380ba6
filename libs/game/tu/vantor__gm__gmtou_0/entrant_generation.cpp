// Entrant generation: the option values turned into the 64 entrants, people
// first, then computer players, each with a random fighter and costume;
// in the bracket tournament the computer levels and the seed shuffle, all
// drawn in a fixed order from the engine's one random generator.
#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

constexpr u32 kFrameSize = 40;
constexpr u32 kHandicapRule = 5;  // GameRules
constexpr u32 kSwaps = 1000;
constexpr u32 kLevels = 9;
constexpr u32 kNoRound = 255;
constexpr u32 kListBottom = 11;

u32 draw(Cpu& cpu, u32 n, u32 site) { return call_at_site(cpu, at::TUL_Randi, site, {n}) & 0xFF; }

void set_counts(Cpu& cpu, u32 td) {
  if (alternate(cpu, td)) {
    const u8 entrants = u8(option(cpu, td, 1));
    rt::write8(cpu, td + tou::data::entrant_count, entrants);
    rt::write8(cpu, td + tou::data::human_count, entrants);
    rt::write8(cpu, td + tou::data::players_in_match, u8(option(cpu, td, 2)));
  } else {
    rt::write8(cpu, td + tou::data::entrant_count,
               u8(rt::read8(cpu, at::lbl_803D9D20 + tou_tables::entrant_count + u32(option(cpu, td, 2)))));
    rt::write8(cpu, td + tou::data::human_count, u8(option(cpu, td, 3)));
  }
}

// The bracket tournament switches a handicap rule of 1 off (at the first
// entrant); the alternate variant keeps it and gives everyone 5.
void set_handicap(Cpu& cpu, u32 td, u32 e) {
  if (rt::read8(cpu, call_at_site(cpu, at::gmMainLib_GetGameRules, 0) + kHandicapRule) != 1) {
    rt::write8(cpu, e + tou::entrant::handicap, 9);
  } else if (alternate(cpu, td)) {
    rt::write8(cpu, e + tou::entrant::handicap, 5);
  } else {
    rt::write8(cpu, call_at_site(cpu, at::gmMainLib_GetGameRules, 1) + kHandicapRule, 0);
    rt::write8(cpu, e + tou::entrant::handicap, 9);
  }
}

void make_entrant(Cpu& cpu, u32 td, u32 i) {
  const u32 e = entrant_at(td, i);
  rt::write8(cpu, e + tou::entrant::random_character, 0);
  rt::write8(cpu, e + tou::entrant::index, u8(i));
  set_handicap(cpu, td, e);
  rt::write8(cpu, e + tou::entrant::character, u8(call_at_site(cpu, at::fn_8018F410, kSole)));
  const u32 kind = call_at_site(cpu, at::fn_8018F6FC, kSole, {rt::read8(cpu, e + tou::entrant::character)}) & 0xFF;
  const u32 costumes = call_at_site(cpu, at::gm_GetNumCostumesForCKind, kSole, {kind}) & 0xFF;
  rt::write8(cpu, e + tou::entrant::costume, u8(draw(cpu, costumes, 0)));
  if (i >= rt::read8(cpu, td + tou::data::entrant_count)) {
    rt::write8(cpu, e + tou::entrant::present, 0);
    rt::write8(cpu, e + tou::entrant::slot_type, tou::kNoSlot);
    rt::write16(cpu, e + tou::entrant::name_id, tou::name_id::none);
    return;
  }
  rt::write8(cpu, e + tou::entrant::present, 1);
  const u32 people = rt::read8(cpu, td + tou::data::human_count);
  if (i < people) {
    rt::write8(cpu, e + tou::entrant::slot_type, tou::kHumanSlot);
    rt::write16(cpu, e + tou::entrant::name_id, u16(tou::name_id::numbered_a + i));
    return;
  }
  rt::write8(cpu, e + tou::entrant::slot_type, tou::kCpuSlot);
  rt::write16(cpu, e + tou::entrant::name_id, u16(i - people + tou::name_id::numbered_b));
  const u32 level = rt::read32(cpu, option_at(td, 5));
  rt::write8(cpu, e + tou::entrant::cpu_level, u8(level == 0 ? draw(cpu, kLevels, 1) + 1 : level));
}

// With one controller or none, entrant 0 (the first person) keeps seed 0.
void shuffle_seeds(Cpu& cpu, u32 td) {
  const u32 keep = i32(rt::read32(cpu, at::lbl_804D665C)) < 2 ? 1 : 0;
  for (u32 n = 0; n < kSwaps; ++n) {
    const u32 a = draw(cpu, rt::read8(cpu, td + tou::data::entrant_count) - keep, 2) + keep;
    const u32 b = draw(cpu, rt::read8(cpu, td + tou::data::entrant_count) - keep, 3) + keep;
    // A count above the table's 64 entrants still draws as many times, but
    // swaps only inside the table: the bytes after it are the match ports
    // and the text fields.
    if (a >= tou::data::kEntrants || b >= tou::data::kEntrants) continue;
    const u8 seed_a = u8(rt::read8(cpu, entrant_at(td, a) + tou::entrant::index));
    const u8 seed_b = u8(rt::read8(cpu, entrant_at(td, b) + tou::entrant::index));
    rt::write8(cpu, entrant_at(td, a) + tou::entrant::index, seed_b);
    rt::write8(cpu, entrant_at(td, b) + tou::entrant::index, seed_a);
  }
}

}  // namespace

void fn_80192938(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrameSize);
  const u32 td = tou_data(cpu);
  rt::write32(cpu, at::lbl_804D6658, 0);
  set_state(cpu, td, kGenerationState);
  set_counts(cpu, td);
  for (u32 i = 0; i < tou::data::kEntrants; ++i) make_entrant(cpu, td, i);
  for (u32 p = 0; p < tou::data::kSeats; ++p)
    rt::write8(cpu, td + tou::data::seats + tou::seat::kSize * p + tou::seat::random_character, 0);
  if (!alternate(cpu, td)) shuffle_seeds(cpu, td);
  set_setup_byte(cpu, setup_scene::list_cursor, 0);
  set_setup_byte(cpu, setup_scene::list_top, 0);
  set_setup_byte(cpu, setup_scene::list_bottom, kListBottom);
  set_setup_byte(cpu, setup_scene::grid_cursor, 0);
  set_setup_byte(cpu, setup_scene::grid_top, 0);
  set_setup_byte(cpu, setup_scene::handicap_option,
                 rt::read8(cpu, call_at_site(cpu, at::gmMainLib_GetGameRules, 2) + kHandicapRule));
  rt::write32(cpu, td + tou::data::w24, 0);
  rt::write8(cpu, td + tou::data::b34, kNoRound);
  rt::write8(cpu, td + tou::data::b33, kNoRound);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0
