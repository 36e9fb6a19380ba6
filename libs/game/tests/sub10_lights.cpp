/*
 * Builds the simulated machine on which the light tests run and reads its state back for them. A
 * table names, for each light function, the functions it calls in order; the constructor plants
 * those calls and then stubs several of the callees. The record writers fill machine memory with
 * lights and counted objects whose class points at two recording slots, so a test can see when a
 * reference count runs out. The current list in memory is shared by the list stubs, the functions
 * under test and current().
 */
#include "sub10_lights.h"

#include <fmt/format.h>

namespace korv::game::sub10 {

namespace {

const std::vector<CallSites>& light_call_sites() {
  using namespace lo;
  using namespace gx;
  using namespace eng;
  // Order and repeats both count. TUL_LObjGetPosition stands twice under setup_spec_lightobj, and
  // a test tells the two apart: a point light must use occurrence 0, an infinite light occurrence
  // 1. Merging equal entries would lose that.
  static const std::vector<CallSites> sites{
      {TUL_LObjGetActiveByID, {TUL_LightID2Index}},
      {TUL_LObjAnim, {TUL_AObjInterpretAnim, TUL_LObjGetPositionWObj, TUL_WObjInterpretAnim, TUL_LObjGetInterestWObj}},
      {TUL_LObjAnimAll,
       {TUL_AObjInterpretAnim, TUL_LObjGetPositionWObj, TUL_WObjInterpretAnim, TUL_LObjGetInterestWObj}},
      {TUL_LObjReqAnimAll, {TUL_AObjReqAnim, TUL_LObjGetPositionWObj, TUL_WObjReqAnim, TUL_LObjGetInterestWObj}},
      {TUL_LObjGetLightVector, {memcpy, TUL_LObjGetPosition, TUL_LObjGetInterest, PSVECSubtract, PSVECNormalize}},
      {TUL_LObjSetup, {GXInitLightColor, GXLoadLightObjImm, GXInitLightAttn}},
      {TUL_LObjSetupSpecularInit, {PSVECNormalize, PSVECSubtract, PSVECAdd, GXInitLightDir, assert_}},
      // A point or spot light's position, else an infinite light's vector
      // (written out as the light vector's own steps).
      {setup_spec_lightobj,
       {GXInitLightColor, GXInitLightAttn, TUL_LObjGetPosition, PSMTXMultVec, memcpy, TUL_LObjGetPosition,
        TUL_LObjGetInterest, PSVECSubtract, PSVECNormalize, PSMTXMultVecSR, PSVECNormalize, assert_}},
      // The diffuse object, then the specular one, each time.
      {setup_point_lightobj,
       {GXInitLightColor, TUL_LObjGetPosition, PSMTXMultVec, GXInitLightPos, GXInitLightPos, GXInitLightAttn,
        GXInitLightDistAttn, GXInitLightSpot, GXInitLightDistAttn}},
      {setup_spot_lightobj,
       {TUL_LObjGetPosition, PSMTXMultVec, memcpy, TUL_LObjGetPosition, TUL_LObjGetInterest, PSVECSubtract,
        PSVECNormalize, PSMTXMultVecSR, PSVECNormalize, GXInitLightPos, GXInitLightPos, GXInitLightDir,
        GXInitLightAttn, GXInitLightDistAttn, GXInitLightDistAttn, GXInitLightSpot}},
      {TUL_LObjSetupInit,
       {assert_, TUL_Index2LightID, TUL_LObjGetPosition, PSMTXMultVec, GXInitLightPos, GXInitLightAttn,
        setup_point_lightobj, setup_spot_lightobj, setup_spec_lightobj, GXInitLightColor, TUL_LightID2Index,
        TUL_LObjSetup}},
      {TUL_LObjAddCurrent, {TUL_LObjDeleteCurrent, assert_, TUL_SListAllocAndPrepend}},
      {TUL_LObjDeleteCurrent, {TUL_SListRemove}},
      {TUL_LObjDeleteCurrentAll, {TUL_SListRemove, TUL_LObjDeleteCurrent}},
      {TUL_LObjSetCurrentAll, {TUL_SListRemove, TUL_LObjAddCurrent}},
      {TUL_LObj_803668EC, {TUL_SListRemove, TUL_LObjAddCurrent}},
      {TUL_LightID2Index, {assert_}},
      {TUL_LObjRemoveAll, {TUL_LObjDeleteCurrent}},
      {TUL_LObjSetPosition, {assert_, TUL_WObjAlloc, TUL_WObjSetPosition}},
      {TUL_LObjGetPosition, {TUL_WObjGetPosition}},
      {TUL_LObjSetInterest, {assert_, TUL_WObjAlloc, TUL_WObjSetPosition}},
      {TUL_LObjGetInterest, {TUL_WObjGetPosition}},
      {LObjLoad, {TUL_WObjLoadDesc, memcpy}},
      {TUL_LObjLoadDesc, {tulSearchClassInfo, tulNew, assert_}},
      {TUL_LObjAddAnimAll,
       {TUL_AObjRemove, TUL_AObjLoadDesc, TUL_LObjGetPositionWObj, TUL_WObjAddAnim, TUL_LObjGetInterestWObj}},
      {LObjRelease, {TUL_AObjRemove, TUL_LObjGetPositionWObj, TUL_LObjGetInterestWObj}},
      {LObjInfoInit, {tulInitClassInfo}},
  };
  return sites;
}

}  // namespace

LightMachine::LightMachine() {
  plant_calls(m.cpu(), light_call_sites());
  sub8::Engine& e = m.engine();
  // r3 brings the next cell and r4 the light. Cells are handed out upwards without reuse: the
  // first is 0x80690000, the second 0x80690008.
  e.stub(eng::TUL_SListAllocAndPrepend, [this](rt::Cpu& c) {
    const u32 cell = cells;
    cells += 8;
    rt::write32(c, cell, c.regs.gpr[3]);
    rt::write32(c, cell + 4, c.regs.gpr[4]);
    c.regs.gpr[3] = cell;
  });
  // Returns the successor from the cell's first word; the stub itself unlinks nothing.
  e.stub(eng::TUL_SListRemove, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3]); });
  e.stub(kRelease, [this](rt::Cpu& c) { releases.push_back(fmt::format("release {:#x}", c.regs.gpr[3])); });
  e.stub(kDestroy, [this](rt::Cpu& c) { releases.push_back(fmt::format("destroy {:#x}", c.regs.gpr[3])); });
  for (const u32 f : {eng::TUL_AObjReqAnim, eng::TUL_AObjInterpretAnim, eng::TUL_AObjRemove, eng::TUL_WObjReqAnim,
                      eng::TUL_WObjAddAnim, eng::TUL_WObjInterpretAnim, eng::TUL_WObjSetPosition,
                      eng::TUL_WObjGetPosition, eng::tulInitClassInfo})
    e.stub(f);
  // 0x30 is the release slot, the one LObjInfoInit fills with LObjRelease in the real class
  // record; 0x34 is the destroy slot.
  m.w32(kClass + 0x30, kRelease);
  m.w32(kClass + 0x34, kDestroy);
  m.w32(kCurrentLights, 0);
}

u32 LightMachine::light(u32 addr, u16 flags, u16 priority, u16 refs) {
  // 0xD4 is 212, the object size LObjInfoInit registers. Clearing has to come before the fields,
  // and it leaves the next link at 0x0C zero, so a fresh light is a list of one.
  for (u32 i = 0; i < 0xD4; i += 4) m.w32(addr + i, 0);
  m.w32(addr, kClass);
  m.w16(addr + 4, refs);
  m.w16(addr + 8, flags);
  m.w16(addr + 0x0A, priority);
  return addr;
}

// Writes the class and the count and leaves the rest of the record as it was.
u32 LightMachine::object(u32 addr, u16 refs) {
  m.w32(addr, kClass);
  m.w16(addr + 4, refs);
  return addr;
}

std::vector<u32> LightMachine::current() {
  std::vector<u32> out;
  // A cell holds its successor, then its light. The limit of 20 ends the walk if a broken list
  // loops.
  for (u32 node = m.r32(kCurrentLights); node != 0 && out.size() < 20; node = m.r32(node)) out.push_back(m.r32(node + 4));
  return out;
}

}  // namespace korv::game::sub10
