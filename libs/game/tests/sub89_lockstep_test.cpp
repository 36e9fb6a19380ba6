// The host link's and debug tools' bit-level work in lockstep with guest code
// written from the same steps: host I/O's command words and step results,
// MCC's mail words, block map and transfer status, FIO's header and event
// decoding, the system-event ring, the performance counters and records in
// both floating-point modes, and the crash console's button scans.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub89_symbols.h"

const korv::testing::GuestCode& guest_code_sub89_lockstep();

namespace korv::game::sub89 {
namespace {

// The stand-ins' state lives in guest memory, so that the check's rollback
// between its two runs takes it back too.
constexpr u32 kLog = 0x80690000;        // count, then entries of eight words
constexpr u32 kResults = 0x80691000;    // result of stand-in k at + 4 k
constexpr u32 kDiConfig = 0x80692000;   // what __OSGetDIConfig answers
constexpr u32 kImmRead = 0x80692004;    // what an immediate read brings
constexpr u32 kTick = 0x80692008;       // the time base
constexpr u32 kBusyReads = 0x8069200C;  // status reads that still show the mailbox full
constexpr u32 kMemSize = 0x80692014;

// The numbers serve twice: as the tag of a log entry and as the index of the step's answer in
// kResults. kLock to kDeselect must stay consecutive from 1, because the host I/O test loops over
// that range to pick the step that fails. A code that answers from kResults must stay below 16,
// the number of words Bench fills in.
enum Code : u32 { kLock = 1, kSelect, kUnlock, kImm, kDma, kSync, kDeselect, kMailbox, kStatus };

// Arguments that point into the stack are logged as one marker: the frames of
// the guest code and of the port need not match.
constexpr u32 kOnStack = 0x57AC0000;
void log_call(rt::Cpu& c, u32 code, u32 extra) {
  const u32 n = rt::read32(c, kLog);
  // With n = 2 the entry starts at kLog + 4 + 64 = 0x80690044.
  const u32 e = kLog + 4 + 32 * n;
  rt::write32(c, e, code);
  for (u32 i = 0; i < 5; ++i) {
    const u32 v = c.regs.gpr[3 + i];
    // The window reaches from 64 KiB below the stack's top to 0x100 above it. An argument inside
    // it still has to be a stack pointer in both runs, but its exact address is not compared.
    const bool stack = v >= testing::kStackTop - 0x10000 && v < testing::kStackTop + 0x100;
    rt::write32(c, e + 4 + 4 * i, stack ? kOnStack : v);
  }
  rt::write32(c, e + 24, extra);
  rt::write32(c, kLog, n + 1);
}
// The answer comes from kResults + 4 * K, so a test makes one EXI step fail by clearing that
// step's word.
template <Code K>
void exi_port(rt::Cpu& c) {
  u32 extra = 0;
  if (K == kImm) {
    // r6 of 1 is an outgoing transfer: the word at r4 goes into the log, since the buffer's
    // address alone would not show which command was sent. Otherwise the word from kImmRead is
    // delivered to r4 and extra stays 0. Both directions move four bytes, whatever length r5
    // gives.
    if (c.regs.gpr[6] == 1)
      extra = rt::read32(c, c.regs.gpr[4]);
    else
      rt::write32(c, c.regs.gpr[4], rt::read32(c, kImmRead));
  }
  log_call(c, K, extra);
  c.regs.gpr[3] = rt::read32(c, kResults + 4 * K);
}
void di_config_port(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kDiConfig); }
// Each reading moves the clock on by 16, so a loop that waits for time to pass comes to an end.
// Started at 0xFFFFFF00, the clock wraps to 0 after 16 readings.
void tick_port(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kTick);
  rt::write32(c, kTick, c.regs.gpr[3] + 16);
}
// Stores 2 as the status while kBusyReads lasts and 0 afterwards: with 3 there, three polls see
// the mailbox full and the fourth sees it free. The read itself succeeds each time, with 1 in r3.
void status_port(rt::Cpu& c) {
  const u32 busy = rt::read32(c, kBusyReads);
  rt::write32(c, c.regs.gpr[3], busy ? 2 : 0);
  if (busy) rt::write32(c, kBusyReads, busy - 1);
  log_call(c, kStatus, 0);
  c.regs.gpr[3] = 1;
}
void mailbox_port(rt::Cpu& c) {
  log_call(c, kMailbox, 0);
  c.regs.gpr[3] = rt::read32(c, kResults + 4 * kMailbox);
}
// r3 is left alone, so the destination is also the result, as memset promises. A length of 0
// writes nothing.
void memset_port(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
}
void mem_size_port(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kMemSize); }
// 0x100 lies outside Code, so this entry cannot be taken for one of the EXI or mailbox steps.
void page_open_port(rt::Cpu& c) { log_call(c, 0x100, 0); }

// A small deterministic generator for tables of cases.
struct Rng {
  u32 state;
  // Steps modulo 2^32 and drops the low eight bits, which repeat with a short period in such a
  // generator. The result therefore has 24 bits; callers that need higher bits set multiply it.
  // The fixed seeds give the same cases on every run.
  u32 next() {
    state = state * 1664525 + 1013904223;
    return state >> 8;
  }
};

class Bench {
 public:
  // With host_io_stood_in the two mailbox functions are replaced as well, so that a test can set
  // how long the mailbox stays full and whether the write succeeds. The host I/O test leaves it
  // false, because those functions are what it checks.
  explicit Bench(bool host_io_stood_in = false) {
    bench_.load(guest_code_sub89_lockstep());
    for (const char* unit : {"vessark/hio/hio", "vessark/mcc/mcc", "vessark/mcc/fio", "tulcore/baselib/tul_392C",
                             "tulcore/baselib/tul_392A", "tulcore/baselib/debugconsole_main"})
      bench_.register_unit(unit);
    bench_.register_port(os::__OSGetDIConfig, di_config_port, rt::return_kind::r3);
    bench_.register_port(os::EXILock, exi_port<kLock>, rt::return_kind::r3);
    bench_.register_port(os::EXISelect, exi_port<kSelect>, rt::return_kind::r3);
    bench_.register_port(os::EXIUnlock, exi_port<kUnlock>, rt::return_kind::r3);
    bench_.register_port(os::EXIImm, exi_port<kImm>, rt::return_kind::r3);
    bench_.register_port(os::EXIDma, exi_port<kDma>, rt::return_kind::r3);
    bench_.register_port(os::EXISync, exi_port<kSync>, rt::return_kind::r3);
    bench_.register_port(os::EXIDeselect, exi_port<kDeselect>, rt::return_kind::r3);
    bench_.register_port(os::OSGetTick, tick_port, rt::return_kind::r3);
    bench_.register_port(os::memset, memset_port, rt::return_kind::r3);
    bench_.register_port(os::OSGetPhysicalMemSize, mem_size_port, rt::return_kind::r3);
    // The same address is stored as an onOpen handler in TheAddressEditorsInput; the two must stay
    // equal for the opening of a page to be logged.
    bench_.register_port(0x807D0000, page_open_port, rt::return_kind::none);
    if (host_io_stood_in) {
      bench_.register_port(hio::HIOReadStatus, status_port, rt::return_kind::r3);
      bench_.register_port(hio::HIOWriteMailbox, mailbox_port, rt::return_kind::r3);
    }
    // By default each step succeeds; tests clear single words to make a step fail.
    for (u32 k = 0; k < 16; ++k) w32(kResults + 4 * k, 1);
    w32(kTick, 0x00100000);
    w32(os::kBusClock, 162000000);
  }
  rt::Cpu& cpu() { return bench_.cpu(); }
  void w8(u32 a, u8 v) { rt::write8(cpu(), a, v); }
  void w16(u32 a, u16 v) { rt::write16(cpu(), a, v); }
  void w32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  // Stores the bit pattern without converting it, so negative zero and denormals keep their form.
  void wf(u32 a, f32 v) { w32(a, std::bit_cast<u32>(v)); }
  u32 r32(u32 a) { return rt::read32(cpu(), a); }
  // One lockstep check of addr with r3, r4, ... = args; answers r3.
  u32 check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench_, checks_, what, addr, args);
  }

 private:
  testing::LockstepBench bench_;
  std::map<u32, u64> checks_;
};

// ---- host I/O ------------------------------------------------------------------------------

TEST(Sub89Lockstep, HostIOTransfersAndTheirCommandWords) {
  Bench b;
  Rng rng{7};
  const u32 fns[] = {hio::HIOWriteMailbox, hio::HIORead, hio::HIOWrite, hio::HIOReadStatus};
  for (const u32 chan : {0xFFFFFFFFu, 0u, 2u}) {
    for (const u32 di : {0u, 0xFFu}) {
      // 0 lets all steps succeed, and 1 to 7 make the step with that code answer 0, from kLock to
      // kDeselect.
      for (u32 failing = 0; failing <= kDeselect; ++failing) {
        for (const u32 fn : fns) {
          // The product reaches past the generator's 24 bits without overflowing, and the shift
          // keeps only the two low bits of failing: 5 flips bit 30, 4 flips nothing.
          const u32 value = rng.next() * 131 ^ (failing << 30);
          b.w32(hio::Chan, chan);
          b.w32(hio::Dev, failing & 1);
          b.w32(kDiConfig, di);
          b.w32(kImmRead, rng.next());
          for (u32 k = kLock; k <= kDeselect; ++k) b.w32(kResults + 4 * k, k == failing ? 0 : 1);
          b.w32(0x80600000, 0);
          // HIOReadStatus takes the address for its result as first argument, so it gets a mapped
          // word instead of the random value the other functions get.
          const u32 a0 = fn == hio::HIOReadStatus ? 0x80600000 : value;
          b.check(fmt::format("{:#x} chan {} di {:#x} failing {} value {:#x}", fn, i32(chan), di, failing, value), fn,
                  {a0, 0x80610000, 0x40});
        }
      }
    }
  }
}

// ---- MCC -------------------------------------------------------------------------------------

TEST(Sub89Lockstep, MailWordsAndTheMailboxWait) {
  Bench b(true);
  Rng rng{11};
  for (const u32 seconds : {0u, 1u, 2u}) {
    for (const u32 busy : {0u, 3u, 40u}) {
      // The later two starts put a boundary inside the wait: 0xFFFFFF00 wraps to 0 after 16
      // readings, and 0x7FFFFFF0 turns negative as a signed value after one.
      for (const u32 start : {0x00100000u, 0xFFFFFF00u, 0x7FFFFFF0u}) {
        for (const u32 clock : {640u, 64u, 0u}) {
          for (const u32 written : {1u, 0u}) {
            // ch covers 0 to 31, beyond the 16 channels, and event can have bits set above the low
            // 24, so the packing of the mail word is tested with fields that are too wide.
            const u32 ch = rng.next() & 0x1F, event = rng.next() * 97;
            b.w32(kTick, start);
            // With a zero clock and a timeout, the full mailbox lasts five polls at most: 40
            // becomes 5, 3 stays 3.
            b.w32(kBusyReads, clock == 0 && seconds != 0 ? std::min(busy, 5u) : busy);
            b.w32(os::kBusClock, clock);
            b.w32(kResults + 4 * kMailbox, written);
            b.check(fmt::format("ch {} event {:#x} {} s busy {} start {:#x} clock {}", ch, event, seconds, busy, start,
                                clock),
                    mcc::NotifyCompulsorily, {ch, event, seconds});
          }
        }
      }
    }
  }
}

TEST(Sub89Lockstep, TheBlockMapAndItsSearch) {
  Bench b;
  Rng rng{5};
  for (u32 t = 0; t < 150; ++t) {
    for (u32 ch = 0; ch < 16; ++ch) {
      // One random number feeds three fields through different shifts. First blocks run to 17,
      // past the 16 of the map. The first 20 maps have counts up to 16 and so overlap heavily;
      // later ones stay at 0 to 3 and leave gaps for the search.
      const u32 r = rng.next();
      const u32 rec = mcc::record(ch);
      b.w8(rec + mcc::firstBlock, u8(r % 18));
      b.w8(rec + mcc::blockCount, u8((r >> 5) % (t < 20 ? 17 : 4)));
      b.w8(rec + mcc::connection, (r >> 9) % 3 == 0 ? 0 : u8((r >> 11) & 3));
    }
    b.w8(mcc::gLastError, 0);
    b.check(fmt::format("map {}", t), mcc::MakeMemoryMap, {0x80620000});
    for (const u32 mode : {0u, 1u, 2u, 3u}) {
      // The marker makes it visible whether the search wrote its output byte. Odd rounds pass this
      // address, even rounds pass null.
      b.w8(0x80620100, 0x5A);
      b.check(fmt::format("search {} mode {}", t, mode), mcc::SearchFreeBlocks, {mode, t & 1 ? 0x80620100 : 0});
    }
  }
}

TEST(Sub89Lockstep, TheTransferStatusCallbacks) {
  Bench b;
  // Includes states no transfer takes, such as 0xFFFF and 0x8001, so the handling of the untouched
  // bits is compared too.
  for (const u32 status : {0x0000u, 0x1005u, 0x1105u, 0x2105u, 0xFFFFu, 0x0FFFu, 0x8001u}) {
    for (const u32 fn : {mcc::MCCTxCallback, mcc::MCCRxCallback}) {
      b.w16(mcc::gAsyncResourceStatus, u16(status));
      b.check(fmt::format("{:#x} from {:#x}", fn, status), fn, {});
    }
  }
}

TEST(Sub89Lockstep, StreamAndFIOChannelEvents) {
  Bench b;
  Rng rng{3};
  std::vector<u32> events{0, 0xFFFFFFFF, 0x80000000, 0x200, 0x101, 0x110};
  // Each of the nine event bits alone, 1 to 0x100; the list above adds none, all, a bit beyond
  // them and two combinations.
  for (u32 bit = 0; bit <= 8; ++bit) events.push_back(1u << bit);
  for (u32 i = 0; i < 6; ++i) events.push_back(rng.next() & 0x1FF);
  const u32 values[] = {0x200120, 0x2F0120, 0x200121, 0x300120, 0xF00000, 0xF12345, 0x1F00000, 0x100000, 0};
  for (const u32 e : events) {
    b.check(fmt::format("stream event {:#x}", e), mcc::callbackEventStream, {1 + (e & 7), e, 0});
    for (const u32 v : values) {
      for (const u32 busy : {0u, 1u}) {
        b.w32(fio::bAsyncBusy, busy);
        b.check(fmt::format("fio event {:#x} value {:#x} busy {}", e, v, busy), fio::fioMccChannelEvent, {7, e, v});
      }
    }
  }
}

TEST(Sub89Lockstep, ThePacketHeader) {
  Bench b;
  Rng rng{13};
  for (u32 i = 0; i < 40; ++i) {
    // The first four rounds run the sequence number over its wrap: 0xFFFFFFFE, 0xFFFFFFFF, 0, 1.
    b.w32(fio::gRequestSequenceNumber, i < 4 ? 0xFFFFFFFE + i : rng.next());
    // Random old contents show whether the header code overwrites or keeps these bits.
    b.w16(fio::gBuf + 4, u16(rng.next()));
    b.check(fmt::format("header {}", i), fio::fioPacketMakeHeader,
            {rng.next(), rng.next() >> (i % 24), i % 3 == 0 ? 0 : i});
  }
}

// ---- the engine's host link and overlay ------------------------------------------------------

TEST(Sub89Lockstep, TheSystemEventRing) {
  Bench b;
  for (const u32 e : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) {
    // The counts bracket 256, and the heads near 2^31 and 2^32 make head plus count overflow:
    // 0x7FFFFFF0 + 255 is negative as a signed value.
    for (const u32 count : {0u, 5u, 255u, 256u, 257u, 0xFFFFFFFFu}) {
      for (const u32 head : {0u, 250u, 0xFFFFFFFEu, 0x7FFFFFF0u}) {
        b.w32(hl::event_count, count);
        b.w32(hl::event_head, head);
        b.check(fmt::format("event {} count {} head {}", i32(e), i32(count), i32(head)), hl::fn_80392E2C, {e});
      }
    }
  }
}

struct FpMode {
  const char* name;
  u8 mode;
};
const FpMode kFpModes[] = {{"console", ppc::kConsoleSemantics}, {"host", ppc::kHostSemantics}};

// Covers both zeros, denormals, values beyond the range of a signed 32-bit integer, infinities, a
// quiet NaN and a signalling one (0x7F812345 has its top mantissa bit clear). 16777217 is not
// representable and becomes 16777216.
std::vector<f32> float_values() {
  const f32 inf = std::numeric_limits<f32>::infinity();
  return {0.0f,
          -0.0f,
          0.5f,
          1.0f,
          2.5f,
          1.00005f,
          3.999f,
          1.0e-40f,
          -1.0e-40f,
          3.0e9f,
          -3.0e9f,
          inf,
          -inf,
          std::numeric_limits<f32>::quiet_NaN(),
          std::bit_cast<f32>(0x7F812345u),
          16777217.0f,
          0.3333333f};
}

TEST(Sub89Lockstep, ThePerformanceCounters) {
  for (const FpMode& m : kFpModes) {
    SCOPED_TRACE(m.name);
    ppc::set_fp_mode(m.mode);
    Bench b;
    const std::vector<f32> values = float_values();
    Rng rng{17};
    for (u32 t = 0; t < 120; ++t) {
      for (u32 i = 0; i < 3; ++i) {
        b.wf(ov::last_stat + 4 * i, values[rng.next() % values.size()]);
        // Only every seventh round reseeds the peaks, maxima and hold counts; the rounds between
        // leave them as they are and change just the last readings.
        if (t % 7 == 0) {
          b.wf(ov::peak + 4 * i, values[rng.next() % values.size()]);
          b.wf(ov::max + 4 * i, values[rng.next() % values.size()]);
          // The subtraction wraps, which gives -2 to 2 as signed values.
          b.w32(ov::hold + 4 * i, (rng.next() % 5) - 2);
        }
      }
      b.check(fmt::format("update {}", t), ov::fn_80392934, {});
    }
  }
  // The mode outlives the Bench, so it is put back for the tests that follow.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub89Lockstep, ThePerformanceRecords) {
  for (const FpMode& m : kFpModes) {
    SCOPED_TRACE(m.name);
    ppc::set_fp_mode(m.mode);
    Bench b;
    const std::vector<f32> values = float_values();
    // Six different words, so that two of them swapped would show.
    for (u32 k = 0; k < 6; ++k) b.w32(0x804D6090 + 4 * k, 0xC0000000 + k);
    b.w32(ov::text_on, 0);
    for (const u32 d : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 60u, 0xFFFFFFFDu, 0x80000000u}) {
      for (std::size_t v = 0; v < values.size(); ++v) {
        b.w32(ov::scale, d);
        // With 17 values, the offsets 3, 7 and 0 pick three different entries each round, while
        // the third word runs through the whole list.
        b.wf(ov::current, values[(v + 3) % values.size()]);
        b.wf(ov::current + 4, values[(v + 7) % values.size()]);
        b.wf(ov::current + 8, values[v]);
        b.check(fmt::format("records d {} total {}", i32(d), values[v]), ov::fn_80392A3C, {0});
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// ---- the crash console's button scans -----------------------------------------------------------

constexpr u32 kState = dc::S;

TEST(Sub89Lockstep, TheMenuInput) {
  Bench b;
  constexpr u32 kMenu = 0x807C0000, kItems = 0x807E0000;
  Rng rng{23};
  for (u32 t = 0; t < 200; ++t) {
    const u32 items = 1 + rng.next() % 6;
    // The list ends at the first zero. All nine words are rewritten, so that no entry of a longer
    // list from an earlier round survives.
    for (u32 k = 0; k <= 8; ++k) b.w32(kItems + 4 * k, k < items ? 0x807F0000 : 0);
    b.w32(kMenu + dc::items, kItems);
    b.w32(kMenu + dc::selected, t % 9 == 0 ? 0xFFFFFFFF : rng.next() % items);
    b.w32(kState + dc::buttons, t < 16 ? 1u << t : rng.next() & 0x1FFF);
    b.check(fmt::format("menu {} buttons {:#x}", t, b.r32(kState + dc::buttons)), dc::tul_80395550, {kMenu});
  }
}

TEST(Sub89Lockstep, TheAddressEditorsInput) {
  Bench b;
  constexpr u32 kEditor = 0x8040BC3C;
  Rng rng{29};
  b.w32(kMemSize, 0x01800000);
  b.w32(dc::debug_level, 1);
  // Directs this page's opening to page_open_port, which logs it.
  b.w32(0x8040BD74 + dc::onOpen, 0x807D0000);
  for (u32 t = 0; t < 300; ++t) {
    // A small chain: the editor on top of two pages.
    b.w32(kState + dc::topPage, kEditor);
    b.w32(kEditor, 0x807C0100);
    b.w32(0x807C0100, 0x807C0200);
    b.w32(0x807C0200, 0);
    b.w32(0x8040BD74, 0);
    // Every fifth address lies at or up to 0x30 below 0x81800000, the end of the 0x01800000 bytes
    // of memory set above.
    b.w32(kEditor + 0x10, t % 5 == 0 ? 0x81800000 - (rng.next() & 0x30) : 0x80000000 | (rng.next() * 17));
    // Every eleventh digit lies between -16 and 15, mostly out of range; the others are 0 to 8.
    b.w32(kEditor + 0x14, t % 11 == 0 ? 0xFFFFFFF0 + (rng.next() % 32) : rng.next() % 9);
    b.w32(kEditor + 0x18, 0x807C0300);
    // The first 14 rounds press one button each. The mask 0x17FF then leaves out bit 11, which
    // thus occurs only alone.
    b.w32(kState + dc::buttons, t < 14 ? 1u << t : rng.next() & 0x17FF);
    b.check(fmt::format("editor {} buttons {:#x} digit {}", t, b.r32(kState + dc::buttons), i32(b.r32(kEditor + 0x14))),
            dc::tul_80396A20, {kEditor});
  }
}

TEST(Sub89Lockstep, TheRegisterPagesInput) {
  Bench b;
  constexpr u32 kPage = 0x8040BEC4;
  Rng rng{31};
  for (u32 t = 0; t < 300; ++t) {
    b.w32(kState + dc::rows, t % 4 == 0 ? 28 : 5 + rng.next() % 30);
    b.w32(kPage + 0x10, rng.next() % 70);
    b.w32(kPage + 0x14, rng.next() % 30);
    // The page under test is second in the chain here, below another page, unlike the editor
    // above. The links are rebuilt each round because the input may change them.
    b.w32(kState + dc::topPage, 0x807C0000);
    b.w32(0x807C0000, kPage);
    b.w32(kPage, 0x807C0100);
    b.w32(0x807C0100, 0);
    b.w32(kState + dc::buttons, t < 16 ? 1u << t : rng.next() & 0xFFFF);
    b.check(fmt::format("registers {} buttons {:#x}", t, b.r32(kState + dc::buttons)), dc::fn_80397374, {kPage});
  }
}

}  // namespace
}  // namespace korv::game::sub89
