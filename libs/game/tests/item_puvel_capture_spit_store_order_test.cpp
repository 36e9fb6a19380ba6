// The inhaled item's and the spat object's stores in their order on the
// port fixture: the capture's fields with the kept joint scale copied byte
// by byte, the pull's offsets before the position, the release's words, and
// the spit's descriptor with the record's position copied byte by byte.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_puvel_capture_spit_store_order_test {
namespace item_puvel_capture_spit_store_order_test {
namespace {

// The spat object has an item of its own here, apart from kItem, so the stores the spit makes in
// it can be listed separately.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kJoint = 0x80650000, kFighter = 0x80660000, kRecord = 0x80680000, kSpat = 0x80690000;
constexpr u32 kSpatItem = 0x806A0000;

constexpr u32 kSqrt = 0x8000D5BC, kKeep = 0x800F5AF0, kLimits = 0x800F5B20, kDepth = 0x800F5B3C, kRadius = 0x800F5B4C,
              kInhalePoint = 0x800F5B5C, kSpawn = 0x80268B18, kEnter = 0x80268E5C, kRemove = 0x8026A8EC,
              kOffFloor = 0x8026B3A8, kBD54 = 0x8026BD54, kPlayer = 0x8026C220, kStill = 0x80273408, k4C88 = 0x80274C88,
              k4ECC = 0x80274ECC, kLife = 0x80275158, k56D0 = 0x802756D0, k58D4 = 0x802758D4, kAirborne = 0x802762BC,
              kStats1 = 0x8027B378, kStats0 = 0x8027B4A4, kSlot = 0x8027CE44, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kCapture = 0x802F23EC, kPull = 0x802F258C, kRelease = 0x802F28C8, kSpit = 0x802F295C, kFly = 0x802F2A58;

// The stores of the log inside [lo, lo + size), as "+offset/width".
std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 size) {
  // A store counts by its first address, so one that begins below lo and reaches into the range is
  // left out. Widths are in bytes: a word at lo + 0xF9C reads "+F9C/4".
  std::vector<std::string> out;
  for (const auto& e : log)
    if (e.addr >= lo && e.addr < lo + size) out.push_back(fmt::format("+{:X}/{}", e.addr - lo, e.data.size()));
  return out;
}

// n byte stores from +offset upward.
void bytes_from(std::vector<std::string>& out, u32 offset, u32 n) {
  // For example, 0xFBC and 12 give "+FBC/1" up to "+FC7/1".
  for (u32 i = 0; i < n; ++i) out.push_back(fmt::format("+{:X}/1", offset + i));
}

// Prepares the fixture once per test: units first, then stubs, the item and the planted calls. A
// test can still replace a stub afterwards, as the pull does for the square root.
struct PuvelItemStoreOrder : ::testing::Test {
  testing::PortFixture f;
  PuvelItemStoreOrder() {
    f.register_unit("vantor/it/kinds/itpuvel_2F23");
    f.register_unit("vantor/it/kinds/it_2F28");
    // kFly is not among these, so the spit runs the real flight entry and that entry's store
    // appears in the log.
    for (const u32 s : {kSqrt, kKeep, kDepth, kRadius, kSpawn, kEnter,    kRemove, kOffFloor, kBD54, kPlayer, kStill,
                        k4C88, k4ECC, kLife,  k56D0,   k58D4,  kAirborne, kStats1, kStats0,   kSlot, kDirty,  kAssert})
      f.stub(s);
    // This service and kLimits return through r4, so their stubs must write there; otherwise the
    // capture and the pull would read whatever the memory held.
    f.stub(kInhalePoint, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, std::bit_cast<u32>(f32(i) + 0.5f));
    });
    f.stub(kLimits, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(4.0f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(5.0f));
    });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    item_smoke::plant(f, kCapture,
                      {kPlayer, kEnter, kAirborne, kRadius, kDepth, kInhalePoint, kLimits, kKeep, kAssert, kAssert,
                       k56D0, k4ECC, k4C88, kBD54, kStill});
    item_smoke::plant(f, kPull, {kSqrt, kAssert, kAssert, kDirty, kInhalePoint});
    item_smoke::plant(f, kRelease, {kStats0, kStats1, kSlot, kRemove});
    item_smoke::plant(f, kSpit, {kSpawn, kLife, kFly, k58D4});
    item_smoke::plant(f, kFly, {kOffFloor, kEnter});
    f.set_u32(kItem + 0xD00, kFighter);
  }
  // Calls fn on the item and returns the stores made meanwhile. Values passed in f1 have to be set
  // before this.
  mem::WriteLog run(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    return f.call(fn);
  }
};

TEST_F(PuvelItemStoreOrder, CaptureWritesItsFieldsInItsOrderAndCopiesTheScaleByteByByte) {
  f.set_f32(kJoint + 0x2C, 1.5f);
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  const mem::WriteLog log = run(kCapture, kFighter);
  // Holder words come first, then the flag byte; the shrink radius and depth at 0xFA4 and 0xFA8
  // precede the offsets at 0xF9C and 0xFA0. The hook at 0xD20 is last, after the whole scale has
  // been kept.
  std::vector<std::string> want = {"+D04/4", "+D00/4", "+DD0/1", "+2C/4",  "+BC/4",  "+FA4/4",
                                   "+FA8/4", "+F9C/4", "+FA0/4", "+FAC/4", "+FB0/4", "+FC8/4"};
  bytes_from(want, 0xFBC, 12);
  want.push_back("+D20/4");
  // The range spans 0x1000 bytes of the item, so an extra store to another field within it fails
  // the test too.
  EXPECT_EQ(stores_in(log, kItem, 0x1000), want);
}

TEST_F(PuvelItemStoreOrder, PullMovesTheOffsetsBeforeThePosition) {
  f.set_f32(kItem + 0xF9C, 3.0f);
  f.set_f32(kItem + 0xFA0, 4.0f);
  f.set_f32(kItem + 0xFA4, 10.0f);
  f.set_f32(kItem + 0xFAC, 1.0f);
  f.set_f32(kItem + 0xFB0, 1.0f);
  // A distance of 5 inside the radius of 10 takes the pull through its shrink, which writes to the
  // joint and therefore adds nothing to the item's list.
  f.stub(kSqrt, [](rt::Cpu& c) { c.regs.fpr[1] = {5.0, 5.0}; });
  const mem::WriteLog log = run(kPull);
  EXPECT_EQ(stores_in(log, kItem, 0x1000), (std::vector<std::string>{"+F9C/4", "+FA0/4", "+4C/4", "+50/4", "+54/4"}));
}

TEST_F(PuvelItemStoreOrder, ReleaseClearsTheEndReasonThenBothHolderWords) {
  for (const u32 flag : {1u, 0u}) {
    SCOPED_TRACE(flag);
    // The release empties this word, so it has to be set again for the second round. Only the
    // round with the flag writes 0xD60, and it does so before the holder words go.
    f.set_u32(kItem + 0xD00, kFighter);
    const mem::WriteLog log = run(kRelease, flag);
    EXPECT_EQ(stores_in(log, kItem, 0x1000), flag ? (std::vector<std::string>{"+D60/4", "+D04/4", "+D00/4"})
                                                  : (std::vector<std::string>{"+D04/4", "+D00/4"}));
  }
}

TEST_F(PuvelItemStoreOrder, SpitFillsTheDescriptorInItsOrder) {
  f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kSpat; });
  f.set_u32(kSpat + 0x2C, kSpatItem);
  // Eight words fill the whole record, from the position to the slowdown at +0x1C.
  for (u32 i = 0; i < 8; ++i) f.set_f32(kRecord + 4 * i, f32(i) + 0.25f);
  const mem::WriteLog log = run(kSpit, kRecord);
  const u32 desc = testing::kStackTop - 120 + 0x18;
  // The record's position goes to +0x20 byte by byte; the other two copies
  // are named by their field.
  std::vector<std::string> want = {"+8/4"};
  bytes_from(want, 0x20, 12);
  // "+28/4" directly after the byte copy is the z of the position just copied to +0x20,
  // overwritten with 0. It has to follow the copy, or the record's z would come back.
  want.insert(want.end(), {"+28/4", "+14", "+38/4", "+3C/2", "+2C", "+0/4", "+4/4", "+44/1", "+40/4"});
  std::vector<std::string> got;
  for (const std::string& s : stores_in(log, desc, 0x48)) {
    const u32 off = std::stoul(s.substr(1), nullptr, 16);
    // The two 12 byte fields at +0x14 and +0x2C may be copied in pieces of any width. Their stores
    // are reduced to the field's name, and neighbouring pieces of one field count once, so a store
    // in between would still show up as a split. stoul stops at the slash, which turns "+28/4"
    // into 0x28.
    const bool in_copy = (off >= 0x14 && off < 0x20) || (off >= 0x2C && off < 0x38);
    const std::string name = in_copy ? (off < 0x20 ? "+14" : "+2C") : s;
    if (!in_copy || got.empty() || got.back() != name) got.push_back(name);
  }
  EXPECT_EQ(got, want);
  // The slowdown is stored before the flight entry clears its bit in 0xDCE.
  EXPECT_EQ(stores_in(log, kSpatItem, 0x1000), (std::vector<std::string>{"+DD4/4", "+DCE/1"}));
}

}  // namespace
}  // namespace item_puvel_capture_spit_store_order_test
}  // namespace korv::game::item_puvel_capture_spit_store_order_test
