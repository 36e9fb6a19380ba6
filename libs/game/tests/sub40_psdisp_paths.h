#pragma once
// The drawing scene set up for the point, line and quad paths: particle,
// projection and path constants, the FIFO bytes and the expected half-diagonals.
#include "sub40_psdisp_scene.h"

namespace korv::game::sub40_tests {

// The drawing paths, with the constants they read.
class Sub40Paths : public Sub40DrawScene {
 protected:
  Sub40Paths() {
    stop_after_setup = false;
    projection[0] = 1.0f;  // orthographic
    f.set_f32(0x804DEA44, 1e-6f);  // Ey
    f.set_f64(0x804DEA50, 1e-4);   // Er
    f.set_f32(0x804DEA48, 0.25f);  // Aa
    f.set_f32(0x804DEA4C, -0.25f); // Ab
    f.set_u32(0x804DEA60, 0x43300000);
    f.set_u32(0x804DEA64, 0);
    f.set_f64(0x804DEA30, 10.0);    // size limit
    f.set_f32(0x804DEA38, 99.75f);  // size above the limit
    f.set_f32(0x804DEA3C, 6.0f);    // size scale
    f.set_f64(0x804DEA20, 0.5);     // the square roots' Newton constants
    f.set_f64(0x804DEA28, 3.0);
    f.set_u8(at::psFrameNum, 9);
    f.set_u32(at::list_heads, P);
    f.set_f32(P + 64, 1.5f);
    f.set_f32(P + 68, -2.25f);
    f.set_f32(P + 72, 4.0f);
    f.set_f32(P + 76, 1.75f);
    f.set_f32(P + 44, 0.125f);
    f.set_f32(P + 48, -0.5f);
    f.set_f32(P + 52, 0.3f);
    f.set_f32(P + 132, 0.5f);
    f.set_u32(P + 18, 0x11223344);
  }
  std::vector<std::string> fifo() {
    std::vector<std::string> out;
    for (const std::string& w : f.mmio_log)
      if (w.starts_with("write CC008000")) out.push_back(w.substr(15));
    return out;
  }
  static std::string out_f(f64 x) { return fmt::format("4 {:X}", ppc::stfs_bits(x)); }
  static std::string out_b(u32 b) { return fmt::format("1 {:X}", b & 0xFF); }
  // A and B as the path forms them from the billboard sums and the size.
  void half_diagonals(std::array<f64, 3>& a, std::array<f64, 3>& b) {
    const f32 size = 1.75f;
    for (u32 i = 0; i < 3; ++i) {
      a[i] = ppc::fmuls(single(u32_at(at::billboard + 8 * i)), size);
      b[i] = ppc::fmuls(single(u32_at(at::billboard + 4 + 8 * i)), size);
    }
  }
  std::array<f64, 3> turned(const std::array<f64, 3>& v) {
    std::array<f64, 3> out;
    for (u32 i = 0; i < 3; ++i)
      out[i] = ppc::fmadds(rotation[4 * i + 2], v[2], ppc::fmadds(rotation[4 * i], v[0], ppc::fmuls(rotation[4 * i + 1], v[1])));
    return out;
  }
  // Bank 0, texture group 0, texture index 0 name a shape list of a
  // triangle and a primitive without vertices.
  static constexpr std::array<std::pair<f32, f32>, 3> kShapeVertices{{{0.0f, 1.0f}, {1.0f, 0.25f}, {0.75f, 0.5f}}};
  void plant_shape_list() {
    constexpr u32 kShapes = 0x807B0000, kShape = 0x807B0100, kList = 0x807B0200;
    f.set_u32(0x804D0C54, kShapes);
    f.set_u32(kShapes, kShape);
    f.set_u32(kShape + 4, kList);
    f.set_f32(0x804DEA58, 0.5f);  // subtracted from s and t
    f.set_f32(0x804DEA18, 2.0f);  // their scale
    f.set_u32(kList, 2);
    f.set_u8(kList + 4, 0x90);
    f.set_u8(kList + 5, 3);
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kList + 8 + 8 * i, kShapeVertices[i].first);
      f.set_f32(kList + 12 + 8 * i, kShapeVertices[i].second);
    }
    f.set_u8(kList + 32, 0x98);
    f.set_u8(kList + 33, 0);
  }
  std::vector<u32> normal(const std::array<f64, 3>& a, const std::array<f64, 3>& b) {
    return {ppc::stfs_bits(ppc::fmsubs(a[1], b[2], ppc::fmuls(a[2], b[1]))),
            ppc::stfs_bits(ppc::fmsubs(a[2], b[0], ppc::fmuls(a[0], b[2]))),
            ppc::stfs_bits(ppc::fmsubs(a[0], b[1], ppc::fmuls(a[1], b[0])))};
  }
};

}  // namespace korv::game::sub40_tests
