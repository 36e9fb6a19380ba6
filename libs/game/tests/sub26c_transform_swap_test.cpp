// The swap between a transforming player's two fighters on the port fixture:
// the slot calls, the fields and bits carried from the outgoing record to the
// incoming one (and those left out), the calls of each optional state and
// item with their arguments, the order of the steps, and the three helpers
// of the swap: the velocity reset, handing over the worn item, and fitting it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EFC8 = 0x8007EFC8;
constexpr u32 ftCommon_8007F948 = 0x8007F948;
constexpr u32 ftCommon_8007FA00 = 0x8007FA00;
constexpr u32 ftCommon_8007FDA0 = 0x8007FDA0;
constexpr u32 ftCommon_8007FE84 = 0x8007FE84;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_SwapTransformedStates = 0x80034218;
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 Fighter_UnkInitReset_80067C98 = 0x80067C98;
constexpr u32 ftCamera_80076064 = 0x80076064;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftColl_8007B7FC = 0x8007B7FC;
constexpr u32 ft_80081C88 = 0x80081C88;
constexpr u32 ft_800849EC = 0x800849EC;
constexpr u32 ftLib_SetScale = 0x800866A4;
constexpr u32 ft_800880D8 = 0x800880D8;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftCo_800BFD04 = 0x800BFD04;
constexpr u32 ftCo_800C0200 = 0x800C0200;
constexpr u32 ftCo_800C0358 = 0x800C0358;
constexpr u32 ftCo_800C8348 = 0x800C8348;
constexpr u32 ftCo_800C8540 = 0x800C8540;
constexpr u32 ftCo_800C88D4 = 0x800C88D4;
constexpr u32 ftCo_800C8A64 = 0x800C8A64;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 it_8026B9A8 = 0x8026B9A8;
constexpr u32 it_80294E78 = 0x80294E78;
constexpr u32 it_80294EB0 = 0x80294EB0;
constexpr u32 it_802950D4 = 0x802950D4;
constexpr u32 un_80322314 = 0x80322314;
constexpr u32 ftData_UnkMotionStates1 = 0x803C1BA4;
// The encoding of the PowerPC bctrl instruction, a call through the count register. It is planted
// where the guest calls through a pointer, and the callee is then expected to return to the word
// after it.
constexpr u32 kBctrl = 0x4E800421;

constexpr u32 kA = 0x80500000;
constexpr u32 kGA = 0x80510000;
constexpr u32 kB = 0x80540000;
constexpr u32 kGB = 0x80550000;
constexpr u32 kKindData = 0x80530000;
constexpr u32 kBoneTable = 0x80531000;
constexpr u32 kOutgoingKindData = 0x80532000;
constexpr u32 kHeld = 0x80560000;
constexpr u32 kWorn = 0x80570000;
constexpr u32 kAttached = 0x80580000;
constexpr u32 kIncoming = 0x80123900;  // the function run on the incoming fighter
constexpr u32 kKindCallback = 0x80123A00;

// The call sites of the swap in the order of its steps (the velocity reset
// is a host call of the port, but the guest code has its bl).
const std::vector<u32> kSites = {
    Player_GetEntityAtIndex, Player_SwapTransformedStates, Fighter_UnkInitReset_80067C98, ftCommon_8007E2FC,
    Player_SetHPByIndex, ftColl_8007B7FC, ftCo_800C0358, ft_800880D8, ftCo_800C0200, ftColl_8007B760,
    ftLib_SetScale, ftCo_800C8348, ftCo_800C8540, ftCo_800C88D4, ftCo_800C8A64, it_8026B9A8, it_802950D4,
    ftCommon_8007F948, ftCommon_8007FA00, it_8026B9A8, ftCommon_8007FE84, ftCommon_8007FDA0, ftCo_800D105C,
    ftCamera_80076064, ft_800849EC, ft_80081C88, ftpickupitem_80094818, it_8026B9A8, un_80322314, ftCo_800BFD04};

// Return address of the n-th (from 0) call site of target in kSites.
u32 site_of(u32 target, u32 n = 0) {
  // The countdown in n runs just on matches, because && skips it for other targets. Site i lies at
  // 4 * i and returns to the next word: the second it_8026B9A8 (n = 1) is entry 19, so its return
  // address is 0x8007EFC8 + 80.
  for (u32 i = 0; i < kSites.size(); ++i)
    if (kSites[i] == target && n-- == 0) return ftCommon_8007EFC8 + 4 * (i + 1);
  return 0;
}
constexpr u32 kIncomingSite = ftCommon_8007EFC8 + 4 * 31;

// Fields copied from the outgoing to the incoming record: offset, bytes.
const std::vector<std::pair<u32, u32>> kCopied = {
    {0xB0, 36}, {0x2C, 4},   {0x1830, 4}, {0x18F0, 4}, {0x80, 12},  {0xE0, 4},    {0xEC, 20},  {0x620, 0x56},
    {0x679, 19}, {0x18C4, 16}, {0x18D4, 4}, {0x18EC, 2}, {0x21FC, 1}, {0x2104, 4}, {0x1910, 4}, {0x1968, 2},
    {0x1998, 4}, {0x232C, 20}, {0x2008, 4}};
// Fields of the incoming record zeroed and not copied.
const std::vector<u32> kZeroed = {0x74, 0x78, 0x7C, 0x8C, 0x90, 0x94, 0x98, 0x9C, 0xA0, 0xD4, 0xD8, 0xDC, 0xE4, 0xE8};

// The fighter-record stores of a log as ranges [start, end): a store that
// begins where the one before ended extends it, so that a block copied by
// words or by bytes gives the same ranges.
std::vector<std::pair<u32, u32>> store_ranges(const std::vector<std::pair<u32, u32>>& stores) {
  std::vector<std::pair<u32, u32>> out;
  for (const auto& [addr, size] : stores) {
    // Only the last range can grow, which keeps the order of the stores. Stores of 12 bytes at
    // 0xB0 and 0xBC become [0xB0, 0xC8), while words written downwards at 0x7C and 0x78 stay two
    // ranges, as do two stores to the same byte.
    if (!out.empty() && out.back().second == addr) out.back().second += size;
    else out.emplace_back(addr, addr + size);
  }
  return out;
}

std::vector<std::pair<u32, u32>> stores_of(const mem::WriteLog& log) {
  std::vector<std::pair<u32, u32>> out;
  // The text of a store starts with eight hex digits of address. Ten characters come before the
  // value, then two digits per byte, so 18 characters give (18 - 10) / 2 = 4 bytes. The value
  // itself is dropped here.
  for (const std::string& s : fighter_stores(log))
    out.emplace_back(u32(std::stoul(s.substr(0, 8), nullptr, 16)), u32(s.size() - 10) / 2);
  return out;
}

// The outgoing record holds bytes 0x40 to 0x5F and the incoming one 0x20 to 0x3F, so a byte shows
// which record it came from. The odd factor gives 32 neighbouring offsets 32 different values, so
// a copy from a slightly wrong offset shows too.
u8 a_byte(u32 o) { return u8(0x40 + ((o * 13) & 0x1F)); }
u8 b_byte(u32 o) { return u8(0x20 + ((o * 11) & 0x1F)); }
u32 b_word(u32 o) { return u32(b_byte(o)) << 24 | u32(b_byte(o + 1)) << 16 | u32(b_byte(o + 2)) << 8 | b_byte(o + 3); }

// Both fighters are filled with their own pattern, and the guest code is a row of planted calls
// that supply return addresses. Tests of the whole swap go through swap(), which replaces its
// callees; tests of a helper call it directly and so run the real one.
class Sub26cTransformSwap : public ::testing::Test {
 protected:
  Sub26cTransformSwap() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(0x804D8340, 0x43300000);  // the integer-to-float bias 2^52 + 2^31
    f.set_u32(0x804D8344, 0x80000000);
    for (u32 i = 0; i < kSites.size(); ++i) engine_smoke::plant_bl_calls(f, ftCommon_8007EFC8 + 4 * i, {kSites[i]});
    f.set_u32(ftCommon_8007EFC8 + 4 * 30, kBctrl);
    f.set_u32(ftCommon_8007F948, kBctrl);
    engine_smoke::plant_bl_calls(f, ftCommon_8007FA00, {it_80294EB0, it_80294E78});
    f.stub(Player_GetEntityAtIndex, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGB; });
    f.stub(kIncoming);
    f.stub(kKindCallback);
    f.stub(it_80294E78);
    f.stub(it_80294EB0);
    for (const auto& [g, fp] : {std::pair{kGA, kA}, std::pair{kGB, kB}}) {
      f.set_u32(g + 0x2C, fp);
      f.set_u8(fp + 0xC, 3);
      for (u32 o = 0; o < 0x2400; ++o) f.set_u8(fp + o, fp == kA ? a_byte(o) : b_byte(o));
      // Written after the pattern, which covers this byte too. Both fighters share slot 3, and it
      // comes back as r3 of the Player_ calls.
      f.set_u8(fp + 0xC, 3);
      f.set_u32(fp + 0x10C, fp == kA ? kOutgoingKindData : kKindData);
      f.set_f32(fp + 0x38, fp == kA ? 1.125f : 0.875f);
      // The pattern would otherwise read as item pointers and a frame count. With these four words
      // zero, a swap hands over no item and skips ftColl_8007B760 until a test fills them in.
      f.set_u32(fp + 0x1974, 0);
      f.set_u32(fp + 0x197C, 0);
      f.set_u32(fp + 0x1980, 0);
      f.set_u32(fp + 0x1990, 0);
    }
    f.set_u32(kKindData + 0x8, kBoneTable);
    // The byte at +0x10 is the bone for the held item, the one at +0x12 the bone for the worn and
    // the attached item; they return as r5 of it_8026B9A8.
    f.set_u8(kBoneTable + 0x10, 0x0A);
    f.set_u8(kBoneTable + 0x12, 0x1C);
    // The outgoing kind's bones, which the incoming fighter must not use.
    f.set_u32(kOutgoingKindData + 0x8, kOutgoingKindData + 0x100);
    f.set_u8(kOutgoingKindData + 0x110, 0x66);
    f.set_u8(kOutgoingKindData + 0x112, 0x77);
    f.set_f32(kA + 0x1830, 37.9f);
  }
  // Every callee of the swap a stand-in, the unit's own ones too.
  void stub_swap_callees() {
    for (const u32 target : kSites)
      if (target != Player_GetEntityAtIndex && target != ftCommon_8007E2FC)
        f.stub(target, [this, target](rt::Cpu& cpu) { snapshot(cpu, target); });
  }
  void snapshot(rt::Cpu& cpu, u32 target) {
    // Taken in the middle of a swap, to show which copies came before a call. By index: 0 damage,
    // 1 the word at +0x18F0, 2 the flags at +0x2224, 3 the outgoing +0x198C, 4 the incoming
    // +0x2008. A callee called several times keeps its last snapshot.
    seen[target] = {rt::read32(cpu, kB + 0x1830), rt::read32(cpu, kB + 0x18F0), rt::read8(cpu, kB + 0x2224),
                    rt::read32(cpu, kA + 0x198C), rt::read32(cpu, kB + 0x2008)};
  }
  // Ones in one record's flag bytes and zeros in the other's show which bits a swap carries over:
  // those that no longer have the incoming record's start value.
  void set_flags(u8 a, u8 b, u8 a2226) {
    for (const u32 o : {0x221D, 0x221E, 0x221F, 0x2220, 0x2221, 0x2223, 0x2224, 0x2226}) {
      f.set_u8(kA + o, o == 0x2226 ? a2226 : a);
      f.set_u8(kB + o, b);
    }
  }
  mem::WriteLog swap() {
    if (!stubbed) stub_swap_callees();
    stubbed = true;
    f.cpu().regs.gpr[3] = kGA;
    // A branch through the count register ignores the two low bits, so the call must still arrive
    // at kIncoming itself.
    f.cpu().regs.gpr[4] = kIncoming | 2;
    return f.call(ftCommon_8007EFC8);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  const testing::StubCall& only(u32 target, u32 n = 0) {
    for (const auto& c : f.calls())
      if (c.target == target && n-- == 0) return c;
    ADD_FAILURE() << fmt::format("no call {} of {:#x}", n, target);
    return f.calls().front();
  }
  void expect_copied() {
    for (const auto& [o, n] : kCopied)
      for (u32 i = 0; i < n; ++i) {
        SCOPED_TRACE(fmt::format("+{:#x}", o + i));
        EXPECT_EQ(byte(kB + o + i), byte(kA + o + i));
      }
    // These three bytes lie between two copied blocks, the first ending at 0x620 + 0x56 = 0x676
    // and the next starting at 0x679, and keep the incoming fighter's values.
    for (const u32 o : {0x676u, 0x677u, 0x678u}) EXPECT_EQ(byte(kB + o), b_byte(o));
    for (const u32 o : kZeroed) EXPECT_EQ(word(kB + o), 0u) << fmt::format("+{:#x}", o);
  }
  testing::PortFixture f;
  std::map<u32, std::vector<u32>> seen;
  bool stubbed = false;
};

TEST_F(Sub26cTransformSwap, EveryStateAndItemCarriedOver) {
  // Ones against zeros: a carried bit turns up as a 1 in the incoming record. In 0xFE the lowest
  // bit is clear, and ftCo_800C88D4 is then called for the incoming fighter.
  set_flags(0xFF, 0x00, 0xFE);
  f.set_u32(kA + 0x1974, kHeld);
  f.set_u32(kA + 0x197C, kWorn);
  f.set_u32(kA + 0x1980, kAttached);
  f.set_u32(kA + 0x1990, 17);
  // From here most fields hold their own offset as value, so an argument in the table below names
  // the field it was read from: 0x2014 in r5 of ftCommon_8007F948 is the word at +0x2014.
  f.set_u32(kA + 0x2004, 0x2004);
  f.set_u32(kA + 0x2014, 0x2014);
  f.set_u32(kA + 0x2018, 0x2018);
  f.set_u32(kA + 0x2024, 16777217);  // rounds to 2^24 in single precision
  f.set_u32(kA + 0x2028, 0x2028);
  f.set_u32(kA + 0x202C, 0x202C);
  f.set_u32(kA + 0x2030, 0x2030);
  swap();

  // ftCommon_8007E2FC is absent because it runs as a host call and is not recorded. ftCo_800C0200
  // is absent too: ftCo_800C0358 and ft_800880D8 take its place when the outgoing flags are set.
  EXPECT_EQ(targets(),
            (std::vector<u32>{Player_GetEntityAtIndex, Player_SwapTransformedStates, Fighter_UnkInitReset_80067C98,
                              Player_SetHPByIndex, ftColl_8007B7FC, ftCo_800C0358, ft_800880D8, ftColl_8007B760,
                              ftLib_SetScale, ftCo_800C8348, ftCo_800C8540, ftCo_800C88D4, ftCo_800C8A64, it_8026B9A8,
                              it_802950D4, ftCommon_8007F948, ftCommon_8007FA00, it_8026B9A8, ftCommon_8007FE84,
                              ftCommon_8007FDA0, ftCo_800D105C, ftCamera_80076064, ft_800849EC, ft_80081C88,
                              ftpickupitem_80094818, it_8026B9A8, un_80322314, ftCo_800BFD04, kIncoming}));
  const struct {
    u32 target, n;
    std::vector<u32> args;
  } expected[] = {
      {Player_GetEntityAtIndex, 0, {3, 1}},
      {Player_SwapTransformedStates, 0, {3, 1, 0}},
      {Fighter_UnkInitReset_80067C98, 0, {kB}},
      {Player_SetHPByIndex, 0, {3, 1, 37}},
      {ftColl_8007B7FC, 0, {kB, 0x2004}},
      {ftCo_800C0358, 0, {kA, kB, 107}},
      {ft_800880D8, 0, {kA}},
      {ftColl_8007B760, 0, {kGB, 17}},
      {ftLib_SetScale, 0, {kGB}},
      {ftCo_800C8348, 0, {kGB, 0x2028, 0x202C}},
      {ftCo_800C8540, 0, {kGA}},
      {ftCo_800C88D4, 0, {kGB, 0x2030, 0}},
      {ftCo_800C8A64, 0, {kGA}},
      {it_8026B9A8, 0, {kWorn, kGB, 0x1C}},
      {it_802950D4, 0, {kWorn, 0}},
      {ftCommon_8007F948, 0, {kGB, kWorn, 0x2014}},
      {ftCommon_8007FA00, 0, {kGA}},
      {it_8026B9A8, 1, {kAttached, kGB, 0x1C}},
      {ftCommon_8007FE84, 0, {kGB, kAttached, 0x2018}},
      {ftCommon_8007FDA0, 0, {kGA}},
      {ftCo_800D105C, 0, {kGB}},
      {ftCamera_80076064, 0, {kB}},
      {ft_800849EC, 0, {kA, kB}},
      {ft_80081C88, 0, {kGB}},
      {ftpickupitem_80094818, 0, {kGB, 1}},
      {it_8026B9A8, 2, {kHeld, kGB, 0x0A}},
      {ftCo_800BFD04, 0, {kGA}},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(fmt::format("{:#x} #{}", e.target, e.n));
    const testing::StubCall& c = only(e.target, e.n);
    for (u32 i = 0; i < e.args.size(); ++i) EXPECT_EQ(c.arg(3 + i), e.args[i]) << "r" << 3 + i;
    EXPECT_EQ(c.lr, site_of(e.target, e.n));
  }
  EXPECT_EQ(only(ftLib_SetScale).farg(1), 1.125);
  EXPECT_EQ(only(ft_80081C88).farg(1), 1.125);
  EXPECT_EQ(only(ftCommon_8007FE84).farg(1), 16777216.0);
  EXPECT_EQ(only(kIncoming).arg(3), kGB);
  EXPECT_EQ(only(kIncoming).lr, kIncomingSite);

  expect_copied();
  EXPECT_EQ(byte(kA + 0x221F), 0xF7);  // index bit now 0
  EXPECT_EQ(byte(kB + 0x221F), 0x0C);  // index bit 1 and the copied 0x04
  // Starting from 0x00, the ones left here are the carried bits: the four low bits of +0x2221,
  // 0x06 of +0x2220 and 0x20 of +0x2224.
  EXPECT_EQ(byte(kB + 0x2221), 0x0F);
  EXPECT_EQ(byte(kB + 0x2220), 0x06);
  EXPECT_EQ(byte(kB + 0x2224), 0x20);
  // 0x08 is copied from the outgoing fighter; 0x10 comes with the held item and stays untouched
  // when there is none.
  EXPECT_EQ(byte(kB + 0x221E), 0x18);
  EXPECT_EQ(word(kB + 0x1974), kHeld);
  EXPECT_EQ(word(kA + 0x198C), 2u);
  EXPECT_EQ(word(kA + 0x1974), kHeld);
  EXPECT_EQ(word(kA + 0x197C), kWorn);
  EXPECT_EQ(word(kA + 0x1980), kAttached);

  // Order of the copies against the calls.
  EXPECT_EQ(seen[Player_SetHPByIndex][0], bits(37.9f));     // the damage is copied before
  EXPECT_EQ(seen[Player_SetHPByIndex][1], b_word(0x18F0));  // and the field table after
  EXPECT_EQ(seen[ftColl_8007B7FC][2], 0x20u);               // which ends before the timed state
  EXPECT_NE(seen[ft_800880D8][3], 2u);                      // +0x198C is written after it
  EXPECT_EQ(seen[ftColl_8007B760][3], 2u);
  EXPECT_EQ(seen[ftColl_8007B760][4], b_word(0x2008));      // +0x2008 after the frame count
  EXPECT_EQ(seen[ftLib_SetScale][4], word(kA + 0x2008));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007EFC8u, 0x8026B9A8u), (std::vector<u32>{64, 80, 112}));
}

TEST_F(Sub26cTransformSwap, StoresInTheOrderOfTheSteps) {
  set_flags(0xFF, 0x00, 0xFE);
  f.set_u32(kA + 0x1974, kHeld);
  f.set_u32(kA + 0x197C, kWorn);
  f.set_u32(kA + 0x1980, kAttached);
  f.set_u32(kA + 0x1990, 17);
  std::vector<std::pair<u32, u32>> expected = {{kA + 0x221F, 1}, {kB + 0x221F, 1}};
  // The velocity reset has to come before the copies: +0x80 to +0x88 and +0xEC to +0xF4 are in
  // both lists, so a later reset would wipe the copied values.
  for (const u32 o : {0xE4, 0xE8, 0x7C, 0x78, 0x74, 0xEC, 0x88, 0x84, 0x80, 0xF0, 0x94, 0x90, 0x8C, 0xF4, 0xA0, 0x9C,
                      0x98, 0xDC, 0xD8, 0xD4})
    expected.emplace_back(kB + o, 4);
  for (const auto& [o, n] : std::vector<std::pair<u32, u32>>{{0xB0, 12}, {0xBC, 12}, {0xC8, 12}, {0x2C, 4},
                                                             {0x1830, 4}, {0x18F0, 4}, {0x80, 12}, {0xE0, 4},
                                                             {0xEC, 4}, {0xF0, 4}, {0xF4, 4}, {0xF8, 4}, {0xFC, 4},
                                                             {0x620, 80}})
    expected.emplace_back(kB + o, n);
  // The six bytes up to 0x675 finish the block that began with 80 bytes at 0x620 (80 + 6 = 0x56).
  // The 19 bytes from 0x679 to 0x68B are copied singly and not in rising order.
  for (const u32 o : {0x670, 0x671, 0x672, 0x673, 0x674, 0x675, 0x679, 0x67A, 0x67B, 0x685, 0x686, 0x687, 0x688,
                      0x689, 0x68A, 0x68B, 0x67C, 0x67D, 0x67E, 0x681, 0x682, 0x67F, 0x680, 0x683, 0x684})
    expected.emplace_back(kB + o, 1);
  // +0x2221 is listed four times because its four carried bits are stored one at a time.
  for (const auto& [o, n] : std::vector<std::pair<u32, u32>>{
           {0x18C4, 4}, {0x18C8, 4}, {0x221F, 1}, {0x18CC, 4}, {0x18D0, 4}, {0x18D4, 4}, {0x18EC, 2}, {0x21FC, 1},
           {0x2221, 1}, {0x2221, 1}, {0x2221, 1}, {0x2221, 1}, {0x2104, 4}, {0x1910, 4}, {0x1968, 1}, {0x1969, 1},
           {0x1998, 4}, {0x232C, 4}, {0x2330, 8}, {0x2338, 8}, {0x2224, 1}})
    expected.emplace_back(kB + o, n);
  expected.emplace_back(kA + 0x198C, 4);
  // +0x221E is stored twice, the second time after the pointer of the held item.
  for (const auto& [o, n] : std::vector<std::pair<u32, u32>>{
           {0x2220, 1}, {0x2220, 1}, {0x2008, 4}, {0x221E, 1}, {0x1974, 4}, {0x221E, 1}})
    expected.emplace_back(kB + o, n);
  // Both sides are merged the same way, so the width of adjoining stores may differ while their
  // order and repeats may not.
  EXPECT_EQ(store_ranges(stores_of(swap())), store_ranges(expected));
}

TEST_F(Sub26cTransformSwap, NothingOptionalCarriedOver) {
  set_flags(0x00, 0xFF, 0x00);
  // Items the incoming fighter had of its own show what becomes of its slots when the outgoing one
  // has none: the worn and attached pointers are cleared, the held one stays.
  f.set_u32(kB + 0x1974, 0x80590000);
  f.set_u32(kB + 0x197C, 0x805A0000);
  f.set_u32(kB + 0x1980, 0x805B0000);
  f.set_f32(kA + 0x1830, -0.5f);
  swap();
  EXPECT_EQ(targets(), (std::vector<u32>{Player_GetEntityAtIndex, Player_SwapTransformedStates,
                                         Fighter_UnkInitReset_80067C98, Player_SetHPByIndex, ftCo_800C0200,
                                         ftLib_SetScale, ftCo_800D105C, ftCamera_80076064, ft_800849EC, ft_80081C88,
                                         un_80322314, ftCo_800BFD04, kIncoming}));
  const testing::StubCall& swap_call = only(Player_SwapTransformedStates);
  EXPECT_EQ(swap_call.arg(4), 0u);
  EXPECT_EQ(swap_call.arg(5), 1u);
  const testing::StubCall& hp = only(Player_SetHPByIndex);
  EXPECT_EQ(hp.arg(4), 0u);
  EXPECT_EQ(hp.arg(5), 0u);  // -0.5 truncates to 0
  const testing::StubCall& reset = only(ftCo_800C0200);
  EXPECT_EQ(reset.arg(3), kB);
  EXPECT_EQ(reset.arg(4), 9u);
  EXPECT_EQ(reset.lr, site_of(ftCo_800C0200));
  EXPECT_EQ(only(kIncoming).lr, kIncomingSite);

  expect_copied();
  EXPECT_EQ(word(kB + 0x1830), bits(-0.5f));
  EXPECT_EQ(byte(kA + 0x221F), 0x08);
  EXPECT_EQ(byte(kB + 0x221F), 0xF3);
  EXPECT_EQ(byte(kB + 0x2221), 0xF0);
  EXPECT_EQ(byte(kB + 0x2220), 0xF9);
  EXPECT_EQ(byte(kB + 0x2224), 0xDF);
  EXPECT_EQ(byte(kB + 0x221E), 0xF7);  // the visible bit stays as it was
  EXPECT_EQ(word(kB + 0x1974), 0x80590000u);
  EXPECT_EQ(word(kB + 0x197C), 0u);
  EXPECT_EQ(word(kB + 0x1980), 0u);
  EXPECT_EQ(word(kA + 0x198C), 2u);
}

TEST_F(Sub26cTransformSwap, ModelChangeHeldBackStillEndsForTheOutgoing) {
  // 0x09 has both 0x08 and 0x01 set. 0x08 is the bit it shares with the 0xFE used above, where
  // both functions run; with 0x01 as well, ftCo_800C88D4 is not called, but the outgoing fighter
  // still gets ftCo_800C8A64.
  set_flags(0x00, 0x00, 0x09);
  swap();
  EXPECT_TRUE(f.calls_to(ftCo_800C88D4).empty());
  ASSERT_EQ(f.calls_to(ftCo_800C8A64).size(), 1u);
  EXPECT_EQ(f.calls_to(ftCo_800C8A64)[0].arg(3), kGA);
  EXPECT_EQ(f.calls_to(ftCo_800C8A64)[0].lr, site_of(ftCo_800C8A64));
}

TEST_F(Sub26cTransformSwap, DamageHandedToTheSlotTruncated) {
  // The fraction is cut towards zero, so -7.99 gives -7, and a value too large for a signed word
  // saturates: 3.0e9 becomes 0x7FFFFFFF.
  for (const auto& [damage, hp] : {std::pair<f32, u32>{37.9f, 37}, {-0.5f, 0}, {-7.99f, u32(-7)}, {3.0e9f, 0x7FFFFFFF}}) {
    SCOPED_TRACE(damage);
    f.set_f32(kA + 0x1830, damage);
    const size_t before = f.calls().size();
    swap();
    for (size_t i = before; i < f.calls().size(); ++i)
      if (f.calls()[i].target == Player_SetHPByIndex) {
        EXPECT_EQ(f.calls()[i].arg(5), hp);
      }
    EXPECT_EQ(word(kB + 0x1830), bits(damage));
  }
}

TEST_F(Sub26cTransformSwap, VelocityResetOrder) {
  f.cpu().regs.gpr[3] = kGB;
  std::vector<std::string> expected;
  // The texts are compared without merging, so each store must be one word of zero in exactly this
  // order.
  for (const u32 o : {0xE4, 0xE8, 0x7C, 0x78, 0x74, 0xEC, 0x88, 0x84, 0x80, 0xF0, 0x94, 0x90, 0x8C, 0xF4, 0xA0, 0x9C,
                      0x98, 0xDC, 0xD8, 0xD4})
    expected.push_back(store(kB + o, 0));
  EXPECT_EQ(fighter_stores(f.call(ftCommon_8007E2FC)), expected);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Sub26cTransformSwap, HandingOverTheWornItem) {
  f.set_u32(kB + 0x4, 12);
  // The table has one word per kind, so kind 12 is at +48. The low bits are set here too, and the
  // call has to ignore them.
  f.set_u32(ftData_UnkMotionStates1 + 4 * 12, kKindCallback | 3);
  struct Case {
    const char* what;
    u32 item, attached;
    bool callback;
  };
  // The callback is skipped just when the item passed in and the attached item are both present; a
  // null item leaves one of the two empty, so the callback runs.
  const Case cases[] = {
      {"no attached item", kWorn, 0, true},
      {"an attached item too", kWorn, kAttached, false},
      {"a null item", 0, kAttached, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kB + 0x1980, c.attached);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGB;
    f.cpu().regs.gpr[4] = c.item;
    f.cpu().regs.gpr[5] = 0xFFFFFF9C;
    EXPECT_EQ(fighter_stores(f.call(ftCommon_8007F948)),
              (std::vector<std::string>{store(kB + 0x197C, c.item), store(kB + 0x2014, 0xFFFFFF9C)}));
    ASSERT_EQ(f.calls().size() - before, c.callback ? 1u : 0u);
    if (c.callback) {
      EXPECT_EQ(f.calls().back().target, kKindCallback);
      EXPECT_EQ(f.calls().back().arg(3), kGB);
      EXPECT_EQ(f.calls().back().lr, ftCommon_8007F948 + 4);
    }
  }
}

TEST_F(Sub26cTransformSwap, FittingTheWornItem) {
  f.set_u32(kA + 0x197C, kWorn);
  f.set_f32(kA + 0x38, 1.5f);
  // 1.5 * 0.625 = 0.9375 is the scale expected for the item; the values are exact in binary, so
  // the test can compare for equality.
  f.set_f32(kA + 0x23C, 0.625f);
  f.cpu().regs.gpr[3] = kGA;
  EXPECT_TRUE(fighter_stores(f.call(ftCommon_8007FA00)).empty());
  ASSERT_EQ(f.calls().size(), 2u);
  const auto& add = f.calls()[0];
  EXPECT_EQ(add.target, it_80294EB0);
  EXPECT_EQ(add.arg(3), kWorn);
  EXPECT_EQ(add.arg(4), kA + 0x230);
  EXPECT_EQ(add.arg(5), kA + 0x224);
  EXPECT_EQ(add.lr, ftCommon_8007FA00 + 4);
  const auto& scale = f.calls()[1];
  EXPECT_EQ(scale.target, it_80294E78);
  EXPECT_EQ(scale.arg(3), kWorn);
  EXPECT_EQ(scale.farg(1), 0.9375);
  EXPECT_EQ(scale.lr, ftCommon_8007FA00 + 8);
}

}  // namespace
}  // namespace korv::game::sub26_tests
