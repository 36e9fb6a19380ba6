// The match frame step under the playback codes Common/IncrementFrameIndex,
// Playback/Core/FetchGameFrame and Playback/Core/RestoreLRAStart: every
// unpaused frame advances the replay frame index, fetches that frame's
// record from the replay device (waiting a retrace at a time while it is not
// ready), and ends the match as the quit combination does once the device
// has no more frames.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/tu/vantor__gm__gmvs/frame_steps.h"

namespace korv::game::patched {

namespace {

namespace vs = tu::u_vantor_gm_gmvs;

namespace at {
constexpr u32 stub_800055F0 = 0x800055F0;
constexpr u32 fn_8016CFE0 = 0x8016CFE0;
constexpr u32 VIWaitForRetrace = 0x8034F314;
constexpr u32 gm_80479D58 = 0x80479D58;
constexpr u32 lbl_804D6660 = 0x804D6660;
}  // namespace at

constexpr u32 kIncrementSite = 0x8016D294;
constexpr u32 kFetchSite = 0x8016D298;
constexpr u32 kRestoreSite = 0x8016D304;
constexpr u32 kOwnStore = 0x987F0008;  // stb r3, 8(r31)
constexpr u32 kOwnLoad = 0x881F0008;   // lbz r0, 8(r31)
constexpr u32 kOwnMove = 0x7FE3FB78;   // mr r3, r31
// The guest function's blocks that its code and the codes go on at.
constexpr u32 kOutcomeTested = 0x8016D29C;
constexpr u32 kStockSteal = 0x8016D2C4;
constexpr u32 kMatchEnd = 0x8016D2DC;
constexpr u32 kNextStep = 0x8016D308;
constexpr u32 kEpilogue = 0x8016D30C;

constexpr u32 kFrameIndex = 0x804D6CF4;
constexpr u32 kPadQueueCount = 0x804C1F7B;
constexpr u32 kFrameFetch = 0x76;
constexpr u32 kFrameAnswer = 0x1A7;
constexpr u32 kNoMoreFrames = 2;
constexpr u32 kFirstFrame = u32(-123);

// By the order of the codes in the code list.
constexpr u32 kFetch = 0, kRestore = 1, kIncrement = 2;
// Each count includes the branch back, so it is one more than the entries in its table: 43, 17 and
// 11.
constexpr u32 kFetchWords = 44, kRestoreWords = 18, kIncrementWords = 12;

constexpr CodeWord kFetchCode[] = {
    {0x00, 0x881F0008}, {0x04, 0x2C000000}, {0x08, 0x408200A0}, {0x0C, 0x7C0802A6}, {0x10, 0x90010004},
    {0x14, 0x9421FF20}, {0x18, 0xBE8100B0}, {0x1C, 0x836DAFC0}, {0x20, 0x837B0000}, {0x24, 0x38600076},
    {0x28, 0x987B0000}, {0x2C, 0x806DB654}, {0x30, 0x907B0001}, {0x34, 0x7F63DB78}, {0x38, 0x38800005},
    {0x3C, 0x38A00001}, {0x40, 0x3D808000}, {0x44, 0x618C55F0}, {0x48, 0x7D8903A6}, {0x4C, 0x4E800421},
    {0x50, 0x7F63DB78}, {0x54, 0x388001A7}, {0x58, 0x38A00000}, {0x5C, 0x3D808000}, {0x60, 0x618C55F0},
    {0x64, 0x7D8903A6}, {0x68, 0x4E800421}, {0x6C, 0x887B0000}, {0x70, 0x2C030000}, {0x74, 0x40820024},
    {0x78, 0x3D808034}, {0x7C, 0x618CF314}, {0x80, 0x7D8903A6}, {0x84, 0x4E800421}, {0x88, 0x38600000},
    {0x8C, 0x3C80804C}, {0x90, 0x98641F7B}, {0x94, 0x4BFFFF90}, {0x98, 0xBA8100B0}, {0x9C, 0x800100E4},
    {0xA0, 0x382100E0}, {0xA4, 0x7C0803A6}, {0xA8, 0x881F0008}};
constexpr CodeWord kRestoreCode[] = {{0x00, 0x806DAFC0}, {0x04, 0x80630000}, {0x08, 0x88630000}, {0x0C, 0x2C030002},
                                     {0x10, 0x4082002C}, {0x14, 0x3860FFFF}, {0x18, 0x38800007}, {0x1C, 0x3D808016},
                                     {0x20, 0x618CCF4C}, {0x24, 0x7D8903A6}, {0x28, 0x4E800421}, {0x2C, 0x3D808016},
                                     {0x30, 0x618CD30C}, {0x34, 0x7D8903A6}, {0x38, 0x4E800420}, {0x3C, 0x7FE3FB78},
                                     {0x40, 0x60000000}};
constexpr CodeWord kIncrementCode[] = {{0x00, 0x987F0008}, {0x04, 0x3C608048}, {0x08, 0x80639D58}, {0x0C, 0x2C030000},
                                       {0x10, 0x40820010}, {0x14, 0x3860FF85}, {0x18, 0x906DB654}, {0x1C, 0x48000010},
                                       {0x20, 0x806DB654}, {0x24, 0x38630001}, {0x28, 0x906DB654}};
constexpr PatchSite kSites[] = {insert_site(kIncrementSite, kIncrementWords, kIncrementCode),
                                insert_site(kFetchSite, kFetchWords, kFetchCode),
                                insert_site(kRestoreSite, kRestoreWords, kRestoreCode)};
// The extents follow the code-list order, unlike kSites, which goes by address. kFetch, kRestore
// and kIncrement index this list, so reordering it alone would send blocks to the wrong window.
constexpr VariantForm kForm{
    "fn_8016CFE0",
    at::fn_8016CFE0,
    844,
    {{{kFetchSite, kFetchWords}, {kRestoreSite, kRestoreWords}, {kIncrementSite, kIncrementWords}}},
    3};

constexpr u32 fetch_at(u32 offset) { return window(kFetch) + offset; }
constexpr u32 restore_at(u32 offset) { return window(kRestore) + offset; }
constexpr u32 increment_at(u32 offset) { return window(kIncrement) + offset; }

// The label holds a pointer to a block whose first word is the buffer's address, hence two reads.
u32 transfer_buffer(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::lbl_804D6660)); }

// An unpaused frame passes the increment site, the fetch site, the outcome test and the stock
// steal check, then reaches the restore site. A paused frame skips the first two, so the replay
// index stands still and no record is requested. r31 holds the match controller throughout.
void fn_8016CFE0(Cpu& cpu) {
  constexpr u32 self = at::fn_8016CFE0;
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  SavedFrame frame{};
  for (;;) {
    switch (v.pc) {
      case at::fn_8016CFE0:
        frame = enter_saved_frame(cpu, 56, 28, 40);
        r[31] = vs::kC;
        vs::frame_upkeep<self>(cpu);
        call_from<self, vs::at::fn_8016A4C8>(cpu);
        call_from<self, vs::at::fn_8016758C>(cpu);
        if (call_from<self, vs::at::gm_GetDbPauseFlag>(cpu, {vs::kVersusPause}) != 0) {
          // A true answer ends the step at once. Otherwise the paused frame joins the common path
          // at the stock steal check and can still reach the restore site.
          v.pc = vs::paused_frame<self>(cpu) ? kEpilogue : kStockSteal;
        } else {
          call_from<self, vs::at::gm_GetMatchOutcome, 0>(cpu);
          v.pc = kIncrementSite;
        }
        break;
      case kIncrementSite:  // the outcome into the controller
        // Each site works alike: if the code is inserted, v.pc already points into its window; if
        // not, the function's own instruction runs. The three windows rejoin at the site plus 4,
        // which is kFetchSite, kOutcomeTested and kNextStep in turn.
        if (!v.inserted(kIncrement, kOwnStore)) {
          rt::write8(cpu, r[31] + vs::mc::end_reason, u8(r[3]));
          v.pc = kFetchSite;
        }
        break;
      case kFetchSite:
        if (!v.inserted(kFetch, kOwnLoad)) {
          r[0] = rt::read8(cpu, r[31] + vs::mc::end_reason);
          v.pc = kOutcomeTested;
        }
        break;
      case kOutcomeTested:
        // A nonzero reason skips the pause checks and the countdown and goes straight to the match
        // end.
        if (r[0] != 0) {
          v.pc = kMatchEnd;
          break;
        }
        call_from<self, vs::at::gm_DoPauseChecksAndRoutine>(cpu, {vs::kC, vs::kVersusPause});
        vs::count_down(cpu, vs::mc::pause_delay);
        v.pc = kStockSteal;
        break;
      case kStockSteal:
        call_from<self, vs::at::fn_8016B918>(cpu);
        // This is the second way to the match end, for an outcome decided during this step. Taking
        // it bypasses the restore site.
        v.pc = vs::outcome_decided<self, 1>(cpu) ? kMatchEnd : kRestoreSite;
        break;
      case kMatchEnd:
        call_from<self, vs::at::fn_8016C7F0, 1>(cpu);
        call_from<self, vs::at::ifStatus_802F7034>(cpu, {vs::at::fn_8016B88C});
        call_from<self, vs::at::lbAudioAx_80024D50>(cpu);
        call_from<self, vs::at::gm_SetDbPauseFlag>(cpu, {vs::kEndPause});
        vs::set_byte(cpu, vs::kC + vs::mc::state, 1);
        v.pc = kEpilogue;
        break;
      case kRestoreSite:
        if (!v.inserted(kRestore, kOwnMove)) {
          r[3] = r[31];
          v.pc = kNextStep;
        }
        break;
      case kNextStep:
        call_from<self, vs::at::fn_8016CD98>(cpu, {r[3]});
        v.pc = kEpilogue;
        break;
      case kEpilogue: return leave_saved_frame(cpu, frame);

      case increment_at(0x00):  // -123 on the scene's first frame, else one more
        // The outcome has to be stored before r3 is reused for the index. The index advances
        // before the outcome is tested, so it also moves on the frame that ends the match.
        rt::write8(cpu, r[31] + vs::mc::end_reason, u8(r[3]));
        r[3] = rt::read32(cpu, at::gm_80479D58);
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] != 0 ? increment_at(0x20) : increment_at(0x14);
        break;
      case increment_at(0x14):
        r[3] = kFirstFrame;
        rt::write32(cpu, kFrameIndex, r[3]);
        v.pc = increment_at(0x2C);
        break;
      case increment_at(0x20):
        // The index is signed but kept as a u32, and the addition wraps correctly: 0xFFFFFF85 is
        // -123 and the next value, 0xFFFFFF86, is -122.
        r[3] = rt::read32(cpu, kFrameIndex) + 1;
        rt::write32(cpu, kFrameIndex, r[3]);
        v.pc = increment_at(0x2C);
        break;
      case increment_at(0x2C): v.pc = kIncrementSite + 4; break;

      case fetch_at(0x00):  // nothing to fetch once the match has ended
        r[0] = rt::read8(cpu, r[31] + vs::mc::end_reason);
        ppc::cmpw(cpu.regs, 0, r[0], 0);
        v.pc = r[0] != 0 ? fetch_at(0xA8) : fetch_at(0x0C);
        break;
      case fetch_at(0x0C):
        // r27 holds the buffer address across the calls, so it is written only after the stub
        // frame is opened and is not used once that frame is closed.
        open_stub_frame(cpu);
        r[27] = transfer_buffer(cpu);
        v.pc = fetch_at(0x24);
        break;
      case fetch_at(0x24):  // the frame asked for
        r[3] = kFrameFetch;
        // The request is five bytes: the command byte at +0 and the frame index at +1, which makes
        // the index an unaligned word.
        rt::write8(cpu, r[27], u8(r[3]));
        r[3] = rt::read32(cpu, kFrameIndex);
        rt::write32(cpu, r[27] + 1, r[3]);
        r[3] = r[27];
        r[4] = 5;
        // The same routine serves both directions: r5 is 1 when the request goes out and 0 when
        // the answer comes in. r4 is the length in bytes.
        r[5] = 1;
        v.call_absolute(at::stub_800055F0, kFetch, 0x50);
        break;
      case fetch_at(0x50):
        // The answer lands in the same buffer and overwrites the request, so a retry has to build
        // the request again from the start.
        r[3] = r[27];
        r[4] = kFrameAnswer;
        r[5] = 0;
        v.call_absolute(at::stub_800055F0, kFetch, 0x6C);
        break;
      case fetch_at(0x6C):
        r[3] = rt::read8(cpu, r[27]);
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        // Only zero means not ready. Any other first byte ends the wait, including 2 for no more
        // frames, which is left in the buffer for the restore code to find.
        v.pc = r[3] != 0 ? fetch_at(0x98) : fetch_at(0x78);
        break;
      case fetch_at(0x78):  // not ready: a retrace, and again
        v.call_absolute(at::VIWaitForRetrace, kFetch, 0x88);
        break;
      case fetch_at(0x88):
        r[3] = 0;
        // r4 only reproduces the upper half of the address that the guest leaves in the register.
        // The store itself uses the full address.
        r[4] = kPadQueueCount & 0xFFFF0000;
        rt::write8(cpu, kPadQueueCount, u8(r[3]));
        // Goes back to building the request, for the same frame index, since that is not advanced
        // here. The number of retries has no limit, so the match step does not go on until the
        // device answers.
        v.pc = fetch_at(0x24);
        break;
      case fetch_at(0x98):
        close_stub_frame(cpu);
        v.pc = fetch_at(0xA8);
        break;
      case fetch_at(0xA8):
        // The reason is loaded again because r0 does not survive the calls, and the outcome test
        // at the next address reads it from r0.
        r[0] = rt::read8(cpu, r[31] + vs::mc::end_reason);
        v.pc = kFetchSite + 4;
        break;

      case restore_at(0x00):  // no more frames: the match ends
        // Reads the answer still standing in the buffer from the fetch. On a paused frame no fetch
        // came before it, so this is whatever the buffer last received.
        r[3] = rt::read8(cpu, transfer_buffer(cpu));
        ppc::cmpw(cpu.regs, 0, r[3], kNoMoreFrames);
        v.pc = r[3] != kNoMoreFrames ? restore_at(0x3C) : restore_at(0x14);
        break;
      case restore_at(0x14):
        // The quit is reported through a call with -1 and the quit reason, and does not pass
        // through kMatchEnd.
        r[3] = u32(-1);
        r[4] = vs::er::kQuit;
        v.call_absolute(vs::at::fn_8016CF4C, kRestore, 0x2C);
        break;
      case restore_at(0x2C):
        // Leaves for the epilogue, so the frame's last step at kNextStep is skipped. If exit_to
        // answers true, this function returns at once without running the epilogue case itself.
        r[12] = cpu.regs.ctr = kEpilogue;
        if (v.exit_to(cpu.regs.ctr)) return;
        break;
      case restore_at(0x3C):
        // Performs the displaced move, since the next block passes r3 on as its argument.
        r[3] = r[31];
        v.pc = kRestoreSite + 4;
        break;
      default: v.no_block();
    }
  }
}

}  // namespace

namespace rows {
const PatchedFunction fn_8016CFE0{"fn_8016CFE0", kSites, patched::fn_8016CFE0, at::fn_8016CFE0};
}  // namespace rows

}  // namespace korv::game::patched
