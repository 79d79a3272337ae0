#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>

namespace corvane::platform {

struct RoutineState;

// The routines due at the next frame, in the order their waits began. Room is reserved ahead for every routine
// the scheduler holds (a routine is on at most one list at a time), so an append is a store: the append runs
// inside every resumed routine, and a growth call there would cost each resume its saved registers.
class ReadyList {
public:
    ReadyList() = default;
    ReadyList(ReadyList&& other) noexcept { Swap(other); }
    ReadyList& operator=(ReadyList&& other) noexcept {
        Swap(other);
        return *this;
    }
    ReadyList(const ReadyList&) = delete;
    ReadyList& operator=(const ReadyList&) = delete;
    ~ReadyList() = default;

    void Append(RoutineState* state) {
        assert(size_ < capacity_ && "room for every routine is reserved ahead");
        data_[size_++] = state;
    }
    // Makes room for `count` entries in all; existing entries are kept.
    void Reserve(std::size_t count);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    RoutineState* operator[](std::size_t i) const { return data_[i]; }
    RoutineState** begin() const { return data_.get(); }
    RoutineState** end() const { return data_.get() + size_; }
    void Resize(std::size_t size) {
        assert(size <= size_);
        size_ = size;
    }
    void Clear() { size_ = 0; }
    void Swap(ReadyList& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

private:
    std::unique_ptr<RoutineState*[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace corvane::platform
