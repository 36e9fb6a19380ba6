// The setup scene's entry, frame and exit, and the setup texts: archives,
// sound banks, message table and music on entry; the exit request and the
// dispatch of the setup states to their handlers each frame; the archives
// released and the bracket scene's start state on exit.
#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

// Runs the tournament setup scene around one state number in the tournament data. Entry fills the
// archive and symbol words first, then the message table, then calls fn_801935B8, which builds the
// screen from them and calls back into fn_80193308 for the texts. Each frame reads the
// controllers, serves an exit request, steps the shared animation cycle and calls the handler that
// the state selects from a table; the handlers move the state on. Exit hands the archives back and
// leaves a state past the end of that table.
constexpr u32 kSceneBankGroups = 18;
constexpr u32 kWantedGroups = 2;
constexpr u32 kWantedBanks = 8;  // the 64-bit bank set, low word
constexpr u32 kEntrySound = 30009, kEntrySoundVolume = 127, kEntrySoundPan = 64;
constexpr u32 kHandlerStates = 19;
constexpr u32 kBracketStart = 19;
constexpr u32 kCycle = 11;
constexpr u32 kAllControllers = 4;
constexpr u32 kMainMenuMode = 1;
constexpr u32 kTextColourAt = 0x10;  // the colour's copy in the frame

// An archive with symbol words: file, then (word, symbol) pairs, ended by 0.
u32 load_archive(Cpu& cpu, u32 site, u32 file, std::initializer_list<u32> word_symbol_pairs) {
  // The callee takes a variable argument list, so the registers are filled by hand: file in r3,
  // pairs from r4, then the closing 0. One pair ends at r6 and makes n - 2 = 4 arguments; three
  // pairs end at r10, the last integer argument register, so a fourth pair would not fit.
  clear_float_args_flag(cpu);
  u32 n = 4;
  for (const u32 w : word_symbol_pairs) cpu.regs.gpr[n++] = w;
  cpu.regs.gpr[n] = 0;
  cpu.regs.gpr[3] = file;
  call_through(cpu, at::lbArchive_80016DBC, n - 2, site);
  return cpu.regs.gpr[3];
}

void free_setup_objects(Cpu& cpu) {
  call_at_site(cpu, at::mn_8022F138, 0, {1, 8});
  call_at_site(cpu, at::mn_8022F138, 1, {25, 28});
  call_at_site(cpu, at::mn_8022F138, 2, {18, 21});
}

// A text of the setup made at (x, y, z) in a box, its field written at once.
u32 make_text(Cpu& cpu, u32 td, u32 field, u32 site, f64 x, f64 y, f64 w, f64 h) {
  const u32 text =
      call_with(cpu, at::TUL_SisLib_803A5ACC, site, {0, rt::read32(cpu, at::lbl_804D663C)}, {x, y, 0.0, w, h});
  rt::write32(cpu, td + field, text);
  return rt::read32(cpu, td + field);
}

u32 make_free_text(Cpu& cpu, u32 td, u32 field, u32 site) {
  rt::write32(cpu, td + field,
              call_at_site(cpu, at::TUL_SisLib_803A6754, site, {0, rt::read32(cpu, at::lbl_804D663C)}));
  return rt::read32(cpu, td + field);
}

void set_scale(Cpu& cpu, u32 text, f32 x, f32 y) {
  store_f32(cpu, text + tul_text::scale_x, x);
  store_f32(cpu, text + tul_text::scale_y, y);
}

// Overrides the position given when the text was made, which is the same for each row, and leaves
// the text hidden.
void place_row_text(Cpu& cpu, u32 text, f32 x, f64 y) {
  store_f32(cpu, text + tul_text::pos_x, x);
  store_f32(cpu, text + tul_text::pos_y, y);
  store_f32(cpu, text + tul_text::pos_z, 0.0);
  rt::write8(cpu, text + tul_text::hidden, 1);
}

}  // namespace

void fn_80193308(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  // The colour lives in this function's own stack frame, so the address holds only after
  // frame_enter has moved r1. Both computer texts read it back further down.
  const u32 colour = cpu.regs.gpr[1] + kTextColourAt;
  rt::write32(cpu, colour, rt::read32(cpu, at::lbl_804DA78C));
  const u32 td = tou_data(cpu);

  const u32 heading = make_text(cpu, td, tou::data::text_4e0, 0, 124.5, 45.0, 391.0, 30.0);
  rt::write8(cpu, heading + tul_text::base_fit, 1);
  call_at_site(cpu, at::TUL_SisLib_803A6368, 0, {heading, 74});

  const u32 line = make_text(cpu, td, tou::data::text_4e4, 1, 393.0, f32(221.7), 360.0, 40.0);
  rt::write8(cpu, line + tul_text::hidden, 1);

  for (u32 r = 0; r < tou::data::kOptionRows; ++r) {
    // Rows are 35.7 apart from 113, so row 2 lies at about 184.4.
    const f64 y = ppc::fmadds(f32(35.7), f64(r), 113.0);
    const u32 label = make_text(cpu, td, tou::data::row_label_texts + 4 * r, 2, 160.0, 48.0, 360.0, 40.0);
    place_row_text(cpu, label, 123.0f, y);
    call_at_site(cpu, at::TUL_SisLib_803A6368, 1, {label, 92});
    const u32 value = make_text(cpu, td, tou::data::row_value_texts + 4 * r, 3, 160.0, 48.0, 360.0, 40.0);
    place_row_text(cpu, value, 343.0f, y);
    call_at_site(cpu, at::TUL_SisLib_803A6368, 2, {value, 83});
  }

  const u32 grid = make_free_text(cpu, td, setup_text::name_grid, 0);
  set_scale(cpu, grid, 0.5f, 0.5f);
  rt::write8(cpu, grid + tul_text::base_proportional, 1);
  for (const u32 field : {setup_text::list_humans, setup_text::list_computers}) {
    const u32 text = make_free_text(cpu, td, field, 1);
    set_scale(cpu, text, 0.58f, 0.55f);
    rt::write8(cpu, text + tul_text::base_proportional, 1);
  }
  // Of each pair of texts only the computers' one gets the colour; the humans' one keeps the
  // colour it was made with.
  rt::write32(cpu, rt::read32(cpu, td + setup_text::list_computers) + tul_text::base_color, rt::read32(cpu, colour));
  for (const u32 field : {setup_text::selected_human, setup_text::selected_computer}) {
    const u32 text = make_free_text(cpu, td, field, 2);
    set_scale(cpu, text, 0.85f, 1.35f);
    rt::write8(cpu, text + tul_text::base_proportional, 1);
    rt::write8(cpu, text + tul_text::base_align, 1);
  }
  rt::write32(cpu, rt::read32(cpu, td + setup_text::selected_computer) + tul_text::base_color, rt::read32(cpu, colour));
}

void gm_Scene_TouSetup_OnFrame(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::gm_Scene_TouSetup_OnFrame);
  const u32 td = tou_data(cpu);
  const u32 repeat = call_at_site(cpu, at::fn_8018F674, kSole, {kAllControllers});
  const u32 pressed = call_at_site(cpu, at::fn_8018F640, kSole, {kAllControllers});
  // An exit request ends the frame here: the setup objects are released and the mode change is
  // requested, so no state handler may run after it.
  if (call_at_site(cpu, at::mn_8022F218, kSole) != 0) {
    sound(cpu, interface_sound::kBack, kSole);
    call_at_site(cpu, at::TUL_SisLib_803A5E70, kSole);
    free_setup_objects(cpu);
    call_at_site(cpu, at::mn_8022F268, kSole);
    call_at_site(cpu, at::gm_801A4B60, kSole);
    call_at_site(cpu, at::gm_ChangeGameModeAfterCurrentScene, kSole, {kMainMenuMode});
    return;
  }
  // While this word is nonzero both the cycle and the handlers stand still; the exit request above
  // is still served.
  if (rt::read32(cpu, td + tou::data::w20) != 0) return;
  // Wraps from 10 to 0; the displays add their own offsets to this byte and rely on that range.
  set_setup_byte(cpu, setup_scene::cycle, (setup_byte(cpu, setup_scene::cycle) + 1) % kCycle);
  // The generation state has no handler called from here, and state 19, which the exit function
  // sets, lies just past the 19 table words.
  const i32 s = i32(state_of(cpu, td));
  // The table has no word before state 0: a negative state calls nothing.
  if (s < 0 || s == i32(kGenerationState) || s >= i32(kHandlerStates)) return;
  // Each state has one four-byte word, so state 13 is read at offset 52. The low two bits are
  // cleared because a PowerPC branch through a register ignores them.
  const u32 handler = rt::read32(cpu, at::lbl_803D9FD8 + 4 * u32(s)) & ~3u;
  // This register order is the handlers' contract: run_row_handler takes r3, r4 and r5 as data,
  // repeat and pressed.
  set_args(cpu, {td, repeat, pressed});
  call_through_pointer(cpu, handler, 3);
}

void gm_Scene_TouSetup_OnEnter(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::gm_Scene_TouSetup_OnEnter);
  rt::Regs& r = cpu.regs;
  call_at_site(cpu, at::lbAudioAx_80026F2C, kSole, {kSceneBankGroups});
  // The bank set is a 64-bit argument, which the PowerPC convention puts in an odd-even register
  // pair. It therefore skips r4 and takes r5 for the high word and r6 for the low one.
  r.gpr[3] = kWantedGroups;
  r.gpr[5] = 0;
  r.gpr[6] = kWantedBanks;
  call_through(cpu, at::lbAudioAx_8002702C, 4);
  call_at_site(cpu, at::lbAudioAx_80027168, kSole);
  call_at_site(cpu, at::lbAudioAx_80027648, kSole);
  // The returned value is kept for the release on exit, while the symbol word, here lbl_804D664C,
  // is what the screen construction reads its models, camera, lights and fog from.
  rt::write32(cpu, at::lbl_804D6640,
              load_archive(cpu, 0, at::kFirstArchiveName, {at::lbl_804D664C, at::kSceneSymbolName}));
  rt::write32(cpu, at::lbl_804D6644,
              load_archive(cpu, 1, at::kSecondArchiveName, {at::lbl_804D6650, at::kSceneSymbolName}));
  rt::write32(cpu, at::lbl_804D6648, call_at_site(cpu, at::lbArchive_LoadArchive, kSole, {at::kThirdArchiveName}));
  rt::write32(cpu, at::lbl_804D6638,
              load_archive(cpu, 2, at::kLayoutArchiveName,
                           {at::lbl_804771B8, at::kLayoutSymbolNames[0], at::lbl_804771B8 + 4,
                            at::kLayoutSymbolNames[1], at::lbl_804771B8 + 8, at::kLayoutSymbolNames[2]}));
  // The message table has to be in place before fn_801935B8, since building the screen makes texts
  // that take messages by number.
  const u32 text_file = call_at_site(cpu, at::fn_8018F5F0, kSole);
  call_at_site(cpu, at::TUL_SisLib_803A62A0, kSole, {0, text_file, at::kMessageTableName});
  call_at_site(cpu, at::fn_801935B8, kSole);
  call_at_site(cpu, at::lbAudioAx_800237A8, kSole, {kEntrySound, kEntrySoundVolume, kEntrySoundPan});
  const u32 track = call_at_site(cpu, at::gmMainLib_8015ECB0, kSole);
  call_at_site(cpu, at::lbAudioAx_80023F28, kSole, {track});
}

void gm_Scene_TouSetup_OnExit(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::gm_Scene_TouSetup_OnExit);
  u32 site = 0;
  // The archives are released in the order they were loaded; the words themselves are not cleared.
  for (const u32 word : {at::lbl_804D6640, at::lbl_804D6644, at::lbl_804D6648, at::lbl_804D6638})
    call_at_site(cpu, at::lbArchive_80016EFC, site++, {rt::read32(cpu, word)});
  const u32 td = at::gm_804771C4;
  set_state(cpu, td, kBracketStart);
  rt::write8(cpu, td + tou::data::rebuild, 1);
  // Carries the setup's working copy, first filled from the game rules by fn_801935B8, into the
  // tournament data.
  rt::write8(cpu, td + tou::data::handicap_option, u8(setup_byte(cpu, setup_scene::handicap_option)));
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0
