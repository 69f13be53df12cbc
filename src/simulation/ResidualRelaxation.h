#pragma once

class TDiagonalGrid;

// The relaxation that fills the residual grid between the jets' samples: Sweeps Gauss-Seidel
// sweeps, each visiting the cells in the order i, then j, in which every cell that is not
// fixed takes the mean speed and the mean temperature of its existing neighbours among the
// four, using the values already updated in the same sweep.
namespace ResidualRelaxation {

void Relax(TDiagonalGrid& Grid, int Sweeps);

} // namespace ResidualRelaxation
