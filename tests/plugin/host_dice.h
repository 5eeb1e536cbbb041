#pragma once

#include <initializer_list>
#include <random>

namespace tessavilan {

// Rolls that come out the same in every standard library, unlike those of the distributions.
class CHostDice {
public:
    explicit CHostDice(unsigned seed) : m_generator(seed) {}
    int Below(int count) { return static_cast<int>(m_generator() % static_cast<unsigned>(count)); }
    bool OneIn(int count) { return Below(count) == 0; }
    template <typename Value>
    Value Of(std::initializer_list<Value> values) {
        return values.begin()[Below(static_cast<int>(values.size()))];
    }

private:
    std::mt19937 m_generator;
};

}  // namespace tessavilan
