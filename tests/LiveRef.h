#pragma once
// Live(x): the object a Ref names (or a pointer points to), for tests that go
// on to use it. One that is empty fails the test at once (an exception gtest
// reports) instead of dereferencing null.

#include <stdexcept>

#include "engine/Object.h"

template <class T>
T& Live(const engine::Ref<T>& ref) {
  T* object = ref.get();
  if (object == nullptr) throw std::runtime_error("the referenced object is gone");
  return *object;
}

template <class T>
T& Live(T* object) {
  if (object == nullptr) throw std::runtime_error("the object is missing");
  return *object;
}
