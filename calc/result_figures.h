#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The eleven figures of the transformer calculation, in the order the results window is filled,
// the command line lists them and the report writes them.
enum class ResultFigure { N1, N2, D1, D2, L1, Ls, Sigma, Kd, Raa, Ktr, Rk };

inline constexpr std::size_t kResultFigureCount = 11;

// The display texts of the eleven figures.
struct TransformerTexts {
    std::string n1, n2, d1, d2, L1, Ls, sigma, Kd, Raa, Ktr, Rk;
};

struct ResultFigureInfo {
    ResultFigure figure;
    std::string_view key;     // the figure's name in the command line's output
    std::string_view caption; // its caption on the results window and in the report
    std::string TransformerTexts::*text;
};

// The one list of the figures and their order.
inline constexpr std::array<ResultFigureInfo, kResultFigureCount> kResultFigures = {{
    {ResultFigure::N1, "n1", "n1", &TransformerTexts::n1},
    {ResultFigure::N2, "n2", "n2", &TransformerTexts::n2},
    {ResultFigure::D1, "d1", "d1, мм", &TransformerTexts::d1},
    {ResultFigure::D2, "d2", "d2, мм", &TransformerTexts::d2},
    {ResultFigure::L1, "L1", "L1, Гн", &TransformerTexts::L1},
    {ResultFigure::Ls, "Ls", "Ls,  Гн", &TransformerTexts::Ls}, // two blanks
    {ResultFigure::Sigma, "sigma", "sigma", &TransformerTexts::sigma},
    {ResultFigure::Kd, "Kd", "Коеф.нелін.спотв. %", &TransformerTexts::Kd},
    {ResultFigure::Raa, "Raa", "Raa, Ом", &TransformerTexts::Raa},
    {ResultFigure::Ktr, "Ktr", "коеф. трансф.", &TransformerTexts::Ktr},
    {ResultFigure::Rk, "Rk", "Rk, Oм", &TransformerTexts::Rk}, // the O is Latin
}};

// The figure's place in kResultFigures.
constexpr std::size_t resultIndex(ResultFigure figure)
{
    return static_cast<std::size_t>(figure);
}

static_assert([] {
    for (std::size_t i = 0; i < kResultFigureCount; ++i)
        if (resultIndex(kResultFigures[i].figure) != i)
            return false;
    return true;
}());
