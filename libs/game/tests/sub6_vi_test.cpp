// The video-interface driver: timing entries by mode, the display state and
// shadow registers a display mode gives (with their change mask and order),
// the vertical and frame-buffer register builders, start-up and the
// hardware reset, the retrace interrupt and its flush, the flush itself,
// frame buffers, blanking, callbacks and the field and line queries;
// lockstep against the guest code.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "sub6_fixture.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_sub6_vi();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 __VIRetraceHandler = 0x8034E964;
constexpr u32 VISetPreRetraceCallback = 0x8034EB8C;
constexpr u32 VISetPostRetraceCallback = 0x8034EBD0;
constexpr u32 getTiming = 0x8034EC14;
constexpr u32 __VIInit = 0x8034ECA4;
constexpr u32 VIInit = 0x8034EE9C;
constexpr u32 VIWaitForRetrace = 0x8034F314;
constexpr u32 setFbbRegs = 0x8034F368;
constexpr u32 setVerticalRegs = 0x8034F63C;
constexpr u32 VIConfigure = 0x8034F7DC;
constexpr u32 VIFlush = 0x8034FF78;
constexpr u32 VISetNextFrameBuffer = 0x80350094;
constexpr u32 VISetBlack = 0x80350100;
constexpr u32 VIGetRetraceCount = 0x8035017C;
constexpr u32 getCurrentFieldEvenOdd = 0x80350184;
constexpr u32 VIGetNextField = 0x803501EC;
constexpr u32 VIGetCurrentLine = 0x80350294;
constexpr u32 VIGetTvFormat = 0x8035032C;
constexpr u32 VIGetDTVStatus = 0x803503A8;
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 __shr2u = 0x80322D54;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 __OSLockSram = 0x80348D3C;
constexpr u32 __OSUnlockSram = 0x803490FC;
constexpr u32 OSInitThreadQueue = 0x8034AD2C;
constexpr u32 OSSleepThread = 0x8034BA14;
constexpr u32 OSWakeupThread = 0x8034BB00;
constexpr u32 SIRefreshSamplingRate = 0x8034DE98;
constexpr u32 retraceCount = 0x804D7420;
constexpr u32 flushFlag = 0x804D7424;
constexpr u32 retraceQueue = 0x804D7428;
constexpr u32 PreCB = 0x804D7430;
constexpr u32 PostCB = 0x804D7434;
constexpr u32 encoderType = 0x804D7438;
constexpr u32 displayOffsetH = 0x804D743C;
constexpr u32 displayOffsetV = 0x804D743E;
constexpr u32 shdwChangeMode = 0x804D7440;
constexpr u32 changed = 0x804D7448;
constexpr u32 changeMode = 0x804D7450;
constexpr u32 shdwChanged = 0x804D7458;
constexpr u32 CurrTiming = 0x804D7460;
constexpr u32 CurrTvMode = 0x804D7464;
constexpr u32 FBSet = 0x804D7468;
constexpr u32 message = 0x804D746C;
constexpr u32 regs = 0x804A89F0;
constexpr u32 shdwRegs = 0x804A8A68;
constexpr u32 HorVer = 0x804A8AE0;
constexpr u32 timing = 0x80402D28;
constexpr u32 taps = 0x80402E58;
}  // namespace at

constexpr u32 kVi = 0xCC002000;
constexpr u32 kLevel = 0x33;
constexpr u32 kRecord = 0x80450000;
constexpr u32 kSram = 0x80451000;
constexpr u32 kContext = 0x80452000;

u32 entry(u32 k) { return at::timing + 38 * k; }

// Entry k of the fixture's timing table: distinct in every entry and field.
void write_timing(rt::Cpu& cpu) {
  for (u32 k = 0; k < 8; ++k) {
    const u32 e = entry(k);
    const u16 h[] = {0,
                     u16(240 + 24 * k),
                     u16(24 + k),
                     u16(25 + k),
                     u16(3 + k),
                     u16(2 + k),
                     0,
                     0,
                     u16(520 + k),
                     u16(519 + k),
                     u16(518 + k),
                     u16(517 + k),
                     u16(525 - k),
                     u16(429 + 3 * k),
                     0,
                     0,
                     u16(373 + k)};
    for (u32 i = 0; i < 17; ++i) rt::write16(cpu, e + 2 * i, h[i]);
    rt::write8(cpu, e + 0x00, u8(k % 2 ? 10 + k : 6 - k / 2));
    rt::write8(cpu, e + 0x01, 0xEE);
    const u8 b[] = {u8(12 + k), u8(13 + k), u8(14 + k), u8(15 + k)};
    for (u32 i = 0; i < 4; ++i) rt::write8(cpu, e + 0x0C + i, b[i]);
    const u8 c[] = {u8(64 + k), u8(71 + k), u8(105 + k), u8(162 + k)};
    for (u32 i = 0; i < 4; ++i) rt::write8(cpu, e + 0x1C + i, c[i]);
  }
  for (u32 i = 0; i < 25; ++i) rt::write16(cpu, at::taps + 2 * i, u16(0x1F0 + 37 * i));
}

// The toolchain's 64-bit shifts, as they behave.
void shl2i(rt::Cpu& cpu) {
  const u64 v = (u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4]) << (cpu.regs.gpr[5] & 63);
  cpu.regs.gpr[3] = u32(v >> 32);
  cpu.regs.gpr[4] = u32(v);
}
void shr2u(rt::Cpu& cpu) {
  const u64 v = (u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4]) >> (cpu.regs.gpr[5] & 63);
  cpu.regs.gpr[3] = u32(v >> 32);
  cpu.regs.gpr[4] = u32(v);
}

std::unique_ptr<GxFixture> vi() {
  auto f = std::make_unique<GxFixture>(std::initializer_list<const char*>{"vessark/vi/vi"});
  f->load(guest_code_sub6_vi());
  write_timing(f->cpu());
  mark(*f, at::OSDisableInterrupts, "OSDisableInterrupts", 0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kLevel; });
  mark(*f, at::OSRestoreInterrupts, "OSRestoreInterrupts", 1);
  f->stub(at::__shl2i, shl2i);
  f->stub(at::__shr2u, shr2u);
  f->set_u32(at::encoderType, 1);
  return f;
}

u16 shadow(GxFixture& f, u32 reg) { return rt::read16(f.cpu(), at::regs + reg); }
u16 hv16(GxFixture& f, u32 offset) { return rt::read16(f.cpu(), at::HorVer + offset); }
u32 hv32(GxFixture& f, u32 offset) { return f.read32(at::HorVer + offset); }
u8 hv8(GxFixture& f, u32 offset) { return rt::read8(f.cpu(), at::HorVer + offset); }
u64 mask64(GxFixture& f, u32 addr) { return u64(f.read32(addr)) << 32 | f.read32(addr + 4); }
u64 bits_of_regs(std::initializer_list<u32> list) {
  u64 m = 0;
  for (const u32 r : list) m |= u64(1) << (63 - r / 2);
  return m;
}

// The shadow registers a write log stores, in order.
std::vector<u32> shadow_stores(const mem::WriteLog& log) {
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= at::regs && e.addr < at::regs + 118) out.push_back(e.addr - at::regs);
  return out;
}

TEST(ViGetTiming, GivesTheEntryOfEachModeWithATimingAndZeroOtherwise) {
  const std::map<u32, u32> entries = {{0, 0}, {1, 1}, {2, 6},  {3, 7},  {4, 2},  {5, 3},
                                      {8, 4}, {9, 5}, {16, 2}, {17, 3}, {20, 0}, {21, 1}};
  for (u32 mode : {0u,  1u,  2u,  3u,  4u,  5u,  6u,  7u,  8u,  9u,     10u,         11u,
                   12u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 22u, 0x100u, 0xFFFFFFFFu, 0x80000000u}) {
    auto f = vi();
    f->call_with(at::getTiming, {mode});
    const auto it = entries.find(mode);
    EXPECT_EQ(f->cpu().regs.gpr[3], it == entries.end() ? 0 : entry(it->second)) << mode;
  }
}

// An interlaced display mode of 640 x 480 at x 40, both fields from alternate lines.
void write_record(GxFixture& f, u32 mode, u16 fb_width = 640, u16 fb_height = 480, u16 x = 40, u16 y = 0,
                  u16 width = 640, u32 field = 1) {
  for (u32 i = 0; i < 60; i += 4) f.set_u32(kRecord + i, 0xA5A5A5A5);
  f.set_u32(kRecord + 0x00, mode);
  f.set_u16(kRecord + 0x04, fb_width);
  f.set_u16(kRecord + 0x08, fb_height);
  f.set_u16(kRecord + 0x0A, x);
  f.set_u16(kRecord + 0x0C, y);
  f.set_u16(kRecord + 0x0E, width);
  f.set_u32(kRecord + 0x14, field);
}

TEST(ViConfigure, DerivesTheDisplayStateAndTheShadowRegistersFromTheMode) {
  auto f = vi();
  mark(*f, at::OSReport, "OSReport", 1);
  write_record(*f, 0);
  const auto log = f->call_with(at::VIConfigure, {kRecord});
  const std::pair<u32, u32> state[] = {{0x00, 40},  {0x02, 0},   {0x04, 640}, {0x06, 480}, {0x08, 40},
                                       {0x0A, 0},   {0x0C, 480}, {0x0E, 0},   {0x10, 480}, {0x12, 640},
                                       {0x14, 480}, {0x16, 0},   {0x18, 0},   {0x1A, 640}, {0x1C, 480}};
  for (const auto& [offset, value] : state) EXPECT_EQ(hv16(*f, offset), value) << fmt::format("HorVer+{:X}", offset);
  EXPECT_EQ(hv32(*f, 0x20), 1u);
  EXPECT_EQ(hv32(*f, 0x24), 0u);
  EXPECT_EQ(hv32(*f, 0x28), 0u);
  EXPECT_EQ(hv32(*f, 0x44), 0u);
  EXPECT_EQ(hv32(*f, 0x54), entry(0));
  EXPECT_EQ(hv8(*f, 0x2C), 40u);
  EXPECT_EQ(hv8(*f, 0x2D), 80u);
  EXPECT_EQ(hv8(*f, 0x2E), 40u);
  const std::pair<u32, u32> shadows[] = {{0x32, 430},    {0x30, 0x1107}, {0x02, 0},      {0x6C, 0},      {0x4A, 0x100},
                                         {0x06, 429},    {0x04, 0x4769}, {0x0A, 0x5140}, {0x08, 0x2EA},  {0x16, 0x410C},
                                         {0x14, 0x40CE}, {0x1A, 0x40ED}, {0x18, 0x40AF}, {0x48, 0x2850}, {0x00, 0xF06},
                                         {0x0E, 24},     {0x0C, 3},      {0x12, 25},     {0x10, 2}};
  std::vector<u32> order;
  for (const auto& [reg, value] : shadows) {
    EXPECT_EQ(shadow(*f, reg), value) << fmt::format("shadow register {:02X}", reg);
    order.push_back(reg);
  }
  EXPECT_EQ(shadow_stores(log), order);
  EXPECT_EQ(mask64(*f, at::changed), bits_of_regs({0x32, 0x30, 0x02, 0x6C, 0x4A, 0x06, 0x04, 0x0A, 0x08, 0x16, 0x14,
                                                   0x1A, 0x18, 0x48, 0x00, 0x0E, 0x0C, 0x12, 0x10}));
  EXPECT_EQ(f->mmio_log, Log({"OSDisableInterrupts()", marked("OSRestoreInterrupts", {kLevel})}));
  EXPECT_EQ(f->read32(at::shdwChangeMode), 0u);
}

TEST(ViConfigure, ScanModeChangesAreMarkedAndOnlyThen) {
  for (const u32 before : {0u, 1u}) {
    auto f = vi();
    f->set_u32(at::HorVer + 0x24, before);
    write_record(*f, 0);
    const auto log = f->call_with(at::VIConfigure, {kRecord});
    bool stored = false;
    for (const mem::WriteLogEntry& e : log) stored |= e.addr == at::shdwChangeMode;
    EXPECT_EQ(stored, before != 0);
    EXPECT_EQ(f->read32(at::shdwChangeMode), before != 0 ? 1u : 0u);
  }
}

TEST(ViConfigure, FormatFourWarnsOnceAndFormatsFourAndFiveClearTheFormatBits) {
  auto f = vi();
  mark(*f, at::OSReport, "OSReport", 1);
  f->set_u16(at::regs + 0x02, 0x0301);
  write_record(*f, 16);
  f->call_with(at::VIConfigure, {kRecord});
  Log reports;
  for (const std::string& e : f->mmio_log)
    if (e.starts_with("OSReport")) reports.push_back(e);
  EXPECT_EQ(reports, (Log{"OSReport(80402EE4)", "OSReport(80402F10)", "OSReport(80402F3C)", "OSReport(80402F68)",
                          "OSReport(80402F94)", "OSReport(80402FC0)", "OSReport(80402EE4)"}));
  EXPECT_EQ(f->read32(at::message), 1u);
  for (const testing::StubCall& s : f->calls_to(at::OSReport)) EXPECT_FALSE(s.float_args()) << "CR bit 6 clear";
  EXPECT_EQ(shadow(*f, 0x02) & 0x300, 0u);
  EXPECT_EQ(hv32(*f, 0x28), 4u);
  EXPECT_EQ(hv32(*f, 0x54), entry(2));
  f->mmio_log.clear();
  f->call_with(at::VIConfigure, {kRecord});
  for (const std::string& e : f->mmio_log) EXPECT_FALSE(e.starts_with("OSReport")) << "once per run";

  auto g = vi();
  g->set_u16(at::regs + 0x02, 0x0300);
  write_record(*g, 20);
  g->call_with(at::VIConfigure, {kRecord});
  EXPECT_EQ(shadow(*g, 0x02) & 0x300, 0u);
  EXPECT_TRUE(g->calls_to(at::OSReport).empty());
}

TEST(ViConfigure, TheConfigurationRegisterByScanModeFormatAndEncoder) {
  struct Case {
    const char* name;
    u32 mode, low_memory_format, encoder;
    u16 before, after;
    u16 progressive_before, progressive_after;
  };
  const Case cases[] = {
      {"interlaced, format 0 from low memory", 0, 0, 1, 0xFFFF, 0xFCF3, 0xFFFF, 0xFFFE},
      {"double-strike", 1, 0, 1, 0x0000, 0x0004, 0x0000, 0x0000},
      {"progressive: bit 2, and 0x6C bit 0", 2, 0, 1, 0x0000, 0x0004, 0xFFFE, 0xFFFF},
      {"scan 3: bits 2 and 3", 3, 0, 1, 0x0000, 0x000C, 0x0000, 0x0001},
      {"format 1", 5, 0, 1, 0x0000, 0x0104, 0x0000, 0x0000},
      {"format 2 comes from low memory", 8, 1, 1, 0x0000, 0x0100, 0x0000, 0x0000},
      {"no encoder: format 3", 0, 0, 0, 0x0000, 0x0300, 0x0000, 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = vi();
    f->set_u32(0x800000CC, c.low_memory_format);
    f->set_u32(at::encoderType, c.encoder);
    f->set_u16(at::regs + 0x02, c.before);
    f->set_u16(at::regs + 0x6C, c.progressive_before);
    write_record(*f, c.mode);
    f->call_with(at::VIConfigure, {kRecord});
    EXPECT_EQ(shadow(*f, 0x02), c.after);
    EXPECT_EQ(shadow(*f, 0x6C), c.progressive_after);
  }
}

TEST(ViConfigure, HorizontalPositionAndScaling) {
  struct Case {
    const char* name;
    u16 x, width, fb_width;
    i16 offset;
    u16 adjusted_x, scale;
    bool width_register;
  };
  const Case cases[] = {
      {"inside", 40, 640, 640, 0, 40, 0x100, false},
      {"beyond 720 - width", 70, 640, 640, 20, 80, 0x100, false},
      {"negative", 10, 640, 640, -30, 0, 0x100, false},
      {"narrower frame buffer", 40, 640, 600, 0, 40, 0x1000 | 240, true},
      {"wider frame buffer", 40, 600, 640, 0, 40, 0x100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = vi();
    f->set_u16(at::displayOffsetH, u16(c.offset));
    f->set_u16(at::regs + 0x70, 0x7777);
    write_record(*f, 0, c.fb_width, 480, c.x, 0, c.width);
    f->call_with(at::VIConfigure, {kRecord});
    EXPECT_EQ(hv16(*f, 0x08), c.adjusted_x);
    EXPECT_EQ(shadow(*f, 0x4A), c.scale);
    EXPECT_EQ(shadow(*f, 0x70), c.width_register ? c.fb_width : 0x7777);
    EXPECT_EQ((mask64(*f, at::changed) & bits_of_regs({0x70})) != 0, c.width_register);
  }
}

TEST(ViConfigure, TheFrameBufferRegistersOnlyOnceAFrameBufferIsSet) {
  for (const u32 fb_set : {0u, 1u}) {
    auto f = vi();
    mark(*f, at::setFbbRegs, "setFbbRegs", 5);
    mark(*f, at::setVerticalRegs, "setVerticalRegs", 8);
    f->set_u32(at::FBSet, fb_set);
    f->set_u32(at::HorVer + 0x40, 0x77);
    write_record(*f, 0);
    f->call_with(at::VIConfigure, {kRecord});
    Log calls;
    for (const std::string& e : f->mmio_log)
      if (e.starts_with("set")) calls.push_back(e);
    Log expected;
    if (fb_set)
      expected.push_back(marked(
          "setFbbRegs", {at::HorVer, at::HorVer + 0x34, at::HorVer + 0x38, at::HorVer + 0x4C, at::HorVer + 0x50}));
    expected.push_back(marked("setVerticalRegs", {0, 480, 6, 240, 24, 25, 3, 2}));
    EXPECT_EQ(calls, expected);
    const auto vertical = f->calls_to(at::setVerticalRegs);
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_EQ(f->read32(vertical[0].sp + 8), 0x77u) << "the black flag as the ninth argument";
    EXPECT_EQ(vertical[0].sp, testing::kStackTop - 120);
  }
}

struct VerticalCase {
  const char* name;
  std::array<u32, 8> r;  // y, h, c, d, e, f, g, k
  u32 black;
  std::array<u16, 5> shadows;  // 0x00, 0x0E, 0x0C, 0x12, 0x10
};

TEST(ViSetVerticalRegs, FieldsFromTheEntryThePositionAndTheBlackFlag) {
  const VerticalCase cases[] = {
      {"half lines, even y", {0, 480, 6, 240, 24, 25, 3, 2}, 0, {0xF06, 24, 3, 25, 2}},
      {"half lines, odd y: e and f exchanged, g and k", {1, 478, 6, 240, 24, 25, 3, 2}, 0, {0xEF6, 26, 3, 25, 4}},
      {"whole lines (c of 10)", {2, 480, 10, 240, 24, 25, 3, 2}, 0, {0x1E0A, 28, 0xFE1F, 29, 0xFE1E}},
      {"black", {0, 480, 6, 240, 24, 25, 3, 2}, 1, {0x006, 502, 5, 503, 4}},
      {"16-bit arguments",
       {0x10000, 0x101E0, 0x106, 0x100F0, 0x10018, 0x10019, 0x10003, 0x10002},
       0,
       {0xF06, 24, 3, 25, 2}},
  };
  for (const VerticalCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = vi();
    f->set_u32(testing::kStackTop + 8, c.black);
    const auto log =
        f->call_with(at::setVerticalRegs, {c.r[0], c.r[1], c.r[2], c.r[3], c.r[4], c.r[5], c.r[6], c.r[7]});
    const u32 regs[5] = {0x00, 0x0E, 0x0C, 0x12, 0x10};
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(shadow(*f, regs[i]), c.shadows[i]) << fmt::format("{:02X}", regs[i]);
    EXPECT_EQ(shadow_stores(log), std::vector<u32>(std::begin(regs), std::end(regs)));
    EXPECT_EQ(mask64(*f, at::changed), bits_of_regs({0x00, 0x0E, 0x0C, 0x12, 0x10}));
  }
}

TEST(ViSetFbbRegs, FieldStartAddressesAndTheirRegisters) {
  struct Case {
    const char* name;
    u32 base, base2;
    u16 y;
    u32 field, scan3;
    std::array<u32, 2> stale;  // the second slots before
    std::array<u32, 4> slots;  // top, bottom, top2, bottom2 after
    std::vector<std::pair<u32, u16>> shadows;
  };
  // Window x 0x13 (one 16-pixel unit, 3 left over), window y 2, 40 units a line:
  // 32 + 2 * 40 * 32 = 0xA20 bytes in; the bottom field one line (1280 bytes) on.
  const Case cases[] = {
      {"main memory",
       0x80123400,
       0,
       0,
       1,
       0,
       {0x00555555, 0x00666666},
       {0x00123E20, 0x00124320, 0x00555555, 0x00666666},
       {{0x1E, 0x3E20}, {0x1C, 0x0312}, {0x26, 0x4320}, {0x24, 0x0012}}},
      {"one field",
       0x80123400,
       0,
       0,
       0,
       0,
       {0, 0},
       {0x00123E20, 0x00123E20, 0, 0},
       {{0x1E, 0x3E20}, {0x1C, 0x0312}, {0x26, 0x3E20}, {0x24, 0x0012}}},
      {"odd position Y exchanges the fields",
       0x80123400,
       0,
       1,
       1,
       0,
       {0, 0},
       {0x00124320, 0x00123E20, 0, 0},
       {{0x1E, 0x4320}, {0x1C, 0x0312}, {0x26, 0x3E20}, {0x24, 0x0012}}},
      // At or above 0x01000000 in any slot: all four in 32-byte units and bit 12 set.
      {"high memory",
       0x81200000,
       0,
       0,
       1,
       0,
       {0x00555555, 0x00666666},
       {0x00090051, 0x00090079, 0x0002AAAA, 0x00033333},
       {{0x1E, 0x0051}, {0x1C, 0x1309}, {0x26, 0x0079}, {0x24, 0x0009}}},
      {"a stale second slot counts too",
       0x80123400,
       0,
       0,
       1,
       0,
       {0x01000000, 0x00666666},
       {0x000091F1, 0x00009219, 0x00080000, 0x00033333},
       {{0x1E, 0x91F1}, {0x1C, 0x1300}, {0x26, 0x9219}, {0x24, 0}}},
      {"a second frame buffer for scan mode 3",
       0x80123400,
       0x80200000,
       0,
       1,
       1,
       {0xFFFFFFFF, 0xFFFFFFFF},
       {0x00123E20, 0x00124320, 0x00200A20, 0x00200F20},
       {{0x1E, 0x3E20},
        {0x1C, 0x0312},
        {0x26, 0x4320},
        {0x24, 0x0012},
        {0x22, 0x0A20},
        {0x20, 0x0020},
        {0x2A, 0x0F20},
        {0x28, 0x0020}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = vi();
    const u32 hv = at::HorVer;
    f->set_u32(hv + 0x30, c.base);
    f->set_u32(hv + 0x48, c.base2);
    f->set_u16(hv + 0x16, 0x13);
    f->set_u16(hv + 0x0E, 2);
    f->set_u8(hv + 0x2C, 40);
    f->set_u32(hv + 0x20, c.field);
    f->set_u16(hv + 0x0A, c.y);
    f->set_u8(hv + 0x3C, 3);
    f->set_u32(hv + 0x44, c.scan3);
    f->set_u32(hv + 0x4C, c.stale[0]);
    f->set_u32(hv + 0x50, c.stale[1]);
    const auto log = f->call_with(at::setFbbRegs, {hv, hv + 0x34, hv + 0x38, hv + 0x4C, hv + 0x50});
    EXPECT_EQ((std::array<u32, 4>{hv32(*f, 0x34), hv32(*f, 0x38), hv32(*f, 0x4C), hv32(*f, 0x50)}), c.slots);
    std::vector<u32> order;
    for (const auto& [reg, value] : c.shadows) {
      EXPECT_EQ(shadow(*f, reg), value) << fmt::format("{:02X}", reg);
      order.push_back(reg);
    }
    EXPECT_EQ(shadow_stores(log), order);
  }
}

TEST(ViInitHardware, ResetsTheInterfaceAndProgramsTheTimingOfTheMode) {
  struct Case {
    u32 mode;
    u16 configuration, progressive;
  };
  const Case cases[] = {{0, 0x0001, 0}, {1, 0x0001, 0}, {2, 0x0005, 1},
                        {3, 0x0005, 1}, {5, 0x0101, 0}, {20, 0x0501, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto f = vi();
    const auto log = f->call_with(at::__VIInit, {c.mode});
    EXPECT_EQ(f->read32(0x800000CC), c.mode >> 2);
    const u32 k = std::map<u32, u32>{{0, 0}, {1, 1}, {2, 6}, {3, 7}, {5, 3}, {20, 0}}.at(c.mode);
    const u32 e = entry(k);
    const auto h = [&](u32 o) { return u32(rt::read16(f->cpu(), e + o)); };
    const auto b = [&](u32 o) { return u32(rt::read8(f->cpu(), e + o)); };
    Log expected = {hw_write(kVi + 0x02, 2, 2), hw_write(kVi + 0x02, 2, 0)};
    const std::pair<u32, u32> writes[] = {
        {0x06, h(0x1A)},
        {0x04, b(0x1D) << 8 | b(0x1E)},
        {0x0A, (b(0x1F) << 7 | b(0x1C)) & 0xFFFF},
        {0x08, 2 * h(0x20)},
        {0x00, b(0x00)},
        {0x0E, h(0x04) + 2 * h(0x02) - 2},
        {0x0C, h(0x08) + 2},
        {0x12, h(0x06) + 2 * h(0x02) - 2},
        {0x10, h(0x0A) + 2},
        {0x16, (h(0x10) << 5 | b(0x0C)) & 0xFFFF},
        {0x14, (h(0x14) << 5 | b(0x0E)) & 0xFFFF},
        {0x1A, (h(0x12) << 5 | b(0x0D)) & 0xFFFF},
        {0x18, (h(0x16) << 5 | b(0x0F)) & 0xFFFF},
        {0x48, 0x2828},
        {0x36, 1},
        {0x34, 0x1001},
        {0x32, h(0x1A) + 1},
        {0x30, ((h(0x18) >> 1) + 1) | 0x1000},
        {0x02, c.configuration},
        {0x6C, c.progressive},
    };
    for (const auto& [reg, value] : writes) expected.push_back(hw_write(kVi + reg, 2, value & 0xFFFF));
    EXPECT_EQ(f->mmio_log, expected);
    // The delay word: 0, then 125 steps of 8 to 1000.
    u32 delay_stores = 0, last = 0;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr == testing::kStackTop - 48 + 28) {
        ++delay_stores;
        last = u32(w.data[0]) << 24 | u32(w.data[1]) << 16 | u32(w.data[2]) << 8 | w.data[3];
      }
    EXPECT_EQ(delay_stores, 126u);
    EXPECT_EQ(last, 1000u);
  }
}

TEST(ViInitHardware, AModeWithoutTimingFaultsOnTheEntryFields) {
  for (const u32 mode : {6u, 7u, 22u}) {
    auto f = vi();
    const std::string text = korv::testing::fatal_text_of([&] { f->call_with(at::__VIInit, {mode}); });
    EXPECT_NE(text.find("unmapped"), std::string::npos) << text;
    EXPECT_EQ(f->read32(0x800000CC), mode >> 2) << "the format is stored first";
  }
}

std::unique_ptr<GxFixture> init_fixture(u32 configuration_read, u8 sram_offset) {
  auto f = vi();
  mark(*f, at::__VIInit, "__VIInit", 1);
  mark(*f, at::__OSLockSram, "__OSLockSram", 0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kSram; });
  mark(*f, at::__OSUnlockSram, "__OSUnlockSram", 1);
  mark(*f, at::OSInitThreadQueue, "OSInitThreadQueue", 1);
  mark(*f, at::__OSSetInterruptHandler, "__OSSetInterruptHandler", 2);
  mark(*f, at::__OSUnmaskInterrupts, "__OSUnmaskInterrupts", 1);
  f->set_u8(kSram + 0x10, sram_offset);
  // VI 0x02 twice, then the display interrupt registers 0x30 and 0x34.
  f->mmio_answers = {configuration_read, configuration_read, 0x9234, 0x1234};
  for (u32 o = 0; o < 88; o += 4) f->set_u32(at::HorVer + o, 0xA5A5A5A5);
  f->set_u32(at::changed, 0xFFFFFFFF);
  f->set_u32(at::flushFlag, 7);
  return f;
}

TEST(ViInit, ProgramsTheFiltersReadsTheOffsetAndStartsFromTheHardwareConfiguration) {
  auto f = init_fixture(0, 0x05);
  f->call(at::VIInit);
  const auto tap = [&](u32 i) { return u32(rt::read16(f->cpu(), at::taps + 2 * i)); };
  Log expected = {hw_read(kVi + 0x02, 2), marked("__VIInit", {0})};
  const std::pair<u32, u32> filters[] = {
      {0x4E, tap(1) << 10 | tap(0)},     {0x4C, tap(2) << 4 | tap(1) >> 6}, {0x52, tap(4) << 10 | tap(3)},
      {0x50, tap(5) << 4 | tap(4) >> 6}, {0x56, tap(7) << 10 | tap(6)},     {0x54, tap(8) << 4 | tap(7) >> 6},
      {0x5A, tap(10) << 8 | tap(9)},     {0x58, tap(12) << 8 | tap(11)},    {0x5E, tap(14) << 8 | tap(13)},
      {0x5C, tap(16) << 8 | tap(15)},    {0x62, tap(18) << 8 | tap(17)},    {0x60, tap(20) << 8 | tap(19)},
      {0x66, tap(22) << 8 | tap(21)},    {0x64, tap(24) << 8 | tap(23)},    {0x70, 640}};
  for (const auto& [reg, value] : filters) expected.push_back(hw_write(kVi + reg, 2, value & 0xFFFF));
  expected = expected + Log{marked("__OSLockSram"),
                            marked("__OSUnlockSram", {0}),
                            hw_read(kVi + 0x02, 2),
                            marked("OSInitThreadQueue", {at::retraceQueue}),
                            hw_read(kVi + 0x30, 2),
                            hw_write(kVi + 0x30, 2, 0x1234),
                            hw_read(kVi + 0x34, 2),
                            hw_write(kVi + 0x34, 2, 0x1234),
                            marked("__OSSetInterruptHandler", {24, at::__VIRetraceHandler}),
                            marked("__OSUnmaskInterrupts", {0x80})};
  EXPECT_EQ(f->mmio_log, expected);
  EXPECT_EQ(f->read32(at::encoderType), 1u);
  for (const u32 zero : {at::retraceCount, at::changed, at::changed + 4, at::shdwChanged, at::shdwChanged + 4,
                         at::shdwChangeMode, at::changeMode, at::flushFlag, at::PreCB, at::PostCB})
    EXPECT_EQ(f->read32(zero), 0u) << std::hex << zero;
  EXPECT_EQ(rt::read16(f->cpu(), at::displayOffsetH), 5u);
  EXPECT_EQ(rt::read16(f->cpu(), at::displayOffsetV), 0u);
  // Mode 0 from the read-back configuration: timing entry 0, 240 lines a field.
  EXPECT_EQ(hv32(*f, 0x54), entry(0));
  EXPECT_EQ(f->read32(at::CurrTiming), entry(0));
  EXPECT_EQ(f->read32(at::CurrTvMode), 0u);
  const std::pair<u32, u32> state[] = {{0x00, 40}, {0x02, 0}, {0x04, 640}, {0x06, 480}, {0x12, 640}, {0x14, 480},
                                       {0x16, 0},  {0x18, 0}, {0x1A, 640}, {0x1C, 480}, {0x08, 45}};
  for (const auto& [offset, value] : state) EXPECT_EQ(hv16(*f, offset), value) << fmt::format("HorVer+{:X}", offset);
  EXPECT_EQ(hv8(*f, 0x2C), 40u);
  EXPECT_EQ(hv8(*f, 0x2D), 40u);
  EXPECT_EQ(hv8(*f, 0x2E), 40u);
  EXPECT_EQ(hv8(*f, 0x3C), 0u);
  EXPECT_EQ(hv32(*f, 0x20), 0u);
  EXPECT_EQ(hv32(*f, 0x40), 1u) << "black";
  EXPECT_EQ(hv32(*f, 0x44), 0u);
}

TEST(ViInit, AlreadyRunningHardwareKeepsItsFormatAndScanMode) {
  // Running (bit 0), scan bit 2, format 3 in bits 8-9; an SRAM offset of -5.
  auto f = init_fixture(0x0305, 0xFB);
  f->call(at::VIInit);
  EXPECT_TRUE(f->calls_to(at::__VIInit).empty());
  EXPECT_EQ(hv32(*f, 0x24), 1u);
  EXPECT_EQ(hv32(*f, 0x28), 3u);
  EXPECT_EQ(f->read32(at::CurrTvMode), 3u);
  EXPECT_EQ(hv32(*f, 0x54), entry(1)) << "format 3 takes format 0's timing";
  EXPECT_EQ(shadow(*f, 0x02), 0x0305u);
  EXPECT_EQ(mask64(*f, at::changed), 0u) << "the configuration is kept without a change mark";
  EXPECT_EQ(i16(rt::read16(f->cpu(), at::displayOffsetH)), -5);
  EXPECT_EQ(hv16(*f, 0x08), 35u) << "the offset applied to position 40";
}

// ------------------------------------------------------------------ retrace

std::unique_ptr<GxFixture> retrace_fixture() {
  auto f = vi();
  for (const auto& [addr, name, args] : {std::tuple{at::OSSetCurrentContext, "OSSetCurrentContext", 1u},
                                         {at::OSClearContext, "OSClearContext", 1u},
                                         {at::OSWakeupThread, "OSWakeupThread", 1u},
                                         {at::SIRefreshSamplingRate, "SIRefreshSamplingRate", 0u},
                                         {0x80600000u, "pre", 1u},
                                         {0x80600100u, "post", 1u},
                                         {at::getCurrentFieldEvenOdd, "getCurrentFieldEvenOdd", 0u}})
    mark(*f, addr, name, args);
  f->set_u32(at::retraceCount, 41);
  f->set_u32(at::HorVer + 0x54, entry(3));
  f->set_u32(at::HorVer + 0x28, 2);
  f->set_u32(at::CurrTiming, 0x11);
  f->set_u32(at::CurrTvMode, 0x22);
  return f;
}

TEST(ViRetraceHandler, CountsRunsTheCallbacksAndWakesTheWaiters) {
  auto f = retrace_fixture();
  f->set_u32(at::PreCB, 0x80600000);
  f->set_u32(at::PostCB, 0x80600100);
  f->cpu().regs.gpr[4] = kContext;
  f->call(at::__VIRetraceHandler);
  const u32 record = testing::kStackTop - 760 + 24;
  const Log reads = {hw_read(kVi + 0x30, 2), hw_read(kVi + 0x34, 2), hw_read(kVi + 0x38, 2), hw_read(kVi + 0x3C, 2)};
  const Log calls = {marked("OSClearContext", {record}),
                     marked("OSSetCurrentContext", {record}),
                     marked("pre", {42}),
                     marked("OSClearContext", {record}),
                     marked("post", {42}),
                     marked("OSWakeupThread", {at::retraceQueue}),
                     marked("OSClearContext", {record}),
                     marked("OSSetCurrentContext", {kContext})};
  EXPECT_EQ(f->mmio_log, reads + calls);
  EXPECT_EQ(f->read32(at::retraceCount), 42u);
  EXPECT_EQ(f->read32(at::CurrTiming), 0x11u) << "no flush";
}

TEST(ViRetraceHandler, AcknowledgesTheDisplayInterruptsAndStopsForTwoAndThree) {
  struct Case {
    std::array<u32, 4> status;
    bool counts;
  };
  const Case cases[] = {{{0x8001, 0x0002, 0x8003, 0x0004}, false},
                        {{0x8001, 0x8002, 0x0003, 0x0004}, true},
                        {{0x0001, 0x0002, 0x0003, 0xFFFF}, false}};
  for (const Case& c : cases) {
    auto f = retrace_fixture();
    f->mmio_answers = {c.status[0], c.status[1], c.status[2], c.status[3]};
    f->cpu().regs.gpr[4] = kContext;
    f->call(at::__VIRetraceHandler);
    Log acknowledged;
    for (u32 i = 0; i < 4; ++i) {
      acknowledged.push_back(hw_read(kVi + 0x30 + 4 * i, 2));
      if (c.status[i] & 0x8000) acknowledged.push_back(hw_write(kVi + 0x30 + 4 * i, 2, c.status[i] & 0x7FFF));
    }
    if (c.counts) {
      EXPECT_EQ(f->read32(at::retraceCount), 42u);
      EXPECT_EQ(Log(f->mmio_log.begin(), f->mmio_log.begin() + long(acknowledged.size())), acknowledged);
    } else {
      EXPECT_EQ(f->mmio_log, acknowledged + Log{marked("OSSetCurrentContext", {kContext})});
      EXPECT_EQ(f->read32(at::retraceCount), 41u);
    }
  }
}

TEST(ViRetraceHandler, WritesTheFlushedRegistersInMaskOrder) {
  auto f = retrace_fixture();
  f->set_u32(at::flushFlag, 1);
  const u64 mask = bits_of_regs({0x02, 0x30, 0x6C, 0x00});
  f->set_u32(at::shdwChanged, u32(mask >> 32));
  f->set_u32(at::shdwChanged + 4, u32(mask));
  for (const u32 reg : {0x00u, 0x02u, 0x30u, 0x6Cu}) f->set_u16(at::shdwRegs + reg, u16(0x1000 + reg));
  f->cpu().regs.gpr[4] = kContext;
  f->call(at::__VIRetraceHandler);
  Log writes;
  for (const std::string& e : f->mmio_log)
    if (e.starts_with("write")) writes.push_back(e);
  EXPECT_EQ(writes, (Log{hw_write(kVi + 0x00, 2, 0x1000), hw_write(kVi + 0x02, 2, 0x1002),
                         hw_write(kVi + 0x30, 2, 0x1030), hw_write(kVi + 0x6C, 2, 0x106C)}));
  EXPECT_EQ(mask64(*f, at::shdwChanged), 0u);
  EXPECT_EQ(f->read32(at::flushFlag), 0u);
  EXPECT_EQ(f->read32(at::changeMode), 0u);
  EXPECT_EQ(f->read32(at::CurrTiming), entry(3));
  EXPECT_EQ(f->read32(at::CurrTvMode), 2u);
  EXPECT_EQ(f->calls_to(at::SIRefreshSamplingRate).size(), 1u);
  EXPECT_TRUE(f->calls_to(at::getCurrentFieldEvenOdd).empty());
}

TEST(ViRetraceHandler, AScanModeChangeWaitsForTheFirstField) {
  for (const u32 field : {0u, 1u}) {
    auto f = retrace_fixture();
    f->stub(at::getCurrentFieldEvenOdd, [field](rt::Cpu& cpu) { cpu.regs.gpr[3] = field; });
    f->set_u32(at::flushFlag, 1);
    f->set_u32(at::changeMode, 1);
    f->set_u32(at::shdwChanged, 0x40000000);
    f->set_u16(at::shdwRegs + 0x02, 0x0105);
    f->call(at::__VIRetraceHandler);
    EXPECT_EQ(f->read32(at::flushFlag), field ? 0u : 1u);
    EXPECT_EQ(f->read32(at::changeMode), field ? 0u : 1u);
    EXPECT_EQ(f->read32(at::shdwChanged), field ? 0u : 0x40000000u);
    EXPECT_EQ(f->calls_to(at::SIRefreshSamplingRate).size(), field);
  }
}

TEST(ViFlush, MovesTheChangedRegistersToTheFlushedCopyAndRequestsTheWrite) {
  auto f = vi();
  const u64 mask = bits_of_regs({0x00, 0x02, 0x48, 0x74});
  f->set_u32(at::changed, u32(mask >> 32));
  f->set_u32(at::changed + 4, u32(mask));
  f->set_u32(at::shdwChanged, 0x00010000);
  f->set_u32(at::changeMode, 0);
  f->set_u32(at::shdwChangeMode, 1);
  for (u32 reg = 0; reg < 118; reg += 2) f->set_u16(at::regs + reg, u16(0x2000 + reg));
  const auto log = f->call(at::VIFlush);
  for (u32 reg = 0; reg < 118; reg += 2) {
    const bool copied = reg == 0x00 || reg == 0x02 || reg == 0x48 || reg == 0x74;
    EXPECT_EQ(rt::read16(f->cpu(), at::shdwRegs + reg), copied ? 0x2000 + reg : 0) << std::hex << reg;
  }
  EXPECT_EQ(mask64(*f, at::changed), 0u);
  EXPECT_EQ(mask64(*f, at::shdwChanged), mask | u64(0x00010000) << 32);
  EXPECT_EQ(f->read32(at::changeMode), 1u);
  EXPECT_EQ(f->read32(at::shdwChangeMode), 0u);
  EXPECT_EQ(f->read32(at::flushFlag), 1u);
  EXPECT_EQ(f->mmio_log, Log({"OSDisableInterrupts()", marked("OSRestoreInterrupts", {kLevel})}));
  // In mask order: register 0x00 first.
  std::vector<u32> copies;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= at::shdwRegs && e.addr < at::shdwRegs + 118) copies.push_back(e.addr - at::shdwRegs);
  EXPECT_EQ(copies, (std::vector<u32>{0x00, 0x02, 0x48, 0x74}));

  auto g = vi();
  g->call(at::VIFlush);
  EXPECT_EQ(g->read32(at::flushFlag), 1u) << "nothing changed still requests the write";
}

TEST(ViFrameBufferAndBlack, RecomputeThroughTheRegisterBuilders) {
  auto f = vi();
  mark(*f, at::setFbbRegs, "setFbbRegs", 5);
  mark(*f, at::setVerticalRegs, "setVerticalRegs", 8);
  f->call_with(at::VISetNextFrameBuffer, {0x80123400});
  EXPECT_EQ(hv32(*f, 0x30), 0x80123400u);
  EXPECT_EQ(f->read32(at::FBSet), 1u);
  f->set_u32(at::HorVer + 0x54, entry(2));
  f->set_u16(at::HorVer + 0x0A, 7);
  f->set_u16(at::HorVer + 0x06, 470);
  f->set_u16(at::HorVer + 0x0C, 460);
  f->call_with(at::VISetBlack, {0x101});
  EXPECT_EQ(hv32(*f, 0x40), 0x101u);
  const u32 e = entry(2);
  const auto h = [&](u32 o) { return u32(rt::read16(f->cpu(), e + o)); };
  EXPECT_EQ(f->mmio_log,
            (Log{"OSDisableInterrupts()",
                 marked("setFbbRegs",
                        {at::HorVer, at::HorVer + 0x34, at::HorVer + 0x38, at::HorVer + 0x4C, at::HorVer + 0x50}),
                 marked("OSRestoreInterrupts", {kLevel}), "OSDisableInterrupts()",
                 marked("setVerticalRegs", {7, 470, rt::read8(f->cpu(), e), h(2), h(4), h(6), h(8), h(0xA)}),
                 marked("OSRestoreInterrupts", {kLevel})}));
  const auto black = f->calls_to(at::setVerticalRegs);
  ASSERT_EQ(black.size(), 1u);
  EXPECT_EQ(f->read32(black[0].sp + 8), 0x101u);
  EXPECT_EQ(black[0].sp, testing::kStackTop - 32);
}

TEST(ViCallbacks, SetTheNewCallbackAndGiveTheOldOne) {
  for (const auto& [setter, global] :
       {std::pair{at::VISetPreRetraceCallback, at::PreCB}, {at::VISetPostRetraceCallback, at::PostCB}}) {
    auto f = vi();
    f->set_u32(global, 0x80600000);
    u32 at_disable = 0;
    f->stub(at::OSDisableInterrupts, [&](rt::Cpu& cpu) {
      at_disable = f->read32(global);
      cpu.regs.gpr[3] = kLevel;
    });
    f->call_with(setter, {0x80600100});
    EXPECT_EQ(f->cpu().regs.gpr[3], 0x80600000u);
    EXPECT_EQ(f->read32(global), 0x80600100u);
    EXPECT_EQ(at_disable, 0x80600000u);
    f->call_with(setter, {0x80600100});
    EXPECT_EQ(f->cpu().regs.gpr[3], 0x80600100u) << "also when it equals the new one";
  }
}

TEST(ViWaitForRetrace, SleepsUntilTheCountMoves) {
  auto f = vi();
  f->set_u32(at::retraceCount, 9);
  u32 sleeps = 0;
  f->stub(at::OSSleepThread, [&](rt::Cpu& cpu) {
    EXPECT_EQ(cpu.regs.gpr[3], at::retraceQueue);
    if (++sleeps == 3) f->set_u32(at::retraceCount, 10);
  });
  f->call(at::VIWaitForRetrace);
  EXPECT_EQ(sleeps, 3u);
  EXPECT_EQ(f->calls_to(at::OSRestoreInterrupts).size(), 1u);
  EXPECT_EQ(f->calls_to(at::OSRestoreInterrupts)[0].arg(3), kLevel);
}

TEST(ViPositionQueries, ReadTheCountersUntilTheLineIsStable) {
  // Entry 3 of the fixture: 522 half-lines in the first field, 438 counts a half-line.
  struct Case {
    const char* name;
    std::vector<u32> answers;  // 0x2C, then pairs of 0x2C and 0x2E
    u32 even_odd, current_line;
  };
  const Case cases[] = {
      {"first field", {5, 5, 1}, 1, 4},
      {"the line moves once", {5, 6, 300, 6, 500}, 1, 5},
      {"second field", {262, 262, 439}, 0, 0},
      {"exactly the field boundary", {262, 262, 1}, 0, 0},
      {"later in the second field", {300, 0x8000 | 300, 0xF800 | 439}, 0, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const u32 function : {at::getCurrentFieldEvenOdd, at::VIGetCurrentLine, at::VIGetNextField}) {
      auto f = vi();
      f->set_u32(at::CurrTiming, entry(3));
      f->set_u16(at::HorVer + 0x0A, 0);
      f->mmio_answers = c.answers;
      f->call(function);
      Log reads = {hw_read(kVi + 0x2C, 2)};
      for (std::size_t i = 1; i < c.answers.size(); i += 2)
        reads = reads + Log{hw_read(kVi + 0x2C, 2), hw_read(kVi + 0x2E, 2)};
      EXPECT_EQ(fifo_of(f->mmio_log).size(), 0u);
      Log hardware;
      for (const std::string& e : f->mmio_log)
        if (e.starts_with("read")) hardware.push_back(e);
      EXPECT_EQ(hardware, reads);
      const u32 expected = function == at::getCurrentFieldEvenOdd ? c.even_odd
                           : function == at::VIGetCurrentLine     ? c.current_line
                                                                  : (c.even_odd ^ 1);
      EXPECT_EQ(f->cpu().regs.gpr[3], expected) << std::hex << function;
    }
  }
  // An odd adjusted position Y gives the other field.
  auto f = vi();
  f->set_u32(at::CurrTiming, entry(3));
  f->set_u16(at::HorVer + 0x0A, 1);
  f->mmio_answers = {5, 5, 1};
  f->call(at::VIGetNextField);
  EXPECT_EQ(f->cpu().regs.gpr[3], 1u);
}

TEST(ViGetTvFormat, ReportsTheFormatInEffect) {
  const std::pair<u32, u32> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}, {5, 5}};
  for (const auto& [mode, format] : cases) {
    auto f = vi();
    f->set_u32(at::CurrTvMode, mode);
    f->call(at::VIGetTvFormat);
    EXPECT_EQ(f->cpu().regs.gpr[3], format) << mode;
    EXPECT_EQ(f->mmio_log, Log({"OSDisableInterrupts()", marked("OSRestoreInterrupts", {kLevel})}));
  }
}

TEST(ViGetDTVStatus, GivesBitZeroOfTheRegister) {
  for (const u32 value : {0u, 1u, 0xFFFEu, 0x8003u}) {
    auto f = vi();
    f->mmio_answers = {value};
    f->call(at::VIGetDTVStatus);
    EXPECT_EQ(f->cpu().regs.gpr[3], value & 1);
    EXPECT_EQ(f->mmio_log,
              Log({"OSDisableInterrupts()", hw_read(kVi + 0x6E, 2), marked("OSRestoreInterrupts", {kLevel})}));
  }
}

TEST(ViGetRetraceCount, LoadsTheCount) {
  auto f = vi();
  f->set_u32(at::retraceCount, 0x12345);
  f->call(at::VIGetRetraceCount);
  EXPECT_EQ(f->cpu().regs.gpr[3], 0x12345u);
}

// Against the guest code, over display modes, states and hardware answers.
TEST(ViLockstep, EveryFunctionMatchesItsGuestCode) {
  Hardware hardware;
  auto bench = bench_with_hardware(hardware);
  bench->load(guest_code_sub6_vi());
  bench->register_unit("vessark/vi/vi");
  bench->register_port(at::__shl2i, shl2i, rt::return_kind::r3_r4);
  bench->register_port(at::__shr2u, shr2u, rt::return_kind::r3_r4);
  for (const u32 stand_in : {at::OSDisableInterrupts, at::SIRefreshSamplingRate})
    bench->register_port(stand_in, recording_stand_in<0>, rt::return_kind::r3);
  for (const u32 stand_in :
       {at::OSSetCurrentContext, at::OSClearContext, at::OSReport, at::OSRestoreInterrupts, at::__OSUnmaskInterrupts,
        at::__OSUnlockSram, at::OSInitThreadQueue, at::OSWakeupThread, 0x80600000u, 0x80600100u})
    bench->register_port(stand_in, recording_stand_in<1>, rt::return_kind::r3);
  bench->register_port(at::__OSSetInterruptHandler, recording_stand_in<2>, rt::return_kind::r3);
  bench->register_port(
      at::__OSLockSram, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kSram; }, rt::return_kind::r3);
  // The sleep lets one retrace pass.
  bench->register_port(
      at::OSSleepThread,
      [](rt::Cpu& cpu) { rt::write32(cpu, at::retraceCount, rt::read32(cpu, at::retraceCount) + 1); },
      rt::return_kind::none);
  rt::Cpu& cpu = bench->cpu();
  write_timing(cpu);
  std::mt19937 random(0x71);
  const u32 modes[] = {0, 1, 2, 3, 4, 5, 8, 9, 16, 17, 20, 21};
  for (int n = 0; n < 120; ++n) {
    const u32 mode = modes[n % 12];
    for (u32 i = 0; i < 60; i += 4) rt::write32(cpu, kRecord + i, u32(random()));
    rt::write32(cpu, kRecord, mode);
    rt::write16(cpu, kRecord + 0x04, u16(16 * (20 + random() % 30)));
    rt::write16(cpu, kRecord + 0x08, u16(200 + random() % 400));
    rt::write16(cpu, kRecord + 0x0A, u16(random() % 80));
    rt::write16(cpu, kRecord + 0x0C, u16(random() % 40));
    rt::write16(cpu, kRecord + 0x0E, u16(16 * (20 + random() % 30)));
    rt::write32(cpu, kRecord + 0x14, random() % 2);
    for (u32 i = 0; i < 88; i += 4) rt::write32(cpu, at::HorVer + i, u32(random()));
    rt::write32(cpu, at::HorVer + 0x54, entry(random() % 8));
    rt::write32(cpu, at::HorVer + 0x44, random() % 2);
    rt::write32(cpu, at::HorVer + 0x24, random() % 4);
    rt::write32(cpu, at::HorVer + 0x30, n % 3 ? 0x80000000 | u32(random() % 0x01800000) : 0x81200000);
    for (u32 i = 0; i < 118; i += 4) rt::write32(cpu, at::regs + i, u32(random()));
    for (u32 i = 0; i < 118; i += 4) rt::write32(cpu, at::shdwRegs + i, u32(random()));
    rt::write32(cpu, at::changed, n % 5 ? u32(random()) & 0xFFFFFFFE : 0);
    rt::write32(cpu, at::changed + 4, n % 5 ? u32(random()) & 0xFFFFFFF0 : 0);
    rt::write32(cpu, at::shdwChanged, u32(random()) & 0x7FFFFFFF);
    rt::write32(cpu, at::shdwChanged + 4, n % 4 ? u32(random()) & 0xFFFFFFE0 : 0);
    rt::write32(cpu, at::flushFlag, random() % 2);
    rt::write32(cpu, at::changeMode, random() % 3);
    rt::write32(cpu, at::shdwChangeMode, random() % 2);
    rt::write32(cpu, at::encoderType, n % 7 ? 1 : 0);
    rt::write16(cpu, at::displayOffsetH, u16(i16(random() % 60) - 30));
    rt::write16(cpu, at::displayOffsetV, u16(i16(random() % 20) - 10));
    rt::write32(cpu, at::FBSet, random() % 2);
    rt::write32(cpu, at::message, random() % 2);
    rt::write32(cpu, at::PreCB, n % 3 ? 0x80600000 : 0);
    rt::write32(cpu, at::PostCB, n % 4 ? 0x80600100 : 0);
    rt::write32(cpu, at::CurrTiming, entry(random() % 8));
    rt::write32(cpu, at::CurrTvMode, random() % 6);
    // A format from low memory that has a timing for the mode's scan.
    rt::write32(cpu, 0x800000CC, (mode & 3) >= 2 ? 0 : u32(random() % 3));
    rt::write8(cpu, kSram + 0x10, u8(random()));
    const u32 y = random() % 600;
    hardware.answers = {u32(random() % 0x10000) | (n % 2 ? 0x8000 : 0),
                        u32(random() % 0x10000),
                        u32(random()),
                        0,
                        y,
                        y | 0xF800,
                        u32(random() % 900),
                        y,
                        u32(random() % 900)};
    rt::write32(cpu, testing::kStackTop + 8, u32(random() % 2));
    struct Call {
      u32 addr;
      std::array<u32, 8> r;
    };
    const Call calls[] = {
        {at::VIConfigure, {kRecord}},
        {at::getTiming, {u32(n % 26)}},
        {at::setVerticalRegs,
         {u32(random()), u32(random()), u32(random()), u32(random()), u32(random()), u32(random()), u32(random()),
          u32(random())}},
        {at::setFbbRegs, {at::HorVer, at::HorVer + 0x34, at::HorVer + 0x38, at::HorVer + 0x4C, at::HorVer + 0x50}},
        {at::VIFlush, {}},
        {at::__VIRetraceHandler, {24, kContext}},
        {at::VISetNextFrameBuffer, {0x80000000 | u32(random() % 0x01800000)}},
        {at::VISetBlack, {u32(random() % 2)}},
        {at::VISetPreRetraceCallback, {u32(random())}},
        {at::VISetPostRetraceCallback, {u32(random())}},
        {at::VIWaitForRetrace, {}},
        {at::VIGetRetraceCount, {}},
        {at::getCurrentFieldEvenOdd, {}},
        {at::VIGetNextField, {}},
        {at::VIGetCurrentLine, {}},
        {at::VIGetTvFormat, {}},
        {at::VIGetDTVStatus, {}},
        {at::__VIInit, {modes[random() % 12]}},
        {at::VIInit, {}},
    };
    for (const Call& c : calls) {
      SCOPED_TRACE(fmt::format("case {}, mode {}, {:08X}", n, mode, c.addr));
      for (u32 i = 0; i < 8; ++i) cpu.regs.gpr[3 + i] = c.r[i];
      expect_clean_check(*bench, c.addr);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
