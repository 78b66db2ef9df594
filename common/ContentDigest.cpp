/*
 * Wraps xxHash's streaming XXH3 128-bit state, which each builder owns and frees with itself. add
 * feeds the pieces in order, and digest reads the value so far without ending the stream.
 */
#include "ContentDigest.h"

#include <new>
#include <xxhash.h>

struct DigestBuilder::State {
    XXH3_state_t* xxh = XXH3_createState();
    ~State() { XXH3_freeState(xxh); }
};

DigestBuilder::DigestBuilder()
    : state_(std::make_unique<State>())
{
    if (!state_->xxh) throw std::bad_alloc();
    XXH3_128bits_reset(state_->xxh);
}

DigestBuilder::~DigestBuilder() = default;

void DigestBuilder::add(const void* data, std::size_t n)
{
    if (n > 0) XXH3_128bits_update(state_->xxh, data, n);
}

ContentDigest DigestBuilder::digest() const
{
    const XXH128_hash_t h = XXH3_128bits_digest(state_->xxh);
    return {h.high64, h.low64};
}
