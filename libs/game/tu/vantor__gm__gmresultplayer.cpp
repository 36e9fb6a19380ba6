// The results screen's player panels: the clearing of a results enter
// record, the panels' process with its timed sounds and steps, the winner
// reveal and the wait for a button, and the screen's queries of when its
// panels are due and of the players placed first.
#include "game/block.h"
#include "game/port.h"
#include "game/records/match_result.h"
#include "game/records/results_enter_data.h"
#include "game/records/results_state.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/match_placing.h"
#include "game/shared/saved_registers.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmresultplayer {
namespace {

namespace at {
// Guest addresses of the routines and data this code reaches. Routines are called by address
// through call_from, and the data is read from and written to guest memory.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 lbDObjSetRateAll = 0x8000BA44;
constexpr u32 lbDObjReqAnimAll = 0x8000BB24;
constexpr u32 lbGetJObjCurrFrame = 0x8000BDB4;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_80174338 = 0x80174338;
constexpr u32 fn_8017435C = 0x8017435C;
constexpr u32 fn_80174380 = 0x80174380;
constexpr u32 gm_WasMatchCanceled = 0x801743A4;
constexpr u32 fn_801748EC = 0x801748EC;
constexpr u32 fn_80174920 = 0x80174920;
constexpr u32 fn_80174A60 = 0x80174A60;
constexpr u32 fn_80174B4C = 0x80174B4C;
constexpr u32 fn_80175C5C = 0x80175C5C;
constexpr u32 fn_80175D34 = 0x80175D34;
constexpr u32 fn_80175DC8 = 0x80175DC8;
constexpr u32 fn_80174FD0 = 0x80174FD0;
constexpr u32 gm_80177724 = 0x80177724;
constexpr u32 fn_80177748 = 0x80177748;
constexpr u32 fn_80177920 = 0x80177920;
constexpr u32 fn_80177B7C = 0x80177B7C;
constexpr u32 fn_80177DD0 = 0x80177DD0;
constexpr u32 fn_80178050 = 0x80178050;
constexpr u32 fn_801785B0 = 0x801785B0;
constexpr u32 fn_80178BB4 = 0x80178BB4;
constexpr u32 fn_80179854 = 0x80179854;
constexpr u32 gm_80160854 = 0x80160854;
constexpr u32 gm_80168B34 = 0x80168B34;
constexpr u32 fn_80168E54 = 0x80168E54;
constexpr u32 gm_SetDbPauseFlag = 0x801A4634;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 un_802FF128 = 0x802FF128;
constexpr u32 TUL_TObjReqAnim = 0x8035E7D4;
constexpr u32 TUL_TObjAnim = 0x8035EB6C;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 fn_801791E4 = 0x801791E4;
constexpr u32 fn_80179350 = 0x80179350;
constexpr u32 fn_801795D4 = 0x801795D4;
constexpr u32 fn_801796F0 = 0x801796F0;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_AObjSetEndFrame = 0x8036532C;
constexpr u32 TUL_AObjSetCurrentFrame = 0x8036533C;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 lbl_803D6878 = 0x803D6878;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 lbl_8046DBE8 = 0x8046DBE8;
constexpr u32 lbl_804D3FC8 = 0x804D3FC8;
constexpr u32 reveal_rate = 0x804DA368;    // f64
constexpr u32 signed_bias = 0x804DA370;    // f64
constexpr u32 reveal_frame = 0x804DA378;   // f32
constexpr u32 opened_frame = 0x804DA37C;   // f32
constexpr u32 buttons_frame = 0x804DA380;  // f32
constexpr u32 restart_frame = 0x804DA384;  // f32
}  // namespace at

namespace player = match_result::player_result;

namespace state = results_state;
using results_state::panel_at;
constexpr u32 kScreenFrames = state::screen_frames;
constexpr u32 kPageCount = state::kAddress + state::page_count;
constexpr u32 kPage = state::panel::page, kPageTimer = state::panel::page_timer, kScroll = state::panel::scroll;
// The pressed buttons are a 32-bit word at +0x08, the stick axis is a float at +0x24, and +0x41 is
// a status byte that must be zero for the pad's input to count.
constexpr u32 kPadPressed = 0x08, kPadAxis = 0x24, kPadNoInput = 0x41;
// Each mask joins two buttons, and either one is enough: 0x40200 is 0x40000 or 0x200, and 0x80100
// is 0x80000 or 0x100.
constexpr u32 kPreviousPage = 0x40200, kNextPage = 0x80100;
// Scrolling stops at the row count minus this, so 14 rows can scroll by at most 4 and 10 or fewer
// cannot scroll.
constexpr i32 kVisibleRows = 10;
constexpr u32 kPanelsDue = 160;
// TUL_PadMasterStatus: the port's error code at +0x41
constexpr u32 kPadMasterStatus = 0x804C1FAC;
// Byte 0x0A is the third byte of the big-endian word at 0x08, so bit 0x10 there is bit 0x1000 of
// the word, the same button as kConfirmButton.
constexpr u32 kPadSize = 68, kPadError = 0x41, kPadPressedStartByte = 0x0A, kStartBit = 0x10;
constexpr u32 kHuman = 0;
// The fighter view's copy of the shown match result
constexpr u32 kViewResult = 0x8046E3D4;

// Guest register r3 carries the first argument in and the result out. Calls reuse it, so the
// functions here copy their argument at entry and set their result after their last call.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

// The record's address arrives in r3 and is passed straight on, so the caller must provide
// results_enter_data::kSize writable bytes.
void gm_80177724(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::memzero>(cpu, {r3(cpu), results_enter_data::kSize});
}

// The rows page `page` of slot s shows.
i32 shown_rows(Cpu& cpu, u32 s, u32 page) {
  // Two look-ups in a row: the first picks the list for this page and slot, the second counts its
  // rows. Both go through r3, so a caller must set its own result afterwards.
  const u32 list = call_from<kBody, at::fn_801748EC>(cpu, {at::lbl_803D6878, page, s});
  return i32(call_from<kBody, at::fn_80174A60>(cpu, {list, s}));
}

// The integer zero written to the scroll field is also the bit pattern of 0.0f, so the new page
// starts at its top row. The result 1 is stored after the call, which may change r3, and tells the
// caller to rebuild the rows. The page timer is left as it is.
void turn_page(Cpu& cpu, u32 e, u32 page) {
  rt::write8(cpu, e + kPage, u8(page));
  rt::write32(cpu, e + kScroll, 0);
  call_from<kBody, at::fn_80174380>(cpu);
  r3(cpu) = 1;
}

// The comparison is signed so that a page count of 0 gives 0 >= -1 and counts as the last page,
// where an unsigned one would wrap. With 3 pages, page 2 is the last.
bool last_page(Cpu& cpu, u32 e) { return i32(rt::read8(cpu, e + kPage)) >= i32(rt::read8(cpu, kPageCount)) - 1; }

// Paging and scrolling by hand for slot s. Returns 1 in r3 when the page or scroll changed, which
// fn_80178050 takes as the order to rebuild the rows. Page buttons come before the stick, and the
// previous-page mask before the next-page one, so one call does only one of these.
void fn_80177B7C(Cpu& cpu) {
  const u32 s = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // A scratch word inside the guest frame just entered, used to take the absolute value of the
  // axis through memory.
  const u32 slot = cpu.regs.gpr[1] + 0x1C;
  const u32 pad = at::TUL_PadCopyStatus + kPadSize * (s & 0xFF);
  const u32 e = panel_at(s);
  const f64 x = f32_at(cpu, pad + kPadAxis);
  store_f32(cpu, slot, x);
  // Clearing the top bit drops the float's sign: -0.5 is 0xBF000000 and becomes 0x3F000000, which
  // is 0.5.
  rt::write32(cpu, slot, rt::read32(cpu, slot) & 0x7FFFFFFF);
  const f64 a = f32_at(cpu, slot);
  const u32 buttons = rt::read32(cpu, pad + kPadPressed);
  // The default answer is "nothing changed". Every early return below relies on it, including a
  // page button pressed on the first or last page.
  r3(cpu) = 0;
  if (buttons & kPreviousPage) {
    // On page 0 the press is ignored; subtracting 1 there would store 255 in the page byte.
    if (rt::read8(cpu, e + kPage) != 0) turn_page(cpu, e, rt::read8(cpu, e + kPage) - 1u);
    return;
  }
  if (buttons & kNextPage) {
    // same guest site: both page buttons go on to the one page-turn step
    if (!last_page(cpu, e)) turn_page(cpu, e, rt::read8(cpu, e + kPage) + 1u);
    return;
  }
  // Dead zone: a deflection under 0.3 either way counts as zero and reaches neither scroll branch.
  // At 0.3 or more the full axis value is used, not the part beyond the zone.
  const f64 v = a < ppc::to_single(0.3) ? 0.0 : x;
  // A negative axis moves down the list. The step is a fifth of the deflection, so a full -1.0
  // adds 0.2 rows per call and one row takes about five calls.
  if (v < 0.0) {
    const f64 d = ppc::fmuls(ppc::fabs(v), ppc::to_single(0.2));
    const i32 n = shown_rows(cpu, s, rt::read8(cpu, e + kPage));
    // the row count the lookups left in r3 is not the answer
    r3(cpu) = 0;
    // The last scroll position, as a float. It is signed on purpose: 6 rows give -4.0, a scroll of
    // 0.0 is not below that, and a short list stays put.
    const f64 limit = ppc::to_single(int_to_float<at::fn_80177B7C>(cpu, 0, u32(n - kVisibleRows), true));
    if (f32_at(cpu, e + kScroll) < limit) {
      store_f32(cpu, e + kScroll, ppc::fadds(f32_at(cpu, e + kScroll), d));
      // The step may pass the end, so it is cut back to the limit: from 3.9 with a limit of 4.0, a
      // step of 0.2 ends at 4.0.
      if (limit < f32_at(cpu, e + kScroll)) store_f32(cpu, e + kScroll, limit);
      r3(cpu) = 1;
    }
  } else if (v > 0.0) {
    const f64 d = ppc::fmuls(v, ppc::to_single(0.2));
    // Already at the top means no movement and a result of 0, which saves the caller a rebuild.
    // Otherwise the scroll goes up and is held at 0.0.
    if (f32_at(cpu, e + kScroll) > 0.0) {
      store_f32(cpu, e + kScroll, ppc::fsubs(f32_at(cpu, e + kScroll), d));
      if (f32_at(cpu, e + kScroll) < 0.0) store_f32(cpu, e + kScroll, 0.0);
      r3(cpu) = 1;
    }
  }
}

// Page display for a slot whose pad may be out of use. A zero status byte hands over to
// fn_80177B7C, whose r3 is then the result; any other value runs the timed show below, which
// scrolls slowly and turns from page 0 to 1 to 2. The result means the same in both cases.
void fn_80177DD0(Cpu& cpu) {
  const u32 s = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  if (rt::read8(cpu, at::TUL_PadCopyStatus + kPadSize * s + kPadNoInput) == 0) {
    call_from<kBody, at::fn_80177B7C>(cpu, {s});
    return;
  }
  const u32 e = panel_at(s);
  const i32 n = shown_rows(cpu, s, rt::read8(cpu, e + kPage)) - kVisibleRows;
  // Held at zero so that a short list gives a scroll limit of 0.0, not a negative one: 14 rows
  // give 4 and 6 rows give 0.
  const i32 m = n > 0 ? n : 0;
  // Adds 0.05 rows, so one row takes about 20 calls. Passing the limit puts the scroll back on it
  // and returns 0, so a list that has reached its end, or fits the panel, asks for no more
  // rebuilds.
  const auto scroll_step = [&]() -> u32 {
    store_f32(cpu, e + kScroll, ppc::fadds(f32_at(cpu, e + kScroll), ppc::to_single(0.05)));
    const f64 limit = ppc::to_single(int_to_float<at::fn_80177DD0>(cpu, 0, u32(m), true));
    if (f32_at(cpu, e + kScroll) > limit) {
      store_f32(cpu, e + kScroll, limit);
      return 0;
    }
    return 1;
  };
  const auto bump_timer = [&](i32 by) { rt::write16(cpu, e + kPageTimer, u16(rt::read16(cpu, e + kPageTimer) + by)); };
  // Unlike turn_page this also clears the page timer, since each page in the switch below measures
  // its own time from zero. It does not call fn_80174380.
  const auto auto_turn = [&](u32 page) {
    rt::write16(cpu, e + kPageTimer, 0);
    rt::write32(cpu, e + kScroll, 0);
    rt::write8(cpu, e + kPage, u8(page));
    r3(cpu) = 1;
  };
  // Read before any bump, so the tests below compare the time as it stood when the call began,
  // while the stored timer is already one ahead.
  const u32 t = rt::read16(cpu, e + kPageTimer);
  switch (rt::read8(cpu, e + kPage)) {
    // The end of the show: the page scrolls while the timer reads 0 to 999, then the timer rests
    // at 1000 and the page stands still.
    case 2:
      if (t > 999) {
        r3(cpu) = 0;
        return;
      }
      r3(cpu) = scroll_step();
      bump_timer(1);
      return;
    // Page 1 scrolls while the timer reads 0 to 1000. On the next call it turns to page 2, if the
    // page count allows that.
    case 1:
      bump_timer(1);
      if (t <= 1000) {
        r3(cpu) = scroll_step();
      } else if (!last_page(cpu, e)) {
        auto_turn(2);
      } else {
        // Takes back the bump above, so on a last page the timer stays at 1001. Left to run, the
        // 16-bit timer would wrap to 0 and start the scrolling again.
        bump_timer(-1);
        r3(cpu) = 0;
      }
      return;
    // Page 0 is shown for timer values 0 to 180, that is 181 calls, and then gives way to page 1
    // without a look at the page count.
    case 0:
      bump_timer(1);
      if (t <= 180)
        r3(cpu) = scroll_step();
      else
        auto_turn(1);
      return;
    default: r3(cpu) = 0;
  }
}

// The panel joints the ready toggle drives
constexpr u32 kHiddenWhenReadyA = 0x90, kReadyAObjJoint = 0x94, kHiddenWhenReadyB = 0xA0, kReadyDObjJoint = 0xA8;
// Bits 1 to 4 map to the joints at 0xB0, 0xB4, 0xB8 and 0xBC. The joint at 0xAC itself is not an
// arrow; slot_setup uses it for the pose.
constexpr u32 kArrowJoints = 0xAC;  // + 4 b for arrow bit b = 1..4
constexpr u32 kJObjAObj = 0x7C;
constexpr u32 kHidden = 0x10;
constexpr u32 kConfirmButton = 0x1000;
constexpr u32 kComputer = 1;
constexpr u32 kPanelPhaseBit = 2;
constexpr u32 kScreenStep = state::screen_step, kExitDelay = state::exit_delay, kLeavingPanels = 4;

// A two-bit phase used by fn_80178050: 0 waits for the model's animation, 1 has the rows still to
// build, 2 is the running panel.
u32 panel_phase(Cpu& cpu) { return u32(rt::read_bits(cpu, at::lbl_8046DBE8, 0, kPanelPhaseBit, 2, false)); }
void set_panel_phase(Cpu& cpu, u32 v) { rt::write_bits(cpu, at::lbl_8046DBE8, 0, kPanelPhaseBit, 2, v); }
// Bit 0 of the panel's flags; bits 1 to 4 beside it are the arrows. The writes therefore go
// through write_bits, which must leave the neighbouring bits alone.
bool ready(Cpu& cpu, u32 i) { return rt::read_bits(cpu, panel_at(i), 0, 0, 1, false) != 0; }
void set_ready(Cpu& cpu, u32 i, u32 v) { rt::write_bits(cpu, panel_at(i), 0, 0, 1, v); }
bool confirm_pressed(Cpu& cpu, u32 i) {
  return (rt::read32(cpu, at::TUL_PadCopyStatus + kPadSize * i + kPadPressed) & kConfirmButton) != 0;
}
u32 pad_status(Cpu& cpu, u32 i) { return rt::read8(cpu, at::TUL_PadCopyStatus + kPadSize * i + kPadNoInput); }

// K tells apart the calls of fn_80174B4C inside fn_80178050 and its helpers. Each use here has its
// own number, so a new call needs a new one.
template <u32 K>
void rebuild_rows(Cpu& cpu, u32 i) {
  call_from<kBody, at::fn_80174B4C, K>(cpu, {at::lbl_8046DBE8, i});
}

// The ready or unready animations of panel i at `rate`; K numbers the
// copy (0 the unready one).
template <u32 K>
void restart_ready_anims(Cpu& cpu, u32 e, f64 rate) {
  // f1 holds the float argument and does not survive a call, so it is loaded again before each
  // call that needs it, going back and forth between the rate and frame 50.0.
  set_fpr(cpu.regs, 1, rate);
  call_from<kBody, at::lbDObjSetRateAll, K>(
      cpu, {call_from<kBody, at::TUL_JObjGetDObj, 2 * K>(cpu, {rt::read32(cpu, e + kReadyDObjJoint)})});
  const u32 dobj = call_from<kBody, at::TUL_JObjGetDObj, 2 * K + 1>(cpu, {rt::read32(cpu, e + kReadyDObjJoint)});
  set_fpr(cpu.regs, 1, 50.0);
  call_from<kBody, at::lbDObjReqAnimAll, K>(cpu, {dobj});
  set_fpr(cpu.regs, 1, rate);
  call_from<kBody, at::TUL_AObjSetRate, K>(cpu, {rt::read32(cpu, rt::read32(cpu, e + kReadyAObjJoint) + kJObjAObj)});
  set_fpr(cpu.regs, 1, 50.0);
  call_from<kBody, at::TUL_AObjReqAnim, K>(cpu, {rt::read32(cpu, rt::read32(cpu, e + kReadyAObjJoint) + kJObjAObj)});
  // The rates and requests only set the animation state, so the joints are animated once here to
  // take it on. Each copy makes two such calls, hence the numbers 0 and 1 for K = 0, and 2 and 3
  // for K = 1.
  call_from<kBody, at::TUL_JObjAnimAll, 2 * K>(cpu, {rt::read32(cpu, e + kReadyDObjJoint)});
  call_from<kBody, at::TUL_JObjAnimAll, 2 * K + 1>(cpu, {rt::read32(cpu, e + kReadyAObjJoint)});
}

// Puts a player back to browsing. The ready bit is cleared before the rows are rebuilt. The ready
// animation is put at frame 50 with rate 0.0, which holds it there, and the two joints hidden by
// make_ready are shown again.
void make_unready(Cpu& cpu, u32 i) {
  const u32 e = panel_at(i);
  call_from<kBody, at::fn_80174920, 0>(cpu, {e});
  set_ready(cpu, i, 0);
  rebuild_rows<4>(cpu, i);
  restart_ready_anims<0>(cpu, e, 0.0);
  call_from<kBody, at::TUL_JObjClearFlagsAll, 0>(cpu, {rt::read32(cpu, e + kHiddenWhenReadyA), kHidden});
  call_from<kBody, at::TUL_JObjClearFlagsAll, 1>(cpu, {rt::read32(cpu, e + kHiddenWhenReadyB), kHidden});
  call_from<kBody, at::fn_8017435C>(cpu);
}

// The reverse of make_unready: the ready animation starts from frame 50 at rate 1.0, and the two
// joints it would share the panel with are hidden.
void make_ready(Cpu& cpu, u32 i) {
  const u32 e = panel_at(i);
  set_ready(cpu, i, 1);
  call_from<kBody, at::fn_80174920, 1>(cpu, {e});
  restart_ready_anims<1>(cpu, e, 1.0);
  call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {rt::read32(cpu, e + kHiddenWhenReadyA), kHidden});
  call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {rt::read32(cpu, e + kHiddenWhenReadyB), kHidden});
  // With the four arrow bits cleared, the arrow loop later in the same fn_80178050 call hides this
  // panel's arrows.
  for (u32 bit = 1; bit <= 4; ++bit) rt::write_bits(cpu, e, 0, bit, 1, 0);
  call_from<kBody, at::fn_80174338, 2>(cpu);
}

// One call of the step in which players browse and confirm. The phase goes from 0 to 1 once the
// model's animation reaches frame 50, the rows are then built once, and from there on each call
// handles the four slots. When the slots are ready, or a skip was pressed, the screen step moves
// on to leaving.
void fn_80178050(Cpu& cpu) {
  const u32 g = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 result = call_from<kBody, at::fn_80174274>(cpu);
  const u32 j = rt::read32(cpu, g + 0x28);
  call_from<kBody, at::lbGetJObjCurrFrame>(cpu, {j});
  const auto type = [&](u32 i) { return rt::read8(cpu, match_result::player(result, i) + player::slot_type); };
  // lbGetJObjCurrFrame leaves the frame in f1, so it must be read here, before another call
  // replaces it.
  if (cpu.regs.fpr[1].ps0 >= 50.0 && panel_phase(cpu) == 0) {
    set_fpr(cpu.regs, 1, 0.0);
    call_from<kBody, at::lb_8000BA0C>(cpu, {j});
    set_panel_phase(cpu, 1);
    // This word records that no slot of the four is human. It starts at 1 and the first human
    // found clears it; the choices below read it on later calls too.
    rt::write32(cpu, at::lbl_804D3FC8, 1);
    for (u32 i = 0; i < 4; ++i)
      if (type(i) == kHuman) {
        rt::write32(cpu, at::lbl_804D3FC8, 0);
        break;
      }
    // Calls to wait before leaving, counted down in step 4 of fn_80179350: 20 without a human
    // player, 10 with one.
    rt::write8(cpu, at::lbl_8046DBE8 + kExitDelay, rt::read32(cpu, at::lbl_804D3FC8) != 0 ? 20 : 10);
  }
  call_from<kBody, at::fn_80175D34>(cpu);
  if (panel_phase(cpu) == 0) return;
  // Runs once, in the same call that left phase 0, as the phase is advanced first. Computer and
  // absent slots are marked ready so that the final test waits only for humans.
  if (panel_phase(cpu) == 1) {
    set_panel_phase(cpu, 2);
    for (u32 i = 0; i < 4; ++i) {
      if (type(i) == kHuman) {
        rebuild_rows<0>(cpu, i);
      } else if (type(i) == kComputer) {
        rebuild_rows<1>(cpu, i);
        set_ready(cpu, i, 1);
      } else if (type(i) == player::kAbsent) {
        set_ready(cpu, i, 1);
      }
    }
  }
  // Set by a confirm press when no human plays. It stands in for the ready bits in the final test.
  bool skip = false;
  for (u32 i = 0; i < 4; ++i) {
    const u32 t = type(i);
    if (t == player::kAbsent) {
      // An empty slot's pad may skip the screen, but only when no human plays and its status byte
      // is zero.
      if (rt::read32(cpu, at::lbl_804D3FC8) != 0 && pad_status(cpu, i) == 0 && confirm_pressed(cpu, i)) {
        call_from<kBody, at::fn_80174338, 0>(cpu);
        skip = true;
      }
    } else if (t == kComputer) {
      if (call_from<kBody, at::fn_80177DD0>(cpu, {i}) != 0) rebuild_rows<2>(cpu, i);
      if (rt::read32(cpu, at::lbl_804D3FC8) != 0) {
        // Without humans every slot would be ready at once and the screen would close by itself.
        // Clearing the computer's bit on each call keeps it open until a press sets skip.
        set_ready(cpu, i, 0);
        if (pad_status(cpu, i) == 0 && confirm_pressed(cpu, i)) {
          call_from<kBody, at::fn_80174338, 1>(cpu);
          skip = true;
        }
      }
    } else if (t == kHuman && ready(cpu, i)) {
      // Confirm is a toggle. Because this is an else-if chain, the press that makes a player ready
      // below is not seen here in the same call and so cannot undo itself.
      if (confirm_pressed(cpu, i)) make_unready(cpu, i);
    } else if (t == kHuman) {
      // Humans get the manual routine alone, so their pages do not turn on a timer.
      if (call_from<kBody, at::fn_80177B7C>(cpu, {i}) != 0) rebuild_rows<3>(cpu, i);
      // A pad with a nonzero status byte makes its player ready at once, so a controller that
      // cannot answer does not hold up the screen.
      if (pad_status(cpu, i) != 0 || confirm_pressed(cpu, i)) make_ready(cpu, i);
    }
  }
  // Runs after the slot loop, so a change of the arrow bits made there shows in the same call.
  // Absent slots are passed over; slot_setup has already hidden their arrows.
  for (u32 p = 0; p < 4; ++p) {
    if (type(p) == player::kAbsent) continue;
    const u32 e = panel_at(p);
    for (u32 b = 1; b <= 4; ++b) {
      const u32 arrow = rt::read32(cpu, e + kArrowJoints + 4 * b);
      if (rt::read_bits(cpu, e, 0, b, 1, false) != 0)
        call_from<kBody, at::TUL_JObjClearFlagsAll, 2>(cpu, {arrow, kHidden});
      else
        call_from<kBody, at::TUL_JObjSetFlagsAll, 2>(cpu, {arrow, kHidden});
    }
  }
  // One slot that is not ready keeps the screen here, unless skip is set.
  for (u32 p = 0; p < 4; ++p)
    if (!ready(cpu, p) && !skip) return;
  rt::write8(cpu, at::lbl_8046DBE8 + kScreenStep, kLeavingPanels);
}

// The four variant joints of the panel model by result kind: three lose
// their animations, in this order, and the last keeps it.
constexpr u32 kVariants[4][4] = {{17, 12, 16, 21}, {21, 12, 16, 17}, {21, 17, 16, 12}, {17, 12, 21, 16}};

// `from_double`: the value comes from an lfd, which sets only the first half.
template <u32 K, u32 Caller = kBody>
void for_each_anim(Cpu& cpu, u32 joint, u32 fn, f64 value, bool from_double = false) {
  if (from_double)
    cpu.regs.fpr[1].ps0 = value;
  else
    set_fpr(cpu.regs, 1, value);
  // The callee takes a variable argument list. The PowerPC convention sets condition bit 6 when
  // such a call passes floats in registers; without it the callee may not pick up f1.
  cpu.regs.cr |= rt::cr_bit(6);
  call_from<Caller, at::TUL_ForeachAnim, K>(cpu, {joint, 6, 0xFFFF, fn, 1});
}

// Picks one of four variant joints by match mode and poses it. The first three joints of the row
// lose their animations and the fourth is set to a frame taken from the self-destruct factor.
void fn_801785B0(Cpu& cpu) {
  const u32 g = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 out = cpu.regs.gpr[1] + 0x10;
  const u32 root = rt::read32(cpu, g + 0x28);
  const u32 kind = rt::read8(cpu, call_from<kBody, at::fn_80174274, 0>(cpu) + match_result::match_mode);
  // Modes 1 to 3 have rows of their own and any other value uses row 0. Mode 2 gives {21, 17, 16,
  // 12}: joints 21, 17 and 16 are stripped and 12 is kept.
  const u32 row = kind >= 1 && kind <= 3 ? kind : 0;
  // The guest writes each kind's four look-ups out; they are numbered by kind.
  for (u32 n = 0; n < 4; ++n) {
    // The reverse of for_each_anim: this variable argument call passes no floats, so the flag must
    // be clear.
    clear_float_args_flag(cpu);
    call_at_site(cpu, at::lb_80011E24, 4 * row + n, {root, out, kVariants[row][n], 0xFFFFFFFF});
    if (n < 3) call_at_site(cpu, at::TUL_JObjRemoveAnimAll, 3 * row + n, {rt::read32(cpu, out)});
  }
  // Each look-up overwrites the same stack word, so after the loop it holds the fourth joint, the
  // one whose animation was left in place.
  const u32 kept = rt::read32(cpu, out);
  const i8 b = i8(rt::read8(cpu, call_from<kBody, at::fn_80174274, 1>(cpu) + match_result::self_destruct_factor));
  // The factor is a signed byte and its size alone gives the frame: -2 and 2 both give 2.0.
  // Widening before the negation keeps -128 correct, as 128.
  const f64 start = int_to_float<at::fn_801785B0>(cpu, 0, u32(b < 0 ? -i32(b) : i32(b)), true);
  // The order matters. With the rate at 0 and the frame at its start value, animating once poses
  // the joint there; only then is the frame put back to 0 and the rate to 1 for later play.
  for_each_anim<0>(cpu, kept, at::TUL_AObjSetRate, 0.0);
  for_each_anim<1>(cpu, kept, at::TUL_AObjSetCurrentFrame, start);
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {kept});
  for_each_anim<2>(cpu, kept, at::TUL_AObjSetCurrentFrame, 0.0);
  for_each_anim<3>(cpu, kept, at::TUL_AObjSetRate, 1.0);
  call_from<kBody, at::mn_8022F3D8>(cpu, {kept, 1, 0x400});
}

// The screen caption's texture and its animation state, on the second
// display object of the caption joint; read afresh at each use.
u32 caption_texture(Cpu& cpu) {
  const u32 joint = rt::read32(cpu, at::lbl_8046DBE8 + state::team_caption_jobj);
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, joint + 0x18) + 0x04) + 0x08) + 0x08);
}
u32 caption_aobj(Cpu& cpu) { return rt::read32(cpu, caption_texture(cpu) + 0x64); }

// The screen caption at texture frame `picture`, animated from `first` to
// `last`; K numbers the caption among the function's captions.
template <u32 K>
void show_caption(Cpu& cpu, f64 picture, f64 first, f64 last) {
  // The picture is requested and applied first. The same texture's animation state is then given
  // its playing range, so swapping the two halves would let the request disturb that range.
  set_fpr(cpu.regs, 1, picture);
  call_from<kBody, at::TUL_TObjReqAnim, K>(cpu, {caption_texture(cpu)});
  call_from<kBody, at::TUL_TObjAnim, K>(cpu, {caption_texture(cpu)});
  set_fpr(cpu.regs, 1, first);
  call_from<kBody, at::TUL_AObjSetCurrentFrame, K>(cpu, {caption_aobj(cpu)});
  set_fpr(cpu.regs, 1, last);
  call_from<kBody, at::TUL_AObjSetEndFrame, K>(cpu, {caption_aobj(cpu)});
  call_from<kBody, at::mn_8022F3D8, K>(cpu, {rt::read32(cpu, at::lbl_8046DBE8 + state::team_caption_jobj), 1, 0x400});
}

// The first animation frame of caption index c: single(int(30 c)).
f64 caption_start(Cpu& cpu, u32 i2f, u32 f2i, f64 c) {
  // Each caption owns 30 frames: index 2 gives 60.0, and caption_end turns that into 89.0.
  const i32 x = float_to_int<at::fn_80178BB4>(cpu, f2i, ppc::fmuls(30.0, c));
  return ppc::to_single(int_to_float<at::fn_80178BB4>(cpu, i2f, u32(x), true));
}
f64 caption_end(f64 x) { return ppc::to_single(ppc::fsubs(ppc::fadds(30.0, x), 1.0)); }

template <u32 K>
void hide(Cpu& cpu, u32 joint) {
  call_from<kBody, at::TUL_JObjSetFlagsAll, K>(cpu, {joint, kHidden});
}

f64 single_int(Cpu& cpu, u32 k, i32 v) { return ppc::to_single(int_to_float<at::fn_80178BB4>(cpu, k, u32(v), true)); }

// Sets up one slot's panel when the panels open. The joints that fn_80177748 reveals later, and
// the four arrows, start hidden, and the ready animation is stopped. A present slot then gets its
// name, colour and pose, and a first-ranked one also sets the screen caption.
void slot_setup(Cpu& cpu, u32 i, u32 result, u32 total_slot) {
  const u32 e = panel_at(i);
  const u32 m = match_result::player(result, i);
  hide<0>(cpu, rt::read32(cpu, e + 0x90));
  hide<1>(cpu, rt::read32(cpu, e + 0xA0));
  hide<2>(cpu, rt::read32(cpu, e + 0xB0));
  hide<3>(cpu, rt::read32(cpu, e + 0xB4));
  hide<4>(cpu, rt::read32(cpu, e + 0xB8));
  hide<5>(cpu, rt::read32(cpu, e + 0xBC));
  const u32 dobj = call_from<kBody, at::TUL_JObjGetDObj>(cpu, {rt::read32(cpu, e + kReadyDObjJoint)});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::lbDObjSetRateAll>(cpu, {dobj});
  const u32 type = rt::read8(cpu, m + player::slot_type);
  // An absent slot hides its remaining joints and leaves here, before it can touch the total or
  // the caption.
  if (type == player::kAbsent) {
    hide<6>(cpu, rt::read32(cpu, e + 0x94));
    call_from<kBody, at::TUL_JObjRemoveAnimAll, 0>(cpu, {rt::read32(cpu, e + 0x94)});
    hide<7>(cpu, rt::read32(cpu, e + 0xA4));
    hide<8>(cpu, rt::read32(cpu, e + 0xAC));
    return;
  }
  // Only human slots add to the total, which lives on fn_80178BB4's guest stack and is summed over
  // the slots.
  if (type == kHuman) rt::write32(cpu, total_slot, rt::read32(cpu, total_slot) + rt::read16(cpu, m + player::word_0e));
  const u32 kind = u32(i8(rt::read8(cpu, m + player::kind)));
  const u32 variant = u32(i8(rt::read8(cpu, m + player::byte_02)));
  const u32 canceled =
      call_from<kBody, at::gm_WasMatchCanceled, 1>(cpu, {rt::read8(cpu, result + match_result::end_code)});
  // Only in an uncanceled match without teams does a slot name the winner. Two slots of rank 0
  // write the same caption in turn, so the later one stays.
  if (canceled == 0 && rt::read8(cpu, result + match_result::team_match) == 0 &&
      rt::read8(cpu, m + player::rank) == 0) {
    call_from<kBody, at::gm_80168B34, 0>(cpu, {kind, variant, 0});
    // gm_80168B34 returns its float in f1, which is read before the next call can replace it. The
    // whole number n picks the caption's picture.
    const i32 n = float_to_int<at::fn_80178BB4>(cpu, 1, cpu.regs.fpr[1].ps0);
    set_fpr(cpu.regs, 1, single_int(cpu, 3, n));
    call_from<kBody, at::TUL_TObjReqAnim, 2>(cpu, {caption_texture(cpu)});
    call_from<kBody, at::TUL_TObjAnim, 2>(cpu, {caption_texture(cpu)});
    f64 end = 29.0;
    // Pictures above 24 take their range from n - 180: 182 gives index 2 and frames 60 to 89. The
    // lower ones play frames 0 to 29.
    if (n > 24) {
      const f64 x = caption_start(cpu, 5, 2, single_int(cpu, 4, n - 180));
      set_fpr(cpu.regs, 1, x);
      call_from<kBody, at::TUL_AObjSetCurrentFrame, 2>(cpu, {caption_aobj(cpu)});
      end = caption_end(x);
    } else {
      set_fpr(cpu.regs, 1, 0.0);
      call_from<kBody, at::TUL_AObjSetCurrentFrame, 3>(cpu, {caption_aobj(cpu)});
    }
    set_fpr(cpu.regs, 1, end);
    call_from<kBody, at::TUL_AObjSetEndFrame, 2>(cpu, {caption_aobj(cpu)});
    call_from<kBody, at::mn_8022F3D8, 2>(cpu, {rt::read32(cpu, at::lbl_8046DBE8 + state::team_caption_jobj), 1, 0x400});
  }
  call_from<kBody, at::gm_80168B34, 1>(cpu, {kind, variant, 0});
  const i32 n = float_to_int<at::fn_80178BB4>(cpu, 3, cpu.regs.fpr[1].ps0);
  call_from<kBody, at::fn_80174FD0>(cpu, {rt::read32(cpu, e + 0xA4), u32(n)});
  const u32 k = call_from<kBody, at::gm_80160854>(
      cpu, {i, rt::read8(cpu, m + player::team), rt::read8(cpu, result + match_result::team_match) == 1 ? 1u : 0u,
            rt::read8(cpu, m + player::slot_type)});
  const u32 joint = rt::read32(cpu, e + 0x98);
  const u32 colour = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, joint + 0x18) + 0x08) + 0x14);
  // Only the low byte of k counts, and the frame is one more than it: k = 2 selects frame 3.0. The
  // rate of 0 set next holds the colour on that frame.
  set_fpr(cpu.regs, 1,
          ppc::to_single(ppc::fadds(1.0, ppc::to_single(int_to_float<at::fn_80178BB4>(cpu, 6, k & 0xFF, false)))));
  call_from<kBody, at::TUL_AObjSetCurrentFrame, 4>(cpu, {colour});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_AObjSetRate, 0>(cpu, {colour});
  const u32 pose = rt::read32(cpu, e + 0xAC);
  // In every mode but 3 the pose comes from the kind, the variant and the six-bit costume (0 to
  // 63). In mode 3 the joint is posed at frame 0 and hidden.
  if (rt::read8(cpu, result + match_result::match_mode) != 3) {
    const u32 costume = u32(rt::read_bits(cpu, m, player::flag_bits, 0, 6, false));
    call_from<kBody, at::gm_80168B34, 2>(cpu, {kind, variant, costume});
    // Saved at once, because for_each_anim loads f1 with the rate before the pose frame is needed.
    const f64 f = cpu.regs.fpr[1].ps0;
    for_each_anim<0>(cpu, pose, at::TUL_AObjSetRate, 0.0);
    for_each_anim<1>(cpu, pose, at::TUL_AObjSetCurrentFrame, f);
    call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {pose});
    // The whole tree stays stopped on its pose; only the top joint's own animation is set running
    // again, from frame 0.
    set_fpr(cpu.regs, 1, 1.0);
    call_from<kBody, at::TUL_AObjSetRate, 1>(cpu, {rt::read32(cpu, pose + kJObjAObj)});
    set_fpr(cpu.regs, 1, 0.0);
    call_from<kBody, at::TUL_AObjSetCurrentFrame, 5>(cpu, {rt::read32(cpu, pose + kJObjAObj)});
  } else {
    for_each_anim<2>(cpu, pose, at::TUL_AObjSetRate, 0.0);
    for_each_anim<3>(cpu, pose, at::TUL_AObjSetCurrentFrame, 0.0);
    call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {pose});
    hide<9>(cpu, rt::read32(cpu, e + 0xAC));
  }
  call_from<kBody, at::TUL_JObjRemoveAnimAll, 1>(cpu, {rt::read32(cpu, e + 0x9C)});
  hide<10>(cpu, rt::read32(cpu, e + 0x9C));
}

// Opens the panels: it clears the total, sets the screen caption for a canceled or team match,
// sets up the slots and moves the screen step from 0 to 1. That last write is what keeps
// fn_80179350 from calling it again.
void fn_80178BB4(Cpu& cpu) {
  const u32 g = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 sp = cpu.regs.gpr[1];
  const u32 total = sp + 0x08, slot = sp + 0x0C;
  const u32 result = call_from<kBody, at::fn_80174274>(cpu);
  rt::write32(cpu, total, 0);
  call_from<kBody, at::fn_80179854>(cpu);
  call_from<kBody, at::fn_80175DC8>(cpu, {g});
  call_from<kBody, at::fn_80175C5C>(cpu);
  const u32 canceled =
      call_from<kBody, at::gm_WasMatchCanceled, 0>(cpu, {rt::read8(cpu, result + match_result::end_code)});
  // A canceled match takes precedence over the team caption. Its frames 120 to 149 come right
  // after the range for team 2, which is 90 to 119.
  if (canceled != 0) {
    show_caption<0>(cpu, 184.0, 120.0, 149.0);
  } else if (rt::read8(cpu, result + match_result::team_match) == 1) {
    const u32 w = rt::read8(cpu, at::lbl_8046DBE8 + state::winner_team);
    // Winning team 1 gives picture 182 and caption index 2, so the caption plays frames 60 to 89.
    const f64 picture = single_int(cpu, 0, i32(w + 181));
    const f64 x = caption_start(cpu, 2, 0, single_int(cpu, 1, i32(w + 1)));
    show_caption<1>(cpu, picture, x, caption_end(x));
  }
  // The counter lives in guest memory and is read again for each test and step. Six slots are set
  // up here, while the ready logic looks at four.
  for (rt::write32(cpu, slot, 0); i32(rt::read32(cpu, slot)) < 6; rt::write32(cpu, slot, rt::read32(cpu, slot) + 1))
    slot_setup(cpu, rt::read32(cpu, slot), result, total);
  // The total is complete only after the slot loop. It is passed on only when positive as a signed
  // number.
  if (i32(rt::read32(cpu, total)) > 0) call_from<kBody, at::un_802FF128>(cpu, {108, 120, rt::read32(cpu, total), 5});
  rt::write8(cpu, at::lbl_8046DBE8 + kScreenStep, 1);
}

// Tells whether the panels should open in this call. Normally that is when the frame counter
// stands at 160; after a canceled match, a human player on a port without an error can bring it
// forward with the start button.
void fn_801791E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = call_from<kBody, at::fn_80174274>(cpu);
  if (call_from<kBody, at::gm_WasMatchCanceled>(cpu, {rt::read8(cpu, d + match_result::end_code)}) != 0) {
    for (u32 i = 0; i < 4; ++i) {
      if (rt::read8(cpu, match_result::player(d, i) + player::slot_type) != kHuman) continue;
      if (rt::read8(cpu, kPadMasterStatus + kPadSize * i + kPadError) != 0) continue;
      if ((rt::read8(cpu, at::TUL_PadCopyStatus + kPadSize * i + kPadPressedStartByte) & kStartBit) == 0) continue;
      r3(cpu) = 1;
      return;
    }
  }
  // A test for equality, true for one value of the counter only, so it must be asked on every
  // frame. fn_80179350 does so before it advances the counter.
  r3(cpu) = rt::read32(cpu, at::lbl_8046DBE8 + kScreenFrames) == kPanelsDue ? 1 : 0;
}

// Whether player k of the fighter view's result is present and placed first.
bool first_placed(Cpu& cpu, u32 k) {
  return rt::read8(cpu, match_result::player(kViewResult, k) + player::slot_type) != player::kAbsent &&
         match_placing(cpu, kViewResult, k) == 0;
}

// Returns how many others share first place: three first-placed players give 2. One and none both
// give 0, since the subtraction is skipped for an empty count.
void fn_801795D4(Cpu& cpu) {
  u32 count = 0;
  for (u32 k = 0; k < 4; ++k)
    if (first_placed(cpu, k)) ++count;
  r3(cpu) = count == 0 ? 0 : count - 1;
}

// Returns how many first-placed players come before the slot given in r3. With slots 0, 2 and 3
// placed first, slot 2 gives 1. For a slot that is not placed first the loop does not stop, so
// slot 1 gives all 3.
void fn_801796F0(Cpu& cpu) {
  u32 a = r3(cpu), c = 0;
  // The argument counts down along with the slots, so it reads 0 exactly when k reaches the slot
  // asked for. The skipping continue still runs this step.
  for (u32 k = 0; k < 4; ++k, --a) {
    if (!first_placed(cpu, k)) continue;
    if (a == 0) break;
    ++c;
  }
  r3(cpu) = c;
}

// The same two joints as kHiddenWhenReadyA and B: the reveal shows them and a ready player's panel
// hides them.
constexpr u32 kFighterJoint = 0x90, kResultJoint = 0xA0;
constexpr u32 kRevealDone = 0x40, kPauseFlagFromEnter = 0x08;
constexpr u32 kCanceledResult = 4, kWinnerResult = 5;
constexpr u32 kButtonsStep = 3;

f64 double_at(Cpu& cpu, u32 addr) { return ppc::double_of(rt::read64(cpu, addr)); }

// Every present player's fighter and result joints shown and posed: the
// fighter by its kind, the result by its place (or the canceled or winner
// frame).
void fn_80177748(Cpu& cpu) {
  constexpr u32 self = at::fn_80177748;
  // Taken before the frame is entered, because the guest function can use r24 as its caller left
  // it.
  const u32 entry_r24 = cpu.regs.gpr[24];
  const SavedFrame frame = enter_saved_frame(cpu, 80, 21, 0x14);
  save_fpr(cpu, 31, 0x48);
  save_fpr(cpu, 30, 0x40);
  const u32 d = call_from<self, at::fn_80174274>(cpu);
  const f64 rate = double_at(cpu, at::reveal_rate);
  // The result value keeps its register across the loop, so a slot that sets none goes on with the
  // previous slot's value, or at first with the caller's r24.
  u32 v = entry_r24;
  bool v_set = false;
  for (u32 i = 0; i < 4; ++i) {
    const u32 m = match_result::player(d, i);
    if (rt::read8(cpu, m + player::slot_type) == player::kAbsent) continue;
    const u32 e = panel_at(i);
    const u32 kind = u32(i8(rt::read8(cpu, m + player::kind)));
    call_from<self, at::TUL_JObjClearFlagsAll, 0>(cpu, {rt::read32(cpu, e + kFighterJoint), kHidden});
    call_from<self, at::gm_80168B34>(cpu, {kind, 0, 0});
    // Kept in a local because the rate goes through f1 before the frame is used.
    const f64 pose = cpu.regs.fpr[1].ps0;
    const u32 fighter = rt::read32(cpu, e + kFighterJoint);
    for_each_anim<0, self>(cpu, fighter, at::TUL_AObjSetRate, rate, true);
    for_each_anim<1, self>(cpu, fighter, at::TUL_AObjSetCurrentFrame, pose);
    call_from<self, at::TUL_JObjAnimAll, 0>(cpu, {fighter});
    call_from<self, at::TUL_JObjClearFlagsAll, 1>(cpu, {rt::read32(cpu, e + kResultJoint), kHidden});
    const u32 mode = rt::read8(cpu, d + match_result::team_match);
    if (call_from<self, at::gm_WasMatchCanceled>(cpu, {rt::read8(cpu, d + match_result::end_code)}) != 0) {
      v = kCanceledResult;
      v_set = true;
    } else if (mode == 0) {
      // Without teams, a placement of 0 shows the winner frame 5, and other players show the frame
      // of their rank.
      v = rt::read8(cpu, m + player::placement) != 0 ? rt::read8(cpu, m + player::rank) : kWinnerResult;
      v_set = true;
    } else if (mode == match_result::kTeamMatch) {
      // In a team match only the slot chosen as the shown winner gets frame 5; its team mates show
      // the team's rank like everyone else. The byte is read as signed, so 0xFF is -1 and matches
      // no slot.
      v = i32(i8(rt::read8(cpu, at::lbl_8046DBE8 + state::shown_winner))) == i32(i)
              ? kWinnerResult
              : rt::read8(cpu, match_result::team(d, rt::read8(cpu, m + player::team)) + match_result::team_result::rank);
      v_set = true;
    } else if (!v_set) {
      // Another team mode sets no result: the guest goes on with r24 as it came.
      rt::check_unset_register(cpu);
    }
    const u32 result = rt::read32(cpu, e + kResultJoint);
    for_each_anim<2, self>(cpu, result, at::TUL_AObjSetRate, rate, true);
    int_to_float<self>(cpu, 0, v, true);
    // The usual PowerPC way from integer to double: 0x43300000 as the high word and v with its
    // sign bit flipped as the low word make 2^52 + 2^31 + v. For v = 5 the low word is 0x80000005,
    // and taking off the bias leaves 5.0.
    const f64 magic = ppc::double_of((u64(0x43300000) << 32) | (v ^ 0x80000000u));
    for_each_anim<3, self>(cpu, result, at::TUL_AObjSetCurrentFrame, ppc::fsubs(magic, double_at(cpu, at::signed_bias)));
    call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {result});
  }
  // The float registers lie in this guest frame, so they are restored before the frame is left.
  restore_fpr(cpu, 31, 0x48);
  restore_fpr(cpu, 30, 0x40);
  leave_saved_frame(cpu, frame);
}

// The connected ports that press something this frame, in port order.
bool port_ready(Cpu& cpu, u32 i) { return i8(rt::read8(cpu, kPadMasterStatus + kPadSize * i + kPadError)) == 0; }
bool port_pressed(Cpu& cpu, u32 i) { return rt::read32(cpu, at::TUL_PadCopyStatus + kPadSize * i + kPadPressed) != 0; }

// A press on a human player's connected controller (or, with none, on any
// connected port) moves the screen on, restarts the model and reveals again.
void fn_80177920(Cpu& cpu) {
  constexpr u32 self = at::fn_80177920;
  const u32 g = r3(cpu);
  const SavedFrame frame = enter_frame_saving_down(cpu, 32, 30, 0x18);
  const u32 d = call_from<self, at::fn_80174274>(cpu);
  const u32 step = at::lbl_8046DBE8 + state::screen_step;
  u32 humans = 0;
  bool pressed = false;
  // Only humans on a port without an error are counted. The loop stops at the first press, which
  // leaves the count unfinished, but then the fallback loop does not run.
  for (u32 i = 0; i < 4 && !pressed; ++i) {
    if (rt::read8(cpu, match_result::player(d, i) + player::slot_type) != kHuman || !port_ready(cpu, i)) continue;
    ++humans;
    pressed = port_pressed(cpu, i);
  }
  // The fallback for a screen without a usable human controller: any port without an error may
  // move it on.
  for (u32 i = 0; i < 4 && !pressed && humans == 0; ++i) pressed = port_ready(cpu, i) && port_pressed(cpu, i);
  if (pressed) rt::write8(cpu, step, kButtonsStep);
  // Sends the model back to its restart frame and reveals the joints again. In later calls
  // fn_80178050 waits for that model to reach frame 50.
  if (rt::read8(cpu, step) == kButtonsStep) {
    set_fpr(cpu.regs, 1, f32_at(cpu, at::restart_frame));
    call_from<self, at::lb_8000BA0C>(cpu, {rt::read32(cpu, g + 0x28)});
    call_from<self, at::fn_80177748>(cpu);
  }
  leave_saved_frame(cpu, frame);
}

template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_from<at::fn_80179350, at::lbAudioAx_800237A8, K>(cpu, {sound, 127, 64});
}

// The panel process: the panels' row origins, the timed sounds and the
// winner's announcement, and the screen's steps; counts the screen's frames.
void fn_80179350(Cpu& cpu) {
  constexpr u32 self = at::fn_80179350;
  const u32 g = r3(cpu);
  const SavedFrame frame = enter_saved_frame(cpu, 56, 27, 0x1C);
  save_fpr(cpu, 31, 0x30);
  constexpr u32 s = at::lbl_8046DBE8;
  const u32 d = call_from<self, at::fn_80174274>(cpu);
  for (u32 i = 0; i < 6; ++i) {
    const u32 e = panel_at(i);
    // A panel may have no anchor joint yet, so a zero pointer is skipped and its row origin is
    // left unchanged.
    if (const u32 joint = rt::read32(cpu, e + state::panel::score_anchor_jobj); joint != 0)
      call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, e + state::panel::row_origin});
  }
  // Read once, so the tests below see one value. Each timed event compares for equality and so
  // fires in a single call: frames 0, 2, 154 and 162.
  const u32 frames = rt::read32(cpu, s + kScreenFrames);
  if (frames == 0 && (rt::read8(cpu, s + state::flags) & kPauseFlagFromEnter) != 0)
    call_from<self, at::gm_SetDbPauseFlag>(cpu, {0});
  const auto canceled = [&]<u32 K>() {
    return call_from<self, at::gm_WasMatchCanceled, K>(cpu, {rt::read8(cpu, d + match_result::end_code)}) != 0;
  };
  if (frames == 162) {
    if (!canceled.operator()<0>()) play<0>(cpu, 181);
  } else if (frames == 2) {
    if (!canceled.operator()<1>()) {
      play<1>(cpu, 50005);
      play<2>(cpu, 324);
    } else {
      play<3>(cpu, 328);
    }
  } else if (frames == 154) {
    // Six frames before the panels fall due, either the canceled sound is played or the shown
    // winner's kind, variant byte and team go to fn_80168E54.
    if (canceled.operator()<2>()) {
      play<4>(cpu, 50000);
    } else {
      const u32 p = match_result::player(d, rt::read8(cpu, s + state::shown_winner));
      call_from<self, at::fn_80168E54>(
          cpu, {rt::read8(cpu, p + player::kind), rt::read8(cpu, p + player::byte_02), rt::read8(cpu, p + player::team),
                rt::read8(cpu, d + match_result::team_match) == match_result::kTeamMatch ? 1u : 0u});
    }
  }
  // While the step is 0 the model is not animated. Even when the panels open in this call, the
  // switch below first runs in the next one.
  if (rt::read8(cpu, s + state::screen_step) == 0) {
    if (call_from<self, at::fn_801791E4>(cpu) != 0) call_from<self, at::fn_80178BB4>(cpu, {g});
  } else {
    call_from<self, at::TUL_JObjAnimAll>(cpu, {rt::read32(cpu, g + 0x28)});
    switch (rt::read8(cpu, s + state::screen_step)) {
      case 1: {
        const u32 model = rt::read32(cpu, g + 0x28);
        call_from<self, at::lbGetJObjCurrFrame>(cpu, {model});
        const f64 f = cpu.regs.fpr[1].ps0;
        // The flag limits this reveal to one call, though the frame stays past the mark for the
        // rest of step 1.
        if (f >= f32_at(cpu, at::reveal_frame) && (rt::read8(cpu, s + state::flags) & kRevealDone) == 0) {
          call_from<self, at::fn_80177748>(cpu);
          rt::write8(cpu, s + state::flags, u8(rt::read8(cpu, s + state::flags) | kRevealDone));
        }
        if (f >= f32_at(cpu, at::opened_frame)) {
          set_fpr(cpu.regs, 1, f32_at(cpu, at::buttons_frame));
          call_from<self, at::lb_8000BA0C>(cpu, {model});
          rt::write8(cpu, s + state::screen_step, 2);
        }
        break;
      }
      case 2: call_from<self, at::fn_80177920>(cpu, {g}); break;
      case 3: call_from<self, at::fn_80178050>(cpu, {g}); break;
      case 4:
        // A delay of 10 takes ten calls to count down, and the eleventh calls gm_801A4B60. Testing
        // for zero first keeps the byte from wrapping to 255.
        if (const u8 c = rt::read8(cpu, s + state::exit_delay); c != 0)
          rt::write8(cpu, s + state::exit_delay, u8(c - 1));
        else
          call_from<self, at::gm_801A4B60>(cpu);
        break;
      default: break;
    }
  }
  // The counter stops at its largest value. If it wrapped to 0, the timed sounds would start over.
  if (const u32 n = rt::read32(cpu, s + kScreenFrames); n != 0xFFFFFFFF) rt::write32(cpu, s + kScreenFrames, n + 1);
  restore_fpr(cpu, 31, 0x30);
  leave_saved_frame(cpu, frame);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kWord = rt::return_kind::r3;

// Ordered by guest address, not by the order of the functions above, and the static_assert fails
// the build if a new entry breaks that. kWord marks the functions whose callers read a result from
// r3.
constexpr Port kPorts[] = {
    {at::gm_80177724, gm_80177724, kNone}, {at::fn_80177748, fn_80177748, kNone},
    {at::fn_80177920, fn_80177920, kNone}, {at::fn_80177B7C, fn_80177B7C, kWord},
    {at::fn_80177DD0, fn_80177DD0, kWord}, {at::fn_80178050, fn_80178050, kNone},
    {at::fn_801785B0, fn_801785B0, kNone}, {at::fn_80178BB4, fn_80178BB4, kNone},
    {at::fn_801791E4, fn_801791E4, kWord}, {at::fn_80179350, fn_80179350, kNone},
    {at::fn_801795D4, fn_801795D4, kWord}, {at::fn_801796F0, fn_801796F0, kWord},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmresultplayer
