#pragma once

// Whether this build runs under the thread checker or the address checker
// (the test builds of CI). Both touch every page of a large block
// themselves: the thread checker fills a new block with zeros and clears
// its own state for every byte when the block is freed, the address checker
// writes its state for the whole block.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadCheckedBuild = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool kThreadCheckedBuild = true;
#else
inline constexpr bool kThreadCheckedBuild = false;
#endif
#else
inline constexpr bool kThreadCheckedBuild = false;
#endif

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressCheckedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressCheckedBuild = true;
#else
inline constexpr bool kAddressCheckedBuild = false;
#endif
#else
inline constexpr bool kAddressCheckedBuild = false;
#endif

// A block's untouched pages say nothing about the program here.
inline constexpr bool kCheckerTouchesBlocks = kThreadCheckedBuild || kAddressCheckedBuild;
