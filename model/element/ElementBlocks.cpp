#include "model/element/ElementBlocks.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QV_POISON(a_pAddress, a_Size) ASAN_POISON_MEMORY_REGION(a_pAddress, a_Size)
#define QV_UNPOISON(a_pAddress, a_Size) ASAN_UNPOISON_MEMORY_REGION(a_pAddress, a_Size)
#else
#define QV_POISON(a_pAddress, a_Size) ((void)(a_pAddress), (void)(a_Size))
#define QV_UNPOISON(a_pAddress, a_Size) ((void)(a_pAddress), (void)(a_Size))
#endif

namespace ElementBlocks {

// The first blocks of a load stay under the heap's threshold for mapping
// pages of their own, so a small project costs little memory. The blocks of
// a large one are one huge page each: the kernel maps such a block in one
// fault instead of one fault per page.
constexpr std::size_t kSmallBlockBytes = 64 * 1024 - 64;
constexpr int kSmallBlocksPerScope = 16;
constexpr std::size_t kHugeBlockBytes = 2 * 1024 * 1024;
constexpr std::size_t kAlign = alignof(std::max_align_t);

struct alignas(kAlign) CBlock {
    explicit CBlock(std::size_t a_Bytes) : m_Bytes(a_Bytes) {}
    // The elements in the block, and one more while a scope fills it.
    std::atomic<std::size_t> m_Users{1};
    std::size_t m_Used = 0;
    const std::size_t m_Bytes;  // with this header
};

// In front of every element: its block, or null for one from the heap. Under
// AddressSanitizer the header stays poisoned, so a write past the element
// before it is caught as on the heap.
struct alignas(kAlign) CHeader {
    CBlock* m_pBlock;
    std::size_t m_Size;
};

namespace {

// Elements larger than this come from the heap even while loading.
constexpr std::size_t kMaxBlockElement = (kSmallBlockBytes - sizeof(CBlock)) / 4;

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

std::size_t Room(const CBlock* a_pBlock)
{
    return a_pBlock->m_Bytes - sizeof(CBlock);
}

// Huge-page aligned memory: twice the size is mapped so that an aligned
// block lies inside, and the rest is given back. Null when nothing is mapped.
void* MapHugeBlock()
{
    constexpr std::size_t span = 2 * kHugeBlockBytes;
    void* pSpan = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pSpan == MAP_FAILED)
        return nullptr;
    char* pStart = static_cast<char*>(pSpan);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(pStart);
    char* pAligned = pStart + (kHugeBlockBytes - address % kHugeBlockBytes) % kHugeBlockBytes;
    if (pAligned != pStart)
        munmap(pStart, std::size_t(pAligned - pStart));
    char* pTail = pAligned + kHugeBlockBytes;
    if (pTail != pStart + span)
        munmap(pTail, std::size_t(pStart + span - pTail));
    // Without transparent huge pages the block is mapped page by page, as any other.
    madvise(pAligned, kHugeBlockBytes, MADV_HUGEPAGE);
    return pAligned;
}

CBlock* NewBlock(std::size_t a_Bytes)
{
    void* pMemory = a_Bytes == kHugeBlockBytes ? MapHugeBlock() : std::malloc(a_Bytes);
    if (pMemory == nullptr)
        throw std::bad_alloc();
    CBlock* pBlock = new (pMemory) CBlock(a_Bytes);
    g_LiveBlocks.fetch_add(1);
    QV_POISON(Payload(pBlock), Room(pBlock));
    return pBlock;
}

void Release(CBlock* a_pBlock) noexcept
{
    if (a_pBlock->m_Users.fetch_sub(1) != 1)
        return;
    const std::size_t bytes = a_pBlock->m_Bytes;
    QV_UNPOISON(a_pBlock, bytes);
    a_pBlock->~CBlock();
    if (bytes == kHugeBlockBytes)
        munmap(a_pBlock, bytes);
    else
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
    if (pScope == nullptr || bytes > kMaxBlockElement) {
        pHeader = static_cast<CHeader*>(::operator new(bytes));
        pHeader->m_pBlock = nullptr;
    } else {
        CBlock* pBlock = pScope->m_pCurrent;
        if (pBlock == nullptr || pBlock->m_Used + bytes > Room(pBlock)) {
            const bool bSmall = pScope->m_Blocks < kSmallBlocksPerScope;
            CBlock* pNext = NewBlock(bSmall ? kSmallBlockBytes : kHugeBlockBytes);
            ++pScope->m_Blocks;
            if (pBlock != nullptr)
                Release(pBlock);
            pBlock = pNext;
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
