/*
 * Lays out a free-viewer scene in guest memory and supplies the host functions that answer the
 * viewer procedure's calls. A caller writes the constants, the records, the trophy count and the
 * pads, registers what for_each_stand_in hands out, and then calls kProc with kGObj in r3. The
 * host functions capture nothing: they work from argument registers and from the words set_count
 * left at kAnswers and kSavedCountWord, so those must be written before the call. Adjustments to
 * single fields belong after set_scene, which overwrites the viewer record.
 */
#pragma once
// A trophy scene for the free viewer's tests: the viewer, show and scene
// records, a ring of four nodes over a trophy list, the pads, the game's
// constants with unusual values, and stand-ins for every callee that answer
// from guest memory, so the port fixture and the lockstep bench share them.
#include <array>
#include <bit>
#include <functional>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_free_viewer_scene {

constexpr u32 kProc = 0x8030E110;

// Callees.
constexpr u32 kRecordPort = 0x801677E8, kOnePlayer = 0x8016B498, kGameMode = 0x801A4310, kSavedCount = 0x8015CC90;
constexpr u32 kSound = 0x80024030, kLoad = 0x80016C64, kRelease = 0x80016EFC, kTearDown = 0x80310660;
constexpr u32 kMarkProcs = 0x80390CD4, kTrophyList = 0x803147C4, kTop = 0x80369C50, kBottom = 0x80369D18;
constexpr u32 kRight = 0x80369EB8, kLeft = 0x80369DE4, kEye = 0x80368784, kInterest = 0x803686AC;
constexpr u32 kCamera = 0x8030715C, kMove = 0x80308F04, kDisplayFlag = 0x803102C4, kDescriptor = 0x8030813C;
constexpr u32 kResetView = 0x80307828, kShowTrophy = 0x803087F4, kLights = 0x80306D70, kSceneLights = 0x803075E8;
constexpr u32 kSetFlags = 0x80371D9C;

// Records.
constexpr u32 kViewer = 0x80A00000, kShow = 0x80A00100, kScene = 0x80A00200, kMarkerOwner = 0x80A00300;
constexpr u32 kMarkers = 0x80A00400, kRing = 0x80A01000, kNodes = 0x80A01200, kList = 0x80A02000;
constexpr u32 kGObj = 0x80A03000, kCObj = 0x80A03100, kMarkerRecord = 0x80A03200, kSavedCountWord = 0x80A05000;
constexpr u32 kAnswers = 0x80A05100;  // one-player answer, game mode
constexpr u32 kDescriptors = 0x80A10000, kDescriptorSize = 0x60;
constexpr u32 kPads = 0x804C20BC, kPadSize = 68;
constexpr u32 kDisplay = 0x804A2AA8, kSteps = 0x804A26B8, kWorkingCount = 0x804A2AA4;
constexpr u32 kActivePort = 0x804D6598, kToggle = 0x804D6E54;
constexpr u32 kBounds = 0x804D6E80, kDistanceStep = 0x804D6E90, kTiltStep = 0x804D6E94;

// Viewer record fields.
constexpr u32 kTilt = 0x18, kTurn = 0x1C, kDistance = 0x20, kSpin = 0x24, kStickX = 0x30, kStickY = 0x34;
constexpr u32 kPrevStickX = 0x38, kCStickX = 0x40, kCStickY = 0x44, kPanX = 0x50, kPanY = 0x54;
constexpr u32 kBrowseIdle = 0x58, kFrames = 0x5C, kPause = 0x60, kState = 0x61;
constexpr u32 kPreset = 0x10;

// Ring nodes are 24 bytes apart, so node(3) is 0x80A01248. set_scene fills the links at +0x00
// (before) and +0x04 (after) and the archive at +0x14.
inline u32 node(u32 k) { return kNodes + 24 * k; }
inline u32 archive_of(u32 k) { return 0x81100000 + 0x1000 * k; }

struct Pad {
  u32 held = 0, pressed = 0;
  f32 sx = 0, sy = 0, cx = 0, cy = 0;
};

struct Constants {
  // Both tables below fill these fields by position, so a field added or moved here must be added
  // or moved in both of them and in the address list of set_constants.
  f32 zero, threshold, flag, home, dead_high, steps, dead_low, dead_scale, turn_low, period, idle, height, pan,
      zoom, dmin, dmax, orbit, tmin, tmax;
};
inline constexpr Constants kPlainConstants{0.0f,  0.1f, 1.0f,  38.0f, 0.2f,  10.0f, -0.2f,  0.8f,  -3.1415927f, 6.2831855f,
                                           600.0f, 5.5f, 0.03f, 0.02f, 12.0f, 60.0f, 0.05f, -1.2f, 1.4f};
// Differs from the plain set in every field and repeats no value within itself, so reading the
// wrong constant changes a result. The dead band is lopsided too, 0.3125 above and -0.1875 below,
// which shows up code that assumes one limit is the other negated.
inline constexpr Constants kOddConstants{0.0625f, 0.15f, 3.0f,  37.5f, 0.3125f, 7.0f,  -0.1875f, 0.7f,  -0.5f,  5.25f,
                                         48.0f,   6.75f, 0.07f, 0.03f, 20.0f,   41.0f, 0.11f,    -0.9f, 1.15f};

inline void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }
inline f32 get_f32(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }

inline void set_constants(rt::Cpu& c, const Constants& k) {
  // These two doubles are written as raw bits and are no part of Constants, so both sets share
  // them.
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
  rt::write64(c, 0x804DDDE0, 0x4330000000000000ull);
  const std::pair<u32, f32> values[] = {
      {0x804DDCD8, k.zero},      {0x804DDCDC, k.threshold},  {0x804DDCE0, k.flag},   {0x804DDCF4, k.home},
      {0x804DDD1C, k.dead_high}, {0x804DDD54, k.steps},      {0x804DDD98, k.dead_low}, {0x804DDD9C, k.dead_scale},
      {0x804DDDA8, k.turn_low},  {0x804DDDAC, k.period},     {0x804DDDB0, k.idle},   {0x804DDDB4, k.height},
      {0x804DDDBC, k.pan},       {0x804DDDC0, k.zoom},       {0x804DDDC8, k.dmin},   {0x804DDDCC, k.dmax},
      {0x804DDDD0, k.orbit},     {0x804DDDD4, k.tmin},       {0x804DDDD8, k.tmax},
  };
  for (const auto& [addr, v] : values) set_f32(c, addr, v);
}

inline void set_pads(rt::Cpu& c, const std::array<Pad, 4>& pads) {
  for (u32 p = 0; p < 4; ++p) {
    // Records are 68 bytes apart: port 3 starts 204 bytes in. The bytes outside these six words
    // keep whatever they held.
    const u32 a = kPads + kPadSize * p;
    rt::write32(c, a + 0x00, pads[p].held);
    rt::write32(c, a + 0x08, pads[p].pressed);
    set_f32(c, a + 0x20, pads[p].sx);
    set_f32(c, a + 0x24, pads[p].sy);
    set_f32(c, a + 0x28, pads[p].cx);
    set_f32(c, a + 0x2C, pads[p].cy);
  }
}

// The scene's records: a ring of four nodes (1 current, 0 before, 2 after,
// 3 the spare) over a list whose entry i is trophy 100 + 3i, the viewer in
// `state`, and a marker chain of `markers` records.
inline void set_scene(rt::Cpu& c, u8 state, u16 position, u32 markers) {
  rt::write32(c, 0x804D6E68, kViewer);
  rt::write32(c, 0x804D6ED4, kShow);
  rt::write32(c, 0x804D6ED8, kScene);
  rt::write32(c, 0x804D6EDC, kList);
  rt::write32(c, 0x804D6EE0, kRing);
  rt::write32(c, 0x804D6E6C, kMarkerRecord);
  rt::write32(c, kGObj + 0x28, kCObj);
  // Clears the 25 words of the viewer, which takes in the pause and state bytes at 0x60 and 0x61.
  // It has to come before the field writes below, and it leaves the pause at zero, so a test of
  // the pause sets it afterwards.
  for (u32 o = 0; o < 100; o += 4) rt::write32(c, kViewer + o, 0);
  set_f32(c, kViewer + kTilt, 0.5f);
  set_f32(c, kViewer + kTurn, 1.25f);
  set_f32(c, kViewer + kDistance, 30.0f);
  set_f32(c, kViewer + kSpin, 0.75f);
  // No stick reaches 9.0, so finding it here after a frame means that the end of the frame, which
  // stores the stick's X, was not reached.
  set_f32(c, kViewer + kPrevStickX, 9.0f);
  rt::write32(c, kViewer + kBrowseIdle, 77);
  rt::write32(c, kViewer + kFrames, 5);
  rt::write8(c, kViewer + kState, state);
  rt::write32(c, kShow + kPreset, 2);
  rt::write32(c, kScene + 0x0C, kMarkerOwner);
  rt::write32(c, kMarkerOwner + 0x28, markers == 0 ? 0 : kMarkers);
  for (u32 m = 0; m < markers; ++m) {
    // With three markers the chain runs 0x80A00400, 0x80A00450, 0x80A004A0 and ends in zero. With
    // none, the owner's head pointer above is zero and this loop writes nothing.
    rt::write32(c, kMarkers + 0x50 * m + 0x04, m + 1 < markers ? kMarkers + 0x50 * (m + 1) : 0);
    rt::write32(c, kMarkers + 0x50 * m + 0x40, 8);
  }
  for (u32 k = 0; k < 4; ++k) {
    // Adding 3 modulo 4 steps back by one, so node 0's predecessor is node 3 and the ring closes
    // both ways.
    rt::write32(c, node(k) + 0x00, node((k + 3) % 4));
    rt::write32(c, node(k) + 0x04, node((k + 1) % 4));
    rt::write32(c, node(k) + 0x14, archive_of(k));
  }
  // These pointers must agree with the links just written: node 1 is current, and its neighbours
  // are 0 and 2.
  rt::write32(c, kRing + 0x138, node(0));
  rt::write32(c, kRing + 0x13C, node(2));
  rt::write32(c, kRing + 0x140, node(1));
  rt::write16(c, kRing + 0x154, position);
  // Entries and ids never coincide (entry 5 is id 115), so passing a list position where an id
  // belongs is noticed. Positions past 39 are not filled.
  for (u32 i = 0; i < 40; ++i) rt::write16(c, kList + 2 * i, u16(100 + 3 * i));
  rt::write32(c, kDisplay + 0x04, 0x80A06000);
  rt::write32(c, kDisplay + 0x08, 0x80A06100);
  // Eight different nonzero bytes, so a store to one of them can be told from its neighbours'
  // values.
  rt::write32(c, kDisplay + 0x0C, 0x01020304);
  rt::write32(c, kDisplay + 0x10, 0x05060708);
  // The way back takes its target's x and z from the first triple. Its y of 2.5 differs from the
  // height constant, which shows which of the two was used.
  set_f32(c, 0x803B88F8, 1.5f);
  set_f32(c, 0x803B88FC, 2.5f);
  set_f32(c, 0x803B8900, -3.5f);
  set_f32(c, 0x803B8904, 0.25f);
  set_f32(c, 0x803B8908, 0.5f);
  set_f32(c, 0x803B890C, 0.75f);
}

// The count of trophies the viewer sees: the saved one unless one_player or
// the game mode (its low byte 12) chooses the working copy's.
inline void set_count(rt::Cpu& c, u16 saved, u16 working, u32 one_player, u32 mode) {
  // The saved count is reached through a pointer: the function at kSavedCount returns this word's
  // address, not the number. The working count is read in place.
  rt::write16(c, kSavedCountWord, saved);
  rt::write16(c, kWorkingCount, working);
  rt::write32(c, kAnswers, one_player);
  rt::write32(c, kAnswers + 4, mode);
}

// What each stand-in does, by address.
inline void for_each_stand_in(const std::function<void(u32, rt::HostFn, rt::ReturnKind)>& add) {
  namespace rk = rt::return_kind;
  add(kRecordPort, [](rt::Cpu& c) { rt::write8(c, kActivePort, u8(c.regs.gpr[3])); }, rk::none);
  add(kOnePlayer, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }, rk::r3);
  add(kGameMode, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }, rk::r3);
  add(kSavedCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCountWord; }, rk::r3);
  // Four different values, exact in binary, so a swapped bound is caught and tests can compare
  // with plain equality. Both halves of the paired register get the value.
  add(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {1.75, 1.75}; }, rk::f1);
  add(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.625, -1.625}; }, rk::f1);
  add(kRight, [](rt::Cpu& c) { c.regs.fpr[1] = {2.375, 2.375}; }, rk::f1);
  add(kLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {-2.125, -2.125}; }, rk::f1);
  add(kEye, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) set_f32(c, c.regs.gpr[4] + 4 * i, 40.0f + f32(i));
  }, rk::none);
  add(kInterest, [](rt::Cpu& c) {
    // None of these is exact in binary, so the step calculation has to round as the expected
    // expression does.
    set_f32(c, c.regs.gpr[4] + 0, 0.1f);
    set_f32(c, c.regs.gpr[4] + 4, 7.3f);
    set_f32(c, c.regs.gpr[4] + 8, -0.9f);
  }, rk::none);
  // The mask keeps the index below 1024. Id 124 gives 0x80A10000 + 0x60 * 124 = 0x80A12E80.
  add(kDescriptor, [](rt::Cpu& c) { c.regs.gpr[3] = kDescriptors + kDescriptorSize * (c.regs.gpr[3] & 0x3FF); }, rk::r3);
  add(kLoad, [](rt::Cpu& c) {
    // Both results are derived from the arguments, so a wrong pointer shows in what gets stored.
    // For id 124, r3 is 0x80A12E84 and r5 is 0x80A12EA4: the result word becomes 0x5EA12EA4 and
    // the returned archive 0x81212E84. r3 is overwritten last because it is also an input.
    rt::write32(c, c.regs.gpr[4], 0x5E000000 | (c.regs.gpr[5] & 0xFFFFFF));
    c.regs.gpr[3] = 0x81200000 | (c.regs.gpr[3] & 0xFFFFF);
  }, rk::r3);
  add(kShowTrophy, [](rt::Cpu& c) { c.regs.gpr[3] = 0; }, rk::r3);
  // These change nothing in memory, so whatever a test finds altered was stored by the viewer's
  // own code or by one of the functions above.
  for (const u32 a : {kSound, kRelease, kTearDown, kMarkProcs, kTrophyList, kCamera, kMove, kResetView, kLights,
                      kSceneLights, kSetFlags})
    add(a, [](rt::Cpu&) {}, rk::none);
}

}  // namespace korv::game::ty_toy_free_viewer_scene
