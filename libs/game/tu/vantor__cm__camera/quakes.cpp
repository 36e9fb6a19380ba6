// Quakes: requested by kind and position, aged every frame and turned into
// the frame's screen shift.
#include "game/tu/vantor__cm__camera/quakes.h"

#include "game/tu/vantor__cm__camera/camera_steps.h"

namespace korv::game::tu::u_vantor_cm_camera {

// The quake turned into this frame's screen shift in world units at the
// depth of the play plane; the pending offset is used up.
void Camera_ApplyQuake(Cpu& cpu) {
  // r3 points to the camera bounds and r4 to the transform whose field of view is used. Both are
  // read out first, because the calls below pass results through the same registers.
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 bounds = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const auto scaled = [&](f64 v, u32 factor) { return ppc::fmuls(v, f32_at(cpu, factor)); };
  f64 ax = scaled(f32_at(cpu, kCamera + camera::quake_offset_x), kCamera + camera::quake_scale);
  f64 ay = scaled(f32_at(cpu, kCamera + camera::quake_offset_y), kCamera + camera::quake_scale);
  ax = ppc::fmuls(ax, 10.0);
  ay = ppc::fmuls(ay, 10.0);
  // One-player mode adds its own tuning factor. The zoom factor further down applies in every
  // mode.
  if (call_from<kBody, at::gm_IsCurrently1PMode_inline>(cpu) != 0) {
    ax = scaled(ax, kTuning + 0xE8);
    ay = scaled(ay, kTuning + 0xE8);
  }
  ax = scaled(ax, kCamera + camera::zoom_factor);
  ay = scaled(ay, kCamera + camera::zoom_factor);
  const f64 half_fov =
      ppc::frsp(ppc::fmuls(0.5, ppc::fmuls(ppc::single_to_double(kDegree), f32_at(cpu, x + camera_transform::fov))));
  const f64 t = tan_of(cpu, half_fov);
  // This is half the visible height at the viewing distance: distance 100 and tangent 0.5 give 50.
  // A viewport 480 high then makes wy 50 / 240, about 0.21 world units per pixel. wx is found the
  // same way from the width, times the aspect ratio.
  const f64 d = ppc::fmuls(f32_at(cpu, bounds + kBoundsDistance), t);
  const auto extent = [&](u32 k, u32 low) {
    // The edges are signed 16-bit values, widened before the subtraction so that a negative low
    // edge still gives the right span: -8 to 632 is 640.
    const u32 span = u32(i32(i16(rt::read16(cpu, low + 2))) - i32(i16(rt::read16(cpu, low))));
    return ppc::frsp(int_to_float<at::Camera_ApplyQuake>(cpu, k, span, true));
  };
  const f64 w = extent(0, at::cm_803BCB64 + kDescViewportX);
  const f64 wx = ppc::fmuls(f32_at(cpu, at::cm_803BCB64 + kDescAspect), ppc::fdivs(d, ppc::fmuls(0.5, w)));
  const f64 h = extent(1, at::cm_803BCB64 + kDescViewportY);
  const f64 wy = ppc::fdivs(d, ppc::fmuls(0.5, h));
  const f64 z = float_result<at::Camera_ApplyQuake, at::Stage_GetCamZoomRate, 0>(cpu);
  const f64 range = ppc::fsubs(float_result(cpu, at::Stage_GetCamMaxDepth), z);
  // The midpoint stands when the depth range is tiny or negative, which keeps the division below
  // away from a near-zero divisor.
  f64 n = 0.5;
  if (!(range < ppc::single_to_double(0x3A83126F))) {
    const f64 z2 = float_result<at::Camera_ApplyQuake, at::Stage_GetCamZoomRate, 1>(cpu);
    n = ppc::fdivs(ppc::fsubs(f32_at(cpu, bounds + kBoundsDistance), z2), range);
  }
  // n blends two tuning values per axis: 0 gives the first, 1 the second. With a near end of 50, a
  // far end of 250 and distance 100, n is 0.25. It is not clamped, so a distance outside the range
  // extrapolates.
  const f64 fy = ppc::fmadds(n, ppc::fsubs(tuning(cpu, 0x5C), tuning(cpu, 0x54)), tuning(cpu, 0x54));
  const f64 fx = ppc::fmadds(n, ppc::fsubs(tuning(cpu, 0x60), tuning(cpu, 0x58)), tuning(cpu, 0x58));
  const f64 sx = ppc::frsp(ppc::fmuls(fx, ppc::fmuls(ax, wx)));
  const f64 sy = ppc::frsp(ppc::fmuls(fy, ppc::fmuls(ay, wy)));
  call_f1_f2(cpu, at::Camera_80030DE4, sx, sy);
  store_f32(cpu, kCamera + camera::quake_offset_x, 0.0);
  store_f32(cpu, kCamera + camera::quake_offset_y, 0.0);
}

// The quakes aged by a frame: the requests moved to the previous frame's
// table, the countdowns run down, the kind-1 object freed when its time is up.
void Camera_UpdateQuakes(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  for (u32 i = 0; i < kQuakeRequests; ++i) {
    const u32 request = kCamera + camera::quake_requests + kQuakeRequestSize * i;
    // The copy has to come before the kind is cleared, or the previous frame's table would hold
    // only empty entries.
    rt::guest_memmove(cpu, kCamera + camera::quake_requests_prev + kQuakeRequestSize * i, request, kQuakeRequestSize);
    // Kind 0 marks an entry as free for Camera_RequestQuake. The old position stays in place but
    // no longer counts.
    rt::write32(cpu, request + kQuakeRequestKind, 0);
  }
  bool running = false;
  for (u32 k = 0; k < 5; ++k) {
    const u32 timer = kCamera + camera::quake_timer + 4 * k;
    const u32 left = rt::read32(cpu, timer);
    if (left == 0) continue;
    rt::write32(cpu, timer, left - 1);
    // Set from the value before the decrement, so the frame that takes a countdown from 1 to 0
    // still counts as running and can free the object below.
    running = true;
  }
  if (running && rt::read32(cpu, kCamera + camera::quake_gobj) != 0 &&
      rt::read32(cpu, kCamera + camera::quake_timer + 4) == 0) {
    call_from<kBody, at::TUL_GObjFree>(cpu, {rt::read32(cpu, kCamera + camera::quake_gobj)});
    // Clearing the pointer prevents a second free and lets the next kind-1 request make a new
    // object.
    rt::write32(cpu, kCamera + camera::quake_gobj, 0);
  }
}

// The offset replaces any pending one rather than adding to it, so the last call before
// Camera_ApplyQuake wins.
void Camera_SetQuakeOffset(Cpu& cpu) {
  store_f32(cpu, kCamera + camera::quake_offset_x, cpu.regs.fpr[1].ps0);
  store_f32(cpu, kCamera + camera::quake_offset_y, cpu.regs.fpr[2].ps0);
}

// Unlike the offset, the scale is not reset by Camera_ApplyQuake and goes on multiplying later
// offsets.
void Camera_SetQuakeScale(Cpu& cpu) { store_f32(cpu, kCamera + camera::quake_scale, cpu.regs.fpr[1].ps0); }

// A quake of kind r3 caused at the position r4 (or none): its countdown
// started, its stage object made, and every free request entry filled.
void Camera_RequestQuake(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 28, 16);
  u32 pc = 0x80030E44;
  const auto quake_object = [&](u32 kind, u32 ret) {
    r.gpr[3] = kind;
    rt::call_guest(cpu, at::grLib_801C9CEC, ret);
  };
  for (;;) {
    // Each case is a block of the guest routine, labelled by its address. Kinds 1 to 4 each reach
    // their own block, which leaves the countdown length in r4 for the shared tail at 0x80030EE8.
    switch (pc) {
      case 0x80030E44:
        r.gpr[29] = r.gpr[4];
        r.gpr[28] = r.gpr[3];
        ppc::cmpw(r, 0, r.gpr[3], 3);
        r.gpr[3] = 0x80450000;
        r.gpr[31] = kCamera;
        pc = i32(r.gpr[28]) == 3 ? 0x80030ECC : 0x80030E78;
        break;
      case 0x80030E78:
        if (i32(r.gpr[28]) > 3) {
          pc = 0x80030E8C;
          break;
        }
        ppc::cmpw(r, 0, r.gpr[28], 1);
        if (r.gpr[28] == 1) pc = 0x80030E98;
        else pc = i32(r.gpr[28]) > 1 ? 0x80030EBC : 0x80030EE8;
        break;
      case 0x80030E8C:
        ppc::cmpw(r, 0, r.gpr[28], 5);
        pc = i32(r.gpr[28]) >= 5 ? 0x80030EE8 : 0x80030EDC;
        break;
      case 0x80030E98:
        r.gpr[30] = r.gpr[31] + camera::quake_gobj;
        r.gpr[0] = rt::read32(cpu, r.gpr[30]);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        // Kind 1 keeps a single object: a repeated request while it exists only restarts the
        // countdown at 10. The other kinds call for an object on every request and do not keep the
        // result.
        if (r.gpr[0] == 0) {
          quake_object(1, 0x80030EB0);
          rt::write32(cpu, r.gpr[30], r.gpr[3]);
        }
        r.gpr[4] = 10;
        pc = 0x80030EE8;
        break;
      case 0x80030EBC:
        quake_object(2, 0x80030EC4);
        r.gpr[4] = 22;
        pc = 0x80030EE8;
        break;
      case 0x80030ECC:
        quake_object(3, 0x80030ED4);
        r.gpr[4] = 22;
        pc = 0x80030EE8;
        break;
      case 0x80030EDC:
        quake_object(r.gpr[28], 0x80030EE4);
        r.gpr[4] = 22;
        pc = 0x80030EE8;
        break;
      case 0x80030EE8: {
        r.gpr[0] = r.gpr[28] << 2;
        r.gpr[3] = r.gpr[31] + r.gpr[0];
        // The countdown is indexed by kind, so kind 2 writes at offset 8. It is overwritten, not
        // extended: 5 frames left become 22 again. This must precede the reuse of r4 as a counter
        // below.
        rt::write32(cpu, r.gpr[3] + camera::quake_timer, r.gpr[4]);
        r.gpr[0] = 4;
        r.ctr = 4;
        r.gpr[4] = 0;
        const f64 none = f32_at(cpu, r.gpr[2] - 31692);
        r.fpr[0] = {none, none};
        for (;;) {
          for (u32 e = 0; e < 4; ++e) {
            const u32 entry = r.gpr[31] + camera::quake_requests;
            r.gpr[0] = rt::read32(cpu, entry + kQuakeRequestKind);
            ppc::cmpw(r, 0, r.gpr[0], 0);
            // There is no early exit after a match, so one request takes all the free entries
            // among the 16 visited (4 passes of 4). A later request finds none free until
            // Camera_UpdateQuakes clears the kinds.
            if (r.gpr[0] == 0) {
              ppc::cmplw(r, 0, r.gpr[29], 0);
              rt::write32(cpu, entry + kQuakeRequestKind, r.gpr[28]);
              if (r.gpr[29] != 0) {
                // The three coordinates are copied as raw words, so the entry does not depend on
                // the caller's buffer afterwards.
                r.gpr[3] = rt::read32(cpu, r.gpr[29]);
                r.gpr[0] = rt::read32(cpu, r.gpr[29] + 4);
                rt::write32(cpu, entry, r.gpr[3]);
                rt::write32(cpu, entry + 4, r.gpr[0]);
                r.gpr[0] = rt::read32(cpu, r.gpr[29] + 8);
                rt::write32(cpu, entry + 8, r.gpr[0]);
              } else {
                for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, entry + off, none);
              }
            }
            // r31 walks the table from here on and no longer holds the camera base.
            r.gpr[31] += kQuakeRequestSize;
            if (e != 0) r.gpr[4] += 1;
          }
          if (--r.ctr == 0) break;
        }
        leave_saved_frame(cpu, frame);
        return;
      }
      default: no_block("Camera_RequestQuake", pc);
    }
  }
}

// r3 must be 0 to 4, the countdowns that Camera_UpdateQuakes runs. Entries already in the request
// table are left alone.
void Camera_StopQuake(Cpu& cpu) { rt::write32(cpu, kCamera + camera::quake_timer + 4 * cpu.regs.gpr[3], 0); }

}  // namespace korv::game::tu::u_vantor_cm_camera
