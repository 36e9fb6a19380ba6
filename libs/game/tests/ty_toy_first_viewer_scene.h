#pragma once
// The trophy scene as the ordinary viewer's tests set it up: the proc's
// GObj and camera, the viewer, scene and light records, a ring of 13 nodes
// with its window of three, the id list, both stores, the pads, and the
// game data the proc reads with values that make every branch reachable.
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_first_viewer_scene {

inline constexpr u32 kProc = 0x80309404;
inline constexpr u32 kGObj = 0x80A00000, kCamera = 0x80A00100, kViewer = 0x80A00200;
inline constexpr u32 kCameraGObjs[3] = {0x80A00300, 0x80A00340, 0x80A00380};
inline constexpr u32 kScene = 0x80A00400, kFlagged = 0x80A00480, kDisplay0 = 0x80A00500, kDisplay1 = 0x80A00580;
inline constexpr u32 kLights = 0x80A00700, kRing = 0x80A00800, kIds = 0x80A00A00;
inline constexpr u32 kSavedCount = 0x80A00B00, kMarker = 0x80A00B80, kSavedStates = 0x80A00C00;
inline constexpr u32 kFiles = 0x80A01000, kAnswers = 0x80A02000;
inline constexpr u32 kPads = 0x804C20BC;
inline constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

inline void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }

// The game data the proc reads, with values that make every branch reachable.
inline void constants(rt::Cpu& c) {
  const std::pair<u32, f32> singles[] = {
      {0x804DDCD8, 0.0f},   {0x804DDCDC, 0.25f},  {0x804DDCE0, 1.0f},      {0x804DDCF4, 38.0f},
      {0x804DDD00, 0.6f},   {0x804DDD1C, 0.275f}, {0x804DDD54, 10.0f},     {0x804DDD98, -0.275f},
      {0x804DDD9C, 0.725f}, {0x804DDDA0, 2400.f}, {0x804DDDA4, 0.0015f},   {0x804DDDA8, 0.0f},
      {0x804DDDAC, 6.2831855f}, {0x804DDDB0, 1800.f}, {0x804DDDB4, 3.5f}, {0x804DDDB8, -0.02f},
      {0x804DDDBC, 0.02f},  {0x804DDDC0, 0.01f},  {0x804DDDC4, -0.0125f},  {0x804DDDC8, 12.0f},
      {0x804DDDCC, 60.0f},  {0x804DDDD0, 0.05f},  {0x804DDDD4, -20.0f},    {0x804DDDD8, 80.0f},
  };
  for (const auto& [a, v] : singles) set_f32(c, a, v);
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
  rt::write64(c, 0x804DDDE0, 0x4330000000000000ull);
  const f32 home[6] = {1.0f, 2.0f, 3.0f, -4.0f, -5.0f, -6.0f};
  for (u32 i = 0; i < 6; ++i) set_f32(c, 0x803B88E0 + 4 * i, home[i]);
}

// A scene in browsing, six trophies owned, the ring of 13 nodes with its
// window at nodes 0 (previous), 1 (current), 2 (next), and no input.
inline void scene(rt::Cpu& c) {
  rt::write32(c, kGObj + 40, kCamera);
  rt::write32(c, 0x804D6E68, kViewer);
  rt::write32(c, 0x804D6ED8, kScene);
  rt::write32(c, 0x804D6ED4, kLights);
  rt::write32(c, 0x804D6EE0, kRing);
  rt::write32(c, 0x804D6EDC, kIds);
  rt::write32(c, 0x804D6E6C, kMarker);
  rt::write32(c, 0x804D6E58, 0);
  rt::write32(c, 0x804D7838, 0x80A03000);
  for (u32 i = 0; i < 100; i += 4) rt::write32(c, kViewer + i, 0);
  rt::write32(c, kViewer + 0, kCameraGObjs[0]);
  rt::write32(c, kViewer + 4, kCameraGObjs[1]);
  rt::write32(c, kViewer + 12, kCameraGObjs[2]);
  set_f32(c, kViewer + 24, 5.0f);
  set_f32(c, kViewer + 28, 3.0f);
  set_f32(c, kViewer + 32, 30.0f);
  set_f32(c, kViewer + 36, 0.002f);
  rt::write32(c, kScene + 12, kFlagged);
  rt::write32(c, kFlagged + 40, kDisplay0);
  rt::write32(c, kDisplay0 + 4, kDisplay1);
  rt::write32(c, kDisplay1 + 4, 0);
  rt::write32(c, kScene + 48, 0x80A00600);
  rt::write32(c, kLights + 16, 2);
  for (u32 n = 0; n < 13; ++n) {
    const u32 node = kRing + 24 * n;
    rt::write32(c, node + 0, kRing + 24 * ((n + 12) % 13));
    rt::write32(c, node + 4, kRing + 24 * ((n + 1) % 13));
    rt::write32(c, node + 20, n < 3 ? 0x80D00000 + n : 0);
    rt::write16(c, node + 16, u16(n));
  }
  rt::write32(c, kRing + 312, kRing);
  rt::write32(c, kRing + 316, kRing + 48);
  rt::write32(c, kRing + 320, kRing + 24);
  rt::write16(c, kRing + 340, 1);
  const u16 ids[6] = {7, 0x80F1, 12, 33, 250, 3};
  for (u32 i = 0; i < 6; ++i) rt::write16(c, kIds + 2 * i, ids[i]);
  for (u32 id = 0; id < 293; ++id) {
    rt::write16(c, kSavedStates + 2 * id, u16(0x8001 + id));
    rt::write16(c, 0x804A2856 + 2 * id, u16(0xC002 + id));
  }
  rt::write16(c, kSavedCount, 6);
  rt::write16(c, 0x804A2AA4, 6);
  for (u32 i = 0; i < 16; ++i) rt::write8(c, 0x804A2AA8 + i, u8(0x90 + i));
  for (u32 i = 0; i < 3; ++i) rt::write32(c, kAnswers + 4 * i, 0);
  for (u32 p = 0; p < 4; ++p)
    for (u32 w = 0; w < 68; w += 4) rt::write32(c, kPads + 68 * p + w, 0);
  rt::write8(c, 0x804D6598, 0xEE);
}

inline void state(rt::Cpu& c, u8 s) { rt::write8(c, kViewer + 97, s); }
inline void held(rt::Cpu& c, u32 port, u32 word) { rt::write32(c, kPads + 68 * port, word); }
inline void pressed(rt::Cpu& c, u32 port, u32 word) { rt::write32(c, kPads + 68 * port + 8, word); }
inline void stick(rt::Cpu& c, u32 port, u32 axis, f64 v) { set_f32(c, kPads + 68 * port + 32 + 4 * axis, f32(v)); }

}  // namespace korv::game::ty_toy_first_viewer_scene
