#include "engine/scene/ObjectPool.h"

#include <mutex>

namespace engine::pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;  // bigger requests go to the general heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlockSize = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

// Every block ever taken, linked through its first bytes: kept reachable, never freed (objects may still
// be released while static destructors run).
struct BlockHeader {
    BlockHeader* previous;
};
std::mutex blocksMutex;
BlockHeader* lastBlock = nullptr;

struct ThreadLists {
    FreeNode* heads[kClasses] = {};
    char* bump = nullptr;
    char* bumpEnd = nullptr;
};
thread_local ThreadLists lists;

char* NewBlock() {
    // Raw memory for the pool itself; carved into objects below.
    char* block = static_cast<char*>(::operator new(kBlockSize));
    std::lock_guard<std::mutex> lock(blocksMutex);
    auto* header = reinterpret_cast<BlockHeader*>(block);
    header->previous = lastBlock;
    lastBlock = header;
    return block;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t index = (size - 1) / kGrain;
    if (FreeNode* node = lists.heads[index]) {
        lists.heads[index] = node->next;
        // The list runs through memory freed in no useful order; fetch the next one while this is used.
#if defined(__GNUC__) || defined(__clang__)
        if (node->next) __builtin_prefetch(node->next, 1);
#endif
        return node;
    }
    const std::size_t rounded = (index + 1) * kGrain;
    if (static_cast<std::size_t>(lists.bumpEnd - lists.bump) < rounded) {
        char* block = NewBlock();
        lists.bump = block + kGrain;  // after the header, keeping the 16-byte alignment
        lists.bumpEnd = block + kBlockSize;
    }
    void* memory = lists.bump;
    lists.bump += rounded;
    return memory;
}

void Free(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(memory);
        return;
    }
    auto* node = static_cast<FreeNode*>(memory);
    const std::size_t index = (size - 1) / kGrain;
    node->next = lists.heads[index];
    lists.heads[index] = node;
}

}  // namespace engine::pool
