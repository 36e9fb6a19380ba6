#pragma once
// The text of the fatal stop a test expects; a test failure when none comes.
#include <gtest/gtest.h>

#include <string>

#include "base/payloads.h"

namespace korv::testing {

template <class Body>
std::string fatal_text_of(Body&& body) {
  try {
    body();
  } catch (const FatalText& e) {
    return e.text;
  } catch (const UnmappedAccess& e) {
    return e.text();
  } catch (const CheckStop& e) {
    return e.message;
  }
  ADD_FAILURE() << "no fatal stop";
  return {};
}

}  // namespace korv::testing
