#include "foundation/StringMatching.h"

#include <vector>

namespace {

// Backtracking over "*c" positions, memoised on (pattern, text) positions so that a
// pattern with many stars stays polynomial.
class TMatcher
{
public:
    TMatcher(const QString& pattern, const QString& text)
        : p(pattern), t(text), failed(static_cast<size_t>((p.size() + 1) * (t.size() + 1)), false)
    {
    }

    bool Match(qsizetype pi, qsizetype ti)
    {
        const size_t key = static_cast<size_t>(pi * (t.size() + 1) + ti);
        if (failed[key])
            return false;
        const bool result = MatchFrom(pi, ti);
        if (!result)
            failed[key] = true;
        return result;
    }

private:
    bool MatchFrom(qsizetype pi, qsizetype ti)
    {
        while (pi < p.size()) {
            if (p.at(pi) != QLatin1Char('*')) {
                if (ti >= t.size() || t.at(ti) != p.at(pi))
                    return false;
                ++pi;
                ++ti;
                continue;
            }
            if (pi + 1 == p.size())
                return true;
            const QChar c = p.at(pi + 1);
            for (qsizetype k = ti; k < t.size(); ++k)
                if (t.at(k) == c && Match(pi + 2, k + 1))
                    return true;
            return false;
        }
        return ti == t.size();
    }

    const QString& p;
    const QString& t;
    std::vector<bool> failed;
};

QChar UpperAscii(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}

} // namespace

bool TStringMatching::WildCardMatch(const QString& Pattern, const QString& CompareString)
{
    return TMatcher(Pattern, CompareString).Match(0, 0);
}

bool TStringMatching::WildCardMatchText(const QString& Pattern, const QString& CompareString)
{
    return WildCardMatch(AsciiUpper(Pattern), AsciiUpper(CompareString));
}

QString TStringMatching::AsciiUpper(const QString& Text)
{
    QString result = Text;
    for (QChar& c : result)
        c = UpperAscii(c);
    return result;
}

int TStringMatching::CompareText(const QString& A, const QString& B)
{
    const qsizetype n = qMin(A.size(), B.size());
    for (qsizetype i = 0; i < n; ++i) {
        const ushort a = UpperAscii(A.at(i)).unicode();
        const ushort b = UpperAscii(B.at(i)).unicode();
        if (a != b)
            return a < b ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}
