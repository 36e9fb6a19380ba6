// On-demand effects: loading a kind's data file at once or in the
// background, and the deferred-spawn queue (recording, carrying out,
// flushing and clearing requests).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub38_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kReturnAddress;
using testing::kStackTop;
using testing::store_texts;

// The tests compare addresses, not texts: kBadKindFormat is OSReport's first argument, kFileName
// and kExpression the first and third of __assert. One expression serves both asserts, which
// differ in the line passed: 124 when carrying out, 246 when recording.
constexpr u32 kExpression = 0x804D39F8;  // r13 - 31912
constexpr u32 kFileName = 0x803C04DC;
constexpr u32 kBadKindFormat = 0x803C04C0;

// Returns a new fixture per call, so a case starts without stubs or memory left by the one before.
// efAsync_OnLoad gets no planted calls; its test checks fixed return addresses instead.
std::unique_ptr<testing::PortFixture> async_fixture() {
  auto f = fixture({kEfasync});
  const std::initializer_list<u32> callees = {
      at::lbDvd_800178E8,  at::lbArchive_InitializeDAT, at::TUL_ArchiveGetPublicAddress, at::psInitDataBankLocate,
      at::lbArchive_80017040, at::psInitDataBankLoad, at::psInitDataBank, at::lb_8000B1CC,
      at::efSync_Spawn,    at::Camera_RequestQuake,   at::TUL_ObjFree,   at::TUL_ObjAlloc,
      at::__va_arg,        at::OSReport,              at::__assert,      at::efAsync_QueueProcessDeferred,
      at::TUL_ObjAllocInit};
  for (u32 function : {at::efAsync_LoadAsync, at::efAsync_LoadSync, at::efAsync_QueueFlush, at::efAsync_QueueClear})
    plant_calls(*f, function, callees, 1);
  // The last argument is how many calls of each callee are planted. Kinds 0 to 8 make nine, which
  // leaves room for a separate call site per kind.
  plant_calls(*f, at::efAsync_QueueProcessDeferred,
              {at::lb_8000B1CC, at::efSync_Spawn, at::Camera_RequestQuake, at::TUL_ObjFree, at::OSReport, at::__assert},
              9);
  plant_calls(*f, at::efAsync_Spawn, {at::TUL_ObjAlloc, at::__va_arg, at::OSReport, at::__assert,
                                      at::efAsync_QueueProcessDeferred}, 6);
  plant_calls(*f, at::efAsync_QueueInit, {at::TUL_ObjAllocInit}, 1);
  return f;
}

TEST(Sub38EfAsyncLoadAsync, StartsTheBackgroundReadWithTheKindOnTheStack) {
  struct Case {
    u32 kind;
    u32 file;
    bool reads;
  };
  // Kinds 0 and 49 are the ends of the accepted range. Kind 12 is in range but has a null file.
  // Kind 50 has a file in its entry, so the number alone must refuse it, as it must 0xFFFFFFFF.
  const Case cases[] = {{0, 0x803BFD68, true}, {49, 0x803C0248, true}, {12, 0, false},
                        {50, 0x803C0000, false}, {0xFFFFFFFF, 0x803C0000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto f = async_fixture();
    f->stub(at::lbDvd_800178E8);
    // Entries are 12 bytes with the file first, so kind 49 is at offset 588. The guard keeps
    // 0xFFFFFFFF from writing 12 bytes before the table.
    if (c.kind < 51) f->set_u32(at::efAsync_DatEntries + 12 * c.kind, c.file);
    f->cpu().regs.gpr[3] = c.kind;
    f->call(at::efAsync_LoadAsync);
    const auto reads = f->calls_to(at::lbDvd_800178E8);
    ASSERT_EQ(reads.size(), c.reads ? 1u : 0u);
    if (c.reads) {
      // Eight arguments fill r3 to r10. Under the PowerPC calling convention the ninth, the kind,
      // then goes on the stack at offset 8 of the callee's caller, here a 24-byte frame.
      const std::vector<u32> want = {3, c.file, 4, 4, 0, 1, 4, 4};
      for (u32 k = 0; k < 8; ++k) EXPECT_EQ(reads[0].arg(3 + k), want[k]) << k;
      EXPECT_EQ(reads[0].sp, kStackTop - 24);
      EXPECT_EQ(rt::read32(f->cpu(), kStackTop - 24 + 8), c.kind);
    }
    EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
  }
}

// efAsync_OnLoad passes r3 to r5 on to lbArchive_InitializeDAT, looks up the symbol named by the
// table entry of the kind in r6, and hands that symbol's first two words to psInitDataBankLocate.
TEST(Sub38EfAsyncOnLoad, InitialisesTheArchiveAndRelocatesItsBanks) {
  struct Case {
    u32 w0, w1;
    bool relocates;
  };
  // One nonzero word is enough to relocate, and the zero beside it is passed on unchanged. The
  // call is skipped when both are zero.
  const Case cases[] = {{0x80D00000, 0x80D10000, true}, {0, 0x80D10000, true}, {0x80D00000, 0, true}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} {:08X}", c.w0, c.w1));
    auto f = async_fixture();
    Scene scene(*f);
    const u32 symbol = scene.alloc(16);
    f->set_u32(symbol, c.w0);
    f->set_u32(symbol + 4, c.w1);
    f->set_u32(at::efAsync_DatEntries + 12 * 7 + 4, 0x803BFE00);
    f->set_u32(at::efAsync_DatEntries + 12 * 7 + 8, 0x1234);
    f->stub(at::lbArchive_InitializeDAT);
    stub_returning(*f, at::TUL_ArchiveGetPublicAddress, {symbol});
    f->stub(at::psInitDataBankLocate);
    f->cpu().regs.gpr[3] = 0x80C30000;
    f->cpu().regs.gpr[4] = 0x44;
    f->cpu().regs.gpr[5] = 0x55;
    f->cpu().regs.gpr[6] = 7;
    // r30 and r31 are callee-saved. Known values let the test check that they are stored at +24
    // and +28 of the 32-byte frame and are back in the registers on return.
    f->cpu().regs.gpr[30] = 0x30;
    f->cpu().regs.gpr[31] = 0x31;
    f->call(at::efAsync_OnLoad);
    ASSERT_GE(f->calls().size(), 2u);
    EXPECT_EQ(f->calls()[0].target, at::lbArchive_InitializeDAT);
    EXPECT_EQ(f->calls()[0].arg(3), 0x80C30000u);
    EXPECT_EQ(f->calls()[0].arg(4), 0x44u);
    EXPECT_EQ(f->calls()[0].arg(5), 0x55u);
    EXPECT_EQ(f->calls()[0].lr, 0x8006732Cu);
    EXPECT_EQ(f->calls()[1].target, at::TUL_ArchiveGetPublicAddress);
    EXPECT_EQ(f->calls()[1].arg(3), 0x80C30000u);
    EXPECT_EQ(f->calls()[1].arg(4), 0x803BFE00u);
    EXPECT_EQ(f->calls()[1].lr, 0x80067348u);
    const auto banks = f->calls_to(at::psInitDataBankLocate);
    ASSERT_EQ(banks.size(), c.relocates ? 1u : 0u);
    if (c.relocates) {
      EXPECT_EQ(banks[0].arg(3), c.w0);
      EXPECT_EQ(banks[0].arg(4), c.w1);
      EXPECT_EQ(banks[0].arg(5), 0u);
      EXPECT_EQ(banks[0].lr, 0x80067364u);
    }
    EXPECT_EQ(rt::read32(f->cpu(), at::efAsync_DatEntries + 12 * 7 + 8), 0x1234u);  // left to the synchronous load
    EXPECT_EQ(rt::read32(f->cpu(), kStackTop + 4), kReturnAddress);
    EXPECT_EQ(rt::read32(f->cpu(), kStackTop - 32 + 28), 0x31u);
    EXPECT_EQ(rt::read32(f->cpu(), kStackTop - 32 + 24), 0x30u);
    EXPECT_EQ(f->cpu().regs.gpr[30], 0x30u);
    EXPECT_EQ(f->cpu().regs.gpr[31], 0x31u);
    EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
  }
}

// efAsync_LoadSync fetches the archive, sets up a bank if the symbol has one, then records a
// pointer at +8 of the table entry. That non-null word makes a later call return early.
TEST(Sub38EfAsyncLoadSync, LoadsOnceAndSetsTheBankUp) {
  struct Case {
    const char* name;
    u32 id;
    u32 file;
    u32 loaded;
    u32 in_memory;
    u32 w0, w1;
    u32 bank_function;  // 0: none
    bool loads;
  };
  // A zero answer from lbArchive_80017040 selects psInitDataBank, a nonzero one
  // psInitDataBankLoad; 2 and 0x80000000 would expose a comparison with 1 or a test for a positive
  // number. Two zero words skip the bank, yet the kind still ends up loaded.
  const Case cases[] = {
      {"fresh file", 49, 0x803C0248, 0, 0, 0x80D00000, 0x80D10000, at::psInitDataBank, true},
      {"already in memory", 3, 0x803BFD70, 0, 1, 0x80D00000, 0, at::psInitDataBankLoad, true},
      {"already in memory, answered 2", 3, 0x803BFD70, 0, 2, 0x80D00000, 0, at::psInitDataBankLoad, true},
      {"already in memory, the sign bit", 3, 0x803BFD70, 0, 0x80000000, 0x80D00000, 0, at::psInitDataBankLoad, true},
      {"no particles", 3, 0x803BFD70, 0, 0, 0, 0, 0, true},
      {"already loaded", 3, 0x803BFD70, 0x80D20008, 0, 1, 1, 0, false},
      {"no file", 3, 0, 0, 0, 1, 1, 0, false},
      {"id 50", 50, 0x803BFD70, 0, 0, 1, 1, 0, false},
      {"id 51", 51, 0x803BFD70, 0, 0, 1, 1, 0, false},
      {"id -1", 0xFFFFFFFF, 0x803BFD70, 0, 0, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = async_fixture();
    Scene scene(*f);
    const u32 symbol = scene.alloc(16);
    f->set_u32(symbol, c.w0);
    f->set_u32(symbol + 4, c.w1);
    const u32 entry = at::efAsync_DatEntries + 12 * c.id;
    // Ids 50 and 51 get a file and no loaded pointer, so the range check is what has to refuse
    // them. Id -1 would land before the table.
    if (c.id <= 51) {
      f->set_u32(entry, c.file);
      f->set_u32(entry + 4, 0x803BFE10);
      f->set_u32(entry + 8, c.loaded);
    }
    f->stub(at::lbArchive_80017040, [&c, symbol](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5], symbol);
      cpu.regs.gpr[3] = c.in_memory;
    });
    f->stub(at::psInitDataBankLoad);
    f->stub(at::psInitDataBank);
    // Under the PowerPC convention this condition bit tells a variadic callee that floating-point
    // registers hold arguments. Setting it first keeps the float_args() check below from passing
    // on a bit that was clear from the start.
    f->cpu().regs.cr |= 0x02000000;
    f->cpu().regs.gpr[3] = c.id;
    const auto log = f->call(at::efAsync_LoadSync);
    if (!c.loads) {
      EXPECT_TRUE(f->calls().empty());
      // A store text begins with the address in eight hex digits. A refused load may write its own
      // frame and the caller's link register word at kStackTop + 4, but not the table.
      for (const auto& s : store_texts(log)) {
        const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
        EXPECT_TRUE(addr >= kStackTop - 24 && addr <= kStackTop + 4) << s;
      }
      continue;
    }
    const auto archive = f->calls_to(at::lbArchive_80017040);
    ASSERT_EQ(archive.size(), 1u);
    EXPECT_EQ(archive[0].arg(3), 0u);
    EXPECT_EQ(archive[0].arg(4), c.file);
    EXPECT_EQ(archive[0].arg(5), kStackTop - 24 + 12);
    EXPECT_EQ(archive[0].arg(6), 0x803BFE10u);
    EXPECT_EQ(archive[0].arg(7), 0u);
    EXPECT_FALSE(archive[0].float_args());
    EXPECT_EQ(f->calls().size(), c.bank_function ? 2u : 1u);
    if (c.bank_function) {
      const auto& bank = f->calls()[1];
      EXPECT_EQ(bank.target, c.bank_function);
      const std::vector<u32> want = {c.id, c.w0, c.w1, 0, 0};
      for (u32 k = 0; k < 5; ++k) EXPECT_EQ(bank.arg(3 + k), want[k]) << k;
    }
    // The recorded pointer skips the symbol's two bank words, eight bytes.
    EXPECT_EQ(rt::read32(f->cpu(), entry + 8), symbol + 8);
    EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
  }
}

// A request entry of the pool, with the stand-ins its carrying out calls.
struct DeferredBench {
  // Declaration order matters: scene is built on *f and entry is allocated from scene, and members
  // are initialised in the order they are declared.
  std::unique_ptr<testing::PortFixture> f = async_fixture();
  Scene scene{*f};
  u32 entry = scene.alloc(36);
  u32 owner = 0x80C40000;
  bool assert_returns = false;
  DeferredBench() {
    // The lambda holds this, so a bench must stay where it was built. The position is written
    // through r5, the output pointer.
    f->stub(at::lb_8000B1CC, [this](rt::Cpu& c) { scene.set_vec(c.regs.gpr[5], 7.0f, 8.0f, 9.0f); });
    f->stub(at::efSync_Spawn);
    f->stub(at::Camera_RequestQuake);
    f->stub(at::TUL_ObjFree);
    for (u32 i = 0; i < 36; i += 4) f->set_u32(entry + i, 0xC0DE0000 + i);
  }
  // Sets the fields common to the kinds: kind byte at +4, id at +8, joint at +12. The words from
  // +16 keep their fill, since the tests check pointers to them and not their values.
  void process(u8 kind) {
    f->set_u8(entry + 4, kind);
    f->set_u32(entry + 8, 1234);
    f->set_u32(entry + 12, 0x80C50000);
    f->cpu().regs.cr |= 0x02000000;
    f->cpu().regs.gpr[3] = owner;
    f->cpu().regs.gpr[4] = entry;
    f->call(at::efAsync_QueueProcessDeferred);
  }
};

TEST(Sub38EfAsyncQueueProcessDeferred, CarriesOutEachKindAndFreesTheEntry) {
  constexpr u32 kNone = 0xFFFFFFFF;
  struct Case {
    u8 kind;
    u32 offset;   // r4 of lb_8000B1CC: 0 none, else entry + offset; kNone: no position
    u32 vector;   // the frame slot of the position
    std::vector<u32> spawn;  // r5.. of efSync_Spawn, 0xE00 + n = entry + n, 0x100 = the position
  };
  // For kind 6, lb_8000B1CC gets entry + 16 and writes into frame slot 28; efSync_Spawn then gets
  // that slot in r5, entry + 28 in r6 and entry + 32 in r7. Kinds that need a position have
  // separate slots, 12 bytes apart.
  const Case cases[] = {
      {0, kNone, 0, {}},
      {1, 0, 76, {0x100}},
      {2, 16, 64, {0x100}},
      {3, kNone, 0, {0x80C50000, 0xE00 + 16}},
      {4, 0, 52, {0x100, 0xE00 + 16}},
      {5, 16, 40, {0x100, 0xE00 + 28}},
      {6, 16, 28, {0x100, 0xE00 + 28, 0xE00 + 32}},
      {7, kNone, 0, {0x80C50000, 0xE00 + 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    DeferredBench b;
    b.process(c.kind);
    const u32 frame = kStackTop - 104;
    const auto where = b.f->calls_to(at::lb_8000B1CC);
    ASSERT_EQ(where.size(), c.offset == kNone ? 0u : 1u);
    if (c.offset != kNone) {
      EXPECT_EQ(where[0].arg(3), 0x80C50000u);
      EXPECT_EQ(where[0].arg(4), c.offset ? b.entry + c.offset : 0u);
      EXPECT_EQ(where[0].arg(5), frame + c.vector);
    }
    const auto spawn = b.f->calls_to(at::efSync_Spawn);
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0].arg(3), 1234u);
    EXPECT_EQ(spawn[0].arg(4), b.owner);
    EXPECT_FALSE(spawn[0].float_args());
    for (std::size_t k = 0; k < c.spawn.size(); ++k) {
      const u32 v = c.spawn[k];
      // Decodes the table: 0x100 becomes the address of the position slot, and 0xE10 becomes entry
      // + 16. Other values, such as the joint, are compared as they stand.
      const u32 want = v == 0x100 ? frame + c.vector : v >= 0xE00 && v < 0xF00 ? b.entry + (v - 0xE00) : v;
      EXPECT_EQ(spawn[0].arg(5 + u32(k)), want) << "r" << 5 + k;
    }
    const auto frees = b.f->calls_to(at::TUL_ObjFree);
    ASSERT_EQ(frees.size(), 1u);
    EXPECT_EQ(frees[0].arg(3), at::efAsync_AllocData);
    EXPECT_EQ(frees[0].arg(4), b.entry);
    // The free has to come last, because kinds 3 to 7 give efSync_Spawn pointers into the entry.
    EXPECT_EQ(b.f->calls().back().target, at::TUL_ObjFree);
    EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
  }
}

// Kind 8 passes its id word and a position to Camera_RequestQuake. Its slot is at 16, 12 bytes
// below that of kind 6, and must hold what lb_8000B1CC wrote, hence the check for 7.0.
TEST(Sub38EfAsyncQueueProcessDeferred, Kind8QuakesTheCamera) {
  DeferredBench b;
  b.process(8);
  EXPECT_TRUE(b.f->calls_to(at::efSync_Spawn).empty());
  const auto quake = b.f->calls_to(at::Camera_RequestQuake);
  ASSERT_EQ(quake.size(), 1u);
  EXPECT_EQ(quake[0].arg(3), 1234u);
  EXPECT_EQ(quake[0].arg(4), kStackTop - 104 + 16);
  EXPECT_EQ(b.f->calls_to(at::lb_8000B1CC).at(0).arg(4), b.entry + 16);
  EXPECT_EQ(rt::read32(b.f->cpu(), kStackTop - 104 + 16), bits(7.0f));
  EXPECT_EQ(b.f->calls_to(at::TUL_ObjFree).size(), 1u);
}

TEST(Sub38EfAsyncQueueProcessDeferred, BadKindReportsAssertsAndStillFrees) {
  // 9 is the first number past the known kinds. 0xFF must be reported as 255, which shows that the
  // kind byte is not sign-extended.
  for (const u8 kind : {u8(9), u8(0xFF)}) {
    SCOPED_TRACE(int(kind));
    DeferredBench b;
    b.f->stub(at::__assert);  // a returning assert shows the path after it
    b.process(kind);
    const auto report = b.f->calls_to(at::OSReport);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].arg(3), kBadKindFormat);
    EXPECT_EQ(report[0].arg(4), u32(kind));
    EXPECT_FALSE(report[0].float_args());
    const auto asserts = b.f->calls_to(at::__assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kFileName);
    EXPECT_EQ(asserts[0].arg(4), 124u);
    EXPECT_EQ(asserts[0].arg(5), kExpression);
    EXPECT_EQ(b.f->calls_to(at::TUL_ObjFree).size(), 1u);
    EXPECT_TRUE(b.f->calls_to(at::efSync_Spawn).empty());
  }
}

TEST(Sub38EfAsyncQueues, FlushCarriesOutNewestFirstAndClearDrops) {
  for (const bool flush : {true, false}) {
    SCOPED_TRACE(flush ? "flush" : "clear");
    auto f = async_fixture();
    Scene scene(*f);
    const u32 a = scene.alloc(36), b = scene.alloc(36), c = scene.alloc(36);
    f->set_u32(c, b);  // queued A, B, C: the head is the newest
    f->set_u32(b, a);
    f->set_u32(a, 0);
    const u32 head = scene.alloc(4);
    f->set_u32(head, c);
    // Both callees take the entry in r4. With its link overwritten, a loop that read the link
    // after the call would go on to 0xBAD, so the link has to be read beforehand.
    auto unlink = [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0xBAD); };  // freed: its next is gone
    f->stub(at::efAsync_QueueProcessDeferred, unlink);
    f->stub(at::TUL_ObjFree, unlink);
    if (flush) {
      f->cpu().regs.gpr[3] = 0x80C40000;
      f->cpu().regs.gpr[4] = head;
    } else {
      f->cpu().regs.gpr[3] = head;
    }
    f->call(flush ? at::efAsync_QueueFlush : at::efAsync_QueueClear);
    const auto calls = f->calls();
    ASSERT_EQ(calls.size(), 3u);
    const u32 order[3] = {c, b, a};
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(calls[i].target, flush ? at::efAsync_QueueProcessDeferred : at::TUL_ObjFree);
      EXPECT_EQ(calls[i].arg(3), flush ? 0x80C40000u : at::efAsync_AllocData);
      EXPECT_EQ(calls[i].arg(4), order[i]);
    }
    EXPECT_EQ(rt::read32(f->cpu(), head), 0u);
  }
  // With an empty queue neither function calls out, yet zero is still stored to the head. Stores
  // from kStackTop - 32 up are taken as stack frame and left out, so that one store must remain.
  for (const u32 function : {at::efAsync_QueueFlush, at::efAsync_QueueClear}) {
    auto f = async_fixture();
    Scene scene(*f);
    const u32 head = scene.alloc(4);
    f->set_u32(head, 0);
    f->cpu().regs.gpr[3] = function == at::efAsync_QueueFlush ? 0x80C40000 : head;
    f->cpu().regs.gpr[4] = head;
    const auto log = f->call(function);
    EXPECT_TRUE(f->calls().empty());
    std::vector<std::string> outside_frame;
    for (const auto& s : store_texts(log))
      if (u32(std::stoul(s.substr(0, 8), nullptr, 16)) < kStackTop - 32) outside_frame.push_back(s);
    EXPECT_EQ(outside_frame, std::vector<std::string>{fmt::format("{:08X}: 00000000", head)});
  }
}

// efAsync_Spawn(owner, head, type, id, joint, ...).
struct SpawnRequest {
  std::unique_ptr<testing::PortFixture> f = async_fixture();
  Scene scene{*f};
  u32 entry = scene.alloc(36);
  u32 head = scene.alloc(4);
  u32 proc = scene.alloc(16);
  u32 vec = scene.alloc(12);
  u32 s1 = scene.alloc(4);
  u32 s2 = scene.alloc(4);
  // The head starts non-null, so a pushed request can be told from an untouched queue by its link.
  // Carrying out is stubbed, which leaves the recorded words in place for the checks.
  SpawnRequest() {
    for (u32 i = 0; i < 36; i += 4) f->set_u32(entry + i, 0xC0DE0000 + i);
    f->set_u32(head, 0x80C60000);
    scene.set_vec(vec, 1.0f, -2.0f, 0.5f);
    f->set_u32(s1, 0x7F800001);  // lfs/stfs keep a signalling NaN's bits
    f->set_f32(s2, 6.5f);
    stub_returning(*f, at::TUL_ObjAlloc, {entry});
    stub_va_arg(*f);
    f->stub(at::efAsync_QueueProcessDeferred);
  }
  // r3 to r7 are the named arguments, r8 to r10 the variable ones. These are addresses of a vector
  // and two floats, so nothing travels in a floating-point register and the condition bit is
  // cleared.
  void spawn(u32 type, u8 priority, bool running = true) {
    f->set_u8(proc + 0x0C, priority);
    f->set_u32(at::TUL_GObj_CurrentInvokedProc, running ? proc : 0);
    auto& r = f->cpu().regs.gpr;
    r[3] = 0x80C40000;
    r[4] = head;
    r[5] = type;
    r[6] = 4321;
    r[7] = 0x80C50000;
    r[8] = vec;
    r[9] = s1;
    r[10] = s2;
    f->cpu().regs.cr &= ~0x02000000u;
    f->call(at::efAsync_Spawn);
  }
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
};

TEST(Sub38EfAsyncSpawn, RecordsTheArgumentsOfEachType) {
  struct Case {
    u32 type;
    std::vector<u32> args;  // words at +0x10.. +0x20 (0: untouched)
    std::size_t fetches;
  };
  const u32 x = bits(1.0f), y = bits(-2.0f), z = bits(0.5f);
  // A fetch yields one pointer, so a whole vector costs one. Type 5 puts the vector at +0x10 to
  // +0x18 and the first float at +0x1C; type 6 adds the second float at +0x20.
  const Case cases[] = {
      {0, {}, 0},
      {1, {}, 0},
      {2, {x, y, z}, 1},
      {7, {x, y, z}, 1},
      {8, {x, y, z}, 1},
      {3, {x}, 1},
      {4, {x}, 1},
      {5, {x, y, z, 0x7F800001}, 2},
      {6, {x, y, z, 0x7F800001, bits(6.5f)}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SpawnRequest s;
    // types 3 and 4 read their single from the first argument
    if (c.type == 3 || c.type == 4) s.f->set_f32(s.vec, 1.0f);
    s.spawn(c.type, 9);
    EXPECT_EQ(rt::read8(s.f->cpu(), s.entry + 4), u8(c.type));
    // The type is stored as a single byte: of the big-endian fill word 0xC0DE0004 at +4, the
    // second byte must remain.
    EXPECT_EQ(rt::read8(s.f->cpu(), s.entry + 5), 0xDE);
    EXPECT_EQ(s.word(s.entry + 8), 4321u);
    EXPECT_EQ(s.word(s.entry + 12), 0x80C50000u);
    for (u32 k = 0; k < 5; ++k)
      EXPECT_EQ(s.word(s.entry + 0x10 + 4 * k), k < c.args.size() ? c.args[k] : 0xC0DE0010 + 4 * k) << k;
    EXPECT_EQ(s.f->calls_to(at::__va_arg).size(), c.fetches);
    for (const auto& v : s.f->calls_to(at::__va_arg)) EXPECT_EQ(v.arg(3), kStackTop - 176 + 104);
    EXPECT_EQ(s.f->calls_to(at::TUL_ObjAlloc).at(0).arg(3), at::efAsync_AllocData);
    EXPECT_EQ(s.f->cpu().regs.gpr[1], kStackTop);
  }
}

// Checks the PowerPC va_list: general and floating-point register counts, then pointers to the
// stack arguments and to the saved registers. r3 is saved first, so word 3 is r6, the id, and word
// 5 is r8, the first variable argument.
TEST(Sub38EfAsyncSpawn, VaListStartsAfterTheFiveNamedArguments) {
  SpawnRequest s;
  s.spawn(6, 9);
  const u32 list = kStackTop - 176 + 104;
  EXPECT_EQ(rt::read8(s.f->cpu(), list), 8);  // 5 named + 3 fetched
  EXPECT_EQ(rt::read8(s.f->cpu(), list + 1), 0);
  EXPECT_EQ(s.word(list + 4), kStackTop + 8);
  EXPECT_EQ(s.word(list + 8), kStackTop - 176 + 8);
  EXPECT_EQ(s.word(kStackTop - 176 + 8), 0x80C40000u);
  EXPECT_EQ(s.word(kStackTop - 176 + 8 + 4 * 3), 4321u);
  EXPECT_EQ(s.word(kStackTop - 176 + 8 + 4 * 5), s.vec);
}

TEST(Sub38EfAsyncSpawn, QueuesFromEarlyProcessesAndCarriesOutOtherwise) {
  struct Case {
    const char* name;
    u8 priority;
    bool running;
    bool queued;
  };
  // Priority 8 is the last to queue and 9 the first to run at once. Without a current process the
  // request runs at once, even though the priority byte is 0.
  const Case cases[] = {{"priority 8", 8, true, true},
                        {"priority 0", 0, true, true},
                        {"priority 9", 9, true, false},
                        {"no process", 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnRequest s;
    s.spawn(0, c.priority, c.running);
    const auto now = s.f->calls_to(at::efAsync_QueueProcessDeferred);
    if (c.queued) {
      EXPECT_TRUE(now.empty());
      EXPECT_EQ(s.word(s.head), s.entry);
      EXPECT_EQ(s.word(s.entry), 0x80C60000u);
    } else {
      ASSERT_EQ(now.size(), 1u);
      EXPECT_EQ(now[0].arg(3), 0x80C40000u);
      EXPECT_EQ(now[0].arg(4), s.entry);
      EXPECT_EQ(s.word(s.head), 0x80C60000u);
      EXPECT_EQ(s.word(s.entry), 0xC0DE0000u);
    }
  }
}

// Priority 0 queues the request, which may then be carried out after the caller's variable has
// changed or gone. The float must therefore be read while recording.
TEST(Sub38EfAsyncSpawn, CopiesTheValuesNotTheirAddresses) {
  SpawnRequest s;
  s.spawn(4, 0);
  s.f->set_f32(s.vec, 99.0f);  // the caller's variable changes afterwards
  EXPECT_EQ(s.word(s.entry + 0x10), bits(1.0f));
}

// __assert is not stubbed here, so it ends the call and its text is caught. By then the report has
// been made and the type byte is already in the entry.
TEST(Sub38EfAsyncSpawn, BadTypeReportsAndAsserts) {
  SpawnRequest s;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { s.spawn(9, 0); }), assert_text(kFileName, 246, kExpression));
  const auto report = s.f->calls_to(at::OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), kBadKindFormat);
  EXPECT_EQ(report[0].arg(4), 9u);
  EXPECT_FALSE(report[0].float_args());
  EXPECT_EQ(rt::read8(s.f->cpu(), s.entry + 4), 9);
}

TEST(Sub38EfAsyncQueueInit, SetsUpThePoolOfRequests) {
  auto f = async_fixture();
  f->stub(at::TUL_ObjAllocInit);
  const auto log = f->call(at::efAsync_QueueInit);
  ASSERT_EQ(f->calls().size(), 1u);
  EXPECT_EQ(f->calls()[0].arg(3), at::efAsync_AllocData);
  // 36 bytes are the link, type, id and joint in the first 16, plus five value words up to the one
  // at +0x20 that type 6 fills. A longer record needs a larger size here.
  EXPECT_EQ(f->calls()[0].arg(4), 36u);
  EXPECT_EQ(f->calls()[0].arg(5), 4u);
  EXPECT_EQ(store_texts(log), std::vector<std::string>{fmt::format("{:08X}: {:08X}", kStackTop - 8, kStackTop)});
}

}  // namespace
}  // namespace korv::game::sub38_tests
