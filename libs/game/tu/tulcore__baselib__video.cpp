// The engine's video library: up to three external framebuffers moved
// through a status machine (free, reserved, copied, drawn, on screen) by the
// frame's copy and the draw-done and retrace interrupts, each frame carrying
// its own video settings to the screen.
#include "game/port.h"
#include "game/records/vi_status.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"
#include "game/shared/record_copy.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_video {
namespace {

namespace at {
constexpr u32 GXSetDrawDone = 0x8033CC38;
constexpr u32 GXWaitDrawDone = 0x8033CCD0;
constexpr u32 GXPixModeSync = 0x8033CD1C;
constexpr u32 GXSetDrawDoneCallback = 0x8033CF08;
constexpr u32 GXSetDispCopySrc = 0x8033D408;
constexpr u32 GXSetDispCopyDst = 0x8033D588;
constexpr u32 GXSetCopyClamp = 0x8033D768;
constexpr u32 GXSetDispCopyYScale = 0x8033D7E4;
constexpr u32 GXSetCopyClear = 0x8033D8A0;
constexpr u32 GXSetCopyFilter = 0x8033D908;
constexpr u32 GXSetDispCopyGamma = 0x8033DB30;
constexpr u32 GXCopyDisp = 0x8033DB4C;
constexpr u32 VISetPreRetraceCallback = 0x8034EB8C;
constexpr u32 VISetPostRetraceCallback = 0x8034EBD0;
constexpr u32 VIInit = 0x8034EE9C;
constexpr u32 VIWaitForRetrace = 0x8034F314;
constexpr u32 VIConfigure = 0x8034F7DC;
constexpr u32 VIFlush = 0x8034FF78;
constexpr u32 VISetNextFrameBuffer = 0x80350094;
constexpr u32 VISetBlack = 0x80350100;
constexpr u32 VIGetTvFormat = 0x8035032C;
constexpr u32 TUL_StateSetZMode = 0x80361BB8;
constexpr u32 TUL_StateSetColorUpdate = 0x80361D6C;
constexpr u32 TUL_StateSetAlphaUpdate = 0x80361DC0;
// From here to TUL_VIInit stand the addresses of the functions ported below. Each serves both as
// the key under which kPorts registers the function and as the target when another function calls
// it through the guest.
constexpr u32 TUL_VISearchXFBByStatus = 0x8037588C;
constexpr u32 TUL_VISetUserPreRetraceCallback = 0x803758DC;
constexpr u32 TUL_VISetUserPostRetraceCallback = 0x80375934;
constexpr u32 TUL_VISetUserGXDrawDoneCallback = 0x8037598C;
constexpr u32 TUL_VIPreRetraceCB = 0x803759E4;
constexpr u32 TUL_VIPostRetraceCB = 0x80375C34;
constexpr u32 TUL_VIGXDrawDoneCB = 0x80375E1C;
constexpr u32 TUL_VIGetDrawDoneWaitingFlag = 0x80375E60;
constexpr u32 TUL_VIGetXFBDrawEnable = 0x80375E70;
constexpr u32 TUL_VICopyEFB2XFBPtr = 0x80375F74;
constexpr u32 TUL_VICopyXFBAsync = 0x803761C0;
constexpr u32 TUL_VIDrawDoneXFB = 0x803762C4;
constexpr u32 TUL_VIWaitXFBFlush = 0x8037639C;
constexpr u32 TUL_VIWaitXFBFlushNoYield = 0x803764A8;
constexpr u32 TUL_VIGetXFBLastDrawDone = 0x803765A8;
constexpr u32 TUL_VISetConfigure = 0x80376718;
constexpr u32 TUL_VISetBlack = 0x803767A0;
constexpr u32 TUL_VIInit = 0x803767B8;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 video_single_xfb_expression = 0x80406CE0;
constexpr u32 video_pass_message = 0x80406CEC;
constexpr u32 video_reserved_expression = 0x80406D10;
constexpr u32 video_copied_expression = 0x80406D3C;
// Scratch target of pass 2's last copy. The 0x1400 bytes up to TUL_VIData hold exactly four lines
// of 640 pixels at 2 bytes each, so the frame width may not exceed 640.
constexpr u32 garbage = 0x804C0980;
constexpr u32 TUL_VIData = 0x804C1D80;
constexpr u32 video_file = 0x804D5E88;
// Retraces counted since the last rollover; renew_count counts those among them that brought a new
// picture. The pre-retrace callback resets both together.
constexpr u32 vr_count = 0x804D76D8;     // vr_count$97
constexpr u32 renew_count = 0x804D76DC;  // renew_count$98
}  // namespace at

namespace vi_status = tul_vi_status;
// A settings snapshot: the status with the settings-changed byte and padding.
constexpr u32 kSnapshot = 88;

// TUL_VIData.
namespace vi_data {
// The byte lies within the first 88 (0x58) bytes, so every snapshot copied from the start of the
// record carries it at the same offset. configure_if_changed relies on that.
constexpr u32 changed = 0x054;  // u8: the current settings changed since the last copy
// Three records of 0x60 bytes fill 0x058 to 0x177, so a change to the count or size of the records
// moves every later field.
constexpr u32 xfbs = 0x058;     // three TUL_VIXFB
constexpr u32 efb_status = 0x178;
constexpr u32 efb_snapshot = 0x17C;
constexpr u32 xfb_count = 0x1D4;
constexpr u32 pre_retrace = 0x1D8;
constexpr u32 post_retrace = 0x1DC;
constexpr u32 draw_done_waiting = 0x1E0;
// Index of the buffer whose draw-done is outstanding. It is a single word, so one draw-done can be
// tracked at a time.
constexpr u32 awaited_xfb = 0x1E4;
constexpr u32 draw_done = 0x1E8;
constexpr u32 fields_per_second = 0x1EC;
// The value renew_count had reached when the last full second of retraces was counted.
constexpr u32 renewed_per_second = 0x1F0;
}  // namespace vi_data

// TUL_VIXFB.
namespace vi_xfb {
constexpr u32 address = 0x00;
constexpr u32 status = 0x04;
// 88 bytes of settings after two words make up the 0x60 of the record.
constexpr u32 snapshot = 0x08;
constexpr u32 kSize = 0x60;
}  // namespace vi_xfb

// XFB status values.
enum : u32 {
  // Held by a record whose address is zero. Searches for the working states pass over it, so such
  // a record is never handed out.
  kNoBuffer = 0,
  kEfbWaiting = 1,  // the EFB record's only value besides 0
  // States 2 to 7 are one round of a buffer with two or more in use: reserved for a copy, copied,
  // drawn (through kDrawnWaiting if another drawn one is ahead), on screen, then free again.
  kFree = 2,
  kReserved = 3,
  kCopied = 4,
  kDrawnWaiting = 5,
  // At most one buffer is kDrawn, the one the next retrace shows; a second finished buffer is
  // parked here until that one goes on screen.
  kDrawn = 6,
  kOnScreen = 7,
  // Held between the pre-retrace that picks the buffer and the post-retrace that copies the EFB
  // into it.
  kSingleChosen = 8,
};
// As a signed guest value this is -1. It is no valid index, so results of search are compared with
// it before use.
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kXfbs = 3;
// The clamp values are bits and may be combined.
constexpr u32 kClampTop = 1;
constexpr u32 kClampBottom = 2;
constexpr u32 kSplitLines = 4;  // the lines a split frame's lower part leaves to the scratch copy
constexpr u32 kLessEqual = 3;

u32 data(u32 offset) { return at::TUL_VIData + offset; }
// Record 1, for example, starts at 0x58 + 0x60 = 0xB8 from TUL_VIData.
u32 xfb(u32 i) { return data(vi_data::xfbs) + vi_xfb::kSize * i; }
u32 xfb_status(Cpu& cpu, u32 i) { return rt::read32(cpu, xfb(i) + vi_xfb::status); }
void set_xfb_status(Cpu& cpu, u32 i, u32 status) { rt::write32(cpu, xfb(i) + vi_xfb::status, status); }
u32 xfb_count(Cpu& cpu) { return rt::read32(cpu, data(vi_data::xfb_count)); }

// TUL_VISearchXFBByStatus's body, which the other functions run as a host
// call: the lowest index with the status, else kNone.
u32 search(Cpu& cpu, u32 status) {
  // All three records are examined whatever xfb_count says, since the state alone tells whether a
  // record is usable. Callers that act on the result mask interrupts or run in a retrace callback,
  // as the retrace moves the states.
  for (u32 i = 0; i < kXfbs; ++i)
    if (xfb_status(cpu, i) == status) return i;
  return kNone;
}

void TUL_VISearchXFBByStatus(Cpu& cpu) { cpu.regs.gpr[3] = search(cpu, cpu.regs.gpr[3]); }

template <u32 Caller>
void set_user_callback(Cpu& cpu, u32 field) {
  // r3 brings the new callback, zero for none, and returns the one it replaces, so a caller can
  // put it back later. Caller is the address of the registered function, which ties the interrupt
  // calls to it.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 callback = cpu.regs.gpr[3];
  const u32 previous = rt::read32(cpu, data(field));
  const u32 level = disable_interrupts_from<Caller>(cpu);
  rt::write32(cpu, data(field), callback);
  restore_interrupts_from<Caller>(cpu, level);
  cpu.regs.gpr[3] = previous;
}

void TUL_VISetUserPreRetraceCallback(Cpu& cpu) {
  set_user_callback<at::TUL_VISetUserPreRetraceCallback>(cpu, vi_data::pre_retrace);
}
void TUL_VISetUserPostRetraceCallback(Cpu& cpu) {
  set_user_callback<at::TUL_VISetUserPostRetraceCallback>(cpu, vi_data::post_retrace);
}
void TUL_VISetUserGXDrawDoneCallback(Cpu& cpu) {
  set_user_callback<at::TUL_VISetUserGXDrawDoneCallback>(cpu, vi_data::draw_done);
}

void call_user_callback(Cpu& cpu, u32 field, u32 r3) {
  const u32 callback = rt::read32(cpu, data(field));
  // A zero field means no callback is set. PowerPC code addresses are word-aligned, so the two low
  // bits are dropped from the target.
  if (callback != 0) rt::call_callback1(cpu, callback & ~3u, r3);
}

// The settings of a frame put on screen, applied when they changed with it
// (the K-th of the pre-retrace's two places that do so).
template <u32 K>
bool configure_if_changed(Cpu& cpu, u32 snapshot) {
  // The flag is that of the frame being shown, not the current one: settings changed while older
  // frames are still queued must not take effect before their own frame appears.
  if (rt::read8(cpu, snapshot + vi_data::changed) == 0) return false;
  call_from<at::TUL_VIPreRetraceCB, at::VIConfigure, K>(cpu, {snapshot});
  call_from<at::TUL_VIPreRetraceCB, at::VISetBlack, K>(cpu, {rt::read32(cpu, snapshot + vi_status::black)});
  // True tells the caller that new settings wait for a VIFlush. The path for a drawn buffer
  // ignores it because it flushes in any case.
  return true;
}

// Single-XFB mode: the buffer on screen (or a free one) receives the EFB at
// the post-retrace.
void choose_single_xfb(Cpu& cpu) {
  // Kept apart from g, because the flush decision below needs to know whether a buffer was already
  // on screen.
  const u32 on_screen = search(cpu, kOnScreen);
  u32 g = on_screen;
  if (g == kNone) {
    const u32 h = search(cpu, kFree);
    if (h == kNone) call___assert(cpu, at::video_file, 252, at::video_single_xfb_expression);
    // A buffer already on screen needs no such call; a free one must first be made the next frame
    // buffer.
    call_from<at::TUL_VIPreRetraceCB, at::VISetNextFrameBuffer, 1>(cpu, {rt::read32(cpu, xfb(h) + vi_xfb::address)});
    g = h;
  }
  set_xfb_status(cpu, g, kSingleChosen);
  // The settings come from the EFB's own snapshot, since the buffer's record has not received this
  // frame.
  const bool changed = configure_if_changed<1>(cpu, data(vi_data::efb_snapshot));
  // Without a new address or new settings there is nothing for VI to latch, so the flush is left
  // out.
  if (on_screen == kNone || changed) call_guest_at_bl_or_last<at::TUL_VIPreRetraceCB, at::VIFlush, 1>(cpu);
  rt::write32(cpu, at::renew_count, rt::read32(cpu, at::renew_count) + 1);
}

void TUL_VIPreRetraceCB(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The retrace count arrives in r3, which the calls below overwrite, so it is kept for the user
  // callback.
  const u32 count = cpu.regs.gpr[3];
  // The drawn buffer is only announced to VI here. Its state stays kDrawn until the post-retrace
  // callback, which looks for the same state to put it on screen.
  const u32 e = search(cpu, kDrawn);
  if (e != kNone) {
    call_from<at::TUL_VIPreRetraceCB, at::VISetNextFrameBuffer, 0>(cpu, {rt::read32(cpu, xfb(e) + vi_xfb::address)});
    configure_if_changed<0>(cpu, xfb(e) + vi_xfb::snapshot);
    // The flush comes after both the address and any settings, so that picture and mode change at
    // the same retrace.
    call_guest_at_bl_or_last<at::TUL_VIPreRetraceCB, at::VIFlush, 0>(cpu);
    rt::write32(cpu, at::renew_count, rt::read32(cpu, at::renew_count) + 1);
  } else if (xfb_count(cpu) == 1 && rt::read32(cpu, data(vi_data::efb_status)) == kEfbWaiting) {
    choose_single_xfb(cpu);
  }
  rt::write32(cpu, at::vr_count, rt::read32(cpu, at::vr_count) + 1);
  // At 60 fields per second the counters roll over every 60 retraces; if 30 of those brought a new
  // picture, renewed_per_second becomes 30.
  if (i32(rt::read32(cpu, at::vr_count)) >= i32(rt::read32(cpu, data(vi_data::fields_per_second)))) {
    rt::write32(cpu, data(vi_data::renewed_per_second), rt::read32(cpu, at::renew_count));
    rt::write32(cpu, at::vr_count, 0);
    rt::write32(cpu, at::renew_count, 0);
  }
  // The user callback runs last and so sees the buffers and counters already updated.
  call_user_callback(cpu, vi_data::pre_retrace, count);
}

void TUL_VIPostRetraceCB(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 count = cpu.regs.gpr[3];
  const u32 a = search(cpu, kDrawn);
  if (a != kNone) {
    // The old buffer must be freed before the new one is marked kOnScreen, or this search could
    // find the new one. At the first picture there is no old buffer to free.
    if (const u32 b = search(cpu, kOnScreen); b != kNone) set_xfb_status(cpu, b, kFree);
    set_xfb_status(cpu, a, kOnScreen);
    // Promotion waits until buffer a has left kDrawn, which keeps that state unique. States 7, 6,
    // 5 thus become 2, 7, 6 in one retrace.
    if (const u32 c = search(cpu, kDrawnWaiting); c != kNone) set_xfb_status(cpu, c, kDrawn);
  } else if (const u32 b = search(cpu, kSingleChosen); b != kNone) {
    // The single buffer is filled right after the retrace by a whole-frame copy (pass 0), with the
    // settings in the EFB snapshot as r3.
    cpu.regs.gpr[4] = rt::read32(cpu, xfb(b) + vi_xfb::address);
    cpu.regs.gpr[5] = 0;
    call_from<at::TUL_VIPostRetraceCB, at::TUL_VICopyEFB2XFBPtr>(cpu, {data(vi_data::efb_snapshot)});
    set_xfb_status(cpu, b, kOnScreen);
    // The waiting EFB has been used up; until the status is set again, later retraces copy
    // nothing.
    rt::write32(cpu, data(vi_data::efb_status), 0);
  }
  call_user_callback(cpu, vi_data::post_retrace, count);
}

void TUL_VIGXDrawDoneCB(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The flag falls before the user callback runs, so the callback already finds no draw-done
  // outstanding. The buffer itself stays kCopied here; TUL_VIDrawDoneXFB, given the index passed
  // on below, moves it forward.
  rt::write32(cpu, data(vi_data::draw_done_waiting), 0);
  call_user_callback(cpu, vi_data::draw_done, rt::read32(cpu, data(vi_data::awaited_xfb)));
}

void TUL_VIGetDrawDoneWaitingFlag(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, data(vi_data::draw_done_waiting)); }

// The reserved buffer, reserving the lowest free one when none is.
void TUL_VIGetXFBDrawEnable(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = kNone;
  // With fewer than two buffers there is nothing to reserve and the caller gets kNone.
  if (i32(xfb_count(cpu)) < 2) return;
  // The retrace interrupt changes buffer states too, so finding a buffer and marking it must be
  // one step.
  const u32 level = disable_interrupts_from<at::TUL_VIGetXFBDrawEnable>(cpu);
  // A buffer reserved earlier and not yet copied is returned again, so repeated calls do not use
  // up further buffers.
  u32 i = search(cpu, kReserved);
  if (i == kNone) {
    i = search(cpu, kFree);
    if (i != kNone) set_xfb_status(cpu, i, kReserved);
  }
  restore_interrupts_from<at::TUL_VIGetXFBDrawEnable>(cpu, level);
  cpu.regs.gpr[3] = i;
}

void set_regs(Cpu& cpu, u32 r3, u32 r4, u32 r5 = 0, u32 r6 = 0) {
  // r5 and r6 are written on every call, as zero where the caller gives no value, so nothing held
  // in them survives.
  cpu.regs.gpr[3] = r3;
  cpu.regs.gpr[4] = r4;
  cpu.regs.gpr[5] = r5;
  cpu.regs.gpr[6] = r6;
}

// `site` numbers each call among the copy's calls of its callee, in the
// order of the passes' code.
void copy_source(Cpu& cpu, u32 top, u32 width, u32 height, u32 site) {
  // The left edge is fixed at 0; only the top line, width and height vary.
  set_regs(cpu, 0, top, width, height);
  call_at_site(cpu, at::GXSetDispCopySrc, site);
}
void copy_clamp(Cpu& cpu, u32 clamp, u32 site) {
  cpu.regs.gpr[3] = clamp;
  call_at_site(cpu, at::GXSetCopyClamp, site);
}
void copy_display(Cpu& cpu, u32 dest, u32 site) {
  // The 1 is GXCopyDisp's clear flag: the copied EFB area is reset to the clear colour and depth,
  // ready for the next drawing.
  set_regs(cpu, dest, 1);
  call_at_site(cpu, at::GXCopyDisp, site);
}
// The copy's vertical scale, and the destination of the lines it gives.
void copy_scale(Cpu& cpu, f64 scale, u32 width, u32 site) {
  // GXSetDispCopyYScale works out its line count from the source height in force, so copy_source
  // must run before this. It returns the count in r3.
  cpu.regs.fpr[1].ps0 = scale;
  call_at_site(cpu, at::GXSetDispCopyYScale, site);
  // The returned count is read from r3 while the arguments are formed, before r3 is replaced by
  // the width. Only its low 16 bits count.
  set_regs(cpu, width, cpu.regs.gpr[3] & 0xFFFF);
  call_at_site(cpu, at::GXSetDispCopyDst, site);
}

// The frame's copy set-up, then the EFB copy of the render pass: the whole
// frame, or the upper or the lower part of a frame drawn in two passes.
void TUL_VICopyEFB2XFBPtr(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  // The arguments move to locals first, as the set-up calls reuse r3 to r6.
  const u32 s = r.gpr[3];
  const u32 dest = r.gpr[4];
  const u32 pass = r.gpr[5];
  set_regs(cpu, rt::read8(cpu, s + vi_status::anti_alias), s + vi_status::sample_pattern,
           rt::read8(cpu, s + vi_status::copy_filter), s + vi_status::vertical_filter);
  call_guest_at_bl_or_last<at::TUL_VICopyEFB2XFBPtr, at::GXSetCopyFilter>(cpu);
  call_from<at::TUL_VICopyEFB2XFBPtr, at::GXSetDispCopyGamma>(cpu, {rt::read32(cpu, s + vi_status::gamma)});
  // The copies below also clear the EFB, and that clear obeys the colour, alpha and depth write
  // state. Setting these after the copy would leave parts of the old frame uncleared.
  call_from<at::TUL_VICopyEFB2XFBPtr, at::TUL_StateSetColorUpdate>(cpu, {rt::read8(cpu, s + vi_status::colour_update)});
  call_from<at::TUL_VICopyEFB2XFBPtr, at::TUL_StateSetAlphaUpdate>(cpu, {rt::read8(cpu, s + vi_status::alpha_update)});
  set_regs(cpu, rt::read8(cpu, s + vi_status::depth_test), kLessEqual, 1);
  call_guest_at_bl_or_last<at::TUL_VICopyEFB2XFBPtr, at::TUL_StateSetZMode>(cpu);
  const u32 colour = frame.locals();
  rt::write32(cpu, colour, rt::read32(cpu, s + vi_status::clear_colour));
  const u32 depth = rt::read32(cpu, s + vi_status::clear_depth);
  {
    // The colour goes by value: a copy below the stack pointer.
    rt::Frame block = rt::frame_alloca(cpu, 4);
    rt::write32(cpu, block.locals(), rt::read32(cpu, colour));
    set_regs(cpu, block.locals(), depth);
    call_guest_at_bl_or_last<at::TUL_VICopyEFB2XFBPtr, at::GXSetCopyClear>(cpu);
  }
  const u32 w = rt::read16(cpu, s + vi_status::fb_width);
  const u32 e = rt::read16(cpu, s + vi_status::efb_height);
  const u32 x = rt::read16(cpu, s + vi_status::xfb_height);
  // Each pass of a split frame yields all but four lines of the EFB: a height of 244 gives 240
  // lines per pass and 480 in the buffer.
  const u32 upper = (e - kSplitLines) & 0xFFFF;
  switch (pass) {
    case 0:
      copy_clamp(cpu, kClampTop | kClampBottom, 0);
      copy_source(cpu, 0, w, e, 0);
      // The scale stretches the EFB to the buffer height: 448 lines shown on 480 give about 1.071.
      copy_scale(cpu, ppc::fdivs(f64(x), f64(e)), w, 0);
      copy_display(cpu, dest, 0);
      break;
    case 1:
      copy_source(cpu, 0, w, upper, 1);
      copy_scale(cpu, 1.0, w, 1);
      // Only the outer edge is clamped. At the seam the vertical filter can then read the real
      // lines below the copied area, which the four spare lines provide, and the two halves join
      // without a visible edge.
      copy_clamp(cpu, kClampTop, 1);
      copy_source(cpu, 0, w, upper, 2);
      copy_display(cpu, dest, 1);
      break;
    case 2:
      // This first source setting serves the line count in copy_scale; the real window, four lines
      // further down, is set below once the scale is known.
      copy_source(cpu, 0, w, upper, 3);
      copy_scale(cpu, 1.0, w, 2);
      // The mirror of pass 1: the bottom is the outer edge here, and the four lines above the
      // window feed the filter at the seam.
      copy_clamp(cpu, kClampBottom, 2);
      copy_source(cpu, kSplitLines, w, upper, 4);
      // The lower part starts right after the upper one. Lines are padded to 16 pixels of 2 bytes:
      // a width of 640 gives 1280 bytes a line, and 240 lines put the start 307200 bytes in.
      copy_display(cpu, dest + upper * ((w + 15) & 0xFFF0) * 2, 2);
      // The top lines go to the scratch buffer.
      copy_source(cpu, 0, w, kSplitLines, 5);
      copy_clamp(cpu, kClampTop | kClampBottom, 3);
      copy_display(cpu, at::garbage, 3);
      break;
    default:
      // A pass other than 0, 1 or 2 copies nothing and is reported with the file, a line number
      // and the message.
      set_regs(cpu, at::video_file, 519, at::video_pass_message);
      call_guest_at_bl_or_last<at::TUL_VICopyEFB2XFBPtr, at::TUL_Vozaz>(cpu);
      break;
  }
  call_guest_at_bl_or_last<at::TUL_VICopyEFB2XFBPtr, at::GXPixModeSync>(cpu);
}

u32 draw_enable(Cpu& cpu, u32 site) { return call_at_site(cpu, at::TUL_VIGetXFBDrawEnable, site); }

// The frame's EFB copy into a reserved buffer, with the frame's settings;
// its draw-done is awaited from then on.
void TUL_VICopyXFBAsync(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 pass = r.gpr[3];
  // With a single buffer nothing is copied here; the retrace callbacks do that copy instead.
  if (i32(xfb_count(cpu)) < 2) return;
  u32 i = draw_enable(cpu, 0);
  // While no buffer is free, wait a retrace and try again: the post-retrace callback frees the
  // buffer that leaves the screen. The loop therefore needs the retrace interrupts running.
  while (i == kNone) {
    call_guest_at_bl_or_last<at::TUL_VICopyXFBAsync, at::VIWaitForRetrace>(cpu);
    i = draw_enable(cpu, 1);
  }
  // The record begins with the current settings, so its own address serves as the settings
  // argument.
  set_regs(cpu, at::TUL_VIData, rt::read32(cpu, xfb(i) + vi_xfb::address), pass);
  call_guest_at_bl_or_last<at::TUL_VICopyXFBAsync, at::TUL_VICopyEFB2XFBPtr>(cpu);
  // State and snapshot change together with interrupts off, so that no callback sees a copied
  // buffer with the settings of an earlier frame.
  const u32 level = disable_interrupts_from<at::TUL_VICopyXFBAsync>(cpu);
  if (xfb_status(cpu, i) != kReserved) call___assert(cpu, at::video_file, 590, at::video_reserved_expression);
  set_xfb_status(cpu, i, kCopied);
  // The snapshot takes the changed byte along before it is cleared. Reversing these two steps
  // would lose the change, and VIConfigure would not be called when this frame is shown.
  copy_record(cpu, xfb(i) + vi_xfb::snapshot, at::TUL_VIData, kSnapshot);
  rt::write8(cpu, data(vi_data::changed), 0);
  restore_interrupts_from<at::TUL_VICopyXFBAsync>(cpu, level);
  // awaited_xfb has room for one buffer, so the previous frame's draw-done must have arrived
  // before this one is recorded.
  for (;;) {
    call_guest_at_bl_or_last<at::TUL_VICopyXFBAsync, at::TUL_VIGetDrawDoneWaitingFlag>(cpu);
    if (r.gpr[3] == 0) break;
    call_guest_at_bl_or_last<at::TUL_VICopyXFBAsync, at::GXWaitDrawDone>(cpu);
  }
  // Flag and index are stored before the draw-done is requested, since its interrupt may come at
  // once. Set afterwards, the flag could stay 1 with no interrupt left to clear it.
  rt::write32(cpu, data(vi_data::draw_done_waiting), 1);
  rt::write32(cpu, data(vi_data::awaited_xfb), i);
  call_guest_at_bl_or_last<at::TUL_VICopyXFBAsync, at::GXSetDrawDone>(cpu);
}

void TUL_VIDrawDoneXFB(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 i = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<at::TUL_VIDrawDoneXFB>(cpu);
  if (xfb_status(cpu, i) != kCopied) call___assert(cpu, at::video_file, 722, at::video_copied_expression);
  // If a drawn buffer already waits for the retrace, this one queues behind it. With buffer 0 at
  // kDrawn, for instance, finishing buffer 1 makes it kDrawnWaiting.
  set_xfb_status(cpu, i, search(cpu, kDrawn) == kNone ? kDrawn : kDrawnWaiting);
  restore_interrupts_from<at::TUL_VIDrawDoneXFB>(cpu, level);
}

// Whether a copied or drawn buffer still waits for the screen; the search
// goes through the dispatcher here.
bool copies_pending(Cpu& cpu) {
  // The three searches run as one step. Otherwise a retrace between them could move a buffer from
  // one state to another and the answer would mix two moments.
  const u32 level = disable_interrupts_from<kBody>(cpu);
  bool found = false;
  for (const u32 status : {kCopied, kDrawnWaiting, kDrawn}) {
    cpu.regs.gpr[3] = status;
    call_from<kBody, at::TUL_VISearchXFBByStatus>(cpu);
    found = cpu.regs.gpr[3] != kNone;
    if (found) break;
  }
  // Interrupts are back on before the answer is returned, which lets the retrace callbacks advance
  // the buffers while a caller loops.
  restore_interrupts_from<kBody>(cpu, level);
  return found;
}

void TUL_VIWaitXFBFlush(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Without at least two buffers none enters the copied or drawn states, so there is nothing to
  // wait for.
  if (i32(xfb_count(cpu)) <= 1) return;
  while (copies_pending(cpu)) call_guest_at_bl_or_last<at::TUL_VIWaitXFBFlush, at::VIWaitForRetrace>(cpu);
}

// The console services make this function a wait point: by the time it runs
// no copy is pending, and its loop ends at once.
void TUL_VIWaitXFBFlushNoYield(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (i32(xfb_count(cpu)) <= 1) return;
  while (copies_pending(cpu)) {
  }
}

void TUL_VIGetXFBLastDrawDone(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 level = disable_interrupts_from<at::TUL_VIGetXFBLastDrawDone>(cpu);
  u32 i = kNone;
  // The states are tried from the latest step backwards, so the buffer copied most recently wins.
  // States 7, 4, 2 give index 1; if all buffers are free or reserved the result is kNone.
  for (const u32 status : {kCopied, kDrawnWaiting, kDrawn, kOnScreen}) {
    i = search(cpu, status);
    if (i != kNone) break;
  }
  restore_interrupts_from<at::TUL_VIGetXFBLastDrawDone>(cpu, level);
  cpu.regs.gpr[3] = i;
}

void TUL_VISetConfigure(Cpu& cpu) {
  // Only the render mode part is replaced; the other settings keep their values. The new mode
  // reaches VI with the next copied frame, when that frame is put on screen.
  copy_record(cpu, at::TUL_VIData, cpu.regs.gpr[3], vi_status::kRenderModeSize);
  rt::write8(cpu, data(vi_data::changed), 1);
}

void TUL_VISetBlack(Cpu& cpu) {
  // Like a new mode, the black setting travels in the next frame's snapshot and is not sent to VI
  // here.
  rt::write32(cpu, data(vi_status::black), cpu.regs.gpr[3]);
  rt::write8(cpu, data(vi_data::changed), 1);
}

// The initial settings in every record, the retrace and draw-done
// callbacks, the video set-up, and the EFB copied into the first buffer.
void vi_init_body(Cpu& cpu, u32 status, u32 xfb0, u32 xfb1, u32 xfb2) {
  call_guest_at_bl_or_last<at::TUL_VIInit, at::VIInit>(cpu);
  copy_record(cpu, at::TUL_VIData, status, vi_status::kSize);
  // Cleared before the snapshots are taken below, so the first frames do not configure VI a second
  // time; the initial settings are sent directly further down.
  rt::write8(cpu, data(vi_data::changed), 0);
  const u32 addresses[kXfbs] = {xfb0, xfb1, xfb2};
  for (u32 i = 0; i < kXfbs; ++i) rt::write32(cpu, xfb(i) + vi_xfb::address, addresses[i]);
  u32 count = 0;
  for (u32 i = 0; i < kXfbs; ++i) {
    copy_record(cpu, xfb(i) + vi_xfb::snapshot, at::TUL_VIData, kSnapshot);
    const bool has_buffer = rt::read32(cpu, xfb(i) + vi_xfb::address) != 0;
    // A zero address marks a missing buffer. Two addresses and a zero give the states 2, 2, 0 and
    // a count of 2.
    set_xfb_status(cpu, i, has_buffer ? kFree : kNoBuffer);
    if (has_buffer) ++count;
  }
  // The count selects the mode of working: two or more allow TUL_VICopyXFBAsync, exactly one
  // leaves the copying to the retrace callbacks.
  rt::write32(cpu, data(vi_data::xfb_count), count);
  rt::write32(cpu, data(vi_data::efb_status), 0);
  copy_record(cpu, data(vi_data::efb_snapshot), at::TUL_VIData, kSnapshot);
  call_from<at::TUL_VIInit, at::VISetPreRetraceCallback>(cpu, {at::TUL_VIPreRetraceCB});
  call_from<at::TUL_VIInit, at::VISetPostRetraceCallback>(cpu, {at::TUL_VIPostRetraceCB});
  for (const u32 field :
       {vi_data::pre_retrace, vi_data::post_retrace, vi_data::draw_done_waiting, vi_data::awaited_xfb})
    rt::write32(cpu, data(field), 0);
  call_from<at::TUL_VIInit, at::GXSetDrawDoneCallback>(cpu, {at::TUL_VIGXDrawDoneCB});
  rt::write32(cpu, data(vi_data::draw_done), 0);
  call_guest_at_bl_or_last<at::TUL_VIInit, at::VIGetTvFormat>(cpu);
  // Format 0 is NTSC with 60 fields; every other value is counted as 50. The pre-retrace callback
  // uses this as the length of a second.
  rt::write32(cpu, data(vi_data::fields_per_second), cpu.regs.gpr[3] == 0 ? 60 : 50);
  rt::write32(cpu, data(vi_data::renewed_per_second), 0);
  // VI gets the initial settings here because no snapshot is marked as changed. The flush after
  // the black setting makes both take effect.
  call_from<at::TUL_VIInit, at::VIConfigure>(cpu, {at::TUL_VIData});
  call_from<at::TUL_VIInit, at::VISetBlack>(cpu, {rt::read32(cpu, data(vi_status::black))});
  call_guest_at_bl_or_last<at::TUL_VIInit, at::VIFlush>(cpu);
  // With no buffer at all the index is -1 and the word before the first
  // record is taken for an address, as the guest code does.
  u32 first = kNone;
  for (u32 i = 0; i < kXfbs && first == kNone; ++i)
    if (xfb_status(cpu, i) == kFree) first = i;
  // A whole-frame copy into the lowest usable buffer, which stays kFree and so can still be
  // reserved for the first real frame.
  set_regs(cpu, at::TUL_VIData, rt::read32(cpu, xfb(first) + vi_xfb::address), 0);
  call_guest_at_bl_or_last<at::TUL_VIInit, at::TUL_VICopyEFB2XFBPtr>(cpu);
}

// Its guest frame keeps LR and r27 to r31.
void TUL_VIInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The return address is kept in a host variable and handed to leave_block_port at the end.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 56);
  // Five registers of 4 bytes from offset 36 reach exactly to 56, the size of the frame. The
  // restore must use the same first register and offset.
  save_gprs(cpu, 27, 36);
  // r3 to r6 do not survive a call, so the arguments move to registers that callees preserve, as
  // in the guest function.
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  r.gpr[30] = r.gpr[6];
  r.gpr[31] = at::TUL_VIData;
  vi_init_body(cpu, r.gpr[27], r.gpr[28], r.gpr[29], r.gpr[30]);
  restore_gprs(cpu, 27, 36);
  leave_frame(cpu, 56);
  leave_block_port(cpu, entry_lr);
}

// Entries must be in ascending order of address, which the assertion below checks at build time.
// The last column tells whether the function leaves a result in r3, so it has to change along with
// the function.
constexpr Port kPorts[] = {
    {at::TUL_VISearchXFBByStatus, TUL_VISearchXFBByStatus, rt::return_kind::r3},
    {at::TUL_VISetUserPreRetraceCallback, TUL_VISetUserPreRetraceCallback, rt::return_kind::r3},
    {at::TUL_VISetUserPostRetraceCallback, TUL_VISetUserPostRetraceCallback, rt::return_kind::r3},
    {at::TUL_VISetUserGXDrawDoneCallback, TUL_VISetUserGXDrawDoneCallback, rt::return_kind::r3},
    {at::TUL_VIPreRetraceCB, TUL_VIPreRetraceCB, rt::return_kind::none},
    {at::TUL_VIPostRetraceCB, TUL_VIPostRetraceCB, rt::return_kind::none},
    {at::TUL_VIGXDrawDoneCB, TUL_VIGXDrawDoneCB, rt::return_kind::none},
    {at::TUL_VIGetDrawDoneWaitingFlag, TUL_VIGetDrawDoneWaitingFlag, rt::return_kind::r3},
    {at::TUL_VIGetXFBDrawEnable, TUL_VIGetXFBDrawEnable, rt::return_kind::r3},
    {at::TUL_VICopyEFB2XFBPtr, TUL_VICopyEFB2XFBPtr, rt::return_kind::none},
    {at::TUL_VICopyXFBAsync, TUL_VICopyXFBAsync, rt::return_kind::none},
    {at::TUL_VIDrawDoneXFB, TUL_VIDrawDoneXFB, rt::return_kind::none},
    {at::TUL_VIWaitXFBFlush, TUL_VIWaitXFBFlush, rt::return_kind::none},
    {at::TUL_VIWaitXFBFlushNoYield, TUL_VIWaitXFBFlushNoYield, rt::return_kind::none},
    {at::TUL_VIGetXFBLastDrawDone, TUL_VIGetXFBLastDrawDone, rt::return_kind::r3},
    {at::TUL_VISetConfigure, TUL_VISetConfigure, rt::return_kind::none},
    {at::TUL_VISetBlack, TUL_VISetBlack, rt::return_kind::none},
    {at::TUL_VIInit, TUL_VIInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_video
