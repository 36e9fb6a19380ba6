#pragma once
// The call checks (--call FILE, --corpus FILE): saved calls restored into
// guest memory and registers and checked again in lockstep against their
// ports, each as often as --repeat says, in place of the boot. Every run of
// a call prints its outcome; the check passes when every run completed
// without a mismatch.
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rt/call_capture.h"

namespace korv::disc {
struct Dol;
}

namespace korv::run {

// A guest byte the call check writes before each run of a saved call.
struct CallPoke {
  korv::u32 addr;
  korv::u8 value;
  bool operator==(const CallPoke&) const = default;
};

inline constexpr std::string_view kCallPokeSyntax = "CALL_POKE=ADDR=BYTE,...";

// "ADDR=BYTE" items between commas: a hexadecimal address and a hexadecimal
// byte; an empty text is no item. The description of what is wrong
// otherwise.
std::variant<std::vector<CallPoke>, std::string> parse_call_pokes(std::string_view text);

// CALL_POKE, read on this thread's first use; a bad value is fatal
// "CALL_POKE=ADDR=BYTE,...: ...".
const std::vector<CallPoke>& call_pokes();

// Checks one saved call `repeat` times after "checking {} again{}, {}
// times" (the function, " as a mutated check" for a strict capture, the
// count). For each run: restores the capture, writes the pokes, takes the
// capture's strict mode and one-shot stub (and marks the check as one with
// changed inputs when strict), gives the call 50,000,000 interpreted
// instructions, and prints the kept mismatches or "  {} call {}: ..." with
// what became of it. With the executable, the first run's memory is put
// through the restored-code check. Fatal when the call's function has no
// port. True when every run completed without a mismatch.
bool check_capture(rt::Cpu& cpu, const disc::Dol* executable, const rt::CallCapture& capture, korv::u32 repeat,
                   std::string_view label);

// --call FILE: fatal "{}: {}" when the file cannot be read, "{}: not a saved
// call" when it is no compressed call capture.
bool check_call_file(rt::Cpu& cpu, const disc::Dol* executable, const std::string& path, korv::u32 repeat);

// --corpus FILE: "checking the {} calls of {} again, {} times each", then
// every saved call in order. A corpus that is not whole is fatal before any
// call runs.
bool check_corpus(rt::Cpu& cpu, const disc::Dol* executable, const std::string& path, korv::u32 repeat);

}  // namespace korv::run
