// Ref<T>: an owning handle of one counted reference. A routine that consumes
// a reference takes a Ref<T> by value (the caller moves its reference in); a
// routine that only borrows takes a plain T*. See docs/architecture.md.
#pragma once

#include <cstddef>
#include <utility>

#include "runtime/objects/object.h"

namespace mox {

template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}  // NOLINT: null converts implicitly

  // Takes over a reference the caller already counted (a new object, or a
  // reference moved out of a record slot).
  [[nodiscard]] static Ref Adopt(T* p) noexcept { return Ref(p); }
  // Counts one more reference to p and owns it.
  [[nodiscard]] static Ref Retain(T* p) noexcept {
    RetainObj(p);
    return Ref(p);
  }

  Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U>
  Ref(Ref<U>&& other) noexcept : p_(other.Leak()) {}  // NOLINT: upcast
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Drop(kNoLocation);
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  Ref(const Ref&) = delete;  // a second reference is made explicitly: Share()
  Ref& operator=(const Ref&) = delete;
  ~Ref() { Drop(kNoLocation); }

  T* get() const noexcept { return IsNullRef(p_) ? nullptr : p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return !IsNullRef(p_); }

  // A second owned reference to the same object.
  [[nodiscard]] Ref Share() const noexcept { return Retain(p_); }
  // Gives the reference up to the caller (to store it in a record slot).
  [[nodiscard]] T* Leak() noexcept { return std::exchange(p_, nullptr); }
  // Releases the reference now, naming the releasing code.
  void Reset(Location location = kNoLocation) noexcept {
    Drop(location);
    p_ = nullptr;
  }

 private:
  explicit Ref(T* p) noexcept : p_(p) {}
  void Drop(Location location) noexcept {
    if (!IsNullRef(p_)) ReleaseObj(p_, location);
  }
  T* p_ = nullptr;
};

}  // namespace mox
