// The arena's large screen: its process, its eighteen modes and their
// timers, the random choice of the next mode, the three picture sources and
// their draw callbacks, and the display update that shows the mode's parts
// and points the screen texture at its picture.
#include "game/shared/frame_slot_of_call.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grardvale/ardvale_steps.h"

namespace korv::game::tu::u_vantor_gr_grardvale {

namespace {

// Runs a state machine whose state lives in the user data of the screen's object, with arguments
// and results passed through emulated registers. The process counts a mode's timer down, a
// weighted draw picks the following mode, and the mode setter writes the wanted parts mask and
// timer. The sources' draw callbacks copy pixels and then set the drawn flag. The render callback
// changes the model only while that flag is set, so a mode that clears it waits for a source to
// draw. Setup must find the texture before the first display update, because the search matches an
// image pointer that the update replaces.
constexpr u32 kDrawPass = 1;
constexpr u32 kSinglePlayerAssertLine = 1334;
// Lies above kLastSlot on purpose: the first close-up search steps from 99 to 100, wraps at once
// and so begins at slot 0.
constexpr u32 kNoSlot = 99;
constexpr u32 kLastSlot = 5;

// Parts of the screen model: mask bit and joint, in the order the update
// visits them.
struct ScreenPart {
  u16 bit;
  u32 joint;
};
// The index into this table is the template argument of show_part, which also selects the call
// site, so the order of the entries matters as well as their pairs.
constexpr ScreenPart kParts[] = {{0x01, 6}, {0x02, 3}, {0x08, 7}, {0x10, 9},
                                 {0x04, 4}, {0x20, 8}, {0x80, 5}, {0x40, 2}};

// Modes 7 and 8 have capture sources of their own, and modes 2 to 6, 15 and 16 show model parts
// and leave the texture as it is.
bool shows_text_canvas(u32 mode) { return mode <= 1 || (mode >= 9 && mode <= 14) || mode == 17; }

// The mode's timer: old := +0xE0, +0xE0 := old - 1; true when old was negative.
bool count_down(Cpu& cpu, u32 gp) {
  const i32 old = i32(rt::read32(cpu, gp + screen::timer));
  rt::write32(cpu, gp + screen::timer, u32(old - 1));
  return old < 0;
}

// Clearing the bit makes capture_once copy again on the source's next draw; without a request the
// old picture stays.
void request_capture(Cpu& cpu, u32 gp, u32 source_field) {
  const u32 record = user_data(cpu, rt::read32(cpu, gp + source_field));
  clear_byte_bits(cpu, record + source::captured, 0x80);
}

// The next occupied player slot after the one shown, cyclically; after the
// third wrap without one, slot 0 and an expired timer.
template <u32 F>
void choose_closeup_slot(Cpu& cpu, u32 gp) {
  // With start 2 the search tries 3, 4, 5, wraps to 0, tries 0 and 1, and stops at 2 without
  // asking whether that player is still there. With start 99 no slot can equal the start, so an
  // empty game ends only through the wrap count.
  const i32 start = s16_at(cpu, gp + screen::slot);
  rt::write16(cpu, gp + screen::slot, u16(start + 1));
  u32 wraps = 0;
  for (;;) {
    // The comparison with start comes before the wrap, so a slot 0 reached by wrapping is still
    // tested for a player even when start is 0.
    const i32 c = s16_at(cpu, gp + screen::slot);
    if (c == start) return;
    if (c > i32(kLastSlot)) {
      rt::write16(cpu, gp + screen::slot, 0);
      if (wraps > 1) {
        rt::write16(cpu, gp + screen::slot, 0);
        // An expired timer makes the process choose another mode on its next run. The caller must
        // therefore set the mode's timer before this search, not after it.
        rt::write32(cpu, gp + screen::timer, 0xFFFFFFFF);
        return;
      }
      ++wraps;
    }
    if (call_args<F, at::Player_GetEntity>(cpu, u32(s16_at(cpu, gp + screen::slot))) != 0) return;
    rt::write16(cpu, gp + screen::slot, u16(s16_at(cpu, gp + screen::slot) + 1));
  }
}

// With the drawn flag clear, the display update returns early and the old parts and picture stay
// until a source has drawn again.
void clear_drawn_flags(Cpu& cpu, u32 gp) {
  clear_byte_bits(cpu, gp + screen::flags, screen::kDrawn);
  clear_byte_bits(cpu, gp + screen::flags, screen::kFlag40);
}

// The field is zero after setup, so a missing box is a normal state and the write is skipped.
void set_camera_box_word(Cpu& cpu, u32 gp, u32 value) {
  if (const u32 box = rt::read32(cpu, gp + screen::camera_box); box != 0) rt::write32(cpu, box + 0x08, value);
}

// The screen record of map object 1 gets its picture flag (a source has
// drawn); asserts at `line` and the next line when the object or its record
// is missing.
template <u32 F>
void mark_screen_drawn(Cpu& cpu, u32 line) {
  const u32 g = call_args<F, at::Ground_GetMapGObj>(cpu, 1);
  if (g == 0) call_args<F, at::__assert, 0>(cpu, at::lbl_803E138C, line, at::lbl_803E1548);
  const u32 gp = user_data(cpu, g);
  if (gp == 0) call_args<F, at::__assert, 1>(cpu, at::lbl_803E138C, line + 1, at::lbl_804D4604);
  set_byte_bits(cpu, gp + screen::flags, screen::kDrawn);
}

// A capture's draw: copies its region once after each request.
template <u32 F>
void capture_once(Cpu& cpu, u32 x, u32 y, u32 assert_line) {
  // The object is taken from gpr[3], so a caller must not change that register before it gets
  // here.
  const u32 r = user_data(cpu, cpu.regs.gpr[3]);
  // The bit stays set until request_capture clears it, and while it is set neither the copy nor
  // the drawn flag is touched.
  if (byte_mask(cpu, r + source::captured, 0x80)) return;
  call_args<F, at::lb_800122C8>(cpu, r, x, y, 0);
  set_byte_bits(cpu, r + source::captured, 0x80);
  mark_screen_drawn<F>(cpu, assert_line);
}

// A capture: its object on list 18, its record an image of the size given.
template <u32 F>
void create_capture(Cpu& cpu, u32 draw, u32 record_size, u32 width, u32 height, u32 preload, bool captured) {
  const u32 g = call_args<F, at::GObj_Create>(cpu, 17, 18, 0);
  call_args<F, at::GObj_SetupGXLinkMax>(cpu, g, draw, 3);
  const u32 r = call_args<F, at::TUL_MemAlloc>(cpu, record_size);
  call_args<F, at::GObj_InitUserData>(cpu, g, 3, at::TUL_Free, r);
  call_args<F, at::memzero>(cpu, r, 24);
  call_args<F, at::lb_800121FC>(cpu, r, width, height, 4, preload);
  const u32 flag = r + source::captured;
  // Replaces only the top bit and keeps the lower seven. Starting with it set means that nothing
  // is copied until the first request; starting with it clear means that the first draw copies.
  rt::write8(cpu, flag, u8((rt::read8(cpu, flag) & 0x7F) | (captured ? 0x80 : 0)));
  cpu.regs.gpr[3] = g;
}

// The screen texture shows the picture of the source at `source_field`.
template <u32 K>
void show_picture(Cpu& cpu, u32 gobj, u32 gp, u32 source_field, u32 tint) {
  // A zero texture means setup found no match. Returning here also keeps the material from being
  // used, since that was only filled in along with a match.
  const u32 texture = rt::read32(cpu, gp + screen::texture);
  if (texture == 0) return;
  const u32 source_gobj = rt::read32(cpu, gp + source_field);
  if (source_gobj == 0) return;
  // The source's record itself serves as the image, so the texture gets the record's address. This
  // field is the one grArdvale_801D3138 compares.
  rt::write32(cpu, texture + 0x58, user_data(cpu, source_gobj));
  call_args<at::grArdvale_801D1EF8, at::grArdvale_801D21E4, K>(cpu, gobj, tint);
}

template <u32 K>
void show_part(Cpu& cpu, u32 gobj, u32 gp, u16 changed) {
  constexpr u32 F = at::grArdvale_801D1EF8;
  constexpr ScreenPart part = kParts[K];
  // Touches only joints whose bit differs between the shown and the wanted mask; the wanted mask
  // then decides between showing and hiding.
  if ((changed & part.bit) == 0) return;
  const u32 j = call_args<F, at::Ground_801C3FA4, K>(cpu, gobj, part.joint);
  if (j == 0) return;
  if (rt::read16(cpu, gp + screen::parts) & part.bit)
    call_args<F, at::TUL_JObjClearFlags, K>(cpu, j, tul_jobj::JObjFlagHidden);
  else
    call_args<F, at::TUL_JObjSetFlags, K>(cpu, j, tul_jobj::JObjFlagHidden);
}

}  // namespace

// Sets the screen up in a fixed order: image, then the texture and material that use it, then the
// modes and sources, and last the render callback. A missing image or texture is reported and
// setup goes on, with show_picture skipping a zero texture.
void grArdvale_801D1290(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1290;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  call_args<F, at::grAnime_801C8138>(cpu, gobj, rt::read32(cpu, gp + ground::map_index), 0);
  call_args<F, at::grAnime_801C77FC>(cpu, gobj, 0, 7);
  const u32 a = call_args<F, at::grDatFiles_801C6330>(cpu, 1);
  rt::write32(cpu, gp + screen::image,
              call_args<F, at::TUL_ArchiveGetPublicAddress>(cpu, rt::read32(cpu, a), at::lbl_803E139C));
  if (rt::read32(cpu, gp + screen::image) == 0) {
    cpu.regs.gpr[3] = at::lbl_803E13D8;
    clear_float_args_flag(cpu);
    call_from<F, at::OSReport, 0>(cpu);
  }
  // same guest site: the local is read from the code of the call that hands it over
  const u32 material = frame_slot_of_call<F, at::grArdvale_801D3138>(cpu, 5);
  // The search works by pointer equality with the model's original image, so it has to run before
  // show_picture stores a source record in the same field.
  rt::write32(cpu, gp + screen::texture,
              call_args<F, at::grArdvale_801D3138>(cpu, gobj, rt::read32(cpu, gp + screen::image), material));
  rt::write32(cpu, gp + screen::material, rt::read32(cpu, material));
  if (rt::read32(cpu, gp + screen::texture) == 0) {
    cpu.regs.gpr[3] = at::lbl_803E13F0;
    clear_float_args_flag(cpu);
    call_from<F, at::OSReport, 1>(cpu);
  }
  call_args<F, at::grArdvale_801D2278>(cpu, gobj);
  call_args<F, at::Ground_801C10B8>(cpu, gobj, at::fn_801D11E4);
  set_render_pass(cpu, gp, kDrawPass);
  // The replacement callback does the display update first and then the normal display call.
  rt::write32(cpu, gobj + tul_gobj::render_cb, at::fn_801D5074);
}

// One step of the screen: a rare random effect, then the work of the current mode.
void grArdvale_801D1390(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1390;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<F, at::grArdvale_801D1E20>(cpu);
  call_args<F, at::grArdvale_801D2344>(cpu, gobj);
}

void grArdvale_801D1E20(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1E20;
  constexpr u32 kEffect = 30000;
  rt::Frame frame = own_frame(cpu, F);
  // Goes on only when the draw gives 0, one value out of 200, so most calls end here.
  if (call_args<F, at::TUL_Randi, 0>(cpu, 200) != 0) return;
  // same guest site: the local is read from the code of the call that hands it over
  const u32 p = frame_slot_of_call<F, at::grLib_801C96F8>(cpu, 5);
  store_f32(cpu, p + 0, 0.0);
  store_f32(cpu, p + 4, -100.0);
  store_f32(cpu, p + 8, -660.0);
  const u32 t = call_args<F, at::TUL_Randi, 1>(cpu, 2);
  const u32 u = call_args<F, at::TUL_Randi, 2>(cpu, 200);
  // The sign comes from 2t - 1 and the size from u + 100, giving 100 to 299 on either side. With t
  // = 0 and u = 50 the unsigned product wraps to 0xFFFFFF6A, which read as signed is -150.
  const f64 offset = int_to_float<F>(cpu, 0, (2 * t - 1) * (u + 100), true);
  store_f32(cpu, p + 0, ppc::fadds(f32_at(cpu, p + 0), offset));
  call_from<F, at::Ground_801C0498>(cpu);
  const f64 s = cpu.regs.fpr[1].ps0;
  // Scales all three coordinates after the offset was added, so the random distance follows the
  // factor too.
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, p + 4 * i, ppc::fmuls(f32_at(cpu, p + 4 * i), s));
  call_args<F, at::grLib_801C96F8>(cpu, kEffect, kEffectBank, p);
}

// Brings the model in line with the wanted mask, then points the texture at the source of the
// current mode.
void grArdvale_801D1EF8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, at::grArdvale_801D1EF8);
  const u32 gp = user_data(cpu, gobj);
  // Returning before parts_shown is written keeps the difference pending, so a later call still
  // finds it.
  if (!byte_mask(cpu, gp + screen::flags, screen::kDrawn)) return;
  // Exclusive or leaves the bits that changed: shown 0x40 and wanted 0x04 give 0x44, so joint 2 is
  // hidden and joint 4 is shown.
  const u16 changed = u16(rt::read16(cpu, gp + screen::parts_shown) ^ rt::read16(cpu, gp + screen::parts));
  show_part<0>(cpu, gobj, gp, changed);
  show_part<1>(cpu, gobj, gp, changed);
  show_part<2>(cpu, gobj, gp, changed);
  show_part<3>(cpu, gobj, gp, changed);
  show_part<4>(cpu, gobj, gp, changed);
  show_part<5>(cpu, gobj, gp, changed);
  show_part<6>(cpu, gobj, gp, changed);
  show_part<7>(cpu, gobj, gp, changed);
  const u32 m = rt::read16(cpu, gp + screen::mode);
  if (shows_text_canvas(m))
    show_picture<0>(cpu, gobj, gp, screen::canvas, 0);
  else if (m == 7)
    show_picture<1>(cpu, gobj, gp, screen::arena_capture, 1);
  else if (m == 8)
    show_picture<2>(cpu, gobj, gp, screen::closeup_capture, 1);
  rt::write16(cpu, gp + screen::parts_shown, rt::read16(cpu, gp + screen::parts));
}

// Switches the material between two settings, flag 1 with a colour from the parameters for the
// captures, or flag 2 for the text canvas. The flags are exchanged as a pair, so the setting of
// the last picture does not linger.
void grArdvale_801D21E4(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D21E4;
  const u32 gobj = cpu.regs.gpr[3], tint = cpu.regs.gpr[4];
  rt::Frame frame = own_frame(cpu, F);
  const u32 m = rt::read32(cpu, user_data(cpu, gobj) + screen::material);
  if (m == 0) return;
  if (tint != 0) {
    call_args<F, at::TUL_MObjClearFlags, 0>(cpu, m, 2);
    call_args<F, at::TUL_MObjSetFlags, 0>(cpu, m, 1);
    const u32 red = rt::read8(cpu, param_block(cpu) + param::tint);
    const u32 green = rt::read8(cpu, param_block(cpu) + param::tint + 1);
    const u32 blue = rt::read8(cpu, param_block(cpu) + param::tint + 2);
    call_args<F, at::TUL_MObjSetDiffuseColor>(cpu, m, red, green, blue);
  } else {
    call_args<F, at::TUL_MObjSetFlags, 1>(cpu, m, 2);
    call_args<F, at::TUL_MObjClearFlags, 1>(cpu, m, 1);
  }
  // Comes last so that it works from the flags and colour just set.
  call_args<F, at::TUL_MObjCompileTev>(cpu, m);
}

// Puts the state into a known start and creates the three sources before entering mode 0. The mode
// setter reads the mode and the camera box, so both are written before that call.
void grArdvale_801D2278(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D2278;
  constexpr u16 kCloseupX = 200, kCloseupY = 160;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  rt::write16(cpu, gp + screen::mode, 1);
  rt::write16(cpu, gp + screen::parts, 1);
  // Counts every part as visible. Mode 0 below wants 0x40, so the first update sees 0xFFBF as
  // changed and hides the other seven joints.
  rt::write16(cpu, gp + screen::parts_shown, 0xFFFF);
  clear_byte_bits(cpu, gp + screen::flags, screen::kDrawn);
  clear_byte_bits(cpu, gp + screen::flags, screen::kFlag40);
  clear_byte_bits(cpu, gp + screen::flags, screen::kCountPage);
  // Does not last: the mode setter at the end copies the current mode, 1, into this field.
  rt::write16(cpu, gp + screen::previous_mode, 0xFFFF);
  rt::write16(cpu, gp + screen::slot, kNoSlot);
  rt::write16(cpu, gp + screen::choices, 0);
  rt::write32(cpu, gp + screen::canvas, call_from<F, at::grArdvale_801D2BEC>(cpu));
  rt::write32(cpu, gp + screen::arena_capture, call_from<F, at::grArdvale_801D2D78>(cpu));
  rt::write32(cpu, gp + screen::closeup_capture, call_from<F, at::grArdvale_801D2E24>(cpu));
  const u32 closeup = user_data(cpu, rt::read32(cpu, gp + screen::closeup_capture));
  // The close-up image is 124 by 80, so this corner selects x 200 to 323 and y 160 to 239.
  rt::write16(cpu, closeup + source::corner_x, kCloseupX);
  rt::write16(cpu, closeup + source::corner_y, kCloseupY);
  rt::write32(cpu, gp + screen::camera_box, 0);
  call_args<F, at::grArdvale_801D2528>(cpu, gobj, 0, 0);
}

// Does the current mode's work and asks grArdvale_801D2A60 for another mode when the timer has
// expired. Modes 0, 10 to 13 and 17 do not count down here, so this function leaves them only if a
// routine they call, or a caller elsewhere, changes the mode.
void grArdvale_801D2344(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D2344;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gp = user_data(cpu, gobj);
  const u32 m = rt::read16(cpu, gp + screen::mode);
  switch (m) {
    case 0: call_args<F, at::grArdvale_801D4194>(cpu, gobj); return;
    case 1:
      call_args<F, at::grArdvale_801D39A0>(cpu, gobj);
      if (count_down(cpu, gp)) call_args<F, at::grArdvale_801D2A60, 0>(cpu, gobj);
      return;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      if (count_down(cpu, gp)) call_args<F, at::grArdvale_801D2A60, 1>(cpu, gobj);
      return;
    case 7:
      // A request on each step before expiry keeps the picture moving; without it the first copy
      // would stand still.
      if (count_down(cpu, gp))
        call_args<F, at::grArdvale_801D2A60, 2>(cpu, gobj);
      else
        request_capture(cpu, gp, screen::arena_capture);
      return;
    case 8: {
      if (count_down(cpu, gp)) {
        call_args<F, at::grArdvale_801D2A60, 3>(cpu, gobj);
        return;
      }
      const u32 s = u32(s16_at(cpu, gp + screen::slot));
      // The shown player may have gone since the last step, so the slot is tested before a copy is
      // requested and the mode is left at once if it no longer qualifies.
      if (call_args<F, at::Player_GetEntity, 0>(cpu, s) == 0 || call_args<F, at::Player_8003219C, 0>(cpu, s) != 0) {
        call_args<F, at::grArdvale_801D2A60, 4>(cpu, gobj);
        return;
      }
      request_capture(cpu, gp, screen::closeup_capture);
      // Reads the slot from memory again, and any failed test gives the mode up. The tests
      // short-circuit, so grArdvale_801D32D0 runs only with a source and a qualifying player.
      if (rt::read32(cpu, gp + screen::closeup_capture) == 0 ||
          call_args<F, at::Player_GetEntity, 1>(cpu, u32(s16_at(cpu, gp + screen::slot))) == 0 ||
          call_args<F, at::Player_8003219C, 1>(cpu, u32(s16_at(cpu, gp + screen::slot))) != 0 ||
          call_args<F, at::grArdvale_801D32D0>(cpu, gobj) == 0)
        call_args<F, at::grArdvale_801D2A60, 5>(cpu, gobj);
      return;
    }
    case 9:
      call_args<F, at::grArdvale_801D3A0C>(cpu, gobj);
      if (count_down(cpu, gp)) call_args<F, at::grArdvale_801D2A60, 6>(cpu, gobj);
      return;
    case 10:
    case 11:
    case 12:
    case 13: call_args<F, at::grArdvale_801D3F40>(cpu, gobj, m); return;
    case 14:
      call_args<F, at::grArdvale_801D3BBC>(cpu, gobj);
      if (count_down(cpu, gp)) call_args<F, at::grArdvale_801D2A60, 7>(cpu, gobj);
      return;
    case 15:
    case 16:
      if (count_down(cpu, gp)) call_args<F, at::grArdvale_801D2A60, 8>(cpu, gobj);
      return;
    default: return;
  }
}

// Enters the mode in gpr[4]; a nonzero gpr[5] replaces the timer that the mode would set.
void grArdvale_801D2528(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D2528;
  const u32 gobj = cpu.regs.gpr[3], duration = cpu.regs.gpr[5];
  u32 m = cpu.regs.gpr[4];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  // The single-player game shows the arena in place of the pages and pictures.
  if (call_from<F, at::gm_8018841C>(cpu) != 0 && m <= 16) {
    // Mode 1 and modes 9 to 16 become 7, while 0, 7 and 8 stay as asked and 2 to 6 assert. Mode 17
    // is kept out by the outer test and passes through unchanged.
    if (m == 1 || m >= 9)
      m = 7;
    else if (m >= 2 && m <= 6)
      call_args<F, at::__assert>(cpu, at::lbl_803E138C, kSinglePlayerAssertLine, at::lbl_804D4600);
  }
  // Must be saved before the mode is overwritten, because the random choice refuses both the
  // current and the previous mode.
  rt::write16(cpu, gp + screen::previous_mode, rt::read16(cpu, gp + screen::mode));
  rt::write16(cpu, gp + screen::mode, u16(m));
  const u32 mode = rt::read16(cpu, gp + screen::mode);
  auto parts = [&](u16 mask) { rt::write16(cpu, gp + screen::parts, mask); };
  auto timer = [&](u32 value) { rt::write32(cpu, gp + screen::timer, value); };
  switch (mode) {
    case 0:
      call_args<F, at::grArdvale_801D4194>(cpu, gobj);
      parts(0x40);
      clear_drawn_flags(cpu, gp);
      set_camera_box_word(cpu, gp, 1);
      break;
    case 1:
      call_args<F, at::grArdvale_801D39A0>(cpu, gobj);
      parts(0x40);
      timer(param_word(cpu, param::page_frames));
      clear_drawn_flags(cpu, gp);
      set_camera_box_word(cpu, gp, 1);
      break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
      // Indexed by mode - 2, and not in rising bit order: mode 5 takes entry 3, 0x10, which kParts
      // maps to joint 9.
      constexpr u16 kAnnouncement[] = {0x01, 0x02, 0x04, 0x10, 0x08};
      parts(kAnnouncement[mode - 2]);
      // The drawn flag is left alone because these parts need no new picture; if it is still set,
      // the change appears on the next update.
      timer(param_word(cpu, param::announce_frames));
      set_camera_box_word(cpu, gp, 0);
      break;
    }
    case 7:
      parts(0x40);
      timer(random_between<F, 0>(cpu, param_word(cpu, param::arena_a), param_word(cpu, param::arena_b)));
      clear_drawn_flags(cpu, gp);
      set_camera_box_word(cpu, gp, 1);
      break;
    case 8:
      parts(0x40);
      timer(random_between<F, 1>(cpu, param_word(cpu, param::closeup_a), param_word(cpu, param::closeup_b)));
      // Runs after the timer is set, since a search without a result overwrites the timer to end
      // the mode early.
      choose_closeup_slot<F>(cpu, gp);
      clear_drawn_flags(cpu, gp);
      set_camera_box_word(cpu, gp, 1);
      break;
    case 9:
      call_args<F, at::grArdvale_801D3A0C>(cpu, gobj);
      parts(0x40);
      timer(param_word(cpu, param::label_frames));
      clear_drawn_flags(cpu, gp);
      set_camera_box_word(cpu, gp, 1);
      break;
    case 10:
    case 11:
    case 12:
    case 13:
      call_args<F, at::grArdvale_801D3F40>(cpu, gobj, mode);
      parts(0x40);
      clear_drawn_flags(cpu, gp);
      set_camera_box_word(cpu, gp, 1);
      break;
    case 14:
      call_args<F, at::grArdvale_801D3BBC>(cpu, gobj);
      parts(0x40);
      timer(param_word(cpu, param::standings_frames));
      clear_drawn_flags(cpu, gp);
      set_camera_box_word(cpu, gp, 1);
      break;
    case 15:
    case 16:
      parts(mode == 15 ? 0x20 : 0x80);
      timer(param_word(cpu, param::page_frames));
      set_camera_box_word(cpu, gp, 1);
      break;
    // Sets neither a timer nor the camera box word; both keep their earlier values unless a
    // duration was given.
    case 17: {
      parts(0x40);
      const u32 c = user_data(cpu, rt::read32(cpu, gp + screen::canvas));
      call_args<F, at::TUL_SisLib_803A7664>(cpu, rt::read32(cpu, c + source::body));
      call_args<F, at::TUL_SisLib_803A6368>(cpu, rt::read32(cpu, c + source::header), 4);
      clear_drawn_flags(cpu, gp);
      break;
    }
    default: break;
  }
  // Runs after the switch so that it wins over the mode's own timer, including one already expired
  // by the close-up search. Zero means keep the mode's choice.
  if (duration != 0) timer(duration);
}

// Picks at random until the count reaches the limit, then forces the standings once. With a limit
// of 5, a count starting at 0 allows five random modes before the standings; the reset and the
// increment then leave 1, so four follow before the next.
void grArdvale_801D2A60(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D2A60;
  constexpr u32 kStandings = 14;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  const i32 n = s16_at(cpu, gp + screen::choices);
  const i32 limit = param_s16(cpu, param::choices_before_standings);
  u32 choice = kStandings;
  if (n < limit) {
    // Draws again while the result is the current or the previous mode. Four modes can come up and
    // at most two are refused, so the loop ends as long as one of the others has some weight.
    do {
      call_from<F, at::TUL_Randf>(cpu);
      const f64 r = cpu.regs.fpr[1].ps0;
      const i32 w = param_s16(cpu, param::weight_closeup) + param_s16(cpu, param::weight_page) +
                    param_s16(cpu, param::weight_arena) + param_s16(cpu, param::weight_picture);
      // Scales the random number to the sum of the weights. With close-up 30, arena 20, page 40
      // and picture 10, a draw of 0.45 gives 45; less 30 is 15, less 20 is -5, so mode 7 is
      // chosen.
      f64 x = ppc::fmuls(int_to_float<F>(cpu, 0, u32(w), true), r);
      // Captures x by reference, so each call subtracts from what the earlier ones left. The
      // else-if chain must keep its order, as a later test relies on the earlier subtractions.
      auto less_after = [&](u32 k, u32 weight) {
        x = ppc::fsubs(x, int_to_float<F>(cpu, k, u32(param_s16(cpu, weight)), true));
        return fcmp_less(cpu.regs, x, 0.0);
      };
      if (less_after(1, param::weight_closeup))
        choice = 8;
      else if (less_after(2, param::weight_arena))
        choice = 7;
      else if (less_after(3, param::weight_page))
        choice = 1;
      else
        choice = less_after(4, param::weight_picture) ? 15 : 1;
    } while (i32(choice) == s16_at(cpu, gp + screen::mode) || i32(choice) == s16_at(cpu, gp + screen::previous_mode));
  } else {
    rt::write16(cpu, gp + screen::choices, 0);
  }
  rt::write16(cpu, gp + screen::choices, u16(s16_at(cpu, gp + screen::choices) + 1));
  // The repeat test above saw the number before the single-player replacement, so in that game
  // mode 7 can follow itself.
  call_args<F, at::grArdvale_801D2528>(cpu, gobj, choice, 0);
}

// Builds a camera object with its own image record and two text objects. Returns the object in
// gpr[3], and the record keeps the text pointers for later modes.
void grArdvale_801D2BEC(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D2BEC;
  rt::Frame frame = own_frame(cpu, F);
  const u32 g = call_args<F, at::GObj_Create>(cpu, 17, 19, 0);
  const u32 c = call_args<F, at::lb_80013B14>(cpu, at::grAd_803E14FC);
  // The view spans 250 across and 160 down, from 0 to -160, which matches the 250 by 160 image
  // created below.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, -160.0);
  set_fpr(cpu.regs, 3, 0.0);
  set_fpr(cpu.regs, 4, 250.0);
  call_args<F, at::TUL_CObjSetOrtho>(cpu, c);
  call_args<F, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_CameraKind), c);
  call_args<F, at::GObj_SetupGXLinkMax>(cpu, g, at::fn_801D2ED0, 1);
  rt::write64(cpu, g + tul_gobj::gx_link_mask, 2);
  const u32 r = call_args<F, at::TUL_MemAlloc>(cpu, 32);
  call_args<F, at::GObj_InitUserData>(cpu, g, 3, at::TUL_Free, r);
  call_args<F, at::memzero>(cpu, r, 24);
  call_args<F, at::lb_800121FC>(cpu, r, 250, 160, 4, 2002);
  const u32 a = call_from<F, at::grDatFiles_GetArchive>(cpu);
  call_args<F, at::TUL_SisLib_803A611C>(cpu, 1, g, 9, 13, 0, 1, 0, 1);
  // Fills word 1 of the table, the same number that the two text calls below pass as their first
  // argument, so it is set before them.
  rt::write32(cpu, at::TUL_SisLib_804D1124 + 4,
              call_args<F, at::TUL_ArchiveGetPublicAddress>(cpu, rt::read32(cpu, a), at::lbl_803E1534));
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  set_fpr(cpu.regs, 3, 0.0);
  set_fpr(cpu.regs, 4, 250.0);
  set_fpr(cpu.regs, 5, 160.0);
  rt::write32(cpu, r + source::header, call_args<F, at::TUL_SisLib_803A5ACC>(cpu, 1, 0));
  rt::write32(cpu, r + source::body, call_args<F, at::TUL_SisLib_803A6754>(cpu, 1, 0));
  const u32 body = rt::read32(cpu, r + source::body);
  // The call that makes the body takes no size here, so the record gets the same 0, 250 and 160
  // that the header received as float arguments.
  store_f32(cpu, body + 0x08, 0.0);
  store_f32(cpu, body + 0x0C, 250.0);
  store_f32(cpu, body + 0x10, 160.0);
  cpu.regs.gpr[3] = g;
}

void grArdvale_801D2D78(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D2D78;
  rt::Frame frame = own_frame(cpu, F);
  // Starts as already captured, so the large copy is not made until mode 7 first asks for it.
  create_capture<F>(cpu, at::grArdvale_801D2FD0, 28, 640, 406, 2003, true);
}

void grArdvale_801D2E24(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D2E24;
  rt::Frame frame = own_frame(cpu, F);
  // Starts as not captured, so the first draw copies once without a request, using the corner that
  // setup stores right after this call.
  create_capture<F>(cpu, at::grArdvale_801D3084, 32, 124, 80, 2004, false);
}

// Renders the text into the frame buffer and copies it to the canvas image. Unlike the two
// captures it checks no captured bit, so each draw makes a copy and sets the drawn flag.
void fn_801D2ED0(Cpu& cpu) {
  constexpr u32 F = at::fn_801D2ED0;
  constexpr u32 kCanvasLinks = 7;
  constexpr u32 kAssertLine = 1746;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 c = root_joint(cpu, g);
  // Erasing, drawing and ending the camera belong together and are skipped when the camera cannot
  // be made current; the copy below runs either way.
  if (call_args<F, at::TUL_CObjSetCurrent>(cpu, c) != 0) {
    call_args<F, at::TUL_SetEraseColor>(cpu, 0, 0, 0, 1);
    call_args<F, at::TUL_CObjEraseScreen>(cpu, c, 1, 0, 0);
    call_args<F, at::TUL_FogSet>(cpu, 0);
    call_args<F, at::TUL_GObj_80390ED0>(cpu, g, kCanvasLinks);
    call_from<F, at::TUL_CObjEndCurrent>(cpu);
  }
  call_args<F, at::lb_800122C8>(cpu, user_data(cpu, g), 0, 0, 1);
  mark_screen_drawn<F>(cpu, kAssertLine);
}

void grArdvale_801D2FD0(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D2FD0;
  rt::Frame frame = own_frame(cpu, F);
  capture_once<F>(cpu, 0, 36, 1770);
}

void grArdvale_801D3084(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D3084;
  rt::Frame frame = own_frame(cpu, F);
  const u32 r = user_data(cpu, cpu.regs.gpr[3]);
  // The corner is read from the record at draw time, so a change to it takes effect with the next
  // requested copy.
  capture_once<F>(cpu, rt::read16(cpu, r + source::corner_x), rt::read16(cpu, r + source::corner_y), 1795);
}

// Walks the joint tree depth first without recursion and returns the first texture whose image
// pointer equals desc, or 0. The material is written to out only on a match, so out is meaningful
// only with a nonzero result.
void grArdvale_801D3138(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], desc = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  u32 j = root_joint(cpu, gobj);
  while (j != 0) {
    // Spline and particle joints keep something other than a list of drawables in the payload
    // field, so following it there would read the wrong kind of data.
    if ((rt::read32(cpu, j + tul_jobj::flags) & (tul_jobj::JObjFlagSpline | tul_jobj::JObjFlagParticles)) == 0) {
      for (u32 d = rt::read32(cpu, j + tul_jobj::payload); d != 0; d = rt::read32(cpu, d + 0x04)) {
        const u32 m = rt::read32(cpu, d + 0x08);
        if (m == 0) continue;
        for (u32 t = rt::read32(cpu, m + 0x08); t != 0; t = rt::read32(cpu, t + 0x08)) {
          if (rt::read32(cpu, t + 0x58) == desc) {
            rt::write32(cpu, out, m);
            cpu.regs.gpr[3] = t;
            return;
          }
        }
      }
    }
    const u32 child = rt::read32(cpu, j + tul_jobj::child);
    // The child link of an instance refers to a joint that has its own place and parent, so going
    // down it could send the later climb up the wrong branch.
    if ((rt::read32(cpu, j + tul_jobj::flags) & tul_jobj::JObjFlagInstance) == 0 && child != 0) {
      j = child;
      continue;
    }
    if (const u32 next = rt::read32(cpu, j + tul_jobj::next); next != 0) {
      j = next;
      continue;
    }
    // Climbs to the nearest ancestor with a sibling. If A holds B and C and B holds D, the order
    // is A, B, D, C: from D the climb stops at B and moves on to C, and from C it runs past A and
    // ends the walk.
    u32 p = rt::read32(cpu, j + tul_jobj::parent);
    while (p != 0 && rt::read32(cpu, p + tul_jobj::next) == 0) p = rt::read32(cpu, p + tul_jobj::parent);
    j = p == 0 ? 0 : rt::read32(cpu, p + tul_jobj::next);
  }
  cpu.regs.gpr[3] = 0;
}

// Updates before displaying, so changes to the parts and the texture are already in place for the
// same display call.
void fn_801D5074(Cpu& cpu) {
  constexpr u32 F = at::fn_801D5074;
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<F, at::grArdvale_801D1EF8>(cpu, gobj, pass);
  call_args<F, at::grDisplay_801C5DB0>(cpu, gobj, pass);
}

}  // namespace korv::game::tu::u_vantor_gr_grardvale
