// Takes the fuzzer's bytes apart: small numbers for the parameters first,
// the rest as data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // A number in [low, high] from the next byte(s); low when none are left.
    std::int64_t Range(std::int64_t low, std::int64_t high) {
        std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
        std::uint64_t v = 0;
        for (std::uint64_t reach = 1; reach < span && at_ < size_; reach <<= 8)
            v = (v << 8) | data_[at_++];
        return low + static_cast<std::int64_t>(span == 0 ? v : v % span);
    }
    bool Bit() { return Range(0, 1) == 1; }
    // `n` bytes (fewer at the end).
    std::string Bytes(std::size_t n) {
        if (n > size_ - at_) n = size_ - at_;
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }
    std::string Rest() { return Bytes(size_ - at_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A file of the fuzzer's bytes, written anew for every input (the engine
// reads files by path).
std::string WriteFuzzFile(const std::string& bytes);

// Stops the run with a message when an invariant breaks.
[[noreturn]] void FuzzFail(const char* what, long long a = 0, long long b = 0);
