// The arena screen's close-up framing in lockstep with guest code written
// from its steps, in both floating-point modes: rectangles inside the
// viewport, clamped on the left, right, top and bottom, a viewport narrower
// than the rectangle, corners at odd and negative pixels, points that are
// not a number or beyond the integer range, and the early answers without
// a camera, a fighter or a capture record.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grardvale_closeup_lockstep();

namespace korv::game::stage_grardvale_closeup_lockstep {
namespace {

constexpr u32 kFrame = 0x801D32D0;
constexpr u32 kScreen = 0x80600000, kScreenRecord = 0x80601000, kCapture = 0x80602000, kCaptureRecord = 0x80603000;
constexpr u32 kCameraGObj = 0x80604000, kCamera = 0x80605000, kFighter = 0x80606000, kPoint = 0x80607000;
constexpr u32 kSda2 = 0x804E0000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The stand-ins answer from guest memory, so that both runs see one state:
// the screen point at kPoint, the fighter and its state at kPoint + 0x10.
void camera(rt::Cpu& c) { c.regs.gpr[3] = kCameraGObj; }
void entity(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kPoint + 0x10); }
void player_out(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kPoint + 0x14); }
void bone(rt::Cpu& c) {
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, 0x3F800000 + k);
}
void to_screen(rt::Cpu& c) {
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kPoint + 4 * k));
}

struct FrameCase {
  const char* what;
  f32 left, right, top, bottom;
  f32 x, y;
  u32 camera_object = kCamera, fighter = kFighter, out = 0, record = kCaptureRecord;
};

const FrameCase kCases[] = {
    {"inside", 0, 640, 0, 480, 300.5f, 200.7f},
    {"odd corner", 0, 640, 0, 480, 301.9f, 201.9f},
    {"left and top", 0, 640, 0, 480, 10, 10},
    {"right and bottom", 0, 640, 0, 480, 630, 470},
    {"exactly at the right and bottom", 0, 640, 0, 480, 578, 440},
    {"exactly at the left and top", 0, 640, 0, 480, 62, 40},
    {"negative edges, odd truncation", -33.5f, 640, -7.5f, 480, 0, 0},
    {"narrow viewport, left clamp wins", 100, 200, 0, 480, 150, 200},
    {"narrow viewport, right clamp", 100, 200, 0, 480, 250, 200},
    {"not a number", 0, 640, 0, 480, kNaN, kNaN},
    {"beyond the integer range", -1e10f, 1e10f, -1e10f, 1e10f, 5e9f, -5e9f},
    {"infinite viewport", -kInf, kInf, -kInf, kInf, 1e9f, 3.0f},
    {"rounding of the shift", 0, 1e8f, 0, 1e8f, 16777217.0f, 33554431.0f},
    {"no camera object", 0, 640, 0, 480, 300, 200, 0},
    {"no fighter", 0, 640, 0, 480, 300, 200, kCamera, 0},
    {"fighter out", 0, 640, 0, 480, 300, 200, kCamera, kFighter, 1},
    {"no capture record", 0, 640, 0, 480, 300, 200, kCamera, kFighter, 0, 0},
};

TEST(ArenaCloseupLockstep, FramingMatchesTheGuest) {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  b.load(guest_code_stage_grardvale_closeup_lockstep());
  b.register_unit("vantor/gr/grardvale");
  b.register_port(0x80030A50, camera, rt::return_kind::r3);
  b.register_port(0x80034110, entity, rt::return_kind::r3);
  b.register_port(0x8003219C, player_out, rt::return_kind::r3);
  b.register_port(0x80086B90, bone, rt::return_kind::none);
  b.register_port(0x8000E210, to_screen, rt::return_kind::none);
  rt::Cpu& c = b.cpu();
  c.regs.gpr[2] = kSda2 + 0x8000;
  const f32 constants[4] = {62.0f, 124.0f, 40.0f, 80.0f};
  for (u32 k = 0; k < 4; ++k) rt::write32(c, kSda2 + 0x8000 - 0x3FF8 + 4 * k, std::bit_cast<u32>(constants[k]));
  rt::write32(c, kScreen + 0x2C, kScreenRecord);
  rt::write32(c, kScreenRecord + 0xDC, kCapture);
  rt::write16(c, kScreenRecord + 0xEE, 0xFFFE);
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const FrameCase& t) {
    rt::write32(c, kCameraGObj + 0x28, t.camera_object);
    const f32 edges[4] = {t.left, t.right, t.top, t.bottom};
    for (u32 k = 0; k < 4; ++k) rt::write32(c, kCamera + 0x0C + 4 * k, std::bit_cast<u32>(edges[k]));
    rt::write32(c, kPoint, std::bit_cast<u32>(t.x));
    rt::write32(c, kPoint + 4, std::bit_cast<u32>(t.y));
    rt::write32(c, kPoint + 8, std::bit_cast<u32>(-1.0f));
    rt::write32(c, kPoint + 0x10, t.fighter);
    rt::write32(c, kPoint + 0x14, t.out);
    rt::write32(c, kCapture + 0x2C, t.record);
    rt::write32(c, kCaptureRecord + 0x18, 0xAAAA5555);
    rt::write32(c, kCaptureRecord + 0x1C, 0x5555AAAA);
    testing::expect_clean_check(b, checked, t.what, kFrame, {kScreen});
  });
  EXPECT_EQ(checked[kFrame], 2 * std::size(kCases));
}

}  // namespace
}  // namespace korv::game::stage_grardvale_closeup_lockstep
