#pragma once

#include <cstdint>
#include <fmt/format.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sandbox {

/// The source of the sandbox's draws, drops and ids. A seed fixes all of them.
class Random {
public:
    explicit Random(std::optional<std::uint64_t> seed) {
        if (seed) {
            generator.seed(*seed);
            return;
        }
        std::random_device device;
        std::seed_seq entropy{device(), device(), device(), device(), device(), device()};
        generator.seed(entropy);
    }

    /// Both ends included.
    std::int64_t Between(std::int64_t least, std::int64_t most) {
        return most <= least ? least : least + std::int64_t(generator() % std::uint64_t(most - least + 1));
    }

    /// From 0 up to, and not including, 1.
    double Fraction() { return double(generator() >> 11) * 0x1p-53; }

    /// An index, as likely as its weight; nothing when no weight is positive.
    std::optional<std::size_t> Weighted(const std::vector<double>& weights) {
        double total = 0;
        std::optional<std::size_t> chosen;
        for (std::size_t index = 0; index < weights.size(); ++index) {
            if (weights[index] > 0) {
                total += weights[index];
                chosen = Fraction() * total < weights[index] ? index : chosen;
            }
        }
        return chosen;
    }

    std::string Guid() {
        const std::uint64_t high = generator(), low = generator();
        return fmt::format("{:08x}-{:04x}-4{:03x}-a{:03x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                           low >> 52, low & 0xFFFF'FFFF'FFFF);
    }

private:
    std::mt19937_64 generator;
};

} // namespace sandbox
