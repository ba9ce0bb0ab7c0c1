// Whether this build runs under AddressSanitizer, whose shadow memory does
// not fit under an address-space limit.
#ifndef BITEXACT_ADDRESS_SANITIZER_H
#define BITEXACT_ADDRESS_SANITIZER_H

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool under_address_sanitizer = true;
#else
inline constexpr bool under_address_sanitizer = false;
#endif
#else
inline constexpr bool under_address_sanitizer = false;
#endif

#endif
