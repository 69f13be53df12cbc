#pragma once

#include <cstddef>
#include <vector>

// The speed and temperature of the cells of a grid of CellsX x CellsY cells, kept by
// anti-diagonals (i + j) for the relaxation that fills the cells between fixed ones: a cell's
// four neighbours lie on the diagonals beside its own, so the cells of one diagonal do not
// depend on each other and go in vector steps. Each diagonal runs along the grid's shorter
// axis, with a zero cell before and after its own, and a zero diagonal lies before the first
// and after the last: a neighbour beyond the border adds zero, so border cells need no tests.
class TDiagonalGrid
{
public:
    // A cell is held as its speed followed by its temperature; both relax alike.
    static constexpr int Values = 2;

    // Every cell at Speed and Temp.
    TDiagonalGrid(int CellsX, int CellsY, double Speed, double Temp);

    int GetCellsX() const { return v_CellsX; }
    int GetCellsY() const { return v_CellsY; }
    int Diagonals() const { return v_CellsX + v_CellsY - 1; }
    double GetSpeed(int I, int J) const { return v_Values[At(I, J)]; }
    double GetTemp(int I, int J) const { return v_Values[At(I, J) + 1]; }
    void SetSpeed(int I, int J, double Speed) { v_Values[At(I, J)] = Speed; }
    void SetTemp(int I, int J, double Temp) { v_Values[At(I, J) + 1] = Temp; }

    // The cells that keep their values from now on: a flag per cell, x-major (cell (i, j) at
    // i * CellsY + j).
    void SetFixed(const char* Fixed);
    // One sweep's step over a diagonal: every cell that is not fixed takes the mean speed and
    // the mean temperature of its existing neighbours, from the diagonal before (i - 1,
    // j - 1) and the one after (i + 1, j + 1), added in the order i - 1, i + 1, j - 1,
    // j + 1.
    void RelaxDiagonal(int Diagonal);

private:
    // Cells next to each other on a diagonal that relax with the same number of neighbours,
    // as value positions in the diagonal: [From, To).
    struct TRun
    {
        int From;
        int To;
        double Share; // 1 / neighbours
    };

    // The position of cell (I, J) in its diagonal, and in the grid.
    int Slot(int I, int J) const { return ((v_AlongJ ? J : I) + 1) * Values; }
    std::size_t At(int I, int J) const
    {
        return static_cast<std::size_t>(I + J + 1) * v_Stride +
               static_cast<std::size_t>(Slot(I, J));
    }

    int v_CellsX;
    int v_CellsY;
    bool v_AlongJ;        // a diagonal's cells follow j (else i)
    std::size_t v_Stride; // values per diagonal
    std::vector<double> v_Values;
    // The cells that relax: jet values split a diagonal's cells into runs, and so do the
    // border cells at its ends, which have fewer neighbours.
    std::vector<TRun> v_Runs;
    std::vector<std::size_t> v_FirstRun; // of each diagonal, and the end of the last one's
};
