/*
 * Lays out a small guest memory image and answers for everything the code under test calls outside
 * itself, so a test can run one guest function by address and then check its calls, arguments and
 * stored words. The constructor copies in the guest code, links the records by pointer and puts a
 * stub on each address in kServices. The stubs all lead to answer(), which takes its replies from
 * the fixture's members or writes them through pointers the guest passed. A test sets members and
 * memory, runs a function, then reads states(), called() or memory. Members and guest memory last
 * from run to run within a test, so a second run must restore what it depends on.
 */
#pragma once
// The Morrowen's port-fixture tests share this: the item, its kind data, the
// attribute block and its stats record, the common attributes and tuning
// record at fixed addresses; the guest code of the unit written from its
// steps, loaded where the ports look for their call sites; and every outside
// callee stood in for, answering from the fixture's members (the failed
// assertion stops the run, as the guest's does).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "item_kind_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_morrowen();

namespace korv::game::item_morrowen_fixture {

// The records lie at least 0x1000 bytes apart, so the item offsets used by the tests, up to 0xE5C,
// stay clear of the next record.
inline constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
inline constexpr u32 kStats = 0x80631000, kCommonAttrs = 0x80640000, kTuning = 0x80650000, kRoot = 0x80660000;
inline constexpr u32 kJoint = 0x80670000, kPartJoint = 0x80680000, kFighterGObj = 0x80A80000;
inline constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The callees, by guest address.
namespace at {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC, atan2f = 0x80022C30, Camera_RequestQuake = 0x80030E44;
inline constexpr u32 mpCollSetFacingDir = 0x800436D8, mpLib_80056C54 = 0x80056C54;
inline constexpr u32 ftLib_FindNearestOpponent = 0x8008627C, ftLib_GetPartJObj = 0x80086630;
inline constexpr u32 ftLib_GetPos = 0x80086644, ftCo_800C7800 = 0x800C7800, Item_80268E5C = 0x80268E5C;
inline constexpr u32 Item_8026AE84 = 0x8026AE84, it_8026B684 = 0x8026B684, it_8026BD3C = 0x8026BD3C;
inline constexpr u32 it_8026BD54 = 0x8026BD54, it_8026D564 = 0x8026D564, it_8026D62C = 0x8026D62C;
inline constexpr u32 it_8026D6F4 = 0x8026D6F4, it_8026D82C = 0x8026D82C, it_8026D8A4 = 0x8026D8A4;
inline constexpr u32 it_8026DB40 = 0x8026DB40, it_8026DFB0 = 0x8026DFB0, it_8026E414 = 0x8026E414;
inline constexpr u32 it_80271590 = 0x80271590, it_80272860 = 0x80272860, it_80272C6C = 0x80272C6C;
inline constexpr u32 it_80272CC0 = 0x80272CC0, it_80274ECC = 0x80274ECC, it_80274FDC = 0x80274FDC;
inline constexpr u32 it_80275070 = 0x80275070, it_80275258 = 0x80275258, it_80275270 = 0x80275270;
inline constexpr u32 it_8027542C = 0x8027542C, it_802756D0 = 0x802756D0, it_802756E0 = 0x802756E0;
inline constexpr u32 it_802759DC = 0x802759DC, it_80275D5C = 0x80275D5C, it_802762B0 = 0x802762B0;
inline constexpr u32 it_802762BC = 0x802762BC, it_80276308 = 0x80276308, it_8027781C = 0x8027781C;
inline constexpr u32 it_8027B5B0 = 0x8027B5B0, it_8027B730 = 0x8027B730, it_8027B798 = 0x8027B798;
inline constexpr u32 it_8027B964 = 0x8027B964, it_8027BA54 = 0x8027BA54, it_8027C0A8 = 0x8027C0A8;
inline constexpr u32 it_8027C0F0 = 0x8027C0F0, it_8027C56C = 0x8027C56C, it_8027C794 = 0x8027C794;
inline constexpr u32 it_8027C79C = 0x8027C79C, it_8027C824 = 0x8027C824, it_2725_Logic9_Destroyed = 0x8027C8B0;
inline constexpr u32 it_8027C8D0 = 0x8027C8D0, it_8027C9D8 = 0x8027C9D8, it_8027CA7C = 0x8027CA7C;
inline constexpr u32 it_8027CAD8 = 0x8027CAD8, it_8027CB3C = 0x8027CB3C, it_8027CBA4 = 0x8027CBA4;
inline constexpr u32 it_8027CBFC = 0x8027CBFC, it_8027CE44 = 0x8027CE44, TUL_JObjAnimAll = 0x80370928;
inline constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_Randf = 0x80380528, TUL_Randi = 0x80380580;
inline constexpr u32 __assert = 0x80388220;
}  // namespace at

// The constructor stubs exactly these addresses. A new callee needs its constant above and an
// entry here, plus a case in answer() if the guest reads its result or expects it to write memory.
inline constexpr u32 kServices[] = {
    at::lb_8000B1CC,
    at::atan2f,
    at::Camera_RequestQuake,
    at::mpCollSetFacingDir,
    at::mpLib_80056C54,
    at::ftLib_FindNearestOpponent,
    at::ftLib_GetPartJObj,
    at::ftLib_GetPos,
    at::ftCo_800C7800,
    at::Item_80268E5C,
    at::Item_8026AE84,
    at::it_8026B684,
    at::it_8026BD3C,
    at::it_8026BD54,
    at::it_8026D564,
    at::it_8026D62C,
    at::it_8026D6F4,
    at::it_8026D82C,
    at::it_8026D8A4,
    at::it_8026DB40,
    at::it_8026DFB0,
    at::it_8026E414,
    at::it_80271590,
    at::it_80272860,
    at::it_80272C6C,
    at::it_80272CC0,
    at::it_80274ECC,
    at::it_80274FDC,
    at::it_80275070,
    at::it_80275258,
    at::it_80275270,
    at::it_8027542C,
    at::it_802756D0,
    at::it_802756E0,
    at::it_802759DC,
    at::it_80275D5C,
    at::it_802762B0,
    at::it_802762BC,
    at::it_80276308,
    at::it_8027781C,
    at::it_8027B5B0,
    at::it_8027B730,
    at::it_8027B798,
    at::it_8027B964,
    at::it_8027BA54,
    at::it_8027C0A8,
    at::it_8027C0F0,
    at::it_8027C56C,
    at::it_8027C794,
    at::it_8027C79C,
    at::it_8027C824,
    at::it_2725_Logic9_Destroyed,
    at::it_8027C8D0,
    at::it_8027C9D8,
    at::it_8027CA7C,
    at::it_8027CAD8,
    at::it_8027CB3C,
    at::it_8027CBA4,
    at::it_8027CBFC,
    at::it_8027CE44,
    at::TUL_JObjAnimAll,
    at::TUL_JObjSetMtxDirtySub,
    at::TUL_Randf,
    at::TUL_Randi,
    at::__assert,
};

// The guest stack frame of each function that calls out.
inline const std::map<u32, u32> kFrames = {
    {0x802E8BCC, 32}, {0x802E8CD8, 72}, {0x802E8F24, 24}, {0x802E8F84, 24},  {0x802E8FFC, 24}, {0x802E9038, 32},
    {0x802E90E8, 32}, {0x802E91AC, 32}, {0x802E92A0, 32}, {0x802E9308, 8},   {0x802E935C, 8},  {0x802E938C, 32},
    {0x802E93C8, 32}, {0x802E9494, 32}, {0x802E959C, 40}, {0x802E9624, 8},   {0x802E969C, 32}, {0x802E9738, 8},
    {0x802E9780, 24}, {0x802E9850, 24}, {0x802E98A4, 24}, {0x802E98E0, 8},   {0x802E9950, 24}, {0x802E99C4, 24},
    {0x802E9A00, 8},  {0x802E9A38, 32}, {0x802E9B64, 24}, {0x802E9BA0, 8},   {0x802E9BE4, 48}, {0x802E9D14, 24},
    {0x802E9D50, 8},  {0x802E9DE8, 40}, {0x802E9F28, 32}, {0x802EA010, 40},  {0x802EA0A4, 24}, {0x802EA0E0, 8},
    {0x802EA108, 24}, {0x802EA154, 24}, {0x802EA1B4, 24}, {0x802EA204, 24},  {0x802EA24C, 8},  {0x802EA27C, 8},
    {0x802EA2A0, 24}, {0x802EA314, 8},  {0x802EA334, 24}, {0x802EA3B8, 8},   {0x802EA3FC, 8},  {0x802EA41C, 24},
    {0x802EA478, 48}, {0x802EA674, 48}, {0x802EA6F4, 56}, {0x802EA804, 104}, {0x802EA9FC, 56}, {0x802EAAEC, 80},
    {0x802EAC8C, 56}, {0x802EADD8, 40}, {0x802EAE80, 40}, {0x802EAF28, 0},
};

// What the failed-assertion stand-in throws.
struct AssertStop {};

// The default image describes an item with 10 hit points, a strong-hit fraction of 0.5 and a floor
// ahead. Tests change only what their case needs.
struct MorrowenFixture : item_kind_fixture::KindFixture {
  MorrowenFixture() : KindFixture(kGObj, kFrames) {
    const korv::testing::GuestCode& code = guest_code_item_morrowen();
    // The code goes to its own base address, because functions are run and frames looked up by
    // absolute guest address.
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    f.register_unit("vantor/it/kinds/itmorrowen");
    // The address is captured by value, as the loop variable is gone by the time a stub runs.
    // Through the captured this pointer the members are read at call time, so a test can set them
    // at any point before its run.
    for (const u32 s : kServices) f.stub(s, [this, s](rt::Cpu& c) { answer(c, s); });
    f.set_u32(kGObj + 0x28, kRoot);
    // The guest gets from the object to its numbers by pointers: object + 0x2C to the item, item +
    // 0xC4 to the kind data, kind data + 4 to the attributes, and the first attribute word to the
    // stats. A break in this chain would make it read other memory as attributes.
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kAttrs, kStats);
    f.set_u32(kStats, 10);  // hit points
    f.set_f32(kStats + 4, 0.75f);
    f.set_u32(kAttrs + 0x04, 12);
    // Times the 10 hit points this gives 5, the total a hit must pass to be strong.
    f.set_f32(kAttrs + 0x08, 0.5f);
    f.set_f32(kAttrs + 0x0C, 0.25f);
    f.set_f32(kAttrs + 0x10, 20.0f);
    f.set_f32(kAttrs + 0x14, 2.5f);
    f.set_u16(kAttrs + 0x18, 30);
    f.set_u16(kAttrs + 0x1A, 4);
    // The top bit is set on purpose: sign extension gives 0xFFFF8001 and zero extension
    // 0x00008001, so the tests can tell them apart.
    f.set_u16(kAttrs + 0x1C, 0x8001);
    f.set_u8(kAttrs + 0x1E, 0x83);
    f.set_f32(kCommonAttrs + 0x10, 0.125f);
    f.set_f32(kCommonAttrs + 0x14, 2.75f);
    f.set_u32(0x804D6D40, kTuning);
    f.set_f32(kTuning + 8, 0.25f);
    f.set_f32(0x804DD854, 6.5f);
    f.set_f32(0x804DD858, 0.75f);
    // As a double this is 2^52 + 2^31, the bias that PowerPC code commonly subtracts to turn a
    // signed 32-bit integer into floating point.
    f.set_f64(0x804DD860, std::bit_cast<f64>(u64(0x4330000080000000)));
    f.set_f32(0x804DD86C, 0.0f);
    f.set_f32(0x804DD88C, 0.25f);
    f.set_f32(0x804DD898, 1.0f);
    f.set_f32(0x804DD89C, 0.5f);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_u32(kFighterGObj + 0x2C, 0x80A90000);
  }

  // Plays the callee after the stub has caught the call: integer results go to r3, float results
  // to f1, and output records are written through the pointer registers of the call.
  void answer(rt::Cpu& c, u32 s) {
    // Both halves of the paired register are filled, as a single-precision load does on this
    // processor.
    const auto fl = [&c](f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; };
    switch (s) {
      case at::it_80272C6C: c.regs.gpr[3] = animation_runs; break;
      case at::it_8027B5B0: c.regs.gpr[3] = created; break;
      case at::it_80272CC0: c.regs.gpr[3] = joint; break;
      case at::ftLib_GetPartJObj: c.regs.gpr[3] = kPartJoint; break;
      case at::ftLib_FindNearestOpponent: c.regs.gpr[3] = nearest; break;
      case at::it_8027CA7C: c.regs.gpr[3] = capture_motion; break;
      // These eight callees share one answer, so setting step changes all of them at once.
      case at::it_8026D8A4:
      case at::it_8026E414:
      case at::it_8026D62C:
      case at::it_8026D6F4:
      case at::it_8026DB40:
      case at::it_8026DFB0:
      case at::it_8027C824:
      case at::it_8027C79C: c.regs.gpr[3] = step; break;
      case at::it_8027C794: c.regs.gpr[3] = 0; break;
      case at::it_80276308: c.regs.gpr[3] = wall; break;
      case at::it_8027B798: c.regs.gpr[3] = launch; break;
      case at::TUL_Randi: c.regs.gpr[3] = randi; break;
      case at::TUL_Randf: fl(randf); break;
      case at::it_8027CBFC: fl(hit); break;
      case at::it_8026B684: fl(spawn_facing); break;
      // The angles are handed out in order and the last one repeats: with two angles, the third
      // call gets the second again. An empty list answers 0 and does not advance the counter.
      case at::atan2f: fl(angles.empty() ? 0.0f : angles.at(std::min<size_t>(angle_calls++, angles.size() - 1))); break;
      case at::ftLib_GetPos:
        for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, std::bit_cast<u32>(fighter_pos[i]));
        break;
      // The point returned in r5 is fixed, whatever joint or offset is given. The offset behind r4
      // is kept in offset_seen so that a test can check what the guest asked for.
      case at::lb_8000B1CC:
        for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(world_point[i]));
        offset_seen = {std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4])),
                       std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4)),
                       std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 8))};
        break;
      case at::mpLib_80056C54: {
        const u32 n = floor_calls++;
        // Query n gets entry n, and later queries repeat the last entry. The list must not be
        // empty, or at() throws.
        const auto& q = floor.at(std::min<size_t>(n, floor.size() - 1));
        for (u32 i = 0; i < 3; ++i) {
          // The guest may pass 0 for an output it does not want, so each pointer is tested before
          // the write.
          if (c.regs.gpr[6] != 0) rt::write32(c, c.regs.gpr[6] + 4 * i, std::bit_cast<u32>(q.point[i]));
          if (c.regs.gpr[8] != 0) rt::write32(c, c.regs.gpr[8] + 4 * i, std::bit_cast<u32>(q.normal[i]));
        }
        c.regs.gpr[3] = q.result;
        break;
      }
      case at::it_80275D5C:
        // Cleared on each call, so box holds the four floats of the latest call only.
        box.clear();
        for (u32 i = 0; i < 4; ++i) box.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * i)));
        break;
      case at::it_80271590:
        // The box as the item core leaves it before the copy.
        rt::write32(c, kItem + 0xC24, std::bit_cast<u32>(box_after_capsules));
        break;
      // Returning would let the guest carry on past its failed assertion; the exception leaves the
      // run instead.
      case at::__assert: throw AssertStop{};
      // The call is still recorded, but no register changes, so r3 keeps the first argument the
      // guest passed. A callee whose result matters therefore needs a case of its own.
      default: break;
    }
  }

  // The states entered (r4 of each state change), in order.
  std::vector<u32> states() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(at::Item_80268E5C)) out.push_back(c.arg(4));
    return out;
  }
  // The r5 of each state change, in the same order as states(), so equal positions belong to the
  // same change.
  std::vector<u32> state_flags() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(at::Item_80268E5C)) out.push_back(c.arg(5));
    return out;
  }
  // The callees of the calls made, in order.
  std::vector<u32> called() const { return targets(); }
  size_t count(u32 target) const { return f.calls_to(target).size(); }
  void put(u32 addr, f32 v) { f.set_f32(addr, v); }
  // For functions that take arguments of their own: integers are placed from r3 upwards and floats
  // in f1 and f2. The result is r3 after the call, which has a meaning only if the function
  // returns an integer or a pointer.
  u32 run_with(u32 function, std::initializer_list<u32> args, f64 f1 = 0.0, f64 f2 = 0.0) {
    // Only the call log is emptied. The counters angle_calls and floor_calls run on, so a test
    // that wants its answers from the start again must zero them.
    f.clear_calls();
    u32 r = 3;
    for (const u32 a : args) f.cpu().regs.gpr[r++] = a;
    f.cpu().regs.fpr[1] = {f1, f1};
    f.cpu().regs.fpr[2] = {f2, f2};
    f.call(function);
    // The stack pointer must be back at the top, which shows that the function released the frame
    // it took.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    expect_frame(function);
    return f.cpu().regs.gpr[3];
  }

  // One reply to a floor query: result goes to r3, while point and normal are written only where
  // the guest gave a pointer.
  struct FloorAnswer {
    u32 result;
    f32 point[3];
    f32 normal[3];
  };
  u32 animation_runs = 1, created = kGObj, joint = kJoint, nearest = kFighterGObj, capture_motion = 0;
  u32 step = 0, wall = 0, launch = 0, randi = 0;
  // These defaults lead to the plain outcomes: 0.5 is not below the 0.25 chance, and a hit of 3 on
  // a zero total stays light.
  f32 randf = 0.5f, hit = 3.0f, spawn_facing = -1.0f, box_after_capsules = 4.5f;
  std::vector<f32> angles;
  u32 angle_calls = 0;
  f32 fighter_pos[3] = {4.0f, 1.0f, 0.0f};
  f32 world_point[3] = {7.5f, -2.25f, 0.5f};
  std::array<f32, 3> offset_seen{};
  // By default each query finds a floor, with its point at the origin and its normal straight up.
  std::vector<FloorAnswer> floor = {{1, {0, 0, 0}, {0, 1, 0}}};
  u32 floor_calls = 0;
  std::vector<f32> box;
};

}  // namespace korv::game::item_morrowen_fixture
