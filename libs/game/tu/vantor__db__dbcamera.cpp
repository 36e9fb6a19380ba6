// The debug camera of the developer tools (the free and follow camera modes
// steered with the C-stick, and a window with the camera's placement) and
// the stage view steps that swap the stage models for its collision views.
#include <cmath>

#include "game/port.h"
#include "game/shared/process_list_walk.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_printer.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_db_dbcamera {
namespace {

namespace at {
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbShadow_8000EEE0 = 0x8000EEE0;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 acosf = 0x80022D1C;
constexpr u32 Camera_8002FEEC = 0x8002FEEC;
constexpr u32 Camera_8003006C = 0x8003006C;
constexpr u32 Camera_800300F0 = 0x800300F0;
constexpr u32 Camera_80030154 = 0x80030154;
constexpr u32 Camera_80030178 = 0x80030178;
constexpr u32 Camera_8003019C = 0x8003019C;
constexpr u32 Camera_SetBackgroundColor = 0x80030740;
constexpr u32 Camera_80030A50 = 0x80030A50;
constexpr u32 Camera_80030A60 = 0x80030A60;
constexpr u32 Camera_80030A8C = 0x80030A8C;
constexpr u32 Camera_SetStageVisible = 0x80030AA4;
constexpr u32 Camera_80030B0C = 0x80030B0C;
constexpr u32 Camera_80030B38 = 0x80030B38;
constexpr u32 Camera_80030B64 = 0x80030B64;
constexpr u32 Camera_80030B90 = 0x80030B90;
constexpr u32 gm_8018841C = 0x8018841C;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 Ground_ApplyStageBackgroundColor = 0x801C1FFC;
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 fn_SetupMiscStageVisuals = 0x80226E00;
constexpr u32 fn_CheckMiscStageEffects = 0x80226E0C;
constexpr u32 fn_802270C4 = 0x802270C4;
constexpr u32 fn_8022713C = 0x8022713C;
constexpr u32 fn_SetupCameraInfo = 0x80227174;
constexpr u32 fn_80227188 = 0x80227188;
constexpr u32 fn_CheckCameraInfo = 0x80227484;
constexpr u32 fn_802277E8 = 0x802277E8;
constexpr u32 fn_80227904 = 0x80227904;
constexpr u32 fn_802279E8 = 0x802279E8;
constexpr u32 fn_80227B64 = 0x80227B64;
constexpr u32 fn_80227BA8 = 0x80227BA8;
constexpr u32 fn_80227CAC = 0x80227CAC;
constexpr u32 fn_80227D38 = 0x80227D38;
constexpr u32 fn_80227EB0 = 0x80227EB0;
constexpr u32 fn_80227FE0 = 0x80227FE0;
constexpr u32 fn_80228124 = 0x80228124;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_Show = 0x80302810;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_HideCursor = 0x80302AB0;
constexpr u32 DevText_ShowBackground = 0x80302AD0;
constexpr u32 DevText_HideBackground = 0x80302AE0;
constexpr u32 DevText_ShowText = 0x80302AF0;
constexpr u32 DevText_HideText = 0x80302B00;
constexpr u32 DevText_SetScale = 0x80302B10;
constexpr u32 DevText_SetTextColor = 0x80302B64;
constexpr u32 DevText_SetBGColor = 0x80302B90;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Printf = 0x80302D4C;
constexpr u32 tanf = 0x803261BC;
constexpr u32 PSMTXRotAxisRad = 0x80342530;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECDotProduct = 0x80342E38;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjGetEyeVector = 0x8036885C;
constexpr u32 TUL_CObjGetEyeDistance = 0x80368A08;
constexpr u32 TUL_CObjGetUpVector = 0x80368E70;
constexpr u32 TUL_CObjGetLeftVector = 0x803692E8;
constexpr u32 TUL_CObjGetFov = 0x80369BC8;
constexpr u32 db_CameraInfoDisplay_buf = 0x804A03C0;
constexpr u32 TUL_PadMasterStatus = 0x804C1FAC;
constexpr u32 db = 0x804D6B50;
constexpr u32 db_CameraInfoDisplay = 0x804D6B58;
constexpr u32 db_CameraInfoDisplayTimer = 0x804D6B5C;
constexpr u32 db_ShowCameraInfo = 0x804D6B5D;
constexpr u32 db_MiscVisualEffectsStatus = 0x804D6B80;
constexpr u32 g_bg = 0x804DBD28;
constexpr u32 g_fg = 0x804DBD2C;
}  // namespace at

// cm_80453004, the debug camera's points
namespace debug_camera {
// Each point is three floats, 12 bytes. The follow offsets are relative to the subject, and
// place_follow_points derives the follow world points from them; the free points are changed
// directly by the camera steps.
constexpr u32 follow_interest_offset = 0x8045300C;
constexpr u32 follow_eye_offset = 0x80453018;
constexpr u32 follow_interest = 0x80453024;
constexpr u32 follow_eye = 0x80453030;
constexpr u32 free_interest = 0x80453040;
constexpr u32 free_eye = 0x8045304C;
}  // namespace debug_camera

// TUL_PadStatus, one per port
namespace pad {
constexpr u32 held = 0x00;
constexpr u32 cstick_x = 0x28;
constexpr u32 cstick_y = 0x2C;
// Stride between ports: the status of port 1 lies 68 bytes after the one of port 0.
constexpr u32 kSize = 68;
}  // namespace pad

namespace window {
constexpr u32 kId = 12, kX = 420, kY = 360, kColumns = 32, kRows = 3;
constexpr f64 kCellWidth = 12.0, kCellHeight = 16.0;
// The count fn_80227904 sets at each free camera step. fn_80227188 lowers it by one per drawing
// and hides the window when it finds 1.
constexpr u8 kShowFrames = 60;
}  // namespace window

namespace text {
constexpr u32 eye = 0x803EAD10;
constexpr u32 interest = 0x803EAD20;
constexpr u32 fov = 0x803EAD30;
}  // namespace text

// Frame places of the vectors and matrices the camera steps hand their callees.
namespace local {
constexpr u32 bg = 0x0C, fg = 0x08;  // fn_CheckCameraInfo
// The rotation matrix takes 48 bytes, 0x40 to 0x6F, and the three vectors follow it at 12 bytes
// each. The last ends at 0x94, inside the 152-byte frame of fn_802279E8.
constexpr u32 up = 0x88, view = 0x7C, axis = 0x70, rotation = 0x40;  // fn_802279E8
constexpr u32 zoom_view = 0x14;  // the zoom steps
// The pan vector ends at 0x24, exactly where `moved` begins. fn_80228124 uses both in one frame,
// so neither can grow or shift alone.
constexpr u32 pan_vector = 0x18;  // the pan steps
constexpr u32 moved = 0x24;  // the follow steps' world points
constexpr u32 eye = 0x14, interest = 0x20;  // fn_80227188
}  // namespace local

constexpr u32 kFighterList = 8, kMapObjectList = 5;
constexpr u32 kFighterShadow = 0x20A4, kShadowHidden = 0x04, kShadowObject = 0x20A8;
constexpr u32 kGroundFlags = 0x10;
constexpr u32 kCameraCObj = 0x28;
// kRLXY is the union of R 0x0020, L 0x0040, X 0x0400 and Y 0x0800. While one of them is held,
// D-pad up does not change the camera mode.
constexpr u32 kUpPressed = 0x0008, kBPressed = 0x0200, kRLXY = 0x0C60;
constexpr u32 kR = 0x0020, kX = 0x0400, kDown = 0x0004, kPanHeld = 0x0002, kZoomHeld = 0x0001;
constexpr u32 kModeWithoutCamera = 10;
// Steps 1 to 6 use rows 0 to 5 of kViews; any other step uses row 6, which also ends the cycle.
constexpr i32 kLastStageView = 6, kOtherRow = 6;
// The fractional constants are written as the exact doubles of their single-precision values, so
// comparisons and products come out as they do with the guest's floats.
constexpr f64 kStickThreshold = 0.6000000238418579;  // 0.6f
constexpr f64 kDeadZone = 0.20000000298023224;       // 0.2f
constexpr f64 kDegrees = 57.295780181884766;         // 57.29578f
constexpr f64 kRadians = 0.01745329238474369;        // 0.017453292f
constexpr f64 kPanShare = 0.029999999329447746;      // 0.03f
constexpr f64 kZoomRate = 0.05000000074505806;       // 0.05f
constexpr f64 kMaxView = 179.0, kMinView = 1.0;
constexpr f64 kCoordinateLimit = 99999.0;

// ---- Stage visual toggles ----

void fn_SetupMiscStageVisuals(Cpu& cpu) { rt::write32(cpu, at::db, 0); }

void fn_802270C4(Cpu& cpu) {
  const u32 show = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for_each_on_process_list(cpu, kFighterList, [&](u32 g, u32 f) {
    // Fighters without a shadow object are passed over, and so are list entries that carry no
    // fighter data.
    if (f == 0 || rt::read32(cpu, f + kShadowObject) == 0) return;
    const u8 byte = rt::read8(cpu, f + kFighterShadow);
    // The stored bit means hidden, the opposite of the argument: 0 sets it and anything else
    // clears it. The other bits of the byte are kept.
    rt::write8(cpu, f + kFighterShadow, show == 0 ? u8(byte | kShadowHidden) : u8(byte & ~kShadowHidden));
    call_args<kBody, at::lbShadow_8000EEE0>(cpu, g);
  });
}

void fn_8022713C(Cpu& cpu) {
  // Only the lowest bit of the argument counts, since the field written below is one bit wide.
  const u32 value = cpu.regs.gpr[3] & 1;
  for_each_on_process_list(cpu, kMapObjectList, [&](u32, u32 ground) {
    if (ground != 0) rt::write_bits(cpu, ground, kGroundFlags, 7, 1, value);
  });
}

// The eight switches of each stage view, in the order they are set.
constexpr u32 kViewSwitches[] = {at::fn_802270C4,     at::Camera_80030B0C, at::Camera_80030A60, at::Camera_80030A8C,
                                 at::fn_8022713C,     at::Camera_80030B38, at::Camera_80030B64, at::Camera_80030B90};
// The columns follow the order of kViewSwitches, so the two tables must be changed together. Row
// 1, for example, passes 1 to the first, second, fourth and eighth switch and 0 to the rest.
constexpr u8 kViews[7][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 1, 1, 0, 0, 1}, {0, 0, 1, 1, 1, 0, 0, 1},
    {0, 0, 1, 1, 1, 1, 0, 1}, {0, 0, 1, 1, 1, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0},
};

void fn_CheckMiscStageEffects(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if ((call_args<kBody, at::db_ButtonsDown, 0>(cpu, port) & kR) != 0 &&
      (call_args<kBody, at::db_ButtonsPressed, 0>(cpu, port) & kDown) != 0) {
    const i32 step = i32(rt::read32(cpu, at::db)) + 1;
    rt::write32(cpu, at::db, u32(step));
    // From 0, the first press gives step 1 and row 0, and the sixth gives step 6 and row 5. The
    // seventh gives step 7, which falls to row 6, and the counter then returns to 0.
    const u32 row = step >= 1 && step <= kLastStageView ? u32(step - 1) : kOtherRow;
    // The row doubles as the call site number, because each view has its own set of eight calls.
    for (u32 s = 0; s < 8; ++s) call_at_site(cpu, kViewSwitches[s], row, {kViews[row][s]});
    if (row == kOtherRow) rt::write32(cpu, at::db, 0);
  }
  if ((call_args<kBody, at::db_ButtonsDown, 1>(cpu, port) & kX) != 0 &&
      (call_args<kBody, at::db_ButtonsPressed, 1>(cpu, port) & kDown) != 0) {
    // True for status 0 and 1: the stage background colour is applied and the stage shown. Other
    // values hide the stage; for 2 and 3, fn_CheckCameraInfo sets a plain background on the same
    // buttons.
    if ((rt::read32(cpu, at::db_MiscVisualEffectsStatus) & ~1u) == 0) {
      call_args<kBody, at::Ground_ApplyStageBackgroundColor>(cpu);
      call_args<kBody, at::Camera_SetStageVisible, 0>(cpu, 1);
    } else {
      call_args<kBody, at::Camera_SetStageVisible, 1>(cpu, 0);
    }
  }
}

// ---- Debug camera ----

u32 cobj_of(Cpu& cpu, u32 camera_gobj) { return rt::read32(cpu, camera_gobj + kCameraCObj); }
// Guest functions return a float in this register, which also carries the first float argument. A
// result needed later has to be saved before the next call is prepared.
f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }
// Negative zero counts as zero, which matters because the pan steps receive negated stick values
// and a resting stick arrives as -0.0. A NaN counts as nonzero.
bool nonzero(f64 v) { return !(v == 0.0); }

void fn_SetupCameraInfo(Cpu& cpu) {
  // Forgetting the window is what lets make_window create a new one; while this word is set, it
  // returns early.
  rt::write32(cpu, at::db_CameraInfoDisplay, 0);
  rt::write8(cpu, at::db_CameraInfoDisplayTimer, 0);
  rt::write8(cpu, at::db_ShowCameraInfo, 0);
}

// A coordinate as the window prints it: -1 out of range, else truncated.
u32 printed(f64 v) {
  // The limit itself is still printed: 99999.0 gives 99999, while 100000.0 gives -1. Values in
  // range lose their fraction, so -3.7 prints as -3.
  if (v > kCoordinateLimit || v < -kCoordinateLimit) return 0xFFFFFFFF;
  return u32(ppc::truncate_to_i32(v));
}

template <u32 K>
void hide_window(Cpu& cpu, u32 w) {
  call_args<kBody, at::DevText_HideBackground, K>(cpu, w);
  call_args<kBody, at::DevText_HideText, K>(cpu, w);
}

template <u32 K>
void print_vector(Cpu& cpu, u32 w, u32 format, u32 v) {
  // K is both the row of the window and the call site number: row 0 holds the eye and row 1 the
  // interest point.
  call_args<kBody, at::DevText_SetCursorXY, K>(cpu, w, 0, K);
  print_from<kBody, at::DevText_Printf, K>(
      cpu, {w, format, printed(f32_at(cpu, v)), printed(f32_at(cpu, v + 4)), printed(f32_at(cpu, v + 8))});
}

void fn_80227188(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = call_args<kBody, at::Camera_80030A50>(cpu);
  const u32 w = rt::read32(cpu, at::db_CameraInfoDisplay);
  if (w == 0) return;
  // Without a camera object or with the display switched off, the window is hidden at once and the
  // count is left as it was.
  if (gobj == 0 || rt::read8(cpu, at::db_ShowCameraInfo) == 0) {
    hide_window<0>(cpu, w);
    return;
  }
  const u8 k = rt::read8(cpu, at::db_CameraInfoDisplayTimer);
  // The last count hides the window instead of drawing it. At 0 the function leaves it as it is,
  // so the hiding is done once per run of the count.
  if (k == 1) {
    hide_window<1>(cpu, w);
    rt::write8(cpu, at::db_CameraInfoDisplayTimer, 0);
    return;
  }
  if (k == 0) return;
  const u32 cobj = cobj_of(cpu, gobj);
  const u32 eye = sp + local::eye, interest = sp + local::interest;
  call_args<kBody, at::TUL_CObjGetEyePosition>(cpu, cobj, eye);
  call_args<kBody, at::TUL_CObjGetInterest>(cpu, cobj, interest);
  call_args<kBody, at::TUL_CObjGetFov>(cpu, cobj);
  // Saved now, because the arguments for atan2f overwrite the register it came back in.
  const f64 fov = f1(cpu);
  // The pitch of the view from its height and depth, atan2(dy, -dz) in degrees. Looking along
  // negative z with dy = 0 gives 0; dy = 10 with dz = -10 gives 45. The x difference takes no
  // part.
  set_fpr(cpu.regs, 1, ppc::fsubs(f32_at(cpu, interest + 4), f32_at(cpu, eye + 4)));
  set_fpr(cpu.regs, 2, ppc::fneg(ppc::fsubs(f32_at(cpu, interest + 8), f32_at(cpu, eye + 8))));
  call_args<kBody, at::atan2f>(cpu);
  const f64 angle = ppc::fmuls(f1(cpu), kDegrees);
  call_args<kBody, at::DevText_Erase>(cpu, w);
  print_vector<0>(cpu, w, text::eye, eye);
  print_vector<1>(cpu, w, text::interest, interest);
  call_args<kBody, at::DevText_SetCursorXY, 2>(cpu, w, 0, 2);
  print_from<kBody, at::DevText_Printf, 2>(
      cpu, {w, text::fov, u32(ppc::truncate_to_i32(fov)), u32(ppc::truncate_to_i32(angle))});
  call_args<kBody, at::DevText_ShowBackground>(cpu, w);
  call_args<kBody, at::DevText_ShowText>(cpu, w);
  rt::write8(cpu, at::db_CameraInfoDisplayTimer, u8(k - 1));
}

// The information window, made once per scene and hidden at first.
template <u32 K>
void make_window(Cpu& cpu, u32 sp) {
  const u32 bg = sp + local::bg, fg = sp + local::fg;
  // The colours are passed by address, so they are copied into the caller's frame; `sp` must be a
  // frame that leaves these two words free.
  rt::write32(cpu, bg, rt::read32(cpu, at::g_bg));
  rt::write32(cpu, fg, rt::read32(cpu, at::g_fg));
  const u32 gobj = call_args<kBody, at::DevText_GetGObj, K>(cpu);
  // An existing window is kept, so both places in fn_CheckCameraInfo can call this without
  // checking first.
  if (gobj == 0 || rt::read32(cpu, at::db_CameraInfoDisplay) != 0) return;
  const u32 w = call_args<kBody, at::DevText_Create, K>(cpu, window::kId, window::kX, window::kY, window::kColumns,
                                                        window::kRows, at::db_CameraInfoDisplay_buf);
  rt::write32(cpu, at::db_CameraInfoDisplay, w);
  if (w == 0) return;
  call_args<kBody, at::DevText_Show, K>(cpu, gobj, w);
  call_args<kBody, at::DevText_HideCursor, K>(cpu, w);
  call_args<kBody, at::DevText_SetBGColor, K>(cpu, w, bg);
  call_args<kBody, at::DevText_SetTextColor, K>(cpu, w, fg);
  set_fpr(cpu.regs, 1, window::kCellWidth);
  set_fpr(cpu.regs, 2, window::kCellHeight);
  call_args<kBody, at::DevText_SetScale, K>(cpu, w);
  // Creation only prepares the window. fn_80227188 shows it once the display flag and the frame
  // count allow it.
  call_args<kBody, at::DevText_HideBackground, K>(cpu, w);
  call_args<kBody, at::DevText_HideText, K>(cpu, w);
}

template <u32 K>
bool free_mode(Cpu& cpu) { return call_args<kBody, at::Camera_80030178, K>(cpu) != 0; }
template <u32 K>
bool follow_mode(Cpu& cpu) { return call_args<kBody, at::Camera_80030154, K>(cpu) != 0; }

void fn_CheckCameraInfo(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3], held = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  const f64 cx = cpu.regs.fpr[1].ps0, cy = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  if (call_args<kBody, at::gm_8018841C>(cpu) == 0 &&
      (call_args<kBody, at::gm_GetCurrentGameMode>(cpu) & 0xFF) != kModeWithoutCamera) {
    // With neither mode on, pushing the C-stick past 0.6 on either axis starts the camera. The
    // threshold lies well above the 0.2 dead zone, so a slight tilt does not start it.
    if (!free_mode<0>(cpu) && !follow_mode<0>(cpu) &&
        (std::fabs(cx) > kStickThreshold || std::fabs(cy) > kStickThreshold)) {
      make_window<0>(cpu, sp);
      call_args<kBody, at::Camera_8003006C, 0>(cpu);
    } else if (pressed & kUpPressed) {
      make_window<1>(cpu, sp);
      // The window is made on D-pad up in any case, but the mode changes only when R, L, X and Y
      // are all released. Which call is made depends on the mode that is on now.
      if ((held & kRLXY) == 0) {
        if (free_mode<1>(cpu))
          call_args<kBody, at::Camera_8002FEEC>(cpu, port);
        else if (follow_mode<1>(cpu))
          call_args<kBody, at::Camera_800300F0>(cpu);
        else
          call_args<kBody, at::Camera_8003006C, 1>(cpu);
      }
    }
  }
  // The mode is asked for again because the calls above may have changed it, so a newly chosen
  // mode is steered in the same call. Follow is tested before free.
  if (follow_mode<2>(cpu))
    call_args<kBody, at::fn_802277E8>(cpu, call_args<kBody, at::Camera_80030A50, 0>(cpu), port);
  else if (free_mode<2>(cpu))
    call_args<kBody, at::fn_80227904>(cpu, call_args<kBody, at::Camera_80030A50, 1>(cpu), port);
  const i32 view = i32(rt::read32(cpu, at::db));
  // The display can be toggled with B only in the free camera at stage view 3 or 4. Leaving either
  // condition switches it off, so it does not come back by itself.
  if (free_mode<3>(cpu) && (view == 3 || view == 4)) {
    if (pressed & kBPressed)
      rt::write8(cpu, at::db_ShowCameraInfo, rt::read8(cpu, at::db_ShowCameraInfo) == 0 ? 1 : 0);
  } else {
    rt::write8(cpu, at::db_ShowCameraInfo, 0);
  }
  // Has to run after the free camera step and the toggle, since it reads the frame count and the
  // flag they set.
  call_args<kBody, at::fn_80227188>(cpu);
  if ((call_args<kBody, at::db_ButtonsDown>(cpu, port) & kX) != 0 &&
      (call_args<kBody, at::db_ButtonsPressed>(cpu, port) & kDown) != 0) {
    const i32 status = i32(rt::read32(cpu, at::db_MiscVisualEffectsStatus));
    // Black for status 3 and white for 2; other values leave the background to
    // fn_CheckMiscStageEffects.
    if (status == 3)
      call_args<kBody, at::Camera_SetBackgroundColor, 0>(cpu, 0, 0, 0);
    else if (status == 2)
      call_args<kBody, at::Camera_SetBackgroundColor, 1>(cpu, 255, 255, 255);
  }
}

struct Stick {
  f64 x, y;
  u32 buttons;
};

// Values below 0.2 in size become 0 and the rest pass unscaled: 0.19 gives 0, 0.25 stays 0.25.
// Motion therefore sets in with a small jump.
f64 dead_zone(f64 v) { return std::fabs(v) < kDeadZone ? 0.0 : v; }

Stick read_stick(Cpu& cpu, u32 port) {
  // Only the low byte of the port selects the status record.
  const u32 status = at::TUL_PadMasterStatus + pad::kSize * (port & 0xFF);
  return {dead_zone(f32_at(cpu, status + pad::cstick_x)), dead_zone(f32_at(cpu, status + pad::cstick_y)),
          rt::read32(cpu, status + pad::held)};
}

template <u32 Target>
void call_with_stick(Cpu& cpu, std::initializer_list<u32> words, f64 x) {
  set_fpr(cpu.regs, 1, x);
  call_from<kBody, Target>(cpu, words);
}
template <u32 Target>
void call_with_stick(Cpu& cpu, std::initializer_list<u32> words, f64 x, f64 y) {
  // Loads the second float register, then lets the one-value form load the first and make the
  // call.
  set_fpr(cpu.regs, 2, y);
  call_with_stick<Target>(cpu, words, x);
}

void fn_802277E8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], port = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const Stick s = read_stick(cpu, port);
  // Handed on to each step as the address of the followed position. When it is 0, the steps fall
  // back to the free camera's points.
  const u32 subject = call_args<kBody, at::Camera_8003019C>(cpu);
  // Zoom wins if both buttons are held, and without either the stick orbits. Pan gets both axes
  // negated to suit the left vector and the signs in pan().
  if (s.buttons & kZoomHeld)
    call_with_stick<at::fn_80227D38>(cpu, {gobj, subject}, s.y);
  else if (s.buttons & kPanHeld)
    call_with_stick<at::fn_80228124>(cpu, {gobj, subject}, ppc::fneg(s.x), ppc::fneg(s.y));
  else
    call_with_stick<at::fn_80227BA8>(cpu, {gobj, subject}, s.x, s.y);
}

void fn_80227904(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], port = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const Stick s = read_stick(cpu, port);
  if (s.buttons & kZoomHeld)
    call_with_stick<at::fn_80227CAC>(cpu, {gobj}, s.y);
  else if (s.buttons & kPanHeld)
    call_with_stick<at::fn_80227FE0>(cpu, {gobj}, ppc::fneg(s.x), ppc::fneg(s.y));
  else
    call_with_stick<at::fn_80227B64>(cpu, {gobj}, s.x, s.y);
  // Done even with the stick at rest, so the information window does not time out while the free
  // camera is being stepped.
  rt::write8(cpu, at::db_CameraInfoDisplayTimer, window::kShowFrames);
}

// Turns the view about the interest point: a pitch kept between 1 and 179
// degrees from world up, then a yaw about world up, at the same distance.
void fn_802279E8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], eye = cpu.regs.gpr[4], interest = cpu.regs.gpr[5];
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 152);
  // With no deflection the eye is left untouched, so callers may pass a resting stick.
  if (!nonzero(x) && !nonzero(y)) return;
  const u32 sp = cpu.regs.gpr[1];
  const u32 up = sp + local::up, view = sp + local::view, axis = sp + local::axis, m = sp + local::rotation;
  store_f32(cpu, up, 0.0);
  store_f32(cpu, up + 4, 1.0);
  store_f32(cpu, up + 8, 0.0);
  const u32 cobj = cobj_of(cpu, gobj);
  call_args<kBody, at::TUL_CObjGetEyeVector>(cpu, cobj, view);
  // The dot product with world up is taken as the cosine of the angle between them, which relies
  // on the view vector having unit length.
  call_args<kBody, at::PSVECDotProduct>(cpu, view, up);
  call_args<kBody, at::acosf>(cpu);
  const f64 a = ppc::fmuls(f1(cpu), kDegrees);
  // Two degrees per call at full deflection. At a = 178 and y = 1 the sum of 180 exceeds 179, so p
  // is cut to 1; at a = 2 and y = -1 the sum of 0 is below 1, so p becomes -1.
  f64 p = ppc::fmuls(2.0, y);
  if (ppc::fadds(a, p) > kMaxView) p = ppc::fsubs(kMaxView, a);
  if (ppc::fadds(a, p) < kMinView) p = ppc::fsubs(kMinView, a);
  // Turning about up x view by a positive angle moves the view away from up, which matches the sum
  // a + p above. The limits keep the view off the vertical, where this product would vanish and
  // leave no axis.
  call_args<kBody, at::PSVECCrossProduct>(cpu, up, view, axis);
  call_args<kBody, at::PSVECNormalize>(cpu, axis, axis);
  set_fpr(cpu.regs, 1, ppc::fmuls(p, kRadians));
  call_args<kBody, at::PSMTXRotAxisRad, 0>(cpu, m, axis);
  call_args<kBody, at::PSMTXMultVec, 0>(cpu, m, view, view);
  call_args<kBody, at::TUL_CObjGetEyeDistance>(cpu, cobj);
  // The distance is kept aside because the yaw angle goes into the same register next; it scales
  // the turned view further down.
  const f64 d = f1(cpu);
  set_fpr(cpu.regs, 1, ppc::fmuls(ppc::fmuls(2.0, x), kRadians));
  // Yaw about world up leaves the angle to up unchanged, so the pitch limits still hold
  // afterwards.
  call_args<kBody, at::PSMTXRotAxisRad, 1>(cpu, m, up);
  call_args<kBody, at::PSMTXMultVec, 1>(cpu, m, view, view);
  set_fpr(cpu.regs, 1, d);
  call_args<kBody, at::PSVECScale>(cpu, view, view);
  // The eye is placed relative to the interest point given. With follow offsets as input the
  // result is again an offset, so one routine serves both camera modes.
  call_args<kBody, at::PSVECSubtract>(cpu, interest, view, eye);
}

// The eye moved along the view towards the interest point (5 % per frame at
// full deflection); `target` receives interest - view. K numbers the
// copies of these steps in one function.
template <u32 K = rt::kSoleSite>
void zoom(Cpu& cpu, u32 gobj, f64 y, u32 interest, u32 target) {
  // The vector lies in the caller's frame, as this helper opens none of its own. Callers must have
  // entered a frame that keeps these 12 bytes free.
  const u32 view = cpu.regs.gpr[1] + local::zoom_view;
  const u32 cobj = cobj_of(cpu, gobj);
  call_args<kBody, at::TUL_CObjGetEyeVector, K>(cpu, cobj, view);
  call_args<kBody, at::TUL_CObjGetEyeDistance, K>(cpu, cobj);
  // The new distance is d * (1 - 0.05 * y): from 100, y = 1 gives 95 and y = -1 gives 105. Scaling
  // by a share keeps the eye from reaching the interest point at normal deflections.
  set_fpr(cpu.regs, 1, ppc::fmuls(f1(cpu), ppc::fnmsubs(kZoomRate, y, 1.0)));
  call_args<kBody, at::PSVECScale, K>(cpu, view, view);
  call_args<kBody, at::PSVECSubtract, K>(cpu, interest, view, target);
}

// 3 % of the visible height at the interest distance.
f64 pan_step(Cpu& cpu, u32 cobj) {
  call_args<kBody, at::TUL_CObjGetEyeDistance>(cpu, cobj);
  const f64 d = f1(cpu);
  call_args<kBody, at::TUL_CObjGetFov>(cpu, cobj);
  // Half the field of view, turned from degrees into radians for tanf. At distance 100 and 90
  // degrees the tangent is 1, the visible height 200 and the step 6.
  set_fpr(cpu.regs, 1, ppc::fdivs(ppc::fmuls(kRadians, f1(cpu)), 2.0));
  call_args<kBody, at::tanf>(cpu);
  return ppc::fmuls(kPanShare, ppc::fmuls(2.0, ppc::fmuls(d, f1(cpu))));
}

// Shifts both points by the camera's left and up vectors.
void pan(Cpu& cpu, u32 cobj, f64 g, f64 x, f64 y, u32 first, u32 second) {
  // Scratch vector in the caller's frame, used for one axis after the other. Both points get the
  // same shift, so view direction and distance do not change.
  const u32 v = cpu.regs.gpr[1] + local::pan_vector;
  if (nonzero(x)) {
    call_args<kBody, at::TUL_CObjGetLeftVector>(cpu, cobj, v);
    set_fpr(cpu.regs, 1, ppc::fmuls(g, x));
    call_args<kBody, at::PSVECScale, 0>(cpu, v, v);
    call_args<kBody, at::PSVECAdd, 0>(cpu, first, v, first);
    call_args<kBody, at::PSVECAdd, 1>(cpu, second, v, second);
  }
  if (nonzero(y)) {
    call_args<kBody, at::TUL_CObjGetUpVector>(cpu, cobj, v);
    // The sign is turned here and once more in the callers. Stick up, y = 1, arrives as -1 and
    // gives a shift of +g along the up vector; stick right arrives as -1 and gives -g along the
    // left vector.
    set_fpr(cpu.regs, 1, ppc::fmuls(ppc::fneg(g), y));
    call_args<kBody, at::PSVECScale, 1>(cpu, v, v);
    call_args<kBody, at::PSVECAdd, 2>(cpu, first, v, first);
    call_args<kBody, at::PSVECAdd, 3>(cpu, second, v, second);
  }
}

// The follow camera's world points: its offsets moved to the subject.
void place_follow_points(Cpu& cpu, u32 subject) {
  const u32 moved = cpu.regs.gpr[1] + local::moved;
  // The sum is formed in a copy, so the stored offset stays relative to the subject. Adding in
  // place would pile up the subject's position with each call.
  copy_words(cpu, moved, debug_camera::follow_interest_offset, 12);
  call_args<kBody, at::lbVector_Add, 0>(cpu, moved, subject);
  copy_words(cpu, debug_camera::follow_interest, moved, 12);
  copy_words(cpu, moved, debug_camera::follow_eye_offset, 12);
  call_args<kBody, at::lbVector_Add, 1>(cpu, moved, subject);
  copy_words(cpu, debug_camera::follow_eye, moved, 12);
}

template <u32 K = rt::kSoleSite>
void orbit(Cpu& cpu, u32 gobj, u32 eye, u32 interest, f64 x, f64 y) {
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  call_args<kBody, at::fn_802279E8, K>(cpu, gobj, eye, interest);
}

void fn_80227B64(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // A resting stick skips the call altogether; the free points need no refresh, since they follow
  // no subject.
  if (nonzero(x) || nonzero(y)) orbit(cpu, gobj, debug_camera::free_eye, debug_camera::free_interest, x, y);
}

void fn_80227BA8(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], subject = cpu.regs.gpr[4];
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  if (subject == 0) {
    if (nonzero(x) || nonzero(y)) orbit<0>(cpu, gobj, debug_camera::free_eye, debug_camera::free_interest, x, y);
    return;
  }
  // Called even with the stick at rest, as fn_802279E8 returns by itself then.
  orbit<1>(cpu, gobj, debug_camera::follow_eye_offset, debug_camera::follow_interest_offset, x, y);
  // Outside any stick test on purpose: the subject may have moved, so the world points have to be
  // placed again on each call.
  place_follow_points(cpu, subject);
}

void fn_80227CAC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const f64 y = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  if (nonzero(y)) zoom(cpu, gobj, y, debug_camera::free_interest, debug_camera::free_eye);
}

void fn_80227D38(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], subject = cpu.regs.gpr[4];
  const f64 y = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  if (subject == 0) {
    // Without a subject this does the same as fn_80227CAC, on the free camera's points.
    if (nonzero(y)) zoom<0>(cpu, gobj, y, debug_camera::free_interest, debug_camera::free_eye);
    return;
  }
  // Only the eye offset changes, and only when the stick is deflected; the placing below runs
  // either way so the camera keeps up with the subject.
  if (nonzero(y)) zoom<1>(cpu, gobj, y, debug_camera::follow_interest_offset, debug_camera::follow_eye_offset);
  place_follow_points(cpu, subject);
}

void fn_80227EB0(Cpu& cpu) {
  // Takes the eye in `a` and the interest point in `b` and passes them on in reverse, so pan()
  // shifts the interest point first.
  const u32 gobj = cpu.regs.gpr[3], a = cpu.regs.gpr[4], b = cpu.regs.gpr[5];
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 cobj = cobj_of(cpu, gobj);
  pan(cpu, cobj, pan_step(cpu, cobj), x, y, b, a);
}

void fn_80227FE0(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  // Leaves before pan_step, which would query the camera for a step that is not used.
  if (!nonzero(x) && !nonzero(y)) return;
  const u32 cobj = cobj_of(cpu, gobj);
  pan(cpu, cobj, pan_step(cpu, cobj), x, y, debug_camera::free_interest, debug_camera::free_eye);
}

void fn_80228124(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], subject = cpu.regs.gpr[4];
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  if (subject == 0) {
    if (nonzero(x) || nonzero(y)) {
      set_fpr(cpu.regs, 1, x);
      set_fpr(cpu.regs, 2, y);
      // The free points are panned through the shared routine here, while the follow offsets below
      // are panned directly.
      call_args<kBody, at::fn_80227EB0>(cpu, gobj, debug_camera::free_eye, debug_camera::free_interest);
    }
    return;
  }
  const u32 cobj = cobj_of(cpu, gobj);
  // Both offsets shift together, so the subject moves off the centre of the view and stays there.
  // The world points are then placed from the new offsets.
  pan(cpu, cobj, pan_step(cpu, cobj), x, y, debug_camera::follow_interest_offset, debug_camera::follow_eye_offset);
  place_follow_points(cpu, subject);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::fn_SetupMiscStageVisuals, fn_SetupMiscStageVisuals, kNone},
    {at::fn_CheckMiscStageEffects, fn_CheckMiscStageEffects, kNone},
    {at::fn_802270C4, fn_802270C4, kNone},
    {at::fn_8022713C, fn_8022713C, kNone},
    {at::fn_SetupCameraInfo, fn_SetupCameraInfo, kNone},
    {at::fn_80227188, fn_80227188, kNone},
    {at::fn_CheckCameraInfo, fn_CheckCameraInfo, kNone},
    {at::fn_802277E8, fn_802277E8, kNone},
    {at::fn_80227904, fn_80227904, kNone},
    {at::fn_802279E8, fn_802279E8, kNone},
    {at::fn_80227B64, fn_80227B64, kNone},
    {at::fn_80227BA8, fn_80227BA8, kNone},
    {at::fn_80227CAC, fn_80227CAC, kNone},
    {at::fn_80227D38, fn_80227D38, kNone},
    {at::fn_80227EB0, fn_80227EB0, kNone},
    {at::fn_80227FE0, fn_80227FE0, kNone},
    {at::fn_80228124, fn_80228124, kNone},
};
// As the table is ordered by guest address and not by call order, a new entry has to go in at its
// address for this check to pass.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dbcamera
