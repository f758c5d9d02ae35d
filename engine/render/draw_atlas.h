// Internal to engine/render: shared pages of small pictures, so that consecutive items
// with different pictures reach the driver in one draw call.
//
// A picture is shared when it is a loaded picture whose pixels live on the GPU only
// (nothing reads or writes them), at most kMaxSide pixels on each side, clamped at its
// edges and filtered bilinearly. It is copied once, on the GPU, into a page with a border
// of one texel that repeats its edge texels, so any coordinate in 0..1 reads in the page
// what it reads in the picture (up to the rounding of the filter weights, at most one
// level in 255). A picture whose pixels change is copied again. Every page also holds a
// white block for items without a picture. A full page grows (its content copied on the
// GPU) before the next list; when the pages cannot grow and pictures in them are gone,
// they start over at the next list.
#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class Texture;

namespace DrawAtlas {

constexpr int kPageWidth = 2048;  // pages start 512 high and grow to square when they fill
constexpr int kMaxSide = 256;
constexpr int kMaxPages = 2;

// Where a picture lies: page uv = (u0 + u * su, v0 + v * sv).
struct Place {
    uint32_t page = 0;  // GL texture of the page
    int pageIndex = -1;
    float u0 = 0, v0 = 0, su = 1, sv = 1;
};

// Called before each list is staged: grows or starts the pages over when that was asked for.
void BeginList();
// The place of `texture` in a page, copying it there first when needed; false when it is
// not shared (it is drawn from its own texture).
bool Find(const std::shared_ptr<Texture>& texture, Place& out);
// The white block of page `pageIndex` (any page when -1): every uv there reads white.
bool White(int pageIndex, Place& out);
// Pages in use (for tests and diagnostics).
int PageCount();
// Forgets every page and picture (their GL objects go when the context is current).
void Clear();

}  // namespace DrawAtlas
}  // namespace engine
