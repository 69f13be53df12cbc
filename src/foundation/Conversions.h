#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// Number texts as users type and read them. One set of conventions is used for the whole
// program: those of the interface language, so that the screens and the report write
// numbers, percentages and dates as that language does. Both "." and "," are accepted on
// input whatever the language.
class TConversions
{
public:
    static double String2Number(const QString& TheString);
    static QString Number2String(int TheDigits, double TheValue);
    static QString Number2String(double TheValue);
    // A percentage with TheDigits decimals as the language writes it: "12.50%", "12,50 %".
    static QString Percent2String(int TheDigits, double TheValue);
    // A date in the language's short form with a four-digit year: "1/15/2025", "15/01/2025".
    static QString Date2String(const QDate& TheDate);

    // The conventions of a language code ("en", "fr", "pt", "es", "ro"; others as "en").
    static void SetLanguage(const QString& LanguageCode);
    static QChar DecimalSeparator();
    // Overrides the language's separator (tests).
    static void SetDecimalSeparator(QChar Separator);
};
