// A first look at the save manager's ports working together on the port
// fixture: a save file created, opened again, a segment read back, saved
// unchanged and changed, through the request ring, the executor and the
// completion callback, on a card file kept by stand-in card functions (the
// checksum and scrambling stand in as no-ops).
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::card_smoke_test {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 memcmp = 0x803238C8;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 CARDGetXferredBytes = 0x803549A0;
constexpr u32 CARDFastOpen = 0x803573D4;
constexpr u32 CARDOpen = 0x80357534;
constexpr u32 CARDClose = 0x803576AC;
constexpr u32 CARDCreateAsync = 0x80357838;
constexpr u32 CARDReadAsync = 0x80357D40;
constexpr u32 CARDRead = 0x80357E88;
constexpr u32 CARDWrite = 0x80358204;
constexpr u32 CARDWriteAsync = 0x803580F0;
constexpr u32 CARDGetStatus = 0x803585F8;
constexpr u32 CARDSetStatusAsync = 0x80358724;
constexpr u32 TUL_Checksum = 0x803B2B20;
constexpr u32 TUL_Encrypt = 0x803B2FA0;
constexpr u32 TUL_Decrypt = 0x803B31CC;
constexpr u32 tul_803A949C = 0x803A949C;
constexpr u32 tul_803AAA48 = 0x803AAA48;
constexpr u32 tul_803AC3E0 = 0x803AC3E0;
constexpr u32 fn_803B0120 = 0x803B0120;
constexpr u32 tul_803B2374 = 0x803B2374;
constexpr u32 tul_803B24E4 = 0x803B24E4;
constexpr u32 tul_803B2550 = 0x803B2550;
constexpr u32 tul_803B2674 = 0x803B2674;
constexpr u32 tul_803B286C = 0x803B286C;
constexpr u32 tul_803B29D8 = 0x803B29D8;
constexpr u32 tul_803B2A4C = 0x803B2A4C;
constexpr u32 tul_SetCardIconInfo = 0x803B2ADC;
constexpr u32 curr_result = 0x804D7988;
constexpr u32 tul_804D799C = 0x804D799C;
}  // namespace at

constexpr u32 kDesc = 0x80432B10;
constexpr u32 kBuffer = 0x80500000;
constexpr u32 kIconInfo = 0x80510000;
constexpr u32 kName = 0x80510100;
constexpr u32 kComment = 0x80510200;
constexpr u32 kBanner = 0x80511000;
constexpr u32 kIcons = 0x80513000;
constexpr u32 kSegments = 0x80520000;  // segment i's bytes at + 0x10000 i
constexpr u32 kDestination = 0x80560000;
constexpr u32 kRequestDone = 0x80001000;  // the client's callback
// The two dispatch tables of the guest's data, by command kind: the
// executor's bodies and the completion callback's handlers.
constexpr u32 kBodies = 0x80430B84;
constexpr u32 kBodyOf[18] = {0x803AAB44, 0x803AB3CC, 0x803AB130, 0x803AC154, 0x803AB388, 0x803AAD30,
                             0x803AB0C8, 0x803AB750, 0x803AB7CC, 0x803ABA74, 0x803AAF78, 0x803AAE5C,
                             0x803ABD64, 0x803ABF50, 0x803AC038, 0x803AB25C, 0x803AB614, 0x803AC080};
constexpr u32 kHandlers = 0x80430B40;
constexpr u32 kHandlerOf[17] = {0x803AA748, 0x803AA20C, 0x803A9504, 0x803AA748, 0x803AA748, 0x803A97CC,
                                0x803AA748, 0x803AA494, 0x803AA524, 0x803AA534, 0x803A9AA8, 0x803A9E54,
                                0x803AA748, 0x803AA594, 0x803AA748, 0x803A972C, 0x803AA350};
constexpr u32 kBlock = 8192;
constexpr u32 kFileNumber = 3;

// Segment kind, size: plain in physical block 0, mirrored, spare-block, plain.
struct Segment {
  u32 kind;
  u32 size;
};
constexpr Segment kLayout[] = {{3, 100}, {0, 10000}, {1, 500}, {3, 9000}};

class CardSmoke : public ::testing::Test {
 protected:
  CardSmoke() {
    f.register_unit("tulcore/baselib/card");
    rt::Cpu& cpu = f.cpu();
    const auto copy = [](rt::Cpu& c, u32 dst, u32 src, u32 n) {
      for (u32 i = 0; i < n; ++i) rt::write8(c, dst + i, rt::read8(c, src + i));
    };
    f.stub(at::memcpy, [copy](rt::Cpu& c) { copy(c, c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]); });
    f.stub(at::memset, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
    });
    f.stub(at::memcmp, [](rt::Cpu& c) {
      u32 result = 0;
      for (u32 i = 0; i < c.regs.gpr[5] && result == 0; ++i)
        result = u32(i32(rt::read8(c, c.regs.gpr[3] + i)) - i32(rt::read8(c, c.regs.gpr[4] + i)));
      c.regs.gpr[3] = result;
    });
    f.stub(at::OSDisableInterrupts, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(at::OSRestoreInterrupts);
    f.stub(at::CARDGetXferredBytes, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::TUL_Checksum, [](rt::Cpu& c) {
      for (u32 i = 0; i < 16; ++i) rt::write8(c, c.regs.gpr[5] + i, 0);
    });
    f.stub(at::TUL_Encrypt, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::TUL_Decrypt, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    const auto ok = [](rt::Cpu& c) { c.regs.gpr[3] = 0; };
    f.stub(at::CARDFastOpen, ok);
    f.stub(at::CARDClose, ok);
    f.stub(at::CARDOpen, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5] + 4, kFileNumber);
      c.regs.gpr[3] = 0;
    });
    f.stub(at::CARDCreateAsync, [this](rt::Cpu& c) {
      file.assign(c.regs.gpr[5], 0xEE);
      rt::write32(c, c.regs.gpr[6] + 4, kFileNumber);
      c.regs.gpr[3] = 0;
    });
    // Transfers (r3 file, r4 buffer, r5 length, r6 offset), the synchronous
    // and the asynchronous ones alike (the test finishes the latter).
    const auto write = [this](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) file.at(c.regs.gpr[6] + i) = rt::read8(c, c.regs.gpr[4] + i);
      ++writes;
      c.regs.gpr[3] = 0;
    };
    const auto read = [this](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[4] + i, file.at(c.regs.gpr[6] + i));
      c.regs.gpr[3] = 0;
    };
    f.stub(at::CARDWriteAsync, write);
    f.stub(at::CARDReadAsync, read);
    f.stub(at::CARDWrite, write);
    f.stub(at::CARDRead, read);
    f.stub(at::CARDSetStatusAsync, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 108; ++i) status[i] = rt::read8(c, c.regs.gpr[5] + i);
      c.regs.gpr[3] = 0;
    });
    f.stub(at::CARDGetStatus, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 108; ++i) rt::write8(c, c.regs.gpr[5] + i, status[i]);
      rt::write32(c, c.regs.gpr[5] + 0x20, u32(file.size()));
      c.regs.gpr[3] = 0;
    });
    f.stub(kRequestDone);
    for (u32 k = 0; k < std::size(kBodyOf); ++k) f.set_u32(kBodies + 4 * k, kBodyOf[k]);
    for (u32 k = 0; k < std::size(kHandlerOf); ++k) f.set_u32(kHandlers + 4 * k, kHandlerOf[k]);
    call(at::tul_803B2374, {});
    for (u32 i = 0; i < std::size(kLayout); ++i)
      for (u32 b = 0; b < kLayout[i].size; ++b) rt::write8(cpu, kSegments + 0x10000 * i + b, u8(b * 7 + i));
    // A 3,584-byte banner and one paletted icon: 64 + 3584 + 1024 + 512 header bytes.
    f.set_bytes(kIconInfo, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    for (u32 b = 0; b < 64; ++b) rt::write8(cpu, kComment + b, u8('A' + b % 26));
    for (u32 b = 0; b < 3584; ++b) rt::write8(cpu, kBanner + b, u8(b));
    for (u32 b = 0; b < 1536; ++b) rt::write8(cpu, kIcons + b, u8(b * 3));
  }

  u32 call(u32 addr, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }

  void set_up_descriptor() {
    call(at::tul_803B24E4, {kDesc, 0, kBlock, kBuffer});
    call(at::tul_SetCardIconInfo, {kDesc, kIconInfo});
    for (u32 i = 0; i < std::size(kLayout); ++i)
      call(at::tul_803AC3E0, {kDesc, i, kLayout[i].size, kLayout[i].kind, kSegments + 0x10000 * i});
  }

  // Runs the executor, finishing each card call it starts, until it is idle.
  void run_card_task() {
    for (u32 steps = 0; steps < 1000; ++steps) {
      call(at::tul_803AAA48, {});
      if (rt::read32(f.cpu(), at::tul_804D799C) != 1) return;
      call(at::tul_803A949C, {0, 0});
    }
    FAIL() << "the card task does not end";
  }

  // The result the client's callback was last given.
  u32 last_outcome() const {
    const std::vector<testing::StubCall> done = f.calls_to(kRequestDone);
    return done.empty() ? 0xDEAD : done.back().arg(4);
  }

  testing::PortFixture f;
  std::vector<u8> file;
  std::array<u8, 108> status{};
  u32 writes = 0;
};

TEST_F(CardSmoke, ASaveFileIsCreatedOpenedReadAndSaved) {
  rt::Cpu& cpu = f.cpu();
  set_up_descriptor();
  // One header block; physical blocks 0 (segment 0), 1-2 (segment 1), 3
  // (segment 2), 4-5 (segment 3), 6 spare, 7-8 segment 1's second copy.
  EXPECT_EQ(call(at::tul_803B2674, {kDesc}), 9u);
  ASSERT_EQ(call(at::tul_803B286C, {kDesc, kName, kComment, kBanner, kIcons, kRequestDone}), 0u);
  run_card_task();
  ASSERT_EQ(f.calls_to(kRequestDone).size(), 1u);
  EXPECT_EQ(last_outcome(), 0u);
  EXPECT_EQ(file.size(), 9u * kBlock);
  for (u32 b = 0; b < 64; ++b) EXPECT_EQ(file[b], u8('A' + b % 26));
  const auto map = [&](u32 k) { return i32(rt::read32(cpu, kDesc + 368 + 4 * k)); };
  const std::vector<i32> created{0, 1, 2, 3, 4, 5, -32767, 1, 2};
  for (u32 k = 1; k < created.size(); ++k) EXPECT_EQ(map(k), created[k]) << k;

  // Opened again from a fresh descriptor: the block map is read back.
  set_up_descriptor();
  for (u32 k = 0; k < 64; ++k) rt::write32(cpu, kDesc + 368 + 4 * k, 0xFFFFFFFF);
  ASSERT_EQ(call(at::tul_803B2550, {kDesc, kName, kRequestDone}), 0u);
  run_card_task();
  EXPECT_EQ(last_outcome(), 0u);
  EXPECT_EQ(rt::read32(cpu, kDesc + 1120), 8u);
  for (u32 k = 0; k < created.size(); ++k) EXPECT_EQ(map(k), created[k]) << k;

  // Segment 1 read back whole.
  ASSERT_EQ(call(at::tul_803B29D8, {kDesc, 1, kDestination, kRequestDone}), 0u);
  run_card_task();
  EXPECT_EQ(last_outcome(), 0u);
  for (u32 b = 0; b < kLayout[1].size; ++b)
    ASSERT_EQ(rt::read8(cpu, kDestination + b), rt::read8(cpu, kSegments + 0x10000 + b)) << b;

  // Saved with the same bytes: compared, nothing written.
  const u32 writes_before = writes;
  ASSERT_EQ(call(at::tul_803B2A4C, {kDesc, 1, kSegments + 0x10000, kRequestDone}), 0u);
  run_card_task();
  EXPECT_EQ(last_outcome(), 1u);
  EXPECT_EQ(writes, writes_before);

  // Saved changed: both copies rewritten with generation 1.
  rt::write8(cpu, kSegments + 0x10000 + 9000, 0x5A);
  ASSERT_EQ(call(at::tul_803B2A4C, {kDesc, 1, kSegments + 0x10000, kRequestDone}), 0u);
  run_card_task();
  EXPECT_EQ(last_outcome(), 0u);
  EXPECT_EQ(writes, writes_before + 4);
  for (const u32 k : {1u, 2u, 7u, 8u}) EXPECT_EQ(rt::read32(cpu, kDesc + 624 + 4 * k), 1u) << k;
  EXPECT_EQ(file[kBlock * 2 + 32 + (9000 - 8160)], 0x5A);
  EXPECT_EQ(i32(rt::read32(cpu, at::curr_result)), 0);

  // The spare-block segment saved changed: the new copy goes to the spare
  // block, the old one becomes stale when the request ends.
  rt::write8(cpu, kSegments + 0x20000, 0x77);
  ASSERT_EQ(call(at::tul_803B2A4C, {kDesc, 2, kSegments + 0x20000, kRequestDone}), 0u);
  run_card_task();
  EXPECT_EQ(last_outcome(), 0u);
  EXPECT_EQ(map(3), -3);
  EXPECT_EQ(map(6), 3);
  EXPECT_EQ(file[kBlock * 6 + 32], 0x77);

  // The plain segment saved changed in direct mode: rewritten in place.
  rt::write8(cpu, kSegments + 0x30000 + 8500, 0x33);
  EXPECT_EQ(call(at::fn_803B0120, {kDesc, 3, kSegments + 0x30000, 0, 0}), 0u);
  EXPECT_EQ(map(4), 4);
  EXPECT_EQ(map(5), 5);
  EXPECT_EQ(rt::read32(cpu, kDesc + 624 + 4 * 5), 1u);
  EXPECT_EQ(file[kBlock * 5 + 32 + (8500 - 8160)], 0x33);
  // And again unchanged: compared only.
  const u32 writes_unchanged = writes;
  EXPECT_EQ(call(at::fn_803B0120, {kDesc, 3, kSegments + 0x30000, 0, 0}), 1u);
  EXPECT_EQ(writes, writes_unchanged);
}

}  // namespace
}  // namespace korv::game::card_smoke_test
