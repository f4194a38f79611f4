#pragma once

// libc++ before 14 has coroutines only in <experimental/coroutine>; the game names them through
// engine::compat so it builds with either library.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::compat {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::compat
#else
#include <experimental/coroutine>
// Clang flags every coroutine built on this namespace as soon to go; it is the only one this library has.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace engine::compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::compat
#endif
