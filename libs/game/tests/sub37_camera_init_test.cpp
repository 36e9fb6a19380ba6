// The match camera's reset and creation: every field Camera_Init gives a
// value, the fields it must keep, the order of its stores, the subject pool's
// free list, and the entity Camera_Create builds.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "engine_smoke.h"

namespace korv::game::sub37_tests {
namespace {

using testing::PortFixture;

// Calls the camera's reset and creation routines at their guest addresses, with the allocator and
// the object makers replaced by stubs, and then examines memory, the store log and the recorded
// calls. The reset tests share one setup that floods the record, the pool pointers and the pool
// with filler, so a byte the routine skips is as visible as one it sets. They pass the number of
// pool records in r3. One checks final values, one the order of stores and one the links for
// several pool sizes; creation is tested apart with its own stubs.
constexpr u32 kCamera = 0x80452C68;
// The record ends exactly where kSavedMode begins: 0x80452C68 + 0x39C is 0x80453004.
constexpr u32 kCameraSize = 0x39C;
constexpr u32 kSavedMode = 0x80453004;
constexpr u32 kFreeHead = 0x804D6458;
constexpr u32 kPoolBase = 0x804D645C;
constexpr u32 kActiveHead = 0x804D6460;
constexpr u32 kSecondCamera = 0x804D6464;
constexpr u32 kActiveTail = 0x804D6468;
constexpr u32 kDescriptor = 0x803BCB64;
// Size of one pool record, 108 bytes; its link to the next free record is the word at +4.
constexpr u32 kBoxSize = 0x6C;

constexpr u32 kCameraInit = 0x80028B9C;
constexpr u32 kCameraCreate = 0x80030688;
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kMakeCameraObject = 0x80013B14;
constexpr u32 kAttachObject = 0x80390A70;
constexpr u32 kSetupGXLinkMax = 0x8039075C;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kCameraKindByte = 0x804D784B;

// Descriptor positions away from the record, with values no default shows.
constexpr u32 kEyeRecord = 0x80510000;
constexpr u32 kInterestRecord = 0x80510100;
constexpr u32 kPool = 0x80600000;
// With bits set in both halves of the byte, this filler shows which bits of a flag byte are kept:
// 0xA5 & 0x03 is 1 and 0xA5 & 0x1F is 5.
constexpr u8 kOld = 0xA5;

const std::vector<u8> kInterestBytes{0x41, 0x20, 0x00, 0x01, 0xC2, 0x48, 0x00, 0x03, 0x3F, 0x00, 0x00, 0x05};
const std::vector<u8> kEyeBytes{0xC1, 0x70, 0x00, 0x07, 0x43, 0x16, 0x00, 0x09, 0x44, 0x7A, 0x00, 0x0B};
const std::vector<u8> kFovBytes{0x42, 0x3E, 0x00, 0x0D};

std::vector<u8> bytes_at(rt::Cpu& cpu, u32 addr, u32 count) {
  std::vector<u8> out;
  for (u32 i = 0; i < count; ++i) out.push_back(rt::read8(cpu, addr + i));
  return out;
}

// A camera record full of old values, the descriptor, and the stand-ins.
void set_up_init(PortFixture& f, u32 pool_addr) {
  f.register_unit("vantor/cm/camera");
  f.register_unit("vantor/lb/lb_00B0");
  // The extra 92 bytes are the saved mode word and the 88 bytes after it, which the reset must
  // leave alone.
  for (u32 i = 0; i < kCameraSize + 92; ++i) f.set_u8(kCamera + i, kOld);
  // Covers five neighbouring words, from kFreeHead through kActiveTail.
  for (u32 i = 0; i < 20; ++i) f.set_u8(0x804D6458 + i, kOld);
  f.set_u32(kDescriptor + 0x18, kEyeRecord);
  f.set_u32(kDescriptor + 0x1C, kInterestRecord);
  // The coordinates start at +4. The marker in the first word would turn up in the camera record
  // if the copy began at +0.
  f.set_bytes(kEyeRecord, {0xDE, 0xAD, 0xBE, 0xEF});
  f.set_bytes(kEyeRecord + 4, kEyeBytes);
  f.set_bytes(kInterestRecord, {0xFE, 0xED, 0xFA, 0xCE});
  f.set_bytes(kInterestRecord + 4, kInterestBytes);
  f.set_bytes(kDescriptor + 0x30, kFovBytes);
  // Room for the largest case, 70 records or 7560 bytes, plus 16 guard bytes that show a write
  // past the end.
  for (u32 i = 0; i < 70 * kBoxSize + 16; ++i) f.set_u8(pool_addr + i, 0xEE);
  // The address is captured by value because the stub runs after this function has returned.
  f.stub(kMemAlloc, [pool_addr](rt::Cpu& cpu) { cpu.regs.gpr[3] = pool_addr; });
  engine_smoke::plant_bl_calls(f, kCameraInit, {kMemzero, kMemzero, kMemAlloc, kMemzero});
}

TEST(Sub37CameraInit, GivesEveryFieldItsValueAndKeepsTheRest) {
  PortFixture f;
  set_up_init(f, kPool);
  f.cpu().regs.gpr[3] = 3;
  f.call(kCameraInit);
  auto& cpu = f.cpu();

  // Starts with everything kept, and each put names a field that changes. What no line touches
  // must survive, such as byte 0x00B, 0x084 to 0x08B, 0x2C4 to 0x37F and the last byte 0x39B.
  std::vector<u8> expected(kCameraSize, kOld);
  auto put = [&](u32 off, const std::vector<u8>& b) { std::copy(b.begin(), b.end(), expected.begin() + off); };
  put(0x000, {0, 0, 0, 0});
  put(0x004, {0, 0, 0, 0});
  put(0x008, {0, 0, 0});
  put(0x00C, {0x3D, 0xCC, 0xCC, 0xCD});
  put(0x010, {0x46, 0x80, 0x00, 0x00});
  // Two blocks of 0x38 bytes, back to back. Each takes the interest, the eye and the field of view
  // twice over, all from the descriptor.
  for (u32 t : {0x14u, 0x4Cu}) {
    put(t + 0x00, kInterestBytes);
    put(t + 0x0C, kInterestBytes);
    put(t + 0x18, kEyeBytes);
    put(t + 0x24, kEyeBytes);
    put(t + 0x30, kFovBytes);
    put(t + 0x34, kFovBytes);
  }
  // The cleared range includes 0x0AC, so its value has to be put in after this loop.
  for (u32 off = 0x8C; off < 0x2B0; ++off) expected[off] = 0;
  put(0x0AC, {0x3F, 0x80, 0x00, 0x00});
  put(0x2BC, {0x3F, 0x80, 0x00, 0x00});
  put(0x2C0, {0xBF, 0x80, 0x00, 0x00});
  for (u32 off = 0x380; off < 0x398; ++off) expected[off] = 0;
  // The flag byte is changed bit by bit: the low two bits stay as they were and the upper six are
  // cleared.
  expected[0x398] = kOld & 0x03;
  expected[0x399] = 0;
  // Here the upper three bits are cleared and the low five stay.
  expected[0x39A] = kOld & 0x1F;
  const auto got = bytes_at(cpu, kCamera, kCameraSize);
  for (u32 off = 0; off < kCameraSize; ++off)
    EXPECT_EQ(got[off], expected[off]) << fmt::format("Camera+{:#05x}", off);

  EXPECT_EQ(rt::read32(cpu, kSavedMode), 0u);
  EXPECT_EQ(bytes_at(cpu, kSavedMode + 4, 88), std::vector<u8>(88, kOld)) << "the rest of the special-view state";
  EXPECT_EQ(rt::read32(cpu, kFreeHead), kPool);
  EXPECT_EQ(rt::read32(cpu, kPoolBase), kPool);
  // An empty active list has both its head and its tail at 0.
  EXPECT_EQ(rt::read32(cpu, kActiveHead), 0u);
  EXPECT_EQ(rt::read32(cpu, kActiveTail), 0u);
  EXPECT_EQ(rt::read32(cpu, kSecondCamera), 0xA5A5A5A5u) << "the second camera object survives";

  ASSERT_EQ(f.calls_to(kMemAlloc).size(), 1u);
  // Three records of 108 bytes, so 324.
  EXPECT_EQ(f.calls_to(kMemAlloc)[0].arg(3), 3 * kBoxSize);
  EXPECT_EQ(f.calls_to(kMemAlloc)[0].lr, kCameraInit + 12) << "after the guest's bl to TUL_MemAlloc";
}

// The store sequence, collapsed to the field each store belongs to.
std::string field_of(const mem::WriteLog& log, size_t i, u32 pool_addr) {
  // Each text is eight address digits, a colon and a space, then the bytes from position 10.
  // "80452D14: 3F800000" lies 0x0AC into the record and is not zero, so it is named quake_scale.
  const auto texts = testing::store_texts(log);
  const std::string& text = texts[i];
  const u32 addr = u32(std::stoul(text.substr(0, 8), nullptr, 16));
  const bool zero = text.find_first_not_of("0", 10) == std::string::npos;
  if (addr >= pool_addr && addr < pool_addr + 70 * kBoxSize + 16) return "pool";
  if (addr == kSavedMode) return "saved mode";
  if (addr == kFreeHead) return "free head";
  if (addr == kPoolBase) return "pool base";
  if (addr == kActiveHead) return "active head";
  if (addr == kActiveTail) return "active tail";
  if (addr < kCamera || addr >= kCamera + kCameraSize) return fmt::format("other {:08X}", addr);
  const u32 off = addr - kCamera;
  // Must come before the range check below. The word at 0x0AC is stored twice, first as part of
  // the cleared block and then with its value, and only the nonzero value tells the second store
  // apart.
  if (off == 0x0AC && !zero) return "quake_scale";
  if (off >= 0x8C && off < 0x2B0) return "block 0x8C";
  if (off >= 0x380 && off < 0x398) return "block 0x380";
  // Both copies of a position share one name, so the order of stores between the two is not
  // pinned.
  if (off >= 0x14 && off < 0x2C) return "interests";
  if (off >= 0x2C && off < 0x44) return "eyes";
  if (off >= 0x4C && off < 0x64) return "aux interests";
  if (off >= 0x64 && off < 0x7C) return "aux eyes";
  return fmt::format("{:#05x}", off);
}

TEST(Sub37CameraInit, StoresInTheOrderOfItsSteps) {
  PortFixture f;
  set_up_init(f, kPool);
  f.cpu().regs.gpr[3] = 2;
  const auto log = f.call(kCameraInit);
  std::vector<std::string> fields;
  const size_t count = testing::store_texts(log).size();
  for (size_t i = 0; i < count; ++i) {
    auto field = field_of(log, i, kPool);
    // Leaves out unnamed stores from 0x81000000 up. A stray store below that stays in the list and
    // makes the comparison fail.
    if (field.rfind("other ", 0) == 0 && u32(std::stoul(field.substr(6), nullptr, 16)) >= 0x81000000) continue;
    // Merges only neighbouring repeats. A field that is returned to later is listed again, as
    // 0x399 is three times with other steps between.
    if (fields.empty() || fields.back() != field) fields.push_back(field);
  }
  const std::vector<std::string> expected{
      "interests", "eyes", "0x048", "0x044", "aux interests", "aux eyes", "0x080", "0x07c",
      "0x00a", "0x009", "0x008", "0x00c", "0x010", "0x004", "block 0x8C", "quake_scale",
      "0x2bc", "0x2c0", "0x398", "0x399", "saved mode", "0x399", "block 0x380", "0x399",
      "0x39a", "0x000", "free head", "pool base", "pool", "active head", "active tail"};
  EXPECT_EQ(fields, expected);
}

struct PoolCase {
  const char* what;
  u32 n;
};

TEST(Sub37CameraInit, LinksEveryRecordOfThePoolIntoTheFreeList) {
  const PoolCase cases[] = {
      {"one record: no loop, its link is 0", 1},
      {"three records", 3},
      {"the versus match's seventy", 70},
      {"zero records: the first record's link is still cleared", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    set_up_init(f, kPool);
    f.cpu().regs.gpr[3] = c.n;
    f.call(kCameraInit);
    ASSERT_EQ(f.calls_to(kMemAlloc).size(), 1u);
    EXPECT_EQ(f.calls_to(kMemAlloc)[0].arg(3), c.n * kBoxSize);
    for (u32 k = 0; k < c.n; ++k) {
      const u32 rec = kPool + k * kBoxSize;
      std::vector<u8> want(kBoxSize, 0);
      // Free records are linked in address order. With three records, the first links to
      // 0x8060006C and the third to 0.
      const u32 link = k + 1 < c.n ? rec + kBoxSize : 0;
      // Guest memory is big-endian, so the link's highest byte comes first.
      want[4] = u8(link >> 24);
      want[5] = u8(link >> 16);
      want[6] = u8(link >> 8);
      want[7] = u8(link);
      EXPECT_EQ(bytes_at(f.cpu(), rec, kBoxSize), want) << "record " << k;
    }
    if (c.n == 0) {
      EXPECT_EQ(rt::read32(f.cpu(), kPool + 4), 0u);
    }
    // With zero records the link at +4 is still written, so the first untouched word is at +8.
    // With three it is at +0x144, right after the last record.
    const u32 after = c.n == 0 ? kPool + 8 : kPool + c.n * kBoxSize;
    EXPECT_EQ(rt::read32(f.cpu(), after), 0xEEEEEEEEu) << "nothing past the pool";
  }
}

TEST(Sub37CameraCreate, BuildsTheEntityWithTwoCameraObjects) {
  PortFixture f;
  f.register_unit("vantor/cm/camera");
  constexpr u32 kGObj = 0x80710000;
  constexpr u32 kFirst = 0x80720000;
  constexpr u32 kSecond = 0x80730000;
  f.set_u32(kCamera, 0x11111111);
  f.set_u32(kSecondCamera, 0x22222222);
  f.set_u8(kCameraKindByte, 0x0B);
  f.stub(kGObjCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
  // Gives the two objects different addresses, so the test can tell which is attached and which
  // goes to kSecondCamera.
  u32 made = 0;
  f.stub(kMakeCameraObject, [&made](rt::Cpu& cpu) { cpu.regs.gpr[3] = made++ == 0 ? kFirst : kSecond; });
  // The callees must not see their arguments restored from the record.
  f.stub(kAttachObject, [](rt::Cpu& cpu) { rt::write32(cpu, kCamera, 0x33333333); cpu.regs.gpr[3] = 0x44444444; });
  // The junk answers replace the entity in r3. The next call gets kGObj only if the routine kept
  // it itself, as the record now reads 0x33333333.
  f.stub(kSetupGXLinkMax, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x55555555; });
  f.stub(kSetupProc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  const u32 base = kCameraCreate;
  engine_smoke::plant_bl_calls(f, kCameraCreate, {kGObjCreate, kMakeCameraObject, kMakeCameraObject, kAttachObject, kSetupGXLinkMax,
                               kSetupProc});
  f.call(kCameraCreate);

  const auto& calls = f.calls();
  ASSERT_EQ(calls.size(), 6u);
  struct Want {
    u32 target;
    std::vector<u32> args;
  };
  const Want want[] = {
      {kGObjCreate, {16, 18, 0}},
      {kMakeCameraObject, {kDescriptor}},
      {kMakeCameraObject, {kDescriptor}},
      {kAttachObject, {kGObj, 0x0B, kFirst}},
      {kSetupGXLinkMax, {kGObj, 0x800301D0, 2}},
      {kSetupProc, {kGObj, 0x8002F360, 18}},
  };
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(fmt::format("call {}", i));
    EXPECT_EQ(calls[i].target, want[i].target);
    // Only the arguments listed for a call are compared, starting at r3.
    for (u32 a = 0; a < want[i].args.size(); ++a) {
      EXPECT_EQ(calls[i].arg(3 + a), want[i].args[a]) << "r" << 3 + a;
    }
    EXPECT_EQ(calls[i].lr, base + 4 * (i + 1));
  }
  EXPECT_EQ(rt::read32(f.cpu(), kSecondCamera), kSecond);
  EXPECT_EQ(rt::read32(f.cpu(), kCamera), 0x33333333u) << "the entity is stored once, at the start";
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80030688u, 0x80013B14u), (std::vector<u32>{8, 12}));
}

}  // namespace
}  // namespace korv::game::sub37_tests
