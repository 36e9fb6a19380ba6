/*
 * Stands in for the run's dialogs: each call records what it was asked to show, then takes its
 * answer from the front of a queue the test has filled. Messages and choosers have separate
 * queues, so answers must be queued in the order of the calls of that kind. A chooser with no
 * answer queued fails the test.
 */
#pragma once
// Dialogs answered by the test, which sees what each one showed.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "run/dialogs.h"

struct ShownMessage {
  korv::run::MessageLevel level;
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
};

struct ShownChooser {
  std::string title;
  std::vector<std::pair<std::string, std::vector<std::string>>> filters;
};

class FakeDialogs final : public korv::run::Dialogs {
 public:
  std::optional<std::size_t> message(korv::run::MessageLevel level, std::string_view title, std::string_view text,
                                     std::span<const std::string_view> buttons) override {
    // The views are copied into owned strings, so the test can read them after the caller's text
    // is gone.
    messages.push_back({level, std::string(title), std::string(text), {buttons.begin(), buttons.end()}});
    // The message is already recorded and its answer not yet taken, so the callback can look at it
    // and still queue the answer to it.
    if (on_message) on_message();
    if (answers.empty()) return std::nullopt;
    const std::optional<std::size_t> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::optional<std::filesystem::path> choose_file(std::string_view title,
                                                   std::span<const korv::run::FileFilter> filters) override {
    ShownChooser shown{std::string(title), {}};
    for (const auto& filter : filters)
      shown.filters.push_back({std::string(filter.name), {filter.extensions.begin(), filter.extensions.end()}});
    choosers.push_back(std::move(shown));
    if (files.empty()) {
      ADD_FAILURE() << "a file chooser nobody answers";
      return std::nullopt;
    }
    const std::optional<std::filesystem::path> file = files.front();
    files.pop_front();
    return file;
  }

  // Button indices (nothing: the message was closed); unanswered messages
  // count as closed.
  std::deque<std::optional<std::size_t>> answers;
  // Chosen files (nothing: cancelled).
  std::deque<std::optional<std::filesystem::path>> files;
  // Runs as each message shows.
  std::function<void()> on_message;

  std::vector<ShownMessage> messages;
  std::vector<ShownChooser> choosers;
};
