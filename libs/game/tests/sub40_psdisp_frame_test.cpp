// The particle drawing's frame: the frame-number pass, the list and
// particle loop heads, the one-time graphics set-up before the first
// particle drawn in a call, and the point path.
#include "sub40_psdisp_scene.h"

namespace korv::game::sub40_tests {
namespace {

using Sub40Frame = Sub40DrawScene;

TEST_F(Sub40Frame, PassZeroOnlyAdvancesTheFrameNumber) {
  struct Case {
    u8 before, after;
  };
  // The number is a byte that skips 0 when it wraps: 255 goes to 1, not 0. A starting value of 0
  // is simply raised to 1.
  for (const Case c : {Case{255, 1}, Case{254, 255}, Case{0, 1}, Case{7, 8}}) {
    SCOPED_TRACE(int(c.before));
    f.set_u8(at::psFrameNum, c.before);
    // A drawable particle and a full mask make sure that it is the pass number 0, and not an empty
    // scene, that keeps everything else from happening.
    one_particle(0, 0x40000000, 1.0f);
    draw(0xFFFF, 0);
    EXPECT_EQ(rt::read8(f.cpu(), at::psFrameNum), c.after);
    EXPECT_EQ(stores_outside_stack(log), std::vector<std::string>{fmt::format("804D6380: {:02X}", c.after)});
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(Sub40Frame, NothingDrawnSetsNoGraphicsState) {
  struct Case {
    const char* name;
    u32 mask, pass, flags;
    f32 size;
  };
  // Bit n of the mask selects list n, and the particle sits in list 4. The first two cases never
  // select that list, while the last two visit it but find nothing to draw in it.
  for (const Case c : {Case{"mask 0", 0, 2, 0x40000000, 1.0f}, Case{"lists above 15", 0xFFFF0000, 2, 0x40000000, 1.0f},
                       Case{"pass 1 without depth writers", 1u << 4, 1, 0x40000000, 1.0f},
                       Case{"below the size threshold", 1u << 4, 2, 0x40000000, 0.25f}}) {
    SCOPED_TRACE(c.name);
    one_particle(4, c.flags, c.size);
    // The number stays 9 in every case on purpose. A list is stamped when it is sorted, so the
    // second visit to list 4 finds the current number and does not sort again.
    f.set_u8(at::psFrameNum, 9);
    draw(c.mask, c.pass);
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(named_calls().empty()) << ::testing::PrintToString(named_calls());
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // The lists that were visited were sorted with the frame number.
  const auto sorts = f.calls_to(guest::memset);
  EXPECT_EQ(sorts.size(), 1u);  // list 4 once: the stamp holds for the later calls
}

TEST_F(Sub40Frame, OneTimeSetUpSendsTheDefaultStateInOrder) {
  f.set_u8(at::psFrameNum, 9);
  one_particle(6, 0x40000000, std::numeric_limits<f32>::quiet_NaN());  // NaN size is not skipped
  // A value left over from the caller shows what the set-up does to the register: the bit
  // 0x01000000 must be gone afterwards and 0xF00F kept.
  f.cpu().regs.gpr[19] = 0x0100F00F;
  draw(1u << 6, 2);
  ASSERT_TRUE(stopped);
  // Each entry gives the call, its arguments and the address it returns to. Pointers into the
  // stack frame are written relative to sp, so the list fixes the order, the call sites and the
  // frame layout together.
  const std::vector<std::string> expected{
      "TevInvalid() -> 0x803a02f4",
      "FogSet(0x0) -> 0x803a0310",
      "ChanMat(0x4, sp+1760) -> 0x803a0350",
      "ChanAmb(0x4, sp+1756) -> 0x803a0364",
      "TevInvalid() -> 0x803a0368",
      "TevCommon() -> 0x803a036c",
      "TevColor(0x1, sp+1752) -> 0x803a03c0",
      "TevColor(0x2, sp+1748) -> 0x803a03d4",
      "TevColor(0x3, sp+1744) -> 0x803a03e8",
      "ZCompLoc(0x0) -> 0x803a03f4",
      "CObjGetCurrent() -> 0x803a03f8",
      "ViewingMtx(0x80790000, 0x804d0fc0) -> 0x803a0400",
      "Inverse(0x804d0fc0, 0x804d0ff0) -> 0x803a040c",
      "GetProjection(0x804d1020) -> 0x803a0414",
      "LoadPosMtx(0x804d0fc0, 0x0) -> 0x803a058c",
      "LoadPosMtx(sp+1836, 0x3) -> 0x803a05f8",
      "CurrentMtx(0x0) -> 0x803a061c",
      "TexOffsets(0x0, 0x1, 0x1) -> 0x803a062c",
      "CullMode(0x2) -> 0x803a0634",
      "Array(0xd, 0x8040c340, 0x2) -> 0x803a0644",
      "VtxAttrFmt(0x0, 0x9, 0x1, 0x4, 0x0) -> 0x803a065c",
      "VtxAttrFmt(0x0, 0xd, 0x1, 0x0, 0x0) -> 0x803a0674",
      "VtxAttrFmt(0x1, 0x9, 0x1, 0x4, 0x0) -> 0x803a068c",
      "VtxAttrFmt(0x2, 0x9, 0x1, 0x4, 0x0) -> 0x803a06a4",
      "VtxAttrFmt(0x2, 0xb, 0x1, 0x5, 0x0) -> 0x803a06bc",
      "VtxAttrFmt(0x2, 0xd, 0x1, 0x0, 0x0) -> 0x803a06d4",
      "VtxAttrFmt(0x3, 0x9, 0x1, 0x4, 0x0) -> 0x803a06ec",
      "VtxAttrFmt(0x3, 0xb, 0x1, 0x5, 0x0) -> 0x803a0704",
      "VtxAttrFmt(0x4, 0x9, 0x1, 0x4, 0x0) -> 0x803a071c",
      "VtxAttrFmt(0x4, 0xd, 0x1, 0x4, 0x0) -> 0x803a0734",
      "VtxAttrFmt(0x5, 0x9, 0x1, 0x4, 0x0) -> 0x803a074c",
      "VtxAttrFmt(0x5, 0xb, 0x1, 0x5, 0x0) -> 0x803a0764",
      "VtxAttrFmt(0x5, 0xd, 0x1, 0x4, 0x0) -> 0x803a077c",
  };
  EXPECT_EQ(named_calls(true), expected);
  // Colours are passed by address, so the call texts above show only where they lie; their values
  // are checked here, in the order of the calls.
  EXPECT_EQ(colours, (std::vector<u32>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x00000000, 0xFFFFFFFF}));
  EXPECT_EQ(loaded3, bits(11.5f));
  EXPECT_EQ(f.cpu().regs.gpr[19], 0x0000F00Fu);
  // Caches reset for the first particle.
  EXPECT_EQ(u32_at(0x804D790C), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(0x804D7910), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(0x804D792C), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(0x804D7930), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(0x804D7934), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(0x804D7938), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(0x804D793C), 0xFFFFFFFFu);
  // This word and the one at 0x804D7948 start from 0, while the other caches checked here start
  // from all ones.
  EXPECT_EQ(u32_at(0x804D7940), 0u);
  EXPECT_EQ(u32_at(0x804D7944), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(0x804D7948), 0u);
  // The frame keeps both arguments, the mask 1 << 6 and pass 2, followed by 6, the number of the
  // list being walked.
  EXPECT_EQ(u32_at(kSp + 1940), 1u << 6);
  EXPECT_EQ(u32_at(kSp + 1944), 2u);
  EXPECT_EQ(u32_at(kSp + 1972), 6u);
  EXPECT_EQ(u32_at(kSp + 1960), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(kSp + 1964), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(kSp + 1888), P);
  EXPECT_EQ(u32_at(kSp + 1884), P);
}

TEST_F(Sub40Frame, ProjectionProductAndBillboardAxes) {
  for (const bool perspective : {true, false}) {
    SCOPED_TRACE(perspective);
    // The first projection word selects the kind: the test uses 3.0 for perspective and 1.0 for
    // the other, and the set-up combines the remaining words differently for each.
    projection[0] = perspective ? 3.0f : 1.0f;
    formats = 0;
    stopped = false;
    // Each round needs a frame number of its own, because a list stamped with the current number
    // is not sorted again.
    f.set_u8(at::psFrameNum, perspective ? 9 : 10);
    one_particle(0, 0x40000000, 1.0f);
    draw(1, 2);
    ASSERT_TRUE(stopped);
    const f32 p1 = projection[1], p2 = projection[2], p3 = projection[3], p4 = projection[4];
    for (u32 c = 0; c < 4; ++c) {
      SCOPED_TRACE(c);
      const f32 m0 = view[c], m1 = view[4 + c], m2 = view[8 + c];
      // With perspective the second factor scales the view's third row; otherwise p2 and p4 are
      // added as they are in every column. The inner product is rounded to single before the fused
      // multiply-add, so regrouping the terms could change the last bit.
      const f64 a = perspective ? ppc::fmadds(p1, m0, ppc::fmuls(p2, m2)) : ppc::fmadds(p1, m0, p2);
      const f64 b = perspective ? ppc::fmadds(p3, m1, ppc::fmuls(p4, m2)) : ppc::fmadds(p3, m1, p4);
      EXPECT_EQ(u32_at(at::pvmtx + 4 * c), ppc::stfs_bits(a));
      EXPECT_EQ(u32_at(at::pvmtx + 16 + 4 * c), ppc::stfs_bits(b));
    }
    // The two billboard axes are the sum and the difference of the first two columns of the
    // inverse view matrix. They are stored in pairs, one pair of floats for each of the three
    // rows.
    for (u32 r = 0; r < 3; ++r) {
      EXPECT_EQ(u32_at(at::billboard + 8 * r), ppc::stfs_bits(ppc::fadds(inverse[4 * r], inverse[4 * r + 1])));
      EXPECT_EQ(u32_at(at::billboard + 4 + 8 * r), ppc::stfs_bits(ppc::fsubs(inverse[4 * r], inverse[4 * r + 1])));
    }
  }
}

TEST_F(Sub40Frame, PointParticlesSendTheirStateOnceAndOnePointEach) {
  // Lets the drawing continue past the one-time set-up, where the tests above end it.
  stop_after_setup = false;
  f.set_f64(0x804DEA30, 10.0);    // size limit
  f.set_f32(0x804DEA38, 99.75f);  // size above the limit
  f.set_f32(0x804DEA3C, 6.0f);    // size scale
  f.set_u8(at::psFrameNum, 9);
  const u32 Q[3] = {P, P + 0x100, P + 0x200};
  // 1.5 * 6 gives point size 9. 12 lies above the limit and takes the fixed 99.75, cut to 99
  // (0x63). The third particle repeats the second, so no further size call is expected for it.
  const f32 sizes[3] = {1.5f, 12.0f, 12.0f};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 b = 0; b < 0x98; ++b) f.set_u8(Q[i] + b, 0);
    f.set_u32(Q[i], i < 2 ? Q[i + 1] : 0);
    f.set_u32(Q[i] + 4, 0x40000000);
    // The primary colour starts at offset 18. The interpolation length at offset 14 is still 0
    // from the clearing above, so this colour is used unchanged.
    f.set_u32(Q[i] + 18, 0x11223344);
    f.set_f32(Q[i] + 64, 1.0f + f32(i));
    f.set_f32(Q[i] + 68, -2.5f);
    f.set_f32(Q[i] + 72, 0.125f * f32(i));
    f.set_f32(Q[i] + 76, sizes[i]);
  }
  f.set_u32(at::list_heads + 4 * 2, P);
  draw(1u << 2, 2);
  ASSERT_FALSE(stopped);
  auto calls = named_calls(true);
  // The last call of the one-time set-up; what comes after it belongs to the particles, and only
  // that is compared below.
  const auto first = std::find(calls.begin(), calls.end(), "VtxAttrFmt(0x5, 0xd, 0x1, 0x4, 0x0) -> 0x803a077c");
  ASSERT_NE(first, calls.end());
  // The descriptor helper's own calls are told without their return addresses
  // (its planted call sites name them ambiguously).
  std::vector<std::string> drawn(first + 1, calls.end());
  for (std::string& c : drawn)
    if (c.find("VtxDesc(") != std::string::npos) c = c.substr(0, c.find(" -> "));
  // Blend, alpha, channel, colour and depth state appear once, ahead of the first point. Tev, the
  // vertex descriptor and Begin are repeated for every particle, and the point size comes again
  // only for the second.
  EXPECT_EQ(drawn, (std::vector<std::string>{
                       "BlendMode(0x1, 0x4, 0x5, 0x0) -> 0x803a07c8",
                       "AlphaCompare(0x0, 0x0, 0x0, 0x0, 0x0) -> 0x803a08a4",
                       "Tev(0x80780000) -> 0x803a08ac",
                       "NumChans(0x1) -> 0x803a08cc",
                       "ChanCtrl(0x4, 0x0, 0x0, 0x0, 0x0, 0x0, 0x2) -> 0x803a0a00",
                       "TevColor(0x1, sp+1704) -> 0x803a0bf4",
                       "ZMode(0x1, 0x3, 0x0) -> 0x803a0e14",
                       "PointSize(0x9, 0x5) -> 0x803a1d18",
                       "ClearVtxDesc()",
                       "VtxDesc(0x9, 0x1)",
                       "Begin(0xb8, 0x1, 0x1) -> 0x803a1f3c",
                       "Tev(0x80780100) -> 0x803a08ac",
                       "PointSize(0x63, 0x5) -> 0x803a1d18",
                       "ClearVtxDesc()",
                       "VtxDesc(0x9, 0x1)",
                       "Begin(0xb8, 0x1, 0x1) -> 0x803a1f3c",
                       "Tev(0x80780200) -> 0x803a08ac",
                       "ClearVtxDesc()",
                       "VtxDesc(0x9, 0x1)",
                       "Begin(0xb8, 0x1, 0x1) -> 0x803a1f3c",
                       "StateInvalidate(0xffffffff) -> 0x803a38c4",
                   }));
  std::vector<std::string> fifo;
  // Vertex data leaves through writes to this one address, so filtering on it gives what was sent
  // for the points. Each takes three 4-byte floats: 3F800000, C0200000 and 0 are 1.0, -2.5 and
  // 0.0, the first position.
  for (const std::string& w : f.mmio_log)
    if (w.starts_with("write CC008000")) fifo.push_back(w);
  EXPECT_EQ(fifo, (std::vector<std::string>{
                      "write CC008000 4 3F800000", "write CC008000 4 C0200000", "write CC008000 4 0",
                      "write CC008000 4 40000000", "write CC008000 4 C0200000", "write CC008000 4 3E000000",
                      "write CC008000 4 40400000", "write CC008000 4 C0200000", "write CC008000 4 3E800000"}));
  // Both caches held all ones after the set-up and now hold what was sent last: point size 99 and
  // the colour word. A later particle with equal values is thereby recognised.
  EXPECT_EQ(u32_at(0x804D790C), 99u);
  EXPECT_EQ(u32_at(0x804D793C), 0x11223344u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(Sub40Frame, RenderStateIsSentOnlyWhereItChanges) {
  stop_after_setup = false;
  f.set_f64(0x804DEA30, 10.0);
  f.set_f32(0x804DEA3C, 6.0f);
  f.set_u32(0x804D7908, 0x807D0000);  // the fog object
  f.set_u8(at::psFrameNum, 9);
  // The values for the alpha test. With length 0 the end references are used directly; otherwise
  // they are interpolated from start to end by position, the frames left, over length.
  struct Shape {
    u32 flags;
    u8 control, end0, end1;
    u16 length, position;
    u8 start0, start1;
  };
  // The control byte splits into two bits for the operation and three for each comparison: 0x5A is
  // 1, 3, 2 and 0x1F is 0, 3, 7. In the second shape 2 of 4 frames are left, so 0x20 and 0x60 meet
  // at 0x40, and no new alpha call is due.
  const Shape list[4] = {
      {0x40800000, 0x5A, 0x40, 0x80, 0, 0, 0, 0},        // unsupported blend selector
      {0x40000000, 0x5A, 0x60, 0x80, 4, 2, 0x20, 0x80},  // references halfway: the same as before
      {0xC0400000, 0x1F, 1, 2, 0, 0, 0, 0},              // additive and lit
      {0x41000000, 0, 0, 0, 0, 0, 0, 0},                 // fogged
  };
  for (u32 i = 0; i < 4; ++i) {
    const u32 q = P + 0x100 * i;
    for (u32 b = 0; b < 0x98; ++b) f.set_u8(q + b, 0);
    f.set_u32(q, i < 3 ? q + 0x100 : 0);
    f.set_u32(q + 4, list[i].flags);
    f.set_f32(q + 76, 1.5f);
    f.set_u16(q + 84, list[i].length);
    f.set_u8(q + 86, list[i].control);
    f.set_u8(q + 87, list[i].end0);
    f.set_u8(q + 88, list[i].end1);
    f.set_u16(q + 120, list[i].position);
    f.set_u8(q + 122, list[i].start0);
    f.set_u8(q + 123, list[i].start1);
  }
  f.set_u32(at::list_heads + 4 * 5, P);
  draw(1u << 5, 2);
  ASSERT_FALSE(stopped);
  std::vector<std::string> state;
  // The first particle's unsupported selector only produces a report, so the second still has to
  // send its blend mode, and nothing else. The third changes blending, alpha test and lighting;
  // the fourth changes them back and adds fog. Depth state is the same for all four and is sent
  // once.
  for (const std::string& c : named_calls(true))
    for (const char* name : {"BlendMode", "AlphaCompare", "OSReport", "FogSet", "ChanCtrl", "NumChans", "AttnMask",
                             "DiffuseMask", "ZMode"})
      if (c.starts_with(std::string(name) + "(")) state.push_back(c);
  // The set-up's fog-off call comes first.
  EXPECT_EQ(state, (std::vector<std::string>{
                       "FogSet(0x0) -> 0x803a0310",
                       "OSReport(0x8040c370) -> 0x803a07f0",
                       "AlphaCompare(0x3, 0x40, 0x1, 0x2, 0x80) -> 0x803a08a4",
                       "NumChans(0x1) -> 0x803a08cc",
                       "ChanCtrl(0x4, 0x0, 0x0, 0x0, 0x0, 0x0, 0x2) -> 0x803a0a00",
                       "ZMode(0x1, 0x3, 0x0) -> 0x803a0e14",
                       "BlendMode(0x1, 0x4, 0x5, 0x0) -> 0x803a07c8",
                       "BlendMode(0x1, 0x4, 0x1, 0x0) -> 0x803a07e0",
                       "AlphaCompare(0x3, 0x1, 0x0, 0x7, 0x2) -> 0x803a08a4",
                       "NumChans(0x1) -> 0x803a08cc",
                       "AttnMask() -> 0x803a0924",
                       "DiffuseMask() -> 0x803a093c",
                       "ChanCtrl(0x0, 0x1, 0x0, 0x0, 0xf, 0x0, 0x2) -> 0x803a095c",
                       "ChanCtrl(0x2, 0x0, 0x0, 0x0, 0x0, 0x0, 0x2) -> 0x803a097c",
                       "BlendMode(0x1, 0x4, 0x5, 0x0) -> 0x803a07c8",
                       "AlphaCompare(0x0, 0x0, 0x0, 0x0, 0x0) -> 0x803a08a4",
                       "NumChans(0x1) -> 0x803a08cc",
                       "ChanCtrl(0x4, 0x0, 0x0, 0x0, 0x0, 0x0, 0x2) -> 0x803a0a00",
                       "FogSet(0x807d0000) -> 0x803a0e34",
                   }));
}

// A textured point: texture matrix, texture object and filter, each sent
// when it changes.
class Sub40Texture : public Sub40DrawScene {
 protected:
  Sub40Texture() {
    stop_after_setup = false;
    f.set_f64(0x804DEA30, 10.0);
    f.set_f32(0x804DEA3C, 6.0f);
    f.set_f32(0x804DEA18, -1.0f);  // mirrored scale
    f.set_f32(0x804DEA1C, 1.0f);   // plain scale
    f.set_u32(0x804D0B50, kGroups);
    // The group record as the calls below read it: the image count at 0, the texture format at 4,
    // the palette format at 8, width 64 and height 32 at 12 and 16, and the image pointers from 24
    // on.
    f.set_u32(kGroups, kGroup);
    f.set_u32(kGroup + 0, 1);  // one image
    f.set_u32(kGroup + 12, 64);
    f.set_u32(kGroup + 16, 32);
    f.set_u32(kGroup + 24, 0x80500000);
    f.set_u8(at::psFrameNum, 9);
  }
  // Builds list 0 with one particle for each entry, cleared except for link, flags and size, so
  // particles in a test differ by their flags alone.
  void particles(const std::vector<u32>& flags) {
    for (u32 i = 0; i < flags.size(); ++i) {
      const u32 q = P + 0x100 * i;
      for (u32 b = 0; b < 0x98; ++b) f.set_u8(q + b, 0);
      // The last particle gets a null link, which ends the walk over the list.
      f.set_u32(q, i + 1 < flags.size() ? q + 0x100 : 0);
      f.set_u32(q + 4, flags[i]);
      f.set_f32(q + 76, 1.5f);
    }
    f.set_u32(at::list_heads, P);
  }
  // Keeps the calls that concern textures, in order. The names are prefixes, so InitTex also
  // covers the colour-indexed and the LOD variants; none is a prefix of another, so no call is
  // listed twice.
  std::vector<std::string> texture_calls() {
    std::vector<std::string> out;
    for (const std::string& c : named_calls())
      for (const char* name : {"Scale", "LoadTexMtx", "TexCoordGen2", "InitTex", "LoadTexObj", "InitTlut", "LoadTlut",
                               "assert"})
        if (c.starts_with(name)) out.push_back(c);
    return out;
  }
  static constexpr u32 kGroups = 0x807E0000, kGroup = 0x807E0100;
};

TEST_F(Sub40Texture, TextureStateFollowsTheParticles) {
  f.set_u32(kGroup + 4, 4);  // a direct-colour format
  // The second particle repeats the first and must cause no texture call. The third differs by
  // flag 0x200, which turns the filter arguments from 1 to 0: only the LOD set-up and the load are
  // repeated, not the matrix or the image set-up.
  particles({0x40000420, 0x40000420, 0x40000620});
  draw(1, 2);
  ASSERT_FALSE(stopped);
  EXPECT_EQ(texture_calls(), (std::vector<std::string>{
                                 "Scale(sp+1764)",
                                 "LoadTexMtx(sp+1764, 0x1e, 0x1)",
                                 "TexCoordGen2(0x0, 0x1, 0x4, 0x1e, 0x0, 0x7d)",
                                 "InitTexObj(sp+1892, 0x80500000, 0x40, 0x20, 0x4, 0x2, 0x0, 0x0)",
                                 "InitTexObjLOD(sp+1892, 0x1, 0x1, 0x0, 0x0, 0x0)",
                                 "LoadTexObj(sp+1892, 0x0)",
                                 "InitTexObjLOD(sp+1892, 0x0, 0x0, 0x0, 0x0, 0x0)",
                                 "LoadTexObj(sp+1892, 0x0)",
                             }) ) << ::testing::PrintToString(named_calls(true));
  // The bias is a floating-point argument and does not show in the call texts; there is one entry
  // for each of the two LOD calls.
  EXPECT_EQ(lod_bias, (std::vector<f64>{3.0, 3.0}));
  // Each textured point carries the index of the table's second pair.
  std::vector<std::string> fifo;
  for (const std::string& w : f.mmio_log)
    if (w.starts_with("write CC008000 1")) fifo.push_back(w);
  EXPECT_EQ(fifo, std::vector<std::string>(3, "write CC008000 1 1"));
}

TEST_F(Sub40Texture, ColourIndexedFormatsLoadTheirPaletteEveryTime) {
  f.set_u32(kGroup + 4, 9);
  // The upper bytes are filled so that a read of the whole word would show: the palette call must
  // receive 0xa5.
  f.set_u32(kGroup + 8, 0x1234A5);  // palette format: its low byte
  // Palette pointers follow the image pointers, so with one image the first palette is at 24 + 4 *
  // 1 = 28.
  f.set_u32(kGroup + 28, 0x80510000);  // the palette after the one image
  particles({0x40000400, 0x40000400});
  draw(1, 2);
  ASSERT_FALSE(stopped);
  const auto calls = texture_calls();
  const std::vector<std::string> once{
      "InitTlutObj(sp+1820, 0x80510000, 0xa5, 0x100)",
      "LoadTlut(sp+1820, 0x0)",
      "InitTexObjCI(sp+1892, 0x80500000, 0x40, 0x20, 0x9, 0x0, 0x0, 0x0)",
      "InitTexObjLOD(sp+1892, 0x1, 0x1, 0x0, 0x0, 0x0)",
      "LoadTexObj(sp+1892, 0x0)",
  };
  std::vector<std::string> expected{"Scale(sp+1764)", "LoadTexMtx(sp+1764, 0x1e, 0x1)",
                                    "TexCoordGen2(0x0, 0x1, 0x4, 0x1e, 0x0, 0x7d)"};
  // The texture sequence is expected twice although both particles are identical, unlike with a
  // direct-colour format. The matrix calls before it still come once.
  expected.insert(expected.end(), once.begin(), once.end());
  expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_EQ(calls, expected);
}

TEST_F(Sub40Texture, UnknownTextureFormatIsAnAssertion) {
  for (const u32 format : {7u, 10u, 15u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(format);
    f.set_u32(kGroup + 4, format);
    // 7, 10, 15 and 255 differ from one another, so the list counts as unsorted in each round and
    // the particle is reached again.
    f.set_u8(at::psFrameNum, u8(format));
    particles({0x40000400});
    bool asserted = false;
    // The drawing is called directly here with mask 1 for list 0 and pass 2, since the assertion
    // leaves it by a C++ exception that this test has to catch itself.
    f.cpu().regs.gpr[3] = 1;
    f.cpu().regs.gpr[4] = 2;
    try {
      f.call(at::psDispParticles);
    } catch (const Asserted&) {
      asserted = true;
    }
    ASSERT_TRUE(asserted);
    // The assertion ended the run, so it is the last call in the log, and its three arguments are
    // compared as plain values.
    const auto a = f.calls().back();
    EXPECT_EQ(a.arg(3), 0x8040C394u);
    EXPECT_EQ(a.arg(4), 2218u);
    EXPECT_EQ(a.arg(5), 0x804D6384u);
  }
}

}  // namespace
}  // namespace korv::game::sub40_tests
