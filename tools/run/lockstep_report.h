#pragma once
// The lockstep report at the end of a lockstep run: how many calls of how
// many ported functions were checked, which functions mismatch, and the
// mismatch reports kept for them.
#include <span>
#include <string>
#include <vector>

#include "rt/check_stats.h"

namespace korv::run {

// "  {} call {}{}:" (the function, the call's number, " with its inputs
// changed" for a strict check) and the first 6 mismatches as "    {:X?}".
std::vector<std::string> kept_report_lines(rt::Cpu& cpu, const rt::KeptReport& report, korv::u64 number);

// "lockstep: {} calls to {} of {} ported functions, {} functions mismatch",
// the functions that differ only through unwritten stack, the mismatching
// functions, those that mismatch with their inputs changed, and every kept
// report; `ported` are the run's ported functions.
std::vector<std::string> lockstep_report_lines(rt::Cpu& cpu, std::span<const korv::u32> ported);

// No function had a mismatching call (with inputs changed does not count).
bool lockstep_passed(rt::Cpu& cpu);

}  // namespace korv::run
