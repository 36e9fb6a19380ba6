// The opponent queue's mechanical accessors and setters on the port fixture:
// the addresses they hand out, the fields and flag bits they read (each with
// the other flag bits set, so a neighbouring bit shows), the sign extension of
// the byte reader, and the one store each setter makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::vs_flow_queue_accessors {
namespace {

using testing::PortFixture;
using testing::store_texts;

// The flag byte lies at 0x8046B498; kRules is a separate block, used to test the setter that
// writes into its argument.
constexpr u32 kQueue = 0x8046B488, kFlags = kQueue + 0x10, kRules = 0x80660000;

struct Queue {
  PortFixture f;
  Queue() { f.register_unit("vantor/gm/gm_16A2"); }
  // r3 is both the first argument and the result. The default is junk, so a function that should
  // produce an answer but leaves r3 alone does not match by chance.
  u32 call(u32 fn, u32 r3 = 0x5A5A5A5A) {
    f.cpu().regs.gpr[3] = r3;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
};

TEST(VsFlowQueueAccessors, AddressesOfTheQueueAndItsArrays) {
  struct Case {
    const char* name;
    u32 fn, result;
  };
  // The three arrays start at +0x20, +0xA2 and +0x124 from the queue, each 0x82 = 130 bytes after
  // the one before.
  const Case cases[] = {
      {"gm_1601_GetUnkData", 0x80169364, kQueue},
      {"gm_80169520 costumes", 0x80169520, 0x8046B4A8},
      {"gm_80169530 entry kinds", 0x80169530, 0x8046B52A},
      {"gm_80169540 copy kinds", 0x80169540, 0x8046B5AC},
  };
  Queue q;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(q.call(c.fn), c.result);
    // These functions only compute an address, so they must not call anything.
    EXPECT_TRUE(q.f.calls().empty());
  }
}

TEST(VsFlowQueueAccessors, ByteReaderSignExtendsTheByteAtItsIndex) {
  struct Case {
    u32 index;
    u8 byte;
    u32 result;
  };
  // Bytes from 0x80 up become negative words: 0x80 at index 2 gives 0xFFFFFF80, which is -128,
  // while 0x7F stays as it is.
  const Case cases[] = {
      {0, 33, 33}, {0, 0xFF, 0xFFFFFFFF}, {2, 0x80, 0xFFFFFF80}, {5, 0x7F, 0x7F}, {6, 0x91, 0xFFFFFF91}};
  Queue q;
  // Every byte holds a different value, so reading a neighbouring index gives a different answer.
  // The loop below restores the pattern after each case.
  for (u32 i = 0; i < 8; ++i) q.f.set_u8(kQueue + i, u8(0x10 + i));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    q.f.set_u8(kQueue + c.index, c.byte);
    EXPECT_EQ(q.call(0x80169370, c.index), c.result);
    q.f.set_u8(kQueue + c.index, u8(0x10 + c.index));
  }
}

TEST(VsFlowQueueAccessors, RemainingIsAZeroExtendedByte) {
  Queue q;
  q.f.set_u8(kQueue + 0x06, 0x11);
  q.f.set_u8(kQueue + 0x08, 0x22);
  // 0xC8 must come back as 200 and not as a negative word, in contrast to the indexed reader
  // above. The bytes on both sides hold other values to show a read at the wrong offset.
  for (const u8 remaining : {u8(0), u8(7), u8(0xC8)}) {
    SCOPED_TRACE(remaining);
    q.f.set_u8(kQueue + 0x07, remaining);
    EXPECT_EQ(q.call(0x80169384), remaining);
  }
}

TEST(VsFlowQueueAccessors, FlagReadersGiveZeroOrOneOfTheirOwnBit) {
  struct Case {
    const char* name;
    u32 fn;
    u8 mask;
  };
  const Case cases[] = {
      {"fn_8016A1E4 finished", 0x8016A1E4, 0x80},
      {"gm_8016A1F8 active", 0x8016A1F8, 0x40},
      {"fn_801693A8 flag_20", 0x801693A8, 0x20},
      {"gm_80169394 flag_10", 0x80169394, 0x10},
  };
  Queue q;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three settings separate the bit from its surroundings: alone, absent with the rest set, and
    // all set. For mask 0x20 these are 0x20, 0xDF and 0xFF, with answers 1, 0 and 1; the answer is
    // the shifted bit, not 0x20.
    q.f.set_u8(kFlags, c.mask);
    EXPECT_EQ(q.call(c.fn), 1u);
    q.f.set_u8(kFlags, u8(~c.mask));
    EXPECT_EQ(q.call(c.fn), 0u);
    q.f.set_u8(kFlags, 0xFF);
    EXPECT_EQ(q.call(c.fn), 1u);
  }
}

TEST(VsFlowQueueAccessors, SettersStoreOneFieldEach) {
  struct Case {
    const char* name;
    u32 fn, r3;
    std::vector<std::string> stores;
  };
  // The full store list is compared, so an extra store fails as well as a misplaced one, and the
  // two digits at 8046B497 show a byte store that keeps just the low byte of r3. The rules case
  // stores the queue's address at +0x54 of the block passed in.
  const std::vector<Case> cases = {
      {"fn_80169434 on_finish", 0x80169434, 0x80501234, {"8046B640: 80501234"}},
      {"fn_80169434 cleared", 0x80169434, 0, {"8046B640: 00000000"}},
      {"gm_8016A404 on_enter", 0x8016A404, 0x80505678, {"8046B644: 80505678"}},
      {"gm_8016A424 slot flag", 0x8016A424, 0x12345601, {"8046B497: 01"}},
      {"gm_8016A424 low byte only", 0x8016A424, 0xFFFFFF00, {"8046B497: 00"}},
      {"gm_8016A21C rules", 0x8016A21C, kRules, {"80660054: 8046B488"}},
  };
  Queue q;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    q.f.cpu().regs.gpr[3] = c.r3;
    EXPECT_EQ(store_texts(q.f.call(c.fn)), c.stores);
    EXPECT_TRUE(q.f.calls().empty());
  }
}

TEST(VsFlowQueueAccessors, ModelScaleIsStoredWithTheSingleStore) {
  struct Case {
    const char* what;
    f64 scale;
    u32 console_bits, host_bits;
  };
  // The console's single store drops the double's low mantissa bits; the
  // host's mode rounds to nearest.
  const Case cases[] = {
      {"0.1", 0.1, 0x3DCCCCCC, 0x3DCCCCCD},
      {"1/3", 1.0 / 3.0, 0x3EAAAAAA, 0x3EAAAAAB},
      {"exact 1.5", 1.5, 0x3FC00000, 0x3FC00000},
  };
  Queue q;
  // Each case runs once under each floating-point mode, and the expected bits are chosen by the
  // mode in force. For 0.1 truncation ends in CC and rounding in CD; 1.5 fits a single exactly and
  // is the same in both.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    q.f.cpu().regs.fpr[1].ps0 = c.scale;
    const auto stores = store_texts(q.f.call(0x8016A414));
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(rt::read32(q.f.cpu(), kQueue + 0x1C),
              ppc::fp_mode == ppc::kConsoleSemantics ? c.console_bits : c.host_bits);
  });
}

TEST(VsFlowQueueAccessors, FlagSettersSetTheirBitAndKeepTheOthers) {
  struct Case {
    const char* name;
    u32 fn;
    u8 mask;
  };
  const Case cases[] = {
      {"gm_8016A434 flag_10", 0x8016A434, 0x10},
      {"fn_8016A450 flag_08", 0x8016A450, 0x08},
      {"fn_8016A46C flag_02", 0x8016A46C, 0x02},
  };
  Queue q;
  // The neighbouring bytes are seeded because a store wider than the flag byte would change them.
  q.f.set_u8(kFlags - 1, 0x3C);
  q.f.set_u8(kFlags + 1, 0xC3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target bit is clear in all three starting values, so the setter has to do the work. For
    // mask 0x10 the last one is 0xA5, which must become 0xB5.
    for (const u8 before : {u8(0x00), u8(~c.mask & 0xFF), u8(0xA5 & ~c.mask)}) {
      q.f.set_u8(kFlags, before);
      q.f.call(c.fn);
      EXPECT_EQ(rt::read8(q.f.cpu(), kFlags), u8(before | c.mask)) << int(before);
      EXPECT_EQ(rt::read8(q.f.cpu(), kFlags - 1), 0x3C);
      EXPECT_EQ(rt::read8(q.f.cpu(), kFlags + 1), 0xC3);
    }
  }
}

}  // namespace
}  // namespace korv::game::vs_flow_queue_accessors
