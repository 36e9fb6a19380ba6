// The bracket scene's entry, frame and exit: archives, message table and
// music on entry; each frame the state procedure of the current state and
// the preload record of the next match; the archives released on exit. With
// the small entries the tournament mode and the match-up input call.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {

constexpr u32 kPreloadAt = 12;  // the preload record in the OnFrame's frame
constexpr u32 kOnFrameFrame = 80;
constexpr u32 kFirstTrack = 93, kSecondTrack = 94;

// An archive with its (word, symbol) pairs, ended by 0; a variadic call.
u32 load_archive(Cpu& cpu, u32 site, std::initializer_list<u32> file_and_pairs) {
  clear_float_args_flag(cpu);
  u32 n = 3;
  for (const u32 w : file_and_pairs) cpu.regs.gpr[n++] = w;
  cpu.regs.gpr[n++] = 0;
  call_through(cpu, at::lbArchive_80016DBC, n - 3, site);
  return cpu.regs.gpr[3];
}

// The stage the next match is preloaded with: the last random stage while
// the rule draws one, else the kept stage.
u32 preload_stage(Cpu& cpu, u32 td) {
  const u32 rule = rt::read32(cpu, td + tou::data::stage_rule);
  if (rule == 1 || (rule == 0 && rt::read8(cpu, td + tou::data::stage_settled) == 0))
    return rt::read32(cpu, at::lbl_804D4190);
  return rt::read32(cpu, td + tou::data::stage);
}

}  // namespace

void fn_8019655C(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::lbl_804D4190); }

void gm_8019A828(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::gm_8019A828);
  const u32 td = tou_data(cpu, 0);
  rt::write8(cpu, td + tou::data::stage_settled, 0);
  rt::write32(cpu, at::lbl_804D6678, 1);
  set_state(cpu, tou_data(cpu, 1), state::build_matchup);
}

void gm_Scene_TouBracket_OnFrame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kOnFrameFrame);
  const u32 record = cpu.regs.gpr[1] + kPreloadAt;
  const u32 td = tou_data(cpu, 0);
  const u32 repeat = call_at_site(cpu, at::fn_8018F674, kSole, {kAllControllers});
  const u32 pressed = call_at_site(cpu, at::fn_8018F640, kSole, {kAllControllers});
  // Each test of the state reads it through a call of its own.
  u32 procedure = at::fn_8019A71C;
  if (state_of(cpu, tou_data(cpu, 1)) < state::prepare || state_of(cpu, tou_data(cpu, 2)) > state::phase_26) {
    procedure = at::fn_8019AF50;
    if (state_of(cpu, tou_data(cpu, 3)) >= state::build_matchup && state_of(cpu, tou_data(cpu, 4)) < state::result_ready)
      procedure = at::fn_8019A86C;
  }
  call_at_site(cpu, procedure, kSole, {td, repeat, pressed});

  rt::write32(cpu, record, preload_stage(cpu, td));
  for (u32 p = 0; p < tou::data::kSeats; ++p) {
    rt::write32(cpu, record + 4 + 4 * p, port_byte(cpu, td, p, tou::seat::slot_type));
    rt::write32(cpu, record + 20 + 4 * p,
                call_at_site(cpu, at::fn_8018F6FC, kSole, {port_byte(cpu, td, p, tou::seat::character)}));
    rt::write32(cpu, record + 36 + 4 * p, port_byte(cpu, td, p, tou::seat::costume));
  }
  call_at_site(cpu, at::fn_8019BA04, kSole, {record});
}

void fn_8019B81C(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_8019B81C);
  call_at_site(cpu, at::fn_80198BA0, kSole);
  call_at_site(cpu, at::fn_80198EBC, kSole);
  set_state(cpu, td, state::matchup);
  set_scene_word(cpu, bscene::counter, 0);
}

void gm_Scene_TouBracket_OnEnter(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::gm_Scene_TouBracket_OnEnter);
  rt::write32(cpu, at::lbl_804D6668, 0);
  rt::write32(cpu, at::lbl_804D6664, 0);
  rt::write8(cpu, at::lbl_804D6680, 0);
  rt::write8(cpu, at::lbl_804D6680 + 2, 0);
  tou_data(cpu);
  rt::write32(cpu, at::lbl_804D6660,
              load_archive(cpu, 0, {at::kBracketArchiveName, at::lbl_804D666C, at::kSceneSymbolName}));
  rt::write32(cpu, at::lbl_804D6638,
              load_archive(cpu, 1,
                           {at::kLayoutArchiveName, at::lbl_804771B8, at::kLayoutSymbolNames[0], at::lbl_804771B8 + 4,
                            at::kLayoutSymbolNames[1], at::lbl_804771B8 + 8, at::kLayoutSymbolNames[2]}));
  rt::write32(cpu, at::lbl_804D6664,
              load_archive(cpu, 2, {at::kWinnerArchiveName, at::lbl_804D6670, at::kSceneSymbolName}));
  rt::write32(cpu, at::lbl_804D6668,
              load_archive(cpu, 3, {at::kMatchupArchiveName, at::lbl_804D6674, at::kSceneSymbolName}));
  const u32 text_file = call_at_site(cpu, at::fn_8018F5F0, kSole);
  call_at_site(cpu, at::TUL_SisLib_803A62A0, kSole, {0, text_file, at::kMessageTableName});
  const u32 track = call_at_site(cpu, at::TUL_Randi, kSole, {2}) != 0 ? kFirstTrack : kSecondTrack;
  call_at_site(cpu, at::lbAudioAx_80023F28, kSole, {track});
}

void gm_Scene_TouBracket_OnExit(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::gm_Scene_TouBracket_OnExit);
  u32 site = 0;
  for (const u32 word : {at::lbl_804D6660, at::lbl_804D6638, at::lbl_804D6664, at::lbl_804D6668})
    call_at_site(cpu, at::lbArchive_80016EFC, site++, {rt::read32(cpu, word)});
}

void fn_8019BA04(Cpu&) {}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
