#pragma once

#include <QtGlobal>

namespace zepu::data {

// A range of codes, numbers, dates or amounts from report or run criteria, both ends included. It
// applies only when its TO is not 0: a TO left empty selects everything. Wide enough for amounts.
struct CodeRange {
    qint64 from = 0;
    qint64 to = 0;
    bool applies() const { return to != 0; }
    // Whether `v` is selected: an open range selects every value.
    bool admits(qint64 v) const { return !applies() || (from <= v && v <= to); }
};

} // namespace zepu::data
