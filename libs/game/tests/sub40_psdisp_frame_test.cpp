// The particle drawing's frame: the frame-number pass, the list and
// particle loop heads, and the one-time graphics set-up before the first
// particle drawn in a call.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ppc/fp.h"
#include "sub40_fixture.h"

namespace korv::game::sub40_tests {
namespace {

namespace at {
constexpr u32 psDispParticles = 0x803A0088, psSetupTevCommon = 0x803A3920, psSetupTevInvalidState = 0x803A3A50;
constexpr u32 psSetupTev = 0x803A3A5C, TUL_FogSet = 0x8037D970, GXSetChanMatColor = 0x8033E3F4;
constexpr u32 GXSetChanAmbColor = 0x8033E28C, GXSetTevColor = 0x803401EC, GXSetZCompLoc = 0x80340E38;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288, TUL_CObjGetViewingMtx = 0x803695F0, PSMTXInverse = 0x80342320;
constexpr u32 GXGetProjectionv = 0x80341390, GXLoadPosMtxImm = 0x80341494, GXSetCurrentMtx = 0x80341510;
constexpr u32 GXEnableTexOffsets = 0x8033D2EC, GXSetCullMode = 0x8033D350, GXSetArray = 0x8033C80C;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414, TUL_StateInvalidate = 0x80361FC4, particleSort = 0x8039FC70;
constexpr u32 psFrameNum = 0x804D6380, list_heads = 0x804D0908, threshold = 0x804DEA14, perspective = 0x804DEA10;
constexpr u32 vmtx = 0x804D0FC0, rvmtx = 0x804D0FF0, prj = 0x804D1020, pvmtx = 0x804D103C;
constexpr u32 billboard = 0x804D7914, position3 = 0x803B9628;
}  // namespace at

constexpr u32 P = 0x80780000;
constexpr u32 kCamera = 0x80790000;
constexpr u32 kSp = testing::kStackTop - 2464;

// Thrown by the last set-up call, so that a test sees the set-up alone.
struct SetUpDone {};

struct Named {
  u32 addr;
  const char* name;
  u32 args;
};
constexpr Named kCallees[] = {
    {at::psSetupTevInvalidState, "TevInvalid", 0}, {at::psSetupTevCommon, "TevCommon", 0},
    {at::TUL_FogSet, "FogSet", 1},                 {at::GXSetChanMatColor, "ChanMat", 2},
    {at::GXSetChanAmbColor, "ChanAmb", 2},         {at::GXSetTevColor, "TevColor", 2},
    {at::GXSetZCompLoc, "ZCompLoc", 1},            {at::TUL_CObjGetCurrent, "CObjGetCurrent", 0},
    {at::TUL_CObjGetViewingMtx, "ViewingMtx", 2},  {at::PSMTXInverse, "Inverse", 2},
    {at::GXGetProjectionv, "GetProjection", 1},    {at::GXLoadPosMtxImm, "LoadPosMtx", 2},
    {at::GXSetCurrentMtx, "CurrentMtx", 1},        {at::GXEnableTexOffsets, "TexOffsets", 3},
    {at::GXSetCullMode, "CullMode", 1},            {at::GXSetArray, "Array", 3},
    {at::GXSetVtxAttrFmt, "VtxAttrFmt", 5},        {at::TUL_StateInvalidate, "StateInvalidate", 1},
    {at::psSetupTev, "Tev", 1},                    {0x80340C3C, "BlendMode", 4},
    {0x8034051C, "AlphaCompare", 5},               {0x8033E55C, "NumChans", 1},
    {0x8033E5A8, "ChanCtrl", 7},                   {0x80340DC0, "ZMode", 3},
    {0x8033D298, "PointSize", 2},                  {0x8033C3C8, "ClearVtxDesc", 0},
    {0x8033BF00, "VtxDesc", 2},                    {0x8033D0DC, "Begin", 3},
    {0x80342530, "RotAxisRad", 2},                 {guest::atan2f, "atan2f", 0},
    {0x8033D240, "LineWidth", 2},                  {0x8037A250, "MtxSRT", 5},
    {0x80342204, "Concat", 3},                     {0x803421D0, "Copy", 2},
    {0x803421A4, "Identity", 1},                   {0x80379F88, "GetScale", 2},
    {0x80342668, "Scale", 1},                      {guest::sinf, "sinf", 0},
    {guest::cosf, "cosf", 0},
};

class Sub40Frame : public ::testing::Test {
 protected:
  Sub40Frame() {
    f.register_unit("tulcore/baselib/psdisp");
    plant_sites(f, {{at::particleSort, 1048, {guest::memset}},
                    {0x8039F78C, 272, {0x8033C3C8, 0x8033BF00, 0x8033BF00, 0x8033BF00}}});
    f.stub(guest::memset, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
    });
    for (const Named& n : kCallees) f.stub(n.addr, [this, n](rt::Cpu& c) { effect(n.addr, c); });
    f.set_f32(at::threshold, 0.5f);
    f.set_f32(at::perspective, 3.0f);
    for (u32 i = 0; i < 12; ++i) f.set_f32(at::position3 + 4 * i, 0.5f + f32(i));
    for (u32 i = 0; i < 0x100; ++i) f.set_u8(P + i, 0);
  }
  void effect(u32 addr, rt::Cpu& c) {
    const u32 r3 = c.regs.gpr[3], r4 = c.regs.gpr[4];
    if (addr == at::TUL_CObjGetCurrent) c.regs.gpr[3] = kCamera;
    if (addr == at::TUL_CObjGetViewingMtx)
      for (u32 i = 0; i < 12; ++i) rt::write32(c, r4 + 4 * i, bits(view[i]));
    if (addr == at::PSMTXInverse)
      for (u32 i = 0; i < 12; ++i) rt::write32(c, r4 + 4 * i, bits(inverse[i]));
    if (addr == at::GXGetProjectionv)
      for (u32 i = 0; i < 7; ++i) rt::write32(c, r3 + 4 * i, bits(projection[i]));
    if (addr == at::GXSetChanMatColor || addr == at::GXSetChanAmbColor || addr == at::GXSetTevColor)
      colours.push_back(rt::read32(c, r4));
    if (addr == at::GXLoadPosMtxImm && c.regs.gpr[4] == 3) loaded3 = rt::read32(c, r3 + 44);
    if (addr == 0x80342530) {
      angles.push_back(c.regs.fpr[1].ps0);
      for (u32 i = 0; i < 3; ++i) axes.push_back(rt::read32(c, r4 + 4 * i));
      for (u32 i = 0; i < 12; ++i) rt::write32(c, r3 + 4 * i, bits(rotation[i]));
    }
    if (addr == 0x80342204) {  // a real product: the path reads the view matrix back
      f32 m[2][12], out[12];
      for (u32 k = 0; k < 2; ++k)
        for (u32 i = 0; i < 12; ++i) m[k][i] = single(rt::read32(c, c.regs.gpr[3 + k] + 4 * i));
      for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 4; ++j)
          out[4 * i + j] = m[0][4 * i] * m[1][j] + m[0][4 * i + 1] * m[1][4 + j] + m[0][4 * i + 2] * m[1][8 + j] +
                           (j == 3 ? m[0][4 * i + 3] : 0.0f);
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(out[i]));
    }
    if (addr == 0x803421D0)
      for (u32 i = 0; i < 12; ++i) rt::write32(c, r4 + 4 * i, rt::read32(c, r3 + 4 * i));
    if (addr == 0x8037A250)
      for (u32 i = 0; i < 12; ++i) rt::write32(c, r3 + 4 * i, bits(local[i]));
    if (addr == guest::sinf || addr == guest::cosf) {
      const f32 x = f32(c.regs.fpr[1].ps0);
      const f32 y = addr == guest::sinf ? std::sin(x) : std::cos(x);
      c.regs.fpr[1] = {y, y};
    }
    if (addr == guest::atan2f) {
      atan_args.push_back({c.regs.fpr[1].ps0, c.regs.fpr[2].ps0});
      c.regs.fpr[1] = {0.375, 0.375};
    }
    if (addr == at::GXSetVtxAttrFmt && ++formats == 13 && stop_after_setup) throw SetUpDone{};
  }
  std::vector<std::string> named_calls(bool with_lr = false) {
    std::vector<std::string> out;
    for (const auto& c : f.calls())
      for (const Named& n : kCallees) {
        if (n.addr != c.target) continue;
        std::string text = std::string(n.name) + "(";
        for (u32 a = 0; a < n.args; ++a) {
          const u32 v = c.arg(3 + a);
          text += fmt::format("{}{}", a ? ", " : "", v >= kSp && v < testing::kStackTop ? fmt::format("sp+{}", v - kSp)
                                                                                          : fmt::format("{:#x}", v));
        }
        text += ")";
        if (with_lr) text += fmt::format(" -> {:#x}", c.lr);
        out.push_back(text);
      }
    return out;
  }
  void one_particle(u32 list, u32 flags, f32 size) {
    f.set_u32(at::list_heads + 4 * list, P);
    f.set_u32(P + 4, flags);
    f.set_f32(P + 76, size);
  }
  void draw(u32 mask, u32 pass) {
    f.cpu().regs.gpr[3] = mask;
    f.cpu().regs.gpr[4] = pass;
    try {
      log = f.call(at::psDispParticles);
    } catch (const SetUpDone&) {
      stopped = true;
    }
  }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }

  testing::PortFixture f;
  std::array<f32, 12> view{1.5f, -0.25f, 0.75f, 4.0f, 0.125f, 2.0f, -1.0f, -3.5f, 0.5f, 0.3f, -1.25f, 7.0f};
  std::array<f32, 12> inverse{0.2f, 1.1f, -0.7f, 1.0f, -0.4f, 0.9f, 0.33f, 2.0f, 1.7f, -0.6f, 0.05f, 3.0f};
  std::array<f32, 7> projection{3.0f, 1.25f, -0.5f, 0.8f, 0.1f, -1.0f, 0.0f};
  std::array<f32, 12> rotation{0.8f, -0.6f, 0.1f, 9.0f, 0.6f, 0.8f, -0.2f, 9.0f, 0.05f, 0.15f, 0.95f, 9.0f};
  std::array<f32, 12> local{2.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, -3.0f, -1.0f, 0.0f, 1.5f, 0.0f, 2.0f};
  std::vector<f64> angles;
  std::vector<u32> axes;
  std::vector<std::pair<f64, f64>> atan_args;
  std::vector<u32> colours;
  u32 loaded3 = 0;
  u32 formats = 0;
  bool stop_after_setup = true;
  bool stopped = false;
  mem::WriteLog log;
};

TEST_F(Sub40Frame, PassZeroOnlyAdvancesTheFrameNumber) {
  struct Case {
    u8 before, after;
  };
  for (const Case c : {Case{255, 1}, Case{254, 255}, Case{0, 1}, Case{7, 8}}) {
    SCOPED_TRACE(int(c.before));
    f.set_u8(at::psFrameNum, c.before);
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
  for (const Case c : {Case{"mask 0", 0, 2, 0x40000000, 1.0f}, Case{"lists above 15", 0xFFFF0000, 2, 0x40000000, 1.0f},
                       Case{"pass 1 without depth writers", 1u << 4, 1, 0x40000000, 1.0f},
                       Case{"below the size threshold", 1u << 4, 2, 0x40000000, 0.25f}}) {
    SCOPED_TRACE(c.name);
    one_particle(4, c.flags, c.size);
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
  f.cpu().regs.gpr[19] = 0x0100F00F;
  draw(1u << 6, 2);
  ASSERT_TRUE(stopped);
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
  EXPECT_EQ(u32_at(0x804D7940), 0u);
  EXPECT_EQ(u32_at(0x804D7944), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(0x804D7948), 0u);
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
    projection[0] = perspective ? 3.0f : 1.0f;
    formats = 0;
    stopped = false;
    f.set_u8(at::psFrameNum, perspective ? 9 : 10);
    one_particle(0, 0x40000000, 1.0f);
    draw(1, 2);
    ASSERT_TRUE(stopped);
    const f32 p1 = projection[1], p2 = projection[2], p3 = projection[3], p4 = projection[4];
    for (u32 c = 0; c < 4; ++c) {
      SCOPED_TRACE(c);
      const f32 m0 = view[c], m1 = view[4 + c], m2 = view[8 + c];
      const f64 a = perspective ? ppc::fmadds(p1, m0, ppc::fmuls(p2, m2)) : ppc::fmadds(p1, m0, p2);
      const f64 b = perspective ? ppc::fmadds(p3, m1, ppc::fmuls(p4, m2)) : ppc::fmadds(p3, m1, p4);
      EXPECT_EQ(u32_at(at::pvmtx + 4 * c), ppc::stfs_bits(a));
      EXPECT_EQ(u32_at(at::pvmtx + 16 + 4 * c), ppc::stfs_bits(b));
    }
    for (u32 r = 0; r < 3; ++r) {
      EXPECT_EQ(u32_at(at::billboard + 8 * r), ppc::stfs_bits(ppc::fadds(inverse[4 * r], inverse[4 * r + 1])));
      EXPECT_EQ(u32_at(at::billboard + 4 + 8 * r), ppc::stfs_bits(ppc::fsubs(inverse[4 * r], inverse[4 * r + 1])));
    }
  }
}

TEST_F(Sub40Frame, PointParticlesSendTheirStateOnceAndOnePointEach) {
  stop_after_setup = false;
  f.set_f64(0x804DEA30, 10.0);    // size limit
  f.set_f32(0x804DEA38, 99.75f);  // size above the limit
  f.set_f32(0x804DEA3C, 6.0f);    // size scale
  f.set_u8(at::psFrameNum, 9);
  const u32 Q[3] = {P, P + 0x100, P + 0x200};
  const f32 sizes[3] = {1.5f, 12.0f, 12.0f};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 b = 0; b < 0x98; ++b) f.set_u8(Q[i] + b, 0);
    f.set_u32(Q[i], i < 2 ? Q[i + 1] : 0);
    f.set_u32(Q[i] + 4, 0x40000000);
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
  const auto first = std::find(calls.begin(), calls.end(), "VtxAttrFmt(0x5, 0xd, 0x1, 0x4, 0x0) -> 0x803a077c");
  ASSERT_NE(first, calls.end());
  // The descriptor helper's own calls are told without their return addresses
  // (its planted call sites name them ambiguously).
  std::vector<std::string> drawn(first + 1, calls.end());
  for (std::string& c : drawn)
    if (c.find("VtxDesc(") != std::string::npos) c = c.substr(0, c.find(" -> "));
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
  for (const std::string& w : f.mmio_log)
    if (w.starts_with("write CC008000")) fifo.push_back(w);
  EXPECT_EQ(fifo, (std::vector<std::string>{
                      "write CC008000 4 3F800000", "write CC008000 4 C0200000", "write CC008000 4 0",
                      "write CC008000 4 40000000", "write CC008000 4 C0200000", "write CC008000 4 3E000000",
                      "write CC008000 4 40400000", "write CC008000 4 C0200000", "write CC008000 4 3E800000"}));
  EXPECT_EQ(u32_at(0x804D790C), 99u);
  EXPECT_EQ(u32_at(0x804D793C), 0x11223344u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

// A world-space quad: the half-diagonals, their rotation and the corners.
class Sub40WorldQuad : public Sub40Frame {
 protected:
  Sub40WorldQuad() {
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
  std::vector<u32> normal(const std::array<f64, 3>& a, const std::array<f64, 3>& b) {
    return {ppc::stfs_bits(ppc::fmsubs(a[1], b[2], ppc::fmuls(a[2], b[1]))),
            ppc::stfs_bits(ppc::fmsubs(a[2], b[0], ppc::fmuls(a[0], b[2]))),
            ppc::stfs_bits(ppc::fmsubs(a[0], b[1], ppc::fmuls(a[1], b[0])))};
  }
};

TEST_F(Sub40WorldQuad, PlainQuadAroundThePosition) {
  for (const f32 angle : {0.0f, 0.5f}) {
    SCOPED_TRACE(angle);
    f.mmio_log.clear();
    angles.clear();
    axes.clear();
    f.set_u32(P + 4, 0);
    f.set_f32(P + 80, angle);
    draw(1, 2);
    ASSERT_FALSE(stopped);
    std::array<f64, 3> a, b;
    half_diagonals(a, b);
    if (angle != 0.0f) {
      ASSERT_EQ(angles.size(), 1u);
      EXPECT_EQ(angles[0], 0.5);
      EXPECT_EQ(axes, normal(a, b));
      const auto a2 = turned(a), b2 = turned(b);
      a = a2;
      b = b2;
    } else {
      EXPECT_TRUE(angles.empty());
    }
    const f32 p[3] = {1.5f, -2.25f, 4.0f};
    std::vector<std::string> expected;
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(p[i], a[i])));
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(p[i], b[i])));
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fadds(p[i], a[i])));
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fadds(p[i], b[i])));
    EXPECT_EQ(fifo(), expected);
    auto calls = named_calls(true);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Begin(0x80, 0x1, 0x4) -> 0x803a36e4"), calls.end());
  }
}

TEST_F(Sub40WorldQuad, TrailQuadReachesBackToTheLastPositionWithFadedAlpha) {
  f.set_u32(P + 4, 0x00100000);
  f.set_f32(P + 80, 2.0f);  // not used: the trail takes the motion angle alone
  draw(1, 2);
  ASSERT_FALSE(stopped);
  // The screen motion of the displacement through the first two rows of pvmtx.
  f32 pv[8];
  for (u32 k = 0; k < 8; ++k) pv[k] = single(u32_at(at::pvmtx + 4 * k));
  const f32 d[3] = {0.125f, -0.5f, 0.3f};
  const f64 dx = ppc::fmadds(pv[2], d[2], ppc::fmadds(pv[0], d[0], ppc::fmuls(pv[1], d[1])));
  const f64 dy = ppc::fmadds(pv[6], d[2], ppc::fmadds(pv[4], d[0], ppc::fmuls(pv[5], d[1])));
  ASSERT_EQ(atan_args.size(), 1u);
  EXPECT_EQ(atan_args[0].first, dx);
  EXPECT_EQ(atan_args[0].second, dy);
  ASSERT_EQ(angles.size(), 1u);
  EXPECT_EQ(angles[0], 0.375);
  std::array<f64, 3> a, b;
  half_diagonals(a, b);
  a = turned(a);
  b = turned(b);
  const f32 p[3] = {1.5f, -2.25f, 4.0f};
  f64 l[3];
  for (u32 i = 0; i < 3; ++i) l[i] = ppc::fsubs(p[i], d[i]);
  const u32 faded = u32(ppc::fmuls(f64(0x44), 0.5f));
  std::vector<std::string> expected;
  auto colour = [&](u32 alpha) {
    for (const u32 byte : {0x11u, 0x22u, 0x33u, alpha}) expected.push_back(out_b(byte));
  };
  for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(l[i], a[i])));
  colour(faded);
  for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(p[i], b[i])));
  colour(0x44);
  for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fadds(p[i], a[i])));
  colour(0x44);
  for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fadds(l[i], b[i])));
  colour(faded);
  EXPECT_EQ(fifo(), expected);
  auto calls = named_calls(true);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Begin(0x80, 0x3, 0x4) -> 0x803a32c4"), calls.end());
  EXPECT_EQ(u32_at(kSp + 692), ppc::stfs_bits(l[0]));
  EXPECT_EQ(u32_at(kSp + 700), ppc::stfs_bits(l[2]));
}

TEST_F(Sub40WorldQuad, LineFromTheLastPositionToThePosition) {
  struct Case {
    const char* name;
    u32 flags;
    f32 factor;
    u32 colour, tail_alpha;
  };
  for (const Case c : {Case{"primitive colour", 0x40100000, 0.5f, 0x11223344, 0x22},
                       Case{"white", 0x40100080, 0.5f, 0xFFFFFFFF, 127},
                       Case{"alpha past a byte", 0x40100000, 5.0f, 0x11223344, 0x54}}) {
    SCOPED_TRACE(c.name);
    f.mmio_log.clear();
    f.set_u32(P + 4, c.flags);
    f.set_f32(P + 132, c.factor);
    f.set_u8(at::psFrameNum, u8(rt::read8(f.cpu(), at::psFrameNum) + 1));
    draw(1, 2);
    ASSERT_FALSE(stopped);
    const f32 p[3] = {1.5f, -2.25f, 4.0f}, d[3] = {0.125f, -0.5f, 0.3f};
    std::vector<std::string> expected;
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(ppc::fsubs(p[i], d[i])));
    for (u32 k = 0; k < 3; ++k) expected.push_back(out_b(c.colour >> (24 - 8 * k)));
    expected.push_back(out_b(c.tail_alpha));
    for (u32 i = 0; i < 3; ++i) expected.push_back(out_f(p[i]));
    for (u32 k = 0; k < 4; ++k) expected.push_back(out_b(c.colour >> (24 - 8 * k)));
    EXPECT_EQ(fifo(), expected);
    auto calls = named_calls(true);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Begin(0xa8, 0x3, 0x2) -> 0x803a1bf0"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "LineWidth(0xa, 0x5) -> 0x803a17e0"), calls.end());
    EXPECT_EQ(u32_at(0x804D7910), 10u);  // 1.75 scaled by 6, truncated
  }
}

TEST_F(Sub40WorldQuad, ShapeListPrimitivesSpanTheCameraAxes) {
  // Bank 0, texture group 0, texture index 0 name the shape list.
  constexpr u32 kShapes = 0x807B0000, kShape = 0x807B0100, kList = 0x807B0200;
  f.set_u32(0x804D0C54, kShapes);
  f.set_u32(kShapes, kShape);
  f.set_u32(kShape + 4, kList);
  f.set_f32(0x804DEA58, 0.5f);  // subtracted from s and t
  f.set_f32(0x804DEA18, 2.0f);  // their scale
  const std::vector<std::pair<f32, f32>> st{{0.0f, 1.0f}, {1.0f, 0.25f}, {0.75f, 0.5f}};
  f.set_u32(kList, 2);
  f.set_u8(kList + 4, 0x90);
  f.set_u8(kList + 5, 3);
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(kList + 8 + 8 * i, st[i].first);
    f.set_f32(kList + 12 + 8 * i, st[i].second);
  }
  f.set_u8(kList + 32, 0x98);  // a primitive without vertices
  f.set_u8(kList + 33, 0);
  f.set_u32(P + 4, 0);
  f.set_f32(P + 80, 0.0f);
  draw(1, 2);
  ASSERT_FALSE(stopped);
  const f32 size = 1.75f;
  f64 a[3], b[3];
  for (u32 i = 0; i < 3; ++i) {
    a[i] = ppc::fmuls(inverse[4 * i], size);
    b[i] = ppc::fmuls(-inverse[4 * i + 1], size);
  }
  const f32 p[3] = {1.5f, -2.25f, 4.0f};
  std::vector<std::string> expected;
  for (const auto& [s0, t0] : st) {
    const f64 u = ppc::fmuls(2.0f, ppc::fsubs(s0, 0.5f)), v = ppc::fmuls(2.0f, ppc::fsubs(t0, 0.5f));
    for (u32 k = 0; k < 3; ++k) expected.push_back(out_f(ppc::fmadds(b[k], v, ppc::fmadds(a[k], u, p[k]))));
  }
  EXPECT_EQ(fifo(), expected);
  std::vector<std::string> begins;
  for (const std::string& c : named_calls(true))
    if (c.starts_with("Begin")) begins.push_back(c);
  EXPECT_EQ(begins, (std::vector<std::string>{"Begin(0x90, 0x1, 0x3) -> 0x803a37fc", "Begin(0x98, 0x1, 0x0) -> 0x803a37fc"}));
}

TEST_F(Sub40WorldQuad, TransformRecordIsBroughtUpToDateOncePerFrame) {
  constexpr u32 S = 0x807C0000;
  for (u32 i = 0; i < 0xA4; ++i) f.set_u8(S + i, 0);
  f.set_u8(S + 48, 1);     // rebuilt once, then kept
  f.set_u8(S + 49, 0x42);  // stamped for another frame
  // Two quad particles sharing the record, neither moving along its motion.
  const u32 Q = P + 0x100;
  for (u32 b = 0; b < 0x98; ++b) f.set_u8(Q + b, rt::read8(f.cpu(), P + b));
  f.set_u32(P, Q);
  f.set_u32(Q, 0);
  for (const u32 q : {P, Q}) {
    f.set_u32(q + 4, 0);
    f.set_u32(q + 140, S);
  }
  draw(1, 2);
  ASSERT_FALSE(stopped);
  const auto calls = named_calls(true);
  auto count = [&](std::string_view prefix) {
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); });
  };
  EXPECT_EQ(count("MtxSRT("), 1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "MtxSRT(0x807c0034, 0x807c0024, 0x807c0014, 0x807c0008, 0x0) -> 0x803a1fc4"),
            calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Concat(0x804d0fc0, 0x807c0034, 0x807c0064) -> 0x803a1ff0"),
            calls.end());
  EXPECT_EQ(count("Copy(0x807c0064, sp+704) -> 0x803a2198"), 2);
  EXPECT_EQ(rt::read8(f.cpu(), S + 48), 2);
  EXPECT_EQ(rt::read8(f.cpu(), S + 49), 9);
  // The view scales: the lengths of the view matrix's first two columns.
  for (u32 c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const f32 a = single(u32_at(S + 100 + 4 * c)), b = single(u32_at(S + 116 + 4 * c)), d = single(u32_at(S + 132 + 4 * c));
    const f64 sum = ppc::fadds(ppc::fmuls(d, d), ppc::fadds(ppc::fmuls(a, a), ppc::fmuls(b, b)));
    EXPECT_EQ(u32_at(S + 148 + 4 * c), ppc::stfs_bits(guest_sqrtf(sum, 0.5, 3.0)));
  }
}

}  // namespace
}  // namespace korv::game::sub40_tests
