// Host I/O over the EXI bus: the adapter search, opening a channel and the
// transfers, first over a bus on which nothing answers as the development
// adapter (this system), then with an adapter that answers, as the guest EXI
// driver would report it; the calls made, their arguments and the globals.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "sub89_link.h"

namespace korv::game::sub89 {
namespace {

using namespace os;
using namespace hio;
using Calls = std::vector<std::vector<u32>>;
constexpr u32 kTop = testing::kStackTop;
// Marks a closed connection in Chan. EXIProbeEx also answers it for a channel without a device, so
// the same constant serves both.
constexpr u32 kNone = 0xFFFFFFFF;
// Guest addresses with no code behind them; the stubs in Bus answer there. Two are needed to tell
// which of several stored callbacks was run.
constexpr u32 kCallback = 0x80700000, kOtherCallback = 0x80700100;
constexpr u32 kCardId = 0x00000004;  // what a memory card answers to the identification

// The guest EXI driver as the functions of host I/O see it: per channel the
// identifier of device 0 (0 = nothing there), results that a test forces,
// and what each immediate write sent.
struct Bus {
  Link l{{"vessark/hio/hio"}};
  std::array<u32, 3> id{0, 0, 0};
  // Returned by __OSGetDIConfig. The tests set 0xFF to make the interface count as unusable.
  u32 di_config = 0;
  u32 reg = 0;  // what an immediate read brings after a status or mailbox command
  // Keyed by driver function; a test enters 0 here to make that call fail each time it is made.
  std::map<u32, u32> forced;
  std::vector<u32> sent;  // the command words at the immediate writes
  // Lets an immediate read know what was asked: after command 0 it brings the identifier, after
  // others the register value.
  u32 last_command = 0;

  u32 result(u32 fn, u32 normal) const {
    const auto it = forced.find(fn);
    return it == forced.end() ? normal : it->second;
  }
  // The normal behaviour runs even when the result is forced, so a failing EXIImm still records
  // its command and fills the buffer. The stubs capture this, so a Bus must not be copied or moved
  // after construction.
  void driver(u32 fn, std::function<u32(rt::Cpu&)> normal) {
    l.stub(fn, [this, fn, normal](rt::Cpu& c) {
      const u32 r = normal(c);
      c.regs.gpr[3] = result(fn, r);
    });
  }
  Bus() {
    // Without this the zero in Chan would mean an open connection on channel 0.
    l.w32(Chan, kNone);
    l.stub(__OSGetDIConfig, [this](rt::Cpu& c) { c.regs.gpr[3] = di_config; });
    // Answers 1 or -1 but not 0, because HIOEnumDevices repeats a probe that answers 0 and would
    // loop for ever. The remainder keeps the index inside the array.
    driver(EXIProbeEx, [this](rt::Cpu& c) { return id[c.regs.gpr[3] % 3] ? 1u : kNone; });
    // The identifier is written through r5 on success alone; for an empty channel the caller's
    // slot stays as it was and the result is 0.
    driver(EXIGetID, [this](rt::Cpu& c) {
      const u32 ch = c.regs.gpr[3];
      if (ch > 2 || !id[ch]) return 0u;
      rt::write32(c, c.regs.gpr[5], id[ch]);
      return 1u;
    });
    driver(EXIAttach, [this](rt::Cpu& c) { return c.regs.gpr[3] < 2 && id[c.regs.gpr[3]] ? 1u : 0u; });
    driver(EXIDetach, [](rt::Cpu&) { return 1u; });
    driver(EXILock, [](rt::Cpu&) { return 1u; });
    driver(EXIUnlock, [](rt::Cpu&) { return 1u; });
    // Channel 2 can be selected even when empty. The identification then runs to its end there and
    // fails on the identifier it reads, not at the select.
    driver(EXISelect,
           [this](rt::Cpu& c) { return c.regs.gpr[3] == 2 || (c.regs.gpr[3] < 2 && id[c.regs.gpr[3]]) ? 1u : 0u; });
    driver(EXIImm, [this](rt::Cpu& c) {
      const u32 buf = c.regs.gpr[4], ch = c.regs.gpr[3];
      // r6 is the transfer direction, with 1 for a write. The command is taken as a whole word
      // even when the transfer length is two bytes, so sent holds the full value prepared by the
      // caller.
      if (c.regs.gpr[6] == 1) {
        last_command = rt::read32(c, buf);
        sent.push_back(last_command);
      } else {
        const u32 device = ch < 3 ? id[ch] : 0;
        // An empty channel reads as 0, whatever the command was.
        rt::write32(c, buf, device == 0 ? 0 : last_command == 0 ? device : reg);
      }
      return 1u;
    });
    driver(EXIDma, [](rt::Cpu&) { return 1u; });
    driver(EXISync, [](rt::Cpu&) { return 1u; });
    driver(EXIDeselect, [](rt::Cpu&) { return 1u; });
    driver(EXISetExiCallback, [](rt::Cpu&) { return 0u; });
    l.stub(__OSSetInterruptHandler);
    l.stub(__OSUnmaskInterrupts);
    // A result of 1 tells HIOEnumDevices to go on with the next channel.
    l.stub(kCallback, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    l.stub(kOtherCallback);
  }
  // kOtherCallback is left out, so a test that cares about it has to ask for it separately.
  // Functions missing from this list would go unnoticed in the order checks.
  std::vector<u32> driver_order() const {
    return l.order({__OSGetDIConfig, EXIProbeEx, EXIGetID, EXIAttach, EXIDetach, EXILock, EXIUnlock, EXISelect, EXIImm,
                    EXIDma, EXISync, EXIDeselect, EXISetExiCallback, __OSSetInterruptHandler, __OSUnmaskInterrupts,
                    kCallback});
  }
  std::vector<u32> globals() {
    return {l.r32(Chan), l.r32(Dev), l.r32(ExiCallback), l.r32(TxCallback), l.r32(RxCallback)};
  }
  // An open channel as HIOInit leaves it.
  void open(u32 ch) {
    l.w32(Chan, ch);
    l.w32(Dev, 0);
  }
};

std::string name(u32 fn) {
  static const std::map<u32, const char*> names{{__OSGetDIConfig, "__OSGetDIConfig"},
                                                {EXIProbeEx, "EXIProbeEx"},
                                                {EXIGetID, "EXIGetID"},
                                                {EXIAttach, "EXIAttach"},
                                                {EXIDetach, "EXIDetach"},
                                                {EXILock, "EXILock"},
                                                {EXIUnlock, "EXIUnlock"},
                                                {EXISelect, "EXISelect"},
                                                {EXIImm, "EXIImm"},
                                                {EXIDma, "EXIDma"},
                                                {EXISync, "EXISync"},
                                                {EXIDeselect, "EXIDeselect"},
                                                {EXISetExiCallback, "EXISetExiCallback"},
                                                {__OSSetInterruptHandler, "__OSSetInterruptHandler"},
                                                {__OSUnmaskInterrupts, "__OSUnmaskInterrupts"}};
  const auto it = names.find(fn);
  // Callbacks and other unlisted addresses appear in hexadecimal, so an unexpected call is still
  // readable in a failure message.
  return it == names.end() ? fmt::format("{:#x}", fn) : it->second;
}
std::string names(const std::vector<u32>& fns) {
  std::vector<std::string> out;
  for (const u32 f : fns) out.push_back(name(f));
  return fmt::format("{}", fmt::join(out, " "));
}

// ---- the adapter search ---------------------------------------------------------

TEST(HIOEnumDevices, RefusesANullCallbackOrAnOpenConnection) {
  for (const u32 chan : {kNone, 1u}) {
    SCOPED_TRACE(chan);
    Bus b;
    b.l.w32(Chan, chan);
    b.l.w32(Dev, 7);
    // Each round breaks one condition: the closed connection gets a null callback, and the open
    // one gets a valid callback.
    EXPECT_EQ(b.l.call(HIOEnumDevices, {chan == kNone ? 0u : kCallback}), 0u);
    EXPECT_EQ(b.l.r32(Dev), 7u) << "Dev is left as it was";
    EXPECT_TRUE(b.driver_order().empty());
  }
}

TEST(HIOEnumDevices, WithNothingAnsweringRunsOverTheThreeChannelsAndReportsNone) {
  Bus b;
  b.l.w32(Dev, 5);
  // Answers 0, 0, -1 in turn, so each probed channel takes three probes. The identifier is asked
  // for afterwards even though the last probe said that nothing is there.
  b.l.stub(EXIProbeEx, [&b, n = 0](rt::Cpu& c) mutable { c.regs.gpr[3] = ++n % 3 ? 0 : kNone; });
  EXPECT_EQ(b.l.call(HIOEnumDevices, {kCallback}), 1u);
  EXPECT_EQ(b.l.r32(Dev), 0u);
  EXPECT_EQ(names(b.driver_order()),
            "EXIProbeEx EXIProbeEx EXIProbeEx EXIGetID EXIProbeEx EXIProbeEx EXIProbeEx EXIGetID EXIGetID")
      << "each probe of channels 0 and 1 repeats while it answers 0; channel 2 is not probed";
  const Calls ids = b.l.calls_to(EXIGetID, 3);
  ASSERT_EQ(ids.size(), 3u);
  for (u32 ch = 0; ch < 3; ++ch) {
    EXPECT_EQ(ids[ch][0], ch);
    EXPECT_EQ(ids[ch][1], 0u) << "device Dev";
    EXPECT_EQ(ids[ch][2], kTop - 24 + 12) << "the identifier lands at r1+12 of a 24-byte frame";
  }
  EXPECT_EQ(b.l.count(kCallback), 0u);
}

TEST(HIOEnumDevices, ReportsEachChannelWhoseDeviceIsTheAdapterUntilTheCallbackSaysStop) {
  struct Case {
    std::array<u32, 3> ids;
    u32 callback_result;
    std::vector<u32> reported;
  };
  // A callback result of 1 continues the search and 0 ends it: with adapters on channels 1 and 2,
  // the second row stops after channel 1. Memory cards answer, but their identifier does not
  // match.
  const Case cases[] = {
      {{kCardId, kAdapterId, kAdapterId}, 1, {1, 2}},
      {{kCardId, kAdapterId, kAdapterId}, 0, {1}},
      {{kAdapterId, kCardId, 0}, 1, {0}},
      {{kCardId, kCardId, 0}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x} -> {}", c.ids[0], c.ids[1], c.ids[2], c.callback_result));
    Bus b;
    b.id = c.ids;
    // A PowerPC branch through the count or link register ignores the two low address bits. The
    // stub at the unaligned address would catch a call that kept them.
    b.l.stub(kCallback | 3, nullptr);
    b.l.stub(kCallback, [r = c.callback_result](rt::Cpu& cpu) { cpu.regs.gpr[3] = r; });
    EXPECT_EQ(b.l.call(HIOEnumDevices, {kCallback | 3}), 1u) << "1 whatever was found";
    std::vector<u32> reported;
    for (const auto& call : b.l.calls_to(kCallback, 1)) reported.push_back(call[0]);
    EXPECT_EQ(reported, c.reported) << "called at its address with the low bits cleared, r3 = channel";
    EXPECT_EQ(b.l.count(kCallback | 3), 0u);
    if (c.callback_result == 0) {
      EXPECT_EQ(b.l.calls_to(EXIGetID, 1).size(), 2u) << "channel 2 is not asked";
    }
  }
}

// ---- opening ----------------------------------------------------------------------

TEST(HIOInit, OnABusWithoutAnAdapterFailsOnEveryChannelAndLeavesItClosed) {
  for (const bool cards : {false, true}) {
    for (u32 ch = 0; ch < 3; ++ch) {
      SCOPED_TRACE(fmt::format("channel {} {}", ch, cards ? "with memory cards" : "empty"));
      Bus b;
      if (cards) b.id = {kCardId, kCardId, 0};
      // An old callback that must be replaced although the open fails, since the new one is stored
      // before the hardware is tried.
      b.l.w32(ExiCallback, 0x12345678);
      EXPECT_EQ(b.l.call(HIOInit, {ch, kCallback}), 0u);
      EXPECT_EQ(b.globals(), (std::vector<u32>{kNone, 0, kCallback, 0, 0})) << "the callbacks of step 3 stay stored";
      // Handlers are installed after a successful identification, so a failed open leaves none
      // behind.
      EXPECT_EQ(b.l.count(EXISetExiCallback) + b.l.count(__OSSetInterruptHandler), 0u);
      EXPECT_EQ(b.l.count(kCallback), 0u);
    }
  }
}

TEST(HIOInit, WithoutADeviceOnChannel0Or1StopsAtTheAttach) {
  Bus b;
  EXPECT_EQ(b.l.call(HIOInit, {1, kCallback}), 0u);
  // The probe's answer does not end the attempt; the failed attach does. Nothing was attached or
  // locked at that point, so there is nothing to release.
  EXPECT_EQ(names(b.driver_order()), "__OSGetDIConfig EXIProbeEx EXIAttach");
  EXPECT_EQ(b.l.calls_to(EXIAttach, 2), (Calls{{1, ExtHandler}})) << "ExtHandler as the detach callback";
  EXPECT_EQ(b.l.calls_to(EXIProbeEx, 1), (Calls{{1}}));
}

TEST(HIOInit, OnChannel2TheIdentificationReadsNoAdapter) {
  Bus b;
  const std::vector<std::string> stores = b.l.stores(HIOInit, {2, kCallback});
  EXPECT_EQ(names(b.driver_order()),
            "__OSGetDIConfig EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock EXIUnlock")
      << "no attach on channel 2; a second unlock after the failed identification, no detach";
  EXPECT_EQ(b.l.calls_to(EXILock, 3), (Calls{{2, 0, 0}}));
  EXPECT_EQ(b.l.calls_to(EXISelect, 3), (Calls{{2, 0, 0}})) << "the lowest clock";
  // The identification writes two bytes of command from r1+20 and reads four bytes of answer into
  // r1+16 of a 32-byte frame. The callback argument of 0 makes both transfers rely on EXISync for
  // their end.
  EXPECT_EQ(b.l.calls_to(EXIImm, 5), (Calls{{2, kTop - 32 + 20, 2, 1, 0}, {2, kTop - 32 + 16, 4, 0, 0}}));
  EXPECT_EQ(b.sent, (std::vector<u32>{0}));
  EXPECT_EQ(b.l.calls_to(EXISync, 1), (Calls{{2}, {2}}));
  EXPECT_EQ(b.globals(), (std::vector<u32>{kNone, 0, kCallback, 0, 0}));
  const std::vector<std::string> globals = sub8::off_stack(stores);
  EXPECT_EQ(globals.front(), "804D5B68: 00000002") << "Chan is the channel before anything is called";
}

TEST(HIOInit, OpensTheAdapterAndInstallsTheHandlerTheChannelNeeds) {
  struct Case {
    u32 ch, dev, callback;
    std::string order;
    Calls exi_callbacks;
    std::vector<u32> exi_callback_sites;  // the second device's install first, then the channel's own
    bool interrupt;
  };
  // Probe and attach belong to device 0 on channels 0 and 1; channel 2, or another device number
  // as in the third row, starts at the lock. That row also installs the handler on channel 2
  // although the transfers use channel 1. A null callback installs nothing.
  const Case cases[] = {
      {0,
       0,
       kCallback,
       "__OSGetDIConfig EXIProbeEx EXIAttach EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock "
       "EXISetExiCallback",
       {{0, ExiHandler}},
       {1},
       false},
      {1,
       0,
       0,
       "__OSGetDIConfig EXIProbeEx EXIAttach EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock",
       {},
       {},
       false},
      {1,
       3,
       kCallback,
       "__OSGetDIConfig EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock EXISetExiCallback",
       {{2, ExiHandler}},
       {0},
       false},
      {2,
       0,
       kCallback,
       "__OSGetDIConfig EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock "
       "__OSSetInterruptHandler __OSUnmaskInterrupts",
       {},
       {},
       true},
      {2, 0, 0, "__OSGetDIConfig EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("channel {} device {} callback {:#x}", c.ch, c.dev, c.callback));
    Bus b;
    b.id[c.ch] = kAdapterId;
    b.l.w32(Dev, c.dev);
    // Leftovers from an earlier connection: a new open must reset both transfer callbacks to 0, as
    // the globals check at the end shows.
    b.l.w32(TxCallback, 0x11);
    b.l.w32(RxCallback, 0x22);
    EXPECT_EQ(b.l.call(HIOInit, {c.ch, c.callback}), 1u);
    EXPECT_EQ(names(b.driver_order()), c.order);
    EXPECT_EQ(b.l.calls_to(EXISetExiCallback, 2), c.exi_callbacks);
    EXPECT_EQ(b.l.sites(HIOInit, EXISetExiCallback), c.exi_callback_sites);
    EXPECT_EQ(b.l.sites(HIOInit, EXIUnlock), std::vector<u32>{1}) << "the exchange's unlock";
    EXPECT_EQ(b.l.calls_to(EXILock, 3), (Calls{{c.ch, c.dev, 0}}));
    if (c.interrupt) {
      EXPECT_EQ(b.l.calls_to(__OSSetInterruptHandler, 2), (Calls{{25, DbgHandler}}));
      // The mask is the bit of interrupt 25 counted from the top: 0x80000000 shifted right by 25
      // is 0x40.
      EXPECT_EQ(b.l.calls_to(__OSUnmaskInterrupts, 1), (Calls{{0x40}}));
      // The handler goes in before the interrupt is unmasked; in the other order an interrupt
      // could arrive with no handler for it.
      EXPECT_EQ(b.l.order({__OSSetInterruptHandler, __OSUnmaskInterrupts}),
                (std::vector<u32>{__OSSetInterruptHandler, __OSUnmaskInterrupts}));
    } else {
      EXPECT_EQ(b.l.count(__OSSetInterruptHandler) + b.l.count(__OSUnmaskInterrupts), 0u);
    }
    EXPECT_EQ(b.globals(), (std::vector<u32>{c.ch, c.dev, c.callback, 0, 0}));
  }
}

TEST(HIOInit, ReleasesWhatItTookWhenAStepFails) {
  // Sites from 0 in the order of the steps: the detaches of the failed lock,
  // the failed select and the failed identification; the unlocks of the
  // failed select, the exchange and the failed identification.
  struct Case {
    u32 ch;
    u32 fn;  // the driver call that fails
    std::string order;
    std::vector<u32> detach_sites, unlock_sites;
  };
  // A failed lock needs no unlock, and a failed select needs one. Errors inside the exchange do
  // not cut it short: deselect and unlock still run, and the result is judged afterwards. On
  // channel 2 the detach follows a failed lock or select, but not a failed identification.
  const Case cases[] = {
      {0, EXILock, "__OSGetDIConfig EXIProbeEx EXIAttach EXILock EXIDetach", {0}, {}},
      {2, EXILock, "__OSGetDIConfig EXILock EXIDetach", {0}, {}},
      {0, EXISelect, "__OSGetDIConfig EXIProbeEx EXIAttach EXILock EXISelect EXIUnlock EXIDetach", {1}, {0}},
      {2, EXISelect, "__OSGetDIConfig EXILock EXISelect EXIUnlock EXIDetach", {1}, {0}},
      {0,
       EXIImm,
       "__OSGetDIConfig EXIProbeEx EXIAttach EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock "
       "EXIDetach EXIUnlock",
       {2},
       {1, 2}},
      {1,
       EXISync,
       "__OSGetDIConfig EXIProbeEx EXIAttach EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock "
       "EXIDetach EXIUnlock",
       {2},
       {1, 2}},
      {0,
       EXIDeselect,
       "__OSGetDIConfig EXIProbeEx EXIAttach EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock "
       "EXIDetach EXIUnlock",
       {2},
       {1, 2}},
      {2,
       EXIImm,
       "__OSGetDIConfig EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock EXIUnlock",
       {},
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("channel {}, {} fails", c.ch, name(c.fn)));
    Bus b;
    b.id[c.ch] = kAdapterId;
    // The adapter is present in each row, so the forced call is the one reason for the failure.
    b.forced[c.fn] = 0;
    EXPECT_EQ(b.l.call(HIOInit, {c.ch, kCallback}), 0u);
    EXPECT_EQ(names(b.driver_order()), c.order);
    for (const auto& call : b.l.calls_to(EXIDetach, 1)) EXPECT_EQ(call[0], c.ch);
    for (const auto& call : b.l.calls_to(EXIUnlock, 1)) EXPECT_EQ(call[0], c.ch);
    EXPECT_EQ(b.l.sites(HIOInit, EXIDetach), c.detach_sites);
    EXPECT_EQ(b.l.sites(HIOInit, EXIUnlock), c.unlock_sites);
    EXPECT_EQ(b.l.r32(Chan), kNone);
    EXPECT_EQ(b.l.r32(Dev), 0u);
  }
}

TEST(HIOInit, AnUnlockThatFailsAfterTheIdentificationDoesNotMatter) {
  Bus b;
  b.id[0] = kAdapterId;
  b.forced[EXIUnlock] = 0;
  EXPECT_EQ(b.l.call(HIOInit, {0, kCallback}), 1u);
  EXPECT_EQ(b.l.r32(Chan), 0u);
}

TEST(HIOInit, AWrongIdentifierClosesAgain) {
  Bus b;
  // The exchange itself succeeds here and the comparison fails, yet the calls that follow are the
  // same as after a failed transfer.
  b.id[1] = kAdapterId + 1;
  EXPECT_EQ(b.l.call(HIOInit, {1, kCallback}), 0u);
  EXPECT_EQ(
      names(b.driver_order()),
      "__OSGetDIConfig EXIProbeEx EXIAttach EXILock EXISelect EXIImm EXISync EXIImm EXISync EXIDeselect EXIUnlock "
      "EXIDetach EXIUnlock");
  EXPECT_EQ(b.l.sites(HIOInit, EXIDetach), std::vector<u32>{2}) << "the failed identification's detach";
  EXPECT_EQ(b.l.sites(HIOInit, EXIUnlock), (std::vector<u32>{1, 2}));
  EXPECT_EQ(b.l.r32(Chan), kNone);
}

TEST(HIOInit, AnOpenConnectionStaysAndKeepsItsCallback) {
  Bus b;
  b.open(1);
  b.l.w32(ExiCallback, kOtherCallback);
  // Asking for channel 0 while channel 1 is open answers 1 and changes nothing: a result of 1
  // means that a connection exists, not that the requested channel was opened.
  EXPECT_EQ(b.l.call(HIOInit, {0, kCallback}), 1u);
  EXPECT_EQ(names(b.driver_order()), "__OSGetDIConfig");
  EXPECT_EQ(b.l.r32(Chan), 1u);
  EXPECT_EQ(b.l.r32(ExiCallback), kOtherCallback);
}

TEST(HIOInit, AnUnusableInterfaceClosesAnOpenConnectionWithoutReleasingIt) {
  for (const u32 chan : {kNone, 0u, 2u}) {
    SCOPED_TRACE(chan);
    Bus b;
    b.l.w32(Chan, chan);
    b.l.w32(Dev, 3);
    // The interface is tested before the open connection, so even a working channel is forgotten.
    // Chan and Dev are reset without any detach or unlock.
    b.di_config = 0xFF;
    EXPECT_EQ(b.l.call(HIOInit, {1, kCallback}), 0u);
    EXPECT_EQ(names(b.driver_order()), "__OSGetDIConfig");
    EXPECT_EQ(b.l.r32(Chan), kNone);
    EXPECT_EQ(b.l.r32(Dev), 0u);
  }
}

// ---- transfers --------------------------------------------------------------------

struct Transfer {
  const char* name;
  u32 fn;
  // Size of the function's stack frame and the offset of the command word in it; together they
  // give the address kTop - frame + slot expected at the first EXIImm.
  u32 frame, slot;
  bool async;
  bool write;  // DMA direction, or the mailbox write
  bool dma;
  u32 callback_global;  // async only
  u32 handler;          // async only
};
// Each transfer test loops over this table, so a row has to describe its function completely. The
// zeros in the last two columns are not read for synchronous functions, apart from the handler,
// which is expected as 0.
const Transfer kTransfers[] = {
    {"HIOReadStatus", HIOReadStatus, 24, 12, false, false, false, 0, 0},
    {"HIOReadMailbox", HIOReadMailbox, 24, 12, false, false, false, 0, 0},
    {"HIOWriteMailbox", HIOWriteMailbox, 24, 12, false, true, false, 0, 0},
    {"HIORead", HIORead, 40, 20, false, false, true, 0, 0},
    {"HIOWrite", HIOWrite, 40, 20, false, true, true, 0, 0},
    {"HIOReadAsync", HIOReadAsync, 48, 24, true, false, true, RxCallback, RxHandler},
    {"HIOWriteAsync", HIOWriteAsync, 48, 24, true, true, true, TxCallback, TxHandler},
};
constexpr u32 kBuffer = 0x80600000, kWord = 0x80600100;

// Hides the three argument lists: the two reads take a pointer to the result word, the mailbox
// write takes its value, and the DMA functions take address, buffer, size and callback. The
// synchronous DMA functions get the callback argument too, but the tests expect no use of it.
u32 run(Bus& b, const Transfer& t, u32 value = 0x1FFFC) {
  if (t.fn == HIOReadStatus || t.fn == HIOReadMailbox) return b.l.call(t.fn, {kWord});
  if (t.fn == HIOWriteMailbox) return b.l.call(t.fn, {value});
  return b.l.call(t.fn, {value, kBuffer, 0x40, kOtherCallback});
}

// Builds the calls of a successful transfer. Asynchronous ones end with the start of the DMA, and
// the handlers do the rest. The status and mailbox reads need a second immediate transfer for the
// answer, while the mailbox write carries its value in the command.
std::string expected_order(const Transfer& t) {
  std::string s = "__OSGetDIConfig EXILock EXISelect EXIImm EXISync";
  if (t.dma) s += " EXIDma";
  if (t.async) return s;
  if (t.dma) s += " EXISync";
  if (!t.dma && !t.write) s += " EXIImm EXISync";
  return s + " EXIDeselect EXIUnlock";
}

TEST(HIOTransfers, DoNothingWithoutAnOpenChannel) {
  for (const Transfer& t : kTransfers) {
    SCOPED_TRACE(t.name);
    Bus b;
    b.l.w32(kWord, 0x5A5A5A5A);
    EXPECT_EQ(run(b, t), 0u);
    EXPECT_TRUE(b.driver_order().empty());
    EXPECT_EQ(b.l.r32(kWord), 0x5A5A5A5Au);
    if (t.async) {
      EXPECT_EQ(b.l.r32(t.callback_global), 0u) << "the callback is stored only after the first two tests";
    }
  }
}

TEST(HIOTransfers, RefuseAnUnusableInterface) {
  for (const Transfer& t : kTransfers) {
    SCOPED_TRACE(t.name);
    Bus b;
    b.open(2);
    // Unlike HIOInit, a transfer that meets an unusable interface leaves the open connection in
    // place.
    b.di_config = 0xFF;
    EXPECT_EQ(run(b, t), 0u);
    EXPECT_EQ(names(b.driver_order()), "__OSGetDIConfig");
    EXPECT_EQ(b.l.r32(Chan), 2u) << "the channel stays";
  }
}

TEST(HIOTransfers, RunTheirStepsOnTheOpenChannel) {
  for (const Transfer& t : kTransfers) {
    for (const u32 ch : {0u, 2u}) {
      SCOPED_TRACE(fmt::format("{} on channel {}", t.name, ch));
      Bus b;
      b.id[ch] = kAdapterId;
      b.open(ch);
      b.reg = 0x00C0FFEE;
      EXPECT_EQ(run(b, t), 1u);
      EXPECT_EQ(names(b.driver_order()), expected_order(t));
      EXPECT_EQ(b.l.calls_to(EXILock, 3), (Calls{{ch, 0, 0}}));
      // Transfers run at clock setting 4, while the identification in HIOInit uses 0.
      EXPECT_EQ(b.l.calls_to(EXISelect, 3), (Calls{{ch, 0, 4}}));
      const Calls imm = b.l.calls_to(EXIImm, 5);
      // The status and mailbox reads send two bytes, as their commands have nothing in the low
      // half. DMA commands carry an address and the mailbox write a value, so these send all four.
      ASSERT_FALSE(imm.empty());
      EXPECT_EQ(imm[0], (std::vector<u32>{ch, kTop - t.frame + t.slot, t.dma || t.write ? 4u : 2u, 1, 0}))
          << "the command word from its frame slot";
      if (!t.dma && !t.write) {
        ASSERT_EQ(imm.size(), 2u);
        EXPECT_EQ(imm[1], (std::vector<u32>{ch, kWord, 4, 0, 0})) << "read straight into the caller's word";
        EXPECT_EQ(b.l.r32(kWord), 0x00C0FFEEu);
      }
      if (t.dma) {
        // The direction is 1 for a write and 0 for a read. The last argument is the handler that
        // ends an asynchronous transfer; 0 means that the function waits with EXISync itself.
        EXPECT_EQ(b.l.calls_to(EXIDma, 5), (Calls{{ch, kBuffer, 0x40, t.write ? 1u : 0u, t.async ? t.handler : 0u}}));
      }
      for (const auto& call : b.l.calls_to(EXISync, 1)) EXPECT_EQ(call[0], ch);
      if (t.async) {
        EXPECT_EQ(b.l.r32(t.callback_global), kOtherCallback);
        EXPECT_EQ(b.l.count(EXIDeselect) + b.l.count(EXIUnlock), 0u) << "locked and selected until the handler";
      } else {
        // Site 0 is the unlock after a failed select and must not appear on a successful run.
        EXPECT_EQ(b.l.sites(t.fn, EXIUnlock), std::vector<u32>{1}) << "the last step, not the failed select's";
      }
      // A step called twice runs from a site of its own each time, in order.
      for (const u32 step : {EXIImm, EXISync}) {
        if (b.l.count(step) < 2) continue;
        std::vector<u32> in_order(b.l.count(step));
        for (u32 k = 0; k < in_order.size(); ++k) in_order[k] = k;
        EXPECT_EQ(b.l.sites(t.fn, step), in_order) << name(step);
      }
    }
  }
}

TEST(HIOTransfers, SendTheirCommandWords) {
  struct Case {
    u32 fn, value, command;
  };
  // DMA commands keep address bits 2 to 16 and shift them left by 8: 0x1E003 is masked to 0x1E000,
  // becomes 0x1E00000, and with 0xA0000000 gives 0xA1E00000. So 0x20000 wraps to address 0. The
  // mailbox write keeps 29 bits: 0xFFFFFFFF becomes 0x1FFFFFFF and, with 0xC0000000, 0xDFFFFFFF.
  const Case cases[] = {
      {HIOReadStatus, 0, 0x40000000},
      {HIOReadMailbox, 0, 0x60000000},
      {HIOWriteMailbox, 0xFFFFFFFF, 0xDFFFFFFF},
      {HIOWriteMailbox, 0x12345678, 0xD2345678},
      {HIOWriteMailbox, 0, 0xC0000000},
      {HIORead, 0x1FFFF, 0x21FFFC00},
      {HIORead, 0x1FFFC, 0x21FFFC00},
      {HIORead, 0x20000, 0x20000000},
      {HIORead, 0x00004, 0x20000400},
      {HIORead, 0xFFFFFFFF, 0x21FFFC00},
      {HIOWrite, 0x700, 0xA0070000},
      {HIOWrite, 0x1E003, 0xA1E00000},
      {HIOReadAsync, 0x2000, 0x20200000},
      {HIOWriteAsync, 0x3FFFC, 0xA1FFFC00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}({:#x})", c.fn, c.value));
    // Looks up the table row of the function, because run needs it to choose the argument list.
    for (const Transfer& t : kTransfers) {
      if (t.fn != c.fn) continue;
      Bus b;
      b.id[1] = kAdapterId;
      b.open(1);
      EXPECT_EQ(run(b, t, c.value), 1u);
      EXPECT_EQ(b.sent, (std::vector<u32>{c.command}));
    }
  }
}

// A failed step does not end the transfer: the synchronous functions still have to deselect and
// unlock the channel, or later transfers would find it taken. The failure shows in the result
// alone.
TEST(HIOTransfers, RunEveryStepAfterOneFailsAndThenAnswer0) {
  for (const Transfer& t : kTransfers) {
    for (const u32 fn : {EXIImm, EXISync, EXIDma, EXIDeselect, EXIUnlock}) {
      if (fn == EXIDma && !t.dma) continue;
      // The asynchronous functions leave deselect and unlock to their handlers, so a failure
      // forced there would not be met.
      if ((fn == EXIDeselect || fn == EXIUnlock) && t.async) continue;
      SCOPED_TRACE(fmt::format("{} with {} failing", t.name, name(fn)));
      Bus b;
      b.id[0] = kAdapterId;
      b.open(0);
      b.forced[fn] = 0;
      EXPECT_EQ(run(b, t), fn == EXIUnlock ? 1u : 0u) << "the unlock's result is not used";
      EXPECT_EQ(names(b.driver_order()), expected_order(t));
      EXPECT_EQ(b.l.r32(Chan), 0u);
    }
  }
}

TEST(HIOTransfers, ReleaseTheLockWhenTheSelectFails) {
  for (const Transfer& t : kTransfers) {
    for (const u32 fn : {EXILock, EXISelect}) {
      SCOPED_TRACE(fmt::format("{} with {} failing", t.name, name(fn)));
      Bus b;
      b.id[0] = kAdapterId;
      b.open(0);
      b.forced[fn] = 0;
      EXPECT_EQ(run(b, t), 0u);
      // After a failed lock nothing is held and nothing is released. After a failed select the
      // lock is held, and it is given back from site 0.
      EXPECT_EQ(names(b.driver_order()),
                fn == EXILock ? "__OSGetDIConfig EXILock" : "__OSGetDIConfig EXILock EXISelect EXIUnlock");
      EXPECT_EQ(b.l.sites(t.fn, EXIUnlock), fn == EXILock ? std::vector<u32>{} : std::vector<u32>{0});
      if (t.async) {
        EXPECT_EQ(b.l.r32(t.callback_global), kOtherCallback) << "the callback stays stored after a failure";
      }
    }
  }
}

// ---- handlers ---------------------------------------------------------------------

TEST(HIOHandlers, TheDetachForgetsTheAdapter) {
  struct Case {
    u32 ch;
    bool clears_callback;
  };
  // The handler does not compare its channel with Chan: the connection is on channel 1, yet a
  // detach for 0, 2 or 7 closes it too. The channel decides just whether the EXI callback is
  // removed.
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{7, false}, Case{kNone, true}}) {
    SCOPED_TRACE(c.ch);
    Bus b;
    b.open(1);
    b.l.w32(Dev, 4);
    b.l.w32(ExiCallback, kCallback);
    b.l.call(ExtHandler, {c.ch, 0x81000000});
    EXPECT_EQ(b.l.r32(Chan), kNone);
    EXPECT_EQ(b.l.r32(Dev), 0u);
    // The stored callback outlives the detach; Chan is what marks the connection as closed.
    EXPECT_EQ(b.l.r32(ExiCallback), kCallback);
    EXPECT_EQ(b.l.calls_to(EXISetExiCallback, 2), c.clears_callback ? (Calls{{c.ch, 0}}) : Calls{})
        << "a signed test: channel -1 is at most 1";
    EXPECT_EQ(names(b.driver_order()), c.clears_callback ? "EXISetExiCallback" : "");
  }
}

TEST(HIOHandlers, TheExiInterruptCallsTheCallbackWithTheDriversArguments) {
  Bus b;
  // The low bits are dropped when the callback is called, so the call is expected at the aligned
  // address.
  b.l.w32(ExiCallback, kOtherCallback | 2);
  b.l.call(ExiHandler, {1, 0x81234560});
  EXPECT_EQ(b.l.calls_to(kOtherCallback, 2), (Calls{{1, 0x81234560}}));
  Bus none;
  // A fresh Bus has a null ExiCallback, and the interrupt must then pass without any call.
  none.l.call(ExiHandler, {1, 0x81234560});
  EXPECT_TRUE(none.l.fixture().calls().empty());
}

TEST(HIOHandlers, TheDebugInterruptAcknowledgesAndRunsTheCallbackUnderItsOwnContext) {
  constexpr u32 kContext = 0x81230000;
  Bus b;
  b.l.stub(OSClearContext);
  b.l.stub(OSSetCurrentContext);
  b.l.w32(ExiCallback, kOtherCallback);
  b.l.call(DbgHandler, {25, kContext});
  EXPECT_EQ(b.l.fixture().mmio_log, (std::vector<std::string>{"write CC003000 4 1000"}));
  // The handler's own context lies at r1+16 of its 736-byte frame.
  const u32 own = kTop - 736 + 16;
  // The callback runs with the handler's own context as the current one. Afterwards that context
  // is cleared and the interrupted one is set again; it must not stay current, since it lives in a
  // stack frame that is about to end.
  EXPECT_EQ(
      b.l.order({OSClearContext, OSSetCurrentContext, kOtherCallback}),
      (std::vector<u32>{OSClearContext, OSSetCurrentContext, kOtherCallback, OSClearContext, OSSetCurrentContext}));
  EXPECT_EQ(b.l.calls_to(OSClearContext, 1), (Calls{{own}, {own}}));
  EXPECT_EQ(b.l.calls_to(OSSetCurrentContext, 1), (Calls{{own}, {kContext}}));
  EXPECT_EQ(b.l.sites(DbgHandler, OSClearContext), (std::vector<u32>{0, 1}));
  EXPECT_EQ(b.l.sites(DbgHandler, OSSetCurrentContext), (std::vector<u32>{0, 1}));

  Bus none;
  none.l.call(DbgHandler, {25, kContext});
  // The interrupt is acknowledged even when no callback is stored; otherwise it would stay
  // pending.
  EXPECT_EQ(none.l.fixture().mmio_log, (std::vector<std::string>{"write CC003000 4 1000"}));
  EXPECT_TRUE(none.l.fixture().calls().empty()) << "no context switch without a callback";
}

TEST(HIOHandlers, TheTransferHandlersReleaseTheChannelThenCallTheirCallback) {
  for (const auto& [handler, global] : {std::pair{TxHandler, TxCallback}, std::pair{RxHandler, RxCallback}}) {
    for (const u32 cb : {kOtherCallback | 1, 0u}) {
      SCOPED_TRACE(fmt::format("{:#x} callback {:#x}", handler, cb));
      Bus b;
      b.open(2);
      b.l.w32(global, cb);
      // The other direction's callback is filled as well, so a handler that reads the wrong global
      // is caught by a call to kCallback.
      b.l.w32(global == TxCallback ? RxCallback : TxCallback, kCallback);
      b.l.call(handler, {2, 0});
      // Deselect and unlock come first, so the channel is free when the callback runs and the
      // callback can start the next transfer. With a null callback the release still takes place.
      EXPECT_EQ(
          b.l.order({EXIDeselect, EXIUnlock, kOtherCallback, kCallback}),
          cb ? (std::vector<u32>{EXIDeselect, EXIUnlock, kOtherCallback}) : (std::vector<u32>{EXIDeselect, EXIUnlock}));
      EXPECT_EQ(b.l.calls_to(EXIDeselect, 1), (Calls{{2}}));
      EXPECT_EQ(b.l.calls_to(EXIUnlock, 1), (Calls{{2}}));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub89
