#pragma once
// 64-bit FNV-1a over the bytes a navigation mesh depends on; it keys the on-disk mesh cache.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rv {

class NavHash {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 1099511628211ull;
        }
    }
    template <typename T>
    void Value(const T& v) { Bytes(&v, sizeof(T)); }
    template <typename T>
    void Values(const std::vector<T>& v) {
        Value(static_cast<uint64_t>(v.size()));
        if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    }
    void Text(std::string_view s) {
        Value(static_cast<uint64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace rv
