// Developer text windows' engine side: the pool and its lists, the text
// camera and drawing object, and the drawing of every shown window.
#include "game/port.h"
#include "game/guest_data.h"
#include "game/records/dev_text.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_if_textdraw {
namespace {

namespace at {
// Guest addresses, both of code and of the words holding the text windows' shared state.
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjSetRoll = 0x803699C0;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjSetScissor = 0x80369FF4;
constexpr u32 TUL_CObjSetViewport = 0x8036A058;
constexpr u32 TUL_CObjSetProjectionType = 0x8036A144;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_CObjAlloc = 0x8036A290;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 DrawRectangle = 0x80391580;
constexpr u32 DrawASCII = 0x80391664;
constexpr u32 tul_80391A04 = 0x80391A04;
constexpr u32 DevText_StrLen = 0x80301E44;
constexpr u32 DevText_NumToStr = 0x80301E78;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_InitPool = 0x80301FBC;
constexpr u32 DevText_Remove = 0x803020FC;
constexpr u32 DevText_SetupCObj = 0x80302164;
constexpr u32 DevText_Draw = 0x803022BC;
constexpr u32 DevText_DrawAll = 0x80302608;
constexpr u32 DevText_CreateCObj = 0x8030265C;
constexpr u32 DevText_Setup = 0x80302708;
constexpr u32 DevText_AddToList = 0x803027A0;
constexpr u32 DevText_Show = 0x80302810;
constexpr u32 devtext_CObjDesc = 0x803FDC48;
constexpr u32 devtext_pool = 0x804A1FD8;
constexpr u32 devtext_drawlist = 0x804D6E18;
constexpr u32 devtext_gobj = 0x804D6E1C;
constexpr u32 devtext_cobj = 0x804D6E20;
// These five words keep the arguments of DevText_Setup across its calls, which may overwrite the
// argument registers.
constexpr u32 devtext_setup_classifier = 0x804D6E24;
constexpr u32 devtext_setup_p_link = 0x804D6E28;
constexpr u32 devtext_setup_priority = 0x804D6E2C;
constexpr u32 devtext_setup_gx_link = 0x804D6E30;
constexpr u32 devtext_setup_render_priority = 0x804D6E34;
constexpr u32 devtext_poolhead = 0x804D6E38;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

constexpr u32 kPoolRecords = 32;
// Offset in the object of the 64-bit mask that DevText_CreateCObj stores as two words.
constexpr u32 kGObjRenderMask = 0x20;
constexpr u32 kTextPass = 2;
constexpr u32 kOrthographic = 3;
constexpr u32 kCursorColor = 0xFFFFFFC0;
// The timer is raised before it is tested, so it shows 1 to 8 with the cursor hidden, 9 to 16 with
// it drawn, and at 17 it returns to 0. One blink takes 17 draws, 8 of them visible.
constexpr u32 kCursorOn = 9;
constexpr u32 kCursorPeriod = 17;

u32 next_of(Cpu& cpu, u32 w) { return rt::read32(cpu, w + dev_text::next); }
// The id byte is read as signed for ordering: 0xFF counts as -1 and sorts before 0.
i32 signed_id(Cpu& cpu, u32 w) { return i8(rt::read8(cpu, w + dev_text::id)); }

void DevText_StrLen(Cpu& cpu) {
  const u32 text = cpu.regs.gpr[3];
  u32 n = 0;
  // A null address gives length 0 without a read.
  if (text != 0)
    while (rt::read8(cpu, text + n) != 0) ++n;
  cpu.regs.gpr[3] = n;
}

void DevText_NumToStr(Cpu& cpu) {
  // Writes the digits lowest first and then reverses them. For -305 it stores '-', then "503", and
  // the swaps give "-305". The caller supplies the buffer: ten digits, a sign and the terminator
  // take 12 bytes.
  i32 n = i32(cpu.regs.gpr[3]);
  u32 p = cpu.regs.gpr[4];
  if (n < 0) {
    rt::write8(cpu, p++, '-');
    // Negating as unsigned avoids signed overflow in the host code.
    n = i32(0u - u32(n));
  }
  // Marks the first digit after the sign, so the reversal below leaves the '-' in place.
  const u32 first = p;
  for (;;) {
    rt::write8(cpu, p, u8(n % 10 + '0'));
    // The test follows the write, so 0 still yields one digit, "0".
    if (n >= -9 && n <= 9) break;
    n /= 10;
    ++p;
  }
  // The terminator lies beyond the last digit and outside the range that is swapped.
  rt::write8(cpu, p + 1, 0);
  for (u32 lo = first, hi = p; lo < hi; ++lo, --hi) {
    const u8 a = rt::read8(cpu, lo), b = rt::read8(cpu, hi);
    rt::write8(cpu, lo, b);
    rt::write8(cpu, hi, a);
  }
}

void DevText_GetGObj(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::devtext_gobj); }

void DevText_InitPool(Cpu& cpu) {
  // Links the 32 records into one free list in address order and empties the draw list. Windows
  // handed out before this call are back in the pool, so earlier addresses must no longer be used.
  const auto record = [](u32 k) { return at::devtext_pool + dev_text::kSize * k; };
  rt::write32(cpu, record(0) + dev_text::prev, 0);
  for (u32 k = 0; k + 1 < kPoolRecords; ++k) {
    rt::write32(cpu, record(k + 1) + dev_text::prev, record(k));
    rt::write32(cpu, record(k) + dev_text::next, record(k + 1));
  }
  // The last record ends the chain; DevText_Create then finds a 0 head once the pool is used up.
  rt::write32(cpu, record(kPoolRecords - 1) + dev_text::next, 0);
  rt::write32(cpu, at::devtext_poolhead, record(0));
  rt::write32(cpu, at::devtext_drawlist, 0);
}

void DevText_Remove(Cpu& cpu) {
  // r3 is the address of a word that holds the window, not the window itself. When the window has
  // no predecessor that word is replaced by its successor, so a front window must be passed
  // through its list's head word.
  const u32 handle = cpu.regs.gpr[3];
  const u32 t = rt::read32(cpu, handle);
  if (next_of(cpu, t) != 0) rt::write32(cpu, next_of(cpu, t) + dev_text::prev, rt::read32(cpu, t + dev_text::prev));
  const u32 prev = rt::read32(cpu, t + dev_text::prev);
  if (prev != 0)
    rt::write32(cpu, prev + dev_text::next, next_of(cpu, t));
  else
    rt::write32(cpu, handle, next_of(cpu, t));
  // The record goes to the front of the free list. This has to follow the unlinking, because it
  // overwrites the next link the steps above still read. The text buffer is not touched.
  rt::write32(cpu, t + dev_text::next, rt::read32(cpu, at::devtext_poolhead));
  rt::write32(cpu, t + dev_text::prev, 0);
  rt::write32(cpu, at::devtext_poolhead, t);
}

void DevText_SetupCObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  constexpr u32 self = at::DevText_SetupCObj;
  rt::Regs& r = cpu.regs;
  // The camera is made on the first draw after DevText_Setup, which clears this word, and is
  // reused afterwards.
  if (rt::read32(cpu, at::devtext_cobj) == 0) {
    // Layout of the locals: interest point at 0, eye position at 12, scissor at 24 and viewport at
    // 32. The eye sits at z = 1 and looks at the origin.
    const u32 l = frame.locals();
    for (u32 i = 0; i < 3; ++i) store_f32(cpu, l + 4 * i, 0.0);
    store_f32(cpu, l + 12, 0.0);
    store_f32(cpu, l + 16, 0.0);
    store_f32(cpu, l + 20, 1.0);
    // Both areas are four halfwords, 0, 640, 0 and 480, covering a 640 by 480 screen.
    for (const u32 area : {l + 24, l + 32}) {
      rt::write16(cpu, area, 0);
      rt::write16(cpu, area + 2, 640);
      rt::write16(cpu, area + 4, 0);
      rt::write16(cpu, area + 6, 480);
    }
    rt::write32(cpu, at::devtext_cobj, call_from<self, at::TUL_CObjAlloc>(cpu));
    const auto cobj = [&] { return rt::read32(cpu, at::devtext_cobj); };
    call_args<self, at::TUL_CObjSetProjectionType>(cpu, cobj(), kOrthographic);
    call_args<self, at::TUL_CObjSetViewport>(cpu, cobj(), l + 32);
    call_args<self, at::TUL_CObjSetScissor>(cpu, cobj(), l + 24);
    call_args<self, at::TUL_CObjSetEyePosition>(cpu, cobj(), l + 12);
    call_args<self, at::TUL_CObjSetInterest>(cpu, cobj(), l + 0);
    // Float arguments travel in the float registers, which a call need not preserve, so f1 is set
    // again before each setter.
    set_fpr(r, 1, 0.0);
    call_args<self, at::TUL_CObjSetRoll>(cpu, cobj());
    set_fpr(r, 1, 0.0);
    call_args<self, at::TUL_CObjSetNear>(cpu, cobj());
    set_fpr(r, 1, 2.0);
    call_args<self, at::TUL_CObjSetFar>(cpu, cobj());
    // The projection reaches 20 units past the screen on each side: -20 to 480 + 20 = 500, and -20
    // to 640 + 20 = 660.
    set_fpr(r, 1, -20.0);
    set_fpr(r, 2, 500.0);
    set_fpr(r, 3, -20.0);
    set_fpr(r, 4, 660.0);
    call_args<self, at::TUL_CObjSetOrtho>(cpu, cobj());
  }
  // Runs on every call, including those that found the camera already made, since other drawing
  // may have made another camera current.
  call_args<self, at::TUL_CObjSetCurrent>(cpu, rt::read32(cpu, at::devtext_cobj));
}

// The window's integer origin minus a margin, or a pen position, as a single
// through the function's K-th conversion.
template <u32 K>
f64 single_of(Cpu& cpu, i32 value) {
  return ppc::frsp(int_to_float<at::DevText_Draw>(cpu, K, u32(value), true));
}
template <u32 K>
f64 single_of_u8(Cpu& cpu, u8 value) {
  // Converted as unsigned, so a column or row count above 127 stays positive.
  return ppc::frsp(int_to_float<at::DevText_Draw>(cpu, K, value, false));
}

// One background box `margin` pixels beyond the grid on the left and top.
template <u32 K>
void draw_box(Cpu& cpu, u32 t, u32 area, i32 margin) {
  rt::Regs& r = cpu.regs;
  // The colour is copied to a local because DrawRectangle takes the address of a colour word.
  rt::write32(cpu, area, rt::read32(cpu, t + dev_text::bg_color));
  const i32 x = i16(rt::read16(cpu, t + dev_text::x)), y = i16(rt::read16(cpu, t + dev_text::y));
  const f64 m = f64(margin);
  // 4 * K gives each box its own four conversions: 0 to 3 for the first and 4 to 7 for the second.
  // The text starts at 8, so the numbers do not clash.
  set_fpr(r, 1, single_of<4 * K + 0>(cpu, x - margin));
  set_fpr(r, 2, single_of<4 * K + 1>(cpu, y - margin));
  // The size is scale times count plus the margin. With x 40, 20 columns, scale 10 and margin 8,
  // the box starts at 32 and is 208 wide, ending at 240, the grid's own right edge.
  set_fpr(r, 3, ppc::fmadds(f32_at(cpu, t + dev_text::scale_x),
                            single_of_u8<4 * K + 2>(cpu, rt::read8(cpu, t + dev_text::columns)), m));
  set_fpr(r, 4, ppc::fmadds(f32_at(cpu, t + dev_text::scale_y),
                            single_of_u8<4 * K + 3>(cpu, rt::read8(cpu, t + dev_text::rows)), m));
  call_args<at::DevText_Draw, at::DrawRectangle, K>(cpu, area);
}

void DevText_Draw(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3];
  const u32 l = frame.locals();
  // Character size and line width are set for this window before its text is drawn, as windows can
  // differ in both.
  set_fpr(r, 1, f32_at(cpu, t + dev_text::scale_x));
  set_fpr(r, 2, f32_at(cpu, t + dev_text::scale_y));
  call_args<at::DevText_Draw, at::tul_80391A04>(cpu, rt::read8(cpu, t + dev_text::line_width));
  if ((rt::read8(cpu, t + dev_text::flags) & dev_text::kBackgroundHidden) == 0) {
    // The box with the wide margin goes first and the narrower one over it, so the background
    // colour is applied twice where they overlap.
    draw_box<0>(cpu, t, l + 16, 8);
    draw_box<1>(cpu, t, l + 12, 4);
  }
  if ((rt::read8(cpu, t + dev_text::flags) & dev_text::kTextHidden) == 0) {
    i32 py = i16(rt::read16(cpu, t + dev_text::y));
    for (u32 row = 0; row < rt::read8(cpu, t + dev_text::rows); ++row) {
      i32 px = i16(rt::read16(cpu, t + dev_text::x));
      for (u32 col = 0; col < rt::read8(cpu, t + dev_text::columns); ++col) {
        // A cell is two bytes, the character and then an attribute. With 20 columns, row 1 and
        // column 3 is cell 23, at byte 46.
        const u32 cell = rt::read32(cpu, t + dev_text::buffer) + 2 * (row * rt::read8(cpu, t + dev_text::columns) + col);
        const u8 c = rt::read8(cpu, cell);
        // The attribute's top two bits choose one of the window's four colours, as DevText_Print
        // stored them.
        const u32 slot = rt::read8(cpu, cell + 1) >> 6;
        // A zero character draws nothing, but the pen still moves on, so later columns keep their
        // places.
        if (c != 0) {
          rt::write32(cpu, l + 8, rt::read32(cpu, t + dev_text::colors + 4 * slot));
          set_fpr(r, 1, single_of<8>(cpu, px));
          set_fpr(r, 2, single_of<9>(cpu, py));
          call_args<at::DevText_Draw, at::DrawASCII>(cpu, c, l + 8);
        }
        // The pen returns to an integer after each step, so a fraction in the scale is not carried
        // on: from 40 with scale 10.5, the 50.5 becomes an integer before the next addition.
        px = float_to_int<at::DevText_Draw>(
            cpu, 0, ppc::fadds(single_of<10>(cpu, px), f32_at(cpu, t + dev_text::scale_x)));
      }
      py = float_to_int<at::DevText_Draw>(
          cpu, 1, ppc::fadds(single_of<11>(cpu, py), f32_at(cpu, t + dev_text::scale_y)));
    }
  }
  if ((rt::read8(cpu, t + dev_text::flags) & dev_text::kCursorShown) != 0) {
    const u32 byte = t + dev_text::cursor_timer_color_slot;
    const u8 before = rt::read8(cpu, byte);
    // One byte holds the timer in its upper six bits and the colour slot in its lower two. For
    // example 0x21 is timer 8 and slot 1, and becomes 0x25, timer 9 and slot 1.
    rt::write8(cpu, byte, u8((before & 0x03) | ((((before >> 2) + 1) & 0x3F) << 2)));
    const u32 timer = rt::read8(cpu, byte) >> 2;
    if (timer >= kCursorPeriod) {
      // Clears the timer and keeps the colour slot; the cursor is not drawn on this pass.
      rt::write8(cpu, byte, rt::read8(cpu, byte) & 0x03);
    } else if (timer >= kCursorOn) {
      rt::write32(cpu, l + 4, kCursorColor);
      const f64 cw = f32_at(cpu, t + dev_text::scale_x), ch = f32_at(cpu, t + dev_text::scale_y);
      // The cursor covers one cell, shifted up by 4. With y 40, height 16 and cursor row 2 its top
      // is 32 + 40 - 4 = 68.
      set_fpr(r, 1, ppc::fmadds(cw, single_of_u8<12>(cpu, rt::read8(cpu, t + dev_text::cursor_x)),
                                single_of<13>(cpu, i16(rt::read16(cpu, t + dev_text::x)))));
      set_fpr(r, 2, ppc::fsubs(ppc::fmadds(ch, single_of_u8<14>(cpu, rt::read8(cpu, t + dev_text::cursor_y)),
                                           single_of<15>(cpu, i16(rt::read16(cpu, t + dev_text::y)))),
                               4.0));
      set_fpr(r, 3, cw);
      set_fpr(r, 4, ch);
      call_args<at::DevText_Draw, at::DrawRectangle, 2>(cpu, l + 4);
    }
  }
}

void DevText_DrawAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // r4 is the pass number; the callback leaves at once on the others, so windows are drawn in pass
  // 2 alone.
  if (cpu.regs.gpr[4] != kTextPass) return;
  u32 w = rt::read32(cpu, at::devtext_drawlist);
  call_args<at::DevText_DrawAll, at::TUL_FogSet>(cpu, 0);
  // The text camera must be current before the first window is drawn.
  call_from<at::DevText_DrawAll, at::DevText_SetupCObj>(cpu);
  // The list is sorted by signed id, so windows with higher ids are drawn later and cover lower
  // ones.
  for (; w != 0; w = next_of(cpu, w)) call_args<at::DevText_DrawAll, at::DevText_Draw>(cpu, w);
}

void DevText_CreateCObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 self = at::DevText_CreateCObj;
  const rt::Regs& r = cpu.regs;
  // Taken out of r6 and r7 now, because the calls below may overwrite them.
  const u32 shift = r.gpr[6], render_priority = r.gpr[7] & 0xFF;
  const u32 object = call_args<self, at::GObj_Create>(cpu, r.gpr[3] & 0xFFFF, r.gpr[4] & 0xFF, r.gpr[5] & 0xFF);
  if (object == 0) return;
  const u32 camera = call_args<self, at::TUL_CObjLoadDesc>(cpu, at::devtext_CObjDesc);
  if (camera == 0) {
    // Without a camera the new object has no use, so it is freed before leaving.
    call_args<self, at::TUL_GObjFree>(cpu, object);
    return;
  }
  call_args<self, at::TUL_GObjObject_80390A70>(cpu, object, rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
  call_args<self, at::GObj_SetupGXLinkMax>(cpu, object, at::TUL_GObj_803910D8, render_priority);
  // Shifts the 64-bit value 1, passed as high word 0 and low word 1. A shift of 2 gives the words
  // 0 and 4, a shift of 35 gives 8 and 0. DevText_Setup passes its gx link here, so the mask
  // selects the link the text object is put on.
  call_args<self, at::__shl2i>(cpu, 0, 1, shift);
  rt::write32_pair(cpu, object + kGObjRenderMask, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void DevText_Setup(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 self = at::DevText_Setup;
  rt::Regs& r = cpu.regs;
  rt::write32(cpu, at::devtext_setup_classifier, r.gpr[3]);
  rt::write32(cpu, at::devtext_setup_p_link, r.gpr[4]);
  rt::write32(cpu, at::devtext_setup_priority, r.gpr[5]);
  rt::write32(cpu, at::devtext_setup_gx_link, r.gpr[6]);
  rt::write32(cpu, at::devtext_setup_render_priority, r.gpr[7]);
  // Drops the former camera address so that the next draw makes a new one.
  rt::write32(cpu, at::devtext_cobj, 0);
  // The camera's render priority comes from r8, while r7, saved above, is the one for the text
  // object.
  call_args<self, at::DevText_CreateCObj>(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[8] & 0xFF);
  // The pool is ready before the object that draws the windows is created.
  call_from<self, at::DevText_InitPool>(cpu);
  const u32 object = call_args<self, at::GObj_Create>(cpu, rt::read32(cpu, at::devtext_setup_classifier) & 0xFFFF,
                                                      rt::read32(cpu, at::devtext_setup_p_link) & 0xFF,
                                                      rt::read32(cpu, at::devtext_setup_priority) & 0xFF);
  if (object != 0)
    call_args<self, at::GObj_SetupGXLink>(cpu, object, at::DevText_DrawAll,
                                          rt::read32(cpu, at::devtext_setup_gx_link) & 0xFF,
                                          rt::read32(cpu, at::devtext_setup_render_priority) & 0xFF);
  // The result is stored and returned even when it is 0, so DevText_GetGObj reports a failed
  // creation as 0.
  rt::write32(cpu, at::devtext_gobj, object);
  r.gpr[3] = object;
}

void DevText_AddToList(Cpu& cpu) {
  const u32 head = cpu.regs.gpr[3], t = cpu.regs.gpr[4];
  const u32 first = rt::read32(cpu, head);
  // The links of t are left as they are here, so they must already be 0, as DevText_Create leaves
  // them.
  if (first == 0) {
    rt::write32(cpu, head, t);
    return;
  }
  // Strictly lower ids go to the front; an equal id does not displace the present head.
  if (signed_id(cpu, t) < signed_id(cpu, first)) {
    rt::write32(cpu, t + dev_text::next, first);
    rt::write32(cpu, t + dev_text::prev, 0);
    rt::write32(cpu, head, t);
    return;
  }
  // Walks past lower and equal ids, so equals keep their order of arrival. Adding id 3 to 1, 3, 5
  // places it after the existing 3 and before 5.
  u32 e = first;
  while (next_of(cpu, e) != 0 && !(signed_id(cpu, t) < signed_id(cpu, next_of(cpu, e)))) e = next_of(cpu, e);
  rt::write32(cpu, t + dev_text::next, next_of(cpu, e));
  rt::write32(cpu, e + dev_text::next, t);
  rt::write32(cpu, t + dev_text::prev, e);
}

void DevText_Show(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The window is taken from r4; r3 is ignored, since the list is fixed to devtext_drawlist.
  call_args<at::DevText_Show, at::DevText_AddToList>(cpu, at::devtext_drawlist, cpu.regs.gpr[4]);
}

constexpr Port kPorts[] = {
    {at::DevText_StrLen, DevText_StrLen, rt::return_kind::r3},
    {at::DevText_NumToStr, DevText_NumToStr, rt::return_kind::none},
    {at::DevText_GetGObj, DevText_GetGObj, rt::return_kind::r3},
    {at::DevText_InitPool, DevText_InitPool, rt::return_kind::none},
    {at::DevText_Remove, DevText_Remove, rt::return_kind::none},
    {at::DevText_SetupCObj, DevText_SetupCObj, rt::return_kind::none},
    {at::DevText_Draw, DevText_Draw, rt::return_kind::none},
    {at::DevText_DrawAll, DevText_DrawAll, rt::return_kind::none},
    {at::DevText_CreateCObj, DevText_CreateCObj, rt::return_kind::none},
    {at::DevText_Setup, DevText_Setup, rt::return_kind::r3},
    {at::DevText_AddToList, DevText_AddToList, rt::return_kind::none},
    {at::DevText_Show, DevText_Show, rt::return_kind::none},
};
// The order of the table is checked at build time, so new ports go in at their address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_textdraw
