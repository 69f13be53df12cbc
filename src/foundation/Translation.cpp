#include "foundation/Translation.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace {

std::vector<TTranslation::TRow> LoadDictionary()
{
    QFile file(QStringLiteral(":/data/dictionary.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The dictionary resource is missing");
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    std::vector<TTranslation::TRow> rows;
    rows.reserve(static_cast<size_t>(lines.size()));
    for (qsizetype i = 1; i < lines.size(); ++i) { // line 0 holds the language codes
        const QStringList cells = lines.at(i).split(QLatin1Char('\t'));
        if (cells.size() != TTranslation::LanguageCount)
            qFatal("Dictionary line %lld has %lld columns", static_cast<long long>(i + 1),
                   static_cast<long long>(cells.size()));
        TTranslation::TRow row;
        std::copy(cells.begin(), cells.end(), row.begin());
        rows.push_back(std::move(row));
    }
#ifndef NDEBUG
    const QStringList problems = TTranslation::CheckDictionary(rows);
    if (!problems.isEmpty())
        qFatal("The dictionary is broken: %s", qPrintable(problems.join(QLatin1String("; "))));
#endif
    return rows;
}

QStringList Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\$[1-9]"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

} // namespace

const QStringList& TTranslation::LanguageCodes()
{
    static const QStringList codes{QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("PT"),
                                   QStringLiteral("ES"), QStringLiteral("RO")};
    return codes;
}

int TTranslation::NameToIndex(const QString& LanguageName)
{
    const qsizetype index = LanguageCodes().indexOf(LanguageName.toUpper());
    return index < 0 ? 1 : static_cast<int>(index) + 1;
}

QString TTranslation::CurrentLanguage()
{
    QString code = QLocale::system().name().section(QLatin1Char('_'), 0, 0).toUpper();
    if (code == QLatin1String("SP"))
        code = QStringLiteral("ES");
    return code.isEmpty() || code == QLatin1String("C") ? QStringLiteral("EN") : code;
}

const std::vector<TTranslation::TRow>& TTranslation::Dictionary()
{
    static const std::vector<TRow> rows = LoadDictionary();
    return rows;
}

QString TTranslation::TermFor(const QString& UITerm, int OldLanguageIndex, int NewLanguageIndex)
{
    if (OldLanguageIndex < 1 || OldLanguageIndex > LanguageCount || NewLanguageIndex < 1 ||
        NewLanguageIndex > LanguageCount || OldLanguageIndex == NewLanguageIndex)
        return UITerm;
    const auto& rows = Dictionary();
    const size_t from = static_cast<size_t>(OldLanguageIndex - 1);
    const size_t to = static_cast<size_t>(NewLanguageIndex - 1);

    const TRow* found = nullptr;
    if (from == 0) {
        const auto it =
            std::lower_bound(rows.begin(), rows.end(), UITerm,
                             [](const TRow& row, const QString& term) { return row[0] < term; });
        if (it != rows.end() && (*it)[0] == UITerm)
            found = &*it;
    } else {
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const TRow& row) { return row[from] == UITerm; });
        if (it != rows.end())
            found = &*it;
    }
    if (!found)
        return UITerm;
    return (*found)[to].isEmpty() ? (*found)[0] : (*found)[to];
}

QStringList TTranslation::CheckDictionary(const std::vector<TRow>& Rows)
{
    QStringList problems;
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TRow& row = Rows[i];
        if (row[0].isEmpty())
            problems << QStringLiteral("row %1 has no English text").arg(i + 1);
        if (i > 0 && !(Rows[i - 1][0] < row[0]))
            problems << QStringLiteral("row %1 \"%2\" is not after \"%3\"")
                            .arg(i + 1)
                            .arg(row[0], Rows[i - 1][0]);
        const QStringList english = Placeholders(row[0]);
        for (int language = 1; language < LanguageCount; ++language) {
            const QString& text = row[static_cast<size_t>(language)];
            if (!text.isEmpty() && Placeholders(text) != english)
                problems << QStringLiteral("row %1 \"%2\" loses a placeholder in %3")
                                .arg(i + 1)
                                .arg(row[0], LanguageCodes().at(language));
        }
    }
    return problems;
}
