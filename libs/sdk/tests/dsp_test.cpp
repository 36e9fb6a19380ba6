// The replaced DSP library: the audio task start, the mail protocol and the
// mixing of mailed command lists, also driven by guest code through the
// interpreter the way the game's audio library drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/dispatch.h"
#include "rt/sprs.h"
#include "sdk/dsp.h"
#include "sdk/events.h"
#include "sdk/guest_symbols.h"
#include "sdk/hw_audio.h"
#include "sdk/sdk.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

using korv::testing::fatal_text_of;

const korv::testing::GuestCode& guest_code_dsp_audio();
const korv::testing::GuestCode& guest_code_dsp_clobber();

namespace korv::sdk {
namespace {

using testing::kScratch;

constexpr u32 kTask = kScratch;                 // a task record
constexpr u32 kList = 0x80400000;               // a command list
constexpr u32 kSetup = kScratch + 0x1000;       // its buffer setup block
constexpr u32 kOutput = kScratch + 0x2000;      // its output block
constexpr u32 kSurround = kScratch + 0x3000;
constexpr u64 kStart = 5000;

struct SentBlock {
  u64 tick;
  std::vector<u8> bytes;
  bool operator==(const SentBlock&) const = default;
};

i32 clamp16(i32 v) { return std::clamp(v, -32768, 32767); }

// The output block of a list whose main left and right buffers start at
// the given values and move by the steps.
std::vector<u8> expected_output(i32 left, i32 left_step, i32 right, i32 right_step) {
  std::vector<u8> out;
  for (i32 i = 0; i < 160; ++i) {
    for (const i32 v : {clamp16(right + i * right_step), clamp16(left + i * left_step)}) {
      out.push_back(u8(u32(v) >> 8));
      out.push_back(u8(v));
    }
  }
  return out;
}

struct DspTest : ::testing::Test {
  DspTest() {
    sdk = sdk_install(cpu, testing::open_pattern_image(), nullptr, nullptr);
    ppc::install_interpreter(cpu);
    sdk->dsp.audio_mixing = true;
    for (const auto* code : {&guest_code_dsp_audio(), &guest_code_dsp_clobber()})
      EXPECT_FALSE(rt::try_write_bytes(cpu, code->base, code->bytes));
    cpu.regs.gpr[1] = testing::kStackTop;
    cpu.regs.timebase = kStart;
    set_audio_sink(*sdk, [this](std::span<const u8> bytes) {
      sent.push_back({cpu.regs.timebase, std::vector<u8>(bytes.begin(), bytes.end())});
    });
  }

  void call(std::string_view name, u32 r3) {
    cpu.regs.gpr[3] = r3;
    rt::dispatch(cpu, guest_symbol_address(name));
  }
  void mail(u32 word) { call("DSPSendMailToDSP", word); }
  // A task whose image is `image_length` bytes at `image`, without callbacks.
  void add_task(u32 image, u32 image_length) {
    rt::write32(cpu, kTask + kDspTaskImage, image);
    rt::write32(cpu, kTask + kDspTaskImageLength, image_length);
    call("DSPAddTask", kTask);
  }
  // A list at kList: buffer setup (main left 100 + i, right -300 - 2i),
  // output, end.
  void write_list() {
    const u16 setup[6] = {0, 100, 1, 0xFFFF, u16(-300), u16(-2)};
    for (u32 i = 0; i < 6; ++i) rt::write16(cpu, kSetup + 2 * i, setup[i]);
    const u16 list[] = {0,  u16(kSetup >> 16),  u16(kSetup),  14, u16(kSurround >> 16), u16(kSurround),
                        u16(kOutput >> 16), u16(kOutput), 15};
    for (u32 i = 0; i < std::size(list); ++i) rt::write16(cpu, kList + 2 * i, list[i]);
  }
  std::vector<u8> output() { return rt::read_guest_bytes(cpu, kOutput, 0, 640); }
  std::vector<u64> due_ticks() {
    std::vector<u64> ticks;
    for (const SdkEvent& e : *sdk->event_queue.borrow())
      if (!sdk->cancelled.borrow()->contains(e.sequence)) ticks.push_back(e.due);
    std::sort(ticks.begin(), ticks.end());
    return ticks;
  }
  std::vector<u32> mail_words() { return *sdk->dsp.mail_words.borrow(); }
  void run_until(u64 tick) {
    while (cpu.regs.timebase < tick) wait_step(cpu, *sdk, tick - cpu.regs.timebase);
  }
  u32 guest_word(std::string_view symbol, u32 index = 0) {
    return rt::read32(cpu, guest_code_dsp_audio().symbol(symbol) + 4 * index);
  }
  std::vector<u8> guest_bytes(std::string_view symbol, u32 length) {
    return rt::read_guest_bytes(cpu, guest_code_dsp_audio().symbol(symbol), 0, length);
  }

  // The guest's audio frame: start the task, mail the first list, start
  // the audio DMA on its output.
  void play() {
    cpu.regs.gpr[3] = guest_symbol_address("DSPInit");
    cpu.regs.gpr[4] = guest_symbol_address("DSPCheckInit");
    cpu.regs.gpr[5] = guest_symbol_address("DSPAddTask");
    cpu.regs.gpr[6] = guest_symbol_address("DSPSendMailToDSP");
    rt::interpret(cpu, guest_code_dsp_audio().symbol("play"));
    ASSERT_EQ(cpu.regs.gpr[3], 1u);
  }

  std::unique_ptr<rt::Cpu> cpu_box = rt::new_cpu();
  rt::Cpu& cpu = *cpu_box;
  std::shared_ptr<Sdk> sdk;
  std::vector<SentBlock> sent;
};

// One guest frame after another: each mailed list is mixed into guest
// memory when the mail returns, the done callback follows 20,250 ticks
// later, and the DMA hands the mixed bytes to the sink block by block.
TEST_F(DspTest, GuestMixesAndPlaysItsFrames) {
  play();
  const u32 task = guest_code_dsp_audio().symbol("task");
  EXPECT_EQ(guest_word("start_calls"), 1u);
  EXPECT_EQ(guest_word("start_task"), task);
  EXPECT_EQ(rt::read32(cpu, task + kDspTaskState), 1u);
  EXPECT_EQ(sdk->dsp.mixer.borrow()->value().microcode_hash, microcode_hash(guest_bytes("microcode", 48)));

  const std::vector<u8> frame_a = expected_output(100, 1, -33000, 500);
  const std::vector<u8> frame_b = expected_output(-5, -7, 1000, 0);
  ASSERT_EQ(guest_bytes("out_a", 640), frame_a);
  EXPECT_EQ(guest_bytes("out_b", 640), std::vector<u8>(640, 0));
  EXPECT_EQ(sent, (std::vector<SentBlock>{{kStart, frame_a}}));

  // 20 blocks of 32 bytes take 202,500 ticks. The first done callback reads
  // the time base (16 ticks) before it mails the second frame.
  run_until(kStart + 405'000);
  EXPECT_EQ(guest_bytes("out_b", 640), frame_b);
  EXPECT_EQ(guest_word("done_calls"), 2u);
  EXPECT_EQ(guest_word("done_ticks", 0), kStart + 20'250);
  EXPECT_EQ(guest_word("done_ticks", 1), kStart + 20'250 + 16 + 20'250);
  EXPECT_EQ(guest_word("blocks_ended"), 2u);
  const std::vector<SentBlock> expected = {
      {kStart, frame_a}, {kStart + 202'500, frame_a}, {kStart + 405'000, frame_b}};
  EXPECT_EQ(sent, expected);
}

TEST_F(DspTest, WithMixingOffMailsAreAnsweredAndNothingIsMixed) {
  sdk->dsp.audio_mixing = false;
  play();
  EXPECT_EQ(guest_word("start_calls"), 1u);
  EXPECT_EQ(rt::read32(cpu, guest_code_dsp_audio().symbol("task") + kDspTaskState), 1u);
  EXPECT_FALSE(sdk->dsp.mixer.borrow()->has_value());
  run_until(kStart + 202'500);
  EXPECT_EQ(guest_word("done_calls"), 2u);
  EXPECT_EQ(guest_word("done_ticks", 0), kStart + 20'250);
  EXPECT_EQ(guest_bytes("out_a", 640), std::vector<u8>(640, 0));
  EXPECT_EQ(guest_bytes("out_b", 640), std::vector<u8>(640, 0));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], (SentBlock{kStart + 202'500, std::vector<u8>(640, 0)}));
}

TEST_F(DspTest, CheckInitAndTheMailboxAnswers) {
  call("DSPCheckInit", 7);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  call("DSPInit", 7);
  EXPECT_EQ(cpu.regs.gpr[3], 7u);
  call("DSPCheckInit", 7);
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
  for (const char* name : {"DSPCheckMailToDSP", "DSPCheckMailFromDSP", "DSPReadMailFromDSP"}) {
    call(name, 7);
    EXPECT_EQ(cpu.regs.gpr[3], 0u) << name;
  }
  call("DSPAssertTask", 7);
  EXPECT_EQ(cpu.regs.gpr[3], 7u);
}

TEST_F(DspTest, MailPairRunsTheListAndSchedulesTheDoneEvent) {
  add_task(0, 0);
  write_list();
  const std::vector<u64> before = due_ticks();
  mail(0xBABE00F0);
  EXPECT_EQ(mail_words(), std::vector<u32>{0xBABE00F0});
  EXPECT_EQ(output(), std::vector<u8>(640, 0));
  mail(kList);
  EXPECT_EQ(output(), expected_output(100, 1, -300, -2));
  EXPECT_TRUE(mail_words().empty());
  std::vector<u64> after = before;
  after.push_back(kStart + kDspTaskDoneTicks);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(due_ticks(), after);
}

TEST_F(DspTest, MailWordsWithoutTheirPartner) {
  add_task(0, 0);
  write_list();
  const std::size_t events = due_ticks().size();
  // A lone untagged word is dropped; the next pair is whole.
  mail(0x12345678);
  EXPECT_TRUE(mail_words().empty());
  EXPECT_EQ(due_ticks().size(), events);
  mail(0xBABE0009);
  mail(kList);
  EXPECT_EQ(output(), expected_output(100, 1, -300, -2));
  EXPECT_EQ(due_ticks().size(), events + 1);

  // Two tagged words: the second is the list address (of a list of zeros,
  // which writes nothing here).
  rt::write_bytes(cpu, kOutput, std::vector<u8>(640, 0));
  mail(0xBABE0009);
  mail(0xBABE0009);
  EXPECT_TRUE(mail_words().empty());
  EXPECT_EQ(output(), std::vector<u8>(640, 0));
  EXPECT_EQ(due_ticks().size(), events + 2);
}

TEST_F(DspTest, MicrocodeHash) {
  EXPECT_EQ(microcode_hash({}), 0u);
  const std::vector<u8> one = {0x01};
  EXPECT_EQ(microcode_hash(one), 0x08u);
  const std::vector<u8> two = {0x01, 0x02};
  EXPECT_EQ(microcode_hash(two), 0x50u);
  const std::vector<u8> wrap = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  u32 h = 0;
  for (int i = 0; i < 11; ++i) h = ((h ^ 0xFF) << 3) | ((h ^ 0xFF) >> 29);
  EXPECT_EQ(microcode_hash(wrap), h);
}

TEST_F(DspTest, TaskImageIsHashedUpToItsLimit) {
  constexpr u32 kImage = 0x80500000;
  std::vector<u8> image(0x4000);
  u32 seed = 12345;
  for (u8& b : image) b = u8((seed = seed * 1103515245 + 12345) >> 16);
  rt::write_bytes(cpu, kImage, image);
  const u32 first_part = microcode_hash(std::span(image).first(kMicrocodeHashLimit));
  ASSERT_NE(first_part, microcode_hash(image));
  struct Case {
    u32 address;
    u32 length;
    u32 hash;
  };
  const Case cases[] = {
      {kImage, 0x4000, first_part},
      {kImage & 0x7FFFFFFF, 0x100, microcode_hash(std::span(image).first(0x100))},  // bit 31 set on access
      {0x817FFF00, 0x200, 0},  // unreadable: zeros
  };
  for (const Case& c : cases) {
    add_task(c.address, c.length);
    EXPECT_EQ(sdk->dsp.mixer.borrow()->value().microcode_hash, c.hash) << std::hex << c.address;
  }
}

TEST_F(DspTest, AddingTaskStartsAFreshMixer) {
  add_task(0, 0);
  write_list();
  mail(0xBABE0009);
  mail(kList);
  ASSERT_NE(sdk->dsp.mixer.borrow()->value().buffers[0][0], 0);
  add_task(0, 0);
  EXPECT_EQ(sdk->dsp.mixer.borrow()->value().buffers[0][0], 0);
  EXPECT_EQ(sdk->dsp.mixer.borrow()->value().compressor_index, 0u);
}

// The start callback runs nested with r3 = the task; the caller gets all
// its registers back, r3 = the task, and only the time the callback took.
TEST_F(DspTest, StartCallbackLeavesTheCallersRegisters) {
  rt::write32(cpu, kTask + kDspTaskStartCallback, guest_code_dsp_clobber().symbol("clobber_start"));
  for (u32 r = 0; r < 32; ++r)
    if (r != 1) cpu.regs.gpr[r] = 0xA0000000 + r;
  cpu.regs.gpr[3] = kTask;
  cpu.regs.ctr = 0x1234;
  cpu.regs.cr = 0x24000000;
  const rt::Regs before = rt::clone_regs(cpu.regs);
  rt::dispatch(cpu, guest_symbol_address("DSPAddTask"));
  EXPECT_EQ(rt::read32(cpu, guest_code_dsp_clobber().symbol("seen_task")), kTask);
  EXPECT_EQ(cpu.regs.timebase, kStart + rt::kTimebaseReadTicks);
  rt::Regs expected = rt::clone_regs(before);
  expected.timebase = cpu.regs.timebase;
  for (u32 r = 0; r < 32; ++r) EXPECT_EQ(cpu.regs.gpr[r], expected.gpr[r]) << "r" << r;
  EXPECT_EQ(cpu.regs.ctr, expected.ctr);
  EXPECT_EQ(cpu.regs.cr, expected.cr);
  EXPECT_EQ(cpu.regs.xer, expected.xer);
  EXPECT_EQ(rt::read32(cpu, kTask + kDspTaskState), 1u);
}

TEST_F(DspTest, DoneEventWithoutATaskStopsTheRun) {
  mail(0xBABE0009);
  mail(kList);
  EXPECT_EQ(fatal_text_of([&] { run_until(kStart + kDspTaskDoneTicks); }),
            "unmapped write of 4 bytes at 0x00000000");
}

}  // namespace
}  // namespace korv::sdk
