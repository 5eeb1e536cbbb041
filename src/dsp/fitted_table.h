#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <type_traits>

namespace tessavilan {

// A value that a table must have exactly.
struct TablePoint {
    int index;
    double value;
};

// The table of a formula. An integer table is rounded to nearest.
template <class T, size_t Size, class Formula>
constexpr std::array<T, Size> MakeTable(Formula formula) {
    std::array<T, Size> table{};
    for (size_t index = 0; index < Size; ++index) {
        const double value = formula(static_cast<int>(index));
        if constexpr (std::is_integral_v<T>) {
            table[index] = static_cast<T>(std::round(value));
        } else {
            table[index] = static_cast<T>(value);
        }
    }
    return table;
}

// The table of a formula that nearly passes through some points, bent so that it does: what the formula
// misses at each is spread linearly to its neighbours. The points rise from the first index to the last.
template <class T, size_t Size, class Formula>
constexpr std::array<T, Size> MakeFittedTable(Formula formula, std::initializer_list<TablePoint> points) {
    return MakeTable<T, Size>([&](int index) {
        const TablePoint* after = std::find_if(points.begin() + 1, points.end() - 1,
                                               [&](const TablePoint& point) { return point.index >= index; });
        const TablePoint* before = after - 1;
        const double along = static_cast<double>(index - before->index) / (after->index - before->index);
        return formula(index) +
               std::lerp(before->value - formula(before->index), after->value - formula(after->index), along);
    });
}

}  // namespace tessavilan
