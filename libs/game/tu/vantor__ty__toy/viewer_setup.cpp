// The trophy viewer's six cameras, its four text canvases and the choice of
// the viewer proc; the three-axis cross drawn at the camera's interest point;
// and the distance between two points the viewer uses.
#include "game/records/toy.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace vw = toy::viewer;

constexpr u32 kMaskField = 0x20;  // TUL_GObj, u64 render-link mask
constexpr u32 kBrowseIdle = 2398;
constexpr u32 kHoldOff = 4;
constexpr u32 kScreenWidth = 640, kScreenHeight = 480;
constexpr u32 kTunerX = 540, kTunerY = 130;

// Render links each camera draws.
constexpr u64 kSubstituteSprites = 0x0004000000000000;
constexpr u64 kBackdrop = 0x1048000000000000;
constexpr u64 kOverlaySprites = 0x0100000000000000;
constexpr u64 kMain = 0x0E80000000000000;
constexpr u64 kMainAlone = 0x02A0000000000000;
constexpr u64 kSecond = 0x8000000000000000;
constexpr u64 kText = 0x4000000000000000;

// The normal view's off-centre frustum of the main camera.
constexpr f32 kTop = 0.049584f, kBottom = -0.035585f, kLeft = -0.026839f, kRight = 0.076839f;
constexpr f32 kEyeTurn = 0.57595867f;  // 33 degrees, in radians
constexpr u32 kAxisY = 'y';

// Locals of the viewer build.
constexpr u32 kEye = 104;  // 3 x f32
constexpr u32 kTurn = 56;  // 3 x 4 f32

// Locals of the cross.
constexpr u32 kEyeVector = 52, kLeftVector = 64, kUpVector = 76, kViewing = 88, kScaled = 40, kPoint = 152,
              kInterest = 164;
constexpr u32 kGatherPipe = 0xCC008000;
constexpr u32 kLines = 0xA8;
constexpr f32 kArm = 3.25f;

// The distance's local copy of its stand-in point.
constexpr u32 kStandIn = 20;

void set_mask(Cpu& cpu, u32 gobj, u64 mask) { rt::write64(cpu, gobj + kMaskField, mask); }

u32 camera_kind(Cpu& cpu) { return rt::read8(cpu, at::TUL_GObj_CameraKind); }

// A camera GObj stored at viewer + `word` (the K-th of the six made).
template <u32 K>
void new_camera_gobj(Cpu& cpu, u32 viewer, u32 word) {
  rt::write32(cpu, viewer + word, call_from<kBody, at::GObj_Create, K>(cpu, {1, 2, 0}));
}

// The K-th GObj made, a 640 x 480 sprite camera (the S-th).
template <u32 K, u32 S>
void sprite_camera(Cpu& cpu, u32 viewer, u32 word, u64 mask) {
  new_camera_gobj<K>(cpu, viewer, word);
  call_from<kBody, at::TUL_SObjLib_803A55DC, S>(cpu, {rt::read32(cpu, viewer + word), kScreenWidth, kScreenHeight, 0});
  set_mask(cpu, rt::read32(cpu, viewer + word), mask);
}

// The camera object `camera` attached to the GObj at viewer + `word` and
// drawn by `draw`; `K` numbers the four attaches in the guest code.
template <u32 K>
void attach_camera(Cpu& cpu, u32 viewer, u32 word, u32 camera, u32 draw, u64 mask) {
  call_from<kBody, at::TUL_GObjObject_80390A70, K>(cpu, {rt::read32(cpu, viewer + word), camera_kind(cpu), camera});
  call_from<kBody, at::GObj_SetupGXLinkMax, K>(cpu, {rt::read32(cpu, viewer + word), draw, 0});
  set_mask(cpu, rt::read32(cpu, viewer + word), mask);
}

// The K-th text canvas of the text library, stored at `word`.
template <u32 K>
void text_canvas(Cpu& cpu, u32 word, u32 slot, u32 camera, u32 a, u32 b, u32 link) {
  rt::write32(cpu, word, call_from<kBody, at::TUL_SisLib_803A611C, K>(cpu, {slot, camera, a, b, 0, link, 0, 0}));
}

u32 chosen_viewer_proc(Cpu& cpu) {
  if (rt::read8(cpu, toy::sbss::_Toy_sbss_804D6EA2) != 0) {
    rt::write32(cpu, toy::sbss::_Toy_sbss_804D6E60, 0);
    call_from<kBody, at::DevText_SetXY>(cpu, {rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E9C), kTunerX, kTunerY});
    return at::_Toy_8030B530;
  }
  if (rt::read8(cpu, toy::sbss::_Toy_sbss_804D6E50) != 0) return at::_Toy_8030E110;
  return at::_Toy_80309404;
}

// The eye of `camera` moved to its own distance on +z, turned about y.
void turn_eye(Cpu& cpu, u32 camera) {
  rt::Regs& r = cpu.regs;
  const u32 v = r.gpr[1] + kEye;
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {camera, v});
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v, 0.0);
  call_from<kBody, at::TUL_CObjGetEyeDistance>(cpu, {camera});
  store_f32(cpu, v + 8, r.fpr[1].ps0);
  set_fpr(r, 1, kEyeTurn);
  call_from<kBody, at::MTXRotRad>(cpu, {r.gpr[1] + kTurn, kAxisY});
  call_from<kBody, at::PSMTXMultVecSR>(cpu, {r.gpr[1] + kTurn, v, v});
  call_from<kBody, at::TUL_CObjSetEyePosition>(cpu, {camera, v});
}

// One line of the cross: the interest point moved by `scale` along the
// vector at `axis`, then the colour, into the gather pipe.
template <u32 K>
void cross_vertex(Cpu& cpu, u32 axis, f32 scale, u8 red, u8 green, u8 blue) {
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  set_fpr(r, 1, scale);
  call_from<kBody, at::PSVECScale, K>(cpu, {sp + axis, sp + kScaled});
  call_from<kBody, at::PSVECAdd, K>(cpu, {sp + kScaled, sp + kInterest, sp + kPoint});
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, kGatherPipe, rt::read32(cpu, sp + kPoint + 4 * i));
  for (const u8 byte : {red, green, blue, u8(0xFF)}) rt::write8(cpu, kGatherPipe, byte);
}

}  // namespace

void _Toy_8030FA50(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 scene = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED8);
  u32 viewer = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E68);
  const u32 desc = call_from<kBody, at::TUL_ArchiveGetPublicAddress>(
      cpu, {rt::read32(cpu, scene + toy::scene::scene_archive), at::Toy_str_ScMenFigure_cam_int1_camera});

  sprite_camera<0, 0>(cpu, viewer, vw::gobj_20, kSubstituteSprites);

  new_camera_gobj<1>(cpu, viewer, vw::camera_gobj_0);
  const u32 backdrop = call_from<kBody, at::lb_80013B14, 0>(cpu, {desc});
  attach_camera<0>(cpu, viewer, vw::camera_gobj_0, backdrop, at::Toy_80306954, kBackdrop);

  sprite_camera<2, 1>(cpu, viewer, vw::gobj_16, kOverlaySprites);

  new_camera_gobj<3>(cpu, viewer, vw::viewer_gobj);
  const u32 main = call_from<kBody, at::lb_80013B14, 1>(cpu, {at::_Toy_803FE62C});
  set_fpr(r, 1, kTop);
  set_fpr(r, 2, kBottom);
  set_fpr(r, 3, kLeft);
  set_fpr(r, 4, kRight);
  call_from<kBody, at::TUL_CObjSetFrustum>(cpu, {main});
  attach_camera<1>(cpu, viewer, vw::viewer_gobj, main, at::Toy_803068E0, kMain);

  const u32 proc = chosen_viewer_proc(cpu);
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {rt::read32(cpu, viewer + vw::viewer_gobj), proc, 0});
  call_from<kBody, at::TUL_GObj_80390CD4>(cpu, {rt::read32(cpu, viewer + vw::viewer_gobj)});
  rt::write8(cpu, viewer + vw::state, 0);
  rt::write8(cpu, viewer + vw::input_hold_off, kHoldOff);
  call_from<kBody, at::_Toy_80307828>(cpu, {0});
  viewer = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E68);
  rt::write32(cpu, viewer + vw::browse_idle, kBrowseIdle);

  new_camera_gobj<4>(cpu, viewer, vw::camera_gobj_1);
  const u32 second = call_from<kBody, at::lb_80013B14, 2>(cpu, {at::_Toy_803FE68C});
  attach_camera<2>(cpu, viewer, vw::camera_gobj_1, second, at::Toy_803068E0, kSecond);
  text_canvas<0>(cpu, toy::sbss::_Toy_sbss_804D6E70, 0, rt::read32(cpu, viewer + vw::camera_gobj_1), 11, 12, 63);
  turn_eye(cpu, second);

  new_camera_gobj<5>(cpu, viewer, vw::camera_gobj_2);
  const u32 text = call_from<kBody, at::lb_80013B14, 3>(cpu, {desc});
  attach_camera<3>(cpu, viewer, vw::camera_gobj_2, text, at::TUL_GObj_803910D8, kText);
  text_canvas<1>(cpu, toy::sbss::_Toy_sbss_804D6E74, 3, rt::read32(cpu, viewer + vw::camera_gobj_2), 12, 11, 62);
  text_canvas<2>(cpu, toy::sbss::_Toy_sbss_804D6E78, 3, rt::read32(cpu, viewer + vw::camera_gobj_2), 13, 11, 62);
  text_canvas<3>(cpu, toy::sbss::_Toy_sbss_804D6E7C, 3, rt::read32(cpu, viewer + vw::camera_gobj_2), 14, 11, 62);

  // The third viewer draws through the main camera alone.
  if (rt::read8(cpu, toy::sbss::_Toy_sbss_804D6E50) != 0) {
    for (const u32 word : {vw::camera_gobj_0, vw::camera_gobj_1, vw::camera_gobj_2, vw::gobj_16, vw::gobj_20})
      set_mask(cpu, rt::read32(cpu, viewer + word), 0);
    set_mask(cpu, rt::read32(cpu, viewer + vw::viewer_gobj), kMainAlone);
  }
}

void _Toy_80312050(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 marker = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E6C);
  const u32 camera = call_from<kBody, at::TUL_CObjGetCurrent>(cpu);
  if (rt::read8(cpu, marker + toy::marker::flag) != 0) return;
  const u32 sp = cpu.regs.gpr[1];
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {camera, sp + kInterest});
  call_from<kBody, at::TUL_CObjGetLeftVector>(cpu, {camera, sp + kLeftVector});
  call_from<kBody, at::TUL_CObjGetUpVector>(cpu, {camera, sp + kUpVector});
  call_from<kBody, at::TUL_CObjGetEyeVector>(cpu, {camera, sp + kEyeVector});
  call_from<kBody, at::TUL_StateInitDirect>(cpu, {0, 2});
  call_from<kBody, at::TUL_SetupRenderMode>(cpu, {2});
  call_from<kBody, at::TUL_CObjGetViewingMtx>(cpu, {camera, sp + kViewing});
  call_from<kBody, at::GXLoadPosMtxImm>(cpu, {sp + kViewing, 0});
  call_from<kBody, at::TUL_StateSetLineWidth>(cpu, {6, 5});
  call_from<kBody, at::GXBegin>(cpu, {kLines, 0, 6});
  cross_vertex<0>(cpu, kLeftVector, -kArm, 0xFF, 0, 0);
  cross_vertex<1>(cpu, kLeftVector, kArm, 0xFF, 0, 0);
  cross_vertex<2>(cpu, kUpVector, -kArm, 0, 0xFF, 0);
  cross_vertex<3>(cpu, kUpVector, kArm, 0, 0xFF, 0);
  cross_vertex<4>(cpu, kEyeVector, -kArm, 0, 0, 0xFF);
  cross_vertex<5>(cpu, kEyeVector, kArm, 0, 0, 0xFF);
}

f64 _Toy_80309338(Cpu& cpu, u32 a, u32 b) {
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 stand_in = r.gpr[1] + kStandIn;
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, stand_in + i, rt::read32(cpu, at::_Toy_803B88D4 + i));
  if (a == 0) a = stand_in;
  if (b == 0) b = stand_in;
  const f64 dy = ppc::fsubs(f32_at(cpu, a + 4), f32_at(cpu, b + 4));
  const f64 dx = ppc::fsubs(f32_at(cpu, a), f32_at(cpu, b));
  const f64 dz = ppc::fsubs(f32_at(cpu, a + 8), f32_at(cpu, b + 8));
  f64 q = ppc::fmuls(dy, dy);
  q = ppc::fmadds(dx, dx, q);
  q = ppc::fmadds(dz, dz, q);
  if (!fcmp_greater(r, q, 0.0)) return q;
  return refine_sqrtf(q, 3, 0.5, 3.0);
}

}  // namespace korv::game::tu::u_vantor_ty_toy
