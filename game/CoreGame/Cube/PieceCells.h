#pragma once
// The cells of one piece, held inline: a piece covers one or two cells, and a heap block per piece was a
// large part of building a big board and of a tap's scan. Reads like a small std::vector.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "game/CoreGame/Cube/CubeTypes.h"

namespace CoreGame::Cube {

class PieceCells {
  public:
    static constexpr std::size_t Capacity = 2;
    using value_type = Cell;
    using size_type = std::size_t;
    using reference = Cell&;
    using const_reference = const Cell&;
    using iterator = Cell*;
    using const_iterator = const Cell*;

    PieceCells() = default;
    PieceCells(std::initializer_list<Cell> list) { assign(list.begin(), list.end()); }
    // The first `Capacity` cells of a longer list; the rest is logged and left out.
    explicit PieceCells(std::span<const Cell> list) { assign(list.begin(), list.end()); }
    PieceCells& operator=(std::initializer_list<Cell> list) {
        assign(list.begin(), list.end());
        return *this;
    }

    template <class It>
    void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }
    // A cell past the capacity is logged and left out.
    void push_back(Cell c) {
        if (count == Capacity) return Overflow();
        cells[count++] = c;
    }
    void clear() { count = 0; }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Cell* data() { return cells; }
    const Cell* data() const { return cells; }
    Cell* begin() { return cells; }
    Cell* end() { return cells + count; }
    const Cell* begin() const { return cells; }
    const Cell* end() const { return cells + count; }
    Cell& operator[](std::size_t i) {
        assert(i < count);
        return cells[i];
    }
    const Cell& operator[](std::size_t i) const {
        assert(i < count);
        return cells[i];
    }
    Cell& front() { return (*this)[0]; }
    const Cell& front() const { return (*this)[0]; }

    friend bool operator==(const PieceCells& a, const PieceCells& b) { return Equal(a, b.begin(), b.size()); }
    friend bool operator==(const PieceCells& a, const std::vector<Cell>& b) {
        return Equal(a, b.data(), b.size());
    }

  private:
    static bool Equal(const PieceCells& a, const Cell* b, std::size_t n) {
        if (a.count != n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (a.cells[i] != b[i]) return false;
        return true;
    }
    static void Overflow();

    Cell cells[Capacity]{};
    std::uint8_t count = 0;
};

}  // namespace CoreGame::Cube
