#pragma once
// A first-in first-out ring of sound sources with a fixed capacity: taking from the head and
// putting back at the tail never allocates.
#include <cstddef>
#include <vector>

#include "audio/SoundSource.h"

namespace ok {

class SoundSourceQueue {
public:
    void Reserve(std::size_t capacity) {
        ring_.assign(capacity, nullptr);
        head_ = 0;
        size_ = 0;
    }
    std::size_t Capacity() const { return ring_.size(); }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    // False (and nothing queued) when full.
    bool Enqueue(SoundSource* source) {
        if (size_ == ring_.size()) return false;
        ring_[(head_ + size_) % ring_.size()] = source;
        ++size_;
        return true;
    }
    SoundSource* Dequeue() {
        if (size_ == 0) return nullptr;
        SoundSource* source = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --size_;
        return source;
    }
    bool Contains(const SoundSource* source) const {
        for (std::size_t i = 0; i < size_; ++i) {
            if (ring_[(head_ + i) % ring_.size()] == source) return true;
        }
        return false;
    }

private:
    std::vector<SoundSource*> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace ok
