// The stage's public face: the camera and blast-zone parameters of the
// current stage, the stage selection and its loading steps, the stage music
// start and the position searches.
#include "game/port.h"
#include "game/records/stage_info.h"
#include "game/shared/guest_calls.h"
#include "game/shared/paired_single.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_stage {
namespace {

namespace at {
constexpr u32 lbVector_ApplyEulerRotation = 0x8000E138;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 mpCheckMultiple = 0x80051EC8;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 gm_8016B3A0 = 0x8016B3A0;
constexpr u32 Ground_801C06B8 = 0x801C06B8;
constexpr u32 Ground_801C0754 = 0x801C0754;
constexpr u32 Ground_801C0800 = 0x801C0800;
constexpr u32 Ground_OnLoad = 0x801C0F78;
constexpr u32 Ground_801C0FB8 = 0x801C0FB8;
constexpr u32 Ground_DemoInit = 0x801C1074;
constexpr u32 Ground_801C28AC = 0x801C28AC;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 Ground_801C5A84 = 0x801C5A84;
constexpr u32 Ground_801C5AA4 = 0x801C5AA4;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_GetCamPanAngleRadians = 0x80224AB0;
constexpr u32 Stage_GetCamMaxDepth = 0x80224AC8;
constexpr u32 Stage_GetCamZoomRate = 0x80224AD8;
constexpr u32 Stage_GetCamInfoX20 = 0x80224AE8;
constexpr u32 Stage_GetCamInfoX24 = 0x80224AF8;
constexpr u32 Stage_GetCamFixedZoom = 0x80224B08;
constexpr u32 Stage_GetCamTrackRatio = 0x80224B18;
constexpr u32 Stage_GetCamTrackSmooth = 0x80224B28;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Stage_CalcUnkCamY = 0x80224B98;
constexpr u32 Stage_CalcUnkCamYBounds = 0x80224BC4;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 Stage_GetPauseCamZPosMin = 0x80224C1C;
constexpr u32 Stage_GetPauseCamZPosInit = 0x80224C2C;
constexpr u32 Stage_GetPauseCamZPosMax = 0x80224C3C;
constexpr u32 Stage_GetCamAngleRadiansUp = 0x80224C4C;
constexpr u32 Stage_GetCamAngleRadiansDown = 0x80224C64;
constexpr u32 Stage_GetCamAngleRadiansLeft = 0x80224C7C;
constexpr u32 Stage_GetCamAngleRadiansRight = 0x80224C94;
constexpr u32 Stage_80224CAC = 0x80224CAC;
constexpr u32 Stage_SetVecToFixedCamPos = 0x80224D94;
constexpr u32 Stage_GetCamFixedFov = 0x80224DB8;
constexpr u32 Stage_80224DC8 = 0x80224DC8;
constexpr u32 Stage_80224E38 = 0x80224E38;
constexpr u32 Stage_80224E64 = 0x80224E64;
constexpr u32 Stage_80224FDC = 0x80224FDC;
constexpr u32 Stage_80225074 = 0x80225074;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 Stage_802251B4 = 0x802251B4;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Stage_80225298 = 0x80225298;
constexpr u32 Stage_802252E4 = 0x802252E4;
constexpr u32 Stage_8022532C = 0x8022532C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 lbl_803B84C8 = 0x803B84C8;  // the fixed camera's viewing direction before rotation
constexpr u32 lbl_803E9940 = 0x803E9940;  // failed condition text
constexpr u32 stage_id_map = 0x803E9960;
// Two words: the selected stage number, then at +4 the address of that stage's entry in
// stage_id_map. Stage_802251E8 writes both together.
constexpr u32 selected_stage = 0x804D49E8;
constexpr u32 default_stage_pair = 0x804D49F0;
constexpr u32 lbl_804D49F8 = 0x804D49F8;  // the unit's file name
constexpr u32 lbl_804D4A00 = 0x804D4A00;  // failed condition text
constexpr u32 lbl_804DBCD0 = 0x804DBCD0;  // angle scale
constexpr u32 lbl_804DBCD8 = 0x804DBCD8;  // probe x and the z of results
constexpr u32 lbl_804DBCDC = 0x804DBCDC;  // search start height
constexpr u32 lbl_804DBCE0 = 0x804DBCE0;  // search step
constexpr u32 lbl_804DBCE4 = 0x804DBCE4;  // upper search limit
constexpr u32 lbl_804DBCE8 = 0x804DBCE8;  // lower search limit
}  // namespace at

namespace si = stage_info;
// Bytes per map entry; the first word is the internal stage id.
constexpr u32 kStageIdMapEntry = 12;
// The factor as single-precision bits, so the product uses the exact single value.
constexpr u32 kDegreesToRadians = 0x3C8EFA35;
constexpr u32 kMusicAssertLine = 526;
constexpr u32 kPositionAssertLine = 360;
// A real position index elsewhere, but in Stage_80224E64 it selects the ground search.
constexpr u32 kGroundSearchIndex = 4;
constexpr u32 kItemPositionBase = 127;
constexpr u32 kItemPositionTries = 21;
constexpr u32 kFallbackPositions = 4;

// Reads a float of the current stage's parameter record by its offset in the record.
f64 single(Cpu& cpu, u32 offset) { return f32_at(cpu, si::at(offset)); }
void set_f1(Cpu& cpu, f64 v) { cpu.regs.fpr[1] = single_result(v); }
// The record keeps these angles in degrees; 90 becomes about 1.5708.
f64 radians(Cpu& cpu, u32 offset) {
  const f64 degrees = single(cpu, offset);
  return ppc::fmuls(ppc::single_to_double(kDegreesToRadians), degrees);
}

// Edges are stored relative to the camera offset, so the offset is added on reading: an edge of
// -100 with an offset of 5 gives -95. The sum is rounded to single and left in f1.
template <u32 Edge, u32 Offset>
void edge_plus_offset(Cpu& cpu) {
  const f64 edge = single(cpu, Edge);
  set_f1(cpu, ppc::fadds(edge, single(cpu, Offset)));
}
template <u32 Field>
void plain(Cpu& cpu) {
  set_f1(cpu, single(cpu, Field));
}
template <u32 Field>
void in_radians(Cpu& cpu) {
  set_f1(cpu, radians(cpu, Field));
}

// Left and right edges take the x offset, top and bottom edges the y offset.
void Stage_GetCamBoundsLeftOffset(Cpu& cpu) { edge_plus_offset<si::cam_bounds_left, si::cam_offset_x>(cpu); }
void Stage_GetCamBoundsRightOffset(Cpu& cpu) { edge_plus_offset<si::cam_bounds_right, si::cam_offset_x>(cpu); }
void Stage_GetCamBoundsTopOffset(Cpu& cpu) { edge_plus_offset<si::cam_bounds_top, si::cam_offset_y>(cpu); }
void Stage_GetCamBoundsBottomOffset(Cpu& cpu) { edge_plus_offset<si::cam_bounds_bottom, si::cam_offset_y>(cpu); }
void Stage_GetCamPanAngleRadians(Cpu& cpu) { in_radians<si::cam_pan_angle>(cpu); }
void Stage_GetCamMaxDepth(Cpu& cpu) { plain<si::cam_max_depth>(cpu); }
void Stage_GetCamZoomRate(Cpu& cpu) { plain<si::cam_zoom_rate>(cpu); }
void Stage_GetCamInfoX20(Cpu& cpu) { plain<si::cam_info_20>(cpu); }
void Stage_GetCamInfoX24(Cpu& cpu) { plain<si::cam_info_24>(cpu); }
void Stage_GetCamFixedZoom(Cpu& cpu) { plain<si::cam_fixed_zoom>(cpu); }
void Stage_GetCamTrackRatio(Cpu& cpu) { plain<si::cam_track_ratio>(cpu); }
void Stage_GetCamTrackSmooth(Cpu& cpu) { plain<si::cam_track_smooth>(cpu); }
// The blast zones move by the same offsets as the camera bounds, so the distance between the two
// does not depend on the offset.
void Stage_GetBlastZoneRightOffset(Cpu& cpu) { edge_plus_offset<si::blast_zone_right, si::cam_offset_x>(cpu); }
void Stage_GetBlastZoneLeftOffset(Cpu& cpu) { edge_plus_offset<si::blast_zone_left, si::cam_offset_x>(cpu); }
void Stage_GetBlastZoneTopOffset(Cpu& cpu) { edge_plus_offset<si::blast_zone_top, si::cam_offset_y>(cpu); }
void Stage_GetBlastZoneBottomOffset(Cpu& cpu) { edge_plus_offset<si::blast_zone_bottom, si::cam_offset_y>(cpu); }

// Halfway between the camera's bottom bound and the bottom blast zone.
f64 bottom_midpoint(Cpu& cpu) {
  // The y offset goes into both edges before they are averaged. With an offset of 0, a camera
  // bound of -50 and a blast zone of -100 the result is -75.
  const f64 y = single(cpu, si::cam_offset_y);
  const f64 camera = ppc::fadds(single(cpu, si::cam_bounds_bottom), y);
  const f64 blast = ppc::fadds(single(cpu, si::blast_zone_bottom), y);
  return ppc::fmuls(0.5, ppc::fadds(camera, blast));
}

void Stage_CalcUnkCamY(Cpu& cpu) { set_f1(cpu, bottom_midpoint(cpu)); }

// Halfway again, between the camera's bottom bound and bottom_midpoint, which is a quarter of the
// way to the blast zone: -50 and -75 give -62.5.
void Stage_CalcUnkCamYBounds(Cpu& cpu) {
  const f64 bottom = single(cpu, si::cam_bounds_bottom);
  const f64 camera = ppc::fadds(bottom, single(cpu, si::cam_offset_y));
  set_f1(cpu, ppc::fmuls(0.5, ppc::fadds(camera, bottom_midpoint(cpu))));
}

// Writes the camera offset as a vector to the address in r3, with z cleared.
void Stage_UnkSetVec3TCam_Offset(Cpu& cpu) {
  const u32 v = cpu.regs.gpr[3];
  store_f32(cpu, v + 0, single(cpu, si::cam_offset_x));
  store_f32(cpu, v + 4, single(cpu, si::cam_offset_y));
  rt::write32(cpu, v + 8, 0);
}

void Stage_GetPauseCamZPosMin(Cpu& cpu) { plain<si::pause_cam_zpos_min>(cpu); }
void Stage_GetPauseCamZPosInit(Cpu& cpu) { plain<si::pause_cam_zpos_init>(cpu); }
void Stage_GetPauseCamZPosMax(Cpu& cpu) { plain<si::pause_cam_zpos_max>(cpu); }
void Stage_GetCamAngleRadiansUp(Cpu& cpu) { in_radians<si::cam_angle_up>(cpu); }
void Stage_GetCamAngleRadiansDown(Cpu& cpu) { in_radians<si::cam_angle_down>(cpu); }
void Stage_GetCamAngleRadiansLeft(Cpu& cpu) { in_radians<si::cam_angle_left>(cpu); }
void Stage_GetCamAngleRadiansRight(Cpu& cpu) { in_radians<si::cam_angle_right>(cpu); }

// Copies raw words in rising order, so floats keep their exact bits. The target must not overlap
// the later part of the source.
void copy_words(Cpu& cpu, u32 to, u32 from, u32 words) {
  for (u32 i = 0; i < 4 * words; i += 4) rt::write32(cpu, to + i, rt::read32(cpu, from + i));
}

// Where the fixed camera's line of sight reaches the stage plane.
void Stage_80224CAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  save_gpr(cpu, 31, 52);
  // r31 belongs to the caller under the PowerPC convention, so it is saved in the frame before use
  // and restored at the end.
  r.gpr[31] = r.gpr[3];
  const u32 v = r.gpr[31];
  const u32 direction = r.gpr[1] + 36, angles = r.gpr[1] + 24, point = r.gpr[1] + 12;
  // The direction is rotated in place, so it is copied to the frame first and the constant stays
  // intact.
  copy_words(cpu, direction, at::lbl_803B84C8, 3);
  copy_words(cpu, v, si::at(si::fixed_cam_pos), 3);
  const f64 k = f32_at(cpu, at::lbl_804DBCD0);
  const f64 c0 = f32_at(cpu, at::lbl_804DBCD8);
  // The two angles are scaled into the form the rotation takes; the third comes from a constant
  // and not from the stage.
  store_f32(cpu, angles + 0, ppc::fmuls(k, single(cpu, si::cam_param_6c)));
  store_f32(cpu, angles + 4, ppc::fmuls(k, single(cpu, si::cam_param_70)));
  store_f32(cpu, angles + 8, c0);
  call_args<kBody, at::lbVector_ApplyEulerRotation>(cpu, direction, angles);
  // The distance along the line at which z reaches 0: v.z + t * direction.z = 0. With v.z = 100
  // and a rotated direction.z of -0.5, t is 200. The rotated direction must have a nonzero z.
  const f64 t = ppc::fdivs(f32_at(cpu, v + 8), ppc::fneg(f32_at(cpu, direction + 8)));
  store_f32(cpu, point + 0, ppc::fmadds(f32_at(cpu, direction + 0), t, f32_at(cpu, v + 0)));
  store_f32(cpu, point + 4, ppc::fmadds(f32_at(cpu, direction + 4), t, f32_at(cpu, v + 4)));
  // The result's z is set from the constant, not computed, so no rounding remainder of the
  // division stays in it.
  store_f32(cpu, point + 8, f32_at(cpu, at::lbl_804DBCD8));
  // The position in v is an input up to here, so the result is gathered in the frame and copied
  // over at the end.
  copy_words(cpu, v, point, 3);
  restore_gpr(cpu, 31, 52);
}

void Stage_SetVecToFixedCamPos(Cpu& cpu) { copy_words(cpu, cpu.regs.gpr[3], si::at(si::fixed_cam_pos), 3); }

void Stage_GetCamFixedFov(Cpu& cpu) { plain<si::fixed_cam_fov>(cpu); }

void Stage_80224DC8(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3];
  // Five stage kinds answer 1; a kind outside the list answers 0.
  cpu.regs.gpr[3] = kind == 59 || kind == 63 || kind == 66 || kind == 73 || kind == 76 ? 1 : 0;
}

void Stage_80224E38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The request number in r4 is shifted by four, so 0 asks for point 4 and 2 for point 6. The
  // vector address in r3 becomes the second argument.
  call_args<kBody, at::Ground_801C2D24>(cpu, cpu.regs.gpr[4] + 4, cpu.regs.gpr[3]);
}

// Index 4 asks for the ground under the probe line: an upward sweep of
// short downward segments, then a downward sweep when that found nothing.
void Stage_80224E64(Cpu& cpu) {
  // Writes the position for index r3 to the vector at r4. Most indices go to the position lookup;
  // one starts a vertical search for ground. The saved registers are restored at the end on both
  // paths.
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  save_fpr(cpu, 31, 56);
  save_fpr(cpu, 30, 48);
  save_fpr(cpu, 29, 40);
  save_gpr(cpu, 31, 36);
  save_gpr(cpu, 30, 32);
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = r.gpr[4];
  const u32 index = r.gpr[31], v = r.gpr[30];
  // The host branches on the C++ condition below; this compare is there to leave the guest's
  // condition register as expected.
  ppc::cmpw(r, 0, index, 0xFFFFFFFF);
  // Index -1 means no position and is reported as a programming error.
  if (index == 0xFFFFFFFF) call_args<kBody, at::__assert>(cpu, at::lbl_804D49F8, kPositionAssertLine, at::lbl_803E9940);
  ppc::cmpw(r, 0, index, kGroundSearchIndex);
  if (index != kGroundSearchIndex) {
    call_args<kBody, at::Ground_801C2D24>(cpu, index, v);
  } else {
    const u32 hit = r.gpr[1] + 16;
    bool found = false;
    // Each sweep has its own line test call.
    const auto segment = [&]<u32 K>(f64 from, f64 to) {
      // One line test straight down: both ends share the probe x and only the heights differ. The
      // crossing is written to hit in this frame, and a nonzero r3 reports success.
      set_args(cpu, {hit, 0, 0, 0, 1, 0xFFFFFFFF, 0xFFFFFFFF});
      const f64 c0 = f32_at(cpu, at::lbl_804DBCD8);
      r.fpr[1] = single_result(c0);
      r.fpr[2] = single_result(from);
      r.fpr[3] = single_result(c0);
      r.fpr[4] = single_result(to);
      call_guest_at_bl<at::Stage_80224E64, at::mpCheckMultiple, K>(cpu);
      return r.gpr[3] != 0;
    };
    // With a start of 0 and a step of 10 the upward sweep tests 10 to 0, then 20 to 10, so the
    // first hit lies in the lowest segment that has ground above the start. The segments point
    // downward even while the sweep climbs.
    f64 y = f32_at(cpu, at::lbl_804DBCDC);
    f64 step = f32_at(cpu, at::lbl_804DBCE0);
    const f64 top = f32_at(cpu, at::lbl_804DBCE4);
    for (;;) {
      // The limit is tested against the lower end, so the last segment may reach past it by up to
      // one step.
      ppc::fcmp(r, 0, y, top);
      if (!(y < top)) break;
      if (segment.template operator()<0>(ppc::fadds(step, y), y)) {
        found = true;
        break;
      }
      y = ppc::fadds(y, step);
    }
    if (!found) {
      // The first sweep left y at the upper limit, so the second one begins again at the start
      // height: 0 to -10, then -10 to -20.
      y = f32_at(cpu, at::lbl_804DBCDC);
      step = f32_at(cpu, at::lbl_804DBCE0);
      const f64 bottom = f32_at(cpu, at::lbl_804DBCE8);
      for (;;) {
        ppc::fcmp(r, 0, y, bottom);
        if (!(y > bottom)) break;
        if (segment.template operator()<1>(y, ppc::fsubs(y, step))) {
          found = true;
          break;
        }
        y = ppc::fsubs(y, step);
      }
    }
    // hit is meaningful only after a successful test; without one the vector is filled with the
    // constant.
    if (found) {
      copy_words(cpu, v, hit, 3);
    } else {
      for (const u32 offset : {8u, 4u, 0u}) store_f32(cpu, v + offset, f32_at(cpu, at::lbl_804DBCD8));
    }
  }
  restore_fpr(cpu, 31, 56);
  restore_fpr(cpu, 30, 48);
  restore_fpr(cpu, 29, 40);
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
}

// A random stage position for items: 21 tries among positions 127 upward
// with a shrinking range, then positions below 4, each draw bounding the next.
void Stage_80224FDC(Cpu& cpu) {
  constexpr u32 F = at::Stage_80224FDC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 v = cpu.regs.gpr[3];
  // The first try draws from 127 to 147, the next from 127 to 146, and the last can only give 127.
  // The draws are independent, so a position may come up twice while another is not tried. The
  // first one that the lookup accepts ends the search with r3 = 1.
  for (u32 n = kItemPositionTries; n != 0; --n) {
    const u32 index = call_args<F, at::TUL_Randi, 0>(cpu, n) + kItemPositionBase;
    if (call_args<F, at::Ground_801C2D24, 0>(cpu, index, v) != 0) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  for (u32 n = kFallbackPositions; n != 0;) {
    // The draw becomes the next upper bound, so a failed position is not tried again: 3, then
    // perhaps 1, then 0. A failed draw of 0 ends the loop, even on the first round.
    n = call_args<F, at::TUL_Randi, 1>(cpu, n);
    if (call_args<F, at::Ground_801C2D24, 1>(cpu, n, v) != 0) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  // Zero tells the caller that no position was found.
  cpu.regs.gpr[3] = 0;
}

// The stage music start: the music-choice flags of the current mode, the
// ground unit's choice, then the music started and recorded.
void Stage_80225074(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 context = cpu.regs.gpr[3];
  u32 flags = 0;
  // The mode tests run in this order and the first that holds decides, so the second is asked only
  // when the first says no.
  if (call_from<kBody, at::gm_8016B238>(cpu) != 0) {
    const bool alternate = rt::read_bits(cpu, si::kAddress, si::state_bits, si::alt_music_bit, 1, false) != 0;
    // 17 normally, 18 when the stage's alternate bit is set or the context is 2.
    flags = 17 + (alternate || context == 2 ? 1 : 0);
  } else if (call_from<kBody, at::gm_8016B3A0>(cpu) != 0) {
    // Context 2 gives 34, context 1 gives 100, and the rest, including values above 3, give 36.
    flags = context == 2 ? 34 : context == 1 ? 100 : 36;
  } else if (context < 4) {
    // Outside both modes the context indexes this table: 0 gives 4, 1 gives 68, 2 gives 2 and 3
    // gives 1. Larger values go to the assertion.
    constexpr u32 kByContext[] = {4, 68, 2, 1};
    flags = kByContext[context];
  } else {
    call_args<kBody, at::__assert>(cpu, at::lbl_804D49F8, kMusicAssertLine, at::lbl_804D4A00);
  }
  // The ground call writes its choice through this address into the frame, while its return value
  // says whether the alternate was taken. The choice is then started and recorded, and the return
  // value is recorded last.
  const u32 music = cpu.regs.gpr[1] + 12;
  const u32 alternate =
      call_args<kBody, at::Ground_801C28AC>(cpu, rt::read32(cpu, at::selected_stage), flags, music);
  call_args<kBody, at::lbAudioAx_80023F28>(cpu, rt::read32(cpu, music));
  call_args<kBody, at::Ground_801C5A84>(cpu, rt::read32(cpu, music));
  call_args<kBody, at::Ground_801C5AA4>(cpu, alternate);
  // The context is handed back in r3 unchanged, as the calls before have used that register.
  cpu.regs.gpr[3] = context;
}

// This is the stage number, not the internal id; Stage_8022519C turns the one into the other.
void Stage_80225194(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::selected_stage); }

// Stage 5 lies 60 bytes in, at 0x803E999C. The number must be within the map.
u32 stage_id_map_entry(u32 stage) { return at::stage_id_map + kStageIdMapEntry * stage; }

void Stage_8022519C(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, stage_id_map_entry(cpu.regs.gpr[3])); }

// Translates the stage number in r3 to the internal id before passing it on.
void Stage_802251B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::Ground_801C06B8>(cpu, rt::read32(cpu, stage_id_map_entry(cpu.regs.gpr[3])));
}

// The stage pair of the selection at r1 + offset: the internal stage id,
// then `second`.
u32 build_pair(Cpu& cpu, u32 offset, u32 second) {
  // The pair lies in the caller's guest frame, so the caller must have entered its frame and
  // reserved eight bytes at this offset. The address is good until that frame is left.
  const u32 pair = cpu.regs.gpr[1] + offset;
  rt::guest_memmove(cpu, pair, at::default_stage_pair, 8);
  // Two reads: the selection's second word is the address of a map entry, and that entry's first
  // word is the id. A stage must therefore have been selected by Stage_802251E8 beforehand.
  rt::write32(cpu, pair + 0, rt::read32(cpu, rt::read32(cpu, at::selected_stage + 4)));
  rt::write32(cpu, pair + 4, second);
  return pair;
}
// The usual pair, with the selected stage number as its second word.
u32 selected_pair(Cpu& cpu, u32 offset) { return build_pair(cpu, offset, rt::read32(cpu, at::selected_stage)); }

// Selects the stage in r3. Both words of the selection are stored before the pair is built,
// because selected_pair reads them back.
void Stage_802251E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 stage = cpu.regs.gpr[3];
  rt::write32(cpu, at::selected_stage, stage);
  rt::write32(cpu, at::selected_stage + 4, stage_id_map_entry(stage));
  call_args<kBody, at::Ground_801C0754>(cpu, selected_pair(cpu, 16));
}

// Takes no stage argument and works on the current selection, as does Stage_80225298.
void Stage_8022524C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_args<kBody, at::Ground_801C0800>(cpu, selected_pair(cpu, 8));
}

void Stage_80225298(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_args<kBody, at::Ground_OnLoad>(cpu, selected_pair(cpu, 8));
}

// The second word comes from r3 here and not from the selection; the id still belongs to the
// selected stage.
void Stage_802252E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<kBody, at::Ground_801C0FB8>(cpu, build_pair(cpu, 16, cpu.regs.gpr[3]));
}

void Stage_8022532C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // r4 is read before the pair is built, so that nothing done on the way can change it, and goes
  // along as the second argument.
  const u32 keep = cpu.regs.gpr[4];
  call_args<kBody, at::Ground_DemoInit>(cpu, build_pair(cpu, 16, cpu.regs.gpr[3]), keep);
}

// Parameter getters return in f1, selections and searches with an answer in r3. Functions that
// fill a vector through a pointer are listed as none.
constexpr game::Port kPorts[] = {
    {at::Stage_GetCamBoundsLeftOffset, Stage_GetCamBoundsLeftOffset, rt::return_kind::f1},
    {at::Stage_GetCamBoundsRightOffset, Stage_GetCamBoundsRightOffset, rt::return_kind::f1},
    {at::Stage_GetCamBoundsTopOffset, Stage_GetCamBoundsTopOffset, rt::return_kind::f1},
    {at::Stage_GetCamBoundsBottomOffset, Stage_GetCamBoundsBottomOffset, rt::return_kind::f1},
    {at::Stage_GetCamPanAngleRadians, Stage_GetCamPanAngleRadians, rt::return_kind::f1},
    {at::Stage_GetCamMaxDepth, Stage_GetCamMaxDepth, rt::return_kind::f1},
    {at::Stage_GetCamZoomRate, Stage_GetCamZoomRate, rt::return_kind::f1},
    {at::Stage_GetCamInfoX20, Stage_GetCamInfoX20, rt::return_kind::f1},
    {at::Stage_GetCamInfoX24, Stage_GetCamInfoX24, rt::return_kind::f1},
    {at::Stage_GetCamFixedZoom, Stage_GetCamFixedZoom, rt::return_kind::f1},
    {at::Stage_GetCamTrackRatio, Stage_GetCamTrackRatio, rt::return_kind::f1},
    {at::Stage_GetCamTrackSmooth, Stage_GetCamTrackSmooth, rt::return_kind::f1},
    {at::Stage_GetBlastZoneRightOffset, Stage_GetBlastZoneRightOffset, rt::return_kind::f1},
    {at::Stage_GetBlastZoneLeftOffset, Stage_GetBlastZoneLeftOffset, rt::return_kind::f1},
    {at::Stage_GetBlastZoneTopOffset, Stage_GetBlastZoneTopOffset, rt::return_kind::f1},
    {at::Stage_GetBlastZoneBottomOffset, Stage_GetBlastZoneBottomOffset, rt::return_kind::f1},
    {at::Stage_CalcUnkCamY, Stage_CalcUnkCamY, rt::return_kind::f1},
    {at::Stage_CalcUnkCamYBounds, Stage_CalcUnkCamYBounds, rt::return_kind::f1},
    {at::Stage_UnkSetVec3TCam_Offset, Stage_UnkSetVec3TCam_Offset, rt::return_kind::none},
    {at::Stage_GetPauseCamZPosMin, Stage_GetPauseCamZPosMin, rt::return_kind::f1},
    {at::Stage_GetPauseCamZPosInit, Stage_GetPauseCamZPosInit, rt::return_kind::f1},
    {at::Stage_GetPauseCamZPosMax, Stage_GetPauseCamZPosMax, rt::return_kind::f1},
    {at::Stage_GetCamAngleRadiansUp, Stage_GetCamAngleRadiansUp, rt::return_kind::f1},
    {at::Stage_GetCamAngleRadiansDown, Stage_GetCamAngleRadiansDown, rt::return_kind::f1},
    {at::Stage_GetCamAngleRadiansLeft, Stage_GetCamAngleRadiansLeft, rt::return_kind::f1},
    {at::Stage_GetCamAngleRadiansRight, Stage_GetCamAngleRadiansRight, rt::return_kind::f1},
    {at::Stage_80224CAC, Stage_80224CAC, rt::return_kind::none},
    {at::Stage_SetVecToFixedCamPos, Stage_SetVecToFixedCamPos, rt::return_kind::none},
    {at::Stage_GetCamFixedFov, Stage_GetCamFixedFov, rt::return_kind::f1},
    {at::Stage_80224DC8, Stage_80224DC8, rt::return_kind::r3},
    {at::Stage_80224E38, Stage_80224E38, rt::return_kind::none},
    {at::Stage_80224E64, Stage_80224E64, rt::return_kind::none},
    {at::Stage_80224FDC, Stage_80224FDC, rt::return_kind::r3},
    {at::Stage_80225074, Stage_80225074, rt::return_kind::r3},
    {at::Stage_80225194, Stage_80225194, rt::return_kind::r3},
    {at::Stage_8022519C, Stage_8022519C, rt::return_kind::r3},
    {at::Stage_802251B4, Stage_802251B4, rt::return_kind::none},
    {at::Stage_802251E8, Stage_802251E8, rt::return_kind::none},
    {at::Stage_8022524C, Stage_8022524C, rt::return_kind::none},
    {at::Stage_80225298, Stage_80225298, rt::return_kind::none},
    {at::Stage_802252E4, Stage_802252E4, rt::return_kind::none},
    {at::Stage_8022532C, Stage_8022532C, rt::return_kind::none},
};
// New rows must go in at their address, not at the end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_stage
