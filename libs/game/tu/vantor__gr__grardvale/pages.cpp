// The screen's text pages (participants with the match clock, count, player
// label, standings, match events, blank), the close-up's framing on its
// fighter, and the entry points through which the match drives the screen.
#include "game/shared/frame_slot_of_call.h"
#include "game/tu/vantor__gr__grardvale/ardvale_steps.h"

namespace korv::game::tu::u_vantor_gr_grardvale {

namespace {

// TUL_Text fields the pages set before adding lines.
namespace text {
constexpr u32 colour = 0x30, size_x = 0x34, size_y = 0x38;
constexpr u32 layout48 = 0x48, layout49 = 0x49, layout4A = 0x4A;
}  // namespace text

constexpr u32 kNoPlayer = 3;  // the slot type of an empty slot
constexpr u32 kBlankMessage = 3;
// The frame's colour and the participants' names.
constexpr u32 kColourLocal = 0x14;
// There is room for four name pointers, one for each slot that grArdvale_801D3460 looks at.
constexpr u32 kNamesLocal = 0x18;
constexpr u32 kRowsLocal = 0x20;

struct CanvasTexts {
  u32 header, body;
};

// The canvas texts of the screen r3, each asserted, and the body emptied.
template <u32 F>
CanvasTexts canvas_texts(Cpu& cpu, u32 gobj, u32 line, bool empty = true) {
  // The texts are not in the screen's own record: the screen holds the canvas object, and the
  // canvas's record holds both. The body's assert uses the line after the header's, so a caller
  // passes only the first of the two.
  const u32 s = user_data(cpu, rt::read32(cpu, user_data(cpu, gobj) + screen::canvas));
  const u32 header = rt::read32(cpu, s + source::header);
  if (header == 0) call_args<F, at::__assert, 0>(cpu, at::lbl_803E138C, line, at::lbl_803E1554);
  const u32 body = rt::read32(cpu, s + source::body);
  if (body == 0) call_args<F, at::__assert, 1>(cpu, at::lbl_803E138C, line + 1, at::lbl_803E1568);
  // Pages add lines to the body, so without this the lines of the last page would stay. The
  // standings page passes false and empties the body itself after counting.
  if (empty) call_args<F, at::TUL_SisLib_803A7664>(cpu, body);
  return {header, body};
}

// The sizes are the guest's single constants, stored as loaded.
void set_size(Cpu& cpu, u32 body, f32 x, f32 y) {
  store_f32(cpu, body + text::size_x, x);
  store_f32(cpu, body + text::size_y, y);
}

// The frame's colour with its first three bytes replaced.
void light_colour(Cpu& cpu, u32 colour) {
  // The fourth byte stays as the caller loaded it, so the frame's colour word must be filled
  // before this call.
  rt::write8(cpu, colour + 0, 192);
  rt::write8(cpu, colour + 1, 192);
  rt::write8(cpu, colour + 2, 255);
}

// A body line at (x, y), `format` with the words after it (a variadic call
// with floats in f1, f2).
template <u32 F, u32 K>
void add_line(Cpu& cpu, u32 body, f64 x, f64 y, u32 format, std::initializer_list<u32> args = {}) {
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  cpu.regs.gpr[3] = body;
  cpu.regs.gpr[4] = format;
  // The first two arguments take r3 and r4, so the words after the format start at r5. Registers
  // carry them up to r10, which leaves room for six.
  u32 n = 5;
  for (const u32 a : args) cpu.regs.gpr[n++] = a;
  // In the PowerPC calling convention this bit tells a variadic function that floats were passed
  // in registers. Without it the callee may not save f1 and f2, and the position would be lost.
  cpu.regs.cr |= rt::cr_bit(6);
  call_from<F, at::TUL_SisLib_803A6B98, K>(cpu);
}

// A slot the standings list: a player, not out, with a fighter, and not yet placed.
template <u32 F, u32 K>
bool standing(Cpu& cpu, u32 slot) {
  if (call_args<F, at::Player_GetPlayerSlotType, K>(cpu, slot) == kNoPlayer) return false;
  if (call_args<F, at::Player_8003219C, K>(cpu, slot) != 0) return false;
  // The entity is fetched before the last test because that test is made on it, so a slot without
  // one has to drop out first.
  const u32 entity = call_args<F, at::Player_GetEntity, K>(cpu, slot);
  if (entity == 0) return false;
  return call_args<F, at::gm_8016C6C0, K>(cpu, entity) == 0;
}

template <u32 F, u32 Mode>
void request_mode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // On another stage object 1 would not be this screen, so the request is dropped before the
  // lookup.
  if (rt::read32(cpu, at::stage_info_stage_id) != kStageId) return;
  const u32 g = call_args<F, at::Ground_GetMapGObj>(cpu, 1);
  call_args<F, at::grArdvale_801D2528>(cpu, g, Mode, 0);
}

// The close-up's corner on one axis: the fighter's screen position less half
// the rectangle, kept inside [low, high]; true when it had to be moved.
bool clamp_corner(Cpu& cpu, u32 value, f64 half, f64 size, u32 low, u32 high) {
  // All positions are guest addresses of singles. With limits 0 and 640, half 62 and size 124, a
  // position of 600 gives 538. Its far edge 662 is too large, so the corner becomes 516. A
  // position of 30 gives -32 and becomes 0.
  store_f32(cpu, value, ppc::fsubs(f32_at(cpu, value), half));
  // The low limit is tested first and returns at once, so it wins if the range is narrower than
  // the rectangle.
  if (fcmp_less(cpu.regs, f32_at(cpu, value), f32_at(cpu, low))) {
    store_f32(cpu, value, f32_at(cpu, low));
    return true;
  }
  if (fcmp_greater(cpu.regs, ppc::fadds(f32_at(cpu, value), size), f32_at(cpu, high))) {
    store_f32(cpu, value, ppc::fsubs(f32_at(cpu, high), size));
    return true;
  }
  return false;
}

}  // namespace

void grArdvale_801D32D0(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D32D0;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 r = user_data(cpu, gobj);
  const u32 c = root_joint(cpu, call_from<F, at::Camera_80030A50>(cpu));
  // r3 is the result, so it is set to 0 ahead of each early return that would otherwise leave an
  // old value in it.
  cpu.regs.gpr[3] = 0;
  if (c == 0) return;
  const u32 f = call_args<F, at::Player_GetEntity>(cpu, u32(s16_at(cpu, r + screen::slot)));
  if (f == 0) return;
  if (call_args<F, at::Player_8003219C>(cpu, u32(s16_at(cpu, r + screen::slot))) != 0) {
    // r3 still holds the nonzero answer of the test, so it must be reset for this return to mean
    // failure.
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 k = user_data(cpu, rt::read32(cpu, r + screen::closeup_capture));
  cpu.regs.gpr[3] = 0;
  if (k == 0) return;
  // same guest site: the local is read from the code of the call that hands it over
  const u32 w = frame_slot_of_call<F, at::ftLib_GetCameraSubjectBonePos>(cpu, 4);
  // same guest site: the local is read from the code of the call that hands it over
  const u32 s = frame_slot_of_call<F, at::lbVector_WorldToScreen>(cpu, 5);
  call_args<F, at::ftLib_GetCameraSubjectBonePos>(cpu, f, w);
  call_args<F, at::lbVector_WorldToScreen>(cpu, c, w, s, 0);
  bool clamped = clamp_corner(cpu, s + 0, 62.0, 124.0, c + 0x0C, c + 0x10);
  // The call stands to the left of the or, so the vertical corner is always handled. With clamped
  // first, a move on the x axis would leave y unclamped and still at the fighter's centre.
  clamped = clamp_corner(cpu, s + 4, 40.0, 80.0, c + 0x14, c + 0x18) || clamped;
  // Clearing the lowest bit makes the corner even, so 101 becomes 100.
  rt::write16(cpu, k + source::corner_x, u16(u32(float_to_int<F>(cpu, 0, f32_at(cpu, s + 0))) & ~1u));
  rt::write16(cpu, k + source::corner_y, u16(u32(float_to_int<F>(cpu, 1, f32_at(cpu, s + 4))) & ~1u));
  // The corner is stored in either case. The result is 1 only if neither axis had to be moved.
  cpu.regs.gpr[3] = clamped ? 0 : 1;
}

void grArdvale_801D3460(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D3460;
  constexpr u32 kComposed = 5, kFirstPart = 6, kLastPart = 7;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 colour = cpu.regs.gpr[1] + kColourLocal, names = cpu.regs.gpr[1] + kNamesLocal;
  rt::write32(cpu, colour, rt::read32(cpu, at::grAd_804DAF3C));
  const CanvasTexts t = canvas_texts<F>(cpu, gobj, 1920);
  const u32 manager_record = user_data(cpu, call_args<F, at::Ground_GetMapGObj>(cpu, 2));
  // Message 5 is pointed at a buffer of its own before being built up there: part 6 first, then
  // the form's name, then part 7. The header can only be set to it once all three are in.
  rt::write32(cpu, rt::read32(cpu, at::TUL_SisLib_804D1124 + 4) + 4 * kComposed, at::grAd_8049F040);
  call_args<F, at::TUL_SisLib_803A6530>(cpu, 1, kComposed, kFirstPart);
  // Message 8 is the name for the normal form and for any number not listed. The others do not
  // follow the form numbers, so 4 takes 12 and 9 takes 10.
  u32 form_name = 8;
  switch (s16_at(cpu, manager_record + manager::form)) {
    case 3: form_name = 9; break;
    case 4: form_name = 12; break;
    case 6: form_name = 11; break;
    case 9: form_name = 10; break;
    default: break;
  }
  call_args<F, at::TUL_SisLib_803A660C, 0>(cpu, 1, kComposed, form_name);
  call_args<F, at::TUL_SisLib_803A660C, 1>(cpu, 1, kComposed, kLastPart);
  call_args<F, at::TUL_SisLib_803A6368>(cpu, t.header, kComposed);
  rt::write8(cpu, t.body + text::layout49, 0);
  const f32 width = call_args<F, at::lbLang_IsSavedLanguageJP>(cpu) != 0 ? 0.3125f : 0.26f;
  set_size(cpu, t.body, width, 0.625f);
  light_colour(cpu, colour);
  rt::write32(cpu, t.body + text::colour, rt::read32(cpu, colour));
  rt::write8(cpu, t.body + text::layout4A, 1);
  u32 count = 0;
  for (u32 slot = 0; slot < 4; ++slot) {
    if (call_args<F, at::Player_GetPlayerSlotType>(cpu, slot) == kNoPlayer) continue;
    const u32 p = call_args<F, at::gm_80160A60>(cpu, slot);
    rt::write32(cpu, names + 4 * count, p);
    // The count moves on only for a slot that has a name, so the next slot overwrites an empty
    // entry and the names stay packed from index 0.
    if (p != 0) ++count;
  }
  rt::write8(cpu, t.body + text::layout48, 1);
  auto name = [&](u32 i) { return rt::read32(cpu, names + 4 * i); };
  // The layout depends on the number of names: one is centred at 124, pairs stand at 62 and 186,
  // and a third goes alone into a second row. With no names nothing is added.
  switch (count) {
    case 1: add_line<F, 0>(cpu, t.body, 124, 70, name(0)); break;
    case 2:
      add_line<F, 1>(cpu, t.body, 62, 70, name(0));
      add_line<F, 2>(cpu, t.body, 186, 70, name(1));
      break;
    case 3:
      add_line<F, 3>(cpu, t.body, 62, 60, name(0));
      add_line<F, 4>(cpu, t.body, 186, 60, name(1));
      add_line<F, 5>(cpu, t.body, 124, 80, name(2));
      break;
    case 4:
      add_line<F, 6>(cpu, t.body, 62, 60, name(0));
      add_line<F, 7>(cpu, t.body, 186, 60, name(1));
      add_line<F, 8>(cpu, t.body, 62, 80, name(2));
      add_line<F, 9>(cpu, t.body, 186, 80, name(3));
      break;
    default: break;
  }
  // The setting was on for the names only and is switched off before the line at the bottom is
  // added.
  rt::write8(cpu, t.body + text::layout48, 0);
  const u32 rules = call_from<F, at::gm_GetStartVantorRules>(cpu);
  set_size(cpu, t.body, 0.625f, 0.625f);
  // Both conditions must hold for the clock to be shown. Otherwise a fixed text takes its place.
  if (rt::read32(cpu, rules + 0x10) != 0 && (rt::read8(cpu, rules) & 0x02) != 0) {
    const i32 seconds = i32(call_from<F, at::gm_8016AEEC>(cpu));
    const u32 hundredths = u16(call_from<F, at::gm_8016AF0C>(cpu));
    // 125 seconds are passed as 2 and 5, with the hundredths from a separate call after them.
    add_line<F, 10>(cpu, t.body, 125, 120, at::lbl_803E1588, {u32(seconds / 60), u32(seconds % 60), hundredths});
  } else {
    add_line<F, 11>(cpu, t.body, 125, 120, at::lbl_803E157C);
  }
}

void grArdvale_801D384C(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D384C;
  constexpr u32 kCountMessage = 13;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 colour = cpu.regs.gpr[1] + kColourLocal;
  rt::write32(cpu, colour, rt::read32(cpu, at::grAd_804DAF60));
  const u32 canvas = rt::read32(cpu, user_data(cpu, gobj) + screen::canvas);
  const u32 n = call_args<F, at::gm_801694A0>(cpu, canvas);
  const CanvasTexts t = canvas_texts<F>(cpu, gobj, 2066);
  // The two branches are not the same but for the text: the x position differs, and only the
  // Japanese one sets layout4A.
  if (call_from<F, at::lbLang_IsSavedLanguageJP>(cpu) != 0) {
    call_args<F, at::TUL_SisLib_803A6368, 0>(cpu, t.header, kCountMessage);
    rt::write8(cpu, t.body + text::layout49, 0);
    set_size(cpu, t.body, 1.5f, 1.5f);
    rt::write32(cpu, t.body + text::colour, rt::read32(cpu, colour));
    rt::write8(cpu, t.body + text::layout4A, 1);
    add_line<F, 0>(cpu, t.body, 125, 52, at::lbl_804D4608, {n, t.body});
  } else {
    call_args<F, at::TUL_SisLib_803A6368, 1>(cpu, t.header, kCountMessage);
    rt::write8(cpu, t.body + text::layout49, 0);
    set_size(cpu, t.body, 1.5f, 1.5f);
    rt::write32(cpu, t.body + text::colour, rt::read32(cpu, colour));
    add_line<F, 1>(cpu, t.body, -3, 52, at::lbl_804D460C, {n});
  }
}

void grArdvale_801D39A0(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D39A0;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  // The page is redrawn only while the screen is in mode 1, the mode grArdvale_801D4150 asks for.
  if (rt::read16(cpu, gp + screen::mode) != 1) return;
  // Either condition is enough for the count page. Otherwise the participants' page with the clock
  // is drawn again from scratch.
  if (call_from<F, at::gm_8016B184>(cpu) != 0 || byte_mask(cpu, gp + screen::flags, screen::kCountPage))
    call_args<F, at::grArdvale_801D384C>(cpu, gobj);
  else
    call_args<F, at::grArdvale_801D3460>(cpu, gobj);
}

void grArdvale_801D3A0C(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D3A0C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 colour = cpu.regs.gpr[1] + kColourLocal;
  rt::write32(cpu, colour, rt::read32(cpu, at::grAd_804DAF70));
  const CanvasTexts t = canvas_texts<F>(cpu, gobj, 2120);
  call_args<F, at::TUL_SisLib_803A6368>(cpu, t.header, kBlankMessage);
  rt::write8(cpu, t.body + text::layout49, 1);
  light_colour(cpu, colour);
  rt::write32(cpu, t.body + text::colour, rt::read32(cpu, colour));
  rt::write8(cpu, t.body + text::layout4A, 1);
  const u32 gp = user_data(cpu, gobj);
  // A nonzero variant shows a fixed text and leaves the slot out. Otherwise the slot is shown
  // counting from one, so slot 0 appears as 1.
  if (rt::read16(cpu, gp + screen::label_variant) != 0) {
    set_size(cpu, t.body, 0.42f, 1.2f);
    add_line<F, 0>(cpu, t.body, 125, 56, at::lbl_803E15BC);
  } else {
    set_size(cpu, t.body, 0.625f, 1.5f);
    add_line<F, 1>(cpu, t.body, 125, 56, at::lbl_803E1598, {u32(s16_at(cpu, gp + screen::slot) + 1)});
  }
}

void grArdvale_801D3B4C(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D3B4C;
  constexpr u32 kLabelMode = 9;
  const u32 slot = cpu.regs.gpr[3], variant = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (rt::read32(cpu, at::stage_info_stage_id) != kStageId) return;
  const u32 g = call_args<F, at::Ground_GetMapGObj>(cpu, 1);
  const u32 r = user_data(cpu, g);
  // The slot and the variant are stored before the mode is requested, because grArdvale_801D3A0C
  // reads both when it draws the label.
  rt::write16(cpu, r + screen::slot, u16(slot));
  rt::write16(cpu, r + screen::label_variant, u16(variant));
  call_args<F, at::grArdvale_801D2528>(cpu, g, kLabelMode, 0);
}

void grArdvale_801D3BBC(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D3BBC;
  constexpr u32 kSlots = 6, kRowStep = 32;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 colour = cpu.regs.gpr[1] + kColourLocal, rows = cpu.regs.gpr[1] + kRowsLocal;
  const CanvasTexts t = canvas_texts<F>(cpu, gobj, 2180, false);
  u32 count = 0;
  // The slots are gone through twice. The number of rows has to be known first, as both the header
  // message and the height of the first row depend on it.
  for (u32 slot = 0; slot < kSlots; ++slot)
    if (standing<F, 0>(cpu, slot)) ++count;
  call_args<F, at::TUL_SisLib_803A7664>(cpu, t.body);
  // Six slots are counted but there are layouts for one to four rows only, so any other number
  // gives the blank message. This check also keeps the index count - 1 within the four words read
  // below.
  if (count < 1 || count > 4) {
    call_args<F, at::TUL_SisLib_803A6368, 1>(cpu, t.header, kBlankMessage);
    return;
  }
  // Two standing players give message 15.
  call_args<F, at::TUL_SisLib_803A6368, 0>(cpu, t.header, 13 + count);
  rt::write8(cpu, t.body + text::layout49, 0);
  rt::write8(cpu, t.body + text::layout4A, 1);
  rt::write8(cpu, t.body + text::layout48, 1);
  if (call_args<F, at::lbLang_IsSavedLanguageJP>(cpu) != 0) {
    set_size(cpu, t.body, 1.0f, 1.0f);
  } else {
    set_size(cpu, t.body, 0.8f, 1.0f);
    rt::write8(cpu, t.body + text::layout49, 1);
  }
  copy_words(cpu, rows, at::grAd_803B7F8C, 16);
  const i32 y0 = i32(rt::read32(cpu, rows + 4 * (count - 1)));
  i32 row = 0;
  for (u32 slot = 0; slot < kSlots; ++slot) {
    // This pass makes the same tests as the count, so it yields the same number of rows as long as
    // nothing changes in between.
    if (!standing<F, 1>(cpu, slot)) continue;
    const u32 type = call_args<F, at::Player_GetPlayerSlotType, 2>(cpu, slot) & 0xFF;
    const u32 teams = call_from<F, at::gm_8016B168>(cpu) & 0xFF;
    const u32 team = call_args<F, at::Player_GetTeam>(cpu, slot) & 0xFF;
    const u32 key = call_args<F, at::gm_80160854>(cpu, slot, team, teams, type);
    rt::write32(cpu, colour, call_args<F, at::gm_80160968>(cpu, key));
    for (u32 i = 0; i < 3; ++i) {
      // Each of the three bytes is made a quarter brighter: 200 becomes 250, and 220 would become
      // 275 and is held at 255. Without the limit, storing 275 in a byte would leave 19.
      f64 bright = ppc::fmuls(1.25, int_to_float<F>(cpu, i, rt::read8(cpu, colour + i), false));
      if (fcmp_greater(cpu.regs, bright, 255.0)) bright = 255.0;
      rt::write8(cpu, colour + i, u8(float_to_int<F>(cpu, i, bright)));
    }
    rt::write8(cpu, colour + 3, 255);
    // The colour is a setting of the body, so it is written again before each player's line.
    rt::write32(cpu, t.body + text::colour, rt::read32(cpu, colour));
    if (const u32 name = call_args<F, at::gm_80160A60>(cpu, slot); name != 0)
      add_line<F, rt::kSoleSite>(cpu, t.body, 125, int_to_float<F>(cpu, 3, u32(y0 + row), true), at::lbl_804D4610,
                                 {name});
    // The row moves on even when there is no name, so that player's place stays empty instead of
    // being filled by the next.
    row += kRowStep;
  }
}

void grArdvale_801D3F40(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D3F40;
  const u32 gobj = cpu.regs.gpr[3], mode = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const CanvasTexts t = canvas_texts<F>(cpu, gobj, 2280);
  // Modes 10 to 13 map to messages 18 to 21, so mode 12 gives 20. Any other mode gives the blank
  // message.
  const u32 message = mode >= 10 && mode <= 13 ? 18 + (mode - 10) : kBlankMessage;
  call_args<F, at::TUL_SisLib_803A6368>(cpu, t.header, message);
}

// The first four ask for the modes that grArdvale_801D3F40 turns into messages. Their mode numbers
// do not follow the order of the functions: 11 comes before 10.
void grArdvale_801D4040(Cpu& cpu) { request_mode<at::grArdvale_801D4040, 11>(cpu); }
void grArdvale_801D4084(Cpu& cpu) { request_mode<at::grArdvale_801D4084, 10>(cpu); }
void grArdvale_801D40C8(Cpu& cpu) { request_mode<at::grArdvale_801D40C8, 12>(cpu); }
void grArdvale_801D410C(Cpu& cpu) { request_mode<at::grArdvale_801D410C, 13>(cpu); }
void grArdvale_801D4150(Cpu& cpu) { request_mode<at::grArdvale_801D4150, 1>(cpu); }

void grArdvale_801D4194(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D4194;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Fetching the texts already empties the body, so only the header is left to be set to the blank
  // message.
  const CanvasTexts t = canvas_texts<F>(cpu, gobj, 2384);
  call_args<F, at::TUL_SisLib_803A6368>(cpu, t.header, kBlankMessage);
}

void grArdvale_801D4FF8(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D4FF8;
  constexpr i32 kCloseupMode = 8;
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The answer is 0 unless every test below passes, so a caller on another stage or without a
  // screen gets a plain no.
  u32 result = 0;
  if (rt::read32(cpu, at::stage_info_stage_id) == kStageId) {
    const u32 g = call_args<F, at::Ground_GetMapGObj>(cpu, 1);
    const u32 r = g == 0 ? 0 : user_data(cpu, g);
    // grArdvale_801D3B4C stores the label's player in the same slot field, so the mode is checked
    // first. Otherwise a labelled player could be reported as the one in the close-up.
    if (r != 0 && s16_at(cpu, r + screen::mode) == kCloseupMode)
      result = i32(slot) == s16_at(cpu, r + screen::slot) ? 1 : 0;
  }
  cpu.regs.gpr[3] = result;
}

}  // namespace korv::game::tu::u_vantor_gr_grardvale
