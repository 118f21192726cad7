#pragma once
// Where elements live: while a project loads they are placed one after the
// other in large blocks instead of one heap allocation each, so the load of a
// large project costs a few hundred allocations and its memory comes back
// in whole blocks. A block goes when its last element is deleted, so an
// element may outlive the load, its screen or its project. Elements made at
// any other time come from the heap.
//
//     ElementBlocks::CLoadScope blocks;        // around the archive read
//     auto pText = std::make_unique<CStaticText>();   // in the current block
//
// CGraphElement's operator new and delete come here; the scope belongs to
// the thread that loads.
#include <cstddef>

namespace ElementBlocks {

struct CBlock;

void* Allocate(std::size_t a_Size);
void Free(void* a_pObject) noexcept;
// The blocks that hold elements or a scope's next ones.
std::size_t LiveBlockCount();

// Elements made on this thread while the scope lives go into blocks.
class CLoadScope {
public:
    CLoadScope();
    ~CLoadScope();
    CLoadScope(const CLoadScope&) = delete;
    CLoadScope& operator=(const CLoadScope&) = delete;

private:
    CLoadScope* m_pOuter;
    CBlock* m_pCurrent = nullptr;
    int m_Blocks = 0;  // begun by this scope
    friend void* Allocate(std::size_t a_Size);
};

}  // namespace ElementBlocks
