// The records grid's entry and screen: the menu state, the archive's
// models, the display orders sorted, the screen model with its record and
// joints, and, when no intro plays, the cursor, the scroll arrows and the
// grid at once.
#include <iterator>

#include "game/records/main_menu_state.h"
#include "game/shared/call_blocks.h"
#include "game/shared/fpr_value.h"
#include "game/shared/run_phase_stamp.h"
#include "game/tu/vantor__mn__mndiagram/grid_steps.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace {

namespace rg = records_grid;
namespace ms = main_menu_state;

constexpr u8 kRecordsMenu = 30;
constexpr u32 kMenuState16 = ms::kRecord + 0x10;
constexpr u32 kRulesMode = 13;  // GameRules byte
constexpr u32 kHiddenFlag = 16;
constexpr u32 kAllocFailedLine = 2318;
constexpr u32 kAllDescendants = 0xFFFFFFFF;
constexpr u32 kIntroJoint = 1;
// Indices into the joint list of the screen's record, as is the intro joint.
constexpr u32 kRowArrowUp = 3, kRowArrowDown = 4, kColumnArrowLeft = 5, kColumnArrowRight = 6;
constexpr u32 kColumnsShown = 7, kRowsShown = 10;

// The archive's symbols in argument order: where each goes, its name.
struct Section {
  // Both are guest addresses: `out` is the word that receives the symbol's pointer, `name` is the
  // symbol's string.
  u32 out, name;
};
// Order matters: the parked list below refers to entries by their position. Most models take four
// words, the joint tree and three animation words, while the two cursor models take one.
constexpr Section kSections[] = {
    {at::MenMainConB1_Top + 0, 0x803EE7C8},     {at::MenMainConB1_Top + 4, 0x803EE7E0},
    {at::MenMainConB1_Top + 8, 0x803EE7FC},     {at::MenMainConB1_Top + 12, 0x803EE81C},
    {at::MenMainCursorB1_Top + 0, 0x803EE840},  {at::MenMainFaceB_Top + 0, 0x803EE85C},
    {at::MenMainFaceB_Top + 4, 0x803EE874},     {at::MenMainFaceB_Top + 8, 0x803EE890},
    {at::MenMainFaceB_Top + 12, 0x803EE8B0},    {at::MenMainNmB_Top + 0, 0x803EE8D4},
    {at::MenMainNmB_Top + 4, 0x803EE8EC},       {at::MenMainNmB_Top + 8, 0x803EE908},
    {at::MenMainNmB_Top + 12, 0x803EE928},      {at::MenMainSubB1_Top + 0, 0x803EE948},
    {at::MenMainSubB1_Top + 4, 0x803EE960},     {at::MenMainSubB1_Top + 8, 0x803EE97C},
    {at::MenMainSubB1_Top + 12, 0x803EE99C},    {at::MenMainConB2_Top + 0, 0x803EE9C0},
    {at::MenMainConB2_Top + 4, 0x803EE9D8},     {at::MenMainConB2_Top + 8, 0x803EE9F4},
    {at::MenMainConB2_Top + 12, 0x803EEA14},    {at::MenMainConB3_Top + 0, 0x803EEA38},
    {at::MenMainConB3_Top + 4, 0x803EEA50},     {at::MenMainConB3_Top + 8, 0x803EEA6C},
    {at::MenMainConB3_Top + 12, 0x803EEA8C},    {at::MenMainCursorB3_Top + 0, 0x803EEAB0},
};
// The 26 sections make 52 words. Seven go in registers and 45 in the frame, followed by the
// closing 0.
constexpr u32 kSectionWords = 2 * std::size(kSections);
constexpr u32 kRegisterWords = 7;
// The intro flag's slot, and the four list words the code parks on the way
// (name 17, out 18, name 18, name 19).
constexpr u32 kIntroSlot = 200;
// Each pair is a frame slot and a word index. Word 33 is odd and 33 / 2 is 16, so it is the name
// of the seventeenth section.
constexpr u32 kParked[][2] = {{204, 33}, {208, 34}, {212, 35}, {216, 37}};

// Flattens the table: even words are outputs and odd words are names, so words 0 and 1 both come
// from the first section.
u32 section_word(u32 w) { return w % 2 == 0 ? kSections[w / 2].out : kSections[w / 2].name; }

// The list after the archive: seven words in r4-r10, the rest with the
// closing 0 in the frame's argument area from + 8.
void load_sections(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_Init;
  // This relies on the frame of mnDiagram_Init, both for the argument area and for the parked
  // slots, so it can run only after that frame is entered.
  const u32 sp = cpu.regs.gpr[1];
  // The slots are filled before the loop reads them back. The word read is the same one
  // section_word gives, so parking does not change the list.
  for (const auto& [slot, w] : kParked) rt::write32(cpu, sp + slot, section_word(w));
  for (u32 w = kRegisterWords; w < kSectionWords; ++w) {
    u32 word = section_word(w);
    for (const auto& [slot, parked] : kParked)
      if (parked == w) word = rt::read32(cpu, sp + slot);
    rt::write32(cpu, sp + 8 + 4 * (w - kRegisterWords), word);
  }
  // The 0 lands at sp + 188, below the intro flag at sp + 200. One more section would still fit,
  // with the 0 at sp + 196; a second would overwrite the flag before CreateScreen receives it.
  rt::write32(cpu, sp + 8 + 4 * (kSectionWords - kRegisterWords), 0);
  clear_float_args_flag(cpu);
  call_from<self, at::lbArchive_LoadSections>(
      cpu, {rt::read32(cpu, at::mn_804D6BB8), section_word(0), section_word(1), section_word(2), section_word(3),
            section_word(4), section_word(5), section_word(6)});
}

// The K-th model object of CreateScreen: a GObj drawing the joint tree of
// word 0 of `model` on render link `link`.
template <u32 K>
u32 model_object(Cpu& cpu, u32 model, u32 link, u32& joint) {
  constexpr u32 self = at::mnDiagram_CreateScreen;
  const u32 g = call_from<self, at::GObj_Create, K>(cpu, {6, 7, 128});
  // Only the first object is published as the screen; the cursor object made with K = 1 is not.
  if constexpr (K == 0) rt::write32(cpu, at::mnDiagram_ScreenGObj, g);
  joint = call_from<self, at::TUL_JObjLoadJoint, K>(cpu, {rt::read32(cpu, model)});
  call_from<self, at::TUL_GObjObject_80390A70, K>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<self, at::GObj_SetupGXLink, K>(cpu, {g, at::TUL_GObj_JObjCallback, link, 128});
  return g;
}

template <u32 K>
void setup_proc(Cpu& cpu, u32 g, u32 proc) {
  // The process that SetupProc returns is stamped straight away, as mnDiagram_Init does for its
  // input process.
  const u32 p = call_from<at::mnDiagram_CreateScreen, at::TUL_GObj_SetupProc, K>(cpu, {g, proc, 0});
  stamp_run_phase(cpu, p);
}

// A halfword cleared as the code does it: high byte, then low byte.
void clear_view(Cpu& cpu, u32 addr) {
  // The result is 0 whatever the fresh allocation held: 0xABCD becomes 0x00CD and then 0x0000. The
  // low byte is the first row shown and the high byte the first column.
  rt::write16(cpu, addr, u16(rt::read16(cpu, addr) & 0x00FF));
  rt::write16(cpu, addr, u16(rt::read16(cpu, addr) & 0xFF00));
}

template <u32 K>
void show_or_hide(Cpu& cpu, u32 joint, bool shown) {
  constexpr u32 self = at::mnDiagram_CreateScreen;
  if (shown)
    call_from<self, at::TUL_JObjClearFlagsAll, K>(cpu, {joint, kHiddenFlag});
  else
    call_from<self, at::TUL_JObjSetFlagsAll, K>(cpu, {joint, kHiddenFlag});
}

// Fills the record and the joints, and with no intro builds the rest; the
// grid GObj in r31, the screen root in r30, the record in r29, the intro
// flag in r28.
void build_screen(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_CreateScreen;
  rt::Regs& r = cpu.regs;
  // CreateScreen leaves these values in r28 to r31 across its blocks, so this may run only once
  // the record is allocated and r29 holds it.
  const u32 g = r.gpr[31], root = r.gpr[30], data = r.gpr[29];
  const u8 intro = u8(r.gpr[28]);
  // Page and cursor are copied from the menu state, which mnDiagram_Init sets before it calls
  // CreateScreen.
  rt::write8(cpu, data + rg::menu_id, rt::read8(cpu, ms::kPage));
  rt::write16(cpu, data + rg::menu_selection, rt::read16(cpu, ms::kCursor));
  rt::write8(cpu, data + rg::intro_active, intro);
  clear_view(cpu, data + rg::fighter_view);
  clear_view(cpu, data + rg::name_view);
  rt::write32(cpu, data + rg::popup_gobj, 0);
  rt::write32(cpu, data + rg::row_text, 0);
  rt::write32(cpu, data + rg::column_text, 0);
  // With no names stored, the mode byte in the game rules is reset to 0 before it is copied, so
  // the saved rules and the record both say fighters. Otherwise the saved choice is kept.
  if (call_from<self, at::GetNameCount, 0>(cpu) != 0) {
    rt::write8(cpu, data + rg::mode, rt::read8(cpu, call_from<self, at::gmMainLib_GetGameRules, 0>(cpu) + kRulesMode));
  } else {
    rt::write8(cpu, call_from<self, at::gmMainLib_GetGameRules, 1>(cpu) + kRulesMode, 0);
    rt::write8(cpu, data + rg::mode, rt::read8(cpu, call_from<self, at::gmMainLib_GetGameRules, 2>(cpu) + kRulesMode));
  }
  // The plain free is the destructor here, so destroying the object releases the record through it
  // with no cleanup function of its own.
  call_from<self, at::GObj_InitUserData>(cpu, {g, 0, at::TUL_Free, data});
  // The joint list must be complete before the intro joint and the arrows are looked up below.
  for (u32 i = 0; i < rg::kJoints; ++i) {
    clear_float_args_flag(cpu);
    call_from<self, at::lb_80011E24>(cpu, {root, data + rg::joint(i), i, kAllDescendants});
  }
  setup_proc<0>(cpu, g, at::mnDiagram_OnFrame);
  // With an intro playing, the record, the joints and the frame process are ready, but no cursor,
  // arrow state or grid is set up here.
  if (intro != 0) return;
  const u32 intro_joint = grid_joint(cpu, data, kIntroJoint);
  // The intro joint is put straight at the frame in the second float of IntroAnim and animated
  // once, so it takes that pose without playing up to it.
  set_fpr(r, 1, f32_at(cpu, at::mnDiagram_IntroAnim + 4));
  call_from<self, at::TUL_JObjReqAnimAll, 1>(cpu, {intro_joint});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {grid_joint(cpu, data, kIntroJoint)});
  u32 cursor_joint = 0;
  const u32 cursor = model_object<1>(cpu, at::MenMainCursorB1_Top, 4, cursor_joint);
  setup_proc<1>(cpu, cursor, at::mnDiagram_CursorProc);
  const u32 record = grid_data(cpu, g);
  const bool names = rt::read8(cpu, record + rg::mode) != 0;
  const i32 n = i32(names ? call_from<self, at::GetNameCount, 1>(cpu)
                          : call_from<self, at::mnDiagram_CountUnlockedFighters>(cpu));
  // With 7 entries no arrow shows, with 8 the column arrows do, and from 11 on the row arrows do
  // as well. Rows and columns list the same entries, so one count decides both.
  show_or_hide<0>(cpu, grid_joint(cpu, record, kColumnArrowLeft), n > i32(kColumnsShown));
  show_or_hide<1>(cpu, grid_joint(cpu, record, kColumnArrowRight), n > i32(kColumnsShown));
  show_or_hide<2>(cpu, grid_joint(cpu, record, kRowArrowDown), n > i32(kRowsShown));
  show_or_hide<3>(cpu, grid_joint(cpu, record, kRowArrowUp), n > i32(kRowsShown));
  // The halfword packs both starts: 0x0203 would mean first row 3 and first column 2.
  const u16 view = rt::read16(cpu, record + (names ? rg::name_view : rg::fighter_view));
  const u32 rs = view & 0xFF, cs = view >> 8;
  call_from<self, at::mnDiagram_ClearGrid>(cpu, {g});
  // The mode is passed as 1 only when it equals 1, while the headers below treat any nonzero value
  // as names. The two agree as long as the byte is 0 or 1.
  call_from<self, at::mnDiagram_DrawGridValues>(cpu, {g, rs, cs, rt::read8(cpu, record + rg::mode) == 1 ? 1u : 0u});
  if (rt::read8(cpu, record + rg::mode) != 0)
    call_from<self, at::mnDiagram_DrawNameHeaders>(cpu, {g, rs, cs});
  else
    call_from<self, at::mnDiagram_DrawFighterHeaders>(cpu, {g, rs, cs});
}

}  // namespace

void mnDiagram_CreateScreen(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_CreateScreen;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  // The function runs as blocks: pc names the next one, and a call hands back the address where
  // its follow-up block starts. Values needed across blocks are kept in guest registers, not in
  // C++ locals.
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      frame = enter_saved_frame(cpu, 72, 25, 44);
      r.gpr[28] = u8(r.gpr[3]);
      u32 root = 0;
      r.gpr[31] = model_object<0>(cpu, at::MenMainConB1_Top, 6, root);
      r.gpr[30] = root;
      const u32 model = at::MenMainConB1_Top;
      call_from<self, at::TUL_JObjAddAnimAll>(
          cpu, {root, rt::read32(cpu, model + 4), rt::read32(cpu, model + 8), rt::read32(cpu, model + 12)});
      set_fpr(r, 1, f32_at(cpu, at::mnDiagram_ScreenAnimFrame));
      call_from<self, at::TUL_JObjReqAnimAll, 0>(cpu, {root});
      pc = call_blocks::call_then<self, at::TUL_MemAlloc>(cpu, {rg::kSize});
    } else if (pc == call_blocks::after<self, at::TUL_MemAlloc>(cpu)) {
      r.gpr[29] = r.gpr[3];
      // A successful allocation jumps past the report and the assert to the block after them. The
      // failure path leads to the same block if the assert returns.
      if (r.gpr[29] != 0) {
        pc = call_blocks::after<self, at::__assert>(cpu);
        continue;
      }
      clear_float_args_flag(cpu);
      pc = call_blocks::call_then<self, at::OSReport>(cpu, {at::mnDiagram_AllocFailedText});
    } else if (pc == call_blocks::after<self, at::OSReport>(cpu)) {
      pc = call_blocks::call_then<self, at::__assert>(
          cpu, {at::mnDiagram_AssertFile, kAllocFailedLine, at::mnDiagram_AssertCondition});
    } else if (pc == call_blocks::after<self, at::__assert>(cpu)) {
      build_screen(cpu);
      leave_saved_frame(cpu, frame);
      return;
    } else {
      no_block("mnDiagram_CreateScreen", pc);
    }
  }
}

void mnDiagram_Init(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_Init;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      frame = enter_saved_frame(cpu, 296, 14, 224);
      const u8 load = u8(r.gpr[3]);
      // The intro flag is held as one byte in the frame, where it outlasts the loading and both
      // sorts until CreateScreen needs it.
      rt::write8(cpu, r.gpr[1] + kIntroSlot, u8(r.gpr[4]));
      // The old page has to be saved before the records page replaces it on the next line.
      rt::write8(cpu, ms::kPrevPage, rt::read8(cpu, ms::kPage));
      rt::write8(cpu, ms::kPage, kRecordsMenu);
      rt::write8(cpu, kMenuState16, 0);
      rt::write16(cpu, ms::kCursor, 0);
      // Without loading, the model words keep what they already hold, so an earlier load must have
      // filled them. Both cases go on to the same block.
      if (load != 0) load_sections(cpu);
      pc = call_blocks::after<self, at::lbArchive_LoadSections>(cpu);
    } else if (pc == call_blocks::after<self, at::lbArchive_LoadSections>(cpu)) {
      // Both orders are sorted whatever the mode, and before the screen is created, since
      // CreateScreen may draw the grid at once.
      pc = call_blocks::call_then<self, at::mnDiagram_SortFightersByKOs>(cpu, {});
    } else if (pc == call_blocks::after<self, at::mnDiagram_SortFightersByKOs>(cpu)) {
      pc = call_blocks::call_then<self, at::mnDiagram_SortNamesByKOs>(cpu, {});
    } else if (pc == call_blocks::after<self, at::mnDiagram_SortNamesByKOs>(cpu)) {
      pc = call_blocks::call_then<self, at::mnDiagram_CreateScreen>(cpu, {rt::read8(cpu, r.gpr[1] + kIntroSlot)});
    } else if (pc == call_blocks::after<self, at::mnDiagram_CreateScreen>(cpu)) {
      // Input runs on a GObj of its own, with no model, created after the screen.
      const u32 g = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
      const u32 p = call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::mnDiagram_InputProc, 0});
      stamp_run_phase(cpu, p);
      leave_saved_frame(cpu, frame);
      return;
    } else {
      no_block("mnDiagram_Init", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
