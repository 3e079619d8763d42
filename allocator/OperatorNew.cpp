// The program's operator new and delete on top of mimalloc. mimalloc's own operator new aborts the
// process when memory runs out (it does not see the C++ new handler), so no error guard could turn
// an oversized compile into a message. These throw std::bad_alloc, as the standard asks, after
// giving an installed new handler its turn.
#include <mimalloc.h>

#include <cstddef>
#include <new>

namespace {

// Tries Allocation until it gives memory, giving an installed new handler its turn between
// tries; std::bad_alloc when there is none.
template <typename F>
void* Retrying(F Allocation)
{
    for (;;) {
        if (void* p = Allocation()) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* Allocate(std::size_t Size)
{
    return Retrying([Size] { return mi_malloc(Size); });
}

void* AllocateAligned(std::size_t Size, std::align_val_t Alignment)
{
    return Retrying([=] { return mi_malloc_aligned(Size, static_cast<std::size_t>(Alignment)); });
}

template <typename F>
void* OrNull(F Allocation) noexcept
{
    try {
        return Allocation();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t Size)
{
    return Allocate(Size);
}

void* operator new[](std::size_t Size)
{
    return Allocate(Size);
}

void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    return OrNull([Size] { return Allocate(Size); });
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    return OrNull([Size] { return Allocate(Size); });
}

void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}

void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}

void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return OrNull([=] { return AllocateAligned(Size, Alignment); });
}

void* operator new[](std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return OrNull([=] { return AllocateAligned(Size, Alignment); });
}

void operator delete(void* P) noexcept
{
    mi_free(P);
}

void operator delete[](void* P) noexcept
{
    mi_free(P);
}

void operator delete(void* P, std::size_t) noexcept
{
    mi_free(P);
}

void operator delete[](void* P, std::size_t) noexcept
{
    mi_free(P);
}

void operator delete(void* P, const std::nothrow_t&) noexcept
{
    mi_free(P);
}

void operator delete[](void* P, const std::nothrow_t&) noexcept
{
    mi_free(P);
}

void operator delete(void* P, std::align_val_t) noexcept
{
    mi_free(P);
}

void operator delete[](void* P, std::align_val_t) noexcept
{
    mi_free(P);
}

void operator delete(void* P, std::size_t, std::align_val_t) noexcept
{
    mi_free(P);
}

void operator delete[](void* P, std::size_t, std::align_val_t) noexcept
{
    mi_free(P);
}

void operator delete(void* P, std::align_val_t, const std::nothrow_t&) noexcept
{
    mi_free(P);
}

void operator delete[](void* P, std::align_val_t, const std::nothrow_t&) noexcept
{
    mi_free(P);
}
