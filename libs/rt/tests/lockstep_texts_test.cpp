// Texts and comparison rules of lockstep results, without running checks.
#include <gtest/gtest.h>

#include <bit>

#include "mem/journal.h"
#include "rt/event_log.h"
#include "base/payloads.h"
#include "rt/lockstep.h"
#include "rt/lockstep_calls.h"
#include "rt/lockstep_state.h"
#include "rt/mismatch.h"

namespace korv::rt {
namespace {

// Builds the exception_ptr that the failure functions take, without throwing. make_exception_ptr
// keeps the static type of p, and that type is what the texts below depend on.
template <class Payload>
std::exception_ptr payload(Payload p) {
  return std::make_exception_ptr(std::move(p));
}

TEST(LockstepTexts, TraceEvents) {
  auto cpu = new_cpu();
  // The namer knows one address. The same kind of event at 0x80003104 therefore shows the
  // fallback, which is the address in hexadecimal.
  set_address_namer(*cpu, [](u32 addr) -> std::optional<std::string> {
    if (addr == 0x80003100) return "OSReport";
    return std::nullopt;
  });
  // The fields of an event are kind, address, size in bytes and value. Addresses print with eight
  // digits and the value without padding. A value of 0 still prints, as 0x0, and the value appears
  // in the text of writes only.
  const std::vector<std::pair<TraceEvent, std::string>> cases = {
      {{trace_kind::call, 0x80003100, 0, 0}, "call to OSReport"},
      {{trace_kind::call, 0x80003104, 0, 0}, "call to 0x80003104"},
      {{trace_kind::read, 0xCC00206E, 2, 0}, "2-byte read of 0xCC00206E"},
      {{trace_kind::write, 0xCC006004, 4, 0xABC}, "4-byte write of 0xABC to 0xCC006004"},
      {{trace_kind::write, 0xCC000000, 1, 0}, "1-byte write of 0x0 to 0xCC000000"},
      {{trace_kind::interrupt_point, 0, 0, 0}, "interrupt point"},
      {{trace_kind::hook, 0x80003100, 0, 0}, "hook at OSReport"},
  };
  for (const auto& [event, text] : cases) EXPECT_EQ(format_trace_event(*cpu, event), text);
}

TEST(LockstepTexts, FailureTextsAndKeys) {
  // The longjmp value prints as a signed number, so 0xFFFFFFFF becomes -1.
  EXPECT_EQ(describe_vozaz(payload(GuestLongjmp{0x80006000, 0xFFFFFFFF})), "longjmp to 0x80006000 with -1");
  // The argument text goes between the parentheses as it stands, with its quotes left unescaped.
  EXPECT_EQ(describe_vozaz(payload(NeverReturns{0x8000ABCD, "0x1, \"x\""})),
            "called 0x8000ABCD, which never returns, with (0x1, \"x\")");
  EXPECT_EQ(describe_vozaz(payload(UnmappedAccess{0x81800000, 4, true})), "unmapped write of 4 bytes at 0x81800000");
  EXPECT_EQ(describe_vozaz(payload(FatalText{"made up"})), "made up");
  EXPECT_EQ(describe_vozaz(payload(CheckStop{"made too many calls"})), "made too many calls");
  EXPECT_EQ(describe_vozaz(payload(NestedDrop{})), "vozaz");

  // A key drops what may differ between two runs that failed alike. The prefix "unmapped " with
  // its space is enough for "memory fault", while "unmapped" without the space stays as it is. For
  // other texts the " (in ...)" endings go, both of them when there are two.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"unmapped read of 4 bytes at 0x00000000 (in a < b)", "memory fault"},
      {"unmapped write of 1 bytes at 0x81800000", "memory fault"},
      {"unmapped ", "memory fault"},
      {"unmapped", "unmapped"},
      {"boom (in f)", "boom"},
      {"boom (in f) (in g)", "boom"},
      {"boom", "boom"},
  };
  for (const auto& [text, key] : keys) EXPECT_EQ(vozaz_key(text), key) << text;

  // The payload's type decides for NeverReturns and UnmappedAccess. For FatalText the text
  // decides: an unmapped access reported as text counts as expected, while "boom" does not.
  EXPECT_TRUE(is_expected_failure(payload(NeverReturns{1, ""})));
  EXPECT_TRUE(is_expected_failure(payload(UnmappedAccess{0, 4, false})));
  EXPECT_TRUE(is_expected_failure(payload(FatalText{"unmapped read of 1 bytes at 0x00000000"})));
  EXPECT_FALSE(is_expected_failure(payload(FatalText{"boom"})));
  EXPECT_FALSE(is_expected_failure(payload(GuestLongjmp{0, 0})));
}

// Number formats differ by kind: register values have no padding, memory bytes have two upper-case
// digits, and call arguments have eight digits without 0x. A side that has no value prints as
// None.
TEST(LockstepTexts, MismatchDebugForms) {
  EXPECT_EQ(mismatch_debug(RegMismatch{"r3", 1, 0x10}), "Reg { name: \"r3\", original: 0x1, port: 0x10 }");
  EXPECT_EQ(mismatch_debug(MemMismatch{0x80001000, {0xAB}, {0x0C}}),
            "Mem { addr: 0x80001000, original: [AB], port: [0C] }");
  EXPECT_EQ(mismatch_debug(VozazMismatch{std::nullopt, "x"}), "Vozaz { original: None, port: Some(\"x\") }");
  EXPECT_EQ(mismatch_debug(CallMismatch{2, TracedCall{"f", {1, 2, 3, 4}}, std::nullopt}),
            "Call { index: 2, original: Some(f [00000001, 00000002, 00000003, 00000004]), port: None }");
}

// Two outcomes over one page of RAM at 0x80010000 (page 0x10).
struct Outcomes {
  // Both outcomes point at this member, so an Outcomes object has to stay where it was built. A
  // copied or moved one would still point at the old entry.
  mem::Journal entry;
  RunOutcome original;
  RunOutcome port;
  // Pages are 4096 bytes and counted from the start of RAM, so byte 0x100 of this page is address
  // 0x80010100.
  static constexpr u32 kPage = 0x10;

  Outcomes() {
    // The page at entry and both result pages start out equal, so a test sees just the memory
    // differences that it writes itself.
    entry.pages.emplace(kPage, std::make_unique<mem::Page>());
    original.journal = &entry;
    port.journal = &entry;
    original.pages.emplace(kPage, std::make_unique<mem::Page>());
    port.pages.emplace(kPage, std::make_unique<mem::Page>());
  }
  mem::Page& original_page() { return *original.pages.at(kPage); }
  mem::Page& port_page() { return *port.pages.at(kPage); }
};

TEST(LockstepCompare, ResultRegistersByReturnKind) {
  auto cpu = new_cpu();
  struct Case {
    ReturnKind kind;
    std::vector<std::string> differing;
  };
  // The port differs in r3 above its low byte, in r4 and in f1.
  const std::vector<Case> cases = {
      {return_kind::r3_r4_f1, {"r3", "r4", "f1"}}, {return_kind::none, {}}, {return_kind::r3, {"r3"}},
      {return_kind::r3_byte, {}},                   {return_kind::r3_half, {"r3"}},
      {return_kind::r3_r4, {"r3", "r4"}},           {return_kind::f1, {"f1"}},
      {9, {"r3", "r4", "f1"}},
  };
  for (const Case& c : cases) {
    Outcomes o;
    // The low bytes agree (AB and AB), so r3_byte finds nothing. The low halves are 0x00AB and
    // 0x01AB, so r3_half reports r3. Kind 9 is not one of the named kinds and is compared as
    // widely as r3_r4_f1.
    o.original.regs.gpr[3] = 0x000000AB;
    o.port.regs.gpr[3] = 0x00FF01AB;
    o.port.regs.gpr[4] = 1;
    o.port.regs.fpr[1].ps0 = 1.0;
    // The second half of f1 differs too, yet f1 is listed once per comparison.
    o.port.regs.fpr[1].ps1 = 5.0;
    std::vector<std::string> names;
    // std::get throws if the mismatch is of another kind, so this loop also fails on an unexpected
    // memory or failure mismatch.
    for (const Mismatch& m : compare_return_regs(*cpu, o.original, o.port, c.kind, 0x80400000))
      names.push_back(std::get<RegMismatch>(m).name);
    EXPECT_EQ(names, c.differing) << "kind " << int(c.kind);
  }
  // r1 is compared even though the return kind names f1 alone, and it comes first in the result.
  // The f1 mismatch holds the bits of the double, not a converted number.
  Outcomes o;
  o.port.regs.gpr[1] = 4;
  o.port.regs.fpr[1].ps0 = 1.0;
  EXPECT_EQ(compare_return_regs(*cpu, o.original, o.port, return_kind::f1, 0x80400000),
            (std::vector<Mismatch>{RegMismatch{"r1", 0, 4}, RegMismatch{"f1", 0, std::bit_cast<u64>(1.0)}}));
}

TEST(LockstepCompare, FailuresComparedByKeyAndRegistersOnlyWithoutOne) {
  auto cpu = new_cpu();
  Outcomes o;
  // The addresses and the "(in leaf)" ending differ, but both texts have the key "memory fault",
  // so the failures count as equal. The difference in r3 goes unreported because the runs failed.
  o.original.failure = "unmapped read of 4 bytes at 0x00000000";
  o.port.failure = "unmapped read of 4 bytes at 0x00000010 (in leaf)";
  o.port.regs.gpr[3] = 1;
  EXPECT_TRUE(compare_return_regs(*cpu, o.original, o.port, return_kind::r3, 0x80400000).empty());
  // Now one side failed and the other did not. That is a mismatch in itself, it comes before the
  // memory mismatches, and r3 is still left out.
  o.port.failure.reset();
  o.port_page()[5] = 1;  // memory is still compared
  const std::vector<Mismatch> found = compare_return_regs(*cpu, o.original, o.port, return_kind::r3, 0x80400000);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], (Mismatch{VozazMismatch{"unmapped read of 4 bytes at 0x00000000", std::nullopt}}));
  EXPECT_EQ(found[1], (Mismatch{MemMismatch{0x80010004, {0, 0, 0, 0}, {0, 1, 0, 0}}}));
}

TEST(LockstepCompare, MemoryRunsAndWhatIsSkipped) {
  auto cpu = new_cpu();
  {
    Outcomes o;
    // Set first but expected last: the result is in address order. Each run of differing bytes is
    // widened to whole words, so byte 0xFFF shows as the word at 0xFFC.
    o.port_page()[0xFFF] = 7;
    o.port_page()[0x100] = 1;
    o.port_page()[0x101] = 2;
    o.port_page()[0x105] = 3;  // another run, within the same rounded words
    EXPECT_EQ(compare_return_regs(*cpu, o.original, o.port, return_kind::none, 0x80400000),
              (std::vector<Mismatch>{MemMismatch{0x80010100, {0, 0, 0, 0}, {1, 2, 0, 0}},
                                     MemMismatch{0x80010104, {0, 0, 0, 0}, {0, 3, 0, 0}},
                                     MemMismatch{0x80010FFC, {0, 0, 0, 0}, {0, 0, 0, 7}}}));
  }
  {
    // The stack window [r1 - 0x10000, r1 + 8) and 280 bytes of a jump buffer.
    Outcomes o;
    // With r1 at 0x80010800 the window is [0x80000800, 0x80010808), so offsets 0x000 and 0x807 are
    // skipped and 0x808 is the first one reported. The buffer covers 0xA00 to 0xB17, which makes
    // 0xB18 the next one reported.
    o.port_page()[0x000] = 1;
    o.port_page()[0x807] = 1;
    o.port_page()[0x808] = 1;
    o.port_page()[0xA00] = 1;
    o.port_page()[0xA00 + 279] = 1;
    o.port_page()[0xA00 + 280] = 1;
    cpu->host->setjmp_buffers.insert(0xC0010A00);  // either view
    const std::vector<Mismatch> found =
        compare_return_regs(*cpu, o.original, o.port, return_kind::none, 0x80010800);
    EXPECT_EQ(found, (std::vector<Mismatch>{MemMismatch{0x80010808, {0, 0, 0, 0}, {1, 0, 0, 0}},
                                            MemMismatch{0x80010B18, {0, 0, 0, 0}, {1, 0, 0, 0}}}));
  }
  {
    // A page only one run changed: the other side is the page as at entry.
    Outcomes o;
    // The two journals hold different pages, so the entry contents of a page that one run left
    // alone are in the other run's journal. Page 0x1800 is the first after 24 MB of RAM, and its
    // addresses are reported from 0xE0000000.
    mem::Journal port_entry;
    port_entry.pages.emplace(0x1800, std::make_unique<mem::Page>());
    o.port.journal = &port_entry;
    o.port.pages.clear();
    o.port.pages.emplace(0x1800, std::make_unique<mem::Page>());
    (*o.port.pages.at(0x1800))[0] = 0xEE;
    o.original_page()[4] = 0xDD;
    const std::vector<Mismatch> found =
        compare_return_regs(*cpu, o.original, o.port, return_kind::none, 0x80400000);
    EXPECT_EQ(found, (std::vector<Mismatch>{MemMismatch{0x80010004, {0xDD, 0, 0, 0}, {0, 0, 0, 0}},
                                            MemMismatch{0xE0000000, {0, 0, 0, 0}, {0xEE, 0, 0, 0}}}));
  }
}

TEST(LockstepCalls, RecordingDepthsAndTheFirstDifference) {
  auto cpu = new_cpu();
  EXPECT_FALSE(record_call(*cpu, 0x80001000, 0, 0, 0, 0));  // no record: nothing
  lockstep_state(*cpu).call_records.borrow_mut()->push_back(CallRecord{});
  const auto outer = record_call(*cpu, 0x80001000, 1, 2, 3, 4);
  ASSERT_TRUE(outer);
  (void)record_call(*cpu, 0x80002000, 0, 0, 0, 0);  // inside the first: not printed, so skipped
  close_recorded_call(*cpu, *outer);
  // The call is already closed here, so a repeated close has to be accepted.
  close_recorded_call(*cpu, *outer);
  {
    // The inner block ends this borrow before record_call works on the same records again.
    auto records = lockstep_state(*cpu).call_records.borrow_mut();
    EXPECT_EQ(records->back().original, (std::vector<CallEntry>{{0x80001000, {1, 2, 3, 4}}}));
    // With print set, calls made inside an open call are recorded as well, and port_side sends
    // them to the port's list.
    records->back().print = 1;
    records->back().port_side = 1;
  }
  (void)record_call(*cpu, 0x80001000, 1, 2, 3, 4);
  (void)record_call(*cpu, 0x80002000, 5, 0, 0, 0);
  (void)record_call(*cpu, 0x80003000, 6, 0, 0, 0);
  (void)record_call(*cpu, 0x80004000, 7, 0, 0, 0);
  {
    auto records = lockstep_state(*cpu).call_records.borrow();
    const std::vector<CallEntry>& port = records->back().port;
    ASSERT_EQ(port.size(), 4u);
    // Targets are word-aligned, so their two low bits are free to hold the depth: the second call
    // gives 0x80002000 + 1.
    EXPECT_EQ(port[1].target, 0x80002001u);
    EXPECT_EQ(port[3].target, 0x80004003u);  // 3 means 3 or more
    // This entry has depth 2, shown as four spaces, and the depth bits are gone from the printed
    // address.
    EXPECT_EQ(call_entry_text(*cpu, port[2]), "    0x80003000 [00000006, 00000000, 00000000, 00000000]");
  }
  EXPECT_EQ(call_entry_text(*cpu, std::nullopt), "");

  const std::vector<CallEntry> a = {{0x80001000, {1, 2, 3, 4}}, {0x80002000, {0x803FFF00, 9, 9, 9}}};
  std::vector<CallEntry> b = a;
  const std::unordered_map<u32, u8> none;
  EXPECT_FALSE(first_call_difference(a, b, none, 0x803F0000, 0x80400000));
  // The last two arguments bound the stack window. Two different values inside it count as equal,
  // since the runs may place their locals differently.
  b[1].args[0] = 0x803FFF80;  // both in the stack window
  EXPECT_FALSE(first_call_difference(a, b, none, 0x803F0000, 0x80400000));
  b[1].args[3] = 8;
  EXPECT_EQ(first_call_difference(a, b, none, 0x803F0000, 0x80400000), 1u);
  // The map gives the number of arguments to compare for a target. With 2 for 0x80002000, the
  // difference in args[3] is not looked at.
  EXPECT_FALSE(first_call_difference(a, b, {{0x80002000, 2}}, 0x803F0000, 0x80400000));
  // When one list is shorter, the difference is at the first index that it lacks.
  b.pop_back();
  EXPECT_EQ(first_call_difference(a, b, none, 0x803F0000, 0x80400000), 1u);
  // The depth bits take part in the comparison, so the same function called at another depth
  // differs.
  b[0].target = 0x80001001;
  EXPECT_EQ(first_call_difference(a, b, none, 0x803F0000, 0x80400000), 0u);
}

TEST(LockstepEvents, ProgressAndTheCheckFlag) {
  auto cpu = new_cpu();
  lockstep_state(*cpu).event_log.borrow_mut()->resize(3);
  // The log size (3) and the cursor (1) are chosen to differ, so the result tells which one was
  // used: side 1 gives the size and side 3 the cursor.
  lockstep_state(*cpu).replay_cursor = 1;
  cpu->lockstep_side = 1;
  EXPECT_EQ(lockstep_progress(*cpu), 3u);
  cpu->lockstep_side = 3;
  EXPECT_EQ(lockstep_progress(*cpu), 1u);
  // Setting lockstep_side by hand does not make this true.
  EXPECT_FALSE(in_lockstep_check());
}

}  // namespace
}  // namespace korv::rt
