// The laid egg's and the falling apple's stores in their order on the port
// fixture: the egg's descriptor (its position copied byte by byte), the
// velocity resets of its state entries and the damage that keeps its
// conversion in registers; the apple's descriptor, its state-0 entry, the
// velocity and position resets of its other entries and its conversions
// kept in registers.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_laid_egg_and_apple_store_order_test {
namespace item_laid_egg_and_apple_store_order_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kRoot = 0x80650000, kCommonAttrs = 0x80630000, kRecord = 0x80680000, kMade = 0x80690000;
constexpr u32 kMadeItem = 0x806A0000;

constexpr u32 kServices[] = {0x800119DC, 0x800676F0, 0x80268B18, 0x80268E5C, 0x8026AE84, 0x8026B390, 0x8026B3A8,
                             0x8026BD24, 0x8026BDB4, 0x8026D3CC, 0x80272C08, 0x8027429C, 0x80274ED8, 0x802750F8,
                             0x80275158, 0x80275444, 0x802756D0, 0x80371D9C, 0x80371F9C, 0x80380528, 0x80380580};

// The stores of the log inside [lo, lo + size), each named by the field of
// `fields` (offset, width) it falls in; a field stored by several stores
// one after the other is named once.
std::vector<std::string> fields_stored(const mem::WriteLog& log, u32 lo, u32 size,
                                       const std::vector<std::pair<u32, u32>>& fields) {
  std::vector<std::string> out;
  for (const auto& e : log) {
    if (e.addr < lo || e.addr >= lo + size) continue;
    std::string name = fmt::format("+{:X}?", e.addr - lo);
    for (const auto& [off, width] : fields)
      if (e.addr - lo >= off && e.addr - lo < off + width) name = fmt::format("+{:X}", off);
    if (out.empty() || out.back() != name) out.push_back(name);
  }
  return out;
}

std::vector<u32> widths_in(const mem::WriteLog& log, u32 lo, u32 size) {
  std::vector<u32> out;
  for (const auto& e : log)
    if (e.addr >= lo && e.addr < lo + size) out.push_back(u32(e.data.size()));
  return out;
}

const std::vector<std::pair<u32, u32>> kDescFields = {{0x00, 4}, {0x04, 4}, {0x08, 4}, {0x14, 12}, {0x20, 8},
                                                      {0x28, 4}, {0x2C, 4}, {0x30, 4}, {0x34, 4},  {0x38, 4},
                                                      {0x3C, 2}, {0x40, 4}, {0x44, 1}};

struct EggAndApple : ::testing::Test {
  testing::PortFixture f;
  EggAndApple() {
    f.register_unit("vantor/it/kinds/itumvariegglay");
    f.register_unit("vantor/it/kinds/itgnarlowapple");
    for (const u32 s : kServices) f.stub(s);
    f.stub(0x80268B18, [](rt::Cpu& c) { c.regs.gpr[3] = kMade; });
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kMade + 0x2C, kMadeItem);
    f.set_u32(kMade + 0x28, kRoot);
    f.set_u32(kMadeItem + 0xC4, kKindData);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kMadeItem + 0xCC, kCommonAttrs);
    item_smoke::plant(f, 0x802F2F34, {0x80268B18, 0x80275158, 0x802F3020});
    item_smoke::plant(f, 0x802F3020, {0x8026B3A8, 0x80268E5C});
    item_smoke::plant(f, 0x802F317C, {0x80268E5C});
    item_smoke::plant(f, 0x802F3290, {0x80371D9C, 0x802756D0, 0x80268E5C});
    item_smoke::plant(f, 0x802EE200,
                      {0x80380528, 0x80380580, 0x8026D3CC, 0x80268B18, 0x80274ED8, 0x802EE374, 0x8026B3A8, 0x802750F8});
    item_smoke::plant(f, 0x802EE374, {0x80268E5C, 0x80275158, 0x80380528});
    item_smoke::plant(f, 0x802EE6A0, {0x80268E5C});
    item_smoke::plant(f, 0x802EEA70, {0x8026B390, 0x80371F9C, 0x80268E5C, 0x8027429C});
    item_smoke::plant(f, 0x802EEB28, {0x8026B390, 0x80371F9C, 0x80268E5C});
    item_smoke::plant(f, 0x802EED00,
                      {0x8026B3A8, 0x80371D9C, 0x8026BD24, 0x80275158, 0x8026BDB4, 0x80272C08, 0x802756D0, 0x80275444,
                       0x800119DC, 0x80268E5C});
  }
  mem::WriteLog run(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    return f.call(fn);
  }
};

TEST_F(EggAndApple, EggSpawnFillsTheDescriptorInItsOrder) {
  for (u32 i = 0; i < 10; ++i) f.set_f32(kRecord + 4 * i, f32(i) + 0.25f);
  f.set_u32(kRecord + 40, 87);
  const mem::WriteLog log = run(0x802F2F34, kRecord);
  const u32 desc = testing::kStackTop - 104 + 20;
  EXPECT_EQ(fields_stored(log, desc, 0x48, kDescFields),
            (std::vector<std::string>{"+8", "+20", "+28", "+14", "+38", "+3C", "+2C", "+30", "+34", "+0", "+4", "+44",
                                      "+40"}));
  // The position is a byte copy: its first eleven stores are bytes.
  const std::vector<u32> widths = widths_in(log, desc + 0x20, 12);
  ASSERT_GE(widths.size(), 12u);
  EXPECT_EQ(std::vector<u32>(widths.begin(), widths.begin() + 12), std::vector<u32>(12, 1));
  EXPECT_EQ(fields_stored(log, kMadeItem, 0x1000, {{0xDD4, 4}, {0xC98, 4}, {0xDCE, 1}}),
            (std::vector<std::string>{"+DD4", "+C98", "+DCE"}));
}

TEST_F(EggAndApple, EggEntriesAndDamageStoreInTheirOrder) {
  const std::vector<std::pair<u32, u32>> fields = {{0x40, 4}, {0x44, 4}, {0x48, 4}, {0xD44, 4}};
  EXPECT_EQ(fields_stored(run(0x802F317C), kItem, 0x1000, fields), (std::vector<std::string>{"+48", "+44", "+40"}));
  EXPECT_EQ(fields_stored(run(0x802F3290), kItem, 0x1000, fields),
            (std::vector<std::string>{"+48", "+44", "+40", "+D44"}));
  // The damage's conversion stays in registers: only the frame's back chain
  // and the countdown are stored.
  f.set_u32(kItem + 0xCA0, 0xFFFFFFF6);
  f.set_f32(kItem + 0xDD4, 0.5f);
  f.set_f32(kItem + 0xD44, 7.0f);
  const mem::WriteLog log = run(0x802F3330);
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{fmt::format("{:08X}: {:08X}", testing::kStackTop - 24, testing::kStackTop),
                                      fmt::format("{:08X}: {:08X}", kItem + 0xD44, std::bit_cast<u32>(12.0f))}));
}

TEST_F(EggAndApple, AppleSpawnAndStateZeroEntryStoreInTheirOrder) {
  f.set_u32(kAttrs + 8, 600);
  f.set_f32(kRecord, 1.0f);
  f.set_f32(kRecord + 4, 2.0f);
  f.set_f32(kRecord + 8, -40.0f);
  f.set_f32(kMadeItem + 0x54, -40.0f);
  f.cpu().regs.fpr[1] = {0.3, 0.3};
  f.cpu().regs.fpr[2] = {0.2, 0.2};
  const mem::WriteLog log = run(0x802EE200, kRecord);
  const u32 desc = testing::kStackTop - 136 + 28;
  EXPECT_EQ(
      fields_stored(log, desc, 0x48, kDescFields),
      (std::vector<std::string>{"+14", "+20", "+28", "+38", "+3C", "+34", "+30", "+2C", "+0", "+44", "+40", "+8"}));
  EXPECT_EQ(fields_stored(log, kMadeItem, 0x1000, {{0x40, 4}, {0x44, 4}, {0x48, 4}, {0xDD4, 4}, {0xDD8, 4}}),
            (std::vector<std::string>{"+DD4", "+40", "+44", "+48", "+DD8"}));
}

TEST_F(EggAndApple, AppleConversionsStayInRegisters) {
  // The lifetime (signed) and the flicker bound (unsigned) are converted
  // without a stack slot: below the caller's stack only the back chain.
  const auto below_stack = [](const mem::WriteLog& log) {
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr < testing::kStackTop && e.addr >= testing::kStackTop - 0x1000) out.push_back(e.addr);
    return out;
  };
  f.set_u32(kAttrs + 8, 0xFFFFFFF0);
  EXPECT_EQ(below_stack(run(0x802EE374)), (std::vector<u32>{testing::kStackTop - 40}));
  f.set_u32(0x804D6D28, 0x80670000);
  f.set_u32(0x80670000 + 52, 0x80000001);
  f.set_f32(kItem + 0xD44, 100.0f);
  item_smoke::plant(f, 0x802EE6DC, {0x802728C8});
  f.stub(0x802728C8);
  EXPECT_EQ(below_stack(run(0x802EE6DC)), (std::vector<u32>{testing::kStackTop - 40}));
  EXPECT_EQ(f.calls_to(0x802728C8).size(), 1u);
}

TEST_F(EggAndApple, AppleEntriesResetInTheirOrder) {
  const std::vector<std::pair<u32, u32>> fields = {{0x40, 4}, {0x44, 4}, {0x48, 4}, {0x54, 4}};
  EXPECT_EQ(fields_stored(run(0x802EE6A0), kItem, 0x1000, fields), (std::vector<std::string>{"+40", "+44", "+48"}));
  EXPECT_EQ(fields_stored(run(0x802EEA70), kItem, 0x1000, fields), (std::vector<std::string>{"+48", "+44", "+54"}));
  EXPECT_EQ(fields_stored(run(0x802EEB28), kItem, 0x1000, fields), (std::vector<std::string>{"+48", "+54"}));
  EXPECT_EQ(fields_stored(run(0x802EED00), kItem, 0x1000, fields), (std::vector<std::string>{"+48", "+44", "+40"}));
  // State 4's local vector is written x, y, z before any call.
  const mem::WriteLog log = run(0x802EEA70);
  EXPECT_EQ(fields_stored(log, testing::kStackTop - 48 + 20, 12, {{0, 4}, {4, 4}, {8, 4}}),
            (std::vector<std::string>{"+0", "+4", "+8"}));
}

}  // namespace
}  // namespace item_laid_egg_and_apple_store_order_test
}  // namespace korv::game::item_laid_egg_and_apple_store_order_test
