#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class TColorPanel;

// Edits one colour: the colour panel, a preview and the red, green and blue fields.
class TFrm_ColorEditor : public QFrame
{
    Q_OBJECT

public:
    explicit TFrm_ColorEditor(QWidget* Parent = nullptr);

    void Edit(int ColorIndex, const QColor& Color);
    QColor Preview() const { return v_Color; }
    void DefineShortHelp();

    // A typed component: the trimmed text as a whole number, 0 when it is none, limited
    // to 0..255.
    static int ComponentFromText(const QString& Text);

Q_SIGNALS:
    void Accepted(int ColorIndex, const QColor& Color);
    void Closed();

private:
    void ShowColor(const QColor& Color);
    void ComponentLeft(QLineEdit* Field);

    TColorPanel* v_Panel = nullptr;
    QLabel* Img_Preview = nullptr;
    QLineEdit* Txt_Red = nullptr;
    QLineEdit* Txt_Green = nullptr;
    QLineEdit* Txt_Blue = nullptr;
    QPushButton* Btn_Back = nullptr;
    QPushButton* Btn_Continue = nullptr;
    int v_Index = -1;
    QColor v_Color;
};
