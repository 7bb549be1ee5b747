#pragma once

#include <iterator>
#include <random>

namespace qelui::stress {

/// The one source of chance of a run.
class Dice {
public:
    explicit Dice(unsigned seed) : mEngine(seed) {}

    /// Both ends can come up.
    int Between(int least, int most) { return std::uniform_int_distribution(least, most)(mEngine); }
    float Fraction() { return std::uniform_real_distribution<float>()(mEngine); }
    bool OneIn(int count) { return Between(1, count) == 1; }

    const auto& Pick(const auto& choices)
    {
        return std::data(choices)[Between(0, static_cast<int>(std::size(choices)) - 1)];
    }

private:
    std::mt19937 mEngine;
};

} // namespace qelui::stress
