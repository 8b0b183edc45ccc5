/*
 * Interns texts into one byte block, found again through a hash table. starts_ holds each text's
 * offset, with one extra entry past the last text. slots_ is a linear-probing table of ids and
 * 32-bit hashes, which grow rehashes into a table twice the size.
 */
#include "workbook/StringPool.h"

#include <functional>

namespace zepu::workbook {

namespace {
std::uint32_t hashOf(std::string_view text) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
}
} // namespace

std::uint32_t StringPool::intern(std::string_view text) {
    // Grows before inserting, so the table is never more than half full and a probe always reaches
    // an empty slot. The first call grows an empty table to 1024 slots.
    if ((size() + 1) * 2 > slots_.size()) grow();
    const std::uint32_t h = hashOf(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.id == empty) {
            const std::uint32_t id = size();
            bytes_.append(text);
            starts_.push_back(bytes_.size());
            slot = {id, h};
            return id;
        }
        // Hashes are compared first; the bytes are compared only on a hash match.
        if (slot.hash == h && at(slot.id) == text) return slot.id;
    }
}

void StringPool::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.id == empty) continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].id != empty)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void StringPool::clear() {
    bytes_.clear();
    starts_.assign(1, 0);
    slots_.clear();
}

} // namespace zepu::workbook
