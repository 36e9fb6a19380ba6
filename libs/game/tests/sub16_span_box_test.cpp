// The horizontal span test and its two drawings, and the object box drawing,
// on the port fixture: results, GX calls and the vertices sent to the FIFO.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::PortFixture;

namespace at {
// Guest entry points of the span test, the span pair drawing, the item span drawing and the object
// box drawing, in that order.
constexpr u32 lb_80014638 = 0x80014638;
constexpr u32 lb_80014770 = 0x80014770;
constexpr u32 lb_800149E0 = 0x800149E0;
constexpr u32 lbGx_8001E2F8 = 0x8001E2F8;
}  // namespace at

namespace callee {
constexpr u32 GXSetColorUpdate = 0x80340D40, GXSetAlphaUpdate = 0x80340D80, GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetAlphaCompare = 0x8034051C, GXSetZMode = 0x80340DC0, GXSetZCompLoc = 0x80340E38;
constexpr u32 GXSetNumTexGens = 0x8033CB78, GXSetTevClampMode = 0x80340518, GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetTevOrder = 0x803405F0, GXSetTevOp = 0x8033FDC4, GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8, GXSetCullMode = 0x8033D350, GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414, GXSetVtxDesc = 0x8033BF00, TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 GXLoadPosMtxImm = 0x80341494, GXSetCurrentMtx = 0x80341510, GXBegin = 0x8033D0DC;
constexpr u32 TUL_StateInitDirect = 0x803738D0, GXSetLineWidth = 0x8033D240;
}  // namespace callee

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The object box tests use these blocks differently: the box goes to kTarget, the origin to kPair
// and the colour to kCamera + 0x100, clear of the matrix at kCamera + 0x54.
constexpr u32 kPair = 0x80610000, kTarget = 0x80611000, kCamera = 0x80612000;

// A span is three singles, left end, right end and height. It takes 12 bytes, which is why the
// second span of a pair starts at +12.
void set_span(PortFixture& f, u32 at, f32 left, f32 right, f32 y) {
  f.set_f32(at, left);
  f.set_f32(at + 4, right);
  f.set_f32(at + 8, y);
}

// The first argument points to the two spans of the sweep. The second points to a shift in x and
// y, with the target span following at +8.
TEST(SpanTest, SweptSpanMeetsTheTargetWhenItCrossesItDownwardsOverlapping) {
  struct Case {
    const char* name;
    f32 first[3], second[3], shift[2], target[3];
    u32 expected;
  };
  // In the first case the height falls from 10 to 0 past a target at 5, so t = 0.5 and the swept
  // ends 0 to 2 overlap 1 to 3. With a second span of 8 to 10 the ends at t = 0.5 are 4 to 6,
  // beyond the target's 3. The shift of 2 lifts a first span at height 4 to 6, above the target.
  const Case cases[] = {
      {"crossing, overlapping", {0, 2, 10}, {0, 2, 0}, {0, 0}, {1, 3, 5}, 1},
      {"second above the target", {0, 2, 10}, {0, 2, 6}, {0, 0}, {1, 3, 5}, 0},
      {"first below the target", {0, 2, 4}, {0, 2, 0}, {0, 0}, {1, 3, 5}, 0},
      {"shift lifts the first span above", {0, 2, 4}, {0, 2, 0}, {0, 2}, {1, 3, 5}, 1},
      {"shift moves it past the right end", {0, 2, 10}, {0, 2, 0}, {8, 0}, {1, 3, 5}, 0},
      {"interpolated left beyond the target", {0, 2, 10}, {8, 10, 0}, {0, 0}, {1, 3, 5}, 0},
      {"interpolated right before the target", {-10, -8, 10}, {0, 2, 0}, {0, 0}, {1, 3, 5}, 0},
      // Under 0.01 apart: t = 1, where the true fraction would be one half.
      {"flat sweep uses the second span's ends", {0, 1, 5.008f}, {7, 8, 5}, {0, 0}, {3, 6, 5.004f}, 0},
      {"flat sweep, overlapping second span", {0, 1, 5.008f}, {3, 4, 5}, {0, 0}, {3, 6, 5.004f}, 1},
      {"reversed target never overlaps", {0, 2, 10}, {0, 2, 0}, {0, 0}, {3, 1, 5}, 0},
      {"NaN heights pass the height tests", {0, 2, kNaN}, {0, 2, 0}, {0, 0}, {-100, 100, 5}, 1},
  };
  // The two flat cases tell t = 1 from the true one half by opposite results. At one half the
  // first would give ends of 3.5 to 4.5, a hit, and the second 1.5 to 2.5, a miss; with t = 1 both
  // answers turn round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/lb/lb_0146");
    set_span(f, kPair, c.first[0], c.first[1], c.first[2]);
    set_span(f, kPair + 12, c.second[0], c.second[1], c.second[2]);
    f.set_f32(kTarget, c.shift[0]);
    f.set_f32(kTarget + 4, c.shift[1]);
    set_span(f, kTarget + 8, c.target[0], c.target[1], c.target[2]);
    f.cpu().regs.gpr[3] = kPair;
    f.cpu().regs.gpr[4] = kTarget;
    const auto log = f.call(at::lb_80014638);
    // In the NaN case each ordered comparison with the height is false, and the expected 1 shows
    // that a false result must not reject. Turning a test round, from "reject if below" to "accept
    // if above", would change this answer.
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected);
    EXPECT_TRUE(heap_stores(log).empty()) << "only the frame's copies are written";
  }
}

// The FIFO log shows values in hex without leading zeros, so 0.0f appears as 0 and the byte 0x02
// as 2. Floats are compared by their bits.
std::string fifo32(f32 v) { return fmt::format("write CC008000 4 {:X}", std::bit_cast<u32>(v)); }
std::string fifo8(u8 v) { return fmt::format("write CC008000 1 {:X}", v); }

// Appends the seven writes of one vertex: three floats, with z fixed at 0, then four colour bytes.
// The write sizes have to match the vertex formats set before the begin call.
void vertex(std::vector<std::string>& out, f32 x, f32 y, const u8 (&colour)[4]) {
  out.push_back(fifo32(x));
  out.push_back(fifo32(y));
  out.push_back(fifo32(0.0f));
  for (const u8 b : colour) out.push_back(fifo8(b));
}

// The GX set-up of the span pair drawing and of the object box, without the
// matrix and begin calls.
const std::vector<std::pair<u32, u32>> kBlendSetUpInts = {
    {callee::GXSetColorUpdate, 1},  {callee::GXSetAlphaUpdate, 1},  {callee::GXSetBlendMode, 4},
    {callee::GXSetAlphaCompare, 5}, {callee::GXSetZMode, 3},        {callee::GXSetZCompLoc, 1},
    {callee::GXSetNumTexGens, 1},   {callee::GXSetTevClampMode, 2}, {callee::GXSetNumTevStages, 1},
    {callee::GXSetTevOrder, 4},     {callee::GXSetTevOp, 2},        {callee::GXSetNumChans, 1},
    {callee::GXSetChanCtrl, 7},     {callee::GXSetCullMode, 1},     {callee::GXClearVtxDesc, 0},
    {callee::GXSetVtxAttrFmt, 5},   {callee::GXSetVtxDesc, 2},      {callee::TUL_CObjGetCurrent, 0},
    {callee::GXLoadPosMtxImm, 2},   {callee::GXSetCurrentMtx, 1},   {callee::GXBegin, 3}};

// The expected set-up calls in order. Only the vertex count of the final begin call varies, and
// the current camera supplies the matrix at +0x54.
std::vector<std::string> blend_set_up(u32 vertices) {
  return {call_text(callee::GXSetColorUpdate, {1}),
          call_text(callee::GXSetAlphaUpdate, {0}),
          call_text(callee::GXSetBlendMode, {1, 4, 5, 5}),
          call_text(callee::GXSetAlphaCompare, {4, 0, 0, 4, 0}),
          call_text(callee::GXSetZMode, {1, 3, 0}),
          call_text(callee::GXSetZCompLoc, {0}),
          call_text(callee::GXSetNumTexGens, {0}),
          call_text(callee::GXSetTevClampMode, {0, 0}),
          call_text(callee::GXSetNumTevStages, {1}),
          call_text(callee::GXSetTevOrder, {0, 0xFF, 0xFF, 4}),
          call_text(callee::GXSetTevOp, {0, 4}),
          call_text(callee::GXSetNumChans, {1}),
          call_text(callee::GXSetChanCtrl, {4, 0, 0, 1, 0, 0, 2}),
          call_text(callee::GXSetCullMode, {0}),
          call_text(callee::GXClearVtxDesc, {}),
          call_text(callee::GXSetVtxAttrFmt, {0, 9, 1, 4, 0}),
          call_text(callee::GXSetVtxAttrFmt, {0, 11, 1, 5, 0}),
          call_text(callee::GXSetVtxDesc, {9, 1}),
          call_text(callee::GXSetVtxDesc, {11, 1}),
          call_text(callee::TUL_CObjGetCurrent, {}),
          call_text(callee::GXLoadPosMtxImm, {kCamera + 0x54, 0}),
          call_text(callee::GXSetCurrentMtx, {0}),
          call_text(callee::GXBegin, {0x98, 0, vertices})};
}

// The set-up's calls at their guest sites in `function`, the two vertex
// formats and the two vertex descriptions each at sites of their own.
void plant_blend_set_up(PortFixture& f, u32 function) {
  // The table lists the callees in call order, so walking it gives the call sites in order. The
  // two vertex calls are pushed twice because each is made from two places.
  std::vector<u32> code;
  for (const auto& [addr, n] : kBlendSetUpInts) {
    code.push_back(addr);
    if (addr == callee::GXSetVtxAttrFmt || addr == callee::GXSetVtxDesc) code.push_back(addr);
  }
  sub8::plant_calls(f.cpu(), {function, code});
}

// Position before colour: the formats' sites, then the descriptions'.
void expect_vertex_sites(const PortFixture& f, u32 function) {
  // Sites are 4 bytes apart and a call returns to the next one. Fifteen calls come before the
  // first format call, so it returns to 15 * 4 + 4 = 64; the second format and the two
  // descriptions follow at 68, 72 and 76.
  EXPECT_EQ(testing::return_offsets(f, function, callee::GXSetVtxAttrFmt), (std::vector<u32>{64, 68}));
  EXPECT_EQ(testing::return_offsets(f, function, callee::GXSetVtxDesc), (std::vector<u32>{72, 76}));
}

void stub_gx(PortFixture& f) {
  // The camera getter is left out of the loop because its stub has to return an address; the
  // drawings add 0x54 to it for the matrix.
  for (const auto& [addr, n] : kBlendSetUpInts)
    if (addr != callee::TUL_CObjGetCurrent) f.stub(addr);
  f.stub(callee::TUL_CObjGetCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
  f.stub(callee::TUL_StateInitDirect);
  f.stub(callee::GXSetLineWidth);
}

TEST(SpanDisplay, SpanPairIsAFiveVertexStripFromTheHigherSpan) {
  const u8 red[4] = {0xF1, 0x02, 0x03, 0xFF}, translucent[4] = {0xF4, 0x05, 0x06, 0x80};
  // The second span lies above, below and level with the first. The level case fixes what happens
  // on a tie.
  for (const f32 second_y : {3.0f, 1.0f, 2.0f}) {
    SCOPED_TRACE(second_y);
    PortFixture f;
    f.register_unit("vantor/lb/lb_0146");
    stub_gx(f);
    f.set_bytes(0x804D3768, {red[0], red[1], red[2], red[3]});
    f.set_bytes(0x804D376C, {translucent[0], translucent[1], translucent[2], translucent[3]});
    set_span(f, kPair, -1.5f, 1.5f, 2.0f);
    set_span(f, kPair + 12, -4.0f, 4.0f, second_y);
    f.cpu().regs.gpr[3] = kPair;
    // This mode makes the pair drawing draw; OtherModesDrawNothing covers 0 and 1.
    f.cpu().regs.gpr[4] = 2;
    plant_blend_set_up(f, at::lb_80014770);
    f.call(at::lb_80014770);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(call_texts(f, kBlendSetUpInts), blend_set_up(5));
    expect_vertex_sites(f, at::lb_80014770);
    // The comparison is strict, so at equal heights the first span leads the strip.
    const bool higher = second_y > 2.0f;
    const f32 a[3] = {higher ? -4.0f : -1.5f, higher ? 4.0f : 1.5f, higher ? second_y : 2.0f};
    const f32 b[3] = {higher ? -1.5f : -4.0f, higher ? 1.5f : 4.0f, higher ? 2.0f : second_y};
    // The colour belongs to the span and not to its place in the strip: the second span is red and
    // the first translucent whichever of them is higher.
    const u8(&ac)[4] = higher ? red : translucent;
    const u8(&bc)[4] = higher ? translucent : red;
    std::vector<std::string> fifo;
    // The higher span's left end is sent twice. The five vertices make three triangles, of which
    // the middle one has no area, and the other two cover the shape between the spans.
    vertex(fifo, a[1], a[2], ac);
    vertex(fifo, a[0], a[2], ac);
    vertex(fifo, b[1], b[2], bc);
    vertex(fifo, a[0], a[2], ac);
    vertex(fifo, b[0], b[2], bc);
    EXPECT_EQ(f.mmio_log, fifo);
  }
}

TEST(SpanDisplay, ItemSpanIsAYellowLine) {
  PortFixture f;
  f.register_unit("vantor/lb/lb_0146");
  stub_gx(f);
  const u8 yellow[4] = {0xFE, 0xFD, 0x01, 0xC0};
  f.set_bytes(0x804D3770, {yellow[0], yellow[1], yellow[2], yellow[3]});
  // The span sits at +8, behind the shift, as in the target of the span test. The shift is not set
  // here and does not enter the expected vertices.
  set_span(f, kTarget + 8, -2.25f, 7.5f, 3.0f);
  f.cpu().regs.gpr[3] = kTarget;
  // The item span draws in mode 0, where the pair drawing needs 2.
  f.cpu().regs.gpr[4] = 0;
  f.call(at::lb_800149E0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // The table gives the number of integer arguments to print for each callee. The camera getter is
  // not in it and is expected with an empty list.
  EXPECT_EQ(call_texts(f, {{callee::TUL_StateInitDirect, 2},
                           {callee::GXLoadPosMtxImm, 2},
                           {callee::GXSetLineWidth, 2},
                           {callee::GXBegin, 3}}),
            (std::vector<std::string>{
                call_text(callee::TUL_StateInitDirect, {0, 2}), call_text(callee::TUL_CObjGetCurrent, {}),
                call_text(callee::GXLoadPosMtxImm, {kCamera + 0x54, 0}), call_text(callee::GXSetLineWidth, {12, 5}),
                call_text(callee::GXBegin, {0xB0, 0, 2})}));
  std::vector<std::string> fifo;
  vertex(fifo, -2.25f, 3.0f, yellow);
  vertex(fifo, 7.5f, 3.0f, yellow);
  EXPECT_EQ(f.mmio_log, fifo);
}

TEST(SpanDisplay, OtherModesDrawNothing) {
  struct Case {
    u32 fn, mode;
  };
  // The drawing modes of the two functions differ, so each is also tried with the other's: 0 for
  // the pair and 2 for the item span.
  for (const Case& c :
       {Case{at::lb_80014770, 0}, Case{at::lb_80014770, 1}, Case{at::lb_800149E0, 2}, Case{at::lb_800149E0, 1}}) {
    SCOPED_TRACE(fmt::format("{:08X} {}", c.fn, c.mode));
    PortFixture f;
    f.register_unit("vantor/lb/lb_0146");
    stub_gx(f);
    f.cpu().regs.gpr[3] = kPair;
    f.cpu().regs.gpr[4] = c.mode;
    f.call(c.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(f.mmio_log.empty());
  }
}

// ---- object box

TEST(ObjectBox, DrawsTheBoxAroundTheOriginMirroredByTheDirection) {
  // The box holds an offset in x and y, then a half width and a half height. The last four fields
  // are the expected right, left, top and bottom edges.
  struct Case {
    const char* name;
    f32 box[4];
    f64 dir;
    f32 r, l, t, b;
  };
  // With the origin at 100, 50 and facing right, the centre is 100 + 10 = 110 and 50 + 20 = 70, so
  // the edges are 115, 105, 78 and 62. Facing left only the x offset changes sign: the centre is
  // 90 and the edges 95 and 85, with the right edge still the larger.
  const Case cases[] = {{"facing right", {10, 20, 5, 8}, 1.0, 115, 105, 78, 62},
                        {"facing left", {10, 20, 5, 8}, -1.0, 95, 85, 78, 62},
                        {"zero half width", {10, 20, 0, 8}, 1.0, 110, 110, 78, 62}};
  const u8 colour[4] = {0x11, 0x22, 0x33, 0x44};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/lb/lbgx");
    stub_gx(f);
    for (u32 i = 0; i < 4; ++i) f.set_f32(kTarget + 4 * i, c.box[i]);
    f.set_f32(kPair, 100.0f);
    f.set_f32(kPair + 4, 50.0f);
    f.set_bytes(kCamera + 0x100, {colour[0], colour[1], colour[2], colour[3]});
    // The integer arguments are box, origin, colour and pass in r3 to r6; the direction comes in
    // f1.
    f.cpu().regs.gpr[3] = kTarget;
    f.cpu().regs.gpr[4] = kPair;
    f.cpu().regs.gpr[5] = kCamera + 0x100;
    f.cpu().regs.gpr[6] = 2;
    f.cpu().regs.fpr[1].ps0 = c.dir;
    plant_blend_set_up(f, at::lbGx_8001E2F8);
    f.call(at::lbGx_8001E2F8);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(call_texts(f, kBlendSetUpInts), blend_set_up(5));
    expect_vertex_sites(f, at::lbGx_8001E2F8);
    std::vector<std::string> fifo;
    // The same strip as for the span pair: the left top corner is repeated, so the middle triangle
    // has no area and the outer two fill the box.
    vertex(fifo, c.r, c.t, colour);
    vertex(fifo, c.l, c.t, colour);
    vertex(fifo, c.r, c.b, colour);
    vertex(fifo, c.l, c.t, colour);
    vertex(fifo, c.l, c.b, colour);
    EXPECT_EQ(f.mmio_log, fifo);
  }
}

TEST(ObjectBox, TheOffsetIsFusedWithTheDirection) {
  // box.x * dir + origin.x with one rounding: 3 * (1/3 as a single) + (-1).
  PortFixture f;
  f.register_unit("vantor/lb/lbgx");
  stub_gx(f);
  // The single nearest 1/3 is slightly too large, and three times it is exactly 1 + 2^-25. Rounded
  // to a single on its own that product becomes 1, and adding -1 would give 0; the fused form
  // keeps 2^-25.
  const f32 third = 1.0f / 3.0f;
  f.set_f32(kTarget, 3.0f);
  f.set_f32(kTarget + 4, 0.0f);
  // With a half width of 0 the right edge equals the offset itself, so the first value sent shows
  // the fused result without a further addition.
  f.set_f32(kTarget + 8, 0.0f);
  f.set_f32(kTarget + 12, 0.0f);
  f.set_f32(kPair, -1.0f);
  f.set_f32(kPair + 4, 0.0f);
  f.cpu().regs.gpr[3] = kTarget;
  f.cpu().regs.gpr[4] = kPair;
  f.cpu().regs.gpr[5] = kCamera + 0x100;
  f.cpu().regs.gpr[6] = 2;
  f.cpu().regs.fpr[1].ps0 = f64(third);
  f.call(at::lbGx_8001E2F8);
  ASSERT_FALSE(f.mmio_log.empty());
  const f32 fused = f32(3.0 * f64(third) - 1.0);  // exact product, one rounding
  // Checks the test's own numbers: if the expected value were 0, fused and separate rounding could
  // not be told apart.
  EXPECT_NE(fused, 0.0f);
  // The first FIFO write is the x of the right edge, the first coordinate of the strip.
  EXPECT_EQ(f.mmio_log[0], fifo32(fused));
}

TEST(ObjectBox, OtherPassesDrawNothing) {
  // The values on both sides of 2, the pass that draws, and 0. The box, origin and colour
  // registers are not set, so the pass has to be tested before they are used.
  for (const u32 pass : {0u, 1u, 3u}) {
    PortFixture f;
    f.register_unit("vantor/lb/lbgx");
    stub_gx(f);
    f.cpu().regs.gpr[6] = pass;
    f.call(at::lbGx_8001E2F8);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(f.mmio_log.empty());
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
