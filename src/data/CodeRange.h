#pragma once

#include <QtGlobal>

namespace zepu::data {

// A range of codes, numbers, dates or amounts from report or run criteria, both ends included. It
// applies only when its TO is not 0: a TO left empty selects everything. Wide enough for amounts.
struct CodeRange {
    qint64 from = 0;
    qint64 to = 0;
    bool applies() const { return to != 0; }
    bool holds(qint64 v) const { return from <= v && v <= to; }
    // An open range holds every value.
    bool admits(qint64 v) const { return !applies() || holds(v); }
};

} // namespace zepu::data
