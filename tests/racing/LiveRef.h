#pragma once
// Live(ref): the object a Ref names, for tests that go on to use it. A Ref
// that reads empty fails the test at once (an exception gtest reports)
// instead of dereferencing null.

#include <stdexcept>

#include "engine/Object.h"

template <class T>
T& Live(const engine::Ref<T>& ref) {
  T* object = ref.get();
  if (object == nullptr) throw std::runtime_error("the referenced object is gone");
  return *object;
}
