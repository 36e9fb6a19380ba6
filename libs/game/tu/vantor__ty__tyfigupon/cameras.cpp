// The scene's two cameras: their set-up with the two texts and the camera
// procs, and the per-frame swing of the eye about the interest point that
// follows the first analogue stick out of its dead zone.
#include "game/records/trophy_pedestal.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/run_phase_stamp.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;

namespace {

constexpr u32 kCameraClass = 1, kCameraLink = 2;
// Each set bit is a GX link: the top digit 5 gives 62 and 60, and the 1 two digits lower gives 52.
// Both canvases below use link 62, which is in this mask and not in the pedestal camera's.
constexpr u64 kMainCameraLinks = 0x5010000000000000;      // GX links 52, 60, 62
constexpr u64 kPedestalCameraLinks = 0x2680000000000000;  // GX links 55, 57, 58, 61
constexpr u32 kRenderMask = 0x20;                         // TUL_GObj: u64
constexpr u32 kMessageSlot = 0;
constexpr u32 kCanvasId = 0;
constexpr u32 kNoticeMessage = 316;
constexpr u8 kStartInputWait = 8;

// TUL_Text fields set here.
namespace text {
constexpr u32 x = 0x00, y = 0x04;
constexpr u32 char_scale_x = 0x24, char_scale_y = 0x28;
constexpr u32 layout_scale_x = 0x34, layout_scale_y = 0x38;
constexpr u32 switch_0 = 0x48, switch_1 = 0x49, switch_2 = 0x4A;
constexpr u32 hidden = 0x4D;
}  // namespace text

struct Canvas {
  u32 classifier, link, priority, gx_link, gx_priority;
};
constexpr Canvas kNameCanvas{11, 11, 0, 62, 0};
constexpr Canvas kNoticeCanvas{13, 11, 0, 62, 0};

// Kept as bit patterns so that the exact single reaches the register; make_text widens each one
// with single().
struct TextBox {
  u32 x, y, z, width, height;  // single-precision bits
};
constexpr TextBox kNameBox{0x40A66666, 0x40A66666, 0x4189999A, 0x43E00000, 0x42800000};    // 5.2 5.2 17.2 448 64
constexpr TextBox kNoticeBox{0xC1533333, 0x41166666, 0x4189999A, 0x43A00000, 0x42000000};  // -13.2 9.4 17.2 320 32

f64 single(u32 bits) { return ppc::single_to_double(bits); }
void store_bits(Cpu& cpu, u32 addr, u32 bits) { rt::write32(cpu, addr, bits); }

// K numbers the calls to the same target, 0 for the main camera and 1 for the pedestal's. The new
// GObj goes into the objects record, while the result is the camera object built from desc;
// link_camera then joins the two.
template <u32 K>
u32 make_camera(Cpu& cpu, u32 objs_field, u32 desc) {
  const u32 o = rt::read32(cpu, tp::_tyFigupon_804D6EF0);
  rt::write32(cpu, o + objs_field, call_from<kBody, at::GObj_Create, K>(cpu, {kCameraClass, kCameraLink, 0}));
  return call_from<kBody, at::lb_80013B14, K>(cpu, {desc});
}

// Attaches the camera object to its GObj, then sets the render callback and the link mask. The
// GObj is read from objs_field, so make_camera has to run first with the same field.
template <u32 K>
void link_camera(Cpu& cpu, u32 objs_field, u32 cam, u32 render, u64 links) {
  const auto gobj = [&] { return rt::read32(cpu, rt::read32(cpu, tp::_tyFigupon_804D6EF0) + objs_field); };
  call_from<kBody, at::TUL_GObjObject_80390A70, K>(cpu, {gobj(), rt::read8(cpu, at::TUL_GObj_CameraKind), cam});
  call_from<kBody, at::GObj_SetupGXLinkMax, K>(cpu, {gobj(), render, 0});
  rt::write64(cpu, gobj() + kRenderMask, links);
}

// The canvas is tied to the main camera's GObj and saved in canvas_word; the result is the text
// made on it. The cameras must be set up before this, or camera_gobj is not filled yet.
template <u32 K>
u32 make_text(Cpu& cpu, u32 canvas_word, const Canvas& c, const TextBox& box) {
  const u32 camera = rt::read32(cpu, rt::read32(cpu, tp::_tyFigupon_804D6EF0) + tp::objs::camera_gobj);
  rt::write32(cpu, canvas_word,
              call_from<kBody, at::TUL_SisLib_803A611C, K>(
                  cpu, {kCanvasId, camera, c.classifier, c.link, c.priority, c.gx_link, c.gx_priority, 0}));
  rt::Regs& r = cpu.regs;
  // The floats travel in f1 to f5 and are loaded after the canvas call, because the PowerPC
  // calling convention lets a callee overwrite those registers.
  r.fpr[1].ps0 = single(box.x);
  r.fpr[2].ps0 = single(box.y);
  r.fpr[3].ps0 = single(box.z);
  r.fpr[4].ps0 = single(box.width);
  r.fpr[5].ps0 = single(box.height);
  return call_from<kBody, at::TUL_SisLib_803A5ACC, K>(cpu, {kCanvasId, rt::read32(cpu, canvas_word)});
}

template <u32 K>
u32 saved_language_us(Cpu& cpu) {
  return call_from<kBody, at::lbLang_IsSavedLanguageUS, K>(cpu);
}

// The main descriptor is looked up by name, so the scene archive must be loaded by now; the
// pedestal camera's has a fixed address. Both addresses are saved, and the swing reads the first
// one back on each run.
void set_up_cameras(Cpu& cpu) {
  const u32 s = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  const u32 desc = call_from<kBody, at::TUL_ArchiveGetPublicAddress>(
      cpu, {rt::read32(cpu, s + tp::data::archive), at::Toy_str_ScMenFigure_cam_int1_camera});
  const u32 cam = make_camera<0>(cpu, tp::objs::camera_gobj, desc);
  rt::write32(cpu, tp::_tyFigupon_804D6F04, desc);
  link_camera<0>(cpu, tp::objs::camera_gobj, cam, at::_tyFigupon_80314BE4, kMainCameraLinks);
  const u32 cam2 = make_camera<1>(cpu, tp::objs::pedestal_camera_gobj, at::_tyFigupon_803FEEFC);
  rt::write32(cpu, tp::_tyFigupon_804D6F08, at::_tyFigupon_803FEEFC);
  link_camera<1>(cpu, tp::objs::pedestal_camera_gobj, cam2, at::Toy_803068E0, kPedestalCameraLinks);
}

// The message file is loaded before the texts are made, since the notice is given message 316
// further down. Japanese has its own file, and the later US tests change just scale, position and
// switches.
void set_up_texts(Cpu& cpu) {
  if (call_from<kBody, at::lbLang_IsSavedLanguageJP>(cpu) != 0) {
    call_from<kBody, at::TUL_SisLib_803A62A0, 0>(
        cpu, {kMessageSlot, at::tyFigupon_MessageFileJP, at::tyFigupon_MessageSymbolJP});
  } else {
    call_from<kBody, at::TUL_SisLib_803A62A0, 1>(
        cpu, {kMessageSlot, at::tyFigupon_MessageFile, at::tyFigupon_MessageSymbol});
  }

  const u32 t = make_text<0>(cpu, tp::_tyFigupon_804D6EFC, kNameCanvas, kNameBox);
  rt::write32(cpu, rt::read32(cpu, tp::_tyFigupon_804D6EF0) + tp::objs::name_text, t);
  const bool us = saved_language_us<0>(cpu) != 0;
  store_bits(cpu, t + text::layout_scale_x, us ? 0x3FCCCCCD : 0x40000000);  // 1.6 or 2.0
  store_bits(cpu, t + text::layout_scale_y, us ? 0x3F333333 : 0x3F800000);  // 0.7 or 1.0
  store_bits(cpu, t + text::char_scale_x, 0x3CC08312);                      // 0.0235
  store_bits(cpu, t + text::char_scale_y, 0x3D926E98);                      // 0.0715
  rt::write8(cpu, t + text::switch_2, 1);
  if (saved_language_us<1>(cpu) != 0) rt::write8(cpu, t + text::switch_1, 1);
  rt::write8(cpu, t + text::switch_0, 1);

  const u32 u = make_text<1>(cpu, tp::_tyFigupon_804D6F00, kNoticeCanvas, kNoticeBox);
  rt::write32(cpu, rt::read32(cpu, tp::_tyFigupon_804D6EF0) + tp::objs::notice_text, u);
  store_bits(cpu, u + text::char_scale_x, 0x3CDD2F1B);  // 0.027
  store_bits(cpu, u + text::char_scale_y, 0x3CE56042);  // 0.028
  rt::write8(cpu, u + text::switch_1, 1);
  // Both languages start from the same box; for US the layout shrinks to 0.8 and the position
  // fields are then overwritten, -13.2 and 9.4 becoming about -13.6 and 9.6.
  if (saved_language_us<2>(cpu) != 0) {
    store_bits(cpu, u + text::layout_scale_x, 0x3F4CCCCD);  // 0.8
    store_bits(cpu, u + text::layout_scale_y, 0x3F4CCCCD);
    // The position words as the game has them, one unit below the nearest
    // singles of -13.6 and 9.6.
    store_bits(cpu, u + text::x, 0xC1599999);
    store_bits(cpu, u + text::y, 0x41199999);
  }
  const u32 o = rt::read32(cpu, tp::_tyFigupon_804D6EF0);
  // The notice gets its message now, but the last line here hides it, so the set-up ends with the
  // text ready and not on show.
  call_from<kBody, at::TUL_SisLib_803A6368>(cpu, {rt::read32(cpu, o + tp::objs::notice_text), kNoticeMessage});
  rt::write32(cpu, o + tp::objs::notice_proc, 0);
  rt::write32(cpu, o + tp::objs::notice_timer, 0);
  rt::write8(cpu, o + tp::objs::input_wait, kStartInputWait);
  rt::write8(cpu, rt::read32(cpu, rt::read32(cpu, tp::_tyFigupon_804D6EF0) + tp::objs::notice_text) + text::hidden, 1);
}

template <u32 K>
void install(Cpu& cpu, u32 objs_field, u32 proc) {
  const u32 gobj = rt::read32(cpu, rt::read32(cpu, tp::_tyFigupon_804D6EF0) + objs_field);
  stamp_run_phase(cpu, call_from<kBody, at::TUL_GObj_SetupProc, K>(cpu, {gobj, proc, 0}));
}

}  // namespace

// The texts and the procs use the GObj addresses that set_up_cameras stores, so it has to come
// first. _tyFigupon_803168DC is installed on both cameras and finds its camera through the GObj it
// is called with.
void _tyFigupon_80317A60(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  set_up_cameras(cpu);
  set_up_texts(cpu);
  install<0>(cpu, tp::objs::camera_gobj, at::_tyFigupon_80316C24);
  install<1>(cpu, tp::objs::camera_gobj, at::_tyFigupon_803168DC);
  install<2>(cpu, tp::objs::pedestal_camera_gobj, at::_tyFigupon_803168DC);
  install<3>(cpu, tp::objs::camera_gobj, at::_tyFigupon_80316BF8);
  call_from<kBody, at::TUL_GObj_80390CD4>(
      cpu, {rt::read32(cpu, rt::read32(cpu, tp::_tyFigupon_804D6EF0) + tp::objs::camera_gobj)});
}

namespace {

// The swing's frame: the rotation matrix, the eye vector, the second axis,
// the fixed axis's copy, the new eye and the interest; f30, f31, r30, r31.
constexpr u32 kSwingFrame = 176;
// Offsets from r1. The matrix is three rows of four singles, 48 bytes, so it fills 24 to 72; the
// vectors take 12 bytes each and end at 132, below the saved registers.
constexpr u32 kMatrix = 24, kEyeVector = 72, kSecondAxis = 84, kFixedAxis = 96, kNewEye = 108, kInterest = 120;
constexpr u32 kSavedR30 = 152, kSavedR31 = 156, kSavedF30 = 160, kSavedF31 = 168;
// The distance from one controller's record to the next: the fourth starts at 3 * 68 = 204, so its
// x is read at 204 + 40 = 244.
constexpr u32 kPadBytes = 68;
constexpr u32 kStickX = 0x28, kStickY = 0x2C;
constexpr u32 kHiddenFlag = 0x10;

// lo and hi are the edges of the dead zone. mid decides which edge a stick value is measured from
// and also serves as the rate of an axis at rest.
f64 lo(Cpu& cpu) { return f32_at(cpu, at::tyFigupon_804DDF10); }
f64 hi(Cpu& cpu) { return f32_at(cpu, at::tyFigupon_804DDEC4); }
f64 mid(Cpu& cpu) { return f32_at(cpu, at::tyFigupon_804DDEA0); }
// A rate is gain * (stick - edge) / span, and turn scales that rate to an angle in radians.
f64 span(Cpu& cpu) { return f32_at(cpu, at::tyFigupon_804DDEF4); }
f64 gain(Cpu& cpu) { return f32_at(cpu, at::tyFigupon_804DDEBC); }
f64 turn(Cpu& cpu) { return f32_at(cpu, at::tyFigupon_804DDF0C); }

}  // namespace

// r30 the GObj's camera, r31 the trophy unit's display record; f31 and f30
// the rates from the stick's x and y.
void _tyFigupon_803168DC(Cpu& cpu) {
  // Each case below is one block named by its guest address, and pc holds the block to run next.
  // Blocks pass values on in registers: during the search f1 and f0 hold lo and hi, f2 and f3 the
  // stick's x and y. Changing what one block leaves in a register affects the blocks after it.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const auto f = [&](u32 n) { return r.fpr[n].ps0; };
  const auto pad = [&](u32 offset) { return f32_at(cpu, r.gpr[3] + offset); };
  // The next controller's x and y (r0 its offset, r5 its record) and the
  // first test of its x.
  const auto controller = [&](u32 n, u32 next) {
    // f1 and f0 still hold the edges from the entry block. x and y are both loaded before the
    // test, because a failed test goes to 0x803169E0 with this controller's pair in f2 and f3.
    r.gpr[0] = kPadBytes * n;
    r.gpr[5] = r.gpr[3] + kPadBytes * n;
    set_fpr(r, 2, pad(kPadBytes * n + kStickX));
    set_fpr(r, 3, f32_at(cpu, r.gpr[5] + kStickY));
    return fcmp_less(r, f(1), f(2)) ? next : 0x803169E0u;
  };
  const auto rate = [&](u32 axis, u32 into) {
    // The caller puts the crossed edge in f0 first. Measuring from that edge makes the rate start
    // at zero: for x equal to hi it is gain * (hi - hi) / span = 0.
    set_fpr(r, 1, ppc::fsubs(f(axis), f(0)));
    set_fpr(r, 0, span(cpu));
    set_fpr(r, 2, gain(cpu));
    set_fpr(r, 0, ppc::fdivs(f(1), f(0)));
    set_fpr(r, into, ppc::fmuls(f(2), f(0)));
  };
  const auto call = [&](u32 target, u32 back) {
    // Returns the address after the call, so assigning the result to pc resumes at the following
    // block.
    rt::call_guest(cpu, target, back);
    return back;
  };
  const auto flags = [&](u32 target, u32 slot, u32 back) {
    r.gpr[3] = rt::read32(cpu, r.gpr[31] + slot);
    r.gpr[4] = kHiddenFlag;
    return call(target, back);
  };
  u32 pc = at::_tyFigupon_803168DC;
  for (;;) {
    switch (pc) {
      case at::_tyFigupon_803168DC:
        r.gpr[0] = r.lr;
        r.gpr[4] = 0x804A0000;
        // The return address is stored at r1 + 4 before the frame opens. With r1 then 176 lower,
        // the same word is at r1 + 180, where the last block reads it.
        save_gpr(cpu, 0, 4);
        r.gpr[0] = 0;
        open_frame(cpu, kSwingFrame);
        save_fpr(cpu, 31, kSavedF31);
        save_fpr(cpu, 30, kSavedF30);
        save_gpr(cpu, 31, kSavedR31);
        r.gpr[31] = at::Toy_804A2AA8;
        save_gpr(cpu, 30, kSavedR30);
        r.gpr[30] = rt::read32(cpu, r.gpr[3] + 0x28);
        r.gpr[3] = at::TUL_PadCopyStatus;
        set_fpr(r, 1, lo(cpu));
        r.gpr[5] = r.gpr[0] + r.gpr[3];
        set_fpr(r, 2, f32_at(cpu, r.gpr[5] + kStickX));
        set_fpr(r, 0, hi(cpu));
        ppc::fcmp(r, 0, f(1), f(2));
        // y is loaded between the compare and the branch so that f3 is valid whichever way the
        // branch goes.
        set_fpr(r, 3, f32_at(cpu, r.gpr[5] + kStickY));
        pc = (r.cr & rt::cr_bit(0)) ? 0x80316930 : 0x803169E0;
        break;
      // A test that holds moves on by 8, as from 0x80316930 (x < hi) to 0x80316938 (lo < y) and
      // 0x80316940 (y < hi); one that fails ends the search. The first controller with an axis
      // outside the dead zone thus supplies the stick.
      case 0x80316930:
      case 0x80316964:
      case 0x80316998:
      case 0x803169CC: pc = fcmp_less(r, f(2), f(0)) ? pc + 8 : 0x803169E0; break;
      case 0x80316938:
      case 0x8031696C:
      case 0x803169A0:
      case 0x803169D4: pc = fcmp_less(r, f(1), f(3)) ? pc + 8 : 0x803169E0; break;
      case 0x80316940:
      case 0x80316974:
      case 0x803169A8: pc = fcmp_less(r, f(3), f(0)) ? pc + 8 : 0x803169E0; break;
      case 0x80316948: pc = controller(1, 0x80316964); break;
      case 0x8031697C: pc = controller(2, 0x80316998); break;
      case 0x803169B0: pc = controller(3, 0x803169CC); break;
      // No controller follows the fourth, so its x and y are used whatever this compare gives.
      case 0x803169DC:
        ppc::fcmp(r, 0, f(3), f(0));
        pc = 0x803169E0;
        break;

      // Reached both from a stick in use and from four at rest, so the pair is tested again. The
      // comparisons are strict: a value equal to lo or hi counts as outside.
      case 0x803169E0:
        set_fpr(r, 1, lo(cpu));
        pc = fcmp_less(r, f(1), f(2)) ? 0x803169EC : 0x80316A14;
        break;
      case 0x803169EC:
        set_fpr(r, 0, hi(cpu));
        pc = fcmp_less(r, f(2), f(0)) ? 0x803169F8 : 0x80316A14;
        break;
      case 0x803169F8: pc = fcmp_less(r, f(1), f(3)) ? 0x80316A00 : 0x80316A14; break;
      case 0x80316A00: pc = fcmp_less(r, f(3), f(0)) ? 0x80316A08 : 0x80316A14; break;
      case 0x80316A08:
        set_fpr(r, 30, mid(cpu));
        r.fpr[31].ps0 = f(30);
        pc = 0x80316AAC;
        break;
      // From here the axes are handled one by one, x into f31 and then y into f30. If just one is
      // inside the dead zone, it gets mid while the other gets a real rate.
      case 0x80316A14:
        set_fpr(r, 0, lo(cpu));
        pc = fcmp_less(r, f(0), f(2)) ? 0x80316A20 : 0x80316A34;
        break;
      case 0x80316A20:
        set_fpr(r, 0, hi(cpu));
        pc = fcmp_less(r, f(2), f(0)) ? 0x80316A2C : 0x80316A34;
        break;
      case 0x80316A2C:
        set_fpr(r, 31, mid(cpu));
        pc = 0x80316A60;
        break;
      // A value below mid is measured from lo and the rest from hi, so the edge in f0 is the one
      // the stick has crossed.
      case 0x80316A34:
        set_fpr(r, 0, mid(cpu));
        pc = fcmp_less(r, f(2), f(0)) ? 0x80316A40 : 0x80316A48;
        break;
      case 0x80316A40:
        set_fpr(r, 0, lo(cpu));
        pc = 0x80316A4C;
        break;
      case 0x80316A48:
        set_fpr(r, 0, hi(cpu));
        pc = 0x80316A4C;
        break;
      case 0x80316A4C:
        rate(2, 31);
        pc = 0x80316A60;
        break;
      case 0x80316A60:
        set_fpr(r, 0, lo(cpu));
        pc = fcmp_less(r, f(0), f(3)) ? 0x80316A6C : 0x80316A80;
        break;
      case 0x80316A6C:
        set_fpr(r, 0, hi(cpu));
        pc = fcmp_less(r, f(3), f(0)) ? 0x80316A78 : 0x80316A80;
        break;
      case 0x80316A78:
        set_fpr(r, 30, mid(cpu));
        pc = 0x80316AAC;
        break;
      case 0x80316A80:
        set_fpr(r, 0, mid(cpu));
        pc = fcmp_less(r, f(3), f(0)) ? 0x80316A8C : 0x80316A94;
        break;
      case 0x80316A8C:
        set_fpr(r, 0, lo(cpu));
        pc = 0x80316A98;
        break;
      case 0x80316A94:
        set_fpr(r, 0, hi(cpu));
        pc = 0x80316A98;
        break;
      case 0x80316A98:
        rate(3, 30);
        pc = 0x80316AAC;
        break;

      // The camera is first set back to its descriptor, so the angle follows the stick's present
      // position and does not add up from frame to frame. This also happens with the stick at
      // rest.
      case 0x80316AAC:
        r.gpr[3] = r.gpr[30];
        r.gpr[4] = rt::read32(cpu, tp::_tyFigupon_804D6F04);
        pc = call(at::TUL_CObjInit, 0x80316AB8);
        break;
      case 0x80316AB8: {
        const u32 sp = r.gpr[1];
        r.gpr[3] = 0x803C0000;
        r.gpr[6] = at::_tyFigupon_803B8968;
        r.gpr[5] = rt::read32(cpu, r.gpr[6]);
        r.gpr[3] = r.gpr[30];
        r.gpr[0] = rt::read32(cpu, r.gpr[6] + 4);
        r.gpr[4] = sp + kEyeVector;
        rt::write32(cpu, sp + kFixedAxis, r.gpr[5]);
        rt::write32(cpu, sp + kFixedAxis + 4, r.gpr[0]);
        r.gpr[0] = rt::read32(cpu, r.gpr[6] + 8);
        rt::write32(cpu, sp + kFixedAxis + 8, r.gpr[0]);
        pc = call(at::TUL_CObjGetEyeVector, 0x80316AE4);
        break;
      }
      case 0x80316AE4:
        r.gpr[3] = r.gpr[30];
        r.gpr[4] = r.gpr[1] + kInterest;
        pc = call(at::TUL_CObjGetInterest, 0x80316AF0);
        break;
      // The second axis is perpendicular to the fixed axis and the eye vector. Those two must not
      // be parallel, as their cross product would then be zero and give no axis to turn about.
      case 0x80316AF0:
        r.gpr[3] = r.gpr[1] + kFixedAxis;
        r.gpr[4] = r.gpr[1] + kEyeVector;
        r.gpr[5] = r.gpr[1] + kSecondAxis;
        pc = call(at::PSVECCrossProduct, 0x80316B00);
        break;
      case 0x80316B00:
        r.gpr[3] = r.gpr[1] + kSecondAxis;
        pc = call(at::lbVector_Normalize, 0x80316B08);
        break;
      // The turn by y comes first, because its axis was derived from the unturned eye vector; the
      // turn by x about the fixed axis follows. Swapping them would give a different eye.
      case 0x80316B08:
        set_fpr(r, 0, turn(cpu));
        r.gpr[3] = r.gpr[1] + kMatrix;
        r.gpr[4] = r.gpr[1] + kSecondAxis;
        set_fpr(r, 1, ppc::fmuls(f(0), f(30)));
        pc = call(at::PSMTXRotAxisRad, 0x80316B1C);
        break;
      // Shared by both turns, which rotate the vector in place. pc + 0x10 leads to 0x80316B2C
      // after the first and to 0x80316B50 after the second.
      case 0x80316B1C:
      case 0x80316B40:
        r.gpr[3] = r.gpr[1] + kMatrix;
        r.gpr[4] = r.gpr[5] = r.gpr[1] + kEyeVector;
        pc = call(at::PSMTXMultVec, pc + 0x10);
        break;
      case 0x80316B2C:
        set_fpr(r, 0, turn(cpu));
        r.gpr[3] = r.gpr[1] + kMatrix;
        r.gpr[4] = r.gpr[1] + kFixedAxis;
        set_fpr(r, 1, ppc::fmuls(f(0), f(31)));
        pc = call(at::PSMTXRotAxisRad, 0x80316B40);
        break;
      case 0x80316B50:
        r.gpr[3] = r.gpr[30];
        pc = call(at::TUL_CObjGetEyeDistance, 0x80316B58);
        break;
      case 0x80316B58:
        // The distance comes back in f1, which is also where PSVECScale takes its factor, so f1
        // must stay untouched between the two calls.
        r.gpr[3] = r.gpr[4] = r.gpr[1] + kEyeVector;
        pc = call(at::PSVECScale, 0x80316B64);
        break;
      // The vector points from eye to interest, hence the subtraction. With the interest at the
      // origin, a direction of (0, 0, -1) and a distance of 10, the eye lands at (0, 0, 10).
      case 0x80316B64:
        r.gpr[3] = r.gpr[1] + kInterest;
        r.gpr[4] = r.gpr[1] + kEyeVector;
        r.gpr[5] = r.gpr[1] + kNewEye;
        pc = call(at::PSVECSubtract, 0x80316B74);
        break;
      case 0x80316B74:
        r.gpr[3] = r.gpr[30];
        r.gpr[4] = r.gpr[1] + kNewEye;
        pc = call(at::TUL_CObjSetEyePosition, 0x80316B80);
        break;

      case 0x80316B80:
        r.gpr[0] = rt::read32(cpu, r.gpr[31]);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] == 0 ? 0x80316BD8 : 0x80316B8C;
        break;
      // A y rate above this threshold shows the joint in slot 4 and hides the one in slot 8; one
      // below the second threshold does the reverse. A rate that meets neither test leaves the
      // flags as they were.
      case 0x80316B8C:
        set_fpr(r, 0, f32_at(cpu, at::tyFigupon_804DDF14));
        pc = fcmp_greater(r, f(30), f(0)) ? 0x80316B98 : 0x80316BB4;
        break;
      case 0x80316B98: pc = flags(at::TUL_JObjClearFlagsAll, 4, 0x80316BA4); break;
      case 0x80316BA4: pc = flags(at::TUL_JObjSetFlagsAll, 8, 0x80316BB0); break;
      case 0x80316BB0: pc = 0x80316BD8; break;
      case 0x80316BB4:
        set_fpr(r, 0, f32_at(cpu, at::tyFigupon_804DDF18));
        pc = fcmp_less(r, f(30), f(0)) ? 0x80316BC0 : 0x80316BD8;
        break;
      case 0x80316BC0: pc = flags(at::TUL_JObjClearFlagsAll, 8, 0x80316BCC); break;
      case 0x80316BCC: pc = flags(at::TUL_JObjSetFlagsAll, 4, 0x80316BD8); break;
      // The saved registers are read back while r1 still points at the frame, so r1 may go up only
      // after them.
      case 0x80316BD8:
        r.gpr[0] = rt::read32(cpu, r.gpr[1] + kSwingFrame + 4);
        restore_fpr(cpu, 31, kSavedF31);
        restore_fpr(cpu, 30, kSavedF30);
        restore_gpr(cpu, 31, kSavedR31);
        restore_gpr(cpu, 30, kSavedR30);
        r.gpr[1] += kSwingFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("_tyFigupon_803168DC", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
