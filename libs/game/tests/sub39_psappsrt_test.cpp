// Application transforms: the pooled records, their holders and reference
// counts, the live and peak counters, and the destroy callback.
#include "sub39_fixture.h"

namespace korv::game::sub39_tests {
namespace {

using testing::store_texts;

// The holders sit 0x200 apart so that filling one cannot spill into the next. The constructor
// blanks them, and RemoveCases relies on that when it expects a fresh holder to hold no record.
constexpr u32 kGenerator = 0x80700000;
constexpr u32 kOtherGenerator = 0x80700200;
constexpr u32 kParticle = 0x80700400;
constexpr u32 kParticle2 = 0x80700600;
// The low two bits are clear, so the release test can store this address with both bits set and
// still expect a call to land exactly here, as PowerPC indirect branches ignore those bits.
constexpr u32 kDestroy = 0x80710000;

// The helpers load r3 and r4, make one guest call and return r3, so a test reads as a sequence of
// calls whose results are new reference counts or record addresses. Records, counters and holder
// fields stay in guest memory between calls of one test.
class AppSrt : public Sub39 {
 protected:
  AppSrt() {
    f.set_f32(guest::appsrt_zero, -0.0f);  // unusual fixture values: a folded constant shows
    f.set_f32(guest::appsrt_one, 1.75f);
    blank(kGenerator);
    blank(kOtherGenerator);
    blank(kParticle);
    blank(kParticle2);
    f.stub(kDestroy);
  }
  // Gives back the record address, or 0 when the pool has nothing left. The new record already
  // counts one reference although no holder points at it yet.
  u32 add(u32 kind, u32 family) {
    r(3) = kind;
    r(4) = family;
    f.call(guest::psAddGeneratorAppSRT);
    return r(3);
  }
  // For calls with one argument, b leaves a known 0 in r4 instead of whatever the previous call
  // left there.
  u32 call1(u32 fn, u32 a, u32 b = 0) {
    r(3) = a;
    r(4) = b;
    f.call(fn);
    return r(3);
  }
};

TEST_F(AppSrt, InitStoresCountersAndSizeAndSetsUpThePool) {
  // Both counters start nonzero so that a reset which skips one of them shows.
  f.set_u16(guest::live_appsrt, 7);
  f.set_u16(guest::peak_appsrt, 9);
  r(3) = 0x12345678;
  // The size is wider than 16 bits on purpose: the global keeps the low half, 0xA4, while the pool
  // call must still receive the full 0x000100A4.
  r(4) = 0x000100A4;
  const auto log = f.call(guest::psInitAppSRT);
  EXPECT_EQ(r(3), 0u);
  EXPECT_EQ(u16_at(guest::live_appsrt), 0);
  EXPECT_EQ(u16_at(guest::peak_appsrt), 0);
  EXPECT_EQ(u16_at(guest::appsrt_size), 0xA4);
  const auto inits = f.calls_to(guest::TUL_ObjAllocInit);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].arg(3), guest::appsrt_pool);
  EXPECT_EQ(inits[0].arg(4), 0x000100A4u);
  EXPECT_EQ(inits[0].arg(5), 4u);
  // The stores come before the pool call, in the order live, peak, size.
  std::vector<std::string> texts = store_texts(log);
  // Keep the three globals and drop other stores, such as those to the stack frame, which would
  // make the comparison depend on the prologue.
  std::vector<std::string> globals;
  for (const auto& t : texts)
    if (t.rfind("804D78DE", 0) == 0 || t.rfind("804D78D8", 0) == 0 || t.rfind("804D7958", 0) == 0) globals.push_back(t);
  EXPECT_EQ(globals, (std::vector<std::string>{"804D78DE: 0000", "804D78D8: 0000", "804D7958: 00A4"}));
}

TEST_F(AppSrt, AddFillsTheRecordFromTheConstantsAndCounts) {
  // Both arguments carry extra high bits to show the narrowing: kind 0x1201 is stored as the byte
  // 0x01, and family 0xBEEF1234 as the halfword 0x1234.
  const u32 rec = add(0x1201, 0xBEEF1234);
  ASSERT_EQ(rec, kAppSrtArena);
  const auto sets = f.calls_to(guest::memset);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].arg(3), rec);
  EXPECT_EQ(sets[0].arg(4), 0u);
  EXPECT_EQ(sets[0].arg(5), srt::kSize);
  EXPECT_EQ(u32_at(rec + 0x00), 0u);
  EXPECT_EQ(u32_at(rec + srt::owner), 0u);
  for (u32 i = 0; i < 3; ++i) {
    // Compared as bits, because -0.0f equals 0.0f as a float. The image 0x80000000 proves that the
    // value was loaded from appsrt_zero and was not left over from the memset.
    EXPECT_EQ(u32_at(rec + srt::translate + 4 * i), 0x80000000u);
    EXPECT_EQ(u32_at(rec + srt::rotate + 4 * i), 0x80000000u);
    EXPECT_EQ(f32_at(rec + srt::scale + 4 * i), 1.75f);
  }
  EXPECT_EQ(u8_at(rec + srt::kind), 0x01);
  EXPECT_EQ(u8_at(rec + 0x31), 0);
  EXPECT_EQ(u16_at(rec + srt::refCount), 1);
  EXPECT_EQ(u32_at(rec + srt::destroyCallback), 0u);
  EXPECT_EQ(u16_at(rec + srt::familyId), 0x1234);
  EXPECT_EQ(u8_at(rec + srt::frozen), 0);
  EXPECT_EQ(u16_at(guest::live_appsrt), 1);
  EXPECT_EQ(u16_at(guest::peak_appsrt), 1);
}

TEST_F(AppSrt, AddStoresTheFieldsInItsOrder) {
  r(3) = 2;
  r(4) = 5;
  const auto log = f.call(guest::psAddGeneratorAppSRT);
  const u32 rec = r(3);
  std::vector<u32> order;
  for (const auto& e : log)
    if (e.addr >= rec && e.addr < rec + srt::kSize && e.data.size() < 0x20) order.push_back(e.addr - rec);
  // memset's own byte stores are first; the field stores follow.
  std::vector<u32> fields(order.end() - 17, order.end());
  EXPECT_EQ(fields, (std::vector<u32>{0x00, 0x32, 0x31, 0x30, 0x10, 0x0C, 0x08, 0x1C, 0x18, 0x14, 0x2C, 0x28, 0x24,
                                      0x9C, 0xA2, 0x04, 0xA0}));
}

TEST_F(AppSrt, AddWithAnEmptyPoolReturnsZeroAndCountsNothing) {
  // No capacity makes the first allocation fail. The zero has to be noticed before the memset and
  // the counting, or the record at address 0 would be cleared and the live count would drift.
  appsrt_capacity = 0;
  EXPECT_EQ(add(1, 1), 0u);
  EXPECT_TRUE(f.calls_to(guest::memset).empty());
  EXPECT_EQ(u16_at(guest::live_appsrt), 0);
}

TEST_F(AppSrt, BeginFormsStoreTheRecordIntoTheirHolderEvenWhenItIsZero) {
  f.set_u16(kParticle + pt::familyId, 0x0777);
  f.set_u32(kParticle + pt::appSrt, 0x80123450);  // held before: overwritten, not released
  const u32 rec = call1(guest::psAddParticleAppSRT_begin, kParticle, 3);
  EXPECT_EQ(rec, kAppSrtArena);
  EXPECT_EQ(u32_at(kParticle + pt::appSrt), rec);
  EXPECT_EQ(u16_at(rec + srt::familyId), 0x0777);
  EXPECT_EQ(u8_at(rec + srt::kind), 3);

  f.set_u16(kGenerator + gen::familyId, 0x0456);
  const u32 rec2 = call1(guest::psAddGeneratorAppSRT_begin, kGenerator, 1);
  EXPECT_EQ(u32_at(kGenerator + gen::appSrt), rec2);
  EXPECT_EQ(u16_at(rec2 + srt::familyId), 0x0456);

  // Two records are already out, so a capacity of 2 makes the third allocation fail. The old
  // pointer in the holder must then be replaced by 0, again without a release.
  appsrt_capacity = 2;
  f.set_u32(kOtherGenerator + gen::appSrt, 0x80123450);
  EXPECT_EQ(call1(guest::psAddGeneratorAppSRT_begin, kOtherGenerator, 1), 0u);
  EXPECT_EQ(u32_at(kOtherGenerator + gen::appSrt), 0u);
  EXPECT_TRUE(f.calls_to(guest::TUL_ObjFree).empty());
}

TEST_F(AppSrt, AttachCases) {
  // A result of 2 is the reference from creation plus the one from attaching; 0xFFFFFFFF is -1, a
  // refusal.
  struct Case {
    const char* what;
    u32 fn;
    u32 holder;
    u32 holder_field;
    bool holder_null;
    bool record_null;
    u32 held;
    u32 result;
  };
  const Case cases[] = {
      {"particle", guest::psAttachParticleAppSRT, kParticle, pt::appSrt, false, false, 0, 2},
      {"generator", guest::psAttachGeneratorAppSRT, kGenerator, gen::appSrt, false, false, 0, 2},
      {"particle null", guest::psAttachParticleAppSRT, kParticle, pt::appSrt, true, false, 0, 0xFFFFFFFF},
      {"record null", guest::psAttachGeneratorAppSRT, kGenerator, gen::appSrt, false, true, 0, 0xFFFFFFFF},
      {"already holding", guest::psAttachParticleAppSRT, kParticle, pt::appSrt, false, false, 0x80123450, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(c.holder + c.holder_field, c.held);
    const u32 rec = add(1, 1);
    // The record exists even in the refused cases, so its count can be checked to have stayed at
    // 1.
    r(3) = c.holder_null ? 0 : c.holder;
    r(4) = c.record_null ? 0 : rec;
    const auto log = f.call(c.fn);
    EXPECT_EQ(r(3), c.result);
    if (c.result == 0xFFFFFFFF) {
      // A refusal stores nothing at all, not even a stack frame.
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(u16_at(rec + srt::refCount), 1);
    } else {
      EXPECT_EQ(u32_at(c.holder + c.holder_field), rec);
      EXPECT_EQ(u16_at(rec + srt::refCount), 2);
    }
    f.set_u32(c.holder + c.holder_field, 0);
  }
}

TEST_F(AppSrt, AttachingTheSameRecordTwiceGivesTheCountThenMinusOne) {
  const u32 rec = add(1, 1);
  EXPECT_EQ(call1(guest::psAttachParticleAppSRT, kParticle, rec), 2u);
  EXPECT_EQ(call1(guest::psAttachParticleAppSRT, kParticle, rec), 0xFFFFFFFFu);
  EXPECT_EQ(u16_at(rec + srt::refCount), 2);
}

TEST_F(AppSrt, CountWrapsOnAttach) {
  const u32 rec = add(1, 1);
  // The count is 16 bits wide, and the result is the wrapped value: 0xFFFF + 1 gives 0, not
  // 0x10000.
  f.set_u16(rec + srt::refCount, 0xFFFF);
  EXPECT_EQ(call1(guest::psAttachParticleAppSRT, kParticle, rec), 0u);
}

TEST_F(AppSrt, GeneratorAndTwoParticlesReleaseInTurnAndTheLastCallsTheDestroyCallback) {
  const u32 rec = call1(guest::psAddGeneratorAppSRT_begin, kGenerator, 1);
  // With the owner set to the releasing generator, the release has to clear it;
  // RemoveGeneratorLeavesAnotherOwnerAlone covers the other side.
  f.set_u32(rec + srt::owner, kGenerator);
  f.set_u32(rec + srt::destroyCallback, kDestroy | 3);
  EXPECT_EQ(call1(guest::psAttachParticleAppSRT, kParticle, rec), 2u);
  EXPECT_EQ(call1(guest::psAttachParticleAppSRT, kParticle2, rec), 3u);
  EXPECT_EQ(call1(guest::psRemoveParticleAppSRT, kParticle), 2u);
  EXPECT_EQ(u32_at(kParticle + pt::appSrt), 0u);
  EXPECT_EQ(call1(guest::psRemoveParticleAppSRT, kParticle2), 1u);
  EXPECT_TRUE(f.calls_to(kDestroy).empty());
  EXPECT_TRUE(f.calls_to(guest::TUL_ObjFree).empty());
  // Remembering the call count lets the checks below pin the order: the callback gets the record
  // first, and the pool takes it back afterwards. The other way round, the callback would be
  // handed a freed record.
  const std::size_t before = f.calls().size();
  EXPECT_EQ(call1(guest::psRemoveGeneratorSRT, kGenerator), 0u);
  EXPECT_EQ(u32_at(kGenerator + gen::appSrt), 0u);
  EXPECT_EQ(u32_at(rec + srt::owner), 0u);
  ASSERT_EQ(f.calls().size(), before + 2);
  EXPECT_EQ(f.calls()[before].target, kDestroy);
  EXPECT_EQ(f.calls()[before].arg(3), rec);
  EXPECT_EQ(f.calls()[before + 1].target, guest::TUL_ObjFree);
  EXPECT_EQ(f.calls()[before + 1].arg(3), guest::appsrt_pool);
  EXPECT_EQ(f.calls()[before + 1].arg(4), rec);
  EXPECT_EQ(u16_at(guest::live_appsrt), 0);
}

TEST_F(AppSrt, RemoveCases) {
  // Without a record: -1 and nothing written.
  for (u32 fn : {guest::psRemoveParticleAppSRT, guest::psRemoveGeneratorSRT}) {
    r(3) = fn == guest::psRemoveParticleAppSRT ? kParticle : kGenerator;
    // Stack stores are tolerated here, unlike in the refused attaches, which must log no store.
    EXPECT_TRUE(stores_outside_stack(f.call(fn)).empty());
    EXPECT_EQ(r(3), 0xFFFFFFFFu);
  }
  // A count of 0 wraps to 0xFFFF: detached, neither destroyed nor counted down.
  const u32 rec = add(1, 1);
  f.set_u32(kParticle + pt::appSrt, rec);
  f.set_u16(rec + srt::refCount, 0);
  f.set_u32(rec + srt::destroyCallback, kDestroy);
  EXPECT_EQ(call1(guest::psRemoveParticleAppSRT, kParticle), 0xFFFFu);
  EXPECT_EQ(u16_at(rec + srt::refCount), 0xFFFF);
  EXPECT_EQ(u32_at(kParticle + pt::appSrt), 0u);
  EXPECT_TRUE(f.calls_to(kDestroy).empty());
  EXPECT_EQ(u16_at(guest::live_appsrt), 1);
  // Freed without a destroy callback.
  f.set_u32(kParticle + pt::appSrt, rec);
  f.set_u16(rec + srt::refCount, 1);
  f.set_u32(rec + srt::destroyCallback, 0);
  EXPECT_EQ(call1(guest::psRemoveParticleAppSRT, kParticle), 0u);
  EXPECT_EQ(f.calls_to(guest::TUL_ObjFree).size(), 1u);
  EXPECT_EQ(u16_at(guest::live_appsrt), 0);
}

TEST_F(AppSrt, RemoveGeneratorLeavesAnotherOwnerAlone) {
  const u32 rec = call1(guest::psAddGeneratorAppSRT_begin, kGenerator, 1);
  f.set_u32(rec + srt::owner, kOtherGenerator);
  // A count of 2 keeps the record alive after the release, which returns 1, so its owner can still
  // be read.
  f.set_u16(rec + srt::refCount, 2);
  EXPECT_EQ(call1(guest::psRemoveGeneratorSRT, kGenerator), 1u);
  EXPECT_EQ(u32_at(rec + srt::owner), kOtherGenerator);
}

TEST_F(AppSrt, PeakKeepsTheHighestLiveCount) {
  // Three records bring live and peak to 3, the three releases bring live back to 0, and the
  // single add makes it 1. The peak must stay at 3 through both.
  for (u32 i = 0; i < 3; ++i) call1(guest::psAddParticleAppSRT_begin, blank(0x80720000 + 0x100 * i), 1);
  for (u32 i = 0; i < 3; ++i) call1(guest::psRemoveParticleAppSRT, 0x80720000 + 0x100 * i);
  add(1, 1);
  EXPECT_EQ(u16_at(guest::live_appsrt), 1);
  EXPECT_EQ(u16_at(guest::peak_appsrt), 3);
}

}  // namespace
}  // namespace korv::game::sub39_tests
