#include "catalogue/CatalogueCheck.h"

#include "catalogue/IndirectData.h"
#include "catalogue/Product.h"

#include <QDate>

#include <cmath>

namespace {

void CheckRange(QStringList& Faults, const QString& What, int Min, int Max)
{
    if (Min > Max)
        Faults << QStringLiteral("the smallest %1 %2 is above the largest %3")
                      .arg(What)
                      .arg(Min)
                      .arg(Max);
}

void CheckSize(QStringList& Faults, const char* Name, int Value)
{
    if (Value < 0 || Value > TCatalogueCheck::MaxSize)
        Faults << QStringLiteral("%1 is %2, outside 0 to %3 mm")
                      .arg(QLatin1String(Name))
                      .arg(Value)
                      .arg(TCatalogueCheck::MaxSize);
}

void CheckStep(QStringList& Faults, const QString& What, int Step, int Min, int Max)
{
    if (Step <= 0 && Min != Max)
        Faults << QStringLiteral("the %1 step is %2 while the %1 runs from %3 to %4 mm")
                      .arg(What)
                      .arg(Step)
                      .arg(Min)
                      .arg(Max);
}

void CheckDate(QStringList& Faults, const char* Name, const QString& Text)
{
    if (Text.size() != 10 || !QDate::fromString(Text, Qt::ISODate).isValid())
        Faults << QStringLiteral("%1 \"%2\" is not a date written year-month-day")
                      .arg(QLatin1String(Name), Text);
}

bool IsLengthList(const QString& Text)
{
    for (const QString& piece : Text.split(QLatin1Char('/'))) {
        bool isNumber = false;
        if (piece.trimmed().toInt(&isNumber) <= 0 || !isNumber)
            return false;
    }
    return true;
}

} // namespace

QStringList TCatalogueCheck::CheckProduct(const Cls_Product& TheProduct,
                                          const Cls_IndirectData* TheData)
{
    QStringList faults;
    const int grillKind = TheProduct.GetGrillKind();
    if (grillKind != 1 && grillKind != 2)
        faults << QStringLiteral("the usage is %1, not 1 (supply) or 2 (exhaust)").arg(grillKind);
    const int mounting = TheProduct.GetMounting();
    if (mounting < 1 || mounting > 5)
        faults << QStringLiteral("the mounting is %1, not 1 to 5").arg(mounting);

    const int lengthMin = TheProduct.GetLengthMin();
    const int lengthMax = TheProduct.GetLengthMax();
    const int widthMin = TheProduct.GetWidthMin();
    const int widthMax = TheProduct.GetWidthMax();
    const int slotMin = TheProduct.GetSlotMin();
    const int slotMax = TheProduct.GetSlotMax();
    CheckSize(faults, "LengthMin", lengthMin);
    CheckSize(faults, "LengthMax", lengthMax);
    CheckSize(faults, "WidthMin", widthMin);
    CheckSize(faults, "WidthMax", widthMax);
    CheckSize(faults, "SizeMin", TheProduct.GetSizeMin());
    CheckSize(faults, "SizeMax", TheProduct.GetSizeMax());
    CheckRange(faults, QStringLiteral("length"), lengthMin, lengthMax);
    // A width maximum of 0 lets the width follow the slot count.
    if (widthMax != 0)
        CheckRange(faults, QStringLiteral("width"), widthMin, widthMax);
    CheckRange(faults, QStringLiteral("diameter"), TheProduct.GetSizeMin(),
               TheProduct.GetSizeMax());
    CheckRange(faults, QStringLiteral("slot count"), slotMin, slotMax);
    if (slotMin < 0 || slotMax > Cls_Product::MaxSlotCount)
        faults << QStringLiteral("the slot counts %1 to %2 are outside 0 to %3")
                      .arg(slotMin)
                      .arg(slotMax)
                      .arg(Cls_Product::MaxSlotCount);
    CheckDate(faults, "ValidFrom", TheProduct.GetValidFrom());
    CheckDate(faults, "ValidUntil", TheProduct.GetValidUntil());

    if (!TheData) {
        faults << QStringLiteral("its technical data %1 does not exist")
                      .arg(TheProduct.GetIndirectDataRef().ObjID);
        return faults;
    }
    CheckStep(faults, QStringLiteral("length"), TheData->GetLengthStep(), lengthMin, lengthMax);
    if (widthMax != 0)
        CheckStep(faults, QStringLiteral("width"), TheData->GetWidthStep(), widthMin, widthMax);
    else if (widthMin > 0 && slotMax > slotMin && TheData->GetWidthStep() <= 0)
        faults << QStringLiteral("the width step per slot is %1 while the slot count runs from "
                                 "%2 to %3")
                      .arg(TheData->GetWidthStep())
                      .arg(slotMin)
                      .arg(slotMax);
    const QString lengthList = TheData->GetLengthAuto();
    if (!lengthList.isEmpty() && !IsLengthList(lengthList))
        faults << QStringLiteral(
                      "the fixed lengths \"%1\" are not lengths in mm separated by \"/\"")
                      .arg(lengthList);
    const int coefficients = static_cast<int>(std::nearbyint(TheData->GetAkLength()));
    if (coefficients != 0 && widthMin > 0 &&
        Cls_Product::AkPerLength(coefficients, widthMin + TheData->GetWidthIntern()) <= 0)
        faults << QStringLiteral("the linear area formula %1 gives no area at the width of %2 mm")
                      .arg(coefficients)
                      .arg(widthMin);
    return faults;
}

QStringList TCatalogueCheck::CheckIndirectData(const Cls_IndirectData& TheData)
{
    QStringList faults;
    const std::pair<const char*, int> steps[] = {{"LengthStep", TheData.GetLengthStep()},
                                                 {"WidthStep", TheData.GetWidthStep()},
                                                 {"SlotStep", TheData.GetSlotStep()}};
    for (const auto& [name, step] : steps)
        if (step < 0)
            faults << QStringLiteral("%1 is negative (%2)").arg(QLatin1String(name)).arg(step);
    const std::pair<const char*, double> areas[] = {{"AkSlotLength", TheData.GetAkSlotLength()},
                                                    {"AkLength", TheData.GetAkLength()},
                                                    {"AkLengthWidth", TheData.GetAkLengthWidth()},
                                                    {"Ak", TheData.GetAk()},
                                                    {"Kp", TheData.GetKp()}};
    for (const auto& [name, value] : areas)
        if (value < 0)
            faults << QStringLiteral("%1 is negative (%2)").arg(QLatin1String(name)).arg(value);
    return faults;
}
