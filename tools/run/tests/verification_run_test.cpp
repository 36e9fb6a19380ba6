// The verification tools at work on a machine: saved calls checked again and
// what becomes of each run, call capture, the stack-read recorder, the
// progress check and periodic report, the lockstep settings and report, the
// restored-code check, and the call and write watches.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bare_sdk.h"
#include "base/fatal_hook.h"
#include "base/payloads.h"
#include "disc/dol.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/call_capture_file.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"
#include "rt/lockstep.h"
#include "rt/lockstep_state.h"
#include "run/call_check.h"
#include "run/call_corpus.h"
#include "run/capture_tool.h"
#include "run/coverage_report.h"
#include "run/field_time.h"
#include "run/game_interpreter.h"
#include "run/ledger.h"
#include "run/lockstep_report.h"
#include "run/lockstep_settings.h"
#include "run/progress_check.h"
#include "run/restored_code.h"
#include "run/stops.h"
#include "run/unwritten_reads.h"
#include "run/vozaz_report.h"
#include "run/watch_settings.h"
#include "scoped_env.h"
#include "sdk/events.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"
#include "testing/temp_path.h"

// Runs short guest functions against host ports that agree or disagree with them by design, then
// compares the exact text each tool writes to stderr, what it returns and the state it leaves in
// the Cpu. Machine gives the tests that need guest code its memory, names, interpreter and
// watchdog; the others start from a plain BareSdk and call the scheduled event actions by hand, so
// no time has to pass. Settings reach the tools through environment variables held by ScopedEnv,
// which must be set before the install or prepare call that reads them.
const korv::testing::GuestCode& guest_code_call_check_guest();

using korv::testing::fatal_text_of;

namespace korv::run {
namespace {

using korv::u32;
using korv::u64;
using korv::u8;
using Env = std::vector<std::pair<std::string, std::string>>;

// Looks the address up in the guest code's own symbol table, so the tests hold no addresses that
// would move when that code changes.
u32 sym(std::string_view name) { return guest_code_call_check_guest().symbol(name); }

// The r1 each guest call starts with. Words below it belong to no frame yet, so a function that
// reads kStackTop - 8 before writing it sees whatever the test left there.
constexpr u32 kStackTop = 0x80400000;

// With r3 = 5 the guest's plus_one gives 6. This port gives 6 too, the next one gives 7, and that
// pair makes every agreement and mismatch on plus_one below.
void returns_r3_plus_one(rt::Cpu& cpu) { cpu.regs.gpr[3] += 1; }
void returns_r3_plus_two(rt::Cpu& cpu) { cpu.regs.gpr[3] += 2; }
void returns_zero(rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; }
// Leaves r3 and all else as it was: for guest functions whose original never comes back, and for
// tests that only need something registered.
void returns(rt::Cpu&) {}

// Gives what body wrote to stderr. If body throws, that text is dropped, so a test that wants both
// the exception and the text has to capture by hand, as the progress checks do.
template <class Body>
std::string stderr_of(Body&& body) {
  ::testing::internal::CaptureStderr();
  try {
    body();
  } catch (...) {
    ::testing::internal::GetCapturedStderr();
    // The capture has been closed before this: googletest allows one stderr capture at a time, and
    // one left open would abort the next test that starts its own.
    throw;
  }
  return ::testing::internal::GetCapturedStderr();
}

// The console services, the interpreter and the stuck watchdog, with the
// guest code of call_check_guest.s and its names.
class Machine {
 public:
  // With the run's vozaz report, which keeps quiet about failures inside a
  // check.
  Machine() : hook_(set_fatal_hook(vozaz_report(VozazReportSettings{}, FatalHook{}))) {
    rt::write_bytes(cpu(), guest_code_call_check_guest().base, guest_code_call_check_guest().bytes);
    // Only the first address of a function gets its name; the table ends at an entry with a null
    // name. An address inside a function stays a bare number, which the restored-code test relies
    // on.
    rt::set_address_namer(cpu(), [](u32 addr) -> std::optional<std::string> {
      for (const testing::GuestSymbol* s = guest_code_call_check_guest().symbols; s->name; ++s)
        if (s->addr == addr) return std::string(s->name);
      return std::nullopt;
    });
    // Needs both the Cpu and the interpreter, which exist by now because the members are built
    // before the constructor's body runs.
    install_stuck_watchdog(cpu(), interp_, WatchdogSettings{});
    cpu().regs.gpr[1] = kStackTop;
  }
  // Puts back the hook that was there before, so a later test does not fail through this machine's
  // report.
  ~Machine() { set_fatal_hook(hook_); }
  // A copy would put the fatal hook back a second time when it is destroyed.
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  rt::Cpu& cpu() { return *bare_.cpu; }
  sdk::Sdk& sdk() { return *bare_.sdk; }
  std::shared_ptr<const ppc::Interpreter> interp() const { return interp_; }
  BareSdk& bare() { return bare_; }

  void port(std::string_view name, rt::HostFn host) { rt::register_fn(cpu(), sym(name), host, rt::return_kind::r3); }

  // A saved call of `name` with r3 and the word below r1 set.
  rt::CallCapture saved_call(std::string_view name, u32 r3, bool strict = false, u32 stack_word = 0x1234) {
    cpu().regs.gpr[3] = r3;
    // The word goes into memory before the capture and is cleared after it, so a check that finds
    // it again can only have it from the saved call.
    rt::write32(cpu(), kStackTop - 8, stack_word);
    cpu().strict = strict;
    rt::CallCapture capture = rt::capture_call(cpu(), sym(name), cpu().regs);
    // Strict is on only while the capture is taken. The check must then take it from the saved
    // call, not from a Cpu that still has it set.
    cpu().strict = 0;
    rt::write32(cpu(), kStackTop - 8, 0);
    return capture;
  }

  // The call check's lines; `passed` what it gave.
  std::string check(const rt::CallCapture& capture, u32 repeat, bool& passed) {
    return stderr_of([&] { passed = check_capture(cpu(), nullptr, capture, repeat, "saved.call"); });
  }

 private:
  // The members' order matters: the hook is swapped first, then bare_ makes the Cpu, then interp_
  // is installed on that Cpu. Moving interp_ above bare_ would use a Cpu not yet built.
  FatalHook hook_;
  BareSdk bare_;
  std::shared_ptr<ppc::Interpreter> interp_ = install_game_interpreter(cpu());
};

// Each row saves one call with r3 = 5 and checks it twice. The lines for call 2 repeat those for
// call 1, which shows that the first run, even one cut short, leaves nothing that alters the
// second.
TEST(CallCheckTest, WhatBecomesOfEachRun) {
  const struct {
    const char* function;
    rt::HostFn port;
    bool strict;
    u32 stack_word;
    std::string lines;
    // True when the port agrees or differs only through unwritten stack. A mismatch, a dropped
    // call or a failing original makes it false.
    bool passed;
  } cases[] = {
      {"plus_one", returns_r3_plus_one, false, 1,
       "  plus_one call 1: the port agrees\n  plus_one call 2: the port agrees\n", true},
      {"plus_one", returns_r3_plus_two, false, 1,
       "  plus_one call 1:\n    Reg { name: \"r3\", original: 0x6, port: 0x7 }\n"
       "  plus_one call 2:\n    Reg { name: \"r3\", original: 0x6, port: 0x7 }\n",
       false},
      {"plus_one", returns_r3_plus_two, true, 1,
       "  plus_one call 1 with its inputs changed:\n    Reg { name: \"r3\", original: 0x6, port: 0x7 }\n"
       "  plus_one call 2 with its inputs changed:\n    Reg { name: \"r3\", original: 0x6, port: 0x7 }\n",
       false},
      // The mismatch goes with a zeroed stack.
      {"stack_word", returns_zero, false, 0x1234,
       "  stack_word call 1: differs only because the original reads stack it never wrote\n"
       "  stack_word call 2: differs only because the original reads stack it never wrote\n",
       true},
      // A saved call gets 50,000,000 interpreted instructions, a strict one
      // not even a beat of the watchdog.
      {"spins", returns, false, 1,
       "  spins call 1: dropped: its original ran past its deadline\n"
       "  spins call 2: dropped: its original ran past its deadline\n",
       false},
      {"spins", returns, true, 1,
       "  spins call 1: dropped: its original ran too long\n  spins call 2: dropped: its original ran too long\n",
       false},
      {"faults", returns, true, 1,
       "  faults call 1: dropped: its original failed: unmapped read of 4 bytes at 0x00001000\n"
       "  faults call 2: dropped: its original failed: unmapped read of 4 bytes at 0x00001000\n",
       false},
      // Outside strict mode the original's failure is compared, then stops the run.
      {"faults", returns, false, 1,
       "  faults call 1:\n    Vozaz { original: Some(\"unmapped read of 4 bytes at 0x00001000\"), port: None }\n"
       "  faults call 1: the original stopped: unmapped read of 4 bytes at 0x00001000\n"
       "  faults call 2:\n    Vozaz { original: Some(\"unmapped read of 4 bytes at 0x00001000\"), port: None }\n"
       "  faults call 2: the original stopped: unmapped read of 4 bytes at 0x00001000\n",
       false},
      // The second look zeroes the stack, and the original then never ends.
      {"waits_on_stack", returns_zero, false, 0x1234,
       "  waits_on_stack call 1: dropped: its second look ran away\n"
       "  waits_on_stack call 2: dropped: its second look ran away\n",
       false},
  };
  for (const auto& c : cases) {
    // A new machine for each row, so that neither the port nor the memory of one case reaches the
    // next.
    Machine m;
    m.port(c.function, c.port);
    const rt::CallCapture capture = m.saved_call(c.function, 5, c.strict, c.stack_word);
    // Starts as the opposite of the expected value, so a check that never sets it fails the row.
    bool passed = !c.passed;
    const std::string lines = m.check(capture, 2, passed);
    const std::string header =
        fmt::format("checking {} again{}, 2 times\n", c.function, c.strict ? " as a mutated check" : "");
    EXPECT_EQ(lines, header + c.lines) << c.function;
    EXPECT_EQ(passed, c.passed) << c.function;
    // The check leaves none of the saved call's settings behind.
    EXPECT_EQ(m.cpu().strict, 0);
    EXPECT_FALSE(m.cpu().host->one_shot_stub);
    EXPECT_EQ(rt::lockstep_state(m.cpu()).strict_mutation, 0);
    // This one lives outside the Cpu, so a fresh Machine would not clear it: a deadline left set
    // by the spins row could cut short a later row's call.
    EXPECT_EQ(call_deadline, 0u);
  }
}

// Goes through the ways a saved call can be refused, in order: no port registered, a damaged file,
// a file that is gone. The good file is checked in between, so the damaged one differs from it
// only by its length.
TEST(CallCheckTest, SavedCallFilesAndTheirPort) {
  Machine m;
  const std::filesystem::path path = korv::testing::temp_path("korv_saved_call");
  // Taken before any port is registered: saving a call needs only the guest function, checking it
  // needs both sides.
  const rt::CallCapture capture = m.saved_call("plus_one", 5);
  EXPECT_EQ(fatal_text_of([&] { check_capture(m.cpu(), nullptr, capture, 1, "saved.call"); }),
            "saved.call: plus_one has no port in this run");
  m.port("plus_one", returns_r3_plus_one);
  const std::vector<u8> file = rt::compress_call_capture(capture);
  const auto write = [&](std::span<const u8> bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  write(file);
  bool passed = false;
  EXPECT_EQ(stderr_of([&] { passed = check_call_file(m.cpu(), nullptr, path.string(), 1); }),
            "checking plus_one again, 1 times\n  plus_one call 1: the port agrees\n");
  EXPECT_TRUE(passed);
  // One byte short is enough for the whole file to be refused; no part of it is run.
  write(std::span(file).first(file.size() - 1));
  EXPECT_EQ(fatal_text_of([&] { check_call_file(m.cpu(), nullptr, path.string(), 1); }),
            path.string() + ": not a saved call");
  std::filesystem::remove(path);
  EXPECT_EQ(fatal_text_of([&] { check_call_file(m.cpu(), nullptr, path.string(), 1); }),
            path.string() + ": No such file or directory");
}

// One call agrees and the other differs only through the stack word 0x1234 that saved_call leaves
// by default, where the port gives zero. Both count as passing, so the corpus passes as a whole.
TEST(CallCheckTest, CorpusOfCalls) {
  Machine m;
  m.port("plus_one", returns_r3_plus_one);
  m.port("stack_word", returns_zero);
  const std::filesystem::path path = korv::testing::temp_path("korv_corpus_check");
  const std::vector<u8> bytes =
      corpus_bytes(std::vector<SavedCall>{rt::compress_call_capture(m.saved_call("plus_one", 5)),
                                          rt::compress_call_capture(m.saved_call("stack_word", 0))});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  bool passed = false;
  // The corpus adds one heading of its own; below it each call prints just what it prints when
  // checked alone, in the order saved.
  EXPECT_EQ(stderr_of([&] { passed = check_corpus(m.cpu(), nullptr, path.string(), 1); }),
            "checking the 2 calls of " + path.string() +
                " again, 1 times each\n"
                "checking plus_one again, 1 times\n  plus_one call 1: the port agrees\n"
                "checking stack_word again, 1 times\n"
                "  stack_word call 1: differs only because the original reads stack it never wrote\n");
  EXPECT_TRUE(passed);
  std::filesystem::remove(path);
}

TEST(RestoredCodeTest, TheTextSectionsAgainstMemory) {
  Machine m;
  const testing::GuestCode& code = guest_code_call_check_guest();
  disc::Dol dol{};
  // Padding, so that the code starts at file offset 0x100. A report that mixed up file offsets and
  // guest addresses would then compare the wrong bytes.
  dol.bytes.assign(0x100, 0);
  dol.bytes.insert(dol.bytes.end(), code.bytes.begin(), code.bytes.end());
  dol.bytes.insert(dol.bytes.end(), 16, 0xEE);  // a data section, not compared
  const u32 size = u32(code.bytes.size());
  // Each section is file offset, guest address, length and whether it is data. The data section's
  // 0xEE bytes were never written to memory, so comparing it would show up as differences.
  dol.sections = {{0x100, code.base, size, false}, {0x100 + size, 0x80200000, 16, true}};
  EXPECT_EQ(restored_code_report(m.cpu(), dol),
            (std::vector<std::string>{
                fmt::format("restored code matches the executable: {} bytes in 1 text sections", size)}));
  // The later byte is changed first, yet the report lists the earlier one first: the lines follow
  // the addresses, not the order of the writes.
  rt::write8(m.cpu(), sym("faults") + 3, 0x01);
  rt::write8(m.cpu(), sym("faults"), 0xFF);
  // Points at file offset 0x100 again but at an address without memory. Its two bytes count both
  // as compared and as differing, which gives 2 changed + 2 unmapped = 4 of size + 2.
  dol.sections.push_back({0x100, 0xE0100000, 2, false});  // outside guest memory
  EXPECT_EQ(restored_code_report(m.cpu(), dol),
            (std::vector<std::string>{
                fmt::format("restored code differs from the executable in 4 of {} bytes:", size + 2),
                "  faults: FF, the executable has 39",
                fmt::format("  0x{:08X}: 01, the executable has 00", sym("faults") + 3),
                // the first two bytes of the code again, where no memory is
                "  0xE0100000: unmapped, the executable has 38", "  0xE0100001: unmapped, the executable has 63"}));
}

// Drives a capture by making checked calls one at a time and reading back the corpus file that
// finish() writes.
class CaptureToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Adds two where the original adds one, so every plus_one call mismatches until a test
    // registers another port.
    m_.port("plus_one", returns_r3_plus_two);
    m_.port("stack_word", returns_zero);
    // Treats any address as the start of an 8-byte range, room for two PowerPC instructions.
    rt::set_coverage_range(m_.cpu().host->coverage, [](u32 addr) { return std::make_pair(addr, addr + 8); });
  }
  void TearDown() override { std::filesystem::remove(output_); }

  // Looks the port up anew on each call, so a port registered halfway through a test is the one
  // used from then on. r1 is set each time, so that every call starts from the same stack.
  void check(std::string_view name, u32 r3) {
    m_.cpu().regs.gpr[3] = r3;
    m_.cpu().regs.gpr[1] = kStackTop;
    rt::lockstep_call(m_.cpu(), sym(name), rt::lookup_fn(m_.cpu(), sym(name))->host, rt::return_kind::r3);
  }

  // Reads the file back from disk, not the tool's memory. If it does not parse as a corpus,
  // std::get throws and the test fails.
  std::vector<rt::CallCapture> corpus() const {
    std::ifstream in(output_, std::ios::binary);
    const std::vector<u8> bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<rt::CallCapture> captures;
    const auto parsed = parse_corpus(bytes);
    for (const SavedCall& call : std::get<std::vector<SavedCall>>(parsed))
      captures.push_back(*rt::decompress_call_capture(call));
    return captures;
  }

  Machine m_;
  std::filesystem::path output_ = korv::testing::temp_path("korv_capture");
};

TEST_F(CaptureToolTest, KeepsNewCodeAndTheFirstMismatches) {
  // Two mismatches at most are kept: of the four calls with r3 = 10 to 13, the file gets 10 and
  // 11.
  rt::lockstep_state(m_.cpu()).keep_count = 2;
  CaptureSettings settings;
  settings.output = output_.string();
  // Only listed functions are captured, so the stack_word call below adds nothing. The second
  // capture leaves the list empty, which means no restriction.
  settings.functions = {sym("plus_one")};
  settings.first_field = 0;
  const std::shared_ptr<CaptureTool> tool = start_capture(m_.cpu(), settings);
  for (u32 r3 = 10; r3 < 14; ++r3) check("plus_one", r3);  // every call mismatches
  check("stack_word", 1);                                  // not listed
  EXPECT_EQ(stderr_of([&] { tool->finish(); }), "capture " + output_.string() + ": 2 saved calls, 2 of them new\n");
  const std::vector<rt::CallCapture> saved = corpus();
  ASSERT_EQ(saved.size(), 2u);
  // Each holds the call's inputs.
  EXPECT_EQ(saved[0].target, sym("plus_one"));
  EXPECT_EQ(saved[0].regs.gpr[3], 10u);
  EXPECT_EQ(saved[1].regs.gpr[3], 11u);

  // A later capture keeps the earlier corpus first; a clean call of new code
  // is kept, one of code already covered is not; nothing before the field.
  rt::set_fn_mode(m_.cpu(), sym("plus_one"), rt::fn_mode::port);
  // Now the port agrees, so the next calls can be kept only for the code they cover, not for a
  // mismatch.
  rt::register_fn(m_.cpu(), sym("plus_one"), returns_r3_plus_one, rt::return_kind::r3);
  // Input and output are the same file: the two old calls must survive the rewrite, and with one
  // new call the total is 2 + 1 = 3.
  settings.corpus = output_.string();
  settings.functions = {};
  const std::shared_ptr<CaptureTool> again = start_capture(m_.cpu(), settings);
  check("plus_one", 20);
  // Runs the same instructions as the call with 20, so it adds no coverage and is left out.
  check("plus_one", 21);
  m_.bare().sdk->hw.field_count = 0;
  EXPECT_EQ(stderr_of([&] { again->finish(); }), "capture " + output_.string() + ": 3 saved calls, 1 of them new\n");
  ASSERT_EQ(corpus().size(), 3u);
  EXPECT_EQ(corpus()[2].regs.gpr[3], 20u);

  // The field count was set to 0 above, which is before field 5, so the stack_word call is passed
  // over. The file is still written, with the three earlier calls intact.
  settings.first_field = 5;
  const std::shared_ptr<CaptureTool> later = start_capture(m_.cpu(), settings);
  check("stack_word", 1);
  EXPECT_EQ(stderr_of([&] { later->finish(); }), "capture " + output_.string() + ": 3 saved calls, 0 of them new\n");
}

// First lets real checked calls trigger the recorder, then calls record() directly to reach the
// limit on callers and the case where LR holds no real return address.
TEST(UnwrittenReadsTest, CountedByInstructionWithTheirCallers) {
  Machine m;
  const std::shared_ptr<UnwrittenReads> reads = record_unwritten_reads(m.cpu(), m.interp());
  m.port("stack_word", returns_zero);
  for (int i = 0; i < 2; ++i) {
    // The report gives the address relative to r1, so r1 has to be the same for both calls. The
    // 0xfffffff8 in it is -8 as an unsigned 32-bit value, the word saved_call would set.
    m.cpu().regs.gpr[1] = kStackTop;
    rt::lockstep_call(m.cpu(), sym("stack_word"), returns_zero, rt::return_kind::r3);
  }
  EXPECT_EQ(stack_read_report(m.cpu(), *reads),
            (std::vector<std::string>{"reads of stack the original never wrote, by instruction:",
                                      "          2  stack_word  (4 bytes at r1+0xfffffff8; LR 0x00000000)"}));

  // Five callers: three are kept; the sentinel LR names the running port.
  UnwrittenReads direct(m.interp());
  for (u32 lr : {0x80001000u, 0x80001000u, 0x80002000u, 0x80003000u, 0x80004000u}) {
    m.cpu().regs.lr = lr;
    direct.record(m.cpu(), kStackTop - 4, 2);
  }
  // With this value in LR the caller is taken from the top of fn_stack instead. The full recorder
  // only counts the read; from_port, which starts empty, shows the name it chose.
  m.cpu().regs.lr = 0xFFFFFFF0;
  m.cpu().fn_stack = {0x80005000, sym("plus_one")};
  direct.record(m.cpu(), kStackTop - 4, 2);
  ASSERT_EQ(direct.reads().size(), 1u);
  const UnwrittenRead& read = direct.reads().begin()->second;
  EXPECT_EQ(read.count, 6u);
  EXPECT_EQ(read.callers, (std::vector<u32>{0x80001000, 0x80002000, 0x80003000}));
  UnwrittenReads from_port(m.interp());
  from_port.record(m.cpu(), kStackTop - 4, 2);
  EXPECT_EQ(from_port.reads().begin()->second.callers, (std::vector<u32>{sym("plus_one")}));
  // With nothing recorded there is no heading either.
  EXPECT_TRUE(stack_read_report(m.cpu(), UnwrittenReads(m.interp())).empty());
}

TEST(ProgressCheckTest, StopsWhenNothingNewComesForTheStaleLimit) {
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  // Three instructions are covered and one of them is known already, so 0b111 without 0b001 leaves
  // the 2 that the lines report.
  rt::merge_coverage(cpu.host->coverage, rt::CoverageBitmap{{0b111}, 0x80000000});
  ProgressCheck check;
  check.known = std::make_shared<const std::vector<u64>>(std::vector<u64>{0b001});
  check.stale_limit = 600;
  const std::string line = "instructions verified beyond the known ones, 0 functions mismatch\n";
  EXPECT_EQ(stderr_of([&] { check(cpu); }), "field 300: 2 " + line);
  // Each check schedules the next one 300 fields later; the test runs that action by hand.
  ASSERT_EQ(bare.events().back().due, field_tick(600));
  // An equal total does not move the best one's field.
  EXPECT_EQ(stderr_of([&] { bare.events().back().action(cpu); }), "field 600: 2 " + line);
  ASSERT_EQ(bare.events().back().due, field_tick(900));
  ::testing::internal::CaptureStderr();
  // The best total came at field 300 and 900 - 300 reaches the limit of 600, so this check throws
  // instead of going on. At field 600 only 300 fields had passed.
  EXPECT_THROW(bare.events().back().action(cpu), QuietStop);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "field 900: 2 " + line + "stopping: nothing new since field 300\n");
}

// Progress is new instructions plus mismatching functions, so a run that only finds new mismatches
// is not stopped as stale.
TEST(ProgressCheckTest, MismatchingFunctionsCountAsProgress) {
  BareSdk bare;
  rt::LockstepState& state = rt::lockstep_state(*bare.cpu);
  // Counted by function, not by mismatch: one plain and two strict mismatches make 2 functions,
  // and the third, with nine checks and no mismatch, adds none.
  state.stats[0x80005BB0].mismatches = 1;
  state.stats[0x80005C44].strict_mismatches = 2;
  state.stats[0x80005EBC].checks = 9;
  ProgressCheck check;
  check.known = std::make_shared<const std::vector<u64>>();
  check.stale_limit = 300;
  // 300 fields after the best one, which would reach the limit, but the total 0 + 2 beats the best
  // of 1, so the check records progress and does not throw.
  check.field = 600;
  check.best_total = 1;
  check.best_field = 300;
  EXPECT_EQ(stderr_of([&] { check(*bare.cpu); }),
            "field 600: 0 instructions verified beyond the known ones, 2 functions mismatch\n");
  // Nothing at all by field 300 stops a run with a limit of 300 at once.
  BareSdk idle;
  ProgressCheck first;
  first.known = check.known;
  first.stale_limit = 300;
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(first(*idle.cpu), QuietStop);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "field 300: 0 instructions verified beyond the known ones, 0 functions mismatch\n"
            "stopping: nothing new since field 0\n");
}

// With no stale limit given, three checks without any progress, at fields 300, 600 and 900, still
// leave a fourth scheduled for 1200.
TEST(ProgressCheckTest, WithoutTheStaleLimitItGoesOn) {
  BareSdk bare;
  ProgressCheck check;
  check.known = std::make_shared<const std::vector<u64>>();
  for (int i = 0; i < 3; ++i) {
    stderr_of([&] { (i == 0 ? check : bare.events().back().action)(*bare.cpu); });
  }
  EXPECT_EQ(bare.events().back().due, field_tick(1200));
}

TEST(PeriodicReportTest, RewritesTheFilesEvery1800Fields) {
  BareSdk bare;
  const std::filesystem::path path = korv::testing::temp_path("korv_periodic");
  auto files = std::make_shared<ReportFiles>();
  // No address namer is set on this Cpu, so the ledger's name column falls back to the address
  // itself, in upper case.
  files->ledger = LedgerFile{path.string(), {}};
  rt::lockstep_state(*bare.cpu).stats[0x80005BB0].checks = 3;
  schedule_periodic_report(*bare.sdk, files, std::make_shared<const std::vector<u32>>());
  ASSERT_EQ(bare.events().size(), 1u);
  EXPECT_EQ(bare.events()[0].due, field_tick(1800));
  // The report goes to the file alone; a running game's stderr stays quiet. The action must also
  // schedule its successor, which the next line looks for.
  EXPECT_EQ(stderr_of([&] { bare.events()[0].action(*bare.cpu); }), "");
  EXPECT_EQ(bare.events()[1].due, field_tick(3600));
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, std::string(kLedgerHeader) + "\n0x80005bb0,0x80005BB0,3,0,0,1,0,0,0\n");
  std::filesystem::remove(path);
}

TEST(LockstepReportTest, Lines) {
  Machine m;
  rt::LockstepState& state = rt::lockstep_state(m.cpu());
  // The first number is the calls checked; the third, fourth and fifth are plain mismatches,
  // differences from unwritten stack only, and mismatches with changed inputs. The summary adds 4
  // + 3 + 1 = 8 calls and counts only plus_one as mismatching.
  state.stats = {{sym("plus_one"), rt::CheckStats{4, 8, 2, 0, 0, 0}},
                 {sym("spins"), rt::CheckStats{3, 9, 0, 1, 1, 0}},
                 {sym("faults"), rt::CheckStats{1, 1, 0, 1, 0, 0}}};
  state.kept_reports = {
      {{rt::RegMismatch{"r3", 1, 2}, rt::MemMismatch{0x80001000, {0xAB}, {0x0C}}}, sym("plus_one"), 2, false},
      {{rt::RegMismatch{"f1", 0x10, 0x20}}, sym("spins"), 3, true}};
  // Makes eight mismatches in one kept report. The lines show the first six, f1 and then r4 from 0
  // to 4, and drop the last two.
  for (int i = 0; i < 7; ++i) state.kept_reports[1].mismatches.push_back(rt::RegMismatch{"r4", u64(i), 0});
  const std::vector<u32> ported = {sym("plus_one"), sym("spins"), sym("faults"), sym("stack_word")};
  const std::vector<std::string> lines = lockstep_report_lines(m.cpu(), ported);
  const std::vector<std::string> expected = {
      "lockstep: 8 calls to 3 of 4 ported functions, 1 functions mismatch",
      "  calls that differ only because the original reads stack it never wrote: spins, faults",
      "  plus_one: 2 of 4 calls mismatch",
      "  spins: 1 of 3 calls mismatch with their inputs changed",
      "  plus_one call 2:",
      "    Reg { name: \"r3\", original: 0x1, port: 0x2 }",
      "    Mem { addr: 0x80001000, original: [AB], port: [0C] }",
      "  spins call 3 with its inputs changed:",
      "    Reg { name: \"f1\", original: 0x10, port: 0x20 }",
      "    Reg { name: \"r4\", original: 0x0, port: 0x0 }",
      "    Reg { name: \"r4\", original: 0x1, port: 0x0 }",
      "    Reg { name: \"r4\", original: 0x2, port: 0x0 }",
      "    Reg { name: \"r4\", original: 0x3, port: 0x0 }",
      "    Reg { name: \"r4\", original: 0x4, port: 0x0 }",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(lockstep_passed(m.cpu()));
  state.stats.at(sym("plus_one")).mismatches = 0;
  EXPECT_TRUE(lockstep_passed(m.cpu()));  // mismatches with inputs changed do not fail a run
}

// Prepares lockstep from environment variables and looks at the mode each ported function ends up
// in. All of them start registered as plain ports.
class LockstepSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const u32 addr : ported_) rt::register_fn(*bare_.cpu, addr, returns, rt::return_kind::r3);
  }
  rt::FnMode mode(u32 addr) { return rt::lookup_fn(*bare_.cpu, addr)->mode; }

  BareSdk bare_;
  std::shared_ptr<ppc::Interpreter> interp_ = install_game_interpreter(*bare_.cpu);
  // Two ports and the game's main, which is never checked.
  const std::vector<u32> ported_ = {0x80005BB0, 0x80005C44, 0x8015FEB4};
  // Shared with the setup, which turns it true when checking begins: at once for field 0,
  // otherwise from the scheduled event.
  std::shared_ptr<bool> started_ = std::make_shared<bool>(false);
};

TEST_F(LockstepSettingsTest, TargetsAndSettings) {
  const std::filesystem::path done = korv::testing::temp_path("korv_done");
  // Lists one of the two ports as done, so it is dropped from the targets. With main skipped as
  // well, only 0x80005BB0 is left.
  std::ofstream(done) << "address,name\n0x80005c44,lbColl_80005C44,3\n";
  // Switches such as LOCKSTEP_FIRST work by being set, even to nothing. Numbers that do not parse
  // count as not given, so LOCKSTEP_CALLS=x leaves no quota.
  ScopedEnv env(Env{{"LOCKSTEP_DONE", done.string()},
                    {"LOCKSTEP_KEEP", "0"},
                    {"LOCKSTEP_TRACE_CALLS", ""},
                    {"LOCKSTEP_FIRST", ""},
                    {"LOCKSTEP_CALLS", "x"},
                    {"LOCKSTEP_BUDGET", "100"},
                    {"LOCKSTEP_UNLIMITED", "0x80005BB0, memcpy"},
                    {"LOCKSTEP_MUTATE", "a"},
                    {"LOCKSTEP_SEED", "9"},
                    {"LOCKSTEP_TRACE_DEEP", "lbColl_80005BB0"}});
  const LockstepSetup setup = prepare_lockstep(*bare_.cpu, *bare_.sdk, ported_, 0, interp_, started_);
  std::filesystem::remove(done);
  EXPECT_EQ(setup.targets, (std::vector<u32>{0x80005BB0}));
  EXPECT_TRUE(*started_);
  EXPECT_EQ(mode(0x80005BB0), rt::fn_mode::lockstep);
  EXPECT_EQ(mode(0x80005C44), rt::fn_mode::port);
  EXPECT_EQ(mode(0x8015FEB4), rt::fn_mode::port);
  const rt::LockstepState& state = rt::lockstep_state(*bare_.cpu);
  EXPECT_EQ(state.keep_count, 0u);  // which still keeps one report per function
  EXPECT_EQ(bare_.cpu->call_recording, 1);
  EXPECT_EQ(state.first_only, 1);
  EXPECT_EQ(state.trace_log, 0);
  EXPECT_FALSE(state.calls_quota);
  EXPECT_EQ(state.cost_budget, 100u);
  // The list takes addresses and names mixed, with spaces after commas; memcpy is resolved to its
  // address.
  EXPECT_EQ(state.unlimited, (std::set<u32>{0x80005BB0, 0x800031F4}));
  EXPECT_EQ(state.mutate_count, 0u);  // a letter: no mutation, and the seed is not read
  EXPECT_EQ(state.rng, 0u);
  EXPECT_EQ(state.focus, 0x80005BB0u);
  EXPECT_FALSE(setup.capture);
  EXPECT_FALSE(setup.stack_reads);
  // What the checks know of the guest code.
  EXPECT_LT(bare_.cpu->host->code_lo, 0x80005BB0u);
  EXPECT_GT(bare_.cpu->host->code_hi, 0x80300000u);
  ASSERT_GE(state.read_only_ranges.size(), 2u);
  EXPECT_EQ(state.read_only_ranges[0], (std::pair<u32, u32>{0x803B7240, 0x803B9840}));
  EXPECT_EQ(state.read_only_ranges[1], (std::pair<u32, u32>{0x804D79E0, 0x804DEC00}));
  // The three arguments of memcpy: destination, source and length.
  EXPECT_EQ(bare_.cpu->host->stop_arg_counts.at(0x800031F4).int_args, 3);
}

TEST_F(LockstepSettingsTest, MutationSeedsAndFiles) {
  const struct {
    const char* seed;
    u64 rng;
  } cases[] = {{"7", 7}, {"x", 1}, {nullptr, 1}};
  // "+4" is read as 4, unlike the letter in the test above. A seed that is missing or unreadable
  // becomes 1, so such runs still repeat.
  for (const auto& c : cases) {
    // A fresh Cpu for each seed, so that a value left by the case before cannot pass for the right
    // one.
    BareSdk bare;
    std::vector<std::pair<std::string, std::string>> settings = {{"LOCKSTEP_MUTATE", "+4"}, {"LOCKSTEP_DIRECTED", ""}};
    if (c.seed) settings.emplace_back("LOCKSTEP_SEED", c.seed);
    ScopedEnv env(settings);
    prepare_lockstep(*bare.cpu, *bare.sdk, {}, 0, interp_, started_);
    EXPECT_EQ(rt::lockstep_state(*bare.cpu).mutate_count, 4u);
    EXPECT_EQ(rt::lockstep_state(*bare.cpu).rng, c.rng);
    EXPECT_EQ(rt::lockstep_state(*bare.cpu).directed, 1);
  }
  const std::filesystem::path needed = korv::testing::temp_path("korv_needed");
  const std::filesystem::path targets = korv::testing::temp_path("korv_targets");
  // A function's address, then its ranges as LO-HI in hexadecimal without a prefix.
  std::ofstream(needed) << "80005bb0 80005bb0-80005bc0\n";
  // The trailing "# flip" is not just a remark: it makes the target's op xor_with, as checked
  // below.
  std::ofstream(targets) << "80005bb0 reg 3 & 10 # flip\n";
  {
    ScopedEnv env(
        Env{{"LOCKSTEP_NEEDED", needed.string()}, {"LOCKSTEP_TARGETS", targets.string()}, {"LOCKSTEP_UNINIT", ""}});
    const LockstepSetup setup = prepare_lockstep(*bare_.cpu, *bare_.sdk, ported_, 0, interp_, started_);
    const rt::LockstepState& state = rt::lockstep_state(*bare_.cpu);
    EXPECT_EQ(state.needed_ranges.at(0x80005BB0), (std::vector<std::pair<u32, u32>>{{0x80005BB0, 0x80005BC0}}));
    ASSERT_EQ(state.directed_targets.at(0x80005BB0).size(), 1u);
    EXPECT_EQ(state.directed_targets.at(0x80005BB0)[0].op, rt::target_op::xor_with);
    EXPECT_TRUE(setup.stack_reads);
    // LOCKSTEP_UNINIT has to do both: return the recorder to the caller and install the handler
    // that feeds it.
    EXPECT_TRUE(*bare_.cpu->host->unwritten_read_handler.borrow());
  }
  // A line that is not a target stops the run, naming it, rather than
  // leaving that target out of the directed checks unseen.
  std::ofstream(targets) << "80005bb0 reg 3 & 10\n80005bb0 reg 3 & zz\n";
  {
    ScopedEnv env(Env{{"LOCKSTEP_TARGETS", targets.string()}});
    EXPECT_EQ(fatal_text_of([&] { prepare_lockstep(*bare_.cpu, *bare_.sdk, ported_, 0, interp_, started_); }),
              targets.string() + ": line 2 is not a lockstep target: 80005bb0 reg 3 & zz");
  }
  std::ofstream(needed) << "80005bb0 80005bb0-80005bc0\n80005c44 80005c44+8\n";
  {
    ScopedEnv env(Env{{"LOCKSTEP_NEEDED", needed.string()}});
    EXPECT_EQ(fatal_text_of([&] { prepare_lockstep(*bare_.cpu, *bare_.sdk, ported_, 0, interp_, started_); }),
              needed.string() + ": line 2 has a range that is not LO-HI of two hexadecimal values: 80005c44+8");
  }
  std::filesystem::remove(needed);
  std::filesystem::remove(targets);
  // The file was removed just above. A named file that cannot be opened stops the run instead of
  // counting as an empty list.
  ScopedEnv env(Env{{"LOCKSTEP_NEEDED", needed.string()}});
  EXPECT_EQ(fatal_text_of([&] { prepare_lockstep(*bare_.cpu, *bare_.sdk, ported_, 0, interp_, started_); }),
            needed.string() + ": No such file or directory");
}

TEST_F(LockstepSettingsTest, FromAFieldOn) {
  // With a start field of 30 the targets are settled right away, but each function keeps running
  // as a port until the event for that field switches it.
  const LockstepSetup setup = prepare_lockstep(*bare_.cpu, *bare_.sdk, ported_, 30, interp_, started_);
  EXPECT_EQ(setup.targets, (std::vector<u32>{0x80005BB0, 0x80005C44}));
  EXPECT_EQ(mode(0x80005BB0), rt::fn_mode::port);
  EXPECT_FALSE(*started_);
  ASSERT_EQ(bare_.events().size(), 1u);
  EXPECT_EQ(bare_.events()[0].due, field_tick(30));
  bare_.events()[0].action(*bare_.cpu);
  EXPECT_TRUE(*started_);
  EXPECT_EQ(mode(0x80005BB0), rt::fn_mode::lockstep);
  EXPECT_EQ(mode(0x80005C44), rt::fn_mode::lockstep);
  EXPECT_EQ(mode(0x8015FEB4), rt::fn_mode::port);
}

// Checks the ends of the list and main, whose place in it is why the third address of ported_
// never becomes a target.
TEST_F(LockstepSettingsTest, SkippedFunctionsByName) {
  const std::vector<u32> skipped = lockstep_skip_addresses();
  ASSERT_EQ(skipped.size(), 10u);
  EXPECT_EQ(skipped[0], 0x8000522Cu);  // __start
  EXPECT_EQ(skipped[1], 0x8015FEB4u);  // main
  EXPECT_EQ(skipped[8], 0x803227CCu);  // __setjmp
  EXPECT_EQ(skipped[9], 0x80322840u);  // __longjmp
}

TEST(WatchSettingsTest, CallPrintsRunTheHookTheyWrap) {
  Machine m;
  int runs = 0;
  bool skip = false;
  // The gate lambda captures nothing, so it reaches the local skip through this static pointer.
  static bool* skip_now = nullptr;
  skip_now = &skip;
  // The hook has to be in place before the prints are installed, since they wrap what they find at
  // the address. A gate that gives true holds the hook back.
  rt::add_gated_hook(
      m.cpu(), sym("plus_one"), [](rt::Cpu&, u32) { return *skip_now; }, rt::make_hook([&runs](rt::Cpu&) { ++runs; }));
  {
    ScopedEnv env(Env{{"CALLS", fmt::format("{:x}", sym("plus_one"))}});
    install_call_prints(m.cpu());
  }
  m.cpu().regs.gpr[3] = 5;
  m.cpu().regs.gpr[6] = 0xABCDEF;
  // The caller shown after "from" is the name of the address in LR.
  m.cpu().regs.lr = sym("faults");
  m.bare().sdk->hw.field_count = 12;
  EXPECT_EQ(stderr_of([&] { rt::run_hooks(m.cpu(), sym("plus_one")); }),
            "field 12: plus_one(00000005, 00000000, 00000000, 00ABCDEF) from faults [hooked]\n");
  EXPECT_EQ(runs, 1);
  skip = true;
  // Held back by its gate, the hook does not run and the line loses its [hooked] mark, but the
  // call is still printed.
  EXPECT_EQ(stderr_of([&] { rt::run_hooks(m.cpu(), sym("plus_one")); }),
            "field 12: plus_one(00000005, 00000000, 00000000, 00ABCDEF) from faults\n");
  EXPECT_EQ(runs, 1);
}

TEST(WatchSettingsTest, WritePrints) {
  Machine m;
  {
    // The address is hexadecimal, with or without 0x, and the length decimal.
    ScopedEnv env(Env{{"WATCH_ADDR", "0x80400000,8"}});
    install_write_watch_setting(m.cpu(), m.interp());
  }
  EXPECT_EQ(m.cpu().write_watch_len, 8u);
  // Four ports deep, but the line names three, innermost first, so plus_one, the outermost, is
  // left out.
  m.cpu().fn_stack = {sym("plus_one"), sym("spins"), sym("faults"), sym("stack_word")};
  EXPECT_EQ(stderr_of([&] { rt::write8(m.cpu(), 0x80400003, 0xAB); }),
            "write AB to 80400003 at 0x00000000 (ports: stack_word < faults < spins)\n");
  m.cpu().lockstep_side = 1;
  // Eight bytes written at once give one line with the whole value. Setting lockstep_side above
  // adds the mark for the original's side.
  EXPECT_EQ(stderr_of([&] { rt::write64(m.cpu(), 0x80400000, 0x0102030405060708); }),
            "write 0102030405060708 to 80400000 at 0x00000000 (ports: stack_word < faults < spins) [original side]\n");
  m.cpu().lockstep_side = 0;
  // The watch covers 0x80400000 up to but not including 0x80400008, so this first byte past it
  // prints nothing.
  EXPECT_EQ(stderr_of([&] { rt::write8(m.cpu(), 0x80400008, 1); }), "");

  // A bad length is reported by itself, a bad address together with the expected form. An empty
  // address is an error too, so its message ends right after the colon.
  const struct {
    const char* value;
    std::string text;
  } bad[] = {{"80400000,abc", "WATCH_ADDR: not a decimal length: abc"},
             {"zz", "WATCH_ADDR=addr[,len]: not a hexadecimal address: zz"},
             {",4", "WATCH_ADDR=addr[,len]: not a hexadecimal address: "}};
  for (const auto& c : bad) {
    ScopedEnv env(Env{{"WATCH_ADDR", c.value}});
    EXPECT_EQ(fatal_text_of([&] { install_write_watch_setting(m.cpu(), m.interp()); }), c.text);
  }
  ScopedEnv env(Env{{"WATCH_ADDR", "80400000"}});
  install_write_watch_setting(m.cpu(), m.interp());
  // Without a length the watch covers one 32-bit word, and replaces the 8 bytes set earlier.
  EXPECT_EQ(m.cpu().write_watch_len, 4u);
}

}  // namespace
}  // namespace korv::run
