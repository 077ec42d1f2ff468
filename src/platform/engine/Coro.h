#pragma once
// One name for the coroutine library: g++ ships <coroutine>, emscripten's libc++ only the
// experimental header with the same types.
#if __has_include(<coroutine>)
#include <coroutine>
namespace vintrel::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace vintrel::coro
#else
#include <experimental/coroutine>
namespace vintrel::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace vintrel::coro
#endif
