// The match camera: its record and subject boxes, the framing of the
// subjects, the camera modes, quakes, projection tests and render passes
// (all but the entity, its accessors, tests and passes in files of their own
// under vantor__cm__camera/).
#include "game/tu/vantor__cm__camera/camera_steps.h"
#include "game/tu/vantor__cm__camera/engine_cameras.h"
#include "game/tu/vantor__cm__camera/modes.h"
#include "game/tu/vantor__cm__camera/quakes.h"
#include "game/tu/vantor__cm__camera/steering.h"
#include "game/tu/vantor__cm__camera/subjects.h"
#include "game/tu/vantor__cm__camera/transition.h"

namespace korv::game::tu::u_vantor_cm_camera {
namespace {

// Fills a FollowLimits rectangle from the stage's camera bounds.
void Camera_SetBounds(Cpu& cpu) {
  // Reached through its address, which Camera_SetUpPauseCamera stores in the limits it sets up. r3
  // is the rectangle to fill, and the result is 1, as with fn_8002F908.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 limits = cpu.regs.gpr[3];
  // Pairs each getter with the side it fills. The getters are called in this order: left, right,
  // top, bottom.
  constexpr std::pair<u32, u32> sides[] = {{at::Stage_GetCamBoundsLeftOffset, limits_left},
                                           {at::Stage_GetCamBoundsRightOffset, limits_right},
                                           {at::Stage_GetCamBoundsTopOffset, limits_top},
                                           {at::Stage_GetCamBoundsBottomOffset, limits_bottom}};
  for (const auto& [getter, side] : sides) store_f32(cpu, limits + side, float_result(cpu, getter));
  cpu.regs.gpr[3] = 1;
}

// The camera entity's process: the current mode's process function, if any.
void fn_8002F360(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The table holds one 4-byte pointer per mode, so mode 6 is read at offset 24. The mode is not
  // checked against a range: a new mode needs an entry, and 0 there means that it has no process.
  const auto entry = [&] { return at::cm_803BCB18 + 4 * rt::read32(cpu, kCamera + camera::mode); };
  if (rt::read32(cpu, entry()) == 0) return;
  call_pointer_from<at::fn_8002F360>(cpu, rt::read32(cpu, entry()));
}

// The pause camera, mode 1: the subject slot r3 steered from port r4, the
// stage's limits, the distance from the stage (r5 = 0) or its shortest one
// (r5 = 1), and the targets placed from the last followed point.
void Camera_SetUpPauseCamera(Cpu& cpu) {
  // Inputs outside the accepted ranges are replaced, not refused. The limits and the two distances
  // are written first, because the choice of starting distance reads the minimum back from the
  // record.
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u8 s = u8(cpu.regs.gpr[3]);
  const u8 p = u8(cpu.regs.gpr[4]);
  const u32 choice = cpu.regs.gpr[5];
  const u32 limits = kCamera + camera::follow_limits;
  rt::write32(cpu, kCamera + camera::mode, 1);
  // Accepts the six players and two special slots; another number becomes slot 0.
  const bool slot_ok = s < 6 || s == camera::kStagePointSlot || s == camera::kNoSlot;
  rt::write8(cpu, kCamera + camera::subject_slot, slot_ok ? s : 0);
  // Ports 0 to 5 are kept and others become 4. A port of -1 from pause_camera_shim arrives here as
  // 255 and so ends up as 4.
  rt::write8(cpu, kCamera + camera::control_port, p < 6 ? p : 4);
  stage_limits(cpu, 2000.0, -2000.0);
  store_f32(cpu, kCamera + kDistanceMin, float_result(cpu, at::Stage_GetPauseCamZPosMin));
  store_f32(cpu, kCamera + kDistanceMax, float_result(cpu, at::Stage_GetPauseCamZPosMax));
  // The function's address is stored, not called: this setup does not fill the rectangle itself.
  rt::write32(cpu, limits + kBoundsFn, at::Camera_SetBounds);
  // Stays 0 if r5 is neither 0 nor 1, the case that goes to __assert.
  f64 d = 0.0;
  if (choice == 1) d = f32_at(cpu, kCamera + kDistanceMin);
  else if (choice == 0) d = float_result(cpu, at::Stage_GetPauseCamZPosInit);
  else call_from<kBody, at::__assert>(cpu, {kCameraSourceName, 3807, kPauseZoomCondition});
  const u8 slot = rt::read8(cpu, kCamera + camera::subject_slot);
  // The two special slots have no player entity, so the lookup is for slots 0 to 5. An entity or a
  // camera subject of 0 ends it early.
  if (slot <= 5) {
    const u32 entity = call_from<kBody, at::Player_GetEntity>(cpu, {slot});
    const u32 box = entity != 0 ? call_from<kBody, at::ftLib_GetCameraSubject>(cpu, {entity}) : 0;
    if (box != 0) {
      const f64 t = tan_of(cpu, ppc::frsp(ppc::fmuls(ppc::single_to_double(kDegree),
                                                    f32_at(cpu, kCamera + camera::transform + camera_transform::target_fov))));
      // The guest works out the subject's fitting distance here and never uses it.
      static_cast<void>(ppc::fdivs(ppc::fmuls(2.0, f32_at(cpu, box + camera_box::size)), t));
    }
  }
  reset_free_look(cpu, d, rt::read8(cpu, kCamera + camera::subject_slot));
  settle_free_look(cpu);
  place_free_look_targets<at::Camera_SetUpPauseCamera>(cpu);
}

// The pause camera for the players in r3 and r4 (low bytes, signed).
template <u32 Zoom>
void pause_camera_shim(Cpu& cpu) {
  // Zoom becomes r5: 0 starts at the stage's initial distance, 1 at its shortest. kPorts registers
  // one entry for each.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  // Extends the sign of the low byte: 0xFF becomes 0xFFFFFFFF. Camera_SetUpPauseCamera cuts both
  // values back to a byte, so -1 is seen there as 255.
  r.gpr[3] = u32(i32(i8(r.gpr[3])));
  r.gpr[4] = u32(i32(i8(r.gpr[4])));
  r.gpr[5] = Zoom;
  call_through(cpu, at::Camera_SetUpPauseCamera, 3);
}

// The stage's camera bounds scaled about their centre by the unit's two
// tuning factors, into a top, bottom, left, right block; r3 = 1. Each getter
// is called twice, the K-th pair at the K-th sites.
void fn_8002F908(Cpu& cpu) {
  // Each axis is handled as a centre and a half extent, and the factor is applied to the half
  // extent alone, so the rectangle grows or shrinks without moving. With left -100, right 200 and
  // a factor of 0.5, the centre is 50, the half extent 150 * 0.5 = 75, and the result -25 to 125.
  // kPorts registers this body under fn_8002FBA0 as well.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 out = cpu.regs.gpr[3];
  // Both calls are made in a fixed order, and site says which of a getter's two call sites is
  // meant.
  const auto two_results = [&](u32 first, u32 second, u32 site) {
    const f64 a = float_result(cpu, first, site);
    const f64 b = float_result(cpu, second, site);
    return std::pair{a, b};
  };
  auto [l, r] = two_results(at::Stage_GetCamBoundsLeftOffset, at::Stage_GetCamBoundsRightOffset, 0);
  const f64 cx = ppc::fmuls(0.5, ppc::fadds(r, l));
  auto [l2, r2] = two_results(at::Stage_GetCamBoundsLeftOffset, at::Stage_GetCamBoundsRightOffset, 1);
  // Uses the second pair of results; the centre above came from the first pair.
  const f64 hx = ppc::fmuls(f32_at(cpu, kTuning + kBoundsScaleX), ppc::fmuls(0.5, ppc::fsubs(r2, l2)));
  store_f32(cpu, out + limits_right, ppc::fadds(cx, hx));
  store_f32(cpu, out + limits_left, ppc::fsubs(cx, hx));
  // The vertical pair comes back as bottom, then top, so the half extent below is top minus
  // bottom.
  auto [b, t] = two_results(at::Stage_GetCamBoundsBottomOffset, at::Stage_GetCamBoundsTopOffset, 0);
  const f64 cy = ppc::fmuls(0.5, ppc::fadds(t, b));
  auto [b2, t2] = two_results(at::Stage_GetCamBoundsBottomOffset, at::Stage_GetCamBoundsTopOffset, 1);
  const f64 hy = ppc::fmuls(f32_at(cpu, kTuning + kBoundsScaleY), ppc::fmuls(0.5, ppc::fsubs(t2, b2)));
  store_f32(cpu, out + limits_top, ppc::fadds(cy, hy));
  store_f32(cpu, out + limits_bottom, ppc::fsubs(cy, hy));
  cpu.regs.gpr[3] = 1;
}

// Mode 6 entered: no sources, the current view as start and target.
void Camera_8002FE38(Cpu& cpu) {
  // Both ends of the move are set to the current view, so the camera has nowhere to go until a
  // source or a new target is given.
  const u32 main = kCamera + camera::transform;
  rt::write32(cpu, kCamera + camera::mode, 6);
  set_field2(cpu, kInterestSourceBit, 0);
  set_field2(cpu, kEyeSourceBit, 0);
  set_field2(cpu, kMoveKindBit, 0);
  // Camera_8002F260 reports this flag, so it answers 0 once the mode has been entered.
  set_flag(cpu, camera::kTransitionDoneBit, 0);
  // The order of each pair matters: the current vector goes into the start first, and the target
  // is then filled from the start. Each copy is 12 bytes, three singles.
  rt::guest_memmove(cpu, kCamera + camera::start_interest, main + camera_transform::interest, 12);
  rt::guest_memmove(cpu, main + camera_transform::target_interest, kCamera + camera::start_interest, 12);
  rt::guest_memmove(cpu, kCamera + camera::start_eye, main + camera_transform::eye, 12);
  rt::guest_memmove(cpu, main + camera_transform::target_eye, kCamera + camera::start_eye, 12);
  const f64 fov = f32_at(cpu, main + camera_transform::fov);
  store_f32(cpu, kCamera + camera::start_fov, fov);
  store_f32(cpu, main + camera_transform::target_fov, fov);
}

// The intro scenes' render callback: the entity's own camera, the match
// camera's background colour, four object passes and one without fog.
void Camera_800304E0(Cpu& cpu) {
  // Draws the links in a fixed order around one engine camera. Nothing is drawn unless that camera
  // can be made current, and the pair of TUL_CObjSetCurrent and TUL_CObjEndCurrent encloses the
  // drawing.
  constexpr u32 F = at::Camera_800304E0;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cobj = rt::read32(cpu, gobj + tul_gobj::object);
  // The link mask has to be in the entity before the draw call, which receives just the entity and
  // the pass bits. K separates the five call sites.
  const auto draw = [&]<u32 K>(u32 links) {
    rt::write64(cpu, gobj + tul_gobj::gx_link_mask, links);
    call_from<F, at::TUL_GObj_80390ED0, K>(cpu, {gobj, 7});
  };
  // Bit n of the mask stands for link n, so 8 is link 3.
  const auto link3 = [&] { return flag(cpu, kLink3OffBit) == 0 ? 8u : 0u; };
  // Leaves before anything is erased or drawn, and without TUL_CObjEndCurrent, since no camera
  // became current.
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {cobj}) == 0) return;
  const u32 red = rt::read8(cpu, kCamera + camera::bg_color);
  const u32 green = rt::read8(cpu, kCamera + camera::bg_color + 1);
  const u32 blue = rt::read8(cpu, kCamera + camera::bg_color + 2);
  call_from<kBody, at::TUL_SetEraseColor>(cpu, {red, green, blue, 1});
  call_from<kBody, at::TUL_CObjEraseScreen>(cpu, {cobj, 1, 0, 0});
  call_from<kBody, at::Ground_801C4FAC>(cpu, {cobj});
  call_from<kBody, at::TUL_LObjDeleteCurrentAll>(cpu, {0});
  // Camera_800310A0 writes the two-bit pass selection. It goes 2, 1, 0 over the first three draws,
  // and the last two keep 0.
  call_from<F, at::Camera_800310A0, 0>(cpu, {2});
  // The flag for link 3 is read before the one for link 0. With both clear the mask is 8 | 1 = 9.
  const u32 first = link3();
  draw.template operator()<0>(first | (flag(cpu, kLink4OffBit) == 0 ? 1u : 0u));
  call_from<F, at::Camera_800310A0, 1>(cpu, {1});
  draw.template operator()<1>(link3());
  call_from<F, at::Camera_800310A0, 2>(cpu, {0});
  draw.template operator()<2>(link3());
  // Links 4, 5 and 6 at once (0x10 + 0x20 + 0x40). The flags that can hide them in render_pass are
  // not looked at here.
  draw.template operator()<3>(0x70);
  call_from<kBody, at::TUL_FogSet>(cpu, {0});
  draw.template operator()<4>(0x80);
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

// The camera entity's render callback: the engine cameras brought up to date,
// the screen erased, the scene drawn pass by pass, then the stage's debug
// overlays.
void fn_800301D0(Cpu& cpu) {
  // The control path of a frame: prepare the engine cameras, make the main one current, erase,
  // draw, and end. The draws go by link mask and pass bits, and the order decides what lies over
  // what.
  constexpr u32 F = at::fn_800301D0;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cobj = rt::read32(cpu, gobj + tul_gobj::object);
  // Link 0 depends on the same flag that render_pass uses for link 4, so one flag hides both.
  const auto link0 = [&] { return flag(cpu, kLink4OffBit) == 0 ? 1u : 0u; };
  const auto link3 = [&] { return flag(cpu, kLink3OffBit) == 0 ? 8u : 0u; };
  const auto link7 = [&] { return flag(cpu, kLink7OffBit) == 0 ? 0x80u : 0u; };
  // passes is a bit mask: 7 is the full set, and 3 and 4 are its two parts.
  const auto draw = [&]<u32 K>(u32 links, u32 passes) {
    rt::write64(cpu, gobj + tul_gobj::gx_link_mask, links);
    call_from<F, at::TUL_GObj_80390ED0, K>(cpu, {gobj, passes});
  };
  const auto select = [&]<u32 K>(u32 pass) { call_from<F, at::Camera_800310A0, K>(cpu, {pass}); };
  // The named variable fixes the order of the two flag reads; C++ leaves the operands of |
  // unordered.
  const auto link3_and_0 = [&] {
    const u32 links = link3();
    return links | link0();
  };
  // The object passes take link 0 as a 64-bit mask in r5:r6.
  const auto object_passes = [&](u32 target) {
    // A 64-bit argument starts at an odd register in this calling convention, so r4 is skipped.
    // render_passes joins the halves again as r5 << 32 | r6.
    cpu.regs.gpr[3] = gobj;
    cpu.regs.gpr[5] = 0;
    cpu.regs.gpr[6] = link0();
    call_through(cpu, target, 4);
  };
  // These three calls come before the camera is made current, so they take place even when the
  // next test ends the callback.
  call_from<kBody, at::lbRefract_8002247C>(cpu, {cobj});
  call_from<kBody, at::Camera_8002A4AC>(cpu, {gobj});
  call_from<kBody, at::lbShadow_8000F38C>(cpu, {flag(cpu, camera::kShadowBit)});
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {cobj}) == 0) return;
  // The flag replaces the stage's background colour by black; alpha is 255 either way.
  if (flag(cpu, kBlackEraseBit) != 0) {
    call_from<F, at::TUL_SetEraseColor, 0>(cpu, {0, 0, 0, 255});
  } else {
    const u32 red = rt::read8(cpu, kCamera + camera::bg_color);
    const u32 green = rt::read8(cpu, kCamera + camera::bg_color + 1);
    const u32 blue = rt::read8(cpu, kCamera + camera::bg_color + 2);
    call_from<F, at::TUL_SetEraseColor, 1>(cpu, {red, green, blue, 255});
  }
  call_from<kBody, at::TUL_CObjEraseScreen>(cpu, {cobj, 1, 0, 0});
  call_from<kBody, at::Ground_801C4FAC>(cpu, {cobj});
  call_from<kBody, at::TUL_LObjDeleteCurrentAll>(cpu, {0});
  select.template operator()<0>(2);
  draw.template operator()<0>(link3_and_0(), 7);
  select.template operator()<1>(1);
  draw.template operator()<1>(link3(), 7);
  select.template operator()<2>(0);
  // Pass bits 3 here, with bit 4 held back: the object passes of Camera_800311EC, also with bits
  // 3, come in between. Bit 4 follows for links 3 and 0, then for the objects in Camera_80031328.
  draw.template operator()<2>(link3(), 3);
  call_from<kBody, at::lbRefract_80022560>(cpu);
  object_passes(at::Camera_800311EC);
  call_from<kBody, at::Camera_80031074>(cpu, {0});
  draw.template operator()<3>(link3_and_0(), 4);
  object_passes(at::Camera_80031328);
  // Fog goes off at this point and stays off for the last two draws, link 7 and the second round
  // of link 3.
  call_from<kBody, at::TUL_FogSet>(cpu, {0});
  draw.template operator()<4>(link7(), 7);
  // Selection 3 marks this extra round, as link 3 has already been drawn under 2, 1 and 0.
  select.template operator()<3>(3);
  draw.template operator()<5>(link3(), 7);
  // The overlays depend on the stage being visible. Inside that, each of the three has a flag of
  // its own, so they can be combined freely.
  if (call_from<kBody, at::Camera_80030AC4>(cpu) != 0) {
    if (call_from<kBody, at::Camera_80030A78>(cpu) != 0) call_from<kBody, at::mpLib_8005A2DC>(cpu);
    if (flag(cpu, camera::kZonesBit) != 0) call_from<kBody, at::mpLib_DrawZones>(cpu);
    if (call_from<kBody, at::Camera_80030BA8>(cpu) != 0) call_from<kBody, at::mpLib_DrawSpecialPoints>(cpu);
  }
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

// The camera entity: its engine camera attached, a second engine camera for
// the auxiliary transform, the render callback and the per-frame process.
void Camera_Create(Cpu& cpu) {
  // Builds the entity first, then the two engine cameras, and hooks up the callbacks last. Both
  // engine cameras come from the same description.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = call_from<kBody, at::GObj_Create>(cpu, {16, 18, 0});
  // Kept in the record, from which Camera_80030A50 gives it out.
  rt::write32(cpu, kCamera + camera::gobj, gobj);
  // Two call sites of one callee: each takes the return address of its own bl.
  const u32 main_cobj = call_from<at::Camera_Create, at::lb_80013B14, 0>(cpu, {at::cm_803BCB64});
  // The second engine camera belongs to no entity here; this cell keeps its address, and
  // Camera_800310B8 reads it there.
  rt::write32(cpu, at::cm_804D6464, call_from<at::Camera_Create, at::lb_80013B14, 1>(cpu, {at::cm_803BCB64}));
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), main_cobj});
  // From here on fn_800301D0 draws the scene for this entity, while fn_8002F360, set on the next
  // line, runs the current mode's process.
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {gobj, at::fn_800301D0, 2});
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_8002F360, 18});
}

void Camera_80030730(Cpu& cpu) { store_f32(cpu, kTuning + kDistanceBase, cpu.regs.fpr[1].ps0); }

// Takes the low byte of r3, r4 and r5, so 0x1FF is stored as 0xFF. The render callbacks read these
// bytes when they erase the screen.
void Camera_SetBackgroundColor(Cpu& cpu) {
  for (u32 c = 0; c < 3; ++c) rt::write8(cpu, kCamera + camera::bg_color + c, u8(cpu.regs.gpr[3 + c]));
}

// The colour by value: red, green and blue in the top bytes of r3; the
// fourth byte is whatever the stack held there.
void Camera_GetBackgroundColor(Cpu& cpu) {
  // Stands for the caller's result buffer. It is opened outside the inner frame because it has to
  // outlive it until the registers are loaded.
  rt::Frame area = rt::frame_alloca(cpu, 8);
  const u32 result = area.locals();
  {
    rt::Frame frame = rt::frame_enter(cpu, 16);
    const u32 sp = cpu.regs.gpr[1];
    for (u32 c = 0; c < 3; ++c) rt::write8(cpu, sp + 8 + c, rt::read8(cpu, kCamera + camera::bg_color + c));
    // Copies four bytes although three were written.
    rt::guest_memmove(cpu, result, sp + 8, 4);
  }
  rt::struct_to_regs(cpu, result, 4);
}

// The position given out is that of the eye: three singles, written to the address in r3 without a
// null test.
void Camera_GetTransformPosition(Cpu& cpu) {
  rt::guest_memmove(cpu, cpu.regs.gpr[3], kCamera + camera::transform + camera_transform::eye, 12);
}

// Gives out the current interest, not the target it may be moving to.
void Camera_GetTransformInterest(Cpu& cpu) {
  rt::guest_memmove(cpu, cpu.regs.gpr[3], kCamera + camera::transform + camera_transform::interest, 12);
}

// Changes the sign for values below zero alone; a zero or a NaN comes back as it went in.
f64 abs_single(f64 x) { return x < 0.0 ? ppc::fneg(x) : x; }

// Where the line from the eye along (x, z) meets the plane z = 0.
f64 plane_x(f64 eye_x, f64 eye_z, f64 x, f64 z) { return ppc::fnmsubs(x, ppc::fdivs(eye_z, z), eye_x); }

// The x on the play plane of a view edge, or +-BIG where its ray does not
// reach the plane in front of the eye.
f64 edge_x(f64 eye_x, f64 eye_z, f64 vz, f64 x, f64 z) {
  const f64 tiny = ppc::single_to_double(0x38D1B717);
  // A turned ray counts when its z is clearly not 0 and has the sign of the view's own z. plane_x
  // then takes x - dx * (z / dz): an eye at x 10, z 100 with direction (1, -2) gives 10 - 1 * (100
  // / -2) = 60.
  if (abs_single(z) > tiny && ppc::fmuls(vz, z) > 0.0) return plane_x(eye_x, eye_z, x, z);
  // The sign of the ray's x picks the side, and an x of 0 counts as negative.
  return ppc::single_to_double(x > 0.0 ? 0x7E7FFFFF : 0xFE7FFFFF);
}

// The stretch of the play plane z = 0 the main engine camera shows: its left
// edge, centre and right edge x; r3 = 0 when the view direction runs along
// an axis (the widest range then).
void Camera_800307D0(Cpu& cpu) {
  // Works in the x-z plane alone: height plays no part. The view direction is turned by half the
  // horizontal angle to both sides, and each turned ray is cut with the play plane.
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  // The output addresses are taken from the registers before the calls below reuse them.
  const u32 left = cpu.regs.gpr[3], centre = cpu.regs.gpr[4], right = cpu.regs.gpr[5];
  const u32 eye = sp + 48, interest = sp + 60, dir = sp + 72;
  const u32 cobj = camera_cobj(cpu);
  call_from<kBody, at::TUL_CObjGetAspect>(cpu, {cobj});
  const f64 aspect = cpu.regs.fpr[1].ps0;
  call_from<kBody, at::TUL_CObjGetFov>(cpu, {cobj});
  const f64 fov = cpu.regs.fpr[1].ps0;
  // Half the horizontal angle, taken as the vertical field of view times the aspect. A field of
  // view of 30 degrees with an aspect of 1.2 gives 18 degrees to each side, in radians for sinf
  // and cosf. The last product is made in double and rounded once.
  const f64 h = ppc::frsp(ppc::fmul(0.5, ppc::fmuls(ppc::fmuls(ppc::single_to_double(kDegree), fov), aspect)));
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {cobj, eye});
  call_from<kBody, at::TUL_CObjGetEyeVector>(cpu, {cobj, dir});
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {cobj, interest});
  const f64 tiny = ppc::single_to_double(0x38D1B717);
  // Written as "not greater" so that a NaN component also leaves by this way. One small component,
  // x or z, is enough.
  if (!(abs_single(f32_at(cpu, dir)) > tiny) || !(abs_single(f32_at(cpu, dir + 8)) > tiny)) {
    store_f32(cpu, left, ppc::single_to_double(0xFE7FFFFF));
    store_f32(cpu, right, ppc::single_to_double(0x7E7FFFFF));
    store_f32(cpu, centre, 0.0);
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The sign makes no difference where a ray meets the plane, since plane_x depends on the ratio
  // of x to z. It does matter in edge_x when there is no meeting point, because the side is then
  // chosen by the sign of x.
  negate_vec3(cpu, dir);
  const f64 vx = f32_at(cpu, dir);
  const f64 vz = f32_at(cpu, dir + 8);
  const f64 ez = f32_at(cpu, eye + 8);
  const f64 ex = f32_at(cpu, eye);
  store_f32(cpu, centre, plane_x(ex, ez, vx, vz));
  // Each turn has its own sine and cosine calls.
  const auto turned = [&]<u32 K>(f64 angle, u32 out) {
    const f64 s = float_of<at::Camera_800307D0, at::sinf, K>(cpu, angle);
    const f64 c = float_of<at::Camera_800307D0, at::cosf, K>(cpu, angle);
    // Turns the direction by the angle. With v = (0.5, 1), sine 0.6 and cosine 0.8 the turned ray
    // is (1.0, 0.5); from an eye at x 0, z 100 it meets the plane at -200. The opposite angle
    // gives (-0.2, 1.1) and about 18, with the centre at -50.
    const f64 x = ppc::fmadds(vx, c, ppc::fmuls(vz, s));
    const f64 z = ppc::fmsubs(vz, c, ppc::fmuls(vx, s));
    store_f32(cpu, out, edge_x(ex, ez, vz, x, z));
  };
  turned.template operator()<0>(h, left);
  turned.template operator()<1>(ppc::fneg(h), right);
  cpu.regs.gpr[3] = 1;
}



// The entity stored by Camera_Create.
void Camera_80030A50(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kCamera + camera::gobj); }

// The record keeps the opposite sense: a value other than 0 in r3 clears the hidden flag.
void Camera_SetStageVisible(Cpu& cpu) { set_flag(cpu, camera::kStageHiddenBit, cpu.regs.gpr[3] == 0 ? 1 : 0); }

// Turns the flag back into "visible". fn_800301D0 asks this before it draws its overlays.
void Camera_80030AC4(Cpu& cpu) { cpu.regs.gpr[3] = flag(cpu, camera::kStageHiddenBit) == 0 ? 1 : 0; }

// Whether a world point projects inside the camera's scissor rectangle; its
// screen coordinates go to r4 when r4 is not 0.
void Camera_80030BBC(Cpu& cpu) {
  // The result is 1 or 0 in r3. Both early exits leave the output untouched, so r4's target holds
  // new coordinates just when the projection succeeded and gave numbers that fit.
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 point = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 screen = sp + 32;
  const u32 scissor = sp + 24;
  const u32 cobj = camera_cobj(cpu);
  if (call_from<kBody, at::lbVector_WorldToScreen>(cpu, {cobj, point, screen, 1}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const f64 sx = f32_at(cpu, screen);
  const f64 sy = f32_at(cpu, screen + 4);
  // This is 2 to the power 31. Coordinates beyond it do not fit an i32, so they are refused before
  // the conversion.
  constexpr f64 kLimit = 2147483648.0;
  if (sx > kLimit || sx < -kLimit || sy > kLimit || sy < -kLimit) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const i32 x = float_to_int<at::Camera_80030BBC>(cpu, 0, sx);
  const i32 y = float_to_int<at::Camera_80030BBC>(cpu, 1, sy);
  // Written before the scissor test: a point outside the rectangle still delivers its coordinates,
  // along with a result of 0.
  if (out != 0) {
    rt::write32(cpu, out, u32(x));
    rt::write32(cpu, out + 4, u32(y));
  }
  call_from<kBody, at::TUL_CObjGetScissor>(cpu, {camera_cobj(cpu), scissor});
  // Four 16-bit edges in the order left, right, top, bottom. They are widened to signed 32 bits so
  // that a negative coordinate compares correctly.
  const auto s = [&](u32 i) { return i32(rt::read16(cpu, scissor + 2 * i)); };
  // The left and top edges belong to the rectangle, the right and bottom ones do not: with edges 0
  // and 640, x 639 is inside and 640 is outside.
  cpu.regs.gpr[3] = (x >= s(0) && x < s(1) && y >= s(2) && y < s(3)) ? 1 : 0;
}

void Camera_80030CD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Moves r3 from the subject box to the point inside it. r4, the optional output, is passed on as
  // it came in.
  cpu.regs.gpr[3] += camera_box::bone_pos;
  call_through(cpu, at::Camera_80030BBC, 2);
}

// Whether a subject's sphere, widened by the margin in f1, can be seen: the
// view line passes through it, or its point nearest that line projects on
// screen.
void Camera_80030CFC(Cpu& cpu) {
  // Two tests, the cheap one first: the distance from the sphere's centre to the view line, then
  // the projection of one point on the sphere.
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  const u32 box = cpu.regs.gpr[3];
  // Read first, as the calls below return values in f1 as well.
  const f64 margin = cpu.regs.fpr[1].ps0;
  const u32 eye = sp + 72;
  const u32 interest = sp + 60;
  const u32 nearest = sp + 48;
  const u32 direction = sp + 24;
  const u32 centre = box + camera_box::bone_pos;
  const u32 cobj = camera_cobj(cpu);
  call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {cobj, eye});
  call_from<kBody, at::TUL_CObjGetInterest>(cpu, {cobj, interest});
  // Gives the point of the line through interest and eye that lies nearest to the centre, with the
  // distance to it in f1.
  call_from<kBody, at::lbVector_8000E838>(cpu, {interest, eye, centre, nearest});
  const f64 distance = cpu.regs.fpr[1].ps0;
  if (ppc::fadds(f32_at(cpu, box + camera_box::size), margin) > distance) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // From the centre towards the line. Normalised and scaled by the radius, it leads to the point
  // of the widened sphere that faces the view line.
  call_from<kBody, at::lbVector_Diff>(cpu, {nearest, centre, direction});
  call_from<kBody, at::lbVector_Normalize>(cpu, {direction});
  const f64 radius = ppc::fadds(f32_at(cpu, box + camera_box::size), margin);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, direction + 4 * i, ppc::fmuls(f32_at(cpu, direction + 4 * i), radius));
  // The sum lands in direction itself, which from here on holds a world point and no longer a
  // direction.
  call_from<kBody, at::lbVector_Add>(cpu, {direction, centre});
  // The coordinates are not wanted, hence the 0. The answer left in r3 is this function's own
  // result.
  call_from<kBody, at::Camera_80030BBC>(cpu, {direction, 0});
}

// Sets both shifts from f1 and f2; Camera_80030DF8 puts them back to 0.
void Camera_80030DE4(Cpu& cpu) {
  store_f32(cpu, kCamera + camera::screen_shift_x, cpu.regs.fpr[1].ps0);
  store_f32(cpu, kCamera + camera::screen_shift_y, cpu.regs.fpr[2].ps0);
}

void Camera_80030DF8(Cpu& cpu) {
  store_f32(cpu, kCamera + camera::screen_shift_y, 0.0);
  store_f32(cpu, kCamera + camera::screen_shift_x, 0.0);
}

// The running mean of the stage's camera-bounds width, 10000 before any sample.
void Camera_80030E10(Cpu& cpu) {
  // The count is read as a signed 16-bit number, so 0 and negative counts both mean that there is
  // no mean to use yet.
  const bool sampled = i16(rt::read16(cpu, kCamera + camera::bounds_width_count)) > 0;
  set_single_result(cpu, sampled ? f32_at(cpu, kCamera + camera::bounds_width_mean) : 10000.0);
}
// The second engine camera, its viewing matrix brought up to date.
void Camera_800310B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Marked dirty first, so that the setup call on the next line works the matrix out again instead
  // of keeping an old one.
  call_from<kBody, at::TUL_CObjSetMtxDirty>(cpu, {rt::read32(cpu, at::cm_804D6464)});
  call_from<kBody, at::TUL_CObjSetupViewingMtx>(cpu, {rt::read32(cpu, at::cm_804D6464)});
  // Loaded last, because the two calls above are free to change r3.
  cpu.regs.gpr[3] = rt::read32(cpu, at::cm_804D6464);
}

// Clears by bit number, so the six render flags have to stay next to each other from
// kRenderFlagBits on.
void Camera_800310E8(Cpu& cpu) {
  for (u32 bit = camera::kRenderFlagBits; bit < camera::kRenderFlagBits + 6; ++bit) set_flag(cpu, bit, 0);
}

void Camera_80031144(Cpu& cpu) { set_single_result(cpu, f32_at(cpu, kCamera + camera::zoom_factor)); }

// Whether a point lies inside the stage's camera bounds widened by a margin.
void inside_bounds(Cpu& cpu, u32 margin) {
  // The point is still in r3 from the caller, so nothing may overwrite that register before this
  // helper runs.
  call_from<kBody, at::Camera_80029124>(cpu, {cpu.regs.gpr[3], margin});
  // Camera_80029124 answers whether the point is outside, and this turns the answer round: 0
  // becomes 1, and another value becomes 0.
  cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0 ? 1 : 0;
}

// The plain test, with a margin of 0.
void Camera_80031154(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  inside_bounds(cpu, 0);
}

void Camera_8003118C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The margin comes as a float in f1 but is handed on as an integer, so a fractional part does
  // not take effect.
  inside_bounds(cpu, u32(float_to_int<at::Camera_8003118C>(cpu, 0, cpu.regs.fpr[1].ps0)));
}

// Writes the record's value and nothing else: no engine camera is touched here. The same goes for
// the near value below.
void Camera_800311CC(Cpu& cpu) { store_f32(cpu, kCamera + camera::far, cpu.regs.fpr[1].ps0); }

void Camera_800311DC(Cpu& cpu) { store_f32(cpu, kCamera + camera::near, cpu.regs.fpr[1].ps0); }

// One render pass: the pass number, the GObj's link mask (the links the
// render flags leave in, and the caller's mask where the pass takes it), then
// the draw.
struct RenderPass {
  // Goes into a two-bit field, so 0 to 3 is the usable range.
  u32 pass;
  // Whether the caller's links are drawn along with the ones added by render_pass.
  bool with_mask;
  // Link 4 is optional for a pass, whereas links 5 and 6 are considered in each one.
  bool with_link4;
  // The pass bits for the draw call, in the same form as in fn_800301D0: 3 or 4.
  u32 pass_mask;
};

void render_pass(Cpu& cpu, u32 gobj, u64 mask, const RenderPass& p) {
  // Set before the draw, so that code running during it can ask for the pass number through
  // Camera_80031060.
  set_field2(cpu, camera::kRenderPassBit, p.pass);
  // Starts from the caller's links or from none, then adds those not switched off. With a mask of
  // 1 and the flags clear, kFirstPass draws 0x61, kSecondPass 0x70 and kLastPass 0x71.
  u64 links = p.with_mask ? mask : 0;
  if (flag(cpu, kLink6OffBit) == 0) links |= 0x40;
  if (flag(cpu, kLink5OffBit) == 0) links |= 0x20;
  if (p.with_link4 && flag(cpu, kLink4OffBit) == 0) links |= 0x10;
  // Replaces the entity's whole 64-bit mask. It is not restored afterwards, so each draw has to
  // write its own.
  rt::write64(cpu, gobj + tul_gobj::gx_link_mask, links);
  call_from<kBody, at::TUL_GObj_80390ED0>(cpu, {gobj, p.pass_mask});
}

// Frame is the size of the guest stack frame, in which the three entry points differ.
template <u32 Frame, u32 N>
void render_passes(Cpu& cpu, const RenderPass (&passes)[N]) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  // The entity and the mask are taken once, before the loop, since the first draw may overwrite
  // the argument registers.
  const u32 gobj = cpu.regs.gpr[3];
  const u64 mask = (u64(cpu.regs.gpr[5]) << 32) | cpu.regs.gpr[6];
  for (const RenderPass& p : passes) render_pass(cpu, gobj, mask, p);
}

// Draws the caller's links without link 4, under pass number 1.
constexpr RenderPass kFirstPass{1, true, false, 3};
// The counterpart of the first pass: link 4 in place of the caller's links, with the same pass
// bits 3 but pass number 0.
constexpr RenderPass kSecondPass{0, false, true, 3};
// Caller's links and link 4 together, for the remaining pass bit 4.
constexpr RenderPass kLastPass{0, true, true, 4};

// fn_800301D0 calls this and Camera_80031328 separately, so that it can draw links 3 and 0 in
// between. Camera_800313E0 goes through the three passes without a break.
void Camera_800311EC(Cpu& cpu) { render_passes<48>(cpu, {kFirstPass, kSecondPass}); }
void Camera_80031328(Cpu& cpu) { render_passes<8>(cpu, {kLastPass}); }
void Camera_800313E0(Cpu& cpu) { render_passes<64>(cpu, {kFirstPass, kSecondPass, kLastPass}); }

// One row per guest address. Several rows use the flag, field and mode templates instead of a
// function of their own, and one body may appear under two addresses. The return kind must name
// the register the function really fills: r3, f1 or none.
constexpr game::Port kPorts[] = {
    {at::Camera_Init, Camera_Init, rt::return_kind::none},
    {at::Camera_80028F5C, Camera_80028F5C, rt::return_kind::none},
    {at::Camera_80029020, Camera_80029020, rt::return_kind::r3},
    {at::Camera_80029044, Camera_80029044, rt::return_kind::r3},
    {at::Camera_800290D4, Camera_800290D4, rt::return_kind::none},
    {at::Camera_80029124, Camera_80029124, rt::return_kind::r3},
    {at::Camera_8002928C, Camera_8002928C, rt::return_kind::r3},
    {at::Camera_800293E0, Camera_800293E0, rt::return_kind::none},
    {at::Camera_8002958C, Camera_8002958C, rt::return_kind::none},
    {at::Camera_80029AAC, Camera_80029AAC, rt::return_kind::none},
    {at::Camera_80029BC4, Camera_80029BC4, rt::return_kind::none},
    {at::Camera_80029C88, Camera_80029C88, rt::return_kind::none},
    {at::Camera_80029CF8, Camera_80029CF8, rt::return_kind::none},
    {at::Camera_ApplyQuake, Camera_ApplyQuake, rt::return_kind::none},
    {at::Camera_SetQuakeOffset, Camera_SetQuakeOffset, rt::return_kind::none},
    {at::Camera_UpdateQuakes, Camera_UpdateQuakes, rt::return_kind::none},
    {at::Camera_8002A4AC, Camera_8002A4AC, rt::return_kind::none},
    {at::Camera_8002A768, Camera_8002A768, rt::return_kind::none},
    {at::Camera_8002AF68, Camera_8002AF68, rt::return_kind::none},
    {at::Camera_8002B0E0, Camera_8002B0E0, rt::return_kind::none},
    {at::Camera_8002B1F8, Camera_8002B1F8, rt::return_kind::none},
    {at::Camera_8002B3D4, Camera_8002B3D4, rt::return_kind::none},
    {at::Camera_8002B694, Camera_8002B694, rt::return_kind::none},
    {at::Camera_8002BA00, Camera_8002BA00, rt::return_kind::r3},
    {at::Camera_8002BAA8, Camera_8002BAA8, rt::return_kind::none},
    {at::Camera_8002BC78, Camera_8002BC78, rt::return_kind::r3},
    {at::Camera_8002BD88, Camera_8002BD88, rt::return_kind::none},
    {at::Camera_8002C010, Camera_8002C010, rt::return_kind::none},
    {at::Camera_8002C1A8, Camera_8002C1A8, rt::return_kind::none},
    {at::Camera_8002C5B4, Camera_8002C5B4, rt::return_kind::none},
    {at::Camera_8002C908, Camera_8002C908, rt::return_kind::none},
    {at::Camera_8002CB0C, Camera_8002CB0C, rt::return_kind::none},
    {at::Camera_8002CDDC, Camera_8002CDDC, rt::return_kind::none},
    {at::Camera_8002D318, Camera_8002D318, rt::return_kind::none},
    {at::Camera_8002D85C, Camera_8002D85C, rt::return_kind::none},
    {at::Camera_8002DDC4, Camera_8002DDC4, rt::return_kind::none},
    {at::Camera_8002DFE4, Camera_8002DFE4, rt::return_kind::r3},
    {at::Camera_8002E158, Camera_8002E158, rt::return_kind::r3},
    {at::Camera_8002E234, Camera_8002E234, rt::return_kind::r3},
    {at::Camera_8002E490, Camera_8002E490, rt::return_kind::none},
    {at::Camera_8002E6FC, Camera_8002E6FC, rt::return_kind::none},
    {at::Camera_8002E818, Camera_8002E818, rt::return_kind::none},
    {at::Camera_8002E948, Camera_8002E948, rt::return_kind::none},
    {at::Camera_8002EA64, Camera_8002EA64, rt::return_kind::none},
    {at::Camera_8002EB5C, Camera_8002EB5C, rt::return_kind::none},
    {at::Camera_8002EC7C, Camera_8002EC7C, rt::return_kind::none},
    {at::Camera_8002ED9C, Camera_8002ED9C, rt::return_kind::none},
    {at::Camera_8002EEC8, Camera_8002EEC8, rt::return_kind::none},
    {at::Camera_8002EF14, Camera_8002EF14, rt::return_kind::none},
    {at::Camera_8002F0E4, Camera_8002F0E4, rt::return_kind::none},
    {at::Camera_8002F260, get_flag_port<camera::kTransitionDoneBit>, rt::return_kind::r3},
    {at::Camera_8002F274, Camera_8002F274, rt::return_kind::none},
    {at::fn_8002F360, fn_8002F360, rt::return_kind::none},
    {at::Camera_8002F3AC, Camera_8002F3AC, rt::return_kind::none},
    {at::Camera_SetModeToStandard, set_mode_port<0>, rt::return_kind::none},
    {at::Camera_SetBounds, Camera_SetBounds, rt::return_kind::r3},
    {at::Camera_SetUpPauseCamera, Camera_SetUpPauseCamera, rt::return_kind::none},
    {at::Camera_SetUpPauseCameraWithDefaultZoom, pause_camera_shim<0>, rt::return_kind::none},
    {at::Camera_8002F760, pause_camera_shim<1>, rt::return_kind::none},
    {at::Camera_8002F784, Camera_8002F784, rt::return_kind::none},
    {at::Camera_8002F7AC, Camera_8002F7AC, rt::return_kind::none},
    {at::Camera_SetModeToFixed, set_mode_port<4>, rt::return_kind::none},
    {at::fn_8002F908, fn_8002F908, rt::return_kind::r3},
    {at::Camera_8002F9E4, follow_camera_setup<at::Camera_8002F9E4, at::fn_8002F908>, rt::return_kind::none},
    {at::fn_8002FBA0, fn_8002F908, rt::return_kind::r3},
    {at::Camera_8002FC7C, follow_camera_setup<at::Camera_8002FC7C, at::fn_8002FBA0>, rt::return_kind::none},
    {at::Camera_8002FE38, Camera_8002FE38, rt::return_kind::none},
    {at::Camera_8002FEEC, Camera_8002FEEC, rt::return_kind::none},
    {at::Camera_8003006C, Camera_8003006C, rt::return_kind::none},
    {at::Camera_800300F0, Camera_800300F0, rt::return_kind::none},
    {at::Camera_8003010C, mode_is_port<5>, rt::return_kind::r3},
    {at::Camera_80030130, mode_is_port<6>, rt::return_kind::r3},
    {at::Camera_80030154, mode_is_port<7>, rt::return_kind::r3},
    {at::Camera_80030178, mode_is_port<8>, rt::return_kind::r3},
    {at::Camera_8003019C, Camera_8003019C, rt::return_kind::r3},
    {at::fn_800301D0, fn_800301D0, rt::return_kind::none},
    {at::Camera_800304E0, Camera_800304E0, rt::return_kind::none},
    {at::Camera_Create, Camera_Create, rt::return_kind::none},
    {at::Camera_80030730, Camera_80030730, rt::return_kind::none},
    {at::Camera_SetBackgroundColor, Camera_SetBackgroundColor, rt::return_kind::none},
    {at::Camera_GetBackgroundColor, Camera_GetBackgroundColor, rt::return_kind::none},
    {at::Camera_GetTransformPosition, Camera_GetTransformPosition, rt::return_kind::none},
    {at::Camera_GetTransformInterest, Camera_GetTransformInterest, rt::return_kind::none},
    {at::Camera_800307D0, Camera_800307D0, rt::return_kind::r3},
    {at::Camera_80030A50, Camera_80030A50, rt::return_kind::r3},
    {at::Camera_80030A60, set_flag_port<camera::kCollLinesBit>, rt::return_kind::none},
    {at::Camera_80030A78, get_flag_port<camera::kCollLinesBit>, rt::return_kind::r3},
    {at::Camera_80030A8C, set_flag_port<camera::kZonesBit>, rt::return_kind::none},
    {at::Camera_SetStageVisible, Camera_SetStageVisible, rt::return_kind::none},
    {at::Camera_80030AC4, Camera_80030AC4, rt::return_kind::r3},
    {at::Camera_80030AE0, set_flag_port<camera::kDepthHoldBit>, rt::return_kind::none},
    {at::Camera_80030AF8, get_flag_port<camera::kDepthHoldBit>, rt::return_kind::r3},
    {at::Camera_80030B0C, set_flag_port<camera::kShadowBit>, rt::return_kind::none},
    {at::Camera_80030B24, get_flag_port<camera::kShadowBit>, rt::return_kind::r3},
    {at::Camera_80030B38, set_flag_port<camera::kFlag7376Bit>, rt::return_kind::none},
    {at::Camera_80030B50, get_flag_port<camera::kFlag7376Bit>, rt::return_kind::r3},
    {at::Camera_80030B64, set_flag_port<camera::kFlag7377Bit>, rt::return_kind::none},
    {at::Camera_80030B7C, get_flag_port<camera::kFlag7377Bit>, rt::return_kind::r3},
    {at::Camera_80030B90, set_flag_port<camera::kSpecialPointsBit>, rt::return_kind::none},
    {at::Camera_80030BA8, get_flag_port<camera::kSpecialPointsBit>, rt::return_kind::r3},
    {at::Camera_80030BBC, Camera_80030BBC, rt::return_kind::r3},
    {at::Camera_80030CD8, Camera_80030CD8, rt::return_kind::r3},
    {at::Camera_80030CFC, Camera_80030CFC, rt::return_kind::r3},
    {at::Camera_80030DE4, Camera_80030DE4, rt::return_kind::none},
    {at::Camera_80030DF8, Camera_80030DF8, rt::return_kind::none},
    {at::Camera_80030E10, Camera_80030E10, rt::return_kind::f1},
    {at::Camera_SetQuakeScale, Camera_SetQuakeScale, rt::return_kind::none},
    {at::Camera_RequestQuake, Camera_RequestQuake, rt::return_kind::none},
    {at::Camera_StopQuake, Camera_StopQuake, rt::return_kind::none},
    {at::Camera_80031060, get_field2_port<camera::kRenderPassBit>, rt::return_kind::r3},
    {at::Camera_80031074, set_field2_port<camera::kRenderPassBit>, rt::return_kind::none},
    {at::Camera_8003108C, get_field2_port<camera::kPassSelectBit>, rt::return_kind::r3},
    {at::Camera_800310A0, set_field2_port<camera::kPassSelectBit>, rt::return_kind::none},
    {at::Camera_800310B8, Camera_800310B8, rt::return_kind::r3},
    {at::Camera_800310E8, Camera_800310E8, rt::return_kind::none},
    {at::Camera_80031144, Camera_80031144, rt::return_kind::f1},
    {at::Camera_80031154, Camera_80031154, rt::return_kind::r3},
    {at::Camera_8003118C, Camera_8003118C, rt::return_kind::r3},
    {at::Camera_800311CC, Camera_800311CC, rt::return_kind::none},
    {at::Camera_800311DC, Camera_800311DC, rt::return_kind::none},
    {at::Camera_800311EC, Camera_800311EC, rt::return_kind::none},
    {at::Camera_80031328, Camera_80031328, rt::return_kind::none},
    {at::Camera_800313E0, Camera_800313E0, rt::return_kind::none},
};
// Checked at build time: a new row has to be put in its place by address, not at the end.
static_assert(game::ascending(kPorts));

}  // namespace

// The function the rest of the program can reach from this unit; the table and the ported
// functions defined here stay in the unnamed namespace.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_cm_camera
