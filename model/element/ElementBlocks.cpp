#include "model/element/ElementBlocks.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QV_POISON(a_pAddress, a_Size) ASAN_POISON_MEMORY_REGION(a_pAddress, a_Size)
#define QV_UNPOISON(a_pAddress, a_Size) ASAN_UNPOISON_MEMORY_REGION(a_pAddress, a_Size)
#else
#define QV_POISON(a_pAddress, a_Size) ((void)(a_pAddress), (void)(a_Size))
#define QV_UNPOISON(a_pAddress, a_Size) ((void)(a_pAddress), (void)(a_Size))
#endif

namespace ElementBlocks {

// Under the heap's threshold for mapping pages of their own, so a block is
// neither mapped nor unmapped by itself.
constexpr std::size_t kBlockBytes = 64 * 1024 - 64;
constexpr std::size_t kAlign = alignof(std::max_align_t);

struct alignas(kAlign) CBlock {
    // The elements in the block, and one more while a scope fills it.
    std::atomic<std::size_t> m_Users{1};
    std::size_t m_Used = 0;
};

// In front of every element: its block, or null for one from the heap. Under
// AddressSanitizer the header stays poisoned, so a write past the element
// before it is caught as on the heap.
struct alignas(kAlign) CHeader {
    CBlock* m_pBlock;
    std::size_t m_Size;
};

namespace {

constexpr std::size_t kRoom = kBlockBytes - sizeof(CBlock);

thread_local CLoadScope* t_pScope = nullptr;
std::atomic<std::size_t> g_LiveBlocks{0};

std::size_t Rounded(std::size_t a_Size)
{
    return (a_Size + kAlign - 1) / kAlign * kAlign;
}

char* Payload(CBlock* a_pBlock)
{
    return reinterpret_cast<char*>(a_pBlock + 1);
}

void Release(CBlock* a_pBlock) noexcept
{
    if (a_pBlock->m_Users.fetch_sub(1) != 1)
        return;
    QV_UNPOISON(a_pBlock, kBlockBytes);
    a_pBlock->~CBlock();
    std::free(a_pBlock);
    g_LiveBlocks.fetch_sub(1);
}

}  // namespace

CLoadScope::CLoadScope() : m_pOuter(t_pScope)
{
    t_pScope = this;
}

CLoadScope::~CLoadScope()
{
    t_pScope = m_pOuter;
    if (m_pCurrent != nullptr)
        Release(m_pCurrent);
}

void* Allocate(std::size_t a_Size)
{
    const std::size_t bytes = sizeof(CHeader) + Rounded(a_Size);
    CLoadScope* pScope = t_pScope;
    CHeader* pHeader = nullptr;
    if (pScope == nullptr || bytes > kRoom / 4) {
        pHeader = static_cast<CHeader*>(::operator new(bytes));
        pHeader->m_pBlock = nullptr;
    } else {
        CBlock* pBlock = pScope->m_pCurrent;
        if (pBlock == nullptr || pBlock->m_Used + bytes > kRoom) {
            void* pMemory = std::malloc(kBlockBytes);
            if (pMemory == nullptr)
                throw std::bad_alloc();
            if (pBlock != nullptr)
                Release(pBlock);
            pBlock = new (pMemory) CBlock;
            g_LiveBlocks.fetch_add(1);
            QV_POISON(Payload(pBlock), kRoom);
            pScope->m_pCurrent = pBlock;
        }
        pHeader = reinterpret_cast<CHeader*>(Payload(pBlock) + pBlock->m_Used);
        QV_UNPOISON(pHeader, bytes);
        pBlock->m_Used += bytes;
        pBlock->m_Users.fetch_add(1);
        pHeader->m_pBlock = pBlock;
    }
    pHeader->m_Size = bytes;
    QV_POISON(pHeader, sizeof(CHeader));
    return pHeader + 1;
}

std::size_t LiveBlockCount()
{
    return g_LiveBlocks.load();
}

void Free(void* a_pObject) noexcept
{
    if (a_pObject == nullptr)
        return;
    CHeader* pHeader = static_cast<CHeader*>(a_pObject) - 1;
    QV_UNPOISON(pHeader, sizeof(CHeader));
    CBlock* pBlock = pHeader->m_pBlock;
    if (pBlock == nullptr) {
        ::operator delete(pHeader);
        return;
    }
    // The element's bytes stay poisoned until the block goes: a use after
    // delete is caught as on the heap.
    QV_POISON(pHeader, pHeader->m_Size);
    Release(pBlock);
}

}  // namespace ElementBlocks
