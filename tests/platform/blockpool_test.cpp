#include "platform/blockpool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/collection.h"

namespace Vexar {
namespace {

bool Aligned(const void* P) {
  return reinterpret_cast<std::uintptr_t>(P) % alignof(std::max_align_t) == 0;
}

TEST(BlockPool, BlocksOfEverySizeHoldTheirBytesAndAreAligned) {
  // Sizes on both sides of each step, the largest pooled one and beyond.
  std::vector<std::pair<void*, size_t>> Blocks;
  for (size_t Size : {0u, 1u, 15u, 16u, 17u, 100u, 511u, 512u, 513u, 4096u}) {
    void* P = BlockPool::Allocate(Size);
    ASSERT_NE(P, nullptr);
    EXPECT_TRUE(Aligned(P)) << Size;
    std::memset(P, 0x5A, Size);
    Blocks.emplace_back(P, Size);
  }
  std::set<void*> Distinct;
  for (const auto& [P, Size] : Blocks)
    Distinct.insert(P);
  EXPECT_EQ(Distinct.size(), Blocks.size());
  for (const auto& [P, Size] : Blocks)
    BlockPool::Release(P, Size);
  BlockPool::Release(nullptr, 16);
  // Blocks released are handed out again for any size of their class, and
  // hold what is written into them.
  for (int Round = 0; Round < 3; ++Round) {
    std::vector<void*> Again;
    for (size_t Size = 1; Size <= 600; Size += 7) {
      void* P = BlockPool::Allocate(Size);
      std::memset(P, Round, Size);
      Again.push_back(P);
    }
    size_t Size = 1;
    for (void* P : Again) {
      EXPECT_EQ(static_cast<unsigned char*>(P)[Size - 1], Round);
      BlockPool::Release(P, Size);
      Size += 7;
    }
  }
  BlockPool::Trim();
}

TEST(BlockPool, BlocksMayBeReleasedOnAnotherThread) {
  // A model made on one thread and freed on another (a worker reads, the
  // user interface thread frees): each thread keeps what it frees, and a
  // thread's blocks go back to the heap when it ends.
  std::vector<void*> Made;
  std::thread Maker([&] {
    for (int i = 0; i < 1000; ++i)
      Made.push_back(BlockPool::Allocate(48));
    for (int i = 0; i < 100; ++i)
      BlockPool::Release(BlockPool::Allocate(200), 200);
  });
  Maker.join();
  for (void* P : Made)
    BlockPool::Release(P, 48);
  std::thread Other([] {
    for (int i = 0; i < 100; ++i)
      BlockPool::Release(BlockPool::Allocate(48), 48);
  });
  Other.join();
  BlockPool::Trim();
}

TEST(BlockPool, ContainersTakeTheirArraysFromThePool) {
  std::vector<int, BlockPool::TAllocator<int>> V;
  for (int i = 0; i < 10000; ++i)
    V.push_back(i);  // grows through pooled and unpooled sizes
  long long Sum = 0;
  for (int X : V)
    Sum += X;
  EXPECT_EQ(Sum, 10000LL * 9999 / 2);
  V.clear();
  V.shrink_to_fit();
  EXPECT_EQ(BlockPool::TAllocator<int>(), BlockPool::TAllocator<long>());
}

// Collections and their items are made in the pool; placement new still
// builds them where their owner puts them.
class Item : public TCollectionItem {
 public:
  std::string Text;
};

TEST(BlockPool, CollectionItemsAreMadeAndFreedThroughThePool) {
  TCollection C(nullptr, &ItemClassOf<Item>);
  for (int i = 0; i < 500; ++i)
    static_cast<Item*>(C.Add())->Text = std::string(40, static_cast<char>('a' + i % 26));
  EXPECT_EQ(C.Count(), 500);
  EXPECT_EQ(static_cast<Item*>(C.Items(27))->Text, std::string(40, 'b'));
  C.Delete(3);
  C.Clear();
  EXPECT_EQ(C.Count(), 0);
  alignas(Item) unsigned char Room[sizeof(Item)];
  Item* Placed = new (Room) Item();
  EXPECT_EQ(static_cast<void*>(Placed), static_cast<void*>(Room));
  Placed->~Item();
}

}  // namespace
}  // namespace Vexar
