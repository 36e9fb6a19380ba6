// The return addresses of the block-dispatched view bounds correction and
// follow limits: every call returns to the block that follows it in the
// guest code (written with each block at its address and placed where the
// port looks for its calls), on paths that make every call (both kinds of
// bounds; both angle corrections on each side).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/records/camera.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub37c_trace.h"
#include "sub37c_vector_standins.h"
#include "testing/guest_code.h"

// Runs two camera routines in a recording fixture and compares the calls they make, in order, with
// lists of target and return address built by hand. Each path gets a fresh fixture: the guest code
// is copied in, the camera unit registered, the callees stubbed, the scene written to guest memory
// and the argument registers set before the call. The scene numbers matter only because they steer
// the branches; the numeric results are not compared. The call lists therefore hold only while the
// stubs' arithmetic and the scene lead down the intended path.
const korv::testing::GuestCode& guest_code_sub37c_view_correction();
const korv::testing::GuestCode& guest_code_sub37c_follow_limits();

namespace korv::game::sub37c {
namespace {

using Calls = std::vector<std::pair<u32, u32>>;  // target, return address

constexpr u32 kCam = camera::kGameCamera;
constexpr u32 kRotate = 0x8000DB00, kNormalize = 0x8000D2EC, kAdd = 0x8000D46C, kDiff = 0x8000D4F8;
constexpr u32 kSub = 0x8000D4C4, kCross = 0x80342E58, kAtan2 = 0x80022C30, kAboutAxis = 0x8000D8F4;
constexpr u32 kLeft = 0x80224A54, kRight = 0x80224A68, kTop = 0x80224A80, kBottom = 0x80224A98;
constexpr u32 kBlastLeft = 0x80224B50, kBlastRight = 0x80224B38, kBlastTop = 0x80224B68, kBlastBottom = 0x80224B80;

void load(testing::PortFixture& f, const korv::testing::GuestCode& code) {
  f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
}

// Keeps only the target and the link register of each recorded call, in call order. Arguments are
// dropped, so a wrong argument shows here only if it changes the path.
Calls made(const testing::PortFixture& f) {
  Calls out;
  for (const auto& c : f.calls()) out.emplace_back(c.target, c.lr);
  return out;
}

// These stubs compute real results because later branches depend on them: constant answers from
// the angle or rotation helpers could skip calls that the expected lists contain.
void vector_stubs(testing::PortFixture& f) {
  f.stub(kRotate, rotate_standin);
  f.stub(kNormalize, normalize_standin);
  f.stub(kAdd, add_standin);
  f.stub(kDiff, diff_standin);
  f.stub(kSub, sub_standin);
  f.stub(kCross, cross_standin);
  f.stub(kAtan2, atan2_standin);
  f.stub(kAboutAxis, rotate_about_axis_standin);
}

// A level view whose four landing points lie beyond every side.
void view_scene(testing::PortFixture& f, u32 left, u32 right, u32 top, u32 bottom) {
  rt::Cpu& cpu = f.cpu();
  // The bounds lie 50 units to either side of x = 0 and 40 units above and below y = 20, the
  // height of both view points. A 40 degree opening over 500 units reaches about 182 units up and
  // down (500 * tan 20), so there is ample room beyond each side.
  f.stub(left, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -50.0; });
  f.stub(right, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 50.0; });
  f.stub(top, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 60.0; });
  f.stub(bottom, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -20.0; });
  rt::write32(cpu, 0x804D7E60, 0x3C8EFA35);
  put(cpu, 0x804D7E30, 0.5f);
  put(cpu, 0x803BCB98, 1.3333334f);
  put(cpu, 0x804D7E6C, -0.001f);
  put(cpu, 0x804D7E14, 0.0f);
  put(cpu, 0x804D7E04, 1.0f);
  put_vec(cpu, 0x803B73B8, 0.0f, 0.0f, -1.0f);
  put_vec(cpu, 0x803B73C4, 0.0f, 0.0f, 0.0f);
  const u32 t = kCam + camera::transform;
  put_vec(cpu, t + 0x0C, 0.0f, 20.0f, 0.0f);
  put_vec(cpu, t + 0x24, 0.0f, 20.0f, 500.0f);
  put(cpu, t + 0x34, 40.0f);
  // The vector stubs append to the trace in guest memory, so its offset word has to be set before
  // the first of them runs.
  start_trace(cpu);
}

// The ray part, the same for both kinds of bounds.
Calls ray_calls() {
  Calls out = {{kDiff, 0x8002A7DC}, {kNormalize, 0x8002A7E4}, {kAtan2, 0x8002A7F4}, {kAtan2, 0x8002A810}};
  // Written out in full because the corners are not evenly laid out: the second return follows the
  // first by 0x10 in the first row but by 0x14 in the second.
  const u32 corners[4][6] = {{0x8002A888, 0x8002A898, 0x8002A8BC, 0x8002A8CC, 0x8002A8DC, 0x8002A928},
                             {0x8002A940, 0x8002A954, 0x8002A96C, 0x8002A97C, 0x8002A98C, 0x8002A9D8},
                             {0x8002A9F0, 0x8002AA00, 0x8002AA18, 0x8002AA28, 0x8002AA38, 0x8002AA84},
                             {0x8002AA9C, 0x8002AAAC, 0x8002AAC4, 0x8002AAD4, 0x8002AAE4, 0x8002AB30}};
  for (const auto& c : corners) {
    const u32 targets[] = {kRotate, kRotate, kNormalize, kRotate, kRotate, kAdd};
    for (u32 i = 0; i < 6; ++i) out.emplace_back(targets[i], c[i]);
  }
  return out;
}

// The bounds tests from the block at base: each getter twice, corner by
// corner, then the two adds of the correction.
Calls bounds_calls(u32 base, u32 left, u32 right, u32 top, u32 bottom) {
  Calls out;
  // Offsets from base to the first return of each pair; the second lies 0x10 further. With base
  // 0x8002ACD8 the first left call returns to 0x8002ACE4 and the second to 0x8002ACF4.
  const std::pair<u32, u32> tests[] = {{left, 0x0C}, {top, 0x38}, {right, 0x70}, {top, 0x9C},
                                       {left, 0xD0}, {bottom, 0xFC}, {right, 0x130}, {bottom, 0x15C}};
  for (const auto& [getter, at] : tests) {
    out.emplace_back(getter, base + at);
    out.emplace_back(getter, base + at + 0x10);
  }
  // These two are absolute, not relative to base, because both kinds of bounds reach the same
  // adds.
  out.emplace_back(kAdd, 0x8002AF38);
  out.emplace_back(kAdd, 0x8002AF44);
  return out;
}

TEST(Sub37cReturnAddresses, ViewCorrectionReturnsToTheNextBlock) {
  struct Kind {
    const char* what;
    u32 selector, base, left, right, top, bottom;
  };
  const Kind kinds[] = {{"camera bounds", 0, 0x8002ACD8, kLeft, kRight, kTop, kBottom},
                        {"blast zones", 1, 0x8002AB50, kBlastLeft, kBlastRight, kBlastTop, kBlastBottom}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    load(f, guest_code_sub37c_view_correction());
    f.register_unit("vantor/cm/camera");
    vector_stubs(f);
    view_scene(f, k.left, k.right, k.top, k.bottom);
    f.cpu().regs.gpr[3] = kCam + camera::transform;
    // The second argument chooses the kind of bounds: 0 takes the camera getters, 1 the blast zone
    // getters.
    f.cpu().regs.gpr[4] = k.selector;
    f.call(0x8002A768);
    Calls expected = ray_calls();
    for (const auto& c : bounds_calls(k.base, k.left, k.right, k.top, k.bottom)) expected.push_back(c);
    EXPECT_EQ(made(f), expected);
  }
}

TEST(Sub37cReturnAddresses, FollowLimitsReturnToTheNextBlock) {
  struct Path {
    const char* what;
    f32 x, y;  // of the eye offset, z = 20
    // Only the two axis rotations return to different places on the two paths; each pair of
    // addresses is 0x24 apart.
    u32 pitch_return, yaw_return;
  };
  const Path paths[] = {{"above both angle limits", 30, 30, 0x8002C880, 0x8002C8CC},
                        {"below both angle limits", -30, -30, 0x8002C8A4, 0x8002C8F0}};
  constexpr u32 kRefresh = 0x80690000;
  for (const Path& p : paths) {
    SCOPED_TRACE(p.what);
    testing::PortFixture f;
    load(f, guest_code_sub37c_follow_limits());
    f.register_unit("vantor/cm/camera");
    vector_stubs(f);
    f.stub(kRefresh, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    rt::Cpu& cpu = f.cpu();
    const u32 limits = kCam + camera::follow_limits;
    // The 0.2 entries are small beside the angles of the offset: atan2(30, 20) is about 0.98
    // radians, and the sign of x and y picks the side.
    const f32 v[] = {100, -50, -150, 140, 30, -30, 0.2f, 0.2f, 0.2f, 0.2f};
    for (u32 i = 0; i < 10; ++i) put(cpu, limits + 4 * i, v[i]);
    // The routine calls through this pointer, so the made-up address must match the stub's and
    // heads the expected list.
    rt::write32(cpu, limits + 0x30, kRefresh);
    put_vec(cpu, kCam + camera::focus_eye_offset, p.x, p.y, 20.0f);
    // The up vector must not be parallel to the eye offset, or their cross product would be zero
    // and normalizing would give no axis to rotate about.
    put_vec(cpu, kCam + camera::follow_up, 0.0f, 1.0f, 0.0f);
    put(cpu, 0x804D7E14, 0.0f);
    // These two constants are 8-byte doubles, unlike the 4-byte floats that put writes.
    rt::write64(cpu, 0x804D7E78, std::bit_cast<u64>(0.5));
    rt::write64(cpu, 0x804D7E80, std::bit_cast<u64>(3.0));
    start_trace(cpu);
    cpu.regs.gpr[3] = limits;
    f.call(0x8002C5B4);
    const Calls expected = {{kRefresh, 0x8002C5EC},  {kAdd, 0x8002C698},        {kSub, 0x8002C71C},
                            {kCross, 0x8002C838},    {kNormalize, 0x8002C840},  {kCross, 0x8002C850},
                            {kNormalize, 0x8002C858}, {kAtan2, 0x8002C864},     {kAboutAxis, p.pitch_return},
                            {kAtan2, 0x8002C8B0},    {kAboutAxis, p.yaw_return}};
    EXPECT_EQ(made(f), expected);
  }
}

}  // namespace
}  // namespace korv::game::sub37c
