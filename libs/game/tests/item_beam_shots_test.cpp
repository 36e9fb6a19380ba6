// The blaster laser's and the light-gun ray's ports on the port fixture,
// for what a lockstep run cannot show: an angle that no step of a turn can
// move stops with a fatal error instead of looping for ever, the order in
// which the spawns fill their descriptors and where their frames keep them,
// and the record address the ray's collision hands the laser's stage test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::item_beam_shots_test {
namespace item_beam_shots_test {
namespace {

constexpr u32 kOwner = 0x80500000, kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000, kJoint = 0x80640000, kStart = 0x80650000;

constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kAtan2 = 0x80022C30, kMirror = 0x8000DC6C;
constexpr u32 kDebugMark = 0x80225DD8, kCentre = 0x8026BB68, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kSegment = 0x8026E9A4, kSetLife = 0x80275158, kUngrab = 0x8026B3A8, kDirtySub = 0x803732E8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kLaserSegment = 0x8029C4D4, kLaserSpawn = 0x8029C504, kLaserReflected = 0x8029CA80;
constexpr u32 kRaySpawn = 0x80298168, kRayColl = 0x802985F8, kRayReflected = 0x80298654;
constexpr u32 kAngle = 0xDD8;

constexpr f32 kInf = std::numeric_limits<f32>::infinity();

struct BeamShots : ::testing::Test {
  BeamShots() {
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_f32(kItem + 0xC68, -1.0f);
    f.set_f32(kItem + 0xC70, 1.0f);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.0; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.0; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.0; });
    for (const u32 s : {kMirror, kDebugMark, kCentre, kEnterState, kSetLife, kUngrab, kDirtySub, kAssert, kSegment})
      f.stub(s);
  }
  testing::PortFixture f;
};

TEST_F(BeamShots, AnAngleNoStepOfATurnCanMoveStopsWithAFatalError) {
  f.register_unit("vantor/it/kinds/itquentilaser");
  f.register_unit("vantor/it/kinds/itlgunray");
  // Above 2^27 a step of 2 pi rounds back to the same single; infinities
  // never change.
  const f32 stuck[] = {kInf, -kInf, 268435456.0f, -268435456.0f, 134217744.0f, -134217744.0f, 3e38f};
  for (const f32 angle : stuck) {
    SCOPED_TRACE(fmt::format("angle {}", angle));
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kStart;
    f.cpu().regs.gpr[5] = 0;
    f.cpu().regs.fpr[1].ps0 = angle;
    const std::string spawn = korv::testing::fatal_text_of([&] { f.call(kLaserSpawn); });
    EXPECT_EQ(spawn, fmt::format("the guest loops forever in {:#010x}", kLaserSpawn));
    EXPECT_TRUE(f.calls_to(kCreate).empty());
    for (const u32 fn : {kLaserReflected, kRayReflected}) {
      f.set_f32(kItem + kAngle, angle);
      f.cpu().regs.gpr[3] = kGObj;
      const std::string reflected = korv::testing::fatal_text_of([&] { f.call(fn); });
      EXPECT_EQ(reflected, fmt::format("the guest loops forever in {:#010x}", fn));
    }
    f.clear_calls();
  }
  // Far outside a turn but within reach of its steps: wrapped, no stop.
  for (const f32 angle : {1e6f, -1e6f}) {
    f.set_f32(kItem + kAngle, angle);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kLaserReflected);
    const f32 wrapped = std::bit_cast<f32>(rt::read32(f.cpu(), kItem + kAngle));
    EXPECT_GE(wrapped, 0.0f) << angle;
    EXPECT_LE(f64(wrapped), 6.283185307179586) << angle;
  }
}

// The descriptor's stores in order: (offset, bytes) of each store inside it,
// with a run of byte stores that copies a record joined into one.
std::vector<std::pair<u32, u32>> descriptor_stores(const mem::WriteLog& log, u32 desc) {
  std::vector<std::pair<u32, u32>> out;
  bool in_byte_run = false;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr < desc || e.addr >= desc + 0x48) continue;
    const u32 off = e.addr - desc, len = u32(e.data.size());
    const bool byte = len == 1;
    if (byte && in_byte_run && out.back().first + out.back().second == off) {
      ++out.back().second;
    } else {
      out.emplace_back(off, len);
      in_byte_run = byte;
    }
  }
  return out;
}

// The copy of the start point is one record of 12 bytes, whatever the width
// of its stores.
std::vector<std::pair<u32, u32>> joined_copy(std::vector<std::pair<u32, u32>> stores) {
  for (std::size_t i = 0; i + 2 < stores.size(); ++i)
    if (stores[i] == std::pair<u32, u32>{0x20, 4} && stores[i + 1] == std::pair<u32, u32>{0x24, 4} &&
        stores[i + 2] == std::pair<u32, u32>{0x28, 4}) {
      stores[i].second = 12;
      stores.erase(stores.begin() + i + 1, stores.begin() + i + 3);
      break;
    }
  return stores;
}

TEST_F(BeamShots, SpawnsFillTheirDescriptorsInOrderWhereTheirFramesKeepThem) {
  f.register_unit("vantor/it/kinds/itquentilaser");
  f.register_unit("vantor/it/kinds/itlgunray");
  const std::vector<std::pair<u32, u32>> expected = {{0x08, 4}, {0x20, 12}, {0x28, 4}, {0x38, 4}, {0x3C, 2}, {0x34, 4},
                                                     {0x30, 4}, {0x2C, 4},  {0x00, 4}, {0x04, 4}, {0x44, 1}, {0x40, 4}};
  struct Case {
    u32 fn, frame, desc;
  };
  for (const Case k : {Case{kLaserSpawn, 0x90, 0x24}, Case{kRaySpawn, 0x80, 0x18}}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kStart;
    f.cpu().regs.gpr[5] = 1;
    f.cpu().regs.gpr[6] = 0x5C;
    f.cpu().regs.fpr[1].ps0 = -0.5;
    f.cpu().regs.fpr[2].ps0 = 3.0;
    const u32 sp = f.cpu().regs.gpr[1];
    const mem::WriteLog log = f.call(k.fn);
    const u32 desc = f.calls_to(kCreate).at(0).arg(3);
    EXPECT_EQ(desc, sp - k.frame + k.desc) << std::hex << k.fn;
    EXPECT_EQ(joined_copy(descriptor_stores(log, desc)), expected) << std::hex << k.fn;
    EXPECT_EQ(f.calls_to(kCentre).at(0).arg(4), desc + 0x14);
    if (k.fn == kLaserSpawn) {
      // The angle is wrapped in its slot at r1+8 before the descriptor is begun.
      bool slot_written = false;
      for (const mem::WriteLogEntry& e : log) slot_written |= e.addr == sp - k.frame + 8;
      EXPECT_TRUE(slot_written);
    }
  }
}

TEST_F(BeamShots, RayCollisionHandsTheLaserTestTheCollisionRecord) {
  f.register_unit("vantor/it/kinds/itlgunray");
  for (const u32 answer : {0u, 1u, 0xFFFFFFFFu}) {
    f.clear_calls();
    f.stub(kLaserSegment, [answer](rt::Cpu& c) {
      c.regs.gpr[3] = answer;
      c.regs.gpr[4] = 0;
    });
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0x1234;
    f.call(kRayColl);
    EXPECT_EQ(f.cpu().regs.gpr[3], answer != 0 ? 1u : 0u);
    const auto call = f.calls_to(kLaserSegment).at(0);
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), kItem + 0x378);
  }
}

}  // namespace
}  // namespace item_beam_shots_test
}  // namespace korv::game::item_beam_shots_test
