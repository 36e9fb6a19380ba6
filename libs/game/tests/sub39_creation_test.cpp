// Particle system initialisation and particle creation: the pool, lists and
// bank tables cleared; a new record's fields, its list, counters, generator
// ties, creation callback and first run; the generator's wrapper.
#include <fmt/format.h>

#include "sub39_fixture.h"

namespace korv::game::sub39_tests {
namespace {

// Guest addresses for the generator, its callback words, the creation callback and the command
// stream. Creation tests only store and compare the stream's address; its contents do not matter
// to them.
constexpr u32 kGenerator = 0x80700000;
constexpr u32 kCallbacks = 0x80700100;
constexpr u32 kCreated = 0x80710000;
constexpr u32 kStream = 0x80720000;

// Fixture for creation calls. The generator and its callback words start out blank, so a test sets
// only the ties it needs, and calls to kCreated are recorded.
class Creation : public Sub39 {
 protected:
  Creation() {
    blank(kGenerator);
    blank(kCallbacks);
    f.stub(kCreated);
  }
  // Default arguments picked to expose narrowing and adjustment. Of bank 0x1203 and tex 0x0407
  // only the low bytes 0x03 and 0x07 may reach the record, and life 99 is stored as 100. The first
  // float has more precision than a single can hold.
  struct Args {
    u32 insert = 0, list = 5, bank = 0x1203, flags = 0x0E000001, tex = 0x0407, cmd = kStream, life = 99, pal = 0;
    // f5 a NaN with a payload: kept by the single store.
    f64 fl[8] = {1.0000000001, -2.5, 3.25, 0.5, std::bit_cast<f64>(u64(0x7FF4000012345678)), 1e-3, 2.0, 0.125};
    u32 friction = 0x3F7AE148, generator = 0, run = 0;
  };
  // Places the arguments as the PowerPC calling convention wants them: integers in r3 to r10,
  // floats in f1 to f8, and the rest on the stack from 8 bytes above the stack pointer. Returns
  // the new particle's address from r3, or 0 if none was made, and hands over the write log when
  // asked.
  u32 generate(const Args& a, mem::WriteLog* log = nullptr) {
    r(3) = a.insert;
    r(4) = a.list;
    r(5) = a.bank;
    r(6) = a.flags;
    r(7) = a.tex;
    r(8) = a.cmd;
    r(9) = a.life;
    r(10) = a.pal;
    for (u32 i = 0; i < 8; ++i) set_f(i + 1, a.fl[i]);
    // With f1 to f8 taken, the ninth float travels as a raw single on the stack, which is why
    // friction is a word here.
    f.set_u32(testing::kStackTop + 8, a.friction);
    f.set_u32(testing::kStackTop + 12, a.generator);
    f.set_u32(testing::kStackTop + 16, a.run);
    auto l = f.call(guest::psGenerateParticle0);
    if (log) *log = std::move(l);
    return r(3);
  }
};

// Fills every table with nonzero values first, so that an entry left uncleared shows up. The
// arrays indexed by bank have 65 entries each.
TEST_F(Creation, InitClearsListsTablesSlotsAndCounters) {
  for (u32 i = 0; i < 16; ++i) f.set_u32(guest::list_heads + 4 * i, 0x80800000 + i);
  for (u32 table : {guest::bank_words, guest::psFormGroupArray, guest::psTexGroupArray, guest::psNumCmdList,
                    guest::psCmdListArray, guest::ptclref})
    for (u32 i = 0; i < 65; ++i) f.set_u32(table + 4 * i, 0xDEAD0000 + i);
  // The joint slots hold nonzero pointers, yet TUL_JObjUnref must not be called: initialisation
  // overwrites them without releasing what they held.
  for (u32 i = 0; i < 8; ++i) f.set_u32(guest::joint_slots + 4 * i, 0x80900000 + i);
  f.set_u32(guest::psCallback, 0x80123456);
  f.set_u16(guest::live_particles, 12);
  f.set_u16(guest::numPeakParticles, 40);
  const auto log = f.call(guest::tul_80398A08);
  const auto inits = f.calls_to(guest::TUL_ObjAllocInit);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].arg(3), guest::particle_pool);
  // Pool records are 0x98 bytes, the same size that creation later clears with memset, and are
  // aligned to 4.
  EXPECT_EQ(inits[0].arg(4), 0x98u);
  EXPECT_EQ(inits[0].arg(5), 4u);
  EXPECT_TRUE(f.calls_to(guest::TUL_JObjUnref).empty());
  // The expected stores in exact order, 417 in all: 16 list heads, 2 counters, 65 * 6 = 390 table
  // words, the callback pointer and 8 joint slots.
  std::vector<std::string> expected;
  for (u32 i = 0; i < 16; ++i) expected.push_back(fmt::format("{:08X}: 00000000", guest::list_heads + 4 * i));
  expected.push_back(fmt::format("{:08X}: 0000", guest::live_particles));
  expected.push_back(fmt::format("{:08X}: 0000", guest::numPeakParticles));
  // The six tables are cleared together, one index at a time, not one table after another;
  // swapping these two loops would break the comparison.
  for (u32 i = 0; i < 65; ++i)
    for (u32 table : {guest::psCmdListArray, guest::psFormGroupArray, guest::ptclref, guest::psTexGroupArray,
                      guest::psNumCmdList, guest::bank_words})
      expected.push_back(fmt::format("{:08X}: 00000000", table + 4 * i));
  expected.push_back(fmt::format("{:08X}: 00000000", guest::psCallback));
  for (u32 i = 0; i < 8; ++i) expected.push_back(fmt::format("{:08X}: 00000000", guest::joint_slots + 4 * i));
  EXPECT_EQ(stores_outside_stack(log), expected);
}

// Checks every group of fields after a creation with no generator. The family number then comes
// from a counter, here at 0x0345, and the ties to a generator stay 0.
TEST_F(Creation, FieldsOfANewParticleWithoutGenerator) {
  // List 5 has its head at 5 * 4 = 20. The old head must become the new particle's next pointer.
  f.set_u32(guest::list_heads + 20, 0x80555550);
  f.set_u16(guest::live_particles, 6);
  // The peak equals the live count, so one more particle must raise both to 7.
  f.set_u16(guest::numPeakParticles, 6);
  Args a;
  // A nonzero palette argument only sets flag 0x10, turning 0x0E000001 into 0x0E000011. The number
  // 5 itself is not stored: palIndex starts at 255.
  a.pal = 5;
  const u32 p = generate(a);
  ASSERT_EQ(p, kParticleArena);
  // The whole record is zeroed before its fields are set, because a record from the pool may still
  // hold old data.
  const auto sets = f.calls_to(guest::memset);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].arg(3), p);
  EXPECT_EQ(sets[0].arg(4), 0u);
  EXPECT_EQ(sets[0].arg(5), 0x98u);
  EXPECT_EQ(u32_at(guest::list_heads + 20), p);
  EXPECT_EQ(u32_at(p + pt::next), 0x80555550u);
  EXPECT_EQ(u32_at(p + pt::flags), 0x0E000011u);
  EXPECT_EQ(u8_at(p + pt::bank), 0x03);
  EXPECT_EQ(u8_at(p + pt::texGroup), 0x07);
  EXPECT_EQ(u8_at(p + pt::texFrame), 0);
  EXPECT_EQ(u8_at(p + pt::palIndex), 255);
  EXPECT_EQ(u8_at(p + pt::listIndex), 5);
  EXPECT_EQ(u16_at(p + pt::familyId), 0x0345);
  EXPECT_EQ(u32_at(p + pt::cmdList), kStream);
  EXPECT_EQ(u16_at(p + pt::cmdOffset), 0);
  EXPECT_EQ(u16_at(p + pt::markOffset), 0);
  EXPECT_EQ(u16_at(p + pt::loopOffset), 0);
  EXPECT_EQ(u8_at(p + pt::loopCount), 0);
  EXPECT_EQ(u16_at(p + pt::waitFrames), 1);
  // The life argument is one less than the stored life: 99 gives 100.
  EXPECT_EQ(u16_at(p + pt::life), 100);
  const u32 floats[] = {pt::position,     pt::position + 4, pt::position + 8, pt::velocity,
                        pt::velocity + 4, pt::velocity + 8, pt::size,         pt::gravity};
  // Compares bits as a single store would write them, so NaN payloads count too.
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(u32_at(p + floats[i]), ppc::stfs_bits(a.fl[i])) << i;
  // The fifth float is a signalling NaN. A single store keeps the top 23 fraction bits and drops
  // the low 29, and 0x12345678 >> 29 is 0, so the result is 0x7FA00000. A rounding conversion
  // would have made the NaN quiet and given 0x7FE00000.
  EXPECT_EQ(u32_at(p + pt::velocity + 4), 0x7FA00000u | (0x12345678u >> 29));
  EXPECT_EQ(u32_at(p + pt::position), 0x3F800000u);
  EXPECT_EQ(u32_at(p + pt::friction), 0x3F7AE148u);
  EXPECT_EQ(u32_at(p + pt::primColor), 0xFFFFFFFFu);
  EXPECT_EQ(u32_at(p + pt::envColor), 0u);
  EXPECT_EQ(u8_at(p + pt::alphaMode), 0x33);
  EXPECT_EQ(u8_at(p + pt::alphaRef), 1);
  EXPECT_EQ(u8_at(p + pt::alphaRef + 1), 255);
  EXPECT_EQ(u16_at(p + pt::pairA), 0xFFFF);
  EXPECT_EQ(u16_at(p + pt::pairB), 0xFFFF);
  EXPECT_EQ(f32_at(p + pt::drawParam), 1.0f);
  EXPECT_EQ(u32_at(p + pt::generator), 0u);
  EXPECT_EQ(u32_at(p + pt::appSrt), 0u);
  EXPECT_EQ(u32_at(p + pt::paramTable), 0u);
  EXPECT_EQ(u32_at(p + pt::frameCallback), 0u);
  // Every field not named is the zero fill, not the pool's garbage.
  for (u32 o : {pt::sizeFrames, pt::primColorFadeLen, pt::envColorFadeLen, pt::alphaRefFadeLen, pt::pairAFadeLen,
                pt::pairBFadeLen, pt::rotationFrames, pt::primColorTimer, pt::envColorTimer, pt::pairATimer,
                pt::pairBTimer, pt::alphaRefTimer})
    EXPECT_EQ(u16_at(p + o), 0) << o;
  for (u32 o : {pt::sizeTarget, pt::rotationTarget, pt::rotation, pt::primColorTarget, pt::envColorTarget})
    EXPECT_EQ(u32_at(p + o), 0u) << o;
  EXPECT_EQ(u8_at(p + pt::jointSlotBase), 0);
  for (u32 o : {pt::alphaRefTarget, pt::pairATarget, pt::pairBTarget}) EXPECT_EQ(u16_at(p + o), 0) << o;
  EXPECT_EQ(u16_at(guest::live_particles), 7);
  EXPECT_EQ(u16_at(guest::numPeakParticles), 7);
  // The second call supplies the family number; it does not happen when a generator provides one.
  EXPECT_EQ(service_calls(), (std::vector<u32>{guest::TUL_ObjAlloc, guest::tul_8039D1EC}));
}

// Records every field store as offset/size, in order. The order matters because creation calls out
// to other code between stores, and that code can see or change the half-built record.
TEST_F(Creation, StoresFollowTheirOrder) {
  mem::WriteLog log;
  Args a;
  a.pal = 1;
  const u32 p = generate(a, &log);
  std::vector<std::string> fields;
  u32 memset_bytes = 0;
  for (const auto& e : log) {
    if (e.addr < p || e.addr >= p + pt::kSize) continue;
    // The garbage fill and memset each log one entry per byte, so the first 2 * 0x98 = 304 entries
    // inside the record come before the field stores.
    if (memset_bytes < 2 * pt::kSize) {  // the pool's garbage fill, then memset
      ++memset_bytes;
      continue;
    }
    fields.push_back(fmt::format("{:02X}/{}", e.addr - p, e.data.size()));
  }
  // The flags word at 04 appears twice in this run with pal = 1. The last store is the one at 94,
  // the frame callback; the following test depends on that place in the order.
  EXPECT_EQ(fields, (std::vector<std::string>{
                        "1E/2", "8C/4", "00/4", "08/1", "1D/1", "04/4", "09/1", "40/4", "44/4", "48/4", "2C/4", "30/4",
                        "34/4", "4C/4", "38/4", "3C/4", "2A/2", "20/4", "26/2", "24/2", "04/4", "1A/2", "0A/1", "0B/1",
                        "15/1", "14/1", "13/1", "12/1", "19/1", "18/1", "17/1", "16/1", "10/2", "0E/2", "0C/2", "6A/2",
                        "68/2", "56/1", "57/1", "58/1", "78/2", "54/2", "5E/2", "64/4", "50/4", "88/4", "59/1", "74/2",
                        "5A/2", "7C/1", "7D/1", "76/2", "5C/2", "7E/1", "7F/1", "84/4", "90/4", "94/4"}));
}

// With a generator, the particle takes its family number, points back to it and raises its
// particle count. It also shares the generator's appSrt record, whose reference count goes from 1
// to 2 to account for the new holder.
TEST_F(Creation, GeneratorTiesAppSrtCallbackAndFrameCallback) {
  f.set_u16(kGenerator + gen::familyId, 0x0ABC);
  f.set_u32(kGenerator + gen::particleCount, 4);
  f.set_u32(kGenerator + gen::callbacks, kCallbacks);
  // The added 2 must not change where the call lands, since the branch drops the low two bits of
  // the address.
  f.set_u32(kCallbacks, kCreated | 2);
  const u32 rec = 0x80730000;
  blank(rec);
  f.set_u16(rec + srt::refCount, 1);
  f.set_u32(kGenerator + gen::appSrt, rec);
  // The creation callback writes the word at 0x94, which is frameCallback. It must read 0
  // afterwards, proving that creation clears this field after the callback returns: a callback
  // cannot install a frame callback this way.
  f.stub(kCreated, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x94, 0x80777777); });
  Args a;
  a.generator = kGenerator;
  const u32 p = generate(a);
  EXPECT_EQ(u16_at(p + pt::familyId), 0x0ABC);
  EXPECT_EQ(u32_at(p + pt::generator), kGenerator);
  EXPECT_EQ(u32_at(p + pt::appSrt), rec);
  EXPECT_EQ(u16_at(rec + srt::refCount), 2);
  EXPECT_EQ(u32_at(kGenerator + gen::particleCount), 5u);
  const auto created = f.calls_to(kCreated);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].arg(3), p);
  EXPECT_EQ(u32_at(p + pt::frameCallback), 0u);
  EXPECT_TRUE(f.calls_to(guest::tul_8039D1EC).empty());
  EXPECT_EQ(u32_at(p + pt::flags), 0x0E000001u);  // r10 = 0: no palette bit
}

// The callback record exists but its first word is 0, so that word is tested on its own. Pool
// allocation is the only service called, as the generator also supplies the family number.
TEST_F(Creation, GeneratorWithoutCallbackWordMakesNoCall) {
  f.set_u32(kGenerator + gen::callbacks, kCallbacks);
  f.set_u32(kCallbacks, 0);
  Args a;
  a.generator = kGenerator;
  generate(a);
  EXPECT_EQ(service_calls(), (std::vector<u32>{guest::TUL_ObjAlloc}));
}

// With an insert argument, the new particle goes between q and q's successor, and the head of list
// 3 stays as it was. The listIndex comes from the list argument, 3, and is not copied from q,
// which has 9.
TEST_F(Creation, InsertAfterAParticleOfAnotherList) {
  const u32 q = 0x80740000, successor = 0x80740200;
  blank(q);
  f.set_u32(q + pt::next, successor);
  f.set_u8(q + pt::listIndex, 9);
  f.set_u32(guest::list_heads + 12, 0x80111110);
  Args a;
  a.insert = q;
  a.list = 3;
  const u32 p = generate(a);
  EXPECT_EQ(u32_at(q + pt::next), p);
  EXPECT_EQ(u32_at(p + pt::next), successor);
  EXPECT_EQ(u32_at(guest::list_heads + 12), 0x80111110u);
  EXPECT_EQ(u8_at(p + pt::listIndex), 3);
}

// Without an insert argument each particle becomes the new head, so the chain runs from newest to
// oldest and ends in 0. The next pointer is the first word of the record, hence the reads at the
// bare address.
TEST_F(Creation, ThreeParticlesChainFromTheNewest) {
  const u32 p1 = generate(Args{});
  const u32 p2 = generate(Args{});
  const u32 p3 = generate(Args{});
  EXPECT_EQ(u32_at(guest::list_heads + 20), p3);
  EXPECT_EQ(u32_at(p3), p2);
  EXPECT_EQ(u32_at(p2), p1);
  EXPECT_EQ(u32_at(p1), 0u);
  // Successive numbers from the family counter.
  EXPECT_EQ(u16_at(p1 + pt::familyId), 0x0345);
  EXPECT_EQ(u16_at(p2 + pt::familyId), 0x0346);
}

// Life and live count are 16 bits wide and wrap. 0x12345 + 1 = 0x12346 is stored as 0x2346, and
// 0xFFFF gives life 0. A live count of 0xFFFF wraps to 0, which is not above the peak, so the peak
// keeps 0xFFFF. The wait starts at 1 only if there is a stream to read.
TEST_F(Creation, LifeStreamAndCounterEdges) {
  struct Case {
    const char* what;
    u32 life, cmd;
    u16 live_before, peak_before;
    u16 life_after, wait_after, live_after, peak_after;
  };
  const Case cases[] = {
      {"life - 1 of 0xFFFF wraps to 0", 0xFFFF, kStream, 3, 9, 0, 1, 4, 9},
      {"life - 1 of 0 gives 1", 0, kStream, 0, 0, 1, 1, 1, 1},
      {"no stream: no wait", 5, 0, 1, 1, 6, 0, 2, 2},
      {"the live count wraps and leaves the peak", 0x12345, kStream, 0xFFFF, 0xFFFF, 0x2346, 1, 0, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u16(guest::live_particles, c.live_before);
    f.set_u16(guest::numPeakParticles, c.peak_before);
    Args a;
    a.life = c.life;
    a.cmd = c.cmd;
    const u32 p = generate(a);
    EXPECT_EQ(u16_at(p + pt::life), c.life_after);
    EXPECT_EQ(u16_at(p + pt::waitFrames), c.wait_after);
    EXPECT_EQ(u32_at(p + pt::cmdList), c.cmd);
    EXPECT_EQ(u16_at(guest::live_particles), c.live_after);
    EXPECT_EQ(u16_at(guest::numPeakParticles), c.peak_after);
  }
}

// A failed allocation must leave no trace: no counter, list or generator field is written, and no
// family number is used up. The caller learns of it only through the 0 returned.
TEST_F(Creation, AnEmptyPoolReturnsZeroAndChangesNothing) {
  particle_capacity = 0;
  f.set_u32(kGenerator + gen::particleCount, 4);
  Args a;
  a.generator = kGenerator;
  mem::WriteLog log;
  EXPECT_EQ(generate(a, &log), 0u);
  EXPECT_TRUE(stores_outside_stack(log).empty());
  EXPECT_EQ(service_calls(), (std::vector<u32>{guest::TUL_ObjAlloc}));
}

TEST_F(Creation, RunNowRunsTheFirstFrameAsHeadAfterEveryStore) {
  // Starts at 1 so that the later check for 0 fails if the stub never runs.
  u32 frame_callback_at_run = 1;
  // The stub notes frameCallback at the moment of the call, showing that the record was complete
  // by then, and returns a different address to prove that creation still returns the new
  // particle.
  f.stub(guest::tul_8039930C, [&](rt::Cpu& c) {
    frame_callback_at_run = rt::read32(c, c.regs.gpr[3] + 0x94);
    c.regs.gpr[3] = 0x80999990;
  });
  f.set_u32(kGenerator + gen::callbacks, kCallbacks);
  f.set_u32(kCallbacks, kCreated);
  Args a;
  a.generator = kGenerator;
  // Any nonzero value asks for the first run, not just 1.
  a.run = 7;
  const u32 p = generate(a);
  EXPECT_EQ(p, kParticleArena);
  const auto runs = f.calls_to(guest::tul_8039930C);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arg(3), p);
  // The second argument 0 stands for no preceding particle, as the new one is the head of its
  // list.
  EXPECT_EQ(runs[0].arg(4), 0u);
  EXPECT_EQ(frame_callback_at_run, 0u);
  EXPECT_EQ(targets().back(), guest::tul_8039930C);
}

// The wrapper puts a 0 for the insert argument in front, which moves its own integers up by one
// register. The generator no longer fits in r10 and goes to the stack between friction and a fixed
// run argument of 1, so particles made this way run their first frame at once.
TEST_F(Creation, GeneratorWrapperPassesItsArgumentsOn) {
  std::vector<u32> stack_words;
  // The stub reads the stack words during the call, while the wrapper's frame is still in place.
  f.stub(guest::psGenerateParticle0, [&](rt::Cpu& c) {
    for (u32 o : {8u, 12u, 16u}) stack_words.push_back(rt::read32(c, c.regs.gpr[1] + o));
    c.regs.gpr[3] = 0x80888880;
  });
  r(3) = 6;
  r(4) = 12;
  r(5) = 0x123;
  r(6) = 0xABCD1234;
  r(7) = kStream;
  r(8) = 44;
  r(9) = 2;
  r(10) = kGenerator;
  const f64 fl[8] = {1.0000000001, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0};
  for (u32 i = 0; i < 8; ++i) set_f(i + 1, fl[i]);
  f.set_u32(testing::kStackTop + 8, 0x3F000001);
  f.call(guest::tul_80398F0C);
  EXPECT_EQ(r(3), 0x80888880u);
  const auto calls = f.calls_to(guest::psGenerateParticle0);
  ASSERT_EQ(calls.size(), 1u);
  const auto& c = calls[0];
  EXPECT_EQ(c.arg(3), 0u);
  EXPECT_EQ(c.arg(4), 6u);
  EXPECT_EQ(c.arg(5), 12u);
  EXPECT_EQ(c.arg(6), 0x123u);
  // The packed texture argument is cut to its low 16 bits: 0xABCD1234 becomes 0x1234.
  EXPECT_EQ(c.arg(7), 0x1234u);
  EXPECT_EQ(c.arg(8), kStream);
  EXPECT_EQ(c.arg(9), 44u);
  EXPECT_EQ(c.arg(10), 2u);
  // The wrapper narrows its floats to single precision before passing them on, so 1.0000000001
  // arrives as exactly 1.0.
  EXPECT_EQ(c.farg(1), f64(f32(1.0000000001)));
  EXPECT_EQ(c.farg(8), 8.0);
  // The wrapper's own frame takes 104 bytes, and the three stack arguments are found relative to
  // this lowered pointer.
  EXPECT_EQ(c.sp, testing::kStackTop - 104);
  EXPECT_EQ(stack_words, (std::vector<u32>{0x3F000001, kGenerator, 1}));
}

}  // namespace
}  // namespace korv::game::sub39_tests
