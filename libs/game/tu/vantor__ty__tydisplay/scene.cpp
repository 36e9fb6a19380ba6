// The display scene's entry and frame: the records allocated, the display
// mode from the buttons held at entry, the files loaded, the camera with its
// proc, the lights and model, the trophies laid out and the camera framed;
// each frame, the leave request acted on.
#include "game/records/toy.h"
#include "game/records/trophy_display.h"
#include "game/shared/guest_calls.h"
#include "game/shared/run_phase_stamp.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

namespace {

namespace td = trophy_display;

// Builds the trophy display scene on entry and hands over to the tear-down on the frame where the
// leave byte is found set. enter_scene() first allocates the records and keeps their addresses in
// guest globals, through which the model and layout code reach them. The mode and the trophy count
// come next, because size_grid() and the choice of arrangement depend on them. The archives must
// be loaded before make_camera() and the model set-up look up symbols in them. Last, the
// arrangement for the mode runs, or the debug display builds a single model.
constexpr u32 kHeldL = 0x0040, kHeldR = 0x0020, kHeldY = 0x0800, kHeldZ = 0x0010;
constexpr i32 kDebugLevel = 3;
constexpr i32 kGridColumnsMax = 20;
// The joint table's words: more trophies than this would run past it and
// past the slot arrays.
constexpr i32 kMostShown = 300;
constexpr u32 kLoaderResult = 24;
constexpr u32 kCameraLinksHigh = 0x12300000;  // links 52, 53, 57 and 60

// The first match wins, so L and R held together give mode 2; with none of the three buttons held
// the mode is 0.
u32 choose_mode(Cpu& cpu) {
  constexpr u32 self = at::tyDisplay_Scene_OnEnter;
  if (call_from<self, at::Toy_80305C44, 0>(cpu) & kHeldL) return 2;
  if (call_from<self, at::Toy_80305C44, 1>(cpu) & kHeldR) return 1;
  if (call_from<self, at::Toy_80305C44, 2>(cpu) & kHeldY) return 3;
  return 0;
}

// Columns and rows grown in turn, columns only below the limit, until they
// hold every trophy.
void size_grid(Cpu& cpu, u32 view) {
  // Columns grow first. For 5 trophies the grid goes 1x1, 2x1, 2x2, 3x2 and stops at 6 cells; for
  // 300 it ends at 18 by 17. A count of 0 leaves it at 1 by 1. The sizes are signed bytes, and the
  // cap on the count keeps them far from overflowing.
  const u32 a = view + td::state::grid_columns, b = view + td::state::grid_rows;
  rt::write8(cpu, a, 1);
  rt::write8(cpu, b, 1);
  bool rows_turn = false;
  while (i32(i8(rt::read8(cpu, b))) * i32(i8(rt::read8(cpu, a))) < i32(rt::read32(cpu, view + td::state::trophy_count))) {
    if (rows_turn || i8(rt::read8(cpu, a)) >= kGridColumnsMax)
      rt::write8(cpu, b, u8(rt::read8(cpu, b) + 1));
    else
      rt::write8(cpu, a, u8(rt::read8(cpu, a) + 1));
    rows_turn = !rows_turn;
  }
}

void make_camera(Cpu& cpu, u32 view, u32 files) {
  constexpr u32 self = at::tyDisplay_Scene_OnEnter;
  const u32 desc =
      call_from<self, at::TUL_ArchiveGetPublicAddress>(cpu, {rt::read32(cpu, files + td::scene::archive), at::tyDisplay_CameraSymbol});
  const u32 camera = call_from<self, at::lb_80013B14>(cpu, {desc});
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {1, 2, 0});
  rt::write32(cpu, view + td::state::camera_gobj, gobj);
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<self, at::GObj_SetupGXLinkMax>(cpu, {gobj, at::Toy_803068E0, 0});
  rt::write32(cpu, gobj + 0x24, 0);
  // This is the high half of a 64-bit link mask. Its bit 28 stands for link 60, the link the scene
  // model is drawn on, so dropping that bit would hide the model from this camera.
  rt::write32(cpu, gobj + 0x20, kCameraLinksHigh);
  // The debug flag picks the camera's proc, so enter_scene() has to settle the flag before it
  // makes the camera.
  const u32 proc = rt::read32(cpu, at::_tyDisplay_804D6F20) != 0 ? at::_tyDisplay_8031A94C : at::_tyDisplay_8031A4EC;
  stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, proc, 0}));
  call_from<self, at::TUL_GObj_80390CD4>(cpu, {gobj});
}

void enter_scene(Cpu& cpu) {
  constexpr u32 self = at::tyDisplay_Scene_OnEnter;
  rt::Regs& r = cpu.regs;
  r.gpr[31] = at::tyDisplay_Strings;
  rt::write32(cpu, at::_tyDisplay_804D6F10, call_from<self, at::TUL_MemAlloc, 0>(cpu, {td::joint_table::size}));
  rt::write32(cpu, at::_tyDisplay_804D6F14, call_from<self, at::TUL_MemAlloc, 1>(cpu, {td::layout::size}));
  rt::write32(cpu, at::_tyDisplay_804D6F18, call_from<self, at::TUL_MemAlloc, 2>(cpu, {td::state::size}));
  rt::write32(cpu, at::_tyDisplay_804D6F1C, call_from<self, at::TUL_MemAlloc, 3>(cpu, {td::scene::size}));
  rt::write32(cpu, at::Toy_sbss_804D6ED4, call_from<self, at::TUL_MemAlloc, 4>(cpu, {toy::light_record_size}));
  const u32 view = r.gpr[30] = rt::read32(cpu, at::_tyDisplay_804D6F18);
  const u32 files = r.gpr[29] = rt::read32(cpu, at::_tyDisplay_804D6F1C);
  const u32 layout = r.gpr[28] = rt::read32(cpu, at::_tyDisplay_804D6F14);
  // The layout record is not among the three cleared below, so the mode stored here is still there
  // when it is read back.
  rt::write32(cpu, layout + td::layout::mode, choose_mode(cpu));

  const i32 level = i32(rt::read32(cpu, at::DbLevel));
  // The tear-down releases the full trophy model and the text window when 804D6F2C and 804D6F24
  // are not 0, so both must start at 0 and hold nothing from an earlier visit.
  rt::write32(cpu, at::_tyDisplay_804D6F20, 0);
  rt::write32(cpu, at::_tyDisplay_804D6F2C, 0);
  rt::write32(cpu, at::_tyDisplay_804D6F24, 0);
  if (level >= kDebugLevel && (call_from<self, at::Toy_80305C44, 3>(cpu) & kHeldZ)) {
    rt::write32(cpu, at::_tyDisplay_804D6F20, 1);
    rt::write32(cpu, view + td::state::debug_trophy, 0);
  }
  call_from<self, at::Toy_8031263C>(cpu);
  // This zeroes the object words of the scene record, which the model set-up would otherwise take
  // for objects to free. The state record is cleared here too, so the trophy count may be written
  // only afterwards.
  call_from<self, at::memzero, 0>(cpu, {rt::read32(cpu, at::_tyDisplay_804D6F1C), td::scene::size});
  call_from<self, at::memzero, 1>(cpu, {rt::read32(cpu, at::_tyDisplay_804D6F18), td::state::size});
  call_from<self, at::memzero, 2>(cpu, {rt::read32(cpu, at::Toy_sbss_804D6ED4), toy::light_record_size});

  const bool debug = rt::read32(cpu, at::_tyDisplay_804D6F20) != 0;
  const i32 total = i32(call_from<self, at::Toy_GetTrophyTotal>(cpu));
  rt::write32(cpu, view + td::state::trophy_count, u32(total > kMostShown ? kMostShown : total));
  if (debug) {
    rt::write32(cpu, view + td::state::trophy_count, 1);
    call_from<self, at::_tyDisplay_8031C1D0>(cpu);
  }
  const i32 mode = i32(rt::read32(cpu, layout + td::layout::mode));
  if (mode >= 0 && mode <= 3) size_grid(cpu, view);
  if (mode == 0 || mode == 1) {
    // The ring modes get a spare column and row: 5 trophies give 3 by 2 from size_grid() and 4 by
    // 3 here.
    rt::write8(cpu, view + td::state::grid_columns, u8(rt::read8(cpu, view + td::state::grid_columns) + 1));
    rt::write8(cpu, view + td::state::grid_rows, u8(rt::read8(cpu, view + td::state::grid_rows) + 1));
  }

  const u32 name = call_from<self, at::lbLang_IsSavedLanguageJP>(cpu) != 0 ? at::tyDisplay_DataFileJP : at::tyDisplay_DataFile;
  // The loader takes a variable argument list, ended by the 0. The PowerPC convention has a flag
  // tell such a callee whether float arguments are passed, and here there are none.
  clear_float_args_flag(cpu);
  rt::write32(cpu, files + td::scene::archive,
              call_from<self, at::lbArchive_80016DBC>(cpu, {name, r.gpr[1] + kLoaderResult, at::tyDisplay_LoaderSymbol, 0}));
  for (u32 i = 0; i < td::display_group_count; ++i) {
    const u32 file = call_from<self, at::_tyDisplay_8031BBF4>(cpu, {i});
    clear_float_args_flag(cpu);
    rt::write32(cpu, files + td::scene::group_archives + 4 * i, call_from<self, at::lbArchive_LoadSymbols>(cpu, {file, 0}));
  }
  rt::write16(cpu, files + td::scene::halfword_104, 0);
  make_camera(cpu, view, files);
  call_from<self, at::_tyDisplay_8031B328>(cpu);
  call_from<self, at::_tyDisplay_8031B1FC>(cpu);

  if (debug) {
    call_from<self, at::memzero, 3>(cpu, {layout, td::layout::size});
    // No arrangement runs in the debug display, so the bounds get their starting values here,
    // after the clear that would wipe them.
    store_f32(cpu, layout + td::layout::min_z, f32_at(cpu, at::tyDisplay_804DDF90));
    store_f32(cpu, layout + td::layout::min_x, f32_at(cpu, at::tyDisplay_804DDF90));
    store_f32(cpu, layout + td::layout::max_z, f32_at(cpu, at::tyDisplay_804DDF94));
    store_f32(cpu, layout + td::layout::max_x, f32_at(cpu, at::tyDisplay_804DDF94));
    rt::write32(cpu, view + td::state::last_model_gobj,
                call_from<self, at::_tyDisplay_8031BC54>(cpu, {rt::read32(cpu, view + td::state::debug_trophy)}));
  } else if (mode == 0 || mode == 1) {
    call_from<self, at::_tyDisplay_80318CB4>(cpu, {u32(mode)});
  } else if (mode == 2) {
    call_from<self, at::_tyDisplay_80319540>(cpu, {call_from<self, at::TUL_Randi, 0>(cpu, {2})});
  } else if (mode == 3) {
    call_from<self, at::_tyDisplay_80319994>(cpu, {call_from<self, at::TUL_Randi, 1>(cpu, {2})});
  }
  call_from<self, at::_tyDisplay_80319EF0>(cpu);
}

}  // namespace

void tyDisplay_Scene_OnEnter(Cpu& cpu) {
  // Six registers from r26 on, saved at offset 32, fill the 56-byte frame to its end and leave
  // offset 24 free for the loader's result. enter_scene() overwrites r28 to r31, which this save
  // gives back to the caller.
  const SavedFrame frame = enter_saved_frame(cpu, 56, 26, 32);
  enter_scene(cpu);
  leave_saved_frame(cpu, frame);
}

void tyDisplay_Scene_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::tyDisplay_Scene_OnFrame;
  // A first register of 32 lies past r31, so no general register is saved.
  const SavedFrame frame = enter_saved_frame(cpu, 8, 32, 0);
  if (rt::read8(cpu, at::Toy_804A2850) != 0) {
    call_from<self, at::_tyDisplay_8031B850>(cpu);
    call_from<self, at::gm_801A4B60>(cpu);
  }
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
