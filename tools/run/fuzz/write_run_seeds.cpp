// Seeds of the fuzz targets of the files korv-run reads, one kind at a time:
// recording, ledger, coverage, corpus, known (known-difference lists) and
// lists (the lockstep target, needed-range and done lists).
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/call_capture.h"
#include "rt/call_capture_file.h"
#include "rt/cpu_host.h"
#include "run/call_corpus.h"
#include "run/coverage_words.h"
#include "run/inputs_file.h"
#include "run/ledger.h"

namespace {

namespace run = korv::run;

void write(const std::string& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

void write(const std::string& path, const std::vector<korv::u8>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Builds the whole file in memory: the header, then one append_read_entry call per read, each
// given the pads of the read before it.
void write_recording(const std::string& path, int reads, korv::u64 rate, korv::u8 flags) {
  std::vector<korv::u8> bytes = run::recording_header(rate, flags);
  std::optional<korv::sdk::Pads> previous;
  for (int i = 0; i < reads; ++i) {
    korv::sdk::Pads pads{};
    // Holds for three reads at a time, while stick_x below changes at each read and pad 3 connects
    // and disconnects in turn.
    pads[0].buttons = korv::u16(0x0100 * (i / 3));
    pads[1].stick_x = korv::i8(-i);
    pads[3].connected = i % 2 == 0;
    run::append_read_entry(bytes, pads, previous);
    previous = pads;
  }
  write(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_run_seeds recording|ledger|coverage|corpus|known|lists <folder>\n");
    return 2;
  }
  const std::string kind = argv[1];
  // The folder must exist already, since ofstream creates files but no folders.
  const std::string folder = std::string(argv[2]) + "/";
  if (kind == "recording") {
    write_recording(folder + "header.inputs", 0, 0, 0);
    write_recording(folder + "reads.inputs", 12, 3'000'000, run::kFlagAudioMixing);
    write_recording(folder + "with_card.inputs", 5, 0, run::kFlagCardFile);
  } else if (kind == "ledger") {
    // ledger_text takes a Cpu besides the ledger, so one is made even though no guest code runs
    // here.
    auto cpu = korv::rt::new_cpu();
    run::Ledger ledger;
    // The two rows differ in kind: this one has every count nonzero, the next one has zeros among
    // its counts.
    ledger[0x80005340] = run::LedgerRow{134, 67, 1, 2, 536, 3, 4};
    ledger[0x80005BB0] = run::LedgerRow{12, 0, 0, 1, 60, 0, 0};
    write(folder + "two.ledger", run::ledger_text(*cpu, ledger));
    // Written by hand instead of through ledger_text: four counts follow the name where the rows
    // above have seven, the first name holds a comma, and the second address has no 0x.
    write(folder + "short_rows.ledger",
          "address,name,calls,mismatches,uninitialized,runs\n0x80005340,a,name,1,0,0,1\n80001000,b,2,1,1,3\n");
  } else if (kind == "coverage") {
    // One bit, eight bits, none and all 64, so 73 bits are set and a zero word lies between
    // nonzero ones.
    write(folder + "words.coverage", run::coverage_file_bytes(std::vector<korv::u64>{0x1, 0xF0F0, 0, ~0ull}));
  } else if (kind == "corpus") {
    auto cpu = korv::rt::new_cpu();
    korv::rt::CallCapture capture = korv::rt::capture_call(*cpu, 0x80003100, cpu->regs);
    // Replaces whatever RAM the capture took with 64 equal bytes; with the locked cache emptied
    // too, the seed does not depend on the size of guest memory.
    capture.ram.assign(64, 0x5A);
    capture.locked_cache.clear();
    // The same capture twice, so the corpus holds a repeated call.
    const std::vector<run::SavedCall> calls = {korv::rt::compress_call_capture(capture),
                                               korv::rt::compress_call_capture(capture)};
    write(folder + "two.corpus", run::corpus_bytes(calls));
  } else if (kind == "known") {
    // Mixes a CRLF line end, a plain one and an empty last line.
    write(folder + "list.known", "frame 12: fighter 1 x differs\r\nframe 40: stage timer differs\n\n");
  } else if (kind == "lists") {
    // One line for each form: a call, registers with a mask or a range, a compare, and loads with
    // and without a second address, along with comments.
    write(folder + "targets.txt",
          "# targets\n80005340 call 80003100\n80005340 reg 3 & 10 # flip\n80005340 reg 5 in 0x20 8\n"
          "80005340 cmp 80005350 & ff\n80005340 load 80005360 2 = load 80005370\n80005340 load 80005360 1 in 40 16\n");
    // Has two ranges on one line, with and without 0x, and a range far below its own address.
    write(folder + "needed.txt", "80005340 80005340-80005360 0x80005400-0x80005410\n80001000 1-2\n");
    // Covers a heading, an address followed by a name, an address that is commented out, and an
    // indented one with a comment behind it.
    write(folder + "done.txt", "address,name\n0x80005340, its name\n# 0x80001000\n  80005c44 # done\n");
  } else {
    std::fprintf(stderr, "write_run_seeds: no seeds of kind %s\n", kind.c_str());
    return 2;
  }
  return 0;
}
