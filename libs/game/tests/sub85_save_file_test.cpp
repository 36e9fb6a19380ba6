// A save file from end to end through the request and command rings: set
// up, created, a segment rewritten, reopened (status, header and block
// reads, reconciliation) and read back, with the executor and the
// completion callback taking turns and the real checksum and scrambling. The
// card answers every transfer at once from a byte image of the file. In
// lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

constexpr u32 kInfo = kData;
constexpr u32 kName = kData + 0x20;
constexpr u32 kComment = kData + 0x40;
constexpr u32 kBanner = kData + 0x100;
constexpr u32 kIcons = kData + 0x1000;
constexpr u32 kSegments = 0x80680000;  // segment i's buffer at kSegments + 0x8000 * i
constexpr u32 kOut = 0x806C0000;
constexpr u32 kFileNumber = 3;

u32 segment_buffer(u32 i) { return kSegments + 0x8000 * i; }

std::vector<u8> pattern(u32 n, u32 seed) {
  std::vector<u8> out(n);
  for (u32 i = 0; i < n; ++i) out[i] = u8(seed * 29 + i * 13 + (i >> 8) * 7);
  return out;
}

// A card with one file whose transfers complete at once.
struct CardFile {
  std::vector<u8> status = std::vector<u8>(108, 0);
};

void answer_transfers(SaveMachine& m, CardFile& f) {
  m.stub(guest::CARDCreateAsync, [&m](rt::Cpu& c) {
    m.card.assign(c.regs.gpr[5], 0);
    rt::write32(c, c.regs.gpr[6] + 4, kFileNumber);
    c.regs.gpr[3] = 0;
  });
  m.stub(guest::CARDOpen, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5] + 4, kFileNumber);
    c.regs.gpr[3] = 0;
  });
  m.stub(guest::CARDReadAsync, [&m](rt::Cpu& c) {
    for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[4] + i, m.card.at(c.regs.gpr[6] + i));
    c.regs.gpr[3] = 0;
  });
  m.stub(guest::CARDWriteAsync, [&m](rt::Cpu& c) {
    for (u32 i = 0; i < c.regs.gpr[5]; ++i) m.card.at(c.regs.gpr[6] + i) = rt::read8(c, c.regs.gpr[4] + i);
    c.regs.gpr[3] = 0;
  });
  m.stub(guest::CARDGetStatus, [&m, &f](rt::Cpu& c) {
    for (u32 i = 0; i < 108; ++i) rt::write8(c, c.regs.gpr[5] + i, f.status[i]);
    rt::write32(c, c.regs.gpr[5] + 32, u32(m.card.size()));
    c.regs.gpr[3] = 0;
  });
  m.stub(guest::CARDSetStatusAsync, [&f](rt::Cpu& c) {
    for (u32 i = 0; i < 108; ++i) f.status[i] = rt::read8(c, c.regs.gpr[5] + i);
    c.regs.gpr[3] = 0;
  });
}

// Runs the executor, and the callback after every transfer it starts, until
// the rings are empty; the request's callback then has its report.
void settle(SaveMachine& m) {
  for (int steps = 0; steps < 400; ++steps) {
    m.run(guest::tul_803AAA48);
    if (m.u32_at(kState) == 1) {
      m.run(guest::tul_803A949C, {0, 0});
      continue;
    }
    const u32 rd = m.u32_at(kReadIndex);
    if (m.u32_at(kState) == 2 && rd == m.u32_at(kWriteIndex) && m.u32_at(request_at(rd)) == 0) return;
  }
  FAIL() << "the rings did not drain";
}

std::pair<u32, i32> last_report(SaveMachine& m) {
  const std::vector<StubCall> reports = m.calls_to(kCallback);
  if (reports.empty()) return {0xFFFFFFFF, 0};
  return {reports.back().arg(3), i32(reports.back().arg(4))};
}

struct Segment {
  i32 kind, size;
};
constexpr Segment kSegmentsOfTheFile[] = {{3, 100}, {0, 9000}, {1, 500}, {2, 20000}};

TEST(SaveFile, IsCreatedRewrittenReopenedAndReadBack) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep, true);
    CardFile f;
    answer_transfers(m, f);
    m.stub(kCallback);
    for (u32 k = 0; k < 18; ++k) {
      static constexpr u32 bodies[18] = {0x803AAB44, 0x803AB3CC, 0x803AB130, 0x803AAB44, 0x803AB388, 0x803AAD30,
                                         0x803AB0C8, 0x803AB750, 0x803AB7CC, 0x803ABA74, 0x803AAF78, 0x803AAE5C,
                                         0x803ABD64, 0x803ABF50, 0x803AC038, 0x803AB25C, 0x803AB614, 0x803AC080};
      m.set_u32(kExecTable + 4 * k, bodies[k]);
    }
    const u32 handlers[17] = {0x803AA748, 0x803AA20C, 0x803A9504, 0x803AA748, 0x803AA748, 0x803A97CC,
                              0x803AA748, 0x803AA494, 0x803AA524, 0x803AA534, 0x803A9AA8, 0x803A9E54,
                              0x803AA748, 0x803AA594, 0x803AA748, 0x803A972C, 0x803AA350};
    for (u32 k = 0; k < 17; ++k) m.set_u32(kDoneTable + 4 * k, handlers[k]);

    // Set up: one banner and one icon, four segments.
    m.run(guest::tul_803B2374);
    m.run(guest::tul_803B24E4, {kDesc, 0, 8192, kBuf});
    m.set_bytes(kInfo, {1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    m.run(guest::tul_SetCardIconInfo, {kDesc, kInfo});
    ASSERT_EQ(m.u32_at(kDesc + desc::header), 64u + 3584 + 2048);
    for (u32 i = 0; i < 4; ++i) {
      m.set_bytes(segment_buffer(i), pattern(0x8000, i + 1));
      m.run(guest::tul_803AC3E0,
            {kDesc, i, u32(kSegmentsOfTheFile[i].size), u32(kSegmentsOfTheFile[i].kind), segment_buffer(i)});
    }
    EXPECT_EQ(m.run(guest::tul_803B2674, {kDesc}), 1u + 9);
    m.set_bytes(kName, {'s', 'a', 'v', 'e', 0});
    m.set_bytes(kComment, pattern(64, 90));
    m.set_bytes(kBanner, pattern(3584, 91));
    m.set_bytes(kIcons, pattern(2048, 92));

    // Create.
    EXPECT_EQ(m.run(guest::tul_803B286C, {kDesc, kName, kComment, kBanner, kIcons, kCallback}), 0u);
    settle(m);
    EXPECT_EQ(last_report(m), (std::pair<u32, i32>{0, 0}));
    ASSERT_EQ(m.card.size(), 10u * 8192);
    EXPECT_EQ(m.word(kDesc + desc::file_no), i32(kFileNumber));
    EXPECT_EQ(std::vector<u8>(m.card.begin(), m.card.begin() + 64), pattern(64, 90)) << "the comment first";
    EXPECT_EQ(std::vector<u8>(m.card.begin() + 64, m.card.begin() + 64 + 3584), pattern(3584, 91));
    EXPECT_EQ(f.status[46] & 3, 1);
    EXPECT_EQ(rt::read32(m.cpu(), kDesc + desc::status + 48), 64u);

    // Segment 2 saved anew: written into its spare block.
    m.set_bytes(segment_buffer(2), pattern(500, 77));
    EXPECT_EQ(m.run(guest::tul_803B2A4C, {kDesc, 2, segment_buffer(2), kCallback}), 0u);
    settle(m);
    EXPECT_EQ(last_report(m), (std::pair<u32, i32>{2, 0}));
    // Saved again with the same bytes: compared, nothing written.
    const std::vector<u8> before = m.card;
    EXPECT_EQ(m.run(guest::tul_803B2A4C, {kDesc, 2, segment_buffer(2), kCallback}), 0u);
    settle(m);
    EXPECT_EQ(last_report(m), (std::pair<u32, i32>{2, 1}));
    EXPECT_EQ(m.card, before);

    // Reopened from the card alone: the block map rebuilt, segments read back.
    std::vector<std::pair<i32, i32>> map;
    for (u32 j = 0; j <= 9; ++j) map.push_back({m.map(j), m.gen(j)});
    for (u32 j = 0; j <= 9; ++j) m.block(j, 0x55, 0x66);
    for (u32 i = 0; i < 9; ++i) m.segment(i, 0, 0);
    m.fill(kDesc + desc::icon, 18, 0);
    m.set_u32(kDesc + desc::blocks, 0);
    EXPECT_EQ(m.run(guest::tul_803B2550, {kDesc, kName, kCallback}), 0u);
    settle(m);
    EXPECT_EQ(last_report(m), (std::pair<u32, i32>{0, 0}));
    EXPECT_EQ(m.word(kDesc + desc::blocks), 9);
    EXPECT_EQ(m.u32_at(kDesc + desc::header), 64u + 3584 + 2048);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(m.word(kDesc + desc::kind(i)), kSegmentsOfTheFile[i].kind) << i;
      EXPECT_EQ(m.word(kDesc + desc::size(i)), kSegmentsOfTheFile[i].size) << i;
    }
    for (u32 j = 0; j <= 9; ++j) {
      // Copies that the reconciliation marks stale read back negated.
      EXPECT_EQ(std::abs(m.map(j)), std::abs(map[j].first)) << "map " << j;
    }
    for (u32 i = 0; i < 4; ++i) {
      SCOPED_TRACE(fmt::format("segment {}", i));
      m.fill(kOut, 0x8000, 0xEE);
      EXPECT_EQ(m.run(guest::tul_803B29D8, {kDesc, i, kOut, kCallback}), 0u);
      settle(m);
      EXPECT_EQ(last_report(m), (std::pair<u32, i32>{i, 0}));
      const u32 size = u32(kSegmentsOfTheFile[i].size);
      std::vector<u8> expected = i == 2 ? pattern(500, 77) : pattern(0x8000, i + 1);
      expected.resize(size);
      EXPECT_EQ(m.bytes_at(kOut, size), expected);
      EXPECT_EQ(m.u8_at(kOut + size), 0xEE);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing
