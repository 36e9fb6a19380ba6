// Map-object collision joints on the port fixture: binding from the map
// object's own list and the stage-wide list, and the per-frame refresh with
// its shared stamp, its suspension byte and the stamp read again after every
// refresh call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

constexpr u32 Ground_InitMapColl = 0x801C2ED0, Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 grDatFiles_801C6330 = 0x801C6330, Ground_801C3214 = 0x801C3214, mpGetGroundCollJoint = 0x8004D17C;
constexpr u32 Bind = 0x800552B0, Refresh = 0x80055E9C, Activate = 0x80057424;
constexpr u32 kSlot = 0x8049EE1C, kRoot = 0x80800000, kDescs = 0x80801000, kOwn = 0x80802000, kWide = 0x80803000;
constexpr u32 kStageData = 0x80804000, kTree = 0x80805000, kGObj = 0x80806000, kRecord = 0x80807000;
constexpr u32 kJoints = 0x80810000, kTable = 0x80808000, kStamp = 0x804D6954;
constexpr u32 kIndex = 6;

// Sets up one map object, index 6, with two lists that name collision joints: its own and one
// shared by the stage. Tests change the slot, a count or a byte after construction to switch a
// source off.
struct Coll : Stage {
  u32 slot = kSlot;
  Coll() {
    // Bind, Refresh and Activate are listed twice because the own list and the stage-wide list are
    // bound from separate call sites.
    sites(Ground_InitMapColl, {grDatFiles_801C6330, Bind, Refresh, Activate, Bind, Refresh, Activate, Ground_801C3214});
    sites(Ground_UpdateMapColl, {mpGetGroundCollJoint, Refresh, grDatFiles_801C6330, Refresh});
    f.stub(grDatFiles_801C6330, [this](rt::Cpu& c) { c.regs.gpr[3] = slot; });
    answer(mpGetGroundCollJoint, kJoints);
    answer(Ground_801C3214, 0x77);
    for (const u32 a : {Bind, Refresh, Activate}) f.stub(a);
    widths = {{grDatFiles_801C6330, 1}, {Bind, 3}, {Refresh, 1}, {Activate, 1}, {Ground_801C3214, 1},
              {mpGetGroundCollJoint, 0}};
    f.set_u32(kSlot + 4, kRoot);
    f.set_u32(kRoot + 8, kDescs);
    // Each record holds a collision joint, a middle halfword and the joint number passed to Bind.
    // The middle 0x7777 differs from the map index, yet these records are bound, so the own list
    // is not filtered by it. The 0xFFFF must arrive sign-extended as 0xFFFFFFFF.
    own({{2, 0x7777, 5}, {4, 0x7777, 1}, {2, 0x7777, 0xFFFF}, {3, 0x7777, 0}});
    wide({{9, kIndex, 3}, {1, 5, 0}, {4, kIndex, 2}, {11, 0xFFFF, 8}});  // a map index of -1 matches none
    f.set_u32(kStageInfo + 0x88, 12);
    f.set_u32(kStageDatas + 4 * 12, kStageData);
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_u32(kRecord + 0x14, kIndex);
    f.set_u32(0x804D6950, kTable);
    // The next increment wraps to 0x0000, which is why a stamp of zero makes joint 3 count as
    // already refreshed.
    f.set_u16(kStamp, 0xFFFF);
    for (const u32 c : {1u, 2u, 4u, 9u, 11u}) f.set_u16(kJoints + 52 * c + 0x0C, 0x1234);
    f.set_u16(kJoints + 52 * 3 + 0x0C, 0x0000);  // already carries the next stamp
  }
  void own(const std::vector<std::array<u16, 3>>& list) {
    f.set_u32(kDescs + 52 * kIndex + 0x20, kOwn);
    f.set_u32(kDescs + 52 * kIndex + 0x24, u32(list.size()));
    put(kOwn, list);
  }
  void wide(const std::vector<std::array<u16, 3>>& list) {
    f.set_u32(kStageData + 0x2C, kWide);
    f.set_u32(kStageData + 0x30, u32(list.size()));
    put(kWide, list);
  }
  void put(u32 at, const std::vector<std::array<u16, 3>>& list) {
    for (u32 k = 0; k < list.size(); ++k)
      for (u32 h = 0; h < 3; ++h) f.set_u16(at + 6 * k + 2 * h, list[k][h]);
  }
  // Leaves out the slot lookup and the closing call, so tests compare just the binding calls.
  std::vector<std::string> bindings() const {
    std::vector<std::string> out;
    for (const std::string& c : calls())
      if (c.rfind("801C6330", 0) != 0 && c.rfind("801C3214", 0) != 0) out.push_back(c);
    return out;
  }
};

// The three calls made for one binding, in order. The return address is given as 0, unlike the
// slot lookup and the closing call, which are checked against a real one.
std::vector<std::string> bound(u32 c, u32 j) {
  return {call_text(Bind, {c, kTree, j}, 0), call_text(Refresh, {c}, 0), call_text(Activate, {c}, 0)};
}

TEST(Sub36cCollJoints, InitBindsOwnThenStageWideBindings) {
  Coll c;
  c.f.cpu().regs.gpr[3] = kTree;
  c.f.cpu().regs.gpr[4] = kIndex;
  c.f.call(Ground_InitMapColl);
  std::vector<std::string> want;
  // Joint 2 occurs twice in the own list and is bound twice: unlike the refresh, binding does not
  // skip repeats.
  for (const auto& [cj, j] : std::vector<std::pair<u32, u32>>{{2, 5}, {4, 1}, {2, 0xFFFFFFFF}, {3, 0}, {9, 3}, {4, 2}})
    for (const auto& t : bound(cj, j)) want.push_back(t);
  EXPECT_EQ(c.bindings(), want);
  EXPECT_EQ(c.calls().front(), call_text(grDatFiles_801C6330, {kIndex}, Ground_InitMapColl + 4));
  EXPECT_EQ(c.calls().back(), call_text(Ground_801C3214, {kIndex}, Ground_InitMapColl + 32));
  EXPECT_EQ(c.f.cpu().regs.gpr[3], 1u);
}

TEST(Sub36cCollJoints, InitWithoutBindingsOrWithoutASlot) {
  {
    SCOPED_TRACE("no bindings anywhere, counts 0 and negative");
    Coll c;
    c.f.set_u32(kDescs + 52 * kIndex + 0x24, 0);
    // As a signed count this is -1 and the loop runs zero times; taken as unsigned it would walk
    // far past the list.
    c.f.set_u32(kStageData + 0x30, 0xFFFFFFFF);
    c.f.cpu().regs.gpr[3] = kTree;
    c.f.cpu().regs.gpr[4] = kIndex;
    c.f.call(Ground_InitMapColl);
    EXPECT_TRUE(c.bindings().empty());
    EXPECT_EQ(c.f.calls_to(Ground_801C3214).size(), 1u);
    EXPECT_EQ(c.f.cpu().regs.gpr[3], 0u);
  }
  {
    SCOPED_TRACE("no slot: the stage-wide list alone");
    Coll c;
    c.slot = 0;
    c.f.cpu().regs.gpr[3] = kTree;
    c.f.cpu().regs.gpr[4] = kIndex;
    c.f.call(Ground_InitMapColl);
    std::vector<std::string> want = bound(9, 3);
    for (const auto& t : bound(4, 2)) want.push_back(t);
    EXPECT_EQ(c.bindings(), want);
    EXPECT_EQ(c.f.cpu().regs.gpr[3], 1u);
  }
}

std::string stamp(u32 c, u16 value) { return fmt::format("{:08X}: {:04X}", kJoints + 52 * c + 0x0C, value); }

TEST(Sub36cCollJoints, RefreshOncePerCallByStamp) {
  Coll c;
  c.f.cpu().regs.gpr[3] = kGObj;
  const auto stores = testing::store_texts(c.f.call(Ground_UpdateMapColl));
  std::vector<std::string> guest;
  for (const auto& t : stores)
    if (t.rfind("816F", 0) != 0) guest.push_back(t);
  // The refresh goes through the stage-wide list first, giving 9 and 4. In the own list 2 is new,
  // while 4, the second 2 and 3 already carry stamp 0, so six matching records lead to three
  // refreshes.
  EXPECT_EQ(guest, (std::vector<std::string>{"804D6954: 0000", stamp(9, 0), stamp(4, 0), stamp(2, 0)}));
  std::vector<u32> refreshed;
  for (const auto& call : c.f.calls_to(Refresh)) {
    refreshed.push_back(call.arg(3));
    EXPECT_TRUE(c.one_of_several(Refresh, call.lr)) << std::hex << call.lr;
  }
  EXPECT_EQ(refreshed, (std::vector<u32>{9, 4, 2}));
  EXPECT_EQ(c.f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(c.calls().front(), call_text(mpGetGroundCollJoint, {}, Ground_UpdateMapColl + 4));
}

TEST(Sub36cCollJoints, RefreshReadsTheStampAgainAfterEachCall) {
  Coll c;
  // Each refresh raises the shared stamp by 0x100, so a joint's mark goes stale as soon as another
  // is refreshed. Joint 4 is marked 0x200, but the stamp is 0x300 when the own list reaches it, so
  // it is refreshed again. That gives six refreshes instead of three.
  c.f.stub(Refresh, [](rt::Cpu& cpu) { rt::write16(cpu, kStamp, u16(rt::read16(cpu, kStamp) + 0x100)); });
  c.f.cpu().regs.gpr[3] = kGObj;
  std::vector<std::string> guest;
  for (const auto& t : testing::store_texts(c.f.call(Ground_UpdateMapColl)))
    if (t.rfind("816F", 0) != 0) guest.push_back(t);
  EXPECT_EQ(guest, (std::vector<std::string>{"804D6954: 0000", "804D6954: 0100", stamp(9, 0x100), "804D6954: 0200",
                                             stamp(4, 0x200), "804D6954: 0300", stamp(2, 0x300), "804D6954: 0400",
                                             stamp(4, 0x400), "804D6954: 0500", stamp(2, 0x500), "804D6954: 0600",
                                             stamp(3, 0x600)}));
}

TEST(Sub36cCollJoints, RefreshSuspendedOrWithoutBindings) {
  {
    Coll c;
    // A byte of 1 at the map index stops the function before it advances the stamp or makes a
    // call.
    c.f.set_u8(kTable + kIndex, 1);
    c.f.cpu().regs.gpr[3] = kGObj;
    for (const auto& t : testing::store_texts(c.f.call(Ground_UpdateMapColl))) EXPECT_EQ(t.rfind("816F", 0), 0u) << t;
    EXPECT_TRUE(c.f.calls().empty());
    EXPECT_EQ(c.f.cpu().regs.gpr[3], 0u);
  }
  {
    Coll c;
    c.slot = 0;
    // With no slot and a stage-wide count of 0 there is nothing to refresh, but the shared stamp
    // still moves on by one.
    c.f.set_u32(kStageData + 0x30, 0);
    c.f.set_u16(kStamp, 0x0010);
    c.f.cpu().regs.gpr[3] = kGObj;
    c.f.call(Ground_UpdateMapColl);
    EXPECT_EQ(rt::read16(c.f.cpu(), kStamp), 0x0011);
    EXPECT_TRUE(c.f.calls_to(Refresh).empty());
    EXPECT_EQ(c.f.cpu().regs.gpr[3], 0u);
  }
}

}  // namespace
}  // namespace korv::game::sub36c_tests
