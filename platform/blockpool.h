// Small blocks kept for reuse.
//
// Reading a statement makes thousands of small objects (the items of a
// model's lists, the lists themselves, their arrays of items) and the next
// reading frees them and makes as many again. The pool keeps the blocks
// freed on a thread in lists by size and hands them out again on the same
// thread, which costs a fraction of a round trip through the heap. Blocks
// come from and go back to the global operator new and delete, so that
// whatever counts the heap still sees them.
//
// Sizes go by steps of 16 bytes up to MaxBlock; larger requests go to the
// heap directly. A thread keeps at most MaxKept bytes; what it frees beyond
// that goes back to the heap, and everything it keeps is returned when the
// thread ends. Built with AddressSanitizer the pool passes every request to
// the heap, so that a use after release is still caught.
#pragma once

#include <cstddef>
#include <new>

namespace Vexar::BlockPool {

constexpr std::size_t MaxBlock = 512;
constexpr std::size_t MaxKept = std::size_t{4} << 20;

namespace Detail {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Step = 16;
constexpr std::size_t Classes = MaxBlock / Step;

struct TFreeBlock {
  TFreeBlock* Next;
};

// The calling thread's lists. Constant-initialised and trivially
// destructible, so that an access needs no guard; Owned is set once the
// thread has an owner that returns the blocks when it ends, Closed once that
// owner has run (later releases go to the heap).
struct TThreadLists {
  TFreeBlock* Heads[Classes];
  std::size_t Kept;
  bool Owned;
  bool Closed;
};
inline constinit thread_local TThreadLists Local = {};

// The size class of a block of 1 .. MaxBlock bytes.
constexpr std::size_t ClassOf(std::size_t Size) {
  return (Size - 1) / Step;
}

void* AllocateFromHeap(std::size_t Size);
void Keep(void* P, std::size_t Size) noexcept;

}  // namespace Detail

// A block of at least Size bytes, aligned for any object.
inline void* Allocate(std::size_t Size) {
  if constexpr (Detail::Pooled) {
    if (Size - 1 < MaxBlock) {  // 1 .. MaxBlock
      Detail::TThreadLists& L = Detail::Local;
      const std::size_t C = Detail::ClassOf(Size);
      if (Detail::TFreeBlock* B = L.Heads[C]) {
        L.Heads[C] = B->Next;
        L.Kept -= (C + 1) * Detail::Step;
        return B;
      }
    }
  }
  return Detail::AllocateFromHeap(Size);
}

// Returns a block made by Allocate with the same Size (null is ignored).
inline void Release(void* P, std::size_t Size) noexcept {
  if constexpr (Detail::Pooled) {
    Detail::TThreadLists& L = Detail::Local;
    const std::size_t C = Detail::ClassOf(Size);
    if (P && Size - 1 < MaxBlock && L.Owned && L.Kept < MaxKept) {
      auto* B = static_cast<Detail::TFreeBlock*>(P);
      B->Next = L.Heads[C];
      L.Heads[C] = B;
      L.Kept += (C + 1) * Detail::Step;
      return;
    }
  }
  Detail::Keep(P, Size);
}

// Returns every block the calling thread keeps to the heap.
void Trim() noexcept;

// A base that makes a class's objects in the pool: objects made and freed
// by the thousand with every reading. Placement new stays available.
struct TPooled {
  static void* operator new(std::size_t Size) { return Allocate(Size); }
  static void operator delete(void* P, std::size_t Size) noexcept { Release(P, Size); }
  static void* operator new(std::size_t, void* Where) noexcept { return Where; }
  static void operator delete(void*, void*) noexcept {}
};

// An allocator for standard containers that takes its blocks from the pool.
template <class T>
struct TAllocator {
  using value_type = T;
  TAllocator() noexcept = default;
  template <class U>
  TAllocator(const TAllocator<U>&) noexcept {}
  T* allocate(std::size_t N) {
    if (N > static_cast<std::size_t>(-1) / sizeof(T))
      throw std::bad_array_new_length();
    return static_cast<T*>(Allocate(N * sizeof(T)));
  }
  void deallocate(T* P, std::size_t N) noexcept { Release(P, N * sizeof(T)); }
  template <class U>
  bool operator==(const TAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Vexar::BlockPool
