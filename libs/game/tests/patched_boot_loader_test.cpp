// TUL_OSInit under Bootloader/main, in lockstep with its guest code and the
// loader's code: with the game's call at 0x80375380 the heaps start at the
// arena bottom and nothing is fetched; with the loader the playback code list
// is fetched from the device into a heap of its own, every code of it is
// written through the walker and the code writer (an injected block, found
// by the block loader at the live branch), and the game's heaps start past
// that heap.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/patched/table.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_os_init();
const korv::testing::GuestCode& guest_code_patched_boot_loader_code();
const korv::testing::GuestCode& guest_code_patched_stubs();

namespace korv::game::patched_boot_loader {
namespace {

using patched_fixture::branch;

constexpr u32 kOsInit = 0x80375304, kSite = 0x80375380;
constexpr u32 kLo = 0x80500010, kHi = 0x81700008, kInitAlloc = 0x44;
constexpr u32 kA = kLo + kInitAlloc;
constexpr u32 kAudioSize = 0x10000;
constexpr u32 kHeaps = 0x80780000;  // the stand-in allocator's table: count, then each heap's next byte
constexpr u32 kNextLo = 0x804D76B8, kSceneBuffer = 0x804D6664, kCodeListPointer = 0x80005600;

// The device's answers: the code list the test serves.
std::vector<u8> g_list;
std::vector<u8> g_answer;

u32 word_at(rt::Cpu& c, u32 reg) { return c.regs.gpr[reg]; }
void arena_lo(rt::Cpu& c) { c.regs.gpr[3] = kLo; }
void arena_hi(rt::Cpu& c) { c.regs.gpr[3] = kHi; }
void physical(rt::Cpu& c) { c.regs.gpr[3] = 0x01800000; }
void init_alloc(rt::Cpu& c) { c.regs.gpr[3] = word_at(c, 3) + kInitAlloc; }
void nothing(rt::Cpu&) {}
void create_heap(rt::Cpu& c) {
  const u32 n = rt::read32(c, kHeaps);
  rt::write32(c, kHeaps, n + 1);
  rt::write32(c, kHeaps + 4 + 4 * n, c.regs.gpr[3]);
  c.regs.gpr[3] = n;
}
void alloc_from_heap(rt::Cpu& c) {
  const u32 slot = kHeaps + 4 + 4 * c.regs.gpr[3];
  const u32 at = (rt::read32(c, slot) + 0x1F) & ~0x1Fu;
  rt::write32(c, slot, at + c.regs.gpr[4]);
  c.regs.gpr[3] = at;
}
void transfer(rt::Cpu& c) {
  const u32 buffer = c.regs.gpr[3], length = c.regs.gpr[4];
  if (c.regs.gpr[5] == 1) {
    const u8 command = rt::read8(c, buffer);
    if (command == 0xD3)
      g_answer = {u8(g_list.size() >> 24), u8(g_list.size() >> 16), u8(g_list.size() >> 8), u8(g_list.size())};
    if (command == 0xD4) g_answer = g_list;
    return;
  }
  for (u32 i = 0; i < length; ++i) rt::write8(c, buffer + i, i < g_answer.size() ? g_answer[i] : 0);
}
void copy(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, c.regs.gpr[4] + i));
}

std::vector<u8> list_of(std::initializer_list<u32> codes) {
  std::vector<u8> bytes;
  for (const u32 w : std::initializer_list<u32>{0x00D0C0DE, 0x00D0C0DE})
    for (int s = 24; s >= 0; s -= 8) bytes.push_back(u8(w >> s));
  for (const u32 w : codes)
    for (int s = 24; s >= 0; s -= 8) bytes.push_back(u8(w >> s));
  for (const u32 w : std::initializer_list<u32>{0xFF000000, 0})
    for (int s = 24; s >= 0; s -= 8) bytes.push_back(u8(w >> s));
  return bytes;
}

struct PatchedBootLoader : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  std::vector<const patched::InjectedBlock*> blocks;
  PatchedBootLoader() {
    bench.load(guest_code_patched_os_init());
    bench.load(guest_code_patched_boot_loader_code());
    bench.load(guest_code_patched_stubs());
    const std::pair<u32, rt::HostFn> stand_ins[] = {
        {0x803444D0, arena_lo},        {0x803444C8, arena_hi},    {0x80347BE4, physical}, {0x80344078, init_alloc},
        {0x803444E0, nothing},         {0x803440E8, create_heap}, {0x80344068, nothing},  {0x8037A94C, nothing},
        {0x80343EF0, alloc_from_heap}, {0x80344154, nothing},     {0x800055F0, transfer}, {0x800031F4, copy},
        {0x80328F50, nothing},
    };
    for (const auto& [addr, fn] : stand_ins) bench.register_port(addr, fn, rt::return_kind::r3_r4);
    for (const char* name : {"TUL_OSInit", "stub_800055FC"}) {
      const patched::PatchedFunction& row = patched_fixture::row(name);
      bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    }
    patched_fixture::place_insert(cpu(), 0x800055FC, guest_code_patched_stubs().symbol("process_code_list"), 66);
    rt::write32(cpu(), 0x804D5E14, 6);
    rt::write32(cpu(), 0x804D5E18, kAudioSize);
    rt::write32(cpu(), kHeaps, 0);
  }
  u32 code() const { return guest_code_patched_boot_loader_code().symbol("bootloader_main"); }
  // The loader placed as the host's bootloader writes it, and the block
  // loader of the run's set-up over the loaded codes.
  void place_loader() {
    patched_fixture::place_insert(cpu(), kSite, code(), 160);
    bench.add_inline_code(code(), code() + 4 * 160);
    const patched::PatchCode loaded = patched_fixture::insert_code(
        kSite, patched_fixture::code_words(guest_code_patched_boot_loader_code(), "bootloader_main", 160));
    blocks = patched::loaded_injected_blocks(std::vector{loaded});
    ASSERT_EQ(blocks.size(), 1u);
    rt::set_loader(cpu(),
                   [this](rt::Cpu& c, u32 addr) { return patched::load_injected_block(c, blocks, addr, false); });
  }
};

TEST_F(PatchedBootLoader, TheLoaderRowIsItsAssembledCode) {
  const std::vector<u32> words =
      patched_fixture::code_words(guest_code_patched_boot_loader_code(), "bootloader_main", 160);
  EXPECT_EQ(patched::find_patched_version(kOsInit, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("TUL_OSInit"));
  const std::vector<u32> site = patched_fixture::code_words(guest_code_patched_os_init(), "TUL_OSInit", 0x80 / 4);
  EXPECT_EQ(site.back(), 0x4BFCF161u);
}

TEST_F(PatchedBootLoader, WithTheGamesCallTheHeapsStartAtTheArenaBottom) {
  g_list = list_of({0x04001000, 0x12345678});
  testing::expect_clean_check(bench, checked, "unpatched", kOsInit, {});
  const u32 b = (kA + 31) & ~31u;
  EXPECT_EQ(rt::read32(cpu(), kHeaps + 4), b) << "the audio heap from the arena bottom";
  EXPECT_EQ(rt::read32(cpu(), kNextLo), b + kAudioSize);
  EXPECT_EQ(rt::read32(cpu(), 0x80001000), 0u) << "nothing fetched, nothing written";
}

TEST_F(PatchedBootLoader, TheLoaderFetchesAndWritesTheList) {
  place_loader();
  constexpr u32 kTarget = 0x80002000;
  rt::write32(cpu(), kTarget, 0x7C7D1B78);
  struct Case {
    const char* what;
    std::vector<u8> list;
  };
  // A write with bit 24 in its address (type byte 0x05), three bytes, and an
  // insert of two lines.
  const Case cases[] = {
      {"the header and the end alone", list_of({})},
      {
          "a word, three bytes and an insert",
          list_of({0x05001000, 0xCAFEF00D, 0x06001100, 3, 0xA1A2A3A4, 0xA5A6A7A8, 0xC2002000, 2, 0x60000000, 0x60000000,
                   0x60000000, 0}),
      },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_list = c.list;
    rt::write32(cpu(), kHeaps, 0);
    rt::write32(cpu(), 0x81001000, 0);
    rt::write32(cpu(), 0x80001100, 0xEEEEEEEE);
    testing::expect_clean_check(bench, checked, c.what, kOsInit, {});
    const u32 rounded = (u32(c.list.size()) + 31) & ~31u;
    // The command heap, then the list's heap at the arena bottom: the list
    // at its start, the game's heaps past its end.
    const u32 list = rt::read32(cpu(), kCodeListPointer);
    EXPECT_EQ(list, (kA + 0x1F) & ~0x1Fu);
    // The list as served, zero-filled to its rounded size (an insert's last
    // word becomes its branch back).
    for (u32 i = 0; i < rounded; ++i)
      if (i < 52 || i >= 56) {
        EXPECT_EQ(rt::read8(cpu(), list + i), i < c.list.size() ? c.list[i] : 0) << i;
      }
    const u32 moved = kA + rounded + 0xC0;
    const u32 b = (moved + 31) & ~31u;
    EXPECT_EQ(rt::read32(cpu(), kNextLo), b + kAudioSize);
    EXPECT_EQ(rt::read32(cpu(), kSceneBuffer), ((list + rounded) + 0x1F) & ~0x1Fu);
    if (c.list.size() > 16) {
      EXPECT_EQ(rt::read32(cpu(), 0x81001000), 0xCAFEF00Du);
      EXPECT_EQ(rt::read32(cpu(), 0x80001100), 0xA1A2A3EEu);
      const u32 insert = list + 8 + 24;
      EXPECT_EQ(rt::read32(cpu(), kTarget), branch(kTarget, insert + 8));
      EXPECT_EQ(rt::read32(cpu(), insert + 20), branch(insert + 20, kTarget + 4));
    }
  }
}

TEST_F(PatchedBootLoader, TheWriterReturnsAtOnceWithNothingToWrite) {
  place_loader();
  const u32 writer = code() + 0x18C;
  ASSERT_TRUE(patched::load_injected_block(cpu(), blocks, writer, false));
  rt::write32(cpu(), 0x80790000, 0x04001000);
  rt::write32(cpu(), 0x80790004, 0x11111111);
  rt::write32(cpu(), 0x80001000, 0x22222222);
  const u32 sp = cpu().regs.gpr[1];
  testing::expect_clean_check(bench, checked, "writer", writer, {0x04, 0x80790000, 0});
  EXPECT_EQ(rt::read32(cpu(), 0x80001000), 0x22222222u);
  EXPECT_EQ(cpu().regs.gpr[1], sp);
  testing::expect_clean_check(bench, checked, "writer", writer, {0x04, 0x80790000, 4});
  EXPECT_EQ(rt::read32(cpu(), 0x80001000), 0x11111111u);
}

TEST_F(PatchedBootLoader, TheWritersStops) {
  const u32 writer = 0x80700000 + 0x18C;
  const patched::InjectedBlock* block = nullptr;
  for (const patched::InjectedBlock* b : patched::injected_block_table())
    if (b->site.address == kSite) block = b;
  ASSERT_NE(block, nullptr);
  rt::register_fn(cpu(), writer, block->host, 0);
  const struct {
    u32 word;
    const char* text;
  } cases[] = {
      {0, "code_80375380_18C__edf8446a: called before playback set it up"},
      {0x4BFCF161, "code_80375380_18C__edf8446a: unknown word 0x4bfcf161 at 0x80375380"},
  };
  for (const auto& c : cases) {
    rt::write32(cpu(), kSite, c.word);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { rt::call_guest(cpu(), writer, testing::kReturnAddress); }), c.text);
  }
}

}  // namespace
}  // namespace korv::game::patched_boot_loader
