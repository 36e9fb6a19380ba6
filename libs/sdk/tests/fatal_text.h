#pragma once
// The text of the fatal stop a test expects.
#include <gtest/gtest.h>

#include <string>

#include "rt/fatal.h"

namespace korv::sdk::testing {

template <class Body>
std::string fatal_text(Body&& body) {
  try {
    body();
  } catch (const rt::FatalText& e) {
    return e.text;
  } catch (const rt::UnmappedAccess& e) {
    return e.text();
  }
  ADD_FAILURE() << "no fatal stop";
  return {};
}

}  // namespace korv::sdk::testing
