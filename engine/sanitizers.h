// Whether this build runs under AddressSanitizer: GCC says so with
// __SANITIZE_ADDRESS__, Clang through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define SEMICALC_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SEMICALC_ADDRESS_SANITIZER 1
#endif
#endif
