// The fixed camera's ground point on the port fixture: the viewing direction
// copied into the frame and rotated by the camera angles, the camera position
// written to the result first, and the point where the line of sight reaches
// the stage plane, computed with a fused multiply-add.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "ppc/fp.h"
#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 Stage_80224CAC = 0x80224CAC;
constexpr u32 lbVector_ApplyEulerRotation = 0x8000E138;
constexpr u32 kDirection = 0x803B84C8;
constexpr u32 kAngleScale = 0x804DBCD0;
constexpr u32 kC0 = 0x804DBCD8;
constexpr u32 kResult = 0x808A0000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(f64 v) { return f32(v); }

struct Bench {
  PortFixture f;
  std::vector<f32> rotated;         // what the rotation leaves in the direction
  std::vector<u32> seen_direction;  // the direction and the angles as the rotation got them
  std::vector<u32> seen_angles;
  Bench() {
    f.register_unit("vantor/gr/stage");
    plant_sites(f, Stage_80224CAC, {lbVector_ApplyEulerRotation});
    f.stub(lbVector_ApplyEulerRotation, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) {
        seen_direction.push_back(rt::read32(c, c.regs.gpr[3] + 4 * i));
        seen_angles.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
      }
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(rotated[i]));
    });
    f.set_u32(kDirection, 0x3F111111);
    f.set_u32(kDirection + 4, 0xBE222222);
    f.set_u32(kDirection + 8, 0xBF333333);
    f.set_f32(kAngleScale, 0.0174532924f);
    f.set_f32(kC0, -0.375f);
    f.set_f32(kStageInfo + 0x5C, 12.3f);
    f.set_f32(kStageInfo + 0x60, 45.6f);
    f.set_f32(kStageInfo + 0x64, 78.9f);
    f.set_f32(kStageInfo + 0x6C, 30.7f);
    f.set_f32(kStageInfo + 0x70, -12.1f);
  }
  mem::WriteLog run() {
    f.cpu().regs.gpr[3] = kResult;
    f.cpu().regs.gpr[31] = 0x13579BDF;
    return f.call(Stage_80224CAC);
  }
};

TEST(StageCameraGroundPoint, TheLineOfSightMeetsTheStagePlane) {
  Bench b;
  b.rotated = {0.33f, -0.71f, -0.62f};
  const mem::WriteLog log = b.run();
  const u32 frame = testing::kStackTop - 56;
  ASSERT_EQ(b.f.calls().size(), 1u);
  const testing::StubCall& rot = b.f.calls()[0];
  EXPECT_EQ(rot.arg(3), frame + 36);
  EXPECT_EQ(rot.arg(4), frame + 24);
  EXPECT_EQ(rot.lr, site(Stage_80224CAC, 0));
  EXPECT_EQ(rot.sp, frame);
  EXPECT_EQ(b.seen_direction, (std::vector<u32>{0x3F111111, 0xBE222222, 0xBF333333}));
  EXPECT_EQ(b.seen_angles,
            (std::vector<u32>{bits(0.0174532924f * 30.7f), bits(0.0174532924f * -12.1f), bits(-0.375f)}));

  const f64 t = ppc::fdivs(78.9f, -f64(-0.62f));
  const f32 x = single(ppc::fmadds(0.33f, t, 12.3f));
  const f32 y = single(ppc::fmadds(-0.71f, t, 45.6f));
  EXPECT_EQ(std::vector<f32>({std::bit_cast<f32>(rt::read32(b.f.cpu(), kResult)),
                              std::bit_cast<f32>(rt::read32(b.f.cpu(), kResult + 4)),
                              std::bit_cast<f32>(rt::read32(b.f.cpu(), kResult + 8))}),
            std::vector<f32>({x, y, -0.375f}));

  // The order of the stores: the direction copied word by word, the position
  // into the result, the angles, the point in the frame, then the point into
  // the result; the rotation's own stores sit between.
  auto text = [](u32 a, u32 v) { return hex(a) + ": " + hex(v); };
  const std::vector<std::string> want = {text(frame + 36, 0x3F111111),       text(frame + 40, 0xBE222222),
                                         text(frame + 44, 0xBF333333),       text(kResult, bits(12.3f)),
                                         text(kResult + 4, bits(45.6f)),     text(kResult + 8, bits(78.9f)),
                                         text(frame + 24, b.seen_angles[0]), text(frame + 28, b.seen_angles[1]),
                                         text(frame + 32, bits(-0.375f)),    text(frame + 36, bits(0.33f)),
                                         text(frame + 40, bits(-0.71f)),     text(frame + 44, bits(-0.62f)),
                                         text(frame + 12, bits(x)),          text(frame + 16, bits(y)),
                                         text(frame + 20, bits(-0.375f)),    text(kResult, bits(x)),
                                         text(kResult + 4, bits(y)),         text(kResult + 8, bits(-0.375f))};
  std::vector<std::string> got;
  for (const mem::WriteLogEntry& e : log) {
    const bool in_frame = e.addr >= frame + 12 && e.addr < frame + 48;
    const bool in_result = e.addr >= kResult && e.addr < kResult + 12;
    if (in_frame || in_result) got.push_back(testing::store_texts({e})[0]);
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(b.f.cpu().regs.gpr[31], 0x13579BDFu);
}

TEST(StageCameraGroundPoint, AFlatDirectionDividesByZeroUnchecked) {
  struct Case {
    const char* name;
    f32 z;
    f32 pz;
  };
  for (const Case& c :
       {Case{"positive zero", 0.0f, 78.9f}, Case{"negative zero", -0.0f, 78.9f}, Case{"zero over zero", 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_f32(kStageInfo + 0x64, c.pz);
    b.rotated = {0.5f, -0.25f, c.z};
    b.run();
    const f64 t = ppc::fdivs(c.pz, -f64(c.z));
    const u32 x = rt::read32(b.f.cpu(), kResult), y = rt::read32(b.f.cpu(), kResult + 4);
    EXPECT_EQ(x, bits(single(ppc::fmadds(0.5f, t, 12.3f))));
    EXPECT_EQ(y, bits(single(ppc::fmadds(-0.25f, t, 45.6f))));
    EXPECT_FALSE(std::isfinite(std::bit_cast<f32>(x)));
    EXPECT_EQ(rt::read32(b.f.cpu(), kResult + 8), bits(-0.375f));
  }
}

}  // namespace
}  // namespace korv::game::sub36b
