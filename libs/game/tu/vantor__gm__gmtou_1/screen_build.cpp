// The match-up screen and the winner display built in one go: every
// player's column of objects with its first pose and label, the screen's
// own models and the bounce heights sampled from one of them; the winner's
// two models with their variant, frame range and fighter symbol.
#include "game/tu/vantor__gm__gmtou_1/ports.h"
#include "game/tu/vantor__gm__gmtou_1/screen_setup.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {

// Builds the match-up screen and the winner display on top of build_common_scene. fn_80198EBC goes
// through the players and gives each a column of tagged objects, whose procs take over after the
// first pose set here, then adds the models that exist once per screen and fills the bounce height
// table. fn_80199AF0 finds the winner and the display variant, and builds the lead and follower
// models only if there is something to show. Both use select_symbol_child to leave one fighter
// symbol in place.
constexpr u32 kMatchupFrame = 264, kWinnerFrame = 64;
// Offsets from r1 inside fn_80199AF0's frame, where fn_8018F508 writes its results.
constexpr u32 kSingleAt = 0x14, kWinnerAt = 0x10;  // out-words of the player counts
constexpr u32 kSymbolChildren = 13;
constexpr f64 kAway = 10000.0;
constexpr f64 kComputerFrame = 4.0;
constexpr f64 kLabelY = -42.0;
constexpr u32 kLabelSlot = 5;
constexpr f64 kIconDx = f64(2.8f), kIconY = f64(6.8f), kIconZ = f64(0.001f);
constexpr f64 kMenuX = -2.5, kMenuZ = f64(0.02f);
// Frames 10 to 50 are sampled, one table word for each.
constexpr u32 kSampleSteps = 41, kSampleFirstFrame = 10, kSampledChild = 5;
constexpr u32 kFinalRound = 5;

namespace model {
constexpr u32 panel = 12, symbol = 10, icon = 4, bounce = 9, ornament = 8, level = 13, handicap = 11, menu = 7,
              no_controller = 14, opening = 5, sampled = 0, title = 6, computers_only = 2;
// These two index the winner archive at lbl_804D6670; the indices above belong to the match-up
// archive at lbl_804D6674.
constexpr u32 lead = 0, follower = 2;
}  // namespace model

u32 matchup_model(Cpu& cpu, u32 k) { return model_of(cpu, at::lbl_804D6674, k); }

void tag(Cpu& cpu, u32 gobj, u32 p, u32 site) { call_at_site(cpu, at::fn_8018FBD8, site, {gobj, p}); }

// The x of a player's name label.
f64 label_x(Cpu& cpu, u32 td, u32 p) {
  // Four players start at 152 and three at 270, both 240 apart; any other count starts at 270 with
  // steps of 480. For player 1 of 4: 240 + 152 + 73 = 465, less 320 is 145, times 0.99 less 261
  // gives about -117.45. Each operation rounds to single precision, so merging the constants could
  // change the last bit.
  const u32 n = players(cpu, td);
  const f64 i = single_of(p);
  f64 v = 0.0;
  if (n == 4)
    v = ppc::fadds(73.0, ppc::fmadds(240.0, i, 152.0));
  else if (n == 3)
    v = ppc::fadds(73.0, ppc::fmadds(240.0, i, 270.0));
  else
    v = ppc::fadds(73.0, ppc::fmadds(240.0, ppc::fmuls(2.0, i), 270.0));
  return ppc::fmsubs(f64(0.99f), ppc::fsubs(v, 320.0), 261.0);
}

// The children c0 .. c12 of the tree moved: e to z 0, the others away.
// Each store is the inline setter at its own place of the guest code.
namespace symbol_site {
constexpr u32 first_away = 0, first_shown = 1, after_first = 2, away = 3, shown = 4, after_shown = 5;
}  // namespace symbol_site

}  // namespace

// choice_at is the address of a character byte, not the character itself; the symbols table turns
// that byte into a child index. For index 3, children 0 to 3 are moved away, 3 is brought back to
// z 0, and 4 to 12 are moved away. An index of 13 or more would leave no child in place.
void select_symbol_child(Cpu& cpu, u32 tree, u32 choice_at) {
  const u32 c0 = child_or_null(cpu, tree);
  set_translate_z(cpu, c0, kAway, symbol_site::first_away, symbol_site::first_away);
  if (rt::read8(cpu, at::lbl_803DA0D0 + unit_table::symbols + rt::read8(cpu, choice_at)) == 0) {
    set_translate_z(cpu, c0, 0.0, symbol_site::first_shown, symbol_site::first_shown);
    u32 c = c0;
    for (u32 k = 1; k < kSymbolChildren; ++k) {
      c = next_or_null(cpu, c);
      set_translate_z(cpu, c, kAway, symbol_site::after_first, symbol_site::after_first);
    }
    return;
  }
  u32 c = c0;
  for (u32 k = 1; k < kSymbolChildren; ++k) {
    c = next_or_null(cpu, c);
    set_translate_z(cpu, c, kAway, symbol_site::away, symbol_site::away);
    if (k != rt::read8(cpu, at::lbl_803DA0D0 + unit_table::symbols + rt::read8(cpu, choice_at))) continue;
    set_translate_z(cpu, c, 0.0, symbol_site::shown, symbol_site::shown);
    for (u32 rest = k + 1; rest < kSymbolChildren; ++rest) {
      c = next_or_null(cpu, c);
      set_translate_z(cpu, c, kAway, symbol_site::after_shown, symbol_site::after_shown);
    }
    return;
  }
}

void fn_80198EBC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kMatchupFrame);
  const u32 td = tou_data(cpu);
  build_common_scene(cpu, td, false);
  for (u32 p = 0; p < players(cpu, td); ++p) {
    const u32 port = port_at(td, p);
    // Start frame for most of the column: the player's index for a human, 4 for a computer. An
    // empty port keeps its index.
    f64 start = single_of(p);
    if (rt::read8(cpu, port + tou::seat::slot_type) == tou::kCpuSlot) {
      start = kComputerFrame;
    } else if (rt::read8(cpu, port + tou::seat::slot_type) != tou::kHumanSlot) {
      // No player at this port: it shows as an empty, withdrawn place.
      rt::write8(cpu, port + tou::seat::slot_type, tou::kHumanSlot);
      // The port is now marked human, so these two values are what still tells it apart from a
      // real player.
      set_input(cpu, p, input_state::closed);
      set_panel_byte(cpu, p, panel::port_state, port_state::absent);
    }

    u32 g = make_object(cpu, 2, matchup_model(cpu, model::panel), at::fn_80196FFC, start);
    tag(cpu, g, p, 0);
    u32 child = child_or_null(cpu, element_joint(cpu, g));
    // The panel's first three children each lose the material animations selected by flag 4.
    for (u32 k = 0; k < 3; ++k) {
      const u32 material = rt::read32(cpu, rt::read32(cpu, child + tul_jobj::payload) + 0x08);
      call_at_site(cpu, at::TUL_MObjRemoveAnimByFlags, k, {material, 4});
      child = next_or_null(cpu, child);
    }

    call_with(cpu, at::fn_8018ECA8, kSole,
              {rt::read16(cpu, port + tou::seat::name_id), rt::read8(cpu, port + tou::seat::slot_type), kLabelSlot,
               kLabelSlot},
              {label_x(cpu, td, p), kLabelY});
    // The label text starts out hidden, although the names have just been put into it.
    rt::write8(cpu, rt::read32(cpu, td + bracket_text::label) + tul_text::hidden, 1);

    g = make_object(cpu, 3, matchup_model(cpu, model::symbol), at::fn_801973F8, start);
    tag(cpu, g, p, 1);
    select_symbol_child(cpu, element_joint(cpu, g), port + tou::seat::character);

    g = make_object(cpu, 4, matchup_model(cpu, model::icon), at::fn_801975C8, start);
    tag(cpu, g, p, 2);
    const u32 icon = element_joint(cpu, g);
    call_with(cpu, at::fn_8018FDC4, 0, {icon}, {ppc::fsubs(player_x(cpu, td, p), kIconDx), kIconY, kIconZ});
    // The face is the icon's second child; it alone receives the character and costume frame.
    const u32 icon_face = next_or_null(cpu, child_or_null(cpu, icon));
    // Nothing that changes f1 may be placed between this call and the next.
    call_at_site(cpu, at::fn_8018F71C, kSole,
                 {rt::read8(cpu, port + tou::seat::character), rt::read8(cpu, port + tou::seat::costume)});
    // The frame is the f1 that fn_8018F71C left.
    call_at_site(cpu, at::fn_8019044C, 0, {icon_face});

    g = make_object(cpu, 5, matchup_model(cpu, model::bounce), at::fn_801977AC, start);
    tag(cpu, g, p, 3);
    play(cpu, element_joint(cpu, g), start, 1);

    g = make_object(cpu, 6, matchup_model(cpu, model::ornament), at::fn_80197AF0, 0.0);
    tag(cpu, g, p, 4);

    g = make_object(cpu, 7, matchup_model(cpu, model::level), at::fn_80197E18, start);
    tag(cpu, g, p, 5);
    // The level model is made for every player but posed only for computers, with the level itself
    // as the frame.
    if (rt::read8(cpu, port + tou::seat::slot_type) == tou::kCpuSlot)
      play(cpu, element_joint(cpu, g), single_of(rt::read8(cpu, port + tou::seat::cpu_level)), 2);
    else
      hide(cpu, element_joint(cpu, g));

    // Without the handicap option this object does not exist at all, so the column is one object
    // shorter.
    if (rt::read8(cpu, td + tou::data::handicap_option) != 0) {
      g = make_object(cpu, 8, matchup_model(cpu, model::handicap), at::fn_80197FD8, start);
      tag(cpu, g, p, 6);
      play(cpu, element_joint(cpu, g), single_of(rt::read8(cpu, port + tou::seat::handicap)), 3);
    }

    g = make_object(cpu, 9, matchup_model(cpu, model::menu), at::fn_801981A0, start);
    tag(cpu, g, p, 7);
    call_with(cpu, at::fn_8018FDC4, 1, {element_joint(cpu, g)}, {kMenuX, kKeep, kMenuZ});

    g = make_object(cpu, 10, matchup_model(cpu, model::no_controller), at::fn_801983E4, start);
    tag(cpu, g, p, 8);
  }

  make_object(cpu, 11, matchup_model(cpu, model::opening), at::fn_801976D4, 0.0);
  // This model has no proc; it is posed by hand below to measure its motion.
  const u32 sampled = element_joint(cpu, make_object(cpu, 12, matchup_model(cpu, model::sampled), 0, 0.0));
  u32 k = child_or_null(cpu, sampled);
  // Five steps from the first child lead to the sixth, whose height is sampled.
  for (u32 n = 0; n < kSampledChild; ++n) k = next_or_null(cpu, k);
  // Entry i holds the y translation at frame i + 10, copied as a raw word: entry 0 is frame 10,
  // entry 40 is frame 50. The pose must be set before the height is read.
  for (u32 i = 0; i < kSampleSteps; ++i) {
    play(cpu, k, single_of(i + kSampleFirstFrame), 4);
    if (k == 0) call_at_site(cpu, at::__assert, 6, {kJointTexts.file, joint_line::sample_height, kJointTexts.null_joint});
    rt::write32(cpu, at::lbl_803DA0D0 + unit_table::bounce_heights + 4 * i,
                rt::read32(cpu, k + tul_jobj::translate + 4));
  }
  make_object(cpu, 13, matchup_model(cpu, model::title), at::fn_80197D4C, 0.0);
  make_object(cpu, 14, matchup_model(cpu, model::computers_only), at::fn_80198584, 0.0, 0, kFrontRenderLink);
}

void fn_80199AF0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kWinnerFrame);
  const u32 sp = cpu.regs.gpr[1];
  const u32 td = tou_data(cpu);
  // Variant: 1 if fn_8018F508 returns 1, 2 in the final round, otherwise 0. The final round takes
  // precedence when v is set below, even if b is 1 here.
  u32 b = 0;
  if (call_at_site(cpu, at::fn_8018F508, 0, {sp + kSingleAt}) == 1)
    b = 1;
  else if (rt::read8(cpu, td + tou::data::b33) == kFinalRound)
    b = 2;
  // Stays -1 when no winner is found. Otherwise it is the word written by fn_8018F508 if that
  // returns 1, or the first occupied seat with placement 0.
  i32 q = -1;
  if (call_at_site(cpu, at::fn_8018F508, 1, {sp + kWinnerAt}) == 1) {
    q = i32(rt::read32(cpu, sp + kWinnerAt));
  } else {
    for (u32 p = 0; p < tou::data::kSeats; ++p) {
      if (rt::read8(cpu, result_block(p) + result_copy::kind) != tou::kNoSlot &&
          rt::read8(cpu, result_block(p) + result_copy::placement) == 0) {
        q = i32(p);
        break;
      }
    }
  }
  const u32 e = call_at_site(cpu, at::fn_8018F74C, kSole);
  build_common_scene(cpu, td, false);
  const u32 v = rt::read8(cpu, td + tou::data::b33) == kFinalRound ? 2 : b;
  // Outside the final round, a match without a winner to show gets only the common scene, and the
  // follower's frame range is left untouched.
  if (v != 2 && rt::read32(cpu, match_at(e) + winner_shown) == 0) return;
  make_object(cpu, 2, model_of(cpu, at::lbl_804D6670, model::lead), at::fn_801985D4, 0.0, v, kFrontRenderLink);
  const u32 follower =
      make_object(cpu, 3, model_of(cpu, at::lbl_804D6670, model::follower), at::fn_80198824, 0.0, 0, kFrontRenderLink);
  // The variants use separate stretches of one animation: 0 to 19, 20 to 39, and 40 to 150 for the
  // final round.
  set_scene_word(cpu, bscene::follow_first, 20 * v);
  set_scene_word(cpu, bscene::follow_last, v == 2 ? 150 : 20 * v + 19);
  // With no winner there is no port to take the fighter from: the model
  // keeps its children where they were loaded.
  if (q < 0) return;
  select_symbol_child(cpu, element_joint(cpu, follower), port_at(td, u32(q)) + tou::seat::character);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
