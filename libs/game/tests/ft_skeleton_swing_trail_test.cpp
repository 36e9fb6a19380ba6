// A held weapon's swing trail on the port fixture: the ring of samples the
// record step keeps, and the ribbon the draw step sends to the graphics FIFO
// (pairs per sample, in-between pairs, alpha and colours, the strip order).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_swing_trail_test {
namespace {

using skeleton_test::heap_stores;

constexpr char kUnit[] = "vantor/ft/ftafterimage";
constexpr u32 kDraw = 0x800C2600;    // ftCo_800C2600
constexpr u32 kRecord = 0x800C2FD8;  // ftCo_800C2FD8

constexpr u32 kItemKind = 0x8026B300;   // itGetKind
constexpr u32 kItemOffsets = 0x802852B8;  // it_802852B8
constexpr u32 kItemDesc = 0x80285300;   // it_80285300
constexpr u32 kItemJoint = 0x80285314;  // it_80285314
constexpr u32 kJointPoint = 0x8000B1CC;  // lb_8000B1CC
constexpr u32 kCross = 0x8000D530;      // lbVector_CrossprodNormalized
constexpr u32 kAngle = 0x8000D620;      // lbVector_Angle
constexpr u32 kRotate = 0x8000D8F4;     // lbVector_RotateAboutUnitAxis
constexpr u32 kCamera = 0x8036A288;     // TUL_CObjGetCurrent
constexpr u32 kInvalidate = 0x80361FC4;  // TUL_StateInvalidate
constexpr u32 kReport = 0x803456A8;     // OSReport
constexpr u32 kAssert = 0x80388220;     // __assert

// The draw's GX calls, in the order it makes them.
constexpr u32 kColorUpdate = 0x80340D40, kAlphaUpdate = 0x80340D80, kBlendMode = 0x80340C3C,
              kAlphaCompare = 0x8034051C, kZMode = 0x80340DC0, kZCompLoc = 0x80340E38, kNumTexGens = 0x8033CB78,
              kTevClamp = 0x80340518, kNumTevStages = 0x80340790, kTevOrder = 0x803405F0, kTevOp = 0x8033FDC4,
              kNumChans = 0x8033E55C, kChanCtrl = 0x8033E5A8, kCullMode = 0x8033D350, kClearVtxDesc = 0x8033C3C8,
              kVtxAttrFmt = 0x8033C414, kVtxDesc = 0x8033BF00, kLoadPosMtx = 0x80341494, kCurrentMtx = 0x80341510,
              kBegin = 0x8033D0DC;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kItem = 0x80520000;
constexpr u32 kJoint = 0x80521000;
constexpr u32 kDesc = 0x80522000;
constexpr u32 kCam = 0x80523000;

// A sample takes 24 bytes, a position at +0 and the blade's axis at +0xC. The ring has three of
// them, so it ends at 0x20B0 + 72 = 0x20F8, where the base and tip offsets begin.
constexpr u32 ring(u32 i) { return kFighter + 0x20B0 + 24 * i; }

struct Stop {};  // an assertion that does not return

struct TrailRig {
  TrailRig() {
    f.register_unit(kUnit);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x1974, kItem);
    for (u32 a : {kItemOffsets, kJointPoint, kRotate, kInvalidate, kReport, kColorUpdate, kAlphaUpdate, kBlendMode,
                  kAlphaCompare, kZMode, kZCompLoc, kNumTexGens, kTevClamp, kNumTevStages, kTevOrder, kTevOp,
                  kNumChans, kChanCtrl, kCullMode, kClearVtxDesc, kVtxAttrFmt, kVtxDesc, kLoadPosMtx, kCurrentMtx,
                  kBegin})
      f.stub(a);
    f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
    // Kind 12 is the one the record step accepts; a test that answers 11 instead reaches the
    // assertion.
    f.stub(kItemKind, [](rt::Cpu& c) { c.regs.gpr[3] = 12; });
    f.stub(kItemJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    f.stub(kItemDesc, [](rt::Cpu& c) { c.regs.gpr[3] = kDesc; });
    // The cross product answers its output pointer, as the library's does.
    f.stub(kCross, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[5]; });
    // Reads the member through this at call time, so a test can set angle after the rig is built.
    // Both halves of the paired register get the value.
    f.stub(kAngle, [this](rt::Cpu& c) { c.regs.fpr[1] = {angle, angle}; });
    f.stub(kCamera, [](rt::Cpu& c) { c.regs.gpr[3] = kCam; });
    using skeleton_test::plant_calls;
    plant_calls(f, kRecord, {kItemKind, kItemOffsets, kReport, kAssert, kItemJoint, kJointPoint});
    // The lists follow the order of the call sites, one word per site: the site at position n lies
    // at byte 4n and returns to 4n + 4. A callee with two sites is therefore listed twice, and
    // swapping entries would change the return offsets that a draw test checks.
    plant_calls(f, kDraw, {kColorUpdate, kAlphaUpdate, kBlendMode, kAlphaCompare, kZMode, kZCompLoc, kNumTexGens,
                           kTevClamp, kNumTevStages, kTevOrder, kTevOp, kNumChans, kChanCtrl, kCullMode, kItemKind,
                           kItemDesc, kReport, kAssert, kCross, kAngle, kRotate, kClearVtxDesc, kVtxAttrFmt,
                           kVtxAttrFmt, kVtxDesc, kVtxDesc, kCamera, kLoadPosMtx, kCurrentMtx, kBegin, kInvalidate});
    // The draw's constants.
    f.set_f32(0x804D8C88, 0.0f);                                 // K0
    f.set_f64(0x804D8C90, 0.5);                                  // K1
    f.set_f64(0x804D8C98, 3.0);                                  // K2
    f.set_f32(0x804D8CA0, 0.001f);                               // K3
    f.set_f32(0x804D8CA4, 1.0f);                                 // K4
    // The turn covered by one in-between step: the angle between two axes divided by this gives
    // the number of extra pairs, so 0.375 / 0.125 = 3.
    f.set_f32(0x804D8CA8, 0.125f);                               // K5
    f.set_f64(0x804D8CB0, std::bit_cast<f64>(0x4330000080000000ull));  // K6
    f.set_f64(0x804D8CB8, std::bit_cast<f64>(0x4330000000000000ull));  // K7
  }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  f64 angle = 0.0;
  testing::PortFixture f;
};

class FtSwingTrail : public ::testing::Test, public TrailRig {};


// --- recording ----------------------------------------------------------

TEST_F(FtSwingTrail, RecordingAnItemTrailSamplesColumnOneAndAdvancesTheRing) {
  // Item joint: world position written by the point routine, matrix column 1.
  f.stub(kJointPoint, [](rt::Cpu& c) {
    // The third argument is the output pointer, and the record step passes the ring entry itself,
    // so the position lands in the ring without a copy.
    rt::write32(c, c.regs.gpr[5] + 0, std::bit_cast<u32>(1.5f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(-2.0f));
    rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(7.0f));
  });
  // Each element holds 10 * row + column, which makes its origin readable from its value. Column 1
  // gives 1, 11 and 21, while a row read by mistake would give neighbours such as 10, 11 and 12.
  for (u32 row = 0; row < 3; ++row)
    for (u32 col = 0; col < 4; ++col) f.set_f32(kJoint + 0x44 + 16 * row + 4 * col, f32(10 * row + col));
  // Bits 1 and 2 of flags hold the ring index, which names the entry to be written next. Flags
  // 0x03 mean index 1 with bit 0 set: entry 1 is filled, the index moves to 2 and the flags become
  // 0x05.
  struct Case {
    u8 count, flags;
    u32 entry;
    u8 count_after, flags_after;
  };
  const Case cases[] = {
      {0, 0x05, 2, 1, 0x01},  // index 2 wraps to 0, bit 0 kept
      {2, 0x01, 0, 3, 0x03},
      {3, 0x03, 1, 3, 0x05},  // full: stays 3
  };
  for (const Case& c : cases) {
    f.set_u8(kFighter + 0x2100, c.count);
    f.set_u8(kFighter + 0x2101, c.flags);
    // The call log grows over the whole test, so the calls of this case are those from this
    // position on.
    const std::size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kRecord);
    EXPECT_EQ(u8_at(kFighter + 0x2100), c.count_after) << int(c.count);
    EXPECT_EQ(u8_at(kFighter + 0x2101), c.flags_after) << int(c.count);
    EXPECT_EQ(u32_at(ring(c.entry) + 0x0), std::bit_cast<u32>(1.5f));
    EXPECT_EQ(u32_at(ring(c.entry) + 0xC), std::bit_cast<u32>(1.0f));   // row 0, column 1
    EXPECT_EQ(u32_at(ring(c.entry) + 0x10), std::bit_cast<u32>(11.0f));  // row 1
    EXPECT_EQ(u32_at(ring(c.entry) + 0x14), std::bit_cast<u32>(21.0f));  // row 2
    std::vector<u32> targets;
    for (std::size_t n = before; n < f.calls().size(); ++n) targets.push_back(f.calls()[n].target);
    // Comparing the whole list also proves that neither the report nor the assertion ran for the
    // accepted kind.
    EXPECT_EQ(targets, (std::vector<u32>{kItemKind, kItemOffsets, kItemJoint, kJointPoint}));
    const auto offsets = f.calls_to(kItemOffsets).back();
    EXPECT_EQ(offsets.arg(3), kItem);
    EXPECT_EQ(offsets.arg(4), kFighter + 0x20F8);
    EXPECT_EQ(offsets.arg(5), kFighter + 0x20FC);
    const auto point = f.calls_to(kJointPoint).back();
    EXPECT_EQ(point.arg(3), kJoint);
    EXPECT_EQ(point.arg(4), 0u);
    EXPECT_EQ(point.arg(5), ring(c.entry));
    EXPECT_EQ(f.calls_to(kItemKind).back().arg(3), kItem);
    EXPECT_EQ(f.calls_to(kItemJoint).back().arg(3), kItem);
  }
}

// A count of 0xFF means the trail is off: the step returns before it stores or calls anything.
// With the trail on but no item held, its one store is that same 0xFF, which switches the trail
// off for later frames.
TEST_F(FtSwingTrail, RecordingWithTheTrailOffOrNoItem) {
  f.set_u8(kFighter + 0x2100, 0xFF);
  f.set_u8(kFighter + 0x2101, 0x03);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_TRUE(heap_stores(f.call(kRecord)).empty());
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kFighter + 0x2100, 2);
  f.set_u32(kFighter + 0x1974, 0);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(heap_stores(f.call(kRecord)), std::vector<std::string>{"80502100: FF"});
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(FtSwingTrail, RecordingAnItemOfAnotherKindAsserts) {
  f.stub(kItemKind, [](rt::Cpu& c) { c.regs.gpr[3] = 11; });
  f.set_u8(kFighter + 0x2100, 1);
  f.set_u8(kFighter + 0x2101, 0x01);
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  // Sets every condition bit first. CR bit 6 tells a variadic callee whether float arguments were
  // passed, so the report's clear bit below must come from the code under test and not from a
  // lucky starting value.
  r.cr = 0xFFFFFFFF;
  EXPECT_THROW(f.call(kRecord), Stop);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803C6BD8u);
  EXPECT_FALSE(f.calls_to(kReport)[0].float_args());
  const auto a = f.calls_to(kAssert)[0];
  EXPECT_EQ(a.arg(3), 0x803C6BF0u);
  EXPECT_EQ(a.arg(4), 365u);
  EXPECT_EQ(a.arg(5), 0x804D3C30u);
}

// --- drawing ------------------------------------------------------------

// The vertices sent to the FIFO: x, y, z as f32 bit patterns and R, G, B, A.
struct Vertex {
  f32 x, y, z;
  u8 r, g, b, a;
  // Exact float comparison is enough here, because the expected coordinates in the vertex lists
  // are sums of small binary fractions and carry no rounding error.
  bool operator==(const Vertex&) const = default;
};
// Lets a failed comparison print coordinates and colours instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Vertex& v) {
  return o << fmt::format("({} {} {} | {} {} {} {})", v.x, v.y, v.z, v.r, v.g, v.b, v.a);
}

// Rebuilds vertices from the text log of hardware writes. A vertex is seven writes to the FIFO
// address, three words and then four bytes, and writes to other addresses are passed over.
// Failures inside are EXPECTs because ASSERT needs a function that returns void.
std::vector<Vertex> fifo_vertices(const std::vector<std::string>& log) {
  std::vector<u32> words;
  std::vector<u32> sizes;
  for (const auto& line : log) {
    u32 addr = 0, size = 0, value = 0;
    // All three fields must parse; a line of another shape leaves the count below 3 and is
    // skipped.
    if (std::sscanf(line.c_str(), "write %x %u %x", &addr, &size, &value) == 3 && addr == 0xCC008000) {
      words.push_back(value);
      sizes.push_back(size);
    }
  }
  std::vector<Vertex> out;
  // Takes whole groups of seven only, so a cut-off last vertex is never read past the end. The
  // remainder check after the loop reports it.
  for (std::size_t i = 0; i + 7 <= words.size(); i += 7) {
    // A word at the start of the group and a byte at its fourth write show that the grouping is
    // still in step. One lost or added write would shift every later vertex.
    EXPECT_EQ(sizes[i], 4u);
    EXPECT_EQ(sizes[i + 3], 1u);
    out.push_back({std::bit_cast<f32>(words[i]), std::bit_cast<f32>(words[i + 1]), std::bit_cast<f32>(words[i + 2]),
                   u8(words[i + 3]), u8(words[i + 4]), u8(words[i + 5]), u8(words[i + 6])});
  }
  EXPECT_EQ(words.size() % 7, 0u);
  return out;
}

class FtSwingTrailDraw : public FtSwingTrail {
 public:
  // With these values the newest pair lies at the full offsets 1 and 3 with alpha 200. Towards the
  // oldest sample the two edges close in to fractions 0.5 and 0.75 of the blade, and alpha falls
  // to 40.
  FtSwingTrailDraw() {
    // Base and tip offsets 1 and 3; edges at fractions 0.5 and 0.75.
    f.set_f32(kFighter + 0x20F8, 1.0f);
    f.set_f32(kFighter + 0x20FC, 3.0f);
    f.set_f32(kDesc + 0x0, 0.5f);
    f.set_f32(kDesc + 0x4, 0.75f);
    f.set_u8(kDesc + 0x8, 200);
    f.set_u8(kDesc + 0x9, 40);
    // Two colours of four bytes, inner edge first. The fourth byte is 0xEE so that a draw taking
    // alpha from the colour would show 238 instead of a value between 40 and 200.
    f.set_bytes(kDesc + 0xA, {10, 20, 30, 0xEE, 50, 60, 70, 0xEE});
    f.set_u8(kFighter + 0x2101, 0x01 | (1 << 1));  // item trail, ring index 1: newest is entry 0
    sample(0, 0.0f, 0.0f, 0.0f);
    sample(2, 4.0f, 8.0f, 0.0f);
    // Entry 1 is the third newest. Its far-off position would show at once if a draw of two
    // samples read it.
    sample(1, 99.0f, 99.0f, 99.0f);
  }
  // The axis is always +x, so the blade offsets change x alone and y and z come straight from the
  // sample.
  void sample(u32 i, f32 x, f32 y, f32 z) {
    f.set_f32(ring(i) + 0x0, x);
    f.set_f32(ring(i) + 0x4, y);
    f.set_f32(ring(i) + 0x8, z);
    f.set_f32(ring(i) + 0xC, 1.0f);
    f.set_f32(ring(i) + 0x10, 0.0f);
    f.set_f32(ring(i) + 0x14, 0.0f);
  }
  void draw(u32 pass) {
    auto& r = f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = pass;
    f.call(kDraw);
  }
};

// The draw must leave before its first GX call, or it would change render state for nothing. Count
// 0xFF has to be taken as off; read as 255 samples it would pass the test for two.
TEST_F(FtSwingTrailDraw, NothingIsDrawnOutsidePassTwoOrBelowTwoSamples) {
  struct Case {
    u8 count;
    u32 pass;
  };
  for (const Case c : {Case{3, 1}, Case{3, 0}, Case{0xFF, 2}, Case{0, 2}, Case{1, 2}}) {
    f.set_u8(kFighter + 0x2100, c.count);
    const std::size_t before = f.calls().size();
    auto& r = f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = c.pass;
    const auto log = f.call(kDraw);
    EXPECT_EQ(f.calls().size(), before) << int(c.count) << " " << c.pass;
    EXPECT_TRUE(heap_stores(log).empty());
    EXPECT_TRUE(f.mmio_log.empty());
  }
}

// For the older sample at x = 4 the base is at 4 + 1 = 5 and the tip at 4 + 3 = 7. The edges at
// 0.5 and 0.75 of that length give x = 6 and x = 6.5.
TEST_F(FtSwingTrailDraw, TwoSamplesWithoutTurnMakeOneSegmentOfTwoPairs) {
  f.set_u8(kFighter + 0x2100, 2);
  angle = 0.0;
  draw(2);
  const Vertex in0{1, 0, 0, 10, 20, 30, 200}, out0{3, 0, 0, 50, 60, 70, 200};
  const Vertex in1{6, 8, 0, 10, 20, 30, 40}, out1{6.5f, 8, 0, 50, 60, 70, 40};
  // With the pairs laid out as v0, v1, v2, v3, the strip is v0, v2, v1, v2, v3. The extra v2 near
  // the start makes n pairs send 2n + 1 vertices, here 5.
  EXPECT_EQ(fifo_vertices(f.mmio_log), (std::vector<Vertex>{in0, in1, out0, in1, out1}));
  ASSERT_EQ(f.calls_to(kBegin).size(), 1u);
  const auto begin = f.calls_to(kBegin)[0];
  EXPECT_EQ(begin.arg(3), 0x98u);
  EXPECT_EQ(begin.arg(4), 0u);
  EXPECT_EQ(begin.arg(5), 5u);
  EXPECT_TRUE(f.calls_to(kRotate).empty());
  // The cross product of the newest and the second newest axis.
  ASSERT_EQ(f.calls_to(kCross).size(), 1u);
  const auto cross = f.calls_to(kCross)[0];
  EXPECT_EQ(cross.arg(3), ring(0) + 0xC);
  EXPECT_EQ(cross.arg(4), ring(2) + 0xC);
  // The product goes to the frame's slot at sp + 80, the same slot the rotation of the in-between
  // pairs later takes as its axis.
  EXPECT_EQ(cross.arg(5), cross.sp + 80);
  const auto ang = f.calls_to(kAngle)[0];
  EXPECT_EQ(ang.arg(3), ring(0) + 0xC);
  EXPECT_EQ(ang.arg(4), ring(2) + 0xC);
  EXPECT_EQ(f.calls_to(kLoadPosMtx)[0].arg(3), kCam + 0x54);
  EXPECT_EQ(f.calls_to(kLoadPosMtx)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kInvalidate)[0].arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kItemDesc)[0].arg(3), kItem);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800C2600u, 0x8033BF00u), (std::vector<u32>{100, 104}));
  EXPECT_EQ(testing::return_offsets(f, 0x800C2600u, 0x8033C414u), (std::vector<u32>{92, 96}));
}

TEST_F(FtSwingTrailDraw, GxStateIsSetInOrderBeforeTheStrip) {
  f.set_u8(kFighter + 0x2100, 2);
  draw(2);
  // args lists the integer arguments from r3 upwards. Its length also decides how many registers
  // are compared for a call.
  struct Call {
    u32 target;
    std::vector<u32> args;
  };
  const Call expected[] = {
      {kColorUpdate, {1}},          {kAlphaUpdate, {0}},      {kBlendMode, {1, 4, 5, 5}},
      {kAlphaCompare, {4, 0, 0, 4, 0}}, {kZMode, {1, 3, 0}},   {kZCompLoc, {0}},
      {kNumTexGens, {0}},           {kTevClamp, {0, 0}},      {kNumTevStages, {1}},
      {kTevOrder, {0, 255, 255, 4}}, {kTevOp, {0, 4}},        {kNumChans, {1}},
      {kChanCtrl, {4, 0, 0, 1, 0, 0, 2}}, {kCullMode, {0}},
  };
  std::vector<std::string> got, want;
  for (const auto& c : f.calls()) {
    // Picks only calls whose target is in the expected table, so submission and maths calls
    // between them do not matter, but a missing, repeated or reordered state call changes the
    // list.
    for (const Call& e : expected)
      if (e.target == c.target) {
        std::string s = fmt::format("{:08X}", c.target);
        for (std::size_t k = 0; k < e.args.size(); ++k) s += fmt::format(" {}", c.arg(3 + u32(k)));
        got.push_back(s);
      }
  }
  for (const Call& e : expected) {
    std::string s = fmt::format("{:08X}", e.target);
    for (u32 a : e.args) s += fmt::format(" {}", a);
    want.push_back(s);
  }
  EXPECT_EQ(got, want);
  // Submission: formats of position and colour, both direct, matrix 0.
  std::vector<std::string> submit;
  for (const auto& c : f.calls()) {
    if (c.target == kVtxAttrFmt)
      submit.push_back(fmt::format("fmt {} {} {} {} {}", c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7)));
    if (c.target == kVtxDesc) submit.push_back(fmt::format("desc {} {}", c.arg(3), c.arg(4)));
    if (c.target == kCurrentMtx) submit.push_back(fmt::format("mtx {}", c.arg(3)));
  }
  EXPECT_EQ(submit, (std::vector<std::string>{"fmt 0 9 1 4 0", "fmt 0 11 1 5 0", "desc 9 1", "desc 11 1", "mtx 0"}));
  EXPECT_EQ(f.calls_to(kClearVtxDesc).size(), 1u);
}

// Three extra pairs split the segment into four parts. At c = 2 the centre is (2, 4, 0), base and
// tip are x = 3 and 5, and the edge fractions are halfway, 0.25 and 0.875. That gives x = 3.5 and
// 4.75, with alpha 200 - 80 = 120.
TEST_F(FtSwingTrailDraw, ATurnOfTheAxisAddsInBetweenPairs) {
  f.set_u8(kFighter + 0x2100, 2);
  angle = 0.375;  // three in-between pairs at K5 = 0.125
  draw(2);
  std::vector<Vertex> v;
  v.push_back({1, 0, 0, 10, 20, 30, 200});
  v.push_back({3, 0, 0, 50, 60, 70, 200});
  for (int c = 1; c <= 3; ++c) {
    const f32 cf = f32(c);
    const u8 alpha = u8(200 - 40 * c);
    v.push_back({cf + 1 + 0.25f * cf, 2 * cf, 0, 10, 20, 30, alpha});
    v.push_back({cf + 3 - 0.125f * cf, 2 * cf, 0, 50, 60, 70, alpha});
  }
  v.push_back({6, 8, 0, 10, 20, 30, 40});
  v.push_back({6.5f, 8, 0, 50, 60, 70, 40});
  // The same order as for two pairs: v[0], v[2], then everything from v[1] on. Ten vertices in v
  // become eleven in the strip.
  std::vector<Vertex> strip{v[0], v[2]};
  for (std::size_t k = 1; k < v.size(); ++k) strip.push_back(v[k]);
  EXPECT_EQ(fifo_vertices(f.mmio_log), strip);
  EXPECT_EQ(f.calls_to(kBegin)[0].arg(5), 11u);
  const auto rot = f.calls_to(kRotate);
  ASSERT_EQ(rot.size(), 3u);
  for (u32 c = 0; c < 3; ++c) {
    EXPECT_EQ(rot[c].arg(3), rot[c].sp + 68);
    EXPECT_EQ(rot[c].arg(4), rot[c].sp + 80);
    EXPECT_EQ(rot[c].farg(1), 0.09375 * (c + 1)) << c;
  }
}

TEST_F(FtSwingTrailDraw, ANaNTurnAddsNoInBetweenPairs) {
  // The step count of a NaN angle converts to 0x80000000, a negative count.
  f.set_u8(kFighter + 0x2100, 2);
  // A negative count must run the in-between loop zero times, which gives the same strip as no
  // turn at all. Taken as unsigned it would ask for 2^31 pairs.
  angle = std::numeric_limits<f64>::quiet_NaN();
  draw(2);
  const Vertex in0{1, 0, 0, 10, 20, 30, 200}, out0{3, 0, 0, 50, 60, 70, 200};
  const Vertex in1{6, 8, 0, 10, 20, 30, 40}, out1{6.5f, 8, 0, 50, 60, 70, 40};
  EXPECT_EQ(fifo_vertices(f.mmio_log), (std::vector<Vertex>{in0, in1, out0, in1, out1}));
  EXPECT_EQ(f.calls_to(kBegin).at(0).arg(5), 5u);
  EXPECT_TRUE(f.calls_to(kRotate).empty());
}

TEST_F(FtSwingTrailDraw, ThreeSamplesMeasureTheSecondSegmentFromTheFirstDifference) {
  // Tip points P0 = (3,0,0), P1 = (7,8,0), P2 = (3,0,0) + (0,0,12): the second
  // difference is P2 - (P1 - P0), not P2 - P1.
  f.set_u8(kFighter + 0x2100, 3);
  f.set_u8(kFighter + 0x2101, 0x01 | (1 << 1));  // newest 0, then 2, then 1
  sample(1, 0.0f, 0.0f, 12.0f);
  angle = 0.0;
  draw(2);
  // D1 = P1 - P0 = (4, 8, 0), |D1| = sqrt(80); D2 = P2 - D1 = (-1, -8, 12),
  // |D2| = sqrt(209). The middle sample's parameter is 1 - |D1| / total.
  const auto verts = fifo_vertices(f.mmio_log);
  // Three pairs send 2 * 3 + 1 vertices. Index 3 is the second copy of the middle pair's inner
  // point, and index 6 is the oldest pair's outer point.
  ASSERT_EQ(verts.size(), 7u);
  // The newest and the oldest pairs take the end values whatever the lengths.
  EXPECT_EQ(verts[0], (Vertex{1, 0, 0, 10, 20, 30, 200}));
  EXPECT_EQ(verts[6], (Vertex{2.5f, 0, 12, 50, 60, 70, 40}));
  // Middle sample: alpha = trunc(40 + t * 160), t = 1 - l1 / (l1 + l2).
  const f64 l1 = std::sqrt(80.0), l2 = std::sqrt(209.0);
  const f64 t = 1.0 - l1 / (l1 + l2);
  // Here t is about 0.618, so the exact alpha is about 138.9 and truncates to 138. The tolerance
  // of 1 allows for that truncation and still shuts out 140.
  EXPECT_NEAR(verts[3].a, 40 + t * 160, 1.0);
  // Measured from the second newest tip point, the alpha would be 140.
  EXPECT_NE(verts[3].a, 140);
  EXPECT_EQ(f.calls_to(kBegin)[0].arg(5), 7u);
}

TEST_F(FtSwingTrailDraw, PairsBeyondTheVertexArrayAreNotWritten) {
  // A turn of 3 radians at a step of 0.01 asks for 300 in-between pairs per
  // segment, far beyond the 76 pairs the frame holds.
  f.set_f32(0x804D8CA8, 0.01f);
  // Three samples make two segments, so without a limit the strip would need 3 + 600 pairs, or
  // 1207 vertices.
  f.set_u8(kFighter + 0x2100, 3);
  sample(1, 0.0f, 0.0f, 12.0f);
  angle = 3.0;  // 300 in-between pairs per segment at this step
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = 2;
  const auto log = f.call(kDraw);
  // The cross product is called from inside the draw, so its sp is the draw's own frame. Adding
  // the frame size of 2832 gives the caller's stack pointer, and 8 more steps over the back chain
  // and the saved LR.
  const u32 sp = f.calls_to(kCross).at(0).sp;
  // Nothing lands in the caller's frames (above this frame's LR word).
  for (const auto& e : log) {
    EXPECT_FALSE(e.addr >= sp + 2832 + 8 && e.addr < testing::kStackTop) << std::hex << e.addr;
  }
  const u32 sent = f.calls_to(kBegin).at(0).arg(5);
  // 76 pairs send at most 2 * 76 + 1 = 153 vertices.
  EXPECT_LE(sent, 153u);
  // The count announced at the start of the strip must match what follows. With fewer vertices the
  // graphics processor would take later FIFO data as the rest of the strip.
  EXPECT_EQ(fifo_vertices(f.mmio_log).size(), sent);
}

}  // namespace
}  // namespace korv::game::ft_skeleton_swing_trail_test
