#pragma once

#include <bit>
#include <type_traits>

// libc++ before 14 lacks std::bit_cast; the compiler's builtin, which it wraps, is in both compilers.
namespace engine::compat {
#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif
}  // namespace engine::compat
