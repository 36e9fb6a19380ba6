#include "guest_branch.h"
#include "sub10_render.h"

#include <bit>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/symbols.h"

namespace korv::game::sub10 {

namespace {

// PowerPC instruction words: blr returns through the link register, bctrl calls through the count
// register and so carries no target of its own.
constexpr u32 kBlr = 0x4E800020;
constexpr u32 kBctrl = 0x4E800421;

// A graphics-library function as its stand-in records it: integer argument
// words, then float arguments; a colour argument (by reference) at the given
// integer position, of 4 or 8 bytes; a ninth word from the caller's stack.
struct GxFunction {
  u32 addr;
  const char* name;
  // The integer count includes a colour passed by reference: GXInitLightColor has 2, the second
  // being the colour's address.
  u32 ints, floats;
  // -1 matches no argument index, which is why the index is compared as a signed number in
  // gx_text.
  i32 colour_at = -1;
  u32 colour_size = 4;
  // Registers r3 to r10 hold eight integer arguments, so a ninth is passed on the stack.
  bool stack_word = false;
};

const std::vector<GxFunction>& gx_functions() {
  using namespace gx;
  static const std::vector<GxFunction> table{
      {GXSetTexCoordGen2, "GXSetTexCoordGen2", 6, 0},
      {GXSetTexCopySrc, "GXSetTexCopySrc", 4, 0},
      {GXSetTexCopyDst, "GXSetTexCopyDst", 4, 0},
      {GXCopyTex, "GXCopyTex", 2, 0},
      {GXInvalidateTexAll, "GXInvalidateTexAll", 0, 0},
      {GXSetNumTexGens, "GXSetNumTexGens", 1, 0},
      {GXPixModeSync, "GXPixModeSync", 0, 0},
      {GXSetLineWidth, "GXSetLineWidth", 2, 0},
      {GXSetPointSize, "GXSetPointSize", 2, 0},
      {GXSetCullMode, "GXSetCullMode", 1, 0},
      {GXInitLightAttn, "GXInitLightAttn", 1, 6},
      {GXInitLightSpot, "GXInitLightSpot", 2, 1},
      {GXInitLightDistAttn, "GXInitLightDistAttn", 2, 2},
      {GXInitLightPos, "GXInitLightPos", 1, 3},
      {GXInitLightDir, "GXInitLightDir", 1, 3},
      {GXInitLightColor, "GXInitLightColor", 2, 0, 1},
      {GXLoadLightObjImm, "GXLoadLightObjImm", 2, 0},
      {GXSetChanAmbColor, "GXSetChanAmbColor", 2, 0, 1},
      {GXSetChanMatColor, "GXSetChanMatColor", 2, 0, 1},
      {GXSetNumChans, "GXSetNumChans", 1, 0},
      {GXSetChanCtrl, "GXSetChanCtrl", 7, 0},
      {GXInitTexObj, "GXInitTexObj", 8, 0},
      {GXInitTexObjCI, "GXInitTexObjCI", 8, 0, -1, 4, true},
      {GXInitTexObjLOD, "GXInitTexObjLOD", 6, 3},
      {GXLoadTexObj, "GXLoadTexObj", 2, 0},
      {GXInitTlutObj, "GXInitTlutObj", 4, 0},
      {GXLoadTlut, "GXLoadTlut", 2, 0},
      {GXSetTevOp, "GXSetTevOp", 2, 0},
      {GXSetTevColorIn, "GXSetTevColorIn", 5, 0},
      {GXSetTevAlphaIn, "GXSetTevAlphaIn", 5, 0},
      {GXSetTevColorOp, "GXSetTevColorOp", 6, 0},
      {GXSetTevAlphaOp, "GXSetTevAlphaOp", 6, 0},
      {GXSetTevColor, "GXSetTevColor", 2, 0, 1},
      {GXSetTevColorS10, "GXSetTevColorS10", 2, 0, 1, 8},
      {GXSetTevKColor, "GXSetTevKColor", 2, 0, 1},
      {GXSetTevKColorSel, "GXSetTevKColorSel", 2, 0},
      {GXSetTevKAlphaSel, "GXSetTevKAlphaSel", 2, 0},
      {GXSetTevSwapMode, "GXSetTevSwapMode", 3, 0},
      {GXSetAlphaCompare, "GXSetAlphaCompare", 5, 0},
      {GXSetTevOrder, "GXSetTevOrder", 4, 0},
      {GXSetNumTevStages, "GXSetNumTevStages", 1, 0},
      {GXSetBlendMode, "GXSetBlendMode", 4, 0},
      {GXSetColorUpdate, "GXSetColorUpdate", 1, 0},
      {GXSetAlphaUpdate, "GXSetAlphaUpdate", 1, 0},
      {GXSetZMode, "GXSetZMode", 3, 0},
      {GXSetZCompLoc, "GXSetZCompLoc", 1, 0},
      {GXSetDither, "GXSetDither", 1, 0},
      {GXSetDstAlpha, "GXSetDstAlpha", 2, 0},
      {GXLoadTexMtxImm, "GXLoadTexMtxImm", 3, 0},
      {PSMTXConcat, "PSMTXConcat", 3, 0},
      {PSMTXTrans, "PSMTXTrans", 1, 3},
      {PSMTXScale, "PSMTXScale", 1, 3},
      {PSMTXMultVec, "PSMTXMultVec", 3, 0},
      {PSMTXMultVecSR, "PSMTXMultVecSR", 3, 0},
      {PSVECAdd, "PSVECAdd", 3, 0},
      {PSVECSubtract, "PSVECSubtract", 3, 0},
      {PSVECNormalize, "PSVECNormalize", 2, 0},
  };
  return table;
}

// Builds text such as GXSetTevKColor(0x0, #ff8000ff). Integers come first, then floats, then the
// stack word, whatever their order in the C prototype, because the two kinds travel in separate
// registers.
std::string gx_text(rt::Cpu& c, const GxFunction& f) {
  std::vector<std::string> args;
  for (u32 i = 0; i < f.ints; ++i) {
    const u32 r = c.regs.gpr[3 + i];
    if (i32(i) == f.colour_at) {
      u64 bytes = 0;
      // Joins the bytes in memory order, first byte highest: FF 80 00 FF becomes ff8000ff. The
      // padding to two digits a byte keeps leading zeros, so an 8-byte colour always has 16
      // digits.
      for (u32 k = 0; k < f.colour_size; ++k) bytes = bytes << 8 | rt::read8(c, r + k);
      args.push_back(fmt::format("#{:0{}x}", bytes, 2 * f.colour_size));
    } else {
      args.push_back(fmt::format("{:#x}", r));
    }
  }
  for (u32 i = 0; i < f.floats; ++i) args.push_back(fmt::format("{}", c.regs.fpr[1 + i].ps0));
  // The ninth argument lies 8 bytes above the caller's stack pointer, after the back chain and the
  // saved link register word.
  if (f.stack_word) args.push_back(fmt::format("{:#x}", rt::read32(c, c.regs.gpr[1] + 8)));
  return fmt::format("{}({})", f.name, fmt::join(args, ", "));
}

// The callees of the functions the tests run, in the order of their steps.
const std::vector<CallSites>& render_call_sites() {
  using namespace st;
  using namespace gx;
  using namespace eng;
  // The order within each callee list counts, since plant_calls repeats it over the function's
  // code. If a list is longer than the code has room for, its last entries are not planted.
  static const std::vector<CallSites> sites{
      // state
      {TUL_SetupChannelMode,
       {TUL_StateSetNumChans, 0x803653FC, TUL_SetupChannel, 0x80365404, 0x80365458, 0x80365820, 0x8036540C,
        TUL_MulColor, 0x803653E4, 0x803653F4}},
      {TUL_SetupPEMode,
       {TUL_StateSetColorUpdate, TUL_StateSetAlphaUpdate, TUL_StateSetDstAlpha, TUL_StateSetBlendMode,
        TUL_StateSetZMode, TUL_StateSetZCompLoc, TUL_StateSetAlphaCompare, TUL_StateSetDither}},
      {TUL_SetupRenderModeWithCustomPE,
       {TUL_StateGetNumTevStages, TUL_StateAssignTev, TUL_SetupTevStage, TUL_SetupPEMode, TUL_SetTevRegAll,
        TUL_StateSetNumTevStages, TUL_StateSetNumTexGens, TUL_SetupChannelMode}},
      {TUL_SetupRenderMode,
       {TUL_StateGetNumTevStages, TUL_StateAssignTev, TUL_SetupTevStage, TUL_SetupPEMode, TUL_SetTevRegAll,
        TUL_StateSetNumTevStages, TUL_StateSetNumTexGens, TUL_SetupChannelMode}},
      {TUL_StateSetLineWidth, {GXSetLineWidth}},
      {TUL_StateSetCullMode, {GXSetCullMode}},
      {TUL_StateSetBlendMode, {GXSetBlendMode}},
      {TUL_StateSetZMode, {GXSetZMode}},
      {TUL_StateSetPointSize, {GXSetPointSize}},
      {TUL_StateSetAlphaCompare, {GXSetAlphaCompare}},
      {TUL_StateSetColorUpdate, {GXSetColorUpdate}},
      {TUL_StateSetAlphaUpdate, {GXSetAlphaUpdate}},
      {TUL_StateSetDstAlpha, {GXSetDstAlpha}},
      {TUL_StateSetZCompLoc, {GXSetZCompLoc}},
      {TUL_StateSetDither, {GXSetDither}},
      {_TUL_StateInvalidateVtxAttr, {TUL_ClearVtxDesc}},
      {TUL_StateInvalidate, {kThroughPointer}},
      // tev
      {TUL_RenderInitAllocData, {TUL_ObjAllocInit}},
      {TUL_SetupChannel, {GXSetChanAmbColor, GXSetChanMatColor, GXSetChanCtrl}},
      {TUL_StateSetNumChans, {GXSetNumChans}},
      {TUL_SetupChannelAll, {TUL_Channel2Num, TUL_SetupChannel, GXSetNumChans}},
      {TUL_StateRegisterTexGen, {TUL_TexCoordID2Num}},
      {TUL_StateSetNumTexGens, {GXSetNumTexGens}},
      {TUL_StateAssignTev, {TUL_Index2TevStage}},
      {TUL_StateSetNumTevStages, {GXSetNumTevStages}},
      {TUL_SetupTevStage,
       {GXSetTevOrder, GXSetTevColorOp, GXSetTevColorIn, GXSetTevAlphaOp, GXSetTevAlphaIn, GXSetTevSwapMode,
        GXSetTevKColorSel, GXSetTevKAlphaSel, GXSetTevOp}},
      {TUL_SetupTevStageAll, {TUL_TevStage2Num, TUL_SetupTevStage, GXSetNumTevStages}},
      {TUL_Channel2Num, {assert_}},
      {TUL_Index2TevStage, {assert_}},
      {TUL_TevStage2Index, {assert_}},
      {TUL_TevStage2Num, {assert_}},
      {TUL_SetTevRegAll, {GXSetTevColorS10}},
      {TUL_TexCoordID2Num, {assert_}},
      {_TUL_StateInvalidateColorChannel, {memcpy}},
  };
  return sites;
}

}  // namespace

// Fills each function's code with calls to its callees in turn and ends it with a return. With
// callees A and B and a range of five words it writes A, B, A, B, blr. What stood in the range
// before is overwritten.
void plant_calls(rt::Cpu& cpu, const std::vector<CallSites>& sites) {
  for (const CallSites& s : sites) {
    const auto range = rt::function_code_range(s.function);
    // A function without a known code range is skipped, and so is an empty callee list, which
    // would make the remainder below divide by zero.
    if (!range || s.callees.empty()) continue;
    const u32 words = (range->second - range->first) / 4;
    // Written as i + 1 < words because words - 1 would wrap to a huge number for an empty range.
    // The last word is left for the return.
    for (u32 i = 0; i + 1 < words; ++i) {
      const u32 pc = range->first + 4 * i;
      const u32 target = s.callees[i % s.callees.size()];
      // A bl holds the distance to its target, so the same callee gives a different word at each
      // pc.
      rt::write32(cpu, pc, target == kThroughPointer ? kBctrl : bl_word(pc, target));
    }
    if (words > 0) rt::write32(cpu, range->first + 4 * (words - 1), kBlr);
  }
}

RenderMachine::RenderMachine(const std::vector<std::string_view>& units) : sub8::Engine(units) {
  plant_calls(cpu(), render_call_sites());
  for (const GxFunction& f : gx_functions()) stub(f.addr, [this, &f](rt::Cpu& c) { gx_.push_back(gx_text(c, f)); });
  stub(eng::TUL_ClearVtxDesc);
  stub(eng::TUL_ObjAllocInit);
}

std::vector<std::string> RenderMachine::stores(u32 addr, std::initializer_list<u32> args) {
  return sub8::off_stack(sub8::Engine::stores(addr, args));
}

// Stores the bit pattern without converting the number: 1.0f is written as 3F800000. rf reverses
// it exactly, so negative zero survives.
void RenderMachine::wf(u32 a, f32 v) { w32(a, std::bit_cast<u32>(v)); }
f32 RenderMachine::rf(u32 a) { return std::bit_cast<f32>(r32(a)); }
void RenderMachine::bytes(u32 a, const std::vector<u8>& v) {
  for (u32 i = 0; i < v.size(); ++i) w8(a + i, v[i]);
}

// The width is in bytes and sets the least number of digits: value 5 at 80660004 with width 2
// gives 80660004: 0005. A value too large for its width is printed in full, not cut.
std::string store(u32 addr, u32 value, u32 width) {
  return fmt::format("{:08X}: {:0{}X}", addr, value, 2 * width);
}

}  // namespace korv::game::sub10
