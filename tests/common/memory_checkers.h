#pragma once

// Whether this test build runs under the address or thread checker. Both
// touch every page of a large block themselves (the address checker writes
// its state for the whole block, the thread checker fills a new block with
// zeros), so a test that memory stays untouched can tell nothing there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kCheckerTouchesBlocks = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kCheckerTouchesBlocks = true;
#else
inline constexpr bool kCheckerTouchesBlocks = false;
#endif
#else
inline constexpr bool kCheckerTouchesBlocks = false;
#endif
