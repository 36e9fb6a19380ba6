/*
 * Builds the simulated machines that the disc tests run on. DvdMachine loads the guest code,
 * registers the units named and answers the interrupt, memcpy and memcmp calls; CoreMachine adds
 * the core unit, writes its two jump tables into guest memory and stubs the callees outside that
 * unit. A test lays out a request with set_request, may put it in queue, runs a guest function and
 * reads back memory and the logged calls. Both constructors end by emptying that log.
 */
#include "sub7_dvd_scene.h"

#include "rt/cpu.h"

namespace korv::game::dvd_testing {

DvdMachine::DvdMachine(bool lockstep, std::initializer_list<std::string_view> units) : DriverMachine(lockstep) {
  load(guest_code_sub7_dvd());
  for (const std::string_view unit : units) register_unit(unit);
  stub(guest::memcpy, driver_testing::memcpy_effect);
  stub(guest::memcmp, driver_testing::memcmp_effect);
  stub_result(guest::OSDisableInterrupts, 1);
  stub(guest::OSRestoreInterrupts);
  forget_calls();
}

std::vector<std::pair<u32, u32>> DvdMachine::calls_with_lr() const {
  std::vector<std::pair<u32, u32>> out;
  // The return address tells call sites apart, so two calls of one function from different places
  // in the driver compare as different.
  for (const StubCall& c : calls()) out.emplace_back(c.target, c.lr);
  return out;
}

const std::vector<u32>& CoreMachine::resume_table() {
  // 0 is never looked up; 1-4 and 7 as DVDCancelAsync stores them for the
  // states 6, 11, 4, 5 and 7; 5 the state-3 point, 6 the fatal one.
  static const std::vector<u32> table = {0x80338FC4, 0x80338E84, 0x80338E9C, 0x80338EB4,
                                         0x80338EE4, 0x80338EFC, 0x80338FA8, 0x80338ECC};
  return table;
}

const std::vector<u32>& CoreMachine::command_table() {
  // The index is the command number, 0 to 15. Commands 1 and 4 share a block, so their reads have
  // the same return address.
  static const std::vector<u32> table = {0x803392A4, 0x80339060, 0x803390BC, 0x803390E0, 0x80339060, 0x80339034,
                                         0x80339100, 0x80339164, 0x80339190, 0x803391C4, 0x803391E8, 0x8033920C,
                                         0x80339230, 0x80339254, 0x8033927C, 0x803390F0};
  return table;
}

CoreMachine::CoreMachine(bool lockstep) : DvdMachine(lockstep, {"vessark/dvd/dvd"}) {
  // Alarm delays derive from this clock: the 46575000 ticks that the state-3 resume case expects
  // are 1.15 times a quarter of 162000000.
  set_u32(0x800000F8, 162000000);
  for (u32 i = 0; i < resume_table().size(); ++i) set_u32(core::ResumeTable + 4 * i, resume_table()[i]);
  for (u32 i = 0; i < command_table().size(); ++i) set_u32(core::CommandTable + 4 * i, command_table()[i]);
  for (const u32 a : {guest::DVDLowRead,
                      guest::DVDLowSeek,
                      guest::DVDLowWaitCoverClose,
                      guest::DVDLowReadDiskID,
                      guest::DVDLowStopMotor,
                      guest::DVDLowRequestError,
                      guest::DVDLowInquiry,
                      guest::DVDLowAudioStream,
                      guest::DVDLowRequestAudioStatus,
                      guest::DVDLowAudioBufferConfig,
                      guest::DVDLowReset,
                      guest::__DVDInitWA,
                      guest::__DVDStoreErrorCode,
                      guest::__DVDClearWaitingQueue,
                      guest::OSInitAlarm,
                      guest::OSCreateAlarm,
                      guest::OSSetAlarm,
                      guest::OSCancelAlarm,
                      guest::__OSSetInterruptHandler,
                      guest::__OSUnmaskInterrupts,
                      guest::OSInitThreadQueue,
                      guest::DCInvalidateRange,
                      guest::OSReport,
                      guest::__DVDFSInit,
                      guest::__fstLoad,
                      kRequestCallback,
                      kCancelCallback})
    stub(a);
  stub_result(guest::DVDLowBreak, 1);
  stub_result(guest::DVDLowClearCallback, 0);
  // push_result and queue are looked up when a stub runs, so a test may set them after
  // construction.
  stub(guest::__DVDPushWaitingQueue, [this](rt::Cpu& c) { c.regs.gpr[3] = push_result; });
  stub(guest::__DVDCheckWaitingQueue, [this](rt::Cpu& c) { c.regs.gpr[3] = queue.empty() ? 0 : 1; });
  stub(guest::__DVDPopWaitingQueue, [this](rt::Cpu& c) {
    u32 r = 0;
    if (!queue.empty()) {
      r = queue.front();
      queue.erase(queue.begin());
    }
    c.regs.gpr[3] = r;
  });
  forget_calls();
}

void CoreMachine::set_request(u32 request, u32 command, u32 byte_count, u32 done_size, u32 chunk_size, u32 callback) {
  set_u32(request + rq::command, command);
  // A marker: finding it afterwards shows that the driver did not write the state. The offset,
  // buffer and id fields keep what they held.
  set_u32(request + rq::state, 0x5A5A5A5A);
  set_u32(request + rq::byteCount, byte_count);
  set_u32(request + rq::doneSize, done_size);
  set_u32(request + rq::chunkSize, chunk_size);
  set_u32(request + rq::callback, callback);
}

}  // namespace korv::game::dvd_testing
