#pragma once
// The staff roll's per-frame proc on the port fixture: the overlay tree's
// joints where the joint look-up puts them, constants of the read-only small
// data with values that make each step show, a matrix-times-vector stand-in
// that really multiplies, listed entries placed in front of the camera, and
// one frame of the proc.
#include "gm_staffroll_fixture.h"

namespace korv::game::gm_staffroll {

// Constants of the read-only small data.
inline constexpr u32 kZero = 0x804DAAD0, kTextDepth = 0x804DAAD8, kShift175 = 0x804DAAE8, kResultColour = 0x804DAAEC,
                     kSquareBias = 0x804DAAF0, kSqrtHalf = 0x804DAAF8, kSqrtThree = 0x804DAB00,
                     kStickScale = 0x804DAB08, kYLow = 0x804DAB0C, kYHigh = 0x804DAB10, kCursorScale = 0x804DAB14,
                     kViewScale = 0x804DAB18, kFovFactor = 0x804DAB20, kViewPlane = 0x804DAB28,
                     kHalfWidth = 0x804DAB2C, kPanelX = 0x804DAB30, kNameY = 0x804DAB34, kShift172 = 0x804DAB38,
                     kLine1X = 0x804DAB3C, kInfoY = 0x804DAB40, kInfoStep = 0x804DAB44, kPanelScaleX = 0x804DAB48,
                     kPanelScaleY = 0x804DAB4C, kBurstScale = 0x804DAB50, kBoost = 0x804DAB54,
                     kBoostFactor = 0x804DAB58, kDecay = 0x804DAB5C, kRise = 0x804DAB60, kNeedleOffset = 0x804DAB68,
                     kResultX = 0x804DAB70, kResultY = 0x804DAB74, kResultZ = 0x804DAB78, kDrop = 0x804DAB7C,
                     kSignedBias = 0x804DAB80, kUnsignedBias = 0x804DAB88;

struct RollFixture : StaffRollFixture {
  RollFixture() {
    f.set_u32(kRootGObj + 0x28, kRoot);
    f.set_f32(kZero, 0.0f);
    f.set_f32(kTextDepth, 3.5f);
    f.set_f32(kShift175, 0.75f);
    f.set_u32(kResultColour, 0x11223344);
    f.set_f32(kSquareBias, 0.0f);
    f.set_f64(kSqrtHalf, 0.5);
    f.set_f64(kSqrtThree, 3.0);
    f.set_f32(kStickScale, 1.0f);
    f.set_f32(kYLow, -100.0f);
    f.set_f32(kYHigh, 90.0f);
    f.set_f32(kCursorScale, 2.0f);
    f.set_f64(kViewScale, 12.0);
    f.set_f64(kFovFactor, 0.5);
    f.set_f32(kViewPlane, 0.0f);
    f.set_f32(kHalfWidth, 0.5f);
    f.set_f32(kPanelX, 10.0f);
    f.set_f32(kNameY, -2.5f);
    f.set_f32(kShift172, 1.25f);
    f.set_f32(kLine1X, 20.0f);
    f.set_f32(kInfoY, 4.0f);
    f.set_f32(kInfoStep, -1.5f);
    f.set_f32(kPanelScaleX, 0.0625f);
    f.set_f32(kPanelScaleY, 0.125f);
    f.set_f32(kBurstScale, 3.0f);
    f.set_f32(kBoost, 7.0f);
    f.set_f32(kBoostFactor, 0.5f);
    f.set_f32(kDecay, 0.25f);
    f.set_f32(kRise, 1.5f);
    f.set_f64(kNeedleOffset, 45.0);
    f.set_f32(kResultX, 11.0f);
    f.set_f32(kResultY, 12.0f);
    f.set_f32(kResultZ, 13.0f);
    f.set_f32(kDrop, -30.0f);
    f.set_f64(kSignedBias, std::bit_cast<f64>(u64(0x4330000080000000)));
    f.set_f64(kUnsignedBias, std::bit_cast<f64>(u64(0x4330000000000000)));
    // The field of view 30 and the tangent 0.25: the view scale is 3.
    answer_float(kGetFov, 30.0);
    answer_float(kTanf, 0.25);
    // The markers' first children.
    f.set_u32(joint(28) + 0x10, 0x80C4F000);
    f.set_u32(joint(26) + 0x10, 0x80C4F100);
    // No cue falls due unless a test says so.
    f.set_u32(kCues, 0x7FFFFFFF);
    // Corners of the entry rectangle: y -1, +1, +1, -1, z 0.
    const f32 ys[] = {-1.0f, 1.0f, 1.0f, -1.0f};
    for (u32 k = 0; k < 4; ++k) f.set_f32(kCorners + 12 * k + 4, ys[k]);
    effects[kMtxMultVec] = [](rt::Cpu& c) {
      const auto at = [&c](u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); };
      const u32 m = c.regs.gpr[3], v = c.regs.gpr[4], out = c.regs.gpr[5];
      for (u32 row = 0; row < 3; ++row) {
        const f32 r = at(m + 16 * row) * at(v) + at(m + 16 * row + 4) * at(v + 4) + at(m + 16 * row + 8) * at(v + 8) +
                      at(m + 16 * row + 12);
        rt::write32(c, out + 4 * row, std::bit_cast<u32>(r));
      }
    };
    effects[kFirstOfClass] = [](rt::Cpu& c) { c.regs.gpr[3] = 0x80C9A000; };
  }

  // Listed entry k: entry n with its lines, its anchor translated to (x, y, z).
  void list(u32 k, u32 n, f32 x, f32 y, f32 z, u8 width = 4) {
    const u32 r = sorted(k);
    f.set_u32(r, n);
    f.set_u32(r + 4, 0x80B40000 + 0x100 * k);
    const f32 m[12] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z};
    for (u32 i = 0; i < 12; ++i) f.set_f32(r + 8 + 4 * i, m[i]);
    if (rt::read32(f.cpu(), info(n)) == 0) give_lines(n);
    f.set_u8(credit(n) + 17, width);
    if (rt::read32(f.cpu(), kCount) < k + 1) f.set_u32(kCount, k + 1);
  }
  // Stick (x, y) and the buttons pressed this frame on port 0.
  void pad(i8 x, i8 y, u32 buttons = 0) {
    f.set_u8(kPads + 0x18, u8(x));
    f.set_u8(kPads + 0x19, u8(y));
    f.set_u32(kPads + 8, buttons);
  }
  void frame() {
    f.cpu().regs.gpr[3] = kRootGObj;
    f.call(kRoll);
  }
};

}  // namespace korv::game::gm_staffroll
