/*
 * Suggests the names a mistyped name was probably meant to be, and builds the one-line refusal
 * that carries them. NearMatches folds case on both sides and keeps a candidate when one string
 * contains the other or the edit distance is within AllowedSlips; NoSuchName lists every name once
 * when nothing is near.
 */
#include "cli/CliNames.h"

#include <algorithm>
#include <vector>

namespace {

// Levenshtein distance kept in two rolling rows: previous holds row i-1 and current holds row i.
// The swap makes previous the finished row, so the answer is previous[B.size()]. Example: "rom" to
// "room" gives 1.
int EditDistance(const QString& A, const QString& B)
{
    std::vector<int> previous(B.size() + 1);
    std::vector<int> current(B.size() + 1);
    for (qsizetype j = 0; j <= B.size(); ++j)
        previous[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= A.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= B.size(); ++j) {
            const int change = previous[j - 1] + (A.at(i - 1) == B.at(j - 1) ? 0 : 1);
            current[j] = std::min({change, previous[j] + 1, current[j - 1] + 1});
        }
        std::swap(previous, current);
    }
    return previous[B.size()];
}

// A short name allows one slip, a longer one two.
int AllowedSlips(const QString& Wanted)
{
    return Wanted.size() < 5 ? 1 : 2;
}

} // namespace

QStringList NearMatches(const QStringList& Names, const QString& Wanted)
{
    const QString wanted = Wanted.toCaseFolded();
    QStringList near;
    for (const QString& name : Names) {
        const QString folded = name.toCaseFolded();
        // An empty Wanted never counts as held, since every string contains it. It then matches
        // only names of at most one character.
        const bool held = !wanted.isEmpty() && (folded.contains(wanted) || wanted.contains(folded));
        if ((held || EditDistance(folded, wanted) <= AllowedSlips(wanted)) && !near.contains(name))
            near.append(name);
    }
    return near;
}

TCliError NoSuchName(const QString& FileName, const QString& Kind, const QString& Wanted,
                     const QStringList& Names)
{
    const QStringList near = NearMatches(Names, Wanted);
    QStringList all = Names;
    all.removeDuplicates();
    const QString listed =
        near.isEmpty() ? QStringLiteral("its %1s: %2").arg(Kind, all.join(QLatin1String(", ")))
                       : QStringLiteral("near matches: %1").arg(near.join(QLatin1String(", ")));
    return {QStringLiteral("%1 has no %2 \"%3\"; %4").arg(FileName, Kind, Wanted, listed)};
}
