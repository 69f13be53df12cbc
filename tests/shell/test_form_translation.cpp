/*
 * Checks that translating a form reaches every text it holds when moving from one language index
 * to another, and that the main window's command list follows a language change. Every expectation
 * compares a widget's text with a term taken from the same dictionary, so the tests hold whatever
 * the dictionary's wording is. The form's language marker records which language its current texts
 * are in.
 */
#include "foundation/FormTranslation.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Translation.h"
#include "shell/MainUI.h"
#include "TestSettings.h"
#include "widgets/WidgetTranslation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Expected text of an English caption once a form is in the given language index; every translated
// widget is compared against it.
QString Term(const char* english, int language)
{
    return TTranslation::TermFor(QString::fromUtf8(english), 1, language);
}

// A small screen with each kind of text the walk reaches.
struct TSmallForm
{
    TSmallForm()
    {
        // Runs before the form is built and translated; the expectations in Expect depend on it
        // having run first.
        RegisterWidgetTranslation();
        auto* layout = new QVBoxLayout(&Form);
        Label = new QLabel("Close", &Form);
        Button = new QPushButton("Delete", &Form);
        Button->setToolTip("Reset Colors");
        Edit = new QLineEdit("Office", &Form); // what a user typed stays
        Edit->setPlaceholderText("Room name");
        Combo = new QComboBox(&Form);
        // The empty middle item must stay empty in every language, as Expect checks at index 1.
        Combo->addItems({"Supply only", "", "Supply and Exhaust"});
        Group = new QGroupBox("Acoustic data", &Form);
        // Parented to the group box and not added to the layout, so the walk reaches it only by
        // descending into the group.
        auto* inner = new QLabel("Rooms", Group);
        Inner = inner;
        for (QWidget* w : {static_cast<QWidget*>(Label), static_cast<QWidget*>(Button),
                           static_cast<QWidget*>(Edit), static_cast<QWidget*>(Combo),
                           static_cast<QWidget*>(Group)})
            layout->addWidget(w);
    }

    // Compares each text with its term in Language; the line edit's own text and the empty combo
    // item are expected unchanged in every language.
    void Expect(int language) const
    {
        EXPECT_EQ(Label->text(), Term("Close", language));
        EXPECT_EQ(Button->text(), Term("Delete", language));
        EXPECT_EQ(Button->toolTip(), Term("Reset Colors", language));
        EXPECT_EQ(Edit->text(), "Office");
        EXPECT_EQ(Edit->placeholderText(), Term("Room name", language));
        EXPECT_EQ(Combo->itemText(0), Term("Supply only", language));
        EXPECT_EQ(Combo->itemText(1), "");
        EXPECT_EQ(Combo->itemText(2), Term("Supply and Exhaust", language));
        EXPECT_EQ(Group->title(), Term("Acoustic data", language));
        EXPECT_EQ(Inner->text(), Term("Rooms", language));
    }

    // Parent of every widget below, so they are destroyed with it; the pointer fields only refer
    // to them.
    QWidget Form;
    QLabel* Label;
    QPushButton* Button;
    QLineEdit* Edit;
    QComboBox* Combo;
    QGroupBox* Group;
    QLabel* Inner;
};

TEST(FormTranslation, GoesFromLanguageToLanguageThroughTheMarker)
{
    TSmallForm form;
    // A form that was never translated carries marker 0.
    EXPECT_EQ(TFormTranslation::LanguageMarker(&form.Form), 0);

    TFormTranslation::FormToTranslate(&form.Form, 2);
    EXPECT_EQ(TFormTranslation::LanguageMarker(&form.Form), 2);
    form.Expect(2);
    // Guards against a term equal to the English caption, which would let Expect pass without any
    // translation.
    EXPECT_NE(form.Label->text(), "Close");

    // From 2 to 4 and back to 2: each walk starts from texts already in another language, not from
    // the English ones.
    TFormTranslation::FormToTranslate(&form.Form, 4);
    form.Expect(4);

    TFormTranslation::FormToTranslate(&form.Form, 2);
    form.Expect(2);
    TFormTranslation::FormToTranslate(&form.Form, 2); // already French: nothing changes
    form.Expect(2);

    TFormTranslation::FormToTranslate(&form.Form, 1);
    form.Expect(1);
}

TEST(FormTranslation, UnknownTextsStay)
{
    QLabel label("Not a caption of this program");
    TFormTranslation::FormToTranslate(&label, 3);
    EXPECT_EQ(label.text(), "Not a caption of this program");
}

TEST(FormTranslation, MainWindowFollowsTheLanguage)
{
    TTestSettings settings;
    TFrm_Ventorama window;
    const QStringList english = {"Connect",       "Manage",    "Project",
                                 "Configuration", "Product",   "Positioning",
                                 "Simulation",    "Reporting", "Units / Dimensions",
                                 "Preferences",   "Colors"};
    for (const QString code : {"fr", "pt", "es", "ro", "en"}) {
        // The stored language is set before LanguageChanged, and the index for the comparison
        // comes from the same code.
        TPreferenceStore::SetLanguage(code);
        window.LanguageChanged();
        const int language = TTranslation::NameToIndex(code);
        for (int i = 0; i < english.size(); ++i)
            EXPECT_EQ(window.Commands()->item(i)->text(),
                      TTranslation::TermFor(english.at(i), 1, language))
                << code.toStdString() << " item " << i;
        EXPECT_EQ(window.windowTitle().isEmpty(), false);
    }
    // The loop ends on the "en" code, after which the first command reads its English caption.
    EXPECT_EQ(window.Commands()->item(0)->text(), "Connect");
}

} // namespace
