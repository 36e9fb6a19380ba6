/*
 * Lets a test plant one particle in guest memory, run the drawing routine with a mask and a pass,
 * and inspect what reached the graphics calls. One table of callees serves both ends: the
 * constructor stubs each entry with a shared handler, which writes back prepared results and notes
 * arguments in the scene's vectors, and the call log is later turned into text from the same
 * entries. Matrices and switches have to be set before drawing, because the handler reads them
 * while the guest code runs. The recorded vectors are not cleared between draws.
 */
#pragma once
// The particle drawing's test scene: the drawing unit registered on a port
// fixture, every graphics and engine callee of the drawing as a named
// stand-in (some with the effects the drawing reads back), and the guest
// addresses the drawing tests name.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ppc/fp.h"
#include "sub40_fixture.h"

namespace korv::game::sub40_tests {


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

// The scene's particle record. The constructor zeroes its first 0x100 bytes, so a field there that
// a test does not set reads as 0.
constexpr u32 P = 0x80780000;
constexpr u32 kCamera = 0x80790000;
constexpr u32 kSp = testing::kStackTop - 2464;

// Thrown by the last set-up call, so that a test sees the set-up alone.
struct SetUpDone {};
// Thrown by the assertion stand-in: the guest's report does not come back.
struct Asserted {};

// args counts the integer arguments, from r3 on, that the text of a call shows. It is 0 for
// atan2f, sinf and cosf, whose arguments arrive in floating-point registers.
struct Named {
  u32 addr;
  const char* name;
  u32 args;
};
// An address missing here gets no stub from the constructor's loop and no text from named_calls.
// The memset stub is planted separately, so its calls stay out of that text.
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
    {guest::cosf, "cosf", 0},                      {0x803456A8, "OSReport", 1},
    {0x803653EC, "AttnMask", 0},                   {0x803653E4, "DiffuseMask", 0},
    {0x8036540C, "LightByID", 1},                  {0x8037A780, "MulColor", 3},
    {0x8034154C, "LoadTexMtx", 3},                 {0x8033C8A8, "TexCoordGen2", 6},
    {0x8033E9B0, "InitTexObj", 8},                 {0x8033EC24, "InitTexObjCI", 8},
    {0x8033EC6C, "InitTexObjLOD", 6},              {0x8033EFD0, "LoadTexObj", 2},
    {0x8033F024, "InitTlutObj", 4},                {0x8033F06C, "LoadTlut", 2},
    {0x80388220, "assert", 3},
};

class Sub40DrawScene : public ::testing::Test {
 protected:
  Sub40DrawScene() {
    f.register_unit("tulcore/baselib/psdisp");
    plant_sites(f, {{at::particleSort, 1048, {guest::memset}},
                    {0x8039F78C, 272, {0x8033C3C8, 0x8033BF00, 0x8033BF00, 0x8033BF00}}});
    f.stub(guest::memset, fill_memory);
    // The copied entry tells the shared handler which callee it plays, since a stub is passed only
    // the CPU.
    for (const Named& n : kCallees) f.stub(n.addr, [this, n](rt::Cpu& c) { effect(n.addr, c); });
    f.set_f32(at::threshold, 0.5f);
    f.set_f32(at::perspective, 3.0f);
    // Twelve different values, 0.5 to 11.5, so that an element read from the wrong place gives a
    // different number.
    for (u32 i = 0; i < 12; ++i) f.set_f32(at::position3 + 4 * i, 0.5f + f32(i));
    for (u32 i = 0; i < 0x100; ++i) f.set_u8(P + i, 0);
  }
  // Follows the PowerPC calling convention: integers and pointers arrive in r3 and up, floats in
  // f1 and up, and a result goes back in r3 or f1. A callee without a branch here changes neither
  // registers nor memory.
  void effect(u32 addr, rt::Cpu& c) {
    const u32 r3 = c.regs.gpr[3], r4 = c.regs.gpr[4];
    if (addr == at::TUL_CObjGetCurrent) c.regs.gpr[3] = kCamera;
    if (addr == 0x803653EC) c.regs.gpr[3] = 0;
    if (addr == 0x8036540C) c.regs.gpr[3] = ambient_light;
    if (addr == 0x8037A780) multiplied.push_back(rt::read32(c, r3));
    if (addr == 0x8033EC6C) lod_bias.push_back(c.regs.fpr[1].ps0);
    // draw catches only SetUpDone, so this exception travels on to the test.
    if (addr == 0x80388220) throw Asserted{};
    if (addr == 0x803653E4) c.regs.gpr[3] = 0xF;
    if (addr == at::TUL_CObjGetViewingMtx)
      for (u32 i = 0; i < 12; ++i) rt::write32(c, r4 + 4 * i, bits(view[i]));
    if (addr == at::PSMTXInverse)
      for (u32 i = 0; i < 12; ++i) rt::write32(c, r4 + 4 * i, bits(inverse[i]));
    if (addr == at::GXGetProjectionv)
      for (u32 i = 0; i < 7; ++i) rt::write32(c, r3 + 4 * i, bits(projection[i]));
    // The colour is passed by pointer, so its word is fetched during the call, before the guest
    // can reuse the buffer.
    if (addr == at::GXSetChanMatColor || addr == at::GXSetChanAmbColor || addr == at::GXSetTevColor)
      colours.push_back(rt::read32(c, r4));
    // Byte 44 is element 11 of the 3x4 matrix, row 2 and column 3: the depth translation. Loads
    // into slots other than 3 are ignored.
    if (addr == at::GXLoadPosMtxImm && c.regs.gpr[4] == 3) loaded3 = rt::read32(c, r3 + 44);
    if (addr == 0x80342530) {
      // The answer is the same rotation matrix whatever the angle, so angle and axis can be
      // checked only through these records. The axis is kept as raw words and compares bit for
      // bit.
      angles.push_back(c.regs.fpr[1].ps0);
      for (u32 i = 0; i < 3; ++i) axes.push_back(rt::read32(c, r4 + 4 * i));
      for (u32 i = 0; i < 12; ++i) rt::write32(c, r3 + 4 * i, bits(rotation[i]));
    }
    if (addr == 0x80342204) {  // a real product: the path reads the view matrix back
      // Both operands are copied out before anything is written, so the destination may be one of
      // them.
      f32 m[2][12], out[12];
      for (u32 k = 0; k < 2; ++k)
        for (u32 i = 0; i < 12; ++i) m[k][i] = single(rt::read32(c, c.regs.gpr[3 + k] + 4 * i));
      // The fourth row that a 3x4 matrix leaves out counts as (0, 0, 0, 1), which is why only
      // column 3 adds the left matrix's own translation.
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
      // The answer is constant and 0.375 is exact in single precision. A wrong argument therefore
      // shows in atan_args and not in the drawn angle.
      atan_args.push_back({c.regs.fpr[1].ps0, c.regs.fpr[2].ps0});
      c.regs.fpr[1] = {0.375, 0.375};
    }
    // The count runs on over the draws of a scene. While stop_after_setup is set, the thirteenth
    // call ends the draw, so a test of the drawing proper has to clear the switch first.
    if (addr == at::GXSetVtxAttrFmt && ++formats == 13 && stop_after_setup) throw SetUpDone{};
  }
  // Lists the known calls in order, from the start of the log and not just from the last draw. The
  // return address tells apart two sites that call the same function with equal arguments.
  std::vector<std::string> named_calls(bool with_lr = false) {
    std::vector<std::string> out;
    for (const auto& c : f.calls())
      for (const Named& n : kCallees) {
        if (n.addr != c.target) continue;
        std::string text = std::string(n.name) + "(";
        for (u32 a = 0; a < n.args; ++a) {
          // An argument within the 2464 bytes below the stack top prints as an offset, so kSp + 16
          // becomes sp+16; others print in hex.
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
    // If the set-up throws, the assignment does not happen and log keeps its former content.
    // stopped stays true once set, also through later draws.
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
  // Element 0 selects the path: it is compared with the constant at at::perspective, and 3.0
  // equals the value the constructor plants there.
  std::array<f32, 7> projection{3.0f, 1.25f, -0.5f, 0.8f, 0.1f, -1.0f, 0.0f};
  std::array<f32, 12> rotation{0.8f, -0.6f, 0.1f, 9.0f, 0.6f, 0.8f, -0.2f, 9.0f, 0.05f, 0.15f, 0.95f, 9.0f};
  std::array<f32, 12> local{2.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, -3.0f, -1.0f, 0.0f, 1.5f, 0.0f, 2.0f};
  std::vector<f64> angles;
  std::vector<u32> axes;
  std::vector<std::pair<f64, f64>> atan_args;
  std::vector<u32> colours;
  std::vector<u32> multiplied;  // the colour handed to TUL_MulColor, before the product
  u32 ambient_light = 0;        // what TUL_LObjGetActiveByID answers
  std::vector<f64> lod_bias;
  u32 loaded3 = 0;
  u32 formats = 0;
  bool stop_after_setup = true;
  bool stopped = false;
  mem::WriteLog log;
};

}  // namespace korv::game::sub40_tests
