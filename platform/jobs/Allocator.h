#pragma once

namespace corvane::platform {

// How long native memory lives. All kinds behave alike here; the kind is kept for the reader of the code.
enum class Allocator { Invalid, None, Temp, TempJob, Persistent };

enum class NativeArrayOptions { UninitializedMemory, ClearMemory };

}  // namespace corvane::platform
