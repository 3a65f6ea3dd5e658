#pragma once

// The one place that includes the coroutine header. g++ and current libc++ ship <coroutine>;
// the libc++ of the web toolchain (13) only has <experimental/coroutine>. Code uses rr::coro.

#include <version>

#if defined(__EMSCRIPTEN__) || (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000)
#include <experimental/coroutine>
namespace rr::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rr::coro
#else
#include <coroutine>
namespace rr::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace rr::coro
#endif
