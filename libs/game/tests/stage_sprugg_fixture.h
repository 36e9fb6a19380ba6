#pragma once
// The sprugg stage on the port fixture: five map objects with their GObjs,
// Ground records and root joints, the parameter block at unusual values, and
// every callee a stand-in whose answers the tests set through members (a
// second stand-in at one address would record each call twice).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "stage_stores.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_sprugg_fixture {

inline constexpr u32 kObjects = 0x80600000, kJoints = 0x80620000, kParams = 0x80640000;
inline constexpr u32 kParamGlobal = 0x804D6A08, kPadCounter = 0x804D6A0C, kPadWord = 0x804C1FF8,
                     kStageFlags = 0x8049E754, kCallbacks = 0x803E4C9C, kShakeVector = 0x803B8278;
inline constexpr u32 kCreateReport = 0x803E4D40, kUnitFile = 0x803E4D64, kPadReport = 0x803E4D70,
                     kTriggerReport = 0x803E4D8C, kJointFile = 0x804D4770, kJointText = 0x804D4778;

// Callees.
inline constexpr u32 kWorld = 0x8000B1CC, kListStep = 0x800115F4, kQuake = 0x80030E44, kRumble = 0x80086C9C,
                     kScale = 0x801C0498, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0,
                     kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kSound = 0x801C53EC,
                     kSlotSound = 0x801C5440, kSlotStop = 0x801C5544, kAnimFrom = 0x801C7FF8, kAnim = 0x801C8138,
                     kAnimEnded = 0x801C83D0, kParam = 0x801C49F8, kStageGObj = 0x801C14D0, kOsReport = 0x803456A8,
                     kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8, kRandi = 0x80380580,
                     kAssert = 0x80388220, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54, kGenerator = 0x801CAE04,
                     kDisplay = 0x801C5DB0;

// The unit's own functions.
inline constexpr u32 kDemoInit = 0x801FDFF8, kOnInit = 0x801FDFFC, kOnLoad = 0x801FE094, kOnStart = 0x801FE098,
                     kCreate = 0x801FE0C4, kPlainInit = 0x801FE1B0, kSecondInit = 0x801FE1EC,
                     kPadCycle = 0x801FE2D0, kLayerInit = 0x801FE360, kPlatformInit = 0x801FE3B4,
                     kPlatformStep = 0x801FE440, kTrigger = 0x801FE6D8, kLurkerInit = 0x801FE818,
                     kLurkerStep = 0x801FEA00, kNextSlot = 0x801FEE54, kBothAnims = 0x801FF068,
                     kContact = 0x801FF0E0, kFrameEnd = 0x801FF150;

// Map object i: its GObj, its Ground and its root joint; model parts of
// Ground_801C3FA4 lie apart from them.
constexpr u32 gobj(u32 i) { return kObjects + 0x1000 * i; }
constexpr u32 ground(u32 i) { return gobj(i) + 0x100; }
constexpr u32 root(u32 i) { return kJoints + 0x1000 * i; }
constexpr u32 part(u32 n) { return kJoints + 0x8000 + 0x100 * n; }
// Map object i's map index: an unusual value, so a folded index shows.
constexpr u32 map_index(u32 i) { return 0x80 + i; }

inline u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// The assert does not return.
struct AssertStop {
  u32 line;
};

struct SpruggStage : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;    // TUL_Randi answers in turn, then 0
  u32 anim_ended = 0;        // grAnime_801C83D0's answer
  f32 world_x = 0.0f;        // lb_8000B1CC's world x
  f64 scale = 1.25;          // Ground_801C0498's f1
  u32 missing = 0;           // bit i: Ground_GetStageGObj(i) gives 0
  bool asserts_stop = true;  // __assert throws AssertStop
  u32 no_part = ~0u;         // the model part Ground_801C3FA4 finds no joint for

  SpruggStage() {
    f.register_unit("vantor/gr/grsprugg");
    for (const u32 s : {kListStep, kQuake, kRumble, kInitColl, kUpdateColl, kCamLimits, kBlast, kSound, kSlotSound,
                        kSlotStop, kAnimFrom, kAnim, kOsReport, kHide, kShow, kDirty, kGxLink, kSetupProc,
                        kGenerator})
      f.stub(s);
    f.stub(kAssert, [this](rt::Cpu& c) {
      if (asserts_stop) throw AssertStop{c.regs.gpr[4]};
    });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj,
           [this](rt::Cpu& c) { c.regs.gpr[3] = (missing >> c.regs.gpr[3]) & 1 ? 0 : gobj(c.regs.gpr[3]); });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = gobj(c.regs.gpr[3]); });
    f.stub(kPart, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == no_part ? 0 : part(c.regs.gpr[4]); });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_ended; });
    f.stub(kWorld, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], bits(world_x));
      rt::write32(c, c.regs.gpr[5] + 4, bits(-6.5f));
      rt::write32(c, c.regs.gpr[5] + 8, bits(0.75f));
    });
    for (u32 i = 0; i < 5; ++i) {
      f.set_u32(gobj(i) + 0x28, root(i));
      f.set_u32(gobj(i) + 0x2C, ground(i));
      f.set_u32(ground(i) + 0x14, map_index(i));
    }
    f.set_u32(kParamGlobal, kParams);
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    // Spin: holds 5 and 9, 4 decay frames, speeds 2 to 8; lurker: delay 30 + up to 10.
    f.set_u32(kParams + 0x00, 5);
    f.set_u32(kParams + 0x04, 9);
    f.set_u32(kParams + 0x08, 4);
    f.set_f32(kParams + 0x0C, 2.0f);
    f.set_f32(kParams + 0x10, 8.0f);
    f.set_u32(kParams + 0x14, 30);
    f.set_u32(kParams + 0x18, 10);
    set_slots({5.0f, -3.0f, 7.0f, -3.0f, 0.0f, 7.0f});
  }
  void set_slots(const std::vector<f32>& xs) {
    for (u32 i = 0; i < xs.size(); ++i) f.set_f32(kParams + 0x1C + 4 * i, xs[i]);
  }
  // Calls addr with r3, r4, ... from args and gives its stores.
  std::vector<std::string> run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return testing::store_texts(f.call(addr));
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

}  // namespace korv::game::stage_sprugg_fixture
