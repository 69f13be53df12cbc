#include "simulation/ResidualRelaxation.h"

#include "simulation/DiagonalGrid.h"

#include <algorithm>

namespace ResidualRelaxation {

namespace {

// Sweep s may work on diagonal d once sweep s - 1 has done diagonal d + 1, and as long as
// sweep s + 1 has not come to diagonal d - 1. So a block of sweeps goes over the grid
// together, each sweep one diagonal behind the one before: the few diagonals they work on stay
// in the cache, and the values are those of one sweep after the other.
constexpr int BlockSweeps = 10;

} // namespace

void Relax(TDiagonalGrid& Grid, int Sweeps)
{
    const int diagonals = Grid.Diagonals();
    for (int first = 0; first < Sweeps; first += BlockSweeps) {
        const int sweeps = std::min(BlockSweeps, Sweeps - first);
        // At step t, sweep m of the block works on diagonal t - m, the sweeps in their order.
        for (int step = 0; step < diagonals + sweeps - 1; ++step)
            for (int sweep = std::max(0, step - diagonals + 1); sweep <= std::min(sweeps - 1, step);
                 ++sweep)
                Grid.RelaxDiagonal(step - sweep);
    }
}

} // namespace ResidualRelaxation
