#pragma once
// A fixed-length working area that starts as characters of code 0. It comes from
// calloc, whose zeros for a large area are fresh pages of the system: they cost no
// memory until something is written there, where a std::string of zeros would write
// every one of them at creation.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

namespace lexmara {

class ZeroedBuffer {
public:
    // Raises std::bad_alloc when the area cannot be had.
    explicit ZeroedBuffer(size_t size);

    size_t size() const { return size_; }
    std::span<char> span() { return {data_.get(), size_}; }
    std::string_view view() const { return {data_.get(), size_}; }

    friend bool operator==(const ZeroedBuffer& buffer, std::string_view text) { return buffer.view() == text; }

private:
    struct Free {
        void operator()(char* area) const { std::free(area); }
    };

    std::unique_ptr<char[], Free> data_;
    size_t size_;
};

} // namespace lexmara
