// The transition camera's source setters: following a player's fighter, the
// three orbit components (switching the eye source to the orbit clears the
// other two), and the cut to the targets.
#include <gtest/gtest.h>

#include <array>

#include "engine_smoke.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

// Checks how the setters pack their choice into the bytes at 0x341 and 0x35C, and what the cut
// copies into the main transform. Each test prepares the camera with scene(), passes its argument
// in r3 or f1, runs one routine and reads guest memory back. The words at 0x344 and 0x35C are
// shared storage: they hold a player number or orbit data for some sources and a callback address
// for others, so they only make sense together with the sources byte.
constexpr u32 kFollowPlayer = 0x8002E6FC;
constexpr u32 kOrbitPitch = 0x8002EB5C;
constexpr u32 kOrbitYaw = 0x8002EC7C;
constexpr u32 kOrbitDistance = 0x8002ED9C;
constexpr u32 kCut = 0x8002EF14;
constexpr u32 kVectorBlend = 0x8002DFE4;
constexpr u32 kTransitionEye = 0x8002E234;

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

// In the sources byte, 0x60 selects the interest source, 0x18 the eye source, 0x06 the progress
// kind and 0x01 is the done flag. The two vectors get recognisable values, 91 to 96, so that a
// target left alone can be told from one written.
void scene(PortFixture& f, i32 mode, u8 sources, u8 orbit_flags) {
  register_camera(f);
  f.stub(kEnterTransition);
  f.set_u32(cam(camera::mode), u32(mode));
  f.set_u8(cam(0x341), sources);
  f.set_u8(cam(0x35C), orbit_flags);
  put_vec(f, kMain + 0x0C, 91.0f, 92.0f, 93.0f);
  put_vec(f, kMain + 0x24, 94.0f, 95.0f, 96.0f);
}

TEST(Sub37bTransitionSetters, FollowingAPlayer) {
  for (bool fighter : {true, false}) {
    SCOPED_TRACE(fighter);
    PortFixture f;
    scene(f, 0, 0xFF, 0);
    returns_r3(f, kGetEntity, fighter ? 0x80670000 : 0);
    returns_r3(f, kGetCameraSubject, 0x80672000);
    put_vec(f, 0x80672000 + 0x1C, 1.5f, 2.5f, 3.5f);
    f.cpu().regs.gpr[3] = 4;
    f.call(kFollowPlayer);
    EXPECT_EQ(f.calls_to(kEnterTransition).size(), 1u) << "mode 0: entered first";
    // 0xFF becomes 0xBF: the two bits under 0x60 go from 3 to 1 and the other six stay set.
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)), 0xBFu) << "interest source 1";
    EXPECT_EQ(word(f, cam(0x344)), 4u);
    EXPECT_EQ(f.calls_to(kGetEntity).at(0).arg(3), 4u);
    // With no entity the source and the player number are still stored; only the copy of the
    // subject's position is skipped, so the target keeps 91, 92, 93.
    EXPECT_EQ(vec(f, kMain + 0x0C), fighter ? (std::array<f32, 3>{1.5f, 2.5f, 3.5f}) : (std::array<f32, 3>{91, 92, 93}));
  }
}

struct OrbitCase {
  const char* what;
  u32 setter;
  u8 sources, flags;
  f64 value;
  u8 sources_after, flags_after;
  u32 at;      // the field written
  u32 stored;  // its bits (a halfword for the distance)
};

TEST(Sub37bTransitionSetters, OrbitComponents) {
  // The flag bits are 0x80 for distance, 0x40 for pitch and 0x20 for yaw; an eye source of 2
  // (0x10) means orbit. On a switch the setter drops the other two bits and sets its own, so pitch
  // turns 0xFF into 0x5F; inside an orbit it only adds its bit, 0xA0 to 0xE0. The distance is cut
  // to 16 bits: 70000 is 0x11170 and leaves 0x1170.
  const OrbitCase cases[] = {
      {"pitch switches to the orbit", kOrbitPitch, 0x08, 0xFF, 0.5, 0x10, 0x5F, 0x360, 0x3F000000},
      {"pitch in an orbit keeps the others", kOrbitPitch, 0x10, 0xA0, 0.5, 0x10, 0xE0, 0x360, 0x3F000000},
      {"yaw switches to the orbit", kOrbitYaw, 0x18, 0xFF, -1.25, 0x10, 0x3F, 0x364, 0xBFA00000},
      {"distance switches to the orbit", kOrbitDistance, 0x00, 0xFF, 30.0, 0x10, 0x9F, 0x35E, 30},
      {"a negative distance truncates", kOrbitDistance, 0x10, 0x00, -1.5, 0x10, 0x80, 0x35E, 0xFFFF},
      {"a large distance keeps its low bits", kOrbitDistance, 0x10, 0x00, 70000.0, 0x10, 0x80, 0x35E, 0x1170},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    // The extra 0x80 lies outside every field the setters change, so it must come back unchanged.
    scene(f, 6, u8(0x80 | c.sources), c.flags);
    put_vec(f, cam(0x368), 7.0f, 8.0f, 9.0f);
    f.cpu().regs.fpr[1].ps0 = c.value;
    f.call(c.setter);
    EXPECT_TRUE(f.calls_to(kEnterTransition).empty()) << "already in mode 6";
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)), u8(0x80 | c.sources_after));
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x35C)), c.flags_after);
    // The distance is a halfword just below the pitch at 0x360; a word read here would take in
    // half of the pitch.
    if (c.at == 0x35E) {
      EXPECT_EQ(rt::read16(f.cpu(), cam(0x35E)), c.stored);
    } else {
      EXPECT_EQ(word(f, cam(c.at)), c.stored);
    }
    EXPECT_EQ(vec(f, cam(0x368)), (std::array<f32, 3>{7, 8, 9})) << "the orbit start is not written";
    EXPECT_EQ(vec(f, kMain + 0x24), (std::array<f32, 3>{94, 95, 96}));
  }
}

// The first call switches the source, which drops the old distance bit 0x80 and leaves 0x40. The
// second finds the orbit already chosen and adds 0x20, giving 0x60.
TEST(Sub37bTransitionSetters, PitchThenYawStartsAnOrbitWithBoth) {
  PortFixture f;
  scene(f, 6, 0x00, 0x80);
  f.cpu().regs.fpr[1].ps0 = 0.25;
  f.call(kOrbitPitch);
  f.cpu().regs.fpr[1].ps0 = 0.75;
  f.call(kOrbitYaw);
  EXPECT_EQ(rt::read8(f.cpu(), cam(0x35C)), 0x60u);
}

TEST(Sub37bTransitionSetters, TheCutPutsTheViewOnItsTargets) {
  for (u32 answer : {0u, 1u}) {
    SCOPED_TRACE(answer);
    PortFixture f;
    scene(f, 6, 0x7F, 0);  // interest source 3, eye source 3, kind 3, done 1
    constexpr u32 kInterestFn = 0x80690000, kEyeFn = 0x80690100;
    f.set_u32(cam(0x344), kInterestFn);
    f.set_u32(cam(0x35C), kEyeFn);
    f.stub(kInterestFn, [answer](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) f32_to(cpu, cpu.regs.gpr[3] + 4 * i, 50.0f + f32(i));
      cpu.regs.gpr[3] = answer;
    });
    f.stub(kEyeFn, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) f32_to(cpu, cpu.regs.gpr[3] + 4 * i, 60.0f + f32(i));
      cpu.regs.gpr[3] = 1;
    });
    returns_r3(f, kVectorBlend, 1);
    returns_r3(f, kTransitionEye, 1);
    engine_smoke::plant_bl_calls(f, kCut, {kEnterTransition, kVectorBlend, kTransitionEye});
    f.set_f32(kMain + 0x34, 44.5f);
    f.call(kCut);
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)), 0x79u) << "progress kind 0, the done flag untouched";
    // The routine's frame is 48 bytes. Each callback gets the address of its own vector in that
    // frame, at 24 and at 8, not the address of the target itself.
    const u32 sp = testing::kStackTop - 48;
    EXPECT_EQ(f.calls_to(kInterestFn).at(0).arg(3), sp + 24);
    EXPECT_EQ(f.calls_to(kEyeFn).at(0).arg(3), sp + 8);
    // The callback fills its vector in both runs, but the vector reaches the target only when the
    // callback returns nonzero.
    EXPECT_EQ(vec(f, kMain + 0x0C), answer ? (std::array<f32, 3>{50, 51, 52}) : (std::array<f32, 3>{91, 92, 93}));
    EXPECT_EQ(vec(f, kMain + 0x24), (std::array<f32, 3>{60, 61, 62}));
    const auto blend = f.calls_to(kVectorBlend).at(0);
    EXPECT_EQ(blend.arg(3), 0x80452FB8u);
    EXPECT_EQ(blend.arg(4), 0x80452C88u);
    EXPECT_EQ(blend.arg(5), 0x80452C7Cu);
    EXPECT_EQ(f.calls_to(kTransitionEye).size(), 1u);
    EXPECT_EQ(single(f, kMain + 0x30), 44.5f);
    // Both callbacks run inside the sequence, each followed by its matching helper; the interest
    // is settled before the eye.
    EXPECT_EQ(call_order(f), (std::vector<u32>{kInterestFn, kVectorBlend, kEyeFn, kTransitionEye}));
  }
}

}  // namespace
}  // namespace korv::game::sub37b
