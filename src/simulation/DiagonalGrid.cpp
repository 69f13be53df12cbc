#include "simulation/DiagonalGrid.h"

#include <algorithm>

namespace {

constexpr int Values = TDiagonalGrid::Values;

// The values of a run of cells on one diagonal, [From, To), from the diagonals before (Prev)
// and after (Next): the neighbours i - 1, i + 1, j - 1 and j + 1 lie West, East, South and
// North cells along them and are added in that order, as plain sweeps over the grid add
// them.
template <int West, int East, int South, int North>
[[gnu::always_inline]] inline void RelaxRun(const double* __restrict Prev, double* __restrict Cells,
                                            const double* __restrict Next, double Share, int From,
                                            int To)
{
    for (int at = From; at < To; ++at)
        Cells[at] = (Prev[at + West * Values] + Next[at + East * Values] +
                     Prev[at + South * Values] + Next[at + North * Values]) *
                    Share;
}

// Functions of their own so that the compiler knows the diagonals do not overlap and takes
// the values in vector steps, as wide as the processor has them: value by value, with no
// fused operation, every width gives the same sums.
#if defined(__x86_64__)
#define VECTOR_CLONES [[gnu::target_clones("avx512f", "avx2", "default")]]
#else
#define VECTOR_CLONES
#endif

VECTOR_CLONES void RelaxRunAlongJ(const double* __restrict Prev, double* __restrict Cells,
                                  const double* __restrict Next, double Share, int From, int To)
{
    RelaxRun<0, 0, -1, 1>(Prev, Cells, Next, Share, From, To);
}

VECTOR_CLONES void RelaxRunAlongI(const double* __restrict Prev, double* __restrict Cells,
                                  const double* __restrict Next, double Share, int From, int To)
{
    RelaxRun<-1, 1, 0, 0>(Prev, Cells, Next, Share, From, To);
}

} // namespace

TDiagonalGrid::TDiagonalGrid(int CellsX, int CellsY, double Speed, double Temp)
    : v_CellsX(CellsX), v_CellsY(CellsY), v_AlongJ(CellsY <= CellsX),
      v_Stride(static_cast<std::size_t>(std::min(CellsX, CellsY) + 2) * Values),
      v_Values(static_cast<std::size_t>(Diagonals() + 2) * v_Stride, 0),
      v_FirstRun(static_cast<std::size_t>(Diagonals() + 1), 0)
{
    for (int i = 0; i < CellsX; ++i)
        for (int j = 0; j < CellsY; ++j) {
            SetSpeed(i, j, Speed);
            SetTemp(i, j, Temp);
        }
}

void TDiagonalGrid::SetFixed(const char* Fixed)
{
    constexpr double Share[] = {0, 1, 1.0 / 2, 1.0 / 3, 1.0 / 4};
    v_Runs.clear();
    v_FirstRun.clear();
    for (int diagonal = 0; diagonal < Diagonals(); ++diagonal) {
        v_FirstRun.push_back(v_Runs.size());
        const int fromI = std::max(0, diagonal - (v_CellsY - 1));
        const int toI = std::min(v_CellsX - 1, diagonal);
        for (int i = fromI; i <= toI; ++i) {
            const int j = diagonal - i;
            const int neighbours = (i > 0) + (i + 1 < v_CellsX) + (j > 0) + (j + 1 < v_CellsY);
            if (Fixed[static_cast<std::size_t>(i) * v_CellsY + j] || neighbours == 0)
                continue;
            const TRun cell{Slot(i, j), Slot(i, j) + Values, Share[neighbours]};
            // With i rising, j falls: along j the cells come in falling order.
            TRun* last = v_Runs.size() > v_FirstRun.back() ? &v_Runs.back() : nullptr;
            if (last && last->Share == cell.Share && v_AlongJ && last->From == cell.To)
                last->From = cell.From;
            else if (last && last->Share == cell.Share && !v_AlongJ && last->To == cell.From)
                last->To = cell.To;
            else
                v_Runs.push_back(cell);
        }
    }
    v_FirstRun.push_back(v_Runs.size());
}

void TDiagonalGrid::RelaxDiagonal(int Diagonal)
{
    double* cells = v_Values.data() + static_cast<std::size_t>(Diagonal + 1) * v_Stride;
    const double* prev = cells - v_Stride;
    const double* next = cells + v_Stride;
    const auto relaxRun = v_AlongJ ? RelaxRunAlongJ : RelaxRunAlongI;
    for (std::size_t run = v_FirstRun[Diagonal]; run < v_FirstRun[Diagonal + 1]; ++run)
        relaxRun(prev, cells, next, v_Runs[run].Share, v_Runs[run].From, v_Runs[run].To);
}
