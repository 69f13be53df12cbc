#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QToolButton;
class TScreenServices;

// A picture control with its upload and clear icons: a client logo, an owner logo, a
// project picture. An uploaded picture is kept as a transparent square of at most
// three times the control's side.
class TPictureField : public QWidget
{
    Q_OBJECT

public:
    explicit TPictureField(QWidget* Parent = nullptr);

    // The upload dialog's title and the question asked before clearing (message numbers).
    void Setup(TScreenServices& Services, int UploadTitleMsgNr, int ClearQuestionMsgNr);
    // A null image shows none.
    void SetPicture(const QImage& Picture);
    QImage Picture() const { return v_Picture; }
    // Loads a PNG or JPEG file; false (and nothing changed) when it holds no such picture.
    bool LoadFile(const QString& FileName);
    void SetHelp(const QString& UploadHelp, const QString& ClearHelp);

    // Source centred on a transparent square as wide as its larger side, scaled down to
    // MaxSide when the square is larger.
    static QImage SquarePicture(const QImage& Source, int MaxSide);

    static constexpr int ControlSide = 91;

private:
    void Upload();
    void AskClear();

    TScreenServices* v_Services = nullptr;
    int v_UploadTitleMsgNr = 0;
    int v_ClearQuestionMsgNr = 0;
    QImage v_Picture;
    QLabel* v_Image = nullptr;
    QToolButton* Btn_Upload = nullptr;
    QToolButton* Btn_Clear = nullptr;
};
