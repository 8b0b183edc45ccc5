#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zepu::workbook {

// Texts of a workbook, each stored once in one block of UTF-8: a report repeats the same dates,
// codes and names many thousand times, and a cell keeps only a 32-bit id.
class StringPool {
public:
    std::uint32_t intern(std::string_view text);
    std::string_view at(std::uint32_t id) const {
        return std::string_view(bytes_).substr(starts_[id], starts_[id + 1] - starts_[id]);
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(starts_.size() - 1); }
    void clear();

private:
    struct Slot {
        std::uint32_t id = empty;
        std::uint32_t hash = 0;
    };
    static constexpr std::uint32_t empty = 0xFFFFFFFFu;
    void grow();

    std::string bytes_;
    std::vector<std::uint64_t> starts_{0};
    std::vector<Slot> slots_; // open addressing, linear probing, at most half full
};

} // namespace zepu::workbook
