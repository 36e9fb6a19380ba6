// The transfer routine at 0x800055F0 as the guest calls it: the device
// installed there, pinned; sends read from guest memory; replies stored byte
// by byte, cut or filled with zeros to the length asked for.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mem/journal.h"
#include "replay/device.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/cpu_host.h"
#include "rt/dispatch.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "streams.h"

namespace korv::replay {
namespace {

using testing::Bytes;

constexpr u32 kBuffer = 0x80400000;

class Transfer : public ::testing::Test {
 protected:
  Transfer() : cpu_(rt::new_cpu()) { device_ = install_replay_device(*cpu_, Replay{}); }

  // Calls the guest function at 0x800055F0 as guest code would.
  void call(u32 buffer, u32 length, u32 direction) {
    cpu_->regs.gpr[3] = buffer;
    cpu_->regs.gpr[4] = length;
    cpu_->regs.gpr[5] = direction;
    rt::dispatch(*cpu_, kTransferRoutine);
  }
  void send(const Bytes& bytes) {
    rt::write_bytes(*cpu_, kBuffer, bytes);
    call(kBuffer, u32(bytes.size()), 1);
  }
  Bytes guest(u32 addr, u32 n) { return rt::read_guest_bytes(*cpu_, addr, 0, n); }

  std::unique_ptr<rt::Cpu> cpu_;
  std::shared_ptr<Device> device_;
};

TEST_F(Transfer, TheDeviceHoldsTheRoutinePinned) {
  EXPECT_EQ(rt::get_extension<Device>(*cpu_), device_);
  EXPECT_EQ(Device::kTypeName, "korv_replay::device::Device");
  const std::optional<rt::FnEntry> entry = rt::lookup_fn(*cpu_, kTransferRoutine);
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->pinned);
  EXPECT_EQ(entry->host, &replay_dma);
  // A unit's registration of the stub does not take the address back.
  rt::register_fn(
      *cpu_, kTransferRoutine, [](rt::Cpu&) {}, 0);
  EXPECT_EQ(rt::lookup_fn(*cpu_, kTransferRoutine)->host, &replay_dma);
}

TEST_F(Transfer, SendsTheBytesAtR3AndStoresTheReplyByteByByte) {
  send({device_command::kPlaybackLength});
  rt::write_bytes(*cpu_, kBuffer, Bytes(8, 0xAA));
  mem::begin_write_log(cpu_->memory);
  call(kBuffer + 1, 6, 0);
  const mem::WriteLog log = mem::end_write_log(cpu_->memory);
  // The four bytes of the length, then two zeros to fill the six asked for.
  EXPECT_EQ(guest(kBuffer, 8), (Bytes{0xAA, 0, 0, 0, 16, 0, 0, 0xAA}));
  ASSERT_EQ(log.size(), 6u);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(log[i].addr, kBuffer + 1 + i);
    EXPECT_EQ(log[i].data.size(), 1u);
  }
}

TEST_F(Transfer, CutsAReplyToTheLengthAskedFor) {
  send({device_command::kPlaybackLength});
  rt::write_bytes(*cpu_, kBuffer, Bytes(4, 0xAA));
  call(kBuffer, 2, 2);  // any direction but 1 receives
  EXPECT_EQ(guest(kBuffer, 4), (Bytes{0, 0, 0xAA, 0xAA}));
  // The reply stays: a second read gets it again.
  call(kBuffer, 4, 0);
  EXPECT_EQ(guest(kBuffer, 4), (Bytes{0, 0, 0, 16}));
}

TEST_F(Transfer, LeavesTheBufferAsItWasWithoutAReply) {
  rt::write_bytes(*cpu_, kBuffer, Bytes(4, 0xAA));
  mem::begin_write_log(cpu_->memory);
  call(kBuffer, 4, 0);
  EXPECT_TRUE(mem::end_write_log(cpu_->memory).empty());
  EXPECT_EQ(guest(kBuffer, 4), Bytes(4, 0xAA));
}

TEST_F(Transfer, TellsTheDeviceWhereTheCodeListsLie) {
  device_->codes.playback.codes = {PatchCode{0xC2001000, 1, {0x38600007, 0}, true}};
  device_->codes.replay.codes = {PatchCode{0x04002000, 5, {}, true}, PatchCode{0xC2003000, 1, {0, 0}, true}};
  send({device_command::kPlaybackCodes, 0x80, 0x50, 0, 0});
  call(0x80500000, 32, 0);
  send({device_command::kReplayCodes});
  call(0x80600000, 32, 0);
  const std::vector<PatchCodeEntry> entries = patch_code_entries(device_->codes);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].data_start, 0x80500010u);  // behind the list's header and its own two words
  EXPECT_EQ(entries[2].data_start, 0x80600010u);
}

TEST_F(Transfer, ARecordingGoesThroughTheRoutine) {
  send(testing::Stream().game_start().bytes);
  send(testing::Stream().frame(-123).bytes);
  EXPECT_EQ(device_->current_frame(), -123);
  EXPECT_EQ(read_replay(replay_file_bytes(device_->produced)).index(), 0u);
}

}  // namespace
}  // namespace korv::replay
