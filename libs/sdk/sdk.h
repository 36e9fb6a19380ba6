#pragma once
// The console around the guest program: timed events and pending
// interrupts, the hardware register window and its devices, the state of
// the replaced OS functions and the path of the guest's console text. One
// per run, kept in the Cpu's extension map; everything that receives only
// the Cpu fetches it from there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "disc/image.h"
#include "gx/intake.h"
#include "rt/cpu.h"
#include "base/guarded.h"
#include "sdk/dsp.h"
#include "sdk/hw.h"
#include "sdk/hw_audio.h"
#include "sdk/pads.h"

namespace korv::sdk {

using rt::Cpu;
using korv::i32;
using korv::i64;
using korv::u16;
using korv::u32;
using korv::u64;
using korv::u8;

// What happens when a timed event fires; consumed by firing.
using EventAction = std::function<void(Cpu&)>;

struct SdkEvent {
  EventAction action;
  u64 due;       // time-base tick at or after which it fires
  u64 sequence;  // breaks ties of `due` and names the event for cancelling
};

// Receives each complete line of guest console text.
using ConsoleSink = std::function<void(std::string_view)>;

struct ArmedAlarm {
  u64 token;
  u64 sequence;  // of its timed event
};

// State of the replaced OS functions.
struct OsState {
  Guarded<std::string> console_line;  // text not yet ended by a newline
  Guarded<std::unordered_map<u32, ArmedAlarm>> alarms;  // by guest address
  u64 alarm_serial = 0;
  std::optional<u32> sleeping;  // thread queue of the running thread sleep
  bool woken = false;
};

struct Sdk {
  static constexpr std::string_view kTypeName = "korv_sdk::Sdk";

  explicit Sdk(disc::DiscImage disc);
  ~Sdk();
  Sdk(const Sdk&) = delete;
  Sdk& operator=(const Sdk&) = delete;

  // Timed events and interrupts.
  Guarded<std::vector<SdkEvent>> event_queue;  // a heap, smallest (due, sequence) on top
  u64 next_sequence = 0;
  Guarded<std::unordered_set<u64>> cancelled;  // sequences still in the queue
  u32 pending_interrupts = 0;                      // bit 31 - cause per pending cause
  bool in_delivery = false;

  OsState os;
  Guarded<disc::DiscImage> disc;
  Hardware hw;
  Guarded<ConsoleSink> console_sink;

  // Controllers: the pads the game reads next (all connected and neutral at
  // first), the last motor command of each port, and the hook over reads.
  Guarded<Pads> pads;
  std::array<u32, kPadPorts> rumble{};
  Guarded<PadHook> pad_hook;

  // Sound: ARAM, the audio and ARAM DMA and the audio interface's counter;
  // the DSP services with their mail and mixer.
  AudioHardware audio;
  DspState dsp;

  // Graphics: the GX part that decodes the bursts of the CP FIFO, and the
  // BP registers whose FIFO writes are traced to standard error (armed by a
  // 1-byte write of the BP command byte).
  Guarded<gx::Gp> gp;
  std::vector<u8> bp_trace;
  bool bp_armed = false;
};

// Writes guest console text to standard output.
void print_console_text(std::string_view text);

// Moves the Sdk into a shared box kept in the extension map (replacing an
// earlier one) and returns a handle to it.
std::shared_ptr<Sdk> insert_sdk(Cpu& cpu, std::unique_ptr<Sdk> sdk);
// The installed Sdk; fatal when there is none.
std::shared_ptr<Sdk> get_sdk(Cpu& cpu);

// Builds the run's Sdk and installs it into the Cpu: register window, OS
// replacements, the first video field, idle steps, wait points, interrupt
// delivery, and the pinning of every replacement. A slot without a card is
// null.
std::shared_ptr<Sdk> sdk_install(Cpu& cpu, disc::DiscImage disc, std::shared_ptr<CardSlot> card_a,
                                 std::shared_ptr<CardSlot> card_b);

}  // namespace korv::sdk
