#include "platform/blockpool.h"

namespace Vexar::BlockPool {

namespace Detail {

namespace {

void ReturnAll() noexcept {
  TThreadLists& L = Local;
  for (TFreeBlock*& Head : L.Heads) {
    while (Head) {
      TFreeBlock* B = Head;
      Head = B->Next;
      ::operator delete(B);
    }
  }
  L.Kept = 0;
}

// Made on the first block a thread keeps; returns the thread's blocks when
// the thread ends.
struct TOwner {
  ~TOwner() {
    ReturnAll();
    Local.Owned = false;
    Local.Closed = true;
  }
};

}  // namespace

// A pooled size takes a block of its whole class, so that the block fits
// every size of the class when it comes back.
void* AllocateFromHeap(std::size_t Size) {
  if (Pooled && Size - 1 < MaxBlock)
    return ::operator new((ClassOf(Size) + 1) * Step);
  return ::operator new(Size);
}

// The slow path of Release: the thread's first kept block makes its owner;
// a block beyond the limit, after the thread's end, of a size the pool does
// not keep, or any block when the pool is off goes back to the heap.
void Keep(void* P, std::size_t Size) noexcept {
  if (!P)
    return;
  TThreadLists& L = Local;
  if (Pooled && Size - 1 < MaxBlock && !L.Owned && !L.Closed) {
    try {
      thread_local TOwner Owner;
      (void)Owner;
      L.Owned = true;
    } catch (...) {
      ::operator delete(P);
      return;
    }
    Release(P, Size);
    return;
  }
  ::operator delete(P);
}

}  // namespace Detail

void Trim() noexcept {
  Detail::ReturnAll();
}

}  // namespace Vexar::BlockPool
