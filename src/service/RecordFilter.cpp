/*
 * Turns the filter text of a record request into an SQL condition with bound parameters by
 * recursive descent over the grammar described in RecordFilter.h. Parse checks the total length
 * and then runs one TFilterParser, which walks the text with a single cursor, v_Pos. Expression,
 * Term and Comparison call each other, and each consumes text and returns an SQL fragment.
 * Comparison appends exactly one value to v_Params per "?" it writes, in the same left-to-right
 * order. Any error throws a 400 TServiceError through Fail, so no partial condition is ever
 * returned.
 */
#include "service/RecordFilter.h"

#include "foundation/StringMatching.h"
#include "service/ServedSchema.h"
#include "service/ServiceError.h"
#include "service/ServiceSql.h"
#include "service/ValueText.h"

#include <QStringList>

namespace {

// Holds references to the filter text and the table, so it must not outlive either of them.
class TFilterParser
{
public:
    TFilterParser(const QString& Text, const TServedTable& Table) : v_Text(Text), v_Table(Table) {}

    TSqlCondition Run()
    {
        SkipBlanks();
        // An empty or all-blank filter gives a default condition with no SQL and no parameters.
        if (AtEnd())
            return {};
        const QString sql = Expression(0);
        SkipBlanks();
        // Rejects trailing text. For example, in "A=1 B=2" the expression ends after "A=1" because
        // "B" is not AND, so the remaining "B=2" fails here.
        if (!AtEnd())
            Fail(QStringLiteral("unexpected text after a condition"));
        return {sql, std::move(v_Params)};
    }

private:
    // Depth counts the open parentheses. Run starts at 0 and each "(" adds one, so 16 nested
    // parentheses pass and a 17th fails.
    QString Expression(int Depth)
    {
        if (Depth > TRecordFilter::MaxDepth)
            Fail(QStringLiteral("too deeply nested"));
        QStringList terms{Term(Depth)};
        for (;;) {
            SkipBlanks();
            if (!TakeKeyword(QStringLiteral("AND")))
                break;
            terms << Term(Depth);
        }
        // A single term is returned bare. Several terms are wrapped, so "A=1 AND B<2" becomes "(A
        // = ? AND B < ?)" with the column names quoted.
        return terms.size() == 1
                   ? terms.first()
                   : QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }

    QString Term(int Depth)
    {
        SkipBlanks();
        if (!Take(QLatin1Char('(')))
            return Comparison();
        // The inner expression already carries its own parentheses when it has several terms, so
        // the group's parentheses are not copied.
        const QString inner = Expression(Depth + 1);
        SkipBlanks();
        Expect(QLatin1Char(')'));
        return inner;
    }

    QString Comparison()
    {
        // The counter spans the whole filter, nested groups included, and is raised before
        // parsing, so the 65th comparison fails.
        if (++v_Comparisons > TRecordFilter::MaxComparisons)
            Fail(QStringLiteral("too many conditions"));
        QString name = Identifier();
        SkipBlanks();
        bool upper = false;
        // "Upper" acts as a function only when "(" follows, blanks allowed between. Otherwise it
        // is looked up as an ordinary field name.
        if (TStringMatching::SameText(name, QStringLiteral("Upper")) && Take(QLatin1Char('('))) {
            SkipBlanks();
            name = Identifier();
            SkipBlanks();
            Expect(QLatin1Char(')'));
            SkipBlanks();
            upper = true;
        }
        const int fieldIndex = v_Table.FieldIndex(name);
        if (fieldIndex < 0)
            Fail(QStringLiteral("unknown field"));
        const TServedField& field = v_Table.Fields[fieldIndex];
        if (field.Type == TFieldType::VarBinary)
            Fail(QStringLiteral("binary fields cannot be filtered"));
        if (upper && field.Type != TFieldType::UnicodeString)
            Fail(QStringLiteral("Upper applies to text fields"));
        const QString op = Operator();
        SkipBlanks();
        const QString value = Value();
        const bool like = op == QLatin1String("LIKE");
        // Applies to LIKE only. A pattern longer than 256 characters fails, and so does one with
        // more than 8 "%" and "_" together, e.g. nine "%".
        if (like && (value.size() > TRecordFilter::MaxPatternLength ||
                     value.count(QLatin1Char('%')) + value.count(QLatin1Char('_')) >
                         TRecordFilter::MaxWildcards))
            Fail(QStringLiteral("the pattern is too long or has too many wildcards"));
        // LIKE binds its value as text even on a numeric field. Other comparisons on numeric
        // fields must parse as numbers.
        const bool isText = field.Type == TFieldType::UnicodeString || like;
        if (isText) {
            v_Params.push_back(value);
        } else if (const auto number = ValueText::ParseNumber(value)) {
            v_Params.push_back(*number);
        } else {
            Fail(QStringLiteral("a number is expected"));
        }
        // Writes the schema's spelling of the name, not the caller's, so "fld_id" becomes the
        // quoted column Fld_ID.
        const QString column = TSqlDatabase::QuoteName(field.Name);
        return (upper ? QStringLiteral("upper(%1)").arg(column) : column) + QLatin1Char(' ') + op +
               QStringLiteral(" ?");
    }

    QString Operator()
    {
        // Two-character operators are tried first; otherwise "Price<=5" would read "<" and then
        // take "=5" as the value.
        for (const char* op : {"<=", ">=", "<>", "<", ">", "="})
            if (TakeText(QLatin1String(op)))
                return QLatin1String(op);
        if (TakeKeyword(QStringLiteral("LIKE")))
            return QStringLiteral("LIKE");
        Fail(QStringLiteral("a comparison operator is expected"));
    }

    QString Value()
    {
        QString value;
        // Inside quotes, a doubled quote stands for one quote: 'it''s' gives it's. Blanks and
        // parentheses are kept.
        if (Take(QLatin1Char('\''))) {
            for (;;) {
                if (AtEnd())
                    Fail(QStringLiteral("unterminated quoted value"));
                const QChar c = v_Text[v_Pos++];
                if (c != QLatin1Char('\'')) {
                    value += c;
                } else if (Take(QLatin1Char('\''))) {
                    value += c;
                } else {
                    return value;
                }
            }
        }
        // An unquoted value stops at a blank, a parenthesis or a quote, and may be empty, as in
        // "Name=".
        while (!AtEnd() && !IsBlank(Peek()) && Peek() != QLatin1Char('(') &&
               Peek() != QLatin1Char(')') && Peek() != QLatin1Char('\''))
            value += v_Text[v_Pos++];
        return value;
    }

    QString Identifier()
    {
        const qsizetype start = v_Pos;
        // ASCII letters, digits and "_", but not a digit first, so "1A" gives no name.
        while (!AtEnd() && IsNameChar(Peek()) && (v_Pos > start || !Peek().isDigit()))
            ++v_Pos;
        if (v_Pos == start)
            Fail(QStringLiteral("a field name is expected"));
        return v_Text.mid(start, v_Pos - start);
    }

    bool TakeKeyword(const QString& Keyword)
    {
        // The match ignores case, and the keyword must not run on into a name character, so "ANDY"
        // is not AND.
        const qsizetype end = v_Pos + Keyword.size();
        if (end > v_Text.size() ||
            !TStringMatching::SameText(v_Text.mid(v_Pos, Keyword.size()), Keyword) ||
            (end < v_Text.size() && IsNameChar(v_Text[end])))
            return false;
        v_Pos = end;
        return true;
    }

    bool TakeText(QLatin1String Text)
    {
        // Case-sensitive and without a word boundary; it is used only for the operator symbols.
        if (!QStringView(v_Text).mid(v_Pos).startsWith(Text))
            return false;
        v_Pos += Text.size();
        return true;
    }

    bool Take(QChar c)
    {
        if (AtEnd() || Peek() != c)
            return false;
        ++v_Pos;
        return true;
    }

    void Expect(QChar c)
    {
        if (!Take(c))
            Fail(QStringLiteral("\"%1\" is expected").arg(c));
    }

    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(Peek()))
            ++v_Pos;
    }

    // Only space and tab count as blanks, so a newline in a filter ends up as unexpected text.
    static bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
    static bool IsNameChar(QChar c)
    {
        // The ASCII check is needed because isLetterOrNumber also accepts letters of other
        // scripts.
        return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    }
    bool AtEnd() const { return v_Pos >= v_Text.size(); }
    QChar Peek() const { return v_Text[v_Pos]; }

    // Operator and Comparison rely on this never returning; Operator has no return statement after
    // it.
    [[noreturn]] void Fail(const QString& Reason) const
    {
        throw TServiceError(TServiceError::BadRequest,
                            QStringLiteral("Invalid filter: %1.").arg(Reason));
    }

    const QString& v_Text;
    const TServedTable& v_Table;
    qsizetype v_Pos = 0;
    int v_Comparisons = 0;
    std::vector<TFieldValue> v_Params;
};

} // namespace

TSqlCondition TRecordFilter::Parse(const QString& Filter, const TServedTable& Table)
{
    // Checked before parsing, so a 4097-character filter is rejected without being read.
    if (Filter.size() > MaxLength)
        throw TServiceError(TServiceError::BadRequest, QStringLiteral("Invalid filter: too long."));
    return TFilterParser(Filter, Table).Run();
}
