/*
 * Generates and parses record names against a caller-supplied taken test. FreeName probes suffixed
 * candidates until one is free. DefName and UniqueNr build and read back the Prefix_number form.
 */
#include "objectstore/RecordNames.h"

#include <algorithm>

QString TRecordNames::FreeName(const QString& Name, bool TryNameFirst,
                               const std::function<bool(const QString&)>& IsTaken)
{
    if (TryNameFirst && !IsTaken(Name))
        return Name;
    // Counts up from 1 without bound. If "Hall" and "Hall_1" are taken, the result is "Hall_2".
    for (int number = 1;; ++number) {
        const QString candidate = Name + QLatin1Char('_') + QString::number(number);
        if (!IsTaken(candidate))
            return candidate;
    }
}

QString TRecordNames::DefName(const QString& Prefix, int UniqueNr)
{
    return Prefix + QLatin1Char('_') + QString::number(UniqueNr);
}

int TRecordNames::UniqueNr(const QString& Name, const QString& Prefix, int InitNumber)
{
    const QString start = Prefix + QLatin1Char('_');
    if (!Name.contains(start))
        return InitNumber;
    qsizetype end = start.size();
    // For Name "Room_12" and Prefix "Room", end runs from 5 to 7, so "12" is parsed. With no
    // digits the empty text fails toInt, which yields InitNumber.
    while (end < Name.size() && Name.at(end) >= QLatin1Char('0') &&
           Name.at(end) <= QLatin1Char('9'))
        ++end;
    bool ok = false;
    const int number = Name.mid(start.size(), end - start.size()).toInt(&ok);
    return ok ? std::max(number, InitNumber) : InitNumber;
}
