#pragma once
// The developer trophy viewer's proc on the port fixture: the scene it reads
// (model, joints, viewer, scene, light and ring records, pads), stand-ins for
// every callee that record their arguments and return addresses, and the
// single-precision values the tests work out. Constants are unusual values,
// so a folded or swapped constant shows.
#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_dev_viewer {

using PortFixture = testing::PortFixture;
using StubCall = testing::StubCall;

constexpr u32 kProc = 0x8030B530;

// Callees.
constexpr u32 kSetPort = 0x801677E8, kSound = 0x80024030, kTearDown = 0x80310660, kProcField = 0x80390CD4;
constexpr u32 kTrophyList = 0x803147C4, kTransition = 0x80308F04, kGetTop = 0x80369C50, kGetBottom = 0x80369D18;
constexpr u32 kGetRight = 0x80369EB8, kGetLeft = 0x80369DE4, kSetTop = 0x80369CE4, kSetBottom = 0x80369DB0;
constexpr u32 kSetLeft = 0x80369E84, kSetRight = 0x80369F54, kReport = 0x803456A8, kResetView = 0x80307828;
constexpr u32 kAssert = 0x80388220, kDirty = 0x803732E8, kParam = 0x803062EC, kAngle = 0x8000D008;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kSavedJP = 0x8000AE58, kLights = 0x80306D70;
constexpr u32 kSetModel = 0x803075E8, kViewJoints = 0x80308DC8, kIs1P = 0x8016B498, kGameMode = 0x801A4310;
constexpr u32 kSavedCount = 0x8015CC90, kFileRecord = 0x8030813C, kFree = 0x80016EFC, kLoad = 0x80016C64;
constexpr u32 kOrbit = 0x8030715C, kBuildModel = 0x803087F4, kTexts = 0x803084A0, kShowJoint = 0x803083D8;

// Guest data.
constexpr u32 kPads = 0x804C20BC, kControlling = 0x804D6598, kModelRecord = 0x804A2AA8;
constexpr u32 kViewerWord = 0x804D6E68, kSceneWord = 0x804D6ED8, kLightWord = 0x804D6ED4;
constexpr u32 kRingWord = 0x804D6EE0, kIdsWord = 0x804D6EDC, kLanguageChoice = 0x804D6E60;
constexpr u32 kWorkingCount = 0x804A2AA4, kFrustumSave = 0x804D6E80;

// Records of the scene.
constexpr u32 kGObj = 0x80B00000, kCamera = 0x80B00100, kModel = 0x80B00200, kRoot = 0x80B00300;
constexpr u32 kJ1 = 0x80B00400, kJ2 = 0x80B00500, kJ3 = 0x80B00600;
constexpr u32 kViewer = 0x80B01000, kCamA = 0x80B02000, kCamB = 0x80B02100, kCamC = 0x80B02200;
constexpr u32 kScene = 0x80B03000, kLight = 0x80B04000, kRing = 0x80B05000, kIds = 0x80B06000;
constexpr u32 kFileRecords = 0x80B07000, kSavedCountHalf = 0x80B08000;
constexpr u32 kAnswers = 0x80B0A000;  // the game mode, the one-player mode
constexpr u16 kTrophyId = 0x8123;
// The id has its top bit set, so sign extension gives this word while zero extension would give
// 0x00008123; an id below 0x8000 could not tell the two apart.
constexpr u32 kTrophyArg = 0xFFFF8123;

// Constants (singles unless named).
constexpr f32 kZero = 0.0625f, kPollT = 0.2f, kLow = -0.3f, kHigh = 0.275f, kDiv = 0.75f;
// kUpStep and kDownStep serve as the D-pad's turn input and as the scale step; kUpStep is also the
// length of a move.
constexpr f32 kUpStep = 1.5f, kDownStep = -1.25f, kTurnRate = 0.5f, kAngleScale = 57.25f;
// kMoveUp lies above the 0.75 of kDiv and kMoveDown below it in magnitude, so the two D-pad senses
// fall on different sides of the move threshold.
constexpr f32 kZoomRate = 0.125f, kZoomMin = 10.5f, kZoomMax = 90.5f, kMoveUp = 0.875f, kMoveDown = -0.625f;
constexpr f32 kElevation = 12.0f, kLowT = -0.7f, kOrbitRate = 0.046875f, kPitchMin = -60.0f, kPitchMax = 80.0f;
constexpr f32 kYawLow = -10.0f, kYawPeriod = 360.0f, kCRate = 2.5f, kExtentStep = 0.375f;
constexpr f32 kTop = 7.25f, kBottom = -3.5f, kRight = 11.125f, kLeft = -9.75f;

inline f64 single(f32 v) { return f64(v); }
// Passes a value through its stored single form and back, so a result computed in double precision
// keeps no more than a guest single holds.
inline f64 as_single(f64 v) { return ppc::single_to_double(ppc::stfs_bits(v)); }
inline u32 bits(f64 v) { return ppc::stfs_bits(v); }

// The stick poll: the value of the lowest port whose magnitude (taken
// against the zero constant) exceeds the threshold, else port 3's.
struct Found {
  f64 value;
  int port;
};
// The port is -1 when none exceeds the threshold. A NaN fails both comparisons and is passed over:
// NaN on port 0 with the others at rest returns port 3's 0.
inline Found poll(const f32 (&v)[4]) {
  for (int p = 0; p < 4; ++p) {
    const f64 x = v[p];
    const f64 m = x < single(kZero) ? -x : x;
    if (m > single(kPollT)) return {x, p};
  }
  return {f64(v[3]), -1};
}
// Inside -0.3..0.275 the result is kZero, 0.0625, not 0. Outside, 0.275 is taken off the magnitude
// on either side and the rest divided by 0.75: 0.9 gives 0.8333 and -0.95 gives -0.9.
inline f64 dead_zone(f64 x) {
  if (x > single(kLow) && x < single(kHigh)) return single(kZero);
  const f64 sign = x > single(kZero) ? 1.0 : -1.0;
  return ppc::fdivs(ppc::fnmsubs(single(kHigh), sign, x), single(kDiv));
}

// Callee first, then the return address, so two calls of one function from different places stay
// distinct.
inline std::string site(const StubCall& c) { return fmt::format("{:08X}@{:08X}", c.target, c.lr); }

struct Viewer {
  PortFixture f;
  // Refers into f, which therefore has to be declared before it.
  rt::Cpu& cpu = f.cpu();
  f32 main_x[4] = {}, main_y[4] = {}, c_x[4] = {}, c_y[4] = {};

  // With ported_tuner the unit's own parameter store takes the reports.
  explicit Viewer(bool ported_tuner = false) {
    f.register_unit("vantor/ty/toy");
    f.stub(kSetPort, [](rt::Cpu& c) { rt::write8(c, kControlling, u8(c.regs.gpr[3])); });
    for (const u32 a : {kSound, kTearDown, kProcField, kTrophyList, kTransition, kSetTop, kSetBottom, kSetLeft,
                        kSetRight, kReport, kResetView, kAssert, kSavedJP, kLights, kSetModel, kViewJoints,
                        kFree, kOrbit, kBuildModel, kTexts, kShowJoint})
      f.stub(a);
    if (!ported_tuner) f.stub(kParam);
    // The second half of the register gets 1e9, so a result that used it by mistake would be far
    // off. The other three getters do the same.
    f.stub(kGetTop, [](rt::Cpu& c) { c.regs.fpr[1] = {kTop, 1e9}; });
    f.stub(kGetBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {kBottom, 1e9}; });
    f.stub(kGetRight, [](rt::Cpu& c) { c.regs.fpr[1] = {kRight, 1e9}; });
    f.stub(kGetLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {kLeft, 1e9}; });
    // Sets the marked bit in the joint's flags, which is what keeps a second step in the same
    // frame from marking an ordinary joint again.
    f.stub(kDirty, [](rt::Cpu& c) {
      const u32 j = c.regs.gpr[3];
      rt::write32(c, j + 20, rt::read32(c, j + 20) | 0x40);
    });
    f.stub(kAngle, [](rt::Cpu& c) {
      const f64 a = as_single(std::atan2(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0));
      c.regs.fpr[1] = {a, a};
    });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = as_single(std::cos(c.regs.fpr[1].ps0)); });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = as_single(std::sin(c.regs.fpr[1].ps0)); });
    f.stub(kIs1P, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); });
    f.stub(kGameMode, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); });
    f.set_u32(kAnswers, 0x10C);  // low byte 12
    f.stub(kSavedCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCountHalf; });
    // Records lie 0x100 apart by the low byte of the argument: 3 gives 0x80B07300.
    f.stub(kFileRecord, [](rt::Cpu& c) { c.regs.gpr[3] = kFileRecords + 0x100 * (c.regs.gpr[3] & 0xFF); });
    f.stub(kLoad, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81000000 + (c.regs.gpr[3] & 0xFFFF); });

    // Small-data constants.
    const std::pair<u32, f32> constants[] = {
        {0x804DDCD8, kZero},      {0x804DDCDC, kPollT},     {0x804DDD98, kLow},       {0x804DDD1C, kHigh},
        {0x804DDD9C, kDiv},       {0x804DDDA4, kUpStep},    {0x804DDDEC, kDownStep},  {0x804DDCEC, kTurnRate},
        {0x804DDDF0, kAngleScale}, {0x804DDDC0, kZoomRate}, {0x804DDDC8, kZoomMin},   {0x804DDDCC, kZoomMax},
        {0x804DDCE0, kMoveUp},    {0x804DDDF4, kMoveDown},  {0x804DDDF8, kElevation}, {0x804DDDFC, kLowT},
        {0x804DDDD0, kOrbitRate}, {0x804DDDD4, kPitchMin},  {0x804DDDD8, kPitchMax},  {0x804DDDA8, kYawLow},
        {0x804DDDAC, kYawPeriod}, {0x804DDDBC, kCRate},     {0x804DDDE8, kExtentStep}};
    for (const auto& [a, v] : constants) f.set_f32(a, v);
    f.set_u32(0x804DDCD0, 0x43300000);
    f.set_u32(0x804DDCD4, 0x80000000);

    // The model and its joints.
    f.set_u32(kGObj + 40, kCamera);
    f.set_u32(kModelRecord, kModel);
    f.set_u16(kModelRecord + 12, kTrophyId);
    f.set_u32(kModel + 40, kRoot);
    // The first joint hangs from the root at +16, and the others follow through +8. A zero in one
    // of these links cuts off the joints behind it.
    f.set_u32(kRoot + 16, kJ1);
    f.set_u32(kJ1 + 8, kJ2);
    f.set_u32(kJ2 + 8, kJ3);
    // Gives the fields from +32 to +80 values that are exact in binary: kJ2 + 44 holds 2 + 5 +
    // 0.375 = 7.375. The edit tests' field() repeats this formula, so the two must change
    // together.
    for (const u32 j : {kJ1, kJ2, kJ3})
      for (u32 k = 0; k < 13; ++k) f.set_f32(j + 32 + 4 * k, 2.0f + f32(j >> 8 & 0xF) + 0.125f * f32(k));
    // Records.
    f.set_u32(kViewerWord, kViewer);
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kLightWord, kLight);
    f.set_u32(kRingWord, kRing);
    f.set_u32(kIdsWord, kIds);
    f.set_u32(kViewer + 0, kCamA);
    f.set_u32(kViewer + 4, kCamB);
    f.set_u32(kViewer + 12, kCamC);
    f.set_f32(kViewer + 24, 5.5f);    // pitch
    f.set_f32(kViewer + 28, 20.25f);  // yaw
    f.set_f32(kViewer + 32, 40.0f);   // distance
    f.set_u32(kViewer + 88, 0x1234);
    f.set_u32(kViewer + 92, 0x777);
    f.set_u32(kScene + 48, 0x80B09000);
    f.set_u32(kLight + 16, 2);
    // Not a port number, so a frame that leaves the byte alone can be told from one that chose a
    // port.
    f.set_u8(kControlling, 0x5A);
    for (u32 a : {kCamA, kCamB, kCamC}) {
      f.set_u32(a + 32, 0xDEADBEEF);
      f.set_u32(a + 36, 0xCAFEF00D);
    }
  }
  // Pad records are 68 bytes apart, with the held buttons in the first word and the pressed ones
  // at +8.
  void held(u32 port, u32 word) { f.set_u32(kPads + 68 * port, word); }
  void pressed(u32 port, u32 word) { f.set_u32(kPads + 68 * port + 8, word); }
  void view_state(u8 s) { f.set_u8(kViewer + 97, s); }
  // The stick arrays reach the pads only here, overwriting the words at +32 to +44 on all four
  // ports, so sticks have to be set through the arrays and before this call. The proc gets kGObj
  // as its argument.
  mem::WriteLog run() {
    for (u32 p = 0; p < 4; ++p) {
      f.set_f32(kPads + 68 * p + 32, main_x[p]);
      f.set_f32(kPads + 68 * p + 36, main_y[p]);
      f.set_f32(kPads + 68 * p + 40, c_x[p]);
      f.set_f32(kPads + 68 * p + 44, c_y[p]);
    }
    cpu.regs.gpr[3] = kGObj;
    return f.call(kProc);
  }
  std::vector<std::string> sites() const {
    std::vector<std::string> out;
    for (const StubCall& c : f.calls()) out.push_back(site(c));
    return out;
  }
  // Keeps the order in which the calls were made, whatever the order of the targets.
  std::vector<std::string> sites_of(std::initializer_list<u32> targets) const {
    std::vector<std::string> out;
    for (const StubCall& c : f.calls())
      for (const u32 t : targets)
        if (c.target == t) out.push_back(site(c));
    return out;
  }
  f32 f32_at(u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }
  u32 word(u32 a) { return rt::read32(cpu, a); }
  u8 byte(u32 a) { return rt::read8(cpu, a); }
};

// The tail of a frame with no buttons on any port, in state 0.
inline const std::vector<std::string> kQuietTail = {"80308DC8@8030D8EC", "80369C50@8030DF48", "80369D18@8030DF54",
                                             "80369EB8@8030DF60", "80369DE4@8030DF6C", "8030715C@8030E0E8"};

}  // namespace korv::game::ty_toy_dev_viewer
