// The whole-file read under a replay's stage-file code, in lockstep with its
// guest code: with the game's word at 0x800165AC the read is queued with the
// caller's callback and the length stored at the caller's word; with the
// code the file is read into map object 2's buffer at once, made an archive
// and recorded in a stage-file entry, the caller's word left alone; once
// the game's word is back, the game's path again.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_stage_file();

namespace korv::game::patched_stage_file {
namespace {

constexpr u32 kLoad = 0x80016580, kSite = 0x800165AC, kWords = 72;
constexpr u32 kFullName = 0x80432058, kName = 0x80700000, kDestination = 0x80900000, kLengthWord = 0x80710000;
constexpr u32 kCallback = 0x80123450, kArgument = 0x80710100;
constexpr u32 kMapGObj = 0x80720000, kGround = 0x80720100, kBuffer = 0x80A00000, kArchive = 0x80730000;
constexpr u32 kSymbol = 0x80A00040, kEntries = 0x8049EE10;
// The two lengths differ on purpose: a result of 0x1234 came from the opened file or the size
// query, one of 0x1260 from the read itself.
constexpr u32 kFileLength = 0x1234, kReadLength = 0x1260;

// This is host memory, so the entries of both runs of a check pile up here until load() clears
// them.
std::vector<std::vector<u32>> g_calls;  // callee, then its argument registers
// Records r3 up to r3 + Args - 1, so the eight arguments of the queued request are r3 to r10.
template <u32 Callee, u32 Args>
void logged(rt::Cpu& c) {
  std::vector<u32> call{Callee};
  for (u32 i = 0; i < Args; ++i) call.push_back(c.regs.gpr[3 + i]);
  g_calls.push_back(call);
}
void full_name(rt::Cpu& c) { c.regs.gpr[3] = kFullName; }
void entry_number(rt::Cpu& c) { c.regs.gpr[3] = 0x17; }
void disable(rt::Cpu& c) { c.regs.gpr[3] = 1; }
void open(rt::Cpu& c) {
  // The length goes into the file info that r4 points to; the game's path takes the caller's
  // length from it.
  rt::write32(c, c.regs.gpr[4] + 52, kFileLength);
  c.regs.gpr[3] = 1;
}
void nothing(rt::Cpu&) {}
void map_gobj(rt::Cpu& c) {
  // Logging has to come before the answer, since r3 is both the first argument and the result.
  logged<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = kMapGObj;
}
void file_size(rt::Cpu& c) {
  logged<0x800163D8, 1>(c);
  c.regs.gpr[3] = kFileLength;
}
void read_now(rt::Cpu& c) {
  logged<0x8001668C, 3>(c);
  // The third argument is the address for the length, which the code is expected to pass as
  // kGround + 0xC8.
  rt::write32(c, c.regs.gpr[5], kReadLength);
}
void archive(rt::Cpu& c) {
  logged<0x80015BD0, 2>(c);
  c.regs.gpr[3] = kArchive;
}
void symbol(rt::Cpu& c) {
  logged<0x80380358, 2>(c);
  c.regs.gpr[3] = kSymbol;
}
// The answer lies 12 bytes past the start of the entries, so code that ignored it and wrote at
// kEntries would leave the checked words zero.
void free_entry(rt::Cpu& c) { c.regs.gpr[3] = kEntries + 12; }

struct PatchedStageFile : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  // The insert is part of the loaded guest image, so its address comes from the image's symbol and
  // not from a constant.
  u32 code() { return guest_code_patched_stage_file().symbol("stage_file_code"); }
  PatchedStageFile() {
    bench.load(guest_code_patched_stage_file());
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x80016204, full_name, r3);              // lbFileGetFullName
    bench.register_port(0x8033796C, entry_number, r3);           // DVDConvertPathToEntrynum
    bench.register_port(0x80347364, disable, r3);                // OSDisableInterrupts
    bench.register_port(0x8034738C, nothing, r3);                // OSRestoreInterrupts
    bench.register_port(0x80337C60, open, r3);                   // DVDFastOpen
    bench.register_port(0x80337CD4, nothing, r3);                // DVDClose
    bench.register_port(0x8038F6D4, logged<0x8038F6D4, 8>, r3);  // TUL_DevComRequest
    bench.register_port(0x801C2BA4, map_gobj, r3);
    bench.register_port(0x800163D8, file_size, r3);
    bench.register_port(0x8001668C, read_now, none);
    bench.register_port(0x80015BD0, archive, r3);
    bench.register_port(0x80016A54, logged<0x80016A54, 3>, none);  // lbArchive_InitializeDAT
    bench.register_port(0x80380358, symbol, r3);
    bench.register_port(0x801C62B4, free_entry, r3);
    bench.register_port(0x801C6228, logged<0x801C6228, 1>, none);
    const patched::PatchedFunction& row = patched_fixture::row("lbFile_80016580");
    // One registration serves both paths: the same host function is checked with the game's word
    // and with the code in place.
    bench.register_port(row.guest_address, row.host, none);
    // The end is exclusive: 72 words of 4 bytes make 0x120 bytes.
    bench.add_inline_code(code(), code() + 4 * kWords);
    // The code finds its buffer through this chain: the object's word at 0x2C gives kGround, whose
    // word at 0xCC gives kBuffer.
    rt::write32(cpu(), kMapGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xCC, kBuffer);
  }
  void load(const char* what, u32 destination) {
    g_calls.clear();
    // The pattern equals neither length, so the word shows whether anything was stored in it.
    rt::write32(cpu(), kLengthWord, 0xAAAAAAAA);
    for (const u32 f : {0xC8u, 0xD0u}) rt::write32(cpu(), kGround + f, 0xBBBBBBBB);
    // Clears the three words of the entry, so that values from an earlier load cannot satisfy the
    // checks.
    for (u32 i = 0; i < 12; i += 4) rt::write32(cpu(), kEntries + 12 + i, 0);
    testing::expect_clean_check(bench, checked, what, kLoad, {kName, destination, kLengthWord, kCallback, kArgument});
  }
};

TEST_F(PatchedStageFile, TheRowIsItsCode) {
  const std::vector<u32> words =
      patched_fixture::code_words(guest_code_patched_stage_file(), "stage_file_code", kWords);
  // Compares addresses: the lookup has to return this very row of the table.
  EXPECT_EQ(patched::find_patched_version(kLoad, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("lbFile_80016580"));
}

TEST_F(PatchedStageFile, TheGamesWordQueuesTheRead) {
  // The second destination lies below the main memory addresses, and the request's type changes
  // with it from 0x21 to 0x23.
  for (const u32 destination : {kDestination, 0x00100000u}) {
    load(destination == kDestination ? "into main memory" : "into ARAM", destination);
    EXPECT_EQ(rt::read32(cpu(), kLengthWord), kFileLength);
    ASSERT_EQ(g_calls.size(), 2u) << "one on each side of the check";
    // The length queued is the file's rounded up to 32 bytes, 0x1234 to 0x1240, while the caller's
    // word gets the exact 0x1234. The 0x17 is entry_number's answer.
    EXPECT_EQ(g_calls[1], (std::vector<u32>{0x8038F6D4, 0x17, 0, destination, 0x1240,
                                            destination == kDestination ? 0x21u : 0x23u, 1, kCallback, kArgument}));
  }
}

TEST_F(PatchedStageFile, TheCodeReadsTheStageFileAtOnce) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  load("the code", kDestination);
  EXPECT_EQ(rt::read32(cpu(), kLengthWord), 0xAAAAAAAAu) << "the caller's word untouched";
  EXPECT_EQ(rt::read32(cpu(), kGround + 0xC8), kReadLength);
  EXPECT_EQ(rt::read32(cpu(), kGround + 0xD0), kEntries + 12);
  EXPECT_EQ(rt::read32(cpu(), kEntries + 12), kArchive);
  EXPECT_EQ(rt::read32(cpu(), kEntries + 16), kSymbol);
  EXPECT_EQ(rt::read32(cpu(), kEntries + 20), 1u);
  // Each answer feeds a later call: kArchive is the object set up and searched, and the length
  // given with the buffer is the 0x1260 that read_now stored, not the 0x1234 of the size query.
  // The last call gets the address of the entry's second word, where the symbol is kept.
  const std::vector<std::vector<u32>> calls = {
      {0x801C2BA4, 2},
      {0x800163D8, kFullName},
      {0x8001668C, kFullName, kBuffer, kGround + 0xC8},
      {0x80015BD0, 0, 0x44},
      {0x80016A54, kArchive, kBuffer, kReadLength},
      {0x80380358, kArchive, 0x803E0768},
      {0x801C6228, kEntries + 16},
  };
  std::vector<std::vector<u32>> both = calls;  // one run on each side of the check
  both.insert(both.end(), calls.begin(), calls.end());
  EXPECT_EQ(g_calls, both) << "no read queued, no callback";
  // The game's word put back: the game's path again.
  rt::write32(cpu(), kSite, 0x7C7B1B78);
  load("the word put back", kDestination);
  // Only the word at the site has changed since the last load, so the variant chooses its path
  // from that word on each call.
  EXPECT_EQ(rt::read32(cpu(), kLengthWord), kFileLength);
}

TEST_F(PatchedStageFile, AnotherWordAtTheSiteStops) {
  rt::write32(cpu(), kSite, 0);
  // The variant is called directly here, outside the bench's check, so the test sets the return
  // address and the argument itself.
  cpu().regs.lr = testing::kReturnAddress;
  cpu().regs.gpr[3] = kName;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { patched_fixture::row("lbFile_80016580").host(cpu()); }),
            "lbFile_80016580: unknown word 0x00000000 at 0x800165ac");
}

}  // namespace
}  // namespace korv::game::patched_stage_file
