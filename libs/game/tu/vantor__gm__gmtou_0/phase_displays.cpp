// The list phase's indicators: the entrance played once, the column
// indicator, the sliding panel, the new-name or saved-name choice, the
// saved-name grid cursor and the start confirmation.
#include <bit>

#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

// Drives the list phase's joints from the setup state, one updater per element, each taking its
// object in r3. The updaters are attached in screen_build.cpp when the elements are made. Except
// for the entrance, which tests the state itself, each gets joint and state from
// show_after_generation and stops if the element is not visible. It then plays a frame chosen by
// the state, and some hide the joint in states they do not serve.
constexpr u32 kEntranceFrames = 10;
constexpr f64 kUnchanged = 666.0;
constexpr u32 kNewName = 13, kSavedName = 14, kNameGrid = 15, kStart = 17, kGoBack = 18;

// The scene's frame function steps the cycle byte through 0 to 10, so offset 20 sweeps frames 20
// to 30.
f64 cycle_frame(Cpu& cpu, u32 offset) { return f64(setup_byte(cpu, setup_scene::cycle) + offset); }

}  // namespace

void fn_80191CA4(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80191CA4);
  const u32 joint = element_joint(cpu, gobj);
  const u32 td = tou_data(cpu);
  if (i32(state_of(cpu, td)) <= i32(kGenerationState)) {
    hide(cpu, joint);
    return;
  }
  // The count rises before it is played: from 0 the frames shown are 1 to 10, then 10 stays.
  // fn_801935B8 zeroes the word but fn_80193230 does not, so models rebuilt after another menu do
  // not replay a finished entrance.
  const i32 w = i32(rt::read32(cpu, at::lbl_804D6658));
  if (w <= i32(kEntranceFrames) - 1) rt::write32(cpu, at::lbl_804D6658, u32(w + 1));
  show(cpu, joint);
  play(cpu, joint, f64(i32(rt::read32(cpu, at::lbl_804D6658))));
}

void fn_80191B5C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80191B5C);
  const Shown e = show_after_generation(cpu, gobj);
  if (!e.visible) return;
  f64 at_frame = 0.0;
  switch (e.state) {
    case 10: at_frame = cycle_frame(cpu, 0); break;
    case 11: at_frame = 5.0; break;
    case 12: at_frame = cycle_frame(cpu, 20); break;
    case 13: case 14: case 15: at_frame = 25.0; break;
    case 16: at_frame = cycle_frame(cpu, 40); break;
    default: return;  // the start confirmation keeps the last frame
  }
  play(cpu, e.joint, at_frame);
}

void fn_801918F0(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_801918F0);
  const Shown e = show_after_generation(cpu, gobj);
  if (!e.visible) return;
  const u32 counter = at::lbl_804799B8 + setup_scene::list_panel;
  // State 11 runs the counter from 0 to 5 and holds it; states 13 and 14 run it from 10 to 15. A
  // value left by the other range restarts the run: 15 met in state 11 goes back to 0.
  if (e.state == 11) {
    if (rt::read8(cpu, counter) >= 6) rt::write8(cpu, counter, 0);
    play(cpu, e.joint, f64(rt::read8(cpu, counter)), 0);
    if (rt::read8(cpu, counter) <= 4) rt::write8(cpu, counter, u8(rt::read8(cpu, counter) + 1));
  } else if (e.state == i32(kNewName) || e.state == i32(kSavedName)) {
    if (rt::read8(cpu, counter) <= 9) rt::write8(cpu, counter, 10);
    play(cpu, e.joint, f64(rt::read8(cpu, counter)), 1);
    if (rt::read8(cpu, counter) <= 14) rt::write8(cpu, counter, u8(rt::read8(cpu, counter) + 1));
  } else if (e.state == i32(kNameGrid)) {
    // The counter is left alone here, so coming back from the name grid with 15 shows the open
    // panel at once instead of sliding it again.
    play(cpu, e.joint, 16.0, 2);
  } else {
    play(cpu, e.joint, 0.0, 3);
  }
}

void fn_8019249C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_8019249C);
  const Shown e = show_after_generation(cpu, gobj);
  if (!e.visible) return;
  if (e.state != i32(kNewName) && e.state != i32(kSavedName)) {
    hide(cpu, e.joint, 1);
    return;
  }
  const u32 new_name = nth_child(cpu, e.joint, 10), saved_name = nth_child(cpu, e.joint, 6);
  if (e.state == i32(kNewName)) {
    play(cpu, saved_name, 0.0, 0);
    play(cpu, new_name, cycle_frame(cpu, 10), 1);
  } else {
    play(cpu, saved_name, cycle_frame(cpu, 10), 2);
    play(cpu, new_name, 0.0, 3);
  }
}

void fn_8019237C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_8019237C);
  const Shown e = show_after_generation(cpu, gobj);
  if (!e.visible) return;
  if (e.state != i32(kNameGrid)) {
    hide(cpu, e.joint, 1);
    return;
  }
  play(cpu, e.joint, cycle_frame(cpu, 0));
  const u32 p = setup_byte(cpu, setup_scene::grid_cursor);
  // The low two bits are the column and the six above them the row: 6 gives column 2 and row 1, so
  // x is about 12.58 and y about 0.4.
  const f64 column = f64(p & 3), row = f64((p >> 2) & 0x3F);
  // One unit in the last place below 7.19.
  const f64 x = ppc::fmadds(std::bit_cast<f32>(0x40E6147Au), column, -1.8f);
  const f64 y = ppc::fnmsubs(2.3f, row, 2.7f);
  call_with(cpu, at::fn_8018FDC4, kSole, {e.joint}, {x, y, kUnchanged});
}

void fn_80192690(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::fn_80192690);
  const Shown e = show_after_generation(cpu, gobj);
  if (!e.visible) return;
  if (e.state != i32(kStart) && e.state != i32(kGoBack)) {
    hide(cpu, e.joint, 1);
    return;
  }
  call_with(cpu, at::fn_8018FDC4, kSole, {e.joint}, {kUnchanged, kUnchanged, 0.3f});
  // State 17 plays frame 0 and state 18 frame 1.
  play(cpu, e.joint, f64(e.state - i32(kStart)));
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0
