#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "call_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/dispatch.h"
#include "rt/fn_table.h"
#include "rt/frame.h"
#include "rt/jump.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::rt {
namespace {

constexpr u32 kBuf = 0x80200000;
constexpr u32 kOtherBuf = 0x80200200;
constexpr u32 kOuter = 0x80005000;
constexpr u32 kP = 0x80005100;
constexpr u32 kQ = 0x80005200;
constexpr u32 kAfterSetjmp = 0x80006010;

class GuestJumps : public CallTest {
 protected:
  GuestJumps() {
    register_fn(*cpu, kGuestSetjmp, setjmp_port, return_kind::r3);
    register_fn(*cpu, kGuestLongjmp, longjmp_port, return_kind::none);
    // Q longjmps to r3 with r4, from under a frame of its own.
    register_fn(*cpu, kQ, port_with<1>([](Cpu& c) {
                  Frame frame = frame_enter(c, 16);
                  call_guest(c, kGuestLongjmp, kQ + 0x20);
                }),
                return_kind::none);
    // P calls Q from under a frame.
    register_fn(*cpu, kP, port_with<0>([](Cpu& c) {
                  Frame frame = frame_enter(c, 32);
                  call_guest(c, kQ, kP + 0x10);
                }),
                return_kind::none);
  }

  // A distinct value in every callee-saved register.
  void fill_saved(u32 seed) {
    Regs& r = cpu->regs;
    r.gpr[2] = seed + 2;
    for (u32 n = 13; n < 32; ++n) r.gpr[n] = seed + n;
    for (u32 n = 14; n < 32; ++n) r.fpr[n] = {double(seed + n), -double(seed + n)};
    r.cr = 0x12340000 | seed;
    r.fpscr = 0x000000F8 | (seed >> 4);
  }
};

TEST_F(GuestJumps, SetjmpFillsTheBufferAndRecordsIt) {
  fill_saved(0x1000);
  cpu->regs.lr = 0x80009000;
  cpu->regs.gpr[1] = 0x80300000;
  cpu->host->epoch = 5;
  cpu->fn_stack = {kOuter, kGuestSetjmp};
  write32(*cpu, kBuf + 16, 0x5A5A5A5A);
  runtime_setjmp(*cpu, kBuf);
  EXPECT_EQ(read32(*cpu, kBuf + 0), 0x80009000u);
  EXPECT_EQ(read32(*cpu, kBuf + 4), 0x12341000u);
  EXPECT_EQ(read32(*cpu, kBuf + 8), 0x80300000u);
  EXPECT_EQ(read32(*cpu, kBuf + 12), 0x1002u);
  EXPECT_EQ(read32(*cpu, kBuf + 16), 0x5A5A5A5Au);  // not written
  EXPECT_EQ(read32(*cpu, kBuf + 20), 0x100Du);      // r13
  EXPECT_EQ(read32(*cpu, kBuf + 92), 0x101Fu);      // r31
  EXPECT_EQ(read64(*cpu, kBuf + 96), std::bit_cast<u64>(double(0x100E)));   // f14
  EXPECT_EQ(read64(*cpu, kBuf + 232), std::bit_cast<u64>(double(0x101F)));  // f31
  EXPECT_EQ(read32(*cpu, kBuf + 240), 0xFFF80000u);
  EXPECT_EQ(read32(*cpu, kBuf + 244), 0x000001F8u);
  ASSERT_EQ(cpu->host->jump_records.size(), 1u);
  const JumpRecord& r = cpu->host->jump_records[0];
  EXPECT_EQ(r.buf, kBuf);
  EXPECT_EQ(r.owner, kJumpOwnerInterpreter);
  EXPECT_EQ(r.epoch, 5u);
  EXPECT_EQ(r.stack_depth, 1u);
  EXPECT_TRUE(cpu->host->setjmp_buffers.count(kBuf));
}

// The record keeps the running-port stack as the setjmp's caller has it
// again: the setjmp port's own entry goes, a caller's entry stays (a pinned
// setjmp, or one a port calls straight, has no entry of its own).
TEST_F(GuestJumps, SetjmpRecordsTheStackItsCallerReturnsTo) {
  struct Case {
    const char* what;
    std::vector<u32> stack;
    u64 depth;
  };
  const Case cases[] = {
      {"its own entry on top", {kOuter, kGuestSetjmp}, 1},
      {"pinned, or called straight from a port", {kOuter}, 1},
      {"two ports, then its own entry", {kOuter, kP, kGuestSetjmp}, 2},
      {"called with no port running", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cpu->host->jump_records.clear();
    cpu->fn_stack.clear();
    for (const u32 addr : c.stack) cpu->fn_stack.push_back(addr);
    runtime_setjmp(*cpu, kBuf);
    ASSERT_EQ(cpu->host->jump_records.size(), 1u);
    EXPECT_EQ(cpu->host->jump_records[0].stack_depth, c.depth);
  }
}

// A pinned setjmp in interpreted code under a port: each longjmp that lands
// there leaves the port's entry on the running-port stack.
TEST_F(GuestJumps, ALongjmpToAPinnedSetjmpKeepsTheEntryOfThePortAboveIt) {
  with_interpreter();
  pin_fn(*cpu, kGuestSetjmp);
  const u32 f = guest_fn("setjmp_jumps_back");
  register_fn(*cpu, kOuter, port_with<2>([f](Cpu& c) {
                Frame frame = frame_enter(c, 64);
                call_guest(c, f, kOuter + 0x30);
              }),
              return_kind::none);
  register_fn(*cpu, guest_fn("port_clobbers_saved"), port_with<3>([](Cpu&) {}), return_kind::none);
  watch_word(guest_fn("setjmp_returned"));
  cpu->regs.gpr[3] = kBuf;
  cpu->regs.gpr[5] = kP;
  call_guest(*cpu, kOuter, 0x80001004);
  ASSERT_EQ(snapshots().size(), 3u);
  for (const Snapshot& s : snapshots()) EXPECT_EQ(s.fn_stack, std::vector<u32>{kOuter});
  EXPECT_TRUE(cpu->fn_stack.empty());
}

TEST_F(GuestJumps, ASecondSetjmpOnABufferReplacesItsRecord) {
  cpu->host->jump_records = {{kBuf, kJumpOwnerInterpreter, 1, 0},
                       {kOtherBuf, kJumpOwnerInterpreter, 1, 0},
                       {kBuf, kJumpOwnerPort, 0, 0}};
  cpu->host->epoch = 9;
  runtime_setjmp(*cpu, kBuf);
  ASSERT_EQ(cpu->host->jump_records.size(), 3u);
  EXPECT_EQ(cpu->host->jump_records[0].buf, kOtherBuf);
  EXPECT_EQ(cpu->host->jump_records[1].owner, kJumpOwnerPort);
  EXPECT_EQ(cpu->host->jump_records[2].buf, kBuf);
  EXPECT_EQ(cpu->host->jump_records[2].epoch, 9u);
  const auto found = find_jump_record(*cpu, kBuf);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->first, 2u);
  EXPECT_FALSE(find_jump_record(*cpu, 0x80200400));
}

struct RestoreCase {
  u32 value;
  bool so;
  u32 r3;
  u32 cr0;
};

TEST_F(GuestJumps, LongjmpRestoreSetsR3AndCr0FromTheValuePassed) {
  fill_saved(0x2000);
  cpu->regs.lr = 0x80009000;
  cpu->regs.gpr[1] = 0x80300000;
  cpu->regs.cr = 0xF2345678;
  runtime_setjmp(*cpu, kBuf);
  const RestoreCase cases[] = {
      {0, false, 1, 2}, {1, false, 1, 4}, {5, true, 5, 5}, {0xFFFFFFFF, false, 0xFFFFFFFF, 8},
      {0x80000000, true, 0x80000000, 9}, {0, true, 1, 3},
  };
  for (const auto& c : cases) {
    fill_saved(0x7000);
    cpu->regs.gpr[12] = 0x700C;
    cpu->regs.fpr[13].ps0 = double(0x700D);
    cpu->regs.lr = 0;
    cpu->regs.gpr[1] = 0;
    cpu->regs.xer = c.so ? 0x80000000 : 0x40000000;
    EXPECT_EQ(longjmp_restore(*cpu, kBuf, c.value), 0x80009000u);
    EXPECT_EQ(cpu->regs.gpr[3], c.r3);
    EXPECT_EQ(cpu->regs.cr, 0x02345678u | (c.cr0 << 28));
    EXPECT_EQ(cpu->regs.lr, 0x80009000u);
    EXPECT_EQ(cpu->regs.gpr[1], 0x80300000u);
    EXPECT_EQ(cpu->regs.gpr[2], 0x2002u);
    EXPECT_EQ(cpu->regs.gpr[13], 0x200Du);
    EXPECT_EQ(cpu->regs.gpr[31], 0x201Fu);
    EXPECT_EQ(cpu->regs.gpr[12], 0x700Cu);
    EXPECT_EQ(cpu->regs.fpr[14].ps0, double(0x200E));
    EXPECT_EQ(cpu->regs.fpr[14].ps1, -double(0x700E));  // ps1 is not in the buffer
    EXPECT_EQ(cpu->regs.fpr[13].ps0, double(0x700D));
    EXPECT_EQ(cpu->regs.fpscr, 0x000002F8u);
  }
}

TEST_F(GuestJumps, ALongjmpWithoutARecordIsAJumpPastThePortThatCalledIt) {
  cpu->regs.lr = kAfterSetjmp;
  runtime_setjmp(*cpu, kBuf);
  cpu->host->jump_records.clear();
  cpu->regs.gpr[3] = kBuf;
  cpu->regs.gpr[4] = 3;
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, kGuestLongjmp, 0x80009000); }),
            "0x80322840 jumped to 0x80006010 past a port");
  EXPECT_EQ(cpu->regs.gpr[3], 3u);
}

// An outer port calls interpreted code that makes a setjmp and then calls
// ports P -> Q, and Q longjmps back.
TEST_F(GuestJumps, InterpretCatchesTheLongjmpOfItsOwnSetjmp) {
  with_interpreter();
  const u32 f = guest_fn("setjmp_jumps_back");
  register_fn(*cpu, kOuter, port_with<2>([f](Cpu& c) {
                Frame frame = frame_enter(c, 64);
                call_guest(c, f, kOuter + 0x30);
              }),
              return_kind::none);
  // Between the setjmp and the longjmp every saved register changes.
  register_fn(*cpu, guest_fn("port_clobbers_saved"), port_with<3>([this](Cpu&) { fill_saved(0x4000); }),
              return_kind::none);
  watch_word(guest_fn("setjmp_returned"));
  fill_saved(0x3000);
  cpu->regs.gpr[3] = kBuf;
  cpu->regs.gpr[5] = kP;
  call_guest(*cpu, kOuter, 0x80001004);

  // The setjmp returned 0, then 1 (the longjmp passed 0), then 7 (a second
  // longjmp to the same buffer: the record stayed).
  const u32 values[] = {0, 1, 7};
  ASSERT_EQ(snapshots().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Snapshot& s = snapshots()[i];
    EXPECT_EQ(s.regs.gpr[3], values[i]);
    EXPECT_EQ(s.fn_stack, std::vector<u32>{kOuter});
    EXPECT_EQ(s.call_depth, 2u);  // the outer port and this interpretation
    EXPECT_EQ(s.regs.gpr[1], kStackTop - 64 - 32);
    EXPECT_EQ(s.regs.gpr[20], 0x3014u);
    EXPECT_EQ(s.regs.fpr[20].ps0, double(0x3014));
    EXPECT_EQ(s.interpreting, 1);
    EXPECT_EQ(s.epoch, 1u);
  }
  // After each longjmp: CR0 from the value passed, ps1 as the jump left it
  // (it is not in the buffer).
  EXPECT_EQ(snapshots()[1].regs.cr >> 28, 2u);
  EXPECT_EQ(snapshots()[2].regs.cr >> 28, 4u);
  EXPECT_EQ(snapshots()[1].regs.fpr[20].ps1, -double(0x4014));
  EXPECT_EQ(snapshots()[2].regs.fpr[20].ps1, -double(0x4014));
  EXPECT_EQ(cpu->regs.gpr[3], 7u);  // P never returned
  EXPECT_EQ(cpu->host->jump_records.size(), 1u);
  EXPECT_TRUE(cpu->fn_stack.empty());
  EXPECT_EQ(cpu->call_depth, 0u);
  EXPECT_EQ(cpu->regs.gpr[1], kStackTop);
  EXPECT_EQ(cpu->host->epoch, 0u);
  EXPECT_EQ(cpu->interpreting, 0);
}

TEST_F(GuestJumps, ALongjmpToAFinishedInterpretationIsNotCaught) {
  with_interpreter();
  watch_word(guest_fn("sets_jump_returned"));
  watch_word(guest_fn("after_call"));
  cpu->regs.gpr[3] = kBuf;
  interpret(*cpu, guest_fn("sets_jump"));
  cpu->regs.gpr[3] = kBuf;
  cpu->regs.gpr[4] = 2;
  cpu->regs.gpr[5] = kP;
  std::optional<GuestLongjmp> escaped;
  try {
    interpret(*cpu, guest_fn("calls_pointer"));
  } catch (const GuestLongjmp& j) {
    escaped = j;
  }
  ASSERT_TRUE(escaped);
  EXPECT_EQ(escaped->buf, kBuf);
  EXPECT_EQ(escaped->value, 2u);
  // Neither interpretation went on: the setjmp returned once, P never.
  ASSERT_EQ(snapshots().size(), 1u);
  EXPECT_EQ(snapshots()[0].pc, guest_fn("sets_jump_returned"));
  EXPECT_EQ(cpu->call_depth, 0u);
  EXPECT_EQ(cpu->regs.gpr[1], kStackTop);
}

struct ResumedReturnCase {
  bool longjmp;  // the callee longjmps back to the setjmp
  u32 past;      // how far past its return address the function returns
};

// Whether or not a longjmp landed in it, an interpretation ends the way its
// code says: a return past its caller's return address is a jump the caller
// sees.
TEST_F(GuestJumps, AnInterpretationResumedAfterALongjmpStillReportsAReturnPastItsCaller) {
  with_interpreter();
  constexpr u32 kReturns = 0x80005300;
  register_fn(*cpu, kReturns, port_with<3>([](Cpu&) {}), return_kind::none);
  const u32 f = guest_fn("setjmp_returns_past");
  watch_word(guest_fn("setjmp_past_returned"));
  const ResumedReturnCase cases[] = {{false, 0}, {false, 8}, {true, 0}, {true, 8}, {true, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.longjmp << " " << c.past);
    bodies->snapshots.clear();
    cpu->regs.gpr[3] = kBuf;
    cpu->regs.gpr[5] = c.longjmp ? kP : kReturns;
    cpu->regs.gpr[6] = c.past;
    const ResumePoint end = call_guest_resumable(*cpu, f, 0x80001004);
    EXPECT_EQ(snapshots().size(), c.longjmp ? 2u : 1u);
    EXPECT_EQ(end.jumped, c.past ? 1u : 0u);
    if (c.past) {
      EXPECT_EQ(end.resume, 0x80001004 + c.past);
    }
    EXPECT_EQ(cpu->pending_jump, 0u);
    EXPECT_EQ(cpu->regs.gpr[1], kStackTop);
    EXPECT_EQ(cpu->call_depth, 0u);
    EXPECT_TRUE(cpu->fn_stack.empty());
  }
  // A port that cannot continue there reports the jump.
  cpu->regs.gpr[3] = kBuf;
  cpu->regs.gpr[5] = kP;
  cpu->regs.gpr[6] = 8;
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, f, 0x80001004); }),
            fmt::format("0x{:08X} jumped to 0x8000100C past a port", f));
}

class PortSetjmp : public GuestJumps {
 protected:
  // A port S whose guest code makes a setjmp on kBuf and then calls `callee`.
  void register_setjmp_port(u32 callee) {
    register_fn(*cpu, kOuter, port_with<2>([this, callee](Cpu& c) {
                  Frame frame = frame_enter(c, 48);
                  fill_saved(0x5000);
                  const u32 value = port_setjmp(c, kBuf, [&] {
                    log.push_back(fmt::format("records {}", c.host->jump_records.size()));
                    fill_saved(0x6000);
                    c.regs.gpr[3] = target_buf;
                    c.regs.gpr[4] = jump_value;
                    call_guest(c, callee, kOuter + 0x40);
                    log.push_back("callee returned");
                  });
                  log.push_back(fmt::format("setjmp gave {}", value));
                  after_catch = c.regs;
                  epoch_after = c.host->epoch;
                  interpreting_after = c.interpreting;
                  fn_stack_after = fn_stack(c);
                  records_after = c.host->jump_records.size();
                }),
                return_kind::none);
  }
  u32 target_buf = kBuf;
  u32 jump_value = 0;
  Regs after_catch;
  std::vector<u32> fn_stack_after;
  std::size_t records_after = 99;
  u64 epoch_after = 99;
  u8 interpreting_after = 99;
};

TEST_F(PortSetjmp, ALongjmpThroughPortsLandsAtThePortsSetjmp) {
  register_setjmp_port(kP);
  cpu->regs.lr = 0x80001004;
  call_guest(*cpu, kOuter, 0x80001004);
  EXPECT_EQ(log, (std::vector<std::string>{"records 1", "setjmp gave 1"}));
  EXPECT_EQ(fn_stack_after, std::vector<u32>{kOuter});
  EXPECT_EQ(records_after, 0u);
  EXPECT_TRUE(cpu->host->setjmp_buffers.count(kBuf));
  EXPECT_EQ(after_catch.gpr[1], kStackTop - 48);
  EXPECT_EQ(after_catch.gpr[2], 0x5002u);
  EXPECT_EQ(after_catch.gpr[31], 0x501Fu);
  EXPECT_EQ(after_catch.fpr[31].ps1, -double(0x501F));  // both halves
  EXPECT_EQ(after_catch.gpr[4], 0u);                     // volatile: as the jump left it
  EXPECT_EQ(after_catch.lr, kQ + 0x20);                  // LR is not restored
  EXPECT_EQ(cpu->regs.gpr[1], kStackTop);
  EXPECT_EQ(cpu->call_depth, 0u);
  EXPECT_TRUE(cpu->fn_stack.empty());
}

TEST_F(PortSetjmp, ALongjmpFromInterpretedCodeLandsAtThePortsSetjmp) {
  with_interpreter();
  register_setjmp_port(guest_fn("longjmps"));
  jump_value = 9;
  cpu->interpreting = 1;
  call_guest(*cpu, kOuter, 0x80001004);
  EXPECT_EQ(log, (std::vector<std::string>{"records 1", "setjmp gave 9"}));
  EXPECT_EQ(after_catch.gpr[20], 0x5014u);
  EXPECT_EQ(after_catch.cr, 0x12345000u);
  // The port continues as a port, in the epoch of its setjmp.
  EXPECT_EQ(epoch_after, 0u);
  EXPECT_EQ(interpreting_after, 0);
  EXPECT_EQ(cpu->interpreting, 1);
}

TEST_F(PortSetjmp, OtherUnwindsPassThroughAndAReturnEndsTheRecord) {
  // A longjmp to another buffer that has a record further out.
  register_setjmp_port(kP);
  target_buf = kOtherBuf;
  cpu->host->jump_records.push_back({kOtherBuf, kJumpOwnerPort, 0, 0});
  std::optional<GuestLongjmp> escaped;
  try {
    call_guest(*cpu, kOuter, 0x80001004);
  } catch (const GuestLongjmp& j) {
    escaped = j;
  }
  ASSERT_TRUE(escaped);
  EXPECT_EQ(escaped->buf, kOtherBuf);
  EXPECT_EQ(cpu->host->jump_records.size(), 1u);
  EXPECT_EQ(cpu->regs.gpr[1], kStackTop);

  // A fatal error passes through too, and the records go back.
  log.clear();
  cpu->host->jump_records.clear();
  register_fn(*cpu, kQ, port_with<1>([](Cpu&) { vozaz("q failed"); }), return_kind::none);
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, kOuter, 0x80001004); }), "q failed");
  EXPECT_TRUE(cpu->host->jump_records.empty());

  // A normal return.
  log.clear();
  cpu->fn_stack.clear();
  register_fn(*cpu, kQ, port_with<1>([](Cpu&) {}), return_kind::none);
  call_guest(*cpu, kOuter, 0x80001004);
  EXPECT_EQ(log, (std::vector<std::string>{"records 1", "callee returned", "setjmp gave 0"}));
  EXPECT_EQ(records_after, 0u);
}

}  // namespace
}  // namespace korv::rt
