/*
 * Checks an event that keeps a list of listeners, calls them in the order they were added and
 * hands out a token for removing each one. Most of the cases change the list while it is being
 * raised: listeners that remove themselves or others, add new ones, raise the event again, clear
 * it or throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace {

using Calls = std::vector<std::string>;

TEST(Event, CallsListenersInOrderWithTheArguments) {
  engine::Event<int, const std::string&> event;
  Calls calls;
  event.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  event.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  event.Raise(1, "x");
  event.Raise(2, "y");
  EXPECT_EQ(calls, (Calls{"a1x", "b1x", "a2y", "b2y"}));
  EXPECT_EQ(event.Count(), 2u);
  // An empty function is not stored, and its token is invalid.
  EXPECT_FALSE(event.Add(nullptr).valid());
  EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, RemovedListenersAreNotCalled) {
  engine::Event<> event;
  engine::Event<> other;
  Calls calls;
  const engine::EventToken a = event.Add([&] { calls.push_back("a"); });
  const engine::EventToken b = event.Add([&] { calls.push_back("b"); });
  event.Add([&] { calls.push_back("c"); });
  EXPECT_NE(a, b);
  EXPECT_TRUE(event.Remove(b));
  // A token works once and only for the event that gave it; a second use, a default token or
  // another event's token just returns false.
  EXPECT_FALSE(event.Remove(b));
  EXPECT_FALSE(event.Remove(engine::EventToken{}));
  EXPECT_FALSE(other.Remove(a));
  event.Raise();
  EXPECT_EQ(calls, (Calls{"a", "c"}));
  EXPECT_EQ(event.Count(), 2u);
  event.RemoveAll();
  event.Raise();
  EXPECT_EQ(calls, (Calls{"a", "c"}));
  EXPECT_TRUE(event.Empty());
  EXPECT_FALSE(event.Remove(a));
}

TEST(Event, ListenersChangedWhileRaised) {
  engine::Event<> event;
  Calls calls;
  // Declared before the listeners, which capture them by reference and read them only when the
  // event is raised.
  engine::EventToken first, self, later;
  first = event.Add([&] { calls.push_back("first"); });
  // Removes itself: the captured string must still be alive after the removal.
  self = event.Add([&, name = std::string(40, 's')] {
    event.Remove(self);
    calls.push_back(name.substr(0, 4));
  });
  event.Add([&] {
    calls.push_back("remover");
    event.Remove(later);  // not yet called: skipped in this invoke
    event.Remove(first);  // already called: nothing to undo
    // A listener added during a raise waits for the next one.
    event.Add([&] { calls.push_back("added"); });
  });
  later = event.Add([&] { calls.push_back("later"); });

  event.Raise();
  EXPECT_EQ(calls, (Calls{"first", "ssss", "remover"}));
  calls.clear();
  event.Raise();  // the listener added last time runs now, and adds another
  EXPECT_EQ(calls, (Calls{"remover", "added"}));
  // What remains is the remover and the two listeners it added, one in each raise.
  EXPECT_EQ(event.Count(), 3u);
}

TEST(Event, NestedInvokeAndRemoveAllInside) {
  engine::Event<int> event;
  Calls calls;
  event.Add([&](int depth) {
    calls.push_back("outer" + std::to_string(depth));
    if (depth == 0) event.Raise(1);
  });
  event.Add([&](int depth) {
    calls.push_back("clear" + std::to_string(depth));
    if (depth == 1) event.RemoveAll();
  });
  event.Add([&](int depth) { calls.push_back("last" + std::to_string(depth)); });
  // The order is outer0, then the nested raise with outer1 and clear1. Clearing there ends both
  // raises, so neither clear0 nor any "last" call follows.
  event.Raise(0);
  // The inner invoke cleared the list: the outer one calls no one after that.
  EXPECT_EQ(calls, (Calls{"outer0", "outer1", "clear1"}));
  EXPECT_TRUE(event.Empty());
}

TEST(Event, AListenerThatThrowsLeavesTheEventUsable) {
  engine::Event<> event;
  int calls = 0;
  engine::EventToken thrower;
  thrower = event.Add([&] {
    event.Remove(thrower);
    throw std::runtime_error("boom");
  });
  event.Add([&] { ++calls; });
  // The exception reaches the caller and ends this raise, so the counting listener is not called
  // until the next one.
  EXPECT_THROW(event.Raise(), std::runtime_error);
  event.Raise();
  EXPECT_EQ(calls, 1);
  // The thrower's removal of itself took effect although its call never returned normally.
  EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
