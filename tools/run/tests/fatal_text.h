#pragma once
// Catching the text of a fatal stop in tests.
#include <gtest/gtest.h>

#include <string>

#include "rt/fatal.h"

// Runs `body`, which must stop with a fatal text, and gives that text.
template <class Body>
std::string fatal_text_of(Body&& body) {
  try {
    body();
  } catch (const korv::rt::FatalText& e) {
    return e.text;
  }
  ADD_FAILURE() << "no fatal stop";
  return {};
}
