#include "foundation/FormTranslation.h"

#include "foundation/Translation.h"

#include <QObject>
#include <QVariant>

#include <vector>

namespace {

const char* const MarkerProperty = "LanguageMarker";

// The caption-like properties, in the order they are translated. A window title is not
// among them: the main window sets its own from a message.
const char* const TextProperties[] = {"text", "placeholderText", "title", "toolTip", "statusTip"};

std::vector<TFormTranslation::TListAdapter>& Adapters()
{
    static std::vector<TFormTranslation::TListAdapter> adapters;
    return adapters;
}

// What the user typed is data, not a caption: an editable field keeps its text.
bool HoldsUserText(const QObject* object)
{
    const QVariant readOnly = object->property("readOnly");
    return readOnly.isValid() && !readOnly.toBool();
}

void TranslateObject(QObject* object, const TFormTranslation::TTerm& term)
{
    for (const char* name : TextProperties) {
        if (qstrcmp(name, "text") == 0 && HoldsUserText(object))
            continue;
        const QVariant value = object->property(name);
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            object->setProperty(name, term(value.toString()));
    }
    const QVariant items = object->property("Items");
    if (items.typeId() == QMetaType::QStringList) {
        QStringList list = items.toStringList();
        for (QString& item : list)
            if (!item.isEmpty())
                item = term(item);
        object->setProperty("Items", list);
    }
    for (const auto& adapter : Adapters())
        if (adapter(object, term))
            break;
    for (QObject* child : object->children())
        TranslateObject(child, term);
}

} // namespace

void TFormTranslation::TranslateForm(QObject* TopObj, int OldLanguageIndex, int NewLanguageIndex)
{
    if (!TopObj || OldLanguageIndex == NewLanguageIndex)
        return;
    TranslateObject(TopObj, [=](const QString& text) {
        return TTranslation::TermFor(text, OldLanguageIndex, NewLanguageIndex);
    });
}

void TFormTranslation::FormToTranslate(QObject* TopObj, int LanguageIndex)
{
    const int marker = qMax(1, LanguageMarker(TopObj));
    if (LanguageIndex != marker)
        TranslateForm(TopObj, marker, LanguageIndex);
    TopObj->setProperty(MarkerProperty, LanguageIndex);
}

int TFormTranslation::LanguageMarker(const QObject* TopObj)
{
    return TopObj->property(MarkerProperty).toInt();
}

void TFormTranslation::AddListAdapter(TListAdapter Adapter)
{
    Adapters().push_back(std::move(Adapter));
}
