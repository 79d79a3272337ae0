#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/jobs/Allocator.h"

namespace corvane::platform {

namespace detail {
// The memory behind a native array and all its copies and reinterpretations. Owned memory is freed by
// Dispose; a view of memory owned elsewhere (a mesh's or a texture's) keeps that memory alive instead and
// cannot be disposed.
struct NativeBuffer {
    std::atomic<void*> data{nullptr};
    // Whether the memory may be used. Kept apart from `data`, which may be null for an empty block that is
    // still live; cleared by Dispose, or by the owner of viewed memory when it takes the memory back (Revoke).
    std::atomic<bool> live{false};
    std::function<void()> release;
    std::shared_ptr<const void> keepAlive;
    bool owned = false;

    NativeBuffer() = default;
    NativeBuffer(const NativeBuffer&) = delete;
    NativeBuffer& operator=(const NativeBuffer&) = delete;
    ~NativeBuffer() {
        if (release) {
            release();
        }
    }

    void Attach(void* memory) {
        data.store(memory);
        live.store(true);
    }
    // Views stop being created; memory kept alive for them stays valid until the last view goes.
    void Revoke() {
        live.store(false);
        data.store(nullptr);
    }
};

[[noreturn]] void ThrowNativeDisposed(const char* container);
[[noreturn]] void ThrowNativeIndex(const char* container, long long index, long long length);
}  // namespace detail

// A fixed-length block of memory that jobs can read and write. Copies share the memory, as the engine's
// struct copies do; disposing through any copy frees it for all (later access throws). Elements start
// value-initialised (zero for plain data) unless asked otherwise.
template <class T>
class NativeArray {
public:
    NativeArray() = default;

    NativeArray(int length, Allocator allocator, NativeArrayOptions options = NativeArrayOptions::ClearMemory) {
        CheckAllocation(length, allocator);
        T* data = nullptr;
        if (options == NativeArrayOptions::UninitializedMemory && std::is_trivially_default_constructible_v<T>) {
            data = new T[static_cast<std::size_t>(length)];
        } else {
            data = new T[static_cast<std::size_t>(length)]();
        }
        Adopt(data, length);
    }

    NativeArray(std::span<const T> source, Allocator allocator) : NativeArray(ToLength(source.size()), allocator) {
        std::copy(source.begin(), source.end(), data_);
    }
    NativeArray(const std::vector<T>& source, Allocator allocator)
        : NativeArray(std::span<const T>(source.data(), source.size()), allocator) {}

    // A view of `length` elements at `data`, which `owner` keeps alive.
    static NativeArray View(std::shared_ptr<const void> owner, T* data, int length) {
        auto buffer = std::make_shared<detail::NativeBuffer>();
        buffer->Attach(data);
        buffer->keepAlive = std::move(owner);
        return Share(buffer, data, length);
    }
    // A view of `length` elements of a buffer that its owner may revoke.
    static NativeArray Alias(std::shared_ptr<detail::NativeBuffer> buffer, int length) {
        T* data = static_cast<T*>(buffer->data.load());
        return Share(buffer, data, length);
    }

    int Length() const { return length_; }
    bool IsCreated() const { return buffer_ && buffer_->live.load(std::memory_order_relaxed); }

    T& operator[](int index) const {
        CheckIndex(index);
        return data_[index];
    }

    // Frees the memory. Disposing twice, disposing an array never created, or disposing a view of memory
    // owned elsewhere is an error, as in the engine.
    void Dispose() {
        if (!IsCreated()) {
            detail::ThrowNativeDisposed("NativeArray");
        }
        if (!buffer_->owned) {
            throw InvalidOperationError(
                "The NativeArray can not be Disposed because it was not allocated with a valid allocator.");
        }
        buffer_->Revoke();
        auto release = std::move(buffer_->release);
        buffer_->release = nullptr;
        release();
    }

    // The same memory seen as elements of another plain type; the byte size must divide evenly.
    template <class U>
    NativeArray<U> Reinterpret() const {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_copyable_v<U>,
                      "Reinterpret works on plain data only");
        CheckLive();
        const std::size_t bytes = static_cast<std::size_t>(length_) * sizeof(T);
        if (bytes % sizeof(U) != 0) {
            throw InvalidOperationError("Types " + std::to_string(sizeof(T)) + " and " + std::to_string(sizeof(U)) +
                                        " bytes in size cannot be reinterpreted: the length does not divide evenly");
        }
        return NativeArray<U>::Share(buffer_, reinterpret_cast<U*>(data_), static_cast<int>(bytes / sizeof(U)));
    }

    // `count` elements from `start`, sharing this array's memory.
    NativeArray GetSubArray(int start, int count) const {
        CheckLive();
        if (start < 0 || count < 0 || start > length_ - count) {
            throw ArgumentOutOfRangeError("start", "The sub-array lies outside the array");
        }
        return Share(buffer_, data_ + start, count);
    }

    void CopyFrom(std::span<const T> source) {
        CheckLive();
        if (source.size() != static_cast<std::size_t>(length_)) {
            throw ArgumentError("source and destination length must be the same");
        }
        std::copy(source.begin(), source.end(), data_);
    }
    void CopyFrom(const std::vector<T>& source) { CopyFrom(std::span<const T>(source.data(), source.size())); }
    void CopyFrom(const NativeArray& source) { CopyFrom(source.AsSpan()); }

    std::vector<T> ToArray() const {
        CheckLive();
        return std::vector<T>(data_, data_ + length_);
    }

    // Unchecked access for kits and tight loops; valid until the array is disposed.
    std::span<T> AsSpan() const {
        CheckLive();
        return std::span<T>(data_, static_cast<std::size_t>(length_));
    }
    T* begin() const { return AsSpan().data(); }
    T* end() const { return begin() + length_; }

    // Two arrays are equal when they view the same memory with the same length.
    friend bool operator==(const NativeArray& a, const NativeArray& b) {
        return a.data_ == b.data_ && a.length_ == b.length_ && a.IsCreated() == b.IsCreated();
    }

private:
    template <class>
    friend class NativeArray;

    static NativeArray Share(const std::shared_ptr<detail::NativeBuffer>& buffer, T* data, int length) {
        NativeArray array;
        array.buffer_ = buffer;
        array.data_ = data;
        array.length_ = length;
        return array;
    }

    static int ToLength(std::size_t size) {
        if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            throw ArgumentOutOfRangeError("length", "Length is too large for a native array");
        }
        return static_cast<int>(size);
    }

    static void CheckAllocation(int length, Allocator allocator) {
        if (length < 0) {
            throw ArgumentOutOfRangeError("length", "Length must be >= 0");
        }
        if (allocator == Allocator::Invalid || allocator == Allocator::None) {
            throw ArgumentError("Allocator must be Temp, TempJob or Persistent", "allocator");
        }
    }

    void Adopt(T* data, int length) {
        auto buffer = std::make_shared<detail::NativeBuffer>();
        buffer->Attach(data);
        buffer->owned = true;
        buffer->release = [data] { delete[] data; };
        buffer_ = std::move(buffer);
        data_ = data;
        length_ = length;
    }

    void CheckLive() const {
        if (!IsCreated()) {
            detail::ThrowNativeDisposed("NativeArray");
        }
    }

    void CheckIndex(int index) const {
        CheckLive();
        if (index < 0 || index >= length_) {
            detail::ThrowNativeIndex("NativeArray", index, length_);
        }
    }

    std::shared_ptr<detail::NativeBuffer> buffer_;
    T* data_ = nullptr;
    int length_ = 0;
};

}  // namespace corvane::platform
