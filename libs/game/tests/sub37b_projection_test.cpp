// The camera's screen tests (a point inside the scissor rectangle, a
// subject's widened sphere), its small accessors and the object render
// passes with their link masks.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

// kProject is run for real in the first tests and stubbed in the sphere tests, so the sphere logic
// is checked apart from the scissor test.
constexpr u32 kProject = 0x80030BBC;
constexpr u32 kSphereVisible = 0x80030CFC;
constexpr u32 kWorldToScreen = 0x8000E210;
constexpr u32 kGetScissor = 0x80369FD8;
constexpr u32 kNearestOnLine = 0x8000E838;
constexpr u32 kGObj = 0x80610000;
constexpr u32 kCObj = 0x80620000;
constexpr u32 kPoint = 0x80600000;
constexpr u32 kOut = 0x80600100;

// Makes the projection answer ok with the point (x, y, 0.5), and the scissor query answer 10, 630,
// 20, 460: the x range first, then the y range, each as 16-bit values.
void screen_scene(PortFixture& f, u32 ok, f32 x, f32 y) {
  register_camera(f);
  f.set_u32(cam(camera::gobj), kGObj);
  f.set_u32(kGObj + 0x28, kCObj);
  f.stub(kWorldToScreen, [ok, x, y](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(x));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(y));
    rt::write32(cpu, cpu.regs.gpr[5] + 8, std::bit_cast<u32>(0.5f));
    cpu.regs.gpr[3] = ok;
  });
  f.stub(kGetScissor, [](rt::Cpu& cpu) {
    const u16 s[] = {10, 630, 20, 460};
    for (u32 i = 0; i < 4; ++i) rt::write16(cpu, cpu.regs.gpr[4] + 2 * i, s[i]);
  });
}

// The rectangle is half open: 10 and 20 are inside, 630 and 460 are outside. Coordinates are
// truncated to integers and written out even when the point lies outside; only a failed projection
// or a coordinate out of integer range leaves the output alone. NaN is not caught by the range
// check and is converted.
TEST(Sub37bProjection, APointInsideTheScissorRectangle) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const struct {
    const char* what;
    u32 ok;
    f32 x, y;
    u32 result;
    bool writes_out;
    u32 ox, oy;
  } cases[] = {
      {"inside", 1, 100.7f, 200.2f, 1, true, 100, 200},
      {"on s0 and s2: inside", 1, 10.0f, 20.0f, 1, true, 10, 20},
      {"on s1: outside", 1, 630.0f, 200.0f, 0, true, 630, 200},
      {"on s3: outside", 1, 100.0f, 460.0f, 0, true, 100, 460},
      {"left of s0", 1, 9.9f, 200.0f, 0, true, 9, 200},
      {"negative truncates toward zero", 1, -0.5f, 200.0f, 0, true, 0, 200},
      {"at 2^31: saturates, outside", 1, 2147483648.0f, 200.0f, 0, true, 0x7FFFFFFF, 200},
      {"NaN converts to the smallest integer", 1, nan, 200.0f, 0, true, 0x80000000, 200},
      {"beyond 2^31: rejected", 1, 4294967296.0f, 200.0f, 0, false, 0, 0},
      {"below -2^31 in y: rejected", 1, 100.0f, -4294967296.0f, 0, false, 0, 0},
      {"projection failed", 0, 100.0f, 200.0f, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    screen_scene(f, c.ok, c.x, c.y);
    // Distinct marker values show whether the output was written at all.
    f.set_u32(kOut, 0xAAAAAAAA);
    f.set_u32(kOut + 4, 0xBBBBBBBB);
    f.cpu().regs.gpr[3] = kPoint;
    f.cpu().regs.gpr[4] = kOut;
    f.call(kProject);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(word(f, kOut), c.writes_out ? c.ox : 0xAAAAAAAAu);
    EXPECT_EQ(word(f, kOut + 4), c.writes_out ? c.oy : 0xBBBBBBBBu);
    const auto w2s = f.calls_to(kWorldToScreen).at(0);
    EXPECT_EQ(w2s.arg(3), kCObj);
    EXPECT_EQ(w2s.arg(4), kPoint);
    // The projected point goes into the routine's own 88-byte stack frame, at offset 32; the
    // scissor values go at offset 24.
    EXPECT_EQ(w2s.arg(5), testing::kStackTop - 88 + 32);
    EXPECT_EQ(w2s.arg(6), 1u);
    const auto scissor = f.calls_to(kGetScissor);
    // The rectangle is only asked for once both coordinates have passed the range check.
    EXPECT_EQ(scissor.size(), c.writes_out ? 1u : 0u);
    if (!scissor.empty()) {
      EXPECT_EQ(scissor[0].arg(3), kCObj);
      EXPECT_EQ(scissor[0].arg(4), testing::kStackTop - 88 + 24);
    }
  }
}

// With a null output pointer the answer is still 1, and each logged store must lie within the 88
// bytes of the stack frame.
TEST(Sub37bProjection, NoOutWritesOnlyTheFrame) {
  PortFixture f;
  screen_scene(f, 1, 100.0f, 200.0f);
  f.cpu().regs.gpr[3] = kPoint;
  f.cpu().regs.gpr[4] = 0;
  const auto log = f.call(kProject);
  for (const auto& e : log) {
    EXPECT_GE(e.addr, testing::kStackTop - 88) << std::hex << e.addr;
    EXPECT_LT(e.addr, testing::kStackTop) << std::hex << e.addr;
  }
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

// Scene for the sphere test: distance is what kNearestOnLine answers, size is the value at +0x3C
// of the box, and f1 carries a margin of 1.5 that widens it. A size of 2.75 gives R = 4.25.
struct Sphere {
  PortFixture f;
  static constexpr u32 kBox = 0x80630000;
  Sphere(f32 distance, f32 size) {
    register_camera(f);
    f.set_u32(cam(camera::gobj), kGObj);
    f.set_u32(kGObj + 0x28, kCObj);
    f.stub(kCObjGetEyePosition);
    f.stub(kCObjGetInterest);
    returns_f1(f, kNearestOnLine, distance);
    // The difference is always (1, 2, 3). Normalize and add are stubbed without effect, so the
    // scaled vector stays on the stack for the test to read.
    f.stub(kVectorDiff, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, std::bit_cast<u32>(f32(i + 1)));
    });
    f.stub(kVectorNormalize);
    f.stub(kVectorAdd);
    returns_r3(f, kProject, 1);
    put_vec(f, kBox + 0x1C, 1.0f, 2.0f, 3.0f);
    f.set_f32(kBox + 0x3C, size);
    f.cpu().regs.gpr[3] = kBox;
    f.cpu().regs.fpr[1].ps0 = 1.5;
  }
};

// A distance of 4 is below R = 4.25, so the answer is 1 with no projection. The nearest-point
// query gets interest, eye and the sphere's centre, and its result goes to sp + 48.
TEST(Sub37bSphereVisible, TheViewLineInsideTheSphereAnswersAtOnce) {
  Sphere s(4.0f, 2.75f);  // R = 4.25 > d
  s.f.call(kSphereVisible);
  EXPECT_EQ(s.f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(call_order(s.f), (std::vector<u32>{kCObjGetEyePosition, kCObjGetInterest, kNearestOnLine}));
  const u32 sp = testing::kStackTop - 112;
  const auto& calls = s.f.calls();
  EXPECT_EQ(calls[0].arg(3), kCObj);
  EXPECT_EQ(calls[0].arg(4), sp + 72);
  EXPECT_EQ(calls[1].arg(4), sp + 60);
  EXPECT_EQ(calls[2].arg(3), sp + 60);
  EXPECT_EQ(calls[2].arg(4), sp + 72);
  EXPECT_EQ(calls[2].arg(5), Sphere::kBox + 0x1C);
  EXPECT_EQ(calls[2].arg(6), sp + 48);
}

// The comparison is strict, so a distance equal to R still projects. The projected point is the
// centre plus R times the direction from the centre to the nearest point on the view line, which
// is the sphere's point closest to that line.
TEST(Sub37bSphereVisible, OtherwiseProjectsTheNearestPointOfTheSphere) {
  Sphere s(4.25f, 2.75f);  // d = R takes the projection path
  s.f.call(kSphereVisible);
  EXPECT_EQ(s.f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(call_order(s.f), (std::vector<u32>{kCObjGetEyePosition, kCObjGetInterest, kNearestOnLine, kVectorDiff,
                                               kVectorNormalize, kVectorAdd, kProject}));
  const u32 sp = testing::kStackTop - 112;
  const auto diff = s.f.calls_to(kVectorDiff).at(0);
  EXPECT_EQ(diff.arg(3), sp + 48);
  EXPECT_EQ(diff.arg(4), Sphere::kBox + 0x1C);
  EXPECT_EQ(diff.arg(5), sp + 24);
  EXPECT_EQ(s.f.calls_to(kVectorNormalize).at(0).arg(3), sp + 24);
  const auto add = s.f.calls_to(kVectorAdd).at(0);
  EXPECT_EQ(add.arg(3), sp + 24);
  EXPECT_EQ(add.arg(4), Sphere::kBox + 0x1C);
  const auto project = s.f.calls_to(kProject).at(0);
  EXPECT_EQ(project.arg(3), sp + 24);
  // A null output: only the yes or no answer is wanted.
  EXPECT_EQ(project.arg(4), 0u);
  // The difference scaled by R: 4.25, 8.5 and 12.75.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(single(s.f, sp + 24 + 4 * i), f32(i + 1) * 4.25f) << i;
}

// Each setter is checked by the field it writes. The shift setter stores x and then y, while the
// reset at 0x80030DF8 stores y first, and the exact store lists pin both orders.
TEST(Sub37bAccessors, ShiftsPlanesZoomAndWidthMean) {
  PortFixture f;
  register_camera(f);
  f.cpu().regs.fpr[1].ps0 = 1.25;
  f.cpu().regs.fpr[2].ps0 = -2.5;
  auto texts = testing::store_texts(f.call(0x80030DE4));
  EXPECT_EQ(texts, (std::vector<std::string>{"80452CEC: 3FA00000", "80452CF0: C0200000"}));
  texts = testing::store_texts(f.call(0x80030DF8));
  EXPECT_EQ(texts, (std::vector<std::string>{"80452CF0: 00000000", "80452CEC: 00000000"})) << "y before x";
  f.cpu().regs.fpr[1].ps0 = 3.0;
  f.call(0x800311CC);
  EXPECT_EQ(single(f, cam(camera::far)), 3.0f);
  f.cpu().regs.fpr[1].ps0 = 0.25;
  f.call(0x800311DC);
  EXPECT_EQ(single(f, cam(camera::near)), 0.25f);
  f.set_f32(cam(camera::zoom_factor), 0.625f);
  f.call(0x80031144);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.625);
  f.set_f32(cam(camera::bounds_width_mean), 321.5f);
  // The count is read as a signed 16-bit value: 0 and -3 both mean that there is no mean yet, and
  // 10000 is returned in its place.
  for (const auto& [count, want] : {std::pair{i16(0), 10000.0}, std::pair{i16(-3), 10000.0}, std::pair{i16(1), 321.5}}) {
    f.set_u16(cam(camera::bounds_width_count), u16(count));
    f.call(0x80030E10);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, want) << count;
  }
}

// Both refresh calls receive the second camera's object, in this order, and the same pointer is
// returned.
TEST(Sub37bAccessors, SecondCameraIsRefreshedAndReturned) {
  PortFixture f;
  register_camera(f);
  f.set_u32(kSecondCObj, 0x80655550);
  f.stub(0x80369564);
  f.stub(0x803683A4);
  f.call(0x800310B8);
  EXPECT_EQ(call_order(f), (std::vector<u32>{0x80369564, 0x803683A4}));
  EXPECT_EQ(f.calls()[0].arg(3), 0x80655550u);
  EXPECT_EQ(f.calls()[1].arg(3), 0x80655550u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80655550u);
}

// Each getter records the left field at the moment it is called. If the routine asked for all four
// bounds before storing, the second record would still hold the old content instead of -5.5.
TEST(Sub37bAccessors, SetBoundsStoresEachBoundBeforeTheNextCall) {
  PortFixture f;
  register_camera(f);
  // A scratch block, which shows that the routine writes through the pointer in r3 and not to a
  // fixed place.
  constexpr u32 kLimits = 0x80600200;
  std::vector<u32> seen;
  auto getter = [&](u32 addr, f32 v) {
    f.stub(addr, [&seen, v](rt::Cpu& cpu) {
      seen.push_back(rt::read32(cpu, kLimits + 0x08));
      cpu.regs.fpr[1].ps0 = v;
    });
  };
  getter(kLeft, -5.5f);
  getter(kRight, 6.5f);
  getter(kTop, 7.5f);
  getter(kBottom, -8.5f);
  f.cpu().regs.gpr[3] = kLimits;
  f.call(0x8002F488);
  EXPECT_EQ(call_order(f), (std::vector<u32>{kLeft, kRight, kTop, kBottom}));
  EXPECT_EQ(seen[1], std::bit_cast<u32>(-5.5f)) << "left stored before the right bound is asked";
  EXPECT_EQ(single(f, kLimits + 0x00), 7.5f);
  EXPECT_EQ(single(f, kLimits + 0x04), -8.5f);
  EXPECT_EQ(single(f, kLimits + 0x08), -5.5f);
  EXPECT_EQ(single(f, kLimits + 0x0C), 6.5f);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

// One row: the flag byte at cam(0x398) without its pass field, and the link mask and pass number
// expected at each kRenderLinks call, in order.
struct PassCase {
  const char* what;
  u32 function;
  u8 flags;
  std::vector<u64> masks;
  std::vector<u32> passes;
};

// Link n is bit 1 << n, so 0x70 is links 4 to 6. In the two-pass routine the first pass combines
// the caller's mask with links 5 and 6, and the second uses links 4 to 6 without it. Set flag bits
// switch links off: 0x40 removes link 6, turning 0x70 into 0x30, and 0x88 removes links 4 and 5.
TEST(Sub37bRenderPasses, LinkMasksPerPass) {
  constexpr u64 kM = 0x0000000100000200;
  const PassCase cases[] = {
      {"two passes, all links", 0x800311EC, 0x00, {kM | 0x60, 0x70}, {3, 3}},
      {"two passes, link5 and link4 off", 0x800311EC, 0x88, {kM | 0x40, 0x40}, {3, 3}},
      {"one pass, all links", 0x80031328, 0x00, {kM | 0x70}, {4}},
      {"one pass, link6 off", 0x80031328, 0x40, {kM | 0x30}, {4}},
      {"three passes, all links", 0x800313E0, 0x00, {kM | 0x60, 0x70, kM | 0x70}, {3, 3, 4}},
      {"three passes, all off", 0x800313E0, 0xC8, {kM, 0, kM}, {3, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    // The low two bits are the pass field. They start at 2, a value no pass is expected to use, so
    // the expected 0 or 1 must have been written.
    f.set_u8(cam(0x398), u8(c.flags | 0x02));
    std::vector<u64> masks;
    std::vector<u32> passes;
    std::vector<u8> pass_field;
    f.stub(kRenderLinks, [&](rt::Cpu& cpu) {
      EXPECT_EQ(cpu.regs.gpr[3], kGObj);
      // The mask has to be read during the call, because the next pass replaces it in the same
      // field.
      masks.push_back(rt::read64(cpu, kGObj + 0x20));
      passes.push_back(cpu.regs.gpr[4]);
      pass_field.push_back(rt::read8(cpu, cam(0x398)) & 0x03);
    });
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0xFFFFFFFF;
    // The 64-bit mask arrives in a register pair, high word in r5 and low word in r6.
    f.cpu().regs.gpr[5] = u32(kM >> 32);
    f.cpu().regs.gpr[6] = u32(kM);
    f.call(c.function);
    EXPECT_EQ(masks, c.masks);
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(pass_field.front(), c.function == 0x80031328 ? 0u : 1u);
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x398)), c.flags) << "the pass field ends at 0, the flags kept";
  }
}

}  // namespace
}  // namespace korv::game::sub37b
