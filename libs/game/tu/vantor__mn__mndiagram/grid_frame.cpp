// The records grid's frame: the end of its intro (cursor, values, headers,
// arrows), the arrows every frame, the exit animation when the main menu
// moves on and the grid's removal when another records screen takes over.
#include "game/records/main_menu_state.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/run_phase_stamp.h"
#include "game/tu/vantor__mn__mndiagram/grid_steps.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace {

using namespace main_menu_state;

constexpr u32 kGridMenu = 30;
constexpr u32 kScreenSwitch = kRecord + 0x10;
constexpr u32 kHiddenFlag = 16;
// Joint 1 carries the intro and exit animations; joint 2 is kept hidden until the intro ends and
// is hidden again on the way out.
constexpr u32 kAnimJoint = 1, kGridJoint = 2;
constexpr u32 kRowsForward = 3, kRowsBack = 4, kColumnsBack = 5, kColumnsForward = 6;
// A byte offset into an animation entry, where the last frame is held as a float; it is not a
// frame number.
constexpr u32 kEndFrame = 4;

template <u32 Self, u32 K>
void hide(Cpu& cpu, u32 joint) {
  call_from<Self, at::TUL_JObjSetFlagsAll, K>(cpu, {joint, kHiddenFlag});
}
template <u32 Self, u32 K>
void show(Cpu& cpu, u32 joint) {
  call_from<Self, at::TUL_JObjClearFlagsAll, K>(cpu, {joint, kHiddenFlag});
}

// The intro is over: the cursor, the grid of the current mode and the
// arrows by the mode's entry count. r30 the grid GObj, r31 its record.
void build_grid(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_OnFrame;
  rt::Regs& r = cpu.regs;
  const u32 g = r.gpr[30];
  show<self, 0>(cpu, grid_joint(cpu, r.gpr[31], kGridJoint));
  // Clearing the flag makes this a one-time step: from the next frame on, mnDiagram_OnFrame goes
  // straight to the arrows.
  rt::write8(cpu, r.gpr[31] + records_grid::intro_active, 0);
  call_from<self, at::mnDiagram_CreateCursor>(cpu);
  // Both view bytes are taken in one read before the grid is cleared. For 0x0203 the first column
  // is 2 and the first row is 3; the drawing calls take the row first.
  const u32 view = rt::read16(cpu, view_field(cpu, r.gpr[31]));
  r.gpr[31] = rt::read32(cpu, g + tul_gobj::user_data);
  call_from<self, at::mnDiagram_ClearGrid, 2>(cpu, {g});
  // Only mode 1 asks for name values here, while the header and count choices below take any
  // nonzero mode as names.
  const u32 names = rt::read8(cpu, r.gpr[31] + records_grid::mode) == 1 ? 1 : 0;
  call_from<self, at::mnDiagram_DrawGridValues>(cpu, {g, view & 0xFF, view >> 8, names});
  if (rt::read8(cpu, r.gpr[31] + records_grid::mode) != 0)
    call_from<self, at::mnDiagram_DrawNameHeaders>(cpu, {g, view & 0xFF, view >> 8});
  else
    call_from<self, at::mnDiagram_DrawFighterHeaders>(cpu, {g, view & 0xFF, view >> 8});
  const u32 count = rt::read8(cpu, r.gpr[31] + records_grid::mode) != 0 ? call_from<self, at::GetNameCount>(cpu)
                                                                  : call_from<self, at::mnDiagram_CountUnlockedFighters>(cpu);
  r.gpr[31] = rt::read32(cpu, g + tul_gobj::user_data);
  const u32 data = r.gpr[31];
  // Seven columns and ten rows fit on screen, so the arrows appear from 8 and 11 entries on. This
  // state is short-lived: mnDiagram_UpdateScrollArrows runs later in the same frame and sets each
  // arrow again by scroll position.
  if (i32(count) > 7) {
    show<self, 1>(cpu, grid_joint(cpu, data, kColumnsBack));
    show<self, 2>(cpu, grid_joint(cpu, data, kColumnsForward));
  } else {
    hide<self, 2>(cpu, grid_joint(cpu, data, kColumnsBack));
    hide<self, 3>(cpu, grid_joint(cpu, data, kColumnsForward));
  }
  if (i32(count) > 10) {
    show<self, 3>(cpu, grid_joint(cpu, data, kRowsBack));
    show<self, 4>(cpu, grid_joint(cpu, data, kRowsForward));
  } else {
    hide<self, 4>(cpu, grid_joint(cpu, data, kRowsBack));
    hide<self, 5>(cpu, grid_joint(cpu, data, kRowsForward));
  }
}

}  // namespace

// Installed by mnDiagram_OnFrame in its own place. On each run it updates the arrows, then
// advances the exit animation, and it frees the grid GObj once the end frame is reached.
void mnDiagram_ExitAnimProc(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_ExitAnimProc;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const auto leave = [&] {
    restore_gpr(cpu, 31, 20);
    restore_gpr(cpu, 30, 16);
    leave_frame(cpu, 24);
    leave_block_port(cpu, entry_lr);
  };
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      enter_frame(cpu, 24);
      save_gpr(cpu, 31, 20);
      save_gpr(cpu, 30, 16);
      r.gpr[30] = r.gpr[3];
      r.gpr[31] = rt::read32(cpu, r.gpr[30] + tul_gobj::user_data);
      pc = call_blocks::call_then<self, at::mnDiagram_UpdateScrollArrows>(cpu, {r.gpr[30]});
    } else if (pc == call_blocks::after<self, at::mnDiagram_UpdateScrollArrows>(cpu)) {
      pc = call_blocks::call_then<self, at::mn_8022ED6C>(
          cpu, {grid_joint(cpu, r.gpr[31], kAnimJoint), at::mnDiagram_PopupExitAnim});
    } else if (pc == call_blocks::after<self, at::mn_8022ED6C>(cpu)) {
      // mn_8022ED6C leaves the current frame in f1, so it has to be compared before another call
      // can overwrite the register.
      if (!fcmp_greater_or_equal(r, r.fpr[1].ps0, f32_at(cpu, at::mnDiagram_PopupExitAnim + kEndFrame))) {
        leave();
        return;
      }
      pc = call_blocks::call_then<self, at::TUL_GObjFree>(cpu, {r.gpr[30]});
    } else if (pc == call_blocks::after<self, at::TUL_GObjFree>(cpu)) {
      leave();
      return;
    } else {
      no_block("mnDiagram_ExitAnimProc", pc);
    }
  }
}

// r30 the grid GObj, r31 its record.
void mnDiagram_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram_OnFrame;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{r.lr, 48, 27, 28};
  // Two paths end in this call, the plain frame and the intro frame, and both go on in the same
  // closing block.
  const auto arrows = [&] { return call_blocks::call_then<self, at::mnDiagram_UpdateScrollArrows>(cpu, {r.gpr[30]}); };
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      frame = enter_saved_frame(cpu, 48, 27, 28);
      r.gpr[30] = r.gpr[3];
      r.gpr[31] = rt::read32(cpu, r.gpr[30] + tul_gobj::user_data);
      const u32 menu = rt::read8(cpu, kPage);
      // A switch to another records screen removes the grid at once, with no exit animation. The
      // grid is cleared first because mnDiagram_ClearGrid still needs the GObj that is then freed.
      if (menu == kGridMenu && rt::read8(cpu, kScreenSwitch) != 0) {
        call_from<self, at::mnDiagram_ClearGrid, 0>(cpu, {r.gpr[30]});
        call_from<self, at::TUL_GObjFree>(cpu, {r.gpr[30]});
        leave_saved_frame(cpu, frame);
        return;
      }
      if (menu != kGridMenu) {
        // The running proc, this function, is removed and the exit proc put in its place, so the
        // GObj lives on until its animation ends. The values are hidden and cleared now, leaving
        // the rest of the model to animate.
        call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
        stamp_run_phase(cpu,
                        call_from<self, at::TUL_GObj_SetupProc>(cpu, {r.gpr[30], at::mnDiagram_ExitAnimProc, 0}));
        hide<self, 0>(cpu, grid_joint(cpu, r.gpr[31], kGridJoint));
        call_from<self, at::mnDiagram_ClearGrid, 1>(cpu, {r.gpr[30]});
        leave_saved_frame(cpu, frame);
        return;
      }
      if (rt::read8(cpu, r.gpr[31] + records_grid::intro_active) != 1) {
        pc = arrows();
        continue;
      }
      pc = call_blocks::call_then<self, at::mn_8022ED6C>(
          cpu, {grid_joint(cpu, r.gpr[31], kAnimJoint), at::mnDiagram_IntroAnim});
    } else if (pc == call_blocks::after<self, at::mn_8022ED6C>(cpu)) {
      // The frame is copied out of f1 before further calls are made. Until the end frame is
      // reached, the grid joint is hidden again on each intro frame; build_grid is what shows it.
      const f64 reached = r.fpr[1].ps0;
      const u32 grid_part = grid_joint(cpu, r.gpr[31], kGridJoint);
      if (fcmp_greater_or_equal(r, reached, f32_at(cpu, at::mnDiagram_IntroAnim + kEndFrame)))
        build_grid(cpu);
      else
        hide<self, 1>(cpu, grid_part);
      pc = arrows();
    } else if (pc == call_blocks::after<self, at::mnDiagram_UpdateScrollArrows>(cpu)) {
      leave_saved_frame(cpu, frame);
      return;
    } else {
      no_block("mnDiagram_OnFrame", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
